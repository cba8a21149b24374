#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window: from the main menu into the search menu, type the
# name of a known item, open its detail menu and copy its e-mail address; the address
# must then be on the X clipboard, where any other program can paste it.
# Usage: email-clipboard.sh KORVALIS_BINARY COLLECTION_DIR TWIPS_PER_PIXEL RECORDER
set -euo pipefail
bin=$1 collection=$2 tpp=$3 recorder=$4
name=Molenmeester want=femke@example.net   # an item of the demo collection
work=$(mktemp -d)
log=$work/out.log
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../../smoke/window-test-lib.sh"
test_desktop "$work" "$recorder"

cd "$collection"
"$bin" --cd "$collection/CD1" --cd "$collection/CD2" >"$log" 2>&1 &
pid=$!
win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) || fail "no main menu window"
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5

if before=$(timeout 2 xclip -o -selection clipboard 2>/dev/null); then
  [ "$before" != "$want" ] || fail "the address is on the clipboard before the copy"
fi

click 1680 2760 600 555      # main menu: Suchen_Menu
wait_title "Korvalis - Zoekmenu"
click 1485 1935 3300 270     # search menu: the program-name box Text2
xdotool type --delay 50 "$name"
sleep 1
click 8040 6360 1575 360     # search menu: DetailAufrufen
wait_title "Korvalis - Detailmenu"
sleep 0.5
click 4680 2760 495 495      # detail menu: EmailClipboardAufrufen

got=
for _ in $(seq 50); do
  got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
  [ "$got" = "$want" ] && break
  sleep 0.1
done
[ "$got" = "$want" ] || fail "the clipboard holds '$got', want '$want'"
kill -0 "$pid" || fail "the program ended on its own"
echo "PASS: $name's address $want is on the clipboard"
