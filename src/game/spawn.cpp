// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/spawn.h"

#include "core/app.h"
#include "core/random.h"
#include "game/images.h"
#include "game/state.h"

namespace {

int first_free_entry()
{
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i)
        if (!ridadiz[i].active)
            return i;
    return 0;
}

// d is 1..99 with 1 twice as likely as the rest; the thresholds are tuned on that.
Uint8 choose_type()
{
    const int d = random_at_least_1(100);
    switch (game_mode) {
    case MODE_NORMAL:
        if (powerups[SLOT_EVIL_RIDADIZ].active)
            return d <= 90 ? Uint8(TYPE_RED) : Uint8(CIRCLE_EVIL_RIDADIZ);
        if (d <= 50)
            return TYPE_RED;
        return d <= 90 ? TYPE_BLACK : 2 + random_at_least_1(9);
    case MODE_EXTENDED:
        if (d <= 50)
            return TYPE_RED;
        return d <= 90 ? TYPE_BLACK : 2 + random_at_least_1(11);
    case MODE_THREE_PLAYER:
        if (d <= 33)
            return TYPE_BLACK;
        return d <= 66 ? TYPE_RED : TYPE_GREEN;
    default:
        return d <= 50 ? TYPE_BLACK : TYPE_RED;
    }
}

// The slowing power-up of the mode, if any: squares entering under it crawl
// and pick up their own speed when it ends.
bool slowed()
{
    if (game_mode == MODE_NORMAL)
        return powerups[SLOT_SLOW_DOWN].active;
    if (game_mode == MODE_EXTENDED)
        return powerups[SLOT_BULLET_TIME].active;
    return false;
}

bool enters_on_sixth_sense_line(const Square &s)
{
    return game_mode == MODE_EXTENDED && powerups[SLOT_SIXTH_SENSE].active && s.type == TYPE_RED;
}

}  // namespace

void place_at_edge(Square &s)
{
    const int w = s.image->w, h = s.image->h;
    const bool on_line = enters_on_sixth_sense_line(s);
    // Small squares sit centred on the 16-pixel sixth-sense lines.
    const int o = s.size == SIZE_SMALL ? 2 : 0;
    switch (s.direction) {
    case DIR_RIGHT:
    case DIR_LEFT:
        s.x = s.direction == DIR_RIGHT ? -w : SCREEN_WIDTH + w;
        s.y = on_line ? powerups[SLOT_SIXTH_SENSE].bar_y + o : random_at_least_1(SCREEN_HEIGHT - h);
        break;
    default:
        s.x = on_line ? powerups[SLOT_SIXTH_SENSE].bar_x + o : random_at_least_1(SCREEN_WIDTH - w);
        s.y = s.direction == DIR_DOWN ? -h : SCREEN_HEIGHT + h;
        break;
    }
}

void spawn_square()
{
    entering_square = 0;
    const int i = first_free_entry();
    if (i == 0)
        return;
    if (random_at_least_1(100) < 90)
        return;
    if (powerups[SLOT_SQUARE_DROP].active)
        return;

    entering_square = i;
    Square &s = ridadiz[i];
    s.active = 1;
    s.type = choose_type();
    s.prior_type = 0;  // a newcomer was never black under evil ridadiz
    s.size = random_at_least_1(3);
    s.direction = random_at_least_1(5);
    const int speed = random_at_least_2(speed_level);
    // Its entry speed is what it returns to when any speed power-up ends, also
    // the speed-up, which does not touch squares entering while it lasts.
    s.saved_speed = speed;
    s.speed = slowed() ? 1 : speed;
    s.image = square_image(s.type, s.size);
    place_at_edge(s);
}
