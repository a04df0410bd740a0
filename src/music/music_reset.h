// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The music's globals as a fresh start has them. Called by main before
// loading, and by the tests before each test.
#pragma once

// No track loaded or chosen, an empty playlist and no music folder, a new
// shuffle round, the banner down and nothing counted against the tracks.
void reset_music_state();
