// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/menu_cursor.h"

#include "core/assets.h"

namespace {

SDL_Surface *copy;
SDL_Surface *copied_from;  // a reloaded catalogue is copied afresh

// The layout rotozoomSurface gives the copy it makes itself, so the turned
// pixels, and the blit that draws them, stay what they were.
SDL_Surface *make_copy(SDL_Surface *source)
{
    const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    SDL_Surface *made = SDL_CreateRGBSurface(
        SDL_SWSURFACE, source->w, source->h, 32,
        little ? 0x000000ff : 0xff000000, little ? 0x0000ff00 : 0x00ff0000,
        little ? 0x00ff0000 : 0x0000ff00, little ? 0xff000000 : 0x000000ff);
    if (made)
        SDL_BlitSurface(source, nullptr, made, nullptr);
    return made;
}

}  // namespace

SDL_Surface *cursor_image()
{
    if (copy && copied_from == square_medium_black)
        return copy;
    free_cursor_image();
    if (square_medium_black) {
        copy = make_copy(square_medium_black);
        copied_from = copy ? square_medium_black : nullptr;
    }
    return copy;
}

void free_cursor_image()
{
    SDL_FreeSurface(copy);
    copy = nullptr;
    copied_from = nullptr;
}
