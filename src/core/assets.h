// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The asset set: one global per image, sample and font, named after its file.
// All are loaded once at start-up and freed only at shutdown.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

extern SDL_Surface *square_small_black, *square_medium_black, *square_large_black;
extern SDL_Surface *square_small_red, *square_medium_red, *square_large_red;
extern SDL_Surface *square_small_green, *square_medium_green, *square_large_green;
// The players' own squares: the box of each is that of the square of its
// size, only the face differs (a die face of one, two or three pips).
extern SDL_Surface *player1_small, *player1_medium, *player1_large;
extern SDL_Surface *player2_medium, *player3_medium;
extern SDL_Surface *circle_powerup_black, *circle_powerup_red;
extern SDL_Surface *square_powerup_blackout, *square_powerup_bonus, *square_powerup_bullettime,
    *square_powerup_god, *square_powerup_grow, *square_powerup_loose, *square_powerup_shrink,
    *square_powerup_sixthsense, *square_powerup_squaredrop, *square_powerup_bomb,
    *square_powerup_magnet;
extern SDL_Surface *sixthsensebarH, *sixthsensebarV;  // drawn half see-through
extern SDL_Surface *bars;  // timer frame, fill rows and banner; magenta is see-through

// Null when the game runs without a sound device.
extern Mix_Chunk *sfx_click;
extern Mix_Chunk *speech_blackout, *speech_bonus, *speech_bullettime, *speech_gameover,
    *speech_godmode, *speech_grow, *speech_levelup, *speech_loosepoints, *speech_magnet,
    *speech_squaredrop, *speech_shrink, *speech_sixthsense, *speech_speedup,
    *speech_speeddown, *speech_evilridadiz;

extern TTF_Font *font_arial12, *font_menu12, *font_menu21, *font_menu42, *font_track10;

enum FontSlot : Uint8 { FONT_ARIAL12, FONT_MENU12, FONT_MENU21, FONT_MENU42, FONT_TRACK10 };

// Every slot's font at its catalogue size, afresh; a font that cannot be
// opened stops the program with a line naming the file.
void open_fonts();

// Closes whatever font the slot holds and opens the slot's file at `size`.
TTF_Font *reopen_font(FontSlot slot, Uint8 size);

// Loading, step by step (the order and the loading screen are start-up's).
// Files are named relative to the data folder (core/data_folders.h).
// A file that is missing or cannot be decoded stops the program with a line
// naming it, so a broken install never shows a half-drawn screen; the exit
// status is missing_asset_status.
extern int missing_asset_status;  // 1; a replay start sets its own
void check_catalogue();  // every file at once, before anything is shown
SDL_Surface *load_image(const char *file);         // as the file holds it
SDL_Surface *load_screen_image(const char *file);  // converted to the screen's format
void load_square_images();
void load_powerup_images();  // the circles, power-ups, sixth-sense lines and bars
void load_samples();         // nothing to load without a sound device

// Frees the images, samples and fonts (the first steps of shutdown).
void free_images_and_samples();
void close_fonts();

// The loading screen's pictures, held only while loading runs.
constexpr const char *LOGO_FILE = "gfx/ovalislogo.png";
constexpr const char *LOADER_BAR_FILE = "gfx/loaderbar.png";
constexpr const char *COMPO_FILE = "gfx/composplash.png";
constexpr const char *SPONSORS_FILE = "gfx/sponsors.png";
// The loader bar's place on the logo.
constexpr int LOADER_BAR_X = 110;
constexpr int LOADER_BAR_Y = 211;
