// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/controls.h"

#include "core/pad_layout.h"

namespace {

// The slot each key and mouse control is read from, in the order of Key.
constexpr int KEY_SLOTS[CONTROL_COUNT - KEY_ESCAPE] = {
    SDLK_ESCAPE, SDLK_a, SDLK_c, SDLK_d, SDLK_e, SDLK_r, SDLK_s, SDLK_v,
    SDLK_w,      SDLK_x, SDLK_z, SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT,
    SDLK_PAGEUP, SDLK_PAGEDOWN, MOUSE_RIGHT_SLOT, WHEEL_UP_SLOT, WHEEL_DOWN_SLOT,
};

}  // namespace

Uint8 control_of_slot(int slot)
{
    if (slot >= 0 && slot < KEY_ESCAPE)
        return static_cast<Uint8>(slot);  // a button's slot is its number
    for (int key = KEY_ESCAPE; key < CONTROL_COUNT; ++key)
        if (KEY_SLOTS[key - KEY_ESCAPE] == slot)
            return static_cast<Uint8>(key);
    return NO_CONTROL;
}

int slot_of_control(int control)
{
    if (control >= 0 && control < KEY_ESCAPE)
        return control;
    if (control >= KEY_ESCAPE && control < CONTROL_COUNT)
        return KEY_SLOTS[control - KEY_ESCAPE];
    return NO_SLOT;
}
