#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages Tessel builds, tests and makes its data with.
# Only missing packages are installed, so a second run costs a dpkg query.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  # the tags of the player's music (ID3, Vorbis comments) and their lengths
  libtag1-dev
  # the music's decoders: MP3 (libmpg123), Ogg Vorbis (libvorbisfile), FLAC,
  # and the resampler that brings their rates to the mixer's (libspeexdsp)
  libmpg123-dev libvorbis-dev libflac-dev libspeexdsp-dev
  libgtest-dev
  # SDL 1.2 on SDL 2 for desktop play: pads through the game-controller layout
  libsdl1.2-compat
  # the first start asks it for the player's music folder
  xdg-user-dirs
  xvfb xdotool python3 python3-pil python3-xlib
  # a window manager, for the end-to-end checks of where the window goes
  openbox
  # the end-to-end check that the menu entry starts the game: GLib's launcher
  # (gio launch) and the entry's validator
  libglib2.0-bin desktop-file-utils
)
for flag in "$@"; do
  case "$flag" in
    --sanitize) packages+=(clang-14 libclang-rt-14-dev) ;;
    # (and the handheld's integer decoders, for its rows: libmad, Tremor)
    --bench) packages+=(libbenchmark-dev valgrind libmad0-dev libvorbisidec-dev) ;;
    # the cross build for 32-bit ARM and its tests under qemu-user (tools/test-arm.sh),
    # and the handheld's bundle (tools/make-handheld-bundle.sh)
    --arm) packages+=(gcc-arm-linux-gnueabi g++-arm-linux-gnueabi qemu-user debian-archive-keyring zip) ;;
    # the Debian package and its checks (tools/make-deb.sh, the package tests),
    # and the handheld bundle's .zip
    --package) packages+=(dpkg-dev lintian desktop-file-utils appstream zip) ;;
    # every file's licence stated (reuse lint) and the release command (tools/release.sh)
    --release) packages+=(reuse git zip unzip) ;;
    # the browser build (tools/make-web.sh): emscripten, dpkg-source and the
    # archive's keys for Debian's sources of the libraries it compiles, and
    # stb_image (a header) for its PNG files
    --web) packages+=(emscripten dpkg-dev debian-archive-keyring python3 libstb-dev zip) ;;
    # the browser build's tests: a headless browser driven by Selenium
    --web-test) packages+=(chromium chromium-driver python3-selenium python3-pil) ;;
    # only needed to remake the committed data files
    --data) packages+=(python3 python3-pil espeak-ng sox vorbis-tools lame fonts-dejavu-core fonts-dejavu-extra fonts-liberation2) ;;
    # the tagged tracks the tag tests read (tools/make_tag_fixtures.py), and
    # the track shapes the music tests make and play under valgrind
    # (tools/make_music_shapes.py, tests/music_shapes.py)
    --fixtures) packages+=(python3 sox lame vorbis-tools flac valgrind) ;;
    # the world table's board (board/, tools/board.sh) and its tests: HTTP,
    # JSON, SQLite (with its shell, for looking inside), OpenSSL's hash;
    # PostgreSQL's server and libpqxx for its other database; wrk to load it
    --board) packages+=(libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev sqlite3 libssl-dev python3
                        postgresql libpqxx-dev wrk) ;;
    *) echo "install-deps.sh: unknown flag $flag" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another install on the machine holds dpkg's lock for a while: wait for it.
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
