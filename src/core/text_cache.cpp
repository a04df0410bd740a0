// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/text_cache.h"

#include <string>

namespace {

// Everything that decides a kept text's pixels besides the text itself: the
// colour, the turn, the font's own settings (they can be changed on an open
// font) and the layout of the surfaces it is drawn onto.
struct Look {
    Uint8 r, g, b;
    int turn, style, outline, hinting, kerning;
    Uint32 onto_bits, onto_r, onto_g, onto_b;
    bool operator==(const Look &o) const
    {
        return r == o.r && g == o.g && b == o.b && turn == o.turn && style == o.style &&
               outline == o.outline && hinting == o.hinting && kerning == o.kerning &&
               onto_bits == o.onto_bits && onto_r == o.onto_r && onto_g == o.onto_g &&
               onto_b == o.onto_b;
    }
};

struct Entry {
    Uint64 hash;
    TTF_Font *font;
    Look look;
    std::string text;
    KeptText kept;
    long bytes;
    Uint64 last_use;
};

// A plain table rather than a container that is destroyed at exit, so the
// kept surfaces stay reachable until shutdown frees them.
Entry entries[TEXT_CACHE_ENTRIES];
int entry_count = 0;
int entry_limit = TEXT_CACHE_ENTRIES;
long byte_limit = TEXT_CACHE_BYTES;
long kept_bytes = 0;
Uint64 use_clock = 0;
TextCacheStats stats = {};

Look look_of(const SDL_Surface *dst, TTF_Font *font, SDL_Color colour, int turn)
{
    const SDL_PixelFormat *f = dst->format;
    return {colour.r, colour.g, colour.b, turn, TTF_GetFontStyle(font),
            TTF_GetFontOutline(font), TTF_GetFontHinting(font), TTF_GetFontKerning(font),
            f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask};
}

// FNV-1a, so a look-up compares whole keys only where the hash matches.
Uint64 hash_of(TTF_Font *font, const char *text, const Look &look)
{
    Uint64 h = 1469598103934665603ull;
    auto add = [&h](const void *data, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const Uint8 *>(data)[i]) * 1099511628211ull;
    };
    add(&font, sizeof font);
    add(&look.r, 3);
    add(&look.turn, sizeof look.turn);
    add(&look.onto_g, sizeof look.onto_g);
    for (const char *c = text; *c; ++c)
        add(c, 1);
    return h;
}

// The 32-bit pixels a text was rendered into: what it would take again if SDL
// had to undo its run-length coding, and never less than that coding.
long bytes_of(const SDL_Surface *s)
{
    return static_cast<long>(s->w) * s->h * 4;
}

// Onto 16 bits SDL blends with the top five bits of alpha, and its plain
// blitter skips what has none of them and copies what has all of them. Made
// so in the kept pixels, the run-length coder skips and copies the same
// pixels instead of blending them, and draws exactly what the plain blit does.
void settle_alpha(SDL_Surface *s, const SDL_Surface *dst)
{
    if (dst->format->BytesPerPixel != 2 || s->format->BytesPerPixel != 4 || !s->format->Amask ||
        SDL_LockSurface(s) != 0)
        return;
    const Uint32 amask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        Uint32 *row = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = (row[x] & amask) >> s->format->Ashift;
            if (a < 8)
                row[x] &= ~amask;
            else if (a >= 248)
                row[x] |= amask;
        }
    }
    SDL_UnlockSurface(s);
}

void drop(int i)
{
    SDL_FreeSurface(entries[i].kept.surface);
    kept_bytes -= entries[i].bytes;
    if (i != --entry_count)
        entries[i] = std::move(entries[entry_count]);
    // The freed place keeps no surface and no memory for its text or runs.
    entries[entry_count].kept = KeptText{};
    std::string().swap(entries[entry_count].text);
}

void drop_oldest()
{
    int oldest = 0;
    for (int i = 1; i < entry_count; ++i)
        if (entries[i].last_use < entries[oldest].last_use)
            oldest = i;
    drop(oldest);
    ++stats.evictions;
}

void fit_within(int count, long bytes)
{
    while (entry_count > 0 && (entry_count > count || kept_bytes > bytes))
        drop_oldest();
}

}  // namespace

const KeptText *find_text(const SDL_Surface *dst, TTF_Font *font, const char *text, SDL_Color colour,
                          int turn)
{
    if (entry_limit == 0 || byte_limit == 0)
        return nullptr;
    const Look look = look_of(dst, font, colour, turn);
    const Uint64 hash = hash_of(font, text, look);
    for (int i = 0; i < entry_count; ++i) {
        Entry &e = entries[i];
        if (e.hash == hash && e.font == font && e.look == look && e.text == text) {
            e.last_use = ++use_clock;
            ++stats.hits;
            return &e.kept;
        }
    }
    ++stats.misses;
    return nullptr;
}

const KeptText *keep_text(const SDL_Surface *dst, TTF_Font *font, const char *text, SDL_Color colour,
                          int turn, SDL_Surface *rendered)
{
    if (entry_limit == 0 || bytes_of(rendered) > byte_limit)
        return nullptr;
    settle_alpha(rendered, dst);
    TextRuns runs;
    code_text_runs(rendered, dst, runs);
    const long bytes = bytes_of(rendered) + text_runs_bytes(runs);
    if (bytes > byte_limit)
        return nullptr;
    fit_within(entry_limit - 1, byte_limit - bytes);
    // Whole opacity keeps the per-pixel alpha; the flag lets SDL code the runs
    // for the screen it is first drawn on.
    SDL_SetAlpha(rendered, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
    const Look look = look_of(dst, font, colour, turn);
    Entry &e = entries[entry_count++];
    e = {hash_of(font, text, look), font, look, text, {rendered, std::move(runs)}, bytes, ++use_clock};
    kept_bytes += bytes;
    return &e.kept;
}

void forget_font_texts(TTF_Font *font)
{
    for (int i = entry_count; i-- > 0;)
        if (entries[i].font == font)
            drop(i);
}

void clear_text_cache()
{
    while (entry_count > 0)
        drop(entry_count - 1);
}

void set_text_cache_limits(int count, long bytes)
{
    entry_limit = count > TEXT_CACHE_ENTRIES ? TEXT_CACHE_ENTRIES : count > 0 ? count : 0;
    byte_limit = bytes > 0 ? bytes : 0;
    fit_within(entry_limit, byte_limit);
}

TextCacheStats text_cache_stats()
{
    TextCacheStats s = stats;
    s.entries = entry_count;
    s.bytes = kept_bytes;
    return s;
}
