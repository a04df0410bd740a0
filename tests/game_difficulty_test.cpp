#include <gtest/gtest.h>

#include "game/difficulty.h"
#include "game/powerups.h"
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
