// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Prompts that name controls: the handheld's button names until a key is
// pressed, the keys from the frame after, and the buttons again from the frame
// after a button (the handheld's or a pad's); taps from the frame after a
// finger's tap on a page's touch screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/pad_layout.h"
#include "game/state.h"
#include "screens/control_options.h"
#include "screens/credits.h"
#include "screens/end_of_game.h"
#include "screens/help.h"
#include "screens/highscore_view.h"
#include "screens/prompts.h"
#include "store/highscores.h"
#include "store/settings.h"
#include "screens_support.h"

namespace {

struct Line {
    const char *buttons, *keys;
    int x, y;
    Uint8 mode;
    TTF_Font **font;
    // For a finger; null: as the buttons, or (name entry) not shown at all,
    // the board of keys standing in their place.
    const char *touch = nullptr;
};

struct PromptScreen {
    const char *name;
    void (*run)();
    void (*before)();
    std::vector<Line> lines;
};

void no_highscore() { game_mode = MODE_NORMAL; score = 0; }
void results() { game_mode = MODE_TWO_PLAYER; match_result = 1; }
void highscore() { game_mode = MODE_NORMAL; score = 100000; }
void nothing() {}

const std::vector<PromptScreen> &prompt_screens()
{
    static const std::vector<PromptScreen> screens = {
        {"no highscore", run_end_of_game, no_highscore,
         {{"PRESS START TO CONTINUE", "PRESS X OR BACKSPACE TO CONTINUE", 0, 220, TEXT_HCENTER, &font_menu12,
           "TAP TO CONTINUE"}}},
        {"results", run_end_of_game, results,
         {{"PRESS START TO CONTINUE", "PRESS X OR BACKSPACE TO CONTINUE", 0, 140, TEXT_HCENTER, &font_menu12,
           "TAP TO CONTINUE"}}},
        {"name entry", run_end_of_game, highscore,
         {{"PRESS UP AND DOWN ON JOYSTICK TO", "TYPE YOUR NAME. BACKSPACE DELETES,", 10, 160, TEXT_LEFT, &font_menu12},
          {"CHANGE CHARACTER. PRESS B TO", "LEFT AND RIGHT MOVE, UP AND DOWN", 10, 170, TEXT_LEFT, &font_menu12},
          {"ACCEPT, X TO CANCEL AND START TO", "CHANGE A LETTER. PRESS RETURN TO", 10, 180, TEXT_LEFT, &font_menu12},
          {"ACCEPT THE NAME.", "ACCEPT THE NAME.", 10, 190, TEXT_LEFT, &font_menu12}}},
        {"credits", run_credits, nothing,
         {{"PRESS ANY BUTTON TO CONTINUE", "PRESS ANY KEY TO CONTINUE", 0, 220, TEXT_HCENTER, &font_menu12,
           "TAP TO CONTINUE"}}},
        {"help", run_help, nothing,
         {{"LEFT OR RIGHT: MORE HELP, B: CONTINUE", "ARROWS: MORE HELP, RETURN: CONTINUE", 0, 220, TEXT_HCENTER,
           &font_menu12, "TAP A SIDE: MORE HELP, MIDDLE: CONTINUE"}}},
        {"highscore view", run_highscore_view, nothing,
         {{"PRESS LEFT OR RIGHT TO CHANGE", "PRESS LEFT OR RIGHT TO CHANGE", 0, 214, TEXT_HCENTER, &font_menu12,
           "TAP LEFT OR RIGHT TO CHANGE"}}},
        {"control options", run_control_options, nothing,
         {{"DEFAULT SPEED = 2", "DEFAULT SPEED = 2", 30, 100, TEXT_LEFT, &font_menu21},
          {"BUTTON X SPEED = 3", "KEY S SPEED = 3", 30, 120, TEXT_LEFT, &font_menu21},
          {"BUTTON B SPEED = 4", "KEY D SPEED = 4", 30, 140, TEXT_LEFT, &font_menu21},
          {"BUTTON Y SPEED = 5", "KEY W SPEED = 5", 30, 160, TEXT_LEFT, &font_menu21}}},
    };
    return screens;
}

class PromptsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        for (const char *file : {"tessel/scoresn.dat", "tessel/scorese.dat", "tessel/scoresm.dat"})
            std::remove(file);
        load_highscores();
        settings.default_speed = 2;
        settings.button_x_speed = 3;
        settings.button_b_speed = 4;
        settings.button_y_speed = 5;
    }

    // Which wording each line of the screen shows in the frames asked for:
    // 'b' buttons, 'k' keys, 't' touch, '=' a line that reads the same in
    // the two shown, '?' none (a line not shown whole).
    std::string wording_in(const PromptScreen &s, const std::vector<int> &frames)
    {
        std::string seen;
        harness::on_flip([&](int frame, SDL_Surface *shown) {
            for (int f : frames)
                if (f == frame)
                    for (const Line &l : s.lines) {
                        const char *touch = l.touch ? l.touch : l.buttons;
                        const bool b = shows_text(shown, l.buttons, *l.font, l.x, l.y, l.mode);
                        const bool k = shows_text(shown, l.keys, *l.font, l.x, l.y, l.mode);
                        const bool t = shows_text(shown, touch, *l.font, l.x, l.y, l.mode);
                        const int count = b + k + t;
                        seen += count == 0 ? '?' : count > 1 ? '=' : b ? 'b' : k ? 'k' : 't';
                    }
        });
        returns_within(s.run, 40);
        harness::on_flip(nullptr);
        return seen;
    }
};

// The expected wording, a letter per line, for each frame looked at: a line
// that reads the same in two wordings shows as '='.
std::string expected(const PromptScreen &s, const std::string &per_frame)
{
    std::string want;
    for (char c : per_frame)
        for (const Line &l : s.lines) {
            const std::string b = l.buttons, k = l.keys, t = l.touch ? l.touch : l.buttons;
            const bool same = c == 'k' ? (k == b || k == t) : c == 't' ? (t == b || t == k) : (b == k || b == t);
            want += same ? '=' : c;
        }
    return want;
}

}  // namespace

TEST_F(PromptsTest, AKeyTurnsThePromptsToKeysAndAButtonTurnsThemBack)
{
    // Volume keys and buttons leave every one of these screens open. The
    // press taken in frame 3 shows from frame 4 on.
    for (const PromptScreen &s : prompt_screens()) {
        fresh_run();
        s.before();
        harness::press_key(3, SDLK_c);
        harness::press_button(6, BUTTON_VOL_UP);
        harness::press_key(10, SDLK_v);
        harness::press_key(20, SDLK_ESCAPE);
        EXPECT_EQ(wording_in(s, {2, 3, 4, 6, 7, 11}), expected(s, "bbkkbk")) << s.name;
    }
}

TEST_F(PromptsTest, APadButtonTurnsThemBackToo)
{
    // A pad as the desktop library presents it: its d-pad Up changes nothing
    // on these faces but the words.
    harness::set_button_count(22);
    read_joystick_layout();
    for (const PromptScreen &s : prompt_screens()) {
        if (s.run != run_end_of_game || s.before == highscore)
            continue;
        fresh_run();
        s.before();
        harness::press_key(3, SDLK_UP);
        harness::press_button(6, PAD_DPAD_UP);
        harness::press_key(20, SDLK_ESCAPE);
        EXPECT_EQ(wording_in(s, {3, 4, 7}), expected(s, "bkb")) << s.name;
    }
    harness::reset();
    read_joystick_layout();
}

TEST_F(PromptsTest, EveryLineThatNamesAControlFitsInEachWording)
{
    // The screens' lines above, and the scan's, which no screen loop draws;
    // with the widest value a speed row shows.
    std::vector<Line> lines = {
        {"ESCAPE OR X STOPS THE SCAN", "ESCAPE OR S STOPS THE SCAN", 0, 0, TEXT_HCENTER, &font_menu12},
        // The touch board's line over the name.
        {"NEW HIGHSCORE! TAP YOUR NAME, THEN OK.", "NEW HIGHSCORE! TAP YOUR NAME, THEN OK.", 0, 49, TEXT_HCENTER,
         &font_menu12},
    };
    for (const PromptScreen &s : prompt_screens())
        lines.insert(lines.end(), s.lines.begin(), s.lines.end());
    frame_input.device = DEVICE_KEYBOARD;
    for (const Line &l : lines) {
        // A row's value follows its worded text.
        const std::string buttons = l.buttons, keys = l.keys;
        const std::size_t b_value = buttons.find("= "), k_value = keys.find("= ");
        const std::string worded = b_value == std::string::npos ? buttons : buttons.substr(0, b_value + 2);
        EXPECT_EQ(prompt(worded.c_str()), k_value == std::string::npos ? keys : keys.substr(0, k_value + 2))
            << "the table words " << l.buttons << " so";
        frame_input.device = DEVICE_TOUCH;
        const std::string touch = l.touch ? l.touch : l.buttons;
        const std::size_t t_value = touch.find("= ");
        EXPECT_EQ(prompt(worded.c_str()), t_value == std::string::npos ? touch : touch.substr(0, t_value + 2))
            << "the table words " << l.buttons << " so for a finger";
        frame_input.device = DEVICE_KEYBOARD;
        for (const char *text : {l.buttons, l.keys, touch.c_str()}) {
            const std::string widest = l.font == &font_menu21 ? std::string(text) + "99" : text;
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeText(*l.font, widest.c_str(), &w, &h), 0);
            const int left = l.mode == TEXT_HCENTER ? (SCREEN_WIDTH - w) / 2 : l.x;
            EXPECT_GE(left, 1) << text;
            EXPECT_LE(left + w, SCREEN_WIDTH - 1) << text;
        }
    }
}

TEST_F(PromptsTest, TheFirstFramesNameWhatIsAtHand)
{
    // Before any press: a desktop without a pad names keys, one with a pad
    // (or the handheld) its buttons.
    struct Case { int buttons; char wording; };
    const Case cases[] = {{-1, 'k'}, {0, 'k'}, {22, 'b'}, {19, 'b'}};
    for (const Case &c : cases)
        for (const PromptScreen &s : prompt_screens()) {
            fresh_run();
            harness::set_button_count(c.buttons);
            start_with_device_at_hand();
            s.before();
            harness::press_key(5, SDLK_ESCAPE);
            EXPECT_EQ(wording_in(s, {1, 4}), expected(s, std::string(2, c.wording))) << s.name << " " << c.buttons;
        }
    harness::reset();
}

TEST_F(PromptsTest, AFingerTurnsThemToTapsAndAKeyOrButtonBack)
{
    // As after a finger's tap on the screen before: every line words taps
    // (or the buttons' words where a finger has nothing to tap), until a key
    // (frame 3) or a button (frame 6) is pressed.
    for (const PromptScreen &s : prompt_screens()) {
        if (s.before == highscore)
            continue;  // the board of keys (EndOfGameTest)
        fresh_run();
        s.before();
        frame_input.device = DEVICE_TOUCH;
        harness::press_key(3, SDLK_c);
        harness::press_button(6, BUTTON_VOL_UP);
        harness::press_key(20, SDLK_ESCAPE);
        EXPECT_EQ(wording_in(s, {2, 4, 7}), expected(s, "tkb")) << s.name;
    }
}

TEST_F(PromptsTest, AFingersTapTurnsThemToTapsAndAMouseClickToKeys)
{
    // Taps where they change nothing but the words: on the control options'
    // title, no row; help and the highscore view turn their page (the lines
    // stay). The tap's press is taken a frame after its motion and shows
    // from the frame after that.
    for (const PromptScreen &s : prompt_screens()) {
        const bool sides = s.run == run_help || s.run == run_highscore_view;
        if (s.run != run_control_options && !sides)
            continue;
        fresh_run();
        s.before();
        const int x = sides ? 20 : 160, y = sides ? 150 : 30;
        harness::tap(3, x, y, TOUCH_SCREEN);
        harness::tap(9, x, y);
        harness::press_key(20, SDLK_ESCAPE);
        EXPECT_EQ(wording_in(s, {3, 6, 12}), expected(s, "btk")) << s.name;
    }
}
