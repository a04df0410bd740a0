// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The small text files of the game's own preferences: one "key=value" per
// line, read whole, written whole through save_file.
#pragma once
#include <string>
#include <vector>

struct KeyValue {
    std::string key, value;
};

// The "key=value" lines of the first `limit` bytes of the file, in order,
// with their line ends (LF or CR LF) removed; lines without "=" are left out.
// Empty when the file is missing.
std::vector<KeyValue> read_key_values(const char *path, std::size_t limit = 256);

// The whole of `text` as a decimal number in [low, high], or false.
bool parse_number(const std::string &text, int low, int high, int &value);
