// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The board's verifier (program/verify_server.h): a replay checked undrawn,
// from a fresh start of every floor, reaches exactly the end the game drawn
// reaches, whatever was checked before it; every replay of the corpus, the
// shipped demo and games recorded here. Its verdicts say what and where, and
// nothing is drawn or shown while it plays.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/app.h"
#include "game/game_setup.h"
#include "game/replay.h"
#include "game/state.h"
#include "game/watching.h"
#include "harness/harness.h"
#include "program/verify_server.h"
#include "screens_support.h"
#include "store/replay_file.h"

namespace {

class VerifyServerTest : public ScreenTest {};

std::string file_text(const std::string &path)
{
    std::string text;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0)
        text.append(block, got);
    std::fclose(f);
    return text;
}

// Every replay the repository holds: the corpus, its version 1 files and
// the shipped demo.
std::vector<std::string> every_replay_file()
{
    std::vector<std::string> files;
    const std::string root = TESSEL_SOURCE_DIR;
    for (const std::string &folder : {root + "/tests/replays", root + "/tests/replays/version-1"}) {
        DIR *dir = opendir(folder.c_str());
        if (!dir)
            continue;
        while (const dirent *e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    files.push_back(root + "/tessel/demo.txt");
    return files;
}

// The last line that is not empty: the recorded end.
std::string end_line(const std::string &text)
{
    std::size_t end = text.find_last_not_of("\r\n");
    std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

void expect_reached(const std::string &name, const std::string &text)
{
    Replay read;
    std::string error;
    ASSERT_TRUE(read_replay_text(text, read, error)) << name << ": " << error;
    const Verification v = verify_replay_text(text, MAX_REPLAY_FRAMES);
    EXPECT_EQ(int(v.verdict), int(Verdict::REACHED)) << name << " parts at frame " << v.frame << ": " << v.what;
    EXPECT_EQ(replay_end_text(v.reached), end_line(text)) << name;
    EXPECT_EQ(v.mode, read.setup.mode) << name;
    EXPECT_EQ(v.seed, read.setup.seed) << name;
}

// Restless input from a seed: keys held and let go, the pointer moved, the
// pause menu opened (x) and left (s) now and then, Escape at the end.
void script_play(unsigned seed, int frames)
{
    std::mt19937 rng(seed);
    auto between = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const SDLKey keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_d, SDLK_s, SDLK_w};
    for (int frame = 1; frame < frames; frame += between(1, 6)) {
        const int roll = between(0, 99);
        if (roll < 75) {
            const SDLKey key = keys[between(0, 6)];
            harness::at(frame, harness::key_down(key));
            harness::at(frame + between(1, 20), harness::key_up(key));
        } else if (roll < 97) {
            harness::at(frame, harness::mouse_motion(between(0, 319), between(0, 239)));
        } else {
            harness::press_key(frame, SDLK_x);
            harness::press_key(frame + between(2, 8), SDLK_s);
            frame += 10;
        }
    }
    harness::press_key(frames, SDLK_ESCAPE);
}

}  // namespace

TEST_F(VerifyServerTest, EveryReplayKeptReachesItsRecordedEndUndrawnInAnyOrder)
{
    std::vector<std::string> files = every_replay_file();
    ASSERT_GE(files.size(), 16u);
    // One verifier checks them all in a row, each after another game: run
    // forwards, then backwards, every one meets a different game before it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string &path : files) {
            const std::string text = file_text(path);
            ASSERT_FALSE(text.empty()) << path;
            expect_reached(path, text);
        }
        std::reverse(files.begin(), files.end());
    }
}

TEST_F(VerifyServerTest, GamesRecordedHereReachTheirEndsUndrawn)
{
    std::vector<std::string> recorded;
    for (Uint8 mode : {MODE_NORMAL, MODE_EXTENDED, MODE_TWO_PLAYER}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(seed));
            fresh_run();
            script_play(seed * 31 + mode, 900);
            harness::stop_after(2000);
            ASSERT_TRUE(play_recorded_game(fresh_game_setup(mode)));
            harness::stop_after(-1);
            recorded.push_back(replay_text(last_replay));
        }
    }
    // Checked after one another, as a board's verifier checks them, and each
    // also after the game before it was drawn in the same process.
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        SCOPED_TRACE(i);
        expect_reached("recorded game " + std::to_string(i), recorded[i]);
    }
    for (std::size_t i = recorded.size(); i-- > 0;)
        expect_reached("recorded game " + std::to_string(i) + ", backwards", recorded[i]);
}

TEST_F(VerifyServerTest, NothingIsDrawnOrShownWhileVerifying)
{
    const std::string text = file_text(std::string(TESSEL_SOURCE_DIR) + "/tests/replays/normal-pause-resume.txt");
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 1, 2, 3));
    const Uint32 before = reinterpret_cast<Uint16 *>(screen->pixels)[0];
    const int flips = harness::frames();
    const Verification v = verify_replay_text(text, MAX_REPLAY_FRAMES);
    ASSERT_EQ(int(v.verdict), int(Verdict::REACHED)) << v.what;
    EXPECT_EQ(harness::frames(), flips) << "no frame was shown";
    const Uint16 *pixels = reinterpret_cast<Uint16 *>(screen->pixels);
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
        ASSERT_EQ(pixels[i], before) << "pixel " << i << " was drawn";
}

TEST_F(VerifyServerTest, VerdictsSayWhatAndWhere)
{
    const std::string root = TESSEL_SOURCE_DIR;
    const std::string edge = file_text(root + "/tests/replays/normal-every-edge.txt");
    const std::string two = file_text(root + "/tests/replays/two-player-loss.txt");
    ASSERT_FALSE(edge.empty());
    auto replaced = [](std::string text, const std::string &from, const std::string &to) {
        const std::size_t at = text.find(from);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    struct Case {
        const char *what;
        std::string text;
        int max_frames;
        Verdict verdict;
        int frame;               // DIFFERS
        const char *says;        // in `what`
    };
    const Case cases[] = {
        {"a forged score on the end line", replaced(edge, "score 0 collected", "score 9000 collected"),
         MAX_REPLAY_FRAMES, Verdict::DIFFERS, 531, "not as recorded"},
        {"a changed seed", replaced(edge, "\nseed ", "\nseed 0"), MAX_REPLAY_FRAMES, Verdict::UNREADABLE, 0,
         "the seed is 8 hexadecimal digits"},
        {"another seed", edge.substr(0, edge.find("\nseed ") + 6) + "00000001" +
                             edge.substr(edge.find("\nseed ") + 14),
         MAX_REPLAY_FRAMES, Verdict::DIFFERS, 1, "frame 1"},
        {"no replay", "GIF89a\x01\x02\x1b[31m", MAX_REPLAY_FRAMES, Verdict::UNREADABLE, 0,
         "line 1: not a Tessel replay"},
        {"nothing", "", MAX_REPLAY_FRAMES, Verdict::UNREADABLE, 0, "empty"},
        {"longer than taken", edge, 530, Verdict::TOO_LONG, 0, "531 frames; at most 530"},
        {"just as long as taken", edge, 531, Verdict::REACHED, 0, ""},
        {"two players", two, MAX_REPLAY_FRAMES, Verdict::REACHED, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Verification v = verify_replay_text(c.text, c.max_frames);
        EXPECT_EQ(int(v.verdict), int(c.verdict)) << v.what;
        EXPECT_NE(v.what.find(c.says), std::string::npos) << v.what;
        if (c.verdict == Verdict::DIFFERS) {
            EXPECT_EQ(v.frame, c.frame) << v.what;
        }
        const std::string answer = verification_text(v);
        for (char ch : answer)
            ASSERT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f)) << answer;
    }
    // The answer's lines, as the board reads them.
    const Verification v = verify_replay_text(two, MAX_REPLAY_FRAMES);
    EXPECT_EQ(verification_text(v), "verdict reached\nmode 2-player\nseed " + end_line(two.substr(0, two.find("\ncarried"))).substr(5) +
                                        "\nframes 390\nscore 0\ncollected 0\nmatch 2\n");
    const Verification d = verify_replay_text(replaced(edge, "score 0 collected", "score 9000 collected"), 600);
    EXPECT_EQ(verification_text(d).substr(0, 23), "verdict differs\nmode no");
    EXPECT_NE(verification_text(d).find("\nframes 531\nscore 0\ncollected 0\nmatch 0\nframe 531\nwhat "),
              std::string::npos);
}
