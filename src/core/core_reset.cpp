// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/core_reset.h"

#include "core/app.h"
#include "core/frame_input.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/window.h"

// Plain globals are overwritten in place; input state private to its own module is reset through
// that module's calls.
void reset_core_state()
{
    quit_requested = 0;
    frame_pacing = PACED_FROM_START;
    frames_drawn = DRAWN_FROM_START;
    clear_input_table();
    last_event = SDL_Event{};
    // Also ends character typing and a pending long touch, then picks the device anew: controls on
    // the handheld or with a joystick that has buttons, else keyboard.
    reset_frame_input();
    window_choice = WindowChoice{};
    key_bindings = default_key_bindings();
}
