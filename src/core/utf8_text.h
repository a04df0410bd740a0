// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Names as UTF-8 text: cut only between characters, and drawn with what the
// game's fonts can draw. Track, artist, file and folder names come from the
// card as UTF-8; the game's own texts are plain ASCII, a part of it.
#pragma once
#include <SDL_ttf.h>
#include <cstddef>
#include <string>

// Copies as much of `text` into `field` (of `size` bytes, zero-terminated)
// as fits without cutting a character in two.
void copy_whole_characters(char *field, std::size_t size, const char *text);

// `text` as `font` can draw it: a character the font has stays, one it lacks
// shows as its letter without the accent (an accented Latin letter) or as
// "?", and so does every byte that is not part of well-formed UTF-8 (a name
// written in another encoding). Without a font the text stays as it is.
std::string drawable_text(TTF_Font *font, const char *text);
