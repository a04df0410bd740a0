// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "scenes.h"

#include <cstring>
#include <random>
#include <string>

#include "core/app.h"
#include "core/frame_input.h"
#include "core/input.h"
#include "game/difficulty.h"
#include "game/game_loop.h"
#include "game/objects.h"
#include "game/powerups.h"
#include "game/state.h"
#include "harness/harness.h"
#include "screens/end_of_game.h"
#include "screens/highscore_view.h"
#include "screens/menu_ridadiz.h"
#include "screens/title_menu.h"
#include "store/highscores.h"

// The window opens once the banner of a track started 30 frames earlier has
// fully risen (20 frames) and closes before it starts to sink (4 s after the
// start), so every measured frame carries it.
const SceneInfo SCENES[SCENE_COUNT] = {
    {"title_menu", "title menu", 30, 60},
    {"game", "extended game", 40, 60},
    {"highscores", "highscore view", 30, 60},
    {"name_entry", "name entry", 170, 60},
};

namespace {

constexpr int TRACK_LEAD = 30;  // frames between the next-track press and the window

// Every one of the menus' 25 squares in flight, each placed along its own path
// so that it stays whole on the screen for the whole window.
void fill_menu_squares(int window)
{
    regen_limit = MENU_SQUARE_LIMIT;
    for (int tries = 0; tries < 100000; ++tries) {
        bool all = true;
        for (int i = 1; i <= MENU_SQUARE_LIMIT; ++i)
            all = all && ridadiz[i].active;
        if (all)
            break;
        spawn_menu_ridadiz();
    }
    std::minstd_rand pick(7);
    auto within = [&pick](int low, int high) {
        return high <= low ? low : low + static_cast<int>(pick() % static_cast<unsigned>(high - low + 1));
    };
    for (int i = 1; i <= MENU_SQUARE_LIMIT; ++i) {
        Square &s = ridadiz[i];
        if (!s.active || !s.image)
            continue;
        const int w = s.image->w, h = s.image->h, path = s.speed * window;
        const int free_x = SCREEN_WIDTH - w, free_y = SCREEN_HEIGHT - h;
        switch (s.direction) {
        case DIR_RIGHT: s.x = within(0, free_x - path); s.y = within(0, free_y); break;
        case DIR_LEFT: s.x = within(path, free_x); s.y = within(0, free_y); break;
        case DIR_DOWN: s.x = within(0, free_x); s.y = within(0, free_y - path); break;
        default: s.x = within(0, free_x); s.y = within(path, free_y); break;
        }
    }
}

// The extended game at the table's highest limit (55 squares collected) with
// every timed slot running: the square drop lifts the limit by 15 more and the
// others add their bars and the sixth-sense lines.
void set_up_busiest_play()
{
    ridadiz_collected = 55;
    update_difficulty();
    for (Uint8 slot = SLOT_EXTENDED_GOD_MODE; slot <= SLOT_MAGNET; ++slot)
        activate_powerup(slot);
}

// A full table of long names and six-digit numbers.
void fill_highscore_tables()
{
    for (HighscoreEntry *table : {highscores_normal, highscores_extended})
        for (int i = 0; i < HIGHSCORE_ENTRIES; ++i) {
            std::memset(table[i].name, 0, NAME_FIELD);
            std::memcpy(table[i].name, "CHAMPION OF ALL", 15);
            table[i].name[15] = static_cast<char>('0' + i);
            table[i].score = 999999 - i * 1111;
            table[i].ridadiz_count = 999 - i;
        }
}

void run_screen(Scene scene)
{
    switch (scene) {
    case SCENE_TITLE_MENU:
        run_title_menu();
        break;
    case SCENE_GAME:
        game_mode = MODE_EXTENDED;
        run_game();
        break;
    case SCENE_HIGHSCORES:
        fill_highscore_tables();
        run_highscore_view();
        break;
    default:
        // Straight from a game good enough for any table.
        game_mode = MODE_EXTENDED;
        score = 1234567;
        ridadiz_collected = 321;
        run_end_of_game();
        break;
    }
}

// The name entry's player spells a whole name first: B moves on to the next
// character, a press every nine frames.
void script_name(const SceneInfo &info)
{
    const int gap = 9;
    for (int i = 0; i < NAME_LENGTH - 1; ++i) {
        const int frame = 2 + i * gap;
        if (frame + gap > info.settle - TRACK_LEAD)
            break;
        harness::press_button(frame, BUTTON_B);
    }
}

}  // namespace

bool find_scene(const char *name, Scene &scene)
{
    for (int i = 0; i < SCENE_COUNT; ++i)
        if (std::strcmp(SCENES[i].name, name) == 0) {
            scene = static_cast<Scene>(i);
            return true;
        }
    return false;
}

void visit_scene(Scene scene, const FrameObserver &observer)
{
    const SceneInfo &info = SCENES[scene];
    harness::reset();
    quit_requested = 0;
    game_running = 0;
    clear_input_table();
    last_event = SDL_Event{};
    frame_input = FrameInput{};
    // SELECT: the next track starts and its banner rises.
    harness::press_button(info.settle - TRACK_LEAD, BUTTON_SELECT);
    if (scene == SCENE_NAME_ENTRY)
        script_name(info);
    harness::on_flip([&](int frame, SDL_Surface *presented) {
        if (observer.any_frame)
            observer.any_frame(presented);
        if (frame == info.settle) {
            if (scene == SCENE_GAME)
                set_up_busiest_play();
            else
                fill_menu_squares(info.measured);
            if (observer.window_opens)
                observer.window_opens();
        } else if (frame > info.settle && observer.frame_done) {
            observer.frame_done(presented);
        }
    });
    harness::stop_after(info.settle + info.measured);
    try {
        run_screen(scene);
    } catch (const harness::FrameLimit &) {
    }
    harness::reset();
    clear_game_objects();
    game_running = 0;
    quit_requested = 0;
    game_mode = MODE_NORMAL;
}

void write_bench_player(harness::DataFolder &folder)
{
    const char settings[12] = {1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0};
    folder.write("tessel/settings.dat", std::string(settings, sizeof settings));
    std::string playlist = "#EXTM3U\n";
    for (const char *track : {"red_alert.mp3", "square_dance.mp3", "tessel_theme.ogg"})
        playlist += std::string("tessel/music/") + track + "\n";
    folder.write("tessel/playlist.m3u", playlist);
}

void draw_title_menu_picture()
{
    harness::reset();
    harness::stop_after(20);
    try {
        run_title_menu();
    } catch (const harness::FrameLimit &) {
    }
    harness::reset();
}
