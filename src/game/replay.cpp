// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/replay.h"

#include "core/app.h"
#include "core/data_folders.h"
#include "core/frame_input.h"
#include "game/game_check.h"
#include "game/game_loop.h"
#include "game/game_setup.h"
#include "game/watching.h"

Replay last_replay;

namespace {

// Ten minutes of frames are kept ready, so recording allocates nothing in
// an ordinary game; a longer one grows the list, which the next game gives
// back.
constexpr std::size_t FRAMES_KEPT_READY = 10 * 60 * 30;
// Visits to OPTIONS from the pause menu kept ready, the same way.
constexpr std::size_t OPTIONS_KEPT_READY = 64;

bool too_long = false;

void keep_frame(const FrameInput &in, PumpRules rules)
{
    std::vector<ReplayFrame> &frames = last_replay.frames;
    // The frame before is over once the next one takes its input.
    if (!frames.empty())
        frames.back().check = game_check();
    if (frames.size() >= static_cast<std::size_t>(MAX_REPLAY_FRAMES)) {
        too_long = true;
        return;
    }
    frames.push_back({in, rules, 0});
}

void start_recording(const GameSetup &setup)
{
    Replay &r = last_replay;
    if (r.frames.capacity() > FRAMES_KEPT_READY)
        std::vector<ReplayFrame>().swap(r.frames);
    r.frames.clear();
    r.frames.reserve(FRAMES_KEPT_READY);
    if (r.options.capacity() > OPTIONS_KEPT_READY)
        std::vector<ReplayOptions>().swap(r.options);
    r.options.clear();
    r.options.reserve(OPTIONS_KEPT_READY);
    r.setup = setup;
    too_long = false;
}

}  // namespace

bool play_recorded_game(const GameSetup &setup)
{
    start_recording(setup);
    apply_game_setup(setup);
    frame_input_taken = keep_frame;
    run_game();
    frame_input_taken = nullptr;
    std::vector<ReplayFrame> &frames = last_replay.frames;
    if (!frames.empty() && !too_long)
        frames.back().check = game_check();
    last_replay.end = game_end(static_cast<int>(frames.size()));
    return !too_long;
}

SaveResult save_last_replay()
{
    return save_replay(save_path(LAST_REPLAY_FILE_NAME), last_replay);
}

SaveResult save_best_replay(int mode)
{
    // A game too long to keep whole leaves the best game before it in place.
    const char *file = best_replay_file(mode);
    return file && !too_long ? save_replay(file, last_replay) : SaveResult{nullptr, 0};
}

void visit_options_in_game(void (*run_options)())
{
    if (watching_replay()) {
        apply_watched_options();
        return;
    }
    // The visit itself is no part of the game: its frames are not kept.
    void (*recording)(const FrameInput &, PumpRules) = frame_input_taken;
    frame_input_taken = nullptr;
    run_options();
    frame_input_taken = recording;
    if (!recording || last_replay.frames.empty())
        return;
    ReplayOptions o{};
    o.after_frame = static_cast<int>(last_replay.frames.size());
    speeds_of_settings(o.speeds);
    o.closed = quit_requested != 0;
    last_replay.options.push_back(o);
}
