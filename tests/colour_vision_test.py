# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Every kind of square the rules tell apart stays apart without its colour.

    colour_vision_test.py DATA_FOLDER [PICTURES_FOLDER [TESTS_BINARY]]

The game's own images (DATA_FOLDER/gfx) are seen as a person with
protanopia, deuteranopia or tritanopia sees them (Machado, Oliveira and
Fernandes 2009, severity 1.0, applied in linear RGB) and in greyscale. In
each view every image is binarised at its own threshold and every pair of
kinds that can meet in one game is compared pattern to pattern (the measure
is told at `differ`). In normal vision the colours must be the game's colours
as they always were: the marks add texture, not a new palette.

With the test pictures folder and the test binary, the binary draws a game
frame of each mode there (ColourVisionFrames), and each is written beside it
as seen in each view, for a person to look at.
"""

import os
import subprocess
import sys
import unittest

from PIL import Image

DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tessel")
PICTURES = sys.argv[2] if len(sys.argv) > 2 else None
TESTS_BINARY = sys.argv[3] if len(sys.argv) > 3 else None
del sys.argv[1:]

# Machado et al. 2009, "A Physiologically-based Model for Simulation of Color
# Vision Deficiency", table of matrices at severity 1.0.
MACHADO = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
VIEWS = ("normal",) + tuple(MACHADO) + ("greyscale",)


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(v):
    v = min(1.0, max(0.0, v))
    v = 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return round(v * 255)


LINEAR = [to_linear(float(i)) for i in range(256)]


def seen(rgb, view):
    """The colour as the view shows it, in sRGB bytes."""
    lin = [LINEAR[c] for c in rgb]
    if view == "normal":
        return tuple(rgb)
    if view == "greyscale":
        y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
        return (to_srgb(y),) * 3
    m = MACHADO[view]
    return tuple(to_srgb(sum(m[r][k] * lin[k] for k in range(3))) for r in range(3))


def lightness(rgb):
    """CIE L* of an sRGB colour (0 black .. 100 white)."""
    lin = [LINEAR[c] for c in rgb]
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    return 116 * y ** (1 / 3) - 16 if y > 216 / 24389 else 24389 / 27 * y


def view_image(img, view):
    out = img.copy()
    px = out.load()
    cache = {}
    for y in range(out.height):
        for x in range(out.width):
            c = px[x, y]
            if c not in cache:
                cache[c] = seen(c, view)
            px[x, y] = cache[c]
    return out


# ----------------------------------------------------------- the measure ----

# The lightest and darkest inside an image must lie this far apart (in L*)
# for it to show a pattern at all: about the step between two neighbouring
# greys that still read as two on the handheld's screen. Below it the image
# counts as plain, whatever tiny shading it has.
MIN_CONTRAST = 15.0
# The common grid the patterns of different sizes are compared on: 12, 16
# and 24 pixel images all scale to it by whole multiples.
GRID = 48
# Two kinds are told apart when their patterns differ in at least this share
# of the square. One tenth is a stroke across the whole square, one pixel
# wide at 12 px and two at 16 px: the finest line the game draws on purpose
# (the power-ups' glyphs are drawn in such strokes), and so the least a player
# must see to tell two kinds apart without colour.
MIN_DIFFERENCE = 0.10


def pattern(img, view):
    """The image's marks: which pixels are lighter than the middle between its
    darkest and lightest, on the common grid, and which count at all.

    The outermost ring of pixels is left out: every square has the same 1px
    bevel there, shaded by its colour, and it says nothing about the kind."""
    v = view_image(img.convert("RGB"), view)
    w, h = v.size
    px = v.load()
    inner = [(x, y) for y in range(1, h - 1) for x in range(1, w - 1)]
    ls = {p: lightness(px[p]) for p in inner}
    lo, hi = min(ls.values()), max(ls.values())
    plain = hi - lo < MIN_CONTRAST
    mid = (lo + hi) / 2
    k = GRID // w
    marks, counted = set(), set()
    for (x, y), l in ls.items():
        for dy in range(k):
            for dx in range(k):
                q = (x * k + dx, y * k + dy)
                counted.add(q)
                if not plain and l > mid:
                    marks.add(q)
    return marks, counted


def differ(a, b):
    """The share of the pixels both images count on which their marks differ."""
    counted = a[1] & b[1]
    return len((a[0] ^ b[0]) & counted) / len(counted)


# ------------------------------------------------------------ the kinds ----

def image(name):
    return Image.open(os.path.join(DATA, "gfx", name + ".png")).convert("RGB")


SQUARES = {
    "black": ["square_small_black", "square_medium_black"],
    "red": ["square_small_red", "square_medium_red"],
    "green": ["square_small_green", "square_medium_green"],
}
PLAYER1 = {"player 1": ["player1_small", "player1_medium", "player1_large"]}
POWERUPS = ("grow", "shrink", "bonus", "loose", "god", "bullettime", "sixthsense",
            "blackout", "squaredrop", "magnet", "bomb")

# What can meet on one playfield: each mode's flying kinds and its players.
MODES = {
    "normal": dict(SQUARES["black"] and {"black": SQUARES["black"], "red": SQUARES["red"]},
                   **PLAYER1, **{"black circle": ["circle_powerup_black"],
                                 "red circle": ["circle_powerup_red"]}),
    "extended": dict({"black": SQUARES["black"], "red": SQUARES["red"]}, **PLAYER1,
                     **{f"power-up {p}": [f"square_powerup_{p}"] for p in POWERUPS}),
    "two-player": {"black": SQUARES["black"], "red": SQUARES["red"],
                   "player 1": ["player1_medium"], "player 2": ["player2_medium"]},
    "three-player": {"black": SQUARES["black"], "red": SQUARES["red"], "green": SQUARES["green"],
                     "player 1": ["player1_medium"], "player 2": ["player2_medium"],
                     "player 3": ["player3_medium"]},
}

# The colours every kind has always been drawn in (the colour most of its
# pixels have), which the marks must leave as they were.
CLASSIC_COLOURS = {
    "square_small_black": (20, 20, 20), "square_medium_black": (20, 20, 20),
    "square_large_black": (20, 20, 20),
    "square_small_red": (215, 35, 35), "square_medium_red": (215, 35, 35),
    "square_large_red": (215, 35, 35),
    "square_small_green": (35, 170, 65), "square_medium_green": (35, 170, 65),
    "square_large_green": (35, 170, 65),
    "circle_powerup_black": (20, 20, 20), "circle_powerup_red": (215, 35, 35),
    "square_powerup_grow": (15, 155, 150), "square_powerup_shrink": (205, 65, 155),
    "square_powerup_bonus": (45, 165, 75), "square_powerup_loose": (205, 45, 45),
    "square_powerup_god": (218, 155, 10), "square_powerup_bullettime": (40, 125, 215),
    "square_powerup_sixthsense": (120, 75, 200), "square_powerup_blackout": (34, 34, 46),
    "square_powerup_magnet": (150, 160, 180), "square_powerup_squaredrop": (228, 232, 240),
    "square_powerup_bomb": (245, 145, 30),
}
# The players' squares are framed in their colour: player 1 black, 2 red, 3 green.
PLAYER_COLOURS = {
    "player1_small": (20, 20, 20), "player1_medium": (20, 20, 20), "player1_large": (20, 20, 20),
    "player2_medium": (215, 35, 35), "player3_medium": (35, 170, 65),
}


def most_common_colour(img, ignore_white=True):
    counts = img.getcolors(img.width * img.height)
    counts = [c for c in counts if not (ignore_white and c[1] == (255, 255, 255))]
    return max(counts)[1]


class ColourVision(unittest.TestCase):
    patterns = {}

    @classmethod
    def setUpClass(cls):
        names = {n for kinds in MODES.values() for files in kinds.values() for n in files}
        for view in VIEWS:
            for n in names:
                cls.patterns[view, n] = pattern(image(n), view)

    def test_every_pair_that_can_meet_stays_apart_in_every_view(self):
        failures = []
        closest = (1.0, "")
        for mode, kinds in MODES.items():
            names = sorted(kinds)
            for i, a in enumerate(names):
                for b in names[i + 1:]:
                    for fa in kinds[a]:
                        for fb in kinds[b]:
                            for view in VIEWS:
                                d = differ(self.patterns[view, fa], self.patterns[view, fb])
                                closest = min(closest, (d, f"{fa} / {fb} ({view})"))
                                if d < MIN_DIFFERENCE:
                                    failures.append(f"{mode}: {fa} and {fb} in {view}: {d:.3f}")
        print(f"closest pair: {closest[1]}, {closest[0]:.3f} of the square differs")
        self.assertEqual(failures, [], "kinds that look alike without their colour")

    def test_the_measure_catches_squares_told_apart_by_colour_alone(self):
        # Plain squares of the game's three colours, as they were before the
        # marks: their patterns are the same in every view, so the measure
        # must call them alike, while it still tells the bevelled plain
        # square from a round circle.
        def plain(fill):
            img = Image.new("RGB", (16, 16), fill)
            for i in range(16):
                img.putpixel((i, 0), (255, 255, 255))
                img.putpixel((0, i), (255, 255, 255))
            return img
        red, black, green = plain((215, 35, 35)), plain((20, 20, 20)), plain((35, 170, 65))
        for view in VIEWS:
            self.assertLess(differ(pattern(red, view), pattern(black, view)), MIN_DIFFERENCE, view)
            self.assertLess(differ(pattern(red, view), pattern(green, view)), MIN_DIFFERENCE, view)
        circle = image("circle_powerup_black")
        self.assertGreaterEqual(differ(pattern(black, "greyscale"), pattern(circle, "greyscale")),
                                MIN_DIFFERENCE)

    def test_the_simulation_is_the_published_one(self):
        # The game's red under full protanopia is a dark olive, and red and
        # green under deuteranopia are both a dull yellow.
        protan_red = seen((215, 35, 35), "protanopia")
        self.assertTrue(all(abs(a - b) <= 3 for a, b in zip(protan_red, (96, 85, 31))), protan_red)
        deutan_red, deutan_green = seen((215, 35, 35), "deuteranopia"), seen((35, 170, 65), "deuteranopia")
        self.assertLess(abs(lightness(deutan_red) - lightness(deutan_green)), 10)
        self.assertEqual(seen((20, 20, 20), "greyscale"), (20, 20, 20))

    def test_normal_vision_keeps_the_classic_colours(self):
        for name, colour in {**CLASSIC_COLOURS, **PLAYER_COLOURS}.items():
            img = image(name)
            self.assertEqual(most_common_colour(img), colour, name) if name not in PLAYER_COLOURS \
                else self.assertIn(colour, [c for _, c in img.getcolors(4096)], name)
        # The squares' mark is a tint of the square's own colour, never
        # another hue: red stays red, green stays green.
        for name in ("square_medium_red", "square_medium_green"):
            fill = CLASSIC_COLOURS[name]
            for _, c in image(name).getcolors(4096):
                dominant = max(range(3), key=lambda k: fill[k])
                self.assertEqual(max(range(3), key=lambda k: c[k]), dominant, (name, c))

    def test_sizes_and_boxes_are_as_before(self):
        sizes = {"small": 12, "medium": 16, "large": 24}
        for colour in ("black", "red", "green"):
            for size, px in sizes.items():
                self.assertEqual(image(f"square_{size}_{colour}").size, (px, px))
        for name in PLAYER_COLOURS:
            self.assertEqual(image(name).size, (sizes[name.split("_")[1]],) * 2, name)


def write_pictures():
    """A game frame of each mode, drawn by the game itself, in every view."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([TESTS_BINARY, "--gtest_filter=ColourVisionFrames.*"],
                   check=True, env=env, stdout=subprocess.DEVNULL)
    frames = sorted(f for f in os.listdir(PICTURES)
                    if f.startswith("colour-vision-") and f.endswith(".bmp"))
    assert len(frames) == 4, frames
    for f in frames:
        img = Image.open(os.path.join(PICTURES, f)).convert("RGB")
        for view in VIEWS:
            view_image(img, view).save(os.path.join(PICTURES, f"{f[:-4]}-{view}.png"))
    print(f"{len(frames) * len(VIEWS)} pictures in {PICTURES}")


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    if not result.wasSuccessful():
        sys.exit(1)
    if PICTURES and TESTS_BINARY:
        write_pictures()
