#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""The world table's board against a real tessel-board on a loopback port.

    python3 tests/board/test_board.py BOARD VERIFIER [unittest's arguments]

BOARD is the tessel-board program, VERIFIER the game program, run in the
repository's root (where the game's data folder is). Each board keeps its
runs in SQLite in a fresh folder; or, with TESSEL_BOARD_DATABASE naming a
PostgreSQL database (a throwaway one, tests/board/with_postgresql.sh), in
that database, emptied before each test.

Every board picks a free port itself (--listen 127.0.0.1:0) and says which
on its first line; every wait is bounded, and every board is stopped.
"""
import concurrent.futures
import http.client
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BOARD = VERIFIER = None
DATABASE = ""

# The corpus' single-player games and what their replays reach.
REPLAYS = {
    "normal-every-edge": ("normal", 0, 0, 531),
    "normal-pause-resume": ("normal", 600, 17, 595),
    "normal-restless-keys": ("normal", 100, 3, 725),
    "normal-pad-buttons": ("normal", 25, 1, 521),
    "normal-fast-speeds": ("normal", 150, 5, 293),
    "extended-every-power-up": ("extended", 2350, 45, 1418),
    "extended-pause-quit": ("extended", 475, 19, 162),
}


def read(*path):
    with open(os.path.join(ROOT, *path), "rb") as f:
        return f.read()


def replay(name):
    return read("tests", "replays", name + ".txt")


def copy_of(text, n):
    """The same game in other bytes: a note line added after the first."""
    first = text.index(b"\n") + 1
    return text[:first] + b"# copy %d\n" % n + text[first:]


def with_line(text, start, change):
    """The text with the first line that starts with `start` put through
    `change`."""
    lines = text.split(b"\n")
    for i, line in enumerate(lines):
        if line.startswith(start):
            lines[i] = change(line)
            return b"\n".join(lines)
    raise AssertionError("no line starts with %r" % start)


def psql(sql):
    """One query's rows, as psql prints them unaligned."""
    env = dict(os.environ, PGOPTIONS="-c client_min_messages=warning")
    return subprocess.run(["psql", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", DATABASE, "-c", sql], check=True,
                          timeout=60, env=env, capture_output=True, text=True).stdout.split()


def empty_database():
    if DATABASE:
        psql("DROP TABLE IF EXISTS replays; DROP TABLE IF EXISTS runs;")


def runs_without_replay(data):
    """Runs stored without their replay: none, if every commit was whole."""
    sql = "SELECT COUNT(*) FROM runs WHERE id NOT IN (SELECT id FROM replays)"
    if DATABASE:
        return int(psql(sql)[0])
    with sqlite3.connect(os.path.join(data, "board.sqlite")) as db:
        return db.execute(sql).fetchone()[0]


class Board:
    """One tessel-board, started on a free loopback port."""

    def __init__(self, *options, data=None, site=None):
        self.own_data = data is None
        self.data = data or tempfile.mkdtemp(prefix="tessel-board-")
        args = [BOARD, "--listen", "127.0.0.1:0", "--verifier", VERIFIER]
        args += ["--database", DATABASE] if DATABASE else ["--data", self.data]
        if site:
            args += ["--site", site]
        args += list(options)
        # What the board and its verifiers say goes to a file: a pipe no one
        # reads would fill up and hold them.
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(args, cwd=ROOT, stdout=subprocess.PIPE, stderr=self.log)
        line = self._first_line()
        if b"listening on http://127.0.0.1:" not in line:
            self.process.kill()
            self.process.wait(30)
            self.log.seek(0)
            raise AssertionError("the board did not start: %r %r" % (line, self.log.read()))
        self.port = int(line.split(b"127.0.0.1:")[1].split(b"/")[0])

    def _first_line(self):
        result = []
        reader = threading.Thread(target=lambda: result.append(self.process.stdout.readline()), daemon=True)
        reader.start()
        reader.join(30)
        return result[0] if result else b""

    def request(self, method, path, body=None, headers=None, timeout=60):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, {k.lower(): v for k, v in response.getheaders()}, response.read()
        finally:
            connection.close()

    def submit(self, text, name="ALICE", content_type="text/plain"):
        headers = {"Content-Type": content_type} if content_type else {}
        path = "/api/runs" if name is None else "/api/runs?name=" + name
        status, headers, body = self.request("POST", path, text, headers)
        return status, headers, json.loads(body)

    def get_json(self, path):
        status, headers, body = self.request("GET", path)
        return status, json.loads(body)

    def verifier_pids(self):
        """The board's children: its verifiers."""
        pids = []
        for task in os.listdir("/proc/%d/task" % self.process.pid):
            with open("/proc/%d/task/%s/children" % (self.process.pid, task)) as f:
                pids += [int(p) for p in f.read().split()]
        return pids

    def kill(self):
        self.process.kill()
        self.process.wait(30)

    def stop(self, remove=True):
        if self.process.poll() not in (None, -signal.SIGKILL):
            # It ended by itself: what it said shows why.
            self.log.seek(0)
            sys.stderr.write("tessel-board ended with status %d:\n%s\n" %
                             (self.process.returncode, self.log.read().decode(errors="replace")[-4000:]))
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(30)
        self.process.stdout.close()
        self.log.close()
        if remove and self.own_data:
            shutil.rmtree(self.data, ignore_errors=True)


class BoardTest(unittest.TestCase):
    def setUp(self):
        empty_database()
        self.boards = []

    def tearDown(self):
        for board in self.boards:
            board.stop()

    def start(self, *options, **kwargs):
        board = Board(*options, **kwargs)
        self.boards.append(board)
        return board

    def assert_error(self, status, body, wanted, words=""):
        self.assertEqual(status, wanted, body)
        self.assertIsInstance(body.get("error"), str, body)
        self.assertIn(words, body["error"])

    def test_every_status_of_a_submission(self):
        board = self.start("--max-frames", "1500", "--per-minute", "1000")
        edge = replay("normal-every-edge")
        power = replay("extended-every-power-up")
        utf16 = edge.decode("ascii").encode("utf-16")
        cases = [
            # what, body, status, words in the error
            ("empty", b"", 400, "empty"),
            ("binary", bytes(range(256)) * 4, 400, "line 1"),
            ("a picture", read("tessel", "gfx", "bars.png"), 400, "line 1"),
            ("UTF-16", utf16, 400, "line 1"),
            ("10 MB", b"tessel replay 2\n" + b"#" * (10 * 1024 * 1024), 413, "larger"),
            ("a frame count in the millions",
             with_line(edge, b"end ", lambda l: b"end 5000000" + l[len(b"end 531"):]), 400, "line"),
            ("a game longer than taken", replay("normal-every-circle"), 413, "1957 frames"),
            ("a forged end line", with_line(edge, b"end ", lambda l: l.replace(b"score 0", b"score 99999")),
             422, "frame 531"),
            ("a changed seed", with_line(edge, b"seed ", lambda l: b"seed 0badbeef"), 422, "frame"),
            ("a changed frame", with_line(edge, b"150 p ", lambda l: l.replace(b"key-w+key-right", b"-")),
             422, "frame 150"),
            ("a two-player game", replay("two-player-loss"), 422, "not ranked"),
            # No build plays a daily game yet: its mode line is no mode.
            ("a daily run", with_line(edge, b"mode ", lambda l: b"mode daily"), 400, "unknown mode"),
        ]
        for what, body, status, words in cases:
            with self.subTest(what):
                got, headers, answer = board.submit(body)
                self.assert_error(got, answer, status, words)
                self.assertEqual(headers.get("content-type"), "application/json; charset=utf-8")

        got, _, run = board.submit(edge, name="EDGE%20RUNNER")
        self.assertEqual(got, 201, run)
        self.assertEqual(set(run), {"id", "board", "mode", "day", "score", "collected", "frames", "rank"})
        self.assertEqual((run["board"], run["mode"], run["day"], run["score"], run["collected"], run["frames"],
                          run["rank"]), ("normal", "normal", None, 0, 0, 531, 1))
        # The same bytes again: the run already stored, under any name.
        again_status, _, again = board.submit(edge, name="SOMEONE%20ELSE")
        self.assertEqual((again_status, again), (200, run))
        got, _, ext = board.submit(power)
        self.assertEqual((got, ext["board"], ext["score"], ext["collected"], ext["frames"]),
                         (201, "extended", 2350, 45, 1418))
        # Another type of body is refused before it is read as a replay.
        got, _, answer = board.submit(copy_of(edge, 1), content_type="application/x-www-form-urlencoded")
        self.assert_error(got, answer, 415, "text/plain")
        # Nothing refused was stored: the normal board holds the one run.
        status, normal = board.get_json("/api/boards/normal")
        self.assertEqual([e["id"] for e in normal["entries"]], [run["id"]])

    def test_names_are_what_name_entry_makes(self):
        board = self.start("--per-minute", "1000")
        edge = replay("normal-every-edge")
        refused = ['%22A%22', '%3Cscript%3Ealert(1)%3C/script%3E', "%27%3B%20DROP%20TABLE%20runs%3B%20--",
                   "ABCDEFGHIJKLMNOPQ", "alice", "", "%20%20%20", "%C3%89MILE", "A%00B", "A%0AB", "A%2BB"]
        for i, name in enumerate(refused):
            with self.subTest(name):
                status, _, answer = board.submit(copy_of(edge, i), name=name)
                self.assert_error(status, answer, 400, "1 to 16 characters")
        status, _, answer = board.submit(edge, name=None)
        self.assert_error(status, answer, 400, "name=NAME")
        for i, (name, shown) in enumerate([("ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"), ("R2D2%20%20", "R2D2"),
                                           ("%20JO%20JO", " JO JO")]):
            status, _, run = board.submit(copy_of(edge, 100 + i), name=name)
            self.assertEqual(status, 201, run)
            _, page = board.get_json("/api/boards/normal?around=%d&limit=1" % run["id"])
            self.assertEqual(page["entries"][0]["name"], shown)
        _, page = board.get_json("/api/boards/normal")
        self.assertEqual(len(page["entries"]), 3, "no refused name was stored")

    def test_boards_rank_best_first_ties_by_who_came_first(self):
        board = self.start("--per-minute", "1000")
        sent = []
        for name in ["normal-restless-keys", "normal-pause-resume", "normal-pad-buttons", "normal-fast-speeds",
                     "normal-every-edge"]:
            status, _, run = board.submit(replay(name), name=name.split("-")[1].upper())
            self.assertEqual(status, 201, run)
            sent.append(run)
        # A tie: the same game in other bytes, after the first.
        status, _, tie = board.submit(copy_of(replay("normal-restless-keys"), 1), name="LATER")
        self.assertEqual((status, tie["rank"]), (201, 4))
        sent.append(tie)
        status, page = board.get_json("/api/boards/normal")
        self.assertEqual(status, 200)
        self.assertEqual(page["board"], "normal")
        scores = [(e["rank"], e["score"], e["name"]) for e in page["entries"]]
        self.assertEqual(scores, [(1, 600, "PAUSE"), (2, 150, "FAST"), (3, 100, "RESTLESS"), (4, 100, "LATER"),
                                  (5, 25, "PAD"), (6, 0, "EVERY")])
        entry = page["entries"][0]
        self.assertEqual(set(entry), {"rank", "id", "name", "score", "collected", "frames", "submitted"})
        self.assertRegex(entry["submitted"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
        # Paging: the first two, and the page around a run.
        _, two = board.get_json("/api/boards/normal?limit=2")
        self.assertEqual([e["rank"] for e in two["entries"]], [1, 2])
        _, around = board.get_json("/api/boards/normal?limit=3&around=%d" % tie["id"])
        self.assertEqual([e["rank"] for e in around["entries"]], [3, 4, 5])
        self.assertEqual(around["entries"][1]["id"], tie["id"])
        self.assertIn(tie["id"], [e["id"] for e in around["entries"]])
        _, most = board.get_json("/api/boards/normal?limit=100000")
        self.assertEqual(len(most["entries"]), 6)
        _, other = board.get_json("/api/boards/extended")
        self.assertEqual(other, {"board": "extended", "entries": []})
        _, day = board.get_json("/api/boards/daily/2026-12-18")
        self.assertEqual(day, {"board": "daily/2026-12-18", "entries": []})
        for path, status in [("/api/boards/normal?limit=0", 400), ("/api/boards/normal?limit=abc", 400),
                             ("/api/boards/normal?limit=-1", 400), ("/api/boards/normal?around=x", 400),
                             ("/api/boards/normal?around=999999", 404),
                             ("/api/boards/extended?around=%d" % tie["id"], 404),
                             ("/api/boards/daily/2026-02-30", 400), ("/api/boards/daily/yesterday", 400),
                             ("/api/boards/weekly", 404), ("/api/nothing", 404)]:
            with self.subTest(path):
                got, body = board.get_json(path)
                self.assert_error(got, body, status)
        # A stored replay comes back exactly as it was sent.
        status, headers, text = board.request("GET", "/api/runs/%d" % tie["id"])
        self.assertEqual((status, text), (200, copy_of(replay("normal-restless-keys"), 1)))
        self.assertTrue(headers["content-type"].startswith("text/plain"))
        for path in ["/api/runs/999999", "/api/runs/abc", "/api/runs/-1", "/api/runs/"]:
            got, body = board.get_json(path)
            self.assert_error(got, body, 404)
        status, healthy = board.get_json("/api/health")
        self.assertEqual((status, healthy["status"], healthy["rules"][:7]), (200, "ok", "tessel "))

    def test_too_many_from_one_address(self):
        board = self.start("--per-minute", "3")
        edge = replay("normal-every-edge")
        for i in range(3):
            status, _, run = board.submit(copy_of(edge, i))
            self.assertEqual(status, 201, run)
        status, headers, answer = board.submit(copy_of(edge, 3))
        self.assert_error(status, answer, 429, "at most 3 a minute")
        self.assertTrue(1 <= int(headers["retry-after"]) <= 60, headers)

    def test_many_submitters_at_once(self):
        board = self.start("--per-minute", "100000", "--queue", "1000")
        texts = [copy_of(replay(name), i) for i in range(6) for name in REPLAYS]
        # Some sent twice at once: stored once.
        texts += texts[:8]
        with concurrent.futures.ThreadPoolExecutor(16) as pool:
            answers = list(pool.map(lambda t: board.submit(t), texts))
        created = [run for status, _, run in answers if status == 201]
        self.assertTrue(all(status in (200, 201) for status, _, _ in answers), answers)
        self.assertEqual(len(created), len(REPLAYS) * 6)
        self.assertEqual(len({run["id"] for run in created}), len(created))
        on_boards = []
        for which in ("normal", "extended"):
            _, page = board.get_json("/api/boards/%s?limit=100" % which)
            on_boards += [e["id"] for e in page["entries"]]
            self.assertEqual([e["rank"] for e in page["entries"]], list(range(1, len(page["entries"]) + 1)))
            keys = [(-e["score"], e["id"]) for e in page["entries"]]
            self.assertEqual(keys, sorted(keys))
        self.assertEqual(sorted(on_boards), sorted(run["id"] for run in created))

    def test_a_verifier_killed_or_hung_is_replaced(self):
        board = self.start("--jobs", "1", "--verifier-seconds", "3", "--per-minute", "1000")
        edge = replay("normal-every-edge")
        for i, sig in enumerate([signal.SIGKILL, signal.SIGSTOP]):
            with self.subTest(sig):
                pids = board.verifier_pids()
                self.assertEqual(len(pids), 1)
                os.kill(pids[0], sig)
                status, _, run = board.submit(copy_of(edge, i))
                self.assertEqual(status, 201, run)
                self.assertNotIn(pids[0], board.verifier_pids())
        _, healthy = board.get_json("/api/health")
        self.assertGreaterEqual(healthy["verifier_restarts"], 2)

    def test_all_verifiers_busy_and_the_queue_full(self):
        board = self.start("--jobs", "1", "--queue", "0", "--verifier-seconds", "3", "--per-minute", "1000")
        edge = replay("normal-every-edge")
        # The one verifier hangs: whichever run reaches it first holds it
        # (until it is replaced), and the other finds no place to wait.
        os.kill(board.verifier_pids()[0], signal.SIGSTOP)
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            first = pool.submit(board.submit, copy_of(edge, 1))
            time.sleep(0.5)
            second = pool.submit(board.submit, copy_of(edge, 2))
            answers = sorted([first.result(60), second.result(60)], key=lambda a: a[0])
        (held, _, run), (refused, headers, answer) = answers
        self.assertEqual(held, 201, run)
        self.assert_error(refused, answer, 503, "busy")
        self.assertGreaterEqual(int(headers["retry-after"]), 1)

    def test_nothing_acknowledged_is_lost_to_kill_9(self):
        data = tempfile.mkdtemp(prefix="tessel-board-")
        try:
            board = Board("--per-minute", "100000", "--queue", "1000", data=data)
            acknowledged = []
            lock = threading.Lock()
            stop = threading.Event()

            def submit_many(worker):
                for i in range(400):
                    if stop.is_set():
                        return
                    text = copy_of(replay(list(REPLAYS)[i % len(REPLAYS)]), worker * 1000 + i)
                    try:
                        status, _, run = board.submit(text, name="W%d" % worker)
                    except (OSError, http.client.HTTPException, ValueError):
                        return
                    if status == 201:
                        with lock:
                            acknowledged.append(run)

            threads = [threading.Thread(target=submit_many, args=(w,)) for w in range(6)]
            for t in threads:
                t.start()
            deadline = time.time() + 60
            while len(acknowledged) < 25 and time.time() < deadline:
                time.sleep(0.05)
            board.kill()
            stop.set()
            for t in threads:
                t.join(60)
            board.stop(remove=False)
            self.assertGreaterEqual(len(acknowledged), 25)

            again = Board(data=data)
            try:
                entries = []
                for which in ("normal", "extended"):
                    _, page = again.get_json("/api/boards/%s?limit=100" % which)
                    self.assertLess(len(page["entries"]), 100)
                    # In order: best first, ties by who came first, ranks 1, 2, ...
                    keys = [(-e["score"], e["id"]) for e in page["entries"]]
                    self.assertEqual(keys, sorted(keys))
                    self.assertEqual([e["rank"] for e in page["entries"]], list(range(1, len(keys) + 1)))
                    entries += page["entries"]
                by_id = {e["id"]: e for e in entries}
                for run in acknowledged:
                    self.assertIn(run["id"], by_id, "a run answered 201 was lost")
                    self.assertEqual((by_id[run["id"]]["score"], by_id[run["id"]]["frames"]),
                                     (run["score"], run["frames"]))
                self.assertEqual(runs_without_replay(data), 0)
                if not DATABASE:
                    with sqlite3.connect(os.path.join(data, "board.sqlite")) as db:
                        self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
            finally:
                again.stop(remove=False)
        finally:
            shutil.rmtree(data, ignore_errors=True)

    def test_several_boards_share_one_database(self):
        if not DATABASE:
            self.skipTest("several boards share a PostgreSQL")
        boards = [self.start("--per-minute", "100000", "--queue", "1000") for _ in range(3)]
        texts = [copy_of(replay(name), i) for i in range(4) for name in REPLAYS]
        # Every text to two boards at once: each stored once, whoever verified it.
        jobs = [(boards[i % 3], t) for i, t in enumerate(texts)] + [(boards[(i + 1) % 3], t)
                                                                      for i, t in enumerate(texts)]
        with concurrent.futures.ThreadPoolExecutor(12) as pool:
            answers = list(pool.map(lambda job: job[0].submit(job[1]), jobs))
        self.assertTrue(all(status in (200, 201) for status, _, _ in answers), answers)
        created = [run["id"] for status, _, run in answers if status == 201]
        self.assertEqual(len(created), len(texts))
        self.assertEqual(len(set(created)), len(texts))
        # Every board shows the same tables, whichever stored the runs.
        pages = [[b.get_json("/api/boards/%s?limit=100" % which)[1] for which in ("normal", "extended")]
                 for b in boards]
        self.assertEqual(pages[0], pages[1])
        self.assertEqual(pages[0], pages[2])
        self.assertEqual(sorted(e["id"] for page in pages[0] for e in page["entries"]), sorted(created))

    def test_the_site_is_served_read_only(self):
        site = tempfile.mkdtemp(prefix="tessel-site-")
        outside = tempfile.mkdtemp(prefix="tessel-outside-")
        try:
            with open(os.path.join(site, "index.html"), "w") as f:
                f.write("<!doctype html><title>Tessel</title>")
            with open(os.path.join(site, "tessel.wasm"), "wb") as f:
                f.write(b"\0asm\1\0\0\0")
            with open(os.path.join(site, "tessel.data"), "wb") as f:
                f.write(b"data")
            os.mkdir(os.path.join(site, "empty"))
            with open(os.path.join(site, "empty", "note.txt"), "w") as f:
                f.write("a file in a folder without index")
            os.mkdir(os.path.join(site, "page"))
            with open(os.path.join(site, "page", "index.html"), "w") as f:
                f.write("<p>page</p>")
            with open(os.path.join(outside, "secret.txt"), "w") as f:
                f.write("secret")
            os.symlink(os.path.join(outside, "secret.txt"), os.path.join(site, "link.txt"))
            os.symlink(outside, os.path.join(site, "away"))
            board = self.start(site=site)
            for path, status, kind in [("/", 200, "text/html; charset=utf-8"),
                                       ("/index.html", 200, "text/html; charset=utf-8"),
                                       ("/tessel.wasm", 200, "application/wasm"),
                                       ("/tessel.data", 200, "application/octet-stream"),
                                       ("/empty/note.txt", 200, "text/plain; charset=utf-8"),
                                       ("/page/", 200, "text/html; charset=utf-8")]:
                with self.subTest(path):
                    got, headers, body = board.request("GET", path)
                    self.assertEqual((got, headers["content-type"]), (status, kind))
                    self.assertIn("etag", headers)
                    self.assertIn("cache-control", headers)
                    self.assertEqual(headers["x-content-type-options"], "nosniff")
            got, headers, _ = board.request("GET", "/tessel.wasm")
            again, _, body = board.request("GET", "/tessel.wasm", headers={"If-None-Match": headers["etag"]})
            self.assertEqual((again, body), (304, b""))
            got, headers, _ = board.request("GET", "/page")
            self.assertEqual((got, headers["location"]), (301, "/page/"))
            for path in ["/empty/", "/empty", "/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
                         "/page/../../etc/passwd", "/link.txt", "/away/secret.txt", "/missing.html",
                         "/index.html%00.png", "/..%2f..%2fetc%2fpasswd", "//etc/passwd", "/page\\..\\index.html"]:
                with self.subTest(path):
                    got, headers, body = board.request("GET", path)
                    self.assertIn(got, (400, 404), body)
                    self.assertNotIn(b"secret", body)
                    self.assertNotIn(b"root:", body)
            got, _, _ = board.request("PUT", "/index.html", b"x")
            self.assertIn(got, (404, 405))
            with open(os.path.join(site, "index.html")) as f:
                self.assertIn("Tessel", f.read())
        finally:
            shutil.rmtree(site, ignore_errors=True)
            shutil.rmtree(outside, ignore_errors=True)

    def test_requests_of_any_shape_are_answered(self):
        """A bounded fuzz of the request handling: random methods, paths,
        queries, headers and bodies; every answer is a status the API knows,
        errors are JSON with a sentence, and the board stays healthy."""
        board = self.start("--per-minute", "100000", "--max-body", "65536")
        rng = random.Random(43)
        edge = replay("normal-every-edge")
        pieces = ["/api/runs", "/api/boards/normal", "/api/boards/daily/", "/api/runs/1", "/api/health", "/",
                  "%", "%zz", "%00", "..", "?", "&", "=", "name=", "limit=", "around=", "A", "é", "\x7f", "/"]
        for i in range(300):
            method = rng.choice(["GET", "POST", "HEAD", "PUT", "DELETE", "OPTIONS"])
            path = "".join(rng.choice(pieces) for _ in range(rng.randint(1, 6)))
            path = "/" + path.lstrip("/")
            path = "".join(c if ord(c) < 128 else "".join("%%%02X" % b for b in c.encode()) for c in path)
            body = None
            if method in ("POST", "PUT"):
                body = rng.choice([b"", bytes(rng.getrandbits(8) for _ in range(rng.randint(1, 300))),
                                   edge[:rng.randint(0, len(edge))], edge])
            headers = rng.choice([{}, {"Content-Type": "text/plain"}, {"Content-Type": "application/json"},
                                  {"Content-Type": "text/plain; charset=utf-16"}, {"X-Forwarded-For": "1.2.3.4"}])
            try:
                status, got_headers, answer = board.request(method, path, body, headers, timeout=30)
            except (http.client.HTTPException, OSError, ValueError):
                continue  # a request line the client itself will not send
            self.assertLess(status, 500, (method, path, answer[:200]))
            if status >= 400 and method != "HEAD":
                self.assertIsInstance(json.loads(answer)["error"], str)
        status, healthy = board.get_json("/api/health")
        self.assertEqual(status, 200)


def main():
    global BOARD, VERIFIER, DATABASE
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    BOARD, VERIFIER = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    DATABASE = os.environ.get("TESSEL_BOARD_DATABASE", "")
    del sys.argv[1:3]
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
