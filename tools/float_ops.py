#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Counts the floating-point operations in a callgrind profile made with
--dump-instr=yes: every executed instruction is looked up in its object's
disassembly. The handheld has no floating-point unit, so each of these is a
call into the soft-float library there.

    python3 tools/float_ops.py PROFILE FRAMES
prints the floating-point operations per frame and the functions they run in.
"""
import collections
import re
import subprocess
import sys

# Arithmetic, conversions and compares on floating-point values (SSE scalar
# and packed, AVX, FMA and x87). Moves and bit operations are left out: without
# a floating-point unit they are plain integer moves.
FLOAT_OP = re.compile(
    r"^v?(add|sub|mul|div|sqrt|min|max|round|rcp|rsqrt)(s|p)[sd]$"
    r"|^v?(u?comis[sd]|cmp\w*[sp][sd])$"
    r"|^v?cvt\w*(sd|ss|pd|ps|si2sd|si2ss)\w*$"
    r"|^vf(n?m(add|sub)\w*)[sp][sd]$"
    r"|^f(add|sub|subr|mul|div|divr|sqrt|sin|cos|sincos|ptan|patan|prem|scale|com|ucom|i?add|i?mul|i?sub|i?div|ild|ist|rndint)\w*$"
)


def name_of(line, names):
    """Callgrind's compressed names: "(id) name" defines, "(id)" refers."""
    m = re.match(r"\((\d+)\)(?: (.*))?", line)
    if not m:
        return line
    if m.group(2) is not None:
        names[m.group(1)] = m.group(2)
    return names.get(m.group(1), line)


def executed(profile):
    """(object, function) -> {address: instructions executed there}."""
    counts = collections.defaultdict(lambda: collections.defaultdict(int))
    obs, fns = {}, {}
    ob = fn = None
    address = 0
    skip_next = False
    with open(profile) as f:
        for raw in f:
            line = raw.strip()
            if line.startswith("ob="):
                ob = name_of(line[3:], obs)
            elif line.startswith("fn="):
                fn = name_of(line[3:], fns)
            elif line.startswith(("cob=", "cfn=", "cfi=", "cfl=")):
                key = line.split("=", 1)
                if key[0] == "cob":
                    name_of(key[1], obs)
                elif key[0] == "cfn":
                    name_of(key[1], fns)
            elif line.startswith("calls="):
                skip_next = True  # the next cost line is the call's inclusive cost
            elif line and (line[0] in "+-*" or line.startswith("0x")):
                parts = line.split()
                pos = parts[0]
                if pos.startswith("0x"):
                    address = int(pos, 16)
                elif pos[0] == "+":
                    address += int(pos[1:], 16) if pos[1:].startswith("0x") else int(pos[1:])
                elif pos[0] == "-":
                    address -= int(pos[1:], 16) if pos[1:].startswith("0x") else int(pos[1:])
                if skip_next:
                    skip_next = False
                    continue
                if len(parts) >= 3:
                    counts[(ob, fn)][address] += int(parts[2])
    return counts


def mnemonics(obj):
    """address -> mnemonic for every instruction in the object."""
    out = subprocess.run(["objdump", "-d", "--no-show-raw-insn", obj],
                         capture_output=True, text=True).stdout
    table = {}
    for line in out.splitlines():
        m = re.match(r"\s*([0-9a-f]+):\s+(\S+)", line)
        if m:
            table[int(m.group(1), 16)] = m.group(2)
    return table


def main():
    profile, frames = sys.argv[1], float(sys.argv[2])
    counts = executed(profile)
    disassembly = {}
    per_function = collections.Counter()
    for (ob, fn), by_address in counts.items():
        if ob not in disassembly:
            disassembly[ob] = mnemonics(ob)
        table = disassembly[ob]
        for address, n in by_address.items():
            if FLOAT_OP.match(table.get(address, "")):
                per_function[fn] += n
    total = sum(per_function.values())
    print(f"floating-point operations per frame: {total / frames:.0f}")
    for fn, n in per_function.most_common(8):
        print(f"  {n / frames:10.1f}  {fn}")


if __name__ == "__main__":
    main()
