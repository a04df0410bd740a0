// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/menu_ridadiz.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/random.h"
#include "game/spawn.h"
#include "game/state.h"

namespace {

constexpr Uint8 MENU_SQUARE_ALPHA = 64;

// [type - 1][size - 1]: black small, black medium, red small, red medium.
SDL_Surface *translucent[2][2];

SDL_Surface *catalogue_image(int type, int size)
{
    if (type == 1)
        return size == SIZE_SMALL ? square_small_black : square_medium_black;
    return size == SIZE_SMALL ? square_small_red : square_medium_red;
}

// Made on first use and kept for the whole run, so a menu frame allocates
// nothing for its squares. A copy that could not be made is tried again the
// next time it is wanted.
SDL_Surface *translucent_copy(int type, int size)
{
    SDL_Surface *&copy = translucent[type - 1][size - 1];
    SDL_Surface *source = catalogue_image(type, size);
    if (!copy && source && screen) {
        copy = SDL_ConvertSurface(source, screen->format, SDL_HWSURFACE);
        if (copy)
            SDL_SetAlpha(copy, SDL_SRCALPHA, MENU_SQUARE_ALPHA);
    }
    return copy;
}

Square *lowest_free_entry()
{
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i)
        if (!ridadiz[i].active)
            return &ridadiz[i];
    return nullptr;
}

}  // namespace

void spawn_menu_ridadiz()
{
    if (random_at_least_1(100) <= 89)
        return;
    Square *entry = lowest_free_entry();
    if (!entry)
        return;
    const Uint8 type = random_at_least_1(100) <= 50 ? 2 : 1;
    const Uint8 size = random_at_least_1(3);
    const Uint8 direction = random_at_least_1(5);
    const int speed = random_at_least_1(4);
    SDL_Surface *image = translucent_copy(type, size);
    // Motion measures a square by its image: without one it must not fly.
    if (!image)
        return;
    Square &s = *entry;
    s.active = 1;
    s.type = type;
    s.size = size;
    s.direction = direction;
    s.speed = speed;
    s.image = image;
    place_at_edge(s);
}

void draw_menu_ridadiz()
{
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i) {
        const Square &s = ridadiz[i];
        if (s.active != 1 || !s.image)
            continue;
        SDL_Rect at = {static_cast<Sint16>(s.x), static_cast<Sint16>(s.y), 0, 0};
        SDL_BlitSurface(s.image, nullptr, screen, &at);
    }
}

void free_menu_ridadiz_images()
{
    for (auto &by_size : translucent)
        for (SDL_Surface *&copy : by_size) {
            SDL_FreeSurface(copy);
            copy = nullptr;
        }
}
