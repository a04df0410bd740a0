// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/state.h"

#include "core/assets.h"

// Their start values are written by the resets alone: reset_game for a
// game's, reset_game_state (game/game_reset.h) for the rest.
Uint8 game_mode;
Uint32 game_seed;
Player players[PLAYER_COUNT];
Square ridadiz[SQUARE_COUNT];
PowerupSlot powerups[POWERUP_SLOT_COUNT];

Uint8 game_running;
int ridadiz_collected;
int score;
int level;
Uint8 speed_level;
int regen_limit;
int saved_regen_limit;
Uint8 match_result;
int powerup_tick;
int entering_square;

namespace {

// The image passed in must be the medium one, because the size is set to match it and the image's
// dimensions serve as the player's box.
void reset_player(Player &p, SDL_Surface *image)
{
    p.size = SIZE_MEDIUM;
    p.image = image;
    p.x = 0;
    p.y = 0;
}

}  // namespace

void reset_game()
{
    reset_player(players[1], player1_medium);
    score = 0;
    ridadiz_collected = 0;
    level = 1;
    speed_level = 1;
    match_result = 0;
    // Set directly rather than through set_regen_limit, because the loop below frees every entry
    // anyway.
    regen_limit = 5;
    entering_square = 0;
    reset_player(players[2], player2_medium);
    reset_player(players[3], player3_medium);
    // prior_type and image keep their old values here; spawn_square writes both when it fills an
    // entry.
    for (int i = 1; i < SQUARE_COUNT; ++i) {
        Square &s = ridadiz[i];
        s.active = 0;
        s.x = s.y = 0;
        s.direction = 0;
        s.speed = s.saved_speed = 0;
        s.type = 0;
        s.size = 0;
    }
    for (int i = 1; i < POWERUP_SLOT_COUNT; ++i) {
        powerups[i].active = 0;
        powerups[i].counter = 0;
    }
}

void set_regen_limit(int limit)
{
    // Lowering from 10 to 5 frees entries 6..250. Zero or a negative limit starts at 1, so the
    // unused entry 0 and negative indexes are never touched. Raising the limit frees nothing.
    if (limit < regen_limit)
        for (int i = limit < 0 ? 1 : limit + 1; i < SQUARE_COUNT; ++i)
            ridadiz[i].active = 0;
    regen_limit = limit;
}

void place_players()
{
    struct Start { int x1, y1, x2, y2, x3, y3; };
    static const Start single = {152, 112, 0, 0, 0, 0};
    static const Start two = {73, 112, 233, 112, 0, 0};
    static const Start three = {73, 112, 233, 112, 150, 112};
    const Start &s = game_mode == MODE_THREE_PLAYER ? three
                     : game_mode == MODE_TWO_PLAYER ? two
                                                    : single;
    players[1].x = s.x1;
    players[1].y = s.y1;
    // Relies on the enum's order: both multiplayer modes compare as at least MODE_TWO_PLAYER. In
    // other modes players 2 and 3 keep their positions.
    if (game_mode >= MODE_TWO_PLAYER) {
        players[2].x = s.x2;
        players[2].y = s.y2;
    }
    if (game_mode == MODE_THREE_PLAYER) {
        players[3].x = s.x3;
        players[3].y = s.y3;
    }
}
