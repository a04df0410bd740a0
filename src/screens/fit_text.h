// Cutting a line of text to the width it has on screen, for names the player
// made (folders, paths) that can be any length.
#pragma once
#include <SDL_ttf.h>
#include <string>

// `text` whole when it fits `width` pixels in `font`, else as many of its
// first characters as fit with "..." after them.
std::string fit_keeping_start(const std::string &text, TTF_Font *font, int width);

// `text` whole when it fits, else "..." and as many of its last characters as
// fit: the end of a path says most about where it leads.
std::string fit_keeping_end(const std::string &text, TTF_Font *font, int width);
