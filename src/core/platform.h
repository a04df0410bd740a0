// The only place that talks to the operating system beyond SDL: flushing the
// SD card, telling files from pipes and devices, and handing the device back
// to the handheld's menu program.
#pragma once
#include <cstdio>

constexpr const char *HANDHELD_MENU_DIR = "/usr/gp2x";
constexpr const char *HANDHELD_MENU = "/usr/gp2x/gp2xmenu";

// Called after every write of a file the player would miss (settings,
// highscores, playlist), so the data reaches the card before power-off.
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

// Called last by shutdown: changes into the menu's folder, syncs, and replaces
// this process with the menu program. Returns only when that program could not
// be started (as on a desktop machine).
void exec_handheld_menu();
