// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Name entry on a touch screen alone (a phone, in a browser): a board of
// keys under the name, one for every character a name holds, with SPACE, DEL
// and OK, drawn by the game in its own letters. A tap on a key types it as a
// keyboard would. The board covers exactly the characters a name may hold,
// and needs no device keyboard, which would cover half the picture and type
// what a name cannot hold.
#pragma once

// What a key of the board does.
struct TouchLetter {
    enum Kind { NONE, CHARACTER, DELETE, DONE } kind;
    char character;  // CHARACTER: the letter, digit or space it types
};

// The board's first row, and where the lines over it go.
constexpr int TOUCH_LETTERS_TOP = 80;
constexpr int TOUCH_NAME_Y = 62;
constexpr int TOUCH_HINT_Y = 49;

// The board, keys framed in the menus' grey on white.
void draw_touch_letters();

// The key under a point of the picture; NONE between and around the keys.
TouchLetter touch_letter_at(int x, int y);
