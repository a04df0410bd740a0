// The only place that talks to the operating system beyond SDL: flushing the
// SD card, telling files from pipes and devices, and handing the device back
// to the handheld's menu program.
#pragma once

constexpr const char *HANDHELD_MENU_DIR = "/usr/gp2x";
constexpr const char *HANDHELD_MENU = "/usr/gp2x/gp2xmenu";

// Called after every write of a file the player would miss (settings,
// highscores, playlist), so the data reaches the card before power-off.
void sync_storage();

// True when `path` is a regular file, or a link to one. Anything else named
// like a track (a pipe, a device) could block its reader or never end.
bool is_regular_file(const char *path);

// Called last by shutdown: changes into the menu's folder, syncs, and replaces
// this process with the menu program. Where there is no such program (a
// desktop machine) it returns at once, without syncing; it also returns when
// the program could not be started.
void exec_handheld_menu();
