// Reading one line of a small text file into a fixed text field.
#pragma once
#include <cstdio>

enum LineResult {
    LINE_READ,       // `text` holds the line without its line end
    LINE_TOO_LONG,   // the line did not fit; it was skipped whole and `text` is empty
    LINE_NONE,       // the end of the file was reached before any character
};

// Reads up to the next line feed or the end of the file. The line end is
// removed whatever it is: a line feed, a carriage return and a line feed, or
// none on the last line. A line longer than `size` - 1 characters is never cut
// into a shorter one: it is consumed and reported as too long.
LineResult read_text_line(std::FILE *file, char *text, int size);
