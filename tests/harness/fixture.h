// What most tests stand on: SDL brought up once per process with the dummy
// drivers, and a fresh data folder in a temporary directory that the test runs
// in, so files the game writes never touch the repository.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace harness {

// start_sdl once per process (dummy video and audio).
void boot_sdl();

// A temporary working directory holding tessel/ with the real images, samples,
// fonts and music linked in, and a mediasettings.dat that names that music
// folder. Settings, highscores and playlist start absent.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    std::filesystem::path root() const { return root_; }
    std::filesystem::path data() const { return root_ / "tessel"; }
    // Replaces a linked file with a copy, so a test can change it.
    void make_own_copy(const std::string &relative);
    void write(const std::string &relative, const std::string &bytes);
    std::string read(const std::string &relative) const;
    bool exists(const std::string &relative) const;

private:
    std::filesystem::path root_;
    std::filesystem::path previous_dir_;
};

// Runs the real loading sequence in the current data folder with the harness
// reset before it (the loading screen takes six virtual seconds).
void load_assets_for_test();

}  // namespace harness

// A test that runs in its own data folder with SDL up and the assets loaded,
// as on a later start (default settings, library already scanned).
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    harness::DataFolder folder;
};
