# SPDX-License-Identifier: GPL-3.0-or-later
# The checks that the installed tree and the unpacked package share. Sourced; gives the
# script a scratch folder $work, removed when it ends.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# check_programs KORVALIS KORVALIS_CATALOG VERSION DEMO_COLLECTION
# Run from the current directory, which is neither the build nor the source folder.
check_programs() {
  local korvalis=$1 catalog=$2 version=$3 demo=$4
  local out
  out=$("$korvalis" --version) || fail "$korvalis --version failed"
  [ "$out" = "korvalis $version" ] || fail "$korvalis --version says '$out', want 'korvalis $version'"
  out=$("$catalog" --help) || fail "$catalog --help failed"
  grep -q 'korvalis-catalog build' <<<"$out" || fail "$catalog --help does not show its usage: $out"

  # The program itself comes up on the demo collection with its faces and Qt's Dutch
  # buttons, found from here; it is still running when the timeout ends it.
  local status=0
  QT_QPA_PLATFORM=offscreen timeout 3 "$korvalis" --catalog "$demo/Korvalis.mdb" \
    --cd "$demo/CD1" --cd "$demo/CD2" >"$work/run.log" 2>&1 || status=$?
  [ "$status" -eq 124 ] || fail "$korvalis ended by itself with status $status: $(cat "$work/run.log")"
  # its own complaints (a missing translation, a catalog it cannot read) start with its name
  if grep -q '^korvalis:' "$work/run.log"; then fail "$korvalis complained: $(cat "$work/run.log")"; fi
}

# check_print_module KORVALIS MODULES_FROM_PROGRAM
# The print module lies where the installed program looks for it (MODULES_FROM_PROGRAM,
# the way from the program's folder to the module's), and the dynamic loader loads it
# with all it needs and finds its one function.
check_print_module() {
  local korvalis=$1 modules=$2
  local module
  module=$(realpath -m "$(dirname "$korvalis")/$modules/korvalis-print.so")
  [ -f "$module" ] || fail "no print module at $module, where $korvalis looks for it"
  python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1]).korvalisPrinters' "$module" 2>"$work/module.err" \
    || fail "the print module $module does not load: $(cat "$work/module.err")"
}

# check_desktop_files ROOT GAMES_DIR VERSION SOURCE_DIR
# ROOT is the prefix (…/usr for the package) that holds share/.
check_desktop_files() {
  local root=$1 games=$2 version=$3 source=$4
  local share=$root/share out

  # the menu entry: valid without a single remark, Dutch beside English, and its
  # command and icon are the installed ones
  local desktop=$share/applications/korvalis.desktop
  [ -f "$desktop" ] || fail "no $desktop"
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
  local key
  for key in 'Name' 'Name\[nl\]' 'GenericName' 'GenericName\[nl\]' 'Comment' 'Comment\[nl\]' \
             'Keywords' 'Keywords\[nl\]' 'Categories'; do
    grep -q "^$key=." "$desktop" || fail "$desktop has no ${key//\\/}"
  done
  grep -q '^Categories=.*Game;' "$desktop" || fail "$desktop is not in the Game category"
  local exec icon
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$games/$exec" ] || fail "Exec=$exec is not the installed $games/$exec"
  icon=$(sed -n 's/^Icon=//p' "$desktop")

  # the icons, each of the size its folder says, and the SVG drawn like the painted one
  local size w
  for size in 16 22 24 32 48 64 128 256; do
    local png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no $png"
    w=$(identify -format '%wx%h' "$png")
    [ "$w" = "${size}x${size}" ] || fail "$png is $w"
  done
  local svg=$share/icons/hicolor/scalable/apps/$icon.svg
  [ -f "$svg" ] || fail "no $svg"
  rsvg-convert -w 256 -h 256 "$svg" -o "$work/svg.png" || fail "$svg does not render"
  # RMSE, normalised to 0..1: the two drawings may differ only in their antialiasing
  out=$(compare -metric RMSE "$work/svg.png" "$share/icons/hicolor/256x256/apps/$icon.png" null: 2>&1 || true)
  awk -v m="$out" 'BEGIN { split(m, a, /[()]/); exit !(a[2] + 0 < 0.02) }' \
    || fail "the SVG icon differs from the painted one: RMSE $out"

  # the metainfo: valid, this version released, pointing at this menu entry and icon
  local metainfo=$share/metainfo/io.github.korvalis.Korvalis.metainfo.xml
  [ -f "$metainfo" ] || fail "no $metainfo"
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "$metainfo has no release $version"
  grep -q '<launchable type="desktop-id">korvalis.desktop</launchable>' "$metainfo" \
    || fail "$metainfo does not launch korvalis.desktop"
  grep -q "<icon type=\"stock\">$icon</icon>" "$metainfo" || fail "$metainfo names another icon than $icon"
  # its screenshots are the pictures in the repository, of the size it says
  local shot
  for shot in $(sed -n 's|.*/main/\(data/screenshots/[^<]*\)</image>.*|\1|p' "$metainfo"); do
    [ -f "$source/$shot" ] || fail "$metainfo shows $shot, which is not in the repository"
    [ "$(identify -format '%wx%h' "$source/$shot")" = 720x540 ] || fail "$shot is not 720x540"
  done

  # the man pages: shown by man without a warning, each carrying every option that the
  # program's --help lists
  local page program
  for page in "$share/man/man6/korvalis.6.gz:$games/korvalis" "$share/man/man1/korvalis-catalog.1.gz:$root/bin/korvalis-catalog"; do
    program=${page#*:} page=${page%%:*}
    [ -f "$page" ] || fail "no $page"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/page.err" \
      || fail "man -l $page failed: $(cat "$work/page.err")"
    [ ! -s "$work/page.err" ] || fail "man -l $page warns: $(cat "$work/page.err")"
    grep -q "$version" "$work/page.txt" || fail "$page does not carry the version $version"
    local option
    for option in $("$program" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
      grep -q -- "$option" "$work/page.txt" || fail "$page lacks $option, which $program --help shows"
    done
    # the example lines of --help (JSON objects on lines of their own) stay lines of their own
    sed 's/^ *//; s/ *$//; s/  */ /g' "$work/page.txt" >"$work/page-lines.txt"
    local example
    while IFS= read -r example; do
      grep -qxF -- "$example" "$work/page-lines.txt" || fail "$page runs the example line '$example' into a paragraph"
    done < <("$program" --help | sed -n 's/^ *\({.*}\) *$/\1/p' | sed 's/  */ /g')
  done
  # korvalis(6) says the summary once, in NAME: the one under the usage line of --help is left out
  local summary
  summary=$("$games/korvalis" --help | sed -n 2p)
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$share/man/man6/korvalis.6.gz" 2>/dev/null | sed 's/  */ /g' >"$work/page.txt"
  ! grep -qF -- "$summary" "$work/page.txt" || fail "korvalis(6) repeats the summary of --help: $summary"

  # the documents: the machine-readable copyright and the changelog of this version
  local doc=$share/doc/korvalis
  head -n1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "$doc/copyright is not machine-readable"
  grep -q '^License: GPL-3.0-or-later' "$doc/copyright" || fail "$doc/copyright does not say GPL-3.0-or-later"
  zcat "$doc/changelog.gz" | head -n1 | grep -q "^korvalis ($version)" || fail "$doc/changelog.gz does not start with $version"
}
