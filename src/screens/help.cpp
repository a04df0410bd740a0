// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/help.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "screens/menu_frame.h"
#include "screens/page.h"
#include "screens/prompts.h"

namespace {

constexpr int HELP_LINES = 12;

// The page's lines with room between them: the letters stand 9 pixels tall,
// so 12 pixels apart leave 3 blank rows. The longest pages (eleven lines of
// full width, the twelfth of the second and fourth short ones) still end
// above the banner, which rises at the bottom right over the footer.
constexpr int TITLE_Y = 46;
constexpr int FIRST_LINE_Y = 62;
constexpr int LINE_SPACING = 12;

struct HelpPage {
    const char *title;
    const char *lines[HELP_LINES];
};

const HelpPage HELP_PAGES[] = {
    {"HELP 1/5: GAME MODES",
     {"NORMAL: STEER YOUR BLACK SQUARE,",
      "COLLECT BLACK SQUARES, NEVER TOUCH",
      "A RED ONE. CIRCLES ARE POWER-UPS.",
      "EXTENDED: THE SAME WITH TEN",
      "POWER-UP SQUARES, EACH WITH ITS SIGN.",
      "2 PLAYER: BLACK COLLECTS BLACK,",
      "RED COLLECTS RED. WHOEVER TOUCHES",
      "ANOTHER COLOUR LOSES.",
      "3 PLAYER: AS 2 PLAYER, AND GREEN",
      "COLLECTS GREEN WITH THE ANALOG STICK.",
      "SHAPES: RED IS CROSSED, GREEN RINGED."}},
    {"HELP 2/5: CIRCLES (NORMAL GAME)",
     {"RED CIRCLES:",
      "  SPEED UP - SQUARES FLY FASTER",
      "  LOSE POINTS - 1000 POINTS OFF",
      "  GROW - YOUR SQUARE GETS BIGGER",
      "  EVIL RIDADIZ - BLACK TURNS RED",
      "BLACK CIRCLES:",
      "  BONUS - 1000 POINTS",
      "  SLOW DOWN - SQUARES FLY SLOWLY",
      "  GOD MODE - RED CANNOT HURT YOU",
      "  SHRINK - YOUR SQUARE GETS SMALLER",
      "TIMED EFFECTS LAST TEN SECONDS AND",
      "SHOW A BAR IN THE MIDDLE."}},
    {"HELP 3/5: POWER-UPS (EXTENDED)",
     {"GROW, SHRINK - CHANGE YOUR SIZE",
      "BONUS - 1000 POINTS",
      "LOSE POINTS - 1000 POINTS OFF",
      "GOD MODE - EAT THE RED SQUARES",
      "BULLET TIME - SQUARES FLY SLOWLY",
      "SIXTH SENSE - TWO LINES SHOW WHERE",
      "  THE RED SQUARES COME IN",
      "BLACKOUT - HARMLESS, ONLY A BAR",
      "SQUARE DROP - BLACK SQUARES RAIN",
      "  DOWN FROM THE TOP",
      "MAGNET - BLACK SQUARES FLY TO YOU"}},
    {"HELP 4/5: KEYBOARD",
     {"{ARROWS} OR MOUSE - MOVE",
      "HOLD {X}, {B} OR {Y} - MOVE FASTER",
      "{START} OR RIGHT CLICK - PAUSE, {X} - RESUME",
      "ESCAPE - END THE GAME",
      "{SELECT} - NEXT TRACK    {VOLDOWN}, {VOLUP} - VOLUME",
      "2 PLAYER: {ARROWS} MOVE PLAYER 1,",
      "  HOLD {P1FAST} TO MOVE FASTER",
      "  {Y} {A} {X} {B} MOVE PLAYER 2,",
      "  HOLD {P2FAST} TO MOVE FASTER",
      "MENUS: {ARROWS} CHOOSE, {B} OR RETURN",
      "  ACCEPTS, {X} GOES BACK,",
      "  ESCAPE LEAVES"}},
    {"HELP 5/5: HANDHELD",
     {"STICK OR TOUCH - MOVE",
      "HOLD X, B OR Y - MOVE FASTER",
      "START - PAUSE    X - RESUME",
      "SELECT - NEXT TRACK",
      "VOL+, VOL- - VOLUME",
      "2 PLAYER: STICK MOVES PLAYER 1,",
      "  Y A X B MOVE PLAYER 2",
      "  (UP, LEFT, DOWN, RIGHT),",
      "  SHOULDER BUTTONS MOVE FASTER",
      "3 PLAYER: ANALOG STICK MOVES PLAYER 3",
      "MENUS: B ACCEPTS, X GOES BACK"}},
};
constexpr int HELP_PAGE_COUNT = sizeof HELP_PAGES / sizeof HELP_PAGES[0];

void draw_help(int page_shown)
{
    const HelpPage &page = HELP_PAGES[page_shown];
    draw_menu_text(page.title, font_menu12, 0, TITLE_Y, TEXT_HCENTER);
    for (int i = 0; i < HELP_LINES && page.lines[i]; ++i)
        // The keyboard's page names the player's own keys (KEYS).
        draw_menu_text(with_keys(page.lines[i]), font_menu12, 10, FIRST_LINE_Y + LINE_SPACING * i, TEXT_LEFT);
    // One line, so the banner finds room between it and the longest page.
    draw_menu_text(prompt("LEFT OR RIGHT: MORE HELP, B: CONTINUE"), font_menu12, 0, BOTTOM_LINE_Y, TEXT_HCENTER);
}

// Round from either end.
int turned(int page_shown, int step)
{
    return (page_shown + step + HELP_PAGE_COUNT) % HELP_PAGE_COUNT;
}

}  // namespace

void run_help()
{
    Page page = {banner_base_over(BOTTOM_LINE_Y), LEAVE_ON_CONFIRM_OR_BACK, true};
    int shown = 0;  // the help page on screen, 0-based
    while (!page.leave && !quit_requested) {
        begin_page_frame(page);
        draw_help(shown);
        shown = turned(shown, end_page_frame(page));
    }
}
