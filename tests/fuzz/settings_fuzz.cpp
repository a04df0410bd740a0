// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// tessel/settings.dat: any bytes at all, of any length.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "core/app.h"
#include "core/data_folders.h"
#include "fuzz_support.h"
#include "store/settings.h"

namespace {

constexpr Uint8 UNTOUCHED = 0xA5;

// Whatever level the record holds, the mixer is given a volume in its range.
void check_volume_applied()
{
    const int volume = volume_for_level(settings.volume_level);
    FUZZ_CHECK(volume >= 0 && volume <= MIX_MAX_VOLUME);
    FUZZ_CHECK(settings.volume_level <= 10 || volume == 0);
    if (audio_open) {
        FUZZ_CHECK(Mix_VolumeMusic(-1) == volume);
        FUZZ_CHECK(Mix_Volume(0, -1) == volume);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::enter_private_folder();
    fuzz::boot_sdl();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::write_file(save_path(SETTINGS_FILE_NAME), data, size);
    std::memset(&settings, UNTOUCHED, sizeof settings);
    load_settings();

    // The file's bytes as they are, and a short file leaves the rest alone.
    const Uint8 *record = reinterpret_cast<const Uint8 *>(&settings);
    const std::size_t held = std::min(size, sizeof settings);
    FUZZ_CHECK(std::memcmp(record, data, held) == 0);
    for (std::size_t i = held; i < sizeof settings; ++i)
        FUZZ_CHECK(record[i] == UNTOUCHED);
    check_volume_applied();

    // The volume keys from a level out of range: up never climbs past 10,
    // down always comes one closer to the range.
    const Uint8 level = settings.volume_level;
    step_volume(1);
    FUZZ_CHECK(settings.volume_level == (level <= 9 ? level + 1 : level));
    check_volume_applied();
    const Uint8 raised = settings.volume_level;
    step_volume(0);
    FUZZ_CHECK(settings.volume_level == (raised == 0 ? 0 : raised - 1));
    step_volume(2);
    FUZZ_CHECK(settings.volume_level == (raised == 0 ? 0 : raised - 1));
    check_volume_applied();
    return 0;
}
