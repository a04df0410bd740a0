#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Checks tools/release.sh on a small stand-in project, in seconds.

    check_release.py SOURCE

The stand-in is a git repository with the real tools/release.sh and
tools/zip-folder.sh, a CMakeLists.txt with a project() version, and small
makers in place of make-deb.sh, make-handheld-bundle.sh and make-web.sh that
leave their artefacts where the real ones do. What is checked is the release
command's own work: it refuses a dirty tree and says why, names every
artefact with the version, builds from the tarball of the commit, packs the
same bytes whatever the files' times, writes checksums that check, and
--check catches a maker whose output changes from one build to the next.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

SOURCE = None
VERSION = "9.8.7"
COMMIT_TIME = 1786000000  # any fixed time after 1980, which a .zip can hold
ARCH = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                      check=True).stdout.strip()
DEB = "tessel_%s_%s.deb" % (VERSION, ARCH)
TARBALL = "tessel-%s.tar.gz" % VERSION
HANDHELD = "tessel-%s-handheld.zip" % VERSION
WEB = "tessel-%s-web.zip" % VERSION
BUILDINFO = "tessel-%s.buildinfo" % VERSION

# The makers stand in for the real ones: each builds from the unpacked
# source it is started in, and fails if the release command did not set up
# what a reproducible build needs.
NEEDS = """set -euo pipefail
cd "$(dirname "$0")/.."
[ "$SOURCE_DATE_EPOCH" = %d ] || { echo "SOURCE_DATE_EPOCH is '$SOURCE_DATE_EPOCH'" >&2; exit 1; }
case " $CXXFLAGS " in *" -ffile-prefix-map=$PWD=. "*) ;; *) echo "CXXFLAGS: $CXXFLAGS" >&2; exit 1 ;; esac
[ ! -e .git ] || { echo "built in a checkout, not from the tarball" >&2; exit 1; }
""" % COMMIT_TIME
MAKE_DEB = NEEDS + """mkdir -p build-deb/package
{ cat src/game.txt; echo "EXTRA"; } > "build-deb/package/tessel_%s_$(dpkg --print-architecture).deb"
""" % VERSION
# Fresh files with this moment's times and modes from the umask, as a build leaves them.
MAKE_BUNDLE = NEEDS + """rm -rf build-handheld && mkdir -p build-handheld/tessel/tessel/gfx
cp src/game.txt build-handheld/tessel/tessel.gpe && chmod 775 build-handheld/tessel/tessel.gpe
echo picture > build-handheld/tessel/tessel/gfx/b.png
echo data > build-handheld/tessel/tessel/a.txt
echo install > build-handheld/tessel/INSTALL.txt
bash tools/zip-folder.sh build-handheld/tessel-%s-handheld.zip build-handheld/tessel tessel
""" % VERSION
MAKE_WEB = NEEDS + """rm -rf build-web && mkdir -p build-web/site/data
echo page > build-web/site/index.html
echo program > build-web/site/tessel.wasm
echo data > build-web/site/data/tessel.data
"""

# dpkg-query as the release command asks it, answering from a list rather
# than from this machine, so the test is the same wherever it runs. Like the
# real one, it prints what it found and fails when any name is not installed.
FAKE_DPKG_QUERY = """#!/bin/bash
format=""; names=()
while [ $# -gt 0 ]; do
  case "$1" in
    -W|--show) ;;
    -f) format="$2"; shift ;;
    --showformat=*) format="${1#--showformat=}" ;;
    *) names+=("$1") ;;
  esac
  shift
done
status=0
for name in "${names[@]}"; do
  version="$(awk -v n="$name" '$1 == n { print $2 }' "$(dirname "$0")/installed")"
  if [ -z "$version" ]; then
    echo "dpkg-query: no packages found matching $name" >&2; status=1; continue
  fi
  line="${format//'${db:Status-Status}'/installed}"
  line="${line//'${Version}'/$version}"
  line="${line//'${Package}'/$name}"
  printf '%b' "$line"
done
exit $status
"""
# Some of the release's tool packages, as on a machine that has run only the
# first stage of the tests: no cross compilers, no emscripten.
FIRST_STAGE_ONLY = {"gcc-12": "12.2.0-14", "cmake": "3.25.1-1", "zip": "3.0-13",
                    "libsdl1.2-dev": "1.2.68-2"}
EVERY_TOOL = dict(FIRST_STAGE_ONLY, **{
    name: "1.0-1" for name in (
        "g++-12", "cpp-12", "binutils", "libstdc++-12-dev", "libc6-dev", "dpkg-dev", "gzip", "tar",
        "git", "libsdl-image1.2-dev", "libsdl-ttf2.0-dev", "libsdl-mixer1.2-dev",
        "libsdl-gfx1.2-dev", "libtag1-dev", "gcc-12-arm-linux-gnueabi", "g++-12-arm-linux-gnueabi",
        "binutils-arm-linux-gnueabi", "libstdc++-12-dev-armel-cross", "libc6-dev-armel-cross",
        "emscripten")})


def run(command, cwd, check=True, env=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True, env=env)
    if check and result.returncode != 0:
        raise AssertionError("%s failed (%d):\n%s%s" % (" ".join(command), result.returncode,
                                                         result.stdout, result.stderr))
    return result


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    if executable:
        os.chmod(path, 0o755)


class StandIn:
    """A committed stand-in project in a temporary folder."""

    def __init__(self, web=MAKE_WEB, make_deb=MAKE_DEB, installed=FIRST_STAGE_ONLY):
        self.root = tempfile.mkdtemp(prefix="tessel-release-")
        self.env = dict(os.environ, GIT_AUTHOR_NAME="t", GIT_AUTHOR_EMAIL="t@example.org",
                        GIT_COMMITTER_NAME="t", GIT_COMMITTER_EMAIL="t@example.org",
                        GIT_AUTHOR_DATE="@%d +0000" % COMMIT_TIME,
                        GIT_COMMITTER_DATE="@%d +0000" % COMMIT_TIME)
        os.makedirs(self.path("tools"))
        for tool in ("release.sh", "zip-folder.sh"):
            shutil.copy(os.path.join(SOURCE, "tools", tool), self.path("tools", tool))
        write(self.path("CMakeLists.txt"),
              "cmake_minimum_required(VERSION 3.16)\nproject(tessel VERSION %s LANGUAGES NONE)\n" % VERSION)
        write(self.path(".gitignore"), "/build-*/\n/release/\n")
        write(self.path("src/game.txt"), "the game\n")
        write(self.path("tools/install-deps.sh"), "exit 0\n", executable=True)
        write(self.path("tools/make-deb.sh"), make_deb, executable=True)
        write(self.path("tools/make-handheld-bundle.sh"), MAKE_BUNDLE, executable=True)
        if web:
            write(self.path("tools/make-web.sh"), web, executable=True)
        run(["git", "init", "-q", "."], self.root)
        self.commit()
        # Outside the repository, so the tree stays clean.
        self.bin = tempfile.mkdtemp(prefix="tessel-release-bin-")
        write(os.path.join(self.bin, "dpkg-query"), FAKE_DPKG_QUERY, executable=True)
        write(os.path.join(self.bin, "installed"),
              "".join("%s %s\n" % item for item in sorted(installed.items())))
        self.release_env = dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"])

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def commit(self):
        run(["git", "add", "-A"], self.root)
        run(["git", "commit", "-q", "-m", "stand-in"], self.root, env=self.env)

    def release(self, *args, check=True):
        return run(["bash", "tools/release.sh"] + list(args), self.root, check=check,
                   env=self.release_env)

    def released(self):
        return sorted(os.listdir(self.path("release"))) if os.path.isdir(self.path("release")) else None

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)
        shutil.rmtree(self.bin, ignore_errors=True)


class ReleaseCommand(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.project = StandIn()
        cls.output = cls.project.release().stdout

    @classmethod
    def tearDownClass(cls):
        cls.project.remove()

    def test_every_artefact_named_with_the_version_and_nothing_else(self):
        self.assertEqual(self.project.released(),
                         sorted([TARBALL, DEB, HANDHELD, WEB, BUILDINFO, "SHA256SUMS"]))
        self.assertIn("Tessel %s" % VERSION, self.output)

    def test_checksums_cover_every_artefact_and_check(self):
        release = self.project.path("release")
        with open(os.path.join(release, "SHA256SUMS")) as f:
            names = [line.split("  ", 1)[1].rstrip("\n") for line in f]
        self.assertEqual(sorted(names), sorted(set(os.listdir(release)) - {"SHA256SUMS"}))
        run(["sha256sum", "--strict", "-c", "SHA256SUMS"], release)
        # A changed byte is caught.
        with open(os.path.join(release, DEB), "ab") as f:
            f.write(b"x")
        try:
            self.assertNotEqual(run(["sha256sum", "-c", "SHA256SUMS"], release, check=False).returncode, 0)
        finally:
            with open(os.path.join(release, DEB), "rb+") as f:
                f.truncate(os.path.getsize(os.path.join(release, DEB)) - 1)

    def test_tarball_is_the_commit_under_one_folder_with_no_time_in_gzip(self):
        path = self.project.path("release", TARBALL)
        with open(path, "rb") as f:
            head = f.read(10)
        self.assertEqual(head[4:8], b"\0\0\0\0", "gzip -n: no time in the header")
        with tarfile.open(path) as tar:
            members = {m.name: m for m in tar.getmembers()}
        committed = run(["git", "ls-files"], self.project.root).stdout.split()
        self.assertEqual({n for n, m in members.items() if m.isfile()},
                         {"tessel-%s/%s" % (VERSION, f) for f in committed})
        self.assertTrue(all(m.mtime == COMMIT_TIME for m in members.values()))

    def test_zips_sorted_with_the_commit_time_and_plain_modes(self):
        moment = datetime.datetime.fromtimestamp(COMMIT_TIME, datetime.timezone.utc)
        for name, expected in ((HANDHELD, ["tessel/INSTALL.txt", "tessel/tessel.gpe",
                                           "tessel/tessel/a.txt", "tessel/tessel/gfx/b.png"]),
                               (WEB, ["data/tessel.data", "index.html", "tessel.wasm"])):
            with self.subTest(name), zipfile.ZipFile(self.project.path("release", name)) as z:
                infos = z.infolist()
                self.assertEqual([i.filename for i in infos], sorted(expected))
                for info in infos:
                    self.assertEqual(info.date_time, (moment.year, moment.month, moment.day,
                                                      moment.hour, moment.minute, moment.second // 2 * 2))
                    mode = info.external_attr >> 16
                    self.assertIn(mode & 0o777, (0o644, 0o755), info.filename)
                    self.assertEqual(info.extra, b"", "no extra fields")
                if name == HANDHELD:
                    self.assertEqual(z.getinfo("tessel/tessel.gpe").external_attr >> 16 & 0o777, 0o755)

    def test_buildinfo_names_the_commit_and_its_time(self):
        commit = run(["git", "rev-parse", "HEAD"], self.project.root).stdout.strip()
        with open(self.project.path("release", BUILDINFO)) as f:
            text = f.read()
        self.assertIn("Commit: %s" % commit, text)
        self.assertIn("SOURCE_DATE_EPOCH: %d" % COMMIT_TIME, text)


class ToolPackages(unittest.TestCase):
    def test_the_buildinfo_lists_what_is_installed_and_names_what_is_not(self):
        cases = (("the first stage's packages only", FIRST_STAGE_ONLY),
                 ("every tool", EVERY_TOOL),
                 ("none of them", {}))
        for what, installed in cases:
            with self.subTest(what):
                project = StandIn(installed=installed)
                try:
                    project.release()
                    with open(project.path("release", BUILDINFO)) as f:
                        text = f.read()
                    listed, _, absent = text.partition("Not installed")
                    for package, version in installed.items():
                        self.assertIn("\n %s %s\n" % (package, version), listed)
                    for package in ("gcc-12", "emscripten", "gcc-12-arm-linux-gnueabi"):
                        if package not in installed:
                            self.assertIn("\n %s\n" % package, absent)
                            self.assertNotIn(" %s " % package, listed)
                    self.assertEqual(bool(absent), installed is not EVERY_TOOL)
                finally:
                    project.remove()


class Failures(unittest.TestCase):
    def test_a_step_that_fails_is_named_on_standard_error(self):
        cases = (
            ("the Debian package", "deb", "tools/make-deb.sh"),
            ("the handheld's bundle", "bundle", "tools/make-handheld-bundle.sh"),
            ("the browser version", "web", "tools/make-web.sh"),
        )
        for step, _, maker in cases:
            with self.subTest(step):
                project = StandIn()
                try:
                    # A maker that dies without a word, as one under set -e does.
                    with open(project.path(maker), "a") as f:
                        f.write("false\n")
                    project.commit()
                    result = project.release(check=False)
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn("release.sh: %s" % step, result.stderr)
                    self.assertIn(maker, result.stderr)
                    self.assertEqual(result.stderr.count("release.sh:"), 1, result.stderr)
                    self.assertIsNone(project.released(), "nothing released")
                finally:
                    project.remove()


class Refusals(unittest.TestCase):
    def test_a_dirty_tree_is_refused_and_named(self):
        cases = (
            ("a changed file", lambda p: write(p.path("src/game.txt"), "changed\n"), "src/game.txt"),
            ("a new file", lambda p: write(p.path("src/new.txt"), "new\n"), "src/new.txt"),
            ("a staged change", lambda p: (write(p.path("src/game.txt"), "staged\n"),
                                           run(["git", "add", "src/game.txt"], p.root)), "src/game.txt"),
        )
        project = StandIn(web=None)
        try:
            for what, make_dirty, named in cases:
                with self.subTest(what):
                    run(["git", "reset", "-q", "--hard"], project.root)
                    run(["git", "clean", "-q", "-fdx"], project.root)
                    make_dirty(project)
                    result = project.release(check=False)
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(named, result.stderr)
                    self.assertIn("commit", result.stderr)
                    self.assertIsNone(project.released(), "nothing released")
        finally:
            project.remove()



class BrowserBuild(unittest.TestCase):
    def test_without_a_browser_build_the_rest_is_released(self):
        project = StandIn(web=None)
        try:
            project.release()
            self.assertEqual(project.released(), sorted([TARBALL, DEB, HANDHELD, BUILDINFO, "SHA256SUMS"]))
        finally:
            project.remove()

    def test_the_browser_builds_own_zip_is_released_where_it_makes_one(self):
        # Under a folder of its own, to tell it from the one the release command would make.
        project = StandIn(web=MAKE_WEB + "bash tools/zip-folder.sh build-web/%s build-web/site site\n" % WEB)
        try:
            project.release()
            with zipfile.ZipFile(project.path("release", WEB)) as z:
                self.assertEqual(z.namelist(), ["site/data/tessel.data", "site/index.html", "site/tessel.wasm"])
        finally:
            project.remove()


class Reproducibility(unittest.TestCase):
    def test_check_passes_when_both_builds_agree(self):
        project = StandIn()
        try:
            result = project.release("--check")
            self.assertIn("byte for byte the same", result.stdout)
            self.assertEqual(len(project.released()), 6)
        finally:
            project.remove()

    def test_check_names_an_artefact_that_differs_and_releases_nothing(self):
        # A maker that writes the folder it was built in, as a compiler
        # without the prefix map would.
        project = StandIn(make_deb=MAKE_DEB.replace('echo "EXTRA"', 'echo "$PWD"'))
        try:
            result = project.release("--check", check=False)
            self.assertEqual(result.returncode, 1)
            self.assertIn("%s differs" % DEB, result.stdout)
            self.assertNotIn(HANDHELD + " differs", result.stdout)
            self.assertIsNone(project.released())
        finally:
            project.remove()


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
