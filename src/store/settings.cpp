// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "store/settings.h"

#include <SDL_mixer.h>

#include "core/app.h"
#include "core/data_folders.h"
#include "core/platform.h"
#include "store/safe_file.h"

// Keeps the player's preferences in one global record, read and written as raw bytes, and turns
// its volume level into mixer volumes. Loading and stepping both end by applying the volume.
// Stepping changes only the record in memory, so a new level outlasts the run only once
// save_settings writes it.
Settings settings;

int volume_for_level(int level)
{
    static const int VOLUMES[] = {0, 13, 24, 35, 46, 57, 68, 79, 90, 101, 128};
    return level >= 0 && level <= 10 ? VOLUMES[level] : 0;
}

void load_settings()
{
    // A short file sets only the bytes it holds; the rest keep their values.
    if (read_file_prefix(save_path(SETTINGS_FILE_NAME), &settings, sizeof settings) < 0) {
        // DEFAULT_SETTINGS holds 0 for this byte, so the value in memory is put back after the
        // copy.
        Uint8 reserved = settings.reserved;
        settings = DEFAULT_SETTINGS;
        settings.reserved = reserved;
    }
    apply_volume();
}

SaveResult save_settings()
{
    const SaveResult result = save_file(save_path(SETTINGS_FILE_NAME), &settings, sizeof settings);
    sync_storage();
    return result;
}

void apply_volume()
{
    if (!audio_open)
        return;
    int volume = volume_for_level(settings.volume_level);
    Mix_VolumeMusic(volume);
    Mix_Volume(-1, volume);
}

void step_volume(Uint8 direction)
{
    if (direction == 0 && settings.volume_level != 0)
        --settings.volume_level;
    else if (direction == 1 && settings.volume_level <= 9)
        ++settings.volume_level;
    apply_volume();
}
