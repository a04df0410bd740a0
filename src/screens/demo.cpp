// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/demo.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/data_folders.h"
#include "game/watching.h"
#include "store/highscores.h"
#include "store/replay_file.h"

namespace {

// A replay that did not reach its recorded end in a demo of this run, known
// by its seed and end: passed over until the program ends. A new best game
// in the same file is another replay, and is shown.
struct Known {
    Uint32 seed;
    int frame;
    Uint64 random_state;
};

std::vector<Known> failed_replays;

bool failed_before(const Replay &replay)
{
    for (const Known &k : failed_replays)
        if (k.seed == replay.setup.seed && k.frame == replay.end.frame && k.random_state == replay.end.random_state)
            return true;
    return false;
}

// A table's best game counts only while the table holds it: a power cut
// between the two saves, or a reset whose removal did not reach the card,
// can leave a file the table knows nothing of.
bool table_holds(int mode, const ReplayEnd &end)
{
    const HighscoreEntry *table = table_for_mode(mode);
    for (int i = 0; table && i < HIGHSCORE_ENTRIES; ++i)
        if (table[i].score == end.score && table[i].ridadiz_count == end.collected)
            return true;
    return false;
}

// What the demo may show, best first: the tables' best games, the higher
// score first (the normal game's on a tie), then the shipped demo. Named by
// their files, so no more than one replay is held at a time.
std::vector<std::string> demo_files()
{
    struct Stored { const char *file; int score; };
    std::vector<Stored> stored;
    Replay replay;
    std::string error;
    for (int mode = 1; mode <= 2; ++mode) {
        const char *file = best_replay_file(mode);
        if (load_replay(file, replay, error) && replay.setup.mode == mode && table_holds(mode, replay.end))
            stored.push_back({file, replay.end.score});
    }
    if (stored.size() == 2 && stored[1].score > stored[0].score)
        std::swap(stored[0], stored[1]);
    std::vector<std::string> files;
    for (const Stored &s : stored)
        files.push_back(s.file);
    files.push_back(data_path(SHIPPED_DEMO_FILE_NAME));
    return files;
}

}  // namespace

void run_demo()
{
    Replay replay;
    std::string error;
    for (const std::string &file : demo_files()) {
        if (!load_replay(file.c_str(), replay, error) || failed_before(replay))
            continue;
        const WatchResult watched = watch_replay(replay, WatchStop::ANY_INPUT, "DEMO");
        if (watched.how != Watched::DIFFERS)
            return;
        // Made by a game that played differently: worth a line for whoever
        // looks after the game, and the next replay takes over. The file stays.
        std::fprintf(stderr, "Tessel: the demo stopped at frame %d: %s\n", watched.frame, watched.what.c_str());
        failed_replays.push_back({replay.setup.seed, replay.end.frame, replay.end.random_state});
    }
}

void forget_failed_demos()
{
    failed_replays.clear();
}
