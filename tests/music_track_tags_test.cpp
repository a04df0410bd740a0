// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness/fixture.h"
#include "music/track_tags.h"
#include "music_helpers.h"

namespace {

// An ID3v1 tag: "TAG", 30 bytes of title, 30 of artist, the rest zero.
std::string id3v1(const std::string &title, const std::string &artist)
{
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    // The count replaced and the text put in are capped at the same 30 bytes, so the tag stays 128
    // bytes long: "Hi" overwrites bytes 3 and 4 and leaves 5 to 32 zero.
    tag.replace(3, std::min<std::size_t>(title.size(), 30), title.substr(0, 30));
    tag.replace(33, std::min<std::size_t>(artist.size(), 30), artist.substr(0, 30));
    return tag;
}

const std::string AUDIO(400, '\x55');  // stands in for the frames before the tag

}  // namespace

TEST(TrackTags, TitleAndArtistFromTagOrFileName)
{
    harness::DataFolder folder;
    // Fills the title field to its end, so no zero byte parts it from the artist at byte 33: a
    // reader has to stop by count, not at a terminator.
    const std::string full_title = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // all 30 bytes
    struct Case {
        const char *path;
        // Serves only as a flag: the rows that make a file pass "", and what gets written is
        // `content`.
        const char *bytes;  // null: no such file
        std::string content;
        std::string title, artist;
    };
    const Case cases[] = {
        {"dir/full.mp3", "", AUDIO + id3v1(full_title, "Tessel Band"), full_title, "Tessel Band"},
        {"dir/short.mp3", "", AUDIO + id3v1("Hi", ""), "Hi", ""},
        {"dir/untagged.mp3", "", AUDIO + AUDIO, "untagged.mp3", "untagged.mp3"},
        {"dir/tiny.mp3", "", "TAG tiny", "tiny.mp3", "tiny.mp3"},
        {"dir/missing.mp3", nullptr, "", "missing.mp3", "missing.mp3"},
        {"dir/song.ogg", "", AUDIO + id3v1("Ignored", "Ignored"), "song.ogg", "song.ogg"},
        {"/mnt/sd/music/song.ogg", nullptr, "", "song.ogg", "song.ogg"},
        {"//mnt//sd//x.ogg", nullptr, "", "x.ogg", "x.ogg"},
        {"song.ogg", nullptr, "", "old title", "old artist"},
        {"/song.ogg", nullptr, "", "old title", "old artist"},
        // Extensions whatever their case.
        {"dir/SONG.MP3", "", AUDIO + id3v1("Upper", "Case"), "Upper", "Case"},
        {"dir/track.Ogg", nullptr, "", "track.Ogg", "track.Ogg"},
        {"dir/sample.wav", "", AUDIO, "old title", "old artist"},
        {"dir/no_extension", "", AUDIO + id3v1("No", "Dot"), "old title", "old artist"},
        {"dir.d/no_extension", nullptr, "", "old title", "old artist"},
    };
    for (const Case &c : cases) {
        // Rows whose path starts with / must keep a null here, since joining an absolute path onto
        // a folder drops the folder. The file is made under the test's folder while the entry gets
        // the bare relative path, so the tagged rows pass only while that folder is the working
        // directory.
        if (c.bytes)
            music_test::touch(folder.root() / c.path, c.content);
        PlaylistEntry entry{};
        strcpy(entry.path, c.path);
        // Old names go in first to tell three outcomes apart: a name from the tag, the file name,
        // or an entry left alone, as for "song.ogg" and the .wav. They also show that the empty
        // artist of "dir/short.mp3" replaces the old one.
        strcpy(entry.title, "old title");
        strcpy(entry.artist, "old artist");
        set_track_names(entry);
        EXPECT_EQ(std::string(entry.title), c.title) << c.path;
        EXPECT_EQ(std::string(entry.artist), c.artist) << c.path;
        EXPECT_STREQ(entry.path, c.path) << "the path stays as it was";
    }
}
