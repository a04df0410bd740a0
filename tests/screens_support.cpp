// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens_support.h"

#include <SDL_mixer.h>
#include <cstdlib>
#include <string>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "core/input.h"
#include "core/random.h"
#include "core/sound.h"
#include "game/state.h"
#include "store/settings.h"

// Gives the screen tests a repeatable start, ways to watch what a screen draws, and a guard
// against screens that never return. SetUp seeds both random sources with fixed numbers, so runs
// repeat. Watching works through the harness's flip hook, which is set before the screen runs and
// fills cursor_rows frame by frame for the lookups afterwards. A test that runs several screens
// calls fresh_run between them, since input and quit state are global.
void ScreenTest::SetUp()
{
    GameFixture::SetUp();
    harness::fresh_start_with_music_off();
    seed_random_numbers(7);
    std::srand(7);  // the music's shuffle
}

void ScreenTest::TearDown()
{
    harness::reset();
    reset_every_floor();
}

void ScreenTest::watch_cursor(const std::vector<int> &ys)
{
    cursor_rows.clear();
    // The rows are captured by value because the hook is called long after this method has
    // returned.
    harness::on_flip([this, ys](int frame, SDL_Surface *shown) {
        if (each_frame)
            each_frame(frame);
        // The turned square always covers a disc of radius 8 around its
        // centre, which lies within 4 pixels of (13, y + 8); x = 15 is left of
        // every text.
        int row = 0;
        // Rows count from 1 and 0 means no cursor. With ys of 60 and 80, a dark pixel at (15, 90)
        // gives row 2; if several are dark, the last one wins.
        for (size_t i = 0; i < ys.size(); ++i) {
            harness::Rgb c = harness::pixel(shown, 15, ys[i] + 10);
            if (c.r < 40 && c.g < 40 && c.b < 40)
                row = static_cast<int>(i) + 1;
        }
        cursor_rows.push_back(row);
    });
}

// Frames count from 1, so frame 3 is element 2. A frame that was not recorded gives -1, distinct
// from the 0 of a frame without a cursor.
int ScreenTest::cursor_in_frame(int frame) const
{
    return frame >= 1 && frame <= static_cast<int>(cursor_rows.size()) ? cursor_rows[frame - 1] : -1;
}

int ScreenTest::last_cursor_row() const
{
    return cursor_rows.empty() ? -1 : cursor_rows.back();
}

// Renders the text again and compares it with the surface pixel by pixel. Only fully opaque ink
// counts, because the smoothed edges mix with whatever lies behind them. Ink outside the surface
// is skipped, and a text with no ink to compare counts as not shown.
bool shows_text(SDL_Surface *surface, const char *text, TTF_Font *font, int x, int y,
                Uint8 mode, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Color colour = {r, g, b, 0};
    SDL_Surface *ink = TTF_RenderUTF8_Blended(font, text, colour);
    if (!ink)
        return false;
    if (mode == TEXT_HCENTER)
        x = (surface->w - ink->w) / 2;
    // Converted to the surface's format and back, so that colour bits lost there are lost on both
    // sides of the comparison.
    const Uint32 want = SDL_MapRGB(surface->format, r, g, b);
    harness::Rgb expected{};
    SDL_GetRGB(want, surface->format, &expected.r, &expected.g, &expected.b);
    bool all = true;
    int inked = 0;
    SDL_LockSurface(ink);
    for (int j = 0; j < ink->h && all; ++j)
        for (int i = 0; i < ink->w && all; ++i) {
            // The pitch is in bytes and a pixel takes four, hence the division.
            const Uint32 p = static_cast<Uint32 *>(ink->pixels)[j * ink->pitch / 4 + i];
            Uint8 pr, pg, pb, pa;
            SDL_GetRGBA(p, ink->format, &pr, &pg, &pb, &pa);
            const int sx = x + i, sy = y + j;
            if (pa != 255 || sx < 0 || sy < 0 || sx >= surface->w || sy >= surface->h)
                continue;
            ++inked;
            all = harness::pixel(surface, sx, sy) == expected;
        }
    SDL_UnlockSurface(ink);
    SDL_FreeSurface(ink);
    return all && inked > 0;
}

void forget_click()
{
    // Playing another sample on the channel and halting it leaves that sample
    // as the channel's last one.
    Mix_PlayChannelTimed(CHANNEL_SFX, speech_gameover, 0, -1);
    Mix_HaltChannel(CHANNEL_SFX);
}

bool click_played()
{
    // The mixer remembers a channel's last sample even after it ends, so a click from earlier also
    // counts unless forget_click() ran first.
    return Mix_GetChunk(CHANNEL_SFX) == sfx_click;
}

void save_screen(const char *name)
{
    harness::save_picture(screen, name);
}

bool returns_within(void (*run)(), int limit)
{
    // Past the limit the harness throws FrameLimit out of the screen's loop. Both ways out set the
    // limit back to -1, so it cannot stop a later run.
    harness::stop_after(limit);
    try {
        run();
    } catch (const harness::FrameLimit &) {
        harness::stop_after(-1);
        return false;
    }
    harness::stop_after(-1);
    return true;
}

void fresh_run()
{
    harness::reset();
    clear_input_table();
    // Without these, the last event, the device in use or a quit request from one run would carry
    // over into the next.
    last_event = SDL_Event{};
    frame_input = FrameInput{};
    quit_requested = 0;
}
