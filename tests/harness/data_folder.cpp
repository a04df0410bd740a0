// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "harness/data_folder.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "store/safe_file.h"

namespace fs = std::filesystem;

namespace harness {
namespace {

// The folders of this process still in use, and which process made each. A
// death test's child ends with exit() and never runs the destructor; at exit
// its folders go all the same. A forked child's exit leaves its parent's alone.
std::map<fs::path, pid_t> &live_folders()
{
    static std::map<fs::path, pid_t> folders;
    return folders;
}

void remove_folders_left_at_exit()
{
    std::error_code ignored;
    for (const auto &[root, owner] : live_folders())
        if (owner == getpid())
            fs::remove_all(root, ignored);
}

}  // namespace

void link_game_data(const fs::path &data)
{
    const fs::path source = fs::path(TESSEL_SOURCE_DIR) / "tessel";
    fs::create_directories(data);
    for (const char *entry : {"gfx", "sfx", "music", "arial.ttf", "menu.ttf", "track.ttf", "demo.txt"})
        if (fs::exists(source / entry))
            fs::create_symlink(source / entry, data / entry);
}

DataFolder::DataFolder()
{
    char pattern[] = "/tmp/tessel-test-XXXXXX";
    root_ = mkdtemp(pattern);
    live_folders()[root_] = getpid();
    // Registered after the map exists, so it runs before the map is destroyed.
    static const bool registered = std::atexit(remove_folders_left_at_exit) == 0;
    (void)registered;
    previous_dir_ = fs::current_path();
    link_game_data(data());
    fs::current_path(root_);
    // As tools/play.sh leaves it: the first start scans the game's own music
    // instead of stopping at the media-path message to wait for a button.
    write("tessel/mediasettings.dat", "Music folder on the next line\r\n" + (data() / "music").string() + "\r\n");
}

DataFolder::~DataFolder()
{
    fs::current_path(previous_dir_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    live_folders().erase(root_);
}

void DataFolder::make_own_copy(const std::string &relative)
{
    const fs::path target = root_ / relative;
    if (fs::is_symlink(target)) {
        const fs::path original = fs::read_symlink(target);
        fs::remove(target);
        fs::copy(original, target, fs::copy_options::recursive);
    }
}

void DataFolder::write(const std::string &relative, const std::string &bytes)
{
    std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string DataFolder::read(const std::string &relative) const
{
    std::ifstream in(root_ / relative, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool DataFolder::exists(const std::string &relative) const
{
    return fs::exists(root_ / relative);
}

std::vector<std::string> DataFolder::temporaries_of(const std::string &relative) const
{
    const fs::path file = root_ / relative;
    std::vector<std::string> found;
    std::error_code error;
    for (const fs::directory_entry &e : fs::directory_iterator(file.parent_path(), error))
        if (is_temporary_of(e.path().filename().string(), file.filename().string()))
            found.push_back(e.path().filename().string());
    return found;
}

}  // namespace harness
