#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries the dynamic loader maps and relocates before main() are those of the way
# to the main menu's first paint; the ones needed later are loaded when they are needed.
# SDL (the game controllers) is in none of what the program links, not even further
# down, and the running program has it once its controllers have started.
# Usage: start-libraries.sh KORVALIS_BINARY
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

linked=$(ldd "$bin")
for late in libSDL2; do
  if grep -q "$late" <<<"$linked"; then fail "the program links $late: $(grep "$late" <<<"$linked")"; fi
done

mkdir "$work/cd"
cd "$work"
QT_QPA_PLATFORM=offscreen "$bin" --catalog "$work/none.mdb" --cd "$work/cd" >"$work/out" 2>&1 &
pid=$!
# up to a minute: on a loaded machine the start alone can take seconds
for _ in $(seq 600); do grep -q libSDL2 "/proc/$pid/maps" 2>/dev/null && break; sleep 0.1; done
grep -q libSDL2 "/proc/$pid/maps" || fail "SDL was never loaded: $(cat "$work/out")"
echo "SDL linked by nothing and loaded when the controllers start"
