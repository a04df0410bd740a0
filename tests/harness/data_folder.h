// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Where a run outside the repository finds the game's data: tessel/ with the
// real images, samples, fonts and music linked in, so files the game writes
// never touch the repository. Used by the tests, the fuzz targets and the
// benchmarks alike.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace harness {

// Links the game's images, samples, fonts and music into `data`, creating it.
void link_game_data(const std::filesystem::path &data);

// A temporary working directory holding tessel/ with the game's data linked
// in, and a mediasettings.dat that names that music folder. Settings,
// highscores and playlist start absent. The previous working directory comes
// back when it goes.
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
    // The names of what is left beside a saved file at the names its
    // temporaries take (store/safe_file.h): empty once every save is done.
    std::vector<std::string> temporaries_of(const std::string &relative) const;

private:
    std::filesystem::path root_;
    std::filesystem::path previous_dir_;
};

}  // namespace harness
