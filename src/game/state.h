// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Everything one game consists of. These globals live for the whole run; a game
// resets them rather than allocating them. The menus borrow the square array
// for their drifting background squares.
#pragma once
#include <SDL.h>

enum GameMode : Uint8 {
    MODE_NORMAL = 1,
    MODE_EXTENDED = 2,
    MODE_TWO_PLAYER = 3,
    MODE_THREE_PLAYER = 4,
};

enum Direction : Uint8 {
    DIR_RIGHT = 1,  // enters at the left edge
    DIR_LEFT = 2,   // enters at the right edge
    DIR_DOWN = 3,   // enters at the top
    DIR_UP = 4,     // enters at the bottom
};

enum SquareSize : Uint8 { SIZE_SMALL = 1, SIZE_MEDIUM = 2, SIZE_LARGE = 3 };

// Square types shared by every mode; in multiplayer each player owns a colour.
enum SquareType : Uint8 { TYPE_BLACK = 1, TYPE_RED = 2, TYPE_GREEN = 3 };

// The normal game's circles (types 3..6 red, 7..10 black).
enum NormalPowerup : Uint8 {
    CIRCLE_SPEED_UP = 3,
    CIRCLE_LOSE_POINTS,
    CIRCLE_GROW,
    CIRCLE_EVIL_RIDADIZ,
    CIRCLE_BONUS,
    CIRCLE_SLOW_DOWN,
    CIRCLE_GOD_MODE,
    CIRCLE_SHRINK,
};

// The extended game's power-up squares.
enum ExtendedPowerup : Uint8 {
    POWERUP_GROW = 3,
    POWERUP_SHRINK,
    POWERUP_BONUS,
    POWERUP_LOSE_POINTS,
    POWERUP_GOD_MODE,
    POWERUP_BULLET_TIME,
    POWERUP_SIXTH_SENSE,
    POWERUP_BLACKOUT,
    POWERUP_SQUARE_DROP,
    POWERUP_MAGNET,
};

// What each timed slot holds, by mode.
enum NormalSlot : Uint8 {
    SLOT_SPEED_UP = 1,
    SLOT_EVIL_RIDADIZ = 2,
    SLOT_SLOW_DOWN = 3,
    SLOT_NORMAL_GOD_MODE = 4,
};
enum ExtendedSlot : Uint8 {
    SLOT_EXTENDED_GOD_MODE = 1,
    SLOT_BULLET_TIME = 2,
    SLOT_SIXTH_SENSE = 3,
    SLOT_BLACKOUT = 4,
    SLOT_SQUARE_DROP = 5,
    SLOT_MAGNET = 6,
};

struct Player {
    int x, y;            // top-left corner
    Uint8 size;          // SquareSize; only player 1 ever changes size
    SDL_Surface *image;  // its width and height are the player's box
    Uint8 wins, losses;  // multiplayer tally for the whole run
};

struct Square {
    int x, y;
    Uint8 direction;     // Direction
    Uint8 active;        // 0 marks a free entry; the other fields keep old values
    int speed;           // pixels per frame along the direction
    int saved_speed;     // speed to return to when a speed power-up ends
    Uint8 type;          // meaning depends on the mode
    Uint8 prior_type;    // normal game: 1 while evil ridadiz has turned it red
    Uint8 size;          // SquareSize
    SDL_Surface *image;  // borrowed from the asset set
};

struct PowerupSlot {
    Uint8 active;
    int counter;         // starts at 100 (30 for square drop), falls by 2 every 6 frames
    int bar_x, bar_y;    // slot 3 of the extended game: the sixth-sense bars
};

constexpr int PLAYER_COUNT = 4;        // players 1..3; entry 0 unused
constexpr int SQUARE_COUNT = 251;      // ridadiz 1..250; entry 0 unused
constexpr int POWERUP_SLOT_COUNT = 8;  // slots 1..7; entry 0 unused

// Start values are written by the resets: reset_game (below) for a game's,
// reset_game_state (game/game_reset.h) for the others.
extern Uint8 game_mode;                          // MODE_NORMAL at start-up
extern Uint32 game_seed;                         // the seed the last game started from
extern Player players[PLAYER_COUNT];
extern Square ridadiz[SQUARE_COUNT];
extern PowerupSlot powerups[POWERUP_SLOT_COUNT];

extern Uint8 game_running;        // play runs while set
extern int ridadiz_collected;     // player 1's collected squares; drives difficulty
extern int score;                 // player 1's score; may go negative
extern int level;                 // shown in the extended game; stays 1
extern Uint8 speed_level;         // new squares draw their speed from this
extern int regen_limit;           // squares 1..regen_limit are in play; change it with set_regen_limit
extern int saved_regen_limit;     // regen_limit when square drop began
extern Uint8 match_result;        // 0 none, 1..3 that player lost, MATCH_DRAW
constexpr Uint8 MATCH_DRAW = 4;  // a match nobody lost
extern int powerup_tick;          // paces the power-up counters
extern int entering_square;       // the entry spawn_square filled this frame, 0 for none

// A square above a lowered limit leaves play at once: left active, it would
// stand frozen out of sight and come back where it stopped, maybe on the
// player, when the limit rises again.
void set_regen_limit(int limit);

// Start values of a game. wins, losses, saved_regen_limit, powerup_tick, the
// sixth-sense bars, game_mode and game_seed are left alone: they come with the
// game's setup (game/game_setup.h).
void reset_game();

// The players' start positions for the current game_mode.
void place_players();
