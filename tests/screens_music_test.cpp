// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The screens with the real music player behind them: the title menu starts
// the run's music, the next-track key, the audio options' music switch, and
// the music duties that every menu frame performs.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "core/random.h"
#include "music/library.h"
#include "music/playback.h"
#include "music_helpers.h"
#include "screens/audio_options.h"
#include "screens/control_options.h"
#include "screens/credits.h"
#include "screens/debug_screens.h"
#include "screens/end_of_game.h"
#include "screens/help.h"
#include "screens/highscore_view.h"
#include "screens/mode_select.h"
#include "screens/options_menu.h"
#include "screens/pause_menu.h"
#include "screens/title_menu.h"
#include "store/settings.h"
#include "screens_support.h"

namespace {

// Runs menu screens against the real player with a short playlist and scripted input, and checks
// which track sounds in which presented frame. The fixture fills the list and switches the music
// on; a test schedules events by frame number, runs the screen through returns_within, then reads
// the log kept by listen() or the globals current_track, music_finished and settings. Those
// globals outlive a screen, so the loops prepare them again for each case. An event due in frame n
// shows in frame n + 1. TRACKS must equal the number of entries SetUp installs, because it is the
// modulus for wrapping.
constexpr int TRACKS = 3;

// Needs an open sound device: without one the assertion in SetUp fails and the test body does not
// run. TearDown switches the music off and empties the playlist, so tests on other fixtures do not
// inherit them.
class ScreenMusicTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Remembered ahead of the assertion, since TearDown runs even when SetUp fails and would
        // otherwise restore the wrong value.
        had_audio = audio_open;
        ASSERT_TRUE(audio_open) << "the music plays through the dummy sound device";
        music_test::set_playlist({music_test::game_track("tessel_theme.ogg"),
                                  music_test::game_track("square_dance.mp3"),
                                  music_test::game_track("red_alert.mp3")});
        settings.music_enabled = 1;
    }
    void TearDown() override
    {
        // A test may have taken the sound device away.
        audio_open = had_audio;
        // The flag has to be restored before this check; with it still false the halt would be
        // skipped and the track would play on into the next test.
        if (audio_open)
            halt_music();
        settings.music_enabled = 0;
        playlist_count = 0;
        ScreenTest::TearDown();
    }

    // Track 0 playing, as if the title menu had started it.
    void play_first_track()
    {
        // play_next_track steps on from current_track, so -1 leads to track 0. The tests rely on
        // that start: one skip later they expect track 1.
        current_track = -1;
        play_next_track();
        ASSERT_EQ(current_track, 0);
        ASSERT_TRUE(music_playing());
    }

    // What each presented frame played.
    struct Heard { bool playing; int track; };
    // Logs one entry per presented frame. The log is cleared first, because in_frame counts from
    // its start and would otherwise read the frames of the case before.
    void listen()
    {
        heard.clear();
        harness::on_flip([this](int, SDL_Surface *) { heard.push_back({music_playing(), current_track}); });
    }
    // Frames count from 1 and the vector from 0, so in_frame(3) is heard[2]. at() throws if the
    // screen closed before that frame was shown.
    const Heard &in_frame(int frame) const { return heard.at(frame - 1); }
    std::vector<Heard> heard;
    bool had_audio = false;
};

}  // namespace

TEST_F(ScreenMusicTest, TitleMenuStartsTheRunOnARandomTrack)
{
    std::set<int> first_tracks;
    // Each seed runs twice, from track 0 and from track 1, and both runs must open on the same
    // track. A menu that merely stepped on would open on 1 and then 2 and fail the comparison.
    for (unsigned seed = 1; seed <= 16; ++seed) {
        int first = -1;
        // Whatever was chosen before has no say: the title menu picks anew.
        for (int before : {0, 1}) {
            fresh_run();
            halt_music();
            current_track = before;
            // Seeded directly before the run, so both passes with one seed draw the same numbers.
            seed_random_numbers(seed);
            harness::press_key(2, SDLK_ESCAPE);
            ASSERT_TRUE(returns_within(run_title_menu, 10));
            ASSERT_TRUE(music_playing()) << "seed " << seed;
            // Fatal on purpose: the next line uses current_track as an index into the playlist.
            ASSERT_TRUE(current_track >= 0 && current_track < TRACKS) << current_track;
            EXPECT_STRNE(playlist[current_track].title, "") << "the started track has its names";
            // -1 means that no pass with this seed has run yet; the first pass sets the track the
            // second must repeat.
            if (first < 0)
                first = current_track;
            EXPECT_EQ(current_track, first) << "seed " << seed << ", track " << before << " before";
        }
        first_tracks.insert(first);
    }
    EXPECT_GT(first_tracks.size(), 1u) << "the first track depends on the random pick";
}

TEST_F(ScreenMusicTest, TitleMenuNextTrackKeyOnlyWithMusicOn)
{
    struct Case { Uint8 music; SDL_Event key; };
    const Case cases[] = {
        {1, harness::button_down(BUTTON_SELECT)},
        {1, harness::key_down(SDLK_z)},
        {0, harness::button_down(BUTTON_SELECT)},
        {0, harness::key_down(SDLK_z)},
    };
    for (const Case &c : cases) {
        fresh_run();
        halt_music();
        settings.music_enabled = c.music;
        // With the music off this value must stand in every logged frame. With it on, the menu's
        // own random pick replaces it, so the test reads the opening track from the log.
        current_track = 1;
        listen();
        harness::at(3, c.key);
        harness::press_key(6, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_title_menu, 10));
        if (c.music != 1) {
            for (const Heard &h : heard) {
                EXPECT_FALSE(h.playing) << "music off: nothing starts";
                EXPECT_EQ(h.track, 1);
            }
            continue;
        }
        const int opened_on = in_frame(3).track;
        EXPECT_TRUE(in_frame(1).playing);
        EXPECT_EQ(in_frame(1).track, opened_on) << "no track change before the key";
        // The opening track is random, hence the modulus: opened on 2, the key leads to (2 + 1) %
        // 3 = 0.
        EXPECT_EQ(in_frame(4).track, (opened_on + 1) % TRACKS) << "the key moves on one track";
        EXPECT_TRUE(in_frame(4).playing);
    }
}

TEST_F(ScreenMusicTest, OnTheCreditsTheNextTrackKeySkipsAndLeaves)
{
    // The credits close on any press; SELECT is one, and still skips the
    // track. The volume keys only set the volume.
    for (const SDL_Event &select : {harness::key_down(SDLK_z), harness::button_down(BUTTON_SELECT)}) {
        fresh_run();
        play_first_track();
        harness::at(3, select);
        ASSERT_TRUE(returns_within(run_credits, 10));
        // The press due in frame 3 closes the screen in that same frame, with no further one
        // presented.
        EXPECT_EQ(harness::frames(), 3);
        EXPECT_EQ(current_track, 1);
    }
}

TEST_F(ScreenMusicTest, AudioOptionsStopTheMusicAndStartTheNextTrack)
{
    // MUSIC is row 1: every key that switches it turns it off, then on again.
    const SDL_Event keys[] = {harness::button_down(BUTTON_B), harness::key_down(SDLK_d),
                              harness::button_down(BUTTON_RIGHT), harness::button_down(BUTTON_LEFT),
                              harness::mouse_down(SDL_BUTTON_LEFT, 40, 105)};
    for (const SDL_Event &key : keys) {
        fresh_run();
        play_first_track();
        listen();
        harness::at(2, key);
        harness::at(12, key);
        harness::press_key(20, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_audio_options, 30));
        EXPECT_TRUE(in_frame(2).playing);
        // The first press comes in frame 2 and the second in frame 12, so the silence spans frames
        // 3 to 12 and the music is back from frame 13.
        for (int f = 3; f <= 12; ++f)
            EXPECT_FALSE(in_frame(f).playing) << "frame " << f << ": off stays off";
        for (int f = 13; f <= 20; ++f) {
            EXPECT_TRUE(in_frame(f).playing) << "frame " << f;
            EXPECT_EQ(in_frame(f).track, 1) << "the next track, not the one stopped";
        }
        EXPECT_EQ(settings.music_enabled, 1);
    }
}

TEST_F(ScreenMusicTest, AudioOptionsSwitchOnFromAnyOffValue)
{
    // A settings file may hold any byte; anything but 1 is off.
    for (Uint8 off : {0, 2}) {
        fresh_run();
        play_first_track();
        // Silenced to match the switch being off; current_track stays 0, so switching on has to
        // start track 1.
        halt_music();
        settings.music_enabled = off;
        harness::press_button(2, BUTTON_B);
        harness::press_key(6, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_audio_options, 10));
        EXPECT_EQ(settings.music_enabled, 1) << int(off);
        EXPECT_TRUE(music_playing()) << int(off);
        EXPECT_EQ(current_track, 1) << int(off);
        EXPECT_TRUE(shows_text(screen, "ENABLED", font_menu21, 170, 100, TEXT_LEFT)) << int(off);
    }
}

TEST_F(ScreenMusicTest, AudioOptionsWithoutSoundDeviceLeaveTheMixerAlone)
{
    play_first_track();
    // Only the flag changes. Track 0 is really playing, so a halt or a start by the screen would
    // show in the log.
    audio_open = false;
    harness::press_button(2, BUTTON_B);   // off
    harness::press_button(12, BUTTON_B);  // on
    harness::press_key(20, SDLK_ESCAPE);
    listen();
    ASSERT_TRUE(returns_within(run_audio_options, 30));
    audio_open = true;
    EXPECT_EQ(settings.music_enabled, 1) << "the switch itself still works";
    // The switch is off in frames 3 to 12 and on again from 13, yet track 0 must sound throughout.
    for (size_t f = 0; f < heard.size(); ++f) {
        EXPECT_TRUE(heard[f].playing) << "frame " << f + 1 << ": the track was never halted";
        EXPECT_EQ(heard[f].track, 0) << "frame " << f + 1 << ": no track was started";
    }
}

TEST_F(ScreenMusicTest, MenuScreensStartTheNextTrackWhenOneEnds)
{
    // leave is the key that closes the screen, and duties tells whether its frames look after the
    // music.
    struct Case { const char *name; void (*run)(); SDLKey leave; bool duties; };
    const Case cases[] = {
        {"mode selection", run_mode_select, SDLK_ESCAPE, true},
        {"options hub", run_options_menu, SDLK_ESCAPE, true},
        {"control options", run_control_options, SDLK_ESCAPE, true},
        {"audio options", run_audio_options, SDLK_ESCAPE, true},
        {"pause menu", run_pause_menu, SDLK_ESCAPE, true},
        {"end of game", run_end_of_game, SDLK_ESCAPE, true},
        {"highscores", run_highscore_view, SDLK_ESCAPE, true},
        {"credits", run_credits, SDLK_ESCAPE, true},
        {"help", run_help, SDLK_ESCAPE, true},
        // The developer's pages do without music duties: the end waits.
        {"debug screens", run_debug_screens, SDLK_s, false},
    };
    for (const Case &c : cases) {
        fresh_run();
        play_first_track();
        // Called by hand in place of waiting for a track to run out; it raises music_finished,
        // which a screen with music duties has to answer.
        music_finished_hook();  // the track has just ended
        listen();
        harness::press_key(3, c.leave);
        ASSERT_TRUE(returns_within(c.run, 10)) << c.name;
        // The next track must already be on when the first frame is presented, not one frame
        // later.
        EXPECT_EQ(in_frame(1).track, c.duties ? 1 : 0) << c.name;
        // Starting the next track uses up the flag. On the debug screens it stays 1, so the end is
        // still there for a later screen to handle.
        EXPECT_EQ(music_finished, c.duties ? 0 : 1) << c.name;
    }
}
