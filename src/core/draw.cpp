#include "core/draw.h"

#include <SDL_rotozoom.h>
#include <cstdio>

namespace {

SDL_Surface *render(TTF_Font *font, const char *text, Uint8 r, Uint8 g, Uint8 b)
{
    // An empty text has nothing to draw, and the font engine would fail on it.
    if (!font || !text || !text[0])
        return nullptr;
    SDL_Color colour = {r, g, b, 0};
    return TTF_RenderText_Blended(font, text, colour);
}

void blit_at(SDL_Surface *src, SDL_Surface *dst, int x, int y)
{
    SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &at);
}

}  // namespace

void draw_text(SDL_Surface *dst, const char *text, TTF_Font *font, int x, int y,
               Uint8 r, Uint8 g, Uint8 b, Uint8 mode)
{
    if (mode > TEXT_ROT90 || !dst)
        return;
    SDL_Surface *rendered = render(font, text, r, g, b);
    if (!rendered)
        return;
    switch (mode) {
    case TEXT_LEFT:
        blit_at(rendered, dst, x, y);
        break;
    case TEXT_HCENTER:
        blit_at(rendered, dst, (dst->w - rendered->w) / 2, y);
        break;
    case TEXT_RIGHT:
        blit_at(rendered, dst, dst->w - rendered->w, y);
        break;
    case TEXT_CENTER:
        blit_at(rendered, dst, x + (dst->w - rendered->w) / 2, y + (dst->h - rendered->h) / 2);
        break;
    case TEXT_ROT270:
    case TEXT_ROT90: {
        double angle = mode == TEXT_ROT270 ? 270.0 : 90.0;
        SDL_Surface *rotated = rotozoomSurface(rendered, angle, 1.0, 1);
        if (rotated) {
            blit_at(rotated, dst, x, y);
            SDL_FreeSurface(rotated);
        }
        break;
    }
    }
    SDL_FreeSurface(rendered);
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
    if (!src || !dst)
        return -1;
    SDL_Rect from = {static_cast<Sint16>(src_x), static_cast<Sint16>(src_y),
                     static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_Rect to = {static_cast<Sint16>(dst_x), static_cast<Sint16>(dst_y),
                   static_cast<Uint16>(w), static_cast<Uint16>(h)};
    return SDL_BlitSurface(src, &from, dst, &to);
}
