#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Packs a folder into a .zip that the same files always turn into the same
# bytes, wherever and whenever it is made: the entries in one sorted order,
# no entries for folders, every time set to SOURCE_DATE_EPOCH (else the time
# of the commit checked out) written in UTC, modes 644 and 755, and none of
# zip's extra fields (owners, exact times).
#
#   bash tools/zip-folder.sh OUT.zip FOLDER [PREFIX]
#
# FOLDER's contents go into the .zip under PREFIX/, or at its root without
# one. FOLDER itself is left as it is.
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: zip-folder.sh OUT.zip FOLDER [PREFIX]" >&2; exit 2; }
out="$(realpath -m "$1")"
folder="$2"
prefix="${3:-}"
[ -d "$folder" ] || { echo "zip-folder.sh: no folder $folder" >&2; exit 1; }

# Outside a checkout (an unpacked source tarball) without SOURCE_DATE_EPOCH,
# the files keep this moment's time.
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || date +%s)}"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/root/$prefix"
cp -RL "$folder/." "$stage/root/$prefix/"
chmod -R u=rwX,go=rX "$stage/root"
find "$stage/root" -exec touch -d "@$epoch" {} +
rm -f "$out"
(cd "$stage/root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort |
  TZ=UTC zip -q -X -D -9 -@ "$out")
