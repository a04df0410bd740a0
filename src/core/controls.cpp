// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/controls.h"

#include <cstring>
#include <iterator>

#include "core/pad_layout.h"

namespace {

struct ControlName {
    Uint8 control;
    const char *name;
};

// Every control by its name in a replay file. Replays already written spell
// them so: a name here never changes.
constexpr ControlName CONTROL_NAMES[] = {
    {BUTTON_UP, "up"}, {BUTTON_UP_LEFT, "up-left"}, {BUTTON_LEFT, "left"},
    {BUTTON_DOWN_LEFT, "down-left"}, {BUTTON_DOWN, "down"}, {BUTTON_DOWN_RIGHT, "down-right"},
    {BUTTON_RIGHT, "right"}, {BUTTON_UP_RIGHT, "up-right"}, {BUTTON_START, "start"},
    {BUTTON_SELECT, "select"}, {BUTTON_SHOULDER_P2, "shoulder-2"}, {BUTTON_SHOULDER_P1, "shoulder-1"},
    {BUTTON_A, "a"}, {BUTTON_B, "b"}, {BUTTON_Y, "y"}, {BUTTON_X, "x"},
    {BUTTON_VOL_UP, "vol-up"}, {BUTTON_VOL_DOWN, "vol-down"}, {BUTTON_CLICK, "click"},
    {KEY_ESCAPE, "key-escape"}, {KEY_A, "key-a"}, {KEY_C, "key-c"}, {KEY_D, "key-d"},
    {KEY_E, "key-e"}, {KEY_R, "key-r"}, {KEY_S, "key-s"}, {KEY_V, "key-v"},
    {KEY_W, "key-w"}, {KEY_X, "key-x"}, {KEY_Z, "key-z"}, {KEY_UP, "key-up"},
    {KEY_DOWN, "key-down"}, {KEY_RIGHT, "key-right"}, {KEY_LEFT, "key-left"},
    {KEY_PAGE_UP, "key-pageup"}, {KEY_PAGE_DOWN, "key-pagedown"},
    {MOUSE_RIGHT, "mouse-right"}, {WHEEL_UP, "wheel-up"}, {WHEEL_DOWN, "wheel-down"},
};

// Row n names control n, so a control added to the enums without a name here
// (or a row out of place) stops the build.
constexpr bool every_control_named_in_order()
{
    for (int control = 0; control < CONTROL_COUNT; ++control)
        if (CONTROL_NAMES[control].control != control || !CONTROL_NAMES[control].name)
            return false;
    return true;
}
static_assert(std::size(CONTROL_NAMES) == CONTROL_COUNT, "every control has a name");
static_assert(every_control_named_in_order(), "row n of CONTROL_NAMES names control n");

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

const char *control_name(int control)
{
    return control >= 0 && control < CONTROL_COUNT ? CONTROL_NAMES[control].name : nullptr;
}

Uint8 control_named(const char *name)
{
    for (const ControlName &row : CONTROL_NAMES)
        if (std::strcmp(row.name, name) == 0)
            return row.control;
    return NO_CONTROL;
}
