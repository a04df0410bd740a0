// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/watching.h"

#include "core/app.h"
#include "core/frame_input.h"
#include "core/random.h"
#include "game/game_check.h"
#include "game/game_loop.h"
#include "game/game_setup.h"

namespace {

// A non-null replay marks a watch in progress. next and next_options are cursors into the
// recording's two lists, and both only move forward.
struct Watch {
    const Replay *replay = nullptr;
    WatchStop stop = WatchStop::ESCAPE;
    const char *label = nullptr;
    std::size_t next = 0;          // frames fed so far
    std::size_t next_options = 0;  // options visits applied so far
    bool over = false;
    // The recording's window was closed here: play unwinds as it did then,
    // while the program goes on.
    bool closed_when_recorded = false;
    WatchResult result{};
};

Watch watch;

// Play and its pause menu unwind once it is over (play_must_stop).
void end_watch(Watched how, int frame, const std::string &what = "")
{
    // The first verdict stands against later calls. A watch stopped after 40 of 100 frames still
    // goes through judge_end, which finds the recording unfinished, and that must not turn STOPPED
    // into DIFFERS.
    if (watch.over)
        return;
    watch.over = true;
    watch.result.how = how;
    watch.result.frame = frame;
    watch.result.what = what;
}

bool stops_watching(const FrameInput &live)
{
    if (watch.stop == WatchStop::ESCAPE)
        return (live.down & ESCAPE_KEY) != 0;
    return live.event != INPUT_NONE && live.event != INPUT_OTHER;
}

// The state the last frame fed left against the one recorded for it.
bool agrees_so_far()
{
    // A frame's check can only be compared once the next input is asked for, the moment at which
    // recording took it too. With 3 frames fed, the state now is held against frames[2]; before
    // the first frame there is nothing to compare.
    const std::size_t done = watch.next;
    if (done == 0 || game_check() == watch.replay->frames[done - 1].check)
        return true;
    end_watch(Watched::DIFFERS, static_cast<int>(done),
              "the game's state after frame " + std::to_string(done) + " is not the one recorded");
    return false;
}

// A recorded options visit that should have come by now and did not.
bool options_missed()
{
    const std::vector<ReplayOptions> &options = watch.replay->options;
    // A visit recorded after frame 5 is still in time while 5 frames have been fed, and is missed
    // once the count is 6.
    if (watch.next_options >= options.size() ||
        options[watch.next_options].after_frame >= static_cast<int>(watch.next))
        return false;
    const int frame = options[watch.next_options].after_frame;
    end_watch(Watched::DIFFERS, frame,
              "OPTIONS was chosen in frame " + std::to_string(frame) + " when recorded, not now");
    return true;
}

// Hands play the next recorded input in place of the live one. Once the watch is over, or as soon
// as a test here ends it, play gets an empty input that keeps only the live device, until it reads
// play_must_stop and unwinds.
FrameInput next_frame(const FrameInput &live, PumpRules rules)
{
    FrameInput nothing{};
    nothing.event_control = NO_CONTROL;
    nothing.device = live.device;
    if (watch.over)
        return nothing;
    // Tested before stops_watching, which under ANY_INPUT would count the close as an ordinary
    // stop; watch_replay then would not pass it on to quit_requested.
    if (live.event == INPUT_CLOSE) {
        end_watch(Watched::CLOSED, static_cast<int>(watch.next));
        return nothing;
    }
    if (stops_watching(live)) {
        end_watch(Watched::STOPPED, static_cast<int>(watch.next));
        return nothing;
    }
    if (!agrees_so_far() || options_missed())
        return nothing;
    const std::vector<ReplayFrame> &frames = watch.replay->frames;
    const int number = static_cast<int>(watch.next) + 1;
    if (watch.next >= frames.size()) {
        end_watch(Watched::DIFFERS, number,
                  "the recording ends at frame " + std::to_string(frames.size()) + " but the game goes on");
        return nothing;
    }
    const ReplayFrame &f = frames[watch.next];
    if (f.rules != rules) {
        end_watch(Watched::DIFFERS, number,
                  "frame " + std::to_string(number) + " was taken by " +
                      (f.rules == PumpRules::GAME ? "play" : "the pause menu") + " when recorded, by " +
                      (rules == PumpRules::GAME ? "play" : "the pause menu") + " now");
        return nothing;
    }
    // Counted before the frame is played, so an OPTIONS visit during it sees the same number that
    // recording stored in after_frame.
    ++watch.next;
    // Leaves watch.over unset, so the end reached is still judged against the recorded one.
    if (f.input.event == INPUT_CLOSE)
        watch.closed_when_recorded = true;
    return f.input;
}

// How the game ended against how it was recorded, once play is over.
void judge_end()
{
    const Replay &r = *watch.replay;
    const int last = static_cast<int>(watch.next);
    // No further input is asked for after the last frame, so its check is compared here.
    if (!agrees_so_far())
        return;
    if (watch.next < r.frames.size()) {
        end_watch(Watched::DIFFERS, last,
                  "the game ended at frame " + std::to_string(last) + " but the recording goes on to frame " +
                      std::to_string(r.frames.size()));
        return;
    }
    const ReplayEnd reached = game_end(last);
    const ReplayEnd &e = r.end;
    if (reached.frame != e.frame || reached.score != e.score || reached.collected != e.collected ||
        reached.match_result != e.match_result || reached.random_state != e.random_state) {
        end_watch(Watched::DIFFERS, last, "the game ended, but not as recorded");
        return;
    }
    watch.over = true;
    watch.result.how = Watched::REACHED_END;
    watch.result.frame = last;
}

}  // namespace

void apply_watched_options()
{
    const std::vector<ReplayOptions> &options = watch.replay->options;
    const int frame = static_cast<int>(watch.next);
    if (watch.next_options >= options.size() || options[watch.next_options].after_frame != frame) {
        end_watch(Watched::DIFFERS, frame,
                  "OPTIONS was chosen in frame " + std::to_string(frame) + ", not when recorded");
        return;
    }
    // The cursor moves on with each visit, so two visits recorded in the same frame are applied in
    // their order.
    const ReplayOptions &o = options[watch.next_options++];
    set_speeds(o.speeds);
    if (o.closed)
        watch.closed_when_recorded = true;
}

WatchResult watch_replay(const Replay &replay, WatchStop stop, const char *label)
{
    // The player's own setup and random state are read before the replay's setup replaces them.
    // The replay is held by pointer, not copied, so it must stay unchanged until this returns.
    const GameSetup own = read_game_setup();
    const Uint64 own_random = random_state;

    watch = Watch{};
    watch.replay = &replay;
    watch.stop = stop;
    watch.label = label;
    apply_game_setup(replay.setup);
    feed_frame_input(next_frame);
    run_game();
    stop_feeding_frame_input();
    judge_end();
    WatchResult result = watch.result;
    // The end is read while the watched game's state is still in place; restoring the player's
    // setup below would disturb it.
    result.reached = game_end(static_cast<int>(watch.next));

    watch = Watch{};
    apply_game_setup(own);
    // Restored after apply_game_setup, so whatever that call does to the random state cannot last.
    random_state = own_random;
    // Only a live close ends the program. A close that came from the recording ends just the
    // watched game.
    if (result.how == Watched::CLOSED)
        quit_requested = 1;
    return result;
}

const char *watched_label()
{
    return watch.replay ? watch.label : nullptr;
}

bool watching_replay()
{
    return watch.replay != nullptr;
}

bool play_must_stop()
{
    return quit_requested || watch.over || watch.closed_when_recorded;
}
