// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Drawing a kept text onto the 16-bit screen by its own runs. A rendered text
// is one colour with an anti-aliased edge: most of its box is empty, and what
// is not is either solid or an edge pixel. Coded once, a frame only visits the
// pixels that have ink, copies the solid ones and blends the edge, with the
// same arithmetic SDL's plain blit uses onto RGB565, so the picture is the same.
#pragma once
#include <SDL.h>

#include <vector>

struct TextRuns {
    // Per row: the number of runs, then for each run the pixels skipped
    // before it and its length, with the top bit set when the run is all
    // solid (alpha 31 of 31). `alpha` holds the five-bit alpha (1..31) of
    // each pixel of the other runs, in order.
    std::vector<Uint16> code;
    std::vector<Uint8> alpha;
    Uint16 solid = 0;     // the text's colour on the screen
    Uint32 spread = 0;    // the same, spread out for blending
    int w = 0, h = 0;
};

// Codes `text` (ARGB8888, one colour, as the font engine renders it) for an
// RGB565 `dst`.
// False, with `runs` empty, when either is not so: such a text is blitted by
// SDL instead.
bool code_text_runs(SDL_Surface *text, const SDL_Surface *dst, TextRuns &runs);

// Draws coded text with its top-left corner at (x, y). False when the text is
// not coded or would be cut by `dst`'s clip rectangle; nothing is drawn then.
bool blend_text_runs(const TextRuns &runs, SDL_Surface *dst, int x, int y);

// What the runs take in memory.
long text_runs_bytes(const TextRuns &runs);
