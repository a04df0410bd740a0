// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <map>

#include "core/collide.h"
#include "core/random.h"

TEST(RandomHelpers, SmallArgumentsGiveTheLowestValue)
{
    seed_random_numbers(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(random_at_least_1(1), 1);
        EXPECT_EQ(random_at_least_2(1), 2);
        EXPECT_EQ(random_at_least_2(2), 2);
        // The remainders of 3 are 0, 1 and 2, and all of them come out as 2, so 3 still leaves no
        // choice.
        EXPECT_EQ(random_at_least_2(3), 2);
        // Zero and negative arguments must get the lowest value without a division, as a remainder
        // by zero is undefined.
        EXPECT_EQ(random_at_least_1(0), 1);
        EXPECT_EQ(random_at_least_1(-5), 1);
        EXPECT_EQ(random_at_least_2(0), 2);
        EXPECT_EQ(random_at_least_2(-5), 2);
    }
}

TEST(RandomHelpers, LowestValueAbsorbsTheSmallRemainders)
{
    // 1 takes the remainders 0 and 1; 2 takes 0, 1 and 2.
    seed_random_numbers(12345);
    // The seed is fixed, so a run repeats exactly. With this many draws the chance spread of a
    // share is about 0.001, far inside the 0.01 allowed.
    const int draws = 200000;
    std::map<int, int> ones, twos;
    for (int i = 0; i < draws; ++i) {
        ++ones[random_at_least_1(10)];
        ++twos[random_at_least_2(7)];
    }
    // A map keeps its keys sorted, so its ends are the lowest and highest values drawn; the
    // argument itself, 10, never comes up. Look before indexing below, which would add any missing
    // key.
    EXPECT_EQ(ones.begin()->first, 1);
    EXPECT_EQ(ones.rbegin()->first, 9);
    EXPECT_NEAR(ones[1] / double(draws), 0.2, 0.01);
    for (int v = 2; v <= 9; ++v)
        EXPECT_NEAR(ones[v] / double(draws), 0.1, 0.01) << v;
    EXPECT_EQ(twos.begin()->first, 2);
    EXPECT_EQ(twos.rbegin()->first, 6);
    // Three of the seven remainders (0, 1 and 2) give 2, and each higher value has one.
    EXPECT_NEAR(twos[2] / double(draws), 3.0 / 7, 0.01);
    for (int v = 3; v <= 6; ++v)
        EXPECT_NEAR(twos[v] / double(draws), 1.0 / 7, 0.01) << v;
}

namespace {

// Only the size is set and there are no pixels, so these boxes suit code that reads nothing but w
// and h.
SDL_Surface make_box(int w, int h)
{
    SDL_Surface s{};
    s.w = w;
    s.h = h;
    return s;
}

}  // namespace

TEST(BoxesTouch, EdgesAreInclusive)
{
    const SDL_Surface a = make_box(16, 16), b = make_box(16, 16);
    struct Case { int bx, by; bool touch; };
    // Box a covers 0 to 15, so a box at 16 shares no pixel with it but still counts as touching;
    // at 17 there is a gap of one. Both axes must touch: (17, 16) fails on x alone.
    const Case cases[] = {
        {16, 0, true},  {17, 0, false}, {-16, 0, true}, {-17, 0, false},
        {0, 16, true},  {0, 17, false}, {0, -16, true}, {0, -17, false},
        {16, 16, true}, {17, 16, false}, {-16, -16, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(boxes_touch(&a, 0, 0, &b, c.bx, c.by), c.touch) << c.bx << "," << c.by;
}

TEST(BoxesTouch, DifferentSizesAndContainment)
{
    const SDL_Surface big = make_box(24, 24), small = make_box(12, 12);
    EXPECT_TRUE(boxes_touch(&big, 100, 100, &small, 106, 106));  // inside
    EXPECT_TRUE(boxes_touch(&small, 106, 106, &big, 100, 100));
    // The reach is the width of whichever box is on the left: 100 + 24 = 124 here, and 88 + 12 =
    // 100 for the small one below.
    EXPECT_TRUE(boxes_touch(&big, 100, 100, &small, 124, 100));  // adjacent on the right
    EXPECT_FALSE(boxes_touch(&big, 100, 100, &small, 125, 100));
    EXPECT_TRUE(boxes_touch(&big, 100, 100, &small, 88, 100));   // adjacent on the left
    EXPECT_FALSE(boxes_touch(&big, 100, 100, &small, 87, 100));
}
