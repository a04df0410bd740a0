// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Text and sprite drawing. A text is rendered once and then drawn from the
// bounded cache of text_cache.h while it keeps being shown; with the cache
// off it is rendered anew on every call and freed before returning.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

enum TextMode : Uint8 {
    TEXT_LEFT = 0,     // top-left corner at (x, y)
    TEXT_HCENTER = 1,  // centred across dst at height y; x is ignored
    TEXT_RIGHT = 2,    // flush with dst's right edge at height y; x is ignored
    TEXT_CENTER = 3,   // centred both ways, then moved by (x, y)
    TEXT_ROT270 = 4,   // turned by 270 degrees, top-left corner at (x, y)
    TEXT_ROT90 = 5,    // turned by 90 degrees, top-left corner at (x, y)
};

// Nothing of this file draws while frames_drawn is false (core/app.h).

void draw_text(SDL_Surface *dst, const char *text, TTF_Font *font, int x, int y,
               Uint8 r, Uint8 g, Uint8 b, Uint8 mode);

// Decimal, always placed as TEXT_LEFT.
void draw_number(SDL_Surface *dst, int value, TTF_Font *font, int x, int y,
                 Uint8 r, Uint8 g, Uint8 b);

// Copies the w x h rectangle of src at (src_x, src_y) to (dst_x, dst_y);
// SDL clips whatever lies outside either surface.
int blit_region(SDL_Surface *src, SDL_Surface *dst, int src_x, int src_y,
                int dst_x, int dst_y, int w, int h);

// The page every frame starts from: the whole picture white.
void clear_picture();
