// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_folders.h"
#include "harness/fixture.h"
#include "core/input.h"
#include "harness/harness.h"
#include "music/folder_walk.h"
#include "music/library.h"
#include "music_helpers.h"
#include "store/settings.h"

namespace fs = std::filesystem;
using music_test::touch;

namespace {

// Builds small folder trees, scans them, and checks which entries become tracks, in what order and
// with what names. scan_media_folder fills the global playlist and prints a line for each track;
// the tests read both back and compare them. Relative paths such as "lib" work because the data
// folder's root is the current directory while the fixture lives. Later tests go one level up, to
// build_playlist_from_scan, which also saves the playlist and marks the library as scanned, and to
// read_media_settings, which supplies media_path.
class MediaScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        harness::reset();
        // The playlist is global and outlives a test, so the count is set back before each one.
        playlist_count = 0;
        // The folder member is built before SetUp runs, so this records the directory the test
        // works in.
        ASSERT_TRUE(getcwd(start_dir, sizeof start_dir));
    }
    harness::DataFolder folder;

    // Scans and returns what went to standard output.
    std::string scan(const char *path)
    {
        testing::internal::CaptureStdout();
        scan_media_folder(path);
        return testing::internal::GetCapturedStdout();
    }
};

// Builds the whole expected output, so one comparison checks the order and also that nothing else
// was printed.
std::string found_lines(const std::vector<std::string> &paths)
{
    std::string lines;
    for (const std::string &p : paths)
        lines += "Found media: " + p + "\n";
    return lines;
}

}  // namespace

// The names cover the traps: "2 two" goes before "10 ten" although the character 1 sorts before 2,
// named.ogg is a folder, song.mp3.txt ends in .txt, and a hidden file still counts. B.mp3 and
// b.mp3 differ only in case and need a file system that keeps them apart.
TEST_F(MediaScan, FindsTracksWhateverTheirCaseInAFileManagersOrder)
{
    // Made in an order of their own, so the file system's cannot pass for sorted.
    for (const char *f : {"lib/Second/b.ogg", "lib/10 ten.mp3", "lib/cover.jpg", "lib/2 two.MP3",
                          "lib/album one/01 first.ogg", "lib/notes", "lib/Track.Ogg", "lib/song.mp3.txt",
                          "lib/.hidden.mp3", "lib/named.ogg/e.mp3", "lib/album one/10 tenth.ogg",
                          "lib/album one/2 second.ogg", "lib/a.mp3", "lib/B.mp3", "lib/album one/Deeper/x.mp3",
                          "lib/Album Two/a.flac", "lib/b.mp3"})
        touch(folder.root() / f);
    // Each folder: its folders, then its files; case ignored, numbers by value.
    const std::vector<std::string> expected = {
        "lib/album one/Deeper/x.mp3", "lib/album one/01 first.ogg", "lib/album one/2 second.ogg",
        "lib/album one/10 tenth.ogg", "lib/Album Two/a.flac", "lib/named.ogg/e.mp3",
        "lib/Second/b.ogg", "lib/.hidden.mp3", "lib/2 two.MP3", "lib/10 ten.mp3", "lib/a.mp3",
        "lib/B.mp3", "lib/b.mp3", "lib/Track.Ogg",
    };

    const std::string out = scan("lib");

    EXPECT_EQ(music_test::playlist_paths(), expected);
    // The lines come in playlist order, and the files passed over are not mentioned.
    EXPECT_EQ(out, found_lines(expected));
    for (int i = 0; i < playlist_count; ++i) {
        EXPECT_STREQ(playlist[i].title, "") << "an empty file has no tags: " << playlist[i].path;
        EXPECT_STREQ(playlist[i].artist, "") << i;
        // The length is -1 when it is not known, which keeps it apart from a length of zero.
        EXPECT_EQ(playlist[i].seconds, -1) << i;
    }
}

// Real tagged files, listed in name order. none.mp3 shows that the length does not depend on tags:
// its names stay empty but its seconds are still 3.
TEST_F(MediaScan, TracksComeWithWhatTheirTagsSay)
{
    fs::create_directories(folder.root() / "lib");
    for (const char *f : {"v24_utf8.mp3", "comments.flac", "none.mp3"})
        fs::copy_file(music_test::tag_fixture(f), folder.root() / "lib" / f);
    scan("lib");
    struct Expected { const char *path, *title, *artist; };
    // The accented letters are written as UTF-8 bytes. A hex escape runs on while hex digits
    // follow, so a letter from a to f straight after one would need the string split.
    const Expected expected[] = {
        {"lib/comments.flac", "Flac Title", "Flac Artist"},
        {"lib/none.mp3", "", ""},
        {"lib/v24_utf8.mp3", "Sigur \xC3\x93s Song \xE2\x99\xAA", "Bj\xC3\xB6rk"},
    };
    // An assertion, because the loop below reads three entries.
    ASSERT_EQ(playlist_count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(playlist[i].path, expected[i].path);
        EXPECT_STREQ(playlist[i].title, expected[i].title) << i;
        EXPECT_STREQ(playlist[i].artist, expected[i].artist) << i;
        EXPECT_EQ(playlist[i].seconds, 3) << i;
    }
}

TEST_F(MediaScan, LinksAreNotWalkedIntoSoALoopEnds)
{
    touch(folder.root() / "lib/a.mp3");
    // A link's target is read from the link's own folder, so "." is lib itself. If the walk
    // followed it, a.mp3 would turn up again as lib/loop/a.mp3, lib/loop/loop/a.mp3 and so on.
    fs::create_directory_symlink(".", folder.root() / "lib/loop");
    fs::create_directory_symlink(folder.root() / "lib", folder.root() / "lib/up");
    fs::create_symlink("a.mp3", folder.root() / "lib/link.mp3");

    scan("lib");

    std::vector<std::string> paths = music_test::playlist_paths();
    std::sort(paths.begin(), paths.end());
    // A link to a file still counts as the file.
    EXPECT_EQ(paths, (std::vector<std::string>{"lib/a.mp3", "lib/link.mp3"}));
}

TEST_F(MediaScan, PipesAndDevicesNamedLikeTracksAreNotTracks)
{
    // Opened as a track, a pipe blocks its reader and a device never ends.
    touch(folder.root() / "lib/good.mp3");
    ASSERT_EQ(mkfifo((folder.root() / "lib/x.mp3").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder.root() / "lib/y.mp3");
    fs::create_directories(folder.root() / "lib/sub");
    // In a subfolder, to show that the rule holds below the top level too.
    fs::create_symlink("/dev/null", folder.root() / "lib/sub/z.ogg");
    fs::create_symlink("nowhere.mp3", folder.root() / "lib/gone.mp3");
    // The link's own name ends in .ogg and its target is a regular file, which is enough for it to
    // be listed.
    fs::create_symlink("good.mp3", folder.root() / "lib/again.ogg");

    const std::string out = scan("lib");

    std::vector<std::string> paths = music_test::playlist_paths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"lib/again.ogg", "lib/good.mp3"}));
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
}

TEST_F(MediaScan, StopsAddingAtCapacity)
{
    for (int i = 0; i < PLAYLIST_CAPACITY + 6; ++i)
        touch(folder.root() / "lib" / ("t" + std::to_string(i) + ".ogg"));
    const std::string out = scan("lib");
    EXPECT_EQ(playlist_count, PLAYLIST_CAPACITY);
    // A track that no longer fits is not announced either, so the output and the playlist agree.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), PLAYLIST_CAPACITY);
}

TEST_F(MediaScan, PathsLongerThanTheFieldAreSkippedWhole)
{
    // "lib/" and a name: 254 characters fit the field, 255 do not.
    const std::string fits = std::string(246, 'f') + ".mp3";
    const std::string too_long = std::string(247, 'g') + ".mp3";
    touch(folder.root() / "lib" / fits);
    touch(folder.root() / "lib" / too_long);
    // A folder whose own path fits but whose files cannot.
    touch(folder.root() / "lib" / std::string(248, 'd') / "x.ogg");

    const std::string out = scan("lib");

    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{"lib/" + fits});
    EXPECT_EQ(out, found_lines({"lib/" + fits}));
}

// Some file systems list entries as DT_UNKNOWN, and then the entry itself must be looked at. The
// table gives most paths both ways, so the answer must not depend on what the listing said. A link
// to a file counts as a file, but a link to a folder is ENTRY_OTHER, which keeps the walk out of
// it. lib/gone is not created: an entry that has vanished is ENTRY_OTHER too.
TEST_F(MediaScan, EntriesOfUnreportedTypeAreClassifiedByThemselves)
{
    touch(folder.root() / "lib/file.ogg");
    fs::create_directories(folder.root() / "lib/folder");
    fs::create_directory_symlink(folder.root() / "lib/folder", folder.root() / "lib/link");
    fs::create_symlink("file.ogg", folder.root() / "lib/to_file.mp3");
    fs::create_symlink("/dev/zero", folder.root() / "lib/zero.mp3");
    fs::create_symlink("nowhere", folder.root() / "lib/broken.mp3");
    ASSERT_EQ(mkfifo((folder.root() / "lib/pipe.mp3").c_str(), 0644), 0);
    struct Case { const char *path; unsigned char listed; FolderEntryKind kind; };
    const Case cases[] = {
        {"lib/folder", DT_UNKNOWN, ENTRY_FOLDER},
        {"lib/file.ogg", DT_UNKNOWN, ENTRY_FILE},
        {"lib/link", DT_UNKNOWN, ENTRY_OTHER},
        {"lib/gone", DT_UNKNOWN, ENTRY_OTHER},
        {"lib/to_file.mp3", DT_UNKNOWN, ENTRY_FILE},
        {"lib/zero.mp3", DT_UNKNOWN, ENTRY_OTHER},
        {"lib/broken.mp3", DT_UNKNOWN, ENTRY_OTHER},
        {"lib/pipe.mp3", DT_UNKNOWN, ENTRY_OTHER},
        {"lib/folder", DT_DIR, ENTRY_FOLDER},
        {"lib/link", DT_LNK, ENTRY_OTHER},
        {"lib/file.ogg", DT_REG, ENTRY_FILE},
        {"lib/to_file.mp3", DT_LNK, ENTRY_FILE},
        {"lib/zero.mp3", DT_LNK, ENTRY_OTHER},
        {"lib/broken.mp3", DT_LNK, ENTRY_OTHER},
        {"lib/pipe.mp3", DT_FIFO, ENTRY_OTHER},
        {"/dev/zero", DT_CHR, ENTRY_OTHER},
    };
    for (const Case &c : cases)
        EXPECT_EQ(classify_entry(c.path, c.listed), c.kind) << c.path << " " << int(c.listed);
}

TEST_F(MediaScan, RelativeMusicFolderIsLookedUpOnceFromTheStartFolder)
{
    // No music/music inside: a second lookup from within the folder would
    // miss and fall back, and the harness would stop the waiting run.
    touch(folder.root() / "music/a.mp3");
    folder.write("tessel/mediasettings.dat", "My music\r\nmusic\r\n");
    // Fills media_path from line two of the file just written, so it must run before the scan.
    read_media_settings();
    settings = DEFAULT_SETTINGS;

    testing::internal::CaptureStdout();
    build_playlist_from_scan();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{"music/a.mp3"});
    // The scan must leave the current directory as it was, since relative paths in the playlist
    // depend on it.
    EXPECT_EQ(fs::current_path(), folder.root());
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), "#EXTM3U\nmusic/a.mp3\n");
    EXPECT_EQ(settings.library_scanned, 1);
    // Byte 10 of the settings file is the scanned flag, so this checks that the flag was saved as
    // well as set.
    EXPECT_EQ(folder.read("tessel/settings.dat")[10], 1);
}

TEST_F(MediaScan, RescanStartsFromAnEmptyPlaylist)
{
    touch(folder.root() / "music/a.mp3");
    strcpy(media_path, "music");
    // Neither file exists. If the scan added to the list instead of replacing it, these two would
    // come before music/a.mp3.
    music_test::set_playlist({"old/one.ogg", "old/two.ogg"});
    settings = DEFAULT_SETTINGS;
    testing::internal::CaptureStdout();
    build_playlist_from_scan();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{"music/a.mp3"});
}

TEST_F(MediaScan, PlaylistThatCannotBeWrittenLeavesTheLibraryToScanAgain)
{
    touch(folder.root() / "music/a.mp3");
    strcpy(media_path, "music");
    // Permissions would not stop a test run as root, but a file cannot be renamed over a folder
    // whoever asks.
    fs::create_directories(folder.data() / "playlist.m3u");  // nothing can replace a folder
    settings = DEFAULT_SETTINGS;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const SaveResult saved = build_playlist_from_scan();
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    // No menu is up yet: standard error is where the first start says so.
    EXPECT_EQ(err, "tessel/playlist.m3u not saved: " + std::string(std::strerror(EISDIR)) + "\n");
    EXPECT_FALSE(saved);
    EXPECT_STREQ(saved.file, save_path(PLAYLIST_FILE_NAME));
    EXPECT_EQ(saved.error, EISDIR);
    EXPECT_TRUE(folder.temporaries_of("tessel/playlist.m3u").empty());
    // The flag is set only once the playlist is saved. Otherwise the next start would skip the
    // scan and look for a list that was never written.
    EXPECT_EQ(settings.library_scanned, 0);
    EXPECT_FALSE(folder.exists("tessel/settings.dat"));
    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{"music/a.mp3"})
        << "this run still plays what the scan found";
    EXPECT_EQ(settings.music_enabled, 1);
}

TEST(MediaSettings, LineTwoNamesTheFolderWhateverItsLineEnd)
{
    harness::DataFolder folder;
    const std::string long_line(300, 'x');
    // The slash and 253 letters make 254 characters, the longest path accepted.
    const std::string longest = "/" + std::string(253, 'm');
    struct Case { const char *what; std::string bytes; std::string expected; };
    // Only a CR that ends the line is dropped; one inside a name belongs to it. The zero byte case
    // gives its length, 13, because a string built from the bare literal would stop at the zero.
    const Case cases[] = {
        {"CR LF", "Tessel music\r\n/home/me/Music\r\n", "/home/me/Music"},
        {"LF", "Tessel music\n/home/me/Music\n", "/home/me/Music"},
        {"no end", "Tessel music\r\n/home/me/Music", "/home/me/Music"},
        {"CR at the end", "Tessel music\n/home/me/Music\r", "/home/me/Music"},
        {"CR inside", "Tessel music\n/home/me/Mu\rsic\n", "/home/me/Mu\rsic"},
        {"third line", "a\r\nb/c\r\nd\r\n", "b/c"},
        {"one line", "Tessel music\r\n", ""},
        {"empty", "", ""},
        {"long line 1", long_line + "\r\n/m\r\n", "/m"},
        {"long line 2", "x\r\n" + long_line + "\r\n", ""},
        {"254 characters", "x\r\n" + longest + "\r\n", longest},
        // a zero byte would leave "/mnt/" of "/mnt/<0>sd": another folder
        {"zero byte", std::string("x\r\n/mnt/\0sd\r\n", 13), ""},
    };
    for (const Case &c : cases) {
        // Something to overwrite, so that an empty result proves the path was cleared and not just
        // left alone.
        strcpy(media_path, "left over");
        folder.write("tessel/mediasettings.dat", c.bytes);
        read_media_settings();
        EXPECT_EQ(std::string(media_path), c.expected) << c.what;
    }
    fs::remove(folder.data() / "mediasettings.dat");
    strcpy(media_path, "left over");
    read_media_settings();
    EXPECT_STREQ(media_path, "") << "missing file";
}

namespace {

// Filled by hear_count through the scan's callback; clear it before use.
std::vector<int> heard_counts;
bool hear_count(const ScanResult &so_far)
{
    heard_counts.push_back(so_far.tracks_found);
    return true;
}

}  // namespace

TEST_F(MediaScan, LockedFoldersArePassedByQuietlyAndCounted)
{
    // A card's root-only lost+found, a folder locked shut, and one that can
    // be entered but not listed: no prompt, no bundled tracks, no stop.
    for (const char *f : {"lib/a.mp3", "lib/open/b.ogg", "lib/lost+found/x.mp3", "lib/shut/y.mp3",
                          "lib/unlistable/z.ogg", "lib/open/deeper/shut/w.mp3"})
        touch(folder.root() / f);
    const char *const locked[] = {"lib/lost+found", "lib/shut", "lib/open/deeper/shut"};
    // The fifth character is l only for lost+found, which gets 0700; the other two get no
    // permissions at all.
    for (const char *l : locked)
        chmod((folder.root() / l).c_str(), l[4] == 'l' ? 0700 : 0);
    // Others may enter but not read, so the listing fails although the folder can be reached.
    chmod((folder.root() / "lib/unlistable").c_str(), 0311);
    chmod(folder.root().c_str(), 0755);  // nobody reaches the tree
    if (geteuid() == 0)
        chown((folder.root() / "lib/lost+found").c_str(), 0, 0);
    int frames_shown = 0;
    // Any message to the player would have to be drawn, so counting the frames shows whether one
    // appeared.
    harness::on_flip([&](int, SDL_Surface *) { ++frames_shown; });

    ScanResult result;
    std::string out, err;
    {
        // Root can open folders whatever their mode, so the scan runs without its privileges. They
        // come back at the end of this block, before the modes are put back.
        music_test::WithoutPrivileges nobody;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        result = scan_media_folder("lib/");
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
    }
    // Done before the checks, so that the tree can be removed even if one of them fails.
    for (const char *l : locked)
        chmod((folder.root() / l).c_str(), 0755);
    chmod((folder.root() / "lib/unlistable").c_str(), 0755);

    std::vector<std::string> paths = music_test::playlist_paths();
    std::sort(paths.begin(), paths.end());
    // A folder named with its "/" gives paths without "//".
    EXPECT_EQ(paths, (std::vector<std::string>{"lib/a.mp3", "lib/open/b.ogg"}));
    EXPECT_EQ(frames_shown, 0) << "no message, no wait";
    // The three locked folders and the one that cannot be listed. The locked one inside
    // open/deeper counts like those at the top.
    EXPECT_EQ(result.folders_skipped, 4);
    EXPECT_EQ(result.tracks_found, 2);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(err, "Tessel: the scan passed by 4 folders that could not be opened\n");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
}

TEST_F(MediaScan, AMissingMusicFolderFallsBackOnceWhateverIsLockedInTheDataFolder)
{
    // The test adds a locked folder inside tessel/music, so it works on a copy of its own.
    folder.make_own_copy("tessel/music");
    for (const char *l : {"tessel/locked", "tessel/music/locked", "tessel/also locked"}) {
        fs::create_directories(folder.root() / l);
        chmod((folder.root() / l).c_str(), 0);
    }
    chmod(folder.root().c_str(), 0755);
    strcpy(media_path, "/no/such/music");
    std::strcpy(start_dir, folder.root().c_str());
    int frames_shown = 0;
    harness::on_flip([&](int, SDL_Surface *) { ++frames_shown; });
    // Answers the message about the missing folder, which would otherwise wait.
    harness::press_button(1, BUTTON_B);
    ScanResult result;
    {
        music_test::WithoutPrivileges nobody;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        result = scan_media_folder("/no/such/music");
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
    for (const char *l : {"tessel/locked", "tessel/music/locked", "tessel/also locked"})
        chmod((folder.root() / l).c_str(), 0755);
    // One of the three lies in tessel/music and two beside it, so the fallback walks the whole
    // data folder and meets each of them once.
    EXPECT_EQ(result.folders_skipped, 3);
    const std::string music = folder.root().string() + "/tessel/music/";
    std::vector<std::string> paths = music_test::playlist_paths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{music + "red_alert.mp3", music + "square_dance.mp3",
                                               music + "tessel_theme.ogg"}))
        << "the bundled tracks once";
    EXPECT_EQ(frames_shown, 2) << "the message once, then the scanning note";
}

// Folder one comes before two by name and alone overfills the playlist. If the walk went on, the
// 50 files in two would each report the full count again; the limit of 3 leaves room only for the
// way back up.
TEST_F(MediaScan, TheWalkEndsOnceThePlaylistIsFull)
{
    for (int i = 0; i < PLAYLIST_CAPACITY + 6; ++i)
        touch(folder.root() / "lib/one" / ("t" + std::to_string(i) + ".ogg"));
    for (int i = 0; i < 50; ++i)
        touch(folder.root() / "lib/two" / ("u" + std::to_string(i) + ".ogg"));
    heard_counts.clear();
    testing::internal::CaptureStdout();
    const ScanResult result = scan_media_folder("lib", hear_count);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(playlist_count, PLAYLIST_CAPACITY);
    EXPECT_EQ(result.tracks_found, PLAYLIST_CAPACITY);
    EXPECT_FALSE(result.stopped) << "full is the end of a walk, not a stop";
    EXPECT_LE(std::count(heard_counts.begin(), heard_counts.end(), PLAYLIST_CAPACITY), 3)
        << "once full, the walk goes no further than back up";
}
