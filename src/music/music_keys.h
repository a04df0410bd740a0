// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Volume and next track: the keys that play and every screen understand the
// same way.
#pragma once

enum MusicKey { MUSIC_KEY_NONE, MUSIC_KEY_VOLUME, MUSIC_KEY_TRACK };

// Once a frame, after the frame's input is taken: volume down or up a step,
// or the next track when music is on. Its controls are then used up, so
// nothing else in the frame acts on them. Says which acted. While a replay
// plays they are only used up: the music is the listener's.
MusicKey handle_music_keys();
