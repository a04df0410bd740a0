#include "screens/notice.h"

#include <cstring>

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

void clear_notice()
{
    notice[0] = '\0';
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
