// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The two waits that come before or beside the frame's input record
// (core/frame_input.h): the loading screen, which runs before any screen
// loop, and a message that waits for any button. Each reads SDL's events
// itself, so no floor above core has to.
#pragma once

// The loading screen, once a frame: takes every queued event. A window close
// sets quit_requested; nothing else means anything before loading is done.
// True when one of them was a press (key, button or touch).
bool take_loading_events();

// Waits for a key or joystick button press. Escape and Clear ask to leave the
// program instead: they set quit_requested, and whatever waited stops there.
// The screens' last event stays as it was.
void wait_for_any_button();
