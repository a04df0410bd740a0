// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// tessel/player.txt, the music player's preferences: read with defaults for
// anything missing or damaged, written whole and safely.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "harness/data_folder.h"
#include "storage_faults.h"
#include "store/player_file.h"

TEST(PlayerPrefs, TheFileGivesShuffleAndAnythingElseGivesTheDefault)
{
    struct Case { const char *name; std::string bytes; bool shuffle; };
    // Lines are judged one by one and the last valid one wins: 1 then 0 gives false, but 1 then 2
    // gives true, because the 2 is passed over and the 1 stands. The binary row gives its length
    // of 6, since its leading zero byte would otherwise end the string at once. In the last row
    // the setting starts at byte 301, after 300 x's and a line end.
    const Case cases[] = {
        {"on", "shuffle=1\n", true},
        {"off", "shuffle=0\n", false},
        {"carriage return", "shuffle=1\r\n", true},
        {"no line end", "shuffle=1", true},
        {"among others", "scale=3\nshuffle=1\nvolume=7\n", true},
        {"the last line counts", "shuffle=1\nshuffle=0\n", false},
        {"a bad line after a good one", "shuffle=1\nshuffle=2\n", true},
        {"out of range", "shuffle=2\n", false},
        {"no value", "shuffle=\n", false},
        {"spaces", "shuffle = 1\n", false},
        {"upper case", "SHUFFLE=1\n", false},
        {"a sign", "shuffle=+1\n", false},
        {"empty", "", false},
        {"binary", std::string("\0\xff\xfe=\x01\n", 6), false},
        {"beyond what is read", std::string(300, 'x') + "\nshuffle=1\n", false},
    };
    harness::DataFolder folder;
    for (const Case &c : cases) {
        folder.write("tessel/player.txt", c.bytes);
        EXPECT_EQ(load_player_prefs().shuffle, c.shuffle) << c.name;
    }
    // The last row left a file behind; it has to go for the next check to see the defaults of a
    // missing file.
    std::remove("tessel/player.txt");
    EXPECT_FALSE(load_player_prefs().shuffle) << "no file";
}

TEST(PlayerPrefs, SavingWritesTheFileWholeAndAFailureKeepsTheOldOne)
{
    harness::DataFolder folder;
    // False comes last on purpose: it leaves "shuffle=0" on disk, which the failed save of true
    // below must not disturb.
    for (bool shuffle : {true, false}) {
        PlayerPrefs prefs;
        prefs.shuffle = shuffle;
        ASSERT_TRUE(save_player_prefs(prefs));
        EXPECT_EQ(folder.read("tessel/player.txt"), shuffle ? "shuffle=1\n" : "shuffle=0\n");
        EXPECT_EQ(load_player_prefs().shuffle, shuffle);
    }
    PlayerPrefs on;
    on.shuffle = true;
    // Fails the save at its rename, the step that would put the new text in the old file's place,
    // so the old bytes must still be there afterwards.
    storage_faults::arm(storage_faults::STEP_RENAME, storage_faults::FAIL, 1, 0, EROFS);
    testing::internal::CaptureStderr();
    const SaveResult result = save_player_prefs(on);
    testing::internal::GetCapturedStderr();
    // Disarmed before the checks, so that the fault cannot outlast the one save it is meant for.
    storage_faults::disarm();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, EROFS);
    EXPECT_EQ(folder.read("tessel/player.txt"), "shuffle=0\n");
}
