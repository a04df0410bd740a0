// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The faint squares behind the menus.
#include <gtest/gtest.h>

#include "game/state.h"
#include "screens/menu_ridadiz.h"
#include "screens/title_menu.h"
#include "screens_support.h"

namespace {

using MenuSquaresTest = ScreenTest;

// Checks the small squares that fly behind the menus, either by running the title menu for a few
// hundred frames or by calling spawn_menu_ridadiz directly. The tests then read the global ridadiz
// array, whose menu entries run from 1 to regen_limit, so a test sets that limit before it spawns.
// Image checks compare pointers: a menu square has to use a surface of its own, because its alpha
// setting would otherwise show on play's squares too. The last test draws one square over white
// and reads the pixels back.
bool is_play_image(const SDL_Surface *image)
{
    for (const SDL_Surface *play : {square_small_black, square_medium_black, square_small_red, square_medium_red})
        if (image == play)
            return true;
    return false;
}

}  // namespace

TEST_F(MenuSquaresTest, TitleMenuSquaresAreTranslucentCopiesNeverPlaysImages)
{
    // Escape in frame 300 ends the menu; the limit of 400 turns a menu that ignores it into a
    // failure instead of an endless run.
    harness::press_key(300, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_title_menu, 400));
    EXPECT_EQ(regen_limit, MENU_SQUARE_LIMIT);
    int active = 0;
    for (int i = 1; i <= MENU_SQUARE_LIMIT; ++i) {
        const Square &s = ridadiz[i];
        if (!s.active)
            continue;
        ++active;
        ASSERT_NE(s.image, nullptr);
        EXPECT_FALSE(is_play_image(s.image)) << i;
        EXPECT_TRUE(s.image->flags & SDL_SRCALPHA) << i;
        EXPECT_EQ(s.image->format->alpha, 64) << i;
        EXPECT_TRUE(s.type == 1 || s.type == 2) << i;
        EXPECT_TRUE(s.size == SIZE_SMALL || s.size == SIZE_MEDIUM) << i;
        EXPECT_EQ(s.image->w, s.size == SIZE_SMALL ? square_small_black->w : square_medium_black->w);
        EXPECT_TRUE(s.speed >= 1 && s.speed <= 3) << i;
    }
    EXPECT_GT(active, 3) << "three hundred frames start about thirty squares";
    for (int i = MENU_SQUARE_LIMIT + 1; i < SQUARE_COUNT; ++i)
        EXPECT_EQ(ridadiz[i].active, 0) << i;
    for (const SDL_Surface *play : {square_small_black, square_medium_black, square_small_red, square_medium_red})
        EXPECT_FALSE(play->flags & SDL_SRCALPHA) << "play's squares stay opaque";
}

TEST_F(MenuSquaresTest, SquaresStartJustOutsideTheirEdge)
{
    // Many more attempts than entries, so that squares from all four edges turn up among those
    // checked.
    regen_limit = 200;
    for (int n = 0; n < 3000; ++n)
        spawn_menu_ridadiz();
    // Directions run from 1 to 4 and index this array directly; slot 0 has no direction.
    int seen[5] = {};
    for (int i = 1; i <= regen_limit; ++i) {
        const Square &s = ridadiz[i];
        if (!s.active)
            continue;
        const int w = s.image->w, h = s.image->h;
        ++seen[s.direction];
        switch (s.direction) {
        // At x = -w the right edge of the square touches column 0, so nothing of it shows yet. The
        // left-going case starts a full width beyond the far edge: a 16 pixel square on a 320
        // pixel screen starts at 336.
        case DIR_RIGHT: EXPECT_EQ(s.x, -w); EXPECT_TRUE(s.y >= 1 && s.y < SCREEN_HEIGHT - h); break;
        case DIR_LEFT: EXPECT_EQ(s.x, SCREEN_WIDTH + w); EXPECT_TRUE(s.y >= 1 && s.y < SCREEN_HEIGHT - h); break;
        case DIR_DOWN: EXPECT_EQ(s.y, -h); EXPECT_TRUE(s.x >= 1 && s.x < SCREEN_WIDTH - w); break;
        case DIR_UP: EXPECT_EQ(s.y, SCREEN_HEIGHT + h); EXPECT_TRUE(s.x >= 1 && s.x < SCREEN_WIDTH - w); break;
        default: ADD_FAILURE() << "direction " << int(s.direction);
        }
    }
    for (int d = 1; d <= 4; ++d)
        EXPECT_GT(seen[d], 0) << "direction " << d;
}

TEST_F(MenuSquaresTest, NoSquareStartsWhileAllEntriesFly)
{
    regen_limit = MENU_SQUARE_LIMIT;
    // Each entry gets an x of its own, 1001 and up, so a spawn that reuses a flying entry shows as
    // a changed x.
    for (int i = 1; i <= MENU_SQUARE_LIMIT; ++i) {
        ridadiz[i].active = 1;
        ridadiz[i].x = 1000 + i;
    }
    for (int n = 0; n < 500; ++n)
        spawn_menu_ridadiz();
    for (int i = 1; i <= MENU_SQUARE_LIMIT; ++i)
        EXPECT_EQ(ridadiz[i].x, 1000 + i) << "entry " << i << " was taken again";
    EXPECT_EQ(ridadiz[MENU_SQUARE_LIMIT + 1].active, 0);
}

TEST_F(MenuSquaresTest, SquaresAreDrawnFaintly)
{
    regen_limit = 200;
    for (int n = 0; n < 300; ++n)
        spawn_menu_ridadiz();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    // Placed by hand so that (104, 104) falls inside the square and (99, 99) just outside its
    // corner.
    Square &s = ridadiz[1];
    ASSERT_EQ(s.active, 1);
    s.x = 100;
    s.y = 100;
    regen_limit = 1;
    draw_menu_ridadiz();
    const harness::Rgb c = harness::pixel(screen, 104, 104);
    // A quarter of the square's colour over white.
    EXPECT_GT(c.r, 180);
    // Alpha 64 of 255 leaves about 191 of white's 255 under a black square, which passes both
    // bounds; an opaque one would give 0 and a missing one 255.
    EXPECT_LT(c.g, 250);
    EXPECT_FALSE(harness::pixel(screen, 99, 99) == c);
}
