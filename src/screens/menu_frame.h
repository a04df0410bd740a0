// The frame every menu-like screen is built from: white page, music, drifting
// squares, the title, rows with a spinning cursor, one event per frame and the
// input gate. Screens call the steps they use in order; list_menu.h runs the
// whole frame for screens that are a list of rows.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include "music/effects.h"   // play_click
#include "music/playback.h"  // BANNER_FROM_BOTTOM

constexpr Uint8 MENU_GREY = 160;  // every menu text is grey (160,160,160)

// One visit's state; a screen opened again starts afresh.
struct MenuState {
    int row = 1;             // selected row, 1..row count
    int repeat_counter = 1;  // commands are read only while this is 1
    bool leave = false;      // the screen closes at the end of this frame
    double cursor_angle = 0.0;
};

// Inclusive pointer rows that select a row when the pointer moves over them.
struct Band {
    int top, bottom;
};
// The bands of rows 1..6 that most menus share; entry 0 is unused.
constexpr Band STANDARD_BANDS[7] = {
    {0, -1}, {100, 120}, {121, 140}, {141, 160}, {161, 180}, {181, 200}, {201, 220},
};

struct MenuRow {
    const char *text;
    int y;
    Band band;
    void (*action)(MenuState &menu);  // on accept; null: only the click
    Uint8 *value;  // when set, drawn right after the text in decimal
};

// A set of input slots that mean the same command (a key and its button).
struct SlotSet {
    int count;
    int slot[6];
};
bool any_down(const SlotSet &slots);

constexpr SlotSet NEXT_TRACK_KEYS = {2, {SDLK_z, 9}};
constexpr SlotSet VOLUME_DOWN_KEYS = {2, {SDLK_c, 17}};
constexpr SlotSet VOLUME_UP_KEYS = {2, {SDLK_v, 16}};
constexpr SlotSet DOWN_KEYS = {2, {SDLK_DOWN, 4}};
constexpr SlotSet UP_KEYS = {2, {SDLK_UP, 0}};
constexpr SlotSet BACK_KEYS = {2, {SDLK_s, 15}};
constexpr SlotSet START_KEYS = {2, {SDLK_x, 8}};
// d, B, touch (or UP-LEFT), START, x, CLICK.
constexpr SlotSet ACCEPT_KEYS = {6, {SDLK_d, 13, 1, 8, SDLK_x, 18}};
// d, B, touch and CLICK: what closes the information pages, with BACK_KEYS.
constexpr SlotSet CONFIRM_KEYS = {4, {SDLK_d, 13, 1, 18}};
// What raises a value on the option screens: d, B, touch, RIGHT (button or
// arrow key), CLICK.
constexpr SlotSet RAISE_KEYS = {6, {SDLK_d, 13, 1, 6, SDLK_RIGHT, 18}};

// Which screens draw the drifting squares behind them.
enum Background : Uint8 {
    BACKGROUND_ALWAYS,         // screens only reachable between games
    BACKGROUND_BETWEEN_GAMES,  // options: none while a paused game is waiting
    BACKGROUND_NONE,           // the pause menu
};

// The frame's start: clear the table, white page, music duties, background
// squares, the now-playing banner over them, pointer visibility, the title and
// any notice under it. A screen with a line along its bottom passes the row
// above that line's letters, so the banner rises above the line instead of
// over it.
void begin_menu_frame(Background background, int banner_base = BANNER_FROM_BOTTOM);

// The banner base for a line of menu12 text at y: its letters begin three
// rows lower, so one white row stays between them and the banner.
constexpr int banner_base_over(int line_y) { return line_y + 2; }

// The rows' texts, then the cursor, turned a degree further, at the selected row.
void draw_menu_rows(MenuState &menu, const MenuRow *rows, int row_count);

// The cursor alone, turned a degree further, with its corner at (x, y): for
// screens whose rows are not MenuRows.
void draw_menu_cursor(MenuState &menu, int x, int y);

// The frame's end: wait for the frame slot, flip, take one event. True when
// an event was taken (last_event is then this frame's).
bool present_menu_frame();

bool escape_pressed();

// After a pointer motion, the row under the pointer is selected.
void follow_pointer(MenuState &menu, const MenuRow *rows, int row_count);

// Volume and next track, which every menu understands. True when one acted.
bool shared_commands();

// Up and Down with wrap-around; a move closes the input gate. True when moved.
bool move_selection(MenuState &menu, int row_count);

// Once a frame, after the commands: the gate reopens on the eighth frame
// after it closed.
void step_repeat_gate(MenuState &menu);
inline bool gate_open(const MenuState &menu) { return menu.repeat_counter == 1; }

// The action of every BACK row.
void leave_menu(MenuState &menu);

// Draws one grey menu text.
void draw_menu_text(const char *text, TTF_Font *font, int x, int y, Uint8 mode);
