#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Runs a command against a throwaway PostgreSQL server of Debian's packages:
# its own data folder, a free port on 127.0.0.1 only, run by an unprivileged
# user (nobody, when this runs as root), stopped and removed afterwards
# whatever the command did. The command finds the database's URL in
# TESSEL_BOARD_DATABASE.
#
#   bash tests/board/with_postgresql.sh python3 tests/board/test_board.py BOARD VERIFIER
set -euo pipefail

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "with_postgresql.sh: no PostgreSQL server (bash tools/install-deps.sh --board)" >&2
  exit 1
fi
folder="$(mktemp -d /tmp/tessel-postgresql-XXXXXX)"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$folder"
  as_user=(runuser -u nobody --)
fi
cleanup() {
  "${as_user[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap cleanup EXIT

"${as_user[@]}" "$bin/initdb" -D "$folder/data" -U tessel -A trust --no-sync >/dev/null
# A free port, as the kernel hands one out; tried again should another
# program take it before the server does.
for attempt in 1 2 3 4 5; do
  port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  if "${as_user[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/log" -w -t 60 \
       -o "-p $port -k $folder -c listen_addresses=127.0.0.1 -c max_connections=300" start >/dev/null; then
    break
  fi
  [ "$attempt" -lt 5 ] || { cat "$folder/log" >&2; exit 1; }
done
"${as_user[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U tessel tessel_board
TESSEL_BOARD_DATABASE="postgresql://tessel@127.0.0.1:$port/tessel_board" "$@"
