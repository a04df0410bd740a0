// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Timed power-ups: starting one, counting them down, their timer bars in the
// middle of the screen, and undoing their effects when they run out.
#pragma once
#include <SDL.h>

// Starts (or restarts) a slot of the current mode and applies its immediate
// effect to every entry 1..regen_limit, in play or not.
void activate_powerup(Uint8 slot);

// Once per play frame, before the squares are drawn: counts the active slots
// down, draws their bars (and the sixth-sense lines) and ends the spent ones.
void update_powerups();

// Timer bars, cut from the bars image: a 102 x 4 frame, and a fill 2 pixels
// high whose width is the slot's counter.
constexpr int POWERUP_START = 100;
constexpr int SQUARE_DROP_START = 30;
