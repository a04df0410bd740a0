// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "core/app.h"
#include "game/motion.h"
#include "game_support.h"

namespace {

// Checks the per-frame movement of squares by placing them in the shared ridadiz table, calling
// move_ridadiz and reading position and active flag back. put_square returns a reference to the
// table entry, so a test sees the moved values without another lookup. Game mode, regen_limit, the
// magnet slot and player 1's position are global inputs, set before the step they are meant to
// influence.
class Motion : public PlayTest {};

}  // namespace

TEST_F(Motion, EachDirectionStepsAndLeavesOnTheFarSide)
{
    // h is 12 for a small square. Each case: start, one step, where it is then,
    // and whether that step took it off the screen.
    struct Case { Uint8 direction; int x, y, speed; int x1, y1; bool freed; };
    // The step is taken first and the edge judged on the new position. Moving right from
    // SCREEN_WIDTH - 2 at speed 2 lands on SCREEN_WIDTH and frees the square, while one pixel less
    // stays. Moving left, -11 still shows one column of the 12 and -12 none. Squares may start at
    // -12 without being freed, as only the far side counts.
    const Case cases[] = {
        {DIR_RIGHT, -12, 50, 2, -10, 50, false},
        {DIR_RIGHT, SCREEN_WIDTH - 3, 50, 2, SCREEN_WIDTH - 1, 50, false},
        {DIR_RIGHT, SCREEN_WIDTH - 2, 50, 2, SCREEN_WIDTH, 50, true},
        {DIR_LEFT, SCREEN_WIDTH + 12, 50, 3, SCREEN_WIDTH + 9, 50, false},
        {DIR_LEFT, -9, 50, 2, -11, 50, false},
        {DIR_LEFT, -10, 50, 2, -12, 50, true},
        {DIR_DOWN, 40, -12, 4, 40, -8, false},
        {DIR_DOWN, 40, SCREEN_HEIGHT - 5, 4, 40, SCREEN_HEIGHT - 1, false},
        {DIR_DOWN, 40, SCREEN_HEIGHT - 4, 4, 40, SCREEN_HEIGHT, true},
        {DIR_UP, 40, SCREEN_HEIGHT + 12, 2, 40, SCREEN_HEIGHT + 10, false},
        {DIR_UP, 40, -9, 2, 40, -11, false},
        {DIR_UP, 40, -10, 2, 40, -12, true},
    };
    for (Uint8 mode : {MODE_NORMAL, MODE_EXTENDED, MODE_TWO_PLAYER, MODE_THREE_PLAYER})
        for (const Case &c : cases) {
            start_state(mode);
            const Square &s = put_square(1, TYPE_RED, SIZE_SMALL, c.direction, c.x, c.y, c.speed);
            move_ridadiz();
            EXPECT_EQ(s.x, c.x1) << "mode " << int(mode) << " direction " << int(c.direction) << " from " << c.x;
            EXPECT_EQ(s.y, c.y1) << "mode " << int(mode) << " direction " << int(c.direction) << " from " << c.y;
            // Freeing clears active alone: x and y are still expected at the stepped position.
            EXPECT_EQ(s.active, c.freed ? 0 : 1) << "direction " << int(c.direction) << " at " << c.x << "," << c.y;
        }
}

TEST_F(Motion, OnlyActiveEntriesWithinTheLimitMove)
{
    put_square(1, TYPE_BLACK, SIZE_MEDIUM, DIR_RIGHT, 10, 10);
    put_square(2, TYPE_BLACK, SIZE_MEDIUM, DIR_RIGHT, 10, 30).active = 0;
    put_square(6, TYPE_BLACK, SIZE_MEDIUM, DIR_RIGHT, 10, 50);
    regen_limit = 5;
    move_ridadiz();
    EXPECT_EQ(ridadiz[1].x, 12);
    EXPECT_EQ(ridadiz[2].x, 10) << "a free entry keeps its old fields";
    EXPECT_EQ(ridadiz[6].x, 10) << "beyond regen_limit nothing moves";
    // The limit is inclusive, so 6 brings entry 6 in, and entry 1 takes its second step to 14
    // here.
    regen_limit = 6;
    move_ridadiz();
    EXPECT_EQ(ridadiz[6].x, 12) << "it goes on where it stopped when the limit rises";
    regen_limit = 0;
    move_ridadiz();
    EXPECT_EQ(ridadiz[1].x, 14);
}

TEST_F(Motion, UnknownModeMovesNothingButStillFrees)
{
    game_mode = 0;
    put_square(1, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, 100, 10);
    put_square(2, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, SCREEN_WIDTH, 10);
    // Movement depends on the mode, the edge test does not: entry 2 already stands at SCREEN_WIDTH
    // and is freed without a step.
    move_ridadiz();
    EXPECT_EQ(ridadiz[1].x, 100);
    EXPECT_EQ(ridadiz[1].active, 1);
    EXPECT_EQ(ridadiz[2].active, 0);
}

TEST_F(Motion, MagnetDrawsBlackSquaresToThePlayerAndHovers)
{
    start_state(MODE_EXTENDED);
    powerups[SLOT_MAGNET].active = 1;
    players[1].x = 100;
    players[1].y = 100;
    // Black squares from every side; the red one ignores the magnet.
    Square &from_right_above = put_square(1, TYPE_BLACK, SIZE_SMALL, DIR_LEFT, 200, 20, 3);
    Square &from_left_below = put_square(2, TYPE_BLACK, SIZE_MEDIUM, DIR_RIGHT, 9, 187, 4);
    Square &level = put_square(3, TYPE_BLACK, SIZE_SMALL, DIR_DOWN, 100, 40, 2);
    Square &red = put_square(4, TYPE_RED, SIZE_SMALL, DIR_DOWN, 100, 40, 2);
    for (int f = 0; f < 100; ++f)
        move_ridadiz();
    // Level with the player or at most one step right of / below it, then still.
    for (const Square *s : {&from_right_above, &from_left_below, &level}) {
        EXPECT_GE(s->x - 100, 0);
        EXPECT_LE(s->x - 100, s->speed);
        EXPECT_GE(s->y - 100, 0);
        EXPECT_LE(s->y - 100, s->speed);
        EXPECT_EQ(s->active, 1);
    }
    // From the right, a step that would pass the player is not taken: 101 stays, as 98 would be
    // left of 100. From the left, 97 is still short, so one more step of 4 gives 101.
    EXPECT_EQ(from_right_above.x, 101) << "200 - 33 steps of 3";
    EXPECT_EQ(from_left_below.x, 101) << "9 + 23 steps of 4";
    EXPECT_EQ(level.x, 100) << "level on an axis, it does not move on it";
    EXPECT_EQ(red.active, 0) << "the red square flew on and left";

    const int x = from_right_above.x, y = from_right_above.y;
    move_ridadiz();
    EXPECT_EQ(from_right_above.x, x);
    EXPECT_EQ(from_right_above.y, y);

    powerups[SLOT_MAGNET].active = 0;
    for (int f = 0; f < 100; ++f)
        move_ridadiz();
    // From x 101 leftwards at 3, the 38th step reaches -13, well inside the 100 frames.
    EXPECT_EQ(from_right_above.active, 0) << "once the magnet ends it flies off along its direction";
}

TEST_F(Motion, MagnetSlotMeansNothingOutsideTheExtendedGame)
{
    powerups[SLOT_MAGNET].active = 1;  // never set in the normal game, but harmless
    Square &s = put_square(1, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, 10, 10, 2);
    move_ridadiz();
    EXPECT_EQ(s.x, 12);
    // A pull to a player further right would also give x 12, so the unchanged y is the telling
    // value.
    EXPECT_EQ(s.y, 10);
}
