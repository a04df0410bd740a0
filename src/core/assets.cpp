// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/assets.h"

#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <unistd.h>

#include "core/app.h"
#include "core/data_folders.h"
#include "core/platform.h"
#include "core/text_cache.h"

// Loads the game's pictures, samples and fonts into globals and gives them back at the end. Tables
// pair the address of most of these globals with a file name, and the same rows drive checking,
// loading and freeing. check_catalogue can run first, as it only looks at the files; pictures need
// `screen` to be set, samples an open sound device and fonts a started SDL_ttf. A file that cannot
// be used ends the program through stop_on_asset, so the loaders return no error. reopen_font is
// the exception: it returns null and leaves the decision to its caller.
SDL_Surface *square_small_black, *square_medium_black, *square_large_black;
SDL_Surface *square_small_red, *square_medium_red, *square_large_red;
SDL_Surface *square_small_green, *square_medium_green, *square_large_green;
SDL_Surface *player1_small, *player1_medium, *player1_large;
SDL_Surface *player2_medium, *player3_medium;
SDL_Surface *circle_powerup_black, *circle_powerup_red;
SDL_Surface *square_powerup_blackout, *square_powerup_bonus, *square_powerup_bullettime,
    *square_powerup_god, *square_powerup_grow, *square_powerup_loose, *square_powerup_shrink,
    *square_powerup_sixthsense, *square_powerup_squaredrop, *square_powerup_bomb,
    *square_powerup_magnet;
SDL_Surface *sixthsensebarH, *sixthsensebarV;
SDL_Surface *bars;

// These stay null when there is no sound device, so code that plays them has to check audio_open
// first.
Mix_Chunk *sfx_click;
Mix_Chunk *speech_blackout, *speech_bonus, *speech_bullettime, *speech_gameover,
    *speech_godmode, *speech_grow, *speech_levelup, *speech_loosepoints, *speech_magnet,
    *speech_squaredrop, *speech_shrink, *speech_sixthsense, *speech_speedup,
    *speech_speeddown, *speech_evilridadiz;

TTF_Font *font_arial12, *font_menu12, *font_menu21, *font_menu42, *font_track10;

// The exit status stop_on_asset uses; it is read at that moment, so a value set before loading
// takes effect.
int missing_asset_status = 1;

namespace {

// `slot` is the address of the global pointer, not its value, so one constant table can both fill
// the global and set it back to null.
struct ImageAsset { SDL_Surface **slot; const char *file; };
struct SampleAsset { Mix_Chunk **slot; const char *file; };
// An opened font has one size, so a file appears once for each size wanted: menu.ttf is opened at
// 12, 21 and 42.
struct FontAsset { TTF_Font **slot; const char *file; Uint8 size; };

// A picture added as a row here is checked, loaded and freed with the others; no other list needs
// changing.
const ImageAsset SQUARE_IMAGES[] = {
    {&square_small_black, "gfx/square_small_black.png"},
    {&square_medium_black, "gfx/square_medium_black.png"},
    {&square_large_black, "gfx/square_large_black.png"},
    {&square_small_red, "gfx/square_small_red.png"},
    {&square_medium_red, "gfx/square_medium_red.png"},
    {&square_large_red, "gfx/square_large_red.png"},
    {&square_small_green, "gfx/square_small_green.png"},
    {&square_medium_green, "gfx/square_medium_green.png"},
    {&square_large_green, "gfx/square_large_green.png"},
    {&player1_small, "gfx/player1_small.png"},
    {&player1_medium, "gfx/player1_medium.png"},
    {&player1_large, "gfx/player1_large.png"},
    {&player2_medium, "gfx/player2_medium.png"},
    {&player3_medium, "gfx/player3_medium.png"},
};

const ImageAsset POWERUP_IMAGES[] = {
    {&circle_powerup_black, "gfx/circle_powerup_black.png"},
    {&circle_powerup_red, "gfx/circle_powerup_red.png"},
    {&square_powerup_blackout, "gfx/square_powerup_blackout.png"},
    {&square_powerup_bonus, "gfx/square_powerup_bonus.png"},
    {&square_powerup_bullettime, "gfx/square_powerup_bullettime.png"},
    {&square_powerup_god, "gfx/square_powerup_god.png"},
    {&square_powerup_grow, "gfx/square_powerup_grow.png"},
    {&square_powerup_loose, "gfx/square_powerup_loose.png"},
    {&square_powerup_shrink, "gfx/square_powerup_shrink.png"},
    {&square_powerup_sixthsense, "gfx/square_powerup_sixthsense.png"},
    {&square_powerup_squaredrop, "gfx/square_powerup_squaredrop.png"},
    {&square_powerup_bomb, "gfx/square_powerup_bomb.png"},
    {&square_powerup_magnet, "gfx/square_powerup_magnet.png"},
};

// Kept apart from the power-ups because these two also get a see-through setting after loading.
const ImageAsset SIXTH_SENSE_BARS[] = {
    {&sixthsensebarH, "gfx/sixthsensebarH.png"},
    {&sixthsensebarV, "gfx/sixthsensebarV.png"},
};

// Belongs to no table, so `bars` has its own lines in check_catalogue, load_powerup_images and
// free_images_and_samples.
const char *const BARS_FILE = "gfx/bars.png";

// Left column of the catalogue first, then the right one: the loading order.
const SampleAsset SAMPLES[] = {
    {&sfx_click, "sfx/sfx_click.wav"},
    {&speech_blackout, "sfx/speech_blackout.wav"},
    {&speech_bonus, "sfx/speech_bonus.wav"},
    {&speech_bullettime, "sfx/speech_bullettime.wav"},
    {&speech_gameover, "sfx/speech_gameover.wav"},
    {&speech_godmode, "sfx/speech_godmode.wav"},
    {&speech_grow, "sfx/speech_grow.wav"},
    {&speech_levelup, "sfx/speech_levelup.wav"},
    {&speech_loosepoints, "sfx/speech_loosepoints.wav"},
    {&speech_magnet, "sfx/speech_magnet.wav"},
    {&speech_squaredrop, "sfx/speech_squaredrop.wav"},
    {&speech_shrink, "sfx/speech_shrink.wav"},
    {&speech_sixthsense, "sfx/speech_sixthsense.wav"},
    {&speech_speedup, "sfx/speech_speedup.wav"},
    {&speech_speeddown, "sfx/speech_speeddown.wav"},
    {&speech_evilridadiz, "sfx/speech_evilridadiz.wav"},
};

// Indexed by FontSlot.
const FontAsset FONTS[] = {
    {&font_arial12, "arial.ttf", 12},
    {&font_menu12, "menu.ttf", 12},
    {&font_menu21, "menu.ttf", 21},
    {&font_menu42, "menu.ttf", 42},
    {&font_track10, "track.ttf", 10},
};

// Names the file by its whole path, so the player sees which folder lacks it.
[[noreturn]] void stop_on_asset(const char *name, const char *reason)
{
    // Printed before the sound is closed, because `reason` may point into a library's error buffer
    // that a later call could overwrite.
    std::fprintf(stderr, "Tessel: cannot load %s: %s\n", data_path(name).c_str(), reason);
    // The sound thread goes first, as at every end of the program: exit
    // tearing the process down under it crashed now and then on
    // libsdl1.2-compat.
    if (audio_open) {
        Mix_CloseAudio();
        // Cleared so that code run during exit that tests the flag leaves the closed mixer alone.
        audio_open = false;
    }
    std::exit(missing_asset_status);
}

// Checked before anything is shown, so a broken install stops with a clear
// line instead of a half-drawn loading screen.
void check_readable(const char *name)
{
    const std::string path = data_path(name);
    // Tested first, so that a file that is not there is reported as missing and not as the wrong
    // kind of file.
    if (access(path.c_str(), R_OK) != 0)
        stop_on_asset(name, "file is missing or unreadable");
    // A pipe in its place would hang the loader, a device would never end.
    if (!is_regular_file(path.c_str()))
        stop_on_asset(name, "not a regular file");
}

}  // namespace

// Stops at the first bad file. Samples are checked even if the game will run silent, so a missing
// one is still noticed on a machine without sound.
void check_catalogue()
{
    // Pictures that stand in no table, listed here by hand.
    for (const char *f : {LOGO_FILE, LOADER_BAR_FILE, COMPO_FILE, SPONSORS_FILE, BARS_FILE})
        check_readable(f);
    for (const auto &a : SQUARE_IMAGES) check_readable(a.file);
    for (const auto &a : POWERUP_IMAGES) check_readable(a.file);
    for (const auto &a : SIXTH_SENSE_BARS) check_readable(a.file);
    for (const auto &a : SAMPLES) check_readable(a.file);
    for (const auto &a : FONTS) check_readable(a.file);
}

// Keeps the pixel format the file was decoded to. The result is never null, since stop_on_asset
// does not return, and the caller must free it.
SDL_Surface *load_image(const char *file)
{
    SDL_Surface *image = IMG_Load(data_path(file).c_str());
    if (!image)
        stop_on_asset(file, IMG_GetError());
    return image;
}

// Converted to the screen's format once, so every later blit is a plain copy.
SDL_Surface *load_screen_image(const char *file)
{
    // Reads screen->format, so the video mode must be set before this is called. The decoded
    // picture is freed whether or not the conversion worked; the caller owns the converted one.
    SDL_Surface *image = load_image(file);
    SDL_Surface *converted = SDL_ConvertSurface(image, screen->format, SDL_HWSURFACE);
    SDL_FreeSurface(image);
    if (!converted)
        stop_on_asset(file, SDL_GetError());
    return converted;
}

namespace {

// `last` is one past the final row. Slots are overwritten without freeing, so loading a second
// time needs free_images_and_samples first.
void load_images(const ImageAsset *first, const ImageAsset *last)
{
    for (const ImageAsset *a = first; a != last; ++a)
        *a->slot = load_screen_image(a->file);
}

}  // namespace

void load_samples()
{
    // Without a sound device there is nothing to load the samples into; the
    // game runs silent and they are not counted as missing.
    if (!audio_open)
        return;
    // SDL_mixer converts each sample to the open device's format here. The final 1 makes it close
    // the file too, and a file that could not be opened arrives as null and ends in the same
    // error.
    for (const SampleAsset &a : SAMPLES) {
        *a.slot = Mix_LoadWAV_RW(SDL_RWFromFile(data_path(a.file).c_str(), "rb"), 1);
        if (!*a.slot)
            stop_on_asset(a.file, Mix_GetError());
    }
}

void open_fonts()
{
    // A row's distance from the start of the table is its FontSlot: font_menu42 is the fourth row,
    // so slot 3. Reordering FONTS without the enum would open the wrong fonts.
    for (const FontAsset &f : FONTS)
        if (!reopen_font(static_cast<FontSlot>(&f - FONTS), f.size))
            stop_on_asset(f.file, TTF_GetError());
}

// Opens the slot's file at `size`, which need not be the size in the table. The old font is closed
// first, so a failure leaves the slot null, and copies of the old pointer are invalid either way.
TTF_Font *reopen_font(FontSlot slot, Uint8 size)
{
    const FontAsset &f = FONTS[slot];
    if (*f.slot) {
        // Must come before the close: the new font may be given the same address, and anything
        // kept under the old pointer would then pass for the new font's.
        forget_font_texts(*f.slot);
        TTF_CloseFont(*f.slot);
        *f.slot = nullptr;
    }
    *f.slot = TTF_OpenFont(data_path(f.file).c_str(), size);
    return *f.slot;
}

void load_square_images()
{
    load_images(std::begin(SQUARE_IMAGES), std::end(SQUARE_IMAGES));
}

void load_powerup_images()
{
    load_images(std::begin(POWERUP_IMAGES), std::end(POWERUP_IMAGES));
    load_images(std::begin(SIXTH_SENSE_BARS), std::end(SIXTH_SENSE_BARS));
    // Set after the conversion, on the surfaces that get drawn: 125 of 255 is about half
    // see-through.
    for (const ImageAsset &a : SIXTH_SENSE_BARS)
        SDL_SetAlpha(*a.slot, SDL_SRCALPHA, 125);
    bars = load_screen_image(BARS_FILE);
    // Run-length coded, a blit copies the runs between the magenta holes
    // instead of testing every pixel against the key: the same pixels, cheaper.
    SDL_SetColorKey(bars, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(bars->format, 255, 0, 255));
}

// Sets each pointer to null after freeing, so calling it twice does no harm and the load functions
// can run again afterwards.
void free_images_and_samples()
{
    auto free_images = [](const ImageAsset *first, const ImageAsset *last) {
        for (const ImageAsset *a = first; a != last; ++a) {
            // SDL_FreeSurface accepts null, so slots that were never loaded need no test.
            SDL_FreeSurface(*a->slot);
            *a->slot = nullptr;
        }
    };
    free_images(std::begin(SQUARE_IMAGES), std::end(SQUARE_IMAGES));
    free_images(std::begin(POWERUP_IMAGES), std::end(POWERUP_IMAGES));
    free_images(std::begin(SIXTH_SENSE_BARS), std::end(SIXTH_SENSE_BARS));
    SDL_FreeSurface(bars);
    bars = nullptr;
    // Runs without asking for audio_open: in a silent game the slots are null and are skipped.
    for (const SampleAsset &a : SAMPLES) {
        if (*a.slot)
            Mix_FreeChunk(*a.slot);
        *a.slot = nullptr;
    }
}

// The order counts: cached texts go first, then the fonts, and SDL_ttf last, because closing a
// font after TTF_Quit would use a library already shut down. Opening fonts again needs a new
// TTF_Init.
void close_fonts()
{
    clear_text_cache();
    for (const FontAsset &f : FONTS) {
        if (*f.slot)
            TTF_CloseFont(*f.slot);
        *f.slot = nullptr;
    }
    TTF_Quit();
}
