// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/collisions.h"

#include "core/assets.h"
#include "core/collide.h"
#include "music/effects.h"
#include "game/images.h"
#include "game/powerups.h"
#include "game/state.h"

namespace {

// What picking up one power-up does: start a timed slot, change the score, or
// change player 1's size by one step. Every pick-up is announced.
struct Pickup { Uint8 slot; int points; int size_step; Mix_Chunk **speech; };

// Indexed by type - 3.
const Pickup NORMAL_PICKUPS[] = {
    {SLOT_SPEED_UP, 0, 0, &speech_speedup},
    {0, -1000, 0, &speech_loosepoints},
    {0, 0, +1, &speech_grow},
    {SLOT_EVIL_RIDADIZ, 0, 0, &speech_evilridadiz},
    {0, +1000, 0, &speech_bonus},
    {SLOT_SLOW_DOWN, 0, 0, &speech_speeddown},
    {SLOT_NORMAL_GOD_MODE, 0, 0, &speech_godmode},
    {0, 0, -1, &speech_shrink},
};
const Pickup EXTENDED_PICKUPS[] = {
    {0, 0, +1, &speech_grow},
    {0, 0, -1, &speech_shrink},
    {0, +1000, 0, &speech_bonus},
    {0, -1000, 0, &speech_loosepoints},
    {SLOT_EXTENDED_GOD_MODE, 0, 0, &speech_godmode},
    {SLOT_BULLET_TIME, 0, 0, &speech_bullettime},
    {SLOT_SIXTH_SENSE, 0, 0, &speech_sixthsense},
    {SLOT_BLACKOUT, 0, 0, &speech_blackout},
    {SLOT_SQUARE_DROP, 0, 0, &speech_squaredrop},
    {SLOT_MAGNET, 0, 0, &speech_magnet},
};

bool multiplayer()
{
    return game_mode == MODE_TWO_PLAYER || game_mode == MODE_THREE_PLAYER;
}

void lose(Uint8 player)
{
    game_running = 0;
    play_speech(speech_gameover);
    if (multiplayer())
        match_result = player;
}

// Player 1 grows or shrinks one size, keeping its top-left corner.
void resize_player(int step)
{
    int size = players[1].size + step;
    if (size < SIZE_SMALL)
        size = SIZE_SMALL;
    if (size > SIZE_LARGE)
        size = SIZE_LARGE;
    players[1].size = static_cast<Uint8>(size);
    players[1].image = player_image(players[1].size);
}

void pick_up(Square &s)
{
    const bool normal = game_mode == MODE_NORMAL;
    const int count = normal ? 8 : 10;
    const int index = s.type - 3;
    if (index < 0 || index >= count)
        return;
    const Pickup &p = normal ? NORMAL_PICKUPS[index] : EXTENDED_PICKUPS[index];
    // Freed first, so a square drop refills this entry too.
    s.active = 0;
    if (p.slot)
        activate_powerup(p.slot);
    score += p.points;
    if (p.size_step)
        resize_player(p.size_step);
    play_speech(*p.speech);
}

void collect(Square &s)
{
    ++ridadiz_collected;
    score += s.size == SIZE_SMALL ? 25 : 50;
    s.active = 0;
    play_click();
}

void touch_red(Square &s)
{
    if (game_mode == MODE_EXTENDED) {
        if (!powerups[SLOT_EXTENDED_GOD_MODE].active) {
            lose(1);
        } else {
            s.active = 0;  // eaten, for no points
            play_click();
        }
    } else if (game_mode == MODE_NORMAL && powerups[SLOT_NORMAL_GOD_MODE].active) {
        // Harmless: it flies on.
    } else {
        lose(1);
    }
}

void touch_player_1(Square &s)
{
    if (s.type == TYPE_BLACK)
        collect(s);
    else if (s.type == TYPE_RED)
        touch_red(s);
    else if (game_mode == MODE_NORMAL || game_mode == MODE_EXTENDED)
        pick_up(s);
    else if (game_mode == MODE_THREE_PLAYER && s.type == TYPE_GREEN)
        lose(1);
}

// In multiplayer a player eats their own colour and loses on any other.
void touch_other_player(Square &s, Uint8 player, Uint8 own_type)
{
    if (s.type == own_type) {
        s.active = 0;
        play_click();
    } else if (s.type == TYPE_BLACK || s.type == TYPE_RED || s.type == TYPE_GREEN) {
        lose(player);
    }
}

// A square that entered this frame has never been drawn. From the left or
// the top it starts touching the edge, so a player pressed against that edge
// would meet a square they never saw: it joins in from the next frame on.
bool touches(int i, const Player &p)
{
    const Square &s = ridadiz[i];
    return s.active && i != entering_square && boxes_touch(s.image, s.x, s.y, p.image, p.x, p.y);
}

void resolve_for_players()
{
    // The limit is read anew on each pass: a square drop picked up here raises it.
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i)
        if (touches(i, players[1]))
            touch_player_1(ridadiz[i]);
    if (!multiplayer())
        return;
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i)
        if (touches(i, players[2]))
            touch_other_player(ridadiz[i], 2, TYPE_RED);
    if (game_mode != MODE_THREE_PLAYER)
        return;
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i)
        if (touches(i, players[3]))
            touch_other_player(ridadiz[i], 3, TYPE_GREEN);
}

}  // namespace

void resolve_collisions()
{
    resolve_for_players();
    // Drawn by the end of this frame, the newcomer counts from the next.
    entering_square = 0;
}
