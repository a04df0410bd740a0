// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/control_options.h"

#include "core/platform.h"
#include "screens/keys_screen.h"
#include "screens/list_menu.h"
#include "store/settings.h"

namespace {

constexpr Uint8 FASTEST = 10;

void raise_speed(MenuState &menu);
void open_keys(MenuState &) { run_keys_screen(); }

// The handheld's controls are its own; a keyboard's keys are the player's to
// choose (KEYS), on a desktop and in a browser.
const MenuRow HANDHELD_ROWS[] = {
    {"DEFAULT SPEED = ", 100, STANDARD_BANDS[1], raise_speed, &settings.default_speed},
    {"BUTTON X SPEED = ", 120, STANDARD_BANDS[2], raise_speed, &settings.button_x_speed},
    {"BUTTON B SPEED = ", 140, STANDARD_BANDS[3], raise_speed, &settings.button_b_speed},
    {"BUTTON Y SPEED = ", 160, STANDARD_BANDS[4], raise_speed, &settings.button_y_speed},
    {"BACK", 180, STANDARD_BANDS[5], leave_menu, nullptr},
};
const MenuRow KEYBOARD_ROWS[] = {
    HANDHELD_ROWS[0], HANDHELD_ROWS[1], HANDHELD_ROWS[2], HANDHELD_ROWS[3],
    {"KEYS", 180, STANDARD_BANDS[5], open_keys, nullptr},
    {"BACK", 200, STANDARD_BANDS[6], leave_menu, nullptr},
};
// The speed rows come first in both.
const MenuRow *const CONTROL_ROWS = HANDHELD_ROWS;
constexpr int SPEED_ROWS = 4;

// A value that came from a damaged file outside 1..10 comes back into range.
void raise_speed(MenuState &menu)
{
    Uint8 &speed = *CONTROL_ROWS[menu.row - 1].value;
    speed = speed >= FASTEST ? 1 : speed + 1;
}

// The keys that leave other menus lower a speed here, silently.
constexpr Controls LOWER_KEYS = BACK_KEYS | LEFT_KEYS;

void lower_speed(MenuState &menu)
{
    if (menu.row > SPEED_ROWS)
        return;
    Uint8 *speed = CONTROL_ROWS[menu.row - 1].value;
    if (speed && is_down(LOWER_KEYS))
        *speed = *speed <= 1 ? FASTEST : *speed - 1;
}

}  // namespace

void run_control_options()
{
    // Only BACK and Escape leave; START does nothing here.
    const bool keyboard = !on_handheld();
    const ListMenu menu = {
        keyboard ? KEYBOARD_ROWS : HANDHELD_ROWS, keyboard ? 6 : 5, BACKGROUND_BETWEEN_GAMES, RAISE_KEYS, false,
        lower_speed, nullptr,
    };
    run_list_menu(menu);
}
