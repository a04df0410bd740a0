// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/music_reset.h"

#include "music/library.h"
#include "music/music_stream.h"
#include "music/playback.h"
#include "music/shuffle.h"

void reset_music_state()
{
    // A loaded track is let go, not just forgotten: the mixer still holds it.
    if (current_music) {
        stream_track(nullptr);
        current_music = nullptr;
    }
    current_track = NO_TRACK;
    music_finished = FINISHED_AT_START;
    no_playable_tracks = false;
    forget_playback_counts();
    forget_playlist();
    forget_shuffle_round();
    banner_offset = 0;
    banner_rising = 0;
    track_start_ticks = 0;
    forget_banner_names();
}
