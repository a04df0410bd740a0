// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "core/assets.h"
#include "core/draw.h"
#include "harness/fixture.h"
#include "harness/harness.h"

namespace {

// Draws text, numbers and image regions onto white 320x240 canvases and judges the result by its
// ink, meaning the pixels that are no longer white. Some tests bound where the ink lies. Others
// draw the same content a second way and require equal pixels, so they need no stored reference
// images. The box's edges are inclusive and start inverted, so the first inked pixel sets all four
// and a right edge still at -1 means nothing was drawn.
struct Box { int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; bool empty() const { return right < 0; } };

// The caller owns the surface and frees it.
SDL_Surface *white_canvas()
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xf800, 0x07e0, 0x001f, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 255));
    return s;
}

// Any colour but pure white counts, so faint antialiased edges widen the box too.
Box ink(SDL_Surface *s)
{
    Box b;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (!(harness::pixel(s, x, y) == harness::Rgb{255, 255, 255})) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Walks the size of the first surface, so the second must be at least as large.
bool same_pixels(SDL_Surface *a, SDL_Surface *b)
{
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (!(harness::pixel(a, x, y) == harness::pixel(b, x, y)))
                return false;
    return true;
}

class DrawText : public GameFixture {};

}  // namespace

TEST_F(DrawText, LeftAlignedTextStartsAtThePoint)
{
    SDL_Surface *s = white_canvas();
    draw_text(s, "PLAY", font_menu21, 30, 100, 160, 160, 160, TEXT_LEFT);
    Box b = ink(s);
    // Stops here on a blank canvas, as the box's left edge would still be 1 << 30 and the pixel
    // read below would fall far outside the surface.
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.left, 30);
    // Leaves up to three blank columns before the first glyph's ink.
    EXPECT_LE(b.left, 33);
    EXPECT_GE(b.top, 100);
    EXPECT_LE(b.bottom, 100 + TTF_FontHeight(font_menu21));
    EXPECT_TRUE(harness::pixel(s, b.left + 1, (b.top + b.bottom) / 2).r < 255);
    SDL_FreeSurface(s);
}

// Each case pairs a mode with the left-aligned point it must equal. Horizontal centring and right
// alignment ignore x (4 and 77 here), while full centring adds x and y to the centred position: a
// text 100 wide at x -30 starts at -30 + (320 - 100) / 2 = 80.
TEST_F(DrawText, PlacementModesMatchTheLeftAlignedTextMoved)
{
    int tw = 0, th = 0;
    TTF_SizeText(font_menu42, "TESSEL", &tw, &th);
    struct Case { Uint8 mode; int x, y; int left_x, left_y; };
    const Case cases[] = {
        {TEXT_HCENTER, 4, 5, (320 - tw) / 2, 5},
        {TEXT_RIGHT, 77, 9, 320 - tw, 9},
        {TEXT_CENTER, 0, 0, (320 - tw) / 2, (240 - th) / 2},
        {TEXT_CENTER, 0, 20, (320 - tw) / 2, 20 + (240 - th) / 2},
        {TEXT_CENTER, -30, 10, -30 + (320 - tw) / 2, 10 + (240 - th) / 2},
    };
    for (const Case &c : cases) {
        SDL_Surface *moded = white_canvas(), *left = white_canvas();
        draw_text(moded, "TESSEL", font_menu42, c.x, c.y, 90, 90, 90, c.mode);
        draw_text(left, "TESSEL", font_menu42, c.left_x, c.left_y, 90, 90, 90, TEXT_LEFT);
        // Two blank canvases would also match, so the text must have left ink.
        EXPECT_FALSE(ink(moded).empty());
        EXPECT_TRUE(same_pixels(moded, left)) << "mode " << int(c.mode) << " at " << c.x << "," << c.y;
        SDL_FreeSurface(moded);
        SDL_FreeSurface(left);
    }
}

TEST_F(DrawText, RotatedModesStandTheTextUpAtThePoint)
{
    for (Uint8 mode : {TEXT_ROT270, TEXT_ROT90}) {
        SDL_Surface *s = white_canvas();
        draw_text(s, "HIGHSCORES", font_menu21, 30, 20, 0, 0, 0, mode);
        Box b = ink(s);
        ASSERT_FALSE(b.empty());
        EXPECT_GT(b.bottom - b.top, 2 * (b.right - b.left)) << "taller than wide";
        EXPECT_GE(b.left, 30);
        EXPECT_GE(b.top, 20);
        // With the lower bounds above, the ink must start within six pixels of the point on both
        // axes.
        EXPECT_LE(b.left, 36);
        EXPECT_LE(b.top, 26);
        SDL_FreeSurface(s);
    }
}

TEST_F(DrawText, EmptyTextAndUnknownModesDrawNothing)
{
    SDL_Surface *s = white_canvas();
    for (Uint8 mode = 0; mode <= 5; ++mode)
        draw_text(s, "", font_menu21, 10, 10, 0, 0, 0, mode);
    // 6 and 200 lie just past and far past the modes looped over above.
    draw_text(s, "TESSEL", font_menu21, 10, 10, 0, 0, 0, 6);
    draw_text(s, "TESSEL", font_menu21, 10, 10, 0, 0, 0, 200);
    EXPECT_TRUE(ink(s).empty());
    SDL_FreeSurface(s);
}

TEST_F(DrawText, NumbersAreDecimalAndLeftAligned)
{
    SDL_Surface *number = white_canvas(), *text = white_canvas();
    draw_number(number, -1234, font_arial12, 40, 50, 0, 0, 0);
    draw_text(text, "-1234", font_arial12, 40, 50, 0, 0, 0, TEXT_LEFT);
    EXPECT_TRUE(same_pixels(number, text));
    EXPECT_FALSE(ink(number).empty());
    SDL_FreeSurface(number);
    SDL_FreeSurface(text);
}

TEST_F(DrawText, BlitRegionCopiesOnlyWhatTheSourceHas)
{
    SDL_Surface *s = white_canvas();
    // 16 pixels of a 12-pixel square: only its 12 columns are drawn.
    blit_region(square_small_black, s, 0, 0, 100, 100, 16, 16);
    Box b = ink(s);
    EXPECT_EQ(b.left, 100);
    // Edges are inclusive: 100 + 12 - 1 = 111, where a full 16 columns would reach 115.
    EXPECT_EQ(b.right, 111);
    EXPECT_EQ(b.bottom, 111);
    SDL_FreeSurface(s);
}
