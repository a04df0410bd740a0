// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "core/app.h"
#include "game/difficulty.h"
#include "game/powerups.h"
#include "game/spawn.h"
#include "game_support.h"

namespace {

class Difficulty : public PlayTest {};

}  // namespace

TEST_F(Difficulty, TableAtItsBoundaries)
{
    struct Case { int collected; int speed_level, regen_limit; };
    const Case cases[] = {
        {0, 1, 5}, {2, 1, 5},
        {3, 3, 6}, {5, 3, 6},
        {6, 3, 8}, {10, 3, 8},
        {11, 4, 9}, {20, 4, 9},
        {21, 5, 9}, {30, 5, 9},
        {31, 6, 9}, {40, 6, 9},
        {41, 5, 10}, {50, 5, 10},  // speed falls back at 41
        {51, 5, 11}, {60, 5, 11},
        {61, 6, 9}, {70, 6, 9},    // the limit falls back at 61
        {71, 6, 10}, {75, 6, 10}, {80, 6, 10},  // the later row wins where two match
        {81, 7, 10}, {85, 7, 10}, {90, 7, 10}, {100000, 7, 10},
    };
    for (Uint8 mode : {MODE_NORMAL, MODE_EXTENDED, MODE_TWO_PLAYER})
        for (const Case &c : cases) {
            start_state(mode);
            ridadiz_collected = c.collected;
            update_difficulty();
            EXPECT_EQ(speed_level, c.speed_level) << c.collected << " collected";
            EXPECT_EQ(regen_limit, c.regen_limit) << c.collected << " collected";
        }
}

TEST_F(Difficulty, SquareDropHoldsTheLimitUntilItEnds)
{
    // Saved at 12 collected (limit 9); by the end 45 are collected (limit 10).
    start_state(MODE_EXTENDED);
    ridadiz_collected = 12;
    update_difficulty();
    activate_powerup(SLOT_SQUARE_DROP);
    ASSERT_EQ(regen_limit, 24);
    ridadiz_collected = 45;
    update_difficulty();
    EXPECT_EQ(speed_level, 5) << "the speed still follows the table";
    EXPECT_EQ(regen_limit, 24);
    // One play frame's order: the power-ups end the drop, then the table.
    for (int f = 0; f < 200; ++f) {
        update_powerups();
        if (!powerups[SLOT_SQUARE_DROP].active)
            break;
        update_difficulty();
        ASSERT_EQ(regen_limit, 24);
    }
    EXPECT_EQ(regen_limit, 9) << "back to the value saved when it began";
    update_difficulty();
    EXPECT_EQ(regen_limit, 10);

    // Below 3 collected the table has no row, so the saved value stays.
    start_state(MODE_EXTENDED);
    activate_powerup(SLOT_SQUARE_DROP);
    for (int f = 0; f < 200; ++f) {
        update_powerups();
        update_difficulty();
    }
    EXPECT_EQ(regen_limit, 5);
    EXPECT_EQ(speed_level, 1);
}

TEST_F(Difficulty, SquaresAboveAFallingLimitLeavePlay)
{
    // Two ways the limit falls under squares still flying: the table's step
    // back at 61 collected, and the end of a square drop. Those squares must
    // not wait out of sight to come back where they stopped.
    struct Case { const char *how; Uint8 mode; int collected_before, collected_after; bool drop; int high, low; };
    const Case cases[] = {
        {"table at 61", MODE_NORMAL, 60, 61, false, 11, 9},
        {"square drop ends", MODE_EXTENDED, 12, 12, true, 24, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        start_state(c.mode);
        ridadiz_collected = c.collected_before;
        update_difficulty();
        if (c.drop)
            activate_powerup(SLOT_SQUARE_DROP);
        ASSERT_EQ(regen_limit, c.high);
        for (int i = 1; i <= c.high; ++i)
            put_square(i, TYPE_BLACK, SIZE_SMALL, DIR_DOWN, 20 * (i % 15), 100);
        ridadiz_collected = c.collected_after;
        // One play frame's order: the power-ups may end the drop, then the table.
        for (int f = 0; f < 200 && regen_limit == c.high; ++f) {
            update_powerups();
            update_difficulty();
        }
        ASSERT_EQ(regen_limit, c.low);
        for (int i = 1; i <= c.low; ++i)
            EXPECT_EQ(ridadiz[i].active, 1) << "entry " << i << " is still in play";
        for (int i = c.low + 1; i <= c.high; ++i)
            EXPECT_EQ(ridadiz[i].active, 0) << "entry " << i << " left play";

        // When the limit rises again, the entries above come back empty and
        // are filled by newcomers from the edges, not by the old squares.
        ridadiz_collected = 71;
        update_difficulty();
        ASSERT_EQ(regen_limit, 10);
        EXPECT_EQ(ridadiz[10].active, 0);
        for (int f = 0; f < 2000 && !ridadiz[10].active; ++f)
            spawn_square();
        ASSERT_EQ(ridadiz[10].active, 1);
        const Square &s = ridadiz[10];
        const bool off_screen = s.x < 0 || s.y < 0 || s.x >= SCREEN_WIDTH || s.y >= SCREEN_HEIGHT;
        EXPECT_TRUE(off_screen) << "a newcomer enters at an edge: " << s.x << "," << s.y;
    }
}

TEST_F(Difficulty, OverlappingRowsKeepTheirSquares)
{
    // From 71 to 80 two rows match, the earlier with limit 9; entry 10 stays.
    start_state(MODE_NORMAL);
    ridadiz_collected = 75;
    update_difficulty();
    ASSERT_EQ(regen_limit, 10);
    put_square(10, TYPE_BLACK, SIZE_SMALL, DIR_DOWN, 100, 100);
    update_difficulty();
    EXPECT_EQ(regen_limit, 10);
    EXPECT_EQ(ridadiz[10].active, 1);
}
