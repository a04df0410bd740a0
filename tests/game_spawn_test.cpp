// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "core/app.h"
#include "core/assets.h"
#include "game/spawn.h"
#include "game_support.h"

namespace {

// Measures what spawn_square puts on the field: the shares of types, sizes and directions, then
// speeds, start positions, images and the choice of entry. Most tests go through spawn_many, which
// hands each arrival to a lambda that counts or asserts. start_state, run by PlayTest::SetUp and
// again by tests that change the mode, seeds the random numbers with 1234, so the counts repeat
// from run to run. It also resets the game, so power-ups are switched on after it.
class Spawning : public PlayTest {};

// Spawns `wanted` squares into entry 1, freeing it after each, and hands each
// new square to `seen`. Returns how many calls it took.
template <typename F>
int spawn_many(int wanted, F seen)
{
    int calls = 0;
    // Calls that bring nothing are counted too, so wanted / calls gives the spawn rate. The loop
    // ends only once enough squares have arrived, so it needs a state in which entry 1 can be
    // filled.
    for (int got = 0; got < wanted; ++calls) {
        // Emptying entry 1 before the call makes it the lowest free entry, where the newcomer
        // lands. The last square stays active on return.
        ridadiz[1].active = 0;
        spawn_square();
        if (ridadiz[1].active) {
            seen(ridadiz[1]);
            ++got;
        }
    }
    return calls;
}

// Five standard deviations of a proportion measured on n draws: with a fixed
// seed the run is repeatable, and a wrong threshold moves a share by far more.
double tolerance(double p, int n)
{
    // For p = 0.4 and n = 30000 this is about 0.014, so shares from 0.386 to 0.414 pass. The tiny
    // addend keeps the margin above zero when p is 0 or 1.
    return 5.0 * std::sqrt(p * (1.0 - p) / n) + 1e-9;
}

}  // namespace

TEST_F(Spawning, TypeOddsPerMode)
{
    struct Case { Uint8 mode; bool evil; std::map<int, double> odds; };
    // The 0.09 left after types 1 and 2 is split into equal parts, two for type 3 and one for each
    // later type: 2 + 7 = 9 parts in the normal game, 2 + 9 = 11 in the extended one.
    const double n9 = 0.09 / 9, n11 = 0.09 / 11;
    const Case cases[] = {
        {MODE_NORMAL, false, {{1, 0.40}, {2, 0.51}, {3, 2 * n9}, {4, n9}, {5, n9}, {6, n9},
                              {7, n9}, {8, n9}, {9, n9}, {10, n9}}},
        {MODE_NORMAL, true, {{2, 0.91}, {6, 0.09}}},
        {MODE_EXTENDED, false, {{1, 0.40}, {2, 0.51}, {3, 2 * n11}, {4, n11}, {5, n11}, {6, n11},
                                {7, n11}, {8, n11}, {9, n11}, {10, n11}, {11, n11}, {12, n11}}},
        {MODE_TWO_PLAYER, false, {{1, 0.51}, {2, 0.49}}},
        {MODE_THREE_PLAYER, false, {{1, 0.34}, {2, 0.33}, {3, 0.33}}},
    };
    // The rarest share, 0.09 / 11, still gives about 245 squares, with a tolerance of about 78.
    const int n = 30000;
    for (const Case &c : cases) {
        start_state(c.mode);
        powerups[SLOT_EVIL_RIDADIZ].active = c.evil;
        std::map<int, int> counts;
        spawn_many(n, [&](const Square &s) { ++counts[s.type]; });
        for (const auto &[type, count] : counts)
            EXPECT_TRUE(c.odds.count(type)) << "mode " << int(c.mode) << " made type " << type;
        for (const auto &[type, p] : c.odds)
            EXPECT_NEAR(double(counts[type]) / n, p, tolerance(p, n))
                << "mode " << int(c.mode) << " evil " << c.evil << " type " << type;
    }
}

TEST_F(Spawning, RateSizeAndDirectionOdds)
{
    const int n = 30000;
    std::map<int, int> sizes, directions;
    const int calls = spawn_many(n, [&](const Square &s) {
        ++sizes[s.size];
        ++directions[s.direction];
    });
    // Each call is one trial, so the tolerance rests on calls, around 300000, and not on n.
    EXPECT_NEAR(double(n) / calls, 0.10, tolerance(0.10, calls)) << "one frame in ten";
    EXPECT_NEAR(double(sizes[SIZE_SMALL]) / n, 2.0 / 3, tolerance(2.0 / 3, n));
    EXPECT_NEAR(double(sizes[SIZE_MEDIUM]) / n, 1.0 / 3, tolerance(1.0 / 3, n));
    // The lookups above insert both keys, so a size of 2 means no third value turned up. The check
    // on the four directions works the same way.
    EXPECT_EQ(sizes.size(), 2u);
    EXPECT_NEAR(double(directions[DIR_RIGHT]) / n, 0.4, tolerance(0.4, n));
    for (int d : {DIR_LEFT, DIR_DOWN, DIR_UP})
        EXPECT_NEAR(double(directions[d]) / n, 0.2, tolerance(0.2, n)) << d;
    EXPECT_EQ(directions.size(), 4u);
}

TEST_F(Spawning, SpeedsFollowTheSpeedLevel)
{
    struct Case { Uint8 speed_level; std::set<int> speeds; };
    // In these rows the top speed is speed_level - 1, but not under 2: level 4 gives 2 to 3, level
    // 7 gives 2 to 6.
    const Case cases[] = {
        {1, {2}}, {2, {2}}, {3, {2}}, {4, {2, 3}}, {7, {2, 3, 4, 5, 6}},
    };
    for (const Case &c : cases) {
        speed_level = c.speed_level;
        std::set<int> seen;
        spawn_many(400, [&](const Square &s) {
            seen.insert(s.speed);
            EXPECT_EQ(s.saved_speed, s.speed);
        });
        EXPECT_EQ(seen, c.speeds) << "speed_level " << int(c.speed_level);
    }
}

TEST_F(Spawning, SlowingPowerupsMakeNewcomersCrawl)
{
    struct Case { Uint8 mode; int slot; bool crawls; };
    const Case cases[] = {
        {MODE_NORMAL, SLOT_SLOW_DOWN, true},
        {MODE_EXTENDED, SLOT_BULLET_TIME, true},
        // The speed-up leaves newcomers alone; they keep their speed after it.
        {MODE_NORMAL, SLOT_SPEED_UP, false},
        // Slot 3 is the sixth sense in the extended game, not a slow-down.
        {MODE_EXTENDED, SLOT_SIXTH_SENSE, false},
    };
    for (const Case &c : cases) {
        start_state(c.mode);
        // Level 7 brings speeds of 2 to 6, so a crawl at 1 stands apart from every ordinary speed.
        speed_level = 7;
        powerups[c.slot].active = 1;
        spawn_many(200, [&](const Square &s) {
            EXPECT_GE(s.saved_speed, 2);
            EXPECT_EQ(s.speed, c.crawls ? 1 : s.saved_speed) << "mode " << int(c.mode) << " slot " << c.slot;
        });
    }
}

TEST_F(Spawning, StartsJustOffTheEdgeItEntersFrom)
{
    int seen_per_direction[5] = {};
    spawn_many(2000, [&](const Square &s) {
        const int w = s.image->w, h = s.image->h;
        ++seen_per_direction[s.direction];
        switch (s.direction) {
        case DIR_RIGHT:
            // An image 10 wide starts at x = -10 and covers -10 to -1, just out of view.
            EXPECT_EQ(s.x, -w);
            EXPECT_TRUE(s.y >= 1 && s.y <= SCREEN_HEIGHT - h - 1) << s.y;
            break;
        case DIR_LEFT:
            // On this side the left edge of the image lies a full width past the screen edge.
            // Squares moving up start the same way, with h.
            EXPECT_EQ(s.x, SCREEN_WIDTH + w);
            EXPECT_TRUE(s.y >= 1 && s.y <= SCREEN_HEIGHT - h - 1) << s.y;
            break;
        case DIR_DOWN:
            EXPECT_EQ(s.y, -h);
            EXPECT_TRUE(s.x >= 1 && s.x <= SCREEN_WIDTH - w - 1) << s.x;
            break;
        case DIR_UP:
            EXPECT_EQ(s.y, SCREEN_HEIGHT + h);
            EXPECT_TRUE(s.x >= 1 && s.x <= SCREEN_WIDTH - w - 1) << s.x;
            break;
        default:
            ADD_FAILURE() << "direction " << int(s.direction);
        }
    });
    for (int d = 1; d <= 4; ++d)
        EXPECT_GT(seen_per_direction[d], 0) << d;
}

TEST_F(Spawning, SixthSenseSendsRedSquaresAlongItsLines)
{
    start_state(MODE_EXTENDED);
    powerups[SLOT_SIXTH_SENSE].active = 1;
    powerups[SLOT_SIXTH_SENSE].bar_x = 100;
    powerups[SLOT_SIXTH_SENSE].bar_y = 50;
    int red = 0, other_off_line = 0;
    spawn_many(3000, [&](const Square &s) {
        // Small squares sit 2 past the line: with bar_y at 50, a small red one moving sideways has
        // y = 52, a medium one 50.
        const int o = s.size == SIZE_SMALL ? 2 : 0;
        const bool horizontal = s.direction == DIR_RIGHT || s.direction == DIR_LEFT;
        const int across = horizontal ? s.y : s.x;
        const int line = horizontal ? 50 : 100;
        if (s.type == TYPE_RED) {
            ++red;
            EXPECT_EQ(across, line + o) << "direction " << int(s.direction);
        } else if (across != line + o) {
            // Other types may hit the line by chance, so misses are counted here and not asserted
            // one by one.
            ++other_off_line;
        }
    });
    EXPECT_GT(red, 1000);
    EXPECT_GT(other_off_line, 1000) << "other types keep their ordinary places";
}

TEST_F(Spawning, ImagesMatchTypeSizeAndMode)
{
    struct Case { Uint8 mode; Uint8 type; Uint8 size; SDL_Surface **image; };
    const Case cases[] = {
        {MODE_NORMAL, 1, 1, &square_small_black}, {MODE_NORMAL, 1, 2, &square_medium_black},
        {MODE_NORMAL, 2, 1, &square_small_red}, {MODE_NORMAL, 2, 2, &square_medium_red},
        {MODE_NORMAL, 3, 1, &circle_powerup_red}, {MODE_NORMAL, 6, 2, &circle_powerup_red},
        {MODE_NORMAL, 7, 1, &circle_powerup_black}, {MODE_NORMAL, 10, 2, &circle_powerup_black},
        {MODE_EXTENDED, 3, 1, &square_powerup_grow}, {MODE_EXTENDED, 4, 2, &square_powerup_shrink},
        {MODE_EXTENDED, 5, 1, &square_powerup_bonus}, {MODE_EXTENDED, 6, 1, &square_powerup_loose},
        {MODE_EXTENDED, 7, 1, &square_powerup_god}, {MODE_EXTENDED, 8, 1, &square_powerup_bullettime},
        {MODE_EXTENDED, 9, 1, &square_powerup_sixthsense}, {MODE_EXTENDED, 10, 1, &square_powerup_blackout},
        {MODE_EXTENDED, 11, 1, &square_powerup_squaredrop}, {MODE_EXTENDED, 12, 2, &square_powerup_magnet},
        {MODE_THREE_PLAYER, 3, 1, &square_small_green}, {MODE_THREE_PLAYER, 3, 2, &square_medium_green},
        {MODE_TWO_PLAYER, 2, 2, &square_medium_red},
    };
    for (const Case &c : cases) {
        start_state(c.mode);
        bool found = false;
        // The rarest pair, a medium square of one extended power-up type, comes about 8 times in
        // 3000. Without the found flag, a pair that never came would pass unchecked.
        spawn_many(3000, [&](const Square &s) {
            if (s.type == c.type && s.size == c.size) {
                found = true;
                EXPECT_EQ(s.image, *c.image) << "mode " << int(c.mode) << " type " << int(c.type);
            }
        });
        EXPECT_TRUE(found) << "mode " << int(c.mode) << " type " << int(c.type) << " size " << int(c.size);
    }
}

TEST_F(Spawning, FillsTheLowestFreeEntryWithinTheLimit)
{
    regen_limit = 3;
    put_square(1, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, 10, 10);
    ridadiz[2].prior_type = 1;  // left over from an evil-ridadiz spell
    // Stopping at the first arrival keeps entry 3 free for the check below. At one arrival in ten
    // calls, 200 calls without one are next to impossible.
    for (int i = 0; i < 200 && !ridadiz[2].active; ++i)
        spawn_square();
    EXPECT_EQ(ridadiz[2].active, 1);
    EXPECT_EQ(ridadiz[2].prior_type, 0) << "a newcomer starts unmarked";
    EXPECT_EQ(ridadiz[3].active, 0);
    EXPECT_EQ(ridadiz[1].x, 10) << "the busy entry is left alone";

    // Entries 1 to 3 are now all busy, so any further arrival would have to go past the limit.
    put_square(3, TYPE_BLACK, SIZE_SMALL, DIR_RIGHT, 10, 10);
    for (int i = 0; i < 500; ++i)
        spawn_square();
    EXPECT_EQ(ridadiz[4].active, 0) << "nothing beyond regen_limit";
}

TEST_F(Spawning, NothingEntersDuringSquareDrop)
{
    start_state(MODE_EXTENDED);
    powerups[SLOT_SQUARE_DROP].active = 1;
    for (int i = 0; i < 1000; ++i)
        spawn_square();
    for (int i = 1; i <= regen_limit; ++i)
        EXPECT_EQ(ridadiz[i].active, 0) << i;
}
