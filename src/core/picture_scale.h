// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The picture scaler: the game's 16-bit picture copied into a larger window,
// nearest-neighbour, between black bars. The window code (core/window.h)
// decides where the picture goes and calls this once a frame on a desktop
// whose window is not the picture itself.
#pragma once
#include <SDL.h>

// Draws `picture` into `area` of `window`, each window pixel taking the
// picture pixel under its top-left corner, and paints the rest of the window
// black. A 16-bit window of the picture's own layout and any 32-bit window
// are written directly; any other takes a plain blit at the area's corner.
void draw_scaled_picture(SDL_Surface *picture, SDL_Surface *window, const SDL_Rect &area);
