// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "program/loading.h"

#include <cstdlib>
#include <cstring>

#include "core/app.h"
#include "core/assets.h"
#include "core/data_folders.h"
#include "core/draw.h"
#include "core/random.h"
#include "core/waiting_input.h"
#include "music/library.h"
#include "music/playback.h"
#include "screens/save_notice.h"
#include "screens/scan_progress.h"
#include "store/highscores.h"
#include "store/keys_file.h"
#include "store/player_file.h"
#include "store/settings.h"

namespace {

constexpr Uint32 LOGO_MS = 2000;    // the logo with the growing bar, at least
constexpr Uint32 SPLASH_MS = 2000;  // each closing splash, unless skipped
constexpr Uint32 FRAME_MS = 33;     // how often the loading screen is drawn anew

Uint32 loading_started;

void draw_loader_bar(SDL_Surface *logo, SDL_Surface *bar, int width)
{
    blit_region(logo, screen, 0, 0, 0, 0, logo->w, logo->h);
    blit_region(bar, screen, 0, 0, LOADER_BAR_X, LOADER_BAR_Y, width, bar->h);
    present_frame();
}

// Loading has got as far as `width` (of 100). The bar grows towards it over
// the logo's time, so the logo shows LOGO_MS with the bar filling as the
// loading goes on, and never ahead of it; slower loading shows each step as
// soon as it is done.
void show_loader_bar(SDL_Surface *logo, SDL_Surface *bar, int width)
{
    for (;;) {
        const Uint32 elapsed = SDL_GetTicks() - loading_started;
        const Uint32 paced = elapsed * 100 / LOGO_MS;
        draw_loader_bar(logo, bar, paced < static_cast<Uint32>(width) ? static_cast<int>(paced) : width);
        take_loading_events();
        if (paced >= static_cast<Uint32>(width) || quit_requested)
            return;
        SDL_Delay(FRAME_MS);
    }
}

// Loading is done: a press skips what is left of the splashes, a window close
// ends them too. False when the splash was cut short.
bool show_splash(SDL_Surface *splash)
{
    blit_region(splash, screen, 0, 0, 0, 0, splash->w, splash->h);
    present_frame();
    const Uint32 shown = SDL_GetTicks();
    while (SDL_GetTicks() - shown < SPLASH_MS) {
        if (take_loading_events() || quit_requested)
            return false;
        SDL_Delay(FRAME_MS);
    }
    return true;
}

// The music library: scanned on the first start, read from the playlist file
// on every later one. False when the player asked to leave during the scan.
// `saved` tells what became of the first start's files.
bool load_music_library(SDL_Surface *logo, SDL_Surface *loader_bar, SaveResult &saved)
{
    if (quit_requested)
        return false;
    if (settings.library_scanned == 0) {
        start_scan_progress();
        saved = build_playlist_from_scan(show_scan_progress);
        finish_scan_progress();
    }
    if (quit_requested)
        return false;
    show_loader_bar(logo, loader_bar, 100);
    if (settings.library_scanned == 1)
        read_playlist();
    if (settings.music_enabled == 1)
        current_track = random_at_least_1(playlist_count);
    return true;
}

}  // namespace

void load_assets()
{
    remember_start_dir();
    check_catalogue();

    SDL_Surface *logo = load_image(LOGO_FILE);
    SDL_Surface *loader_bar = load_image(LOADER_BAR_FILE);
    loading_started = SDL_GetTicks();
    draw_loader_bar(logo, loader_bar, 0);

    SDL_Surface *splash_compo = load_screen_image(COMPO_FILE);
    SDL_Surface *splash_sponsors = load_screen_image(SPONSORS_FILE);
    load_square_images();
    show_loader_bar(logo, loader_bar, 20);

    load_powerup_images();
    show_loader_bar(logo, loader_bar, 40);

    load_samples();
    show_loader_bar(logo, loader_bar, 60);

    open_fonts();
    show_loader_bar(logo, loader_bar, 80);

    load_settings();
    player_prefs = load_player_prefs();
    key_bindings = load_key_bindings();
    load_highscores();
    read_media_settings();
    name_music_folder_if_missing();
    show_loader_bar(logo, loader_bar, 90);

    SaveResult saved = {nullptr, 0};
    if (load_music_library(logo, loader_bar, saved) && !quit_requested && show_splash(splash_compo))
        show_splash(splash_sponsors);
    for (SDL_Surface *s : {logo, loader_bar, splash_compo, splash_sponsors})
        SDL_FreeSurface(s);
    // Set once the splashes are over, so the title menu shows all of it: the
    // library will be scanned again at the next start.
    const bool settings_failed = saved.file && std::strcmp(saved.file, save_path(SETTINGS_FILE_NAME)) == 0;
    notice_if_not_saved(settings_failed ? "SETTINGS" : "PLAYLIST", saved);
}

void load_assets_for_replay()
{
    remember_start_dir();
    check_catalogue();
    load_square_images();
    load_powerup_images();
    load_samples();
    open_fonts();
    load_settings();
    if (settings.library_scanned == 1)
        read_playlist();
    if (settings.music_enabled == 1)
        current_track = random_at_least_1(playlist_count);
}

void seed_random()
{
    // The product wraps as an unsigned 32-bit value on purpose.
    Uint32 seed = SDL_GetTicks() * static_cast<Uint32>(highscores_normal[0].score);
    seed_random_numbers(seed);
    // The music's shuffle draws from the C library's generator: a track that
    // ends in the middle of a game never moves the game's own numbers.
    std::srand(seed);
}
