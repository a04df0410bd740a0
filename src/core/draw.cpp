// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/draw.h"

#include <SDL_rotozoom.h>
#include <cstdio>

#include "core/app.h"
#include "core/text_cache.h"
#include "core/utf8_text.h"

namespace {

void blit_at(SDL_Surface *src, SDL_Surface *dst, int x, int y)
{
    SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &at);
}

// The text as it is drawn: rendered and, for the turned modes, turned. Texts
// are UTF-8: the names of tracks and folders come that way from the card.
SDL_Surface *make_text(TTF_Font *font, const char *text, SDL_Color colour, int turn)
{
    SDL_Surface *rendered = TTF_RenderUTF8_Blended(font, drawable_text(font, text).c_str(), colour);
    if (!rendered || turn == 0)
        return rendered;
    SDL_Surface *turned = rotozoomSurface(rendered, turn, 1.0, 1);
    SDL_FreeSurface(rendered);
    return turned;
}

}  // namespace

void draw_text(SDL_Surface *dst, const char *text, TTF_Font *font, int x, int y,
               Uint8 r, Uint8 g, Uint8 b, Uint8 mode)
{
    // An empty text has nothing to draw, and the font engine would fail on it.
    if (!frames_drawn || mode > TEXT_ROT90 || !dst || !font || !text || !text[0])
        return;
    const SDL_Color colour = {r, g, b, 0};
    const int turn = mode == TEXT_ROT270 ? 270 : mode == TEXT_ROT90 ? 90 : 0;
    const KeptText *kept = find_text(dst, font, text, colour, turn);
    SDL_Surface *fresh = nullptr;
    if (!kept) {
        fresh = make_text(font, text, colour, turn);
        if (!fresh)
            return;
        kept = keep_text(dst, font, text, colour, turn, fresh);
        if (kept)
            fresh = nullptr;  // the cache frees it
    }
    SDL_Surface *drawn = kept ? kept->surface : fresh;
    int at_x = x, at_y = y;  // left, and the turned modes by their top-left corner
    if (mode == TEXT_HCENTER) {
        at_x = (dst->w - drawn->w) / 2;
    } else if (mode == TEXT_RIGHT) {
        at_x = dst->w - drawn->w;
    } else if (mode == TEXT_CENTER) {
        at_x = x + (dst->w - drawn->w) / 2;
        at_y = y + (dst->h - drawn->h) / 2;
    }
    // A kept text is drawn by its own runs; one cut by an edge, or one that
    // could not be coded, by SDL.
    if (!kept || !blend_text_runs(kept->runs, dst, at_x, at_y))
        blit_at(drawn, dst, at_x, at_y);
    SDL_FreeSurface(fresh);
}

void draw_number(SDL_Surface *dst, int value, TTF_Font *font, int x, int y,
                 Uint8 r, Uint8 g, Uint8 b)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    draw_text(dst, digits, font, x, y, r, g, b, TEXT_LEFT);
}

int blit_region(SDL_Surface *src, SDL_Surface *dst, int src_x, int src_y,
                int dst_x, int dst_y, int w, int h)
{
    if (!frames_drawn)
        return 0;
    if (!src || !dst)
        return -1;
    SDL_Rect from = {static_cast<Sint16>(src_x), static_cast<Sint16>(src_y),
                     static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_Rect to = {static_cast<Sint16>(dst_x), static_cast<Sint16>(dst_y),
                   static_cast<Uint16>(w), static_cast<Uint16>(h)};
    return SDL_BlitSurface(src, &from, dst, &to);
}

void clear_picture()
{
    if (frames_drawn)
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
}
