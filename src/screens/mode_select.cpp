#include "screens/mode_select.h"

#include "core/app.h"
#include "game/game_loop.h"
#include "game/state.h"
#include "screens/list_menu.h"

namespace {

void play(MenuState &menu, GameMode mode)
{
    game_mode = mode;
    run_game();
    menu.leave = true;
}

void play_normal(MenuState &menu) { play(menu, MODE_NORMAL); }
void play_extended(MenuState &menu) { play(menu, MODE_EXTENDED); }
void play_two_players(MenuState &menu) { play(menu, MODE_TWO_PLAYER); }

// Player 3 steers with the analog stick; without one the item stays a click.
void play_three_players(MenuState &menu)
{
    if (SDL_JoystickNumAxes(joystick) >= 2)
        play(menu, MODE_THREE_PLAYER);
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

void run_mode_select()
{
    run_list_menu(MODE_MENU);
}
