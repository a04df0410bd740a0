// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <string>

#include "harness/fixture.h"
#include "store/settings.h"

namespace {

// Each fixture test starts from fresh global settings and its own data folder, then loads, steps
// or saves. Checks read both the settings and the mixer, because loading and stepping also push
// the volume level through to SDL_mixer.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        settings = Settings{};
    }
    harness::DataFolder folder;
};

// Builds file contents byte by byte, as a zero byte would end a C string early.
std::string bytes_of(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace

TEST_F(SettingsFile, MissingFileGivesDefaultsAtFullVolume)
{
    settings.reserved = 7;
    load_settings();
    EXPECT_EQ(settings.music_enabled, 1);
    EXPECT_EQ(settings.volume_level, 10);
    EXPECT_EQ(settings.button_y_speed, 4);
    EXPECT_EQ(settings.library_scanned, 0);
    EXPECT_EQ(settings.reserved, 7) << "the reserved byte is never set";
    // Passing -1 reads a mixer volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    EXPECT_EQ(Mix_Volume(1, -1), 128);
}

TEST_F(SettingsFile, ShortFileSetsOnlyTheBytesItHolds)
{
    // Differs from both the default 10 and the file's 3, so the source of the loaded level is
    // unmistakable.
    settings.volume_level = 6;
    settings.default_speed = 9;
    folder.write("tessel/settings.dat", bytes_of({0, 1, 0, 3}));
    load_settings();
    EXPECT_EQ(settings.music_enabled, 0);
    EXPECT_EQ(settings.sfx_enabled, 1);
    EXPECT_EQ(settings.speech_enabled, 0);
    EXPECT_EQ(settings.volume_level, 3);
    EXPECT_EQ(settings.default_speed, 9) << "bytes past the end keep their values";
    EXPECT_EQ(Mix_VolumeMusic(-1), 35);
}

TEST_F(SettingsFile, FirstStartWritesTheTwelveBytes)
{
    load_settings();
    settings.library_scanned = 1;
    save_settings();
    EXPECT_EQ(folder.read("tessel/settings.dat"), bytes_of({1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0}));
    EXPECT_TRUE(folder.temporaries_of("tessel/settings.dat").empty());

    // Replaces the values in memory, so the ones checked next must come from the file.
    settings = Settings{};
    load_settings();
    EXPECT_EQ(settings.library_scanned, 1);
    EXPECT_EQ(settings.button_b_speed, 3);
}

TEST(VolumeCurve, LevelsMapToMixerVolumes)
{
    // Level 1 gives 13 and each level up to 9 adds 11 (13 + 8 * 11 = 101); level 10 jumps to the
    // mixer's full 128.
    const int expected[] = {0, 13, 24, 35, 46, 57, 68, 79, 90, 101, 128};
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(volume_for_level(level), expected[level]) << level;
    // Levels outside 0 to 10 are silent, not clamped to the nearest end.
    EXPECT_EQ(volume_for_level(11), 0);
    EXPECT_EQ(volume_for_level(255), 0);
    EXPECT_EQ(volume_for_level(-1), 0);
}

TEST_F(SettingsFile, StepVolumeStaysWithinTheLevels)
{
    load_settings();
    for (int i = 0; i < 10; ++i)
        step_volume(0);
    EXPECT_EQ(settings.volume_level, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    step_volume(0);
    EXPECT_EQ(settings.volume_level, 0);

    // Nine steps up from 0 reach level 9, hence 101; of the two that follow, the first reaches 10
    // and the second changes nothing.
    for (int i = 0; i < 9; ++i)
        step_volume(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 101);
    step_volume(1);
    step_volume(1);
    EXPECT_EQ(settings.volume_level, 10);
    EXPECT_EQ(Mix_Volume(2, -1), 128);

    // Sets the mixer apart from the settings, so the return to 128 proves the level was applied
    // again.
    Mix_VolumeMusic(5);
    step_volume(2);  // only re-applies
    EXPECT_EQ(settings.volume_level, 10);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
}

TEST_F(SettingsFile, OutOfRangeLevelIsSilentAndOnlyStepsDown)
{
    load_settings();
    settings.volume_level = 12;
    step_volume(1);
    EXPECT_EQ(settings.volume_level, 12);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // Goes from 12 to 11, one step, not straight back to 10.
    step_volume(0);
    EXPECT_EQ(settings.volume_level, 11);
}
