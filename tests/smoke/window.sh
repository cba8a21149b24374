#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window: the main menu comes up under its name, the client
# area is the face (no black band below or beside it), and the window keeps its size
# when asked to maximise or resize.
# Usage: window.sh KORVALIS_BINARY EXPECTED_WIDTH EXPECTED_HEIGHT (client area, pixels)
set -euo pipefail
bin=$1 want_w=$2 want_h=$3
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
client_size() { xwininfo -id "$1" | awk '/^ +Width:/{w=$2} /^ +Height:/{h=$2} END{print w"x"h}'; }

cd "$work"
"$bin" --cd "$work" >"$work/out.log" 2>&1 &
pid=$!

win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || fail "no window named 'Korvalis - Hoofdmenu' ($(cat "$work/out.log"))"
echo "window $win: $(client_size "$win")"
[ "$(client_size "$win")" = "${want_w}x${want_h}" ] || fail "client area $(client_size "$win"), want ${want_w}x${want_h}"

# The face's last row and last column are painted: no row or column of the window is
# black from edge to edge (the faces have no black line).
sleep 1
import -window "$win" "$work/client.png"
for edge in "${want_w}x1+0+$((want_h - 1))" "1x${want_h}+$((want_w - 1))+0"; do
  mean=$(convert "$work/client.png" -crop "$edge" +repage -alpha off -format '%[fx:int(255*maxima)]' info:)
  [ "$mean" -gt 0 ] || fail "the window's edge $edge is black: the client area is larger than the face"
done

wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
sleep 1
[ "$(client_size "$win")" = "${want_w}x${want_h}" ] || fail "maximise changed the size to $(client_size "$win")"
if xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED; then fail "window stayed maximised"; fi

xdotool windowsize "$win" 400 300
sleep 1
[ "$(client_size "$win")" = "${want_w}x${want_h}" ] || fail "resize changed the size to $(client_size "$win")"

kill -0 "$pid" || fail "the program ended on its own"
kill "$pid"
echo "PASS"
