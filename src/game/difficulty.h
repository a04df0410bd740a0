// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The game gets faster and busier as player 1 collects squares.
#pragma once

// Once per play frame: speed_level and regen_limit from ridadiz_collected.
// regen_limit is left alone while a square drop lasts.
void update_difficulty();
