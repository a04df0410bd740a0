// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The player's preferences, stored raw as the 12 bytes of settings.dat in the
// save folder (core/data_folders.h).
#pragma once
#include <SDL.h>

#include "store/safe_file.h"

struct Settings {
    Uint8 music_enabled;    // 1 = on; anything else is off
    Uint8 sfx_enabled;      // 1 = the click plays
    Uint8 speech_enabled;   // 1 = power-ups are announced
    Uint8 volume_level;     // 0..10
    Uint8 default_speed;    // 1..10, speed with no speed button held
    Uint8 button_x_speed;   // 1..10
    Uint8 button_b_speed;   // 1..10
    Uint8 button_y_speed;   // 1..10
    Uint8 p1_fast_speed;    // multiplayer, while the fast key is held
    Uint8 p2_fast_speed;
    Uint8 library_scanned;  // 0 = scan the music folder at the next start
    Uint8 reserved;
};
static_assert(sizeof(Settings) == 12, "the settings file is the record's 12 bytes");

constexpr const char *SETTINGS_FILE_NAME = "settings.dat";
constexpr Settings DEFAULT_SETTINGS = {1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 0, 0};

extern Settings settings;

// Mixer volume (0..128) for a volume level; 0 for levels outside 0..10.
int volume_for_level(int level);

// Reads the file, or takes the defaults when there is none, then applies the volume.
void load_settings();
// Writes the file; a failure is logged, and the result lets the screen that
// saved tell the player.
SaveResult save_settings();
void apply_volume();
// 0 = one level down, 1 = one level up, anything else only re-applies.
void step_volume(Uint8 direction);
