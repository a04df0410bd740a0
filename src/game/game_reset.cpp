// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/game_reset.h"

#include "game/state.h"

void reset_game_state()
{
    game_mode = MODE_NORMAL;
    game_seed = 0;
    game_running = 0;
    reset_game();
    for (Player &p : players)
        p.wins = p.losses = 0;
    // What reset_game leaves for the next game to carry over.
    powerup_tick = 0;
    saved_regen_limit = 0;
    for (PowerupSlot &slot : powerups)
        slot.bar_x = slot.bar_y = 0;
    for (Square &s : ridadiz)
        s.prior_type = 0;
}
