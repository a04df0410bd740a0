// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "program/replay_start.h"

#include <cstdio>
#include <string>

#include "core/app.h"
#include "core/assets.h"
#include "game/watching.h"
#include "music/playback.h"
#include "program/loading.h"
#include "program/shutdown.h"
#include "store/replay_file.h"
#include "store/settings.h"
#include "store/window_file.h"

namespace {

int report(const char *path, const Replay &replay, const WatchResult &watched)
{
    std::printf("%s\n", replay_end_text(watched.reached).c_str());
    std::fflush(stdout);
    switch (watched.how) {
    case Watched::REACHED_END:
        return REPLAY_REACHED_END;
    case Watched::DIFFERS:
        std::fprintf(stderr, "tessel: %s: the game differs at frame %d: %s\n", path, watched.frame,
                     watched.what.c_str());
        return REPLAY_DIFFERS;
    case Watched::STOPPED:
    case Watched::CLOSED:
        break;
    }
    std::fprintf(stderr, "tessel: %s: stopped at frame %d of %d\n", path, watched.frame, replay.end.frame);
    return REPLAY_STOPPED;
}

}  // namespace

int run_replay_file(const char *path, bool with_window)
{
    // Read first: a damaged or foreign file costs no window.
    Replay replay;
    std::string error;
    if (!load_replay(path, replay, error)) {
        std::fprintf(stderr, "tessel: %s is no replay this game can play: %s\n", path, error.c_str());
        return REPLAY_UNREADABLE;
    }
    // Nothing is written: the save folder is read when it is there (the
    // window, the settings, the playlist) and needs not be.
    missing_asset_status = REPLAY_CANNOT_START;
    if (!with_window)
        use_no_window();
    // The window as the player keeps it, but a change of it (F11) is not saved.
    if (!start_sdl(with_window ? load_window_choice() : WindowChoice{}))
        return REPLAY_CANNOT_START;
    load_assets_for_replay();
    if (with_window) {
        hint_at_the_keyboard();
        start_frame_pacing();
        if (settings.music_enabled == 1)
            play_next_track();
    } else {
        settings.music_enabled = 0;
        frame_pacing = false;
    }
    const WatchResult watched = watch_replay(replay, WatchStop::ESCAPE, with_window ? "REPLAY" : nullptr);
    const int status = report(path, replay, watched);
    // Ends as the game ends: the sound and what the game holds are let go,
    // the window goes with the process (closing the display by hand loses
    // a few bytes in the X library that leak checks count against us).
    release_everything();
    return status;
}
