// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Play's input step: global keys first, then the players' movement.
#pragma once

// Once per play frame, after the squares have moved: takes at most one event,
// handles Escape, volume, next track and pause, then moves the players by the
// steps the held buttons choose.
void handle_game_input();

