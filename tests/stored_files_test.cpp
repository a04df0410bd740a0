// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The files the game writes hold the same bytes whatever machine wrote them:
// the handheld's ARM and a desktop must read each other's settings, tables and
// playlists. Each file is written by the real code from one fixed state and
// compared with the bytes committed in tests/golden/ (see the README there).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/data_folders.h"
#include "game/replay.h"
#include "game/state.h"
#include "harness/fixture.h"
#include "music/library.h"
#include "storage_faults.h"
#include "store/highscores.h"
#include "store/player_file.h"
#include "store/replay_file.h"
#include "store/settings.h"
#include "store/window_file.h"

namespace {

std::string golden(const std::string &name)
{
    std::ifstream in(std::string(TESSEL_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Every byte as two hex digits, 32 to a line: the form tests/golden/README.md
// turns back into a file.
std::string hex_lines(const std::string &bytes)
{
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        text += digits;
        if (i % 32 == 31 || i + 1 == bytes.size())
            text += '\n';
    }
    return text;
}

::testing::AssertionResult matches_golden(const std::string &name, const std::string &written)
{
    const std::string expected = golden(name);
    if (written == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure()
           << "tessel/" << name << " differs from tests/golden/" << name << " at byte " << at << " ("
           << written.size() << " bytes written, " << expected.size() << " expected). Written:\n"
           << "----- " << name << "\n" << hex_lines(written) << "-----\n";
}

void set_entry(HighscoreEntry &entry, const char *name, Sint32 points, Sint32 count)
{
    // As name entry leaves it: sixteen characters, then zeros. The last bytes
    // are left as they were, to show that whatever they hold is kept.
    ASSERT_EQ(std::strlen(name), 16u) << name;
    std::memset(entry.name, 0, 17);
    std::memcpy(entry.name, name, std::strlen(name));
    entry.score = points;
    entry.ridadiz_count = count;
}

class StoredFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::boot_sdl();
        std::memset(highscores_normal, 0, sizeof(HighscoreTable));
        std::memset(highscores_extended, 0, sizeof(HighscoreTable));
        std::memset(highscores_spare, 0, sizeof(HighscoreTable));
        settings = Settings{};
        playlist_count = 0;
    }
    void TearDown() override { game_mode = MODE_NORMAL; }
    harness::DataFolder folder;
};

}  // namespace

TEST_F(StoredFiles, SettingsKeepEveryByte)
{
    // A file from an earlier run with a value in the byte no code sets.
    const unsigned char earlier[12] = {1, 0, 1, 10, 3, 5, 7, 9, 4, 6, 1, 0xC3};
    folder.write("tessel/settings.dat", std::string(reinterpret_cast<const char *>(earlier), 12));
    load_settings();
    step_volume(0);
    step_volume(0);
    step_volume(0);
    settings.music_enabled = 0;
    settings.speech_enabled = 0;
    settings.default_speed = 10;
    settings.p2_fast_speed = 200;
    save_settings();
    EXPECT_TRUE(matches_golden("settings.dat", folder.read("tessel/settings.dat")));
}

TEST_F(StoredFiles, HighscoreTablesKeepEveryByte)
{
    load_highscores();  // no files yet: every table takes the default entries

    game_mode = MODE_NORMAL;
    set_entry(highscores_normal[0], "ADA LOVELACE    ", 3150, 187);
    set_entry(highscores_normal[1], "Z               ", INT_MAX, INT_MAX);
    set_entry(highscores_normal[2], "\xC9MILE \xE7\xE0 ET L\xC0  ", -1, 0);
    set_entry(highscores_normal[3], "NEGATIVE NANCY  ", INT_MIN, -40);
    set_entry(highscores_normal[4], "QUILLMORE       ", 25, 1);
    std::memset(highscores_normal[4].name + 17, 0xA5, 3);
    set_entry(highscores_normal[9], "JUST IN         ", 16777216 + 255, 65536);
    sort_highscores(game_mode);

    game_mode = MODE_EXTENDED;
    set_entry(highscores_extended[5], "EXTENDED PLAYER ", 123456789, 4242);
    set_entry(highscores_extended[9], "BELOW ZERO      ", -300, 2);
    sort_highscores(game_mode);

    save_highscores();
    EXPECT_TRUE(matches_golden("scoresn.dat", folder.read("tessel/scoresn.dat")));
    EXPECT_TRUE(matches_golden("scorese.dat", folder.read("tessel/scorese.dat")));
    EXPECT_TRUE(matches_golden("scoresm.dat", folder.read("tessel/scoresm.dat")));
}

TEST_F(StoredFiles, PlaylistKeepsEveryByte)
{
    // The paths, byte for byte (UTF-8, Latin-1, spaces, the longest that
    // fits), each after an #EXTINF line with its length and names where
    // either is known (-1 for a length not known), as M3U players read them.
    const std::string longest = "/mnt/sd/" + std::string(242, 'L') + ".ogg";
    folder.write("tessel/playlist.m3u",
                 "#EXTM3U\r\n"
                 "#EXTINF:215,Tessel Band - Square Dance\n"
                 "/mnt/sd/music/Tessel Band/01 Square Dance.mp3\n"
                 "#EXTINF:-1,Caf\xC3\xA9 Ol\xC3\xA9\n"
                 "/mnt/sd/music/caf\xC3\xA9/\xE2\x99\xAA ol\xC3\xA9.ogg\r\n"
                 "# a note of the player's own\n"
                 "relative/d\xE9j\xE0 vu.mp3\n" +
                     longest + "\n" +
                     "/last line without an end.ogg");
    read_playlist();
    ASSERT_EQ(playlist_count, 5);
    ASSERT_STREQ(playlist[1].title, "Caf\xC3\xA9 Ol\xC3\xA9");
    ASSERT_TRUE(add_playlist_entry("/mnt/sd/added later.mp3", "Added", "Later"));
    ASSERT_TRUE(write_playlist());
    EXPECT_TRUE(matches_golden("playlist.m3u", folder.read("tessel/playlist.m3u")));
}

// Every file the game writes reaches the card before the save returns, the
// small text files as well as the settings and tables: the handheld is often
// switched off straight after a change.
TEST_F(StoredFiles, EverySaveIsFlushedToTheCard)
{
    folder.write("tessel/mediasettings.dat", "Music\r\n/mnt/sd/music\r\n");
    struct Save { const char *file; SaveResult (*save)(); };
    const Save saves[] = {
        {"settings.dat", [] { return save_settings(); }},
        {"scoresn.dat", [] { return save_highscores(); }},
        {"playlist.m3u", [] { return write_playlist(); }},
        {"mediasettings.dat", [] { return write_media_folder("/mnt/sd/other"); }},
        {"window.txt", [] { return save_window_choice(WindowChoice{2, true}); }},
        {"player.txt", [] { return save_player_prefs(PlayerPrefs{true}); }},
        {"replays/last.txt", [] { return save_last_replay(); }},
        {"replays/best-normal.txt", [] { return save_best_replay(MODE_NORMAL); }},
    };
    for (const Save &s : saves) {
        storage_faults::count_system_flushes_from_zero();
        EXPECT_TRUE(s.save()) << s.file;
        EXPECT_GE(storage_faults::system_flushes(), 1) << s.file << " is not flushed to the card";
    }
    // RESET HIGHSCORES takes the best games away for good too.
    storage_faults::count_system_flushes_from_zero();
    forget_best_replays();
    EXPECT_GE(storage_faults::system_flushes(), 1) << "the best games' removal is not flushed to the card";
}
