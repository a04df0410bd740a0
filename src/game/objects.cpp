// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/objects.h"

#include "core/app.h"
#include "core/draw.h"
#include "game/state.h"

namespace {

void draw_whole(SDL_Surface *image, int x, int y)
{
    blit_region(image, screen, 0, 0, x, y, image->w, image->h);
}

}  // namespace

void draw_game_objects()
{
    // The second bound keeps the index inside ridadiz when regen_limit reaches SQUARE_COUNT or
    // more; a limit of 0 draws no squares.
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i)
        if (ridadiz[i].active)
            draw_whole(ridadiz[i].image, ridadiz[i].x, ridadiz[i].y);
    draw_whole(players[1].image, players[1].x, players[1].y);
    if (game_mode == MODE_TWO_PLAYER || game_mode == MODE_THREE_PLAYER)
        draw_whole(players[2].image, players[2].x, players[2].y);
    if (game_mode == MODE_THREE_PLAYER)
        draw_whole(players[3].image, players[3].x, players[3].y);
}

void clear_game_objects()
{
    // Runs past regen_limit on purpose: a square above a lowered limit is no longer moved or drawn
    // but may still be active.
    for (int i = 1; i <= 100; ++i)
        ridadiz[i].active = 0;
    // Slots are switched off without end_slot, so no speed, colour or limit is put back, and bar_x
    // and bar_y stay for the next setup to read.
    for (int i = 1; i < POWERUP_SLOT_COUNT; ++i)
        powerups[i].active = 0;
}
