// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/audio_options.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "music/playback.h"
#include "screens/list_menu.h"
#include "store/settings.h"

namespace {

constexpr int VALUE_X = 170;

// Anything but 1 counts as off, so switching it always gives 0 or 1.
void switch_flag(Uint8 &flag) { flag = flag == 1 ? 0 : 1; }

void switch_music_row(MenuState &) { switch_music(settings.music_enabled != 1); }

void switch_sfx(MenuState &) { switch_flag(settings.sfx_enabled); }
void switch_speech(MenuState &) { switch_flag(settings.speech_enabled); }
void volume_up(MenuState &) { step_volume(1); }

enum AudioRow { ROW_MUSIC = 1, ROW_SFX, ROW_SPEECH, ROW_VOLUME, ROW_BACK };

const MenuRow AUDIO_ROWS[] = {
    {"MUSIC", 100, STANDARD_BANDS[1], switch_music_row, nullptr},
    {"SFX", 120, STANDARD_BANDS[2], switch_sfx, nullptr},
    {"SPEECH", 140, STANDARD_BANDS[3], switch_speech, nullptr},
    {"VOLUME", 160, STANDARD_BANDS[4], volume_up, nullptr},
    {"BACK", 180, STANDARD_BANDS[5], leave_menu, nullptr},
};

// LEFT switches like accept but lowers the volume; key s and X lower the
// volume only, and only on its row.
void left_and_lower(MenuState &menu)
{
    if (is_down(LEFT_KEYS)) {
        forget_controls();
        play_click();
        if (menu.row == ROW_VOLUME)
            step_volume(0);
        else if (menu.row != ROW_BACK)
            AUDIO_ROWS[menu.row - 1].action(menu);
    } else if (menu.row == ROW_VOLUME && is_down(BACK_KEYS)) {
        play_click();
        step_volume(0);
    }
}

void draw_switch(Uint8 flag, int y)
{
    draw_menu_text(flag == 1 ? "ENABLED" : "DISABLED", font_menu21, VALUE_X, y, TEXT_LEFT);
}

void draw_values()
{
    draw_switch(settings.music_enabled, AUDIO_ROWS[ROW_MUSIC - 1].y);
    draw_switch(settings.sfx_enabled, AUDIO_ROWS[ROW_SFX - 1].y);
    draw_switch(settings.speech_enabled, AUDIO_ROWS[ROW_SPEECH - 1].y);
    draw_number(screen, settings.volume_level, font_menu21, VALUE_X, AUDIO_ROWS[ROW_VOLUME - 1].y,
                MENU_GREY, MENU_GREY, MENU_GREY);
}

// Only BACK and Escape leave; START does nothing here.
const ListMenu AUDIO_MENU = {
    AUDIO_ROWS, 5, BACKGROUND_BETWEEN_GAMES, RAISE_KEYS, false, left_and_lower, draw_values,
};

}  // namespace

void run_audio_options()
{
    run_list_menu(AUDIO_MENU);
}
