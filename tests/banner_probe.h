// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Finding the now-playing banner on a presented frame, and the texts on it,
// without knowing where a screen puts it.
#pragma once
#include <SDL.h>

#include <vector>

namespace banner_probe {

// The banner's outline box: from its top border row to its bottom border row.
// w is 0 when no whole banner shows.
SDL_Rect find_banner(SDL_Surface *surface);

// Every place (top-left corner of the rendered text) where the text, rendered
// white in the banner's font, shows whole inside the box.
std::vector<SDL_Rect> find_text(SDL_Surface *surface, const SDL_Rect &box, const char *text);

// The first and last row holding any ink of the text rendered in the banner's
// font, counted from the top of the rendered text.
struct Rows { int first, last; };
Rows ink_rows(const char *text);

// How many separate bands of rows inside the box (borders left out) hold
// white ink.
int ink_bands(SDL_Surface *surface, const SDL_Rect &box);

}  // namespace banner_probe
