// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The lines of a text file as a person reads them, for the text readers'
// targets to compare against.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct TextLine {
    std::string text;  // without its line end
    bool fits;         // at most `longest` characters, and no zero byte to cut it short
};

// A line ends at a line feed or at the end of the file; a carriage return
// just before either belongs to the line end.
std::vector<TextLine> text_lines(const std::uint8_t *data, std::size_t size, std::size_t longest);

// The text up to its first zero byte: what a C string of it holds.
std::string as_c_string(const std::string &text);

}  // namespace fuzz
