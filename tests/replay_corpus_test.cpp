// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The replay corpus (tests/replays/, recorded from scripted play by
// tools/record_replays.sh): every replay plays to the end it recorded, so a
// change in how the game plays shows as the named replays it breaks. Runs in
// every build the test command makes, the ARM one under qemu too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/watching.h"
#include "game/state.h"
#include "screens_support.h"
#include "store/replay_file.h"

namespace {

struct CorpusCase {
    const char *name;  // tests/replays/<name>.txt
    int frame, score, collected, match_result;
};

// What each game covers is noted in its file; the ends are the recorded ones,
// written here too so a file recorded anew cannot pass by moving its own end.
const CorpusCase CORPUS[] = {
    {"normal-every-circle", 1957, 1425, 39, 0},
    {"normal-every-edge", 531, 0, 0, 0},
    {"normal-pause-resume", 595, 600, 17, 0},
    {"normal-restless-keys", 725, 100, 3, 0},
    {"normal-pad-buttons", 521, 25, 1, 0},
    {"normal-fast-speeds", 293, 150, 5, 0},
    {"extended-every-power-up", 1418, 2350, 45, 0},
    {"extended-pause-quit", 162, 475, 19, 0},
    {"extended-restless-keys", 1008, 0, 0, 0},
    {"extended-stick", 261, 0, 0, 0},
    {"two-player-draw", 137, 0, 0, 4},
    {"two-player-loss", 390, 0, 0, 2},
    // Kept as version 1 wrote them, where a play frame with keys held and no
    // event was a stick push: read and played as they always were.
    {"version-1/normal-restless-keys", 725, 100, 3, 0},
    {"version-1/normal-pad-buttons", 521, 25, 1, 0},
    {"version-1/two-player-loss", 390, 0, 0, 2},
};

// Named by its file in test names and failures.
void PrintTo(const CorpusCase &c, std::ostream *out) { *out << c.name; }

class ReplayCorpus : public ScreenTest, public ::testing::WithParamInterface<CorpusCase> {};

}  // namespace

TEST_P(ReplayCorpus, PlaysToItsRecordedEnd)
{
    const CorpusCase &c = GetParam();
    const std::string path = std::string(TESSEL_SOURCE_DIR) + "/tests/replays/" + c.name + ".txt";
    Replay replay;
    std::string error;
    ASSERT_TRUE(load_replay(path.c_str(), replay, error)) << path << ": " << error;
    EXPECT_EQ(replay.end.frame, c.frame);
    EXPECT_EQ(replay.end.score, c.score);
    EXPECT_EQ(replay.end.collected, c.collected);
    EXPECT_EQ(replay.end.match_result, c.match_result);

    // As an earlier game of the run can leave them: evil ridadiz's marks on
    // every entry, which no game start wipes.
    for (Square &sq : ridadiz)
        sq.prior_type = 1;
    const WatchResult watched = watch_replay(replay, WatchStop::ESCAPE, nullptr);
    EXPECT_EQ(int(watched.how), int(Watched::REACHED_END))
        << c.name << " parts from its recording at frame " << watched.frame << ": " << watched.what;
    EXPECT_EQ(replay_end_text(watched.reached), replay_end_text(replay.end));
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayCorpus, ::testing::ValuesIn(CORPUS),
                         [](const ::testing::TestParamInfo<CorpusCase> &info) {
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (ch == '-' || ch == '/')
                                     ch = '_';
                             return name;
                         });
