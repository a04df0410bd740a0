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
    Uint8 prior_type;    // normal game: 1 while evil squares has turned it red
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

extern Uint8 game_mode;                          // 1 at start-up
extern Player players[PLAYER_COUNT];
extern Square ridadiz[SQUARE_COUNT];
extern PowerupSlot powerups[POWERUP_SLOT_COUNT];

extern Uint8 game_running;        // play runs while set
extern int ridadiz_collected;     // player 1's collected squares; drives difficulty
extern int score;                 // player 1's score; may go negative
extern int level;                 // shown in the extended game; stays 1
extern Uint8 speed_level;         // new squares draw their speed from this
extern int regen_limit;           // squares 1..regen_limit are in play
extern int saved_regen_limit;     // regen_limit when square drop began
extern Uint8 match_result;        // 0 none, 1..3 that player lost, 4 draw
extern int powerup_tick;          // paces the power-up counters

// Start values of a game. wins, losses, saved_regen_limit, powerup_tick, the
// sixth-sense bars and game_mode are left alone.
void reset_game();

// The players' start positions for the current game_mode.
void place_players();
