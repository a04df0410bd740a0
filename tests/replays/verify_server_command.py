#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""The program's verifier for the board, as the board talks to it.

    python3 tests/replays/verify_server_command.py TESSEL [EMULATOR...]

One `tessel --verify-server` checks every replay the repository holds, in
a row, forwards and then backwards, and answers each with the end its file
records; a changed replay is answered with where it parts. It ends with
status 0 at the end of its input and 2 on a torn request, and writes
nothing. Run in the repository's root.
"""
import glob
import os
import subprocess
import sys
import tempfile


def answers(command, requests, cwd, home):
    """Feeds the requests; returns the first line, the answers and the status."""
    env = {k: v for k, v in os.environ.items() if k != "XDG_DATA_HOME"}
    env["HOME"] = home
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               cwd=cwd, env=env)
    out, err = process.communicate(b"".join(requests), timeout=600)
    first, _, rest = out.partition(b"\n")
    got = []
    while rest:
        header, _, rest = rest.partition(b"\n")
        assert header.startswith(b"answer "), (header, err)
        size = int(header[7:])
        got.append(dict(line.split(" ", 1) for line in rest[:size].decode().splitlines()))
        rest = rest[size:]
    return first.decode(), got, process.returncode, err.decode()


def request(text, max_frames=216000):
    return b"replay %d %d\n" % (len(text), max_frames) + text


def main():
    command = sys.argv[2:] + [sys.argv[1], "--verify-server"]
    root = os.getcwd()
    files = sorted(glob.glob("tests/replays/*.txt") + glob.glob("tests/replays/version-1/*.txt"))
    files.append("tessel/demo.txt")
    texts = [open(f, "rb").read() for f in files]
    order = list(range(len(files))) + list(reversed(range(len(files))))
    failures = []

    # Whatever it wrote would show in the data folder (where a checkout keeps
    # the saves) or in its home.
    def data_files():
        return sorted(os.path.join(d, f) for d, _, fs in os.walk("tessel") for f in fs)
    before = data_files()
    with tempfile.TemporaryDirectory() as home:
        first, got, status, err = answers(command, [request(texts[i]) for i in order], root, home)
        if not first.startswith("tessel verifier 1 rules tessel "):
            failures.append("first line: %r" % first)
        if status != 0 or len(got) != len(order):
            failures.append("status %d, %d answers of %d: %s" % (status, len(got), len(order), err))
        for i, answer in zip(order, got):
            end = texts[i].rstrip().rsplit(b"\n", 1)[1].decode().split()
            wanted = {"verdict": "reached", "frames": end[1], "score": end[3], "collected": end[5],
                      "match": end[7]}
            if any(answer.get(k) != v for k, v in wanted.items()):
                failures.append("%s: %r, not %r" % (files[i], answer, wanted))

        # A changed frame parts where it was changed; a torn request ends it.
        edge = open("tests/replays/normal-every-edge.txt", "rb").read()
        changed = edge.replace(b"\n150 p key-w+key-right ", b"\n150 p - ")
        first, got, status, err = answers(command, [request(changed), request(edge, 500), b"replay 99 x\n"],
                                          root, home)
        if [a.get("verdict") for a in got] != ["differs", "too-long"] or got[0].get("frame") != "150":
            failures.append("changed, too long: %r" % got)
        if status != 2 or "no request" not in err:
            failures.append("a torn request: status %d, %r" % (status, err))
        if os.listdir(home) or data_files() != before:
            failures.append("files written: %r" % (os.listdir(home) or set(data_files()) ^ set(before)))

    for f in failures:
        print("FAIL:", f)
    print("%d passed, %d failed" % (1 if not failures else 0, 1 if failures else 0))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
