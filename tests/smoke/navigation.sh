#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window: the main menu's round buttons lead to the other
# menus and back (the window name follows the menu in front), and the exit question,
# answered Yes ("Ja") in the real message box, ends the program.
# Usage: navigation.sh KORVALIS_BINARY CATALOG   (96 dpi: twips / 15 = pixels)
set -euo pipefail
bin=$1 catalog=$2
work=$(mktemp -d)
log=$work/out.log
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

tpp=15
. "$(dirname "$0")/window-test-lib.sh"

# An empty folder as the only CD: no CD of the collection, so no offer of the tool.
mkdir "$work/cd"
cd "$work"
"$bin" --catalog "$catalog" --cd "$work/cd" >"$log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || fail "no window named 'Korvalis - Hoofdmenu'"
sleep 0.5

click 3105 7170 855 855   # main menu: SuchenMenuAufrufen
wait_title "Korvalis - Zoekmenu"
click 1005 7185 795 825   # search menu: HauptmenuAufrufen
wait_title "Korvalis - Hoofdmenu"
click 2055 7140 825 870   # main menu: VisuellerIndexButtomAufrufen
wait_title "Korvalis - Visuele index"
click 3135 7155 855 855   # visual index: SuchenMenuAufrufen
wait_title "Korvalis - Zoekmenu"
click 1005 7185 795 825   # search menu: HauptmenuAufrufen
wait_title "Korvalis - Hoofdmenu"

# The exit question, first answered No: the program goes on.
click 4200 7200 855 795   # main menu: EndeAufrufen
box=$(timeout 10 xdotool search --sync --name '^Wenst uw werkelijk het programma te verlaten \?$' | head -n1) \
  || fail "no exit question"
xdotool windowactivate --sync "$box" 2>/dev/null || true
sleep 0.3
xdotool key --window "$box" n
for _ in $(seq 30); do xdotool search --name '^Wenst uw werkelijk' >/dev/null 2>&1 || break; sleep 0.1; done
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "No ended the program"
wait_title "Korvalis - Hoofdmenu"

# ... then Yes: the program ends at once.
click 4200 7200 855 795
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
