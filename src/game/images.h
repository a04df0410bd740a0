// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Which catalogue image a square or a player shows. The same type code means
// different things in different modes, so the lookup reads game_mode.
#pragma once
#include <SDL.h>

// The image of a square of this type and size in the current game_mode.
// Power-ups have one image whatever their size.
SDL_Surface *square_image(Uint8 type, Uint8 size);

// Player 1's own image for a size (small, medium or large): black, with one
// pip, so it is never taken for a black square it collects.
SDL_Surface *player_image(Uint8 size);
