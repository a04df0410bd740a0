// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Where the game reads and writes: the one rule (portable beside the data, or
// installed with the saves per player), the folders it makes, the desktop
// helper it asks, and the first start's music folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/data_folders.h"
#include "core/platform.h"
#include "harness/fixture.h"
#include "music/library.h"
#include "music/music_reset.h"
#include "music_helpers.h"
#include "scoped_env.h"
#include "store/highscores.h"
#include "store/player_file.h"
#include "store/settings.h"
#include "store/window_file.h"

namespace fs = std::filesystem;

namespace {

// Every file below `root`, with its bytes.
std::map<std::string, std::string> files_below(const fs::path &root)
{
    // Keyed by the path relative to root, so two snapshots compare with == and differ when a file
    // is added, removed or changed. Folders are left out, so an empty one makes no difference.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        // The stream buffer iterators copy every byte, white space included; the empty braces
        // stand for the end of the stream.
        files[fs::relative(e.path(), root).string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

}  // namespace

TEST(DataFolders, TheRuleNamesTheFoldersForEveryStart)
{
    // The environment's values are plain arguments here, so no case has to change the real
    // environment. A null pointer stands for an unset variable, which the rule must tell from an
    // empty one without crashing.
    struct Case {
        const char *installed, *xdg_data_home, *home;
        const char *data, *saves;
        bool per_user;
    };
    const Case cases[] = {
        // Not installed: portable, beside the data, whatever the environment says.
        {"", "/x/data", "/home/p", "tessel", "tessel", false},
        {"", nullptr, nullptr, "tessel", "tessel", false},
        // Installed: the data from the install, the saves per player.
        {"/usr/share/tessel", "/x/data", "/home/p", "/usr/share/tessel", "/x/data/tessel", true},
        {"/usr/share/tessel", "/x/data/", "/home/p", "/usr/share/tessel", "/x/data/tessel", true},
        {"/usr/share/tessel", nullptr, "/home/p", "/usr/share/tessel", "/home/p/.local/share/tessel", true},
        {"/usr/share/tessel", nullptr, "/home/p/", "/usr/share/tessel", "/home/p/.local/share/tessel", true},
        // An empty or relative XDG_DATA_HOME is no folder: the default applies.
        {"/usr/share/tessel", "", "/home/p", "/usr/share/tessel", "/home/p/.local/share/tessel", true},
        {"/usr/share/tessel", "data", "/home/p", "/usr/share/tessel", "/home/p/.local/share/tessel", true},
        {"/usr/share/tessel", "/", "/home/p", "/usr/share/tessel", "/tessel", true},
        {"/usr/share/tessel", nullptr, "/", "/usr/share/tessel", "/.local/share/tessel", true},
        // Nowhere to keep the saves: the game plays without saving.
        {"/usr/share/tessel", nullptr, nullptr, "/usr/share/tessel", "", true},
        {"/usr/share/tessel", "rel", "home/p", "/usr/share/tessel", "", true},
    };
    for (const Case &c : cases) {
        // A std::string cannot be built from a null pointer, so unset values get a word of their
        // own in the trace.
        SCOPED_TRACE(std::string(c.installed) + " | " + (c.xdg_data_home ? c.xdg_data_home : "(unset)") +
                     " | " + (c.home ? c.home : "(unset)"));
        const DataFolders folders = choose_data_folders(c.installed, c.xdg_data_home, c.home);
        EXPECT_EQ(folders.data, c.data);
        EXPECT_EQ(folders.saves, c.saves);
        EXPECT_EQ(folders.per_user, c.per_user);
    }
}

TEST(DataFolders, PortablePathsAreTheOnesTheHandheldAlwaysUsed)
{
    // The paths below hold only in portable mode. A test that changes data_folders has to put it
    // back, or this stops here.
    ASSERT_FALSE(data_folders.per_user);
    EXPECT_STREQ(save_path(SETTINGS_FILE_NAME), "tessel/settings.dat");
    EXPECT_STREQ(save_path(MEDIA_SETTINGS_FILE_NAME), "tessel/mediasettings.dat");
    EXPECT_EQ(data_path("gfx/bars.png"), "tessel/gfx/bars.png");
    // The same name gives the same lasting text, so a save's report may keep it.
    EXPECT_EQ(save_path(SETTINGS_FILE_NAME), save_path(SETTINGS_FILE_NAME));
}

TEST(MakeFolders, MakesEveryMissingFolderPrivateAndKeepsWhatIsThere)
{
    harness::DataFolder folder;
    // Four levels are missing below the root: home, .local, share and tessel. The loop below looks
    // at the first and the last of them.
    const fs::path deep = folder.root() / "home/.local/share/tessel";
    ASSERT_TRUE(make_folders(deep.string()));
    EXPECT_TRUE(fs::is_directory(deep));
    for (const fs::path &made : {folder.root() / "home", deep}) {
        struct stat info;
        ASSERT_EQ(stat(made.c_str(), &info), 0);
        // The mask leaves only the permission bits, without the file type that st_mode also
        // carries. 0700 lets the owner in and nobody else.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    folder.write("home/.local/share/tessel/settings.dat", "kept");
    EXPECT_TRUE(make_folders(deep.string())) << "a second start finds it made";
    EXPECT_EQ(folder.read("home/.local/share/tessel/settings.dat"), "kept");

    // A file where a folder should be.
    folder.write("plain", "x");
    // Cleared so that the ENOTDIR below can only come from this call and not from an earlier one.
    errno = 0;
    EXPECT_FALSE(make_folders((folder.root() / "plain/tessel").string()));
    EXPECT_EQ(errno, ENOTDIR);
}

TEST(HomeFolder, ARelativeHomeNamesNoneAndTheAccountsOwnIsUsed)
{
    const passwd *account = getpwuid(getuid());
    // The expected folder is looked up for whoever runs the tests. An account without an entry
    // gives the empty string, and home_folder must then give that too.
    const std::string own = account && account->pw_dir ? account->pw_dir : "";
    struct Case { const char *home; std::string folder; };
    const Case cases[] = {{"/home/p", "/home/p"}, {"home/p", own}, {".", own}, {"", own}, {nullptr, own}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.home ? c.home : "(unset)");
        // Made inside the loop, so each case runs with its own HOME; the null pointer stands for
        // an unset one.
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(home_folder(), c.folder);
    }
}

// The save folder looked at by a start of the game: made and private, or
// what is wrong with it said in one line, and the game plays on either way.
class SaveFolderAtStart : public ::testing::Test {
protected:
    void SetUp() override { reset_music_state(); }
    // The cases overwrite the global folders, so the portable ones are put back for the tests that
    // follow.
    void TearDown() override { data_folders = {PORTABLE_FOLDER, PORTABLE_FOLDER, false}; }
    // Must stay declared before root, which is initialised from it: members are built in the order
    // of their declaration.
    harness::DataFolder folder;
    const std::string root = folder.root().string();
    // Unset, so that the desktop helper does not read the configuration of the person running the
    // tests.
    ScopedEnv config_env{"XDG_CONFIG_HOME", nullptr};
};

TEST_F(SaveFolderAtStart, SaysWhatIsWrongWithItOnceAndPlaysOnWithoutSaving)
{
    folder.write("a-file", "not a folder");
    fs::create_directories(folder.root() / "shared/tessel");
    // Set explicitly, since the process's umask would take write permission away from a folder
    // made the ordinary way.
    fs::permissions(folder.root() / "shared/tessel", fs::perms::all);
    // This is mode 0755, fixed here so that the portable case, which expects no message, does not
    // depend on the umask either.
    fs::permissions(folder.data(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    struct Case {
        const char *label;
        DataFolders folders;
        bool usable;
        std::string said;
    };
    // The first path runs through a regular file, so no folder can be made there. The second
    // folder exists but is open to everyone, which brings a warning and still leaves it usable.
    const std::string saves_in_a_file = root + "/a-file/tessel", shared = root + "/shared/tessel";
    const Case cases[] = {
        {"the first start makes it", {"data", root + "/home/.local/share/tessel", true}, true, ""},
        {"portable beside the data", {PORTABLE_FOLDER, PORTABLE_FOLDER, false}, true, ""},
        {"XDG_DATA_HOME names a file", {"data", saves_in_a_file, true}, false,
         "Tessel: cannot keep the saves in " + saves_in_a_file + ": Not a directory; playing without saving.\n"},
        {"others may write in it", {"data", shared, true}, true,
         "Tessel: " + shared + " is not yours alone: other users can write in it.\n"},
        {"no folder can be named", {"data", "", true}, false,
         "Tessel: no folder to keep the saves in (HOME names none); playing without saving.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        data_folders = c.folders;
        // The test library allows one capture of standard error at a time, so each is ended before
        // the next begins. Comparing the whole text also proves that nothing is said twice.
        testing::internal::CaptureStderr();
        EXPECT_EQ(prepare_save_folder(), c.usable);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        if (c.usable) {
            struct stat info {};
            ASSERT_EQ(stat(c.folders.saves.c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            // The rest of the loop is about folders that cannot be used.
            continue;
        }
        // Every save says it was not written, as on a read-only card...
        testing::internal::CaptureStderr();
        // save_settings logs the failure, so that output is captured and dropped; the result is
        // what counts here.
        const SaveResult saved = save_settings();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved);
        // Two cases get here and need not fail alike, so either error is accepted.
        EXPECT_TRUE(saved.error == ENOTDIR || saved.error == ENOENT) << std::strerror(saved.error);
        // ... and the first start's music folder is used without its file,
        // rather than taken for a folder that cannot be found.
        media_path[0] = '\0';
        // media_path was emptied just above, so a folder left by an earlier case cannot satisfy
        // the check that follows.
        testing::internal::CaptureStderr();
        name_music_folder_if_missing();
        testing::internal::GetCapturedStderr();
        EXPECT_STRNE(media_path, "");
    }
    // Looks back at the folder the first case made: its permission bits must be exactly the
    // owner's three.
    EXPECT_EQ(fs::status(folder.root() / "home/.local/share/tessel").permissions() & fs::perms::all,
              fs::perms::owner_all);
}

TEST(FirstOutputLine, RunsTheProgramItselfWithoutAShell)
{
    // This folder's root is the working directory, so a touch run by mistake would leave its file
    // where the check below looks.
    harness::DataFolder folder;
    EXPECT_EQ(first_output_line("echo", "hello"), "hello");
    // printf is handed real line breaks. Only the text before the first one comes back, and the
    // break itself is dropped.
    EXPECT_EQ(first_output_line("printf", "first\nsecond\n"), "first");
    // What a shell would run is passed as the plain text it is.
    EXPECT_EQ(first_output_line("echo", "$(touch ran); `touch ran`"), "$(touch ran); `touch ran`");
    // A shell would also have changed the echoed text; this makes sure that no command ran on the
    // side.
    EXPECT_FALSE(folder.exists("ran"));
    EXPECT_EQ(first_output_line("false", "x"), "") << "a failing helper says nothing";
    // A program that cannot be started gives the same empty answer as one that fails, so a caller
    // needs only one check.
    EXPECT_EQ(first_output_line("tessel-no-such-helper", "MUSIC"), "");
}

TEST(MusicFolderChoice, TheDesktopsFolderThenMusicThenTheGamesOwn)
{
    harness::DataFolder folder;
    const std::string home = (folder.root() / "home").string();
    // Nothing makes the bundled folder: it is the last resort and is returned without having to
    // exist.
    const std::string tunes = home + "/Tunes", music = home + "/Music", bundled = "/data/music";
    fs::create_directories(tunes);
    struct Case { const char *label; std::string desktop, home; bool with_music; std::string chosen; };
    // In the first case ~/Music exists as well, so the result shows that the desktop's folder goes
    // before it. The second covers a desktop that answers with the home folder itself, which must
    // not be taken as the music folder.
    const Case cases[] = {
        {"the desktop's folder", tunes, home, true, tunes},
        {"no folder set up: the desktop names home", home, home, true, music},
        {"the desktop names a folder that is not there", home + "/Gone", home, true, music},
        {"no desktop helper", "", home, true, music},
        {"no ~/Music either", "", home, false, bundled},
        {"no home at all", "", "", false, bundled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Made or removed for each case, so that no case depends on the one before: the fourth
        // needs the folder and the fifth needs it gone.
        if (c.with_music)
            fs::create_directories(music);
        else
            fs::remove_all(music);
        EXPECT_EQ(choose_music_folder(c.desktop, c.home, bundled), c.chosen);
    }
}

class FirstMusicFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without this file the game treats the start as its first. Removing a file that is not
        // there is no error.
        fs::remove(folder.data() / "mediasettings.dat");
        fs::create_directories(home);
        reset_music_state();
    }
    // The order of these members matters: home is built from folder, and home_env takes its text
    // from home. All of them are ready before SetUp runs.
    harness::DataFolder folder;
    const fs::path home = folder.root() / "home";
    ScopedEnv home_env{"HOME", home.c_str()};
    ScopedEnv config_env{"XDG_CONFIG_HOME", nullptr};
};

TEST_F(FirstMusicFolder, IsWrittenAsThePlayCommandWroteIt)
{
    fs::create_directories(home / "Music");
    // Has two effects, checked in turn below: the settings file is written, with a carriage return
    // and line feed after both lines, and media_path is set in memory.
    name_music_folder_if_missing();
    const std::string music = (home / "Music").string();
    EXPECT_EQ(folder.read("tessel/mediasettings.dat"),
              "Tessel music folder: line 2 is scanned at the first start\r\n" + music + "\r\n");
    EXPECT_STREQ(media_path, music.c_str());
}

TEST_F(FirstMusicFolder, WithoutMusicOfThePlayersTheGamesOwnTracks)
{
    // No Music folder is made under home here, so the game's own tracks are chosen. The portable
    // data folder is a relative path while the expected one is absolute, so the start folder has
    // to be set to this test's root.
    strcpy(start_dir, folder.root().c_str());
    name_music_folder_if_missing();
    // Reads the choice back from the file just written, so the check covers what a later start
    // would find.
    read_media_settings();
    EXPECT_EQ(std::string(media_path), (folder.data() / "music").string());
}

TEST_F(FirstMusicFolder, TheDesktopsOwnMusicFolderComesFirst)
{
    // Asks for a different folder just to learn whether the helper answers. Without it the choice
    // would fall to ~/Music and the check below would fail for a reason outside the game.
    if (first_output_line("xdg-user-dir", "DESKTOP").empty())
        GTEST_SKIP() << "xdg-user-dir is not installed (tools/install-deps.sh installs it)";
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Tunes");
    fs::create_directories(home / "Music");
    // With XDG_CONFIG_HOME unset the helper reads this file under HOME. Tunes and Music both
    // exist, so only the order of preference decides between them.
    folder.write("home/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n");
    name_music_folder_if_missing();
    EXPECT_STREQ(media_path, (home / "Tunes").c_str());
}

TEST_F(FirstMusicFolder, AFileThatIsThereIsLeftAlone)
{
    fs::create_directories(home / "Music");
    // The text differs from what the game writes, line ends included, so even a rewrite that kept
    // the folder would show.
    folder.write("tessel/mediasettings.dat", "mine\n/somewhere\n");
    name_music_folder_if_missing();
    EXPECT_EQ(folder.read("tessel/mediasettings.dat"), "mine\n/somewhere\n");
}

// Installed: the whole of a first start and every kind of save, with the
// data folder as an install would hold it.
class PerUserSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        fs::remove(folder.data() / "mediasettings.dat");
        fs::create_directories(folder.root() / "home");
        // Taken after the old settings file is removed and before the save folder is made, so it
        // holds exactly what must be unchanged at the end. The empty home folder adds no entry.
        data_before = files_below(folder.root());
        // The null XDG_DATA_HOME sends the saves to .local/share/tessel under home, while the data
        // stays in the test's data folder.
        data_folders = choose_data_folders(folder.data().string(), nullptr, home.c_str());
        // A fatal failure in SetUp keeps the test's body from running, so nothing is saved when
        // the folder could not be made.
        ASSERT_TRUE(make_folders(data_folders.saves));
    }
    void TearDown() override { data_folders = {PORTABLE_FOLDER, PORTABLE_FOLDER, false}; }

    harness::DataFolder folder;
    const fs::path home = folder.root() / "home";
    ScopedEnv home_env{"HOME", home.c_str()};
    ScopedEnv config_env{"XDG_CONFIG_HOME", nullptr};
    std::map<std::string, std::string> data_before;
};

TEST_F(PerUserSaves, EverythingWrittenGoesToThePlayersFolderAndNothingElseChanges)
{
    testing::internal::CaptureStdout();
    // This is the first start itself: it names the music folder, scans it and writes the playlist.
    // The captured output only keeps the test's own report short.
    harness::load_assets_for_test();
    testing::internal::GetCapturedStdout();

    // The default is 1, so finding 5 in the file proves that this record was written.
    settings.default_speed = 5;
    EXPECT_TRUE(save_settings());
    EXPECT_TRUE(save_highscores());
    EXPECT_TRUE(save_window_choice(WindowChoice{2, true}));
    EXPECT_TRUE(save_player_prefs(PlayerPrefs{true}));

    const fs::path saves = home / ".local/share/tessel";
    std::map<std::string, std::string> after = files_below(folder.root());
    std::map<std::string, std::string> written;
    // Moves every file under home out of after and into written, named relative to the save
    // folder. A file that landed elsewhere under home would get a name starting with ../ and break
    // the list below. erase returns the next entry, so only the other branch advances the
    // iterator.
    for (auto it = after.begin(); it != after.end();) {
        if (it->first.rfind("home/", 0) == 0) {
            written[fs::relative(folder.root() / it->first, saves).string()] = it->second;
            it = after.erase(it);
        } else {
            ++it;
        }
    }
    EXPECT_EQ(after, data_before) << "the data folder and the working directory stay as they were";

    std::vector<std::string> names;
    // A map is walked in the order of its keys, so the expected names must be listed
    // alphabetically.
    for (const auto &[name, bytes] : written)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"mediasettings.dat", "player.txt", "playlist.m3u",
                                               "scorese.dat", "scoresm.dat", "scoresn.dat",
                                               "settings.dat", "window.txt"}));
    EXPECT_EQ(written["mediasettings.dat"], "Tessel music folder: line 2 is scanned at the first start\r\n" +
                                                (folder.data() / "music").string() + "\r\n");
    EXPECT_EQ(written["settings.dat"].size(), 12u);
    // The record is stored raw, so positions in the file are positions in Settings: byte 4 is
    // default_speed and byte 10 is library_scanned.
    EXPECT_EQ(written["settings.dat"][4], 5);
    EXPECT_EQ(written["settings.dat"][10], 1) << "the first start's scan is remembered";
    // The first start scanned the game's own tracks, read from the install.
    ASSERT_EQ(playlist_count, 3);
    // rfind with position 0 can match only at the very start, so this asks whether each path
    // begins with the install's music folder.
    for (const std::string &path : music_test::playlist_paths())
        EXPECT_EQ(path.rfind((folder.data() / "music").string(), 0), 0u) << path;
    EXPECT_EQ(std::string(save_path(SETTINGS_FILE_NAME)), (saves / "settings.dat").string());
}
