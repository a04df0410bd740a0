// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "screens/name_entry.h"

#include <algorithm>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/draw.h"
#include "core/frame_input.h"
#include "screens/menu_frame.h"
#include "screens/touch_letters.h"

namespace {

// After HOLD_DELAY_FRAMES (0.3 s) a held key steps again every
// HOLD_STEP_FRAMES, about eight times a second.
constexpr int HOLD_DELAY_FRAMES = 9;
constexpr int HOLD_STEP_FRAMES = 4;

// A space is index 0, so Up from a blank position gives A.
int character_index(char c)
{
    const char *found = std::strchr(NAME_CHARACTERS, c);
    return found && c ? static_cast<int>(found - NAME_CHARACTERS) : 0;
}

int text_width(const char *text)
{
    int w = 0, h = 0;
    if (!font_menu12 || TTF_SizeText(font_menu12, text, &w, &h) != 0)
        return 0;
    return w;
}

// Moving onto a letter keeps it; B onto a blank position carries the
// character along, so a name of one letter repeated is quick to enter.
void move_cursor(NameEntry &entry, int to, bool carry)
{
    if (to < 0 || to >= NAME_LENGTH)
        return;
    entry.cursor = to;
    if (!carry || entry.name[to] != ' ')
        entry.character = character_index(entry.name[to]);
}

// A name has no holes: the caret goes no further than the place after the
// last character in it, as in any text field.
int last_open_place(const NameEntry &entry)
{
    int place = 0;
    for (int i = 0; i < NAME_LENGTH; ++i)
        if (entry.name[i] != ' ')
            place = i + 1;
    return std::min(place, NAME_LENGTH - 1);
}

// The keyboard's edits keep the character index to the place's character,
// as the pad's do.
void settle_on(NameEntry &entry, int place)
{
    entry.cursor = place;
    entry.character = character_index(entry.name[place]);
}

// A character typed takes the place at the caret, which moves on; after the
// last place it stands past the end, and the name takes no more.
void type_character(NameEntry &entry, char c)
{
    if (entry.after_end)
        return;
    entry.name[entry.cursor] = c;
    entry.after_end = entry.cursor == NAME_LENGTH - 1;
    settle_on(entry, entry.after_end ? entry.cursor : entry.cursor + 1);
}

// The character before the caret goes, and the rest of the name closes up.
void delete_before_caret(NameEntry &entry)
{
    char *name = entry.name;
    if (entry.after_end) {
        entry.after_end = false;
        name[NAME_LENGTH - 1] = ' ';
        settle_on(entry, NAME_LENGTH - 1);
        return;
    }
    if (entry.cursor == 0)
        return;
    std::memmove(name + entry.cursor - 1, name + entry.cursor, NAME_LENGTH - entry.cursor);
    name[NAME_LENGTH - 1] = ' ';
    settle_on(entry, entry.cursor - 1);
}

// A key already down when the screen opened, or its release, means nothing
// here.
void follow_held_key(HeldKey &held)
{
    const FrameInput &in = frame_input;
    const bool down = in.event == INPUT_KEY_DOWN || in.event == INPUT_BUTTON_DOWN;
    const bool up = in.event == INPUT_KEY_UP || in.event == INPUT_BUTTON_UP;
    const Controls control = (down || up) && in.event_control != NO_CONTROL ? control_bit(in.event_control) : 0;
    const int direction = (control & UP_KEYS) ? +1 : (control & DOWN_KEYS) ? -1 : 0;
    if (direction != 0 && down) {
        held.direction = direction;
        held.frames = 0;  // the press itself is a command of this frame
    } else if (direction != 0 && direction == held.direction) {
        held.direction = 0;
    } else if (held.direction != 0) {
        ++held.frames;
    }
}

}  // namespace

NameEntry fresh_name_entry()
{
    NameEntry entry;
    std::memset(entry.name, ' ', NAME_LENGTH);
    entry.name[NAME_LENGTH] = '\0';
    entry.character = 1;
    entry.cursor = 0;
    entry.after_end = false;
    return entry;
}

void show_chosen_character(NameEntry &entry)
{
    entry.name[entry.cursor] = NAME_CHARACTERS[entry.character];
}

// The name is centred on what can be seen: its letters up to the last one
// that is not a space, or up to the cursor when that lies further on.
void draw_name(const NameEntry &entry, int y)
{
    int shown = entry.cursor + 1;
    for (int i = shown; i < NAME_LENGTH; ++i)
        if (entry.name[i] != ' ')
            shown = i + 1;
    char visible[NAME_LENGTH + 1];
    std::memcpy(visible, entry.name, shown);
    visible[shown] = '\0';
    const int text_w = text_width(visible);
    int mark_start = text_w;
    int mark_w = text_width("A");
    if (!entry.after_end) {
        visible[entry.cursor + 1] = '\0';
        const int mark_end = text_width(visible);
        visible[entry.cursor] = '\0';
        mark_start = text_width(visible);
        // A space is narrow; its mark is as wide as a letter so it can be seen.
        if (entry.name[entry.cursor] != ' ')
            mark_w = mark_end - mark_start;
    }
    const int left = (screen->w - std::max(text_w, mark_start + mark_w)) / 2;

    std::memcpy(visible, entry.name, shown);
    visible[shown] = '\0';
    draw_menu_text(visible, font_menu12, left, y, TEXT_LEFT);
    // Two pixels under the baseline: names have no letters that reach below it.
    const int mark_y = y + TTF_FontAscent(font_menu12) + 2;
    SDL_Rect mark = {static_cast<Sint16>(left + mark_start), static_cast<Sint16>(mark_y),
                     static_cast<Uint16>(mark_w), 2};
    SDL_FillRect(screen, &mark, SDL_MapRGB(screen->format, MENU_GREY, MENU_GREY, MENU_GREY));
}

void step_character(NameEntry &entry, int direction)
{
    entry.character = (entry.character + direction + NAME_CHARACTER_COUNT) % NAME_CHARACTER_COUNT;
}

void repeat_held_key(NameEntry &entry)
{
    HeldKey &held = entry.held;
    follow_held_key(held);
    if (held.direction != 0 && held.frames >= HOLD_DELAY_FRAMES &&
        (held.frames - HOLD_DELAY_FRAMES) % HOLD_STEP_FRAMES == 0)
        step_character(entry, held.direction);
}

void step_name(NameEntry &entry)
{
    if (!is_down(UP_KEYS | DOWN_KEYS | LEFT_KEYS | RIGHT_KEYS | B_KEYS | BACK_KEYS))
        return;
    // A caret after a whole name comes back onto its last place first.
    if (entry.after_end) {
        entry.after_end = false;
        if (is_down(LEFT_KEYS))
            return;
    }
    if (is_down(DOWN_KEYS)) {
        step_character(entry, -1);
    } else if (is_down(UP_KEYS)) {
        step_character(entry, +1);
    } else if (is_down(LEFT_KEYS)) {
        move_cursor(entry, entry.cursor - 1, false);
    } else if (is_down(RIGHT_KEYS)) {
        if (entry.cursor < last_open_place(entry))
            move_cursor(entry, entry.cursor + 1, false);
    } else if (is_down(B_KEYS)) {
        forget_controls();
        play_click();
        move_cursor(entry, entry.cursor + 1, true);
    } else {
        forget_controls();
        play_click();
        entry.name[entry.cursor] = ' ';
        if (entry.cursor > 0)
            entry.name[--entry.cursor] = ' ';
    }
}

bool type_name(NameEntry &entry, bool &finished)
{
    const FrameInput &in = frame_input;
    finished = false;
    if (in.event != INPUT_KEY_DOWN)
        return false;
    const Controls key = in.event_control == NO_CONTROL ? 0 : control_bit(in.event_control);
    // Return is B's slot and Backspace START's; Tab stays SELECT, the next
    // track, and the arrows move as the d-pad does.
    if (!in.typed && (key & (UP_KEYS | DOWN_KEYS | LEFT_KEYS | RIGHT_KEYS | either(BUTTON_SELECT))))
        return false;
    show_chosen_character(entry);
    if (in.typed) {
        type_character(entry, static_cast<char>(in.typed));
    } else if (key & either(BUTTON_START)) {
        delete_before_caret(entry);
    } else if (key & either(BUTTON_B)) {
        finished = true;
    } else {
        // Escape is read before; every other key does nothing here.
        return true;
    }
    forget_controls();
    play_click();
    return true;
}

bool tap_name(NameEntry &entry, bool &finished)
{
    finished = false;
    if (!tapped())
        return false;
    const TouchLetter key = touch_letter_at(frame_input.pointer_x, frame_input.pointer_y);
    forget_controls();
    if (key.kind == TouchLetter::NONE)
        return true;
    show_chosen_character(entry);
    if (key.kind == TouchLetter::CHARACTER)
        type_character(entry, key.character);
    else if (key.kind == TouchLetter::DELETE)
        delete_before_caret(entry);
    else
        finished = true;
    play_click();
    return true;
}
