// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The four frames worth measuring, each in its busiest state, driven through
// the real screen functions with the test harness's clock and event script.
// A visit opens the screen, lets it run until the busy state is set up, then
// reports each presented frame of the measured window; the harness's frame
// limit ends the visit.
#pragma once
#include <SDL.h>

#include <functional>

#include "harness/data_folder.h"

enum Scene { SCENE_TITLE_MENU, SCENE_GAME, SCENE_HIGHSCORES, SCENE_NAME_ENTRY, SCENE_COUNT };

struct SceneInfo {
    const char *name;   // as given on the command line
    const char *title;  // as shown in the table
    int settle;         // frames before the measured window opens
    int measured;       // frames in the window
};
extern const SceneInfo SCENES[SCENE_COUNT];

// False when no scene has that name.
bool find_scene(const char *name, Scene &scene);

struct FrameObserver {
    std::function<void()> window_opens;            // at the presentation before the first measured frame
    std::function<void(SDL_Surface *)> frame_done;  // at each measured frame's presentation
    std::function<void(SDL_Surface *)> any_frame;   // at every presentation of the visit
};

// One visit of the scene's screen. Leaves the game state as a fresh start
// would find it, so visits can follow one another.
void visit_scene(Scene scene, const FrameObserver &observer);

// A player who has started before, with the music on and a playlist of the
// game's own tracks, in the data folder.
void write_bench_player(harness::DataFolder &folder);

// The title menu's picture drawn into the screen by a few of its frames, and
// the harness reset for what the caller presents next.
void draw_title_menu_picture();
