// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/page.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "music/music_keys.h"
#include "screens/menu_frame.h"
#include "screens/prompts.h"

void draw_page_lines(const PageLine *lines, int count)
{
    for (int i = 0; i < count; ++i)
        draw_menu_text(prompt(lines[i].text), font_menu12, 10, lines[i].y,
                       lines[i].centred ? TEXT_HCENTER : TEXT_LEFT);
}

namespace {

// Left and Right, or a click on a third of the page: -1 back, 1 on, 0 none.
// A click in the middle third is no turn.
int turn_asked(bool turns)
{
    if (!turns)
        return 0;
    if (is_down(LEFT_KEYS))
        return -1;
    if (is_down(RIGHT_KEYS))
        return 1;
    if (!tapped())
        return 0;
    const int third = SCREEN_WIDTH / 3;
    return frame_input.pointer_x < third ? -1 : frame_input.pointer_x >= SCREEN_WIDTH - third ? 1 : 0;
}

}  // namespace

void begin_page_frame(const Page &page)
{
    begin_menu_frame(BACKGROUND_ALWAYS, page.banner_base);
}

int end_page_frame(Page &page)
{
    present_menu_frame();
    if (escape_pressed())
        page.leave = true;
    // The volume keys only set the volume; the next-track key, where any
    // press leaves, skips the track and leaves too.
    const MusicKey music = handle_music_keys();
    const int step = music == MUSIC_KEY_NONE ? turn_asked(page.turns) : 0;
    const bool leaving = page.leaves == LEAVE_ON_ANY_PRESS
                             ? (music != MUSIC_KEY_VOLUME && any_press()) || right_clicked()
                             : step == 0 && is_down(CONFIRM_KEYS | LEAVE_KEYS);
    // These pages close silently: the item that opened them clicked.
    if (leaving) {
        forget_controls();
        page.leave = true;
        return 0;
    }
    return step;
}

void run_page(void (*draw)(), int banner_base, PageLeaves leaves)
{
    Page page = {banner_base, leaves, false};
    while (!page.leave && !quit_requested) {
        begin_page_frame(page);
        draw();
        end_page_frame(page);
    }
}
