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

    std::string file = "#EXTM3U\n";
    for (const std::string &p : in_order)
        file += p + "\n";
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), file);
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
    harness::at(0, harness::key_down(SDLK_ESCAPE));
    int frames_after_message = -1;
    harness::on_flip([&](int, SDL_Surface *) { ++frames_after_message; });
    quit_requested = 0;
    free_images_and_samples();
    load_assets();
    EXPECT_EQ(quit_requested, 1);
    EXPECT_FALSE(folder.exists("tessel/playlist.m3u"));
    EXPECT_FALSE(folder.exists("tessel/settings.dat"));
    // The logo, the bar at 20 to 90 and the message were shown; no splash after.
    EXPECT_EQ(harness::frames(), 7);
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
