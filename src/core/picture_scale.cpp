// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/picture_scale.h"

#include <cstring>
#include <vector>

namespace {

// The source column of every window column of the picture area, rebuilt when
// the area changes.
std::vector<Uint16> source_column;
// The area source_column was last built for. Its zero size differs from any area with pixels in
// it, so the first such draw builds the table.
SDL_Rect mapped_area{0, 0, 0, 0};

// Every 16-bit picture value in the window's own pixel format, for windows of
// another depth; rebuilt when the window's format changes.
std::vector<Uint32> window_colour;
Uint32 colour_masks[3] = {0, 0, 0};

void fill_bars(SDL_Surface *window, const SDL_Rect &area)
{
    const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
    // Top and bottom bars span the whole window and the side bars only the area's height, so none
    // overlap. An 800x480 window with a 640x480 area at x 80 gets two side bars 80 wide, and the
    // other two have no height and are skipped.
    SDL_Rect bars[4] = {
        {0, 0, static_cast<Uint16>(window->w), static_cast<Uint16>(area.y)},
        {0, static_cast<Sint16>(area.y + area.h), static_cast<Uint16>(window->w),
         static_cast<Uint16>(window->h - area.y - area.h)},
        {0, area.y, static_cast<Uint16>(area.x), area.h},
        {static_cast<Sint16>(area.x + area.w), area.y, static_cast<Uint16>(window->w - area.x - area.w),
         area.h},
    };
    for (SDL_Rect &bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_FillRect(window, &bar, black);
}

void map_colours(const SDL_PixelFormat *from, const SDL_PixelFormat *to)
{
    // The masks start at zero, so the empty table, not the masks, tells that nothing has been
    // built yet.
    if (!window_colour.empty() && colour_masks[0] == to->Rmask && colour_masks[1] == to->Gmask &&
        colour_masks[2] == to->Bmask)
        return;
    window_colour.resize(65536);
    for (Uint32 value = 0; value < 65536; ++value) {
        Uint8 r, g, b;
        SDL_GetRGB(value, from, &r, &g, &b);
        window_colour[value] = SDL_MapRGB(to, r, g, b);
    }
    colour_masks[0] = to->Rmask;
    colour_masks[1] = to->Gmask;
    colour_masks[2] = to->Bmask;
}

// Rows that repeat the row above are copied whole. Pixel is the window's
// pixel type: 16 bits like the picture, or 32.
template <typename Pixel>
void scale_into(SDL_Surface *picture, SDL_Surface *window, const SDL_Rect &area)
{
    const bool convert = sizeof(Pixel) != 2;
    if (convert)
        map_colours(picture->format, window->format);
    if (area.x != mapped_area.x || area.y != mapped_area.y || area.w != mapped_area.w ||
        area.h != mapped_area.h) {
        source_column.resize(area.w);
        for (int x = 0; x < area.w; ++x)
            source_column[x] = static_cast<Uint16>(x * picture->w / area.w);
        mapped_area = area;
    }
    // The pixel pointers are read only after locking, since SDL may set them in the lock.
    SDL_LockSurface(picture);
    SDL_LockSurface(window);
    const Uint8 *source = static_cast<const Uint8 *>(picture->pixels);
    Uint8 *target = static_cast<Uint8 *>(window->pixels) + area.y * window->pitch + area.x * sizeof(Pixel);
    // Fetched after map_colours, whose resize can move the table; a 16-bit window never reads
    // through it.
    const Uint32 *colour = window_colour.data();
    int last_row = -1;
    for (int y = 0; y < area.h; ++y, target += window->pitch) {
        const int row = y * picture->h / area.h;
        Pixel *out = reinterpret_cast<Pixel *>(target);
        // last_row starts at -1, so the first row is always drawn in full and the copy never
        // reaches above the area.
        if (row == last_row) {
            std::memcpy(out, target - window->pitch, area.w * sizeof(Pixel));
            continue;
        }
        const Uint16 *in = reinterpret_cast<const Uint16 *>(source + row * picture->pitch);
        for (int x = 0; x < area.w; ++x) {
            const Uint16 value = in[source_column[x]];
            out[x] = convert ? static_cast<Pixel>(colour[value]) : static_cast<Pixel>(value);
        }
        last_row = row;
    }
    SDL_UnlockSurface(window);
    SDL_UnlockSurface(picture);
}

}  // namespace

// The area must lie inside the window, because scale_into writes its rows without clipping.
void draw_scaled_picture(SDL_Surface *picture, SDL_Surface *window, const SDL_Rect &area)
{
    fill_bars(window, area);
    const bool same_format = window->format->BitsPerPixel == 16 &&
                             window->format->Rmask == picture->format->Rmask &&
                             window->format->Gmask == picture->format->Gmask &&
                             window->format->Bmask == picture->format->Bmask;
    if (same_format) {
        scale_into<Uint16>(picture, window, area);
    } else if (window->format->BytesPerPixel == 4) {
        scale_into<Uint32>(picture, window, area);
    } else {
        // SDL writes the clipped rectangle back into its argument, so the blit gets a copy of the
        // const area.
        SDL_Rect at = area;
        SDL_BlitSurface(picture, nullptr, window, &at);
    }
}
