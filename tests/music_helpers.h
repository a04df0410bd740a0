// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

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

// The absolute path of a tagged test track in tests/fixtures/tags.
std::string tag_fixture(const char *name);

// Root enters and lists every folder whatever its permissions; what must
// meet a locked folder runs as nobody while this lives. The real ids change
// too, as access() asks by them; root stays the saved id, to come back to.
// Not root to begin with, nothing changes.
struct WithoutPrivileges {
    WithoutPrivileges();
    ~WithoutPrivileges();
    bool dropped;
};

}  // namespace music_test
