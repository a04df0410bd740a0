#include "harness/data_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace harness {

void link_game_data(const fs::path &data)
{
    const fs::path source = fs::path(TESSEL_SOURCE_DIR) / "tessel";
    fs::create_directories(data);
    for (const char *entry : {"gfx", "sfx", "music", "arial.ttf", "menu.ttf", "track.ttf"})
        if (fs::exists(source / entry))
            fs::create_symlink(source / entry, data / entry);
}

DataFolder::DataFolder()
{
    char pattern[] = "/tmp/tessel-test-XXXXXX";
    root_ = mkdtemp(pattern);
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

}  // namespace harness
