// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The information pages: highscore view, credits and help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "screens/credits.h"
#include "screens/help.h"
#include "screens/highscore_view.h"
#include "store/highscores.h"
#include "store/settings.h"
#include "screens_support.h"

namespace {

// Opens the highscore view, the credits and the help with scripted input and judges them mostly by
// what they draw. In many tests an on_flip callback looks at each presented frame and notes which
// known text stands where, or copies the surface; once the screen has returned, the notes are
// compared with the frames the keys were due in. A key due in frame n shows in frame n + 1. The
// fixture loads the highscores after the base set-up, which gives the tables known contents, and
// tests that hold for all three pages loop over PAGES.
class PagesTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        load_highscores();  // no files: ten default entries of 25 points and 1 square
    }
};

struct Page { const char *name; void (*run)(); };
const Page PAGES[] = {
    {"highscores", run_highscore_view}, {"credits", run_credits}, {"help", run_help},
};

}  // namespace

TEST_F(PagesTest, PagesCloseWithoutAClickOnTheirKeysOnly)
{
    // The credits ask for any button: every press closes them, a key the
    // game has no use for and START too. The other pages close on their keys.
    ASSERT_TRUE(audio_open);
    // closes holds for the highscores and the help, closes_credits for the credits.
    struct Case { SDL_Event key; bool closes, closes_credits; };
    // The right click lies at x 100, in the left third where a left click would turn the page, and
    // still it closes. A key release closes none of the pages, the credits included.
    const Case cases[] = {
        {harness::key_down(SDLK_d), true, true},
        {harness::button_down(BUTTON_B), true, true},
        {harness::mouse_down(SDL_BUTTON_LEFT, 160, 100), true, true},
        {harness::button_down(BUTTON_CLICK), true, true},
        {harness::key_down(SDLK_s), true, true},
        {harness::button_down(BUTTON_X), true, true},
        {harness::key_down(SDLK_ESCAPE), true, true},
        {harness::button_down(BUTTON_START), false, true},
        {harness::key_down(SDLK_x), false, true},
        {harness::button_down(BUTTON_UP), false, true},
        {harness::button_down(BUTTON_DOWN_RIGHT), false, true},
        {harness::button_down(BUTTON_Y), false, true},
        {harness::key_down(SDLK_q), false, true},
        {harness::hat_event(SDL_HAT_LEFT), false, true},
        {harness::mouse_down(SDL_BUTTON_RIGHT, 100, 100), true, true},
        {harness::key_up(SDLK_d), false, false},
    };
    for (const Page &p : PAGES)
        for (const Case &c : cases) {
            fresh_run();
            // Clears the record for this case; a click left over from earlier would fail the check
            // below.
            forget_click();
            harness::at(2, c.key);
            // No other event is due, so where false is expected the page must still be open when
            // the limit of 20 frames ends the run.
            EXPECT_EQ(returns_within(p.run, 20), p.run == run_credits ? c.closes_credits : c.closes)
                << p.name << " event " << int(c.key.type) << "/" << int(c.key.jbutton.button);
            EXPECT_FALSE(click_played()) << p.name;
        }
}

TEST_F(PagesTest, VolumeKeysActInEveryFrame)
{
    // Presses in consecutive frames all count.
    for (const Page &p : PAGES) {
        fresh_run();
        // Three presses down and one up give 5 - 3 + 1 = 3. A lost step down would leave 4 and a
        // lost step up 2.
        settings.volume_level = 5;
        harness::at(1, harness::key_down(SDLK_c));
        harness::at(2, harness::button_down(BUTTON_VOL_DOWN));
        harness::at(3, harness::key_down(SDLK_c));
        harness::at(4, harness::key_down(SDLK_v));
        harness::at(6, harness::key_down(SDLK_ESCAPE));
        ASSERT_TRUE(returns_within(p.run, 20)) << p.name;
        EXPECT_EQ(settings.volume_level, 3) << p.name;
    }
}

TEST_F(PagesTest, HighscoreColumnTurnsEverySevenSeconds)
{
    // The heading and the value below it are noted separately, as both have to change in the same
    // frame.
    struct Seen { Uint32 drawn_at; bool score, ridadiz, score_value, count_value; };
    std::vector<Seen> seen;
    Uint32 drawn_at = 0;
    harness::on_flip([&](int, SDL_Surface *shown) {
        // drawn_at still holds the tick count read at the end of the flip before, which is when
        // the drawing of this picture began. It is updated after the entry is stored, ready for
        // the next frame.
        seen.push_back({drawn_at, shows_text(shown, "SCORE", font_menu12, 200, 70, TEXT_LEFT),
                        shows_text(shown, "RIDADIZ", font_menu12, 200, 70, TEXT_LEFT),
                        shows_text(shown, "25", font_menu12, 200, 170, TEXT_LEFT),
                        shows_text(shown, "1", font_menu12, 200, 170, TEXT_LEFT)});
        drawn_at = harness::ticks();
    });
    // 480 frames, sixteen seconds at thirty frames a second, so more than two cycles of seven
    // seconds are seen.
    harness::press_key(16 * 30, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_highscore_view, 1000));
    // Makes sure the loop below has nearly the whole run to check, and not just a few frames.
    ASSERT_GT(seen.size(), 470u);
    for (const Seen &s : seen) {
        // Three seconds of scores, four of squares collected, and again.
        const bool counts = s.drawn_at % 7000 >= 3000;
        // At 2999 ms the scores show and at 3000 the squares; at 7000 the remainder is 0 again and
        // the scores return.
        EXPECT_EQ(s.ridadiz, counts) << "at " << s.drawn_at << " ms";
        EXPECT_EQ(s.score, !counts) << "at " << s.drawn_at << " ms";
        EXPECT_EQ(s.count_value, counts) << "at " << s.drawn_at << " ms";
        EXPECT_EQ(s.score_value, !counts) << "at " << s.drawn_at << " ms";
    }
}

TEST_F(PagesTest, LeftAndRightSwitchTheTableButNotTheCycle)
{
    // A name that stands in one table alone, so its presence shows that the entries changed along
    // with the heading.
    std::strcpy(highscores_extended[0].name, "EXTENDED CHAMP");
    struct Seen { bool normal, extended, champion, ridadiz; };
    std::vector<Seen> seen;
    harness::on_flip([&](int, SDL_Surface *shown) {
        seen.push_back({shows_text(shown, "NORMAL GAME", font_menu12, 0, 50, TEXT_HCENTER),
                        shows_text(shown, "EXTENDED GAME", font_menu12, 0, 50, TEXT_HCENTER),
                        shows_text(shown, "EXTENDED CHAMP", font_menu12, 10, 80, TEXT_LEFT),
                        shows_text(shown, "RIDADIZ", font_menu12, 200, 70, TEXT_LEFT)});
    });
    // With two tables, left and right both lead to the other one, so the four presses show
    // extended, normal, extended, normal.
    harness::press_button(100, BUTTON_LEFT);
    harness::press_key(110, SDLK_LEFT);
    harness::press_key(120, SDLK_RIGHT);
    harness::press_button(130, BUTTON_RIGHT);
    harness::press_key(140, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_highscore_view, 200));
    // Frame 100 is the picture before the first press takes effect; 101, 111, 121 and 131 each
    // follow a press, and 140 is the last one shown.
    const int frames[] = {100, 101, 111, 121, 131, 140};
    const bool extended[] = {false, true, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        const Seen &s = seen[frames[i] - 1];
        EXPECT_EQ(s.extended, extended[i]) << "frame " << frames[i];
        EXPECT_EQ(s.normal, !extended[i]) << "frame " << frames[i];
        EXPECT_EQ(s.champion, extended[i]) << "frame " << frames[i];
        // Frames 100 to 140 fall at about 3.3 to 4.7 seconds, inside the part with the squares. A
        // cycle restarted by the table change would show SCORE here.
        EXPECT_TRUE(s.ridadiz) << "frame " << frames[i] << ": the cycle keeps running";
    }
    save_screen("tessel-highscores");
}

TEST_F(PagesTest, CreditsShowTheirLines)
{
    // The surface keeps the last picture after the page has returned, so the lines can be looked
    // for afterwards.
    harness::press_key(3, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_credits, 10));
    EXPECT_TRUE(shows_text(screen, "CREDITS", font_menu12, 10, 50, TEXT_HCENTER));
    EXPECT_TRUE(shows_text(screen, "TESSEL", font_menu42, 4, 5, TEXT_HCENTER));
    EXPECT_TRUE(shows_text(screen, "PRESS ANY BUTTON TO CONTINUE", font_menu12, 10, 220, TEXT_HCENTER));
    save_screen("tessel-credits");
}

TEST_F(PagesTest, HelpNamesHowToPauseAndHowToGoOn)
{
    // The keyboard's page (4) and the handheld's (5), each line in full.
    struct Look { int page; int line; const char *text; };
    const Look looks[] = {
        {4, 3, "X OR RIGHT CLICK - PAUSE, S - RESUME"},
        {5, 3, "START - PAUSE    X - RESUME"},
        {5, 4, "SELECT - NEXT TRACK"},
        {5, 10, "3 PLAYER: ANALOG STICK MOVES PLAYER 3"},
    };
    std::vector<SDL_Surface *> pages;
    // Frames 10 and 20 lie between the turns, so they show page 5 and then page 4. The surface is
    // drawn over in later frames, hence the copies.
    harness::on_flip([&](int frame, SDL_Surface *shown) {
        if (frame == 10 || frame == 20)
            pages.push_back(SDL_ConvertSurface(shown, shown->format, SDL_SWSURFACE));
    });
    harness::press_button(3, BUTTON_LEFT);   // round to page 5
    harness::press_button(13, BUTTON_LEFT);  // page 4
    harness::press_button(25, BUTTON_B);
    ASSERT_TRUE(returns_within(run_help, 40));
    // Removes the callback before the copies are used, since it holds a reference to the local
    // vector.
    harness::on_flip(nullptr);
    ASSERT_EQ(pages.size(), 2u);
    for (const Look &l : looks) {
        // The copies are in the order seen, page 5 first.
        SDL_Surface *page = pages[l.page == 5 ? 0 : 1];
        EXPECT_TRUE(shows_text(page, l.text, font_menu12, 10, 62 + 12 * (l.line - 1), TEXT_LEFT)) << l.text;
        int w = 0, h = 0;
        TTF_SizeText(font_menu12, l.text, &w, &h);
        // The text starts at x 10 and has to end at least 5 pixels short of the right edge.
        EXPECT_LE(10 + w, SCREEN_WIDTH - 5) << l.text << " fits the screen";
    }
    // The copies made by SDL_ConvertSurface belong to this test, so it has to free them.
    for (SDL_Surface *page : pages)
        SDL_FreeSurface(page);
}

TEST_F(PagesTest, HelpTurnsItsPagesBothWays)
{
    const char *titles[] = {"HELP 1/5: GAME MODES", "HELP 2/5: CIRCLES (NORMAL GAME)",
                            "HELP 3/5: POWER-UPS (EXTENDED)", "HELP 4/5: KEYBOARD", "HELP 5/5: HANDHELD"};
    std::vector<int> page_in_frame;
    harness::on_flip([&](int frame, SDL_Surface *shown) {
        // Stays 0 when no title is found, a value no entry of expected has, so a frame without a
        // title fails the comparison.
        int page = 0;
        for (int i = 0; i < 5; ++i)
            if (shows_text(shown, titles[i], font_menu12, 0, 46, TEXT_HCENTER))
                page = i + 1;
        page_in_frame.push_back(page);
        // Frames 1, 11, 21 and so on are the first after a turn, which gives a picture of each
        // page reached.
        if (frame % 10 == 1)
            save_screen(("tessel-help-" + std::to_string(page)).c_str());
    });
    harness::press_key(10, SDLK_RIGHT);
    harness::press_button(20, BUTTON_RIGHT);
    harness::press_button(30, BUTTON_LEFT);
    harness::press_button(40, BUTTON_LEFT);
    harness::press_key(50, SDLK_LEFT);
    harness::press_key(60, SDLK_LEFT);
    harness::press_key(70, SDLK_RIGHT);
    harness::press_button(80, BUTTON_B);
    ASSERT_TRUE(returns_within(run_help, 100));
    // From page 1 the two rights lead to 3, the four lefts to 2, 1, 5 and 4, and the last right
    // back to 5, so both wraps are crossed.
    const int expected[] = {1, 2, 3, 2, 1, 5, 4, 5};
    // Index 10 * i + 5 is frame 10 * i + 6, about midway between two presses.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(page_in_frame[10 * i + 5], expected[i]) << "after " << i << " turns";
}

TEST_F(PagesTest, AClickOnASideThirdTurnsAndInTheMiddleCloses)
{
    // A mouse alone reaches every page of help and both tables. Each click
    // comes without a motion, where the pointer already is.
    const char *titles[] = {"HELP 1/5: GAME MODES", "HELP 2/5: CIRCLES (NORMAL GAME)",
                            "HELP 3/5: POWER-UPS (EXTENDED)", "HELP 4/5: KEYBOARD", "HELP 5/5: HANDHELD"};
    std::vector<int> page_in_frame;
    harness::on_flip([&](int, SDL_Surface *shown) {
        int page = 0;
        for (int i = 0; i < 5; ++i)
            if (shows_text(shown, titles[i], font_menu12, 0, 46, TEXT_HCENTER))
                page = i + 1;
        page_in_frame.push_back(page);
    });
    // The left third ends at x 105, the right one begins at 214.
    const int xs[] = {250, 214, 105, 0, 319};
    for (int i = 0; i < 5; ++i)
        harness::at(10 * (i + 1), harness::mouse_down(SDL_BUTTON_LEFT, xs[i], 120));
    harness::at(60, harness::mouse_down(SDL_BUTTON_LEFT, 160, 120));
    ASSERT_TRUE(returns_within(run_help, 80));
    // The count ends with the frame of the click at x 160, so that click closed the page and did
    // not turn it.
    ASSERT_EQ(harness::frames(), 60) << "the middle closes";
    const int expected[] = {1, 2, 3, 2, 1, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page_in_frame[10 * i + 5], expected[i]) << "after " << i << " clicks";

    // The highscore view: either side shows the other table.
    fresh_run();
    std::vector<bool> extended;
    harness::on_flip([&](int, SDL_Surface *shown) {
        extended.push_back(shows_text(shown, "EXTENDED GAME", font_menu12, 0, 50, TEXT_HCENTER));
    });
    // The heights differ widely between these clicks, because the side is decided by x alone.
    harness::at(10, harness::mouse_down(SDL_BUTTON_LEFT, 20, 200));
    harness::at(20, harness::mouse_down(SDL_BUTTON_LEFT, 300, 30));
    harness::at(30, harness::mouse_down(SDL_BUTTON_LEFT, 150, 230));
    ASSERT_TRUE(returns_within(run_highscore_view, 50));
    // The callback refers to the local vector, so it is taken away before the entries are
    // examined.
    harness::on_flip(nullptr);
    ASSERT_EQ(extended.size(), 30u);
    // Entries 5, 15 and 25 are frames 6, 16 and 26: before the first click, after it, and after
    // the second.
    EXPECT_EQ((std::vector<bool>{extended[5], extended[15], extended[25]}), (std::vector<bool>{false, true, false}));
}

namespace {

// The menus' grey text and its softened edges on white; the drifting squares
// behind are paler (191 at the darkest) or tinted.
bool grey_ink(harness::Rgb c)
{
    // Grey means that the three channels differ by 4 at most and all lie within 152 to 184. A
    // pixel of 168, 168, 168 counts; one of 191 in each channel is too light, and a tinted one has
    // too wide a spread.
    const int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
    return hi - lo <= 4 && lo >= 152 && hi <= 184;
}

// The runs of rows top..bottom that hold ink, each as its first and last row.
std::vector<std::pair<int, int>> inked_bands(SDL_Surface *s, int top, int bottom)
{
    // Stays empty when no row holds ink. With ink in rows 62 to 70 and 74 to 80 the result is the
    // pairs 62, 70 and 74, 80.
    std::vector<std::pair<int, int>> bands;
    for (int y = top; y <= bottom; ++y) {
        bool inked = false;
        // One grey pixel is enough, so the scan of a row stops at the first.
        for (int x = 0; x < s->w && !inked; ++x)
            inked = grey_ink(harness::pixel(s, x, y));
        if (!inked)
            continue;
        // A row directly below the last band extends it; after a gap a new band begins. The test
        // for empty must come first, since back() needs an element.
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.push_back({y, y});
    }
    return bands;
}

}  // namespace

TEST_F(PagesTest, HelpLinesStandApartAndTheTitlesKeepAMargin)
{
    // Each page's lines are runs of ink rows of their own, with blank rows
    // between them; each title stays well inside the screen.
    const int lines_on_page[] = {11, 12, 11, 12, 11};
    std::vector<SDL_Surface *> pages;
    // Copies frames 5, 15, 25, 35 and 45, one for each page, as the turns come in frames 10, 20,
    // 30 and 40 and the page closes in 50.
    harness::on_flip([&pages](int frame, SDL_Surface *shown) {
        if (frame % 10 == 5)
            pages.push_back(SDL_ConvertSurface(shown, shown->format, SDL_SWSURFACE));
    });
    for (int turn = 1; turn < 5; ++turn)
        harness::press_key(10 * turn, SDLK_RIGHT);
    harness::press_key(50, SDLK_ESCAPE);
    ASSERT_TRUE(returns_within(run_help, 60));
    harness::on_flip(nullptr);
    ASSERT_EQ(pages.size(), 5u);
    for (int page = 0; page < 5; ++page) {
        SDL_Surface *shot = pages[page];
        // From under the title to above the footer.
        const auto bands = inked_bands(shot, 62, 214);
        EXPECT_EQ(static_cast<int>(bands.size()), lines_on_page[page]) << "page " << page + 1;
        for (size_t i = 1; i < bands.size(); ++i)
            EXPECT_GE(bands[i].first - bands[i - 1].second, 2) << "page " << page + 1 << ", line " << i + 1;
        // Both start outside the picture on the far side, so the first grey pixel sets them and
        // later ones widen the span.
        int left = shot->w, right = -1;
        // Rows 46 to 59 hold the title, which is drawn from y 46; the text lines begin at 62.
        for (int y = 46; y < 60; ++y)
            for (int x = 0; x < shot->w; ++x)
                if (grey_ink(harness::pixel(shot, x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GE(left, 40) << "title of page " << page + 1;
        EXPECT_LE(right, shot->w - 40) << "title of page " << page + 1;
        // Each copy is freed as soon as its page has been checked, so there is no separate loop
        // for it at the end.
        SDL_FreeSurface(shot);
    }
}

TEST_F(PagesTest, WideNamesStayClearOfTheNumberColumn)
{
    // Right of the name column as it shows with the given first two names.
    auto right_part = [](const char *first, const char *second) {
        // Clears the whole field, so a short name leaves no letters of the longer one stored in
        // the call before.
        std::memset(highscores_normal[0].name, 0, NAME_FIELD);
        std::memset(highscores_normal[1].name, 0, NAME_FIELD);
        // Copies the letters without their closing zero. A shorter name is ended by the zeros set
        // above, while one of NAME_FIELD letters fills the field and has no end mark. A longer one
        // would overrun the field.
        std::memcpy(highscores_normal[0].name, first, std::strlen(first));
        std::memcpy(highscores_normal[1].name, second, std::strlen(second));
        HighscoreTable kept;
        // A copy from before the run, to show that fitting the names to their column does not cut
        // them in the table itself.
        std::memcpy(kept, highscores_normal, sizeof kept);
        fresh_run();
        // With no key due and a limit of one frame the page cannot close, so false is the expected
        // answer. Both calls thus compare the page's first frame.
        EXPECT_FALSE(returns_within(run_highscore_view, 1));
        EXPECT_EQ(std::memcmp(kept, highscores_normal, sizeof kept), 0) << "the names are kept as stored";
        std::vector<harness::Rgb> pixels;
        // Rows 80 to 99 take in the first two entries, and x starts at 199, one pixel left of the
        // number column.
        for (int y = 80; y < 100; ++y)
            for (int x = 199; x < SCREEN_WIDTH; ++x)
                pixels.push_back(harness::pixel(screen, x, y));
        return pixels;
    };
    const std::string wide(16, 'W');
    // The widest name entry gives, and a damaged record of 20 letters and no zero.
    const auto with_wide = right_part(wide.c_str(), std::string(NAME_FIELD, 'W').c_str());
    // Looked for before the next call of right_part, which draws the short names over this
    // picture.
    EXPECT_TRUE(shows_text(screen, "WWWWWWWWWWWW", font_menu12, 10, 80, TEXT_LEFT)) << "the name reads";
    EXPECT_TRUE(shows_text(screen, "25", font_menu12, 200, 80, TEXT_LEFT));
    // The reference picture: a single letter ends far to the left of x 199, so what differs from
    // it there can only come from the wide names.
    const auto with_short = right_part("W", "W");
    EXPECT_TRUE(with_wide == with_short) << "no ink of a name at x = 199 or right of it";
    save_screen("tessel-highscores-wide");
}
