// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/game_setup.h"

#include "core/random.h"
#include "game/state.h"
#include "store/settings.h"

// Fills GAME_SPEEDS bytes of the caller's array. Place in the list is all that tells one speed
// from another, so set_speeds must read the same order back, and game_check hashes the bytes in it
// too.
void speeds_of_settings(Uint8 *speeds)
{
    const Uint8 from[GAME_SPEEDS] = {settings.default_speed, settings.button_x_speed,
                                     settings.button_b_speed, settings.button_y_speed,
                                     settings.p1_fast_speed, settings.p2_fast_speed};
    for (int i = 0; i < GAME_SPEEDS; ++i)
        speeds[i] = from[i];
}

void set_speeds(const Uint8 *speeds)
{
    settings.default_speed = speeds[0];
    settings.button_x_speed = speeds[1];
    settings.button_b_speed = speeds[2];
    settings.button_y_speed = speeds[3];
    settings.p1_fast_speed = speeds[4];
    settings.p2_fast_speed = speeds[5];
}

GameSetup read_game_setup()
{
    GameSetup setup;
    setup.mode = game_mode;
    speeds_of_settings(setup.speeds);
    setup.seed = game_seed;
    setup.powerup_tick = powerup_tick;
    setup.saved_regen_limit = saved_regen_limit;
    // start_extended writes a line position only into the sixth sense's slot, so this one pair is
    // all a setup has to carry.
    setup.bar_x = powerups[SLOT_SIXTH_SENSE].bar_x;
    setup.bar_y = powerups[SLOT_SIXTH_SENSE].bar_y;
    return setup;
}

void apply_game_setup(const GameSetup &setup)
{
    game_mode = setup.mode;
    set_speeds(setup.speeds);
    game_seed = setup.seed;
    seed_random_numbers(setup.seed);
    powerup_tick = setup.powerup_tick;
    saved_regen_limit = setup.saved_regen_limit;
    powerups[SLOT_SIXTH_SENSE].bar_x = setup.bar_x;
    powerups[SLOT_SIXTH_SENSE].bar_y = setup.bar_y;
}

GameSetup fresh_game_setup(Uint8 mode)
{
    // Speeds, tick, saved limit and bar position come from the globals as they stand; only mode
    // and seed are replaced below.
    GameSetup setup = read_game_setup();
    setup.mode = mode;
    // The seed starts nothing yet: apply_game_setup stores it in game_seed and seeds the random
    // numbers from it.
    setup.seed = random_number() ^ SDL_GetTicks();
    return setup;
}
