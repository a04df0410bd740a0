// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// A one-line message over the menus for a few seconds: something the player
// asked for did not happen (a save that failed, a mode that cannot start), and
// the screen says so instead of carrying on as if it had.
#pragma once
#include <SDL.h>

constexpr Uint32 NOTICE_MS = 4000;
constexpr int NOTICE_Y = 62;  // under the title, above every menu's rows

// Shows `text` from now on for NOTICE_MS, replacing any notice still showing.
void show_notice(const char *text);

// Takes the notice down before its time: what it told of is over (the
// folder that could not be opened was left for one that could).
void clear_notice();

// The notice showing now, or null. Every menu frame draws it under the title,
// centred, in the menu's grey.
const char *current_notice();
