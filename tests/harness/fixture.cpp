// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "harness/fixture.h"

#include <cstdlib>

#include "core/app.h"
#include "core/assets.h"
#include "program/fresh_start.h"
#include "program/loading.h"
#include "core/core_reset.h"
#include "core/input.h"
#include "game/game_reset.h"
#include "store/settings.h"
#include "store/store_reset.h"
#include "harness/harness.h"

namespace harness {

void boot_sdl()
{
    static bool booted = false;
    if (booted)
        return;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(start_sdl());
    start_frame_pacing();
    booted = true;
}

void fresh_start_with_music_off()
{
    const Uint8 scanned = settings.library_scanned;
    reset_core_state();
    reset_store_state();
    reset_game_state();
    settings.library_scanned = scanned;
    settings.music_enabled = 0;
}

void load_assets_for_test()
{
    reset();
    free_images_and_samples();  // a test that loads again must not leak the last load
    load_assets();
    reset();
    clear_input_table();
}

}  // namespace harness

void GameFixture::SetUp()
{
    harness::boot_sdl();
    reset_every_floor();
    // Start as a player who has played before: the music folder is scanned
    // already, so loading shows no scan and no media-folder message.
    const char scanned[12] = {1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0};
    folder.write("tessel/settings.dat", std::string(scanned, sizeof scanned));
    harness::load_assets_for_test();
}
