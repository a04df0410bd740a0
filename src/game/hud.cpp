// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/hud.h"

#include <cstdio>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "game/watching.h"
#include "game/state.h"
#include "music/playback.h"

namespace {

void draw_line(const char *label, int value, int y)
{
    // The longest label here, "Ridadiz: ", is 9 characters and an int takes at most 11, so with
    // the closing null 21 of the 32 bytes are used.
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", label, value);
    draw_text(screen, text, font_arial12, 0, y, 160, 160, 160, TEXT_CENTER);
}

}  // namespace

void draw_hud()
{
    // Unseen, the lines are not even written out.
    if (frames_drawn && (game_mode == MODE_NORMAL || game_mode == MODE_EXTENDED)) {
        draw_line("Ridadiz: ", ridadiz_collected, 0);
        draw_line("Score: ", score, 10);
        if (game_mode == MODE_EXTENDED)
            draw_line("Level: ", level, 20);
    }
    // Outside the test above, so the music is served in multiplayer games and in undrawn frames as
    // well.
    perform_music_duties();
}

void draw_watched_label()
{
    // A null label means there is nothing to show.
    if (const char *label = watched_label())
        draw_text(screen, label, font_menu21, 0, 4, 160, 160, 160, TEXT_HCENTER);
}
