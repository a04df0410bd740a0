// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A handheld is switched off whenever its player likes, and its card fills up.
// Whatever happens part-way through a save, every file the game keeps must be
// either the old one or the new one, whole, and load as such.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/data_folders.h"
#include "game/replay.h"
#include "harness/fixture.h"
#include "music/library.h"
#include "storage_faults.h"
#include "store/highscores.h"
#include "store/replay_file.h"
#include "store/settings.h"

namespace {

using namespace storage_faults;

// One kind of save: the files it writes, a way to put the game in an old (0)
// or new (1) state, the save itself, and what each file gives once loaded.
struct Save {
    const char *name;
    std::vector<std::string> files;
    void (*set_state)(int version);
    bool (*save)();                     // false when the save reports a failure
    std::vector<std::string> (*load)();  // one description per file
};

std::string bytes_of(const void *data, std::size_t size)
{
    return std::string(static_cast<const char *>(data), size);
}

const Save SAVES[] = {
    {"settings",
     {"tessel/settings.dat"},
     [](int version) {
         settings = DEFAULT_SETTINGS;
         settings.volume_level = version ? 3 : 8;
         settings.default_speed = version ? 7 : 2;
         settings.library_scanned = 1;
     },
     [] { return bool(save_settings()); },
     [] {
         std::memset(&settings, 0xee, sizeof settings);
         load_settings();
         return std::vector<std::string>{bytes_of(&settings, sizeof settings)};
     }},
    {"highscores",
     {"tessel/scoresn.dat", "tessel/scorese.dat", "tessel/scoresm.dat"},
     [](int version) {
         HighscoreEntry *tables[] = {highscores_normal, highscores_extended, highscores_spare};
         for (int t = 0; t < 3; ++t)
             for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
                 HighscoreEntry &e = tables[t][i];
                 std::memset(&e, 0, sizeof e);
                 std::snprintf(e.name, NAME_FIELD, "%s%d", version ? "NEW" : "OLD", i);
                 e.score = (version ? 5000 : 900) - 10 * i + t;
                 e.ridadiz_count = i;
             }
     },
     [] { return bool(save_highscores()); },
     [] {
         std::memset(highscores_normal, 0xee, sizeof(HighscoreTable));
         std::memset(highscores_extended, 0xee, sizeof(HighscoreTable));
         std::memset(highscores_spare, 0xee, sizeof(HighscoreTable));
         load_highscores();
         return std::vector<std::string>{bytes_of(highscores_normal, sizeof(HighscoreTable)),
                                         bytes_of(highscores_extended, sizeof(HighscoreTable)),
                                         bytes_of(highscores_spare, sizeof(HighscoreTable))};
     }},
    {"playlist",
     {"tessel/playlist.m3u"},
     [](int version) {
         playlist_count = 0;
         for (int i = 0; i < (version ? 3 : 2); ++i)
             add_playlist_entry(((version ? "/card/new/" : "/card/old/") + std::to_string(i) + ".ogg").c_str());
     },
     [] { return bool(write_playlist()); },
     [] {
         playlist_count = 0;
         read_playlist();
         std::string paths;
         for (int i = 0; i < playlist_count; ++i)
             paths += std::string(playlist[i].path) + "\n";
         return std::vector<std::string>{paths};
     }},
    {"replay",
     {"tessel/replays/last.txt"},
     [](int version) {
         last_replay = Replay{};
         last_replay.setup.seed = version ? 0x0e1e1e1e : 0x01d01d01;
         last_replay.frames.resize(version ? 40 : 20);
         last_replay.end.frame = static_cast<int>(last_replay.frames.size());
     },
     [] { return bool(save_last_replay()); },
     [] {
         Replay read;
         std::string error;
         load_replay(save_path(LAST_REPLAY_FILE_NAME), read, error);
         return std::vector<std::string>{replay_text(read) + error};
     }},
};

struct Fault {
    Step step;
    Effect effect;
    int occurrence;  // which file of a save with several
    std::size_t bytes_through;
    int error;
};

const Fault FAULTS[] = {
    {STEP_WRITE, CUT, 1, 0, 0},
    {STEP_WRITE, CUT, 1, 6, 0},
    {STEP_WRITE, FAIL, 1, 6, ENOSPC},
    {STEP_WRITE, FAIL, 1, 0, ENOSPC},
    {STEP_FLUSH, FAIL, 1, 0, ENOSPC},
    {STEP_SYNC, FAIL, 1, 0, EIO},
    {STEP_SYNC, CUT, 1, 0, 0},
    {STEP_CLOSE, FAIL, 1, 0, ENOSPC},
    {STEP_CLOSE, CUT, 1, 0, 0},
    {STEP_RENAME, FAIL, 1, 0, EIO},
    {STEP_RENAME, CUT, 1, 0, 0},
    {STEP_AFTER_RENAME, CUT, 1, 0, 0},
    {STEP_WRITE, CUT, 2, 6, 0},   // between two files of one save
    {STEP_WRITE, FAIL, 2, 6, ENOSPC},
};

struct Versions {
    std::vector<std::string> bytes;   // per file, as stored
    std::vector<std::string> loaded;  // per file, as loaded
};

class PowerCut : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override { harness::boot_sdl(); }
    void TearDown() override { disarm(); }

    Versions saved(const Save &save, int version)
    {
        save.set_state(version);
        EXPECT_TRUE(save.save());
        Versions v;
        for (const std::string &file : save.files)
            v.bytes.push_back(folder.read(file));
        v.loaded = save.load();
        return v;
    }

    harness::DataFolder folder;
};

}  // namespace

TEST_P(PowerCut, EveryFileStaysOldOrNewAndLoads)
{
    const Save &save = SAVES[std::get<0>(GetParam())];
    const Fault &fault = FAULTS[std::get<1>(GetParam())];
    const Versions now = saved(save, 1);
    const Versions before = saved(save, 0);

    save.set_state(1);
    if (fault.effect == CUT) {
        const pid_t child = fork();
        if (child == 0) {
            arm(fault.step, fault.effect, fault.occurrence, fault.bytes_through, fault.error);
            save.save();
            _exit(0);  // the power stayed on: the fault never struck
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), CUT_STATUS) << "the cut never happened";
        if (fault.step != STEP_AFTER_RENAME) {
            EXPECT_TRUE(folder.exists(save.files[fault.occurrence - 1] + ".new")) << "a cut leaves its temporary";
        }
    } else {
        arm(fault.step, fault.effect, fault.occurrence, fault.bytes_through, fault.error);
        const bool reported = save.save();
        disarm();
        EXPECT_FALSE(reported) << "a failed save must not be reported as done";
        EXPECT_TRUE(folder.temporaries_of(save.files[fault.occurrence - 1]).empty());
    }

    // The struck file is the old one, unless the new one had already taken its
    // place; files before it were saved, files after it were not (a cut) or
    // may have been (a failure), but always whole.
    const std::vector<std::string> loaded = save.load();
    for (std::size_t i = 0; i < save.files.size(); ++i) {
        SCOPED_TRACE(save.files[i]);
        const std::string bytes = folder.read(save.files[i]);
        const int struck = fault.occurrence - 1;
        if (static_cast<int>(i) == struck) {
            EXPECT_EQ(bytes, fault.step == STEP_AFTER_RENAME ? now.bytes[i] : before.bytes[i]);
        } else if (static_cast<int>(i) < struck) {
            EXPECT_EQ(bytes, now.bytes[i]);
        } else if (fault.effect == CUT) {
            EXPECT_EQ(bytes, before.bytes[i]);
        }
        ASSERT_TRUE(bytes == before.bytes[i] || bytes == now.bytes[i]) << "a file mixes old and new";
        EXPECT_EQ(loaded[i], bytes == now.bytes[i] ? now.loaded[i] : before.loaded[i]);
    }

    // Once the power is back or the card has room, the next save goes through,
    // whatever the interrupted one left behind, and clears what a cut left.
    save.set_state(1);
    EXPECT_TRUE(save.save());
    EXPECT_EQ(save.load(), now.loaded);
    for (const std::string &file : save.files)
        EXPECT_TRUE(folder.temporaries_of(file).empty()) << file;
}

// Every fault under every save, but a fault in a later file only where a save
// writes several.
std::vector<std::tuple<int, int>> save_fault_pairs()
{
    std::vector<std::tuple<int, int>> pairs;
    for (int s = 0; s < static_cast<int>(std::size(SAVES)); ++s)
        for (int f = 0; f < static_cast<int>(std::size(FAULTS)); ++f)
            if (FAULTS[f].occurrence <= static_cast<int>(SAVES[s].files.size()))
                pairs.emplace_back(s, f);
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PowerCut, ::testing::ValuesIn(save_fault_pairs()),
    [](const ::testing::TestParamInfo<std::tuple<int, int>> &info) {
        const Fault &f = FAULTS[std::get<1>(info.param)];
        return std::string(SAVES[std::get<0>(info.param)].name) + "_" + step_name(f.step) + "_" +
               (f.effect == CUT ? "cut" : "fails") + "_file" + std::to_string(f.occurrence) +
               (f.bytes_through ? "_partway" : "");
    });
