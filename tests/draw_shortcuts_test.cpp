// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The cheaper ways some images are drawn must draw exactly what the plain way
// draws: the spinning cursor turned from its kept 32-bit copy, and the timer
// bars and banner cut from the run-length coded bars image.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_rotozoom.h>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "screens/menu_cursor.h"

namespace {

bool same_pixels(SDL_Surface *a, SDL_Surface *b)
{
    if (a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel)
        return false;
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    bool same = true;
    const int row_bytes = a->w * a->format->BytesPerPixel;
    for (int y = 0; same && y < a->h; ++y)
        same = std::memcmp(static_cast<Uint8 *>(a->pixels) + y * a->pitch,
                           static_cast<Uint8 *>(b->pixels) + y * b->pitch, row_bytes) == 0;
    SDL_UnlockSurface(b);
    SDL_UnlockSurface(a);
    return same;
}

bool same_layout(const SDL_PixelFormat *a, const SDL_PixelFormat *b)
{
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

class DrawShortcuts : public GameFixture {};

}  // namespace

TEST_F(DrawShortcuts, CursorCopyTurnsAndDrawsLikeTheCatalogueImageAtEveryAngle)
{
    SDL_Surface *kept = cursor_image();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->format->BitsPerPixel, 32);  // the copy is what is turned, not the original
    EXPECT_EQ(cursor_image(), kept);            // made once, not every frame

    // The menu's angles run 0, 1, ... 89.
    for (int angle = 0; angle < 90; ++angle) {
        SDL_Surface *ours = rotozoomSurface(kept, angle, 1.0, 1);
        SDL_Surface *plain = rotozoomSurface(square_medium_black, angle, 1.0, 1);
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_TRUE(same_layout(ours->format, plain->format)) << "angle " << angle;
        EXPECT_TRUE(same_pixels(ours, plain)) << "angle " << angle;

        // Drawn as the menu draws it, over a busy background.
        SDL_Surface *on_ours = harness::patterned_canvas(screen);
        SDL_Surface *on_plain = harness::patterned_canvas(screen);
        SDL_Rect at = {5, 100, 0, 0}, again = at;
        SDL_BlitSurface(ours, nullptr, on_ours, &at);
        SDL_BlitSurface(plain, nullptr, on_plain, &again);
        EXPECT_TRUE(same_pixels(on_ours, on_plain)) << "angle " << angle;

        for (SDL_Surface *s : {ours, plain, on_ours, on_plain})
            SDL_FreeSurface(s);
    }
}

TEST_F(DrawShortcuts, MissingCatalogueImageLeavesNoCursorToTurn)
{
    SDL_Surface *image = square_medium_black;
    free_cursor_image();
    square_medium_black = nullptr;
    EXPECT_EQ(cursor_image(), nullptr);
    square_medium_black = image;
    EXPECT_NE(cursor_image(), nullptr);
}

TEST_F(DrawShortcuts, RunLengthBarsDrawLikeAPlainColourKey)
{
    SDL_Surface *raw = IMG_Load("tessel/gfx/bars.png");
    ASSERT_NE(raw, nullptr);
    SDL_Surface *plain = SDL_ConvertSurface(raw, screen->format, SDL_SWSURFACE);
    SDL_FreeSurface(raw);
    ASSERT_NE(plain, nullptr);
    SDL_SetColorKey(plain, SDL_SRCCOLORKEY, SDL_MapRGB(plain->format, 255, 0, 255));

    // Every strip play and the banner cut from the image: the bar frame, the
    // fills of each slot, the banner background.
    struct Strip { int y, w, h; };
    const Strip strips[] = {{0, 102, 4}, {4, 100, 2}, {6, 100, 2}, {8, 100, 2},
                            {10, 100, 2}, {14, 100, 2}, {16, 100, 20}};
    // In the open, and cut by each edge as the rising banner and the bars are.
    const SDL_Rect places[] = {{109, 100, 0, 0}, {0, 230, 0, 0}, {-30, 50, 0, 0}, {250, -3, 0, 0}};
    for (const Strip &strip : strips)
        for (const SDL_Rect &place : places) {
            SDL_Surface *ours = harness::patterned_canvas(screen);
            SDL_Surface *theirs = harness::patterned_canvas(screen);
            blit_region(bars, ours, 0, strip.y, place.x, place.y, strip.w, strip.h);
            blit_region(plain, theirs, 0, strip.y, place.x, place.y, strip.w, strip.h);
            EXPECT_TRUE(same_pixels(ours, theirs))
                << "strip at y " << strip.y << " drawn at " << place.x << "," << place.y;
            SDL_FreeSurface(ours);
            SDL_FreeSurface(theirs);
        }
    // The blits above went the run-length way.
    EXPECT_TRUE(bars->flags & SDL_RLEACCEL);
    SDL_FreeSurface(plain);
}
