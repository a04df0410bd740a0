// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/random.h"

Uint64 random_state = 0;

namespace {

// The constants of the well-known 32-bit PCG: Knuth's multiplier for a 64-bit
// linear congruential step, and its default odd increment.
constexpr Uint64 MULTIPLIER = 6364136223846793005ULL;
constexpr Uint64 INCREMENT = 1442695040888963407ULL;

// The remainder of a number that is never negative, 0..n-1.
int draw_below(int n)
{
    return static_cast<int>(random_number() % static_cast<Uint32>(n));
}

}  // namespace

Uint32 random_number()
{
    const Uint64 old = random_state;
    random_state = old * MULTIPLIER + INCREMENT;
    const Uint32 shifted = static_cast<Uint32>(((old >> 18) ^ old) >> 27);
    const unsigned turn = static_cast<unsigned>(old >> 59);
    return (shifted >> turn) | (shifted << ((32 - turn) & 31));
}

void seed_random_numbers(Uint32 seed)
{
    random_state = 0;
    random_number();
    random_state += seed;
    random_number();
}

int random_at_least_1(int n)
{
    if (n <= 0)
        return 1;
    const int r = draw_below(n);
    return r <= 0 ? 1 : r;
}

int random_at_least_2(int n)
{
    if (n <= 0)
        return 2;
    const int r = draw_below(n);
    return r < 2 ? 2 : r;
}
