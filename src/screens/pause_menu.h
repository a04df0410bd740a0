// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// Opened by START during play; returns to play, or ends the game by clearing
// game_running.
void run_pause_menu();
