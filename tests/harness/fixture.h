// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What most tests stand on: SDL brought up once per process with the dummy
// drivers, and a fresh data folder (data_folder.h) that the test runs in.
#pragma once
#include <gtest/gtest.h>

#include "harness/data_folder.h"
#include "program/fresh_start.h"  // reset_every_floor, which every fixture starts from

namespace harness {

// start_sdl once per process (dummy video and audio).
void boot_sdl();

// A fresh start of play and its settings for a test or a recorded game: the
// core, the store and the game reset, the loaded music folder still counted
// as scanned, and the music off, so nothing hangs on the playlist (the tests
// about music switch it on themselves).
void fresh_start_with_music_off();

// Runs the real loading sequence in the current data folder with the harness
// reset before it (the loading screen takes six virtual seconds).
void load_assets_for_test();

}  // namespace harness

// A test that runs in its own data folder with SDL up and the assets loaded,
// as on a later start (default settings, library already scanned), from a
// fresh start of every floor.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    harness::DataFolder folder;
};
