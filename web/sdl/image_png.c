// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* IMG_Load for the browser build: PNG files decoded by stb_image (Debian's
   libstb-dev) into the surfaces SDL_image 1.2 makes of them on the desktop:
   24-bit RGB or 32-bit RGBA with the bytes in file order, so every
   conversion and blit after it gives the same pixels. A PNG's decoded bytes
   are the file's own whatever the decoder; palette and grey images come out
   as RGB (RGBA where they are transparent), which converts to the screen as
   the desktop's palette surfaces do. PNG is the only kind of image the game
   ships. */
#include <SDL.h>
#include <SDL_image.h>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ASSERT(x)
#define STBI_MALLOC SDL_malloc
#define STBI_REALLOC SDL_realloc
#define STBI_FREE SDL_free
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

static int read_stream(void *user, char *data, int size)
{
    return SDL_RWread((SDL_RWops *)user, data, 1, size);
}

static void skip_stream(void *user, int n)
{
    SDL_RWseek((SDL_RWops *)user, n, RW_SEEK_CUR);
}

static int at_end(void *user)
{
    SDL_RWops *stream = (SDL_RWops *)user;
    char probe;
    if (SDL_RWread(stream, &probe, 1, 1) != 1)
        return 1;
    SDL_RWseek(stream, -1, RW_SEEK_CUR);
    return 0;
}

SDL_Surface *IMG_Load_RW(SDL_RWops *stream, int close_stream)
{
    const stbi_io_callbacks io = {read_stream, skip_stream, at_end};
    SDL_Surface *made = NULL;
    unsigned char *pixels;
    int w, h, channels, wanted, row;
    const int start = stream ? SDL_RWtell(stream) : 0;
    if (!stream)
        return NULL;
    if (!stbi_info_from_callbacks(&io, stream, &w, &h, &channels)) {
        SDL_SetError("Unsupported image format");
        goto done;
    }
    SDL_RWseek(stream, start, RW_SEEK_SET);
    wanted = channels == 2 || channels == 4 ? 4 : 3;
    pixels = stbi_load_from_callbacks(&io, stream, &w, &h, &channels, wanted);
    if (!pixels) {
        SDL_SetError("Error reading the PNG file: %s", stbi_failure_reason());
        goto done;
    }
    made = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, wanted * 8, 0x000000FF, 0x0000FF00, 0x00FF0000,
                                wanted == 4 ? 0xFF000000 : 0);
    if (made)
        for (row = 0; row < h; ++row)
            SDL_memcpy((Uint8 *)made->pixels + row * made->pitch, pixels + (size_t)row * w * wanted,
                       (size_t)w * wanted);
    stbi_image_free(pixels);
done:
    if (close_stream)
        SDL_RWclose(stream);
    return made;
}

SDL_Surface *IMG_Load(const char *file)
{
    return IMG_Load_RW(SDL_RWFromFile(file, "rb"), 1);
}
