#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# At a scaling that is no whole number of device pixels per logical pixel (Xft.dpi 127 or
# 129, QT_SCALE_FACTOR=1.33, about 133 %), the main menu's window is exactly as large as
# the face the program paints at that scaling, and its last pixel column and row on the
# screen are the face's, not black. The face painter paints the same face to compare.
# Run inside with-x.sh; QT_SCALE_FACTOR, when set, reaches the program.
# Usage: edges.sh KORVALIS FACEPAINTER CATALOG RATIO
set -euo pipefail
bin=$1 painter=$2 catalog=$3 ratio=$4
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $* ($(cat "$work/out.log" 2>/dev/null))" >&2; exit 1; }
background=14  # the main menu's face in the normal set

env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR= "$painter" "$work/faces" --scale "$ratio" >/dev/null
face=$work/faces/$background.png
read -r fw fh < <(identify -format '%w %h\n' "$face")

mkdir "$work/cd"
cd "$work"
"$bin" --catalog "$catalog" --cd "$work/cd" >"$work/out.log" 2>&1 &
pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || fail "no window named 'Korvalis - Hoofdmenu'"
sleep 1
read -r ax ay ww wh < <(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
echo "ratio $ratio: window ${ww}x$wh, face ${fw}x$fh"
[ "$ww" = "$fw" ] && [ "$wh" = "$fh" ] || fail "the window is ${ww}x$wh, the face ${fw}x$fh"

import -window root "$work/screen.png"
# edge NAME X Y W H: that strip of the window on the screen against the same of the face.
edge() {
  convert "$work/screen.png" -crop "${4}x${5}+$((ax + $2))+$((ay + $3))" +repage -alpha off "$work/shown.png"
  convert "$face" -crop "${4}x${5}+$2+$3" +repage -alpha off "$work/painted.png"
  local n
  n=$(compare -metric AE "$work/shown.png" "$work/painted.png" null: 2>&1 || true)
  local black
  black=$(convert "$work/shown.png" -fill white +opaque black -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)
  echo "$1: $n pixels differ from the face, $black black"
  [ "$n" = 0 ] || fail "the window's $1 is not the face's ($n pixels differ, $black black)"
}
edge "last column" $((fw - 1)) 0 1 "$fh"
edge "last row" 0 $((fh - 1)) "$fw" 1
kill -0 "$pid" || fail "the program ended on its own"
echo PASS
