// Track playback and the now-playing banner.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

extern int current_track;          // -1 before the first track
extern Mix_Music *current_music;   // the track last loaded; null when none plays
extern volatile Uint8 music_finished;  // set by the mixer's thread when a track ends

// The banner: how far it shows above the bottom edge (-1..20), whether it is
// still rising, and when the track under it started.
constexpr int BANNER_HEIGHT = 20;
extern int banner_offset;
extern Uint8 banner_rising;
extern Uint32 track_start_ticks;

void music_finished_hook();

// Starts the playlist entry after current_track, wrapping to the first, and
// skips entries that do not load. Gives up after one pass when none loads,
// leaving the music stopped. Does nothing without a sound device or tracks.
void play_next_track();

// Once per frame: moves the banner and draws it over the bottom-left corner.
void draw_now_playing();

// What every menu frame and play's HUD do for the music: keep the hook
// registered, move on when a track ended, draw the banner.
void perform_music_duties();
