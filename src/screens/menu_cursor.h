// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The image the spinning menu cursor is turned from.
#pragma once
#include <SDL.h>

// A 32-bit copy of square_medium_black, made on first use and kept for the
// run; null while the catalogue image is missing or the copy cannot be made.
// rotozoomSurface turns only 8- and 32-bit images: handed the 16-bit original
// it makes exactly this copy, turns it and frees it again, every frame.
SDL_Surface *cursor_image();

// At shutdown, with the other images.
void free_cursor_image();
