#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Checks what Tessel ships: the Debian package and the handheld's bundle.

    check_package.py deb BUILD SOURCE VERSION
        Makes the .deb with cpack from BUILD and checks its control fields,
        its file list and its program; then desktop-file-validate,
        appstreamcli and lintian, where they are installed.
    check_package.py deb-file DEB SOURCE VERSION
        The same checks of a .deb made already (tools/make-deb.sh).
    check_package.py bundle BUILD SOURCE VERSION [EMULATOR...]
        Installs BUILD's handheld component into a temporary folder and
        checks its layout (see check_bundle); EMULATOR runs a cross-built
        program.
    check_package.py bundle-folder FOLDER SOURCE VERSION [EMULATOR... | --no-run]
        Checks a bundle folder made already (tools/make-handheld-bundle.sh);
        --no-run leaves out running a program this machine cannot run.
"""
import glob
import os
import shutil
import stat
import subprocess
import sys
import tempfile

# The desktop's name for the game (cmake/install.cmake), as CTest passes it.
APP_ID = os.environ.get("TESSEL_APP_ID", "org.example.tessel")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# What a player's runs leave in a checkout's tessel/; none of it ships.
SAVES = ("settings.dat", "scoresn.dat", "scorese.dat", "scoresm.dat", "playlist.m3u",
         "mediasettings.dat", "window.txt", "player.txt", "replays/last.txt",
         "replays/best-normal.txt", "replays/best-extended.txt")
SHIPPED_ENDINGS = (".png", ".wav", ".mp3", ".ogg", ".ttf")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(command, **kw):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kw).stdout


def shipped_data(source):
    """The data folder's files that ship, relative to it: the game's images,
    samples, fonts, tracks, the fonts' licences and the demo replay, and
    nothing a run wrote."""
    data = os.path.join(source, "tessel")
    files = set()
    for folder, _, names in os.walk(data):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), data)
            if (name.endswith(SHIPPED_ENDINGS) or relative == "demo.txt"
                    or (name.startswith("fonts-LICENSE-") and name.endswith(".txt"))):
                files.add(relative)
    check("gfx/ovalislogo.png" in files and "menu.ttf" in files and "music/tessel_theme.ogg" in files,
          "the checkout's data folder holds the game's data: %s" % sorted(files)[:5])
    return files


def files_below(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def answers_version(command, version, env=None):
    out = run(command + ["--version"], env=env).strip()
    check(out == "tessel " + version, "%s --version answers %r, not 'tessel %s'"
          % (os.path.basename(command[-1]), out, version))


# -- the Debian package -----------------------------------------------------------

def control_fields(deb):
    fields, key = {}, None
    for line in run(["dpkg-deb", "-f", deb]).splitlines():
        if line.startswith(" ") and key:
            fields[key] += "\n" + line
        else:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def depended_packages(depends):
    """The package names of a Depends field, alternatives and versions left out."""
    return {part.strip().split(" ")[0].split("|")[0] for part in depends.split(",")}


def make_and_check_deb(build, source, version):
    work = tempfile.mkdtemp(prefix="tessel-deb-")
    try:
        run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-G", "DEB", "-B", work],
            cwd=build)
        debs = glob.glob(os.path.join(work, "*.deb"))
        check(len(debs) == 1, "cpack made one .deb: %s" % debs)
        check_deb(debs[0], source, version)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_deb(deb, source, version):
    work = tempfile.mkdtemp(prefix="tessel-deb-")
    try:
        arch = run(["dpkg", "--print-architecture"]).strip()
        check(os.path.basename(deb) == "tessel_%s_%s.deb" % (version, arch),
              "the package is named by Debian's rule: %s" % os.path.basename(deb))

        fields = control_fields(deb)
        for key, expected in (("Package", "tessel"), ("Version", version), ("Architecture", arch),
                              ("Section", "games"), ("Priority", "optional")):
            check(fields.get(key) == expected, "%s is %r, not %r" % (key, fields.get(key), expected))
        depends = depended_packages(fields.get("Depends", ""))
        # libsdl1.2-compat by name; the rest as dpkg-shlibdeps finds them in the program.
        for package in ("libsdl1.2-compat", "libsdl1.2debian", "libsdl-image1.2", "libsdl-ttf2.0-0",
                        "libsdl-mixer1.2", "libsdl-gfx1.2-5", "libc6", "libstdc++6"):
            check(package in depends, "Depends names %s: %s" % (package, fields.get("Depends")))
        check(fields.get("Maintainer") and fields.get("Description", "").count("\n") >= 3,
              "a maintainer and a long description: %r" % fields)

        listing = run(["dpkg-deb", "-c", deb]).splitlines()
        entries = {}
        for line in listing:
            mode, owner, _, _, _, path = line.split(None, 5)
            entries[path[2:].rstrip("/")] = (mode, owner)
        check(all(owner == "root/root" for mode, owner in entries.values()), "every file belongs to root")
        check(all(p.startswith("usr/") or p in ("", "usr") for p in entries), "everything under /usr")
        check(not any(mode[8] == "w" for mode, owner in entries.values()), "nothing is writable by all")
        files = {p for p, (mode, _) in entries.items() if mode.startswith("-")}
        expected = {"usr/games/tessel", "usr/libexec/tessel/tessel",
                    "usr/share/applications/%s.desktop" % APP_ID,
                    "usr/share/metainfo/%s.metainfo.xml" % APP_ID,
                    "usr/share/man/man6/tessel.6.gz",
                    "usr/share/doc/tessel/copyright", "usr/share/doc/tessel/changelog.gz"}
        expected |= {"usr/share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID) for s in ICON_SIZES}
        expected |= {"usr/share/games/tessel/" + f for f in shipped_data(source)}
        check(files == expected, "the package's files: missing %s, unexpected %s"
              % (sorted(expected - files), sorted(files - expected)))
        for program in ("usr/games/tessel", "usr/libexec/tessel/tessel"):
            check(entries[program][0] == "-rwxr-xr-x", "%s is executable: %s" % (program, entries[program][0]))

        root = os.path.join(work, "root")
        run(["dpkg-deb", "-x", deb, root])
        answers_version([os.path.join(root, "usr/games/tessel")], version)
        check(same_bytes(os.path.join(root, "usr/share/doc/tessel/copyright"),
                         os.path.join(source, "dist/copyright")),
              "the package's copyright file is dist/copyright")
        validate_desktop_files(root, version)
        if shutil.which("lintian"):
            # Errors only: warnings and notes are advice.
            report = subprocess.run(["lintian", "--no-tag-display-limit", deb], capture_output=True, text=True)
            errors = [line for line in report.stdout.splitlines() if line.startswith("E:")]
            check(not errors, "lintian reports errors:\n" + "\n".join(errors))
            print("lintian: no errors (%d other lines)" % len(report.stdout.splitlines()))
        else:
            print("skipped: lintian is not installed (tools/install-deps.sh installs it)")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def validate_desktop_files(root, version):
    desktop = os.path.join(root, "usr/share/applications/%s.desktop" % APP_ID)
    metainfo = os.path.join(root, "usr/share/metainfo/%s.metainfo.xml" % APP_ID)
    with open(metainfo) as f:
        text = f.read()
    check('<release version="%s"' % version in text, "the metadata names release %s" % version)
    check("<metadata_license>MIT</metadata_license>" in text
          and "<project_license>MIT AND " in text, "the metadata names Tessel's licence, MIT")
    if shutil.which("desktop-file-validate"):
        report = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        check(report.returncode == 0 and not report.stdout.strip(),
              "desktop-file-validate: %s" % (report.stdout + report.stderr))
        print("desktop-file-validate: passed")
    else:
        print("skipped: desktop-file-validate is not installed (tools/install-deps.sh installs it)")
    if shutil.which("appstreamcli"):
        # The whole tree: the metadata, and the desktop entry and icon it names.
        report = subprocess.run(["appstreamcli", "validate-tree", "--no-net", root], capture_output=True, text=True)
        check(report.returncode == 0, "appstreamcli validate-tree: %s" % (report.stdout + report.stderr))
        report = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo], capture_output=True, text=True)
        check(report.returncode == 0, "appstreamcli validate: %s" % (report.stdout + report.stderr))
        print("appstreamcli validate --no-net: passed")
    else:
        print("skipped: appstreamcli is not installed (tools/install-deps.sh installs it)")


# -- the handheld's bundle ------------------------------------------------------

def check_bundle(folder, source, version, emulator):
    """tessel.gpe with its data folder beside it, the menu's icon, the
    text on installing and the licence; nothing else, and no saves."""
    files = files_below(folder)
    data = shipped_data(source)
    expected = {"tessel.gpe", "tessel.png", "INSTALL.txt", "LICENSE.txt"} | {"tessel/" + f for f in data}
    check(files == expected, "the bundle's files: missing %s, unexpected %s"
          % (sorted(expected - files), sorted(files - expected)))
    for name in data:
        check(same_bytes(os.path.join(folder, "tessel", name), os.path.join(source, "tessel", name)),
              "tessel/%s is the checkout's" % name)
    program = os.path.join(folder, "tessel.gpe")
    check(os.stat(program).st_mode & stat.S_IXUSR, "tessel.gpe is executable")
    with open(program, "rb") as f:
        check(f.read(4) == b"\x7fELF", "tessel.gpe is a program")
    with open(os.path.join(folder, "tessel.png"), "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[16:24] == (32).to_bytes(4, "big") * 2,
          "tessel.png is a 32x32 picture for the menu")
    with open(os.path.join(folder, "INSTALL.txt")) as f:
        text = f.read()
    check("Tessel %s" % version in text and "tessel.gpe" in text, "INSTALL.txt says what to copy")
    check(same_bytes(os.path.join(folder, "LICENSE.txt"), os.path.join(source, "LICENSE")),
          "LICENSE.txt is the checkout's LICENSE")
    # A program for a machine this one cannot run is only looked at.
    if emulator != ["--no-run"]:
        answers_version(list(emulator) + [program], version)


def check_installed_bundle(build, source, version, emulator):
    work = tempfile.mkdtemp(prefix="tessel-bundle-")
    try:
        folder = os.path.join(work, "tessel")
        run(["cmake", "--install", build, "--component", "handheld", "--prefix", folder])
        check_bundle(folder, source, version, emulator)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    mode, where, source, version = sys.argv[1:5]
    emulator = sys.argv[5:]
    try:
        if mode == "deb":
            make_and_check_deb(os.path.abspath(where), source, version)
        elif mode == "deb-file":
            check_deb(where, source, version)
        elif mode == "bundle":
            check_installed_bundle(os.path.abspath(where), source, version, emulator)
        elif mode == "bundle-folder":
            check_bundle(where, source, version, emulator)
        else:
            raise Failure("unknown mode %s" % mode)
    except (Failure, subprocess.CalledProcessError) as failure:
        detail = getattr(failure, "stderr", "") or ""
        print("FAILED %s: %s %s" % (mode, failure, detail))
        return 1
    print("passed %s" % mode)
    return 0


if __name__ == "__main__":
    sys.exit(main())
