#include "music/playback.h"

// Interim: playback is filled in by the music player's own work.
int current_track = -1;
Mix_Music *current_music = nullptr;
volatile Uint8 music_finished = 0;

void music_finished_hook() { music_finished = 1; }
void play_next_track() {}
void draw_now_playing() {}
void perform_music_duties() {}
