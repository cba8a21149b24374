#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real window, started from two CD images and nothing else: an ISO
# image of the demo collection's CD 1 (with the catalog in its root) and a BIN/CUE pair of
# CD 2, from a working directory without any of the collection. Both badges light as they
# do for folders; the visual index shows a page of screenshots read from the image; Installieren
# hands the ZIP program a real file whose bytes are the item's archive in the image.
# Usage: images.sh KORVALIS_BINARY CATALOG_TOOL COLLECTION_DIR TWIPS_PER_PIXEL RECORDER ISOTOBIN
set -euo pipefail
bin=$1 tool=$2 collection=$3 tpp=$4 recorder=$5 isotobin=$6
work=$(mktemp -d)
log=$work/out.log
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/window-test-lib.sh"
test_desktop "$work" "$recorder"
export XDG_CACHE_HOME=$work/cache

px() { echo $(( (2 * $1 + tpp) / (2 * tpp) )); }
grab() { import -window "$win" "$work/$1.png" || fail "cannot grab the window"; }
crop() {  # grab left top width height (twips)
  convert "$work/$1.png" -crop "$(px "$4")x$(px "$5")+$(px "$2")+$(px "$3")" +repage "$work/$1-$2.png"
  echo "$work/$1-$2.png"
}
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'; }
closer() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b + 0) }'; }

# The images, made as a disc is made of its files.
mkdir "$work/cd1" "$work/empty"
cp -r "$collection/CD1/." "$work/cd1/"
cp "$collection/Korvalis.mdb" "$work/cd1/"
genisoimage -quiet -J -R -o "$work/CD1.iso" "$work/cd1"
genisoimage -quiet -J -R -o "$work/CD2.iso" "$collection/CD2"
"$isotobin" "$work/CD2.iso" "$work/CD2.bin" "$work/CD2.cue"
rm "$work/CD2.iso"

start() {
  (cd "$work/empty" && exec "$bin" "$@") >"$log" 2>&1 &
  pid=$!
  win=$(timeout 20 xdotool search --sync --name '^Korvalis - Hoofdmenu$' | head -n1) || fail "no main menu window"
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  sleep 1.5  # the first CD check comes 50 ms after the load; the catalog loads meanwhile
}
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; }
# The two badges of the main menu (CD1_InDrive, CD2_InDrive).
badges=("9210 105 1095 1065" "8040 75 1155 1080")

# The badges as a disc pair in folders lights them, and as no disc leaves them.
start --catalog "$collection/Korvalis.mdb" --cd "$collection/CD1" --cd "$collection/CD2"
grab lit
stop
start --catalog "$collection/Korvalis.mdb" --cd "$work/no disc"
grab dark
stop

start "$work/CD1.iso" "$work/CD2.cue"
grab images
for b in 0 1; do
  read -r l t w h <<<"${badges[$b]}"
  lit=$(crop lit "$l" "$t" "$w" "$h") dark=$(crop dark "$l" "$t" "$w" "$h") seen=$(crop images "$l" "$t" "$w" "$h")
  closer "$(rmse "$seen" "$lit")" 0.02 || fail "badge $((b + 1)) is not lit"
  closer 0.02 "$(rmse "$lit" "$dark")" || fail "badge $((b + 1)) looks the same lit and dark"
done

# The visual index: its page of seven frames shows the first seven items' screenshots,
# read from the image, each frame its own item's picture and not its neighbour's.
mapfile -t items < <("$tool" query "$collection/Korvalis.mdb" "SELECT * FROM DatenbankCD1 ORDER BY CD, PRODUKT" |
  sed -n '1,7s/^{"Leitzahl":"\([^"]*\)".*/\1/p')
[ "${#items[@]}" -eq 7 ] || fail "the demo catalog has fewer than seven items"
frames=("1380 1590" "3480 1575" "5580 1560" "7695 1575" "3480 3090" "5580 3090" "7680 3090")  # Bild1Picture..7
click 1665 1920 555 600  # VisuellerIndexAufrufen
wait_title "Korvalis - Visuele index"
sleep 1.5
grab index
picture() { ls "$collection"/CD[12]/JPG/"$1".jpg 2>/dev/null | head -n1; }
for i in 0 1 2 3 4 5 6; do
  read -r l t <<<"${frames[$i]}"
  own=$(picture "${items[$i]}") other=$(picture "${items[$(( (i + 1) % 7 ))]}")
  [ -n "$own" ] && [ -n "$other" ] || fail "no screenshot in the collection for frame $((i + 1))"
  frame=$(crop index "$l" "$t" 1830 1365)
  convert "$own" -resize "$(px 1830)x$(px 1365)!" "$work/own-$i.png"
  convert "$other" -resize "$(px 1830)x$(px 1365)!" "$work/other-$i.png"
  near=$(rmse "$frame" "$work/own-$i.png") far=$(rmse "$frame" "$work/other-$i.png")
  closer "$near" 0.12 || fail "frame $((i + 1)) is $near away from ${items[$i]}.jpg"
  closer "$near" "$far" || fail "frame $((i + 1)) looks more like the next item's screenshot than ${items[$i]}.jpg"
done
first=${items[0]}

# Installieren: the ZIP program gets a real file with the archive's bytes.
click 1335 6390 1185 375
for _ in $(seq 50); do [ -s "$KORVALIS_RECORD" ] && break; sleep 0.1; done
[ -s "$KORVALIS_RECORD" ] || fail "the ZIP program was not started"
handed=$(sed -n 's/^arg //p' "$KORVALIS_RECORD" | head -n1)
case "$handed" in
  "$XDG_CACHE_HOME"/korvalis/*) ;;
  *) fail "the ZIP program got '$handed', not a copy in the cache" ;;
esac
cmp -s "$handed" "$collection/CD1/ZIPDAT/$first/$first.zip" || fail "'$handed' is not $first.zip's bytes"
# ... and the ZIP program read those bytes when it ran (the recorder writes down what it read).
read_then=$(sed -n 's/^bytes //p' "$KORVALIS_RECORD" | head -n1)
[ "$read_then" = "$(od -An -tx1 -v "$collection/CD1/ZIPDAT/$first/$first.zip" | tr -d ' \n')" ] ||
  fail "the ZIP program could not read $first.zip's bytes from '$handed'"
[ "$(stat -c %a "$XDG_CACHE_HOME/korvalis")" = 700 ] || fail "the cache folder is not private"
kill -0 "$pid" || fail "the program ended on its own"
echo "PASS: both badges lit from CD1.iso and CD2.cue, a page of seven screenshots in the visual index, $first.zip handed over"
