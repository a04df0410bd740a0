// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/media_messages.h"

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "music/library.h"

namespace {

// A null rectangle fills the whole surface, so this must run before any text is drawn.
void clear_screen()
{
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
}

void draw_black(const char *text, int y, Uint8 mode)
{
    draw_text(screen, text, font_arial12, 0, y, 0, 0, 0, mode);
}

}  // namespace

void show_media_path_message()
{
    static const char *const EXPLANATION[] = {
        "Media path not found! Please read the page 13 of",
        "the User Guide for information on how to fix this. ",
        "The search will now default to the Tessel folder to",
        "find any music.",
    };
    clear_screen();
    // The four lines land at y 10, 20, 30 and 40, clear of the folder name at 60.
    int y = 10;
    for (const char *line : EXPLANATION) {
        draw_black(line, y, TEXT_LEFT);
        y += 10;
    }
    // Still the configured folder when the data folder fails too and the message returns; empty if
    // the settings name none.
    draw_black(media_path, 60, TEXT_HCENTER);
    draw_black("Press any button to continue and restart the scan", 70, TEXT_HCENTER);
    // Does not wait for the press: scan_data_folder_instead does that next.
    present_frame();
}

void show_scanning_message(const char *folder)
{
    clear_screen();
    draw_black("scanning for media, please wait", 0, TEXT_LEFT);
    draw_black(folder, 20, TEXT_LEFT);
    // Presented here because the caller starts its walk only after this returns.
    present_frame();
}
