// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "program/verify_server.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "game/watching.h"
#include "program/command_line.h"
#include "program/fresh_start.h"
#include "store/settings.h"

namespace {

// Past this a request is no replay: the replay reader's own limit on a file.
constexpr std::size_t MAX_REQUEST_BYTES = 32u * 1024 * 1024;

const char *verdict_word(Verdict v)
{
    switch (v) {
    case Verdict::REACHED: return "reached";
    case Verdict::DIFFERS: return "differs";
    case Verdict::UNREADABLE: return "unreadable";
    case Verdict::TOO_LONG: return "too-long";
    }
    return "unreadable";
}

// A message may quote the replay's own bytes: it stays one line of
// printable text whatever they were.
std::string one_line(const std::string &text)
{
    std::string line = text;
    for (char &c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return line;
}

// Every floor as a fresh `tessel --verify-replay` finds it, so no replay
// checked before can change how the next one plays.
void start_afresh()
{
    reset_every_floor();
    frame_pacing = false;
    frames_drawn = false;
    settings.music_enabled = 0;
}

bool read_exactly(std::FILE *in, std::string &text, std::size_t bytes)
{
    text.resize(bytes);
    return bytes == 0 || std::fread(&text[0], 1, bytes, in) == bytes;
}

bool skip_bytes(std::FILE *in, std::size_t bytes)
{
    char block[65536];
    while (bytes > 0) {
        const std::size_t want = bytes < sizeof block ? bytes : sizeof block;
        if (std::fread(block, 1, want, in) != want)
            return false;
        bytes -= want;
    }
    return true;
}

// "replay BYTES MAX_FRAMES": false for anything else.
bool read_request(const char *line, std::size_t &bytes, int &max_frames)
{
    char word[8] = "";
    unsigned long long n = 0;
    long frames = 0;
    char end = '\0';
    if (std::sscanf(line, "%7s %llu %ld%c", word, &n, &frames, &end) != 4 || end != '\n' ||
        std::strcmp(word, "replay") != 0 || frames < 1)
        return false;
    bytes = static_cast<std::size_t>(n);
    max_frames = frames < MAX_REPLAY_FRAMES ? static_cast<int>(frames) : MAX_REPLAY_FRAMES;
    return true;
}

void send_answer(std::FILE *out, const Verification &v)
{
    const std::string text = verification_text(v);
    std::fprintf(out, "answer %zu\n", text.size());
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

}  // namespace

Verification verify_replay_text(const std::string &text, int max_frames)
{
    start_afresh();
    Verification v;
    Replay replay;
    std::string error;
    if (!read_replay_text(text, replay, error)) {
        v.verdict = Verdict::UNREADABLE;
        v.what = one_line(error);
        return v;
    }
    v.mode = replay.setup.mode;
    v.seed = replay.setup.seed;
    if (replay.end.frame > max_frames) {
        v.verdict = Verdict::TOO_LONG;
        v.what = "a game of " + std::to_string(replay.end.frame) + " frames; at most " +
                 std::to_string(max_frames) + " are taken";
        return v;
    }
    const WatchResult watched = watch_replay(replay, WatchStop::ESCAPE, nullptr);
    v.reached = watched.reached;
    if (watched.how == Watched::REACHED_END) {
        v.verdict = Verdict::REACHED;
    } else {
        // Nothing live can stop a verifier's game: whatever else ended it,
        // it is not the game recorded.
        v.verdict = Verdict::DIFFERS;
        v.frame = watched.frame;
        v.what = one_line(watched.how == Watched::DIFFERS ? watched.what : "the game was stopped");
    }
    return v;
}

std::string verification_text(const Verification &v)
{
    std::string text = std::string("verdict ") + verdict_word(v.verdict) + "\n";
    char line[160];
    if (v.verdict == Verdict::REACHED || v.verdict == Verdict::DIFFERS) {
        const char *mode = replay_mode_name(v.mode);
        std::snprintf(line, sizeof line,
                      "mode %s\nseed %08" PRIx32 "\nframes %d\nscore %d\ncollected %d\nmatch %d\n",
                      mode ? mode : "none", v.seed, v.reached.frame, v.reached.score, v.reached.collected,
                      v.reached.match_result);
        text += line;
    }
    if (v.verdict == Verdict::DIFFERS)
        text += "frame " + std::to_string(v.frame) + "\n";
    if (!v.what.empty())
        text += "what " + one_line(v.what) + "\n";
    return text;
}

std::string verifier_rules()
{
    return std::string("tessel ") + program_version();
}

int run_verify_server(std::FILE *in, std::FILE *out)
{
    if (!start_sdl_unseen())
        return 5;
    // Only the pictures' sizes play a part (the squares' boxes); they are
    // read once, for every replay. Fonts and sounds are never loaded.
    missing_asset_status = 5;
    load_square_images();
    load_powerup_images();
    std::fprintf(out, "tessel verifier %d rules %s\n", VERIFIER_PROTOCOL, verifier_rules().c_str());
    std::fflush(out);
    char line[96];
    std::string text;
    int status = 0;
    while (std::fgets(line, sizeof line, in)) {
        std::size_t bytes = 0;
        int max_frames = 0;
        if (!read_request(line, bytes, max_frames)) {
            std::fprintf(stderr, "tessel: the verifier's input is no request: %s\n", one_line(line).c_str());
            status = 2;
            break;
        }
        if (bytes > MAX_REQUEST_BYTES) {
            if (!skip_bytes(in, bytes))
                break;
            Verification v;
            v.what = "too large for a replay";
            send_answer(out, v);
            continue;
        }
        if (!read_exactly(in, text, bytes)) {
            std::fprintf(stderr, "tessel: the verifier's input ends inside a replay\n");
            status = 2;
            break;
        }
        send_answer(out, verify_replay_text(text, max_frames));
    }
    free_images_and_samples();
    SDL_Quit();
    return status;
}
