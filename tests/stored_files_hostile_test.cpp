// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Files that are not files: a pipe, a link to /dev/zero, a folder or a huge
// file where one of the game's own files belongs. Every reader takes it for
// the missing or damaged file it stands in for, at once: nothing waits for a
// writer, reads without end or holds more than the game can use. And every
// save goes around or replaces what someone put at the names it writes,
// never writing through it.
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
#include <sys/types.h>
#include <vector>

#include "core/data_folders.h"
#include "core/platform.h"
#include "game/replay.h"
#include "harness/data_folder.h"
#include "music/library.h"
#include "store/highscores.h"
#include "store/player_file.h"
#include "store/replay_file.h"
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

namespace {

// What someone may put at a name a save writes, hoping to have the game
// write elsewhere, hang, or lose the save.
enum Planted { LINK_TO_FILE, LINK_TO_FOLDER, LINK_TO_DEVICE, DANGLING_LINK, PIPE_PLANTED, FOLDER_PLANTED };
const char *const PLANTED_NAMES[] = {"a link to a file elsewhere", "a link to a folder elsewhere",
                                     "a link to /dev/null", "a dangling link", "a pipe", "a folder"};

// Every kind of save, by the file it writes (in the save folder).
struct Saver {
    const char *file;
    SaveResult (*save)();
};

const Saver SAVERS[] = {
    {SETTINGS_FILE_NAME, [] { return save_settings(); }},
    {"scoresn.dat", [] { return save_highscores(); }},
    {PLAYLIST_FILE_NAME, [] { return write_playlist(); }},
    {MEDIA_SETTINGS_FILE_NAME, [] { return write_media_folder("/mnt/sd/music"); }},
    {WINDOW_FILE_NAME, [] { return save_window_choice(WindowChoice{2, true}); }},
    {PLAYER_FILE_NAME, [] { return save_player_prefs(PlayerPrefs{true}); }},
    {LAST_REPLAY_FILE_NAME, [] { return save_last_replay(); }},
    {BEST_NORMAL_REPLAY_FILE_NAME, [] { return save_best_replay(1); }},
};

// Beside the save folder: what a link put in a save's way points at. The
// file is empty, as a save that read it first would find no old text in it.
struct Elsewhere {
    fs::path root, file, folder, nothing;
    explicit Elsewhere(const fs::path &r)
        : root(r / "elsewhere"), file(root / "victim.txt"), folder(root / "folder"), nothing(root / "nothing")
    {
        fs::create_directories(folder);
        std::ofstream(file.string());
    }
    // Names, kinds, sizes and change times of everything there.
    std::string state() const
    {
        std::string text;
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(root)) {
            struct stat info {};
            lstat(e.path().c_str(), &info);
            text += e.path().string() + " " + std::to_string(info.st_mode) + " " + std::to_string(info.st_size) +
                    " " + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "\n";
        }
        return text;
    }
};

void plant(Planted what, const fs::path &at, const Elsewhere &elsewhere)
{
    switch (what) {
    case LINK_TO_FILE: fs::create_symlink(elsewhere.file, at); break;
    case LINK_TO_FOLDER: fs::create_directory_symlink(elsewhere.folder, at); break;
    case LINK_TO_DEVICE: fs::create_symlink("/dev/null", at); break;
    case DANGLING_LINK: fs::create_symlink(elsewhere.nothing, at); break;
    case PIPE_PLANTED: mkfifo(at.c_str(), 0644); break;
    case FOLDER_PLANTED: fs::create_directory(at); break;
    }
}

// What is at `at`, as plant left it; "" when it is gone or changed.
bool still_planted(Planted what, const fs::path &at, const Elsewhere &elsewhere)
{
    const fs::file_status status = fs::symlink_status(at);
    switch (what) {
    case LINK_TO_FILE: return fs::is_symlink(status) && fs::read_symlink(at) == elsewhere.file;
    case LINK_TO_FOLDER: return fs::is_symlink(status) && fs::read_symlink(at) == elsewhere.folder;
    case LINK_TO_DEVICE: return fs::is_symlink(status) && fs::read_symlink(at) == "/dev/null";
    case DANGLING_LINK: return fs::is_symlink(status) && fs::read_symlink(at) == elsewhere.nothing;
    case PIPE_PLANTED: return fs::is_fifo(status);
    case FOLDER_PLANTED: return fs::is_directory(status);
    }
    return false;
}

// Whatever the game keeps, in one state every save writes the same way.
void set_every_save()
{
    settings = DEFAULT_SETTINGS;
    load_highscores();
    playlist_count = 0;
    add_playlist_entry("/mnt/sd/music/one.ogg", "One", "Band", 61);
    add_playlist_entry("/mnt/sd/music/two.mp3");
    last_replay = Replay{};
    last_replay.setup.seed = 0x5eed;
    last_replay.frames.push_back({});
    last_replay.end.frame = 1;
}

}  // namespace

TEST(StoredFilesInTheWay, EverySaveGoesAroundOrReplacesWhatIsPutAtItsNames)
{
    // A save that opened a pipe would wait for good: every save runs in a
    // child, under an alarm that ends it as a failure.
    EXPECT_EXIT(
        {
            std::signal(SIGALRM, SIG_DFL);
            harness::DataFolder folder;
            const Elsewhere elsewhere(folder.root());
            set_every_save();
            int failures = 0;
            auto fail = [&failures](const std::string &what) {
                std::fprintf(stderr, "%s\n", what.c_str());
                ++failures;
            };
            for (const Saver &saver : SAVERS) {
                const fs::path file = save_path(saver.file);
                // What the save writes with nothing in its way, from no old file.
                fs::remove(file);
                alarm(20);
                saver.save();
                const std::string whole = folder.read(file.string());
                fs::remove(file);
                for (Planted what : {LINK_TO_FILE, LINK_TO_FOLDER, LINK_TO_DEVICE, DANGLING_LINK, PIPE_PLANTED,
                                     FOLDER_PLANTED})
                    for (const fs::path &at : {fs::path(file.string() + ".new"), file}) {
                        const std::string where = file.string() + ", " + PLANTED_NAMES[what] + " at " + at.string();
                        plant(what, at, elsewhere);
                        const std::string before = elsewhere.state();
                        testing::internal::CaptureStderr();
                        alarm(20);
                        const SaveResult saved = saver.save();
                        alarm(0);
                        const std::string said = testing::internal::GetCapturedStderr();
                        if (elsewhere.state() != before)
                            fail(where + ": something was written elsewhere");
                        const bool folder_in_the_way = what == FOLDER_PLANTED && at == file;
                        if (folder_in_the_way) {
                            // Nothing replaces a folder: the save fails and says so.
                            if (saved || saved.error != EISDIR || said.find(file.string() + " not saved: ") == std::string::npos)
                                fail(where + ": the failure was not shown");
                        } else if (!saved || !fs::is_regular_file(fs::symlink_status(file)) ||
                                   folder.read(file.string()) != whole) {
                            fail(where + ": the save is not whole in its place");
                        }
                        if (at != file && !still_planted(what, at, elsewhere))
                            fail(where + ": what was there was touched");
                        for (const std::string &left : folder.temporaries_of(file.string()))
                            if (left != at.filename().string())
                                fail(where + ": " + left + " was left behind");
                        fs::remove_all(file);
                        fs::remove_all(at);
                    }
            }
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StoredFilesInTheWay, AReplaysFolderThatIsALinkIsNeverWrittenThrough)
{
    harness::DataFolder folder;
    const Elsewhere elsewhere(folder.root());
    set_every_save();
    fs::create_directory_symlink(elsewhere.folder, folder.data() / "replays");
    const std::string before = elsewhere.state();
    SaveResult (*const saves[])() = {save_last_replay, [] { return save_best_replay(2); }};
    for (SaveResult (*save)() : saves) {
        testing::internal::CaptureStderr();
        const SaveResult saved = save();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.error, ELOOP);
        EXPECT_NE(said.find("not saved: "), std::string::npos) << said;
    }
    EXPECT_EQ(elsewhere.state(), before);
    EXPECT_TRUE(fs::is_empty(elsewhere.folder));
}
