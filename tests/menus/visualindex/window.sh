#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window on the demo collection: from the main menu into the
# visual index; the first page shows the screenshots of the list's first seven items
# (each frame's pixels compared with its file scaled to the frame); a turn of the wheel
# over the grid pages on; a double click on a picture opens the detail menu of that item
# (its screenshot is the one the detail menu shows).
# Usage: window.sh KORVALIS_BINARY CATALOG_TOOL COLLECTION_DIR TWIPS_PER_PIXEL RECORDER
set -euo pipefail
bin=$1 tool=$2 collection=$3 tpp=$4 recorder=$5
work=$(mktemp -d)
log=$work/out.log
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../../smoke/window-test-lib.sh"
test_desktop "$work" "$recorder"

# Twips to device pixels, each value rounded on its own as the forms do.
px() { echo $(( (2 * $1 + tpp) / (2 * tpp) )); }
# The frames' picture rectangles (twips): left top width height.
frames=("1380 1590 1830 1365" "3480 1575 1830 1365" "5580 1560 1830 1365" "7695 1575 1830 1365"
        "3480 3090 1830 1365" "5580 3090 1830 1365" "7680 3090 1830 1365")

# The list the visual index starts with, in its order.
mapfile -t items < <("$tool" query "$collection/Korvalis.mdb" "SELECT * FROM DatenbankCD1 ORDER BY CD, PRODUKT" |
  sed -n 's/^{"Leitzahl":"\([^"]*\)".*/\1/p')
[ "${#items[@]}" -ge 14 ] || fail "the demo catalog lists ${#items[@]} items"

grab() { import -window "$win" "$work/$1.png" || fail "cannot grab the window"; }
# The region of a grab, and a file scaled to a region's size (each made once).
region() {  # grab left top width height (twips)
  local out="$work/$1-$2-$3.png"
  [ -e "$out" ] || convert "$work/$1.png" -crop "$(px "$4")x$(px "$5")+$(px "$2")+$(px "$3")" +repage "$out"
  echo "$out"
}
scaled() {  # file width height (twips)
  local out
  out="$work/scaled${1//\//_}-$2-$3.png"
  [ -e "$out" ] || convert "$1" -resize "$(px "$2")x$(px "$3")!" "$out"
  echo "$out"
}
# RMSE (0..1) between the region of a grab and a file scaled to the region's size.
distance() {  # grab file left top width height (twips)
  local a b
  a=$(region "$1" "$3" "$4" "$5" "$6") b=$(scaled "$2" "$5" "$6")
  { compare -metric RMSE "$a" "$b" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}
closer() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b + 0) }'; }
screenshot() { echo "$collection/CD1/JPG/$1.jpg"; }

# Frame i shows item first+i-1: closer to that file than to any other of the page.
check_page() {  # grab first
  local i j own other
  for i in 0 1 2 3 4 5 6; do
    own=$(distance "$1" "$(screenshot "${items[$2 + i]}")" ${frames[$i]})
    [ -n "$own" ] || fail "$1: no measure for frame $((i + 1))"
    closer "$own" 0.12 || fail "$1: frame $((i + 1)) is $own away from ${items[$2 + i]}.jpg"
    for j in 0 1 2 3 4 5 6; do
      [ "$j" = "$i" ] && continue
      other=$(distance "$1" "$(screenshot "${items[$2 + j]}")" ${frames[$i]})
      closer "$own" "$other" || fail "$1: frame $((i + 1)) looks more like ${items[$2 + j]}.jpg than ${items[$2 + i]}.jpg"
    done
  done
}

cd "$collection"
"$bin" --cd "$collection/CD1" --cd "$collection/CD2" >"$log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) || fail "no main menu window"
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5

click 1665 1920 555 600      # main menu: VisuellerIndexAufrufen
wait_title "Korvalis - Visuele index"
sleep 1.5                    # the first page is built 100 ms after the load
grab page1
check_page page1 0

# One turn of the wheel over the grid: three rows on.
xdotool mousemove --window "$win" "$(px 7000)" "$(px 5400)" sleep 0.2 click 5
sleep 1
grab page2
check_page page2 3

# Double click on picture 4, then the detail menu one second later.
read -r l t w h <<<"${frames[3]}"
xdotool mousemove --window "$win" "$(px $((l + w / 2)))" "$(px $((t + h / 2)))" sleep 0.3 click --repeat 2 --delay 80 1
wait_title "Korvalis - Detailmenu"
sleep 0.5
grab detail
picked=${items[3 + 3]}
d=$(distance detail "$collection/CD1/ZIPDAT/$picked/$picked.jpg" 1500 4020 2775 2085)
closer "$d" 0.12 || fail "the detail menu's screenshot is $d away from $picked's"
other=$(distance detail "$(screenshot "${items[3]}")" 1500 4020 2775 2085)
closer "$d" "$other" || fail "the detail menu shows ${items[3]}, not $picked"
kill -0 "$pid" || fail "the program ended on its own"
echo "PASS: pages of ${items[0]} and ${items[3]}, detail menu of $picked"
