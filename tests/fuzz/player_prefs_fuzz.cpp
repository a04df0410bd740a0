// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// tessel/player.txt: any bytes at all, of any length.
#include <cstring>
#include <string>

#include "core/data_folders.h"
#include "fuzz_support.h"
#include "store/player_file.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::enter_private_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::write_file(save_path(PLAYER_FILE_NAME), data, size);
    const PlayerPrefs prefs = load_player_prefs();

    // Shuffle is only ever on when the part of the file that is read says so
    // on a line of its own.
    const std::string read(reinterpret_cast<const char *>(data), size < 256 ? size : 256);
    if (prefs.shuffle)
        FUZZ_CHECK(read.rfind("shuffle=", 0) == 0 || read.find("\nshuffle=") != std::string::npos);
    const bool exactly_on = read == "shuffle=1\n" || read == "shuffle=1\r\n" || read == "shuffle=1";
    const bool exactly_off = read == "shuffle=0\n" || read == "shuffle=0\r\n" || read == "shuffle=0";
    if (exactly_on)
        FUZZ_CHECK(prefs.shuffle);
    if (exactly_off || read.find("shuffle=") == std::string::npos)
        FUZZ_CHECK(!prefs.shuffle);

    // What it saves reads back the same, in the one form the game writes.
    FUZZ_CHECK(save_player_prefs(prefs));
    const PlayerPrefs again = load_player_prefs();
    FUZZ_CHECK(again.shuffle == prefs.shuffle);
    char written[16] = {};
    const long count = read_file_prefix(save_path(PLAYER_FILE_NAME), written, sizeof written - 1);
    FUZZ_CHECK(std::strcmp(written, prefs.shuffle ? "shuffle=1\n" : "shuffle=0\n") == 0 && count == 10);
    return 0;
}
