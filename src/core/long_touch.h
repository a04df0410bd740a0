// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Play's way into the pause menu from a touch screen, which has no right
// button: a touch held down and still for a second stands for the right
// button's click. The frame's input record (core/frame_input.h) is built
// through it, so a replay keeps the click, not the rule that made it.
#pragma once
#include "core/frame_input.h"

constexpr int LONG_TOUCH_FRAMES = 30;  // a second
constexpr int LONG_TOUCH_SLACK = 6;    // pixels a finger may wander meanwhile

// Called for every record take_frame_input builds from the player's input.
// A touch that went down in play and has stayed within LONG_TOUCH_SLACK of
// where it went down for LONG_TOUCH_FRAMES becomes, in the first frame after
// without an event of its own, a press of MOUSE_RIGHT; once per touch. A
// touch lifted or moved first, or taken anywhere but in play, counts for
// nothing.
void follow_long_touch(FrameInput &in, PumpRules rules);

// No touch held: the fresh start.
void forget_long_touch();
