// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/utf8_text.h"

#include <cstring>

namespace {

// The letters under the accents of U+00C0..U+017F, one byte a character.
constexpr char LATIN_BASES[] =
    "AAAAAAACEEEEIIII" "DNOOOOOxOUUUUYTs" "aaaaaaaceeeeiiii" "dnooooo/ouuuuyty"  // U+00C0..U+00FF
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "IiIiJjKkkLlLlLlL"  // U+0100..U+013F
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";  // U+0140..U+017F
constexpr unsigned LATIN_FIRST = 0xC0;
constexpr unsigned LATIN_LAST = 0x17F;
static_assert(sizeof LATIN_BASES - 1 == LATIN_LAST - LATIN_FIRST + 1, "one letter for each character");

// The character that starts at text[at], and its length in bytes; 0 for a
// byte that does not start a well-formed one (stray, overlong, surrogate,
// beyond U+10FFFF or cut short).
int decode(const unsigned char *text, std::size_t at, unsigned &code)
{
    const unsigned char lead = text[at];
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4)
        return 0;
    code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = text[at + i];
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    static const unsigned SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

void copy_whole_characters(char *field, std::size_t size, const char *text)
{
    std::size_t length = std::strlen(text);
    if (length > size - 1) {
        length = size - 1;
        // Back to the first byte of the character the cut fell in.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, text, length);
    field[length] = '\0';
}

std::string drawable_text(TTF_Font *font, const char *text)
{
    if (!font)
        return text;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
    std::string drawable;
    for (std::size_t at = 0; bytes[at];) {
        unsigned code = 0;
        const int length = decode(bytes, at, code);
        if (length == 0) {
            drawable += '?';
            ++at;
            continue;
        }
        if (code < 0x80 || (code <= 0xFFFF && TTF_GlyphIsProvided(font, static_cast<Uint16>(code))))
            drawable.append(text + at, static_cast<std::size_t>(length));
        else if (code >= LATIN_FIRST && code <= LATIN_LAST)
            drawable += LATIN_BASES[code - LATIN_FIRST];
        else
            drawable += '?';
        at += static_cast<std::size_t>(length);
    }
    return drawable;
}
