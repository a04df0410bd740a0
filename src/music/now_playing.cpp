// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "music/library.h"
#include "music/playback.h"
#include "music/track_tags.h"

// Start values: reset_music_state (music/music_reset.h).
int banner_offset;
Uint8 banner_rising;
Uint32 track_start_ticks;

namespace {

constexpr Uint32 RISE_UNTIL_SECONDS = 3;   // sinks once more whole seconds have passed
constexpr Uint32 SHOW_UNTIL_SECONDS = 5;   // hidden once more whole seconds have passed

// The panel is taller than its 20-row strip in the bars image: three runs of
// the strip's rows, each starting a few rows back from where the one above
// ended, so the shading's steps stay too small to see.
constexpr int STRIP_Y = 16;
struct Rows { int first, count; };
constexpr Rows PANEL_ROWS[] = {{0, 9}, {5, 9}, {11, 9}};
static_assert(PANEL_ROWS[0].count + PANEL_ROWS[1].count + PANEL_ROWS[2].count == BANNER_HEIGHT,
              "the runs fill the banner");
static_assert(PANEL_ROWS[2].first + PANEL_ROWS[2].count == 20, "the strip's lower border ends it");

constexpr int TEXT_X = 5;
constexpr int TEXT_WIDTH = BANNER_WIDTH - 2 * TEXT_X;
// The font's own line distance keeps the letters of the two lines apart;
// a single line sits in the middle.
constexpr int FIRST_LINE_Y = 1;
constexpr int SECOND_LINE_Y = 13;
constexpr int ONLY_LINE_Y = 7;

// What the banner shows for the current track, fitted to its width once when
// the track starts rather than measured in every frame.
char lines[2][NAME_LINE_SIZE];
int line_count;  // none at the start (forget_banner_names)

// Over play the names are the HUD's grey, like its other lines.
constexpr Uint8 HUD_GREY = 160;

void draw_lines(int x, int y, Uint8 shade)
{
    if (line_count == 1) {
        draw_text(screen, lines[0], font_track10, x + TEXT_X, y + ONLY_LINE_Y, shade, shade, shade, TEXT_LEFT);
        return;
    }
    for (int i = 0; i < line_count; ++i)
        draw_text(screen, lines[i], font_track10, x + TEXT_X, y + (i == 0 ? FIRST_LINE_Y : SECOND_LINE_Y),
                  shade, shade, shade, TEXT_LEFT);
}

}  // namespace

void set_banner_names(const PlaylistEntry &track)
{
    line_count = track_display_names(track, lines);
    for (int i = 0; i < line_count; ++i)
        fit_text(lines[i], font_track10, TEXT_WIDTH, KEEP_START);
}

void forget_banner_names()
{
    line_count = 0;
}

void draw_now_playing(int base, BannerLook look)
{
    const Uint32 elapsed = (SDL_GetTicks() - track_start_ticks) / 1000;
    if (banner_offset <= BANNER_HEIGHT - 1 && banner_rising == 1)
        ++banner_offset;
    if (banner_offset >= 0 && banner_rising == 0)
        --banner_offset;
    if (elapsed > RISE_UNTIL_SECONDS)
        banner_rising = 0;
    // Nothing to show when no track plays (none loaded, or no sound device).
    if (elapsed > SHOW_UNTIL_SECONDS || !current_music || current_track < 0 ||
        current_track >= playlist_count)
        return;
    if (base == BANNER_FROM_BOTTOM || base > screen->h)
        base = screen->h;
    const int x = screen->w - BANNER_WIDTH;
    const int y = base - banner_offset;
    // It rises from behind the base row: nothing of it shows below.
    SDL_Rect kept;
    SDL_GetClipRect(screen, &kept);
    SDL_Rect above = {0, 0, static_cast<Uint16>(screen->w), static_cast<Uint16>(base > 0 ? base : 0)};
    SDL_SetClipRect(screen, &above);
    if (look == BANNER_PANEL) {
        int row = y;
        for (const Rows &run : PANEL_ROWS) {
            blit_region(bars, screen, 0, STRIP_Y + run.first, x, row, BANNER_WIDTH, run.count);
            row += run.count;
        }
        draw_lines(x, y, 255);
    } else {
        draw_lines(x, y, HUD_GREY);
    }
    SDL_SetClipRect(screen, &kept);
}
