// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A frame of each mode with every kind that can fly in it, drawn by play's
// own drawing, for tests/colour_vision_test.py to show as people with each
// colour vision see it (build/tests/test-pictures/colour-vision-*).

#include <gtest/gtest.h>

#include <string>

#include "core/app.h"
#include "core/assets.h"
#include "game/hud.h"
#include "game/objects.h"
#include "game_support.h"
#include "harness/harness.h"

namespace {

class ColourVisionFrames : public PlayTest {};

struct Kind { Uint8 type, size; };

// Lays the kinds out in rows across the playfield, away from the players'
// start places, and draws one frame as play would.
void draw_frame(Uint8 mode, std::initializer_list<Kind> kinds, const std::string &name)
{
    start_state(mode);
    int i = 1, x = 16, y = 24;
    for (const Kind &k : kinds) {
        put_square(i++, k.type, k.size, DIR_RIGHT, x, y);
        x += 30;
        if (x > 290) {
            x = 16;
            y += 150;
        }
    }
    regen_limit = i - 1;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    draw_hud();
    draw_game_objects();
    harness::save_picture(screen, "colour-vision-" + name);
}

}  // namespace

TEST_F(ColourVisionFrames, EveryKindInEveryMode)
{
    draw_frame(MODE_NORMAL,
               {{TYPE_BLACK, SIZE_SMALL}, {TYPE_RED, SIZE_SMALL}, {TYPE_BLACK, SIZE_MEDIUM},
                {TYPE_RED, SIZE_MEDIUM}, {CIRCLE_BONUS, SIZE_MEDIUM}, {CIRCLE_SPEED_UP, SIZE_MEDIUM},
                {TYPE_RED, SIZE_SMALL}, {TYPE_BLACK, SIZE_SMALL}, {TYPE_RED, SIZE_MEDIUM}},
               "normal");
    draw_frame(MODE_EXTENDED,
               {{TYPE_BLACK, SIZE_SMALL}, {TYPE_RED, SIZE_MEDIUM}, {POWERUP_GROW, 1}, {POWERUP_SHRINK, 1},
                {POWERUP_BONUS, 1}, {POWERUP_LOSE_POINTS, 1}, {POWERUP_GOD_MODE, 1},
                {POWERUP_BULLET_TIME, 1}, {POWERUP_SIXTH_SENSE, 1}, {POWERUP_BLACKOUT, 1},
                {POWERUP_SQUARE_DROP, 1}, {POWERUP_MAGNET, 1}, {TYPE_RED, SIZE_SMALL},
                {TYPE_BLACK, SIZE_MEDIUM}},
               "extended");
    draw_frame(MODE_TWO_PLAYER,
               {{TYPE_BLACK, SIZE_SMALL}, {TYPE_RED, SIZE_SMALL}, {TYPE_BLACK, SIZE_MEDIUM},
                {TYPE_RED, SIZE_MEDIUM}, {TYPE_RED, SIZE_SMALL}, {TYPE_BLACK, SIZE_MEDIUM}},
               "two-player");
    draw_frame(MODE_THREE_PLAYER,
               {{TYPE_BLACK, SIZE_SMALL}, {TYPE_RED, SIZE_SMALL}, {TYPE_GREEN, SIZE_SMALL},
                {TYPE_BLACK, SIZE_MEDIUM}, {TYPE_RED, SIZE_MEDIUM}, {TYPE_GREEN, SIZE_MEDIUM}},
               "three-player");
    // Each player is drawn in its own image over the playfield.
    EXPECT_TRUE(harness::pixel(screen, players[3].x + 8, players[3].y + 8) ==
                harness::pixel(player3_medium, 8, 8));
}
