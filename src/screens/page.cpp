#include "screens/page.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "screens/menu_frame.h"

void draw_page_lines(const PageLine *lines, int count)
{
    for (int i = 0; i < count; ++i)
        draw_menu_text(lines[i].text, font_menu12, 10, lines[i].y,
                       lines[i].centred ? TEXT_HCENTER : TEXT_LEFT);
}

void run_page(void (*draw)(), void (*own_commands)(), int banner_base)
{
    bool leave = false;
    while (!leave && !quit_requested) {
        begin_menu_frame(BACKGROUND_ALWAYS, banner_base);
        draw();
        present_menu_frame();
        if (escape_pressed())
            leave = true;
        if (shared_commands())
            continue;
        // These pages close silently: the item that opened them clicked.
        if (is_down(CONFIRM_KEYS | BACK_KEYS)) {
            forget_controls();
            leave = true;
        } else if (own_commands) {
            own_commands();
        }
    }
}
