// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/powerups.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/random.h"
#include "game/images.h"
#include "game/state.h"

namespace {

constexpr int FRAME_W = 102, FRAME_H = 4, FILL_H = 2;
constexpr int NO_BAR = -1;

// A slot's place among the bars and the row of its fill in the bars image.
struct BarSlot { Uint8 slot; int row; };
const BarSlot NORMAL_BARS[] = {{1, 4}, {2, 6}, {3, 8}, {4, 10}};
// The sixth sense goes last so its lines lie over the other bars.
const BarSlot EXTENDED_BARS[] = {{1, 4}, {2, 6}, {4, 10}, {5, NO_BAR}, {6, 14}, {3, 8}};

int last_entry()
{
    return regen_limit < SQUARE_COUNT ? regen_limit : SQUARE_COUNT - 1;
}

// Speed power-ups all share one saved speed per square: a second one saves the
// speed the first has already set.
void set_all_speeds(int speed)
{
    for (int i = 1; i <= last_entry(); ++i) {
        ridadiz[i].saved_speed = ridadiz[i].speed;
        ridadiz[i].speed = speed;
    }
}

void restore_all_speeds()
{
    for (int i = 1; i <= last_entry(); ++i)
        ridadiz[i].speed = ridadiz[i].saved_speed;
}

// A fresh spell wipes stale marks. A second circle caught while the spell lasts
// keeps them: the squares it already turned red must still turn back.
void start_evil_ridadiz(bool already_evil)
{
    for (int i = 1; i <= last_entry(); ++i) {
        Square &s = ridadiz[i];
        if (!already_evil)
            s.prior_type = 0;
        if (s.type == TYPE_BLACK) {
            s.prior_type = 1;
            s.type = TYPE_RED;
            s.image = square_image(TYPE_RED, s.size);
        }
    }
}

void end_evil_ridadiz()
{
    for (int i = 1; i <= last_entry(); ++i) {
        Square &s = ridadiz[i];
        if (s.prior_type == 1) {
            s.type = TYPE_BLACK;
            s.image = square_image(TYPE_BLACK, s.size);
        }
        s.prior_type = 0;
    }
}

// Every free entry becomes a small black square falling from just above the
// top, staggered so they do not arrive in one row.
void start_square_drop(bool already_dropping)
{
    if (!already_dropping) {
        saved_regen_limit = regen_limit;
        set_regen_limit(regen_limit + 15);
    }
    SDL_Surface *image = square_image(TYPE_BLACK, SIZE_SMALL);
    for (int i = 1; i <= last_entry(); ++i) {
        Square &s = ridadiz[i];
        if (s.active)
            continue;
        s.direction = DIR_DOWN;
        s.size = SIZE_SMALL;
        s.type = TYPE_BLACK;
        s.active = 1;
        s.image = image;
        const int d = random_at_least_1(20);
        s.x = random_at_least_1(SCREEN_WIDTH - image->w);
        s.y = -d - image->h;
        s.speed = 2;
        if (powerups[SLOT_BULLET_TIME].active)
            s.saved_speed = 2;
    }
}

void start_normal(Uint8 slot, bool was_active)
{
    switch (slot) {
    case SLOT_SPEED_UP: set_all_speeds(3); break;
    case SLOT_EVIL_RIDADIZ: start_evil_ridadiz(was_active); break;
    case SLOT_SLOW_DOWN: set_all_speeds(1); break;
    default: break;  // god mode works in the collisions
    }
}

void start_extended(Uint8 slot, bool was_active)
{
    PowerupSlot &p = powerups[slot];
    switch (slot) {
    case SLOT_BULLET_TIME:
        set_all_speeds(1);
        break;
    case SLOT_SIXTH_SENSE:
        p.bar_x = random_at_least_1(300);
        p.bar_y = random_at_least_1(220);
        break;
    case SLOT_SQUARE_DROP:
        start_square_drop(was_active);
        break;
    default:
        break;  // god mode, blackout and magnet work elsewhere or only show
    }
}

void end_slot(Uint8 slot)
{
    powerups[slot].active = 0;
    if (game_mode == MODE_NORMAL) {
        if (slot == SLOT_SPEED_UP || slot == SLOT_SLOW_DOWN)
            restore_all_speeds();
        else if (slot == SLOT_EVIL_RIDADIZ)
            end_evil_ridadiz();
    } else if (game_mode == MODE_EXTENDED) {
        if (slot == SLOT_BULLET_TIME)
            restore_all_speeds();
        else if (slot == SLOT_SQUARE_DROP)
            set_regen_limit(saved_regen_limit);
    }
}

void draw_sixth_sense_lines(const PowerupSlot &p)
{
    blit_region(sixthsensebarH, screen, 0, 0, 0, p.bar_y, sixthsensebarH->w, sixthsensebarH->h);
    blit_region(sixthsensebarV, screen, 0, 0, p.bar_x, 0, sixthsensebarV->w, sixthsensebarV->h);
}

template <size_t N>
void show_and_end(const BarSlot (&order)[N])
{
    const int cx = SCREEN_WIDTH / 2, cy = SCREEN_HEIGHT / 2;
    int o = 20;
    for (const BarSlot &b : order) {
        PowerupSlot &p = powerups[b.slot];
        if (!p.active)
            continue;
        if (b.row != NO_BAR) {
            blit_region(bars, screen, 0, 0, cx - 51, cy - o, FRAME_W, FRAME_H);
            if (p.counter > 0)
                blit_region(bars, screen, 0, b.row, cx - 50, cy - o + 1, p.counter, FILL_H);
        }
        if (game_mode == MODE_EXTENDED && b.slot == SLOT_SIXTH_SENSE)
            draw_sixth_sense_lines(p);
        if (p.counter < 1)
            end_slot(b.slot);
        if (b.row != NO_BAR)
            o -= 5;
    }
}

}  // namespace

void activate_powerup(Uint8 slot)
{
    if (slot < 1 || slot >= POWERUP_SLOT_COUNT)
        return;
    PowerupSlot &p = powerups[slot];
    const bool was_active = p.active;
    const bool drop = game_mode == MODE_EXTENDED && slot == SLOT_SQUARE_DROP;
    p.counter = drop ? SQUARE_DROP_START : POWERUP_START;
    p.active = 1;
    if (game_mode == MODE_NORMAL)
        start_normal(slot, was_active);
    else if (game_mode == MODE_EXTENDED)
        start_extended(slot, was_active);
}

void update_powerups()
{
    if (++powerup_tick > 5) {
        for (int slot = 1; slot <= 6; ++slot)
            if (powerups[slot].active)
                powerups[slot].counter -= 2;
        powerup_tick = 0;
    }
    if (game_mode == MODE_NORMAL)
        show_and_end(NORMAL_BARS);
    else if (game_mode == MODE_EXTENDED)
        show_and_end(EXTENDED_BARS);
}
