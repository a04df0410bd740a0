#include "core/random.h"

#include <cstdlib>

int random_at_least_1(int n)
{
    if (n <= 0)
        return 1;
    int r = std::rand() % n;
    return r <= 0 ? 1 : r;
}

int random_at_least_2(int n)
{
    if (n <= 0)
        return 2;
    int r = std::rand() % n;
    return r < 2 ? 2 : r;
}
