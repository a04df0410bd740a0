// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// What showing the game's frames costs on a real display, processor time
// and all: the game's window (or full screen) on the X display the bench is
// given, one title-menu picture presented 30 times a second, and the CPU
// time the process and the X server spend on it. tools/present_bench.py runs
// it for both libraries side by side.
#pragma once

// Presents `frames` frames after a second of warming up, paced to 30 a
// second as the game paces them, and prints one line:
//   sdl=1.2.60 presentation=sdl2-software-window window=960x720 depth=32
//   fullscreen=0 frames=300 fps=30.0 process_ms=1.83 xserver_ms=0.43 cpu_ms=2.26
// xserver_pid names the X server whose CPU is counted (0: none).
int measure_presentation_cpu(int frames, int xserver_pid);
