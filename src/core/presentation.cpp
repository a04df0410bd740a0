// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/presentation.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/gl_probe.h"

namespace {

Presentation chosen = Presentation::LIBRARY;

// SDL 1.2 on SDL 2 tells itself apart by its version: 1.2.50 and later,
// where the classic library stopped at 1.2.15.
bool linked_to_sdl2()
{
    const SDL_version *version = SDL_Linked_Version();
    return version->major == 1 && version->minor == 2 && version->patch >= 50;
}

bool set(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool is_software_gl(const std::string &renderer)
{
    for (const char *software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (renderer.find(software) != std::string::npos)
            return true;
    return false;
}

Presentation choose_presentation(const PresentationFacts &facts)
{
    // The classic library already draws through shared memory; a player who
    // named SDL 2's renderer keeps it; off X11 (Wayland) SDL 2 knows best.
    if (!facts.on_sdl2 || facts.player_chose || !facts.x11)
        return Presentation::LIBRARY;
    // Without a card's help, or without OpenGL at all, SDL 2 would draw on
    // the processor anyway, and through shared memory is the cheaper way.
    if (!facts.direct_rendering || !facts.renderer_known || is_software_gl(facts.gl_renderer))
        return Presentation::SDL2_SOFTWARE_WINDOW;
    return Presentation::LIBRARY;
}

void prepare_presentation()
{
    PresentationFacts facts;
    facts.on_sdl2 = linked_to_sdl2();
    facts.player_chose = set("SDL_RENDER_DRIVER") || set("SDL_FRAMEBUFFER_ACCELERATION");
    const char *driver = std::getenv("SDL_VIDEODRIVER");
    facts.x11 = set("DISPLAY") && (!driver || std::strcmp(driver, "x11") == 0);
    if (facts.on_sdl2 && !facts.player_chose && facts.x11) {
        facts.direct_rendering = x11_offers_direct_rendering();
        if (facts.direct_rendering)
            facts.renderer_known = read_gl_renderer(facts.gl_renderer);
    }
    chosen = choose_presentation(facts);
    if (chosen == Presentation::SDL2_SOFTWARE_WINDOW) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // Without this SDL 2 would hand the software renderer's window to
        // OpenGL as a texture again.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
}

Presentation current_presentation()
{
    return chosen;
}

const char *presentation_name(Presentation presentation)
{
    return presentation == Presentation::SDL2_SOFTWARE_WINDOW ? "sdl2-software-window" : "library";
}
