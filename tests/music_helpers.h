// Small helpers shared by the music player's tests.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "music/library.h"

namespace music_test {

// Replaces the playlist with these paths (empty titles and artists).
void set_playlist(const std::vector<std::string> &paths);

std::vector<std::string> playlist_paths();

// Creates an empty file, and the folders above it.
void touch(const std::filesystem::path &file, const std::string &bytes = "");

// The absolute path of one of the game's own tracks in tessel/music.
std::string game_track(const char *name);

}  // namespace music_test
