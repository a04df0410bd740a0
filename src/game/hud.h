// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The head-up texts in the middle of the field, and play's music duties.
#pragma once

// Single player only: "Ridadiz: ", "Score: " and, in the extended game,
// "Level: " in grey at the centre, under everything drawn later in the frame.
// Then whatever the music needs this frame.
void draw_hud();

// Over everything else of a frame, while a replay is watched: its label
// ("DEMO"), so no one takes it for a game being played.
void draw_watched_label();
