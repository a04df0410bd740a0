#!/usr/bin/env bash
# Gives every source and script that has none the project's licence header,
# two comment lines at the top (after a #! line):
#
#   SPDX-FileCopyrightText: 2026 The Tessel developers
#   SPDX-License-Identifier: MIT
#
# Files that carry a header already are left as they are; data, templates and
# documents take their licence from .reuse/dep5 instead. Run it after adding
# files, then `reuse lint` says whether every file's licence is stated.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --release

annotate=(reuse annotate --template tessel --copyright "The Tessel developers" --year 2026
          --license MIT --skip-existing)
tracked() {
  git ls-files -z -- "$@" ':!:tessel/' ':!:dist/' ':!:docs/' ':!:tests/fixtures/' \
    ':!:tests/golden/' ':!:tests/fuzz/corpus/' ':!:LICENSES/' ':!:.reuse/'
}
each() { xargs -0 -r -n 50 "${annotate[@]}" "$@" >/dev/null; }

tracked '*.cpp' '*.h' '*.c' '*.js' '*.mjs' '*.css' '*.html' '*.py' '*.sh' '*.cmake' \
  '*CMakeLists.txt' .gitignore | each
# Files whose name does not tell the comment style: # comments.
tracked .ci/run '*.supp' | each --style python
reuse lint
