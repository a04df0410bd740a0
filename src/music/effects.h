// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The click and the spoken announcements, each behind its switch in the
// settings. Play and the menus both use them.
#pragma once
#include <SDL_mixer.h>

// The click of menus and pick-ups, when sound effects are switched on.
void play_click();

// A power-up's or event's speech, when speech is switched on.
void play_speech(Mix_Chunk *chunk);
