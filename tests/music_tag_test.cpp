// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What each kind of tagged file shows: the fixtures of tests/fixtures/tags/
// (made by tools/make_tag_fixtures.py), read through the game's own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "harness/fixture.h"
#include "music/track_tags.h"
#include "music_helpers.h"

namespace {

std::string fixture(const char *name)
{
    return (std::filesystem::path(TESSEL_SOURCE_DIR) / "tests" / "fixtures" / "tags" / name).string();
}

// An ID3v1 tag: "TAG", 30 bytes of title, 30 of artist, the rest zero.
std::string id3v1(const std::string &title, const std::string &artist)
{
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, std::min<std::size_t>(title.size(), 30), title.substr(0, 30));
    tag.replace(33, std::min<std::size_t>(artist.size(), 30), artist.substr(0, 30));
    return tag;
}

const std::string AUDIO(400, '\x55');  // stands in for the frames before the tag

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
    harness::DataFolder folder;
    const std::string full_title = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // all 30 bytes
    struct Case {
        std::string path;
        bool written;         // made in the test's folder from `content` first
        std::string content;
        std::string title, artist;
        std::optional<int> seconds;  // checked where given
    };
    const Case cases[] = {
        // The tagged fixtures.
        {fixture("v24_utf8.mp3"), false, "", "Sigur \xC3\x93s Song \xE2\x99\xAA", "Bj\xC3\xB6rk", 3},
        {fixture("comments.ogg"), false, "", "Ogg Title", "Ogg Artist", 3},
        {fixture("none.mp3"), false, "", "none.mp3", "none.mp3", 3},
        {fixture("plain.ogg"), false, "", "plain.ogg", "plain.ogg", 3},
        // Not there, or not audio: the file name, and no length.
        {"/mnt/sd/music/Gone.OGG", false, "", "Gone.OGG", "Gone.OGG", -1},
        {"song.ogg", false, "", "old title", "old artist", -1},
        {"/music/sample.wav", false, "", "old title", "old artist", -1},
        // Files made here: an ID3v1 tag alone, cut short, or none.
        {"dir/full.mp3", true, AUDIO + id3v1(full_title, "Tessel Band"), full_title, "Tessel Band", std::nullopt},
        {"dir/short.mp3", true, AUDIO + id3v1("Hi", ""), "Hi", "", std::nullopt},
        {"dir/untagged.mp3", true, AUDIO + AUDIO, "untagged.mp3", "untagged.mp3", std::nullopt},
        {"dir/tiny.mp3", true, "TAG tiny", "tiny.mp3", "tiny.mp3", std::nullopt},
        {"dir/missing.mp3", false, "", "missing.mp3", "missing.mp3", std::nullopt},
        {"dir/song.ogg", true, AUDIO + id3v1("Ignored", "Ignored"), "song.ogg", "song.ogg", std::nullopt},
        {"/mnt/sd/music/song.ogg", false, "", "song.ogg", "song.ogg", std::nullopt},
        {"//mnt//sd//x.ogg", false, "", "x.ogg", "x.ogg", std::nullopt},
        {"/song.ogg", false, "", "old title", "old artist", std::nullopt},
        // Extensions whatever their case.
        {"dir/SONG.MP3", true, AUDIO + id3v1("Upper", "Case"), "Upper", "Case", std::nullopt},
        {"dir/track.Ogg", false, "", "track.Ogg", "track.Ogg", std::nullopt},
        {"dir/sample.wav", true, AUDIO, "old title", "old artist", std::nullopt},
        {"dir/no_extension", true, AUDIO + id3v1("No", "Dot"), "old title", "old artist", std::nullopt},
        {"dir.d/no_extension", false, "", "old title", "old artist", std::nullopt},
    };
    for (const Case &c : cases) {
        if (c.written)
            music_test::touch(folder.root() / c.path, c.content);
        PlaylistEntry entry{};
        std::strcpy(entry.path, c.path.c_str());
        std::strcpy(entry.title, "old title");
        std::strcpy(entry.artist, "old artist");
        set_track_names(entry);
        EXPECT_EQ(std::string(entry.title), c.title) << c.path;
        EXPECT_EQ(std::string(entry.artist), c.artist) << c.path;
        if (c.seconds) {
            EXPECT_EQ(entry.seconds, *c.seconds) << c.path;
        }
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
