// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The pointer is player 1's position: one storage for both. In single-player
// play the pointer places player 1, and whatever reads the pointer (the menus
// follow it to pick a row) moves player 1 too, the pause menu's in a game.
#pragma once

extern int &pointer_x;
extern int &pointer_y;

// The pointer's storage takes the frame's pointer (core/frame_input.h).
void read_pointer();
