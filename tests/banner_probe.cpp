// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "banner_probe.h"

#include <SDL_ttf.h>

#include "core/assets.h"
#include "harness/harness.h"

namespace banner_probe {

namespace {

// Finds the banner by its border colour and its texts by comparing pixels with a fresh rendering.
// The box from find_banner is what find_text and ink_bands search. The border colour comes from
// the bars image and the renderings from font_track10, so both must be loaded first.
constexpr int LONG_ROW = 90;  // a border row runs almost the banner's width

harness::Rgb outline()
{
    return harness::pixel(bars, 50, 16);  // the middle of the banner's top border
}

bool whitish(const harness::Rgb &c)
{
    return c.r >= 200 && c.g >= 200 && c.b >= 200;
}

SDL_Surface *render_white(const char *text)
{
    SDL_Color white = {255, 255, 255, 0};
    return TTF_RenderText_Blended(font_track10, text, white);
}

Uint8 alpha_at(SDL_Surface *ink, int i, int j)
{
    // The pitch counts bytes and a blended text surface has four bytes to a pixel, so pitch / 4 is
    // the step from one row to the next.
    const Uint32 p = static_cast<Uint32 *>(ink->pixels)[j * ink->pitch / 4 + i];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, ink->format, &r, &g, &b, &a);
    return a;
}

}  // namespace

SDL_Rect find_banner(SDL_Surface *surface)
{
    const harness::Rgb border = outline();
    int top = -1, bottom = -1, left = 0;
    for (int y = 0; y < surface->h; ++y) {
        int count = 0, first = -1;
        for (int x = 0; x < surface->w; ++x)
            if (harness::pixel(surface, x, y) == border) {
                if (first < 0)
                    first = x;
                ++count;
            }
        // Scattered pixels that happen to share the border's colour do not make a row count; 90 of
        // them in one row do.
        if (count < LONG_ROW)
            continue;
        if (top < 0) {
            top = y;
            left = first - 1;  // the corners are softened
        }
        bottom = y;
    }
    // One long row alone has no second border to close the box, so it is no banner.
    if (top < 0 || bottom == top)
        return SDL_Rect{0, 0, 0, 0};
    // The width is taken as 100, not measured. Both border rows belong to the box: top 200 and
    // bottom 215 give a height of 16.
    return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top), 100,
                    static_cast<Uint16>(bottom - top + 1)};
}

std::vector<SDL_Rect> find_text(SDL_Surface *surface, const SDL_Rect &box, const char *text)
{
    std::vector<SDL_Rect> found;
    SDL_Surface *ink = render_white(text);
    if (!ink)
        return found;
    // The small font has no fully covered pixel: the nearly covered ones
    // must show white on the dark banner, the untouched ones must not.
    std::vector<SDL_Rect> inked, clear;
    SDL_LockSurface(ink);
    for (int j = 0; j < ink->h; ++j)
        for (int i = 0; i < ink->w; ++i) {
            const Uint8 a = alpha_at(ink, i, j);
            if (a >= 200 || a == 0)
                (a ? inked : clear).push_back(SDL_Rect{static_cast<Sint16>(i), static_cast<Sint16>(j), 1, 1});
        }
    SDL_UnlockSurface(ink);
    for (int y = box.y; y + ink->h <= box.y + box.h; ++y)
        for (int x = box.x; x + ink->w <= box.x + box.w; ++x) {
            // A text without a nearly covered pixel, such as a lone space, has nothing to look for
            // and matches nowhere.
            bool all = !inked.empty();
            for (const SDL_Rect &p : inked)
                if (!whitish(harness::pixel(surface, x + p.x, y + p.y))) {
                    all = false;
                    break;
                }
            // Without this check a solid white area would match every text.
            for (std::size_t k = 0; all && k < clear.size(); ++k)
                all = !whitish(harness::pixel(surface, x + clear[k].x, y + clear[k].y));
            if (all)
                found.push_back(SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y),
                                         static_cast<Uint16>(ink->w), static_cast<Uint16>(ink->h)});
        }
    SDL_FreeSurface(ink);
    return found;
}

Rows ink_rows(const char *text)
{
    Rows rows{-1, -1};
    SDL_Surface *ink = render_white(text);
    if (!ink)
        return rows;
    SDL_LockSurface(ink);
    for (int j = 0; j < ink->h; ++j)
        for (int i = 0; i < ink->w; ++i)
            if (alpha_at(ink, i, j) > 0) {
                if (rows.first < 0)
                    rows.first = j;
                rows.last = j;
            }
    SDL_UnlockSurface(ink);
    SDL_FreeSurface(ink);
    return rows;
}

int ink_bands(SDL_Surface *surface, const SDL_Rect &box)
{
    int bands = 0;
    bool in_band = false;
    // Only a change from a row without ink to one with ink counts: rows inked yes, yes, no, yes
    // make 2 bands.
    for (int y = box.y + 1; y < box.y + box.h - 1; ++y) {
        bool inked = false;
        for (int x = box.x + 1; x < box.x + box.w - 1 && !inked; ++x)
            inked = whitish(harness::pixel(surface, x, y));
        if (inked && !in_band)
            ++bands;
        in_band = inked;
    }
    return bands;
}

}  // namespace banner_probe
