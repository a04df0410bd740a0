// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/difficulty.h"

#include <climits>

#include "game/state.h"

namespace {

struct Row { int from, to; Uint8 speed_level; int regen_limit; };

// Applied in order, a later matching row overriding an earlier one; rows 8 and
// 9 overlap on purpose, and the steps back (speed at 41, limit at 61) are part
// of the game's rhythm.
const Row ROWS[] = {
    {3, 5, 3, 6},
    {6, 10, 3, 8},
    {11, 20, 4, 9},
    {21, 30, 5, 9},
    {31, 40, 6, 9},
    {41, 50, 5, 10},
    {51, 60, 5, 11},
    {61, 80, 6, 9},
    {71, 90, 6, 10},
    {81, INT_MAX, 7, 10},
};

}  // namespace

void update_difficulty()
{
    const int n = ridadiz_collected;
    // The rows decide the limit first: where two match, the earlier one's
    // value is no step of its own and must not drive squares out of play.
    int limit = regen_limit;
    for (const Row &row : ROWS) {
        if (n < row.from || n > row.to)
            continue;
        speed_level = row.speed_level;
        limit = row.regen_limit;
    }
    if (!powerups[SLOT_SQUARE_DROP].active)
        set_regen_limit(limit);
}
