// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/scan_progress.h"

#include <SDL.h>
#include <cstdio>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "screens/menu_frame.h"
#include "screens/prompts.h"

namespace {

constexpr Uint32 FRAME_MS = 1000 / FRAME_RATE + 1;
constexpr int LINE_Y = 110;
constexpr int SKIPPED_Y = 126;
constexpr int HINT_Y = 200;

Uint32 last_shown;  // the scan's start, then the last progress frame

// A walk can be stopped by these (the right mouse button among them, for a
// player with a mouse alone), or by closing the window.
constexpr Controls STOP_KEYS = ESCAPE_KEY | LEAVE_KEYS;
// More than a player can press in a frame; a flood of events cannot keep the
// walk waiting here.
constexpr int MOST_EVENTS = 256;

// Every event waiting, each through the frame's input record (a window close
// sets quit_requested), and used up; true when one of them asks to stop.
bool take_waiting_events()
{
    bool stop = false;
    for (int taken = 0; taken < MOST_EVENTS; ++taken) {
        take_frame_input(PumpRules::MENU);
        stop = stop || quit_requested || is_down(STOP_KEYS);
        forget_controls();
        if (frame_input.event == INPUT_NONE)
            break;
    }
    return stop || quit_requested;
}

}  // namespace

void start_scan_progress()
{
    last_shown = SDL_GetTicks();
}

bool show_scan_progress(const ScanResult &so_far)
{
    const Uint32 now = SDL_GetTicks();
    if (now - last_shown < FRAME_MS)
        return true;
    last_shown = now;
    char text[48];
    std::snprintf(text, sizeof text, "SCANNING: %d TRACKS FOUND", so_far.tracks_found);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    draw_menu_text("TESSEL", font_menu42, 4, 5, TEXT_HCENTER);
    draw_menu_text(text, font_menu12, 0, LINE_Y, TEXT_HCENTER);
    if (so_far.folders_skipped > 0) {
        describe_folders_skipped(so_far.folders_skipped, text);
        draw_menu_text(text, font_menu12, 0, SKIPPED_Y, TEXT_HCENTER);
    }
    draw_menu_text(prompt("ESCAPE OR X STOPS THE SCAN"), font_menu12, 0, HINT_Y, TEXT_HCENTER);
    present_frame();
    return !take_waiting_events();
}

void describe_folders_skipped(int count, char (&text)[48])
{
    std::snprintf(text, sizeof text, "%d LOCKED FOLDER%s PASSED BY", count, count == 1 ? "" : "S");
}

void finish_scan_progress()
{
    take_waiting_events();
}
