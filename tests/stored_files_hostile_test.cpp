// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Files that are not files: a pipe, a link to /dev/zero, a folder or a huge
// file where one of the game's own files belongs. Every reader takes it for
// the missing or damaged file it stands in for, at once: nothing waits for a
// writer, reads without end or holds more than the game can use.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/data_folders.h"
#include "core/platform.h"
#include "harness/data_folder.h"
#include "music/library.h"
#include "store/highscores.h"
#include "store/player_file.h"
#include "store/settings.h"
#include "store/window_file.h"

namespace fs = std::filesystem;

namespace {

enum Stand { PIPE, ZERO_DEVICE, FOLDER, HUGE_FILE };
const char *const STAND_NAMES[] = {"a pipe", "a link to /dev/zero", "a folder", "a huge file"};

// Far past what any reader may take: reading it through would never end.
constexpr off_t HUGE_SIZE = off_t(64) << 30;

// Puts `stand` at `path`. The huge file begins with `start` (say, more
// tracks than the playlist holds) and goes on as a sparse run of zero bytes.
void place(Stand stand, const std::string &path, const std::string &start)
{
    fs::remove_all(path);
    switch (stand) {
    case PIPE:
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
    case ZERO_DEVICE:
        fs::create_symlink("/dev/zero", path);
        break;
    case FOLDER:
        fs::create_directory(path);
        break;
    case HUGE_FILE: {
        std::ofstream(path, std::ios::binary) << start;
        ASSERT_EQ(truncate(path.c_str(), HUGE_SIZE), 0);
        break;
    }
    }
}

std::string many_tracks(int count)
{
    std::string text = "#EXTM3U\n";
    for (int i = 0; i < count; ++i)
        text += "#EXTINF:10,Band - Song " + std::to_string(i) + "\nmusic/t" + std::to_string(i) + ".ogg\n";
    return text;
}

struct Reader {
    const char *file;  // in the folder of saves
    std::string huge_start;
    // Runs the reader and says what it did wrong, or "" when it took the
    // file for missing or damaged.
    std::function<std::string(Stand)> run;
};

std::string check(bool ok, const char *what) { return ok ? "" : what; }

const Reader READERS[] = {
    {SETTINGS_FILE_NAME, "",
     [](Stand stand) {
         settings = {};
         settings.volume_level = 3;
         load_settings();
         if (stand == HUGE_FILE)  // twelve zero bytes: a damaged record, read as it stands
             return check(settings.volume_level == 0 && settings.music_enabled == 0, "not its first bytes");
         return check(std::memcmp(&settings, &DEFAULT_SETTINGS, sizeof settings) == 0, "not the defaults");
     }},
    {"scoresn.dat", "",
     [](Stand stand) {
         std::memset(highscores_normal, 'x', sizeof highscores_normal);
         load_highscores();
         if (stand == HUGE_FILE)
             return check(highscores_normal[0].score == 0 && highscores_normal[0].name[0] == '\0',
                          "not its first bytes");
         return check(highscore_name(highscores_normal[0]) == "QUILLMORE" && highscores_normal[9].score == 25,
                      "not the defaults");
     }},
    {PLAYLIST_FILE_NAME, many_tracks(PLAYLIST_CAPACITY + 500),
     [](Stand stand) {
         settings.music_enabled = 1;
         read_playlist();
         if (stand == HUGE_FILE)
             return check(playlist_count == PLAYLIST_CAPACITY &&
                              std::strcmp(playlist[PLAYLIST_CAPACITY - 1].title, "Song 1023") == 0,
                          "not the 1024 tracks it can hold");
         return check(playlist_count == 0 && settings.music_enabled == 0, "not an empty playlist");
     }},
    {MEDIA_SETTINGS_FILE_NAME, "",
     [](Stand stand) {
         std::strcpy(media_path, "left over");
         read_media_settings();
         if (media_path[0] != '\0')
             return std::string("named a folder");
         // Choosing a folder makes a fresh file in its place; a folder there
         // is the player's, and is not replaced.
         const std::string chosen = fs::current_path().string();
         const SaveResult saved = write_media_folder(chosen.c_str());
         if (stand == FOLDER)
             return check(!saved && saved.error == EISDIR, "a folder replaced");
         if (!saved)
             return std::string("no new file written");
         read_media_settings();
         return check(media_path == chosen, "the new file does not name the folder");
     }},
    {PLAYER_FILE_NAME, "shuffle=1\n",
     [](Stand stand) {
         // The huge file's first line is whole; the rest is zero bytes.
         return check(load_player_prefs().shuffle == (stand == HUGE_FILE), "not the default");
     }},
    {WINDOW_FILE_NAME, "scale=2\n",
     [](Stand stand) {
         const WindowChoice choice = load_window_choice();
         // The huge file's first line is whole; the rest is zero bytes.
         return check(choice.scale == (stand == HUGE_FILE ? 2 : 0) && !choice.fullscreen, "not the default");
     }},
};

}  // namespace

TEST(StoredFilesNotFiles, EveryReaderTakesThemForMissingOrDamagedAtOnce)
{
    // A reader that waited or read on without end would hang the run: the
    // readers run in a child that an alarm ends as a failure.
    EXPECT_EXIT(
        {
            std::signal(SIGALRM, SIG_DFL);
            alarm(20);
            harness::DataFolder folder;
            int failures = 0;
            for (const Reader &reader : READERS)
                for (Stand stand : {PIPE, ZERO_DEVICE, FOLDER, HUGE_FILE}) {
                    const std::string file = save_path(reader.file);
                    place(stand, file, reader.huge_start);
                    const std::string wrong = reader.run(stand);
                    if (!wrong.empty()) {
                        std::fprintf(stderr, "%s as %s: %s\n", file.c_str(), STAND_NAMES[stand], wrong.c_str());
                        ++failures;
                    }
                    fs::remove_all(file);
                }
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "tessel/playlist.m3u is not a regular file; read as missing");
}

TEST(StoredFilesNotFiles, OpeningSaysWhyAndReadsRegularFilesAndLinksToThem)
{
    harness::DataFolder folder;
    std::ofstream("real.txt") << "bytes";
    fs::create_symlink("real.txt", "link.txt");
    fs::create_directory("folder");
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    struct Case { const char *path; bool opens; int error; const char *said; };
    const Case cases[] = {
        {"real.txt", true, 0, ""},
        {"link.txt", true, 0, ""},
        {"missing", false, ENOENT, ""},
        {"folder", false, EISDIR, "Tessel: folder is not a regular file; read as missing\n"},
        {"pipe", false, EINVAL, "Tessel: pipe is not a regular file; read as missing\n"},
        {"/dev/zero", false, EINVAL, "Tessel: /dev/zero is not a regular file; read as missing\n"},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStderr();
        errno = 0;
        std::FILE *file = open_regular_file(c.path);
        const int error = errno;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.path;
        EXPECT_EQ(file != nullptr, c.opens) << c.path;
        if (!c.opens) {
            EXPECT_EQ(error, c.error) << c.path;
        }
        if (file) {
            char text[8] = {};
            EXPECT_EQ(std::fread(text, 1, sizeof text, file), 5u) << c.path;
            EXPECT_STREQ(text, "bytes");
            std::fclose(file);
        }
    }
}
