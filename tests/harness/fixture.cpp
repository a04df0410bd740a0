#include "harness/fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/app.h"
#include "core/assets.h"
#include "core/input.h"
#include "harness/harness.h"

namespace fs = std::filesystem;

namespace harness {

void boot_sdl()
{
    static bool booted = false;
    if (booted)
        return;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(start_sdl());
    start_frame_pacing();
    booted = true;
}

DataFolder::DataFolder()
{
    char pattern[] = "/tmp/tessel-test-XXXXXX";
    root_ = mkdtemp(pattern);
    previous_dir_ = fs::current_path();
    const fs::path source = fs::path(TESSEL_SOURCE_DIR) / "tessel";
    fs::create_directories(data());
    for (const char *entry : {"gfx", "sfx", "music", "arial.ttf", "menu.ttf", "track.ttf"})
        if (fs::exists(source / entry))
            fs::create_symlink(source / entry, data() / entry);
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

void load_assets_for_test()
{
    reset();
    free_images_and_samples();  // a test that loads again must not leak the last load
    load_assets();
    reset();
    clear_input_table();
}

}  // namespace harness

void GameFixture::SetUp()
{
    harness::boot_sdl();
    // Start as a player who has played before: the music folder is scanned
    // already, so loading shows no scan and no media-folder message.
    const char scanned[12] = {1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0};
    folder.write("tessel/settings.dat", std::string(scanned, sizeof scanned));
    harness::load_assets_for_test();
}
