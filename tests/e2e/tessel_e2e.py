#!/usr/bin/python3
"""End-to-end checks of the real tessel binary, the way a player uses it.

Each scenario starts the built game in its own Xvfb display, in a fresh copy of
the data folder, presses real keys with xdotool, takes screenshots and checks
what a player would see and what the game keeps on disk.

    tessel_e2e.py TESSEL_BINARY SOURCE_DIR SCENARIO [ARTIFACT_DIR]
"""
import io
import os
import shutil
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

    def __init__(self, binary, source, artifacts, name, root=None):
        self.binary, self.source, self.artifacts, self.name = binary, source, artifacts, name
        self.root = root or make_data_folder(source)
        self.user = None  # (uid, gid) to run the game as someone else
        self.shots = 0
        self.proc = self.xvfb = self.window = None

    # -- life cycle -------------------------------------------------------
    def start(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            # Without -noreset the server resets whenever its last client
            # leaves (the probe below, the game quitting), and a connection
            # made during the reset fails.
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "320x240x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.display = ":" + f.readline().strip()
        # The number comes as soon as the server listens; on a busy machine it
        # may take a moment more to answer, and the game gets one try.
        self.wait_for(self.display_answers, 20, "the virtual display never answered")
        # x11 only: should the display fail, SDL would otherwise fall back to
        # drawing in the terminal, and the test would wait for a window.
        env = dict(os.environ, DISPLAY=self.display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        self.out = open(os.path.join(self.artifacts, self.name + ".stdout.txt"), "w+")
        STARTED.append(self)
        command = [self.binary]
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
        self.xdo("windowfocus", "--sync", self.window)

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
        """Each key down and up, then a pause longer than the menus' input gate."""
        for key in keys:
            self.xdo("keydown", key)
            time.sleep(0.08)
            self.xdo("keyup", key)
            time.sleep(gap)

    def close_window(self):
        """What a window manager's close button sends."""
        d = xdisplay.Display(self.display)
        window = d.create_resource_object("window", int(self.window))
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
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
        r = subprocess.run(["import", "-window", "root", "-crop", "320x240+0+0", "png:-"],
                           env=self.xenv(), check=True, capture_output=True)
        return Image.open(io.BytesIO(r.stdout)).convert("RGB")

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

    def wait_for_screen(self, looks_right, label, seconds=10):
        """Screenshots until one looks right; keeps that one (or the last)."""
        shot = {}

        def probe():
            shot["image"] = self.grab()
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
    tracks = playlist[1:]
    check(len(tracks) == 3 and len(set(tracks)) == 3, "each of the three tracks once: %s" % tracks)
    check(game.read("settings.dat") == FIRST_START_SETTINGS,
          "settings after a first start: %r" % game.read("settings.dat"))
    check(game.output().count("Found media: ") == 3, "one Found media line per track")
    game.press("Escape")
    check(game.exit_status() == 0, "Escape in the title menu ends the program with 0")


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
    """Play has begun: the black player square at its start position (152, 112)."""
    return is_play(shot) and all(is_dark(shot.getpixel((x, y))) for x in (154, 159, 165) for y in (114, 119, 125))


def end_face(shot):
    """Which face of the end-of-game screen shows, from where its texts are."""
    if not is_menu(shot) or grey_pixels(shot, (10, 100, 300, 112)) < 30:
        return None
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
    game.wait_for_screen(is_title_menu, "title_menu", 25)

    # The extended table still holds its defaults (25): a quick game misses it.
    start_a_game(game, 1, "extended_game")
    game.press("Escape")
    game.wait_for_screen(lambda s: end_face(s) == "no highscore", "no_highscore")
    game.press("x")
    game.wait_for_screen(is_title_menu, "title_after_game")

    # Every normal-game score beats the prepared -5s.
    start_a_game(game, 0, "normal_game")
    game.press("Escape")
    game.wait_for_screen(lambda s: end_face(s) == "name entry", "name_entry")
    game.press("d", "Up", "d")          # A, then B twice: the next place starts on B
    game.keep(game.grab(), "name_typed")
    game.press("x")
    game.wait_for_screen(is_title_menu, "title_after_name")

    table = read_table(game, "scoresn.dat")
    names = [entry[0] for entry in table]
    ours = b"ABB" + b" " * 13 + b"\0"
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
    game.wait_for_screen(is_title_menu, "title_menu", 25)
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

    again = Game(game.binary, game.source, game.artifacts, game.name + "_restart", root=game.root)
    try:
        again.start()
        shown = speed_value_text(open_control_options(again))
        check(likeness(shown, raised) > likeness(shown, before), "the restart shows the raised speed")
        again.press("Escape", "Escape")
        again.wait_for_screen(is_title_menu, "title_menu_again")
        check(again.close_until_gone() == 0, "closing the window ends the program with 0")
    finally:
        again.stop()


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
    check(not os.path.exists(game.data("settings.dat.new")), "no temporary is left behind")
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


def no_display(game):
    """Without a display and without a named driver, the game does not draw in
    the terminal: it says why and ends with 1 (and never waits)."""
    later_start_folder(game)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "SDL_VIDEODRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    try:
        r = subprocess.run([game.binary], cwd=game.root, env=env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=30)
    except subprocess.TimeoutExpired as timeout:
        raise Failure("the game kept running without a display; it wrote %d bytes"
                      % len(timeout.stdout or b""))
    out, err = r.stdout.decode(errors="replace"), r.stderr.decode(errors="replace")
    with open(os.path.join(game.artifacts, game.name + ".stdout.txt"), "w") as f:
        f.write(out + "\n-- stderr --\n" + err)
    check(r.returncode == 1, "exit status 1 without a display, not %d" % r.returncode)
    check("SDL_SetVideoMode screen not initialised.\n" in out, "the video-mode line: %r" % out[-200:])
    check(any(line.startswith("Tessel: no window could be opened (") for line in err.splitlines()),
          "a line naming the reason: %r" % err)


SCENARIOS = {
    "first_start": first_start,
    "play_and_enter_a_name": play_and_enter_a_name,
    "options_survive_a_restart": options_survive_a_restart,
    "read_only_card_says_so": read_only_card_says_so,
    "window_close_in_play": window_close_in_play,
    "no_display": no_display,
}


def main():
    binary, source, name = sys.argv[1], sys.argv[2], sys.argv[3]
    artifacts = sys.argv[4] if len(sys.argv) > 4 else tempfile.mkdtemp(prefix="tessel-e2e-shots-")
    os.makedirs(artifacts, exist_ok=True)
    game = Game(os.path.abspath(binary), os.path.abspath(source), artifacts, name)
    try:
        SCENARIOS[name](game)
    except Failure as failure:
        print("FAILED %s: %s (screenshots in %s)" % (name, failure, artifacts))
        for started in STARTED:
            print("-- output of %s --\n%s" % (started.name, started.output()))
        return 1
    finally:
        game.stop()
        shutil.rmtree(game.root, ignore_errors=True)
    print("passed %s (screenshots in %s)" % (name, artifacts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
