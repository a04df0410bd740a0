// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Start-up after the window is open: the loading screen with everything the
// game needs, and the random seed taken from how long that took.
#pragma once

// The loading screen: logo, growing bar, every asset, the stored settings and
// highscores, the music library, then the two closing splashes. A missing or
// unreadable asset stops the program with a line naming the file. When the
// player asks to leave during the first start's media-folder message,
// quit_requested is set and loading stops there, having written nothing.
void load_assets();

// What playing a replay needs, without the loading screen and its splashes
// and without writing anything: the images, samples and fonts, the settings
// as stored (or the defaults), and the playlist when there is one, so the
// music plays on in the window. Stops the program like load_assets when an
// asset is missing.
void load_assets_for_replay();

// From the time loading took and the best normal-game score, once loading is
// done: the menus' numbers, and the music's shuffle. Each game seeds its own.
void seed_random();
