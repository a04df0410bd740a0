// Sample playback. Clicks play on channel 1, speech on channel 2. Nothing
// reaches the mixer when no sound device is open.
#pragma once
#include <SDL_mixer.h>

constexpr int CHANNEL_SFX = 1;
constexpr int CHANNEL_SPEECH = 2;

void play_sample(int channel, Mix_Chunk *chunk);

// The click of menus and pick-ups, when sound effects are switched on.
void play_click();

// Plays a power-up's or event's speech when speech is switched on.
void play_speech(Mix_Chunk *chunk);
