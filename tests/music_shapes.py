#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Plays every track shape (tools/make_music_shapes.py) and the game's own
tracks through the game's playback code under valgrind memcheck, on one SDL
library, and fails on any invalid read, write or free, or on a track that
does not play as it should (tests/shapes/play_shapes.cpp).

    music_shapes.py PLAY_SHAPES SHAPES_FOLDER GAME_MUSIC_FOLDER classic|compat
"""
import os
import re
import subprocess
import sys
import tempfile

# Kinds of error that mean memory was corrupted or read where it must not be.
MEMORY_FAULT = re.compile(r"^==\d+== (Invalid (read|write|free)|Mismatched free|"
                          r"Source and destination overlap|Process terminating)", re.M)


def compat_folder():
    arch = subprocess.run(["gcc", "-print-multiarch"], capture_output=True, text=True).stdout.strip()
    return f"/usr/lib/{arch}/sdl12-compat"


def main():
    program, shapes, game_music, library = sys.argv[1:5]
    seconds = open(os.path.join(shapes, ".complete")).read().strip()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy")
    if library == "compat":
        folder = compat_folder()
        if not os.path.exists(os.path.join(folder, "libSDL-1.2.so.0")):
            sys.exit(f"libsdl1.2-compat is not installed ({folder})")
        env["LD_LIBRARY_PATH"] = folder
    tracks = sorted(os.path.join(game_music, f) for f in os.listdir(game_music))
    with tempfile.NamedTemporaryFile("r", suffix=".valgrind") as log:
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "music_shapes.supp")
        run = subprocess.run(["valgrind", "--tool=memcheck", "--error-limit=no", "--log-file=" + log.name,
                              "--suppressions=" + suppressions, program, shapes, seconds, *tracks],
                             env=env, capture_output=True, text=True)
        report = log.read()
    print(run.stdout, end="")
    faults = MEMORY_FAULT.findall(report)
    if faults:
        # The first reports whole, with their stacks.
        for block in re.split(r"\n==\d+== \n", report):
            if MEMORY_FAULT.search(block):
                print(block)
        sys.exit(f"valgrind saw {len(faults)} memory faults on the {library} library")
    if run.returncode != 0:
        print(run.stderr, end="")
        sys.exit(f"tessel_play_shapes ended with status {run.returncode} on the {library} library")


if __name__ == "__main__":
    main()
