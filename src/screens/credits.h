// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#pragma once

// The people behind the game, until a button closes the page.
void run_credits();
