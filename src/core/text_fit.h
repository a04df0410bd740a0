// Fitting a line of text into a width on screen, with "..." where it is cut.
#pragma once
#include <SDL_ttf.h>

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

// Cuts `text` (a buffer of at least fitted_size(strlen(text) + 1) bytes) to
// as many whole characters as fit within `width` together with the dots, and
// drops the spaces next to the cut. A text that fits, or a missing font,
// leaves it as it is.
void fit_text(char *text, TTF_Font *font, int width, FitKeep keep);
