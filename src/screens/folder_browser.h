// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Choosing the music folder by walking the card's folders.
#pragma once

// Lets the player pick a folder, starting at the current music folder. When
// one is chosen, line 2 of mediasettings.dat names it and media_path
// holds it; true then. False when the player backed out or the choice could
// not be stored (the player has been told).
bool run_folder_browser();
