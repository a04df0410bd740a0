#!/usr/bin/env bash
# Installs the Debian packages Tessel builds, tests and makes its data with.
# Only missing packages are installed, so a second run costs a dpkg query.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  libgtest-dev
  xvfb xdotool x11-apps imagemagick python3 python3-pil python3-xlib
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(libbenchmark-dev)
fi
if [ "${1:-}" = "--sanitize" ]; then
  # the sanitizer build and the fuzz targets (tools/fuzz.sh); clang gives clang++
  packages+=(clang clang-14 libclang-rt-14-dev)
fi
if [ "${1:-}" = "--data" ]; then
  # only needed to remake the committed data files
  packages+=(python3 python3-pil espeak-ng sox vorbis-tools lame fonts-dejavu-core fonts-dejavu-extra fonts-liberation2)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
