// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "game/pointer.h"

#include "core/frame_input.h"
#include "game/state.h"

int &pointer_x = players[1].x;
int &pointer_y = players[1].y;

void read_pointer()
{
    pointer_x = frame_input.pointer_x;
    pointer_y = frame_input.pointer_y;
}
