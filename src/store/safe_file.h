// Replacing a stored file without ever leaving a half-written one behind.
#pragma once
#include <cstddef>

// Writes the bytes to a temporary file beside `path`, flushes it to the card
// and renames it over `path`. On any failure the old file stays as it was and
// false is returned.
bool replace_file(const char *path, const void *bytes, std::size_t count);

// Reads up to `capacity` bytes of `path` into `bytes`. Returns the number of
// bytes read, or -1 when the file cannot be opened.
long read_file_prefix(const char *path, void *bytes, std::size_t capacity);
