/* IMG_Load for the browser build: PNG files through libpng into the same
   surfaces SDL_image 1.2 makes of them on the desktop (24- or 32-bit with the
   bytes in file order, 8-bit with a palette; a single transparent palette
   entry or tRNS colour as a colour key, other transparency as an alpha
   channel), so every conversion and blit after it gives the same pixels.
   PNG is the only kind of image the game ships. */
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <setjmp.h>

static void read_from_stream(png_structp png, png_bytep data, png_size_t length)
{
    SDL_RWops *stream = (SDL_RWops *)png_get_io_ptr(png);
    if (SDL_RWread(stream, data, 1, (int)length) != (int)length)
        png_error(png, "file cut short");
}

/* Everything a decode allocates, freed on every way out, libpng's long jump
   on an error included. */
struct decode {
    png_structp png;
    png_infop info;
    SDL_Surface *surface;
    png_bytep *rows;
};

static SDL_Surface *decode_png(SDL_RWops *stream, struct decode *d)
{
    png_uint_32 width, height;
    int depth, colour_type, interlace, channels, key = -1;
    png_color_16 *key_colour = NULL;
    Uint32 rmask = 0, gmask = 0, bmask = 0, amask = 0;
    SDL_Palette *palette;
    png_uint_32 row;

    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    d->info = d->png ? png_create_info_struct(d->png) : NULL;
    if (!d->info) {
        SDL_SetError("Couldn't allocate memory for PNG file");
        return NULL;
    }
    if (setjmp(png_jmpbuf(d->png))) {
        SDL_SetError("Error reading the PNG file.");
        return NULL;
    }
    png_set_read_fn(d->png, stream, read_from_stream);
    png_read_info(d->png, d->info);
    png_get_IHDR(d->png, d->info, &width, &height, &depth, &colour_type, &interlace, NULL, NULL);
    png_set_strip_16(d->png);
    png_set_packing(d->png);
    if (colour_type == PNG_COLOR_TYPE_GRAY)
        png_set_expand(d->png);
    if (png_get_valid(d->png, d->info, PNG_INFO_tRNS)) {
        int count, i, transparent = -1;
        png_bytep alphas;
        png_get_tRNS(d->png, d->info, &alphas, &count, &key_colour);
        if (colour_type == PNG_COLOR_TYPE_PALETTE) {
            /* One fully transparent entry and the rest opaque is a colour
               key; anything else needs the alpha channel. */
            for (i = 0; i < count; ++i) {
                if (alphas[i] == 0) {
                    if (transparent >= 0)
                        break;
                    transparent = i;
                } else if (alphas[i] != 255) {
                    break;
                }
            }
            if (i == count)
                key = transparent;
            else
                png_set_expand(d->png);
        } else {
            key = 0;  /* the colour itself, once the surface's format is known */
        }
    }
    if (colour_type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(d->png);
    png_read_update_info(d->png, d->info);
    png_get_IHDR(d->png, d->info, &width, &height, &depth, &colour_type, &interlace, NULL, NULL);
    channels = png_get_channels(d->png, d->info);
    if (colour_type != PNG_COLOR_TYPE_PALETTE) {
        rmask = 0x000000FF;
        gmask = 0x0000FF00;
        bmask = 0x00FF0000;
        amask = channels == 4 ? 0xFF000000 : 0;
    }
    d->surface = SDL_CreateRGBSurface(SDL_SWSURFACE, (int)width, (int)height, depth * channels,
                                      rmask, gmask, bmask, amask);
    if (!d->surface)
        return NULL;
    if (key != -1) {
        if (colour_type != PNG_COLOR_TYPE_PALETTE)
            key = (int)SDL_MapRGB(d->surface->format, (Uint8)key_colour->red, (Uint8)key_colour->green,
                                  (Uint8)key_colour->blue);
        SDL_SetColorKey(d->surface, SDL_SRCCOLORKEY, (Uint32)key);
    }
    d->rows = (png_bytep *)SDL_malloc(sizeof(png_bytep) * height);
    if (!d->rows) {
        SDL_OutOfMemory();
        return NULL;
    }
    for (row = 0; row < height; ++row)
        d->rows[row] = (png_bytep)d->surface->pixels + row * d->surface->pitch;
    png_read_image(d->png, d->rows);
    palette = d->surface->format->palette;
    if (palette) {
        int i, count;
        png_colorp colours;
        if (colour_type == PNG_COLOR_TYPE_GRAY) {
            palette->ncolors = 256;
            for (i = 0; i < 256; ++i)
                palette->colors[i].r = palette->colors[i].g = palette->colors[i].b = (Uint8)i;
        } else if (png_get_PLTE(d->png, d->info, &colours, &count) && count > 0) {
            palette->ncolors = count;
            for (i = 0; i < count; ++i) {
                palette->colors[i].r = colours[i].red;
                palette->colors[i].g = colours[i].green;
                palette->colors[i].b = colours[i].blue;
            }
        }
    }
    return d->surface;
}

SDL_Surface *IMG_Load_RW(SDL_RWops *stream, int close_stream)
{
    struct decode d = {NULL, NULL, NULL, NULL};
    SDL_Surface *made;
    if (!stream)
        return NULL;
    made = decode_png(stream, &d);
    if (!made && d.surface)
        SDL_FreeSurface(d.surface);
    SDL_free(d.rows);
    png_destroy_read_struct(d.png ? &d.png : NULL, d.info ? &d.info : NULL, NULL);
    if (close_stream)
        SDL_RWclose(stream);
    return made;
}

SDL_Surface *IMG_Load(const char *file)
{
    return IMG_Load_RW(SDL_RWFromFile(file, "rb"), 1);
}
