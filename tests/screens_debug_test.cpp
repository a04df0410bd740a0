// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The debug screens: their pages, their texts and the unbounded menu row.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/input.h"
#include "core/pad_layout.h"
#include "game/state.h"
#include "screens/debug_screens.h"
#include "screens/title_menu.h"
#include "screens_support.h"

namespace {

class DebugScreensTest : public ScreenTest {
protected:
    // Copies of the frames presented at the given frame numbers.
    void keep_frames(std::initializer_list<int> wanted)
    {
        std::vector<int> frames(wanted);
        harness::on_flip([this, frames](int frame, SDL_Surface *shown) {
            for (int f : frames)
                if (f == frame)
                    kept[frame] = SDL_ConvertSurface(shown, shown->format, SDL_SWSURFACE);
        });
    }
    void TearDown() override
    {
        for (auto &k : kept)
            SDL_FreeSurface(k.second);
        ScreenTest::TearDown();
    }
    std::map<int, SDL_Surface *> kept;
};

// The debug pages are black text on plain white: every pixel the line inks
// when drawn alone on white must be at least as dark on the page (the lines
// stand so close that a descender may darken the line below).
bool black_text(SDL_Surface *s, const char *text, int x, int y, Uint8 mode = TEXT_LEFT)
{
    int w = 0, h = 0;
    if (!s || TTF_SizeText(font_arial12, text, &w, &h) != 0)
        return false;
    SDL_Surface *alone = SDL_ConvertSurface(s, s->format, SDL_SWSURFACE);
    SDL_FillRect(alone, nullptr, SDL_MapRGB(alone->format, 255, 255, 255));
    draw_text(alone, text, font_arial12, x, y, 0, 0, 0, mode);
    if (mode == TEXT_HCENTER)
        x = (s->w - w) / 2;
    const harness::Rgb white = harness::pixel(alone, s->w - 1, s->h - 1);
    bool same = true;
    int inked = 0;
    for (int j = y; j < y + h && j < s->h && same; ++j)
        for (int i = x; i < x + w && i < s->w && same; ++i) {
            const harness::Rgb want = harness::pixel(alone, i, j);
            if (want == white)
                continue;
            ++inked;
            const harness::Rgb got = harness::pixel(s, i, j);
            same = got.r <= want.r && got.g <= want.g && got.b <= want.b;
        }
    SDL_FreeSurface(alone);
    return same && inked > 0;
}

int marked_row(SDL_Surface *s)
{
    int row = 0;
    for (int r = 1; r <= 3; ++r)
        if (black_text(s, ">", 0, 10 * r))
            row = row ? -1 : r;
    return row;
}

}  // namespace

TEST_F(DebugScreensTest, MenuRowIsUnboundedAndBackReturnsToRowOne)
{
    keep_frames({2, 13, 17, 21, 25, 29, 33, 41, 49});
    harness::press_key(2, SDLK_DOWN);
    harness::press_button(6, BUTTON_DOWN);
    harness::press_key(10, SDLK_DOWN);   // row 4: no mark
    harness::tap(12, 10, 30);            // the pointer does nothing here
    harness::press_key(14, SDLK_d);      // and Select opens nothing
    harness::press_button(18, BUTTON_UP);
    harness::press_button(22, BUTTON_B); // row 3: power-up status
    harness::press_key(26, SDLK_s);
    harness::press_key(30, SDLK_d);      // row 1 again: game status
    harness::press_key(34, SDLK_UP);     // moves the row even here
    harness::press_button(38, BUTTON_X);
    harness::press_key(42, SDLK_DOWN);
    harness::press_key(46, SDLK_RETURN); // square status
    harness::press_key(50, SDLK_s);
    harness::press_key(54, SDLK_s);
    ASSERT_TRUE(returns_within(run_debug_screens, 80));
    EXPECT_LE(harness::frames(), 56);

    EXPECT_TRUE(black_text(kept[2], "Debug Menu", 0, 0, TEXT_HCENTER));
    EXPECT_TRUE(black_text(kept[2], "Ridadiz Status", 10, 20));
    EXPECT_EQ(marked_row(kept[2]), 1);
    EXPECT_EQ(marked_row(kept[13]), 0);
    EXPECT_TRUE(black_text(kept[17], "Debug Menu", 0, 0, TEXT_HCENTER));
    EXPECT_EQ(marked_row(kept[17]), 0);
    EXPECT_EQ(marked_row(kept[21]), 3);
    EXPECT_TRUE(black_text(kept[25], "Powerup Status", 0, 0, TEXT_HCENTER));
    EXPECT_EQ(marked_row(kept[29]), 1);
    EXPECT_TRUE(black_text(kept[33], "Game Status", 0, 0, TEXT_HCENTER));
    EXPECT_EQ(marked_row(kept[41]), 1);
    EXPECT_TRUE(black_text(kept[49], "Square Status", 0, 0, TEXT_HCENTER));
}

TEST_F(DebugScreensTest, StatusPagesPrintTheGameState)
{
    ridadiz_collected = 12;
    score = -50;
    level = 1;
    players[1].x = 33;
    players[1].y = 44;
    players[1].size = 3;
    regen_limit = 7;
    Square &s = ridadiz[3];
    s.active = 0;
    s.type = 2;
    s.size = 1;
    s.saved_speed = 4;
    s.speed = 3;
    s.x = -5;
    s.y = 17;
    s.direction = 2;
    ridadiz[20].active = 1;
    powerups[2].active = 1;
    powerups[2].counter = 58;

    keep_frames({6, 20, 38});
    harness::press_key(2, SDLK_d);
    harness::press_key(8, SDLK_s);
    harness::press_key(10, SDLK_DOWN);
    harness::press_key(14, SDLK_d);
    harness::press_key(22, SDLK_s);
    harness::press_key(26, SDLK_DOWN);
    harness::press_key(28, SDLK_DOWN);
    harness::press_key(32, SDLK_d);
    harness::press_key(40, SDLK_s);
    harness::press_key(44, SDLK_s);
    ASSERT_TRUE(returns_within(run_debug_screens, 60));

    SDL_Surface *game = kept[6];
    EXPECT_TRUE(black_text(game, "Ridadiz: 12", 0, 10));
    EXPECT_TRUE(black_text(game, "Score: -50", 0, 20));
    EXPECT_TRUE(black_text(game, "Level: 1", 0, 30));
    EXPECT_TRUE(black_text(game, "LocXY: 33,44", 0, 40));
    EXPECT_TRUE(black_text(game, "Size: 3", 0, 50));
    EXPECT_TRUE(black_text(game, "Regen Limit: 7", 0, 60));

    SDL_Surface *squares = kept[20];
    EXPECT_TRUE(black_text(squares, "# | A | T | S | O | S | X | Y | T", 0, 10));
    EXPECT_TRUE(black_text(squares, "3 | N | 2 | 1 | 4 | 3 | -5 | 17 | 2", 0, 40));
    EXPECT_FALSE(black_text(squares, "3 | Y | 2 | 1 | 4 | 3 | -5 | 17 | 2", 0, 40));
    EXPECT_TRUE(black_text(squares, "20 | Y | 0 | 0 | 0 | 0 | 0 | 0 | 0", 0, 210));
    harness::save_picture(squares, "debug-squares");

    SDL_Surface *slots = kept[38];
    harness::save_picture(slots, "debug-powerups");
    EXPECT_TRUE(black_text(slots, "Powerup 1: Inactive. Counter=0", 10, 20));
    EXPECT_TRUE(black_text(slots, "Powerup 2: Active. Counter=58", 10, 30));
    EXPECT_FALSE(black_text(slots, "Powerup 2: Active. Counter=56", 10, 30));
    EXPECT_TRUE(black_text(slots, "Powerup 6: Inactive. Counter=0", 10, 70));
}

TEST_F(DebugScreensTest, TitleMenuKeyAOpensThemAndTakesTheNextPressAtOnce)
{
    // Key a is read in title frame 2; the debug screens leave on key s in
    // their fourth frame (presented as frame 6). The title menu's very next
    // frame takes a press again.
    struct Case { int down_at; int row; };
    const Case cases[] = {{7, 2}, {8, 2}, {14, 2}};
    for (const Case &c : cases) {
        fresh_run();
        watch_cursor(rows_from_100(6));
        harness::at(2, harness::key_down(SDLK_a));
        harness::at(5, harness::key_down(SDLK_s));
        harness::at(6, harness::key_up(SDLK_a));
        harness::at(c.down_at, harness::key_down(SDLK_DOWN));
        harness::at(30, harness::key_down(SDLK_ESCAPE));
        ASSERT_TRUE(returns_within(run_title_menu, 60));
        EXPECT_EQ(cursor_in_frame(1), 1);
        EXPECT_EQ(cursor_in_frame(4), 0) << "the debug menu has no cursor";
        EXPECT_EQ(last_cursor_row(), c.row) << "DOWN at frame " << c.down_at;
    }
}

TEST_F(DebugScreensTest, GameStatusFromTheTitleMenuShowsItsSquareLimit)
{
    keep_frames({8});
    harness::at(2, harness::key_down(SDLK_a));
    harness::press_key(4, SDLK_d);
    harness::press_key(9, SDLK_s);
    harness::press_key(12, SDLK_s);
    harness::press_key(20, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_title_menu, 40));
    EXPECT_TRUE(black_text(kept[8], "Regen Limit: 25", 0, 60));
}

TEST_F(DebugScreensTest, APadsButtonsActAsTheHandheldButtonsTheyStandFor)
{
    // On a pad the east face button is X (back) and the d-pad's Down is
    // button 12: Down then back leaves from the menu page, where a raw button
    // 12 would be A and button 1 would be UP-LEFT, and nothing would leave.
    harness::set_button_count(22);
    read_joystick_layout();
    harness::press_button(2, PAD_DPAD_DOWN);
    harness::press_button(6, PAD_EAST);
    const bool left = returns_within(run_debug_screens, 40);
    harness::reset();
    read_joystick_layout();
    EXPECT_TRUE(left);
}
