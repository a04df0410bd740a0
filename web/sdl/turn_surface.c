// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* rotozoomSurface for the browser build: the turned texts and the menus'
   turning cursor, made with the same fixed-point arithmetic as SDL_gfx on the
   desktop (the destination's size from the turned box, a 16.16 walk through
   the source per destination pixel, the four neighbours blended bilinearly
   when smoothing), so every turned pixel matches. The game turns only 32-bit
   surfaces; any other is first copied into the 32-bit layout the desktop
   library converts to. */
#include <SDL.h>
#include <SDL_rotozoom.h>
#include <math.h>
#include <string.h>

#ifndef M_PI
#define M_PI 3.14159265358979323846
#endif

/* Two spare rows under every result, hidden from its height, as the desktop
   library allocates them. */
enum { GUARD_ROWS = 2 };
#define SMALLEST 0.001

typedef struct { Uint8 r, g, b, a; } Rgba;

static int blend(int from, int to, int fraction)
{
    return ((((to - from) * fraction) >> 16) + from) & 0xff;
}

/* The point (ex, ey) of 16-bit fractions between four neighbours: across
   each pair of rows first, then down. */
static Rgba bilinear(Rgba c00, Rgba c01, Rgba c10, Rgba c11, int ex, int ey)
{
    Rgba out;
    int top, bottom;
    top = blend(c00.r, c01.r, ex); bottom = blend(c10.r, c11.r, ex);
    out.r = (Uint8)((((bottom - top) * ey) >> 16) + top);
    top = blend(c00.g, c01.g, ex); bottom = blend(c10.g, c11.g, ex);
    out.g = (Uint8)((((bottom - top) * ey) >> 16) + top);
    top = blend(c00.b, c01.b, ex); bottom = blend(c10.b, c11.b, ex);
    out.b = (Uint8)((((bottom - top) * ey) >> 16) + top);
    top = blend(c00.a, c01.a, ex); bottom = blend(c10.a, c11.a, ex);
    out.a = (Uint8)((((bottom - top) * ey) >> 16) + top);
    return out;
}

/* Scans the destination; (sdx, sdy) is the 16.16 source point under each
   destination pixel. Smoothing blends the four source pixels around it, and
   leaves a destination pixel clear where they are not all inside the source. */
static void turn_rgba(SDL_Surface *src, SDL_Surface *dst, int cx, int cy, int isin, int icos,
                      int smooth)
{
    const int xd = (src->w - dst->w) << 15;
    const int yd = (src->h - dst->h) << 15;
    const int ax = (cx << 16) - icos * cx;
    const int ay = (cy << 16) - isin * cx;
    const int gap = dst->pitch - dst->w * 4;
    Rgba *out = (Rgba *)dst->pixels;
    int x, y;
    for (y = 0; y < dst->h; ++y) {
        const int row_from_centre = cy - y;
        int sdx = ax + isin * row_from_centre + xd;
        int sdy = ay - icos * row_from_centre + yd;
        for (x = 0; x < dst->w; ++x, ++out, sdx += icos, sdy += isin) {
            const int sx = smooth ? sdx >> 16 : (short)(sdx >> 16);
            const int sy = smooth ? sdy >> 16 : (short)(sdy >> 16);
            const int last_x = smooth ? src->w - 1 : src->w, last_y = smooth ? src->h - 1 : src->h;
            const Rgba *at;
            if (sx < 0 || sy < 0 || sx >= last_x || sy >= last_y)
                continue;
            at = (const Rgba *)((const Uint8 *)src->pixels + src->pitch * sy) + sx;
            if (!smooth) {
                *out = *at;
            } else {
                const Rgba *below = (const Rgba *)((const Uint8 *)at + src->pitch);
                *out = bilinear(at[0], at[1], below[0], below[1], sdx & 0xffff, sdy & 0xffff);
            }
        }
        out = (Rgba *)((Uint8 *)out + gap);
    }
}

/* Scaling alone (no turn), for an angle of about 0. Smoothing spreads the
   source's first and last pixels over the destination's first and last, and
   takes a neighbour only where there is one. */
static void zoom_rgba(SDL_Surface *src, SDL_Surface *dst, int smooth)
{
    const int sx = smooth ? (int)(65536.0 * (float)(src->w - 1) / (float)(dst->w - 1))
                          : (int)(65536.0 * (float)src->w / (float)dst->w);
    const int sy = smooth ? (int)(65536.0 * (float)(src->h - 1) / (float)(dst->h - 1))
                          : (int)(65536.0 * (float)src->h / (float)dst->h);
    const int largest_x = (src->w << 16) - 1, largest_y = (src->h << 16) - 1;
    const int gap = dst->pitch - dst->w * 4, row_pixels = src->pitch / 4;
    int *at_x = (int *)SDL_malloc((size_t)(dst->w + 1) * sizeof(int));
    int *at_y = (int *)SDL_malloc((size_t)(dst->h + 1) * sizeof(int));
    Rgba *out = (Rgba *)dst->pixels;
    const Rgba *row = (const Rgba *)src->pixels;
    int x, y, c;
    if (!at_x || !at_y) {
        SDL_free(at_x);
        SDL_free(at_y);
        return;
    }
    for (x = 0, c = 0; x <= dst->w; ++x) {
        at_x[x] = c;
        c += sx;
        if (c > largest_x)
            c = largest_x;
    }
    for (y = 0, c = 0; y <= dst->h; ++y) {
        at_y[y] = c;
        c += sy;
        if (c > largest_y)
            c = largest_y;
    }
    for (y = 0; y < dst->h; ++y) {
        const Rgba *at = row;
        for (x = 0; x < dst->w; ++x, ++out) {
            if (smooth) {
                const Rgba *right = (at_x[x] >> 16) < src->w - 1 ? at + 1 : at;
                const int down = (at_y[y] >> 16) < src->h - 1 ? row_pixels : 0;
                *out = bilinear(at[0], right[0], at[down], right[down], at_x[x] & 0xffff, at_y[y] & 0xffff);
            } else {
                *out = *at;
            }
            at += (at_x[x + 1] >> 16) - (at_x[x] >> 16);
        }
        row += ((at_y[y + 1] >> 16) - (at_y[y] >> 16)) * row_pixels;
        out = (Rgba *)((Uint8 *)out + gap);
    }
    SDL_free(at_x);
    SDL_free(at_y);
}

static Uint32 colour_key(const SDL_Surface *surface)
{
    return surface->format->colorkey;
}

/* The result in the source's layout, its spare rows hidden, filled with the
   colour key's colour where the source has one. */
static SDL_Surface *new_result(const SDL_Surface *source, int width, int height, int keyed, Uint8 r, Uint8 g,
                               Uint8 b)
{
    SDL_Surface *made = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height + GUARD_ROWS, 32,
                                             source->format->Rmask, source->format->Gmask,
                                             source->format->Bmask, source->format->Amask);
    if (made) {
        made->h = height;
        if (keyed)
            SDL_FillRect(made, NULL, SDL_MapRGB(made->format, r, g, b));
    }
    return made;
}

SDL_Surface *rotozoomSurface(SDL_Surface *src, double angle, double zoom, int smooth)
{
    SDL_Surface *source, *made;
    Uint8 r = 0, g = 0, b = 0;
    Uint32 key = 0;
    int keyed, width, height;
    if (!src)
        return NULL;
    keyed = (src->flags & SDL_SRCCOLORKEY) != 0;
    if (keyed) {
        key = colour_key(src);
        SDL_GetRGB(key, src->format, &r, &g, &b);
    }
    source = src;
    if (src->format->BitsPerPixel != 32) {
        source = SDL_CreateRGBSurface(SDL_SWSURFACE, src->w, src->h, 32, 0x000000ff, 0x0000ff00,
                                      0x00ff0000, 0xff000000);
        if (!source)
            return NULL;
        if (keyed)
            SDL_SetColorKey(src, 0, 0);
        SDL_BlitSurface(src, NULL, source, NULL);
        if (keyed)
            SDL_SetColorKey(src, SDL_SRCCOLORKEY, key);
    }
    if (zoom < 0.0)
        zoom = -zoom;  /* mirroring is not something the game asks for */
    if (zoom < SMALLEST)
        zoom = SMALLEST;
    if (fabs(angle) > SMALLEST) {
        const double radians = angle * (M_PI / 180.0);
        const double sine = sin(radians) * zoom, cosine = cos(radians) * zoom;
        const double inverse = 65536.0 / (zoom * zoom);
        const double half_w = source->w / 2, half_h = source->h / 2;
        const double cx = cosine * half_w, cy = cosine * half_h;
        const double sx = sine * half_w, sy = sine * half_h;
        double wide = fabs(cx + sy), tall = fabs(sx + cy);
        if (fabs(cx - sy) > wide) wide = fabs(cx - sy);
        if (fabs(-cx + sy) > wide) wide = fabs(-cx + sy);
        if (fabs(-cx - sy) > wide) wide = fabs(-cx - sy);
        if (fabs(sx - cy) > tall) tall = fabs(sx - cy);
        if (fabs(-sx + cy) > tall) tall = fabs(-sx + cy);
        if (fabs(-sx - cy) > tall) tall = fabs(-sx - cy);
        width = 2 * ((int)ceil(wide) > 1 ? (int)ceil(wide) : 1);
        height = 2 * ((int)ceil(tall) > 1 ? (int)ceil(tall) : 1);
        made = new_result(source, width, height, keyed, r, g, b);
        if (made)
            turn_rgba(source, made, width / 2, height / 2, (int)(sine * inverse), (int)(cosine * inverse),
                      smooth);
    } else {
        width = (int)floor((double)source->w * zoom + 0.5);
        height = (int)floor((double)source->h * zoom + 0.5);
        if (width < 1) width = 1;
        if (height < 1) height = 1;
        made = new_result(source, width, height, keyed, r, g, b);
        if (made)
            zoom_rgba(source, made, smooth);
    }
    if (made) {
        SDL_SetAlpha(made, SDL_SRCALPHA, 255);
        SDL_SetColorKey(made, SDL_SRCCOLORKEY | SDL_RLEACCEL, colour_key(source));
    }
    if (source != src)
        SDL_FreeSurface(source);
    return made;
}
