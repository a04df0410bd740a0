// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music/text_line.h"

namespace {

// True when c ends the line: a line feed, or a carriage return that a line
// feed or the end of the file follows (it is then consumed with it).
bool ends_line(std::FILE *file, int c)
{
    if (c == '\n')
        return true;
    if (c != '\r')
        return false;
    int next = std::fgetc(file);
    if (next == '\n' || next == EOF)
        return true;
    std::ungetc(next, file);
    return false;
}

}  // namespace

LineResult read_text_line(std::FILE *file, char *text, int size)
{
    int c = std::fgetc(file);
    if (c == EOF)
        return LINE_NONE;
    int length = 0;
    long consumed = 0;
    bool unusable = false;
    for (; c != EOF && !ends_line(file, c); c = std::fgetc(file)) {
        // The line is skipped whatever comes next; the byte in hand goes with it.
        if (++consumed > MAX_LINE_BYTES) {
            unusable = true;
            break;
        }
        if (c != '\0' && length < size - 1)
            text[length++] = static_cast<char>(c);
        else
            unusable = true;
    }
    text[unusable ? 0 : length] = '\0';
    return unusable ? LINE_SKIPPED : LINE_READ;
}
