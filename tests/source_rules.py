#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Rules the source keeps, checked on every build's tests.

    python3 tests/source_rules.py SRC_FOLDER

1. No bare slot numbers: a control is named (BUTTON_B, KEY_D, B_KEYS), never
   read or listed by its slot's number.
2. Only core reads input: every other folder (and main) learns of the
   player through the frame's input record (core/frame_input.h) or core's
   waits (core/waiting_input.h), and touches neither the input table nor
   SDL's events, keys, pointer or stick.
3. The floors: a folder of src/ includes only the folders below it, core <
   store < music < game < screens < program < the files at src/'s top
   (main.cpp), save for the one reach across the design has: play opens its
   pause menu. Every folder of src/ is a floor, and every "folder/header"
   included names one.

Prints each line that breaks a rule and exits with status 1 if there is one.
"""
import os
import re
import sys

# A slot read by number, a key listed beside a number, a number in a set of
# controls.
BARE_SLOT = [
    re.compile(r"input_table\s*\[\s*\d"),
    re.compile(r"\bslot_down\s*\("),
    re.compile(r"\bSDLK_\w+\s*,\s*\d+\b"),
    re.compile(r"\b\d+\s*,\s*SDLK_\w+"),
    re.compile(r"\beither\s*\([^)]*\b\d+\b"),
    re.compile(r"\bis_down\s*\(\s*\d"),
]

# What no folder but core may touch.
RAW_INPUT = re.compile(
    r"\b(input_table|last_event|SDLK_\w+|SDL_PollEvent|SDL_WaitEvent|SDL_PeepEvents|"
    r"SDL_GetMouseState|SDL_GetRelativeMouseState|SDL_GetKeyState|SDL_GetModState|"
    r"SDL_PumpEvents|SDL_EventState|SDL_EnableUNICODE|"
    r"SDL_JoystickGetAxis|SDL_JoystickGetButton|SDL_JoystickGetHat|poll_input_event|"
    r"pump_event|pump_menu_event|pump_game_event|pump_debug_event|clear_input_table)\b")
# The one floor that reads input itself.
READS_INPUT = "core"

FLOORS = ("core", "store", "music", "game", "screens", "program")
# Where a file at src/'s top stands: above every floor.
TOP = len(FLOORS)
INCLUDE = re.compile(r'^\s*#\s*include\s*"(\w+)/([^"]+)"')
# (file, header) that may reach up: play's START opens the pause menu, a
# screen of its own.
REACHES_UP = {("game/control.cpp", "screens/pause_menu.h")}


def floor_of(relative):
    """The floor's rank of a file named relative to src/, None for a folder
    that is no floor."""
    parts = relative.replace(os.sep, "/").split("/")
    if len(parts) == 1:
        return TOP
    return FLOORS.index(parts[0]) if parts[0] in FLOORS and len(parts) == 2 else None


def reaches_up(relative, rank, line):
    """The floor above this file's that the line includes from, or None."""
    match = INCLUDE.match(line)
    if not match or match.group(1) not in FLOORS:
        return None
    if FLOORS.index(match.group(1)) <= rank:
        return None
    header = match.group(1) + "/" + match.group(2)
    if (relative.replace(os.sep, "/"), header) in REACHES_UP:
        return None
    return header


def code_lines(path):
    """The file's lines with comments and string literals blanked out."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group()), text, flags=re.S)
    for number, line in enumerate(text.split("\n"), 1):
        if INCLUDE.match(line):
            yield number, line
            continue
        line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
        line = re.sub(r"'(\\.|[^'\\])*'", "''", line)
        yield number, line.split("//", 1)[0]


def main(src):
    faults = []
    for folder, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src)
            rank = floor_of(relative)
            if rank is None:
                faults.append(relative + ": in no floor (%s, or src/ itself)" % ", ".join(FLOORS))
                continue
            floor = FLOORS[rank] if rank < TOP else relative
            for number, line in code_lines(path):
                where = "%s:%d: " % (relative, number)
                above = reaches_up(relative, rank, line)
                if above:
                    faults.append(where + "%s includes %s, a floor above it" % (floor, above))
                included = INCLUDE.match(line)
                if included and included.group(1) not in FLOORS:
                    faults.append(where + "includes %s/%s, which is in no floor"
                                  % (included.group(1), included.group(2)))
                if any(p.search(line) for p in BARE_SLOT):
                    faults.append(where + "a slot by its number: " + line.strip())
                if floor != READS_INPUT:
                    raw = RAW_INPUT.search(line)
                    if raw:
                        faults.append(where + "%s instead of the frame's input record: %s"
                                      % (raw.group(1), line.strip()))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("source rules kept")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
