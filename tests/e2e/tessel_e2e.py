#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""End-to-end checks of the real tessel binary, the way a player uses it.

Each scenario starts the built game in its own Xvfb display, in a fresh copy of
the data folder, presses real keys with xdotool, takes screenshots and checks
what a player would see and what the game keeps on disk.

    tessel_e2e.py TESSEL_BINARY SOURCE_DIR SCENARIO LIBRARY [ARTIFACT_DIR]

LIBRARY is "classic" (the SDL 1.2 the binary was linked with) or "compat"
(the SDL 1.2 on SDL 2 of the libsdl1.2-compat package, picked through the
library path as tools/play.sh picks it).
"""
import glob
import os
import re
import pty
import select
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops
from Xlib import X, display as xdisplay, protocol

CAPTION = "Tessel alpha 1"
FIRST_START_SETTINGS = bytes([1, 1, 1, 10, 1, 2, 3, 4, 2, 2, 1, 0])


# Every game started, so that a failure can show what each one printed.
STARTED = []


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Game:
    """One run of the binary in its own X display and data folder."""

    def __init__(self, binary, source, artifacts, name, library, root=None, desktop="320x240",
                 window_manager=False):
        self.binary, self.source, self.artifacts, self.name = binary, source, artifacts, name
        self.library, self.desktop, self.window_manager = library, desktop, window_manager
        self.root = root or make_data_folder(source)
        self.user = None  # (uid, gid) to run the game as someone else
        self.program = binary  # what is started: the binary, or an installed launcher
        self.arguments = []    # given to the program
        self.launcher = False  # a launcher picks the library itself: classic by TESSEL_SDL
        self.env = {}          # more of the environment, such as HOME (None: left out)
        self.shots = 0
        self.proc = self.xvfb = self.window = self.wm = None

    # -- life cycle -------------------------------------------------------
    def start(self):
        self.start_display()
        env = self.game_env()
        self.out = open(os.path.join(self.artifacts, self.name + ".stdout.txt"), "w+")
        STARTED.append(self)
        command = [self.program] + self.arguments
        if self.user:
            # Without root's privileges, a folder without write permission
            # really refuses the game's writes.
            command = ["setpriv", "--reuid=%d" % self.user[0], "--regid=%d" % self.user[1],
                       "--clear-groups"] + command
        self.proc = subprocess.Popen(command, cwd=self.root, env=env,
                                     stdout=self.out, stderr=subprocess.STDOUT)
        try:
            self.window = self.wait_for(self.find_window, 20, "the game window never appeared")
        except Failure as failure:
            raise Failure("%s; %s" % (failure, self.window_report()))
        self.check_library()
        self.xdo("windowfocus", "--sync", self.window)

    def start_display(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            # Without -noreset the server resets whenever its last client
            # leaves (the probe below, the game quitting), and a connection
            # made during the reset fails.
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.desktop + "x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.display = ":" + f.readline().strip()
        # The number comes as soon as the server listens; on a busy machine it
        # may take a moment more to answer, and the game gets one try.
        self.wait_for(self.display_answers, 20, "the virtual display never answered")
        if self.window_manager:
            # The game starts once the window manager has taken the display:
            # a window mapped while it is still starting may never be shown.
            self.wm = subprocess.Popen(["openbox"], env=self.xenv(), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            self.wait_for(self.window_manager_ready, 20, "the window manager never started")

    def game_env(self):
        """The game's environment on this display and library."""
        # x11 only: should the display fail, SDL would otherwise fall back to
        # drawing in the terminal, and the test would wait for a window.
        env = dict(os.environ, DISPLAY=self.display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        env.pop("LD_LIBRARY_PATH", None)
        env.pop("TESSEL_SDL", None)
        env.update(self.env)
        for name in [k for k, v in env.items() if v is None]:
            del env[name]
        if self.library == "compat" and not self.launcher:
            env["LD_LIBRARY_PATH"] = compat_library_folder()
        if self.library == "classic" and self.launcher:
            env["TESSEL_SDL"] = "classic"
        if self.library == "compat":
            # Read only by a sanitized build: what SDL 2 itself keeps is not the game's.
            suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "compat_leaks.supp")
            env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), "suppressions=" + suppressions]))
        return env

    def check_library(self, pid=None):
        """The game runs on the SDL it was meant to. On SDL 2 and a virtual
        display (no graphics card) it draws with SDL 2's software renderer
        into the window's shared memory, so no OpenGL is loaded at all."""
        with open("/proc/%d/maps" % (pid or self.proc.pid)) as f:
            maps = f.read()
        on_compat = "sdl12-compat" in maps
        check(on_compat == (self.library == "compat"),
              "the game runs on the %s library (sdl12-compat mapped: %s)" % (self.library, on_compat))
        opengl = [name for name in ("libGLX_mesa", "swrast_dri", "libgallium") if name in maps]
        check(not opengl, "no software OpenGL is loaded: %s" % opengl)

    def window_manager_ready(self):
        """The window manager shows a window mapped now. While it is still
        starting, it can drop a request to show one, and a game that waits
        for its window to be shown waits for ever."""
        d = xdisplay.Display(self.display)
        try:
            root = d.screen().root
            clients = d.intern_atom("_NET_CLIENT_LIST")
            probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
            probe.map()
            d.sync()
            deadline = time.time() + 2
            while time.time() < deadline:
                listed = root.get_full_property(clients, X.AnyPropertyType)
                if listed is not None and probe.id in listed.value:
                    return True
                time.sleep(0.05)
            return False
        finally:
            d.close()  # the probe window goes with the connection

    def display_answers(self):
        try:
            xdisplay.Display(self.display).close()
            return True
        except Exception:
            return False

    def find_window(self):
        r = subprocess.run(["xdotool", "search", "--name", CAPTION], env=self.xenv(),
                           capture_output=True, text=True)
        self.last_search = (r.returncode, r.stderr.strip())
        ids = r.stdout.split()
        return ids[0] if ids else None

    def window_report(self):
        """What the display holds, for a window that could not be found."""
        lines = ["last search: %r" % (getattr(self, "last_search", None),)]
        try:
            d = xdisplay.Display(self.display)
            for child in d.screen().root.query_tree().children:
                lines.append("window %#x %r mapped=%s" % (child.id, child.get_wm_name(),
                                                         child.get_attributes().map_state))
            d.close()
        except Exception as error:
            lines.append("display unreadable: %s" % error)
        return "\n".join(lines)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.wm:
            self.wm.terminate()
            self.wm.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def exit_status(self, timeout=30):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.keep(self.grab(), "still_running")
            raise Failure("the game did not end")

    def output(self):
        self.out.flush()
        self.out.seek(0)
        return self.out.read()

    # -- input --------------------------------------------------------------
    def xenv(self):
        return dict(os.environ, DISPLAY=self.display)

    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.xenv(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def press(self, *keys, gap=0.4):
        """Each key down and up, then a pause for the screen to show it."""
        for key in keys:
            self.xdo("keydown", key)
            time.sleep(0.08)
            self.xdo("keyup", key)
            time.sleep(gap)

    def quickly(self, *keys):
        """Keys tapped 0.1 s apart, as a quick player does."""
        self.xdo("key", "--delay", 100, *keys)
        time.sleep(0.5)

    def click(self, x, y):
        """A click of the left button at a point of the picture (a 1x window)."""
        self.xdo("mousemove", "--window", self.window, x, y)
        time.sleep(0.3)
        self.xdo("click", 1)
        time.sleep(0.3)

    def close_window(self):
        """What a window manager's close button sends, to the game's window as
        it is now: SDL 2 may have made the window anew since it was first
        found, and a request sent to the old one reaches nobody. Every window
        with the game's caption is asked (the old one may still be listed)."""
        r = subprocess.run(["xdotool", "search", "--name", CAPTION], env=self.xenv(),
                           capture_output=True, text=True)
        ids = r.stdout.split() or [self.window]
        d = xdisplay.Display(self.display)
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        for window_id in ids:
            window = d.create_resource_object("window", int(window_id))
            event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(event, onerror=lambda *_: None)
        d.flush()
        d.close()

    def close_until_gone(self, tries=3):
        """Closes the window as a player would, clicking close again if the
        first click goes unnoticed: on a heavily loaded machine a close request
        sent to the virtual display now and then never reaches the game (it
        keeps running and still answers keys), and a player would simply click
        again. Returns the exit status."""
        for _ in range(tries - 1):
            self.close_window()
            try:
                return self.proc.wait(5)
            except subprocess.TimeoutExpired:
                pass
        self.close_window()
        return self.exit_status()

    # -- looking ------------------------------------------------------------
    def grab(self):
        """The picture of a 1x window: at the display's corner, or where a
        window manager put it."""
        x, y = 0, 0
        if self.window_manager:
            x, y = self.placement()[0][:2]
        return self.grab_desktop().crop((x, y, x + 320, y + 240))

    def grab_desktop(self):
        """The whole display as it shows, read straight from the X server:
        a 1920x1080 desktop takes a few hundredths of a second this way, where
        a screenshot program that encodes and decodes a PNG takes more than
        half a second, and the cases poll with screenshots."""
        d = xdisplay.Display(self.display)
        try:
            root = d.screen().root
            size = root.get_geometry()
            raw = root.get_image(0, 0, size.width, size.height, X.ZPixmap, 0xFFFFFFFF)
        finally:
            d.close()
        # The display is 24-bit: each pixel four bytes, blue first.
        return Image.frombytes("RGB", (size.width, size.height), raw.data, "raw", "BGRX")

    def geometry(self):
        """The game window's x, y, width and height on the display."""
        r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window], env=self.xenv(),
                           check=True, capture_output=True, text=True)
        values = dict(line.split("=", 1) for line in r.stdout.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def placement(self):
        """The window's own x, y, width and height on the display, and its
        window manager frame's (decorations included): xdotool's geometry
        leaves the frame out of the position under a reparenting manager."""
        self.window = self.find_window() or self.window  # SDL 2 may have made it anew
        d = xdisplay.Display(self.display)
        try:
            window = d.create_resource_object("window", int(self.window))
            root = d.screen().root
            size = window.get_geometry()
            at = window.translate_coords(root, 0, 0)
            frame = window
            while frame.query_tree().parent.id != root.id:
                frame = frame.query_tree().parent
            f = frame.get_geometry()
            return (-at.x, -at.y, size.width, size.height), (f.x, f.y, f.width, f.height)
        finally:
            d.close()

    def grab_window(self):
        x, y, w, h = self.geometry()
        return self.grab_desktop().crop((x, y, x + w, y + h))

    def keep(self, image, label):
        """Saves a screenshot as a test artefact."""
        self.shots += 1
        image.save(os.path.join(self.artifacts, "%s-%02d-%s.png" % (self.name, self.shots, label)))
        return image

    def wait_for(self, probe, seconds, message):
        deadline = time.time() + seconds
        while time.time() < deadline:
            result = probe()
            if result:
                return result
            if self.proc and self.proc.poll() is not None:
                raise Failure(message + " (the game ended with %d)" % self.proc.returncode)
            time.sleep(0.1)
        raise Failure(message)

    def wait_for_screen(self, looks_right, label, seconds=10, grab=None):
        """Screenshots until one looks right; keeps that one (or the last)."""
        shot = {}

        def probe():
            shot["image"] = (grab or self.grab)()
            return looks_right(shot["image"])
        try:
            self.wait_for(probe, seconds, "never saw the %s" % label.replace("_", " "))
        finally:
            if "image" in shot:
                self.keep(shot["image"], label)
        return shot["image"]

    # -- files ----------------------------------------------------------------
    def data(self, name):
        return os.path.join(self.root, "tessel", name)

    def read(self, name):
        with open(self.data(name), "rb") as f:
            return f.read()


def compat_library_folder():
    folders = glob.glob("/usr/lib/*/sdl12-compat")
    check(folders, "libsdl1.2-compat is installed (tools/install-deps.sh)")
    return folders[0]


def make_data_folder(source):
    root = tempfile.mkdtemp(prefix="tessel-e2e-")
    data = os.path.join(root, "tessel")
    os.mkdir(data)
    for entry in ("gfx", "sfx", "arial.ttf", "menu.ttf", "track.ttf"):
        src = os.path.join(source, "tessel", entry)
        (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, os.path.join(data, entry))
    music = os.path.join(root, "music")
    shutil.copytree(os.path.join(source, "tessel", "music"), music)
    with open(os.path.join(data, "mediasettings.dat"), "wb") as f:
        f.write(b"Tessel music folder\r\n" + music.encode() + b"\r\n")
    return root


# -- what the screens look like ------------------------------------------------

def difference(a, b):
    """Mean absolute difference per channel, 0..255."""
    diff = ImageChops.difference(a, b).convert("L")
    return sum(i * n for i, n in enumerate(diff.histogram())) / (a.width * a.height)


def looks_like(expected, tolerance=6):
    return lambda shot: difference(shot, expected) < tolerance


def is_white(p):
    # a 16-bit screen shows white as (248, 252, 248)
    return min(p) >= 240


def is_grey_text(p):
    # the menus' grey (160) and its darker anti-aliasing, but not the faint
    # background squares (about 191 over white)
    return abs(p[0] - p[1]) < 12 and abs(p[1] - p[2]) < 12 and 100 <= p[0] <= 180


def grey_pixels(shot, box):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if is_grey_text(shot.getpixel((x, y))))


def is_menu(shot):
    """White background with the grey title at the top."""
    return is_white(shot.getpixel((2, 238))) and grey_pixels(shot, (60, 5, 260, 55)) > 300


def shows_rows(shot, rows):
    """Grey item text on each of the given menu rows (1 = y 100)."""
    return all(grey_pixels(shot, (30, 100 + 20 * (r - 1), 300, 100 + 20 * r)) > 40 for r in rows)


def is_title_menu(shot):
    return is_menu(shot) and shows_rows(shot, range(1, 7))


def is_play(shot):
    return is_white(shot.getpixel((2, 238))) and grey_pixels(shot, (60, 5, 260, 55)) < 100


def is_dark(p):
    return max(p) < 80


# -- scenarios ------------------------------------------------------------------

def first_start(game):
    """No settings file: loading screen, both splashes, the scan, the files."""
    gfx = os.path.join(game.source, "tessel", "gfx")
    logo = Image.open(os.path.join(gfx, "ovalislogo.png")).convert("RGB")
    compo = Image.open(os.path.join(gfx, "composplash.png")).convert("RGB")
    sponsors = Image.open(os.path.join(gfx, "sponsors.png")).convert("RGB")
    check(not os.path.exists(game.data("settings.dat")), "the folder starts without settings")
    game.start()
    seen = []

    def classify(shot):
        for name, picture in (("logo", logo), ("compo", compo), ("sponsors", sponsors)):
            # the logo carries the loader bar, so allow it a little more
            if difference(shot, picture) < 10:
                return name
        return "title" if is_title_menu(shot) else None

    def probe():
        shot = game.grab()
        kind = classify(shot)
        if kind and (not seen or seen[-1] != kind):
            seen.append(kind)
            game.keep(shot, kind)
        return kind == "title"
    game.wait_for(probe, 25, "the title menu never appeared")
    check(seen[0] == "logo", "the loading screen shows the logo first: %s" % seen)
    check(seen.index("compo") < seen.index("sponsors") < seen.index("title"),
          "both splashes come before the title menu: %s" % seen)

    playlist = game.read("playlist.m3u").decode().splitlines()
    check(playlist[0] == "#EXTM3U", "the playlist file starts with #EXTM3U")
    # Each path after its #EXTINF line of length and names, in name order.
    tracks = [line for line in playlist[1:] if not line.startswith("#")]
    check(len(tracks) == 3 and len(set(tracks)) == 3 and tracks == sorted(tracks),
          "each of the three tracks once, in order: %s" % playlist)
    check(playlist[1:] and all(playlist[i].startswith("#EXTINF:") for i in range(1, len(playlist), 2)),
          "each track with its #EXTINF line: %s" % playlist)
    check(game.read("settings.dat") == FIRST_START_SETTINGS,
          "settings after a first start: %r" % game.read("settings.dat"))
    check(game.output().count("Found media: ") == 3, "one Found media line per track")
    # Quitting is immediate: on a desktop there is nothing left to flush or
    # hand over. The game takes the key at its next frame, a thirtieth of a
    # second later; the bound leaves room for a loaded machine.
    pressed = time.time()
    game.xdo("key", "Escape")
    check(game.exit_status() == 0, "Escape in the title menu ends the program with 0")
    took = time.time() - pressed
    print("quitting took %.3f s from the key to the end of the process" % took)
    check(took < 1.0, "the program ended %.2f s after Escape" % took)


def past_the_splashes(game, label="title_menu", seconds=25):
    """The title menu, reached as an impatient player reaches it: Shift
    tapped once the first splash shows skips the splashes' four seconds (in
    the menus a modifier alone is no control, should the tap come late).
    first_start and the cases on a large desktop see the splashes run their
    full time."""
    compo = Image.open(os.path.join(game.source, "tessel", "gfx", "composplash.png")).convert("RGB")
    game.wait_for_screen(lambda shot: difference(shot, compo) < 10, "first_splash", seconds)
    game.xdo("key", "Shift_L")
    return game.wait_for_screen(is_title_menu, label, seconds)


def later_start_folder(game, scores=None):
    """Settings of a player who has started before, the playlist, and maybe scores."""
    with open(game.data("settings.dat"), "wb") as f:
        f.write(FIRST_START_SETTINGS)
    music = os.path.join(game.root, "music")
    with open(game.data("playlist.m3u"), "w") as f:
        f.write("#EXTM3U\n" + "".join(os.path.join(music, t) + "\n" for t in sorted(os.listdir(music))))
    if scores:
        with open(game.data("scoresn.dat"), "wb") as f:
            for name, points, count in scores:
                f.write(name.ljust(20, b"\0") + struct.pack("<ii", points, count))


def read_table(game, name):
    data = game.read(name)
    check(len(data) == 280, "%s holds ten 28-byte records" % name)
    return [(data[i:i + 20], ) + struct.unpack("<ii", data[i + 20:i + 28]) for i in range(0, 280, 28)]


def is_mode_select(shot):
    return is_menu(shot) and shows_rows(shot, range(1, 6)) and not shows_rows(shot, [6])


def player_at_start(shot):
    """Play has begun: player 1's square at its start position (152, 112), a
    dark frame around a pale face with a dark pip in the middle."""
    dark = [(x, y) for x in (153, 166) for y in (113, 119, 126)] + [(159, 119), (160, 120)]
    pale = [(155, 115), (164, 124)]
    return (is_play(shot) and all(is_dark(shot.getpixel(p)) for p in dark)
            and not any(is_dark(shot.getpixel(p)) for p in pale))


def marked_entry(shot):
    """The highscore table after name entry: the row (0..9) whose name shows
    in black, or None."""
    if not is_menu(shot):
        return None
    for row in range(10):
        y = 80 + 10 * row
        if sum(1 for yy in range(y + 2, y + 12) for x in range(10, 190) if is_dark(shot.getpixel((x, yy)))) > 15:
            return row
    return None


def end_face(shot):
    """Which face of the end-of-game screen shows, from where its texts are."""
    if not is_menu(shot) or grey_pixels(shot, (10, 100, 300, 112)) < 30:
        return None
    if marked_entry(shot) is not None:
        return "new highscore"
    if grey_pixels(shot, (40, 218, 280, 234)) > 30:
        return "no highscore"
    if grey_pixels(shot, (10, 186, 300, 200)) > 30:
        return "name entry"
    return None


def start_a_game(game, rows_down, label):
    game.press("d")
    game.wait_for_screen(is_mode_select, "mode_selection")
    game.press(*["Down"] * rows_down, "d")
    game.wait_for_screen(player_at_start, label)


def play_and_enter_a_name(game):
    """A game that ends, the end-of-game screens, and a new highscore stored."""
    old = [(b"OLD%d" % i, -5, 1) for i in range(10)]
    later_start_folder(game, scores=old)
    game.start()
    past_the_splashes(game)

    # The extended table still holds its defaults (25): a quick game misses it.
    start_a_game(game, 1, "extended_game")
    game.press("Escape")
    shot = game.wait_for_screen(lambda s: end_face(s) == "no highscore", "no_highscore")
    # Keys in hand: the prompt names them (PRESS X OR BACKSPACE TO CONTINUE
    # starts 36 pixels left of PRESS START TO CONTINUE).
    check(grey_pixels(shot, (28, 218, 64, 234)) > 20, "the prompt names the keys")
    game.click(160, 110)  # a click continues, and the title menu's pointer rests on PLAY
    game.wait_for_screen(is_title_menu, "title_after_game")

    # Every normal-game score beats the prepared -5s.
    start_a_game(game, 0, "normal_game")
    game.press("Escape")
    game.wait_for_screen(lambda s: end_face(s) == "name entry", "name_entry")
    # Typed: the keys that are buttons elsewhere type their letters, and
    # Backspace takes the last one back; Return stores the name.
    game.press("x", "d", "s", "BackSpace", "w", "7")
    game.keep(game.grab(), "name_typed")
    game.press("Return")
    game.wait_for_screen(lambda s: marked_entry(s) == 0, "the_new_entry_in_its_table")
    game.click(160, 110)
    game.wait_for_screen(is_title_menu, "title_after_name")

    table = read_table(game, "scoresn.dat")
    names = [entry[0] for entry in table]
    ours = b"XDW7" + b" " * 12 + b"\0"
    check(any(n[:17] == ours for n in names), "the new name is stored: %r" % names)
    check(table[0][0][:17] == ours, "the new score leads the table: %r" % (table[0],))
    check([e[1] for e in table] == sorted((e[1] for e in table), reverse=True), "the table is sorted")
    # the new entry took the place of OLD9; passing OLD0 on its way to the
    # top sent OLD0 to the end
    expected = [b"OLD%d" % i + b"\0" * 16 for i in (1, 2, 3, 4, 5, 6, 7, 8, 0)]
    check([n for n in names if n.startswith(b"OLD")] == expected, "the old entries follow: %r" % names)
    check(read_table(game, "scorese.dat")[0][1] == 25, "the extended table keeps its defaults")

    game.press("Up", "d")          # from PLAY up to QUIT
    check(game.exit_status() == 0, "QUIT ends the program with 0")


def speed_value_text(shot):
    """The grey pixels of the value after "DEFAULT SPEED = "."""
    return {(x, y) for y in range(100, 120) for x in range(220, 300) if is_grey_text(shot.getpixel((x, y)))}


def likeness(a, b):
    return len(a & b) / max(1, len(a | b))


def open_control_options(game):
    past_the_splashes(game)
    game.press("Down", "d")
    game.wait_for_screen(lambda s: is_menu(s) and shows_rows(s, range(1, 6)), "options")
    game.press("Down", "d")
    return game.wait_for_screen(lambda s: is_menu(s) and shows_rows(s, range(1, 6)), "control_options")


def options_survive_a_restart(game):
    """A speed raised in the control options is saved, and shown after a restart."""
    later_start_folder(game)
    game.start()
    before = speed_value_text(open_control_options(game))
    game.press("d")                                    # DEFAULT SPEED 1 -> 2
    raised = speed_value_text(game.keep(game.grab(), "speed_raised"))
    check(likeness(before, raised) < 0.7, "the speed value changed on screen")
    game.press("Up", "d")                              # BACK to the options
    game.press("Down", "Down", "Down", "d")            # BACK to the title menu
    game.wait_for_screen(is_title_menu, "title_after_options")
    settings = game.read("settings.dat")
    check(settings[4] == 2 and settings[:4] == FIRST_START_SETTINGS[:4] and len(settings) == 12,
          "settings.dat holds the raised speed: %r" % settings)
    game.press("Up", "Up", "d")                        # from OPTIONS up to QUIT
    check(game.exit_status() == 0, "QUIT ends the program with 0")
    game.stop()

    again = Game(game.binary, game.source, game.artifacts, game.name + "_restart", game.library,
                 root=game.root)
    try:
        again.start()
        shown = speed_value_text(open_control_options(again))
        check(likeness(shown, raised) > likeness(shown, before), "the restart shows the raised speed")
        again.press("Escape", "Escape")
        again.wait_for_screen(is_title_menu, "title_menu_again")
        check(again.close_until_gone() == 0, "closing the window ends the program with 0")
    finally:
        again.stop()


def steer_with(game, key, label):
    """A normal game steered with `key` held for a second, ended with Escape;
    the replay it left behind."""
    start_a_game(game, 0, label)
    game.xdo("keydown", key)
    time.sleep(1.0)
    game.xdo("keyup", key)
    game.press("Escape")
    game.wait_for_screen(lambda s: end_face(s) is not None, label + "_ended")
    return game.read("replays/last.txt")


def keys_survive_a_restart(game):
    """MOVE RIGHT bound to l on the KEYS screen: keys.txt keeps it, a game
    steered with l is recorded as steered right, and after a restart l still
    steers."""
    later_start_folder(game)
    game.start()
    open_control_options(game)
    game.press("Down", "Down", "Down", "Down", "d")    # KEYS
    # the keys' column: UP on the first row
    game.wait_for_screen(lambda s: is_menu(s) and grey_pixels(s, (236, 80, 300, 96)) > 10, "keys")
    game.press("Down", "Down", "Down", "d", "l")       # MOVE RIGHT, then l
    game.keep(game.grab(), "right_bound_to_l")
    check(b"right=108\n" in game.read("keys.txt"), "keys.txt keeps l for RIGHT: %r" % game.read("keys.txt"))
    game.press("Escape", "Escape", "Escape")           # KEYS, CONTROL OPTIONS, the hub
    game.wait_for_screen(is_title_menu, "title_after_keys")
    game.press("Up")                                   # from OPTIONS up to PLAY
    replay = steer_with(game, "l", "game_steered_with_l")
    check(b" key-right " in replay, "l steered the game right, recorded as the control it is")
    check(game.close_until_gone() == 0, "closing the window ends the program with 0")
    game.stop()
    os.remove(game.data("replays/last.txt"))

    again = Game(game.binary, game.source, game.artifacts, game.name + "_restart", game.library,
                 root=game.root)
    try:
        again.start()
        past_the_splashes(again)
        replay = steer_with(again, "l", "game_after_the_restart")
        check(b" key-right " in replay, "after a restart l still steers right")
        check(again.close_until_gone() == 0, "closing the window ends the program with 0")
    finally:
        again.stop()


# -- the window on a desktop ----------------------------------------------------

DESKTOP = "1920x1080"


def as_16_bit(image):
    """A picture at a 16-bit window's precision (5, 6 and 5 bits): the
    libraries widen those bits to 8 in different ways, so screenshots are
    compared at this precision."""
    r, g, b = image.convert("RGB").split()
    return Image.merge("RGB", (r.point(lambda v: v & 0xF8), g.point(lambda v: v & 0xFC),
                               b.point(lambda v: v & 0xF8)))


def picture_area(width, height):
    """Where the 320x240 picture goes in a window: the largest 4:3 area, centred."""
    if width * 240 > height * 320:
        w, h = height * 320 // 240, height
    else:
        w, h = width, width * 240 // 320
    return ((width - w) // 2, (height - h) // 2, w, h)


def picture_in(shot, area):
    """The 320x240 picture back from its scaled area of a screenshot."""
    x, y, w, h = area
    return shot.crop((x, y, x + w, y + h)).resize((320, 240), Image.NEAREST)


def sharp(shot, scale):
    """Every picture pixel is a uniform scale x scale block: no smoothing."""
    small = shot.resize((shot.width // scale, shot.height // scale), Image.NEAREST)
    return ImageChops.difference(small.resize(shot.size, Image.NEAREST), shot).getbbox() is None


def barred(shot, area):
    """Black everywhere outside the picture's area (sampled along each bar)."""
    x, y, w, h = area
    points = []
    if x > 0:
        points += [(px, py) for px in (0, x // 2, x - 1, x + w, x + w + x // 2, shot.width - 1)
                   for py in (0, shot.height // 2, shot.height - 1)]
    if y > 0:
        points += [(px, py) for py in (0, y // 2, y - 1, y + h, shot.height - 1)
                   for px in (0, shot.width // 2, shot.width - 1)]
    return all(shot.getpixel(p) == (0, 0, 0) for p in points)


def whole_title_menu(shot):
    """The title menu fills the picture's area: it shows, and the area's
    corners are the menu's white, so nothing of it is cut off or shifted."""
    x, y, w, h = area = picture_area(*shot.size)
    corners = [(x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)]
    return is_title_menu(picture_in(shot, area)) and all(is_white(shot.getpixel(c)) for c in corners)


def scaled_window(game):
    """The window opens at the largest whole multiple that fits, shows the very
    picture, sharp; a resize to another shape shows it whole, centred and
    barred, and a click on a row there selects that row."""
    later_start_folder(game)
    game.start()
    width, height = game.geometry()[2:]
    check((width, height) == (960, 720), "on a 1920x1080 desktop the window opens at 3x: %dx%d"
          % (width, height))

    splash = as_16_bit(Image.open(os.path.join(game.source, "tessel", "gfx", "composplash.png")))

    def shows_the_splash(shot):
        return (shot.size == (960, 720) and sharp(shot, 3) and
                ImageChops.difference(as_16_bit(picture_in(shot, (0, 0, 960, 720))), splash).getbbox()
                is None)
    game.wait_for_screen(shows_the_splash, "splash_at_3x", 25, grab=game.grab_window)
    game.wait_for_screen(whole_title_menu, "title_at_3x", 25, grab=game.grab_window)

    game.xdo("windowsize", game.window, 1000, 500)
    area = picture_area(1000, 500)
    check(area == (167, 0, 666, 500), "the picture's area in 1000x500: %s" % (area,))
    game.wait_for_screen(lambda s: s.size == (1000, 500) and barred(s, area) and whole_title_menu(s),
                         "title_at_1000x500", grab=game.grab_window)

    # QUIT is the sixth row, picture y 201..220; its middle in the window:
    row_y = 210 * 500 // 240
    game.xdo("mousemove", "--window", game.window, 500, row_y)
    time.sleep(0.5)
    game.xdo("click", 1)
    check(game.exit_status() == 0, "a click on QUIT in the scaled window ends the program with 0")


def full_screen(game):
    """F11 and Alt+Enter switch full screen on the desktop's own resolution,
    the picture at the largest whole multiple with black around it, and
    back; the choice is kept in tessel/window.txt and a restart opens as left."""
    later_start_folder(game)
    game.start()
    game.wait_for_screen(whole_title_menu, "title_in_window", 25, grab=game.grab_window)
    # At 4x, the largest whole multiple 1080 lines hold, black around it.
    full = (320, 60, 1280, 960)

    def full_and_barred(shot):
        x, y, w, h = full
        corners = [(x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)]
        return (barred(shot, full) and is_title_menu(picture_in(shot, full)) and
                all(is_white(shot.getpixel(c)) for c in corners) and sharp(shot.crop((x, y, x + w, y + h)), 4))

    for key in ("F11", "alt+Return"):
        # No window manager runs here to place a full-screen window; from the
        # display's corner it covers the display as it would under one.
        game.xdo("windowmove", game.window, 0, 0)
        game.press(key)
        game.wait_for_screen(full_and_barred, "full_screen_by_" + key, grab=game.grab_desktop)
        check(game.read("window.txt") == b"scale=0\nfullscreen=1\n",
              "full screen is remembered: %r" % game.read("window.txt"))
        game.press(key)
        game.wait_for(lambda: game.geometry()[2:] == (960, 720), 10, "the window never came back")
        game.wait_for_screen(whole_title_menu, "window_again_by_" + key, grab=game.grab_window)
        check(game.read("window.txt") == b"scale=0\nfullscreen=0\n",
              "the window is remembered: %r" % game.read("window.txt"))

    game.xdo("windowmove", game.window, 0, 0)
    game.press("F11")
    game.wait_for_screen(full_and_barred, "full_screen_before_quitting", grab=game.grab_desktop)
    game.press("Escape")
    check(game.exit_status() == 0, "Escape in full screen still quits from the title menu")
    game.stop()

    # Started in full screen, under a window manager: the pointer works from
    # the first frame (a click opens the row under it, the square follows
    # it), and F11 puts the window in the desktop's middle.
    again = Game(game.binary, game.source, game.artifacts, game.name + "_restart", game.library,
                 root=game.root, desktop=DESKTOP, window_manager=True)

    def shown():
        return picture_in(again.grab_desktop(), full)

    def click_at(x, y):
        for step in (8, 4, 0):   # a few moves, as a hand makes them
            again.xdo("mousemove", full[0] + 4 * x + step, full[1] + 4 * y + step)
            time.sleep(0.1)
        time.sleep(0.3)
        again.xdo("click", 1)
    try:
        again.start()
        again.wait_for_screen(full_and_barred, "restart_in_full_screen", 25, grab=again.grab_desktop)
        click_at(60, 110)                                       # PLAY
        again.wait_for_screen(lambda s: is_mode_select(picture_in(s, full)), "mode_select_by_a_click",
                              grab=again.grab_desktop)
        click_at(60, 110)                                       # NORMAL
        again.wait_for_screen(lambda s: is_play(picture_in(s, full)), "play_by_a_click", grab=again.grab_desktop)
        again.xdo("mousemove", full[0] + 4 * 60, full[1] + 4 * 60)
        time.sleep(1)
        again.press("Escape")
        again.wait_for_screen(lambda s: end_face(picture_in(s, full)) is not None, "end_of_game",
                              grab=again.grab_desktop)
        # A square or two collected may have reached the table: a name first.
        for _ in range(3):
            now = shown()
            face = None if is_title_menu(now) else end_face(now)
            if face is None:
                break
            again.press("Return" if face == "name entry" else "Escape", gap=1)
        again.wait_for_screen(lambda s: is_title_menu(picture_in(s, full)), "title_after_the_game",
                              grab=again.grab_desktop)
        # The game's own record: the pointer moved to (60, 60) and play took
        # it there, whether or not a red square ended the game first.
        with open(again.data(os.path.join("replays", "last.txt"))) as f:
            record = f.read()
        check(re.search(r"^\d+ p .* 60,60 \S+ moved ", record, re.M),
              "the game's record shows the pointer moved to 60,60: %r" % record[-600:])
        again.press("F11")
        again.wait_for(lambda: again.placement()[0][2:] == (960, 720), 10, "the window never came back")

        def grab_client():
            x, y, w, h = again.placement()[0]
            return again.grab_desktop().crop((x, y, x + w, y + h))
        again.wait_for_screen(whole_title_menu, "restart_window_again", grab=grab_client)

        def frame_centre():
            x, y, w, h = again.placement()[1]
            return x + w / 2, y + h / 2
        again.wait_for(lambda: abs(frame_centre()[0] - 960) <= 2 and abs(frame_centre()[1] - 540) <= 16, 5,
                       "the window left full screen at %s, not in the desktop's middle" % (again.placement(),))
        # SDL 2 may give the window back as a new one: close the one showing.
        again.window = again.find_window()
        check(again.close_until_gone() == 0, "closing the window ends the program with 0")
    finally:
        again.stop()


def scale_row_keeps_the_centre(game):
    """GAME OPTIONS' SCALE, under a window manager on a 1920x1080 desktop: the
    values go from the smallest window to the largest with AUTO (3x here)
    last; RIGHT and LEFT stop at the ends, B goes round; and a window that
    changes size keeps its centre where the player put it, also on its way
    back from full screen."""
    later_start_folder(game)
    game.start()

    def grab_client():
        x, y, w, h = game.placement()[0]
        return game.grab_desktop().crop((x, y, x + w, y + h))

    def centre():
        x, y, w, h = game.placement()[1]
        return (2 * x + w) / 2, (2 * y + h) / 2

    game.wait_for_screen(whole_title_menu, "title_in_frame", 25, grab=grab_client)
    # The pointer rests where the display put it, in its middle, over the
    # moved window; as the window changes size around it, it lies over other
    # rows, which must not be selected by that.
    r = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=game.xenv(), check=True,
                       capture_output=True, text=True)
    check("X=960\nY=540" in r.stdout, "the pointer rests in the display's middle: %r" % r.stdout)
    # Placed so that every size, 4x (1280x960) too, fits around its centre.
    game.xdo("windowmove", game.window, 700, 170)
    game.wait_for(lambda: game.placement()[1][:2] == (700, 170), 10, "the window never moved")
    placed = centre()
    game.press("Down", "d")                            # OPTIONS
    game.press("d")                                    # GAME OPTIONS
    game.wait_for_screen(lambda s: is_menu(picture_in(s, picture_area(*s.size))) and
                         shows_rows(picture_in(s, picture_area(*s.size)), range(1, 5)), "game_options",
                         grab=grab_client)

    def value_pixels():
        shot = picture_in(grab_client(), picture_area(*game.placement()[0][2:]))
        return {(x, y) for y in range(100, 120) for x in range(200, 320) if is_grey_text(shot.getpixel((x, y)))}
    auto_shown = value_pixels()

    # (key, window size after it, window.txt after it: None while unwritten)
    # 1x, 2x, 3x, AUTO (3x) and 4x: every multiple the 1080-line screen
    # holds, AUTO after the one it picks.
    steps = [
        ("Right", 1280, b"scale=4\nfullscreen=0\n"),  # 4x, the largest the screen holds
        ("Right", 1280, b"scale=4\nfullscreen=0\n"),  # RIGHT stops at the largest
        ("Left", 960, b"scale=0\nfullscreen=0\n"),    # AUTO (3x)
        ("Left", 960, b"scale=3\nfullscreen=0\n"),    # 3x, the same size
        ("Left", 640, b"scale=2\nfullscreen=0\n"),
        ("Left", 320, b"scale=1\nfullscreen=0\n"),
        ("Left", 320, b"scale=1\nfullscreen=0\n"),    # LEFT stops at the smallest
        ("Right", 640, b"scale=2\nfullscreen=0\n"),
        ("d", 960, b"scale=3\nfullscreen=0\n"),
        ("d", 960, b"scale=0\nfullscreen=0\n"),
        ("d", 1280, b"scale=4\nfullscreen=0\n"),
        ("d", 320, b"scale=1\nfullscreen=0\n"),       # B goes round to the smallest
    ]
    for number, (key, width, saved) in enumerate(steps):
        game.press(key)
        label = "%d_%s_to_%d" % (number, key, width)
        game.wait_for(lambda: game.placement()[0][2:] == (width, width * 3 // 4), 10,
                      "after %s the window is %dx%d: %s" % (label, width, width * 3 // 4, game.placement()))
        stored = game.read("window.txt") if os.path.exists(game.data("window.txt")) else None
        check(stored == saved, "after %s window.txt holds %r, not %r" % (label, stored, saved))
        # The window manager has the last word on a frame's place: allow it a moment.
        game.wait_for(lambda: all(abs(a - b) <= 1 for a, b in zip(centre(), placed)), 5,
                      "after %s the window's centre moved from %s to %s" % (label, placed, centre()))
        if number == 3:
            shown = value_pixels()
            check(likeness(shown, auto_shown) < 0.5, "3x is shown apart from AUTO (3x)")
        game.keep(grab_client(), label)
    # Full screen and back: the window returns to its place, not to the
    # desktop's corner.
    game.press("F11")
    game.wait_for(lambda: game.placement()[0][2:] == (1920, 1080), 10, "full screen never came")
    game.press("F11")
    game.wait_for(lambda: game.placement()[0][2:] == (320, 240), 10, "the window never came back")
    game.wait_for(lambda: all(abs(a - b) <= 1 for a, b in zip(centre(), placed)), 5,
                  "after full screen the window's centre moved from %s to %s" % (placed, centre()))
    game.press("Escape", "Escape")
    game.wait_for_screen(lambda s: is_title_menu(picture_in(s, picture_area(*s.size))), "title_again",
                         grab=grab_client)
    game.press("Escape")
    check(game.exit_status() == 0, "Escape in the title menu ends the program with 0")


def forced_scale_fits_the_display(game):
    """window.txt asks for 9x on a 1280x1024 display: the window opens at the
    largest multiple the screen holds (4x, 1280x960), and the file keeps the 9
    for a larger display."""
    later_start_folder(game)
    with open(game.data("window.txt"), "w") as f:
        f.write("scale=9\nfullscreen=0\n")
    game.start()
    size = game.geometry()[2:]
    check(size == (1280, 960), "scale=9 on a 1280x1024 display opens at 1280x960, not %dx%d" % size)
    game.wait_for_screen(whole_title_menu, "title_at_4x", 25, grab=game.grab_window)
    check(game.read("window.txt") == b"scale=9\nfullscreen=0\n", "the file is left as it was")
    check(game.close_until_gone() == 0, "closing the window ends the program with 0")


def no_such_sound_driver(game):
    """A sound driver named in SDL_AUDIODRIVER that is not there: the game
    says it plays silently and opens its window as ever, at 3x on a
    1920x1080 desktop (on SDL 2 a failed sound start took video down with it)."""
    later_start_folder(game)
    game.env = {"SDL_AUDIODRIVER": "no-such-driver"}
    game.start()
    size = game.geometry()[2:]
    check(size == (960, 720), "the window opens at 960x720, not %dx%d" % size)
    game.wait_for_screen(whole_title_menu, "title_at_3x", 25, grab=game.grab_window)
    check("Tessel: no sound device could be opened; playing silently." in game.output(),
          "the game says it plays silently: %r" % game.output())
    check(game.close_until_gone() == 0, "closing the window ends the program with 0")


# A desktop with a window manager where only the 1x window fits.
SMALL_DESKTOP = "600x400"
DESKTOPS = {"scaled_window": DESKTOP, "full_screen": DESKTOP, "scale_row_keeps_the_centre": DESKTOP,
            "demo_ends_on_pointer_motion": DESKTOP,
            "forced_scale_fits_the_display": "1280x1024", "no_such_sound_driver": DESKTOP,
            "play_and_enter_a_name": SMALL_DESKTOP, "a_click_opens_the_row_under_the_pointer": SMALL_DESKTOP}
WINDOW_MANAGED = {"scale_row_keeps_the_centre", "demo_ends_on_pointer_motion", "play_and_enter_a_name", "a_click_opens_the_row_under_the_pointer"}

def shows_notice(shot):
    """A grey line of text centred under the title, where menus have none."""
    return is_menu(shot) and grey_pixels(shot, (20, 60, 300, 76)) > 60


def read_only_card_says_so(game):
    """The data folder cannot be written: leaving the options tells the player
    that the settings were not saved, and the game goes on."""
    later_start_folder(game)
    # Everything readable for the player the game runs as; nothing writable.
    # Permissions do not stop root, so as root the game runs as nobody.
    for folder, subfolders, files in os.walk(game.root):
        os.chmod(folder, 0o555)
        for name in files:
            os.chmod(os.path.join(folder, name), 0o444)
    if os.geteuid() == 0:
        nobody = 65534
        game.user = (nobody, nobody)
    try:
        read_only_card_scenario(game)
    finally:
        # Writable again, so the folder can be removed afterwards.
        for folder, subfolders, files in os.walk(game.root):
            os.chmod(folder, 0o755)


def read_only_card_scenario(game):
    game.start()
    open_control_options(game)
    game.press("d")                                    # DEFAULT SPEED 1 -> 2
    game.press("Up", "d")                              # BACK to the options
    hub = game.wait_for_screen(lambda s: is_menu(s) and shows_rows(s, range(1, 6)), "options_again")
    check(not shows_notice(hub), "no notice before the save")
    game.press("Down", "Down", "Down", "d")            # BACK to the title menu: the save fails
    game.wait_for_screen(lambda s: is_title_menu(s) and shows_notice(s), "title_with_notice", 4)
    check(game.read("settings.dat") == FIRST_START_SETTINGS, "the old settings stay on the card")
    check(not [n for n in os.listdir(game.data("")) if n.startswith("settings.dat.new")],
          "no temporary is left behind")
    out = game.output()
    check("tessel/settings.dat not saved: Permission denied" in out,
          "standard error names the file and the reason: %r" % out)

    # Still playable: the notice goes after a few seconds, the options open
    # again, and leaving them tells again.
    game.wait_for_screen(lambda s: is_title_menu(s) and not shows_notice(s), "notice_gone", 8)
    game.press("d")                                    # OPTIONS, where the cursor stayed
    game.wait_for_screen(lambda s: is_menu(s) and shows_rows(s, range(1, 6)) and not shows_rows(s, [6]),
                         "options_once_more")
    game.press("Escape")
    game.wait_for_screen(lambda s: is_title_menu(s) and shows_notice(s), "title_with_notice_again", 4)
    game.press("Up", "Up", "d")                        # from OPTIONS up to QUIT
    check(game.exit_status() == 0, "QUIT ends the program with 0")


def window_close_in_play(game):
    """A speed raised in the options, then a game closed with the window: the
    program ends at once with 0, the saved speed still there, no score kept."""
    later_start_folder(game)
    game.start()
    open_control_options(game)
    game.press("d")                                    # DEFAULT SPEED 1 -> 2
    game.press("Up", "d")                              # BACK to the options
    game.press("Down", "Down", "Down", "d")            # BACK to the title menu
    game.wait_for_screen(is_title_menu, "title_after_options")
    saved = game.read("settings.dat")
    check(saved[4] == 2, "the raised speed is saved: %r" % saved)
    scores = game.read("scoresn.dat") if os.path.exists(game.data("scoresn.dat")) else None
    game.press("Up")                                   # from OPTIONS up to PLAY
    start_a_game(game, 0, "normal_game")
    began = time.time()
    check(game.close_until_gone() == 0, "closing the window in play ends the program with 0")
    # A close that reached the game ends it within a frame or two; a missed
    # one is sent again after 5 s.
    check(time.time() - began < 12, "the program ended promptly after the close")
    check(game.read("settings.dat") == saved, "the saved settings are still there")
    after = game.read("scoresn.dat") if os.path.exists(game.data("scoresn.dat")) else None
    check(after == scores, "no highscore was stored for the closed game")


def demo_ends_on_pointer_motion(game):
    """Under a window manager on a 1920x1080 desktop, with SDL's disk sound
    driver (a machine without a sound card): the demo that starts after 20
    quiet seconds ends when the pointer comes into the window from outside,
    one pixel at a time (a third of a picture pixel at 3x); then closing
    the window ends the process at once (under a second here; the README gives
    the plain build's figure)."""
    later_start_folder(game)
    # The shipped demo, which the other cases leave out of their data.
    shutil.copy(os.path.join(game.source, "tessel", "demo.txt"), game.data("demo.txt"))
    game.env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}
    game.start()

    def grab_client():
        # Only the window's part of the display: reading the whole display
        # ten times a second holds the virtual X server up, and the game's
        # frames with it, on a loaded machine.
        x, y, w, h = game.placement()[0]
        d = xdisplay.Display(game.display)
        try:
            raw = d.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        finally:
            d.close()
        return Image.frombytes("RGB", (w, h), raw.data, "raw", "BGRX")

    def picture(shot):
        return picture_in(shot, picture_area(*shot.size))
    game.wait_for_screen(lambda s: is_title_menu(picture(s)), "title", 25, grab=grab_client)
    x, y, w, h = game.placement()[0]
    check((w, h) == (960, 720), "the window opens at 3x: %s" % (game.placement(),))
    # Out of the window before the quiet 20 seconds begin.
    game.xdo("mousemove", x - 40, y + h // 2)
    # Looked at once a second: the game counts its quiet time in frames.
    deadline = time.time() + 75
    shot = grab_client()
    while is_title_menu(picture(shot)) and time.time() < deadline:
        time.sleep(1)
        shot = grab_client()
    game.keep(shot, "demo")
    check(not is_title_menu(picture(shot)), "the demo began within 75 s")
    for step in range(-4, 4):
        game.xdo("mousemove", x + step, y + h // 2)
        time.sleep(0.1)
    game.wait_for_screen(lambda s: is_title_menu(picture(s)), "title_after_the_pointer_came_in", 2,
                         grab=grab_client)
    # Timed from the close that reached the game: now and then one sent to
    # the virtual display never arrives (close_until_gone), and a player
    # would click again.
    status = None
    for _ in range(3):
        began = time.time()
        game.close_window()
        try:
            status = game.proc.wait(5)
            break
        except subprocess.TimeoutExpired:
            pass
    took = time.time() - began
    check(status == 0, "closing the window ends the program with 0 (%s)" % status)
    print("the process ended %.3f s after the close" % took)
    # The README's 0.3 s is the plain build's figure (0.04 to 0.2 s measured);
    # the bound here is the other cases' second, which a sanitized build's
    # leak check at exit and a loaded machine stay within, and which the
    # 1.2 to 2 s a player once met does not.
    check(took < 1.0, "the process ended %.2f s after the close" % took)


def no_display(game):
    """Without a display and without a named driver, the game does not draw in
    the terminal: it says why and ends with 1 (and never waits). Started from
    a terminal, it leaves the terminal as it was: not one escape sequence (no
    switch to the other screen, no new title) reaches it."""
    later_start_folder(game)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "SDL_VIDEODRIVER", "LD_LIBRARY_PATH", "WAYLAND_DISPLAY", "CACA_DRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    env["TERM"] = "xterm"  # a terminal that a text driver would take over
    if game.library == "compat":
        env["LD_LIBRARY_PATH"] = compat_library_folder()
    terminal, player_side = pty.openpty()
    proc = subprocess.Popen([game.binary], cwd=game.root, env=env, stdin=player_side, stdout=player_side,
                            stderr=player_side, start_new_session=True)
    os.close(player_side)
    seen = b""
    deadline = time.time() + 30
    while time.time() < deadline:
        ready, _, _ = select.select([terminal], [], [], 0.5)
        if ready:
            try:
                chunk = os.read(terminal, 4096)
            except OSError:  # the game has closed its side
                break
            if not chunk:
                break
            seen += chunk
        elif proc.poll() is not None:
            break
    os.close(terminal)
    try:
        status = proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise Failure("the game kept running without a display; it wrote %d bytes" % len(seen))
    with open(os.path.join(game.artifacts, game.name + ".terminal.txt"), "wb") as f:
        f.write(seen)
    text = seen.decode(errors="replace")
    check(status == 1, "exit status 1 without a display, not %d" % status)
    check(b"\x1b" not in seen, "no escape sequence reaches the terminal: %r" % seen[:120])
    check("SDL_SetVideoMode screen not initialised.\r\n" in text, "the video-mode line: %r" % text[-200:])
    check("Tessel: no window could be opened (" in text, "a line naming the reason: %r" % text)


# -- the media player -----------------------------------------------------------

BANNER_BOX = (220, 213, 320, 240)  # fully risen, at the bottom right


def light_pixels(image, box, threshold):
    """The banner's letters: light on its dark panel."""
    x0, y0, x1, y1 = box
    return {(x - x0, y - y0) for y in range(y0, y1) for x in range(x0, x1)
            if min(image.getpixel((x, y))) >= threshold}


def banner_lettering(source, lines):
    """The banner's two lines as the game writes them, in its own font."""
    from PIL import ImageDraw, ImageFont
    font = ImageFont.truetype(os.path.join(source, "tessel", "track.ttf"), 10)
    image = Image.new("RGB", (100, 27))
    draw = ImageDraw.Draw(image)
    for text, y in zip(lines, (1, 13)):
        draw.text((5, y), text, font=font, fill=(255, 255, 255))
    return light_pixels(image, (0, 0, 100, 27), 128)


def near_likeness(a, b):
    """How much of each set has a pixel of the other within one pixel: two
    renderers of one font differ by a pixel here and there."""
    if not a or not b:
        return 0.0

    def covered(xs, ys):
        return sum(1 for (x, y) in xs if any((x + dx, y + dy) in ys for dx in (-1, 0, 1) for dy in (-1, 0, 1)))
    return covered(a, b) / len(a) * covered(b, a) / len(b)


def banner_reads(shot, source, lines, others):
    """The banner shows these lines, and reads more like them than like the
    other tracks' names."""
    # The game's letters are a light grey, their edges smoothed into the panel.
    seen = light_pixels(shot, BANNER_BOX, 150)
    score = near_likeness(seen, banner_lettering(source, lines))
    return score > 0.6 and all(score > near_likeness(seen, banner_lettering(source, o)) for o in others)


def is_media_player(shot):
    """The controls down the left and the playlist on the right."""
    return (is_menu(shot) and grey_pixels(shot, (26, 80, 126, 190)) > 400
            and grey_pixels(shot, (154, 80, 318, 110)) > 60)


def media_player_picks_a_track(game):
    """OPTIONS, MEDIA PLAYER: a touch on a row of the playlist plays that
    track, and the banner names it."""
    later_start_folder(game)
    game.start()
    past_the_splashes(game)
    game.press("Down", "d")                            # OPTIONS
    game.wait_for_screen(lambda s: is_menu(s) and shows_rows(s, range(1, 6)), "options")
    game.press("Down", "Down", "Down", "d")            # MEDIA PLAYER
    game.wait_for_screen(is_media_player, "media_player")
    # The playlist is sorted: red_alert, square_dance, tessel_theme. The
    # second row's middle, in the picture:
    game.xdo("mousemove", "--window", game.window, 170, 97)
    time.sleep(0.3)
    game.xdo("click", 1)
    names = {"red_alert": ("red_alert",), "square_dance": ("Square Dance", "Tessel Band"),
             "tessel_theme": ("tessel_theme",)}
    others = [v for k, v in names.items() if k != "square_dance"]
    game.wait_for_screen(lambda s: is_media_player(s) and banner_reads(s, game.source, names["square_dance"], others),
                         "banner_names_the_track", 6)
    game.press("Escape", "Escape")
    game.wait_for_screen(is_title_menu, "title_after_player")
    game.press("Escape")
    check(game.exit_status() == 0, "Escape in the title menu ends the program with 0")


def a_click_opens_the_row_under_the_pointer(game):
    """A click without a motion acts on the row under the pointer, wherever
    the keys left the cursor: BACK clicked in AUDIO OPTIONS leaves the
    pointer on the hub's BACK, and a second click there leaves the hub."""
    later_start_folder(game)
    game.start()
    past_the_splashes(game)
    game.press("Down", "d")                            # OPTIONS
    game.wait_for_screen(lambda s: is_menu(s) and shows_rows(s, range(1, 6)), "options")
    game.press("Down", "Down", "d")                    # AUDIO OPTIONS
    game.wait_for_screen(lambda s: is_menu(s) and speed_value_text(s), "audio_options")
    game.click(40, 190)                                # BACK
    game.wait_for_screen(lambda s: is_menu(s) and shows_rows(s, range(1, 6)) and not speed_value_text(s),
                         "options_again")
    game.xdo("click", 1)                               # the hub's BACK, not moved to
    game.wait_for_screen(is_title_menu, "title_after_the_second_click")
    game.press("Escape")
    check(game.exit_status() == 0, "Escape in the title menu ends the program with 0")


def cursor_row(shot):
    """The title menu's row (1..6) the spinning cursor is on, or None."""
    for row in range(1, 7):
        y = 100 + 20 * (row - 1)
        if sum(1 for yy in range(y + 2, y + 16) for x in range(5, 25) if is_dark(shot.getpixel((x, yy)))) > 40:
            return row
    return None


def is_help(shot):
    return is_menu(shot) and grey_pixels(shot, (40, 46, 280, 60)) > 100 and not shows_rows(shot, [6])


def quick_presses_count(game):
    """Keys tapped 0.1 s apart: Down Down moves two rows, Down Return opens
    the row below."""
    later_start_folder(game)
    game.start()
    past_the_splashes(game)
    game.quickly("Down", "Down")
    game.wait_for_screen(lambda s: is_title_menu(s) and cursor_row(s) == 3, "two_rows_down")
    game.quickly("Down", "Return")                     # HELP
    game.wait_for_screen(is_help, "help")
    game.press("Escape")
    game.wait_for_screen(lambda s: is_title_menu(s) and cursor_row(s) == 4, "back_on_help")
    game.quickly("Up", "Up", "Up", "Up", "Up")         # round to QUIT
    game.wait_for_screen(lambda s: is_title_menu(s) and cursor_row(s) == 5, "five_rows_up")
    game.quickly("Down", "d")
    check(game.exit_status() == 0, "QUIT ends the program with 0")


# -- installed, and unpacked from the handheld's bundle ----------------------------

def raise_speed_and_quit(game):
    """A first start to the title menu, DEFAULT SPEED raised in the control
    options and saved on the way back, then QUIT."""
    open_control_options(game)
    game.press("d")                                    # DEFAULT SPEED 1 -> 2
    game.press("Up", "d")                              # BACK to the options
    game.press("Down", "Down", "Down", "d")            # BACK to the title menu: saved
    game.wait_for_screen(is_title_menu, "title_after_options")
    game.press("Up", "Up", "d")                        # from OPTIONS up to QUIT
    check(game.exit_status() == 0, "QUIT ends the program with 0")


def check_raised_speed(settings):
    check(len(settings) == 12 and settings[4] == 2 and settings[10] == 1,
          "settings.dat holds the raised speed and the first start's scan: %r" % settings)


def tree_state(root):
    """Every folder and file below root: its mode, its bytes, its times."""
    state = {}
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            content = None
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    content = f.read()
            state[os.path.relpath(path, root)] = (info.st_mode, info.st_mtime_ns, content)
    return state


def fresh_home(work, user):
    home = os.path.join(work, "home")
    os.makedirs(home)
    if user:
        os.chown(home, *user)
    return home


def installed_game_saves_per_user(game):
    """cmake --install into a prefix made read-only; the installed game,
    started from another folder with a fresh home, keeps everything it
    writes in ~/.local/share/tessel, names the game's own tracks there, and
    leaves the prefix and the folder it started in as they were."""
    build = os.path.dirname(game.binary)
    shutil.rmtree(game.root)  # the game brings its own data
    work = tempfile.mkdtemp(prefix="tessel-installed-")
    os.chmod(work, 0o755)
    prefix = os.path.join(work, "prefix")
    try:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, capture_output=True)
        launcher = os.path.join(prefix, "games", "tessel")
        version = subprocess.run([launcher, "--version"], check=True, capture_output=True, text=True).stdout
        check(version == "tessel %s\n" % project_version(build), "--version names the project's version: %r" % version)
        # Permissions do not stop root, so as root the game runs as nobody.
        if os.geteuid() == 0:
            game.user = (65534, 65534)
        for folder, folders, files in os.walk(prefix):
            for name in folders + files:
                path = os.path.join(folder, name)
                os.chmod(path, os.stat(path).st_mode & ~0o222)
        os.chmod(prefix, 0o555)
        before = tree_state(prefix)
        home = fresh_home(work, game.user)
        elsewhere = os.path.join(home, "elsewhere")
        os.makedirs(elsewhere)
        if game.user:
            os.chown(elsewhere, *game.user)
        game.root, game.program, game.launcher = elsewhere, launcher, True
        game.env = {"HOME": home, "XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}

        game.start()
        raise_speed_and_quit(game)

        saves = os.path.join(home, ".local", "share", "tessel")
        check(stat.S_IMODE(os.stat(saves).st_mode) == 0o700, "the save folder is the player's alone")
        with open(os.path.join(saves, "settings.dat"), "rb") as f:
            check_raised_speed(f.read())
        music = os.path.join(prefix, "share", "games", "tessel", "music")
        with open(os.path.join(saves, "mediasettings.dat"), "rb") as f:
            named = f.read()
        check(named == b"Tessel music folder: line 2 is scanned at the first start\r\n" + music.encode() + b"\r\n",
              "the first start names the game's own tracks: %r" % named)
        with open(os.path.join(saves, "playlist.m3u")) as f:
            # Path lines only: each track's #EXTINF line comes before it.
            tracks = [line for line in f.read().splitlines() if not line.startswith("#")]
        check(sorted(tracks) == sorted(os.path.join(music, t) for t in os.listdir(music)),
              "the playlist holds the installed tracks: %s" % tracks)
        check(tree_state(prefix) == before, "nothing in the install changed")
        check(os.listdir(elsewhere) == [], "nothing was written where the game started")
    finally:
        for folder, folders, files in os.walk(work):
            os.chmod(folder, 0o755)
        shutil.rmtree(work, ignore_errors=True)


def players_music_skips_clean(game):
    """The installed game, started through its launcher (on libsdl1.2-compat,
    or with TESSEL_SDL=classic), with a music folder as players have it:
    MP3s at 44.1 and 48 kHz, a 48 kHz Ogg and a 44.1 kHz FLAC, made here by
    tools/make_music_shapes.py. Next track is pressed 30 times while the
    tracks decode, and the game still quits with status 0."""
    build = os.path.dirname(game.binary)
    shutil.rmtree(game.root)  # the game brings its own data
    work = tempfile.mkdtemp(prefix="tessel-music-")
    prefix = os.path.join(work, "prefix")
    try:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, capture_output=True)
        home = fresh_home(work, None)
        music = os.path.join(home, "Music")
        subprocess.run([sys.executable, os.path.join(game.source, "tools", "make_music_shapes.py"),
                        "--players", music], check=True)
        saves = os.path.join(home, ".local", "share", "tessel")
        os.makedirs(saves, mode=0o700)
        with open(os.path.join(saves, "mediasettings.dat"), "wb") as f:
            f.write(b"Tessel music folder\r\n" + music.encode() + b"\r\n")
        elsewhere = os.path.join(home, "elsewhere")
        os.makedirs(elsewhere)
        game.root, game.program, game.launcher = elsewhere, os.path.join(prefix, "games", "tessel"), True
        game.env = {"HOME": home, "XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}
        game.start()
        past_the_splashes(game, seconds=30)
        tracks = sorted(os.listdir(music))
        check(game.output().count("Found media: ") == len(tracks),
              "the scan found the %d tracks: %s" % (len(tracks), game.output()))
        for press in range(30):
            game.xdo("key", "z")
            # Some presses come while a track is being opened, some well into one.
            time.sleep(0.15 if press % 3 else 0.6)
        game.wait_for_screen(is_title_menu, "title_after_skipping", 10)
        check(game.proc.poll() is None, "the game still runs after 30 skips: %s" % game.output())
        check("music stopped" not in game.output(), "every track played: %s" % game.output())
        game.press("Escape")
        check(game.exit_status() == 0, "Escape in the title menu ends the program with 0: %s" % game.output())
    finally:
        shutil.rmtree(work, ignore_errors=True)


def handheld_bundle_saves_beside_its_data(game):
    """The handheld's bundle, unpacked and started from its folder as the
    handheld's menu starts it, keeps its saves in its own tessel/, beside
    its data, and writes nothing into the home folder."""
    build = os.path.dirname(game.binary)
    shutil.rmtree(game.root)  # the bundle brings its own data
    work = tempfile.mkdtemp(prefix="tessel-bundle-")
    try:
        bundle = os.path.join(work, "tessel")
        subprocess.run(["cmake", "--install", build, "--component", "handheld", "--prefix", bundle],
                       check=True, capture_output=True)
        home = fresh_home(work, None)
        game.root, game.program = bundle, os.path.join(bundle, "tessel.gpe")
        game.env = {"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": None}

        game.start()
        raise_speed_and_quit(game)

        check_raised_speed(game.read("settings.dat"))
        check(game.read("mediasettings.dat").endswith(os.path.join(bundle, "tessel", "music").encode() + b"\r\n"),
              "a desktop's first start names the bundle's own tracks: %r" % game.read("mediasettings.dat"))
        check(os.listdir(home) == [], "nothing was written into the home folder: %s" % os.listdir(home))
    finally:
        shutil.rmtree(work, ignore_errors=True)


# -- replays from the command line, a save folder that cannot be used, the menu entry --

def command_env(game, **more):
    """An environment without a display, on the scenario's library."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "LD_LIBRARY_PATH", "TESSEL_SDL")}
    env["SDL_AUDIODRIVER"] = "dummy"
    if game.library == "compat":
        env["LD_LIBRARY_PATH"] = compat_library_folder()
    env.update(more)
    return {k: v for k, v in env.items() if v is not None}


def run_command(command, cwd, env):
    """The exit status, and what the command printed on both streams."""
    r = subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                       timeout=120)
    return r.returncode, r.stdout + r.stderr


def with_changed_check(source, frame, target):
    """A copy of a replay whose check after `frame` is not the game's."""
    with open(source) as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        words = line.split(" ")
        if words[0] == str(frame) and len(words) == 10:
            lines[i] = " ".join(words[:9] + ["00000000"])
    with open(target, "w") as f:
        f.write("\n".join(lines))


def install_into(build, prefix):
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, capture_output=True)
    return os.path.join(prefix, "games", "tessel")


def replay_statuses(game):
    """--verify-replay and --replay end with a status for each outcome: 0 the
    end recorded, 1 the game differs, 3 no replay, 4 stopped by Escape, 5
    could not start (no window, no data). Playing a replay writes nothing:
    the folder it starts in stays as it was, and installed it needs no save
    folder and makes none."""
    replays = os.path.join(game.source, "tests", "replays")
    loss = os.path.join(replays, "two-player-loss.txt")
    later_start_folder(game)
    work = tempfile.mkdtemp(prefix="tessel-replays-")
    try:
        changed = os.path.join(work, "changed.txt")
        with_changed_check(loss, 100, changed)
        no_data = os.path.join(work, "no-data")
        os.mkdir(no_data)
        logo = os.path.join(game.source, "tessel", "gfx", "ovalislogo.png")
        before = tree_state(game.root)
        env = command_env(game)
        cases = [
            ("the end recorded", ["--verify-replay", loss], game.root, 0, "end 390 score 0 collected 0 match 2"),
            ("a changed frame", ["--verify-replay", changed], game.root, 1, "the game differs at frame 100"),
            ("no replay", ["--verify-replay", logo], game.root, 3, "is no replay this game can play"),
            ("no data", ["--verify-replay", loss], no_data, 5, "Tessel: cannot load tessel/gfx/ovalislogo.png"),
            ("no window", ["--replay", loss], game.root, 5, "Tessel: no window could be opened"),
        ]
        for label, arguments, cwd, status, said in cases:
            code, out = run_command([game.binary] + arguments, cwd, env)
            check(code == status, "%s: status %d, not %d: %r" % (label, code, status, out[-300:]))
            check(said in out, "%s: %r says %r" % (label, out[-300:], said))
        check(os.listdir(no_data) == [], "nothing is made where there is no data")
        code, out = run_command([game.binary, "--help"], no_data, env)
        check(code == 0 and all(s in out for s in ("1 when", "3 when", "4 when", "5 when\nit could not start")),
              "--help names every status: %r" % out)

        # Watched in the window, a long game stopped by Escape.
        game.arguments = ["--replay", os.path.join(replays, "extended-every-power-up.txt")]
        game.start()
        game.wait_for_screen(lambda s: is_white(s.getpixel((2, 238))) and grey_pixels(s, (110, 5, 210, 28)) > 100,
                             "replay_in_the_window")
        game.press("Escape")
        check(game.exit_status() == 4, "Escape stops a replay with 4")
        check("stopped at frame" in game.output(), "the stop is said: %r" % game.output())
        check(tree_state(game.root) == before, "a replay wrote nothing where it started")

        # Installed, with a fresh home, and with a save folder that is a file.
        launcher = install_into(os.path.dirname(game.binary), os.path.join(work, "prefix"))
        home = fresh_home(work, None)
        a_file = os.path.join(work, "a-file")
        open(a_file, "w").close()
        for data_home in (None, a_file):
            env = command_env(game, HOME=home, XDG_DATA_HOME=data_home, LD_LIBRARY_PATH=None,
                              TESSEL_SDL="classic" if game.library == "classic" else None)
            code, out = run_command([launcher, "--verify-replay", loss], home, env)
            check(code == 0, "installed, XDG_DATA_HOME=%s: status %d: %r" % (data_home, code, out[-300:]))
            check(os.listdir(home) == [], "no save folder is made: %s" % os.listdir(home))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def unusable_save_folder_plays_on(game):
    """Installed, with XDG_DATA_HOME naming a file: the game says where it
    cannot keep the saves and why, plays on from the game's own tracks
    (never "Media path not found!"), and the title menu says the settings
    were not saved."""
    shutil.rmtree(game.root)
    work = tempfile.mkdtemp(prefix="tessel-no-saves-")
    try:
        launcher = install_into(os.path.dirname(game.binary), os.path.join(work, "prefix"))
        home = fresh_home(work, None)
        a_file = os.path.join(work, "a-file")
        open(a_file, "w").close()
        game.root, game.program, game.launcher = home, launcher, True
        game.env = {"HOME": home, "XDG_DATA_HOME": a_file, "XDG_CONFIG_HOME": None}
        game.start()
        game.wait_for_screen(lambda s: is_title_menu(s) and shows_notice(s), "title_with_notice", 30)
        out = game.output()
        check("Tessel: cannot keep the saves in %s/tessel: Not a directory; playing without saving." % a_file in out,
              "the folder and the reason are said: %r" % out)
        check("Found media: " in out, "the game's own tracks were scanned: %r" % out)
        game.press("Escape")
        check(game.exit_status() == 0, "Escape in the title menu ends the program with 0")
        check(os.listdir(home) == [], "nothing was written into the home: %s" % os.listdir(home))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def programs_running(program):
    """The processes running `program` (by its path)."""
    found = []
    for pid in os.listdir("/proc"):
        try:
            if pid.isdigit() and os.readlink("/proc/%s/exe" % pid) == program:
                found.append(int(pid))
        except OSError:
            pass
    return found


def desktop_entry_launches_from_a_prefix_with_a_space(game):
    """Installed under a prefix with a space, as a build configured for that
    prefix writes it: the menu entry is valid, and GLib's launcher, reading
    its Exec line by the Desktop Entry rules, starts the game."""
    build = os.path.dirname(game.binary)
    shutil.rmtree(game.root)
    work = tempfile.mkdtemp(prefix="tessel-entry-")
    program = None
    try:
        prefix = os.path.join(work, "my games")
        install_into(build, prefix)
        configured = os.path.join(work, "configured")
        subprocess.run(["cmake", "-S", game.source, "-B", configured, "-DCMAKE_INSTALL_PREFIX=" + prefix,
                        "-DTESSEL_BUILD_TESTS=OFF"], check=True, capture_output=True)
        made = glob.glob(os.path.join(configured, "dist", "*.desktop"))
        check(len(made) == 1, "one desktop entry: %s" % made)
        entry = os.path.join(prefix, "share", "applications", os.path.basename(made[0]))
        shutil.copy(made[0], entry)
        with open(entry) as f:
            exec_line = [line for line in f.read().splitlines() if line.startswith("Exec=")]
        check(exec_line == ['Exec="%s/games/tessel"' % prefix], "the Exec line quotes the path: %s" % exec_line)
        valid = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        check(valid.returncode == 0 and not valid.stdout.strip(), "the entry is valid: %s" % valid.stdout)

        home = fresh_home(work, None)
        game.root, game.launcher = home, True
        game.env = {"HOME": home, "XDG_DATA_HOME": None, "XDG_CONFIG_HOME": None}
        program = os.path.join(prefix, "libexec", "tessel", "tessel")
        game.start_display()
        # What gio and the game print goes to the scenario's output file: the
        # game keeps it open after gio has returned.
        game.out = open(os.path.join(game.artifacts, game.name + ".stdout.txt"), "w+")
        STARTED.append(game)
        launched = subprocess.run(["gio", "launch", entry], cwd=home, env=game.game_env(), stdout=game.out,
                                  stderr=subprocess.STDOUT, timeout=60)
        check(launched.returncode == 0, "gio launch: %s" % game.output())
        game.window = game.wait_for(game.find_window, 30, "the entry's game window never appeared")
        pids = programs_running(program)
        check(len(pids) == 1, "the installed program runs: %s" % pids)
        game.check_library(pids[0])
        game.xdo("windowfocus", "--sync", game.window)
        past_the_splashes(game, "title_menu_from_the_entry", 30)
        game.press("Escape")
        game.wait_for(lambda: not programs_running(program), 20, "the game did not end")
    finally:
        for pid in programs_running(program) if program else []:
            os.kill(pid, 9)
        shutil.rmtree(work, ignore_errors=True)


def project_version(build):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.strip().split("=", 1)[1]
    raise Failure("no project version in the build's CMakeCache.txt")


def sigterm_during_a_scan_of_huge_files(game):
    """A first start whose music folder holds a thousand files of 2 GB of
    zeros (sparse: they take no room) named .mp3: the scan reads a bounded
    part of each, and SIGTERM in the middle of it ends the program within a
    second, the scan unfinished and no playlist written."""
    music = os.path.join(game.root, "huge music")
    os.makedirs(music)
    files = 1000
    for i in range(files):
        with open(os.path.join(music, "%04d zeros.mp3" % i), "wb") as f:
            f.truncate(2 << 30)
    with open(game.data("mediasettings.dat"), "wb") as f:
        f.write(b"Tessel music folder\r\n" + music.encode() + b"\r\n")
    check(not os.path.exists(game.data("playlist.m3u")), "the folder starts without a playlist")
    game.start()

    def reading_a_huge_file():
        """The game holds one of the files open: the scan is under way."""
        folder = "/proc/%d/fd" % game.proc.pid
        try:
            return any(os.readlink(os.path.join(folder, fd)).startswith(music) for fd in os.listdir(folder))
        except OSError:
            return False
    # Each file is open for milliseconds: looked for far more often than
    # wait_for looks.
    deadline = time.time() + 30
    while not reading_a_huge_file():
        check(time.time() < deadline and game.proc.poll() is None,
              "the scan never opened a file of the music folder: %s" % game.output())
        time.sleep(0.002)
    sent = time.time()
    game.proc.send_signal(signal.SIGTERM)
    status = game.exit_status(10)
    took = time.time() - sent
    print("the program ended %.3f s after SIGTERM, with status %d" % (took, status))
    found = game.output().count("Found media: ")
    check(0 < found < files, "the scan was stopped part of the way: %d of %d files found" % (found, files))
    check(not os.path.exists(game.data("playlist.m3u")), "a stopped scan writes no playlist")
    check(took < 1.0, "the program ended %.2f s after SIGTERM" % took)


SCENARIOS = {
    "demo_ends_on_pointer_motion": demo_ends_on_pointer_motion,
    "quick_presses_count": quick_presses_count,
    "first_start": first_start,
    "play_and_enter_a_name": play_and_enter_a_name,
    "options_survive_a_restart": options_survive_a_restart,
    "keys_survive_a_restart": keys_survive_a_restart,
    "scaled_window": scaled_window,
    "full_screen": full_screen,
    "read_only_card_says_so": read_only_card_says_so,
    "window_close_in_play": window_close_in_play,
    "no_display": no_display,
    "media_player_picks_a_track": media_player_picks_a_track,
    "a_click_opens_the_row_under_the_pointer": a_click_opens_the_row_under_the_pointer,
    "scale_row_keeps_the_centre": scale_row_keeps_the_centre,
    "forced_scale_fits_the_display": forced_scale_fits_the_display,
    "no_such_sound_driver": no_such_sound_driver,
    "installed_game_saves_per_user": installed_game_saves_per_user,
    "handheld_bundle_saves_beside_its_data": handheld_bundle_saves_beside_its_data,
    "players_music_skips_clean": players_music_skips_clean,
    "replay_statuses": replay_statuses,
    "unusable_save_folder_plays_on": unusable_save_folder_plays_on,
    "desktop_entry_launches_from_a_prefix_with_a_space": desktop_entry_launches_from_a_prefix_with_a_space,
    "sigterm_during_a_scan_of_huge_files": sigterm_during_a_scan_of_huge_files,
}


def main():
    binary, source, name, library = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    artifacts = sys.argv[5] if len(sys.argv) > 5 else tempfile.mkdtemp(prefix="tessel-e2e-shots-")
    artifacts = os.path.join(artifacts, library)
    os.makedirs(artifacts, exist_ok=True)
    game = Game(os.path.abspath(binary), os.path.abspath(source), artifacts, name, library,
                desktop=DESKTOPS.get(name, "320x240"), window_manager=name in WINDOW_MANAGED)
    try:
        SCENARIOS[name](game)
    except Failure as failure:
        print("FAILED %s on %s: %s (screenshots in %s)" % (name, library, failure, artifacts))
        for started in STARTED:
            print("-- output of %s --\n%s" % (started.name, started.output()))
        return 1
    finally:
        game.stop()
        shutil.rmtree(game.root, ignore_errors=True)
    print("passed %s on %s (screenshots in %s)" % (name, library, artifacts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
