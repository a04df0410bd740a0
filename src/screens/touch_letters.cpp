// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/touch_letters.h"

#include <SDL.h>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "screens/menu_frame.h"

namespace {

// Ten keys a row, each 30 by 31 pixels: at the page's smallest (a phone held
// upright, the picture as wide as the phone) a key is still about as large
// as a fingertip.
constexpr int COLUMNS = 10;
constexpr int KEY_W = 30;
constexpr int KEY_H = 31;
constexpr int LEFT = (SCREEN_WIDTH - COLUMNS * KEY_W) / 2;

struct BoardKey {
    int row, column, width;  // width in keys
    const char *label;
    TouchLetter letter;
};

constexpr BoardKey character_key(int row, int column, const char *label)
{
    return {row, column, 1, label, {TouchLetter::CHARACTER, label[0]}};
}

constexpr BoardKey BOARD[] = {
    character_key(0, 0, "A"), character_key(0, 1, "B"), character_key(0, 2, "C"),
    character_key(0, 3, "D"), character_key(0, 4, "E"), character_key(0, 5, "F"),
    character_key(0, 6, "G"), character_key(0, 7, "H"), character_key(0, 8, "I"),
    character_key(0, 9, "J"),
    character_key(1, 0, "K"), character_key(1, 1, "L"), character_key(1, 2, "M"),
    character_key(1, 3, "N"), character_key(1, 4, "O"), character_key(1, 5, "P"),
    character_key(1, 6, "Q"), character_key(1, 7, "R"), character_key(1, 8, "S"),
    character_key(1, 9, "T"),
    character_key(2, 0, "U"), character_key(2, 1, "V"), character_key(2, 2, "W"),
    character_key(2, 3, "X"), character_key(2, 4, "Y"), character_key(2, 5, "Z"),
    {2, 6, 2, "SPACE", {TouchLetter::CHARACTER, ' '}},
    {2, 8, 2, "DEL", {TouchLetter::DELETE, 0}},
    character_key(3, 0, "0"), character_key(3, 1, "1"), character_key(3, 2, "2"),
    character_key(3, 3, "3"), character_key(3, 4, "4"), character_key(3, 5, "5"),
    character_key(3, 6, "6"), character_key(3, 7, "7"), character_key(3, 8, "8"),
    character_key(3, 9, "9"),
    {4, 3, 4, "OK", {TouchLetter::DONE, 0}},
};

SDL_Rect key_box(const BoardKey &key)
{
    return {static_cast<Sint16>(LEFT + key.column * KEY_W), static_cast<Sint16>(TOUCH_LETTERS_TOP + key.row * KEY_H),
            static_cast<Uint16>(key.width * KEY_W), static_cast<Uint16>(KEY_H)};
}

void fill(int x, int y, int w, int h, Uint32 colour)
{
    SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
    SDL_FillRect(screen, &r, colour);
}

// A grey frame a pixel wide, a pixel inside the key's box so neighbours
// stand apart, white within (the menu's drifting squares pass behind).
void draw_key(const BoardKey &key)
{
    const SDL_Rect box = key_box(key);
    const Uint32 grey = SDL_MapRGB(screen->format, MENU_GREY, MENU_GREY, MENU_GREY);
    const Uint32 white = SDL_MapRGB(screen->format, 255, 255, 255);
    const int x = box.x + 1, y = box.y + 1, w = box.w - 2, h = box.h - 2;
    fill(x, y, w, h, grey);
    fill(x + 1, y + 1, w - 2, h - 2, white);
    int text_w = 0, text_h = 0;
    if (font_menu12)
        TTF_SizeText(font_menu12, key.label, &text_w, &text_h);
    draw_menu_text(key.label, font_menu12, box.x + (box.w - text_w) / 2, box.y + (box.h - text_h) / 2, TEXT_LEFT);
}

}  // namespace

void draw_touch_letters()
{
    for (const BoardKey &key : BOARD)
        draw_key(key);
}

TouchLetter touch_letter_at(int x, int y)
{
    for (const BoardKey &key : BOARD) {
        const SDL_Rect box = key_box(key);
        if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h)
            return key.letter;
    }
    return {TouchLetter::NONE, 0};
}
