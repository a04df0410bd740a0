#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Makes the sysroot that cmake/armel-toolchain.cmake compiles, links and runs
# against: Debian bookworm's armel (32-bit little-endian ARM, soft float)
# packages of the libraries Tessel uses, unpacked into build-armel/sysroot.
#
# The host's dpkg and apt state stay untouched: apt runs with a configuration
# of its own under build-armel/apt (its own sources list, package lists,
# status and cache, architecture armel), downloads the .deb files with
# `apt-get download` and they are unpacked with `dpkg -x`; nothing is installed.
#
# A second run reuses the package lists, the package set and the downloaded
# files, and only unpacks again when the set of files changed. --refresh
# fetches the package lists anew (to pick up security updates).
#
# Environment: TESSEL_ARMEL_DIR (default build-armel), TESSEL_DEBIAN_MIRROR and
# TESSEL_DEBIAN_SECURITY_MIRROR (default: the archives this machine's apt
# sources name).
set -euo pipefail
cd "$(dirname "$0")/.."

top="$(mkdir -p "${TESSEL_ARMEL_DIR:-build-armel}" && cd "${TESSEL_ARMEL_DIR:-build-armel}" && pwd)"

# The archives this machine's apt sources name (tools/debian-archives.sh).
. tools/debian-archives.sh
need_archive make-armel-sysroot.sh
apt_dir="$top/apt"
debs="$apt_dir/debs"
sysroot="$top/sysroot"

# What is compiled and linked against. Everything these need at run time is
# found by following their dependencies below.
roots=(
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  libtag1-dev zlib1g-dev  # taglib.pc links -lz, which needs the -dev link
  # the music's decoders in integers: MP3 (libmad), Ogg Vorbis (Tremor), FLAC
  libmad0-dev libvorbisidec-dev libogg-dev libflac-dev
  libgtest-dev
  libc6-dev linux-libc-dev
)

mkdir -p "$debs"
own_apt "$apt_dir" <<SOURCES
deb [arch=armel signed-by=$keyring] $mirror bookworm main
deb [arch=armel signed-by=$keyring] $mirror bookworm-updates main
$(
  # Without a security archive in the machine's sources, the sysroot does
  # without its updates rather than guess an address.
  [ -z "$security_mirror" ] ||
    echo "deb [arch=armel signed-by=$keyring] $security_mirror bookworm-security main"
)
SOURCES
apt_options+=(-o "APT::Architecture=armel" -o "APT::Architectures=armel")

if [ "${1:-}" = "--refresh" ] || [ ! -e "$apt_dir/state/updated" ]; then
  apt-get "${apt_options[@]}" -qq update
  touch "$apt_dir/state/updated"
fi

# The dependency walk. `apt-cache depends --recurse` lists every package that
# can be reached with its own dependencies; from that list we walk again from
# the roots and keep only what a build and a run need:
# - of alternatives (a | b) the first; for a virtual package its first provider;
# - beyond the roots only libraries and their data: packages named lib* or
#   built per architecture (Multi-Arch: same, like zlib1g), but not their -dev
#   packages. The headers of the libraries SDL itself uses are never included
#   here, and following them would bring in Python, Perl and a GL driver stack.
resolve_packages() {
  apt-cache "${apt_options[@]}" depends --recurse --no-recommends --no-suggests \
      --no-conflicts --no-breaks --no-replaces --no-enhances "${roots[@]}" > "$apt_dir/depends"
  apt-cache "${apt_options[@]}" show --no-all-versions $(grep '^[^ <]' "$apt_dir/depends") \
    | awk '/^Package: / { p = $2 } /^Multi-Arch: same/ { print p }' > "$apt_dir/per-arch"
  awk -v roots="${roots[*]}" '
    function strip(name) { gsub(/[<>]/, "", name); sub(/:any$/, "", name); return name }
    FNR == NR { per_arch[$1] = 1; next }
    /^[^ ]/ { pkg = strip($0); virtual_dep = 0; open = 0; next }
    /^ [ |](Pre)?Depends: / {
      name = $2
      if (!open) { ngroups[pkg]++; open = 1 }
      g = pkg SUBSEP ngroups[pkg]
      if (name ~ /^</) { virtual_dep = 1; provider_taken = 0 }
      else { virtual_dep = 0; if (!(g in pick)) pick[g] = strip(name) }
      open = (substr($0, 2, 1) == "|")
      next
    }
    /^    [^ ]/ {
      # providers of the virtual package just named
      if (virtual_dep && !provider_taken) {
        provider_taken = 1
        if (!(g in pick)) pick[g] = strip($1)
      }
      next
    }
    { virtual_dep = 0 }
    END {
      n = split(roots, queue, " ")
      for (i = 1; i <= n; i++) seen[queue[i]] = 1
      for (head = 1; head <= n; head++) {
        p = queue[head]
        print p
        for (k = 1; k <= ngroups[p]; k++) {
          d = pick[p SUBSEP k]
          if (d == "" || (d in seen)) continue
          if (!(d ~ /^lib/ || d in per_arch) || d ~ /-dev($|-)/) continue
          seen[d] = 1
          queue[++n] = d
        }
      }
    }' "$apt_dir/per-arch" "$apt_dir/depends" | sort
}

# The package set and its files ("name_version_arch.deb size" lines) are
# worked out again only when the lists or the roots changed.
echo "${roots[*]}" > "$apt_dir/roots.new"
if [ "$apt_dir/files" -nt "$apt_dir/state/updated" ] && cmp -s "$apt_dir/roots.new" "$apt_dir/roots"; then
  rm "$apt_dir/roots.new"
else
  resolve_packages > "$apt_dir/packages"
  apt-get "${apt_options[@]}" --print-uris download $(cat "$apt_dir/packages") \
    | awk '{ print $2, $3 }' > "$apt_dir/files.new"
  mv "$apt_dir/files.new" "$apt_dir/files"
  mv "$apt_dir/roots.new" "$apt_dir/roots"
fi

# Download what is not in the cache yet; a file cut short by an interrupted
# run is fetched again.
missing=()
while read -r file size; do
  if [ "$(stat -c %s "$debs/$file" 2>/dev/null || echo 0)" != "$size" ]; then
    rm -f "$debs/$file"
    missing+=("${file%%_*}")
  fi
done < "$apt_dir/files"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Downloading ${#missing[@]} armel packages..."
  if ! (cd "$debs" && apt-get "${apt_options[@]}" -qq download "${missing[@]}"); then
    # Lists kept from an earlier run may name versions the mirror has since
    # replaced: once, fetch the lists again and start over.
    [ "${1:-}" != "--refresh" ] || exit 1
    echo "Fetching the armel package lists again..."
    exec bash "$0" --refresh
  fi
fi
awk '{ total += $2 } END { printf "armel packages: %d files, %.1f MB\n", NR, total / 1e6 }' "$apt_dir/files"

# Unpack afresh whenever the set of files changed, so a removed package leaves
# nothing behind.
if cmp -s "$apt_dir/files" "$sysroot/.unpacked" 2>/dev/null; then
  exit 0
fi
rm -rf "$sysroot"
mkdir -p "$sysroot"
while read -r file size; do
  dpkg -x "$debs/$file" "$sysroot"
done < "$apt_dir/files"

# The packages' links may point at absolute paths (/usr/lib/arm-linux-gnueabi/
# libfoo.so.1), which on this machine would leave the sysroot; point them
# within it instead.
find "$sysroot" -type l | while read -r link; do
  target="$(readlink "$link")"
  case "$target" in
    /*) ln -sfn "$(realpath -s -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link" ;;
  esac
done

cp "$apt_dir/files" "$sysroot/.unpacked"
echo "armel sysroot ready: $sysroot"
