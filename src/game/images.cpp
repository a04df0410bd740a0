// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/images.h"

#include "core/assets.h"
#include "game/state.h"

namespace {

// Every size but SIZE_SMALL gets the medium image, a large one included.
SDL_Surface *by_size(Uint8 size, SDL_Surface *small, SDL_Surface *medium)
{
    return size == SIZE_SMALL ? small : medium;
}

SDL_Surface *normal_powerup_image(Uint8 type)
{
    // The four that hurt are red circles, the four that help black ones.
    return type <= 6 ? circle_powerup_red : circle_powerup_black;
}

SDL_Surface *extended_powerup_image(Uint8 type)
{
    // Indexed by type minus 3: type 3 gives the grow image at 0, type 12 the magnet at 9. Filled
    // on each call, so it holds the image pointers as they are now.
    SDL_Surface *const images[] = {
        square_powerup_grow, square_powerup_shrink, square_powerup_bonus,
        square_powerup_loose, square_powerup_god, square_powerup_bullettime,
        square_powerup_sixthsense, square_powerup_blackout, square_powerup_squaredrop,
        square_powerup_magnet,
    };
    // A type outside 3..12 shows the magnet instead of reading past the table.
    return type >= 3 && type <= 12 ? images[type - 3] : square_powerup_magnet;
}

}  // namespace

SDL_Surface *square_image(Uint8 type, Uint8 size)
{
    // Types 1 and 2 look alike in every mode, so they are settled before game_mode is asked; the
    // power-up lookups only see the other types.
    if (type == 1)
        return by_size(size, square_small_black, square_medium_black);
    if (type == 2)
        return by_size(size, square_small_red, square_medium_red);
    if (game_mode == MODE_NORMAL)
        return normal_powerup_image(type);
    if (game_mode == MODE_EXTENDED)
        return extended_powerup_image(type);
    // Outside the two single-player modes the remaining types are green squares, and here size
    // counts again.
    return by_size(size, square_small_green, square_medium_green);
}

SDL_Surface *player_image(Uint8 size)
{
    if (size == SIZE_SMALL)
        return player1_small;
    if (size == SIZE_LARGE)
        return player1_large;
    // Any size that is neither small nor large falls back to medium.
    return player1_medium;
}
