#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as CPack builds it from this build: its name, its control fields,
# its files (the same checks as the installed tree), the unpacked programs running, and
# lintian without an error or a warning.
# Usage: deb.sh BUILD_DIR SOURCE_DIR VERSION DEMO_COLLECTION MODULES_FROM_PROGRAM
set -euo pipefail
build=$1 source=$2 version=$3 demo=$4 modules=$5
. "$(dirname "$0")/checks.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/out/korvalis_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvalis ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), want $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
field Maintainer | grep -q '^Korvalis project <' || fail "Maintainer: $(field Maintainer)"
depends=$(field Depends)
# the runtime packages of the libraries it links (found by dpkg-shlibdeps), and what it
# needs without linking it
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libmdb3 libglib2.0-0 libc6 \
               qt6-wayland qt6-translations-l10n fonts-liberation2 fonts-dejavu-core libsdl2-2.0-0 libdeflate0; do
  grep -Eq "(^|, )$package( \(|,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
check_programs "$work/root/usr/games/korvalis" "$work/root/usr/bin/korvalis-catalog" "$version" "$demo"
check_print_module "$work/root/usr/games/korvalis" "$modules"
check_desktop_files "$work/root/usr" "$work/root/usr/games" "$version" "$source"

# lintian as root says so on stderr; its findings come on stdout
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" \
  || fail "lintian: $(cat "$work/lintian.txt" "$work/lintian.err")"
cat "$work/lintian.txt"
echo PASS
