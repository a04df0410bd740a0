// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Replacing a stored file without ever leaving a half-written one behind.
#pragma once
#include <cstddef>

// Writes the bytes to a temporary file beside `path`, flushes it to the card
// and renames it over `path`. On any failure the old file stays as it was,
// false is returned and errno tells why. A temporary left by a power cut is
// written over and renamed away by the next save that goes through.
bool replace_file(const char *path, const void *bytes, std::size_t count);

// What became of a save: `error` is 0 when every file was written, otherwise
// the errno value of the first failure, and `file` the file it struck.
struct SaveResult {
    const char *file;
    int error;
    explicit operator bool() const { return error == 0; }
};

// replace_file, telling standard error which file was not saved and why: the
// one place a failed save is logged, whoever asked for it.
SaveResult save_file(const char *path, const void *bytes, std::size_t count);

// Reads up to `capacity` bytes of `path` into `bytes`. Returns the number of
// bytes read, or -1 when the file cannot be opened or is not a regular file
// (a pipe, a device or a folder in its place reads as missing).
long read_file_prefix(const char *path, void *bytes, std::size_t capacity);
