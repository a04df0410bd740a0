#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Makes every file of Tessel's data folder (tessel/) from Debian packages.

    python3 tools/make_data.py          # from the repository root

Fonts are copied from the Debian font packages (with their licences), images
are drawn with Pillow, speech is spoken by espeak-ng, and the click and the
music are synthesised with sox and encoded with oggenc and lame.  Install the
tools with `tools/install-deps.sh --data`.

Every output is reproducible byte for byte: no clocks, no unseeded noise, no
metadata that changes between runs.  A rerun that changes a file means the
tools changed, which is worth knowing before committing the result.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from array import array

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pillow_python import need_pillow  # noqa: E402

need_pillow("make_data.py needs Pillow: run tools/install-deps.sh --data")
from PIL import Image, ImageDraw, ImageFont  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tessel")
RATE = 22050

FONT_DIRS = ("/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/dejavu")

# (game file, source font, Debian package).  The HUD wants a plain, familiar
# sans; the menu and the 42pt title want weight; the now-playing banner is
# only 100px wide at 10pt, so it gets a condensed face.
FONTS = (
    ("arial.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2"),
    ("menu.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"),
    ("track.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", "fonts-dejavu-extra"),
)

WHITE = (255, 255, 255)
INK = (20, 20, 20)            # the game's "black": pure black looks like a hole on the handheld's LCD
RED = (215, 35, 35)
GREEN = (35, 170, 65)
MAGENTA = (255, 0, 255)       # colour key of bars.png


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def out_path(*parts):
    path = os.path.join(OUT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def save_png(img, *parts):
    # Pillow writes no time or text chunks unless asked, so the PNG depends
    # on the pixels alone.  Always RGB: the game converts to a 16-bit display
    # format and any alpha would be dropped there anyway.
    img.convert("RGB").save(out_path(*parts), format="PNG", optimize=False, compress_level=9)


def shade(c, k):
    return tuple(max(0, min(255, round(v * k))) for v in c)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


# ---------------------------------------------------------------- fonts ----

def make_fonts():
    licences = {}
    for name, src, package in FONTS:
        if not os.path.exists(src):
            sys.exit(f"missing {src}: run tools/install-deps.sh --data")
        shutil.copyfile(src, out_path(name))
        licences[package] = f"/usr/share/doc/{package}/copyright"
    for package, src in licences.items():
        short = package.replace("fonts-", "")
        shutil.copyfile(src, out_path(f"fonts-LICENSE-{short}.txt"))


def font(name, size):
    return ImageFont.truetype(os.path.join(OUT, name), size)


# ------------------------------------------------------------- squares ----

def game_square(size, fill):
    # A 1px bevel keeps a flying square readable as an object rather than a
    # hole, without changing its outline: the collision box is the image.
    img = Image.new("RGB", (size, size), fill)
    d = ImageDraw.Draw(img)
    light = mix(fill, WHITE, 0.22) if fill != INK else (58, 58, 58)
    dark = shade(fill, 0.68) if fill != INK else (0, 0, 0)
    d.line([(0, size - 1), (size - 1, size - 1)], fill=dark)
    d.line([(size - 1, 0), (size - 1, size - 1)], fill=dark)
    d.line([(0, 0), (size - 1, 0)], fill=light)
    d.line([(0, 0), (0, size - 1)], fill=light)
    return img


# Every kind the rules tell apart carries a mark of its own as well as its
# colour, so that nobody has to tell red from black or green by hue alone:
# black (collect) stays plain, red (avoid) is crossed like a "no" sign, green
# carries a ring.  The marks are a paler tint of the square's own
# colour, so the playfield keeps its colours and only gains a quiet texture,
# and they are drawn as lines one pixel wide at 12px and two at 16px and
# 24px: wide enough to survive the handheld's LCD, thin enough that the
# square still reads as a red or green square first.
MARK_TINT = 0.55


def mark_width(size):
    return 1 if size <= 12 else 2


def diagonal_cross(d, size, colour):
    # corner to corner inside the bevel, thickened sideways
    w = mark_width(size)
    for y in range(1, size - 1):
        for k in range(w):
            for x in (y + k, size - 1 - y - k):
                if 1 <= x <= size - 2:
                    d.point((x, y), fill=colour)


def inner_ring(d, size, colour):
    # a square ring halfway in: nothing else that flies is hollow-looking,
    # and unlike a plus it cannot be taken for the bonus power-up
    w = mark_width(size)
    inset = size // 4
    for k in range(w):
        d.rectangle([inset + k, inset + k, size - 1 - inset - k, size - 1 - inset - k], outline=colour)


def marked_square(size, fill, mark):
    img = game_square(size, fill)
    if mark is not None:
        mark(ImageDraw.Draw(img), size, mix(fill, WHITE, MARK_TINT))
    return img


SQUARE_KINDS = (("black", INK, None), ("red", RED, diagonal_cross), ("green", GREEN, inner_ring))


# Where a player's pips sit on the light face of its square: one, two and
# three, as on a die, so player 1, 2 and 3 are told apart by count as well
# as by colour.  (x, y) in units of the face, pip size in pixels per size.
PIPS = {1: ((0.5, 0.5),), 2: ((0.0, 0.0), (1.0, 1.0)), 3: ((0.5, 0.0), (0.0, 1.0), (1.0, 1.0))}
# frame thickness (bevel included) and pip size for each square size
PLAYER_LAYOUT = {12: (2, 4), 16: (2, 4), 24: (3, 6)}


def player_square(size, fill, number):
    # The player's own square is a frame of its colour around a pale face
    # with one, two or three pips: a die face, nothing that flies looks like
    # it, so the player never loses it among the squares it collects.  The
    # box is the whole image, as for every square: same sizes, same hits.
    frame, pip = PLAYER_LAYOUT[size]
    img = game_square(size, fill)
    d = ImageDraw.Draw(img)
    face = size - 2 * frame
    d.rectangle([frame, frame, size - frame - 1, size - frame - 1], fill=mix(fill, WHITE, 0.72))
    span = face - pip - 2
    for fx, fy in PIPS[number]:
        x = frame + 1 + round(fx * span)
        y = frame + 1 + round(fy * span)
        d.rectangle([x, y, x + pip - 1, y + pip - 1], fill=fill)
    return img


PLAYERS = ((1, INK, ("small", "medium", "large")), (2, RED, ("medium",)), (3, GREEN, ("medium",)))
SIZES = {"small": 12, "medium": 16, "large": 24}


def make_squares():
    for colour_name, fill, mark in SQUARE_KINDS:
        for size_name, size in SIZES.items():
            save_png(marked_square(size, fill, mark), "gfx", f"square_{size_name}_{colour_name}.png")
    for number, fill, sizes in PLAYERS:
        for size_name in sizes:
            save_png(player_square(SIZES[size_name], fill, number), "gfx", f"player{number}_{size_name}.png")


def circle_powerup(fill, crossed=False):
    # Drawn 4x larger and box-filtered down: a round edge needs grey levels,
    # and blending them against white is right because the playfield is white.
    # The red circle (it hurts) is crossed like the red squares, so it is
    # told from the black one (it helps) without its colour.
    s = 4
    big = Image.new("RGB", (16 * s, 16 * s), WHITE)
    d = ImageDraw.Draw(big)
    d.ellipse([1 * s, 1 * s, 15 * s - 1, 15 * s - 1], fill=shade(fill, 0.75))
    d.ellipse([int(1.75 * s), int(1.75 * s), int(14.25 * s) - 1, int(14.25 * s) - 1], fill=fill)
    if crossed:
        mark = mix(fill, WHITE, MARK_TINT)
        for a, b in (((4.5, 4.5), (11.5, 11.5)), ((11.5, 4.5), (4.5, 11.5))):
            d.line([(a[0] * s, a[1] * s), (b[0] * s, b[1] * s)], fill=mark, width=int(1.75 * s))
    else:
        d.ellipse([4 * s, int(3.5 * s), 8 * s - 1, int(6.5 * s) - 1], fill=mix(fill, WHITE, 0.45))
    return big.reduce(s)


# Power-up glyphs, about 10x10, drawn pixel by pixel: at 16px anything drawn big
# and scaled down turns to mush.  Lose points' bar is wide and heavy: it is
# told from a plain black square by its glyph alone where red and black look
# alike.  '.' is the tile, the other letters index
# the palette given per tile below.
GLYPHS = {
    "bonus": """
        ..........
        ....##....
        ....##....
        ....##....
        .########.
        .########.
        ....##....
        ....##....
        ....##....
        ..........""",
    "loose": """
        ..........
        ..........
        ..........
        ..........
        ##########
        ##########
        ##########
        ..........
        ..........
        ..........""",
    "grow": """
        ....##....
        ...####...
        ..######..
        .########.
        ##########
        ...####...
        ...####...
        ...####...
        ...####...
        ..........""",
    "shrink": """
        ..........
        ...####...
        ...####...
        ...####...
        ...####...
        ##########
        .########.
        ..######..
        ...####...
        ....##....""",
    "bullettime": """
        ##########
        .#......#.
        ..#yyyy#..
        ...#yy#...
        ....##....
        ....##....
        ...#.y#...
        ..#.yy.#..
        .#yyyyyy#.
        ##########""",
    "god": """
        ..######..
        .########.
        ###....##.
        ##........
        ##...#####
        ##...#####
        ###....##.
        .########.
        ..######..
        ..........""",
    "sixthsense": """
        ..........
        ..........
        ...####...
        .##ckkc##.
        ##ckkwkc##
        ##ckkkkc##
        .##ckkc##.
        ...####...
        ..........
        ..........""",
    "blackout": """
        ...####...
        ..####...#
        .####.....
        ####....#.
        ###.......
        ###.......
        ####......
        .####.....
        ..####....
        ...####...""",
    "magnet": """
        ###....###
        ###....###
        rrr....rrr
        rrr....rrr
        rrr....rrr
        rrr....rrr
        rrrr..rrrr
        .rrrrrrrr.
        ..rrrrrr..
        ..........""",
    "squaredrop": """
        1.......1...
        2....1..2...
        3....2..3...
        kk...3..kk..
        kk...kk.kk..
        .....kk...1.
        ..1.......2.
        ..2.......3.
        ..3.......kk
        ..kk......kk
        ..kk........
        ............""",
    "bomb": """
        .......s.s
        ........#.
        ......ff.s
        ..kkkf....
        .kkkkk....
        kkwkkkk...
        kwkkkkk...
        kkkkkkk...
        .kkkkk....
        ..kkk.....""",
}

# tile colour, glyph palette, whether the glyph casts a 1px shadow
TILES = {
    "bonus": ((45, 165, 75), {"#": WHITE}, True),
    "loose": ((205, 45, 45), {"#": WHITE}, True),
    "grow": ((15, 155, 150), {"#": WHITE}, True),
    "shrink": ((205, 65, 155), {"#": WHITE}, True),
    "bullettime": ((40, 125, 215), {"#": WHITE, "y": (255, 215, 60)}, True),
    "god": ((218, 155, 10), {"#": WHITE}, True),
    "sixthsense": ((120, 75, 200), {"#": WHITE, "c": (40, 170, 230), "k": (15, 15, 40), "w": WHITE}, True),
    "blackout": ((34, 34, 46), {"#": (250, 240, 190)}, False),
    "magnet": ((150, 160, 180), {"#": (245, 245, 250), "r": (215, 35, 35)}, True),
    "squaredrop": ((228, 232, 240), {"k": INK, "1": (208, 211, 221), "2": (172, 176, 188), "3": (122, 126, 138)}, False),
    "bomb": ((245, 145, 30), {"k": INK, "w": (120, 120, 120), "f": (90, 60, 30), "s": (255, 240, 80), "#": WHITE}, False),
}


def glyph_rows(name):
    rows = [r.strip() for r in GLYPHS[name].strip().splitlines()]
    assert len(rows) <= 12 and all(len(r) == len(rows[0]) <= 12 for r in rows), name
    return rows


def powerup_tile(name):
    fill, palette, shadowed = TILES[name]
    img = Image.new("RGB", (16, 16), fill)
    px = img.load()
    edge = shade(fill, 0.55)
    light = mix(fill, WHITE, 0.35)
    dark = shade(fill, 0.80)
    for i in range(16):
        px[i, 0] = px[i, 15] = px[0, i] = px[15, i] = edge
    for i in range(1, 15):
        px[i, 1] = px[1, i] = light
        px[i, 14] = px[14, i] = dark
    px[1, 14] = px[14, 1] = fill
    rows = glyph_rows(name)
    h, w = len(rows), len(rows[0])
    ox, oy = (16 - w) // 2, (16 - h) // 2
    if shadowed:
        shadow = shade(fill, 0.62)
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != "." and (y + 1 >= h or x + 1 >= w or rows[y + 1][x + 1] == "."):
                    px[ox + x + 1, oy + y + 1] = shadow
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                px[ox + x, oy + y] = palette[ch]
    return img


def make_powerups():
    save_png(circle_powerup(INK), "gfx", "circle_powerup_black.png")
    save_png(circle_powerup(RED, crossed=True), "gfx", "circle_powerup_red.png")
    for name in GLYPHS:
        save_png(powerup_tile(name), "gfx", f"square_powerup_{name}.png")


# ------------------------------------------------------- bars and strips ----

def band_colour(t):
    # t: 0 at the band's edge, 1 on its centre line
    return mix((205, 228, 250), (110, 170, 235), t ** 1.5)


def make_sixthsense_bars():
    # Drawn at 125/255 over the game, so the edge colour is kept pale enough
    # to leave squares passing under it readable.
    profile = []
    for i in range(16):
        t = 1 - abs(i - 7.5) / 7.5
        profile.append(band_colour(t))
    profile[7] = profile[8] = (60, 125, 215)
    h = Image.new("RGB", (320, 16))
    v = Image.new("RGB", (16, 240))
    dh, dv = ImageDraw.Draw(h), ImageDraw.Draw(v)
    for i, c in enumerate(profile):
        dh.line([(0, i), (319, i)], fill=c)
        dv.line([(i, 0), (i, 239)], fill=c)
    save_png(h, "gfx", "sixthsensebarH.png")
    save_png(v, "gfx", "sixthsensebarV.png")


BAR_FILLS = (
    (40, 175, 70),    # y 4
    (215, 40, 40),    # y 6
    (45, 110, 215),   # y 8
    (245, 145, 25),   # y 10
    (140, 70, 200),   # y 12
    (25, 185, 205),   # y 14
)


def make_bars():
    # Hard pixels only: anything blended with the magenta key would show up
    # as a pink fringe in the game.
    img = Image.new("RGB", (102, 36), MAGENTA)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, 101, 3], outline=(70, 70, 70))
    for i, c in enumerate(BAR_FILLS):
        y = 4 + 2 * i
        d.line([(0, y), (99, y)], fill=mix(c, WHITE, 0.30))
        d.line([(0, y + 1), (99, y + 1)], fill=c)
    # now-playing banner: 100x20; the title and artist are drawn on it in
    # white, so it is a dark panel
    top, bottom = (58, 62, 74), (30, 32, 40)
    for y in range(20):
        d.line([(0, 16 + y), (99, 16 + y)], fill=mix(top, bottom, y / 19))
    d.rectangle([0, 16, 99, 35], outline=(20, 20, 26))
    d.line([(1, 17), (98, 17)], fill=(92, 98, 114))
    # soften the corners towards the white playfield instead of towards magenta
    for x, y in ((0, 16), (99, 16), (0, 35), (99, 35)):
        d.point((x, y), fill=(150, 152, 160))
    save_png(img, "gfx", "bars.png")


def make_loaderbar():
    img = Image.new("RGB", (100, 8))
    px = img.load()
    left, right = (35, 150, 60), (30, 120, 200)
    for x in range(100):
        base = mix(left, right, x / 99)
        for y in range(8):
            if y == 0:
                c = shade(base, 0.7)
            elif y == 1:
                c = mix(base, WHITE, 0.45)
            elif y == 2:
                c = mix(base, WHITE, 0.2)
            elif y == 7:
                c = shade(base, 0.7)
            else:
                c = base
            px[x, y] = c
    save_png(img, "gfx", "loaderbar.png")


# ------------------------------------------------------------- splashes ----

def paste_square(img, x, y, size, colour):
    # with the kind's mark, as in the game
    mark = {RED: diagonal_cross, GREEN: inner_ring}.get(colour)
    img.paste(marked_square(size, colour, mark), (x, y))


def trail(d, x, y, size, dx, dy, length, colour):
    # fading, narrowing streak behind a moving square, one line per pixel of
    # travel, drawn along the square's trailing edge
    edge_x = x + (size - 1 if dx < 0 else 0)
    edge_y = y + (size - 1 if dy < 0 else 0)
    for i in range(1, length + 1):
        t = i / (length + 1)
        c = mix(colour, WHITE, 0.55 + 0.45 * t)
        w = max(1, round(size * (1 - t * 0.8)))
        off = (size - w) // 2
        if dx:
            px, py = edge_x - dx * i, y + off - dy * i
            d.line([(px, py), (px, py + w - 1)], fill=c)
        else:
            px, py = x + off, edge_y - dy * i
            d.line([(px, py), (px + w - 1, py)], fill=c)


def flying(img, d, x, y, size, colour, dx, dy, length):
    trail(d, x, y, size, dx, dy, length, colour)
    paste_square(img, x, y, size, colour)


def grid(d, box, step, colour):
    x0, y0, x1, y1 = box
    for x in range(x0, x1 + 1, step):
        d.line([(x, y0), (x, y1)], fill=colour)
    for y in range(y0, y1 + 1, step):
        d.line([(x0, y), (x1, y)], fill=colour)


def centred(d, y, text, fnt, fill):
    d.text((160, y), text, font=fnt, fill=fill, anchor="mm")


def logo_tiles(img, d, y, tile=38, gap=5, letters="TESSEL"):
    # The name set in tiles, the way the playfield is: squares on white.
    fnt = font("menu.ttf", 26)
    width = len(letters) * tile + (len(letters) - 1) * gap
    x = (320 - width) // 2
    for ch in letters:
        paste_square(img, x, y, tile, INK)
        d.text((x + tile // 2, y + tile // 2 + 1), ch, font=fnt, fill=WHITE, anchor="mm")
        x += tile + gap


def make_loading_screen():
    img = Image.new("RGB", (320, 240), WHITE)
    d = ImageDraw.Draw(img)
    # the grid stops well above the loader so that area stays calm
    grid(d, (0, 0, 319, 160), 16, (240, 240, 243))

    logo_tiles(img, d, 52)
    fnt_sub = font("arial.ttf", 12)
    centred(d, 112, "collect the black  \u00b7  dodge the red", fnt_sub, (90, 90, 95))

    flying(img, d, 36, 18, 12, INK, 1, 0, 22)
    flying(img, d, 264, 128, 16, INK, -1, 0, 26)
    flying(img, d, 290, 16, 12, RED, 0, 1, 12)
    flying(img, d, 20, 128, 12, RED, 0, -1, 20)
    flying(img, d, 150, 136, 12, GREEN, 1, 0, 14)
    paste_square(img, 236, 24, 12, INK)

    fnt_load = font("menu.ttf", 10)
    centred(d, 198, "LOADING", fnt_load, (130, 130, 138))
    # the game draws loaderbar.png at (110,211): a quiet trough to fill
    d.rectangle([108, 209, 211, 220], outline=(200, 200, 206))
    d.rectangle([109, 210, 210, 219], fill=(246, 246, 248))
    save_png(img, "gfx", "ovalislogo.png")


def make_title_splash():
    img = Image.new("RGB", (320, 240), WHITE)
    d = ImageDraw.Draw(img)
    fnt_title = font("menu.ttf", 42)
    centred(d, 34, "TESSEL", fnt_title, INK)
    fnt_tag = font("arial.ttf", 13)
    centred(d, 68, "collect the black \u2014 dodge the red", fnt_tag, (70, 70, 75))

    # a little playfield, mid-game
    box = (40, 86, 279, 221)
    d.rectangle([box[0] - 2, box[1] - 2, box[2] + 2, box[3] + 2], fill=(225, 226, 232))
    d.rectangle(box, fill=WHITE, outline=(120, 120, 128))
    fnt_hud = font("arial.ttf", 10)
    d.text((45, 89), "SCORE 1250", font=fnt_hud, fill=INK)
    d.text((274, 89), "LEVEL 3", font=fnt_hud, fill=INK, anchor="ra")
    # timer bar like the one in bars.png
    d.rectangle([109, 92, 210, 95], outline=(70, 70, 70))
    d.rectangle([110, 93, 175, 94], fill=(40, 175, 70))

    player = (152, 150)
    img.paste(player_square(16, INK, 1), player)
    d.rectangle([player[0] - 2, player[1] - 2, player[0] + 17, player[1] + 17], outline=(190, 190, 196))

    flying(img, d, 80, 120, 12, INK, 1, 0, 26)
    flying(img, d, 232, 186, 12, INK, -1, 0, 24)
    flying(img, d, 200, 108, 16, INK, 0, 1, 12)
    flying(img, d, 110, 196, 12, RED, 1, -1, 14)
    flying(img, d, 236, 132, 16, RED, -1, 0, 22)
    flying(img, d, 62, 176, 12, RED, 0, -1, 10)
    img.paste(circle_powerup(INK), (96, 150))
    img.paste(powerup_tile("magnet"), (206, 160))
    save_png(img, "gfx", "composplash.png")


def make_credits_card():
    img = Image.new("RGB", (320, 240), WHITE)
    d = ImageDraw.Draw(img)
    grid(d, (0, 0, 319, 239), 16, (244, 244, 246))
    d.rectangle([24, 20, 295, 219], fill=WHITE, outline=(205, 205, 212))

    fnt_head = font("menu.ttf", 22)
    centred(d, 46, "TESSEL", fnt_head, INK)
    fnt_big = font("menu.ttf", 15)
    centred(d, 78, "Thanks for playing!", fnt_big, INK)
    fnt = font("arial.ttf", 12)
    fnt_small = font("arial.ttf", 11)
    centred(d, 108, "Made with free software", fnt, (70, 70, 75))
    centred(d, 128, "SDL \u00b7 SoX \u00b7 eSpeak NG \u00b7 Pillow", fnt_small, (100, 100, 108))
    centred(d, 144, "DejaVu and Liberation fonts", fnt_small, (100, 100, 108))

    row = [INK, INK, RED, INK, GREEN, INK, INK]
    x = 160 - (len(row) * 12 + (len(row) - 1) * 6) // 2
    for c in row:
        paste_square(img, x, 170, 12, c)
        x += 18
    save_png(img, "gfx", "sponsors.png")


def make_gfx():
    make_squares()
    make_powerups()
    make_sixthsense_bars()
    make_bars()
    make_loaderbar()
    make_loading_screen()
    make_title_splash()
    make_credits_card()


# ---------------------------------------------------------------- sound ----

# -R seeds sox's noise and dither, -D drops dither altogether: both keep
# reruns byte-identical.
SOX = ["sox", "-R", "-D", "-V1"]
WAV16 = ["-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", "-t", "wav"]

SPEECH = (
    ("blackout", "blackout"),
    ("bonus", "bonus"),
    ("bullettime", "bullet time"),
    ("gameover", "game over"),
    ("godmode", "god mode"),
    ("grow", "grow"),
    ("levelup", "level up"),
    ("loosepoints", "lose points"),
    ("magnet", "magnet"),
    ("squaredrop", "square drop"),
    ("shrink", "shrink"),
    ("sixthsense", "sixth sense"),
    ("speedup", "speed up"),
    ("speeddown", "speed down"),
    ("evilridadiz", "evil squares"),
)


def make_click(tmp):
    # a dry tick: a burst of filtered noise over a fast-dying high tone
    tone = os.path.join(tmp, "click_tone.wav")
    noise = os.path.join(tmp, "click_noise.wav")
    run(SOX + ["-n"] + WAV16 + [tone, "synth", "0.03", "sine", "2600:1400", "fade", "h", "0", "0.03", "0.027", "gain", "-8"])
    run(SOX + ["-n"] + WAV16 + [noise, "synth", "0.012", "whitenoise", "highpass", "2500", "fade", "h", "0", "0.012", "0.011", "gain", "-10"])
    run(SOX + ["-m", tone, noise] + WAV16 + [out_path("sfx", "sfx_click.wav"), "pad", "0", "0.005", "norm", "-3"])


def make_speech(tmp):
    for name, words in SPEECH:
        raw = os.path.join(tmp, f"speech_{name}_raw.wav")
        # slower and a little lower than the default voice: an arcade
        # announcer, understood over the music on a small speaker
        run(["espeak-ng", "-v", "en-us", "-s", "145", "-p", "38", "-a", "150", "-w", raw, words])
        run(SOX + [raw] + WAV16 + [out_path("sfx", f"speech_{name}.wav"),
                                    "silence", "1", "0.01", "0.5%", "reverse",
                                    "silence", "1", "0.01", "0.5%", "reverse",
                                    "highpass", "90", "bass", "+2",
                                    "pad", "0.01", "0.03", "norm", "-1"])


def strip_wav(path):
    # keep only fmt and data: sox may add LIST or other chunks on some
    # versions, and the game needs nothing but the samples
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", path
    pos, keep = 12, []
    while pos + 8 <= len(data):
        cid = data[pos:pos + 4]
        size = int.from_bytes(data[pos + 4:pos + 8], "little")
        body = data[pos + 8:pos + 8 + size]
        if cid in (b"fmt ", b"data"):
            keep.append(cid + size.to_bytes(4, "little") + body + (b"\0" if size % 2 else b""))
        pos += 8 + size + (size % 2)
    payload = b"WAVE" + b"".join(keep)
    with open(path, "wb") as f:
        f.write(b"RIFF" + len(payload).to_bytes(4, "little") + payload)


# ---------------------------------------------------------------- music ----

NOTE_INDEX = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
              "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def freq(note):
    name, octave = note[:-1], int(note[-1])
    semis = NOTE_INDEX[name] + 12 * (octave + 1) - 69
    return 440.0 * 2 ** (semis / 12)


# sox effect chains per instrument; {d} is the note length in seconds, {f} the pitch
INSTRUMENTS = {
    "pluck": "synth {d} pluck {f} fade h 0.002 {d} {r}",
    "bell": "synth {d} sine {f2} fade q 0.003 {d} {d}",
    "lead": "synth {d} square {f} lowpass 1900 lowpass 2600 fade h 0.01 {d} {r}",
    "soft": "synth {d} triangle {f} fade h 0.02 {d} {r}",
    "bass": "synth {d} sawtooth {f} lowpass 520 lowpass 900 fade h 0.004 {d} {r}",
    "pad": "synth {d} triangle {f} lowpass 1200 fade h {a} {d} {r}",
    "kick": "synth 0.22 sine 150:42 fade h 0 0.22 0.2",
    "snare": "synth 0.16 whitenoise highpass 1200 lowpass 6000 fade h 0 0.16 0.15",
    "snaretone": "synth 0.08 sine 210:160 fade h 0 0.08 0.07",
    "hat": "synth 0.045 whitenoise highpass 7000 fade h 0 0.045 0.04",
    "openhat": "synth 0.16 whitenoise highpass 6500 fade h 0 0.16 0.14",
}


class Renderer:
    def __init__(self):
        self.cache = {}

    def render(self, inst, f=0.0, d=0.0):
        key = (inst, round(f, 3), round(d, 4))
        if key not in self.cache:
            chain = INSTRUMENTS[inst].format(d=f"{d:.4f}", f=f"{f:.3f}", f2=f"{f * 2:.3f}",
                                             r=f"{min(d * 0.6, 0.25):.4f}", a=f"{min(d * 0.3, 0.4):.4f}")
            out = subprocess.run(SOX + ["-n", "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32",
                                        "-t", "raw", "-"] + chain.split(),
                                 check=True, stdout=subprocess.PIPE).stdout
            samples = array("f")
            samples.frombytes(out)
            if sys.byteorder != "little":
                samples.byteswap()
            self.cache[key] = samples.tolist()
        return self.cache[key]


class Song:
    def __init__(self, bpm, renderer):
        self.step = 60.0 / bpm / 4          # one sixteenth
        self.events = []
        self.r = renderer

    def note(self, inst, step, note, steps, gain):
        self.events.append((step, inst, freq(note) if note else 0.0, steps * self.step, gain))

    def hit(self, inst, step, gain):
        self.events.append((step, inst, 0.0, 0.0, gain))

    def melody(self, inst, bar, text, gain, bar_steps=16):
        """text: "E5/4 D5/2 -/2 ..." where /n is the length in sixteenths, - a rest."""
        s = bar * bar_steps
        for tok in text.split():
            n, length = tok.split("/")
            length = int(length)
            if n != "-":
                self.note(inst, s, n, length, gain)
            s += length

    def drums(self, bar, pattern, gains):
        """pattern: one string per instrument, 16 chars per bar, 'x' hit, 'o' soft hit"""
        for inst, row in pattern.items():
            for i, ch in enumerate(row.replace(" ", "")):
                if ch in "xo":
                    self.hit(inst, bar * 16 + i, gains[inst] * (1.0 if ch == "x" else 0.5))

    def mixdown(self, tail):
        end = max(s * self.step + len(self.r.render(i, f, d)) / RATE for s, i, f, d, g in self.events) + tail
        buf = [0.0] * int(end * RATE + 1)
        for s, inst, f, d, g in sorted(self.events):
            samples = self.r.render(inst, f, d)
            start = int(round(s * self.step * RATE))
            seg = buf[start:start + len(samples)]
            buf[start:start + len(samples)] = [a + b * g for a, b in zip(seg, samples)]
        peak = max(abs(v) for v in buf) or 1.0
        return [v * 0.8 / peak for v in buf]


CHORDS = {
    "C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D"),
    "D": ("D", "F#", "A"), "Em": ("E", "G", "B"), "E": ("E", "G#", "B"), "Dm": ("D", "F", "A"),
}


def chord_notes(chord, octave):
    """Root position voicing from the given octave, ascending."""
    notes, last = [], -1
    for n in CHORDS[chord]:
        o = octave
        while NOTE_INDEX[n] + 12 * o <= last:
            o += 1
        last = NOTE_INDEX[n] + 12 * o
        notes.append(f"{n}{o}")
    return notes


def theme(r):
    """Tessel's own tune: calm C major, pluck arpeggios under a soft lead."""
    s = Song(116, r)
    prog = ["C", "Am", "F", "G"] * 3 + ["C"]
    for bar, ch in enumerate(prog):
        lo = chord_notes(ch, 3)
        hi = chord_notes(ch, 4)
        last = bar == len(prog) - 1
        # pad under everything
        for n in lo:
            s.note("pad", bar * 16, n, 32 if last else 16, 0.10)
        if last:
            s.note("bass", bar * 16, CHORDS[ch][0] + "2", 24, 0.45)
            for i, n in enumerate(hi + [CHORDS[ch][0] + "5"]):
                s.note("pluck", bar * 16 + i, n, 24, 0.30)
            continue
        arp = [lo[0], lo[2], hi[0], hi[1], hi[2], hi[1], hi[0], lo[2]]
        for i, n in enumerate(arp):
            s.note("pluck", bar * 16 + 2 * i, n, 4, 0.30 if i % 4 == 0 else 0.22)
        if bar >= 4:
            root = CHORDS[ch][0]
            s.melody("bass", bar, f"{root}2/6 {root}2/2 {root}3/4 {root}2/4", 0.45)
            s.drums(bar, {"kick": "x.......x.x.....", "snare": "....x.......x...",
                          "hat": "o.o.o.o.o.o.o.oo"}, {"kick": 0.8, "snare": 0.25, "hat": 0.12})
            s.drums(bar, {"snaretone": "....x.......x..."}, {"snaretone": 0.25})
        else:
            s.note("bass", bar * 16, CHORDS[ch][0] + "2", 16, 0.35)
    a = ["E5/6 D5/2 C5/4 G4/4", "A4/4 C5/4 E5/6 D5/2", "C5/4 A4/4 F5/6 E5/2", "D5/4 B4/4 G4/8"]
    b = ["G5/6 E5/2 C5/4 E5/4", "A5/6 G5/2 E5/8", "F5/4 E5/4 D5/4 C5/4", "D5/6 E5/2 D5/4 B4/4"]
    for i, text in enumerate(a + b):
        s.melody("soft", 4 + i, text, 0.55)
        s.melody("bell", 4 + i, text, 0.06)
    s.melody("soft", 12, "C5/16", 0.5)
    return s


def square_dance(r):
    """Bouncy G major: octave bass, square lead, four on the floor."""
    s = Song(128, r)
    prog = ["G", "D", "Em", "C"] * 3 + ["G"]
    for bar, ch in enumerate(prog):
        root = CHORDS[ch][0]
        last = bar == len(prog) - 1
        if last:
            s.note("bass", bar * 16, root + "2", 16, 0.5)
            for n in chord_notes(ch, 4):
                s.note("pluck", bar * 16, n, 16, 0.3)
                s.note("pad", bar * 16, n, 16, 0.12)
            s.drums(bar, {"kick": "x...............", "openhat": "x..............."},
                    {"kick": 0.8, "openhat": 0.12})
            continue
        s.melody("bass", bar, " ".join(f"{root}2/2 {root}3/2" for _ in range(4)), 0.42)
        hi = chord_notes(ch, 4)
        for i in range(8):
            s.note("pluck", bar * 16 + 2 * i + 1, hi[i % 3], 2, 0.16)
        if bar >= 2:
            s.drums(bar, {"kick": "x...x...x...x...", "snare": "....x.......x...",
                          "snaretone": "....x.......x...", "hat": "..x...x...x...xo"},
                    {"kick": 0.75, "snare": 0.28, "snaretone": 0.2, "hat": 0.13})
        else:
            s.drums(bar, {"hat": "..x...x...x...x."}, {"hat": 0.12})
    p1 = ["D5/2 D5/2 G5/4 B5/4 A5/2 G5/2", "F#5/4 A5/2 F#5/2 D5/8",
          "E5/2 G5/2 B5/4 G5/2 E5/2 G5/4", "A5/4 G5/4 E5/4 D5/4"]
    p2 = ["B5/2 B5/2 B5/2 A5/2 G5/4 D5/4", "A5/2 A5/2 A5/2 G5/2 F#5/4 D5/4",
          "G5/2 F#5/2 E5/2 F#5/2 G5/4 B5/4", "C6/4 B5/4 A5/4 F#5/4"]
    for i, text in enumerate(p1 + p2):
        s.melody("lead", 4 + i, text, 0.22)
    s.melody("lead", 12, "G5/8", 0.22)
    return s


def red_alert(r):
    """Tense A minor at 140: driving sixteenth bass and a siren lead."""
    s = Song(140, r)
    prog = ["Am", "F", "G", "E"] * 3 + ["Am", "Am"]
    for bar, ch in enumerate(prog):
        root = CHORDS[ch][0]
        last = bar == len(prog) - 1
        if last:
            s.note("bass", bar * 16, "A1", 16, 0.55)
            for n in chord_notes("Am", 3):
                s.note("pad", bar * 16, n, 16, 0.12)
            s.drums(bar, {"kick": "x...............", "openhat": "x...............",
                          "snare": "x..............."}, {"kick": 0.9, "openhat": 0.14, "snare": 0.3})
            continue
        s.melody("bass", bar, " ".join([f"{root}2/1"] * 6 + [f"{root}3/1", f"{root}2/1"] * 5), 0.38)
        lo = chord_notes(ch, 4)
        for i in range(4):
            s.note("pad", bar * 16 + 4 * i, lo[0], 2, 0.05)
        if bar >= 1:
            s.drums(bar, {"kick": "x..x..x.x..x..x.", "snare": "....x.......x..o",
                          "snaretone": "....x.......x...", "hat": "xoxoxoxoxoxoxoxo"},
                    {"kick": 0.8, "snare": 0.3, "snaretone": 0.2, "hat": 0.09})
        if bar == 12:
            s.drums(bar, {"snare": "............xxxx"}, {"snare": 0.22})
    siren = ["A5/4 E5/4 A5/4 C6/4", "A5/4 F5/4 A5/4 C6/4", "B5/4 G5/4 B5/4 D6/4", "B5/4 G#5/4 E5/4 G#5/4"]
    answer = ["E6/2 D6/2 C6/2 B5/2 A5/4 E5/4", "F5/2 A5/2 C6/2 A5/2 F5/8",
              "G5/2 B5/2 D6/2 B5/2 G5/4 D6/4", "E6/6 D6/2 B5/4 G#5/4"]
    for i, text in enumerate(siren + answer + siren):
        s.melody("lead", 1 + i, text, 0.2)
    s.melody("lead", 13, "A5/12 -/4", 0.2)
    return s


TRACKS = (
    # file, maker, title, reverb
    ("tessel_theme.ogg", theme, "Tessel Theme", "50"),
    ("square_dance.mp3", square_dance, "Square Dance", "25"),
    ("red_alert.mp3", red_alert, "Red Alert", "20"),
)
ARTIST = "Tessel Band"


def make_music(tmp):
    r = Renderer()
    for fname, maker, title, reverb in TRACKS:
        samples = maker(r).mixdown(tail=1.0)
        raw = os.path.join(tmp, fname + ".f32")
        with open(raw, "wb") as f:
            a = array("f", samples)
            if sys.byteorder != "little":
                a.byteswap()
            a.tofile(f)
        wav = os.path.join(tmp, fname + ".wav")
        seconds = len(samples) / RATE
        run(SOX + ["-t", "raw", "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", raw]
            + WAV16 + [wav, "reverb", reverb, "50", "70", "channels", "1",
                       "fade", "h", "0", f"{seconds:.3f}", "0.8", "norm", "-1"])
        strip_wav(wav)
        dest = out_path("music", fname)
        if fname.endswith(".ogg"):
            run(["oggenc", "-Q", "-q", "2", "-s", "1", "-t", title, "-a", ARTIST, "-o", dest, wav])
        elif fname == "square_dance.mp3":
            # ID3v1 fields are 30 bytes: the player shows them as they are
            assert len(title) <= 30 and len(ARTIST) <= 30
            run(["lame", "--quiet", "--id3v1-only", "--tt", title, "--ta", ARTIST,
                 "-m", "m", "-b", "48", wav, dest])
        else:
            # no tag fields given, so lame writes no ID3 tag at all: the
            # banner has to fall back to the file name for this one
            run(["lame", "--quiet", "-m", "m", "-b", "48", wav, dest])


def make_sfx(tmp):
    make_click(tmp)
    make_speech(tmp)
    for name in sorted(os.listdir(os.path.join(OUT, "sfx"))):
        strip_wav(os.path.join(OUT, "sfx", name))


# --------------------------------------------------------------- readme ----

README = """\
Tessel data files
=================

Every file in this folder (fonts, gfx/, sfx/, music/) is made by

    python3 tools/make_data.py

run from the repository root, with the packages installed by
tools/install-deps.sh --data.  Edit the script, not the files: a rerun
reproduces them byte for byte.

Fonts, copied unchanged from Debian packages; their licences are beside them:

{fonts}

Images are drawn with Pillow, speech is spoken by espeak-ng, and the click
and the music are synthesised with sox and encoded with oggenc and lame.
They, and the demo replay, are Tessel's own work under its MIT licence
(LICENSE at the repository root, LICENSE.txt in the handheld's bundle).
"""


def make_readme():
    lines = []
    for name, src, package in FONTS:
        short = package.replace("fonts-", "")
        lines.append(f"  {name:<10} {os.path.basename(src):<30} {package}, fonts-LICENSE-{short}.txt")
    with open(out_path("README-data.txt"), "w") as f:
        f.write(README.format(fonts="\n".join(lines)))


def main():
    for tool in ("sox", "espeak-ng", "oggenc", "lame"):
        if not shutil.which(tool):
            sys.exit(f"missing {tool}: run tools/install-deps.sh --data")
    os.makedirs(OUT, exist_ok=True)
    make_fonts()
    make_gfx()
    with tempfile.TemporaryDirectory(prefix="tessel-data-") as tmp:
        make_sfx(tmp)
        make_music(tmp)
    make_readme()
    print(f"data written to {os.path.relpath(OUT)}")


if __name__ == "__main__":
    main()
