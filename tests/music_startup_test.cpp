// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "program/loading.h"
#include "music/library.h"
#include "music/playback.h"
#include "music_helpers.h"
#include "screens/notice.h"
#include "storage_faults.h"
#include "store/settings.h"

namespace fs = std::filesystem;

// The fixture has just run the real loading sequence with no settings file:
// a first start, which scans the music folder named in mediasettings.dat.
class FirstStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        harness::load_assets_for_test();
    }
    harness::DataFolder folder;
};

TEST_F(FirstStart, EveryFoundTrackIsInThePlaylistOnce)
{
    std::vector<std::string> on_disk;
    for (const fs::directory_entry &e : fs::directory_iterator(folder.data() / "music"))
        on_disk.push_back((folder.data() / "music" / e.path().filename()).string());
    std::sort(on_disk.begin(), on_disk.end());
    ASSERT_EQ(on_disk.size(), 3u);

    std::vector<std::string> paths = music_test::playlist_paths();
    const std::vector<std::string> in_order = paths;
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, on_disk);

    // In name order, each with its length and the names its tags give, as
    // M3U players read them; a track without tags by its file name.
    const std::string music = (folder.data() / "music").string() + "/";
    EXPECT_EQ(in_order, on_disk);
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), "#EXTM3U\n"
                                                  "#EXTINF:25,red_alert\n" + music + "red_alert.mp3\n"
                                                  "#EXTINF:25,Tessel Band - Square Dance\n" + music + "square_dance.mp3\n"
                                                  "#EXTINF:29,Tessel Band - Tessel Theme\n" + music + "tessel_theme.ogg\n");
    EXPECT_EQ(folder.read("tessel/settings.dat").at(10), 1) << "scanned";
    EXPECT_GE(current_track, 1);
    EXPECT_LT(current_track, playlist_count);
}

TEST_F(FirstStart, LaterStartsReadThePlaylistWithoutScanning)
{
    const std::vector<std::string> first = music_test::playlist_paths();
    music_test::touch(folder.root() / "new_music/new.ogg");
    folder.write("tessel/mediasettings.dat", "x\r\nnew_music\r\n");

    testing::internal::CaptureStdout();
    harness::load_assets_for_test();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out.find("Found media: "), std::string::npos);
    EXPECT_EQ(music_test::playlist_paths(), first);

    // A settings file whose scanned byte is 0 asks for a new scan.
    std::string bytes = folder.read("tessel/settings.dat");
    bytes[10] = 0;
    folder.write("tessel/settings.dat", bytes);
    testing::internal::CaptureStdout();
    harness::load_assets_for_test();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{"new_music/new.ogg"});
}

TEST(FirstStartLeft, EscapeAtTheMediaFolderMessageStopsLoadingAndWritesNothing)
{
    harness::boot_sdl();
    harness::DataFolder folder;
    folder.write("tessel/mediasettings.dat", "x\r\n/no/such/music\r\n");
    harness::reset();
    // A key pressed on the logo means nothing; the Escape comes while the
    // message waits (a wait takes the next scripted event whatever its frame).
    harness::press_key(2, SDLK_ESCAPE);
    harness::at(100000, harness::key_down(SDLK_ESCAPE));
    Uint32 last_flip = 0;
    harness::on_flip([&](int, SDL_Surface *) { last_flip = harness::ticks(); });
    quit_requested = 0;
    free_images_and_samples();
    load_assets();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_FALSE(folder.exists("tessel/playlist.m3u"));
    EXPECT_FALSE(folder.exists("tessel/settings.dat"));
    // The logo with the bar up to 90 and then the message were shown; no
    // splash after.
    EXPECT_GE(last_flip, 1800u);
    EXPECT_LT(harness::ticks(), 2100u);
    quit_requested = 0;
    harness::reset();
}

TEST(FirstStartSaveFails, TheTitleMenuTellsWhatWasNotSaved)
{
    // The first start writes the playlist, then the settings; either can fail.
    struct Case { int rename; int error; const char *file; const char *notice; };
    const Case cases[] = {
        {1, ENOSPC, "tessel/playlist.m3u", "PLAYLIST NOT SAVED: CARD FULL"},
        {2, EROFS, "tessel/settings.dat", "SETTINGS NOT SAVED: CARD READ-ONLY"},
    };
    harness::boot_sdl();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notice);
        harness::DataFolder folder;
        storage_faults::arm(storage_faults::STEP_RENAME, storage_faults::FAIL, c.rename, 0, c.error);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        harness::reset();
        free_images_and_samples();
        load_assets();
        const std::string err = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        storage_faults::disarm();

        EXPECT_EQ(err, std::string(c.file) + " not saved: " + std::strerror(c.error) + "\n");
        EXPECT_FALSE(folder.exists("tessel/settings.dat")) << "scanned again at the next start";
        EXPECT_GT(playlist_count, 0) << "this run plays what the scan found";
        // Loading is over, splashes and all: the title menu opens with it.
        ASSERT_NE(current_notice(), nullptr);
        EXPECT_STREQ(current_notice(), c.notice);
    }
    harness::reset();
}
