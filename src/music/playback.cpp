// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/playback.h"

#include <SDL_mixer.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "core/app.h"
#include "core/platform.h"
#include "music/library.h"
#include "music/music_stream.h"
#include "music/shuffle.h"
#include "music/track_tags.h"
#include "store/player_file.h"
#include "store/settings.h"

// Start values: reset_music_state (music/music_reset.h).
int current_track = NO_TRACK;
TrackDecoder *current_music;
volatile Uint8 music_finished = FINISHED_AT_START;
bool no_playable_tracks;

namespace {

// A track that ends sooner than this after it started did not really play:
// a file named .mp3 that holds no sound loads, and ends at once.
constexpr Uint32 SHORTEST_PLAY_MS = 1000;

// Tracks in a row that would not play (did not load, or ended at once). A
// whole round of them stops the music instead of cycling on without end.
int failed_in_a_row;  // none at the start (forget_playback_counts)

int track_after(int track)
{
    return track + 1 >= playlist_count || track + 1 < 0 ? 0 : track + 1;
}

int track_before(int track)
{
    return track - 1 < 0 || track - 1 >= playlist_count ? playlist_count - 1 : track - 1;
}

bool can_play()
{
    return audio_open && playlist_count > 0;
}

// The mixer's rate, which every track is decoded to; 0 when the device did
// not open in the 16-bit stereo the decoders put out (every device the game
// has met does), and no track plays.
int mixer_rate()
{
    int rate = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && channels == 2 ? rate : 0;
}

// Stops the music and lets the track go.
void drop_track()
{
    stream_track(nullptr);
    current_music = nullptr;
}

void give_up_playing()
{
    drop_track();
    music_finished = 0;
    if (!no_playable_tracks)
        std::fprintf(stderr, "Tessel: none of the %d tracks of the playlist plays; music stopped\n",
                     playlist_count);
    no_playable_tracks = true;
}

// Starts `first`, or when it does not load, the first track that `step`
// leads to from it that does.
void start_track(int first, int (*step)(int))
{
    drop_track();
    // Cleared after the old track is gone, so an end it reached meanwhile
    // cannot make the next frame skip the new one.
    music_finished = 0;

    // One pass at most: when no entry loads the music stays stopped.
    const int rate = mixer_rate();
    int track = first;
    std::unique_ptr<TrackDecoder> decoder;
    for (int tried = 0; tried < playlist_count; ++tried) {
        // A pipe would block the load and a device would feed the mixer
        // without end: only regular files are tracks.
        if (is_regular_file(playlist[track].path))
            decoder = open_track_decoder(playlist[track].path, rate);
        // One that does not load has had its turn in the shuffle's round too.
        mark_played(track);
        if (decoder)
            break;
        track = step(track);
    }
    current_track = track;
    current_music = decoder.get();
    stream_track(std::move(decoder));
    if (!current_music) {
        give_up_playing();
        return;
    }

    note_started(current_track);
    track_start_ticks = SDL_GetTicks();
    banner_rising = 1;
    set_track_names(playlist[current_track]);
    set_banner_names(playlist[current_track]);
}

// The player asked for a track: everything is tried afresh.
void forget_failures()
{
    failed_in_a_row = 0;
    no_playable_tracks = false;
}

// Going back with shuffle on, a track that does not load is passed further
// back; at the start of what played, on through the shuffle.
int shuffled_before(int track)
{
    const int back = previous_shuffled_track();
    return back >= 0 ? back : next_shuffled_track(track);
}

void advance()
{
    if (player_prefs.shuffle)
        start_track(next_shuffled_track(current_track), next_shuffled_track);
    else
        start_track(track_after(current_track), track_after);
}

}  // namespace

void forget_playback_counts()
{
    failed_in_a_row = 0;
}

void music_finished_hook()
{
    music_finished = 1;
}

void play_track(int track)
{
    if (!can_play())
        return;
    forget_failures();
    start_track(track >= 0 && track < playlist_count ? track : 0, track_after);
}

void play_next_track()
{
    if (!can_play())
        return;
    forget_failures();
    advance();
}

void play_previous_track()
{
    if (!can_play())
        return;
    forget_failures();
    if (!player_prefs.shuffle) {
        start_track(track_before(current_track), track_before);
        return;
    }
    // Back to what played before; with nothing before it, the track playing
    // starts again from its start.
    const int back = previous_shuffled_track();
    const bool known = current_track >= 0 && current_track < playlist_count;
    if (back >= 0)
        start_track(back, shuffled_before);
    else if (known)
        start_track(current_track, next_shuffled_track);
    else
        advance();
}

bool music_paused()
{
    return audio_open && current_music && stream_paused();
}

bool music_playing()
{
    return current_music && stream_playing();
}

void halt_music()
{
    if (audio_open)
        halt_stream();
}

void pause_or_resume_music()
{
    if (!can_play())
        return;
    // Nothing loaded, or the track has ended: start it again.
    if (!music_playing())
        play_track(current_track);
    else
        pause_stream(!stream_paused());
}

void switch_music(bool on)
{
    settings.music_enabled = on ? 1 : 0;
    if (on)
        play_next_track();
    else
        halt_music();
}

void switch_shuffle(bool on)
{
    player_prefs.shuffle = on;
    // A new round from here: the track playing has had its turn.
    forget_shuffle_round();
    mark_played(current_track);
    if (current_track >= 0 && current_track < playlist_count)
        note_started(current_track);
}

void keep_music_playing()
{
    if (settings.music_enabled != 1)
        return;
    if (audio_open)
        when_stream_ends(music_finished_hook);
    if (music_finished != 1 || !can_play())
        return;
    const bool ended_at_once = current_music && SDL_GetTicks() - track_start_ticks < SHORTEST_PLAY_MS;
    failed_in_a_row = ended_at_once ? failed_in_a_row + 1 : 0;
    // The banner of a track that did not play is taken down before it
    // shows, and the next one rises from nothing.
    if (ended_at_once)
        banner_offset = -1;
    if (failed_in_a_row >= playlist_count) {
        give_up_playing();
        return;
    }
    advance();
}

void perform_music_duties()
{
    keep_music_playing();
    if (settings.music_enabled == 1)
        draw_now_playing(BANNER_FROM_BOTTOM, BANNER_IN_HUD);
}
