// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Sample playback on the mixer. Clicks play on channel 1, speech on channel 2.
// Nothing reaches the mixer when no sound device is open.
#pragma once
#include <SDL_mixer.h>

constexpr int CHANNEL_SFX = 1;
constexpr int CHANNEL_SPEECH = 2;

// Plays the sample once on the channel, replacing what the channel played.
void play_sample(int channel, Mix_Chunk *chunk);
