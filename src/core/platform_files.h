// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The operating system's side of a safe save: a new file that nobody can
// have put in the way, the leftovers of saves a kill or a power cut broke
// off, and whether a save folder can be trusted. Called by the safe save
// (store/safe_file.h) and, for the folder, by start-up. Plain path calls
// only, which every kernel the game runs on has, the handheld's old one too.
#pragma once
#include <string>
#include <vector>

// Makes `path` as a new, empty file and opens it for writing, locked against
// the cleaning of leftovers (remove_abandoned_file) until it is closed.
// Whatever is already there (a file, a link, even a dangling one, a pipe, a
// folder) is left alone and the call fails with EEXIST; so it does when a
// cleaner took the new file away before the lock. -1 on failure, with errno.
int create_new_file(const char *path);

// The names in `folder` ("" for the working directory) that start with
// `prefix`.
std::vector<std::string> names_in_folder(const std::string &folder, const std::string &prefix);

// Removes `path` when it is a regular file that no running save holds (the
// lock of create_new_file): one a kill or a power cut left behind. Anything
// else, links and pipes among them, stays; a device is never opened.
void remove_abandoned_file(const char *path);

// A short word of letters and digits, different on every call and from any
// other process's: a fresh name for a file made beside others.
std::string unique_word();

// Why the folder at `path` (links followed) is not the player's alone: ""
// when it is, or is no folder; else "other users can write in it" or "it
// belongs to another user".
std::string folder_trouble(const char *path);

// True when files can be made and removed in the folder `path`; otherwise
// errno tells why (ENOTDIR, EACCES, EROFS...).
bool can_write_in(const char *path);
