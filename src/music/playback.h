// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Track playback and the now-playing banner.
#pragma once
#include <SDL.h>

#include "music/library.h"
#include "music/track_decoder.h"

extern int current_track;          // NO_TRACK before the first track
constexpr int NO_TRACK = -1;
// The track last loaded, handed to the mixer (music/music_stream.h), which
// owns it; null when none is loaded.
extern TrackDecoder *current_music;
extern volatile Uint8 music_finished;  // set by the audio thread when a track ends
// Nothing plays yet at the start: the first duties start a track.
constexpr Uint8 FINISHED_AT_START = 1;
// A whole round of the playlist would not play (no track loaded, or each
// ended as soon as it started): the music stopped, and stays stopped until
// the player asks for a track or the playlist changes.
extern bool no_playable_tracks;

// The banner: how far it has risen (-1..BANNER_HEIGHT), whether it is still
// rising, and when the track under it started. It is tall enough for the
// title and the artist on lines of their own.
constexpr int BANNER_WIDTH = 100;
constexpr int BANNER_HEIGHT = 27;
extern int banner_offset;
extern Uint8 banner_rising;
extern Uint32 track_start_ticks;

void music_finished_hook();

// Nothing counted against the tracks: no run of tracks that would not play.
void forget_playback_counts();

// Each of these starts a track and skips entries that do not load, moving on
// the way it goes; after one pass with none loaded the music stays stopped.
// They do nothing without a sound device or tracks. A paused track is left.

// Entry `track` (the first when it is out of range), skipping forward.
void play_track(int track);

// What follows current_track: with shuffle off the next entry, wrapping to
// the first; with shuffle on the next in the shuffled order, one not yet
// played in this round where PREVIOUS has not gone back (shuffle.h).
// A finished track, the next-track key and switching music on all go here.
void play_next_track();

// With shuffle off the entry before current_track, wrapping to the last,
// skipping backward; with shuffle on the track that played before it (after
// PREVIOUS, NEXT goes forward through them again), or the same track from its
// start when none did.
void play_previous_track();

// Pausing keeps the track where it is; the finished hook does not fire for
// it, so no other track starts while it waits. Resuming goes on from there.
// A track that is not loaded or has ended starts again instead.
bool music_paused();
void pause_or_resume_music();

// A track is loaded and has neither ended nor been halted; a paused track
// is still playing.
bool music_playing();

// The track stops where it is and stays loaded; the finished hook does not
// fire. PLAY starts it again from its start.
void halt_music();

// The music switch (settings.music_enabled): off halts the track, on starts
// what follows it.
void switch_music(bool on);

// Shuffle on or off for what follows a finished track, starting a new round
// (player_prefs holds it; saving it is the caller's).
void switch_shuffle(bool on);

// What the banner shows for a track that starts: its title and artist, a
// name taken from the file name once and without its extension, each cut
// to the banner's width with "..." when too long.
void set_banner_names(const PlaylistEntry &track);

// The banner names no track.
void forget_banner_names();

// How the banner looks: over the menus a dark panel with white names; over
// play only the names, in the HUD's grey and drawn before the squares, so
// no square, red or black, ever passes unseen behind it.
enum BannerLook { BANNER_PANEL, BANNER_IN_HUD };

// Once per frame: moves the banner and draws it at the right edge, rising
// from behind row `base`: the bottom edge, or the row above a line that runs
// along the bottom of a screen. Nothing of it shows below that row.
constexpr int BANNER_FROM_BOTTOM = -1;
void draw_now_playing(int base, BannerLook look = BANNER_PANEL);

// While music is on: keep the hook registered, move on when a track ended.
// A track that ended within a second of its start counts as one that would
// not play; after a whole round of those the music stops (no_playable_tracks).
void keep_music_playing();

// Play's music duties: keep the music playing, and the banner rising from
// the bottom edge as part of the HUD.
void perform_music_duties();
