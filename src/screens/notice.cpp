// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/notice.h"

#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/text_fit.h"

namespace {

// Room for any notice and the dots of a cut.
char notice[fitted_size(64)];

// The margin the widest notice leaves at either side.
constexpr int NOTICE_WIDTH = SCREEN_WIDTH - 10;
Uint32 shown_at;

}  // namespace

void show_notice(const char *text)
{
    std::strncpy(notice, text, 63);
    notice[63] = '\0';
    // Every notice is worded to fit; one that does not is cut, not run off the screen.
    fit_text(notice, font_menu12, NOTICE_WIDTH, KEEP_START);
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
