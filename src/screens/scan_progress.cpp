#include "screens/scan_progress.h"

#include <SDL.h>
#include <cstdio>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "screens/menu_frame.h"

namespace {

constexpr Uint32 FRAME_MS = 1000 / FRAME_RATE + 1;
constexpr int LINE_Y = 110;

Uint32 last_shown;  // the scan's start, then the last progress frame

}  // namespace

void start_scan_progress()
{
    last_shown = SDL_GetTicks();
}

void show_scan_progress(int tracks_found)
{
    const Uint32 now = SDL_GetTicks();
    if (now - last_shown < FRAME_MS)
        return;
    last_shown = now;
    char text[48];
    std::snprintf(text, sizeof text, "SCANNING: %d TRACKS FOUND", tracks_found);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    draw_menu_text("TESSEL", font_menu42, 4, 5, TEXT_HCENTER);
    draw_menu_text(text, font_menu12, 0, LINE_Y, TEXT_HCENTER);
    present_frame();
}
