// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The safe save beside another copy of the game and after a kill: two
// copies saving one file never tear it and never fail because of each
// other, the last to finish wins, and what a killed save left is cleared
// without touching a save still in progress.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform_files.h"
#include "harness/data_folder.h"
#include "store/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *SHARED = "tessel/shared.dat";
constexpr std::size_t SHARED_SIZE = 32 * 1024;

// Save `number` of a copy: its letter and number at both ends, the letter
// between, so a file put together from two saves shows.
std::string save_text(char copy, int number)
{
    char mark[16];
    std::snprintf(mark, sizeof mark, "%c%05d\n", copy, number);
    std::string text(SHARED_SIZE, copy);
    text.replace(0, 7, mark);
    text.replace(SHARED_SIZE - 7, 7, mark);
    return text;
}

// The number of the save `text` is, whole; -1 when it is not one save whole.
int whole_save(const std::string &text)
{
    if (text.size() != SHARED_SIZE || text.compare(0, 7, text, SHARED_SIZE - 7, 7) != 0)
        return -1;
    const char copy = text[0];
    if (std::count(text.begin() + 7, text.end() - 7, copy) != static_cast<long>(SHARED_SIZE - 14))
        return -1;
    return std::stoi(text.substr(1, 5));
}

}  // namespace

TEST(SafeSave, TwoCopiesSavingOneFileNeverTearItAndTheLastWins)
{
    harness::DataFolder folder;
    constexpr int SAVES = 300;
    ASSERT_TRUE(replace_file(SHARED, save_text('Z', 0).data(), SHARED_SIZE));
    std::vector<pid_t> copies;
    for (char copy : {'A', 'B'}) {
        const pid_t child = fork();
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < SAVES; ++i) {
                const std::string text = save_text(copy, i);
                failed += !replace_file(SHARED, text.data(), text.size());
            }
            _exit(std::min(failed, 100));
        }
        ASSERT_GT(child, 0);
        copies.push_back(child);
    }
    // A third reader looks at the file all the while.
    int reads = 0, torn = 0, running = 2;
    std::vector<int> failed;
    while (running > 0) {
        ++reads;
        torn += whole_save(folder.read(SHARED)) < 0;
        for (pid_t &copy : copies) {
            int status = 0;
            if (copy > 0 && waitpid(copy, &status, WNOHANG) == copy) {
                failed.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                copy = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(failed, (std::vector<int>{0, 0})) << "saves reported as failed, per copy";
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    // The copy that finished last renamed last: its last save is the file.
    EXPECT_EQ(whole_save(folder.read(SHARED)), SAVES - 1);
    EXPECT_TRUE(folder.temporaries_of(SHARED).empty());
}

TEST(SafeSave, WhatAKilledSaveLeftIsClearedButNotASaveInProgress)
{
    harness::DataFolder folder;
    folder.write("tessel/settings.dat.new", "killed");
    folder.write("tessel/settings.dat.new-1a2b3c", "killed too");
    folder.write("tessel/settings.dat.newer", "the player's own");
    fs::create_symlink("/dev/null", "tessel/settings.dat.new-link");
    // Another copy of the game, part-way through its own save.
    const int in_progress = create_new_file("tessel/settings.dat.new-2copy");
    ASSERT_GE(in_progress, 0);

    ASSERT_TRUE(replace_file("tessel/settings.dat", "12", 2));
    std::vector<std::string> left = folder.temporaries_of("tessel/settings.dat");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"settings.dat.new-2copy", "settings.dat.new-link"}));
    EXPECT_EQ(folder.read("tessel/settings.dat.newer"), "the player's own");
    EXPECT_EQ(folder.read("tessel/settings.dat"), "12");

    // Once that copy is gone (killed before its rename), the next save clears it.
    close(in_progress);
    ASSERT_TRUE(replace_file("tessel/settings.dat", "34", 2));
    EXPECT_EQ(folder.temporaries_of("tessel/settings.dat"), std::vector<std::string>{"settings.dat.new-link"});
}
