// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// How to play: the game modes, the power-ups, the keys and the handheld's
// buttons, on pages turned with LEFT and RIGHT.
void run_help();
