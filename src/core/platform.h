// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The only place that talks to the operating system beyond SDL: flushing the
// SD card, telling files from pipes and devices, finding the player's folders,
// asking a desktop helper program, and handing the device back to the
// handheld's menu program. What differs in a web browser is in
// core/platform_desktop.cpp and core/platform_web.cpp, one of which a build
// compiles.
#pragma once
#include <cstdio>
#include <string>

constexpr const char *HANDHELD_MENU_DIR = "/usr/gp2x";
constexpr const char *HANDHELD_MENU = "/usr/gp2x/gp2xmenu";

// Called after every write of a file the player would miss (settings,
// highscores, playlist), so the data reaches the card before power-off; in a
// browser, so it reaches the browser's own storage before the page can close.
void sync_storage();

// True when `path` is a regular file, or a link to one. Anything else named
// like a track (a pipe, a device) could block its reader or never end.
bool is_regular_file(const char *path);

// Opens `path` for reading ("rb") when it is a regular file or a link to one,
// and never waits on the way: a pipe without a writer, a device or a folder
// put where a file belongs is refused before anything reads from it. Null
// when the file is missing or is something else; for something else a line
// on standard error names it, and errno is EISDIR for a folder, EINVAL for
// the rest. Every reader of the game's own files and of tracks opens here.
std::FILE *open_regular_file(const char *path);

// True when `path` is a folder, or a link to one.
bool is_folder(const char *path);

// True when `path` is a folder itself, not a link to one; otherwise errno is
// ELOOP for a link, ENOTDIR for anything else there, and as lstat says when
// nothing is.
bool is_folder_itself(const char *path);

// True when nothing at all is at `path` (not even a broken link), nor can be
// (a file stands where one of its folders should).
bool is_missing(const char *path);

// True on the handheld, whose menu program the game hands the device back to.
bool on_handheld();

// Called last by shutdown: changes into the menu's folder, syncs, and replaces
// this process with the menu program. Where there is no such program (a
// desktop machine) it returns at once, without syncing; it also returns when
// the program could not be started.
void exec_handheld_menu();

// Asked once at start-up, to find the data of an install tree.
// The folder holding the running program's file, links resolved; "" when the
// system cannot tell.
std::string program_folder();
// The player's home folder: $HOME when it is an absolute path, or else the
// account's own; "" when neither names one.
std::string home_folder();

// Makes `path` and every missing folder above it, each one private to the
// player (mode 0700, as for the folders of a desktop's per-user data). True
// when `path` is a folder afterwards; otherwise errno tells why.
bool make_folders(const std::string &path);

// False in a web browser, where the game sees none of the player's own
// folders (and so the music is the game's own tracks).
bool player_folders_reachable();

// Runs `program` (looked up on PATH, never through a shell) with the one
// argument, and gives the first line it prints, without its line end. "" when
// it cannot be run, prints nothing or ends with a failure.
std::string first_output_line(const char *program, const char *argument);
