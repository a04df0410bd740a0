// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/playback.h"

#include <cstdio>

#include "core/app.h"
#include "core/platform.h"
#include "music/library.h"
#include "music/shuffle.h"
#include "music/track_tags.h"
#include "store/player_file.h"
#include "store/settings.h"

int current_track = -1;
Mix_Music *current_music = nullptr;
volatile Uint8 music_finished = 1;  // nothing plays yet: the first duties start a track
bool no_playable_tracks = false;

namespace {

// A track that ends sooner than this after it started did not really play:
// a file named .mp3 that holds no sound loads, and ends at once.
constexpr Uint32 SHORTEST_PLAY_MS = 1000;

// Tracks in a row that would not play (did not load, or ended at once). A
// whole round of them stops the music instead of cycling on without end.
int failed_in_a_row = 0;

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

void give_up_playing()
{
    Mix_HaltMusic();
    Mix_FreeMusic(current_music);
    current_music = nullptr;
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
    Mix_HaltMusic();
    // Cleared after the halt, so a mixer that reports halted tracks as
    // finished cannot make every frame skip a track.
    music_finished = 0;
    Mix_FreeMusic(current_music);
    current_music = nullptr;

    // One pass at most: when no entry loads the music stays stopped.
    int track = first;
    for (int tried = 0; tried < playlist_count; ++tried) {
        // A pipe would block the load and a device would feed the mixer
        // without end, with its lock held: only regular files are tracks.
        if (is_regular_file(playlist[track].path))
            current_music = Mix_LoadMUS(playlist[track].path);
        // One that does not load has had its turn in the shuffle's round too.
        mark_played(track);
        if (current_music && Mix_PlayMusic(current_music, 1) == 0)
            break;
        Mix_FreeMusic(current_music);
        current_music = nullptr;
        track = step(track);
    }
    current_track = track;
    if (!current_music) {
        give_up_playing();
        return;
    }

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
    start_track(track_before(current_track), track_before);
}

bool music_paused()
{
    return audio_open && current_music && Mix_PausedMusic() == 1;
}

void pause_or_resume_music()
{
    if (!can_play())
        return;
    // Nothing loaded, or the track has ended: start it again.
    if (!current_music || Mix_PlayingMusic() == 0)
        play_track(current_track);
    else if (Mix_PausedMusic() == 1)
        Mix_ResumeMusic();
    else
        Mix_PauseMusic();
}

void switch_music(bool on)
{
    settings.music_enabled = on ? 1 : 0;
    if (on)
        play_next_track();
    else if (audio_open)
        Mix_HaltMusic();
}

void switch_shuffle(bool on)
{
    player_prefs.shuffle = on;
    // A new round from here: the track playing has had its turn.
    forget_shuffle_round();
    mark_played(current_track);
}

void keep_music_playing()
{
    if (settings.music_enabled != 1)
        return;
    if (audio_open)
        Mix_HookMusicFinished(music_finished_hook);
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
