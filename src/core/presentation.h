// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// How the finished picture reaches the screen on a desktop, settled once at
// start-up before SDL starts (start_sdl calls prepare_presentation).
//
// The classic library puts the window's pixels on an X11 display itself,
// through shared memory. The library on SDL 2 hands them to an SDL 2
// renderer, which by default is OpenGL: with a graphics card that is the
// card's work, but without one OpenGL is Mesa drawing on the processor, and
// uploading and drawing a window-sized picture costs five times what the
// classic library spends. There, SDL 2 is asked for its software renderer
// drawing straight into the window's shared memory, as the classic library
// does; with a card, the card keeps the work.
#pragma once
#include <string>

enum class Presentation {
    LIBRARY,              // as the library chooses: the classic library's own, or SDL 2 through the card
    SDL2_SOFTWARE_WINDOW, // SDL 2's software renderer into the window's shared memory
};

// What start-up knows before SDL starts.
struct PresentationFacts {
    bool on_sdl2 = false;          // the library is SDL 1.2 on SDL 2
    bool player_chose = false;     // SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION is set
    bool x11 = false;              // SDL 2 will draw on an X11 display
    bool direct_rendering = false; // which lets OpenGL draw on a graphics card
    bool renderer_known = false;   // OpenGL, asked only then, answered
    std::string gl_renderer;       // and named its renderer
};

// The decision, from the facts alone.
Presentation choose_presentation(const PresentationFacts &facts);

// True for the renderers that are Mesa (or another) drawing on the processor.
bool is_software_gl(const std::string &renderer);

// Gathers the facts, decides, and sets SDL 2's hints for the choice. OpenGL
// itself is asked (which loads its driver, a fraction of a second) only on
// SDL 2, on an X11 display that offers a card, when the player chose nothing.
void prepare_presentation();

// The choice made at start-up, and its name for the benchmark's report.
Presentation current_presentation();
const char *presentation_name(Presentation presentation);
