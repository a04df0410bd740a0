// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The input table and the pumps that fill it. Each frame one event is polled
// into this table; core/frame_input.h then reads the table into the frame's
// input record, which is all that play and the screens look at. Keyboard
// keys, joystick buttons and mouse buttons share the slots, so Return is also
// button B, Backspace START and Tab SELECT.
#pragma once
#include <SDL.h>

// The mouse's right button and its wheel have slots of their own past the
// keys'. Its left button (a touch) and middle one keep the slots of their
// numbers, the handheld's UP-LEFT and LEFT; the other three would otherwise
// land on the d-pad's DOWN-LEFT, DOWN and DOWN-RIGHT, and the wheel turned
// up would move a menu's cursor down.
constexpr int MOUSE_RIGHT_SLOT = SDLK_LAST;
constexpr int WHEEL_UP_SLOT = SDLK_LAST + 1;
constexpr int WHEEL_DOWN_SLOT = SDLK_LAST + 2;
constexpr int INPUT_SLOTS = SDLK_LAST + 3;  // 326
typedef Uint8 InputTable[INPUT_SLOTS];

// The handheld's controls, as joystick 0 reports them.
enum Button : Uint8 {
    BUTTON_UP = 0,
    BUTTON_UP_LEFT = 1,
    BUTTON_LEFT = 2,
    BUTTON_DOWN_LEFT = 3,
    BUTTON_DOWN = 4,
    BUTTON_DOWN_RIGHT = 5,
    BUTTON_RIGHT = 6,
    BUTTON_UP_RIGHT = 7,
    BUTTON_START = 8,
    BUTTON_SELECT = 9,
    BUTTON_SHOULDER_P2 = 10,  // player 2's fast key
    BUTTON_SHOULDER_P1 = 11,  // player 1's fast key
    BUTTON_A = 12,
    BUTTON_B = 13,
    BUTTON_Y = 14,
    BUTTON_X = 15,
    BUTTON_VOL_UP = 16,
    BUTTON_VOL_DOWN = 17,
    BUTTON_CLICK = 18,
};

extern InputTable input_table;  // 1 while down (play) or pressed this frame (menus)
extern SDL_Event last_event;    // keeps the previous event when a poll finds none

void clear_input_table();

// Start-up: joystick 0 into `joystick` (null when there is none). A desktop
// pad's buttons and hat reach the same slots as the handheld's controls
// through core/pad_layout.h.
void open_joystick();
// Which of the two layouts applies, from what the opened joystick reports.
void read_joystick_layout();
// The slot a button of the opened joystick stands for (NO_SLOT for none):
// every reader of joystick button events goes through it.
int joystick_button_slot(int button);

// A mouse button event whose `which` is TOUCH_SCREEN came from a finger on
// the screen the player holds: the browser build's driver marks touches so
// (web/sdl/web_events.c). A mouse's say 0, and so do the handheld's screen's,
// whose taps are its own controls.
constexpr Uint8 TOUCH_SCREEN = 1;

// The slot a mouse button of SDL 1.2 stands for (NO_SLOT for none): 1 the
// left (a touch), 2 the middle, 3 the right, 4 and 5 the wheel up and down.
int mouse_button_slot(int button);

// Takes the next event, one per frame, except that a run of pointer motions
// counts as one: the latest. False when nothing is waiting.
bool poll_input_event(SDL_Event &event);

// How a pump applies events: the menus take buttons from every joystick and
// the mouse buttons too; play takes joystick 0 only and no mouse buttons; the
// debug screens take keys and buttons from every joystick and nothing else
// (no mouse, no d-pad hat, no resize, and F11 is only a key there).
enum class PumpRules { MENU, GAME, DEBUG };

// At most one event into last_event and the table, by the rules. True when an
// event was taken. A window close is left to the caller.
bool pump_event(PumpRules rules);

// The analog stick read like a d-pad: under the menus' rules a push past a
// dead zone sets its direction's slot, once per push; under play's (which
// reads the stick itself) the push is only noted, so a stick held on into the
// pause menu does not step its cursor.
void read_stick_push(PumpRules rules);

// The pumps, once per frame: one event by the rules, a window close into
// quit_requested, and under the menus' rules a stick push into its slot in a
// frame without an event. True when an event was taken. Called by
// take_frame_input (core/frame_input.h) alone.
bool pump_menu_event();
bool pump_game_event();
bool pump_debug_event();

// The menus follow the pointer on every frame after a motion; once the game
// has changed its own window, they stop until the pointer moves again, as
// the picture, not the pointer, has moved (core/window.h).
void forget_pointer_motion();

// F11 and Alt+Enter belong to the window: they switch full screen and are no
// game keys (Return alone is B).
bool is_window_key(const SDL_keysym &key);
