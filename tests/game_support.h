// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Shared set-up for the gameplay tests: a game state reset in a data folder
// with the real assets, and a quick way to put a square exactly where a test
// needs it.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include "game/state.h"
#include "harness/fixture.h"

// Fills entry i with an active square, its image picked for the current mode.
Square &put_square(int i, Uint8 type, Uint8 size, Uint8 direction, int x, int y, int speed = 2);

// Sound checks. The marker sample stands on the click and speech channels
// until the game plays something there; last_sample tells what was played last.
void mark_sound_channels();
Mix_Chunk *last_sample(int channel);
Mix_Chunk *sound_marker();

// A fresh game of `mode`, players placed, all power-ups off, random seed fixed.
void start_state(Uint8 mode);

class PlayTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
};
