// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Replacing a stored file without ever leaving a half-written one behind,
// and without letting anything put in the save's way redirect, block or
// tear it.
#pragma once
#include <cstddef>
#include <string>

// A save's temporary file is named after it: "<file>.new", or, when that
// name is taken (another copy of the game saving the same file, a leftover,
// anything put there), "<file>.new-<unique word>".
constexpr const char *TEMPORARY_SUFFIX = ".new";

// Writes the bytes to a new temporary file beside `path`, flushes it to the
// card and renames it over `path`. The temporary is made afresh, never
// opened where something already is: a link, a pipe, a folder or a device
// at any of its names is passed by, and one at `path` itself is replaced
// (a folder there fails the save). Two copies of the game saving the same
// file each write whole files, and the last to finish wins. On any failure
// the old file stays as it was, false is returned and errno tells why.
// Temporaries a kill or a power cut left of this file are removed first.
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

// True when `name` (a name in a folder, no path) is one of the names a
// temporary of the file named `file` takes.
bool is_temporary_of(const std::string &name, const std::string &file);

// Reads up to `capacity` bytes of `path` into `bytes`. Returns the number of
// bytes read, or -1 when the file cannot be opened or is not a regular file
// (a pipe, a device or a folder in its place reads as missing).
long read_file_prefix(const char *path, void *bytes, std::size_t capacity);
