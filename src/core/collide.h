// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The game's one collision test.
#pragma once
#include <SDL.h>

// True when the boxes of a at (ax, ay) and b at (bx, by) touch or overlap.
// Edges count: boxes side by side with no gap between them touch. Only the
// surfaces' sizes are used.
bool boxes_touch(const SDL_Surface *a, int ax, int ay, const SDL_Surface *b, int bx, int by);
