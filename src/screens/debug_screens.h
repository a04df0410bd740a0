// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// A developer's look at the game state: a menu and three status pages in
// plain black text. Key a in the title menu opens it.
void run_debug_screens();
