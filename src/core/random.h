// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Bounded random numbers that every placement and chance in the game goes
// through, and the generator behind them: the game's own, a PCG step (a
// 64-bit multiply-and-add, turned into 32 bits by a shift and a rotation), so
// the same seed gives the same numbers on every machine and build. Each game
// is seeded afresh (game/game_setup.h), which is what lets a replay play the
// same game again; the menus draw on from wherever the last game left it.
#pragma once
#include <SDL.h>

// 1..n-1, or 1 when n is 1. For n <= 0 it returns 1 without dividing. Both
// helpers favour their lowest value: it also absorbs the remainders below it,
// and the game's odds are tuned on that.
int random_at_least_1(int n);

// 2..n-1, or 2 when n is below 3. For n <= 0 it returns 2 without dividing.
int random_at_least_2(int n);

// The generator's whole state: what a replay checks at its end.
extern Uint64 random_state;

// Starts the generator afresh from a seed.
void seed_random_numbers(Uint32 seed);

// The next 32 bits, as the helpers draw them.
Uint32 random_number();
