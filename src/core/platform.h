// The only place that talks to the operating system beyond SDL: flushing the
// SD card, telling files from pipes and devices, and handing the device back
// to the handheld's menu program.
#pragma once
#include <string>

constexpr const char *HANDHELD_MENU_DIR = "/usr/gp2x";
constexpr const char *HANDHELD_MENU = "/usr/gp2x/gp2xmenu";

// Called after every write of a file the player would miss (settings,
// highscores, playlist), so the data reaches the card before power-off.
void sync_storage();

// True when `path` is a regular file, or a link to one. Anything else named
// like a track (a pipe, a device) could block its reader or never end.
bool is_regular_file(const char *path);

// True when `path` is a folder, or a link to one.
bool is_folder(const char *path);

// True when nothing at all is at `path` (not even a broken link).
bool is_missing(const char *path);

// Makes `path` and every missing folder above it, each one private to the
// player (mode 0700, as for the folders of a desktop's per-user data). True
// when `path` is a folder afterwards; otherwise errno tells why.
bool make_folders(const std::string &path);

// Called last by shutdown: changes into the menu's folder, syncs, and replaces
// this process with the menu program. Returns only when that program could not
// be started (as on a desktop machine).
void exec_handheld_menu();
