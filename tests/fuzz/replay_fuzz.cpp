// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A replay file (replays/*.txt, tessel/demo.txt, --replay FILE): any bytes at
// all. The reader either refuses them with a reason or takes a whole replay,
// which the game writes back as a file that reads as the same replay.
#include <string>

#include "fuzz_support.h"
#include "store/replay_file.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::enter_private_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::write_file("replay.txt", data, size);
    Replay replay;
    std::string error;
    const bool read = load_replay("replay.txt", replay, error);
    FUZZ_CHECK(read == error.empty());
    if (!read)
        return 0;
    FUZZ_CHECK(replay.end.frame == static_cast<int>(replay.frames.size()));
    FUZZ_CHECK(replay.frames.size() <= static_cast<std::size_t>(MAX_REPLAY_FRAMES));

    const std::string text = replay_text(replay);
    Replay again;
    FUZZ_CHECK(read_replay_text(text, again, error));
    FUZZ_CHECK(replay_text(again) == text);
    return 0;
}
