#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install into a fresh prefix, then everything from there: the installed programs
# run from another working directory, and every file the desktop reads is in its place
# and valid (menu entry, icons, metainfo, man pages, documents).
# Usage: prefix.sh BUILD_DIR SOURCE_DIR VERSION DEMO_COLLECTION MODULES_FROM_PROGRAM
set -euo pipefail
build=$1 source=$2 version=$3 demo=$4 modules=$5
. "$(dirname "$0")/checks.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }

mkdir "$work/elsewhere"
cd "$work/elsewhere"
check_programs "$prefix/games/korvalis" "$prefix/bin/korvalis-catalog" "$version" "$demo"
check_print_module "$prefix/games/korvalis" "$modules"
check_desktop_files "$prefix" "$prefix/games" "$version" "$source"
echo PASS
