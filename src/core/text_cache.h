// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Rendered texts kept between frames, so a menu that shows the same lines
// every frame renders each of them once. The cache is bounded in entries and
// in bytes and gives up the text used longest ago when it is full; with a
// limit of 0 nothing is kept and every text is rendered afresh.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include "core/text_blend.h"

// Enough for the busiest screen (both highscore tables, a help page, the
// banner) with room for the HUD's changing numbers.
constexpr int TEXT_CACHE_ENTRIES = 128;
constexpr long TEXT_CACHE_BYTES = 2L * 1024 * 1024;

struct TextCacheStats {
    long hits;       // texts drawn from the cache
    long misses;     // texts rendered because the cache had none
    long evictions;  // texts given up to make room
    int entries;
    long bytes;      // of the kept texts' 32-bit pixels
};

// A kept text: as rendered, and coded in runs where it can be (see
// text_blend.h); drawn by SDL's blit where it cannot, or where it is cut.
struct KeptText {
    SDL_Surface *surface;
    TextRuns runs;
};

// The rendered text in `font` and `colour`, turned by `turn` degrees (0, 90
// or 270), as kept for drawing onto surfaces laid out like `dst`; null when
// the cache has none.
const KeptText *find_text(const SDL_Surface *dst, TTF_Font *font, const char *text, SDL_Color colour,
                       int turn);

// Offers a freshly rendered text to the cache. The kept text when the cache
// keeps it (and will free it); null when the caller must free it itself. A
// kept text is coded in runs for `dst`'s layout, and also run-length coded by
// SDL on its first blit, so only its anti-aliased edge is blended and its
// transparent pixels cost nothing. Both codings are exact only while the text
// is drawn onto one layout, which is why the layout is part of what a text is
// kept under.
const KeptText *keep_text(const SDL_Surface *dst, TTF_Font *font, const char *text, SDL_Color colour, int turn,
               SDL_Surface *rendered);

// Gives up every text rendered in `font`: before the font is closed, since a
// font opened later may be given the same address.
void forget_font_texts(TTF_Font *font);

// Frees every kept text (shutdown, and before the font engine stops).
void clear_text_cache();

// Changes the limits (at most TEXT_CACHE_ENTRIES entries), giving up texts
// until the cache fits them. 0 entries or 0 bytes turns the cache off.
void set_text_cache_limits(int entries, long bytes);

TextCacheStats text_cache_stats();
