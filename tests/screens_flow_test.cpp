// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Whole journeys through the screens: from the title menu into a game and
// back, the pause menu inside a game, and the title menu's other ways out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "core/random.h"
#include "game/game_loop.h"
#include "game/state.h"
#include "screens/audio_options.h"
#include "screens/control_options.h"
#include "screens/credits.h"
#include "screens/debug_screens.h"
#include "screens/end_of_game.h"
#include "screens/help.h"
#include "screens/highscore_view.h"
#include "screens/mode_select.h"
#include "screens/notice.h"
#include "screens/options_menu.h"
#include "screens/pause_menu.h"
#include "screens/title_menu.h"
#include "store/highscores.h"
#include "store/settings.h"
#include "screens_support.h"

namespace {

using FlowTest = ScreenTest;

// What each presented frame showed.
struct Shown { bool title_items, mode_items, no_highscore, draw, help; int cursor; };

void record_screens(std::vector<Shown> &shown)
{
    harness::on_flip([&shown](int, SDL_Surface *s) {
        int row = 0;
        for (int r = 1; r <= 6; ++r) {
            harness::Rgb c = harness::pixel(s, 15, 90 + 20 * r);
            if (c.r < 40 && c.g < 40 && c.b < 40)
                row = r;
        }
        shown.push_back({shows_text(s, "PLAY", font_menu21, 30, 100, TEXT_LEFT),
                         shows_text(s, "NORMAL", font_menu21, 30, 100, TEXT_LEFT),
                         shows_text(s, "YOU DIDNT MAKE THE HIGHSCORE", font_menu12, 10, 100, TEXT_LEFT),
                         shows_text(s, "GAME DRAW", font_menu12, 0, 60, TEXT_HCENTER),
                         shows_text(s, "HELP 1/5: GAME MODES", font_menu12, 0, 46, TEXT_HCENTER), row});
    });
}

}  // namespace

TEST_F(FlowTest, AfterAGameTheTitleMenuAgain)
{
    std::vector<Shown> shown;
    record_screens(shown);
    harness::press_button(2, BUTTON_B);        // PLAY
    harness::press_button(5, BUTTON_B);        // NORMAL: the game starts
    harness::press_key(8, SDLK_ESCAPE);        // and ends
    harness::press_button(15, BUTTON_START);   // past the end-of-game screen
    harness::press_key(25, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_title_menu, 60));
    ASSERT_GE(shown.size(), 25u);
    EXPECT_TRUE(shown[0].title_items);
    EXPECT_TRUE(shown[3].mode_items);
    EXPECT_TRUE(shown[12].no_highscore);
    for (int f = 17; f <= 24; ++f) {
        EXPECT_TRUE(shown[f - 1].title_items) << "frame " << f;
        EXPECT_FALSE(shown[f - 1].mode_items) << "frame " << f;
        EXPECT_EQ(shown[f - 1].cursor, 1) << "frame " << f << ": still on PLAY";
    }
    EXPECT_EQ(game_mode, MODE_NORMAL);
    save_screen("tessel-title");
}

TEST_F(FlowTest, QuittingATwoPlayerGameFromThePauseMenuIsADraw)
{
    std::vector<Shown> shown;
    record_screens(shown);
    harness::press_button(2, BUTTON_B);        // PLAY
    harness::press_key(4, SDLK_DOWN);
    harness::press_key(13, SDLK_DOWN);
    harness::press_button(22, BUTTON_B);       // 2 PLAYER
    harness::press_button(25, BUTTON_START);   // pause
    harness::press_button(28, BUTTON_UP);      // QUIT
    harness::press_button(37, BUTTON_B);
    harness::press_button(45, BUTTON_START);   // past the results
    harness::press_key(55, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_title_menu, 80));
    bool drawn = false;
    for (const Shown &s : shown)
        drawn = drawn || s.draw;
    EXPECT_TRUE(drawn) << "the results say GAME DRAW";
    EXPECT_EQ(match_result, 4);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(players[p].wins + players[p].losses, 0) << "a draw counts for nobody";
    EXPECT_TRUE(shown.back().title_items);
    EXPECT_EQ(game_mode, MODE_TWO_PLAYER);
}

TEST_F(FlowTest, ThreePlayersNeedAnAnalogStick)
{
    struct Case { int axes; bool plays; };
    const Case cases[] = {{0, false}, {1, false}, {2, true}};
    for (const Case &c : cases) {
        fresh_run();
        game_mode = MODE_NORMAL;
        harness::set_axis_count(c.axes);
        forget_click();
        std::vector<bool> notice;
        harness::on_flip([&notice](int, SDL_Surface *s) {
            notice.push_back(shows_text(s, "3 PLAYER NEEDS A GAMEPAD WITH A STICK", font_menu12, 0,
                                        NOTICE_Y, TEXT_HCENTER));
        });
        for (int i = 0; i < 3; ++i)
            harness::press_key(1 + 10 * i, SDLK_DOWN);
        harness::press_button(31, BUTTON_B);     // 3 PLAYER
        harness::press_key(34, SDLK_ESCAPE);     // leaves the game, or the selection
        harness::press_button(40, BUTTON_START); // past the results
        harness::press_key(50, SDLK_ESCAPE);
        const bool returned = returns_within(run_mode_select, 70);
        EXPECT_TRUE(returned) << c.axes << " axes";
        EXPECT_TRUE(click_played());
        EXPECT_EQ(game_mode, c.plays ? MODE_THREE_PLAYER : MODE_NORMAL) << c.axes << " axes";
        // Without a game the selection leaves on the first Escape.
        EXPECT_EQ(harness::frames(), c.plays ? 40 : 34) << c.axes << " axes";
        // The frame after the press says why nothing started; a game says nothing.
        ASSERT_GE(notice.size(), 33u);
        EXPECT_FALSE(notice[30]) << c.axes << " axes: not before the press";
        EXPECT_EQ(notice[32], !c.plays) << c.axes << " axes";
    }
}

// Menu grey (160, 160, 160) and its anti-aliased edges, in a box.
int grey_pixels(SDL_Surface *s, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const harness::Rgb c = harness::pixel(s, x, y);
            n += c.r == c.g && c.g == c.b && c.r >= 100 && c.r <= 200;
        }
    return n;
}

TEST_F(FlowTest, TheFrameAfterANestedScreenStartsFromWhite)
{
    // Each case opens a nested screen, leaves it in frame `back` and looks at
    // the next frame for what only the nested screen drew: the pause menu's
    // title and QUIT row over play, the options hub's BACK in the title menu.
    struct Case {
        const char *name;
        void (*run)();
        std::vector<std::pair<int, SDLKey>> keys;
        int back;
        const char *stale;
        int x, y, size;  // where `stale` was drawn, font_menu42 or font_menu21
    };
    const Case cases[] = {
        {"pause menu over play", run_game, {{3, SDLK_x}, {10, SDLK_d}}, 10, "TESSEL", 0, 5, 42},
        {"pause menu's QUIT row", run_game, {{3, SDLK_x}, {10, SDLK_d}}, 10, "QUIT", 30, 150, 21},
        {"options hub over the title menu", run_title_menu,
         {{2, SDLK_DOWN}, {12, SDLK_d}, {15, SDLK_ESCAPE}}, 15, "BACK", 30, 180, 21},
    };
    for (const Case &c : cases) {
        fresh_run();
        game_mode = MODE_NORMAL;
        seed_random_numbers(7);
        for (const auto &k : c.keys)
            harness::press_key(k.first, k.second);
        bool stale_before = false, stale_after = true;
        int grey_after = -1;
        TTF_Font *font = c.size == 42 ? font_menu42 : font_menu21;
        const Uint8 mode = c.size == 42 ? TEXT_HCENTER : TEXT_LEFT;
        harness::on_flip([&](int frame, SDL_Surface *shown) {
            if (frame == c.back)
                stale_before = shows_text(shown, c.stale, font, c.x, c.y, mode);
            if (frame == c.back + 1) {
                stale_after = shows_text(shown, c.stale, font, c.x, c.y, mode);
                grey_after = c.size == 42 ? grey_pixels(shown, 60, 5, 260, 50) : -1;
            }
        });
        returns_within(c.run, c.back + 3);
        harness::on_flip(nullptr);
        EXPECT_TRUE(stale_before) << c.name << ": the nested screen showed it";
        EXPECT_FALSE(stale_after) << c.name;
        if (c.size == 42) {
            EXPECT_EQ(grey_after, 0) << c.name << ": nothing of the title is left";
        }
    }
    game_running = 0;
}

TEST_F(FlowTest, WindowCloseInASubMenuEndsTheProgramAtOnce)
{
    watch_cursor(rows_from_100(6));
    harness::press_button(2, BUTTON_B);              // PLAY
    harness::at(4, harness::quit_event());
    harness::press_key(6, SDLK_DOWN);
    harness::press_key(10, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_title_menu, 60));
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(harness::frames(), 4) << "the mode selection and the title menu left in that frame";
}

TEST_F(FlowTest, WindowCloseLeavesEveryScreenAtOnce)
{
    // The close comes at frame 2; a screen returns in the frame that polls
    // it (the debug screens poll before they flip, so a frame later).
    struct Case { const char *name; void (*run)(); int frames; };
    const Case cases[] = {
        {"title menu", run_title_menu, 2},
        {"mode selection", run_mode_select, 2},
        {"options hub", run_options_menu, 2},
        {"control options", run_control_options, 2},
        {"audio options", run_audio_options, 2},
        {"pause menu", run_pause_menu, 2},
        {"end of game", run_end_of_game, 2},
        {"highscores", run_highscore_view, 2},
        {"credits", run_credits, 2},
        {"help", run_help, 2},
        {"debug screens", run_debug_screens, 3},
    };
    for (const Case &c : cases) {
        fresh_run();
        harness::at(2, harness::quit_event());
        ASSERT_TRUE(returns_within(c.run, 20)) << c.name;
        EXPECT_EQ(harness::frames(), c.frames) << c.name;
        EXPECT_EQ(quit_requested, 1) << c.name;
    }
}

TEST_F(FlowTest, WindowCloseKeepsTheSavesAlreadyDueAndInventsNoName)
{
    // The options hub saves what its sub-screens changed when it leaves.
    std::remove("tessel/settings.dat");
    settings.default_speed = 7;
    harness::at(2, harness::quit_event());
    ASSERT_TRUE(returns_within(run_options_menu, 20));
    ASSERT_TRUE(folder.exists("tessel/settings.dat"));
    EXPECT_EQ(folder.read("tessel/settings.dat")[4], 7);

    // A name half entered is not stored: neither the table nor its file
    // change. (Name entry stores on START or Escape.)
    struct Case { const char *name; int close_at; };
    const Case cases[] = {{"before the first letter", 2}, {"after two letters", 25}};
    for (const Case &c : cases) {
        fresh_run();
        std::remove("tessel/scoresn.dat");
        game_mode = MODE_NORMAL;
        score = 1000;
        const HighscoreEntry before = highscores_normal[HIGHSCORE_ENTRIES - 1];
        harness::press_button(5, BUTTON_B);
        harness::press_button(15, BUTTON_B);
        harness::at(c.close_at, harness::quit_event());
        ASSERT_TRUE(returns_within(run_end_of_game, 40)) << c.name;
        EXPECT_EQ(harness::frames(), c.close_at) << c.name;
        EXPECT_EQ(highscores_normal[HIGHSCORE_ENTRIES - 1].score, before.score) << c.name;
        EXPECT_EQ(std::memcmp(highscores_normal[HIGHSCORE_ENTRIES - 1].name, before.name, NAME_FIELD), 0)
            << c.name;
        EXPECT_FALSE(folder.exists("tessel/scoresn.dat")) << c.name;
    }
}

TEST_F(FlowTest, AGameClosedInPlayIsOverWithoutAFace)
{
    // From the title menu into a game with a qualifying score, closed in
    // play: no end-of-game screen, no highscore, and the title menu ends.
    std::vector<Shown> shown;
    record_screens(shown);
    harness::press_button(2, BUTTON_B);        // PLAY
    harness::press_button(5, BUTTON_B);        // NORMAL
    harness::at(10, harness::quit_event());
    ASSERT_TRUE(returns_within(run_title_menu, 60));
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(harness::frames(), 11) << "the game's last frame was the program's last";
    for (const Shown &f : shown)
        EXPECT_FALSE(f.no_highscore);
    EXPECT_FALSE(folder.exists("tessel/scoresn.dat"));
}

TEST_F(FlowTest, HelpOpensFromTheTitleMenuAndReturnsToIt)
{
    ASSERT_TRUE(audio_open);
    std::vector<Shown> shown;
    record_screens(shown);
    for (int i = 0; i < 3; ++i)
        harness::press_key(1 + 10 * i, SDLK_DOWN);
    harness::press_button(31, BUTTON_B);  // HELP
    forget_click();
    harness::press_button(36, BUTTON_B);  // closes it
    harness::press_key(45, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_title_menu, 60));
    EXPECT_TRUE(shown[33].help);
    EXPECT_FALSE(shown[33].title_items);
    EXPECT_TRUE(shown[40].title_items);
    EXPECT_EQ(shown[40].cursor, 4) << "back on HELP";
    EXPECT_TRUE(click_played());
}

TEST_F(FlowTest, PauseMenuQuitAndResume)
{
    struct Case { Uint8 mode; int ups; Uint8 running_after, result_after; };
    const Case cases[] = {
        {MODE_NORMAL, 0, 1, 0},        // RESUME
        {MODE_TWO_PLAYER, 0, 1, 0},
        {MODE_NORMAL, 1, 0, 0},        // QUIT
        {MODE_TWO_PLAYER, 1, 0, 4},
        {MODE_THREE_PLAYER, 1, 0, 0},
    };
    for (const Case &c : cases) {
        fresh_run();
        game_mode = c.mode;
        game_running = 1;
        match_result = 0;
        if (c.ups)
            harness::press_key(1, SDLK_UP);
        harness::press_key(12, SDLK_d);
        ASSERT_TRUE(returns_within(run_pause_menu, 30));
        EXPECT_EQ(game_running, c.running_after) << int(c.mode);
        EXPECT_EQ(match_result, c.result_after) << int(c.mode);
    }
    game_running = 0;
}

TEST_F(FlowTest, TouchingResumeInThePauseMenuLeavesPlayerOneWhereItWas)
{
    // The tap moves the cursor (and the pointer) to RESUME and accepts it;
    // the square is not steered by it, on the handheld's screen or a page's.
    for (const Uint8 which : {Uint8(0), TOUCH_SCREEN}) {
        fresh_run();
        game_mode = MODE_NORMAL;
        game_running = 1;
        players[1].x = 152;
        players[1].y = 112;
        harness::tap(3, 70, 110, which);
        ASSERT_TRUE(returns_within(run_pause_menu, 20));
        EXPECT_EQ(game_running, 1);
        EXPECT_EQ(players[1].x, 152) << int(which);
        EXPECT_EQ(players[1].y, 112) << int(which);
    }
    game_running = 0;
}
