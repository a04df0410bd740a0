// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Reading one line of a small text file into a fixed text field.
#pragma once
#include <cstdio>

enum LineResult {
    LINE_READ,       // `text` holds the line without its line end
    LINE_SKIPPED,    // the line did not fit, or held a zero byte that would cut it
                     // short as text: it was consumed (up to MAX_LINE_BYTES)
                     // and `text` is empty
    LINE_NONE,       // the end of the file was reached before any character
};

// Reads up to the next line feed or the end of the file. The line end is
// removed whatever it is: a line feed, a carriage return and a line feed, or
// none on the last line. A line is never cut into a shorter one: one longer
// than `size` - 1 characters, or one holding a zero byte, is consumed and
// reported as skipped. No call reads more than MAX_LINE_BYTES: a file without
// line ends (a run of zero bytes, say) is read a bounded piece at a time, each
// a skipped line, so its reader can stop at a bound of its own.
constexpr long MAX_LINE_BYTES = 65536;
LineResult read_text_line(std::FILE *file, char *text, int size);
