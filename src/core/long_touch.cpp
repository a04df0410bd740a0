// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/long_touch.h"

#include <cstdlib>

namespace {

// The touch being followed: where it went down and for how many frames it
// has stayed there.
struct HeldTouch {
    bool held;
    int frames;
    int x, y;
};
HeldTouch held_touch;

}  // namespace

void follow_long_touch(FrameInput &in, PumpRules rules)
{
    if (rules != PumpRules::GAME) {
        held_touch.held = false;
        return;
    }
    if (in.event == INPUT_MOUSE_DOWN && in.event_control == BUTTON_TOUCH) {
        held_touch = {true, 0, in.pointer_x, in.pointer_y};
        return;
    }
    if (!held_touch.held)
        return;
    const bool lifted = in.event == INPUT_MOUSE_UP && in.event_control == BUTTON_TOUCH;
    const bool moved = std::abs(in.pointer_x - held_touch.x) > LONG_TOUCH_SLACK ||
                       std::abs(in.pointer_y - held_touch.y) > LONG_TOUCH_SLACK;
    if (lifted || moved) {
        held_touch.held = false;
        return;
    }
    ++held_touch.frames;
    if (held_touch.frames >= LONG_TOUCH_FRAMES && in.event == INPUT_NONE) {
        in.event = INPUT_MOUSE_DOWN;
        in.event_control = MOUSE_RIGHT;
        held_touch.held = false;
    }
}

void forget_long_touch()
{
    held_touch = HeldTouch{};
}
