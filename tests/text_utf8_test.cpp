// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Names as UTF-8: drawn with what the fonts can draw, cut between
// characters, and sorted as a file manager sorts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/utf8_text.h"
#include "harness/fixture.h"
#include "music/name_order.h"

TEST(Utf8Text, WhatTheFontLacksShowsWithoutItsAccentOrAsAQuestionMark)
{
    harness::boot_sdl();
    harness::DataFolder folder;
    harness::load_assets_for_test();
    struct Case { const char *text, *drawn; };
    const Case cases[] = {
        {"Plain ASCII", "Plain ASCII"},
        {"Caf\xC3\xA9 Bj\xC3\xB6rk", "Caf\xC3\xA9 Bj\xC3\xB6rk"},  // the fonts have these
        {"\xE4\xB8\xAD\xE6\x96\x87", "??"},                          // CJK: not in the fonts
        {"\xF0\x9F\x8E\xB5 song", "? song"},                          // beyond 16 bits
        {"d\xE9j\xE0 vu", "d?j? vu"},                                 // Latin-1 bytes, not UTF-8
        {"cut \xC3", "cut ?"},                                        // a character cut short
        {"\xC0\xAF over", "?? over"},                                 // an overlong "/"
        {"\xED\xA0\x80 half", "??? half"},                            // a lone surrogate
    };
    for (const Case &c : cases)
        EXPECT_EQ(drawable_text(font_menu12, c.text), c.drawn) << c.text;
    // A font without a letter's accented form: the letter itself.
    bool found_one = false;
    for (unsigned code = 0x100; code <= 0x17F && !found_one; ++code)
        if (!TTF_GlyphIsProvided(font_track10, static_cast<Uint16>(code))) {
            const char bytes[] = {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F)), 0};
            const std::string drawn = drawable_text(font_track10, bytes);
            EXPECT_TRUE(drawn.size() == 1 && std::isalpha(static_cast<unsigned char>(drawn[0]))) << code;
            found_one = true;
        }
    EXPECT_EQ(drawable_text(nullptr, "d\xE9j\xE0"), "d\xE9j\xE0") << "no font: as it is";
}

TEST(Utf8Text, CopiesCutOnlyBetweenCharacters)
{
    struct Case { const char *text; std::size_t size; const char *copied; };
    const Case cases[] = {
        {"abc", 8, "abc"},
        {"abcdef", 4, "abc"},
        {"ab\xC3\xA9", 4, "ab"},           // é would need bytes 3 and 4
        {"a\xE2\x99\xAA", 5, "a\xE2\x99\xAA"},
        {"a\xE2\x99\xAA", 3, "a"},
    };
    for (const Case &c : cases) {
        char field[8];
        copy_whole_characters(field, c.size, c.text);
        EXPECT_STREQ(field, c.copied) << c.text << " in " << c.size;
    }
}

TEST(NameOrder, AsAFileManagerSortsThem)
{
    std::vector<std::string> names = {"10 Ten", "b", "Album", "2 Two", "album", "02 Two", "a10", "a9",
                                      "Zed", "\xC3\xA9t\xC3\xA9", "a", ".hidden", "track 1", "Track 01"};
    std::sort(names.begin(), names.end(), name_before);
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "02 Two", "2 Two", "10 Ten", "a", "a9", "a10", "Album",
                                               "album", "b", "Track 01", "track 1", "Zed", "\xC3\xA9t\xC3\xA9"}));
    for (const std::string &n : names)
        EXPECT_FALSE(name_before(n, n)) << n;
}
