#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# planted.sh SOURCE_ROOT
#
# The layer checks on copies of the sources with faults planted in them: each must fail
# its check with a line that names the file. The include check (check.sh) reads the copy;
# the source check (sources.sh) reads what a real configure of the copy says the build
# compiles. The real tree is never touched.
set -eu
root=$(cd "${1:?usage: planted.sh SOURCE_ROOT}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
    rm -rf "$work/tree" && mkdir "$work/tree"
    # The files of the checkout, committed or not (no build folders).
    (cd "$root" && { git ls-files -z --cached --others --exclude-standard 2>/dev/null ||
        find . \( -path ./build -o -path './build-*' \) -prune -o -type f -print0; }) |
        (cd "$root" && while IFS= read -r -d '' f; do [[ -f $f ]] && printf '%s\0' "$f"; done) |
        (cd "$root" && xargs -0 cp --parents -t "$work/tree")
}

expect_failure() {  # expect_failure WHAT EXPECTED-LINE COMMAND...
    local what=$1 line=$2 out status=0
    shift 2
    out=$("$@" 2>&1) || status=$?
    if ((status != 1)); then echo "FAIL ($what): the check ended with $status"; echo "$out"; exit 1; fi
    if ! grep -qxF -- "$line" <<<"$out"; then echo "FAIL ($what): no line '$line' in:"; echo "$out"; exit 1; fi
    echo "ok ($what): $line"
}
includes() { "$here/check.sh" "$work/tree"; }
sources() {
    cmake -S "$work/tree" -B "$work/build" -G Ninja -DKORVALIS_BUILD_TESTS=OFF -DKORVALIS_BUILD_BENCH=OFF \
        >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; return 2; }
    "$here/sources.sh" "$work/build/layer-sources.txt" "$work/tree"
}

# The copy as it is passes both.
fresh_copy
includes >/dev/null || { echo "FAIL: the unchanged copy fails the include check"; includes; exit 1; }
sources >/dev/null || { echo "FAIL: the unchanged copy fails the source check"; sources; exit 1; }

# The catalog reaching up to a menu.
echo '#include "menus/detail/Form3.h"' >>"$work/tree/src/model/catalog/Item.h"
expect_failure "model includes a menu" \
    'src/model/catalog/Item.h (model): includes "menus/detail/Form3.h" (menus): runs upward' includes

# A menu form reaching its widgets instead of its view's seam.
fresh_copy
echo '#include "widgets/TextBox.h"' >>"$work/tree/src/menus/search/Form1.cpp"
expect_failure "a menu includes a widget" \
    'src/menus/search/Form1.cpp (menus): includes "widgets/TextBox.h" (widgets): runs upward' includes

# The form engine reaching a widget by a name next to the file.
fresh_copy
echo '#include "../widgets/TextBox.h"' >>"$work/tree/src/toolkit/FormEngine.cpp"
expect_failure "toolkit includes a widget by a relative name" \
    'src/toolkit/FormEngine.cpp (toolkit): includes "../widgets/TextBox.h" (widgets): runs upward' includes

# A library reaching a tool.
fresh_copy
echo '#include "tools/catalog/MdbWriter.h"' >>"$work/tree/src/model/catalog/Catalog.cpp"
expect_failure "a library includes a tool" \
    'src/model/catalog/Catalog.cpp: includes "tools/catalog/MdbWriter.h", which lies outside src/' includes

# Two folders of one layer that include each other round a circle.
fresh_copy
echo '#include "services/ProgramStart.h"' >>"$work/tree/src/services/cd/CdLookup.cpp"
echo '#include "services/cd/CdPath.h"' >>"$work/tree/src/services/ProgramStart.cpp"
expect_failure "folders in a circle" \
    'src/services/cd/ and src/services/ include each other round a circle: src/services/cd/CdLookup.cpp includes "services/ProgramStart.h"' \
    includes

# A folder below src/ that is no layer.
fresh_copy
mkdir "$work/tree/src/extras" && echo '#pragma once' >"$work/tree/src/extras/Extra.h"
expect_failure "a folder that is no layer" 'src/extras/: not a layer (model services toolkit menus widgets program)' includes

# A source of the menus' folder listed in the widgets' library.
fresh_copy
echo 'int planted() { return 1; }' >"$work/tree/src/menus/Planted.cpp"
echo 'target_sources(korvalis_widgets PRIVATE ${PROJECT_SOURCE_DIR}/src/menus/Planted.cpp)' \
    >>"$work/tree/src/widgets/CMakeLists.txt"
expect_failure "a source listed in the wrong library" \
    'src/menus/Planted.cpp: a source of korvalis_widgets, whose folder is src/widgets/' sources

# A tool's source planted in the services' folder.
fresh_copy
echo 'int plantedTool() { return 1; }' >"$work/tree/src/services/PlantedTool.cpp"
echo 'target_sources(korvalis-catalog PRIVATE ${PROJECT_SOURCE_DIR}/src/services/PlantedTool.cpp)' \
    >>"$work/tree/tools/CMakeLists.txt"
expect_failure "a tool's source in a layer's folder" \
    'src/services/PlantedTool.cpp: compiled by korvalis-catalog, but src/services/ is the library korvalis_services' \
    sources

# A source that no library compiles.
fresh_copy
echo 'int forgotten() { return 1; }' >"$work/tree/src/toolkit/Forgotten.cpp"
expect_failure "a source compiled by nothing" \
    'src/toolkit/Forgotten.cpp: compiled by no library (list it in its folder'\''s CMakeLists.txt)' sources
