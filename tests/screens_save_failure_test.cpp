// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A save that does not reach the card says so: a notice on the menu the player
// comes back to, one line on standard error naming the file and the reason,
// and the game goes on with what the player chose.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "game/state.h"
#include "core/window.h"
#include "program/window_choice.h"
#include "screens/end_of_game.h"
#include "screens/game_options.h"
#include "screens/mode_select.h"
#include "screens/notice.h"
#include "screens/options_menu.h"
#include "screens/save_notice.h"
#include "screens/title_menu.h"
#include "storage_faults.h"
#include "store/highscores.h"
#include "store/settings.h"
#include "store/window_file.h"
#include "screens_support.h"

namespace {

using namespace storage_faults;

// Makes one step of a save fail with a chosen errno while a real screen runs, then checks what the
// player and the card are left with. The tests walk through the FAILURES table, and the screen
// tests among them first put a good file in place, arm the fault, run the screen with scheduled
// input and disarm before looking at the results. They expect the old file unchanged, a line on
// standard error, the notice with the row's reason, and the new value still in memory. The fault,
// the notice and the game's settings are global, so the order of arming, running and disarming
// matters. Two further tests only measure whether the notices fit the screen.
struct Failure { Step step; int error; const char *reason; };

// Where a save can fail, and what the player is told.
const Failure FAILURES[] = {
    {STEP_WRITE, ENOSPC, "CARD FULL"},
    {STEP_CLOSE, EDQUOT, "CARD FULL"},
    {STEP_WRITE, EROFS, "CARD READ-ONLY"},
    {STEP_RENAME, EACCES, "CARD READ-ONLY"},
    {STEP_FLUSH, EPERM, "CARD READ-ONLY"},
    {STEP_SYNC, EIO, "WRITE ERROR"},
};

// The size is passed along because the data is binary: a string built from the pointer alone would
// end at the first zero byte.
std::string bytes_of(const void *data, std::size_t size)
{
    return std::string(static_cast<const char *>(data), size);
}

class SaveFailure : public ScreenTest {
protected:
    // A failed ASSERT leaves the test before its own disarm(), so the fault is lifted here too,
    // ahead of the base class's clean-up.
    void TearDown() override
    {
        disarm();
        ScreenTest::TearDown();
    }

    // Runs the title menu the player lands on for a few frames and tells
    // whether its first frame showed `text` under the title.
    bool title_menu_shows(const std::string &text)
    {
        // Only the first frame decides, so a notice that appears later does not count.
        bool shown = false;
        bool first = true;
        harness::on_flip([&](int, SDL_Surface *s) {
            if (first)
                shown = shows_text(s, text.c_str(), font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
            first = false;
        });
        // Frame numbers carry on from the screen run before, so both the key and the limit are
        // counted from the present frame: after 12 frames, Escape comes in frame 17 and the limit
        // is 42.
        harness::press_key(harness::frames() + 5, SDLK_ESCAPE);
        const bool left = returns_within(run_title_menu, harness::frames() + 30);
        // The hook holds references to this method's locals and has to go before they do.
        harness::on_flip(nullptr);
        EXPECT_TRUE(left) << "the title menu still answers";
        return shown;
    }
};

}  // namespace

TEST_F(SaveFailure, LeavingTheOptionsTellsWhenTheSettingsWereNotSaved)
{
    for (const Failure &f : FAILURES) {
        const std::string expected = std::string("SETTINGS NOT SAVED: ") + f.reason;
        SCOPED_TRACE(expected + " at " + step_name(f.step));
        fresh_run();
        // Starts from a saved 10, so that one press of volume down gives 9 and the settings in
        // memory differ from those in the file.
        settings.volume_level = 10;
        save_settings();
        const std::string old_bytes = folder.read("tessel/settings.dat");

        // Armed only after the first save and the read of its bytes, so the fault meets the save
        // made by the menu.
        arm(f.step, FAIL, 1, 0, f.error);
        harness::press_button(5, BUTTON_VOL_DOWN);
        harness::press_key(10, SDLK_ESCAPE);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(returns_within(run_options_menu, 40));
        const std::string err = testing::internal::GetCapturedStderr();
        // Lifted before the title menu and the second save below, which has to succeed.
        disarm();

        EXPECT_EQ(err, std::string("tessel/settings.dat not saved: ") + std::strerror(f.error) + "\n");
        EXPECT_EQ(folder.read("tessel/settings.dat"), old_bytes) << "the old file stays whole";
        EXPECT_TRUE(folder.temporaries_of("tessel/settings.dat").empty());
        ASSERT_NE(current_notice(), nullptr);
        EXPECT_EQ(std::string(current_notice()), expected);
        EXPECT_EQ(settings.volume_level, 9) << "the run keeps the change";
        EXPECT_TRUE(title_menu_shows(expected));

        // The game goes on, and once the card takes it the next save says nothing.
        fresh_run();
        // Nothing is changed this time: leaving the menu must be enough to bring the file level
        // with the settings in memory, byte for byte.
        harness::press_key(5, SDLK_ESCAPE);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(returns_within(run_options_menu, 40));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(folder.read("tessel/settings.dat"), bytes_of(&settings, sizeof settings));
    }
}

TEST_F(SaveFailure, NameEntryTellsWhenTheHighscoreWasNotSaved)
{
    for (const Failure &f : FAILURES) {
        const std::string expected = std::string("HIGHSCORE NOT SAVED: ") + f.reason;
        SCOPED_TRACE(expected + " at " + step_name(f.step));
        fresh_run();
        for (const char *file : {"tessel/scoresn.dat", "tessel/scorese.dat", "tessel/scoresm.dat"})
            std::remove(file);
        // With the files gone, loading gives the starting tables; saving them at once provides the
        // old file that the failed save must leave alone.
        load_highscores();
        save_highscores();
        const std::string old_bytes = folder.read("tessel/scoresn.dat");
        game_mode = MODE_NORMAL;
        score = 5000;
        ridadiz_collected = 100;

        arm(f.step, FAIL, 1, 0, f.error);  // the first file: the normal table's
        // Start in the first frame accepts the name as it stands, so no letters need to be
        // entered.
        harness::press_button(1, BUTTON_START);
        harness::press_button(10, BUTTON_B);  // leaves the table shown after the name
        testing::internal::CaptureStderr();
        ASSERT_TRUE(returns_within(run_end_of_game, 40));
        const std::string err = testing::internal::GetCapturedStderr();
        disarm();

        EXPECT_EQ(err, std::string("tessel/scoresn.dat not saved: ") + std::strerror(f.error) + "\n");
        EXPECT_EQ(folder.read("tessel/scoresn.dat"), old_bytes);
        EXPECT_EQ(highscores_normal[0].score, 5000) << "the table of this run keeps the score";
        ASSERT_NE(current_notice(), nullptr);
        EXPECT_EQ(std::string(current_notice()), expected);
        EXPECT_TRUE(title_menu_shows(expected));

        // The next game's name goes through, and the file then holds both.
        fresh_run();
        // Higher than the 5000 kept from the failed round, so it takes row 0 and pushes the 5000
        // to row 1. That row reaching the file shows that the earlier score was not lost.
        score = 6000;
        harness::press_button(1, BUTTON_START);
        harness::press_button(10, BUTTON_B);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(returns_within(run_end_of_game, 40));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(folder.read("tessel/scoresn.dat"), bytes_of(highscores_normal, sizeof(HighscoreTable)));
        EXPECT_EQ(highscores_normal[1].score, 5000);
    }
}

TEST_F(SaveFailure, ChangingTheWindowTellsWhenTheChoiceWasNotSaved)
{
    keep_window_choices();
    const std::string kept = "scale=0\nfullscreen=0\n";
    struct Change { const char *what; SDL_Event key; };
    // Two ways to change the window from the same screen: the F11 key, and Right on the menu's
    // row.
    const Change changes[] = {
        {"F11", harness::key_down(SDLK_F11)},
        {"SCALE", harness::button_down(BUTTON_RIGHT)},
    };
    for (const Change &c : changes) {
        for (const Failure &f : FAILURES) {
            SCOPED_TRACE(std::string(c.what) + " " + step_name(f.step) + " " + f.reason);
            fresh_run();
            // Every round starts from the default choice and a 640 by 480 window, so that the
            // input has something to change.
            window_choice = WindowChoice{};
            resize_window(640, 480);
            folder.write("tessel/window.txt", kept);
            arm(f.step, FAIL, 1, 0, f.error);
            // The change comes in frame 2, the notice is looked for in frame 8 and Escape follows
            // in frame 10, so the notice is read while this menu is still open.
            harness::at(2, c.key);
            const std::string notice = std::string("WINDOW NOT SAVED: ") + f.reason;
            bool shown = false;
            // The picture, not the larger window it is scaled into.
            harness::on_flip([&](int frame, SDL_Surface *) {
                if (frame == 8)
                    shown = shows_text(screen, notice.c_str(), font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
            });
            harness::press_key(10, SDLK_ESCAPE);
            testing::internal::CaptureStderr();
            ASSERT_TRUE(returns_within(run_game_options, 15));
            const std::string logged = testing::internal::GetCapturedStderr();
            harness::on_flip(nullptr);
            disarm();
            EXPECT_TRUE(shown);
            // A search, where the other tests compare the whole output: further lines on standard
            // error do not fail this one.
            EXPECT_NE(logged.find("tessel/window.txt not saved: "), std::string::npos) << logged;
            EXPECT_EQ(folder.read("tessel/window.txt"), kept) << "the old choice stays on the card";
            // Either field will do, since the two inputs need not change the same one.
            EXPECT_TRUE(window_choice.scale != 0 || window_choice.fullscreen) << "the window changed all the same";
            // Back to a window before the next round resizes it.
            if (window_surface->flags & SDL_FULLSCREEN)
                toggle_fullscreen();
            // Replaces the text, so the next round cannot pass on a notice left from this one.
            show_notice("");
        }
    }
    // The hook, the choice and the window outlast the test, so they are put back for those that
    // follow.
    window_choice_changed = nullptr;
    window_choice = WindowChoice{};
    resize_window(SCREEN_WIDTH, SCREEN_HEIGHT);
}

TEST_F(SaveFailure, TheNoticeFitsTheScreen)
{
    // The longest of the texts, drawn whole inside the 320 pixels.
    const char *longest = "HIGHSCORE NOT SAVED: CARD READ-ONLY";
    int w = 0, h = 0;
    // Measures the text without drawing it; the bound below leaves 10 pixels of the width free.
    ASSERT_EQ(TTF_SizeText(font_menu12, longest, &w, &h), 0);
    EXPECT_LE(w, SCREEN_WIDTH - 10) << w;
}

TEST_F(SaveFailure, EveryNoticeFitsTheScreen)
{
    // Each thing that can fail to save, with each reason a player is told.
    const char *const saved[] = {"SETTINGS", "HIGHSCORE", "PLAYLIST", "SHUFFLE", "MUSIC FOLDER", "WINDOW"};
    const int errors[] = {ENOSPC, EROFS, ENAMETOOLONG, EILSEQ, EIO, EISDIR};
    for (const char *what : saved)
        for (int error : errors) {
            // Called directly with a made-up result, so all 36 pairs of name and error are
            // measured without a file or a fault.
            notice_if_not_saved(what, {what, error});
            int w = 0, h = 0;
            TTF_SizeUTF8(font_menu12, current_notice(), &w, &h);
            EXPECT_LE(w, SCREEN_WIDTH - 10) << current_notice();
        }
}

TEST_F(SaveFailure, AGameWhoseReplayWasNotSavedSaysSo)
{
    for (const Failure &f : FAILURES) {
        const std::string expected = std::string("REPLAY NOT SAVED: ") + f.reason;
        SCOPED_TRACE(expected + " at " + step_name(f.step));
        fresh_run();
        // The last game's replay, kept from before.
        harness::press_key(5, SDLK_ESCAPE);
        harness::press_key(15, SDLK_x);
        // returns_within takes a plain function pointer, which a lambda converts to only if it
        // captures nothing.
        ASSERT_TRUE(returns_within([] { play_game(MODE_TWO_PLAYER); }, 100));
        const std::string old_replay = folder.read("tessel/replays/last.txt");
        // Without this, two missing files would both read as empty and the comparison at the end
        // would prove nothing.
        ASSERT_FALSE(old_replay.empty());

        fresh_run();
        arm(f.step, FAIL, 1, 0, f.error);
        // Later than the 5 and 15 of the first game, so that this game runs longer than the one
        // whose replay is kept.
        harness::press_key(30, SDLK_ESCAPE);
        harness::press_key(40, SDLK_x);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(returns_within([] { play_game(MODE_TWO_PLAYER); }, 100));
        const std::string err = testing::internal::GetCapturedStderr();
        disarm();

        EXPECT_EQ(err, std::string("tessel/replays/last.txt not saved: ") + std::strerror(f.error) + "\n");
        EXPECT_EQ(folder.read("tessel/replays/last.txt"), old_replay) << "the old replay stays whole";
        ASSERT_NE(current_notice(), nullptr);
        EXPECT_EQ(std::string(current_notice()), expected);
        EXPECT_TRUE(title_menu_shows(expected));
    }
}
