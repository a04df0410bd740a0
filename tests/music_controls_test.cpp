// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The media player's controls over the playback: a chosen track, pause and
// resume, previous and next, and the shuffle.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/app.h"
#include "harness/fixture.h"
#include "music/library.h"
#include "music/music_reset.h"
#include "music/playback.h"
#include "music/shuffle.h"
#include "music_helpers.h"
#include "store/player_file.h"
#include "store/settings.h"

using music_test::game_track;

namespace {

class Controls : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_TRUE(audio_open) << "the tests play through the dummy sound device";
        // What loading played and chose goes; the settings loaded stay.
        reset_music_state();
        player_prefs = PlayerPrefs{};
        settings.music_enabled = 1;
        broken = (folder.root() / "broken.ogg").string();
        music_test::touch(broken, "not a vorbis stream");
        theme = game_track("tessel_theme.ogg");
        dance = game_track("square_dance.mp3");
        alert = game_track("red_alert.mp3");
    }
    void TearDown() override
    {
        reset_every_floor();
    }

    // `count` entries that all load: the game's tracks over and over.
    void many_tracks(int count)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
            paths.push_back(i % 3 == 0 ? theme : i % 3 == 1 ? dance : alert);
        music_test::set_playlist(paths);
    }

    // The tracks that follow one another as each one ends by itself.
    std::vector<int> finished_tracks(int count)
    {
        std::vector<int> tracks;
        for (int i = 0; i < count; ++i) {
            SDL_Delay(60000);  // each plays a minute before it ends
            music_finished = 1;
            keep_music_playing();
            tracks.push_back(current_track);
        }
        return tracks;
    }

    std::string theme, dance, alert, broken;
};

}  // namespace

TEST_F(Controls, AChosenTrackPlaysAndOneThatDoesNotLoadIsPassed)
{
    struct Case { int broken_at; int chosen; int plays; };
    const Case cases[] = {
        {-1, 1, 1}, {-1, 2, 2}, {-1, 0, 0},
        {1, 1, 2},    // skipped forward
        {2, 2, 0},    // and round to the first
        {-1, 7, 0},   // out of the list: the first
        {-1, -4, 0},
    };
    for (const Case &c : cases) {
        std::vector<std::string> paths = {theme, dance, alert};
        if (c.broken_at >= 0)
            paths[c.broken_at] = broken;
        music_test::set_playlist(paths);
        current_track = -1;
        play_next_track();
        play_track(c.chosen);
        EXPECT_EQ(current_track, c.plays) << "chose " << c.chosen << ", broken " << c.broken_at;
        EXPECT_TRUE(music_playing());
        EXPECT_STRNE(playlist[current_track].title, "") << "the banner's names are set";
    }
}

TEST_F(Controls, PauseKeepsTheTrackWhereItIsAndResumeGoesOn)
{
    music_test::set_playlist({theme, dance, alert});
    play_track(1);
    TrackDecoder *const loaded = current_music;
    const Uint32 started = track_start_ticks;

    pause_or_resume_music();
    EXPECT_TRUE(music_paused());
    EXPECT_TRUE(music_paused());
    // The frames' music duties go on while it waits: nothing moves on.
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(100);
        keep_music_playing();
    }
    EXPECT_EQ(current_track, 1);
    EXPECT_EQ(current_music, loaded) << "not loaded again";
    EXPECT_TRUE(music_paused());

    pause_or_resume_music();
    EXPECT_FALSE(music_paused());
    EXPECT_TRUE(music_playing());
    // A track loaded again could reuse the freed one's memory: its start
    // time, half a second ago, tells.
    EXPECT_EQ(current_music, loaded) << "the same track goes on";
    EXPECT_EQ(track_start_ticks, started) << "it was not started again";
}

TEST_F(Controls, WhatEndsAPauseStartsTheNextTrackPlaying)
{
    // The next-track key, and the music switched off and on (audio options).
    void (*const ways[])() = {
        [] { play_next_track(); },
        [] { switch_music(false); switch_music(true); },
        [] { play_previous_track(); },
    };
    for (auto way : ways) {
        music_test::set_playlist({theme, dance, alert});
        play_track(0);
        pause_or_resume_music();
        ASSERT_TRUE(music_paused());
        way();
        EXPECT_FALSE(music_paused());
        EXPECT_FALSE(music_paused());
        EXPECT_TRUE(music_playing());
        EXPECT_NE(current_track, 0);
    }
}

TEST_F(Controls, PlayAfterTheMusicStoppedStartsTheTrackAgain)
{
    music_test::set_playlist({theme, dance, alert});
    play_track(2);
    halt_music();
    pause_or_resume_music();
    EXPECT_EQ(current_track, 2);
    EXPECT_TRUE(music_playing());
    EXPECT_FALSE(music_paused());
}

TEST_F(Controls, PreviousAndNextWrapAndSkipTheWayTheyGo)
{
    struct Case { int broken_at; int from; void (*step)(); int plays; };
    const Case cases[] = {
        {-1, 0, play_previous_track, 2},
        {-1, 2, play_previous_track, 1},
        {-1, 2, play_next_track, 0},
        {-1, 0, play_next_track, 1},
        {1, 2, play_previous_track, 0},  // passes the broken one going back
        {2, 0, play_previous_track, 1},  // round to the end, then back past it
        {0, 2, play_next_track, 1},      // round to the start, then on past it
    };
    for (const Case &c : cases) {
        std::vector<std::string> paths = {theme, dance, alert};
        if (c.broken_at >= 0)
            paths[c.broken_at] = broken;
        music_test::set_playlist(paths);
        current_track = c.from;
        c.step();
        EXPECT_EQ(current_track, c.plays) << "from " << c.from << ", broken " << c.broken_at;
        EXPECT_TRUE(music_playing());
    }
}

TEST_F(Controls, ShuffleNeverRepeatsATrackUntilEveryOneHasPlayed)
{
    constexpr int N = 7;
    bool some_order_changed = false;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::srand(seed);
        many_tracks(N);
        current_track = -1;
        switch_shuffle(true);
        const std::vector<int> played = finished_tracks(4 * N);
        // The first round: every track once.
        const std::set<int> first(played.begin(), played.begin() + N);
        EXPECT_EQ(first.size(), static_cast<size_t>(N)) << "seed " << seed;
        // Each round after it: the track that ended the last round has had
        // its turn, and the others come once each.
        for (int round = 1; round < 4 && N + round * (N - 1) <= 4 * N; ++round) {
            const int from = N + (round - 1) * (N - 1);
            std::set<int> tracks(played.begin() + from - 1, played.begin() + from + N - 1);
            EXPECT_EQ(tracks.size(), static_cast<size_t>(N)) << "seed " << seed << ", round " << round;
        }
        for (size_t i = 1; i < played.size(); ++i)
            EXPECT_NE(played[i], played[i - 1]) << "seed " << seed << " at " << i;
        std::vector<int> in_order(N);
        for (int i = 0; i < N; ++i)
            in_order[i] = i;
        some_order_changed |= std::vector<int>(played.begin(), played.begin() + N) != in_order;
    }
    EXPECT_TRUE(some_order_changed) << "the shuffle changes the order";
}

TEST_F(Controls, WithShuffleNextAndPreviousGoThroughTheShuffledOrder)
{
    constexpr int N = 7;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::srand(seed);
        many_tracks(N);
        current_track = -1;
        switch_shuffle(true);
        play_next_track();
        // NEXT: every track once before any comes again.
        std::vector<int> order = {current_track};
        for (int i = 1; i < N; ++i) {
            play_next_track();
            order.push_back(current_track);
        }
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), static_cast<size_t>(N)) << "seed " << seed;
        // PREVIOUS goes back through what played, NEXT forward again.
        for (int i = N - 2; i >= 2; --i) {
            play_previous_track();
            EXPECT_EQ(current_track, order[i]) << "seed " << seed << ", back to " << i;
        }
        for (int i = 3; i < N; ++i) {
            play_next_track();
            EXPECT_EQ(current_track, order[i]) << "seed " << seed << ", on to " << i;
        }
        // Past the end of the round: a new one, the last track not at once
        // and every other one before any comes again.
        std::vector<int> next_round;
        for (int i = 1; i < N; ++i) {
            play_next_track();
            next_round.push_back(current_track);
        }
        const std::set<int> second(next_round.begin(), next_round.end());
        EXPECT_EQ(second.size(), static_cast<size_t>(N - 1)) << "seed " << seed;
        EXPECT_EQ(second.count(order.back()), 0u) << "seed " << seed;
        // And back across the rounds' border.
        for (int i = N - 3; i >= 0; --i)
            play_previous_track();
        EXPECT_EQ(current_track, next_round[0]) << "seed " << seed;
        play_previous_track();
        EXPECT_EQ(current_track, order.back()) << "seed " << seed;
        EXPECT_TRUE(music_playing());
    }
}

TEST_F(Controls, ShuffledPreviousAtTheStartReplaysAndPassesWhatNoLongerLoads)
{
    many_tracks(5);
    current_track = -1;
    switch_shuffle(true);
    play_next_track();
    const int first = current_track;
    play_previous_track();
    EXPECT_EQ(current_track, first) << "nothing played before: the same track from its start";
    EXPECT_TRUE(music_playing());

    std::vector<int> order = {first};
    for (int i = 0; i < 3; ++i) {
        play_next_track();
        order.push_back(current_track);
    }
    // The second one went from the card meanwhile: going back passes it.
    std::snprintf(playlist[order[1]].path, sizeof playlist[order[1]].path, "%s", broken.c_str());
    play_previous_track();
    EXPECT_EQ(current_track, order[2]);
    play_previous_track();
    EXPECT_EQ(current_track, order[0]);

    // A track picked in the list joins what played: PREVIOUS comes back
    // from it to the one before.
    play_next_track();
    const int before_pick = current_track;
    const int picked = (before_pick + 1) % 5 == order[1] ? (before_pick + 2) % 5 : (before_pick + 1) % 5;
    play_track(picked);
    play_previous_track();
    EXPECT_EQ(current_track, before_pick);
}

TEST_F(Controls, ShufflePassesTracksThatDoNotLoadAndPlaysALoneTrackAgain)
{
    music_test::set_playlist({theme, broken, dance, alert});
    current_track = -1;
    switch_shuffle(true);
    const std::vector<int> played = finished_tracks(12);
    for (int track : played)
        EXPECT_NE(track, 1);
    EXPECT_EQ(std::set<int>(played.begin(), played.begin() + 3).size(), 3u);

    music_test::set_playlist({dance});
    current_track = -1;
    switch_shuffle(true);
    EXPECT_EQ(finished_tracks(3), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(music_playing());
}

TEST_F(Controls, ShuffleOffFollowsTheListAgain)
{
    many_tracks(5);
    current_track = -1;
    switch_shuffle(true);
    finished_tracks(3);
    switch_shuffle(false);
    const int from = current_track;
    const std::vector<int> played = finished_tracks(5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(played[i], (from + 1 + i) % 5);
}
