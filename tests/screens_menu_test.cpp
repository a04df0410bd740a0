// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The menus that are lists of rows: moving the cursor, no press lost, the
// pointer bands, and which keys accept, go back or do nothing on each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "core/input.h"
#include "game/pointer.h"
#include "game/state.h"
#include "screens/audio_options.h"
#include "screens/control_options.h"
#include "screens/mode_select.h"
#include "screens/notice.h"
#include "screens/game_options.h"
#include "screens/options_menu.h"
#include "screens/pause_menu.h"
#include "screens/title_menu.h"
#include "screens_support.h"
#include "store/settings.h"

namespace {

struct ListScreen {
    const char *name;
    void (*run)();
    std::vector<int> rows;
};

const std::vector<ListScreen> &list_screens()
{
    static const std::vector<ListScreen> screens = {
        {"title menu", run_title_menu, rows_from_100(6)},
        {"mode selection", run_mode_select, rows_from_100(5)},
        {"options hub", run_options_menu, rows_from_100(5)},
        {"control options", run_control_options, rows_from_100(6)},  // KEYS on a desktop
        {"audio options", run_audio_options, rows_from_100(5)},
        {"pause menu", run_pause_menu, {100, 125, 150}},
    };
    return screens;
}

using MenuTest = ScreenTest;

}  // namespace

TEST_F(MenuTest, UpFromTheFirstRowWrapsToTheLastAndDownBack)
{
    for (const ListScreen &s : list_screens()) {
        fresh_run();
        watch_cursor(s.rows);
        harness::press_key(1, SDLK_UP);
        harness::press_button(10, BUTTON_DOWN);
        harness::press_key(20, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(s.run, 100)) << s.name;
        const int last = static_cast<int>(s.rows.size());
        EXPECT_EQ(cursor_in_frame(1), 1) << s.name;
        EXPECT_EQ(cursor_in_frame(2), last) << s.name;
        EXPECT_EQ(cursor_in_frame(11), 1) << s.name;
        save_screen((std::string("tessel-") + s.name).c_str());
    }
}

TEST_F(MenuTest, NoPressIsLostHoweverCloseTheyCome)
{
    // Down, then Down again this many frames later: two rows, whether the
    // second press came at once, 0.1 s later or long after.
    struct Case { int gap; int row; };
    const Case cases[] = {{1, 3}, {2, 3}, {3, 3}, {5, 3}, {7, 3}, {8, 3}, {12, 3}};
    for (const ListScreen &s : list_screens())
        for (const Case &c : cases) {
            fresh_run();
            watch_cursor(s.rows);
            harness::press_key(1, SDLK_DOWN);
            harness::press_key(1 + c.gap, SDLK_DOWN);
            harness::press_key(30, SDLK_ESCAPE);
            ASSERT_TRUE(returns_within(s.run, 100)) << s.name;
            EXPECT_EQ(last_cursor_row(), c.row) << s.name << ", presses " << c.gap << " frames apart";
        }
}

TEST_F(MenuTest, AcceptThreeFramesAfterDownActsOnTheRowBelow)
{
    // Down, then B (as d, Return or the button) 0.1 s later: the second row's
    // action, on the option screens and in the mode selection, where EXTENDED
    // starts a game that Escape ends at once, and its face closes.
    struct Case {
        const char *name;
        void (*run)();
        void (*before)();
        bool (*acted)();
    };
    const Case cases[] = {
        {"control options", run_control_options, [] { settings.button_x_speed = 4; },
         [] { return settings.button_x_speed == 5; }},
        {"audio options", run_audio_options, [] { settings.sfx_enabled = 1; },
         [] { return settings.sfx_enabled == 0; }},
        {"mode selection", run_mode_select, [] { game_mode = MODE_NORMAL; },
         [] { return game_mode == MODE_EXTENDED; }},
    };
    const SDL_Event accepts[] = {harness::key_down(SDLK_d), harness::key_down(SDLK_RETURN),
                                 harness::button_down(BUTTON_B)};
    for (const Case &c : cases)
        for (const SDL_Event &accept : accepts) {
            fresh_run();
            c.before();
            harness::press_key(1, SDLK_DOWN);
            harness::at(4, accept);
            harness::press_key(8, SDLK_ESCAPE);
            harness::press_key(20, SDLK_ESCAPE);
            ASSERT_TRUE(returns_within(c.run, 100)) << c.name;
            EXPECT_TRUE(c.acted()) << c.name << ", accepted by event " << int(accept.type);
        }
}

TEST_F(MenuTest, TheStickStepsTheCursorOncePerPush)
{
    // The stick's vertical position from a frame on; every case starts on row
    // 1 with the stick centred in frame 1.
    struct Push { int frame; Sint16 y; };
    struct Case { std::vector<Push> pushes; int row; const char *what; };
    const Case cases[] = {
        {{{2, 32767}}, 2, "held down for 28 frames: one step"},
        {{{2, 20000}, {4, 0}, {6, 20000}}, 3, "pushed again four frames later"},
        {{{2, 20000}, {6, 0}, {13, 20000}}, 3, "pushed again eleven frames later"},
        {{{2, -32768}}, 0, "up from the first row wraps to the last"},
        {{{2, 15000}}, 1, "a lean short of a push"},
        {{{2, -15000}, {6, 15000}, {13, -15000}}, 1, "leaning both ways, never pushed"},
        {{{2, 20000}, {6, 9000}, {13, 20000}}, 2, "not back in the middle between pushes"},
        {{{2, 20000}, {6, 7000}, {13, 20000}}, 3, "back in the middle between pushes"},
    };
    for (const ListScreen &s : list_screens())
        for (const Case &c : cases) {
            fresh_run();
            watch_cursor(s.rows);
            each_frame = [&c](int frame) {
                for (const Push &p : c.pushes)
                    if (p.frame == frame)
                        harness::set_axis(1, p.y);
            };
            harness::at(30, harness::key_down(SDLK_ESCAPE));
            ASSERT_TRUE(returns_within(s.run, 100)) << s.name;
            harness::set_axis(1, 0);
            const int want = c.row ? c.row : static_cast<int>(s.rows.size());
            EXPECT_EQ(last_cursor_row(), want) << s.name << ": " << c.what;
        }
}

TEST_F(MenuTest, TheStickSidewaysChangesAnOptionLikeTheDpad)
{
    // Control options, first row: right raises the default speed by one,
    // left lowers it.
    struct Case { Sint16 x; int change; };
    const Case cases[] = {{32767, 1}, {-32768, -1}, {9000, 0}};
    for (const Case &c : cases) {
        fresh_run();
        settings.default_speed = 4;
        watch_cursor(rows_from_100(5));
        each_frame = [&c](int frame) {
            if (frame == 2)  // centred in frame 1
                harness::set_axis(0, c.x);
        };
        harness::at(20, harness::key_down(SDLK_ESCAPE));
        ASSERT_TRUE(returns_within(run_control_options, 100));
        harness::set_axis(0, 0);
        EXPECT_EQ(settings.default_speed, 4 + c.change) << "stick at " << c.x;
    }
}

TEST_F(MenuTest, EscapeLeavesInTheFrameAfterAMove)
{
    for (const ListScreen &s : list_screens()) {
        fresh_run();
        forget_click();
        harness::at(1, harness::key_down(SDLK_DOWN));
        harness::at(2, harness::key_down(SDLK_ESCAPE));
        ASSERT_TRUE(returns_within(s.run, 100)) << s.name;
        EXPECT_EQ(harness::frames(), 2) << s.name;
        EXPECT_FALSE(click_played()) << s.name;
        // Only the title menu's Escape ends the program.
        EXPECT_EQ(quit_requested, s.run == run_title_menu ? 1 : 0) << s.name;
    }
}

TEST_F(MenuTest, PointerBandsSelectRowsOnlyInsideThem)
{
    // Each case starts on row 5 (pointer at y = 190) and moves the pointer.
    struct Case { int x, y, row; };
    const Case cases[] = {
        {10, 100, 1}, {10, 120, 1}, {10, 121, 2}, {10, 140, 2}, {10, 141, 3},
        {10, 200, 5}, {10, 201, 6}, {10, 220, 6},
        {10, 99, 5}, {10, 221, 5}, {0, 130, 5}, {1, 130, 2}, {320, 130, 2}, {321, 130, 5},
    };
    for (const Case &c : cases) {
        fresh_run();
        watch_cursor(rows_from_100(6));
        harness::at(1, harness::mouse_motion(10, 190));
        harness::at(5, harness::mouse_motion(c.x, c.y));
        harness::press_key(10, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_title_menu, 100));
        EXPECT_EQ(cursor_in_frame(2), 5);
        EXPECT_EQ(last_cursor_row(), c.row) << "pointer at " << c.x << "," << c.y;
        EXPECT_EQ(pointer_x, c.x) << "the pointer is read on every frame after a motion";
    }
}

TEST_F(MenuTest, PauseMenuBandsLeaveGapsBetweenRows)
{
    struct Case { int y, row; };
    const Case cases[] = {
        {103, 1}, {116, 1}, {117, 3}, {127, 3}, {128, 2}, {141, 2}, {142, 3}, {152, 3},
        {153, 3}, {166, 3}, {167, 3}, {102, 3},
    };
    for (const Case &c : cases) {
        fresh_run();
        watch_cursor({100, 125, 150});
        harness::press_key(1, SDLK_UP);  // start on QUIT
        harness::at(5, harness::mouse_motion(40, c.y));
        harness::press_key(10, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_pause_menu, 100));
        EXPECT_EQ(last_cursor_row(), c.row) << "pointer at y " << c.y;
    }
}

TEST_F(MenuTest, PauseMenuNamesTheWayBackToTheGame)
{
    // START opened it and does nothing in it: the line under the rows names
    // what goes back, in the words of the controls in hand.
    std::vector<bool> buttons_line, keys_line;
    harness::on_flip([&](int, SDL_Surface *shown) {
        buttons_line.push_back(
            shows_text(shown, "PRESS X TO GO BACK TO THE GAME", font_menu12, 0, 190, TEXT_HCENTER));
        keys_line.push_back(
            shows_text(shown, "S, ESCAPE OR RIGHT CLICK: BACK TO THE GAME", font_menu12, 0, 190, TEXT_HCENTER));
    });
    harness::press_key(5, SDLK_DOWN);
    harness::press_key(10, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_pause_menu, 20));
    harness::on_flip(nullptr);
    ASSERT_GE(buttons_line.size(), 9u);
    EXPECT_TRUE(buttons_line[2]) << "the handheld's buttons before any key";
    EXPECT_FALSE(keys_line[2]);
    EXPECT_TRUE(keys_line[8]) << "the keys after one";
    EXPECT_FALSE(buttons_line[8]);
}

TEST_F(MenuTest, EachScreenAcceptsGoesBackAndIgnoresItsOwnKeys)
{
    ASSERT_TRUE(audio_open) << "the click is observed on the mixer";
    const SDL_Event d = harness::key_down(SDLK_d), ret = harness::key_down(SDLK_RETURN),
                    b = harness::button_down(BUTTON_B), touch = harness::mouse_down(SDL_BUTTON_LEFT, 0, 0),
                    start = harness::button_down(BUTTON_START), bksp = harness::key_down(SDLK_BACKSPACE),
                    x = harness::key_down(SDLK_x), click = harness::button_down(BUTTON_CLICK),
                    s = harness::key_down(SDLK_s), xb = harness::button_down(BUTTON_X),
                    left = harness::button_down(BUTTON_LEFT), right = harness::button_down(BUTTON_RIGHT),
                    a = harness::button_down(BUTTON_A), y = harness::button_down(BUTTON_Y),
                    // The mouse's right button goes back where the back keys leave.
                    right_button = harness::mouse_down(SDL_BUTTON_RIGHT, 0, 0);
    struct Case {
        const char *screen;
        void (*run)();
        int ups;  // UP presses first: 1 reaches the last row
        SDL_Event key;
        bool leaves, clicks;
    };
    const Case cases[] = {
        // The title menu on QUIT: every accept key quits, nothing goes back.
        {"title", run_title_menu, 1, d, true, true},
        {"title", run_title_menu, 1, ret, true, true},
        {"title", run_title_menu, 1, b, true, true},
        {"title", run_title_menu, 1, touch, false, false},  // a touch on no row does nothing
        {"title", run_title_menu, 1, start, true, true},
        {"title", run_title_menu, 1, bksp, true, true},
        {"title", run_title_menu, 1, x, true, true},
        {"title", run_title_menu, 1, click, true, true},
        {"title", run_title_menu, 1, s, false, false},
        {"title", run_title_menu, 1, xb, false, false},
        {"title", run_title_menu, 1, left, false, false},
        {"title", run_title_menu, 1, a, false, false},
        {"title", run_title_menu, 1, right_button, false, false},
        // The mode selection: accept on BACK leaves, and so do the back keys.
        {"mode", run_mode_select, 1, start, true, true},
        {"mode", run_mode_select, 1, click, true, true},
        {"mode", run_mode_select, 0, s, true, true},
        {"mode", run_mode_select, 0, xb, true, true},
        {"mode", run_mode_select, 0, right, false, false},
        {"mode", run_mode_select, 0, y, false, false},
        {"mode", run_mode_select, 0, right_button, true, true},
        // The pause menu on RESUME: START opened it and must not act in it.
        {"pause", run_pause_menu, 0, d, true, true},
        {"pause", run_pause_menu, 0, b, true, true},
        {"pause", run_pause_menu, 0, touch, false, false},  // a touch on no row does nothing
        {"pause", run_pause_menu, 0, s, true, true},
        {"pause", run_pause_menu, 0, xb, true, true},
        {"pause", run_pause_menu, 0, start, false, false},
        {"pause", run_pause_menu, 0, bksp, false, false},
        {"pause", run_pause_menu, 0, x, false, false},
        {"pause", run_pause_menu, 0, click, false, false},
        {"pause", run_pause_menu, 0, right_button, true, true},
        // The hub on GAME OPTIONS: accepting clicks and opens it, the hub
        // staying behind; back leaves.
        {"hub", run_options_menu, 0, b, false, true},
        {"hub", run_options_menu, 0, start, false, true},
        {"hub", run_options_menu, 0, s, true, true},
        {"hub", run_options_menu, 0, xb, true, true},
        {"hub", run_options_menu, 0, right_button, true, true},
        // Control options on BACK: raising keys leave; back keys lower, silently.
        {"control", run_control_options, 1, b, true, true},
        {"control", run_control_options, 1, right, true, true},
        {"control", run_control_options, 1, touch, false, false},  // a touch on no row does nothing
        {"control", run_control_options, 1, click, true, true},
        {"control", run_control_options, 1, s, false, false},
        {"control", run_control_options, 1, xb, false, false},
        {"control", run_control_options, 1, left, false, false},
        {"control", run_control_options, 1, start, false, false},
        {"control", run_control_options, 1, x, false, false},
        {"control", run_control_options, 1, right_button, false, false},
        // Game options on BACK (at 1x): back keys leave like accept; START
        // does nothing, LEFT clicks but stays.
        {"game", run_game_options, 1, b, true, true},
        {"game", run_game_options, 1, touch, false, false},  // a touch on no row does nothing
        {"game", run_game_options, 1, xb, true, true},
        {"game", run_game_options, 1, s, true, true},
        {"game", run_game_options, 1, left, false, true},
        {"game", run_game_options, 1, start, false, false},
        {"game", run_game_options, 1, x, false, false},
        {"game", run_game_options, 1, right_button, true, true},
        // Audio options on BACK: LEFT clicks but stays; s and X do nothing here.
        {"audio", run_audio_options, 1, d, true, true},
        {"audio", run_audio_options, 1, right, true, true},
        {"audio", run_audio_options, 1, left, false, true},
        {"audio", run_audio_options, 1, s, false, false},
        {"audio", run_audio_options, 1, xb, false, false},
        {"audio", run_audio_options, 1, start, false, false},
        {"audio", run_audio_options, 1, x, false, false},
        {"audio", run_audio_options, 1, right_button, false, false},
    };
    for (const Case &c : cases) {
        fresh_run();
        forget_click();
        for (int i = 0; i < c.ups; ++i)
            harness::press_key(1 + 10 * i, SDLK_UP);
        harness::at(12, c.key);
        const bool left_screen = returns_within(c.run, 40);
        EXPECT_EQ(left_screen, c.leaves) << c.screen << " key " << int(c.key.type) << "/"
                                         << int(c.key.key.keysym.sym) << "/" << int(c.key.jbutton.button);
        EXPECT_EQ(click_played(), c.clicks) << c.screen << " key " << int(c.key.type) << "/"
                                            << int(c.key.key.keysym.sym) << "/" << int(c.key.jbutton.button);
    }
}

TEST_F(MenuTest, ANoticeShowsUnderTheTitleForFourSecondsAcrossScreens)
{
    const char *text = "HIGHSCORE NOT SAVED: CARD FULL";
    std::vector<bool> shown;
    harness::on_flip([&](int, SDL_Surface *s) {
        shown.push_back(shows_text(s, text, font_menu12, 0, NOTICE_Y, TEXT_HCENTER));
    });
    show_notice(text);
    // 4 s at 30 frames a second, then some: the first screen closes early and
    // the next one goes on showing what is left of the four seconds.
    harness::press_key(40, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_mode_select, 200));
    harness::press_key(harness::frames() + 100, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_options_menu, 300));
    ASSERT_GT(shown.size(), 130u);
    EXPECT_TRUE(shown[0]);
    EXPECT_TRUE(shown[45]);   // on the second screen
    EXPECT_TRUE(shown[118]);  // 3.93 s in
    EXPECT_FALSE(shown[121]); // 4.03 s in
    EXPECT_EQ(current_notice(), nullptr);
}

TEST_F(MenuTest, AClickActsOnTheRowUnderItWhereverTheCursorIs)
{
    // The cursor is moved off row 1 by a key, then a click without a motion
    // lands on the last row (BACK, QUIT): each screen leaves, with a click.
    struct Case { const char *name; void (*run)(); int y; };
    const Case cases[] = {
        {"title menu", run_title_menu, 210},      {"mode selection", run_mode_select, 190},
        {"options hub", run_options_menu, 190},   {"control options", run_control_options, 210},
        {"audio options", run_audio_options, 190}, {"pause menu", run_pause_menu, 160},
    };
    for (const Case &c : cases) {
        fresh_run();
        forget_click();
        game_running = 1;
        harness::press_key(1, SDLK_DOWN);
        harness::at(5, harness::mouse_down(SDL_BUTTON_LEFT, 40, c.y));
        EXPECT_TRUE(returns_within(c.run, 20)) << c.name;
        EXPECT_TRUE(click_played()) << c.name;
    }
    EXPECT_EQ(game_running, 0) << "the pause menu's QUIT ended the game";

    // A value row under the click is the one raised, not the cursor's.
    fresh_run();
    settings.default_speed = 2;
    settings.button_y_speed = 5;
    harness::at(3, harness::mouse_down(SDL_BUTTON_LEFT, 40, 170));  // BUTTON Y SPEED
    harness::press_key(10, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_control_options, 20));
    EXPECT_EQ(settings.default_speed, 2);
    EXPECT_EQ(settings.button_y_speed, 6);
}

TEST_F(MenuTest, ASecondClickOnBackWithoutMovingLeavesTheScreenItCameBackTo)
{
    // AUDIO OPTIONS opened from the hub and left by a click on its BACK: the
    // hub's BACK lies under the pointer, and a click there leaves the hub
    // rather than opening AUDIO OPTIONS, where the hub's cursor is, again.
    // (CONTROL OPTIONS has KEYS above its BACK on a desktop, a row lower.)
    harness::press_key(1, SDLK_DOWN);
    harness::press_key(2, SDLK_DOWN);
    harness::press_button(4, BUTTON_B);
    harness::tap(10, 40, 190);
    harness::at(20, harness::mouse_down(SDL_BUTTON_LEFT, 40, 190));
    harness::at(21, harness::mouse_up(SDL_BUTTON_LEFT, 40, 190));
    EXPECT_TRUE(returns_within(run_options_menu, 40));
    EXPECT_EQ(harness::frames(), 20);
}

TEST_F(MenuTest, TheWheelMovesTheCursorLikeUpAndDown)
{
    for (const ListScreen &s : list_screens()) {
        fresh_run();
        watch_cursor(s.rows);
        harness::at(1, harness::mouse_down(SDL_BUTTON_WHEELDOWN, 40, 10));
        harness::at(2, harness::mouse_up(SDL_BUTTON_WHEELDOWN, 40, 10));
        harness::at(5, harness::mouse_down(SDL_BUTTON_WHEELUP, 40, 10));
        harness::at(8, harness::mouse_down(SDL_BUTTON_WHEELUP, 40, 10));
        harness::press_key(12, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(s.run, 20)) << s.name;
        EXPECT_EQ(cursor_in_frame(2), 2) << s.name;
        EXPECT_EQ(cursor_in_frame(6), 1) << s.name;
        EXPECT_EQ(cursor_in_frame(9), static_cast<int>(s.rows.size())) << s.name << ": round to the last";
    }
}
