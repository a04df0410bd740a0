// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The frame's input record: everything play and the screens learn from the
// player in one frame, in one small plain struct. take_frame_input builds it
// once a frame, from the pump's event, the input table, the pointer and the
// stick; it is the one place that touches SDL's input for play and the
// screens, which read nothing else. The record holds no pointers and has a
// fixed size, so a frame's input can be kept and given back as it was.
#pragma once
#include <SDL.h>

#include "core/controls.h"
#include "core/input.h"

// What the frame's poll took.
enum InputEvent : Uint8 {
    INPUT_NONE,            // nothing was waiting
    INPUT_KEY_DOWN,        // a key other than a modifier or a window key
    INPUT_KEY_UP,
    INPUT_BUTTON_DOWN,     // a joystick button
    INPUT_BUTTON_UP,
    INPUT_HAT,             // a pad's d-pad moved; event_control: where to, if anywhere
    INPUT_STICK_PUSH,      // menus, in a frame without an event: the stick pushed
    INPUT_MOUSE_DOWN,      // a mouse button or a touch; in play also a long touch (MOUSE_RIGHT)
    INPUT_MOUSE_UP,
    INPUT_POINTER_MOTION,
    INPUT_CLOSE,           // the window was closed
    INPUT_OTHER,           // a resize, a modifier, F11, a button play ignores
};

// What the player's hands are on, for the prompts: the handheld's controls or
// a pad, the keyboard, or a touch screen alone (a phone's, in a browser).
// Only presses change it: a key, a button, the d-pad, a stick push, or a
// touch, which on a desktop is the mouse beside the keyboard, on the handheld
// its touch screen, and a finger on a page's touch screen (TOUCH_SCREEN) the
// touch screen. A key held on, a release or the pointer moving says nothing.
enum InputDevice : Uint8 { DEVICE_CONTROLS, DEVICE_KEYBOARD, DEVICE_TOUCH };

struct FrameInput {
    // Menus: the controls pressed in this frame. Play and the debug screens:
    // the controls held down.
    Controls down;
    // Where the pointer is, in picture coordinates (outside 0..319 x 0..239
    // on the bars of a larger window).
    Sint16 pointer_x, pointer_y;
    // The analog stick's axes 0 and 1.
    Sint16 stick_x, stick_y;
    Uint8 event;          // InputEvent
    Uint8 event_control;  // the control the event pressed, released or moved to; NO_CONTROL
    // 1 from a pointer motion until another event is taken: the pointer is
    // followed in every frame in between.
    Uint8 pointer_moved;
    Uint8 device;  // InputDevice
    // The letter, digit or space a key down typed, as a name holds it (A to
    // Z upper case), while name entry asks for typing (type_characters); 0
    // for none. Replays, which hold play and its pause menu, leave it out.
    Uint8 typed;
    // The key a key down came from, before the player's keys are applied
    // (SDL's key symbol), for the KEYS screen that binds it; 0 for any other
    // event. Replays leave it out: they keep what the controls did.
    Uint16 key;
};

extern FrameInput frame_input;  // this frame's record

// A fresh start's record: no event, nothing down, no typing, the device at
// hand. Called by the fresh start of the core (core/core_reset.h).
void reset_frame_input();

// The device a player starts with, called at start-up once the joystick is
// open and by the fresh start: the handheld's controls on the handheld, a
// pad's on a desktop with a pad, the keyboard's on a desktop without one.
void start_with_device_at_hand();

// Name entry, while it is open: the characters keys type come with the
// record (`typed`). Off elsewhere, so a desktop's input method never holds
// back a key that play reads.
void type_characters(bool on);

// Once a frame, by the pump's rules (core/input.h): the menus forget the
// table first, so their controls are the ones pressed in this frame; play and
// the debug screens keep it, so theirs are the ones held. A window close
// becomes quit_requested.
void take_frame_input(PumpRules rules);

// Replays (game/replay.h, game/watching.h) are made of these records. While
// a game is recorded, every record taken is handed here as it is taken, with
// the rules it was taken by; null otherwise.
extern void (*frame_input_taken)(const FrameInput &in, PumpRules rules);

// While a replay plays, the frame's record comes from `next` instead. The
// player's own input is still taken, by the menus' rules, and handed to it as
// `live`, so a window close still counts and a press can end the replay. A
// fed record of a window close is the feeder's to act on: it ends the game
// watched, not the program.
void feed_frame_input(FrameInput (*next)(const FrameInput &live, PumpRules rules));

// Back to the player's own input, the record as their last frame left it.
void stop_feeding_frame_input();

// True while a replay feeds the records.
bool feeding_frame_input();

// The controls the record holds are used up: neither the rest of this frame
// nor, in play, the frames to come see them until pressed again.
void forget_controls();

inline bool is_down(Controls set) { return (frame_input.down & set) != 0; }

// The record's event is a press of any key (modifiers and F11 aside), any
// joystick button, the d-pad or the stick, or a touch (the mouse's left
// button; its other buttons and the wheel are no press).
bool is_press(const FrameInput &in);
// The same of this frame's record.
bool any_press();

// The frame's event is a touch, or the mouse's left button, going down; the
// handheld's UP-LEFT, which shares its slot, is not.
bool tapped();

// The frame's event is the mouse's right button going down, or in play a
// touch held still, which stands for it (core/long_touch.h).
bool right_clicked();
