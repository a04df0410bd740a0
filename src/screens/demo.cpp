// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/demo.h"

#include <cstdio>
#include <string>

#include "core/data_folders.h"
#include "game/replay.h"
#include "store/replay_file.h"

namespace {

// The better of the tables' best games that can be read: the one with the
// higher score, the normal game's on a tie.
bool best_stored_game(Replay &best)
{
    bool found = false;
    Replay replay;
    std::string error;
    for (int mode = 1; mode <= 2; ++mode)
        if (load_replay(best_replay_file(mode), replay, error) && (!found || replay.end.score > best.end.score)) {
            best = std::move(replay);
            found = true;
        }
    return found;
}

}  // namespace

void run_demo()
{
    Replay replay;
    std::string error;
    if (!best_stored_game(replay) && !load_replay(data_path(SHIPPED_DEMO_FILE_NAME).c_str(), replay, error))
        return;
    const WatchResult watched = watch_replay(replay, WatchStop::ANY_INPUT, "DEMO");
    // Worth a line for whoever looks after the game: a demo that no longer
    // plays as recorded was made by a game that played differently.
    if (watched.how == Watched::DIFFERS)
        std::fprintf(stderr, "Tessel: the demo stopped at frame %d: %s\n", watched.frame, watched.what.c_str());
}
