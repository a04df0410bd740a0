// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/motion.h"

#include "core/app.h"
#include "game/state.h"

namespace {

bool homes_on_player(const Square &s)
{
    return game_mode == MODE_EXTENDED && powerups[SLOT_MAGNET].active && s.type == TYPE_BLACK;
}

// Both tests of an axis run on the value left by the first, so a square one
// step short of the player overshoots by at most one step and then hovers.
void home(int &pos, int target, int speed)
{
    if (target <= pos)
        pos -= speed;
    if (pos <= target)
        pos += speed;
}

void step(Square &s)
{
    if (homes_on_player(s)) {
        home(s.x, players[1].x, s.speed);
        home(s.y, players[1].y, s.speed);
        return;
    }
    switch (s.direction) {
    case DIR_RIGHT: s.x += s.speed; break;
    case DIR_LEFT: s.x -= s.speed; break;
    case DIR_DOWN: s.y += s.speed; break;
    case DIR_UP: s.y -= s.speed; break;
    default: break;
    }
}

bool has_left_screen(const Square &s)
{
    // Square images are square, so the height serves for the left edge too.
    const int h = s.image->h;
    switch (s.direction) {
    case DIR_RIGHT: return s.x >= SCREEN_WIDTH;
    case DIR_LEFT: return s.x <= -h;
    case DIR_DOWN: return s.y >= SCREEN_HEIGHT;
    case DIR_UP: return s.y <= -h;
    default: return false;
    }
}

}  // namespace

void move_ridadiz()
{
    if (regen_limit <= 0)
        return;
    const int last = regen_limit < SQUARE_COUNT ? regen_limit : SQUARE_COUNT - 1;
    if (game_mode >= MODE_NORMAL && game_mode <= MODE_THREE_PLAYER)
        for (int i = 1; i <= last; ++i)
            if (ridadiz[i].active)
                step(ridadiz[i]);
    for (int i = 1; i <= last; ++i)
        if (ridadiz[i].active && has_left_screen(ridadiz[i]))
            ridadiz[i].active = 0;
}
