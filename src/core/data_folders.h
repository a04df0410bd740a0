// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Where the game's files are: the data it ships with, and the files it writes.
// The one rule, decided once at start-up by find_data_folders:
//
// - Installed (the program runs from an install tree, where its data sits at
//   a fixed place relative to the program), the shipped data is read from the
//   install and everything the game writes goes per player under
//   $XDG_DATA_HOME/tessel, by default ~/.local/share/tessel. The install tree
//   is never written.
// - Otherwise the game is portable, as on the handheld's card, in a checkout
//   or in an unpacked bundle: the data folder tessel/ in the working
//   directory holds both the shipped data and the saves, side by side.
//
// Every file read from or written to those folders is named through
// data_path and save_path.
#pragma once
#include <string>

// The portable data folder, relative to the working directory.
constexpr const char *PORTABLE_FOLDER = "tessel";

struct DataFolders {
    std::string data;    // the shipped images, samples, fonts and tracks
    std::string saves;   // settings, highscores, playlist and the small text files
    bool per_user;       // true when installed: saves under the player's data folder
};

// Until find_data_folders runs (as in the tests), the portable folders.
extern DataFolders data_folders;

// The room a path is given in the game's fixed text fields, its end included.
constexpr int PATH_TEXT_SIZE = 255;

// The working directory when loading began: a portable data folder is read
// from it, and the folder browser starts there when the music folder cannot
// be shown. Empty until remember_start_dir, or when it is too long to hold.
extern char start_dir[PATH_TEXT_SIZE];

// Loading, for the game and for a replay alike, before any file is read.
void remember_start_dir();

// The rule itself. `installed_data` is the data folder of the install tree
// the program runs from, or "" when it runs from none. The per-player folder
// comes from XDG_DATA_HOME when that is an absolute path, else from the home
// folder; `saves` is "" when neither gives one.
DataFolders choose_data_folders(const std::string &installed_data, const char *xdg_data_home,
                                const char *home);

// Called first by main, for the game and for a replay alike: decides the
// folders from where the program is and from the environment. Nothing is
// made or written; `saves` is "" when no folder for them can be named.
void find_data_folders();

// For the game, not for a replay (which keeps nothing): makes the per-player
// folder on the first start, private to the player. False, after a line on
// standard error naming the folder and what is wrong with it, when the saves
// cannot be kept there (none could be named, a file stands in its way, it
// cannot be written): the game plays on, and every save says it was not
// written, as on a read-only card. A folder that other users may write in
// is said once, and used.
bool prepare_save_folder();

// A shipped file, named relative to the data folder ("gfx/bars.png").
std::string data_path(const char *name);

// The data folder as an absolute path, a portable one taken from start_dir
// (the fallback scan walks it; the first start may name its music).
std::string absolute_data_folder();

// A file the game writes, named relative to the save folder ("settings.dat").
// The path stays valid for the whole run: saves report it when they fail.
// "" when there is no save folder: nothing is read from it or written to it.
const char *save_path(const char *name);
