// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// GAME OPTIONS: the window's scale and full screen on a desktop only, and a
// highscore reset that asks first and is saved like any highscore.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/data_folders.h"
#include "core/window.h"
#include "game/state.h"
#include "program/window_choice.h"
#include "screens/game_options.h"
#include "screens/notice.h"
#include "screens/options_menu.h"
#include "screens_support.h"
#include "storage_faults.h"
#include "store/highscores.h"
#include "store/window_file.h"

namespace {

// Scripts input events at numbered frames, runs a screen's loop until it returns, then compares
// the last picture, the tables in memory and the files in the data folder with what was expected.
// The fixture fills both highscore tables with recognisable entries, saves them and keeps their
// bytes, so a test can tell untouched tables from reset ones. Loops over cases call fresh_run
// before each new visit, because tables, window and notice are globals that the visits share.
// Checks that need a picture from the middle of a visit run in a per-frame callback.
std::string table_bytes(const HighscoreEntry *table)
{
    // The length is given because the bytes contain zeros, and it comes from HighscoreTable
    // because the parameter is only a pointer to the first entry. The caller must therefore pass a
    // whole table.
    return std::string(reinterpret_cast<const char *>(table), sizeof(HighscoreTable));
}

// The ten entries a first start gives a table.
std::string default_table()
{
    // Zeroed first because the comparison is byte for byte: name bytes after the terminator and
    // fields not set below count too.
    HighscoreTable table = {};
    for (HighscoreEntry &e : table) {
        // Nine letters and the terminator make the 10 bytes.
        std::memcpy(e.name, "QUILLMORE", 10);
        e.score = 25;
        e.ridadiz_count = 1;
    }
    return table_bytes(table);
}

class GameOptionsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Tables a player would miss, on the card.
        for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
            // snprintf leaves the bytes after the terminator as they were, so the expected bytes
            // are copied from the arrays below and not built afresh. Scores fall by one for each
            // entry, from 1000 here and from 500 in the other table, which keeps both in
            // descending order.
            std::snprintf(highscores_normal[i].name, NAME_FIELD, "NORMAL %d", i);
            highscores_normal[i].score = 1000 - i;
            std::snprintf(highscores_extended[i].name, NAME_FIELD, "EXTENDED %d", i);
            highscores_extended[i].score = 500 - i;
        }
        ASSERT_TRUE(save_highscores());
        old_normal = table_bytes(highscores_normal);
        old_extended = table_bytes(highscores_extended);
    }
    void TearDown() override
    {
        storage_faults::disarm();
        // Cleared before the window is put back, so a callback set by a test does not outlast it.
        window_choice_changed = nullptr;
        // toggle_fullscreen switches either way, so without this check a windowed test would end
        // in full screen.
        if (window_surface->flags & SDL_FULLSCREEN)
            toggle_fullscreen();
        window_choice = WindowChoice{};
        resize_window(SCREEN_WIDTH, SCREEN_HEIGHT);
        ScreenTest::TearDown();
    }

    // Labels are looked for at x 30 and values at x 200. Both helpers read the global screen, so
    // after a visit they see what was drawn last.
    bool shows_row(const char *text, int y) { return shows_text(screen, text, font_menu21, 30, y, TEXT_LEFT); }
    bool shows_value(const char *text, int y) { return shows_text(screen, text, font_menu21, 200, y, TEXT_LEFT); }

    // Table bytes as SetUp saved them, used both as the expected contents and to restore the
    // tables between cases.
    std::string old_normal, old_extended;
};

}  // namespace

TEST_F(GameOptionsTest, ResetAsksFirstAndNoIsTheDefault)
{
    // `reset` expects default tables and the notice; `still_asking` expects the question to be on
    // show when Escape leaves.
    struct Case { const char *what; std::vector<SDL_Event> keys; bool reset; bool still_asking; };
    const SDL_Event b = harness::button_down(BUTTON_B), down = harness::button_down(BUTTON_DOWN);
    // While the question is open, NO is the row at y 120 and YES the one at y 140, so taps at 125
    // and 145 land on them. DOWN followed by B reaches YES because the cursor starts on NO.
    const Case cases[] = {
        {"only asked", {b}, false, true},
        {"B twice: NO", {b, b}, false, false},
        {"the answer with a tap on NO", {b, harness::mouse_motion(40, 125), harness::mouse_down(SDL_BUTTON_LEFT, 40, 125)},
         false, false},
        {"X answers NO", {b, down, harness::button_down(BUTTON_X)}, false, false},
        {"key s answers NO", {b, harness::key_down(SDLK_s)}, false, false},
        {"YES", {b, down, b}, true, false},
        {"YES with key d", {b, harness::key_down(SDLK_DOWN), harness::key_down(SDLK_d)}, true, false},
        {"a tap on YES", {b, harness::mouse_motion(40, 145), harness::mouse_down(SDL_BUTTON_LEFT, 40, 145)}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_run();
        watch_cursor(rows_from_100(4));
        // Writes the old tables again, since a case that answered YES left default ones in the
        // files. Memory was already restored at the end of that case.
        ASSERT_TRUE(save_highscores());
        int frame = 1;
        for (const SDL_Event &e : c.keys) {
            harness::at(frame, e);
            frame += 10;
        }
        // Keys come at frames 1, 11 and 21, so a three-key script leaves `frame` at 31, Escape at
        // 36 and the limit at 41. A visit that needed a second Escape would miss the limit.
        harness::press_key(frame + 5, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_game_options, frame + 10)) << "the back keys closed only the question";
        EXPECT_EQ(shows_row("REALLY RESET?", 100), c.still_asking);
        EXPECT_EQ(shows_row("RESET HIGHSCORES", 100), !c.still_asking);
        EXPECT_EQ(shows_row("NO", 120), c.still_asking);
        if (c.still_asking) {
            EXPECT_EQ(last_cursor_row(), 2) << "on NO";
        }
        const std::string normal = c.reset ? default_table() : old_normal;
        const std::string extended = c.reset ? default_table() : old_extended;
        EXPECT_EQ(table_bytes(highscores_normal), normal);
        EXPECT_EQ(table_bytes(highscores_extended), extended);
        EXPECT_EQ(folder.read("tessel/scoresn.dat"), normal) << "on the card";
        EXPECT_EQ(folder.read("tessel/scorese.dat"), extended);
        // The null check comes first because a std::string cannot be made from a null pointer.
        // Some other notice counts as no reset.
        EXPECT_EQ(current_notice() != nullptr && std::string(current_notice()) == "HIGHSCORES RESET", c.reset);
        show_notice("");
        std::memcpy(highscores_normal, old_normal.data(), sizeof(HighscoreTable));
        std::memcpy(highscores_extended, old_extended.data(), sizeof(HighscoreTable));
    }
}

TEST_F(GameOptionsTest, AFailedResetSaysSoAndKeepsTheTables)
{
    // Armed after SetUp has saved its tables, so the failure meets the reset's own write.
    storage_faults::arm(storage_faults::STEP_WRITE, storage_faults::FAIL);
    harness::press_button(1, BUTTON_B);
    harness::press_button(5, BUTTON_DOWN);
    harness::press_button(15, BUTTON_B);
    bool noticed = false;
    // Frame 20 lies between the YES at 15 and the Escape at 25, so the notice is looked for while
    // the screen is still open.
    harness::on_flip([&](int frame, SDL_Surface *s) {
        if (frame == 20)
            noticed = shows_text(s, "HIGHSCORE NOT SAVED: CARD FULL", font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
    });
    harness::press_key(25, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_game_options, 30));
    storage_faults::disarm();
    EXPECT_TRUE(noticed);
    EXPECT_EQ(folder.read("tessel/scoresn.dat"), old_normal);
    // A reset whose save failed must also put the old entries back in memory, or the game would
    // show tables the files do not hold.
    EXPECT_EQ(table_bytes(highscores_normal), old_normal);
    EXPECT_EQ(table_bytes(highscores_extended), old_extended) << "what the game shows is what the card holds";
}

TEST_F(GameOptionsTest, DisplayRowsOnlyWhenTheWindowIsLargerThanThePicture)
{
    harness::press_key(5, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_game_options, 10));
    EXPECT_TRUE(shows_row("RESET HIGHSCORES", 100)) << "at 1x, as on the handheld";
    EXPECT_TRUE(shows_row("BACK", 120));
    EXPECT_FALSE(shows_row("SCALE", 100));

    fresh_run();
    // Twice the picture's size. The two display rows push RESET HIGHSCORES from y 100 to 140.
    resize_window(640, 480);
    harness::press_key(5, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_game_options, 10));
    EXPECT_TRUE(shows_row("SCALE", 100));
    EXPECT_TRUE(shows_value("AUTO", 100));
    EXPECT_TRUE(shows_row("FULL SCREEN", 120));
    EXPECT_TRUE(shows_value("OFF", 120));
    EXPECT_TRUE(shows_row("RESET HIGHSCORES", 140));
    EXPECT_TRUE(shows_row("BACK", 160));
}

TEST(ScaleChoices, SmallestFirstWithAutoAfterTheMultipleItPicks)
{
    // In `order`, 0 stands for AUTO. With largest 5 and pick 3, AUTO follows 3: 1, 2, 3, 0, 4, 5.
    // A pick of 9 with largest 2 is held to 2, and a largest of 0 still offers 1.
    struct Case { int largest, auto_pick; std::vector<int> order; };
    const Case cases[] = {
        {3, 3, {1, 2, 3, 0}},            // 1920x1080: AUTO is 3x, the largest
        {7, 7, {1, 2, 3, 4, 5, 6, 7, 0}},
        {1, 1, {1, 0}},                  // nothing larger fits
        {4, 1, {1, 0, 2, 3, 4}},         // an unknown desktop: AUTO gives 1x
        {5, 3, {1, 2, 3, 0, 4, 5}},
        {2, 9, {1, 2, 0}},               // AUTO never beyond the largest
        {0, 0, {1, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scale_choices(c.largest, c.auto_pick), c.order) << c.largest << " " << c.auto_pick;
}

TEST_F(GameOptionsTest, ScaleAndFullScreenChangeTheWindowAndAreRemembered)
{
    keep_window_choices();
    resize_window(640, 480);
    // The dummy display's size is unknown: AUTO gives 1x and sits after it.
    ASSERT_EQ(auto_window_scale(), 1);
    // A width of -1 is not checked, as full screen has no fixed width here. `file` is the whole
    // expected content of the window file.
    struct Step { const char *what; SDL_Event key; int width; bool fullscreen; const char *scale_shown; const char *file; };
    // Each step starts from the state the one before it left, so their order matters. The choices
    // run 1, AUTO, 2, 3, 4; as 1 and AUTO both give 320 pixels, only the label and the file tell
    // them apart. The tap at (120, 315) in the 3x window is (40, 105) in the picture, on the SCALE
    // row.
    const Step steps[] = {
        {"B raises AUTO (1x) to 2", harness::button_down(BUTTON_B), 640, false, "2\xC3\x97", "scale=2\nfullscreen=0\n"},
        {"RIGHT raises to 3", harness::button_down(BUTTON_RIGHT), 960, false, "3\xC3\x97", "scale=3\nfullscreen=0\n"},
        // On SCALE in the 3x window.
        {"a tap raises to 4", harness::mouse_down(SDL_BUTTON_LEFT, 120, 315), 1280, false, "4\xC3\x97", "scale=4\nfullscreen=0\n"},
        {"LEFT lowers to 3", harness::button_down(BUTTON_LEFT), 960, false, "3\xC3\x97", "scale=3\nfullscreen=0\n"},
        {"the left arrow lowers to 2", harness::key_down(SDLK_LEFT), 640, false, "2\xC3\x97", "scale=2\nfullscreen=0\n"},
        {"LEFT lowers 2 to AUTO", harness::button_down(BUTTON_LEFT), 320, false, "AUTO", "scale=0\nfullscreen=0\n"},
        {"LEFT lowers AUTO to 1", harness::button_down(BUTTON_LEFT), 320, false, "1\xC3\x97", "scale=1\nfullscreen=0\n"},
        {"LEFT stops at 1", harness::key_down(SDLK_LEFT), 320, false, "1\xC3\x97", "scale=1\nfullscreen=0\n"},
        {"the right arrow raises 1 to AUTO", harness::key_down(SDLK_RIGHT), 320, false, "AUTO", "scale=0\nfullscreen=0\n"},
        {"DOWN to FULL SCREEN", harness::button_down(BUTTON_DOWN), 320, false, "AUTO", "scale=0\nfullscreen=0\n"},
        {"B switches it on", harness::button_down(BUTTON_B), -1, true, "AUTO", "scale=0\nfullscreen=1\n"},
        {"UP to SCALE", harness::button_down(BUTTON_UP), -1, true, "AUTO", "scale=0\nfullscreen=1\n"},
        {"raised in full screen", harness::key_down(SDLK_d), -1, true, "2\xC3\x97", "scale=2\nfullscreen=1\n"},
        {"DOWN again", harness::key_down(SDLK_DOWN), -1, true, "2\xC3\x97", "scale=2\nfullscreen=1\n"},
        {"LEFT switches it off, to the chosen scale", harness::button_down(BUTTON_LEFT), 640, false, "2\xC3\x97",
         "scale=2\nfullscreen=0\n"},
        {"RIGHT switches it on again", harness::key_down(SDLK_RIGHT), -1, true, "2\xC3\x97", "scale=2\nfullscreen=1\n"},
    };
    // One visit: the display rows, decided as it opens, stay while the
    // window shrinks to the picture's size.
    const int count = sizeof steps / sizeof steps[0];
    for (int i = 0; i < count; ++i)
        harness::at(1 + 10 * i, steps[i].key);
    harness::press_key(10 * count + 1, SDLK_ESCAPE);
    std::vector<std::string> seen;
    watch_cursor(rows_from_100(4));
    each_frame = [&](int frame) {
        // Looks five frames after each key: step 0 is pressed at frame 1 and checked at 6, step 15
        // at 151 and 156. Escape at 161 ends the visit before frame 166, whose index 16 would run
        // past the array.
        if (frame % 10 != 6)
            return;
        const Step &s = steps[frame / 10];
        std::string problems;
        if (bool(window_surface->flags & SDL_FULLSCREEN) != s.fullscreen)
            problems += " full screen";
        if (s.width > 0 && window_surface->w != s.width)
            problems += " width " + std::to_string(window_surface->w);
        if (!shows_value(s.scale_shown, 100))
            problems += " scale shown";
        // AUTO says which multiple it picked, beside it in small type.
        if (std::string(s.scale_shown) == "AUTO" && !shows_text(screen, "(1\xC3\x97)", font_menu12, 270, 107, TEXT_LEFT))
            problems += " AUTO's multiple";
        if (!shows_value(s.fullscreen ? "ON" : "OFF", 120))
            problems += " full screen shown";
        if (folder.read(save_path(WINDOW_FILE_NAME)) != s.file)
            problems += " file " + folder.read(save_path(WINDOW_FILE_NAME));
        seen.push_back(std::string(s.what) + ":" + problems);
    };
    ASSERT_TRUE(returns_within(run_game_options, 10 * count + 5));
    std::vector<std::string> expected;
    for (const Step &s : steps)
        expected.push_back(std::string(s.what) + ":");
    // Comparing whole lists names each step that went wrong and also catches a step that was never
    // checked.
    EXPECT_EQ(seen, expected);
}

TEST_F(GameOptionsTest, TheHubOpensItBetweenGamesAndFromThePauseMenu)
{
    for (Uint8 running : {0, 1}) {
        SCOPED_TRACE(running ? "paused game" : "between games");
        fresh_run();
        reset_game();
        game_running = running;
        // A marker value: a visit from a paused game must leave it at 7, while one between games
        // ends with 25.
        regen_limit = 7;
        watch_cursor(rows_from_100(5));
        bool opened = false;
        each_frame = [&](int frame) {
            if (frame == 100)
                opened = shows_row("RESET HIGHSCORES", 100);
        };
        // Frame 100 falls inside GAME OPTIONS, X at 110 returns to the hub, frame 115 reads the
        // hub's cursor and Escape at 120 leaves it.
        harness::press_button(1, BUTTON_B);        // GAME OPTIONS
        harness::press_button(110, BUTTON_X);      // back to the hub
        harness::press_key(120, SDLK_ESCAPE);
        ASSERT_TRUE(returns_within(run_options_menu, 130));
        EXPECT_TRUE(opened);
        EXPECT_EQ(cursor_in_frame(115), 1) << "back on GAME OPTIONS";
        int active = 0;
        // Counts from slot 1, so slot 0 never affects the result.
        for (int i = 1; i < SQUARE_COUNT; ++i)
            active += ridadiz[i].active;
        EXPECT_EQ(regen_limit, running ? 7 : 25);
        EXPECT_EQ(active > 0, !running) << "squares drift only between games";
    }
    // The last pass leaves this at 1, which would make later tests start in a paused game.
    game_running = 0;
}
