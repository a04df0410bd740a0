// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/collide.h"

bool boxes_touch(const SDL_Surface *a, int ax, int ay, const SDL_Surface *b, int bx, int by)
{
    return ax <= bx + b->w && bx <= ax + a->w && ay <= by + b->h && by <= ay + a->h;
}
