#include "screens/notice.h"

#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "screens/menu_frame.h"

namespace {

char notice[64];
Uint32 shown_at;

}  // namespace

void show_notice(const char *text)
{
    std::strncpy(notice, text, sizeof notice - 1);
    notice[sizeof notice - 1] = '\0';
    shown_at = SDL_GetTicks();
}

const char *current_notice()
{
    if (!notice[0])
        return nullptr;
    if (SDL_GetTicks() - shown_at >= NOTICE_MS) {
        notice[0] = '\0';
        return nullptr;
    }
    return notice;
}

void draw_notice()
{
    if (const char *text = current_notice())
        draw_menu_text(text, font_menu12, 0, NOTICE_Y, TEXT_HCENTER);
}
