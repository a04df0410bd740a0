// Bounded random numbers that every placement and chance in the game goes
// through. Both favour their lowest value: it also absorbs the remainders
// below it, and the game's odds are tuned on that.
#pragma once

// 1..n-1, or 1 when n is 1. For n <= 0 it returns 1 without dividing.
int random_at_least_1(int n);

// 2..n-1, or 2 when n is below 3. For n <= 0 it returns 2 without dividing.
int random_at_least_2(int n);
