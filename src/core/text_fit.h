// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Fitting a line of text into a width on screen, with "..." where it is cut.
#pragma once
#include <SDL_ttf.h>
#include <string>

constexpr char FIT_DOTS[] = "...";
// A text buffer that can take the dots after any text of `size` - 1 characters.
constexpr int fitted_size(int size) { return size + static_cast<int>(sizeof FIT_DOTS) - 1; }

enum FitKeep {
    KEEP_START,  // "A very long ti..." : names read from their start
    KEEP_END,    // "...music/albums" : a folder reads best from its end
};

// Width of the text in the font; 0 for an empty text or a font that cannot
// measure it.
int text_width(TTF_Font *font, const char *text);

// `text` whole when it fits `width`, else cut to as many whole characters
// (never inside a UTF-8 character) as fit together with the dots, without the
// spaces next to the cut. A missing font leaves it as it is.
std::string fitted_text(const std::string &text, TTF_Font *font, int width, FitKeep keep);

// fitted_text in place: `text` is a buffer of at least fitted_size(strlen(text) + 1) bytes.
void fit_text(char *text, TTF_Font *font, int width, FitKeep keep);
