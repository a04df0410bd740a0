// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/pad_layout.h"

#include <cstdlib>

#include "core/input.h"

// A pad works the way its face says: the bottom face button accepts like the
// handheld's B, the right one goes back like X. Guide is left to the desktop.
const int PAD_BUTTON_SLOTS[PAD_BUTTON_COUNT] = {
    BUTTON_B,            // south
    BUTTON_X,            // east
    BUTTON_A,            // west
    BUTTON_Y,            // north
    BUTTON_SELECT,       // back
    NO_SLOT,             // guide
    BUTTON_START,        // start
    BUTTON_CLICK,        // left stick pressed, as the handheld's stick click
    NO_SLOT,             // right stick pressed
    BUTTON_SHOULDER_P1,  // left shoulder: two players sharing a pad, player 1
    BUTTON_SHOULDER_P2,  // steers with the d-pad on the left, player 2 with
                         // the face buttons on the right
    BUTTON_UP,
    BUTTON_DOWN,
    BUTTON_LEFT,
    BUTTON_RIGHT,
};

// Indexed by the SDL_HAT_* bits: up 1, right 2, down 4, left 8.
const int HAT_SLOTS[16] = {
    NO_SLOT,            //  0 centred
    BUTTON_UP,          //  1
    BUTTON_RIGHT,       //  2
    BUTTON_UP_RIGHT,    //  3
    BUTTON_DOWN,        //  4
    NO_SLOT,            //  5 up and down
    BUTTON_DOWN_RIGHT,  //  6
    NO_SLOT,            //  7
    BUTTON_LEFT,        //  8
    BUTTON_UP_LEFT,     //  9
    NO_SLOT,            // 10 left and right
    NO_SLOT,            // 11
    BUTTON_DOWN_LEFT,   // 12
    NO_SLOT,            // 13
    NO_SLOT,            // 14
    NO_SLOT,            // 15
};

bool is_pad(int button_count)
{
    return button_count > 0 && button_count != HANDHELD_BUTTON_COUNT;
}

int button_slot(bool pad, int button)
{
    if (!pad)
        return button;
    return button >= 0 && button < PAD_BUTTON_COUNT ? PAD_BUTTON_SLOTS[button] : NO_SLOT;
}

void request_pad_layout()
{
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
}
