#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Fetches and unpacks the Debian source packages of the C libraries the
# browser build compiles with emcc: SDL 1.2 and SDL_mixer, with FreeType,
# libogg, Tremor and libmad. The browser then blits, converts, rasterises
# glyphs and decodes sound with the same code as the other builds, so its
# pictures come out pixel for pixel the same, and its music decodes as the
# handheld's does. (Of SDL_image, SDL_ttf and SDL_gfx the game uses a small
# part, which the browser build has in web/sdl/, its PNG decoding by stb_image
# from Debian's libstb-dev: the archive this machine reaches does not hold
# the sources of SDL_ttf and SDL_gfx. See the README, Play in a browser.)
#
# Each library is taken at the source version of the binary package installed
# here (the one the desktop build links), else at the archive's current one.
# apt runs with a configuration of its own under build-web/apt (its own
# sources list of deb-src lines, package lists and cache); the host's dpkg and
# apt state stay untouched. The sources are unpacked with Debian's patches
# applied into build-web/sources/NAME. A second run reuses what it has.
#
# Environment: TESSEL_WEB_DIR (default build-web), and the mirrors of
# tools/debian-archives.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

top="$(mkdir -p "${TESSEL_WEB_DIR:-build-web}" && cd "${TESSEL_WEB_DIR:-build-web}" && pwd)"
. tools/debian-archives.sh
need_archive make-web-sources.sh

# source package, the binary package whose installed version it follows,
# and for the page's notices (tools/make-web.sh) its licence and name
libraries=(
  "libsdl1.2|libsdl1.2debian|LGPL-2.1-or-later|SDL 1.2"
  "sdl-mixer1.2|libsdl-mixer1.2|Zlib|SDL_mixer 1.2"
  "freetype|libfreetype6|FTL (or GPL-2.0-or-later)|FreeType"
  "libogg|libogg0|BSD-3-Clause|libogg"
  "libvorbisidec|libvorbisidec1|BSD-3-Clause|Tremor (libvorbisidec)"
  "libmad|libmad0|GPL-2.0-or-later|libmad"
)

apt_dir="$top/apt"
sources_dir="$top/sources"
mkdir -p "$apt_dir/downloads" "$sources_dir"
own_apt "$apt_dir" <<SOURCES
deb-src [signed-by=$keyring] $mirror bookworm main
deb-src [signed-by=$keyring] $mirror bookworm-updates main
$([ -z "$security_mirror" ] || echo "deb-src [signed-by=$keyring] $security_mirror bookworm-security main")
SOURCES

updated=false
update_lists() {
  apt-get "${apt_options[@]}" -qq update
  touch "$apt_dir/state/updated"
  updated=true
}
[ -e "$apt_dir/state/updated" ] || update_lists

for entry in "${libraries[@]}"; do
  IFS='|' read -r source binary licence name <<<"$entry"
  installed="$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)"
  # The folder is named by the version it holds, so another version is
  # unpacked beside it rather than over it; the build names the folders.
  version="$installed"
  [ -n "$version" ] || version="$(apt-cache "${apt_options[@]}" showsrc "$source" |
                                  awk '/^Version:/ { print $2; exit }')"
  if [ -z "$version" ] && ! $updated; then
    update_lists
    version="$(apt-cache "${apt_options[@]}" showsrc "$source" | awk '/^Version:/ { print $2; exit }')"
  fi
  [ -n "$version" ] || { echo "make-web-sources.sh: no source of $source" >&2; exit 1; }
  unpacked="$sources_dir/$source"
  if [ "$(cat "$unpacked/.version" 2>/dev/null)" = "$version" ]; then
    continue
  fi
  download="$apt_dir/downloads/$source"
  mkdir -p "$download"
  uris() { apt-get "${apt_options[@]}" -qq source --print-uris "$source=$1" 2>/dev/null | tr -d "'"; }
  # The installed version may have left the archive (a security update
  # replaced it, lists kept from an earlier run); then the current one.
  listing="$(uris "$version" || true)"
  if [ -z "$listing" ]; then
    $updated || update_lists
    version="$(apt-cache "${apt_options[@]}" showsrc "$source" | awk '/^Version:/ { print $2; exit }')"
    [ "$(cat "$unpacked/.version" 2>/dev/null)" = "$version" ] && continue
    listing="$(uris "$version" || true)"
  fi
  # Each file on its own, checked against the signed lists' hash. Where the
  # archive lacks Debian's part of a package (libmad's patches, here), the
  # upstream tarball alone is unpacked.
  upstream=""
  debian_part=""
  while read -r url file size hash; do
    case "$file" in *.asc) continue ;; esac
    if [ ! -s "$download/$file" ] &&
       ! /usr/lib/apt/apt-helper -qq download-file "$url" "$download/$file" "$hash" >/dev/null 2>&1; then
      rm -f "$download/$file"
      case "$file" in
        *.debian.tar.*|*.diff.gz) echo "make-web-sources.sh: $file is not in the archive; $source is built without Debian's patches" >&2; continue ;;
        *) echo "make-web-sources.sh: cannot fetch $url" >&2; exit 1 ;;
      esac
    fi
    case "$file" in
      *.orig.tar.*) case "$file" in *.orig-*) ;; *) upstream="$file" ;; esac ;;
      *.debian.tar.*|*.diff.gz) debian_part="$file" ;;
      *.tar.*) upstream="$file" ;;
    esac
  done <<<"$listing"
  rm -rf "$unpacked"
  if [ -n "$debian_part" ]; then
    dpkg-source --no-check -x "$download/${source}_${version#*:}.dsc" "$unpacked" >/dev/null
    # dpkg-source leaves a copy of the tarballs beside what it unpacked.
    rm -f "$sources_dir"/*.tar.* "$sources_dir"/*.asc
  else
    mkdir -p "$unpacked"
    tar -xf "$download/$upstream" -C "$unpacked" --strip-components=1
  fi
  echo "$version" > "$unpacked/.version"
  echo "unpacked $source $version"
done
# What the build took, a line each: source package|version|licence|name.
for entry in "${libraries[@]}"; do
  IFS='|' read -r source binary licence name <<<"$entry"
  echo "$source|$(cat "$sources_dir/$source/.version")|$licence|$name"
done > "$sources_dir/libraries"
echo "web sources ready: $sources_dir"
