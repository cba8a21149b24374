#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# with-x.sh WIDTHxHEIGHT DPI COMMAND...
# Runs COMMAND inside a fresh Xvfb screen of that size, with Xft.dpi set and a window
# manager running, then takes everything down again. DISPLAY is set for COMMAND.
# -noreset: without it Xvfb resets when xrdb disconnects and forgets Xft.dpi.
set -euo pipefail
size=$1 dpi=$2
shift 2

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
xvfb=$!
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$fdfile"
}
trap cleanup EXIT

for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
[ -s "$fdfile" ] || { echo "with-x: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

echo "Xft.dpi: $dpi" | xrdb -merge
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done

"$@"
