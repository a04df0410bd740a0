// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/replay.h"

#include "core/app.h"
#include "core/data_folders.h"
#include "core/frame_input.h"
#include "core/random.h"
#include "game/game_loop.h"
#include "game/state.h"
#include "store/settings.h"

Replay last_replay;

namespace {

// Ten minutes of frames are kept ready, so recording allocates nothing in
// an ordinary game; a longer one grows the list, which the next game gives
// back.
constexpr std::size_t FRAMES_KEPT_READY = 10 * 60 * 30;
// Visits to OPTIONS from the pause menu kept ready, the same way.
constexpr std::size_t OPTIONS_KEPT_READY = 64;

// ---- the check ----------------------------------------------------------------

// FNV-1a over 32-bit values taken byte by byte in one order, so the check is
// the same on every machine.
struct Check {
    Uint32 hash = 2166136261u;
    void add(Uint32 value)
    {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xff;
            hash *= 16777619u;
        }
    }
    void add(int value) { add(static_cast<Uint32>(value)); }
    void add(Uint64 value)
    {
        add(static_cast<Uint32>(value));
        add(static_cast<Uint32>(value >> 32));
    }
};

void speeds_of_settings(Uint8 *speeds)
{
    const Uint8 from[REPLAY_SPEEDS] = {settings.default_speed, settings.button_x_speed,
                                       settings.button_b_speed, settings.button_y_speed,
                                       settings.p1_fast_speed, settings.p2_fast_speed};
    for (int i = 0; i < REPLAY_SPEEDS; ++i)
        speeds[i] = from[i];
}

void set_speeds(const Uint8 *speeds)
{
    settings.default_speed = speeds[0];
    settings.button_x_speed = speeds[1];
    settings.button_b_speed = speeds[2];
    settings.button_y_speed = speeds[3];
    settings.p1_fast_speed = speeds[4];
    settings.p2_fast_speed = speeds[5];
}

// ---- recording ----------------------------------------------------------------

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

void start_recording()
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
    r.mode = game_mode;
    speeds_of_settings(r.speeds);
    // Anything the menus drew before, and the moment: no two games alike.
    r.seed = random_number() ^ SDL_GetTicks();
    r.powerup_tick = powerup_tick;
    r.saved_regen_limit = saved_regen_limit;
    r.bar_x = powerups[SLOT_SIXTH_SENSE].bar_x;
    r.bar_y = powerups[SLOT_SIXTH_SENSE].bar_y;
    too_long = false;
}

// ---- watching -----------------------------------------------------------------

struct Watch {
    const Replay *replay = nullptr;
    WatchStop stop = WatchStop::ESCAPE;
    const char *label = nullptr;
    std::size_t next = 0;          // frames fed so far
    std::size_t next_options = 0;  // options visits applied so far
    bool over = false;
    WatchResult result{};
};

Watch watch;

// Unwinds play and its pause menu as a window close would; watch_replay
// puts quit_requested back afterwards.
void end_watch(Watched how, int frame, const std::string &what = "")
{
    if (watch.over)
        return;
    watch.over = true;
    watch.result.how = how;
    watch.result.frame = frame;
    watch.result.what = what;
    quit_requested = 1;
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
    if (watch.next_options >= options.size() ||
        options[watch.next_options].after_frame >= static_cast<int>(watch.next))
        return false;
    const int frame = options[watch.next_options].after_frame;
    end_watch(Watched::DIFFERS, frame,
              "OPTIONS was chosen in frame " + std::to_string(frame) + " when recorded, not now");
    return true;
}

FrameInput next_frame(const FrameInput &live, PumpRules rules)
{
    FrameInput nothing{};
    nothing.event_control = NO_CONTROL;
    nothing.device = live.device;
    if (watch.over)
        return nothing;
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
    ++watch.next;
    return f.input;
}

void apply_recorded_options()
{
    const std::vector<ReplayOptions> &options = watch.replay->options;
    const int frame = static_cast<int>(watch.next);
    if (watch.next_options >= options.size() || options[watch.next_options].after_frame != frame) {
        end_watch(Watched::DIFFERS, frame,
                  "OPTIONS was chosen in frame " + std::to_string(frame) + ", not when recorded");
        return;
    }
    const ReplayOptions &o = options[watch.next_options++];
    set_speeds(o.speeds);
    if (o.closed)
        quit_requested = 1;
}

// How the game ended against how it was recorded, once play is over.
void judge_end()
{
    const Replay &r = *watch.replay;
    const int last = static_cast<int>(watch.next);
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

// What a game takes over from the game before.
struct Carried {
    int powerup_tick, saved_regen_limit, bar_x, bar_y;
};

Carried carried_now()
{
    return {powerup_tick, saved_regen_limit, powerups[SLOT_SIXTH_SENSE].bar_x,
            powerups[SLOT_SIXTH_SENSE].bar_y};
}

void carry(const Carried &c)
{
    powerup_tick = c.powerup_tick;
    saved_regen_limit = c.saved_regen_limit;
    powerups[SLOT_SIXTH_SENSE].bar_x = c.bar_x;
    powerups[SLOT_SIXTH_SENSE].bar_y = c.bar_y;
}

}  // namespace

Uint32 game_check()
{
    Check c;
    c.add(game_mode);
    c.add(game_running);
    for (int p = 1; p < PLAYER_COUNT; ++p) {
        c.add(players[p].x);
        c.add(players[p].y);
        c.add(players[p].size);
    }
    c.add(score);
    c.add(ridadiz_collected);
    c.add(level);
    c.add(speed_level);
    c.add(regen_limit);
    c.add(saved_regen_limit);
    c.add(match_result);
    c.add(powerup_tick);
    c.add(entering_square);
    // A free entry's other fields are what an earlier game left there, and
    // nothing reads them before a new square or a power-up writes them: a
    // game recorded after another must check the same as it does played alone.
    for (int i = 1; i < SQUARE_COUNT; ++i) {
        const Square &s = ridadiz[i];
        c.add(s.active);
        if (!s.active)
            continue;
        c.add(s.x);
        c.add(s.y);
        c.add(s.direction);
        c.add(s.speed);
        c.add(s.saved_speed);
        c.add(s.type);
        // Only the normal game's evil ridadiz reads the mark; the extended
        // game's square drop leaves an old one on its squares.
        if (game_mode == MODE_NORMAL)
            c.add(s.prior_type);
        c.add(s.size);
    }
    for (int i = 1; i < POWERUP_SLOT_COUNT; ++i) {
        const PowerupSlot &p = powerups[i];
        c.add(p.active);
        c.add(p.counter);
        c.add(p.bar_x);
        c.add(p.bar_y);
    }
    Uint8 speeds[REPLAY_SPEEDS];
    speeds_of_settings(speeds);
    for (Uint8 speed : speeds)
        c.add(speed);
    c.add(random_state);
    return c.hash;
}

ReplayEnd game_end(int frames)
{
    return {frames, score, ridadiz_collected, match_result, random_state};
}

bool play_recorded_game()
{
    start_recording();
    seed_random_numbers(last_replay.seed);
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
    if (feeding_frame_input()) {
        apply_recorded_options();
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

WatchResult watch_replay(const Replay &replay, WatchStop stop, const char *label)
{
    const Uint8 own_mode = game_mode;
    Uint8 own_speeds[REPLAY_SPEEDS];
    speeds_of_settings(own_speeds);
    const Uint64 own_random = random_state;
    const Carried own_carried = carried_now();
    const Uint8 own_quit = quit_requested;

    watch = Watch{};
    watch.replay = &replay;
    watch.stop = stop;
    watch.label = label;
    game_mode = replay.mode;
    set_speeds(replay.speeds);
    carry({replay.powerup_tick, replay.saved_regen_limit, replay.bar_x, replay.bar_y});
    seed_random_numbers(replay.seed);

    feed_frame_input(next_frame);
    run_game();
    stop_feeding_frame_input();
    judge_end();
    WatchResult result = watch.result;
    result.reached = game_end(static_cast<int>(watch.next));

    watch = Watch{};
    game_mode = own_mode;
    set_speeds(own_speeds);
    random_state = own_random;
    carry(own_carried);
    quit_requested = result.how == Watched::CLOSED ? 1 : own_quit;
    return result;
}

const char *watched_label()
{
    return watch.replay ? watch.label : nullptr;
}
