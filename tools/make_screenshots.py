#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Takes the README's pictures from the real game in a virtual X display.

    python3 tools/make_screenshots.py [BINARY]    (default: build/tessel)

Writes docs/*.png. It plays the way a person would, with key presses and, to
catch a power-up in the extended game, by pointing at it with the mouse.
"""
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import tessel_e2e as e2e  # noqa: E402

DOCS = os.path.join(ROOT, "docs")


def is_timer_frame(p):
    # the frame's dark grey (70, 70, 70) as a 16-bit screen shows it
    return 45 < min(p) and max(p) < 90 and max(p) - min(p) < 12


def save(image, name):
    image.save(os.path.join(DOCS, name))
    print("wrote docs/" + name)


def has_timer_bar(shot):
    """A power-up's 102-pixel timer frame somewhere on screen."""
    for y in range(shot.height):
        run = 0
        for x in range(shot.width):
            run = run + 1 if is_timer_frame(shot.getpixel((x, y))) else 0
            if run >= 100:
                return True
    return False


def is_red(p):
    # the red squares with their lighter and darker edges
    return p[0] > p[1] + 50 and p[0] > p[2] + 50 and abs(p[1] - p[2]) < 30


def is_powerup_colour(p):
    # saturated, and not a red square (the extended game has no green ones)
    return max(p) - min(p) > 60 and not is_red(p)


def scan(shot, wanted):
    # the now-playing banner's corner is left out
    return [(x, y) for y in range(0, shot.height, 2) for x in range(0, shot.width, 2)
            if wanted(shot.getpixel((x, y))) and not (x >= 210 and y > 205)]


def find_powerup(shot):
    """The middle of a power-up tile, or None."""
    hits = scan(shot, is_powerup_colour)
    if len(hits) < 4:
        return None
    xs, ys = sorted(h[0] for h in hits), sorted(h[1] for h in hits)
    return xs[len(xs) // 2], ys[len(ys) // 2]


def safest_place(shot):
    """The point of a coarse grid farthest from every red square."""
    reds = scan(shot, is_red)
    if not reds:
        return 160, 120
    grid = [(x, y) for x in range(40, 290, 25) for y in range(40, 210, 25)]
    return max(grid, key=lambda g: min((g[0] - r[0]) ** 2 + (g[1] - r[1]) ** 2 for r in reds))


def leave_the_end_of_game(game):
    """From the end of a game back to the title menu: Return continues, or
    stores the name as it stands, and the table it went into shows until a
    key."""
    game.press("Return")
    after = game.wait_for_screen(lambda s: e2e.is_title_menu(s) or e2e.marked_entry(s) is not None,
                                 "after_the_game")
    if not e2e.is_title_menu(after):
        game.press("Return")
    game.wait_for_screen(e2e.is_title_menu, "title_menu")


def catch_a_powerup(game, seconds=120):
    """Points the player at power-ups and away from red squares until a
    power-up's timer bar shows."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        shot = game.grab()
        if has_timer_bar(shot):
            return shot
        if e2e.end_face(shot):
            # caught by a red square: back to the title and into a new game
            leave_the_end_of_game(game)
            e2e.start_a_game(game, 1, "extended_game")
            continue
        target = find_powerup(shot) or safest_place(shot)
        x, y = min(max(target[0] - 8, 0), 303), min(max(target[1] - 8, 0), 223)
        game.xdo("mousemove", "--window", game.window, x, y)
        time.sleep(0.05)
    raise e2e.Failure("no power-up caught")


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "tessel"))
    os.makedirs(DOCS, exist_ok=True)
    artifacts = os.path.join(ROOT, "build", "screenshot-run")
    os.makedirs(artifacts, exist_ok=True)
    game = e2e.Game(binary, ROOT, artifacts, "readme", "classic")
    e2e.later_start_folder(game, scores=[(name, 45 - 5 * i, 9 - i) for i, name in enumerate(
        (b"MIRA", b"TOMAS", b"INES", b"ARLO", b"BEA", b"DAGNY", b"EMEKA", b"FRIDA", b"GORAN", b"HANA"))])
    try:
        game.start()
        save(game.wait_for_screen(lambda s: e2e.difference(s, e2e.Image.open(
            os.path.join(ROOT, "tessel", "gfx", "ovalislogo.png")).convert("RGB")) < 10, "loading"),
            "loading.png")
        save(game.wait_for_screen(e2e.is_title_menu, "title_menu", 25), "title_menu.png")

        # The media player with a track just picked: its banner is up.
        game.press("Down", "d", "Down", "Down", "Down", "d")  # OPTIONS, MEDIA PLAYER
        game.wait_for_screen(e2e.is_media_player, "media_player")
        game.xdo("mousemove", "--window", game.window, 170, 97)  # the second track
        time.sleep(0.3)
        game.xdo("click", 1)
        game.xdo("mousemove", "--window", game.window, 319, 239)  # out of the way
        time.sleep(1.5)
        save(game.grab(), "media_player.png")
        game.press("Escape", "Escape")
        game.wait_for_screen(e2e.is_title_menu, "title_menu")

        # KEYS: OPTIONS, CONTROL OPTIONS, its fifth row.
        game.press("d", "Down", "d", "Down", "Down", "Down", "Down", "d")
        time.sleep(1)
        save(game.grab(), "keys.png")
        game.press("Escape", "Escape", "Escape")
        game.wait_for_screen(e2e.is_title_menu, "title_menu")
        game.press("Up")  # back on PLAY

        # A game ended at once reaches the table (its last entry is 0).
        e2e.start_a_game(game, 0, "normal_game")
        game.press("Escape")
        game.wait_for_screen(lambda s: e2e.end_face(s) == "name entry", "name_entry")
        game.press("a", "d", "a")  # typed
        # The next track (Tab: letters type here), so its banner has risen at
        # the bottom right when the picture is taken; the place after the name
        # is underlined, where the next letter goes.
        game.press("Tab", gap=1.5)
        save(game.grab(), "name_entry.png")
        # Stored: its table shows with the new entry in black until a press.
        game.press("Return")
        save(game.wait_for_screen(lambda s: e2e.marked_entry(s) is not None, "new_highscore"), "new_highscore.png")
        game.press("x")
        game.wait_for_screen(e2e.is_title_menu, "title_menu")

        game.press("Down", "Down", "d")
        time.sleep(1)
        save(game.grab(), "highscores.png")
        game.press("Escape")
        game.wait_for_screen(e2e.is_title_menu, "title_menu")

        # HELP's third page.
        game.press("Down", "d", "Right", "Right")
        time.sleep(1)
        save(game.wait_for_screen(e2e.is_help, "help"), "help.png")
        game.press("Escape")
        game.wait_for_screen(e2e.is_title_menu, "title_menu")
        game.press("Up", "Up", "Up")  # back on PLAY

        # A normal game a couple of seconds in; a red square may end it first.
        for _ in range(5):
            e2e.start_a_game(game, 0, "normal_game")
            time.sleep(2)
            shot = game.grab()
            if e2e.is_play(shot) and not e2e.end_face(shot):
                save(shot, "normal_game.png")
                game.press("Escape")
            game.wait_for_screen(lambda s: e2e.end_face(s) is not None, "end_of_game")
            leave_the_end_of_game(game)
            if e2e.is_play(shot):
                break

        e2e.start_a_game(game, 1, "extended_game")
        save(catch_a_powerup(game), "extended_game.png")
    finally:
        game.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
