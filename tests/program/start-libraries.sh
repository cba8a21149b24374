#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries the dynamic loader maps and relocates before main() are those of the way
# to the main menu's first paint; the ones needed later are loaded when they are needed.
# SDL (the game controllers) and GIO (the desktop's associations) are in none of what
# the program links, not even further down; the running program has SDL once its
# controllers have started, and GIO once the main menu's ZIP check has looked up the
# program for the CD's DLL pack. libcdio and its libiso9660, which read CD images, are
# the image reader process's alone; Qt PrintSupport is the print module's.
# Usage: start-libraries.sh KORVALIS_BINARY
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

linked=$(ldd "$bin")
for late in libSDL2 libgio-2.0 libiso9660 libcdio libQt6PrintSupport; do
  if grep -q "$late" <<<"$linked"; then fail "the program links $late: $(grep "$late" <<<"$linked")"; fi
done

mkdir "$work/cd"
printf 'PK\005\006%018d' 0 >"$work/cd/DLLB.ZIP"  # an empty ZIP archive
cd "$work"
QT_QPA_PLATFORM=offscreen "$bin" --catalog "$work/none.mdb" --cd "$work/cd" >"$work/out" 2>&1 &
pid=$!
# up to a minute: on a loaded machine the start alone can take seconds; the ZIP check
# comes with the first tick of the main menu's CD timer
for late in libSDL2 libgio-2.0; do
  for _ in $(seq 600); do grep -q "$late" "/proc/$pid/maps" 2>/dev/null && break; sleep 0.1; done
  grep -q "$late" "/proc/$pid/maps" || fail "$late was never loaded: $(cat "$work/out")"
done
echo "SDL, GIO, libcdio and Qt PrintSupport linked by nothing; SDL and GIO loaded when they are needed"
