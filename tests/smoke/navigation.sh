#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window: the main menu's round buttons lead to the other
# menus and back (the window name follows the menu in front), and the exit question,
# answered Yes ("Ja") in the real message box, ends the program.
# Usage: navigation.sh KORVALIS_BINARY CATALOG   (96 dpi: twips / 15 = pixels)
set -euo pipefail
bin=$1 catalog=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $* ($(cat "$work/out.log" 2>/dev/null))" >&2; exit 1; }

# The centre of a hot spot given in twips (left top width height), in window pixels.
centre() { echo $(( ($1 + $3 / 2) / 15 )) $(( ($2 + $4 / 2) / 15 )); }
click_hot_spot() {
  read -r x y < <(centre "$@")
  xdotool mousemove --window "$win" "$x" "$y"
  sleep 0.2
  xdotool click 1
}
expect_name() {
  for _ in $(seq 50); do
    [ "$(xdotool getwindowname "$win")" = "$1" ] && { echo "window name: $1"; return 0; }
    sleep 0.1
  done
  fail "window name '$(xdotool getwindowname "$win")', want '$1'"
}

# An empty folder as the only CD: no CD of the collection, so no offer of the tool.
mkdir "$work/cd"
cd "$work"
"$bin" --catalog "$catalog" --cd "$work/cd" >"$work/out.log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || fail "no window named 'Korvalis - Hoofdmenu'"
sleep 0.5

click_hot_spot 3105 7170 855 855   # main menu: SuchenMenuAufrufen
expect_name "Korvalis - Zoekmenu"
click_hot_spot 1005 7185 795 825   # search menu: HauptmenuAufrufen
expect_name "Korvalis - Hoofdmenu"
click_hot_spot 2055 7140 825 870   # main menu: VisuellerIndexButtomAufrufen
expect_name "Korvalis - Visuele index"
click_hot_spot 3135 7155 855 855   # visual index: SuchenMenuAufrufen
expect_name "Korvalis - Zoekmenu"
click_hot_spot 1005 7185 795 825   # search menu: HauptmenuAufrufen
expect_name "Korvalis - Hoofdmenu"

# The exit question, first answered No: the program goes on.
click_hot_spot 4200 7200 855 795   # main menu: EndeAufrufen
box=$(timeout 10 xdotool search --sync --name '^Wenst uw werkelijk het programma te verlaten \?$' | head -n1) \
  || fail "no exit question"
xdotool windowactivate --sync "$box" 2>/dev/null || true
sleep 0.3
xdotool key --window "$box" n
for _ in $(seq 30); do xdotool search --name '^Wenst uw werkelijk' >/dev/null 2>&1 || break; sleep 0.1; done
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "No ended the program"
expect_name "Korvalis - Hoofdmenu"

# ... then Yes: the program ends at once.
click_hot_spot 4200 7200 855 795
box=$(timeout 10 xdotool search --sync --name '^Wenst uw werkelijk het programma te verlaten \?$' | head -n1) \
  || fail "no exit question the second time"
xdotool windowactivate --sync "$box" 2>/dev/null || true
sleep 0.3
xdotool key --window "$box" j
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Ja did not end the program"
wait "$pid" && status=0 || status=$?
pid=
echo "ended with status $status"
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS"
