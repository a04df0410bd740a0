// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "music_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace music_test {

// Sets up what the music tests run against: the shared playlist, files on disk, paths into the
// source tree and a spell without root rights. Filling the list starts from a count of zero, so
// earlier entries don't carry over.
void set_playlist(const std::vector<std::string> &paths)
{
    playlist_count = 0;
    for (const std::string &p : paths)
        add_playlist_entry(p.c_str());
}

std::vector<std::string> playlist_paths()
{
    std::vector<std::string> paths;
    for (int i = 0; i < playlist_count; ++i)
        paths.push_back(playlist[i].path);
    return paths;
}

void touch(const std::filesystem::path &file, const std::string &bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string game_track(const char *name)
{
    return (std::filesystem::path(TESSEL_SOURCE_DIR) / "tessel" / "music" / name).string();
}

std::string tag_fixture(const char *name)
{
    return (std::filesystem::path(TESSEL_SOURCE_DIR) / "tests" / "fixtures" / "tags" / name).string();
}

constexpr uid_t NOBODY = 65534;

// Does nothing unless the process runs as root. The group goes first, as an ordinary user may no
// longer change it freely; the saved ids stay 0 so the destructor can return.
WithoutPrivileges::WithoutPrivileges() : dropped(geteuid() == 0)
{
    if (dropped && (setresgid(NOBODY, NOBODY, 0) != 0 || setresuid(NOBODY, NOBODY, 0) != 0))
        ADD_FAILURE() << "cannot become nobody: " << std::strerror(errno);
}

WithoutPrivileges::~WithoutPrivileges()
{
    // The user comes back first, since root is needed to restore the group. Going on with half the
    // rights would distort later tests, hence the abort.
    if (dropped && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
        std::abort();
}

}  // namespace music_test
