// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/pause_menu.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/window.h"
#include "game/hud.h"
#include "game/replay.h"
#include "game/watching.h"
#include "game/state.h"
#include "screens/list_menu.h"
#include "screens/options_menu.h"
#include "screens/prompts.h"

namespace {

void open_options(MenuState &) { visit_options_in_game(run_options_menu); }

void quit_game(MenuState &menu)
{
    game_running = 0;
    menu.leave = true;
}

// Rows 25 pixels apart, each band 14 pixels high from 3 below the text.
const MenuRow PAUSE_ROWS[] = {
    {"RESUME", 100, {103, 116}, leave_menu, nullptr},
    {"OPTIONS", 125, {128, 141}, open_options, nullptr},
    {"QUIT", 150, {153, 166}, quit_game, nullptr},
};

// START opened this menu, so START (and x and CLICK) must not act inside it.
constexpr Controls PAUSE_ACCEPT_KEYS = B_KEYS | either(BUTTON_TOUCH);

// Under the rows, clear of the banner that rises at the bottom right.
constexpr int WAY_BACK_Y = 190;

// START, which opened the menu, does nothing here: the line names what does
// take the player back.
void draw_pause_extras()
{
    draw_menu_text(prompt("PRESS X TO GO BACK TO THE GAME"), font_menu12, 0, WAY_BACK_Y, TEXT_HCENTER);
    draw_watched_label();
}

// The paused game stays as it is behind the menu: no squares of the menu's own.
const ListMenu PAUSE_MENU = {
    PAUSE_ROWS, 3, BACKGROUND_NONE, PAUSE_ACCEPT_KEYS, true, nullptr, draw_pause_extras,
};

}  // namespace

void run_pause_menu()
{
    // The menus follow the pointer through player 1's own position
    // (game/pointer.h): the click or tap that picks a row is no steering
    // move, so the square goes back to where play left it.
    const int paused_x = players[1].x, paused_y = players[1].y;
    // Left as any list menu is, or when play must stop: a window closed, or
    // the game being watched over.
    MenuState menu;
    do
        run_list_menu_frame(PAUSE_MENU, menu);
    while (!menu.leave && !play_must_stop());
    show_pointer(false);
    players[1].x = paused_x;
    players[1].y = paused_y;
    // Play reads controls held, not pressed: the Escape that left this menu
    // (the one way out that does not use up its key) would otherwise still be
    // down in play's next frame and end the game.
    forget_controls();
    // A window closed here, or in the options behind it, ends the game with
    // the program; the end of a game being watched ends it too.
    if (play_must_stop())
        game_running = 0;
    // A two-player game given up from here is nobody's loss.
    else if (!game_running && game_mode == MODE_TWO_PLAYER)
        match_result = MATCH_DRAW;
}
