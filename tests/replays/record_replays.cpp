// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Records the replay corpus (tests/replays/*.txt) from real play: the game as
// the tests run it, headless on the virtual clock, played by small scripted
// players through the same events a person's keys, pad, stick and pointer
// make. Each script tries games until one shows what the script is for (every
// circle picked up, every edge reached, a draw...) and keeps that one, with a
// note of what it covers. Run by tools/record_replays.sh; the files it writes
// are the ones the corpus test plays.
//
//   tessel_record_replays OUTPUT_FOLDER [SCRIPT...]
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/assets.h"
#include "core/frame_input.h"
#include "core/input.h"
#include "core/random.h"
#include "core/sound.h"
#include "game/game_setup.h"
#include "game/replay.h"
#include "game/state.h"
#include "harness/fixture.h"
#include "harness/harness.h"
#include "store/replay_file.h"
#include "store/settings.h"

namespace {

// What a game showed, gathered frame by frame as it is played.
struct Seen {
    std::set<std::string> spoken;  // the pick-ups' speech, by sample
    bool left = false, right = false, top = false, bottom = false;
    bool paused = false;
    int frames = 0;
};

Seen seen;
Mix_Chunk *const *const SPEECH[] = {
    &speech_blackout, &speech_bonus, &speech_bullettime, &speech_godmode, &speech_grow,
    &speech_loosepoints, &speech_magnet, &speech_squaredrop, &speech_shrink, &speech_sixthsense,
    &speech_speedup, &speech_speeddown, &speech_evilridadiz};
const char *const SPEECH_NAMES[] = {"blackout", "bonus", "bullet-time", "god-mode", "grow",
                                    "lose-points", "magnet", "square-drop", "shrink", "sixth-sense",
                                    "speed-up", "slow-down", "evil-ridadiz"};
constexpr int SPEECH_COUNT = sizeof SPEECH / sizeof SPEECH[0];

// A channel's last sample stays its own until another plays: this one marks
// "nothing new" (the game-over speech is never a pick-up's).
void forget_speech()
{
    Mix_PlayChannelTimed(CHANNEL_SPEECH, speech_gameover, 0, -1);
    Mix_HaltChannel(CHANNEL_SPEECH);
}

void notice_frame(int frame)
{
    seen.frames = frame;
    const Mix_Chunk *said = Mix_GetChunk(CHANNEL_SPEECH);
    for (int i = 0; i < SPEECH_COUNT; ++i)
        if (said && said == *SPEECH[i])
            seen.spoken.insert(SPEECH_NAMES[i]);
    forget_speech();
    const Player &p = players[1];
    if (p.image) {
        seen.left = seen.left || p.x <= 0;
        seen.top = seen.top || p.y <= 0;
        seen.right = seen.right || p.x >= SCREEN_WIDTH - p.image->w;
        seen.bottom = seen.bottom || p.y >= SCREEN_HEIGHT - p.image->h;
    }
}

// ---- the scripted players --------------------------------------------------------

struct Box { int x, y, w, h; };

Box box_of(const Square &s) { return {s.x, s.y, s.image ? s.image->w : 8, s.image ? s.image->h : 8}; }

bool overlap(const Box &a, const Box &b, int margin)
{
    return a.x - margin < b.x + b.w && b.x - margin < a.x + a.w && a.y - margin < b.y + b.h &&
           b.y - margin < a.y + a.h;
}

bool on_screen(const Box &b) { return b.x >= 0 && b.y >= 0 && b.x + b.w <= SCREEN_WIDTH && b.y + b.h <= SCREEN_HEIGHT; }

// Where the player's square would stand with the pointer at (x, y).
Box player_at(int x, int y) { return {x, y, players[1].image->w, players[1].image->h}; }

bool safe(const Box &b)
{
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i)
        if (ridadiz[i].active && ridadiz[i].type == TYPE_RED && overlap(b, box_of(ridadiz[i]), 10))
            return false;
    return true;
}

// Steers with the pointer: onto the nearest square worth having that no red
// one is near, and from frame `lose_from` on, onto a red one.
void pointer_player(int frame, int lose_from)
{
    if (harness::queued() > 0 || !players[1].image)
        return;
    const Player &p = players[1];
    int best = 0;
    long best_distance = 0;
    for (int i = 1; i <= regen_limit && i < SQUARE_COUNT; ++i) {
        const Square &s = ridadiz[i];
        const Box b = box_of(s);
        if (!s.active || !on_screen(b))
            continue;
        const bool wanted = frame >= lose_from ? s.type == TYPE_RED : s.type != TYPE_RED;
        if (!wanted || (frame < lose_from && !safe(player_at(b.x, b.y))))
            continue;
        const long dx = b.x - p.x, dy = b.y - p.y;
        const long distance = dx * dx + dy * dy;
        if (!best || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    if (best)
        harness::at(frame, harness::mouse_motion(ridadiz[best].x + 1, ridadiz[best].y + 1));
    else if (frame < lose_from && !safe(player_at(p.x, p.y)))
        // Nothing to fetch and something red close: the middle, if it is clear.
        harness::at(frame, harness::mouse_motion(150, 110));
}

// Holds `key` down from `from` until `until`.
void hold(SDLKey key, int from, int until)
{
    harness::at(from, harness::key_down(key));
    harness::at(until, harness::key_up(key));
}

// Keys held and let go at random, from a seed: the restless player.
void restless_keys(unsigned seed, int frames, const std::vector<SDLKey> &keys)
{
    unsigned state = seed * 2654435761u + 1;
    auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    for (int frame = 2; frame < frames; frame += 1 + static_cast<int>(next(8))) {
        const SDLKey key = keys[next(static_cast<unsigned>(keys.size()))];
        hold(key, frame, frame + 1 + static_cast<int>(next(40)));
    }
}

// ---- the scripts -----------------------------------------------------------------

struct Script {
    const char *name;
    Uint8 mode;
    const char *what;                            // the note kept in the file
    std::function<void(int attempt)> plan;       // events scripted before the game
    std::function<void(int frame)> each_frame;   // a player that looks at the game
    std::function<bool()> shows;                 // whether the game showed what it is for
};

bool spoke_all(int count) { return static_cast<int>(seen.spoken.size()) >= count; }

// The pause menu: START, then `downs` rows down, then B.
void pause_and_choose(int frame, int downs)
{
    harness::press_key(frame, SDLK_x);
    for (int i = 0; i < downs; ++i)
        harness::press_key(frame + 4 + 3 * i, SDLK_DOWN);
    harness::press_key(frame + 5 + 3 * downs, SDLK_d);
}

const std::vector<Script> SCRIPTS = {
    {"normal-every-circle", MODE_NORMAL, "normal game, pointer steering, every circle picked up, then a loss",
     nullptr, [](int f) { pointer_player(f, static_cast<int>(seen.spoken.size()) >= 8 ? 0 : 9000); },
     [] { return spoke_all(8) && match_result == 0 && seen.frames < 9000; }},
    {"extended-every-power-up", MODE_EXTENDED,
     "extended game, pointer steering, every power-up picked up, then a loss", nullptr,
     [](int f) { pointer_player(f, static_cast<int>(seen.spoken.size()) >= 10 ? 0 : 9000); },
     [] { return spoke_all(10) && seen.frames < 9000; }},
    {"normal-every-edge", MODE_NORMAL, "normal game, arrow keys with speed Y: the square at every edge, then a loss",
     [](int) {
         hold(SDLK_w, 2, 400);
         hold(SDLK_LEFT, 3, 60);
         hold(SDLK_UP, 62, 120);
         hold(SDLK_RIGHT, 122, 220);
         hold(SDLK_DOWN, 222, 290);
     },
     nullptr, [] { return seen.left && seen.right && seen.top && seen.bottom; }},
    {"normal-pause-resume", MODE_NORMAL,
     "normal game: the pause menu left with RESUME, then with X, then a visit to OPTIONS; a loss", [](int) {
         pause_and_choose(30, 0);
         harness::press_key(70, SDLK_x);
         harness::press_key(76, SDLK_s);
         pause_and_choose(110, 1);
         harness::press_key(125, SDLK_ESCAPE);  // leaves the options hub for the pause menu
         harness::press_key(135, SDLK_UP);
         harness::press_key(140, SDLK_d);
     },
     [](int f) {
         // Not while the menus are open: the pointer picks their rows.
         if (f > 200)
             pointer_player(f, 600);
     },
     [] { return seen.frames > 200; }},
    {"extended-pause-quit", MODE_EXTENDED, "extended game ended by the pause menu's QUIT",
     [](int) { pause_and_choose(150, 2); }, [](int f) { pointer_player(f, 100000); },
     [] { return seen.frames >= 150; }},
    {"two-player-draw", MODE_TWO_PLAYER, "two-player game quit from the pause menu: a draw",
     [](int a) {
         restless_keys(static_cast<unsigned>(a), 120, {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_a, SDLK_w});
         pause_and_choose(125, 2);
     },
     nullptr, [] { return match_result == 4; }},
    {"two-player-loss", MODE_TWO_PLAYER, "two-player game with both players moving until one loses",
     [](int a) {
         restless_keys(static_cast<unsigned>(a) + 100, 3000,
                       {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_a, SDLK_w, SDLK_s, SDLK_d, SDLK_e, SDLK_r});
     },
     nullptr, [] { return (match_result == 1 || match_result == 2) && seen.frames > 200; }},
    {"normal-restless-keys", MODE_NORMAL, "normal game, keys held at random with the speed keys, a loss",
     [](int a) {
         restless_keys(static_cast<unsigned>(a) + 200, 3000,
                       {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_d, SDLK_s, SDLK_w, SDLK_z, SDLK_v});
     },
     nullptr, [] { return seen.frames > 300 && seen.frames < 2990; }},
    {"extended-restless-keys", MODE_EXTENDED, "extended game, keys held at random, a loss", [](int a) {
         restless_keys(static_cast<unsigned>(a) + 300, 3000,
                       {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_d, SDLK_s, SDLK_w});
     },
     nullptr, [] { return seen.frames > 300 && seen.frames < 2990 && !seen.spoken.empty(); }},
    {"normal-pad-buttons", MODE_NORMAL, "normal game on the handheld's buttons (d-pad, B, Y), ended by Escape",
     [](int a) {
         unsigned state = static_cast<unsigned>(a) * 7919u;
         const Uint8 buttons[] = {0, 2, 4, 6, 1, 3, 5, 7, 13, 14};
         for (int frame = 2; frame < 500; frame += 6) {
             state = state * 1103515245u + 12345u;
             const Uint8 b = buttons[(state >> 8) % 10];
             harness::at(frame, harness::button_down(b));
             harness::at(frame + 5, harness::button_up(b));
         }
         harness::press_key(520, SDLK_ESCAPE);
     },
     nullptr, [] { return seen.frames >= 520; }},
    {"extended-stick", MODE_EXTENDED, "extended game steered with the analog stick, a loss",
     [](int) { harness::set_axis_count(2); },
     [](int f) {
         // Round and round, wider and wider.
         const int phase = (f / 25) % 4;
         harness::set_axis(0, phase == 0 ? 20000 : phase == 2 ? -20000 : 0);
         harness::set_axis(1, phase == 1 ? 20000 : phase == 3 ? -20000 : 0);
     },
     [] { return seen.frames > 200 && seen.frames < 5000; }},
    {"normal-fast-speeds", MODE_NORMAL,
     "normal game with the control options' speeds raised (default 3, Y 9), pointer then keys, a loss",
     [](int a) {
         settings.default_speed = 3;
         settings.button_y_speed = 9;
         restless_keys(static_cast<unsigned>(a) + 400, 2000, {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_w});
     },
     [](int f) {
         if (f < 200)
             pointer_player(f, 100000);
     },
     [] { return seen.frames > 250 && seen.frames < 1990; }},
};

void fresh_game(int attempt)
{
    harness::reset();
    harness::fresh_start_with_music_off();
    seed_random_numbers(static_cast<Uint32>(attempt) * 2654435761u);
    seen = Seen{};
    forget_speech();
}

// Keeps the note of what the game covers under the file's first line.
std::string with_note(const std::string &text, const Script &s)
{
    std::string note = "# " + std::string(s.what) + "; picked up:";
    for (const std::string &said : seen.spoken)
        note += " " + said;
    if (seen.spoken.empty())
        note += " nothing";
    const std::size_t first = text.find('\n') + 1;
    return text.substr(0, first) + note + "\n" + text.substr(first);
}

bool record(const Script &s, const std::filesystem::path &out)
{
    for (int attempt = 1; attempt <= 200; ++attempt) {
        fresh_game(attempt);
        if (s.plan)
            s.plan(attempt);
        harness::on_flip([&s](int frame, SDL_Surface *) {
            notice_frame(frame);
            if (s.each_frame)
                s.each_frame(frame);
        });
        // A script that leaves a menu open would wait there for ever.
        harness::stop_after(12000);
        bool kept = false;
        try {
            kept = play_recorded_game(fresh_game_setup(s.mode));
        } catch (const harness::FrameLimit &) {
            frame_input_taken = nullptr;
        }
        harness::stop_after(-1);
        harness::on_flip(nullptr);
        if (getenv("TESSEL_RECORD_VERBOSE"))
            std::fprintf(stderr, "%s attempt %d: %d frames, kept %d, match %d\n", s.name, attempt, seen.frames,
                         kept, match_result);
        if (!kept || !s.shows())
            continue;
        const std::string text = with_note(replay_text(last_replay), s);
        std::FILE *f = std::fopen((out / (std::string(s.name) + ".txt")).c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "cannot write %s\n", s.name);
            return false;
        }
        std::printf("%-26s attempt %3d: %s\n", s.name, attempt, replay_end_text(last_replay.end).c_str());
        std::fflush(stdout);
        return true;
    }
    std::fprintf(stderr, "%s: no game showed it in 200 attempts\n", s.name);
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [SCRIPT...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(out);
    harness::DataFolder folder;
    harness::boot_sdl();
    const char scanned[12] = {1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0};
    folder.write("tessel/settings.dat", std::string(scanned, sizeof scanned));
    harness::load_assets_for_test();
    bool all = true;
    const std::set<std::string> only(argv + 2, argv + argc);
    for (const Script &s : SCRIPTS)
        if (only.empty() || only.count(s.name))
            all = record(s, out) && all;
    return all ? 0 : 1;
}
