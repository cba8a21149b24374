#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window while its catalog is still being read: the search
# menu opened meanwhile waits; closing the window from its title bar asks the exit
# question at once, and No lets the program go on; a name typed meanwhile reaches the
# name box once the rows are there. The reader is held back until the test lets it go.
# Usage: catalog-loading.sh KORVALIS_BINARY CATALOG_READER CATALOG   (96 dpi)
set -euo pipefail
bin=$1 reader=$2 catalog=$3
work=$(mktemp -d)
log=$work/out.log
pid=
trap 'touch "$work/go"; [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

tpp=15
. "$(dirname "$0")/window-test-lib.sh"
exit_box='^Wenst uw werkelijk het programma te verlaten \?$'

# The reader starts once $work/go is there. The program gives a catalog of this size
# several seconds before it calls the read failed, far more than the steps below take.
printf '#!/bin/sh\nwhile [ ! -e "%s/go" ]; do sleep 0.05; done\nexec "%s" "$@"\n' "$work" "$reader" >"$work/reader"
chmod +x "$work/reader"
mkdir "$work/cd"
cd "$work"
KORVALIS_CATALOG_READER=$work/reader "$bin" --catalog "$catalog" --cd "$work/cd" >"$log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || fail "no window named 'Korvalis - Hoofdmenu'"
sleep 0.5

click 1680 2760 600 555   # main menu: Suchen_Menu; the search menu waits for the catalog
sleep 0.5
[ "$(xdotool getwindowname "$win")" = "Korvalis - Hoofdmenu" ] || fail "the search menu did not wait for the catalog"
xdotool type --delay 80 "Mol"

wmctrl -i -c "$win"       # the title bar's close, through the window manager
box=$(timeout 5 xdotool search --sync --name "$exit_box" | head -n1) \
  || fail "closing the window while the search menu waits for the catalog asks no exit question"
xdotool windowactivate --sync "$box" 2>/dev/null || true
sleep 0.3
xdotool key --window "$box" n
for _ in $(seq 30); do xdotool search --name "$exit_box" >/dev/null 2>&1 || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null || fail "No ended the program"

touch "$work/go"
wait_title "Korvalis - Zoekmenu"
grep -q 'kan niet worden gelezen' "$log" && fail "the catalog was not read"
# The name typed ahead is in the name box Text2 (1485, 1935, 3300, 270): yellow letters
# on black, more of them than the text cursor alone has.
sleep 1
import -window "$win" "$work/search.png"
yellow=$(convert "$work/search.png" -crop "$((3300 / tpp))x$((270 / tpp))+$((1485 / tpp))+$((1935 / tpp))" +repage \
  -fx '(r > 0.6 && g > 0.6 && b < 0.4) ? 1 : 0' -format '%[fx:int(mean * w * h)]' info:)
[ "$yellow" -gt 40 ] || fail "the name typed while the catalog was read is not in the name box ($yellow yellow pixels)"
kill -0 "$pid" || fail "the program ended on its own"
echo "PASS"
