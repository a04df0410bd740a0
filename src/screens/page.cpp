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

void run_page(void (*draw)(), void (*own_commands)(), int banner_base, PageLeaves leaves)
{
    bool leave = false;
    while (!leave && !quit_requested) {
        begin_menu_frame(BACKGROUND_ALWAYS, banner_base);
        draw();
        present_menu_frame();
        if (escape_pressed())
            leave = true;
        // The volume keys only set the volume; the next-track key, where any
        // press leaves, skips the track and leaves too.
        const MusicKey music = handle_music_keys();
        const bool leaving = leaves == LEAVE_ON_ANY_PRESS ? music != MUSIC_KEY_VOLUME && any_press()
                                                          : is_down(CONFIRM_KEYS | BACK_KEYS);
        // These pages close silently: the item that opened them clicked.
        if (leaving) {
            forget_controls();
            leave = true;
        } else if (music == MUSIC_KEY_NONE && own_commands) {
            own_commands();
        }
    }
}
