#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""What showing a frame costs on a desktop without a graphics card, for both
SDL 1.2 libraries side by side: the game's CPU time per frame (its process
and the X server) at 30 frames a second, and the frame rate reached.

    present_bench.py TESSEL_BENCH [ROUNDS]

Each display (a virtual one, Xvfb, with openbox managing its windows) is
measured in rounds; in every round each library runs once at each size, one
after the other, so a change in the machine's load touches all of them
alike. The table gives each one's median over the rounds, and the load
average before and after. The runs' own lines are kept in
build-bench/present-runs.txt.
"""
import os
import re
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

# (label, display size, full screen)
SIZES = [
    ("default window (960x720)", "1920x1080", False),
    ("full screen 1920x1080", "1920x1080", True),
    ("full screen 3840x2160", "3840x2160", True),
]
# (label, extra environment); compat's own path first, then the way it drew
# before: OpenGL, which on a display without a card is Mesa's llvmpipe.
LIBRARIES = [
    ("classic", {}),
    ("compat", {"compat": "1"}),
    ("compat, OpenGL", {"compat": "1", "SDL_RENDER_DRIVER": "opengl"}),
]
FRAMES = 300


def compat_folder():
    for root, folders, _ in os.walk("/usr/lib"):
        if root.endswith("sdl12-compat"):
            return root
    sys.exit("present_bench.py: libsdl1.2-compat is not installed (tools/install-deps.sh)")


class Display:
    """Xvfb of one size with openbox on it."""

    def __init__(self, size):
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.name = ":" + f.readline().strip()
        self.wait(self.answers)
        self.wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=self.name),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait(self.manager_shows_windows)

    def wait(self, probe, seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                if probe():
                    return
            except Exception:
                pass
            time.sleep(0.1)
        sys.exit("present_bench.py: the display %s never became ready" % self.name)

    def answers(self):
        xdisplay.Display(self.name).close()
        return True

    def manager_shows_windows(self):
        # While it starts, the manager can drop a request to show a window.
        d = xdisplay.Display(self.name)
        try:
            root = d.screen().root
            probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
            probe.map()
            d.sync()
            clients = d.intern_atom("_NET_CLIENT_LIST")
            for _ in range(20):
                listed = root.get_full_property(clients, X.AnyPropertyType)
                if listed is not None and probe.id in listed.value:
                    return True
                time.sleep(0.05)
            return False
        finally:
            d.close()

    def close(self):
        self.wm.terminate()
        self.wm.wait()
        self.server.terminate()
        self.server.wait()


def run(bench, screen, full, extra, log):
    env = dict(os.environ, DISPLAY=screen.name, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    for name in ("LD_LIBRARY_PATH", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"):
        env.pop(name, None)
    extra = dict(extra)
    if extra.pop("compat", None):
        env["LD_LIBRARY_PATH"] = compat_folder()
    env.update(extra)
    command = [bench, "--present-cpu=%d" % FRAMES, "--xserver-pid=%d" % screen.server.pid]
    if full:
        command.append("--full-screen")
    out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300).stdout
    line = next((l for l in out.splitlines() if l.startswith("sdl=")), "")
    log.write("%s %s\n" % (" ".join("%s=%s" % kv for kv in extra.items()), line))
    return {k: v for k, v in re.findall(r"(\w+)=(\S+)", line)}


def load():
    return os.getloadavg()[0]


def main():
    bench = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    os.makedirs("build-bench", exist_ok=True)
    results = {}  # (size, library) -> [run, ...]
    load_before = load()
    with open("build-bench/present-runs.txt", "w") as log:
        for display_size in dict.fromkeys(size for _, size, _ in SIZES):
            screen = Display(display_size)
            try:
                for _ in range(rounds):
                    for label, size, full in SIZES:
                        if size != display_size:
                            continue
                        for library, extra in LIBRARIES:
                            results.setdefault((label, library), []).append(run(bench, screen, full, extra, log))
            finally:
                screen.close()
    load_after = load()

    def median(label, library, field):
        values = [float(r[field]) for r in results[(label, library)] if field in r]
        return statistics.median(values) if values else float("nan")

    print("CPU per frame (the game's process and the X server, ms) and frames per second, "
          "median of %d rounds of %d frames;" % (rounds, FRAMES))
    print("Xvfb with openbox, no graphics card; load average %.1f before, %.1f after:" % (load_before, load_after))
    print("%-26s %9s %6s %9s %6s %7s %15s %6s" % ("", "classic", "fps", "compat", "fps", "ratio",
                                                  "compat, OpenGL", "fps"))
    for label, _, _ in SIZES:
        classic = median(label, "classic", "cpu_ms")
        compat = median(label, "compat", "cpu_ms")
        print("%-26s %9.2f %6.1f %9.2f %6.1f %6.2fx %15.2f %6.1f" % (
            label, classic, median(label, "classic", "fps"), compat, median(label, "compat", "fps"),
            compat / classic, median(label, "compat, OpenGL", "cpu_ms"), median(label, "compat, OpenGL", "fps")))
    paths = sorted({r.get("presentation", "?") for (_, library), runs in results.items() if library == "compat"
                    for r in runs})
    print("compat presented through: %s" % ", ".join(paths))


if __name__ == "__main__":
    main()
