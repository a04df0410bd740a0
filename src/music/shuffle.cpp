// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/shuffle.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "music/library.h"

namespace {

bool played[PLAYLIST_CAPACITY];

// What played, oldest first, and the place PREVIOUS and NEXT stand at. A
// fixed array: a long evening of music must not grow the heap. When it is
// full the oldest is dropped. Start values: forget_shuffle_round, which the
// music's reset calls.
constexpr int HISTORY_LENGTH = PLAYLIST_CAPACITY;
int history[HISTORY_LENGTH];
int history_count;
int place;

std::vector<int> unplayed_tracks(int current)
{
    std::vector<int> tracks;
    for (int i = 0; i < playlist_count; ++i)
        if (!played[i] && i != current)
            tracks.push_back(i);
    return tracks;
}

void start_new_round()
{
    for (bool &p : played)
        p = false;
}

}  // namespace

void forget_shuffle_round()
{
    start_new_round();
    history_count = 0;
    place = -1;
}

void mark_played(int track)
{
    if (track >= 0 && track < PLAYLIST_CAPACITY)
        played[track] = true;
}

void note_started(int track)
{
    if (place >= 0 && place < history_count && history[place] == track)
        return;
    history_count = place + 1;
    if (history_count == HISTORY_LENGTH) {
        std::memmove(history, history + 1, sizeof history[0] * (HISTORY_LENGTH - 1));
        --history_count;
    }
    history[history_count++] = track;
    place = history_count - 1;
}

int next_shuffled_track(int current)
{
    if (place >= 0 && place + 1 < history_count && history[place + 1] < playlist_count)
        return history[++place];
    if (playlist_count <= 1)
        return 0;
    std::vector<int> tracks = unplayed_tracks(current);
    if (tracks.empty()) {
        start_new_round();
        mark_played(current);
        tracks = unplayed_tracks(current);
    }
    // Every track alike: the game's random helpers favour their lowest value.
    // And not the game's generator: a track ending in the middle of a game
    // would move its numbers, and a replay of it would no longer agree.
    return tracks[static_cast<std::size_t>(std::rand()) % tracks.size()];
}

int previous_shuffled_track()
{
    return place > 0 && history[place - 1] < playlist_count ? history[--place] : -1;
}
