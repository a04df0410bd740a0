// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Which OpenGL the desktop gives a program: a graphics card's, or Mesa's
// drawing on the processor (llvmpipe and its kin). Asked once at start-up,
// before SDL starts, by core/presentation.cpp; only on an X11 desktop.
#pragma once
#include <string>

// True when the X11 display named by DISPLAY lets a program's OpenGL draw on
// a graphics card: it offers DRI3, DRI2 or NVIDIA's own GLX. Where none is
// offered (a virtual display, a remote one, a machine without a card's
// driver), OpenGL can only draw on the processor. Quick: it loads no
// OpenGL. False also when there is no X11 display.
bool x11_offers_direct_rendering();

// The renderer's name as OpenGL gives it ("llvmpipe (LLVM 15.0.6, 256 bits)",
// "AMD Radeon RX 6600 (...)"), from a context made on the X11 display named
// by DISPLAY and thrown away again. False when there is no X11 display, no
// OpenGL library or no context to be had.
bool read_gl_renderer(std::string &name);
