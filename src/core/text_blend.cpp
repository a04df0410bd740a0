// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/text_blend.h"

#include <algorithm>
#include <vector>

namespace {

// Marks a run length whose pixels are all solid. Only long solid stretches
// are runs of their own: in small type the solid and edge pixels alternate,
// and a run for each would cost more than the pixels.
constexpr Uint16 SOLID_RUN = 0x8000;
constexpr int LONG_SOLID_RUN = 8;

bool is_rgb565(const SDL_PixelFormat *f)
{
    return f->BytesPerPixel == 2 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F;
}

// The layout the font engine renders into. Onto RGB565 SDL blends it with
// the arithmetic below; other layouts go through its general blitter, whose
// rounding differs, so they are left to SDL.
bool is_argb8888(const SDL_PixelFormat *f)
{
    return f->BytesPerPixel == 4 && f->Amask == 0xFF000000 && f->Rmask == 0x00FF0000 &&
           f->Gmask == 0x0000FF00 && f->Bmask == 0x000000FF;
}

// RGB565 as 0x07E0F81F spreads it: green in the top half, red and blue in
// the bottom, so one multiplication blends all three.
Uint32 spread_565(Uint32 c) { return (c | c << 16) & 0x07E0F81F; }

}  // namespace

bool code_text_runs(SDL_Surface *text, const SDL_Surface *dst, TextRuns &runs)
{
    runs = TextRuns{};
    const SDL_PixelFormat *f = text->format;
    if (!is_rgb565(dst->format) || !is_argb8888(f) || text->w >= SOLID_RUN || SDL_LockSurface(text) != 0)
        return false;
    bool one_colour = true;
    bool have_colour = false;
    Uint32 colour = 0;
    std::vector<int> solid_from(text->w + 1);  // solid pixels from x on
    for (int y = 0; y < text->h && one_colour; ++y) {
        const Uint32 *row = reinterpret_cast<const Uint32 *>(static_cast<Uint8 *>(text->pixels) + y * text->pitch);
        // SDL blends with the top five bits of alpha.
        auto alpha5 = [row](int x) { return static_cast<Uint8>(row[x] >> 27); };
        for (int x = text->w - 1; x >= 0; --x)
            solid_from[x] = alpha5(x) == 31 ? solid_from[x + 1] + 1 : 0;
        const size_t count_at = runs.code.size();
        runs.code.push_back(0);
        int run_end = 0;  // where the row's last run ended
        for (int x = 0; x < text->w;) {
            if (alpha5(x) == 0) {
                ++x;
                continue;
            }
            if (!have_colour)
                colour = row[x] & 0x00FFFFFF;
            have_colour = true;
            const int start = x;
            bool solid = solid_from[x] >= LONG_SOLID_RUN;
            if (solid) {
                x += solid_from[x];
            } else {
                for (; x < text->w && alpha5(x) != 0 && solid_from[x] < LONG_SOLID_RUN; ++x)
                    runs.alpha.push_back(alpha5(x));
            }
            for (int i = start; i < x; ++i)
                one_colour = one_colour && (row[i] & 0x00FFFFFF) == colour;
            runs.code.push_back(static_cast<Uint16>(start - run_end));
            runs.code.push_back(static_cast<Uint16>((x - start) | (solid ? SOLID_RUN : 0)));
            ++runs.code[count_at];
            run_end = x;
        }
    }
    SDL_UnlockSurface(text);
    if (!one_colour) {
        runs = TextRuns{};
        return false;
    }
    runs.solid = static_cast<Uint16>((colour >> 8 & 0xF800) | (colour >> 5 & 0x07E0) | (colour >> 3 & 0x001F));
    runs.spread = spread_565(runs.solid);
    runs.w = text->w;
    runs.h = text->h;
    return true;
}

bool blend_text_runs(const TextRuns &runs, SDL_Surface *dst, int x, int y)
{
    const SDL_Rect &clip = dst->clip_rect;
    if (runs.w == 0 || x < clip.x || y < clip.y || x + runs.w > clip.x + clip.w ||
        y + runs.h > clip.y + clip.h)
        return false;
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0)
        return false;
    const Uint16 *code = runs.code.data();
    const Uint8 *alpha = runs.alpha.data();
    for (int row = 0; row < runs.h; ++row) {
        Uint16 *px = reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(dst->pixels) + (y + row) * dst->pitch) + x;
        for (int n = *code++; n > 0; --n) {
            px += *code++;
            const int len = *code & ~SOLID_RUN;
            if (*code++ & SOLID_RUN) {
                std::fill_n(px, len, runs.solid);
                px += len;
                continue;
            }
            for (int i = 0; i < len; ++i, ++px) {
                const Uint32 a = *alpha++;
                if (a == 31) {
                    *px = runs.solid;
                    continue;
                }
                Uint32 d = spread_565(*px);
                d += (runs.spread - d) * a >> 5;
                d &= 0x07E0F81F;
                *px = static_cast<Uint16>(d | d >> 16);
            }
        }
    }
    if (SDL_MUSTLOCK(dst))
        SDL_UnlockSurface(dst);
    return true;
}

long text_runs_bytes(const TextRuns &runs)
{
    return static_cast<long>(runs.code.capacity() * sizeof(Uint16) + runs.alpha.capacity());
}
