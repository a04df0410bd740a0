// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "harness/fixture.h"
#include "music/library.h"
#include "music_helpers.h"
#include "store/settings.h"

namespace {

// Checks that the playlist in memory and tessel/playlist.m3u carry the same tracks in both
// directions. The tests fill the global playlist array or write the file's text themselves, call
// write_playlist or read_playlist, then compare the array, playlist_count and the file's bytes.
// The array, the count and the settings are globals that outlive a test, so SetUp resets them, and
// table rows that depend on them set them again. The data folder is a member and therefore exists
// before SetUp runs.
class PlaylistFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        reset_every_floor();
    }
    harness::DataFolder folder;
};

struct Track { std::string path, title, artist; };

// Copies the text into strings of its own, so a list taken before read_playlist still holds the
// old tracks after the array is overwritten.
std::vector<Track> playlist_tracks()
{
    std::vector<Track> tracks;
    for (int i = 0; i < playlist_count; ++i)
        tracks.push_back({playlist[i].path, playlist[i].title, playlist[i].artist});
    return tracks;
}

bool operator==(const Track &a, const Track &b)
{
    return a.path == b.path && a.title == b.title && a.artist == b.artist;
}

// Lets a failed comparison print the tracks as text.
std::ostream &operator<<(std::ostream &out, const Track &t)
{
    return out << "{" << t.path << " | " << t.title << " | " << t.artist << "}";
}

}  // namespace

TEST_F(PlaylistFile, TwoTracksWriteExactlyAndReadBack)
{
    music_test::set_playlist({"/mnt/sd/music/one.mp3", "two.ogg"});
    EXPECT_TRUE(write_playlist());
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), "#EXTM3U\n/mnt/sd/music/one.mp3\ntwo.ogg\n");
    EXPECT_TRUE(folder.temporaries_of("tessel/playlist.m3u").empty());

    // Spoils the copy in memory, so the empty title expected below can only come from reading the
    // file.
    strcpy(playlist[0].title, "stale");
    read_playlist();
    EXPECT_EQ(playlist_tracks(), (std::vector<Track>{{"/mnt/sd/music/one.mp3", "", ""}, {"two.ogg", "", ""}}))
        << "the file replaces the playlist rather than adding to it";
    EXPECT_EQ(settings.music_enabled, 1);
}

TEST_F(PlaylistFile, ReaderTakesPathLinesAndNamesFromExtinf)
{
    // This path has 265 characters and the next has 254, the longest that fits.
    const std::string too_long = "/" + std::string(260, 'x') + ".mp3";
    const std::string longest = "/" + std::string(249, 'y') + ".mp3";
    struct Case { const char *what; std::string text; std::vector<Track> expected; };
    // An #EXTINF line names just the next path line, split at " - " into artist and title. If that
    // path is skipped its name goes too: "Gone - Away" must not end up on /kept.mp3. The text with
    // a zero byte is given its length, 51, because a string built from the bare literal would end
    // at that byte.
    const Case cases[] = {
        {"last line without an end", "#EXTM3U\n/a.mp3\n/b.ogg", {{"/a.mp3", "", ""}, {"/b.ogg", "", ""}}},
        {"CR LF ends", "#EXTM3U\r\n/a.mp3\r\n/b.ogg\r\n", {{"/a.mp3", "", ""}, {"/b.ogg", "", ""}}},
        {"comments and blank lines", "#EXTM3U\n# my list\n\n/a.mp3\n#\n\n", {{"/a.mp3", "", ""}}},
        {"no header", "/a.mp3\n", {{"/a.mp3", "", ""}}},
        {"extinf with artist",
         "#EXTM3U\n#EXTINF:123,Tessel Band - Square Dance\n/sd.mp3\n/next.ogg\n",
         {{"/sd.mp3", "Square Dance", "Tessel Band"}, {"/next.ogg", "", ""}}},
        {"extinf title only", "#EXTINF:-1,Just A Title\nsong.ogg\n", {{"song.ogg", "Just A Title", ""}}},
        {"extinf without length", "#EXTINF:Band - Tune\nsong.ogg\n", {{"song.ogg", "Tune", "Band"}}},
        {"too long a path is skipped with its name",
         "#EXTINF:1,Gone - Away\n" + too_long + "\n/kept.mp3\n", {{"/kept.mp3", "", ""}}},
        {"254 characters fit", longest + "\n", {{longest, "", ""}}},
        {"a path with a zero byte is skipped with its name, not cut short",
         std::string("#EXTINF:1,Gone - Away\n/music/\0hidden.mp3\n/kept.mp3\n", 51), {{"/kept.mp3", "", ""}}},
        {"empty file", "", {}},
    };
    for (const Case &c : cases) {
        folder.write("tessel/playlist.m3u", c.text);
        // An entry from before the read must be gone afterwards, even when the file is empty.
        music_test::set_playlist({"/left/over.mp3"});
        read_playlist();
        EXPECT_EQ(playlist_tracks(), c.expected) << c.what;
    }
}

// The file offers 50 tracks too many. They are numbered from 0, so the last one kept is 1023, and
// its title shows that names are still matched to their paths at the end.
TEST_F(PlaylistFile, ReaderStopsAtCapacity)
{
    std::string text = "#EXTM3U\n";
    for (int i = 0; i < PLAYLIST_CAPACITY + 50; ++i)
        text += "#EXTINF:1,Band - Track " + std::to_string(i) + "\n/t" + std::to_string(i) + ".ogg\n";
    folder.write("tessel/playlist.m3u", text);
    read_playlist();
    ASSERT_EQ(playlist_count, PLAYLIST_CAPACITY);
    EXPECT_STREQ(playlist[PLAYLIST_CAPACITY - 1].path, "/t1023.ogg");
    EXPECT_STREQ(playlist[PLAYLIST_CAPACITY - 1].title, "Track 1023");
}

TEST_F(PlaylistFile, EmptyOrMissingPlaylistSwitchesMusicOff)
{
    struct Case { const char *what; const char *text; Uint8 music; };
    const Case cases[] = {
        {"header only", "#EXTM3U\n", 0},
        {"one track", "#EXTM3U\nx.ogg\n", 1},
        {"missing", nullptr, 0},
    };
    for (const Case &c : cases) {
        // Switched on before each read, so a 0 afterwards is the reader's doing.
        settings.music_enabled = 1;
        if (c.text)
            folder.write("tessel/playlist.m3u", c.text);
        else
            std::filesystem::remove(folder.data() / "playlist.m3u");
        // Removes the file the previous case wrote.
        read_playlist();
        EXPECT_EQ(settings.music_enabled, c.music) << c.what;
    }
    // Only in memory: the settings file is written when the options are left.
    EXPECT_FALSE(folder.exists("tessel/settings.dat"));
}

TEST_F(PlaylistFile, EntriesNeverTakeMoreThanTheirFields)
{
    // The longest text that leaves room for the terminating zero. One more character gets a path
    // refused, as a shortened path would name another file, while an overlong title is simply cut.
    const std::string longest(PATH_TEXT_SIZE - 1, 'p');
    struct Case { std::string path; bool added; };
    const Case cases[] = {
        {longest, true},
        {longest + "q", false},
        {"line\nbreak.ogg", false},
        {"carriage\rreturn.ogg", false},
    };
    for (const Case &c : cases) {
        playlist_count = 0;
        EXPECT_EQ(add_playlist_entry(c.path.c_str()), c.added) << c.path.size();
        EXPECT_EQ(playlist_count, c.added ? 1 : 0);
    }
    const std::string long_title(400, 't');
    playlist_count = 0;
    ASSERT_TRUE(add_playlist_entry("a.ogg", long_title.c_str(), long_title.c_str()));
    EXPECT_EQ(std::string(playlist[0].title), long_title.substr(0, PATH_TEXT_SIZE - 1));

    // The count alone is raised, without filling the entries: the refusal has to come from the
    // count.
    playlist_count = PLAYLIST_CAPACITY;
    EXPECT_FALSE(add_playlist_entry("one.too.many.ogg"));
    EXPECT_EQ(playlist_count, PLAYLIST_CAPACITY);
}

TEST_F(PlaylistFile, ExtinfLengthsAndNamesGoBothWays)
{
    struct Case { const char *line; int seconds; };
    // A length counts only if digits follow the colon directly and end at a comma or the line's
    // end. Anything else gives -1, the value for an unknown length.
    const Case lengths[] = {
        {"#EXTINF:151,Band - Song", 151}, {"#EXTINF:0,Silence", 0}, {"#EXTINF:42", 42},
        {"#EXTINF:-1,Unknown", -1}, {"#EXTINF:Band - Tune", -1}, {"#EXTINF: 12,Spaced", -1},
        {"#EXTINF:1234567,Too long", -1}, {"#EXTINF:12s,Unit", -1},
    };
    for (const Case &c : lengths) {
        folder.write("tessel/playlist.m3u", std::string("#EXTM3U\n") + c.line + "\n/a.ogg\n");
        read_playlist();
        ASSERT_EQ(playlist_count, 1) << c.line;
        EXPECT_EQ(playlist[0].seconds, c.seconds) << c.line;
    }
    // Written: names and lengths as M3U players read them; a title holding
    // " - " without an artist is not read back as one; nothing known, no line.
    music_test::set_playlist({});
    add_playlist_entry("/m/a.mp3", "Song", "Band", 151);
    add_playlist_entry("/m/b.mp3", "Part 1 - Part 2", "", 60);
    // With a length but no names, the line still needs a title, so the file name without its
    // extension is written: "c".
    add_playlist_entry("/m/c.mp3", "", "", 9);
    // A title and artist that are both the file name are written once, without " - ".
    add_playlist_entry("/m/d.mp3", "d.mp3", "d.mp3", -1);
    add_playlist_entry("/m/e.mp3");
    ASSERT_TRUE(write_playlist());
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), "#EXTM3U\n"
                                                  "#EXTINF:151,Band - Song\n/m/a.mp3\n"
                                                  "#EXTINF:60, - Part 1 - Part 2\n/m/b.mp3\n"
                                                  "#EXTINF:9,c\n/m/c.mp3\n"
                                                  "#EXTINF:-1,d.mp3\n/m/d.mp3\n"
                                                  "/m/e.mp3\n");
    read_playlist();
    ASSERT_EQ(playlist_count, 5);
    // The written text " - Part 1 - Part 2" is split at its first " - ", which leaves the artist
    // empty and the rest of the title whole.
    EXPECT_STREQ(playlist[1].title, "Part 1 - Part 2");
    EXPECT_STREQ(playlist[1].artist, "");
    EXPECT_EQ(playlist[0].seconds, 151);
    EXPECT_EQ(playlist[4].seconds, -1);
}

TEST_F(PlaylistFile, EveryPathReadsBackAsItWasWritten)
{
    // Relative paths (a music folder named relative to the start folder)
    // that M3U readers would take for comments, directives or trimmed lines.
    const std::string hash_longest = "#" + std::string(PATH_TEXT_SIZE - 2, 'h');
    const std::vector<std::string> hostile = {
        "#music/song.mp3", "#EXTM3U", "#EXTINF:12,Band - Song", "#", "# spaced.ogg",
        " leading space.mp3", "\tleading tab.ogg", "trailing space.mp3 ", "./#dot slash.mp3",
        "././ twice.mp3", "./plain.mp3", "../up/#x.ogg", "a#b.mp3", "/abs/#x.mp3",
        "http://not.a.url/x.mp3", "C:\\music\\x.mp3", "caf\xc3\xa9 \xe2\x99\xab.flac", "-", hash_longest,
    };
    music_test::set_playlist({});
    for (std::size_t i = 0; i < hostile.size(); ++i)
        ASSERT_TRUE(add_playlist_entry(hostile[i].c_str(), ("Title " + std::to_string(i)).c_str(), "Artist",
                                       static_cast<int>(i) - 1))
            << hostile[i];
    // Taken before the read, which replaces the array.
    const std::vector<Track> written = playlist_tracks();
    std::vector<int> lengths;
    for (int i = 0; i < playlist_count; ++i)
        lengths.push_back(playlist[i].seconds);
    ASSERT_TRUE(write_playlist());
    read_playlist();
    EXPECT_EQ(playlist_tracks(), written);
    std::vector<int> read_lengths;
    for (int i = 0; i < playlist_count; ++i)
        read_lengths.push_back(playlist[i].seconds);
    EXPECT_EQ(read_lengths, lengths);

    // Every path line names the same file as the path, to any M3U reader:
    // none starts with "#" or a space.
    const std::string text = folder.read("tessel/playlist.m3u");
    // The line feeds on both sides pin the whole line. A path starting with "#" or a space gains
    // "./", and so does "./#dot slash.mp3", which would otherwise read back without its own "./".
    // "./plain.mp3" cannot be mistaken that way and stays as it is.
    EXPECT_NE(text.find("\n./#music/song.mp3\n"), std::string::npos);
    EXPECT_NE(text.find("\n./ leading space.mp3\n"), std::string::npos);
    EXPECT_NE(text.find("\n././#dot slash.mp3\n"), std::string::npos);
    EXPECT_NE(text.find("\n./plain.mp3\n"), std::string::npos);
    EXPECT_NE(text.find("\n/abs/#x.mp3\n"), std::string::npos);
}

TEST_F(PlaylistFile, AFolderNamedLikeACommentIsScannedAndKept)
{
    music_test::touch(folder.root() / "#music/song.mp3");
    // A relative name is looked up from the working folder, so this relies on that being
    // folder.root(), where the track was just created.
    strcpy(media_path, "#music");
    settings = DEFAULT_SETTINGS;
    testing::internal::CaptureStdout();
    build_playlist_from_scan();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(music_test::playlist_paths(), std::vector<std::string>{"#music/song.mp3"});
    // The next start reads the file.
    read_playlist();
    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{"#music/song.mp3"});
    EXPECT_EQ(settings.music_enabled, 1);
}
