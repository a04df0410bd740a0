// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The media player's rescan: the music folder walked again by the start-up
// scan's rules, the playlist replaced safely, and the music carried on.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/data_folders.h"
#include "core/input.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "music/library.h"
#include "music/playback.h"
#include "music_helpers.h"
#include "screens/scan_progress.h"
#include "storage_faults.h"
#include "store/settings.h"

namespace fs = std::filesystem;

namespace {

// Drives rescan_music_folder over a folder of copied game tracks and compares the playlist in
// memory, the playlist file and the playing track before and after. Set-up fills the library with
// two tracks and rescans once, so each test begins with both listed and saved. A test then changes
// the folder, the settings or the write step, rescans, and checks what was replaced and what was
// kept. The playlist, settings, media_path and quit_requested are globals, so tests put back what
// would reach the next one. Tests that follow the progress call rescan_music_folder themselves,
// since the helper passes no callback.
class Rescan : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_TRUE(audio_open);
        settings.music_enabled = 1;
        library = folder.root() / "library";
        fs::create_directories(library);
        add("a.ogg", "tessel_theme.ogg");
        add("b.mp3", "square_dance.mp3");
        // The rescan takes its folder from media_path and not from an argument, so this must be
        // set before the first rescan below.
        std::snprintf(media_path, sizeof media_path, "%s", library.c_str());
        rescan();
    }
    void TearDown() override
    {
        // Done here and not in the test, so that an armed fault is taken away even when an
        // assertion ends the test early.
        storage_faults::disarm();
        reset_every_floor();
    }

    void add(const char *name, const char *game_track)
    {
        fs::copy_file(music_test::game_track(game_track), library / name);
    }
    std::string path_of(const char *name) const { return (library / name).string(); }

    // Keeps the track lines out of the test's output and the error text in errors. The result
    // starts as {nullptr, 0}, which reads as success, so a rescan that writes nothing also returns
    // true. The scan's own counts are dropped.
    SaveResult rescan()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        SaveResult result = {nullptr, 0};
        rescan_music_folder(result);
        testing::internal::GetCapturedStdout();
        errors = testing::internal::GetCapturedStderr();
        return result;
    }

    // For checks of which tracks are listed, whatever their order.
    std::vector<std::string> sorted_playlist() const
    {
        std::vector<std::string> paths = music_test::playlist_paths();
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    // The paths the playlist file holds, without its "#" lines.
    std::vector<std::string> paths_in_file() const
    {
        std::vector<std::string> paths;
        std::istringstream lines(folder.read("tessel/playlist.m3u"));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#')
                paths.push_back(line);
        return paths;
    }
    // Gives -1 for a track that is not listed. A rescan can move a track, so look the index up
    // again after each one.
    int index_of(const char *name) const
    {
        const std::vector<std::string> paths = music_test::playlist_paths();
        const auto at = std::find(paths.begin(), paths.end(), path_of(name));
        return at == paths.end() ? -1 : static_cast<int>(at - paths.begin());
    }

    fs::path library;
    std::string errors;
};

// The callback is a plain function with nowhere to keep state, so the counts go here. Clear it
// before a scan.
std::vector<int> progress_heard;
bool hear_progress(const ScanResult &so_far)
{
    progress_heard.push_back(so_far.tracks_found);
    // True lets the walk go on to its end.
    return true;
}

}  // namespace

TEST_F(Rescan, PicksUpAnAddedFileAndDropsARemovedOneWhileTheTrackPlaysOn)
{
    ASSERT_EQ(sorted_playlist(), (std::vector<std::string>{path_of("a.ogg"), path_of("b.mp3")}));
    play_track(index_of("b.mp3"));
    // The decoder and the start time are both noted: a new pointer would show the track opened
    // again, a new time would show it restarted.
    TrackDecoder *const playing = current_music;
    const Uint32 started = track_start_ticks;
    SDL_Delay(500);  // a track started again would start later

    add("c.mp3", "red_alert.mp3");
    fs::remove(library / "a.ogg");
    ASSERT_TRUE(rescan());
    EXPECT_EQ(sorted_playlist(), (std::vector<std::string>{path_of("b.mp3"), path_of("c.mp3")}));
    // Not sorted: the file must hold the tracks in the order the playlist has in memory.
    EXPECT_EQ(paths_in_file(), music_test::playlist_paths());
    // The track moves from index 1, behind a.ogg, to index 0, before c.mp3, so keeping the old
    // number would point at the wrong track.
    EXPECT_EQ(current_track, index_of("b.mp3")) << "the same track, wherever it is now";
    EXPECT_EQ(current_music, playing);
    EXPECT_EQ(track_start_ticks, started) << "and it was not started again";
    EXPECT_TRUE(music_playing());
    EXPECT_EQ(settings.library_scanned, 1);

    // The track that plays is gone: the first starts.
    fs::remove(library / "b.mp3");
    ASSERT_TRUE(rescan());
    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{path_of("c.mp3")});
    EXPECT_EQ(current_track, 0);
    EXPECT_GT(track_start_ticks, started) << "started";
    EXPECT_TRUE(music_playing());
}

TEST_F(Rescan, AFailedWriteKeepsTheOldListInMemoryAndOnTheCard)
{
    const std::vector<std::string> before = music_test::playlist_paths();
    const std::string file_before = folder.read("tessel/playlist.m3u");
    // The second track, so that a fall back to the first would show in current_track.
    play_track(1);
    TrackDecoder *const playing = current_music;
    const Uint32 started = track_start_ticks;
    SDL_Delay(500);
    // Without a new file the old and the new list would be equal, and the checks below could not
    // tell them apart.
    add("c.mp3", "red_alert.mp3");
    // Makes the first write of the save fail as a full card does.
    storage_faults::arm(storage_faults::STEP_WRITE, storage_faults::FAIL, 1, 5, ENOSPC);
    const SaveResult result = rescan();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_STREQ(result.file, save_path(PLAYLIST_FILE_NAME));
    EXPECT_NE(errors.find("tessel/playlist.m3u not saved"), std::string::npos) << errors;
    EXPECT_EQ(music_test::playlist_paths(), before);
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), file_before);
    // The new list is written beside the old file under a temporary name, and a failed save must
    // not leave that behind.
    EXPECT_TRUE(folder.temporaries_of("tessel/playlist.m3u").empty());
    EXPECT_EQ(current_track, 1);
    EXPECT_EQ(current_music, playing);
    EXPECT_EQ(track_start_ticks, started);
}

TEST_F(Rescan, FindingNothingStopsTheMusicAndFindingTracksStartsItAgain)
{
    // Moved out of the library and not deleted, because b.mp3 is put back further down.
    fs::rename(library / "a.ogg", folder.root() / "a.ogg");
    fs::rename(library / "b.mp3", folder.root() / "b.mp3");
    play_track(0);
    ASSERT_TRUE(rescan());
    EXPECT_EQ(playlist_count, 0);
    EXPECT_FALSE(music_playing());
    // An empty list is a valid result and is saved too, as the header line alone.
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), "#EXTM3U\n");

    // The music was silenced for want of tracks, not switched off by the
    // player: the next rescan that finds some plays them.
    fs::rename(folder.root() / "b.mp3", library / "b.mp3");
    ASSERT_TRUE(rescan());
    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{path_of("b.mp3")});
    EXPECT_EQ(settings.music_enabled, 1);
    EXPECT_EQ(current_track, 0);
    EXPECT_TRUE(music_playing());

    // A start whose playlist was empty silenced it the same way.
    playlist_count = 0;
    // This sets music_enabled to 0, the same value as a player's own choice. The rescan must still
    // tell the two apart: here it turns the music on again, in the last case it does not.
    switch_music_off_if_empty();
    EXPECT_EQ(settings.music_enabled, 0);
    ASSERT_TRUE(rescan());
    EXPECT_EQ(settings.music_enabled, 1);
    EXPECT_TRUE(music_playing());

    // Music the player switched off stays off.
    settings.music_enabled = 0;
    // The setting is written straight into its field, so the track that plays is stopped
    // separately.
    halt_music();
    ASSERT_TRUE(rescan());
    EXPECT_EQ(settings.music_enabled, 0);
    EXPECT_FALSE(music_playing());
}

TEST_F(Rescan, LeavingAtTheFolderMessageKeepsTheOldList)
{
    const std::vector<std::string> before = music_test::playlist_paths();
    const std::string file_before = folder.read("tessel/playlist.m3u");
    add("c.mp3", "red_alert.mp3");
    std::strcpy(media_path, "/no/such/folder");
    harness::reset();
    harness::press_key(0, SDLK_ESCAPE);  // at the media-path message
    // Leaving is not a failed save, so the result stays true; quit_requested is what tells the
    // caller.
    EXPECT_TRUE(rescan());
    EXPECT_EQ(quit_requested, 1);
    quit_requested = 0;
    EXPECT_EQ(music_test::playlist_paths(), before);
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), file_before);
}

TEST_F(Rescan, TellsItsProgressAsItGoes)
{
    // The walk meets nine entries: a.ogg, b.mp3, sub, its five files and notes.txt. Seven of them
    // are tracks, so the count heard stays level at some entries but must not fall.
    for (int i = 0; i < 5; ++i)
        music_test::touch(library / "sub" / ("t" + std::to_string(i) + ".ogg"));
    music_test::touch(library / "notes.txt");
    progress_heard.clear();
    testing::internal::CaptureStdout();
    SaveResult saved = {nullptr, 0};
    rescan_music_folder(saved, hear_progress);
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(progress_heard.empty());
    EXPECT_TRUE(std::is_sorted(progress_heard.begin(), progress_heard.end()));
    EXPECT_GE(progress_heard.size(), 9u) << "at every entry of the walk";
    EXPECT_EQ(progress_heard.back(), 7) << "and the whole count at the end";
    EXPECT_EQ(playlist_count, 7);
}

namespace {

// The walk as a long one goes: every entry takes 40 ms, so the progress
// frame shows, and takes the waiting events, at each.
bool slow_progress(const ScanResult &so_far)
{
    SDL_Delay(40);
    // Handing the answer on is what lets an event taken by the progress frame stop the walk.
    return show_scan_progress(so_far);
}

}  // namespace

TEST_F(Rescan, EscapeXOrAWindowCloseStopTheWalkAndKeepTheOldList)
{
    // With the two from set-up there are 42 tracks, far more than four frames of the walk can
    // reach.
    for (int i = 0; i < 40; ++i)
        music_test::touch(library / "sub" / ("t" + std::to_string(i) + ".ogg"));
    const std::vector<std::string> before = music_test::playlist_paths();
    const std::string file_before = folder.read("tessel/playlist.m3u");
    // quits marks the one event that must also end the program; the others end only the walk.
    struct Case { const char *what; SDL_Event event; bool quits; };
    const Case cases[] = {
        {"Escape", harness::key_down(SDLK_ESCAPE), false},
        {"X", harness::button_down(BUTTON_X), false},
        {"key s", harness::key_down(SDLK_s), false},
        {"the right mouse button", harness::mouse_down(SDL_BUTTON_RIGHT, 100, 100), false},
        {"window close", harness::quit_event(), true},
    };
    for (const Case &c : cases) {
        harness::reset();
        harness::press_button(2, BUTTON_B);  // a press during the walk acts on nothing
        harness::at(4, c.event);
        // Comes in the same frame as the stopping event, behind it, so it is still waiting when
        // the walk ends. It must be dropped and not reach the next screen.
        harness::press_key(4, SDLK_DOWN);
        start_scan_progress();
        testing::internal::CaptureStdout();
        SaveResult saved = {nullptr, 0};
        const ScanResult scan = rescan_music_folder(saved, slow_progress);
        finish_scan_progress();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(scan.stopped) << c.what;
        EXPECT_EQ(harness::frames(), 4) << c.what << ": stopped at the frame it came";
        // The walk had found some tracks or none by then, but its partial list must not replace
        // the old one.
        EXPECT_LT(scan.tracks_found, 40) << c.what;
        EXPECT_TRUE(saved) << c.what << ": nothing was written";
        EXPECT_EQ(music_test::playlist_paths(), before) << c.what;
        EXPECT_EQ(folder.read("tessel/playlist.m3u"), file_before) << c.what;
        EXPECT_EQ(harness::queued(), 0) << c.what << ": the presses made meanwhile are gone";
        EXPECT_EQ(quit_requested, c.quits ? 1 : 0) << c.what;
        quit_requested = 0;
    }

    // Presses that are no stop leave the walk to its end, and act on nothing after it.
    harness::reset();
    // Ten presses, at frames 1, 4, 7 and so on to 28, with B at the odd frames and START at the
    // even ones.
    for (int frame = 1; frame < 30; frame += 3)
        harness::press_button(frame, frame % 2 ? BUTTON_B : BUTTON_START);
    start_scan_progress();
    testing::internal::CaptureStdout();
    SaveResult saved = {nullptr, 0};
    const ScanResult scan = rescan_music_folder(saved, slow_progress);
    // No progress frame is left to take this press, so only finish_scan_progress can clear it.
    harness::press_key(harness::frames(), SDLK_RETURN);  // after the last progress frame
    finish_scan_progress();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(scan.stopped);
    EXPECT_EQ(playlist_count, 42);
    EXPECT_EQ(harness::queued(), 0);
}
