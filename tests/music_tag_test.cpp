// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What each kind of tagged file shows: the fixtures of tests/fixtures/tags/
// (made by tools/make_tag_fixtures.py), read through the game's own reader.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "music/track_tags.h"

namespace {

std::string fixture(const char *name)
{
    return (std::filesystem::path(TESSEL_SOURCE_DIR) / "tests" / "fixtures" / "tags" / name).string();
}

}  // namespace

TEST(TrackTagReading, EachKindOfTagShowsItsTitleArtistAndLength)
{
    struct Case { const char *file, *title, *artist; };
    const Case cases[] = {
        {"v23_latin1.mp3", "Caf\xC3\xA9 Latin", "The Band"},
        // The first of several values; UTF-8 kept as it is.
        {"v24_utf8.mp3", "Sigur \xC3\x93s Song \xE2\x99\xAA", "Bj\xC3\xB6rk"},
        // UTF-16 with a little-endian mark, and with a big-endian one.
        {"v23_utf16.mp3", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
         "\xD0\x90\xD1\x80\xD1\x82\xD0\xB8\xD1\x81\xD1\x82"},
        {"v22.mp3", "Old Frames", "Two Two"},
        {"v23_unsync.mp3", "\xC3\xBF\xC3\xBF Sync", "\xC3\xBFy"},
        // ID3v1: the padding spaces go; a full field is all 30 bytes.
        {"v1_only.mp3", "Spaced Out", "Padded"},
        {"v1_full.mp3", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"},
        // Both tags: the newer wins, and the older fills what it left out.
        {"both.mp3", "New Title", "New Artist"},
        {"v2_title_v1_artist.mp3", "Only A Title", "Old Artist"},
        {"comments.ogg", "Ogg Title", "Ogg Artist"},
        {"comments.flac", "Flac Title", "Flac Artist"},
    };
    for (const Case &c : cases) {
        TrackTags tags;
        EXPECT_TRUE(read_track_tags(fixture(c.file).c_str(), tags)) << c.file;
        EXPECT_EQ(tags.title, c.title) << c.file;
        EXPECT_EQ(tags.artist, c.artist) << c.file;
        EXPECT_EQ(tags.seconds, 3) << c.file;
    }
    // Without tags only the length is known.
    for (const char *untagged : {"none.mp3", "plain.ogg"}) {
        TrackTags tags;
        EXPECT_TRUE(read_track_tags(fixture(untagged).c_str(), tags)) << untagged;
        EXPECT_EQ(tags.title, "") << untagged;
        EXPECT_EQ(tags.artist, "") << untagged;
        EXPECT_EQ(tags.seconds, 3) << untagged;
    }
}

TEST(TrackTagReading, ATrackIsNamedByItsTagsElseByItsFileName)
{
    struct Case { std::string path; const char *title, *artist; int seconds; };
    const Case cases[] = {
        {fixture("v24_utf8.mp3"), "Sigur \xC3\x93s Song \xE2\x99\xAA", "Bj\xC3\xB6rk", 3},
        {fixture("comments.ogg"), "Ogg Title", "Ogg Artist", 3},
        {fixture("none.mp3"), "none.mp3", "none.mp3", 3},
        {fixture("plain.ogg"), "plain.ogg", "plain.ogg", 3},
        // Not there, or not audio: the file name, and no length.
        {"/mnt/sd/music/Gone.OGG", "Gone.OGG", "Gone.OGG", -1},
        {"song.ogg", "old title", "old artist", -1},
        {"/music/sample.wav", "old title", "old artist", -1},
    };
    for (const Case &c : cases) {
        PlaylistEntry entry{};
        std::strcpy(entry.path, c.path.c_str());
        std::strcpy(entry.title, "old title");
        std::strcpy(entry.artist, "old artist");
        set_track_names(entry);
        EXPECT_STREQ(entry.title, c.title) << c.path;
        EXPECT_STREQ(entry.artist, c.artist) << c.path;
        EXPECT_EQ(entry.seconds, c.seconds) << c.path;
        EXPECT_EQ(entry.path, c.path) << "the path stays as it was";
    }
}

TEST(TrackTagReading, ExtensionsCountWhateverTheirCase)
{
    struct Case { const char *path; TrackKind kind; };
    const Case cases[] = {
        {"a/SONG.MP3", TRACK_MP3}, {"a/Track.Ogg", TRACK_OGG}, {"a/x.FlAc", TRACK_FLAC},
        {"a/x.mp3.txt", TRACK_NONE}, {"a.mp3/notes", TRACK_NONE}, {"a/mp3", TRACK_NONE},
        {"a/.ogg", TRACK_OGG}, {"a/x.mp4", TRACK_NONE},
    };
    for (const Case &c : cases)
        EXPECT_EQ(track_kind(c.path), c.kind) << c.path;
}
