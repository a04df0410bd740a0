#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Counts the calls to the soft-float routines in 32-bit ARM programs and
libraries built for a machine without a floating-point unit (Debian's armel).

There every floating-point operation is a call into libgcc's routines
(__aeabi_dadd, __aeabi_fmul, __aeabi_i2d, ...), linked into each library as
hidden copies, so a stripped library names none of them. They are found here
by their machine code, taken from the cross compiler's own libgcc.a, and every
branch-with-link to one of them is counted.

    python3 tools/soft_float_calls.py LIBRARY...
prints, for each, the call sites per routine; none at all means the library
holds no floating-point arithmetic: it is a fixed-point (integer) build.
    python3 tools/soft_float_calls.py --ranges LIBRARY
prints the routines' address ranges in the library (offsets from its load
address), for tools/arm_float_ops.sh.
"""
import re
import subprocess
import sys

OBJDUMP = "arm-linux-gnueabi-objdump"
NM = "arm-linux-gnueabi-nm"
# Arithmetic, conversions and compares on single and double precision.
SOFT_FLOAT = re.compile(
    r"^__aeabi_([fd](add|sub|rsub|mul|div|cmp\w*|2\w+|neg)|[iu]?l?2[fd]|ui2[fd]|ul2[fd])$"
    r"|^__(add|sub|mul|div|neg|cmp|eq|ne|lt|le|gt|ge|unord)[sd]f[23]$"
    r"|^__(float\w*[sd]f|fix\w*[sd]f\w*|extendsfdf2|truncdfsf2)$")


def libgcc_routines():
    """name -> the first bytes of each soft-float routine in libgcc.a."""
    libgcc = subprocess.run(["arm-linux-gnueabi-gcc", "-print-libgcc-file-name"],
                            capture_output=True, text=True, check=True).stdout.strip()
    listing = subprocess.run([NM, "-S", "--defined-only", libgcc], capture_output=True, text=True).stdout
    texts = member_texts(libgcc)
    code = {}
    member = None
    for line in listing.splitlines():
        if line.endswith(".o:"):
            member = line[:-1]
            continue
        parts = line.split()
        if len(parts) == 4 and parts[2] in "Tt" and SOFT_FLOAT.match(parts[3]):
            start, size = int(parts[0], 16), int(parts[1], 16)
            # The first 24 bytes find it; a shorter routine is taken whole.
            code[parts[3]] = texts.get(member, b"")[start:start + min(size, 24)]
    return code


def member_texts(archive):
    """member -> the .text bytes of each object in the archive."""
    dump = subprocess.run([OBJDUMP, "-s", "-j", ".text", archive], capture_output=True, text=True).stdout
    texts = {}
    member = None
    for line in dump.splitlines():
        m = re.match(r"^(\S+\.o):\s+file format", line)
        if m:
            member = m.group(1)
            texts[member] = bytearray()
            continue
        m = re.match(r"^ ([0-9a-f]+) ((?:[0-9a-f]{2,8} ){1,4})", line)
        if m and member:
            texts[member] += bytes.fromhex(m.group(2).replace(" ", ""))
    return {k: bytes(v) for k, v in texts.items()}


def text_section(path):
    """(address, bytes) of the library's .text."""
    headers = subprocess.run([OBJDUMP, "-h", path], capture_output=True, text=True).stdout
    for line in headers.splitlines():
        parts = line.split()
        if len(parts) >= 6 and parts[1] == ".text":
            size, vma, offset = int(parts[2], 16), int(parts[3], 16), int(parts[5], 16)
            with open(path, "rb") as f:
                f.seek(offset)
                return vma, f.read(size)
    return 0, b""


def find_routines(path, code):
    """address -> routine name, for every routine whose code the library holds."""
    vma, text = text_section(path)
    found = {}
    for name, pattern in code.items():
        if not pattern:
            continue
        at = text.find(pattern)
        while at >= 0:
            if at % 4 == 0:
                found.setdefault(vma + at, name)
            at = text.find(pattern, at + 4)
    return found


def call_sites(path, routines):
    """routine -> number of bl/blx/b instructions aimed at it."""
    dump = subprocess.run([OBJDUMP, "-d", "--no-show-raw-insn", path], capture_output=True, text=True).stdout
    counts = {}
    for line in dump.splitlines():
        m = re.match(r"\s*[0-9a-f]+:\s+(bl|blx|b)(?:[a-z]{2})?\s+([0-9a-f]+)", line)
        if m:
            target = int(m.group(2), 16)
            if target in routines:
                counts[routines[target]] = counts.get(routines[target], 0) + 1
    return counts


def main():
    args = sys.argv[1:]
    code = libgcc_routines()
    if args and args[0] == "--ranges":
        for address, name in sorted(find_routines(args[1], code).items()):
            print(f"{address:#x} {name}")
        return
    for path in args:
        routines = find_routines(path, code)
        counts = call_sites(path, routines)
        total = sum(counts.values())
        print(f"{path}: {total} calls to soft-float routines ({len(routines)} routines linked in)")
        for name, n in sorted(counts.items(), key=lambda kv: -kv[1])[:8]:
            print(f"  {n:6d}  {name}")


if __name__ == "__main__":
    main()
