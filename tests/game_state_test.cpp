// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "core/assets.h"
#include "game_support.h"

namespace {

// Checks the two steps that start a game: reset_game, which clears the leftovers of the last one,
// and place_players, which positions the players for the current mode. The first test fills the
// shared state with values that differ from a fresh start, then checks both what the reset clears
// and what it must leave alone. The second runs the steps in their working order, reset before
// placing, for each mode.
class GameState : public PlayTest {};

}  // namespace

TEST_F(GameState, ResetAfterAGameStartsAfresh)
{
    // The leftovers of an extended game that ended large, fast and busy.
    game_mode = MODE_EXTENDED;
    players[1].size = SIZE_LARGE;
    players[1].image = player1_large;
    players[1].x = players[1].y = 77;
    players[1].wins = 2;
    players[2].losses = 3;
    players[3].x = 9;
    score = -500;
    ridadiz_collected = 90;
    level = 4;
    speed_level = 7;
    regen_limit = 25;
    saved_regen_limit = 10;
    match_result = 2;
    powerup_tick = 4;
    // put_square sets prior_type to 0, so the mark goes on afterwards through the reference it
    // returns. The image depends on the mode, which is why game_mode is set first.
    for (int i = 1; i < SQUARE_COUNT; ++i)
        put_square(i, TYPE_BLACK, SIZE_MEDIUM, DIR_UP, 5, 6, 7).prior_type = 1;
    for (PowerupSlot &p : powerups)
        p = PowerupSlot{1, 50, 33, 44};

    reset_game();

    EXPECT_EQ(players[1].size, SIZE_MEDIUM);
    EXPECT_EQ(players[1].image, player1_medium);
    EXPECT_EQ(players[2].image, player2_medium);
    EXPECT_EQ(players[3].image, player3_medium);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(players[n].x, 0) << n;
        EXPECT_EQ(players[n].y, 0) << n;
    }
    EXPECT_EQ(players[1].wins, 2) << "the tally lasts the whole run";
    EXPECT_EQ(players[2].losses, 3);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(ridadiz_collected, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(speed_level, 1);
    EXPECT_EQ(regen_limit, 5);
    EXPECT_EQ(match_result, 0);
    EXPECT_EQ(saved_regen_limit, 10) << "not part of the reset";
    EXPECT_EQ(powerup_tick, 4) << "not part of the reset";
    EXPECT_EQ(game_mode, MODE_EXTENDED);
    for (int i = 1; i < SQUARE_COUNT; ++i) {
        const Square &s = ridadiz[i];
        ASSERT_EQ(s.active, 0) << i;
        // The OR is 0 only if every field is 0; x = 5 and y = 6 left behind would give 7. ASSERT
        // stops at the first bad entry instead of reporting each one.
        ASSERT_EQ(s.x | s.y | s.direction | s.speed | s.saved_speed | s.type | s.size, 0) << i;
        ASSERT_EQ(s.prior_type, 1) << i << ": marks and images are left alone";
        ASSERT_EQ(s.image, square_medium_black) << i;
    }
    for (int slot = 1; slot < POWERUP_SLOT_COUNT; ++slot) {
        EXPECT_EQ(powerups[slot].active, 0) << slot;
        EXPECT_EQ(powerups[slot].counter, 0) << slot;
        // 33 was the slot's third value before the reset: a power-up is switched off, but its bar
        // position stays.
        EXPECT_EQ(powerups[slot].bar_x, 33) << slot;
    }
}

TEST_F(GameState, PlayersStartWhereTheModePutsThem)
{
    struct Case { Uint8 mode; int x1, y1, x2, y2, x3, y3; };
    const Case cases[] = {
        {MODE_NORMAL, 152, 112, 0, 0, 0, 0},
        {MODE_EXTENDED, 152, 112, 0, 0, 0, 0},
        {MODE_TWO_PLAYER, 73, 112, 233, 112, 0, 0},
        {MODE_THREE_PLAYER, 73, 112, 233, 112, 150, 112},
    };
    for (const Case &c : cases) {
        game_mode = c.mode;
        // SetUp has already placed the players for the normal game. Zeroing them first means that
        // 152 must come from place_players, and that players the mode does not use read 0 and not
        // a position from an earlier row.
        reset_game();
        place_players();
        EXPECT_EQ(players[1].x, c.x1) << int(c.mode);
        EXPECT_EQ(players[1].y, c.y1) << int(c.mode);
        EXPECT_EQ(players[2].x, c.x2) << int(c.mode);
        EXPECT_EQ(players[2].y, c.y2) << int(c.mode);
        EXPECT_EQ(players[3].x, c.x3) << int(c.mode);
        EXPECT_EQ(players[3].y, c.y3) << int(c.mode);
    }
}
