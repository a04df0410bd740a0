#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Runs a program built for armel on this machine under qemu-user:
#
#   tools/qemu-armel.sh SYSROOT PROGRAM [ARGUMENT...]
#
# The program's libraries come from SYSROOT (the one tools/make-armel-sysroot.sh
# makes). Without binfmt_misc the host kernel cannot start an ARM program, so a
# program that starts itself again through its argv[0] (GoogleTest's death
# tests do) would fail. So the program is given this script as its argv[0], and
# the program and sysroot are passed on in the environment: the new process
# comes back here with only the program's own arguments and runs under qemu too.
set -eu
if [ -z "${TESSEL_ARMEL_PROGRAM:-}" ]; then
  [ $# -ge 2 ] || { echo "usage: $0 SYSROOT PROGRAM [ARGUMENT...]" >&2; exit 2; }
  # Absolute, so a process started again from another folder still finds them.
  QEMU_LD_PREFIX="$(cd "$1" && pwd)"
  case "$2" in
    /*) TESSEL_ARMEL_PROGRAM="$2" ;;
    *) TESSEL_ARMEL_PROGRAM="$(pwd)/$2" ;;
  esac
  shift 2
  export QEMU_LD_PREFIX TESSEL_ARMEL_PROGRAM
fi
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
exec qemu-arm -0 "$self" "$TESSEL_ARMEL_PROGRAM" "$@"
