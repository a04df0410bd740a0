// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "game/state.h"
#include "harness/fixture.h"
#include "store/highscores.h"
#include "store/safe_file.h"

namespace {

// Checks how the three highscore tables are loaded, sorted and written back, and how one file is
// replaced when the write fails or the temporary's name is taken. The tests share the global
// tables highscores_normal, highscores_extended and highscores_spare and work on files in the
// fixture's folder, so SetUp zeroes the tables before a test fills them by loading or through
// set_entry. Sorting expects the new entry in the last place, index 9. Whole tables are compared
// as raw bytes, because a score file is the table's memory written out.
class HighscoreFiles : public ::testing::Test {
protected:
    // The tables are globals and outlast a test. The short file test counts on these zeros when it
    // expects a score of 0 in record 9.
    void SetUp() override
    {
        std::memset(highscores_normal, 0, sizeof(HighscoreTable));
        std::memset(highscores_extended, 0, sizeof(HighscoreTable));
        std::memset(highscores_spare, 0, sizeof(HighscoreTable));
        game_mode = MODE_NORMAL;
    }
    harness::DataFolder folder;
};

// Clears the whole name field first, so nothing of an older, longer name survives into the byte
// comparisons, and copies at most NAME_FIELD - 1 characters so that a zero always ends the name.
void set_entry(HighscoreEntry &e, const char *name, int points, int count = 1)
{
    std::memset(e.name, 0, NAME_FIELD);
    std::strncpy(e.name, name, NAME_FIELD - 1);
    e.score = points;
    e.ridadiz_count = count;
}

// HighscoreTable is an array type, so taking it by reference keeps its size: sizeof gives the full
// table, not a pointer.
std::string table_bytes(const HighscoreTable &table)
{
    return std::string(reinterpret_cast<const char *>(table), sizeof(HighscoreTable));
}

}  // namespace

TEST_F(HighscoreFiles, MissingFilesGiveTenDefaultEntries)
{
    load_highscores();
    for (const HighscoreEntry *table : {highscores_normal, highscores_extended, highscores_spare})
        for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
            EXPECT_EQ(highscore_name(table[i]), "QUILLMORE");
            EXPECT_EQ(table[i].score, 25);
            EXPECT_EQ(table[i].ridadiz_count, 1);
        }
}

TEST_F(HighscoreFiles, ShortFileFillsOnlyWhatItHolds)
{
    HighscoreEntry first{};
    set_entry(first, "ADA", 900, 40);
    std::string bytes(reinterpret_cast<const char *>(&first), sizeof first);
    bytes += std::string("\x41\x42", 2);  // two bytes of the second record's name
    folder.write("tessel/scoresn.dat", bytes);
    // The file is 28 + 2 bytes long. Read over this entry, its last two bytes replace O and L and
    // leave the D, hence "ABD" below, while the score of 5 lies beyond the file's end.
    set_entry(highscores_normal[1], "OLD", 5, 5);

    load_highscores();
    EXPECT_EQ(highscore_name(highscores_normal[0]), "ADA");
    EXPECT_EQ(highscores_normal[0].score, 900);
    EXPECT_EQ(highscores_normal[0].ridadiz_count, 40);
    EXPECT_EQ(std::string(highscores_normal[1].name, 3), "ABD");
    EXPECT_EQ(highscores_normal[1].score, 5) << "past the end of the file nothing changes";
    EXPECT_EQ(highscores_normal[9].score, 0);
    EXPECT_EQ(highscore_name(highscores_extended[0]), "QUILLMORE") << "other files still default";
}

TEST_F(HighscoreFiles, NameWithoutZeroStaysInsideItsRecord)
{
    HighscoreTable damaged;
    // No zero byte anywhere: a name read as a plain C string would run on from its 20 bytes into
    // the score and count, which are Z bytes too.
    std::memset(damaged, 'Z', sizeof damaged);
    folder.write("tessel/scorese.dat", table_bytes(damaged));
    load_highscores();
    EXPECT_EQ(highscore_name(highscores_extended[3]), std::string(20, 'Z'));
}

TEST_F(HighscoreFiles, SaveWritesAllThreeFilesExactly)
{
    load_highscores();
    set_entry(highscores_normal[9], "ZED", 77, 9);
    set_entry(highscores_spare[0], "SPARE", 3, 3);
    save_highscores();
    EXPECT_EQ(folder.read("tessel/scoresn.dat"), table_bytes(highscores_normal));
    EXPECT_EQ(folder.read("tessel/scorese.dat"), table_bytes(highscores_extended));
    EXPECT_EQ(folder.read("tessel/scoresm.dat"), table_bytes(highscores_spare));
    // Ten records of 28 bytes, a 20-byte name followed by the score. Record 9 therefore starts at
    // 9 * 28 = 252 and its score at 272; 77 is 0x4d.
    EXPECT_EQ(folder.read("tessel/scoresn.dat").size(), 280u);
    // record 9 sits at byte 252: name, then score 77 little-endian
    const std::string n = folder.read("tessel/scoresn.dat");
    EXPECT_EQ(n.substr(252, 4), std::string("ZED\0", 4));
    EXPECT_EQ(n.substr(272, 4), std::string("\x4d\0\0\0", 4));
}

TEST_F(HighscoreFiles, SortPlacesANewEntryAsTheExchangeDoes)
{
    struct Case {
        const char *what;
        int old_scores[9];
        int new_score;
        int expected[10];
        int new_index;
    };
    // The last case shows that a tie does not displace: the new -3 passes -4, -5 and -6 but stops
    // behind the old -3 at index 5, so it lands at 6.
    const Case cases[] = {
        {"equal to the last qualifies and stays last", {25, 25, 25, 25, 25, 25, 25, 25, 25}, 25,
         {25, 25, 25, 25, 25, 25, 25, 25, 25, 25}, 9},
        {"one more goes to the top", {25, 25, 25, 25, 25, 25, 25, 25, 25}, 26,
         {26, 25, 25, 25, 25, 25, 25, 25, 25, 25}, 0},
        {"slots in and shifts the rest", {50, 40, 30, 20, 10, 9, 8, 7, 6}, 45,
         {50, 45, 40, 30, 20, 10, 9, 8, 7, 6}, 1},
        {"negative scores sort too", {10, 5, 0, -1, -2, -3, -4, -5, -6}, -3,
         {10, 5, 0, -1, -2, -3, -3, -4, -5, -6}, 6},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 9; ++i)
            set_entry(highscores_normal[i], ("OLD" + std::to_string(i)).c_str(), c.old_scores[i]);
        set_entry(highscores_normal[9], "NEW", c.new_score);
        sort_highscores(game_mode);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(highscores_normal[i].score, c.expected[i]) << c.what << " at " << i;
        EXPECT_EQ(highscore_name(highscores_normal[c.new_index]), "NEW") << c.what;
    }
}

TEST_F(HighscoreFiles, DefaultEntryPassedByATopScoreGoesLast)
{
    for (int i = 0; i < 10; ++i)
        set_entry(highscores_normal[i], ("D" + std::to_string(i)).c_str(), 25);
    set_entry(highscores_normal[9], "TOP", 26);
    sort_highscores(game_mode);
    EXPECT_EQ(highscore_name(highscores_normal[0]), "TOP");
    // The top score trades places with D0 directly, which drops D0 to index 9 while D1 to D8 keep
    // theirs. Shifting the entries down would have left D0 at index 1 and D8 last.
    EXPECT_EQ(highscore_name(highscores_normal[9]), "D0");
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(highscore_name(highscores_normal[i]), "D" + std::to_string(i));
}

TEST_F(HighscoreFiles, SortTouchesOnlyTheModesTable)
{
    for (int i = 0; i < 10; ++i) {
        // Ascending scores are the wrong way round for a highscore table, so a sort that touched
        // it would change its bytes.
        set_entry(highscores_normal[i], "N", i);
        set_entry(highscores_extended[i], "E", i);
    }
    const std::string normal = table_bytes(highscores_normal);
    for (Uint8 mode : {MODE_TWO_PLAYER, MODE_THREE_PLAYER}) {
        game_mode = mode;
        sort_highscores(game_mode);
        EXPECT_EQ(table_bytes(highscores_normal), normal);
    }
    game_mode = MODE_EXTENDED;
    sort_highscores(game_mode);
    EXPECT_EQ(table_bytes(highscores_normal), normal);
    EXPECT_EQ(highscores_extended[0].score, 9);
    EXPECT_EQ(highscores_extended[9].score, 0);
}

TEST_F(HighscoreFiles, InterruptedWriteLeavesTheOldFileWhole)
{
    load_highscores();
    save_highscores();
    const std::string before = folder.read("tessel/scoresn.dat");

    // A child that can write no more than 100 bytes stands in for a card that
    // fills up or loses power part-way through the write.
    pid_t child = fork();
    if (child == 0) {
        // Going over the file size limit raises SIGXFSZ, which would kill the child. Ignored, it
        // lets the write fail with an error that replace_file can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = {100, 100};
        setrlimit(RLIMIT_FSIZE, &small);
        set_entry(highscores_normal[0], "LOST", 99999);
        // Exit status 0 means that replace_file returned false, as it should here. _exit ends the
        // child without running the destructors and exit handlers it shares with the parent.
        _exit(replace_file("tessel/scoresn.dat", highscores_normal, sizeof(HighscoreTable)) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must be reported as failed";
    EXPECT_EQ(folder.read("tessel/scoresn.dat"), before);
    EXPECT_TRUE(folder.temporaries_of("tessel/scoresn.dat").empty());
}

TEST_F(HighscoreFiles, AFolderWhereTheTemporaryGoesNoLongerBlocksTheSave)
{
    load_highscores();
    save_highscores();
    std::filesystem::create_directory(folder.data() / "scorese.dat.new");
    set_entry(highscores_extended[0], "KEPT", 99999);
    EXPECT_TRUE(replace_file("tessel/scorese.dat", highscores_extended, sizeof(HighscoreTable)));
    EXPECT_EQ(folder.read("tessel/scorese.dat"),
              std::string(reinterpret_cast<const char *>(highscores_extended), sizeof(HighscoreTable)));
    EXPECT_TRUE(std::filesystem::is_directory(folder.data() / "scorese.dat.new")) << "what was there stays";
}
