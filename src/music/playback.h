// Track playback and the now-playing banner.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

extern int current_track;          // -1 before the first track
extern Mix_Music *current_music;   // the track last loaded; may be null
extern volatile Uint8 music_finished;  // set by the mixer's thread when a track ends

void music_finished_hook();
void play_next_track();
void draw_now_playing();

// What every menu frame and play's HUD do for the music: keep the hook
// registered, move on when a track ended, draw the banner.
void perform_music_duties();
