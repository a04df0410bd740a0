// What most tests stand on: SDL brought up once per process with the dummy
// drivers, and a fresh data folder (data_folder.h) that the test runs in.
#pragma once
#include <gtest/gtest.h>

#include "harness/data_folder.h"

namespace harness {

// start_sdl once per process (dummy video and audio).
void boot_sdl();

// Every floor's globals as a fresh start has them, the resets main makes
// before anything is read.
void reset_every_floor();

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
