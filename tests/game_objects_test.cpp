// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/assets.h"
#include "game/objects.h"
#include "game_support.h"
#include "harness/harness.h"

namespace {

// Checks what draw_game_objects paints by reading single screen pixels and comparing them with the
// expected sprite or with plain white. The fixture whitens the screen after the base set-up, and a
// test that calls start_state whitens it again, so a white pixel means nothing was drawn there.
// The last test leaves drawing aside and checks how far clear_game_objects reaches in the shared
// tables.
class Objects : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    }
};

const harness::Rgb WHITE = {255, 255, 255};

harness::Rgb colour_of(SDL_Surface *image)
{
    return harness::pixel(image, image->w / 2, image->h / 2);
}

}  // namespace

TEST_F(Objects, PlayersCoverSquaresAndLaterSquaresCoverEarlier)
{
    start_state(MODE_THREE_PLAYER);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    put_square(1, TYPE_RED, SIZE_MEDIUM, DIR_RIGHT, 20, 20);
    put_square(2, TYPE_GREEN, SIZE_MEDIUM, DIR_RIGHT, 28, 20);  // over the right half of 1
    put_square(3, TYPE_GREEN, SIZE_MEDIUM, DIR_RIGHT, 73, 112);  // under player 1
    put_square(4, TYPE_BLACK, SIZE_MEDIUM, DIR_RIGHT, 150, 112); // under player 3 (green)
    put_square(5, TYPE_RED, SIZE_MEDIUM, DIR_RIGHT, 60, 60).active = 0;
    put_square(6, TYPE_RED, SIZE_MEDIUM, DIR_RIGHT, 90, 60);  // beyond regen_limit
    draw_game_objects();
    // Entry 1 covers x 20 to 35 and entry 2 begins at 28, so x 24 shows entry 1 alone, 4 in and 8
    // down from its corner.
    EXPECT_TRUE(harness::pixel(screen, 24, 28) == harness::pixel(square_medium_red, 4, 8));
    EXPECT_TRUE(harness::pixel(screen, 40, 28) == colour_of(square_medium_green));
    EXPECT_TRUE(harness::pixel(screen, 81, 120) == colour_of(player1_medium)) << "player 1";
    EXPECT_TRUE(harness::pixel(screen, 241, 120) == colour_of(player2_medium)) << "player 2";
    EXPECT_TRUE(harness::pixel(screen, 158, 120) == colour_of(player3_medium)) << "player 3";
    EXPECT_TRUE(harness::pixel(screen, 68, 68) == WHITE) << "a free entry is not drawn";
    EXPECT_TRUE(harness::pixel(screen, 98, 68) == WHITE) << "nor one beyond the limit";
}

TEST_F(Objects, OnlyTheModesPlayersAreDrawn)
{
    struct Case { Uint8 mode; bool second, third; };
    const Case cases[] = {
        {MODE_NORMAL, false, false}, {MODE_EXTENDED, false, false},
        {MODE_TWO_PLAYER, true, false}, {MODE_THREE_PLAYER, true, true},
    };
    for (const Case &c : cases) {
        start_state(c.mode);
        // A single player starts at x 152 and, 16 wide, would cover the sample at x 158 meant for
        // player 3. Each sample lies 8 pixels in from a corner set here.
        players[1].x = 10;  // out of the others' way
        players[2].x = 233;
        players[3].x = 150;
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        draw_game_objects();
        EXPECT_FALSE(harness::pixel(screen, 18, 120) == WHITE);
        EXPECT_EQ(harness::pixel(screen, 241, 120) == WHITE, !c.second) << "mode " << int(c.mode);
        EXPECT_EQ(harness::pixel(screen, 158, 120) == WHITE, !c.third) << "mode " << int(c.mode);
    }
}

TEST_F(Objects, ClearFreesTheFirstHundredSquaresAndEverySlot)
{
    // One entry past the hundred is set too, to pin the upper bound: entry 101 survives the clear.
    for (int i = 1; i <= 101; ++i)
        ridadiz[i].active = 1;
    for (PowerupSlot &p : powerups)
        p.active = 1;
    clear_game_objects();
    for (int i = 1; i <= 100; ++i)
        ASSERT_EQ(ridadiz[i].active, 0) << i;
    EXPECT_EQ(ridadiz[101].active, 1);
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(powerups[s].active, 0) << s;
}
