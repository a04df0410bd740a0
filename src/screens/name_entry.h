// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The name a new highscore is entered under, and the ways to spell it: the
// handheld's (and a pad's) d-pad and face buttons, stepping through the
// characters one place at a time (a held Up or Down repeating), a keyboard,
// typing, or a finger on a touch screen, tapping the keys of a board. The end-of-game screen (screens/end_of_game.h) draws it
// and stores it.
#pragma once
#include "screens/end_of_game.h"

// An Up or Down held down, followed from its own down and up events.
struct HeldKey {
    int direction = 0;  // +1 Up, -1 Down, 0 nothing held
    int frames = 0;     // frames since it went down
};

struct NameEntry {
    char name[NAME_LENGTH + 1];  // always NAME_LENGTH characters, spaces after the name
    int character;               // index into NAME_CHARACTERS of the one at the cursor
    int cursor;                  // 0..NAME_LENGTH - 1
    // The keyboard's caret stands after the last place: every place is typed.
    bool after_end;
    HeldKey held;
};

// Sixteen spaces, the cursor on the first place with A in it.
NameEntry fresh_name_entry();

// Whatever is stored always holds the character shown at the cursor: called
// in every frame before the name is drawn.
void show_chosen_character(NameEntry &entry);

// The name centred at y, the place under edit underlined (after the name
// when the keyboard's caret stands there).
void draw_name(const NameEntry &entry, int y);

// Up and Down step through the characters; B moves on, X takes back; Left
// and Right only move, Right no further than the place after the name's last
// character.
void step_name(NameEntry &entry);

// Up (1) or Down (-1), as a held key repeats it.
void step_character(NameEntry &entry, int direction);

// Called once a frame, after the frame's commands: a held Up or Down steps
// again after a short delay, and then several times a second. Menus see a
// key only in the frame it goes down, so the hold is followed here; only
// events taken while the name is entered count.
void repeat_held_key(NameEntry &entry);

// A finger's tap on the touch board (screens/touch_letters.h): a key types
// its character at the caret, DEL takes the one before the caret away, OK
// takes the name (`finished`); a tap beside the keys does nothing. True when
// the frame's event was a tap, which is then used up.
bool tap_name(NameEntry &entry, bool &finished);

// What a keyboard's key down does here: a letter, a digit or a space types at
// the caret, which moves on; Backspace takes the character before the caret
// away; Return takes the name (`finished`). The keys that stand for buttons
// elsewhere type their letters. True when the key was one of these, or any
// other key that is not an arrow or Tab, which keep their meaning.
bool type_name(NameEntry &entry, bool &finished);
