#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Makes Tessel's icons from the game's own square images (tessel/gfx/).

    python3 tools/make_icons.py          # from the repository root

Writes dist/icons/<size>/tessel.png for the desktop's icon theme, one file
per size.  The 32-pixel one is also the icon of the handheld's menu; the
192- and 512-pixel ones are the browser version's, for a phone's home screen
(web/manifest.webmanifest), and the 32-pixel one its page's icon.  The
picture is a scene from play: the player's own large square on the white
playfield, a red square to dodge and a small black one to collect, laid out
on a 64-pixel tile and scaled from there (whole multiples stay sharp).

Every output is reproducible byte for byte: it depends on the game's images
and on this script alone.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pillow_python import need_pillow  # noqa: E402

need_pillow("make_icons.py needs Pillow: run tools/install-deps.sh")
from PIL import Image, ImageDraw  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GFX = os.path.join(ROOT, "tessel", "gfx")
OUT = os.path.join(ROOT, "dist", "icons")

SIZES = (16, 24, 32, 48, 64, 128, 192, 256, 512)
TILE = 64
PLAYFIELD = (248, 252, 248)   # the white of play, as the game's 16-bit screen shows it
EDGE = (150, 150, 150)        # the grey of the menus' texts

# (image, top-left corner on the 64-pixel tile)
SQUARES = (
    ("player1_large.png", (9, 31)),
    ("square_medium_red.png", (39, 9)),
    ("square_small_black.png", (42, 41)),
    ("square_small_red.png", (13, 12)),
)


def tile():
    """The scene at 64x64, with see-through corners."""
    picture = Image.new("RGBA", (TILE, TILE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle((1, 1, TILE - 2, TILE - 2), radius=8, fill=PLAYFIELD + (255,),
                           outline=EDGE + (255,), width=2)
    for name, corner in SQUARES:
        square = Image.open(os.path.join(GFX, name)).convert("RGBA")
        picture.alpha_composite(square, corner)
    return picture


def scaled(picture, size):
    if size % TILE == 0:
        return picture.resize((size, size), Image.NEAREST)
    if TILE % size == 0:
        return picture.resize((size, size), Image.BOX)
    return picture.resize((size, size), Image.LANCZOS)


def main():
    picture = tile()
    for size in SIZES:
        folder = os.path.join(OUT, str(size))
        os.makedirs(folder, exist_ok=True)
        # No time or text chunks: the file depends on the pixels alone.
        scaled(picture, size).save(os.path.join(folder, "tessel.png"), format="PNG", optimize=False,
                                   compress_level=9)
    print("icons written to", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
