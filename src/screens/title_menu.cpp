// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/title_menu.h"

#include "core/app.h"
#include "core/frame_input.h"
#include "core/random.h"
#include "music/library.h"
#include "music/playback.h"
#include "screens/credits.h"
#include "screens/debug_screens.h"
#include "screens/demo.h"
#include "screens/help.h"
#include "screens/highscore_view.h"
#include "screens/list_menu.h"
#include "screens/mode_select.h"
#include "screens/options_menu.h"
#include "store/settings.h"

namespace {

void open_mode_select(MenuState &) { run_mode_select(); }
void open_options(MenuState &) { run_options_menu(); }
void open_highscores(MenuState &) { run_highscore_view(); }
void open_help(MenuState &) { run_help(); }
void open_credits(MenuState &) { run_credits(); }
void quit_program(MenuState &) { quit_requested = 1; }

const MenuRow TITLE_ROWS[] = {
    {"PLAY", 100, STANDARD_BANDS[1], open_mode_select, nullptr},
    {"OPTIONS", 120, STANDARD_BANDS[2], open_options, nullptr},
    {"HIGHSCORES", 140, STANDARD_BANDS[3], open_highscores, nullptr},
    {"HELP", 160, STANDARD_BANDS[4], open_help, nullptr},
    {"CREDITS", 180, STANDARD_BANDS[5], open_credits, nullptr},
    {"QUIT", 200, STANDARD_BANDS[6], quit_program, nullptr},
};

// Key a, a developer's way in with no button of its own.
void open_debug_screens(MenuState &)
{
    if (is_down(either(KEY_A)))
        run_debug_screens();
}

const ListMenu TITLE_MENU = {
    TITLE_ROWS, 6, BACKGROUND_ALWAYS, ACCEPT_KEYS,
    false,  // no back: only QUIT and Escape leave the program
    open_debug_screens, nullptr,
};

}  // namespace

void run_title_menu()
{
    // The first track of the run is a random one.
    if (settings.music_enabled == 1) {
        current_track = random_at_least_1(playlist_count);
        play_next_track();
    }
    if (quit_requested)
        return;
    MenuState menu;
    // Frames without input. A screen opened from here was opened by a press,
    // so the quiet starts again when it returns.
    int quiet_frames = 0;
    do {
        run_list_menu_frame(TITLE_MENU, menu);
        quiet_frames = frame_input.event == INPUT_NONE ? quiet_frames + 1 : 0;
        if (quiet_frames >= DEMO_AFTER_FRAMES && !menu.leave && !quit_requested) {
            run_demo();
            quiet_frames = 0;
        }
    } while (!menu.leave && !quit_requested);
    // Escape leaves this menu, and leaving it is leaving the program.
    quit_requested = 1;
}
