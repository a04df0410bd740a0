// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Texts that name the player's controls, worded for what the player holds:
// the handheld's button names (a pad reads the same), the keys of the
// keyboard once the last press came from it, or taps once it came from a
// finger on a page's touch screen. The screens draw such a text
// through prompt() in every frame, so the wording follows the device from the
// frame after a press on the other one.
#pragma once

// The text in the words of the device used last; a text that names no
// control comes back as it is. In the keys' words it names the keys the
// player has bound (core/key_bindings.h).
const char *prompt(const char *text);

// A text written for the keyboard with the player's keys put in: {B}, {X},
// {Y}, {A}, {START}, {SELECT}, {UP}, {DOWN}, {LEFT}, {RIGHT}, {P1FAST},
// {P2FAST}, {VOLUP} and {VOLDOWN} become the keys' names, {ARROWS} "ARROWS"
// while the four directions are on the arrow keys and their four keys
// otherwise. The result lasts until a few more calls.
const char *with_keys(const char *text);
