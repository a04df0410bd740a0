// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What the screen tests share: a fixture that puts the game state back to a
// fresh start, ways to see which row the cursor is on and whether a text is on
// the screen, and a probe that tells whether the menu click was played.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/input.h"
#include "harness/fixture.h"
#include "harness/harness.h"

class ScreenTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Records the cursor's row in every presented frame; rows are given by
    // their y, and the row number is the position in the list (0: no cursor).
    void watch_cursor(const std::vector<int> &row_ys);
    // The row the cursor was drawn on in the given frame (1-based).
    int cursor_in_frame(int frame) const;
    int last_cursor_row() const;

    std::vector<int> cursor_rows;  // [frame - 1]
    // Called at every presentation while the cursor is watched, before the
    // frame's input is taken: for input that is a state rather than an event,
    // like the analog stick's position.
    std::function<void(int frame)> each_frame;
};

// The rows of the menus at 20-pixel spacing from y = 100.
inline std::vector<int> rows_from_100(int count)
{
    std::vector<int> ys;
    for (int i = 0; i < count; ++i)
        ys.push_back(100 + 20 * i);
    return ys;
}

// True when every fully inked pixel of the text, drawn as a screen draws it
// (TEXT_LEFT or TEXT_HCENTER), shows exactly the text's colour on the surface.
bool shows_text(SDL_Surface *surface, const char *text, TTF_Font *font, int x, int y,
                Uint8 mode, Uint8 r = 160, Uint8 g = 160, Uint8 b = 160);

// The click check: forget what channel 1 played last, then ask whether the
// click was played on it since.
void forget_click();
bool click_played();

// Saves the current screen for a person to look at.
void save_screen(const char *name);

// Runs a screen until it returns, or stops it after `limit` frames. True when
// the screen returned by itself.
bool returns_within(void (*run)(), int limit);

// Back to frame 0 with an empty script, a clear table, no last event and no
// press yet (so the texts name the handheld's buttons), for tests that run
// several screens one after another.
void fresh_run();
