// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "music/library.h"
#include "music/playback.h"
#include "music/track_tags.h"
#include "music_helpers.h"
#include "store/settings.h"

using music_test::game_track;

namespace {

class Playback : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_TRUE(audio_open) << "the tests play through the dummy sound device";
        settings.music_enabled = 1;
        music_test::touch(folder.root() / "broken.ogg", "not a vorbis stream");
        theme = game_track("tessel_theme.ogg");
        dance = game_track("square_dance.mp3");
        alert = game_track("red_alert.mp3");
    }
    void TearDown() override { reset_every_floor(); }
    std::string theme, dance, alert;
};

}  // namespace

TEST_F(Playback, TheGameTracksLoadAndPlayWithTheirNames)
{
    music_test::set_playlist({theme, dance, alert});
    struct Expected { TrackKind kind; const char *title, *artist; };
    const Expected expected[] = {
        {TRACK_OGG, "Tessel Theme", "Tessel Band"},  // from its Vorbis comments
        {TRACK_MP3, "Square Dance", "Tessel Band"},
        {TRACK_MP3, "red_alert.mp3", "red_alert.mp3"},
    };
    current_track = -1;
    for (int i = 0; i < 3; ++i) {
        music_finished = 1;
        play_next_track();
        EXPECT_EQ(current_track, i);
        ASSERT_NE(current_music, nullptr);
        EXPECT_EQ(current_music->kind, expected[i].kind) << i;
        EXPECT_TRUE(music_playing()) << i;
        EXPECT_EQ(music_finished, 0) << "starting a track is not its end";
        EXPECT_STREQ(playlist[i].title, expected[i].title);
        EXPECT_STREQ(playlist[i].artist, expected[i].artist);
    }
}

TEST_F(Playback, NextTrackWrapsAndSkipsWhatDoesNotLoad)
{
    struct Case { std::vector<std::string> paths; int from, to; };
    const Case cases[] = {
        {{theme, dance, alert}, 2, 0},
        {{theme, "missing.ogg", alert}, 0, 2},
        {{theme, "broken.ogg", "missing.mp3"}, 0, 0},
        {{"missing.ogg", dance}, 1, 1},
        {{alert}, 0, 0},
        {{alert, theme}, 7, 0},  // out of range, as a random pick on a shorter list can leave it
    };
    for (const Case &c : cases) {
        music_test::set_playlist(c.paths);
        current_track = c.from;
        play_next_track();
        EXPECT_EQ(current_track, c.to) << c.paths.size() << " tracks from " << c.from;
        EXPECT_TRUE(music_playing());
    }
}

TEST_F(Playback, GivesUpAfterOnePassWhenNothingLoads)
{
    music_test::set_playlist({theme});
    play_next_track();
    ASSERT_TRUE(music_playing());

    music_test::set_playlist({"missing.ogg", "broken.ogg", "gone/too.mp3"});
    current_track = 1;
    play_next_track();
    EXPECT_EQ(current_music, nullptr);
    EXPECT_FALSE(music_playing()) << "the old track is stopped, not left playing";
    EXPECT_EQ(current_track, 2);
}

TEST_F(Playback, NothingHappensWithoutTracksOrSoundDevice)
{
    music_test::set_playlist({theme, dance});
    current_track = -1;
    play_next_track();
    ASSERT_EQ(current_track, 0);
    TrackDecoder *playing = current_music;

    playlist_count = 0;
    music_finished = 1;
    play_next_track();
    EXPECT_EQ(current_track, 0);
    EXPECT_EQ(current_music, playing);
    EXPECT_TRUE(music_playing());

    playlist_count = 2;
    audio_open = false;
    play_next_track();
    perform_music_duties();
    audio_open = true;
    EXPECT_EQ(current_track, 0);
    EXPECT_EQ(current_music, playing);
}

TEST_F(Playback, DutiesStartTheNextTrackOnceTheLastHasEnded)
{
    music_test::set_playlist({theme, dance, alert});
    current_track = -1;
    music_finished = 0;
    struct Step { Uint8 music_on; bool ended; int track_after; };
    const Step steps[] = {
        {1, false, -1},  // nothing ended yet
        {1, true, 0},
        {1, false, 0},
        {0, true, 0},    // music off: the ended flag waits
        {1, false, 1},   // and is acted on when music is on again
        {1, true, 2},
        {1, true, 0},
    };
    for (const Step &s : steps) {
        settings.music_enabled = s.music_on;
        SDL_Delay(60000);  // each track plays a minute before it ends
        if (s.ended)
            music_finished_hook();
        perform_music_duties();
        EXPECT_EQ(current_track, s.track_after);
    }
}

TEST_F(Playback, PipesAndDevicesNamedLikeTracksAreSkippedWithoutHanging)
{
    const std::string pipe = (folder.root() / "x.mp3").string();
    const std::string device = (folder.root() / "y.mp3").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", device);
    music_test::set_playlist({pipe, device, dance, pipe});
    // Opening the pipe would wait for a writer and the device would feed the
    // mixer without end: run where an alarm ends a hang as a failure.
    EXPECT_EXIT(
        {
            std::signal(SIGALRM, SIG_DFL);  // SDL has it ignored
            alarm(20);
            current_track = -1;
            play_next_track();
            bool ok = current_track == 2 && music_playing() &&
                      std::strcmp(playlist[2].title, "Square Dance") == 0;
            // From the good track on, the next one round is the good one again.
            play_next_track();
            ok = ok && current_track == 2 && music_playing();
            // Naming a track reads its tag: never from a pipe.
            PlaylistEntry named = playlist[0];
            set_track_names(named);
            ok = ok && std::strcmp(named.title, "x.mp3") == 0;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Playback, ARoundOfTracksThatWillNotPlayStopsTheMusicWithoutABanner)
{
    // Files named like tracks that hold no sound do not load; a track cut
    // to its first frames loads and ends as soon as it starts.
    const std::string silent = (folder.root() / "silent.mp3").string();
    const std::string noise = (folder.root() / "noise.mp3").string();
    const std::string empty = (folder.root() / "empty.ogg").string();
    const std::string cut = (folder.root() / "cut.mp3").string();
    music_test::touch(silent, std::string(4000, '\x55'));
    music_test::touch(noise, "ID3" + std::string(2000, '\0'));
    music_test::touch(empty, "");
    std::filesystem::copy_file(alert, cut);
    std::filesystem::resize_file(cut, 1500);
    struct Case { std::vector<std::string> paths; bool stops; };
    const Case cases[] = {
        {{silent, noise, cut, empty, silent}, true},
        {{silent, noise, cut, dance, empty}, false},
    };
    for (const Case &c : cases) {
        music_test::set_playlist(c.paths);
        testing::internal::CaptureStderr();
        play_track(0);
        banner_offset = -1;
        int banner_rows = 0;
        std::string said;
        for (int frame = 0; frame < 12; ++frame) {
            SDL_Delay(33);
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
            keep_music_playing();
            draw_now_playing(BANNER_FROM_BOTTOM);
            for (int y = SCREEN_HEIGHT - BANNER_HEIGHT; y < SCREEN_HEIGHT; ++y)
                if (!(harness::pixel(screen, SCREEN_WIDTH - 3, y) == harness::Rgb{255, 255, 255}))
                    ++banner_rows;
            // What the mixer does with a file that holds no sound.
            if (current_music && std::strcmp(playlist[current_track].path, dance.c_str()) != 0) {
                halt_music();
                music_finished_hook();
            }
        }
        said = testing::internal::GetCapturedStderr();
        SCOPED_TRACE(c.stops ? "nothing plays" : "one track plays");
        EXPECT_EQ(no_playable_tracks, c.stops);
        EXPECT_EQ(music_playing(), !c.stops);
        if (c.stops) {
            EXPECT_EQ(said, "Tessel: none of the 5 tracks of the playlist plays; music stopped\n");
            EXPECT_EQ(banner_rows, 0) << "no banner for a track that does not play";
        } else {
            EXPECT_STREQ(playlist[current_track].path, dance.c_str());
        }
        EXPECT_EQ(settings.music_enabled, 1) << "the player's switch stays as it was";
    }
    // Asking for a track tries them all again.
    music_test::set_playlist({silent, dance});
    play_track(0);
    EXPECT_FALSE(no_playable_tracks);
}
