// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/options_menu.h"

#include "screens/audio_options.h"
#include "screens/control_options.h"
#include "screens/game_options.h"
#include "screens/list_menu.h"
#include "screens/media_player.h"
#include "screens/save_notice.h"
#include "store/settings.h"

namespace {

void open_control_options(MenuState &) { run_control_options(); }
void open_audio_options(MenuState &) { run_audio_options(); }

const MenuRow OPTIONS_ROWS[] = {
    {"GAME OPTIONS", 100, STANDARD_BANDS[1], [](MenuState &) { run_game_options(); }, nullptr},
    {"CONTROL OPTIONS", 120, STANDARD_BANDS[2], open_control_options, nullptr},
    {"AUDIO OPTIONS", 140, STANDARD_BANDS[3], open_audio_options, nullptr},
    {"MEDIA PLAYER", 160, STANDARD_BANDS[4], [](MenuState &) { run_media_player(); }, nullptr},
    {"BACK", 180, STANDARD_BANDS[5], leave_menu, nullptr},
};

const ListMenu OPTIONS_MENU = {
    OPTIONS_ROWS, 5, BACKGROUND_BETWEEN_GAMES, ACCEPT_KEYS, true, nullptr, nullptr,
};

}  // namespace

void run_options_menu()
{
    run_list_menu(OPTIONS_MENU);
    // The sub-screens never save: this is where their changes reach the card,
    // and where the player learns that they did not. The notice shows on the
    // menu the hub returns to.
    notice_if_not_saved("SETTINGS", save_settings());
}
