// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Which input slot each joystick button and hat position sets. Two layouts:
// the handheld's own controls, whose button numbers are the slots, and a
// desktop gamepad as SDL's game-controller database lays it out (SDL 1.2 on
// SDL 2 presents every pad it recognises that way when
// SDL12COMPAT_USE_GAME_CONTROLLERS is 1; start-up asks for it).
#pragma once
#include <SDL.h>

constexpr int NO_SLOT = -1;

// The handheld reports its 19 buttons, whatever axes it has; with no joystick
// open there are no joystick events, so its table serves too. A pad as SDL 1.2
// on Debian's SDL 2 presents it has 22 buttons; classic SDL 1.2 gives the
// pad's own count.
constexpr int HANDHELD_BUTTON_COUNT = 19;

// The pad's buttons in the game-controller order, and the slot each sets.
enum PadButton : Uint8 {
    PAD_SOUTH = 0,  // A on most pads, cross on others
    PAD_EAST = 1,
    PAD_WEST = 2,
    PAD_NORTH = 3,
    PAD_BACK = 4,
    PAD_GUIDE = 5,
    PAD_START = 6,
    PAD_LEFT_STICK = 7,
    PAD_RIGHT_STICK = 8,
    PAD_LEFT_SHOULDER = 9,
    PAD_RIGHT_SHOULDER = 10,
    PAD_DPAD_UP = 11,
    PAD_DPAD_DOWN = 12,
    PAD_DPAD_LEFT = 13,
    PAD_DPAD_RIGHT = 14,
    PAD_BUTTON_COUNT = 15,  // higher numbers (paddles, touchpad) set nothing
};
extern const int PAD_BUTTON_SLOTS[PAD_BUTTON_COUNT];

// A hat's value (SDL_HAT_* bits) to its direction slot; centred and
// impossible values set none.
extern const int HAT_SLOTS[16];

// True when joystick 0, reporting this many buttons, is a pad rather than the
// handheld's controls (or nothing at all: SDL reports -1).
bool is_pad(int button_count);

// The slot a button sets with the layout that applies.
int button_slot(bool pad, int button);

// Before SDL_Init: asks SDL 1.2 on SDL 2 to present pads in the layout above.
// A value the player set is kept; classic SDL 1.2 ignores the variable.
void request_pad_layout();
