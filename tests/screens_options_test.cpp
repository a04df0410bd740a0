// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The options hub, control options and audio options.
#include <gtest/gtest.h>

#include <string>

#include "game/state.h"
#include "screens/audio_options.h"
#include "screens/control_options.h"
#include "screens/options_menu.h"
#include "store/settings.h"
#include "screens_support.h"

namespace {

using OptionsTest = ScreenTest;

// Drives the options hub and its control and audio screens by scripted input, then checks the
// settings record, the drawn text and the file the hub writes. Each table case calls fresh_run,
// sets the fields it depends on, schedules the moves to its row ahead of the key under test, and
// runs the screen until it closes. The settings are one global changed in place, so a case has to
// prepare them between fresh_run and the run. settings_bytes returns the record's raw memory,
// which the saved file must match byte for byte.
std::string settings_bytes()
{
    return std::string(reinterpret_cast<const char *>(&settings), sizeof settings);
}

}  // namespace

TEST_F(OptionsTest, HubSavesTheSettingsOnEveryWayOut)
{
    // ups is the number of UP presses before the leaving key. One UP from the first row wraps
    // round to BACK at the bottom, where BUTTON_B leaves.
    struct Case { const char *way; int ups; SDL_Event key; };
    const Case cases[] = {
        {"BACK", 1, harness::button_down(BUTTON_B)},
        {"key s", 0, harness::key_down(SDLK_s)},
        {"X", 0, harness::button_down(BUTTON_X)},
        {"Escape", 0, harness::key_down(SDLK_ESCAPE)},
    };
    for (const Case &c : cases) {
        fresh_run();
        // Without this, a file saved by an earlier case could satisfy the check even if this way
        // out saved nothing.
        std::remove("tessel/settings.dat");
        settings.volume_level = 10;
        if (c.ups)
            harness::press_key(1, SDLK_UP);
        // Changes the volume from 10 to 9 inside the hub, so the file has to hold a value set
        // during the run and not the one from before it.
        harness::press_button(12, BUTTON_VOL_DOWN);
        harness::at(15, c.key);
        ASSERT_TRUE(returns_within(run_options_menu, 40)) << c.way;
        EXPECT_EQ(settings.volume_level, 9) << c.way;
        EXPECT_EQ(folder.read("tessel/settings.dat"), settings_bytes()) << c.way;
    }
}

TEST_F(OptionsTest, HubReturnsFromItsScreensOnTheSameRow)
{
    watch_cursor(rows_from_100(5));
    harness::press_key(1, SDLK_DOWN);            // CONTROL OPTIONS
    harness::press_button(10, BUTTON_B);         // open it
    harness::press_key(15, SDLK_ESCAPE);         // and leave it
    harness::press_key(20, SDLK_s);              // leave the hub
    ASSERT_TRUE(returns_within(run_options_menu, 60));
    // Frames are counted through both screens. Frame 19 lies after the inner screen closed in 15
    // and before the hub is left in 20, so the cursor seen there is the hub's, still on row 2.
    EXPECT_EQ(cursor_in_frame(19), 2);
    EXPECT_TRUE(folder.exists("tessel/settings.dat"));
}

TEST_F(OptionsTest, BackgroundSquaresOnlyBetweenGames)
{
    // limit_after is the expected regen_limit: 25 when the background runs and has set its own, 7
    // when a game is in progress and the value set below must survive.
    struct Case { Uint8 running; int limit_after; };
    const Case cases[] = {{0, 25}, {1, 7}};
    for (const Case &c : cases) {
        fresh_run();
        // Comes before the two assignments, so that the reset cannot undo them.
        reset_game();
        game_running = c.running;
        regen_limit = 7;
        harness::press_key(200, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_options_menu, 300));
        EXPECT_EQ(regen_limit, c.limit_after);
        int active = 0;
        // Squares are counted from index 1; slot 0 is left out.
        for (int i = 1; i < SQUARE_COUNT; ++i)
            active += ridadiz[i].active;
        // Two hundred frames spawn about twenty squares when they run at all.
        if (c.running) {
            EXPECT_EQ(active, 0) << "a paused game keeps its squares as they were";
        } else {
            EXPECT_GT(active, 0);
        }
    }
    // The last case leaves the flag at 1, and it is a global that later tests would see.
    game_running = 0;
}

TEST_F(OptionsTest, ControlOptionsWrapWithinOneToTen)
{
    // row is both the menu row and the index into fields. The starts 0 and 12 lie outside the
    // range: a step up from either gives 1, while a step down gives 10 from 0 and 11 from 12.
    struct Case { int row; Uint8 start; SDL_Event key; Uint8 result; };
    const Case cases[] = {
        {1, 10, harness::button_down(BUTTON_B), 1},
        {1, 9, harness::key_down(SDLK_d), 10},
        {1, 1, harness::button_down(BUTTON_X), 10},
        {2, 1, harness::key_down(SDLK_s), 10},
        {2, 5, harness::button_down(BUTTON_LEFT), 4},
        {2, 5, harness::button_down(BUTTON_RIGHT), 6},
        {2, 5, harness::key_down(SDLK_LEFT), 4},
        {2, 5, harness::key_down(SDLK_RIGHT), 6},
        {3, 0, harness::button_down(BUTTON_B), 1},
        {3, 0, harness::button_down(BUTTON_X), 10},
        {4, 12, harness::button_down(BUTTON_CLICK), 1},
        {4, 12, harness::button_down(BUTTON_LEFT), 11},
        {4, 4, harness::button_down(BUTTON_START), 4},
        {4, 4, harness::key_down(SDLK_x), 4},
    };
    // The empty first slot lets rows 1 to 4 be used as indices directly.
    Uint8 *fields[] = {nullptr, &settings.default_speed, &settings.button_x_speed,
                       &settings.button_b_speed, &settings.button_y_speed};
    for (const Case &c : cases) {
        fresh_run();
        // Puts the other three speeds at their defaults, which the loop over the rows compares
        // them with afterwards.
        settings = DEFAULT_SETTINGS;
        *fields[c.row] = c.start;
        // Row r takes r - 1 presses, ten frames apart: row 4 gets DOWN in frames 1, 11 and 21,
        // well before the tested key in frame 40.
        for (int i = 1; i < c.row; ++i)
            harness::press_key(1 + 10 * (i - 1), SDLK_DOWN);
        harness::at(40, c.key);
        harness::press_key(45, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_control_options, 60));
        EXPECT_EQ(*fields[c.row], c.result) << "row " << c.row << " from " << int(c.start);
        for (int r = 1; r <= 4; ++r) {
            if (r != c.row) {
                // Reads the defaults as bytes: the speeds of rows 1 to 4 sit at offsets 4 to 7 of
                // the record. Moving those fields, or adding one ahead of them, means changing the
                // 3 here.
                EXPECT_EQ(*fields[r], reinterpret_cast<const Uint8 *>(&DEFAULT_SETTINGS)[3 + r]) << "row " << r;
            }
        }
        // Labels in the words of the last press: the handheld's buttons, or
        // the keys that stand for them.
        const char *const button_labels[] = {"DEFAULT SPEED = ", "BUTTON X SPEED = ", "BUTTON B SPEED = ",
                                             "BUTTON Y SPEED = "};
        const char *const key_labels[] = {"DEFAULT SPEED = ", "KEY S SPEED = ", "KEY D SPEED = ", "KEY W SPEED = "};
        // The wording follows the tested press, not the DOWN keys before it or the Escape that
        // closes the screen.
        const bool keys = c.key.type == SDL_KEYDOWN;
        // The label arrays start at 0, so row 2 taken from 5 to 6 by a key reads KEY S SPEED = 6,
        // drawn at y 120.
        const std::string label = (keys ? key_labels : button_labels)[c.row - 1] + std::to_string(c.result);
        EXPECT_TRUE(shows_text(screen, label.c_str(), font_menu21, 30, 80 + 20 * c.row, TEXT_LEFT)) << label;
    }
}

TEST_F(OptionsTest, AudioOptionsClickBeforeTheSwitch)
{
    ASSERT_TRUE(audio_open);
    // clicks tells whether the click is heard during the run. It depends on the value before the
    // switch, so going from 1 to 0 clicks and going from 0 or 2 to 1 does not.
    struct Case { int row; Uint8 sfx_before; SDL_Event key; bool clicks; Uint8 sfx_after; };
    const Case cases[] = {
        {2, 1, harness::button_down(BUTTON_B), true, 0},   // turning off is heard
        {2, 0, harness::button_down(BUTTON_B), false, 1},  // turning on is silent
        {2, 2, harness::button_down(BUTTON_RIGHT), false, 1},
        {2, 1, harness::button_down(BUTTON_LEFT), true, 0},
        {2, 1, harness::button_down(BUTTON_X), false, 1},  // X only acts on VOLUME
        {2, 1, harness::button_down(BUTTON_START), false, 1},
    };
    for (const Case &c : cases) {
        fresh_run();
        // Drops what was recorded earlier, so a click found after the run belongs to this case.
        forget_click();
        settings.sfx_enabled = c.sfx_before;
        // One step down reaches row 2. The X and START cases run with the effects on and expect
        // silence, so they also show that neither this move nor the closing Escape clicks.
        harness::press_key(1, SDLK_DOWN);
        harness::at(12, c.key);
        harness::press_key(20, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_audio_options, 40));
        EXPECT_EQ(click_played(), c.clicks) << "sfx " << int(c.sfx_before) << " key " << int(c.key.jbutton.button);
        EXPECT_EQ(settings.sfx_enabled, c.sfx_after);
        EXPECT_TRUE(shows_text(screen, c.sfx_after == 1 ? "ENABLED" : "DISABLED", font_menu21, 170, 120, TEXT_LEFT));
    }
}

TEST_F(OptionsTest, AudioOptionsSwitchTheFlagsAndStepTheVolume)
{
    // music, speech and volume are the values expected afterwards. The run starts with music 0 and
    // speech 1, so 1, 1, 10 means that just the music was switched.
    struct Case { int row; SDL_Event key; Uint8 music, speech, volume; };
    const Case cases[] = {
        {1, harness::button_down(BUTTON_B), 1, 1, 10},
        {1, harness::button_down(BUTTON_LEFT), 1, 1, 10},
        {1, harness::button_down(BUTTON_X), 0, 1, 10},
        {3, harness::key_down(SDLK_d), 0, 0, 10},
        {3, harness::button_down(BUTTON_Y), 0, 1, 10},
        {4, harness::button_down(BUTTON_LEFT), 0, 1, 9},
        {4, harness::button_down(BUTTON_X), 0, 1, 9},
        {4, harness::key_down(SDLK_s), 0, 1, 9},
        {4, harness::button_down(BUTTON_RIGHT), 0, 1, 10},
        {4, harness::key_down(SDLK_LEFT), 0, 1, 9},
        {4, harness::key_down(SDLK_RIGHT), 0, 1, 10},
        {3, harness::key_down(SDLK_LEFT), 0, 0, 10},
        {5, harness::button_down(BUTTON_LEFT), 0, 1, 10},
    };
    for (const Case &c : cases) {
        fresh_run();
        settings.music_enabled = 0;
        settings.speech_enabled = 1;
        // Starts at 9 where a step up to 10 is expected, and at 10 otherwise. RIGHT on row 4 thus
        // goes from 9 to 10, LEFT from 10 to 9, and the other rows must leave 10 alone.
        settings.volume_level = c.row == 4 && c.volume == 10 ? 9 : 10;
        for (int i = 1; i < c.row; ++i)
            harness::press_key(1 + 10 * (i - 1), SDLK_DOWN);
        // Row 5 needs four DOWN presses, the last in frame 31, so frame 45 comes after the cursor
        // has arrived for every row.
        harness::at(45, c.key);
        harness::press_key(50, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_audio_options, 60)) << "row " << c.row;
        EXPECT_EQ(settings.music_enabled, c.music) << "row " << c.row;
        EXPECT_EQ(settings.speech_enabled, c.speech) << "row " << c.row;
        EXPECT_EQ(settings.volume_level, c.volume) << "row " << c.row;
        const std::string volume = std::to_string(c.volume);
        EXPECT_TRUE(shows_text(screen, volume.c_str(), font_menu21, 170, 160, TEXT_LEFT));
    }
    settings.music_enabled = 0;
}
