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
#include "harness/harness.h"
#include "music/folder_walk.h"
#include "music/library.h"
#include "music_helpers.h"
#include "store/settings.h"

namespace fs = std::filesystem;
using music_test::touch;

namespace {

class MediaScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        harness::reset();
        playlist_count = 0;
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

// What the walk should find, worked out from the order the file system lists
// each folder in.
void expected_walk(const fs::path &folder, const std::string &shown, std::vector<std::string> &found)
{
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string full = shown + "/" + name;
        if (entry.is_directory() && !entry.is_symlink())
            expected_walk(entry.path(), full, found);
        else if (name.size() >= 4 && (name.compare(name.size() - 4, 4, ".mp3") == 0 ||
                                      name.compare(name.size() - 4, 4, ".ogg") == 0))
            found.push_back(full);
    }
}

std::string found_lines(const std::vector<std::string> &paths)
{
    std::string lines;
    for (const std::string &p : paths)
        lines += "Found media: " + p + "\n";
    return lines;
}

}  // namespace

TEST_F(MediaScan, FindsMp3AndOggFilesInListingOrderAndPrintsEach)
{
    for (const char *f : {"lib/a.mp3", "lib/b.ogg", "lib/sub/c.ogg", "lib/sub/deeper/d.mp3",
                          "lib/cover.jpg", "lib/notes", "lib/LOUD.MP3", "lib/quiet.Ogg",
                          "lib/song.mp3.txt", "lib/.hidden.mp3", "lib/named.ogg/e.mp3",
                          "lib/sub/f.ogg"})
        touch(folder.root() / f);
    std::vector<std::string> expected;
    expected_walk(folder.root() / "lib", "lib", expected);
    ASSERT_EQ(expected.size(), 7u);

    const std::string out = scan("lib");

    EXPECT_EQ(music_test::playlist_paths(), expected);
    EXPECT_EQ(out, found_lines(expected));
    for (int i = 0; i < playlist_count; ++i) {
        EXPECT_STREQ(playlist[i].title, "") << i;
        EXPECT_STREQ(playlist[i].artist, "") << i;
    }
}

TEST_F(MediaScan, LinksAreNotWalkedIntoSoALoopEnds)
{
    touch(folder.root() / "lib/a.mp3");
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
    fs::create_symlink("/dev/null", folder.root() / "lib/sub/z.ogg");
    fs::create_symlink("nowhere.mp3", folder.root() / "lib/gone.mp3");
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
    read_media_settings();
    settings = DEFAULT_SETTINGS;

    testing::internal::CaptureStdout();
    build_playlist_from_scan();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(music_test::playlist_paths(), std::vector<std::string>{"music/a.mp3"});
    EXPECT_EQ(fs::current_path(), folder.root());
    EXPECT_EQ(folder.read("tessel/playlist.m3u"), "#EXTM3U\nmusic/a.mp3\n");
    EXPECT_EQ(settings.library_scanned, 1);
    EXPECT_EQ(folder.read("tessel/settings.dat")[10], 1);
}

TEST_F(MediaScan, RescanStartsFromAnEmptyPlaylist)
{
    touch(folder.root() / "music/a.mp3");
    strcpy(media_path, "music");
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
    EXPECT_FALSE(folder.exists("tessel/playlist.m3u.new"));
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
    const std::string longest = "/" + std::string(253, 'm');
    struct Case { const char *what; std::string bytes; std::string expected; };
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
