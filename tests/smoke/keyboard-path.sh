#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window, by the keyboard alone: Tab Tab Enter on the main
# menu opens the search menu, a name typed into the search box and Enter open that item's
# detail menu at once, Escape returns to the search menu and once more to the main menu,
# where Escape asks the exit question.
# Usage: keyboard-path.sh KORVALIS_BINARY CATALOG
set -euo pipefail
bin=$1 catalog=$2
work=$(mktemp -d)
log=$work/out.log
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../smoke/window-test-lib.sh"
keys() { xdotool key --delay 120 "$@"; sleep 0.3; }

mkdir "$work/cd"
cd "$work"
"$bin" --catalog "$catalog" --cd "$work/cd" >"$log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) \
  || fail "no window named 'Korvalis - Hoofdmenu'"
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5

keys Tab Tab Return                  # main menu: Suchen_Menu
wait_title "Korvalis - Zoekmenu"
xdotool type --delay 80 "Molenmeester"
sleep 0.3
keys Return                          # the detail of the item typed, without a wait
wait_title "Korvalis - Detailmenu"
keys Escape                          # back
wait_title "Korvalis - Zoekmenu"
keys Escape
wait_title "Korvalis - Hoofdmenu"
keys Escape                          # the exit question
xdotool search --sync --name '^Wenst uw werkelijk het programma te verlaten \?$' >/dev/null 2>&1 \
  || fail "Escape on the main menu asks no exit question"
echo "exit question asked"
kill -0 "$pid" || fail "the program ended on its own"
echo "PASS"
