// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The controls the game reads, one bit each, and the sets of them that mean
// one command. The handheld's buttons keep their own numbers (core/input.h's
// Button); the keyboard keys that stand for them, and the few that are keys
// only, follow. Play and every screen name controls only through these: which
// input slot a control is read from is known to core/controls.cpp alone.
#pragma once
#include <SDL.h>

#include "core/input.h"

// Keyboard keys the game reads beside the buttons, then the mouse's own.
// Return, Backspace and Tab share the slots of B, START and SELECT, and the
// mouse's left button (a touch) that of UP-LEFT: they need no name of their
// own.
enum Key : Uint8 {
    KEY_ESCAPE = BUTTON_CLICK + 1,
    KEY_A,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_R,
    KEY_S,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Z,
    KEY_UP,
    KEY_DOWN,
    KEY_RIGHT,
    KEY_LEFT,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    // The mouse's right button and its wheel, which the handheld has not.
    MOUSE_RIGHT,
    WHEEL_UP,
    WHEEL_DOWN,
    CONTROL_COUNT,
};
constexpr Uint8 NO_CONTROL = 0xff;

// The touch screen (and the mouse's left button) shares its slot with the
// handheld's UP-LEFT.
constexpr Button BUTTON_TOUCH = BUTTON_UP_LEFT;

// A set of controls, one bit per control.
typedef Uint64 Controls;
static_assert(CONTROL_COUNT <= 64, "every control has a bit");

constexpr Controls control_bit(int control) { return Controls(1) << control; }

// The set of the controls named.
template <typename... Names>
constexpr Controls either(Names... names)
{
    return (control_bit(names) | ...);
}

// The control an input slot is read as, NO_CONTROL for a slot the game leaves
// alone; and the slot a control is read from.
Uint8 control_of_slot(int slot);
int slot_of_control(int control);

// The name a control goes by in a replay file ("key-right", "b"); null for a
// number that is no control. And back: the control of that name, NO_CONTROL
// for a name no control has.
const char *control_name(int control);
Uint8 control_named(const char *name);

// ---- commands every screen and play share ---------------------------------

constexpr Controls VOLUME_DOWN_KEYS = either(KEY_C, BUTTON_VOL_DOWN);
constexpr Controls VOLUME_UP_KEYS = either(KEY_V, BUTTON_VOL_UP);
constexpr Controls NEXT_TRACK_KEYS = either(KEY_Z, BUTTON_SELECT);
constexpr Controls START_KEYS = either(KEY_X, BUTTON_START);  // also Backspace
constexpr Controls B_KEYS = either(KEY_D, BUTTON_B);          // also Return
constexpr Controls X_KEYS = either(KEY_S, BUTTON_X);
constexpr Controls Y_KEYS = either(KEY_W, BUTTON_Y);
constexpr Controls A_KEYS = either(KEY_A, BUTTON_A);
constexpr Controls ESCAPE_KEY = either(KEY_ESCAPE);

// The arrow keys and the d-pad's straight directions.
constexpr Controls UP_KEYS = either(KEY_UP, BUTTON_UP);
constexpr Controls DOWN_KEYS = either(KEY_DOWN, BUTTON_DOWN);
constexpr Controls LEFT_KEYS = either(KEY_LEFT, BUTTON_LEFT);
constexpr Controls RIGHT_KEYS = either(KEY_RIGHT, BUTTON_RIGHT);

// ---- the menus ------------------------------------------------------------

constexpr Controls BACK_KEYS = X_KEYS;
// d, B, touch (or UP-LEFT), START, x, CLICK.
constexpr Controls ACCEPT_KEYS = B_KEYS | START_KEYS | either(BUTTON_TOUCH, BUTTON_CLICK);
// d, B, touch and CLICK: what closes the information pages, with BACK_KEYS.
constexpr Controls CONFIRM_KEYS = B_KEYS | either(BUTTON_TOUCH, BUTTON_CLICK);
// What raises a value on the option screens: CONFIRM_KEYS and RIGHT.
constexpr Controls RAISE_KEYS = CONFIRM_KEYS | RIGHT_KEYS;
// Up and Down in a list: the arrows, the d-pad and the mouse wheel.
constexpr Controls LIST_UP_KEYS = UP_KEYS | either(WHEEL_UP);
constexpr Controls LIST_DOWN_KEYS = DOWN_KEYS | either(WHEEL_DOWN);
// A page of a long list at a time.
constexpr Controls PAGE_UP_KEYS = either(KEY_PAGE_UP);
constexpr Controls PAGE_DOWN_KEYS = either(KEY_PAGE_DOWN);
// What leaves a screen that has a way back: s, X and the right mouse button.
constexpr Controls LEAVE_KEYS = BACK_KEYS | either(MOUSE_RIGHT);

// ---- play -----------------------------------------------------------------

// Player 1's directions: the arrows and the d-pad, diagonals included.
constexpr Controls MOVE_UP_KEYS = UP_KEYS | either(BUTTON_UP_LEFT, BUTTON_UP_RIGHT);
constexpr Controls MOVE_DOWN_KEYS = DOWN_KEYS | either(BUTTON_DOWN_LEFT, BUTTON_DOWN_RIGHT);
constexpr Controls MOVE_LEFT_KEYS = LEFT_KEYS | either(BUTTON_DOWN_LEFT, BUTTON_UP_LEFT);
constexpr Controls MOVE_RIGHT_KEYS = RIGHT_KEYS | either(BUTTON_UP_RIGHT, BUTTON_DOWN_RIGHT);
// The multiplayer fast keys: a shoulder button each, or e and r.
constexpr Controls P1_FAST_KEYS = either(BUTTON_SHOULDER_P1, KEY_E);
constexpr Controls P2_FAST_KEYS = either(BUTTON_SHOULDER_P2, KEY_R);
