#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main menu's face in a real window, and a lit button: the screen shows the face
# pixel for pixel, and while the mouse is over a hot spot its button is the same
# rectangle of the highlighted copy. On a small screen the warning comes first and the
# forms are shifted up and left.
# Usage: skin.sh KORVALIS_BINARY CATALOG FACES_DIR TWIPS_PER_PIXEL SHIFT_X SHIFT_Y
#                 BACKGROUND_ID HIGHLIGHTED_ID WARNING(yes|no)
# TWIPS_PER_PIXEL is 15 / the scaling (7.5 at 200 %).
set -euo pipefail
bin=$1 catalog=$2 faces=$3 tpp=$4 shift_x=$5 shift_y=$6 bg=$7 hl=$8 warning=$9
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $* ($(cat "$work/out.log" 2>/dev/null))" >&2; exit 1; }

# Twips to device pixels, the nearest whole pixel (as the forms measure their controls).
px() { awk -v t="$1" -v p="$tpp" 'BEGIN { v = t / p; printf "%d", (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }'; }

# crop FILE X Y W H OUT
crop() { convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -alpha off "$6"; }
# Number of differing pixels between two images of the same size.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# The screen at the window: the rectangle (x y w h, device pixels of the form's face)
# as it is on screen now, cut out of a grab of the whole screen.
screen_rect() {
  import -window root "$work/screen.png"
  read -r ax ay < <(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  crop "$work/screen.png" $((ax + $1 + shift_x)) $((ay + $2 + shift_y)) "$3" "$4" "$5"
}
face_rect() { crop "$faces/$1.png" "$2" "$3" "$4" "$5" "$6"; }

mkdir "$work/cd"
cd "$work"
"$bin" --catalog "$catalog" --cd "$work/cd" >"$work/out.log" 2>&1 &
pid=$!

if [ "$warning" = yes ]; then
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Error$' | head -n1) \
    || fail "no warning box titled 'Error'"
  echo "warning box shown"
  for _ in $(seq 10); do
    xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 || break
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    sleep 0.3
    xdotool key Escape >/dev/null 2>&1 || true
    sleep 0.3
  done
  xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 && fail "the warning box does not go away"
fi
win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || fail "no window named 'Korvalis - Hoofdmenu'"
sleep 1

# The face where no button is lit: a block around the visual index and search buttons,
# above the crosses.
fx=$(px 1500) fy=$(px 1500) fw=$(px 3000) fh=$(px 1500)
screen_rect "$fx" "$fy" "$fw" "$fh" "$work/shown.png"
face_rect "$bg" "$fx" "$fy" "$fw" "$fh" "$work/face.png"
n=$(differing "$work/shown.png" "$work/face.png")
[ -n "${KORVALIS_KEEP_GRABS:-}" ] && cp "$work"/*.png "$KORVALIS_KEEP_GRABS"/
echo "face block ${fw}x${fh}+${fx}+${fy}: $n pixels differ from face $bg"
[ "$n" = 0 ] || fail "the screen does not show face $bg ($n pixels differ)"

# Hover VisuellerIndexAufrufen (1665 1920 555 600); VisuellerIndex (1635 1920 630 645) lights.
xdotool mousemove --window "$win" $(( $(px $((1665 + 277))) + shift_x )) $(( $(px $((1920 + 300))) + shift_y ))
sleep 0.8
hx=$(px 1635) hy=$(px 1920) hw=$(px 630) hh=$(px 645)
screen_rect "$hx" "$hy" "$hw" "$hh" "$work/lit.png"
face_rect "$hl" "$hx" "$hy" "$hw" "$hh" "$work/highlighted.png"
face_rect "$bg" "$hx" "$hy" "$hw" "$hh" "$work/unlit.png"
n=$(differing "$work/lit.png" "$work/highlighted.png")
echo "lit button ${hw}x${hh}+${hx}+${hy}: $n pixels differ from face $hl"
[ "$n" = 0 ] || fail "the lit button is not face $hl's ($n pixels differ)"
[ "$(differing "$work/highlighted.png" "$work/unlit.png")" != 0 ] || fail "faces $bg and $hl do not differ there"

kill -0 "$pid" || fail "the program ended on its own"
echo "PASS"
