// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Which way the picture reaches the screen on a desktop (core/presentation.h).
#include <gtest/gtest.h>

#include "core/presentation.h"

namespace {

// Five bools in a row: two swapped by mistake still compile, so keep the order in step with the
// table below.
PresentationFacts facts(bool on_sdl2, bool player_chose, bool x11, bool direct, bool known, const char *renderer)
{
    PresentationFacts f;
    f.on_sdl2 = on_sdl2;
    f.player_chose = player_chose;
    f.x11 = x11;
    f.direct_rendering = direct;
    f.renderer_known = known;
    f.gl_renderer = renderer;
    return f;
}

}  // namespace

TEST(Presentation, SDL2DrawsIntoSharedMemoryWhereOpenGLWouldRunOnTheProcessor)
{
    const Presentation library = Presentation::LIBRARY, shared = Presentation::SDL2_SOFTWARE_WINDOW;
    struct Case { const char *what; PresentationFacts facts; Presentation way; };
    // The classic library, named renderer and Wayland rows each change one fact of the virtual
    // display row, and each turns the answer from shared to library: any one of the three settles
    // it before OpenGL is considered. After that, no direct rendering or an unknown renderer gives
    // shared, and otherwise the renderer's name decides. The zink row has llvmpipe inside
    // brackets, so a match at the start of the name is not enough; the AMD card's name has "LLVM"
    // in it too, so that word alone must not count as software.
    const Case cases[] = {
        {"the classic library draws for itself", facts(false, false, true, false, false, ""), library},
        {"a virtual display offers no card", facts(true, false, true, false, false, ""), shared},
        {"a card's driver that Mesa cannot use", facts(true, false, true, true, true, "llvmpipe (LLVM 15.0.6, 256 bits)"), shared},
        {"softpipe", facts(true, false, true, true, true, "softpipe"), shared},
        {"the old software rasterizer", facts(true, false, true, true, true, "Software Rasterizer"), shared},
        {"zink on lavapipe", facts(true, false, true, true, true, "zink (llvmpipe (LLVM 15.0.6, 256 bits))"), shared},
        {"no OpenGL at all", facts(true, false, true, true, false, ""), shared},
        {"a graphics card keeps the work", facts(true, false, true, true, true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"), library},
        {"an Intel card", facts(true, false, true, true, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), library},
        {"NVIDIA's driver", facts(true, false, true, true, true, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2"), library},
        {"a virtual machine's card", facts(true, false, true, true, true, "virgl (AMD Radeon RX 6600)"), library},
        {"the player named SDL 2's renderer", facts(true, true, true, false, false, ""), library},
        {"Wayland: SDL 2 knows best", facts(true, false, false, false, false, ""), library},
    };
    // The facts go in by hand, so no row depends on the display or driver of the machine running
    // the test.
    for (const Case &c : cases)
        EXPECT_EQ(choose_presentation(c.facts), c.way) << c.what;
}
