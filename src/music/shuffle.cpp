// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/shuffle.h"

#include <cstdlib>
#include <vector>

#include "music/library.h"

namespace {

bool played[PLAYLIST_CAPACITY];

std::vector<int> unplayed_tracks(int current)
{
    std::vector<int> tracks;
    for (int i = 0; i < playlist_count; ++i)
        if (!played[i] && i != current)
            tracks.push_back(i);
    return tracks;
}

}  // namespace

void forget_shuffle_round()
{
    for (bool &p : played)
        p = false;
}

void mark_played(int track)
{
    if (track >= 0 && track < PLAYLIST_CAPACITY)
        played[track] = true;
}

int next_shuffled_track(int current)
{
    if (playlist_count <= 1)
        return 0;
    std::vector<int> tracks = unplayed_tracks(current);
    if (tracks.empty()) {
        forget_shuffle_round();
        mark_played(current);
        tracks = unplayed_tracks(current);
    }
    // Every track alike: the game's random helpers favour their lowest value.
    // And not the game's generator: a track ending in the middle of a game
    // would move its numbers, and a replay of it would no longer agree.
    return tracks[static_cast<std::size_t>(std::rand()) % tracks.size()];
}
