#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Builds every artefact of a Tessel release from the commit checked out, into
# release/, each named with the version of CMakeLists.txt's project() line:
#
#   tessel-VERSION.tar.gz          the source (git archive of the commit)
#   tessel_VERSION_ARCH.deb        the Debian package (tools/make-deb.sh)
#   tessel-VERSION-handheld.zip    the handheld's bundle (tools/make-handheld-bundle.sh)
#   tessel-VERSION-web.zip         the browser version (tools/make-web.sh), where
#                                  the commit has it, and
#   tessel-VERSION-web-sources.tar Debian's sources of the libraries compiled
#                                  into it
#   tessel-VERSION.buildinfo       the commit, its time and the Debian packages
#                                  the artefacts were built with
#   SHA256SUMS                     the checksums of all of the above
#
#   bash tools/release.sh           # build release/
#   bash tools/release.sh --check   # build everything twice and compare
#
# Only a clean tree is released: a change that is not committed (or a file
# git does not know) would be in the artefacts and in no commit, so nobody
# could build them again. Everything is built from the source tarball itself,
# unpacked in build-release/, with the time of the commit as SOURCE_DATE_EPOCH
# and the folder it is built in mapped away (-ffile-prefix-map), so the same
# commit on the same Debian packages gives the same bytes. --check builds a
# second time in another folder and names every artefact that differs.
set -euo pipefail
cd "$(dirname "$0")/.."
top="$PWD"

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: bash tools/release.sh [--check]" >&2; exit 2 ;;
esac

fail() { echo "release.sh: $*" >&2; exit 1; }

# Whatever fails, standard error says in which step of the release and how:
# a maker that dies on its own (set -e) would otherwise end the release
# without a word.
step="the set-up"
# (Said once, by the release itself: a maker's subshell fails into it.)
trap 'status=$?; [ "$BASH_SUBSHELL" -gt 0 ] ||
      echo "release.sh: $step failed (status $status, line $LINENO: $BASH_COMMAND)" >&2' ERR
set -o errtrace

step="installing the release's packages"
bash tools/install-deps.sh --release
git rev-parse --verify -q HEAD >/dev/null || fail "$top is not a git checkout with a commit"
dirty="$(git status --porcelain --untracked-files=all)"
if [ -n "$dirty" ]; then
  {
    echo "release.sh: the tree has changes no commit holds, and a release is built from"
    echo "a commit alone (so that anyone can build the same bytes again):"
    sed -n '1,20s/^/  /p' <<<"$dirty"
    [ "$(wc -l <<<"$dirty")" -le 20 ] || echo "  ..."
    echo "Commit them, or put them aside with 'git stash --include-untracked', and run it again."
  } >&2
  exit 1
fi

version="$(sed -n 's/^project(tessel VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || fail "CMakeLists.txt has no 'project(tessel VERSION ...)' line"
commit="$(git rev-parse HEAD)"
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct HEAD)"
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022

step="the source tarball"
work="$top/build-release"
rm -rf "$work"
mkdir -p "$work"
tarball="tessel-$version.tar.gz"
git archive --format=tar --prefix="tessel-$version/" HEAD | gzip -9 -n > "$work/$tarball"

# Builds every artefact from the tarball unpacked in folder $1, into $1/out.
build_all() {
  local dir="$1" src out
  src="$dir/tessel-$version"
  out="$dir/out"
  mkdir -p "$dir" "$out"
  tar -xzf "$work/$tarball" -C "$dir"
  # The armel libraries are an input, fetched once for every build.
  mkdir -p "$top/build-armel"
  ln -s "$top/build-armel" "$src/build-armel"
  # The folder the source sits in stays out of the programs (file names in
  # assertions, debug information, the build ids that hash them).
  export CFLAGS="-ffile-prefix-map=$src=." CXXFLAGS="-ffile-prefix-map=$src=."

  step="the source, $tarball"
  echo "== release: $step"
  cp "$work/$tarball" "$out/"
  step="the Debian package (tools/make-deb.sh)"
  echo "== release: the Debian package"
  (cd "$src" && bash tools/make-deb.sh)
  cp "$src"/build-deb/package/tessel_"$version"_*.deb "$out/"
  step="the handheld's bundle (tools/make-handheld-bundle.sh)"
  echo "== release: the handheld's bundle"
  (cd "$src" && bash tools/make-handheld-bundle.sh)
  cp "$src/build-handheld/tessel-$version-handheld.zip" "$out/"
  if [ -f "$src/tools/make-web.sh" ]; then
    step="the browser version (tools/make-web.sh)"
    echo "== release: the browser version"
    (cd "$src" && bash tools/make-web.sh)
    # The .zip the script makes of its site, or one made here where it makes none.
    local web_zip="$src/build-web/tessel-$version-web.zip"
    [ -f "$web_zip" ] || bash tools/zip-folder.sh "$web_zip" "$src/build-web/site"
    cp "$web_zip" "$out/"
    # The sources of the libraries compiled into the page, which their
    # licences ask to be offered with it.
    local web_sources="$src/build-web/tessel-$version-web-sources.tar"
    [ ! -f "$web_sources" ] || cp "$web_sources" "$out/"
  fi
  step="the buildinfo"
  write_buildinfo > "$out/tessel-$version.buildinfo"
  step="the checksums"
  (cd "$out" && sha256sum -- * > SHA256SUMS)
}

# What another machine needs to build the same bytes: the commit, its time,
# and the versions of the Debian packages that went into the artefacts.
write_buildinfo() {
  local tools=(gcc-12 g++-12 cpp-12 binutils libstdc++-12-dev libc6-dev cmake dpkg-dev gzip
               tar zip git libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
               libsdl-mixer1.2-dev libsdl-gfx1.2-dev libtag1-dev
               gcc-12-arm-linux-gnueabi g++-12-arm-linux-gnueabi binutils-arm-linux-gnueabi
               libstdc++-12-dev-armel-cross libc6-dev-armel-cross emscripten)
  echo "Tessel $version"
  echo "Commit: $commit"
  echo "SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"
  echo "Built on: Debian $(cat /etc/debian_version), $(dpkg --print-architecture)"
  echo "Packages:"
  # One package at a time: dpkg-query fails for the whole list when one of
  # them is absent (a machine that builds no browser version has no
  # emscripten), and an absent tool is worth saying, not a reason to stop.
  local package line present=() absent=()
  for package in "${tools[@]}"; do
    line="$(dpkg-query -W -f '${db:Status-Status} ${Version}' "$package" 2>/dev/null || true)"
    case "$line" in
      "installed "*) present+=("$package ${line#installed }") ;;
      *) absent+=("$package") ;;
    esac
  done
  [ ${#present[@]} -eq 0 ] || printf ' %s\n' "${present[@]}" | LC_ALL=C sort
  if [ ${#absent[@]} -gt 0 ]; then
    echo "Not installed (no artefact was built with them):"
    printf ' %s\n' "${absent[@]}" | LC_ALL=C sort
  fi
  if [ -f "$top/build-armel/apt/files" ]; then
    echo "The handheld's armel libraries:"
    LC_ALL=C sort "$top/build-armel/apt/files" | awk '{ print " " $1 }'
  fi
}

# A package's files with their modes, owners and times, and the checksum of each.
deb_contents() {
  dpkg-deb --fsys-tarfile "$1" | tar -tvf - --full-time
  dpkg-deb --ctrl-tarfile "$1" | tar -xOf - ./md5sums
}

# Says which artefacts of two builds differ, and where inside them.
compare() {
  local a="$1" b="$2" name differ=0
  for name in $(cd "$a" && ls); do
    if [ ! -f "$b/$name" ]; then
      echo "  $name: made by the first build only"; differ=1
    elif ! cmp -s "$a/$name" "$b/$name"; then
      differ=1
      echo "  $name differs: $(cmp "$a/$name" "$b/$name" | head -1)"
      case "$name" in
        *.zip) diff <(zipinfo -v "$a/$name" 2>&1 | sed 1d) <(zipinfo -v "$b/$name" 2>&1 | sed 1d) |
                 head -20 | sed 's/^/    /' ;;
        *.deb) diff <(deb_contents "$a/$name") <(deb_contents "$b/$name") | head -20 | sed 's/^/    /' ;;
      esac
    fi
  done
  for name in $(cd "$b" && ls); do
    [ -f "$a/$name" ] || { echo "  $name: made by the second build only"; differ=1; }
  done
  return "$differ"
}

build_all "$work/first"
if [ "$check" = 1 ]; then
  # Another folder, of another length, and every build folder made afresh.
  build_all "$work/second-build"
  echo "== release: comparing the two builds"
  if ! compare "$work/first/out" "$work/second-build/out"; then
    echo "release.sh: the two builds of $commit differ (above); release/ is left as it was" >&2
    exit 1
  fi
  echo "the two builds are byte for byte the same"
fi

rm -rf release
mkdir release
cp "$work/first/out/"* release/
echo "== release: Tessel $version, commit $commit, in release/"
(cd release && ls -l --time-style=+ | sed 1d && sha256sum -c --quiet SHA256SUMS && echo "SHA256SUMS: every file checks")
