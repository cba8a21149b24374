#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window: from the main menu into the search menu, type the
# name of a known item, open its detail menu and copy its e-mail address; the address
# must then be on the X clipboard, where any other program can paste it.
# Usage: email-to-clipboard.sh KORVALIS_BINARY COLLECTION_DIR TWIPS_PER_PIXEL RECORDER
set -euo pipefail
bin=$1 collection=$2 tpp=$3 recorder=$4
name=Molenmeester want=femke@example.net   # an item of the demo collection
work=$(mktemp -d)
log=$work/out.log
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# A desktop of its own, where ZIP archives open with the recording program, so the main
# menu has a ZIP program and does not offer the unpacking tool in a box.
mkdir -p "$work/bin" "$work/data-home/applications" "$work/data-dirs" "$work/config" "$work/config-dirs"
ln -s "$recorder" "$work/bin/korvalis_recorder"
ln -s /usr/share/mime "$work/data-dirs/mime"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=korvalis_recorder %%f\nMimeType=application/zip;\n' \
  >"$work/data-home/applications/korvalis-recorder.desktop"
printf '[Default Applications]\napplication/zip=korvalis-recorder.desktop\n' >"$work/config/mimeapps.list"
export XDG_DATA_HOME=$work/data-home XDG_DATA_DIRS=$work/data-dirs XDG_CONFIG_HOME=$work/config \
  XDG_CONFIG_DIRS=$work/config-dirs GIO_USE_VFS=local KORVALIS_RECORD=$work/record PATH="$work/bin:$PATH"

fail() { echo "FAIL: $*" >&2; echo "--- program output:" >&2; cat "$log" >&2; exit 1; }
# Centre of a control's design rectangle (twips), in pixels of the window.
click() {  # left top width height
  local x=$(( ($1 + $3 / 2) / tpp )) y=$(( ($2 + $4 / 2) / tpp ))
  xdotool mousemove --window "$win" "$x" "$y" sleep 0.2 click 1
}
wait_title() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$win")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is named '$(xdotool getwindowname "$win")', want '$1'"
}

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
