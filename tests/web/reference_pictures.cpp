// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// The desktop's pictures of the scenes the browser build is compared with
// (tests/web/test_web.py). A scene is a script of keys, taps and fingers by frame
// (tests/web/scenes/*.txt); it is played through the whole program as main
// runs it (loading, the title menu and everything it opens), headless on the
// harness's virtual clock with SDL_gfx's own frame pacing, as the page runs
// it on its virtual clock, without sound, from the saves the caller laid out.
// The screen at the scene's picture frame is written as raw RGB565, row
// after row.
//
//   tessel_web_reference SCENE WORK_FOLDER OUTPUT
//
// WORK_FOLDER holds the data where the page keeps it, usr/share/games/tessel,
// and saves/, the folder of saves; the program starts in it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/app.h"
#include "core/data_folders.h"
#include "core/input.h"
#include "harness/harness.h"
#include "program/fresh_start.h"
#include "program/loading.h"
#include "program/window_choice.h"
#include "screens/title_menu.h"
#include "store/window_file.h"

namespace {

const std::map<std::string, SDLKey> KEYS = {
    {"up", SDLK_UP}, {"down", SDLK_DOWN}, {"left", SDLK_LEFT}, {"right", SDLK_RIGHT},
    {"return", SDLK_RETURN}, {"escape", SDLK_ESCAPE}, {"backspace", SDLK_BACKSPACE},
    {"a", SDLK_a}, {"d", SDLK_d}, {"s", SDLK_s}, {"w", SDLK_w}, {"x", SDLK_x}, {"z", SDLK_z},
};

// Scripts the scene; the frame of its picture, or -1 when it names none (or
// cannot be read).
int read_scene(const char *path)
{
    std::ifstream in(path);
    std::string line;
    int picture = -1;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int frame = 0;
        std::string what;
        if (line.empty() || line[0] == '#' || !(words >> frame >> what))
            continue;
        if (what == "key" || what == "hold") {
            std::string name;
            int frames = 1;
            words >> name;
            if (what == "hold")
                words >> frames;
            const auto key = KEYS.find(name);
            if (key == KEYS.end()) {
                std::fprintf(stderr, "%s: no key %s\n", path, name.c_str());
                std::exit(2);
            }
            harness::at(frame, harness::key_down(key->second));
            harness::at(frame + frames, harness::key_up(key->second));
        } else if (what == "tap" || what == "finger") {
            // A finger is a tap on a page's touch screen.
            int x = 0, y = 0;
            words >> x >> y;
            harness::tap(frame, x, y, what == "finger" ? TOUCH_SCREEN : 0);
        } else if (what == "picture") {
            picture = frame;
        }
    }
    return picture;
}

bool write_picture(SDL_Surface *surface, const char *path)
{
    std::FILE *out = std::fopen(path, "wb");
    if (!out)
        return false;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
        std::fwrite(static_cast<Uint8 *>(surface->pixels) + y * surface->pitch, 2, surface->w, out);
    SDL_UnlockSurface(surface);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tessel_web_reference SCENE WORK_FOLDER OUTPUT\n");
        return 2;
    }
    harness::reset();
    const int picture = read_scene(argv[1]);
    if (picture < 0) {
        std::fprintf(stderr, "%s: no picture frame\n", argv[1]);
        return 2;
    }
    if (chdir(argv[2]) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "none", 1);  // no such driver: no sound, as in the page
    reset_every_floor();
    bool written = false;
    harness::on_flip([&](int frame, SDL_Surface *presented) {
        if (frame == picture)
            written = write_picture(presented, argv[3]);
    });
    harness::stop_after(picture);
    data_folders = {"usr/share/games/tessel", std::string(argv[2]) + "/saves", true};
    keep_window_choices();
    if (!start_sdl(load_window_choice()))
        return 1;
    try {
        load_assets();
        start_frame_pacing();
        seed_random();
        while (!quit_requested)
            run_title_menu();
    } catch (const harness::FrameLimit &) {
    }
    if (!written) {
        std::fprintf(stderr, "%s: no picture at frame %d\n", argv[1], picture);
        return 1;
    }
    return 0;
}
