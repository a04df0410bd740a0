#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Makes docs/marks.png: every kind of square the game tells apart, at each
size it comes in, from the game's own images (tessel/gfx/), enlarged 3x with
sharp pixels and named, for the README's Accessibility section.

    python3 tools/make_marks_sheet.py       # from the repository root
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pillow_python import need_pillow  # noqa: E402

need_pillow("make_marks_sheet.py needs Pillow: run tools/install-deps.sh")
from PIL import Image, ImageDraw, ImageFont  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GFX = os.path.join(ROOT, "tessel", "gfx")
OUT = os.path.join(ROOT, "docs", "marks.png")
ZOOM = 3
CELL = 24 * ZOOM + 16
LABEL = 30

# (label, images small to large)
ROWS = (
    ("SQUARES", (
        ("black: collect", ["square_small_black", "square_medium_black"]),
        ("red: avoid (player 2's)", ["square_small_red", "square_medium_red"]),
        ("green: player 3's", ["square_small_green", "square_medium_green"]),
    )),
    ("PLAYERS", (
        ("player 1 (you)", ["player1_small", "player1_medium", "player1_large"]),
        ("player 2", ["player2_medium"]),
        ("player 3", ["player3_medium"]),
    )),
    ("CIRCLES (NORMAL GAME)", (
        ("black: helps", ["circle_powerup_black"]),
        ("red: hurts", ["circle_powerup_red"]),
    )),
    ("POWER-UPS (EXTENDED GAME)", tuple(
        (name, [f"square_powerup_{file}"]) for name, file in (
            ("grow", "grow"), ("shrink", "shrink"), ("bonus", "bonus"), ("lose points", "loose"),
            ("god mode", "god"), ("bullet time", "bullettime"), ("sixth sense", "sixthsense"),
            ("blackout", "blackout"), ("square drop", "squaredrop"), ("magnet", "magnet"),
            ("bomb (spare)", "bomb"))
    )),
)


def main():
    font = ImageFont.truetype(os.path.join(ROOT, "tessel", "arial.ttf"), 12)
    head = ImageFont.truetype(os.path.join(ROOT, "tessel", "menu.ttf"), 12)
    per_line = 6
    layout, y = [], 8
    for title, kinds in ROWS:
        layout.append(("title", title, 8, y))
        y += 20
        x = 8
        for i, (name, files) in enumerate(kinds):
            width = max(len(files), 1) * (24 * ZOOM + 6) + 10
            width = max(width, 110)
            if x + width > 8 + per_line * 118:
                x, y = 8, y + CELL + LABEL
            layout.append(("kind", (name, files), x, y))
            x += width
        y += CELL + LABEL + 6
    img = Image.new("RGB", (8 + per_line * 118, y), (255, 255, 255))
    d = ImageDraw.Draw(img)
    for what, item, x, y in layout:
        if what == "title":
            d.text((x, y), item, font=head, fill=(90, 90, 96))
            continue
        name, files = item
        cx = x
        for f in files:
            tile = Image.open(os.path.join(GFX, f + ".png")).convert("RGB")
            big = tile.resize((tile.width * ZOOM, tile.height * ZOOM), Image.NEAREST)
            img.paste(big, (cx, y + (24 * ZOOM - big.height)))
            cx += big.width + 6
        d.text((x, y + 24 * ZOOM + 6), name, font=font, fill=(40, 40, 44))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    img.save(OUT, format="PNG", optimize=False, compress_level=9)
    print(f"wrote {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
