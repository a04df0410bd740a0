// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/game_check.h"

#include "core/random.h"
#include "game/game_setup.h"
#include "game/state.h"

namespace {

// FNV-1a over 32-bit values taken byte by byte in one order, so the check is
// the same on every machine.
struct Check {
    Uint32 hash = 2166136261u;
    void add(Uint32 value)
    {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xff;
            hash *= 16777619u;
        }
    }
    void add(int value) { add(static_cast<Uint32>(value)); }
    void add(Uint64 value)
    {
        add(static_cast<Uint32>(value));
        add(static_cast<Uint32>(value >> 32));
    }
};

}  // namespace

Uint32 game_check()
{
    Check c;
    c.add(game_mode);
    c.add(game_running);
    for (int p = 1; p < PLAYER_COUNT; ++p) {
        c.add(players[p].x);
        c.add(players[p].y);
        c.add(players[p].size);
    }
    c.add(score);
    c.add(ridadiz_collected);
    c.add(level);
    c.add(speed_level);
    c.add(regen_limit);
    c.add(saved_regen_limit);
    c.add(match_result);
    c.add(powerup_tick);
    c.add(entering_square);
    // A free entry's other fields are what an earlier game left there, and
    // nothing reads them before a new square or a power-up writes them: a
    // game recorded after another must check the same as it does played alone.
    for (int i = 1; i < SQUARE_COUNT; ++i) {
        const Square &s = ridadiz[i];
        c.add(s.active);
        if (!s.active)
            continue;
        c.add(s.x);
        c.add(s.y);
        c.add(s.direction);
        c.add(s.speed);
        c.add(s.saved_speed);
        c.add(s.type);
        // Only the normal game's evil ridadiz reads the mark; the extended
        // game's square drop leaves an old one on its squares.
        if (game_mode == MODE_NORMAL)
            c.add(s.prior_type);
        c.add(s.size);
    }
    for (int i = 1; i < POWERUP_SLOT_COUNT; ++i) {
        const PowerupSlot &p = powerups[i];
        c.add(p.active);
        c.add(p.counter);
        c.add(p.bar_x);
        c.add(p.bar_y);
    }
    Uint8 speeds[GAME_SPEEDS];
    speeds_of_settings(speeds);
    for (Uint8 speed : speeds)
        c.add(speed);
    c.add(random_state);
    return c.hash;
}

ReplayEnd game_end(int frames)
{
    return {frames, score, ridadiz_collected, match_result, random_state};
}
