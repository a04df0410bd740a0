// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/data_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "core/assets.h"
#include "core/platform.h"
#include "core/platform_files.h"

// Where an installed program finds its data, relative to its own folder; set
// by the build from the install folders, so an install tree can be moved
// whole.
#ifndef TESSEL_DATA_FROM_PROGRAM
#define TESSEL_DATA_FROM_PROGRAM "../../share/games/tessel"
#endif

DataFolders data_folders = {PORTABLE_FOLDER, PORTABLE_FOLDER, false};
char start_dir[PATH_TEXT_SIZE];

namespace {

bool is_absolute(const char *path)
{
    return path && path[0] == '/';
}

// Without its trailing slashes, ready to have "/name" appended ("/" becomes "").
std::string without_trailing_slash(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// The install tree's data folder when the program runs from one, else "".
// The loading screen's logo is the first file loading needs: a folder
// without it holds no data of ours.
std::string installed_data_folder()
{
    const std::string program = program_folder();
    if (program.empty())
        return "";
    // The program's folder has its links resolved already, so ".." can be
    // taken away by the letter.
    const std::string data =
        (std::filesystem::path(program) / TESSEL_DATA_FROM_PROGRAM).lexically_normal().string();
    return is_regular_file((data + "/" + LOGO_FILE).c_str()) ? data : "";
}

}  // namespace

DataFolders choose_data_folders(const std::string &installed_data, const char *xdg_data_home,
                                const char *home)
{
    if (installed_data.empty())
        return {PORTABLE_FOLDER, PORTABLE_FOLDER, false};
    // A relative or empty XDG_DATA_HOME is no folder at all, and the default
    // applies.
    std::string saves;
    if (is_absolute(xdg_data_home))
        saves = without_trailing_slash(xdg_data_home) + "/tessel";
    else if (is_absolute(home))
        saves = without_trailing_slash(home) + "/.local/share/tessel";
    return {installed_data, saves, true};
}

void find_data_folders()
{
    const std::string home = home_folder();
    data_folders = choose_data_folders(installed_data_folder(), std::getenv("XDG_DATA_HOME"),
                                       home.empty() ? nullptr : home.c_str());
}

bool prepare_save_folder()
{
    const std::string &saves = data_folders.saves;
    if (saves.empty()) {
        std::fprintf(stderr, "Tessel: no folder to keep the saves in (HOME names none); "
                             "playing without saving.\n");
        return false;
    }
    // A portable folder that is not there holds no data either: loading
    // stops next, naming the file it lacks.
    if (!data_folders.per_user && is_missing(saves.c_str()))
        return false;
    // Made on the first start. Should that fail, or the folder refuse files,
    // the game still plays, and every save says it was not written, as on a
    // read-only card.
    if ((data_folders.per_user && !make_folders(saves)) || !can_write_in(saves.c_str())) {
        std::fprintf(stderr, "Tessel: cannot keep the saves in %s: %s; playing without saving.\n", saves.c_str(),
                     std::strerror(errno));
        return false;
    }
    // Whoever else may write there could put things in the way of a save;
    // the saves pass them by, but the player should know.
    const std::string trouble = folder_trouble(saves.c_str());
    if (!trouble.empty())
        std::fprintf(stderr, "Tessel: %s is not yours alone: %s.\n", saves.c_str(), trouble.c_str());
    return true;
}

std::string data_path(const char *name)
{
    return data_folders.data + "/" + name;
}

std::string absolute_data_folder()
{
    if (is_absolute(data_folders.data.c_str()))
        return data_folders.data;
    return std::string(start_dir) + "/" + data_folders.data;
}

const char *save_path(const char *name)
{
    // Without a folder every path is "", which no file can be at.
    if (data_folders.saves.empty())
        return "";
    // One string per path for the whole run, so a save's report may keep it.
    static std::set<std::string> paths;
    return paths.insert(data_folders.saves + "/" + name).first->c_str();
}

void remember_start_dir()
{
    if (!getcwd(start_dir, sizeof start_dir))
        start_dir[0] = '\0';
}
