// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* The part of SDL_ttf 2.0 the game uses, for the browser build: fonts opened
   with FreeType and text rendered "blended" (32-bit ARGB, one colour, the
   glyphs' coverage as alpha) by the same rules as on the desktop: the font's
   ascent, descent and height from its scaled metrics, each glyph's box from
   its hinted metrics, kerning between glyphs, the first glyph moved right
   when it reaches left of the origin, and overlapping glyphs' coverage
   combined by OR. With the same FreeType the texts come out pixel for pixel
   as on the desktop. Styles, outlines and other hinting modes are not used by
   the game: they stay at the font's defaults. */
#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

/* 26.6 fixed point to whole pixels. */
#define FLOOR_PIXELS(v) (((v) & -64) / 64)
// Rounds up after FLOOR_PIXELS has rounded down. Masking with -64 keeps both right below zero: -1
// floors to -1, where plain division would give 0, and 65 rounds up to 2.
#define CEIL_PIXELS(v) ((((v) + 63) & -64) / 64)

// One cached glyph. The box is in whole pixels from the pen position on the baseline, y upwards;
// `yoffset` instead counts rows down from the top of the text. `pitch` is that of the expanded
// coverage, not of FreeType's bitmap.
typedef struct {
    Uint16 character;   /* 0: empty slot */
    int loaded;         /* metrics and coverage are here */
    FT_UInt index;
    int minx, maxx, miny, maxy, yoffset, advance;
    int width, rows, pitch;
    Uint8 *coverage;    /* rows x pitch bytes of 0..255 */
} Glyph;

// Characters 0 to 256 each have a slot of their own; beyond that they share, so 65 and 322 evict
// one another.
enum { GLYPH_SLOTS = 257 };

// `stream` is set only when the font must close its source. `ft_stream` lives inside the font
// because FreeType keeps a pointer to it for as long as the face is open.
struct _TTF_Font {
    FT_Face face;
    SDL_RWops *stream;
    FT_StreamRec ft_stream;
    int height, ascent, descent, lineskip;
    int style;
    Glyph glyphs[GLYPH_SLOTS];
};

static FT_Library library;
// A count of TTF_Init calls not yet matched by TTF_Quit, not a plain flag.
static int initialised = 0;

// Calls nest: only the first starts FreeType, and a failed start leaves the count at zero, so it
// can be tried again.
int TTF_Init(void)
{
    if (!initialised && FT_Init_FreeType(&library) != 0) {
        TTF_SetError("Couldn't init FreeType engine");
        return -1;
    }
    ++initialised;
    return 0;
}

// The call that brings the count to zero ends FreeType, and surplus calls do nothing. Fonts have
// to be closed before that, as FreeType discards its remaining faces along with the library.
void TTF_Quit(void)
{
    if (initialised && --initialised == 0)
        FT_Done_FreeType(library);
}

int TTF_WasInit(void)
{
    return initialised;
}

// FreeType's read callback. With a count of 0 it is a bare seek whose result is an error code, so
// 0 means success; otherwise the result is the number of bytes read.
static unsigned long read_stream(FT_Stream stream, unsigned long offset, unsigned char *buffer,
                                 unsigned long count)
{
    SDL_RWops *source = (SDL_RWops *)stream->descriptor.pointer;
    SDL_RWseek(source, (int)offset, RW_SEEK_SET);
    if (count == 0)
        return 0;
    return (unsigned long)SDL_RWread(source, buffer, 1, (int)count);
}

TTF_Font *TTF_OpenFontIndexRW(SDL_RWops *source, int close_source, int size, long index)
{
    TTF_Font *font;
    FT_Open_Args args;
    FT_Face face;
    FT_Fixed scale;
    int i, underline_height;
    (void)underline_height;
    if (!initialised) {
        TTF_SetError("Library not initialized");
        return NULL;
    }
    if (!source)
        return NULL;
    font = (TTF_Font *)SDL_calloc(1, sizeof *font);
    if (!font) {
        TTF_SetError("Out of memory");
        if (close_source)
            SDL_RWclose(source);
        return NULL;
    }
    // From here on each failure goes through TTF_CloseFont, which copes with a half-built font
    // because SDL_calloc left the face and the glyph slots null.
    font->stream = close_source ? source : NULL;
    font->ft_stream.read = read_stream;
    font->ft_stream.descriptor.pointer = source;
    font->ft_stream.pos = (unsigned long)SDL_RWtell(source);
    // The size is found by seeking to the end and back, leaving the source where it started.
    SDL_RWseek(source, 0, RW_SEEK_END);
    font->ft_stream.size = (unsigned long)(SDL_RWtell(source) - (int)font->ft_stream.pos);
    SDL_RWseek(source, (int)font->ft_stream.pos, RW_SEEK_SET);
    SDL_memset(&args, 0, sizeof args);
    args.flags = FT_OPEN_STREAM;
    args.stream = &font->ft_stream;
    if (FT_Open_Face(library, &args, index, &font->face) != 0) {
        TTF_SetError("Couldn't load font file");
        TTF_CloseFont(font);
        return NULL;
    }
    face = font->face;
    /* A Unicode character map where the font has one. */
    for (i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        // The first match in the font's own order wins. With no match, the map FreeType selected
        // on opening stays in use.
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            break;
        }
    }
    // The size is in 26.6 points, and a zero resolution means 72 dpi, so a point is a pixel: size
    // 16 passes 1024 and gives a 16-pixel em.
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, size * 64, 0, 0) != 0) {
        TTF_SetError("Couldn't set font size");
        TTF_CloseFont(font);
        return NULL;
    }
    // This 16.16 factor turns font units into 26.6 pixels. With 2048 units to the em at size 16 it
    // is 0.5: an ascender of 1900 becomes 950, rounded up to 15 pixels; a descender of -500
    // becomes -250, which rounds up to -3; the height is then 15 + 3 + 1 = 19.
    scale = face->size->metrics.y_scale;
    font->ascent = CEIL_PIXELS(FT_MulFix(face->ascender, scale));
    font->descent = CEIL_PIXELS(FT_MulFix(face->descender, scale));
    font->height = font->ascent - font->descent + 1;  /* the baseline's own row */
    font->lineskip = CEIL_PIXELS(FT_MulFix(face->height, scale));
    // The style only reports what the face says of itself; rendering doesn't consult it.
    font->style = TTF_STYLE_NORMAL;
    if (face->style_flags & FT_STYLE_FLAG_BOLD)
        font->style |= TTF_STYLE_BOLD;
    if (face->style_flags & FT_STYLE_FLAG_ITALIC)
        font->style |= TTF_STYLE_ITALIC;
    return font;
}

TTF_Font *TTF_OpenFontRW(SDL_RWops *source, int close_source, int size)
{
    return TTF_OpenFontIndexRW(source, close_source, size, 0);
}

// The font owns the file it opens here, so TTF_CloseFont closes it too.
TTF_Font *TTF_OpenFont(const char *file, int size)
{
    SDL_RWops *source = SDL_RWFromFile(file, "rb");
    return source ? TTF_OpenFontIndexRW(source, 1, size, 0) : NULL;
}

// The face goes before the stream and the font, since FreeType may still use the stream record
// held in the font. A source the caller kept is left open.
void TTF_CloseFont(TTF_Font *font)
{
    int i;
    if (!font)
        return;
    for (i = 0; i < GLYPH_SLOTS; ++i)
        SDL_free(font->glyphs[i].coverage);
    if (font->face)
        FT_Done_Face(font->face);
    if (font->stream)
        SDL_RWclose(font->stream);
    SDL_free(font);
}

/* The glyph of `character` with its metrics and coverage, from the font's
   slots (one per character modulo their number); null on a FreeType error. */
static const Glyph *find_glyph(TTF_Font *font, Uint16 character)
{
    // The returned pointer holds only until another character takes the same slot, so callers copy
    // the index they need for kerning.
    Glyph *glyph = &font->glyphs[character % GLYPH_SLOTS];
    FT_GlyphSlot slot;
    const FT_Glyph_Metrics *m;
    int row;
    if (glyph->loaded && glyph->character == character)
        return glyph;
    // The old glyph is dropped before loading. If a later step fails, `loaded` is still 0 and the
    // next call tries again.
    SDL_free(glyph->coverage);
    SDL_memset(glyph, 0, sizeof *glyph);
    // A character the font lacks gets index 0, the font's "missing" glyph, which is cached and
    // drawn like any other.
    glyph->index = FT_Get_Char_Index(font->face, character);
    if (FT_Load_Glyph(font->face, glyph->index, FT_LOAD_DEFAULT) != 0)
        return NULL;
    slot = font->face->glyph;
    m = &slot->metrics;
    // The left edge rounds down and the width up: a bearing of -70 and a width of 500 give minx -2
    // and maxx -2 + 8 = 6.
    glyph->minx = FLOOR_PIXELS(m->horiBearingX);
    glyph->maxx = glyph->minx + CEIL_PIXELS(m->width);
    glyph->maxy = FLOOR_PIXELS(m->horiBearingY);
    glyph->miny = glyph->maxy - CEIL_PIXELS(m->height);
    // With an ascent of 15 and a top at 10, the glyph's first row is row 5 of the text.
    glyph->yoffset = font->ascent - glyph->maxy;
    glyph->advance = CEIL_PIXELS(m->horiAdvance);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return NULL;
    /* Coverage as one byte a pixel whatever the bitmap's own depth, as the
       desktop library keeps it. */
    glyph->width = (int)slot->bitmap.width;
    glyph->rows = (int)slot->bitmap.rows;
    glyph->pitch = slot->bitmap.pitch;
    // Packed rows grow to one byte a pixel: a MONO pitch of 2 bytes becomes 16.
    if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        glyph->pitch *= 8;
    else if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY2)
        glyph->pitch *= 4;
    else if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY4)
        glyph->pitch *= 2;
    // A blank glyph such as a space has no rows: its coverage stays null, yet it counts as loaded
    // and still advances the pen.
    if (glyph->rows > 0) {
        glyph->coverage = (Uint8 *)SDL_calloc((size_t)glyph->rows, (size_t)glyph->pitch);
        if (!glyph->coverage)
            return NULL;
        for (row = 0; row < glyph->rows; ++row) {
            const Uint8 *from = slot->bitmap.buffer + row * slot->bitmap.pitch;
            Uint8 *to = glyph->coverage + row * glyph->pitch;
            int x;
            switch (slot->bitmap.pixel_mode) {
            case FT_PIXEL_MODE_MONO:
                // The leftmost pixel is the highest bit of each byte.
                for (x = 0; x < glyph->width; ++x)
                    to[x] = (from[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                break;
            case FT_PIXEL_MODE_GRAY2:
                for (x = 0; x < glyph->width; ++x) {
                    const int level = ((from[x / 4] << (2 * (x % 4))) & 0xA0) >> 6;
                    to[x] = (Uint8)(level ? 256 * level / 3 - 1 : 0);
                }
                break;
            case FT_PIXEL_MODE_GRAY4:
                for (x = 0; x < glyph->width; ++x) {
                    // Even pixels are in the high four bits, odd ones in the low four. Level 15
                    // gives 255 and level 1 gives 16; level 0 is handled apart, as the formula
                    // would give -1.
                    const int level = ((from[x / 2] << (4 * (x % 2))) & 0xF0) >> 4;
                    to[x] = (Uint8)(level ? 256 * level / 15 - 1 : 0);
                }
                break;
            default:
                SDL_memcpy(to, from, (size_t)slot->bitmap.pitch);
                break;
            }
        }
    }
    // Marked last, so that only a complete glyph can be found in its slot.
    glyph->character = character;
    glyph->loaded = 1;
    return glyph;
}

/* UTF-8 to 16-bit characters, as the desktop library reads it: a lead byte
   takes as many continuation bytes as it announces, and only the low 16 bits
   of the character are kept. */
static Uint16 *utf8_to_characters(const char *text)
{
    const size_t length = SDL_strlen(text);
    // Each character takes at least one byte of text, so the byte length is room enough, with one
    // more for the terminator.
    Uint16 *out = (Uint16 *)SDL_malloc((length + 1) * sizeof(Uint16));
    const unsigned char *in = (const unsigned char *)text;
    size_t i, j;
    if (!out)
        return NULL;
    for (i = 0, j = 0; i < length; ++i, ++j) {
        Uint16 c = in[i];
        if (c >= 0xF0) {
            c = (Uint16)((in[i] & 0x07) << 18);
            c |= (Uint16)((in[++i] & 0x3F) << 12);
            c |= (Uint16)((in[++i] & 0x3F) << 6);
            c |= (Uint16)(in[++i] & 0x3F);
        } else if (c >= 0xE0) {
            // For example E2 82 AC gives 0x2000 | 0x0080 | 0x002C = 0x20AC.
            c = (Uint16)((in[i] & 0x0F) << 12);
            c |= (Uint16)((in[++i] & 0x3F) << 6);
            c |= (Uint16)(in[++i] & 0x3F);
        } else if (c >= 0xC0) {
            c = (Uint16)((in[i] & 0x1F) << 6);
            c |= (Uint16)(in[++i] & 0x3F);
        }
        out[j] = c;
    }
    out[j] = 0;
    return out;
}

static Uint16 *latin1_to_characters(const char *text)
{
    const size_t length = SDL_strlen(text);
    Uint16 *out = (Uint16 *)SDL_malloc((length + 1) * sizeof(Uint16));
    size_t i;
    if (!out)
        return NULL;
    // The bound includes the terminator. Reading as unsigned keeps 0xE9 at 233 rather than
    // sign-extending it to 0xFFE9.
    for (i = 0; i <= length; ++i)
        out[i] = ((const unsigned char *)text)[i];
    return out;
}

// Whole pixels to move the pen between two glyphs. Index 0 stands for "no glyph before" as well as
// for the missing glyph, and neither is kerned. FT_KERNING_DEFAULT is already fitted to the pixel
// grid, so the shift loses no fraction.
static int kerning(TTF_Font *font, FT_UInt before, FT_UInt index)
{
    FT_Vector delta;
    if (!FT_HAS_KERNING(font->face) || !before || !index)
        return 0;
    FT_Get_Kerning(font->face, before, index, FT_KERNING_DEFAULT, &delta);
    return (int)(delta.x >> 6);
}

// Walks the pen along the text and keeps the outermost edges. Empty text succeeds with width 0 and
// the font's height; on failure `w` and `h` are left unset. Either may be null.
static int size_characters(TTF_Font *font, const Uint16 *text, int *w, int *h)
{
    int x = 0, minx = 0, maxx = 0, miny = 0, maxy = 0;
    FT_UInt before = 0;
    const Uint16 *c;
    if (!initialised) {
        TTF_SetError("Library not initialized");
        return -1;
    }
    for (c = text; *c; ++c) {
        const Glyph *glyph = find_glyph(font, *c);
        int z;
        if (!glyph)
            return -1;
        x += kerning(font, before, glyph->index);
        z = x + glyph->minx;
        if (minx > z)
            minx = z;
        // The larger of the two, so a trailing space counts by its advance and an overhanging
        // glyph by its ink. A lone glyph with minx -1, maxx 7 and advance 6 is 8 wide.
        z = x + (glyph->advance > glyph->maxx ? glyph->advance : glyph->maxx);
        if (maxx < z)
            maxx = z;
        x += glyph->advance;
        if (glyph->miny < miny)
            miny = glyph->miny;
        if (glyph->maxy > maxy)
            maxy = glyph->maxy;
        before = glyph->index;
    }
    if (w)
        *w = maxx - minx;
    if (h) {
        /* Some fonts reach below their own height. */
        *h = font->ascent - miny;
        if (*h < font->height)
            *h = font->height;
    }
    return 0;
}

// Measures first, then repeats the same pen movement to draw; kerning and advances must stay in
// step with size_characters or the text won't fit its surface.
static SDL_Surface *render_characters(TTF_Font *font, const Uint16 *text, SDL_Color colour)
{
    int width, height, x = 0;
    FT_UInt before = 0;
    SDL_Surface *out;
    Uint32 pixel;
    Uint32 *end;
    const Uint16 *c;
    // The size is tested first because `width` is set only on success. Empty text ends here too,
    // as a null result.
    if (size_characters(font, text, &width, &height) < 0 || !width) {
        TTF_SetError("Text has zero width");
        return NULL;
    }
    out = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                               0xFF000000);
    if (!out)
        return NULL;
    // One past the surface's last pixel; the pitch is in bytes, hence the division by 4.
    end = (Uint32 *)out->pixels + out->pitch / 4 * out->h;
    pixel = ((Uint32)colour.r << 16) | ((Uint32)colour.g << 8) | colour.b;
    SDL_FillRect(out, NULL, pixel);  /* the colour everywhere, with no alpha */
    for (c = text; *c; ++c) {
        const Glyph *glyph = find_glyph(font, *c);
        int row, width_drawn;
        if (!glyph) {
            SDL_FreeSurface(out);
            return NULL;
        }
        /* FreeType may report a bitmap wider than the glyph's box. */
        width_drawn = glyph->width;
        if (width_drawn > glyph->maxx - glyph->minx)
            width_drawn = glyph->maxx - glyph->minx;
        x += kerning(font, before, glyph->index);
        // size_characters counted this overhang in the width, so the shift puts the first glyph's
        // left edge at column 0.
        if (c == text && glyph->minx < 0)
            x -= glyph->minx;
        for (row = 0; row < glyph->rows; ++row) {
            const Uint8 *from = glyph->coverage + row * glyph->pitch;
            Uint32 *to;
            int n;
            // Rows above or below the surface are skipped, as a glyph may rise above the font's
            // ascent.
            if (row + glyph->yoffset < 0 || row + glyph->yoffset >= out->h)
                continue;
            to = (Uint32 *)out->pixels + (row + glyph->yoffset) * out->pitch / 4 + x + glyph->minx;
            // The colour bits are already there, so the OR changes only the alpha: coverage 0xF0
            // over 0x3C gives 0xFC and can't overflow.
            for (n = width_drawn; n > 0 && to < end; --n)
                *to++ |= pixel | ((Uint32)*from++ << 24);
        }
        x += glyph->advance;
        before = glyph->index;
    }
    return out;
}

int TTF_SizeUTF8(TTF_Font *font, const char *text, int *w, int *h)
{
    Uint16 *characters = utf8_to_characters(text);
    int status = characters ? size_characters(font, characters, w, h) : -1;
    SDL_free(characters);
    return status;
}

// Each byte is one character here, so a two-byte UTF-8 letter would be measured as two.
int TTF_SizeText(TTF_Font *font, const char *text, int *w, int *h)
{
    Uint16 *characters = latin1_to_characters(text);
    int status = characters ? size_characters(font, characters, w, h) : -1;
    SDL_free(characters);
    return status;
}

// The caller owns the surface and frees it; null means a failure or text of zero width.
SDL_Surface *TTF_RenderUTF8_Blended(TTF_Font *font, const char *text, SDL_Color colour)
{
    Uint16 *characters = utf8_to_characters(text);
    SDL_Surface *out = characters ? render_characters(font, characters, colour) : NULL;
    SDL_free(characters);
    return out;
}

SDL_Surface *TTF_RenderText_Blended(TTF_Font *font, const char *text, SDL_Color colour)
{
    Uint16 *characters = latin1_to_characters(text);
    SDL_Surface *out = characters ? render_characters(font, characters, colour) : NULL;
    SDL_free(characters);
    return out;
}

// Returns the glyph's index rather than 1, and 0 when the font has none; the glyph slots aren't
// touched.
int TTF_GlyphIsProvided(const TTF_Font *font, Uint16 character)
{
    return (int)FT_Get_Char_Index(font->face, character);
}

int TTF_FontHeight(const TTF_Font *font) { return font->height; }
int TTF_FontAscent(const TTF_Font *font) { return font->ascent; }
// Below the baseline is negative, as in FreeType's own metrics.
int TTF_FontDescent(const TTF_Font *font) { return font->descent; }
int TTF_FontLineSkip(const TTF_Font *font) { return font->lineskip; }
int TTF_GetFontStyle(const TTF_Font *font) { return font->style; }
int TTF_GetFontOutline(const TTF_Font *font) { (void)font; return 0; }
// Fixed at 1 because kerning() is applied whenever the face has kerning data.
int TTF_GetFontKerning(const TTF_Font *font) { (void)font; return 1; }
// Matches the FT_LOAD_DEFAULT with which find_glyph loads each glyph.
int TTF_GetFontHinting(const TTF_Font *font) { (void)font; return TTF_HINTING_NORMAL; }
