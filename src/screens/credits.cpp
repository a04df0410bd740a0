// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/credits.h"

#include "screens/menu_frame.h"
#include "screens/page.h"

namespace {

// The y values are set by hand, 10 apart within a group and 20 between groups, so a line added in
// the middle means moving those below it.
const PageLine CREDIT_LINES[] = {
    {50, true, "CREDITS"},
    {70, false, "Code - Mira Castellanos"},
    {80, false, "GFX - Tomas Eberle"},
    {90, false, "SFX - Ines Okonkwo"},
    {110, false, "Beta Testers - Arlo, Bea, Cosmin, Dagny,"},
    {120, false, "Emeka, Frida, Goran, Hana, Ilias, Juno,"},
    {130, false, "Kaito, Lumi, Marek"},
    {150, false, "Donators - Nadia, Oskar, Priya, Quentin,"},
    {160, false, "Rosa, Stellan, Tereza, Umar, Vesna,"},
    {170, false, "Wim, Yara, Zeno"},
    {BOTTOM_LINE_Y, true, "PRESS ANY BUTTON TO CONTINUE"},
};

// The count comes from the array itself, so a new line needs no number changed here.
void draw_credits() { draw_page_lines(CREDIT_LINES, sizeof CREDIT_LINES / sizeof CREDIT_LINES[0]); }

}  // namespace

void run_credits()
{
    // Any button, as it says, and any key.
    run_page(draw_credits, banner_base_over(BOTTOM_LINE_Y), LEAVE_ON_ANY_PRESS);
}
