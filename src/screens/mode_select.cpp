// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/mode_select.h"

#include "core/app.h"
#include "game/game_setup.h"
#include "game/replay.h"
#include "game/state.h"
#include "screens/end_of_game.h"
#include "screens/list_menu.h"
#include "screens/notice.h"
#include "screens/save_notice.h"

namespace {

void play(MenuState &menu, GameMode mode)
{
    play_game(mode);
    menu.leave = true;
}

void play_normal(MenuState &menu) { play(menu, MODE_NORMAL); }
void play_extended(MenuState &menu) { play(menu, MODE_EXTENDED); }
void play_two_players(MenuState &menu) { play(menu, MODE_TWO_PLAYER); }

// Player 3 steers with the analog stick; without one the screen says why
// nothing starts.
void play_three_players(MenuState &menu)
{
    if (SDL_JoystickNumAxes(joystick) >= 2)
        play(menu, MODE_THREE_PLAYER);
    else
        show_notice("3 PLAYER NEEDS A GAMEPAD WITH A STICK");
}

const MenuRow MODE_ROWS[] = {
    {"NORMAL", 100, STANDARD_BANDS[1], play_normal, nullptr},
    {"EXTENDED", 120, STANDARD_BANDS[2], play_extended, nullptr},
    {"2 PLAYER", 140, STANDARD_BANDS[3], play_two_players, nullptr},
    {"3 PLAYER", 160, STANDARD_BANDS[4], play_three_players, nullptr},
    {"BACK", 180, STANDARD_BANDS[5], leave_menu, nullptr},
};

const ListMenu MODE_MENU = {
    MODE_ROWS, 5, BACKGROUND_ALWAYS, ACCEPT_KEYS, true, nullptr, nullptr,
};

}  // namespace

// Every game is kept as the last replay before its end is shown; a game too
// long to keep leaves the one before in place.
void play_game(Uint8 mode)
{
    if (play_recorded_game(fresh_game_setup(mode)))
        notice_if_not_saved("REPLAY", save_last_replay());
    run_end_of_game();
}

void run_mode_select()
{
    run_list_menu(MODE_MENU);
}
