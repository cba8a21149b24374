#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sources.sh LAYER_SOURCES SOURCE_ROOT
#
# The folder is the library: holds what the build compiles (LAYER_SOURCES, written by
# cmake/LayerSources.cmake at configure time, one "TARGET TYPE FILE" a line) against the
# folders below src/. Fails, naming the file, when
#   - a layer's library (korvalis_model for src/model/ ...) compiles a file outside its folder,
#   - a file below src/ is compiled by another target than its folder's library (the one
#     exception: src/program/main.cpp, the program korvalis over korvalis_program),
#   - a source below src/ is compiled by no target at all,
#   - a folder below src/ has no library of its own.
set -u
list=${1:?usage: sources.sh LAYER_SOURCES SOURCE_ROOT}
root=$(cd "${2:?usage: sources.sh LAYER_SOURCES SOURCE_ROOT}" && pwd)
[[ -r $list ]] || { echo "$list: cannot be read (configure the build first)"; exit 2; }

failures=0
fail() { echo "$1"; failures=$((failures + 1)); }
declare -A compiled has_library
while read -r target type file; do
    [[ -n $target ]] || continue
    rel=${file#"$root"/}
    if [[ $target == korvalis_* && $type == *_LIBRARY && -d $root/src/${target#korvalis_} ]]; then
        layer=${target#korvalis_}
        has_library[$layer]=1
        [[ $rel == src/$layer/* ]] || fail "$rel: a source of $target, whose folder is src/$layer/"
    fi
    [[ $rel == src/* ]] || continue
    compiled[$rel]=1
    folder=${rel#src/} folder=${folder%%/*}
    if [[ $target == "korvalis_$folder" ]]; then continue; fi
    if [[ $target == korvalis && $type == EXECUTABLE && $rel == src/program/main.cpp ]]; then continue; fi
    fail "$rel: compiled by $target, but src/$folder/ is the library korvalis_$folder"
done <"$list"

while IFS= read -r file; do
    [[ -n ${compiled[$file]+x} ]] || fail "$file: compiled by no library (list it in its folder's CMakeLists.txt)"
done < <(cd "$root" && find src -type f -name '*.cpp' | sort)
for dir in "$root"/src/*/; do
    layer=$(basename "$dir")
    [[ -n ${has_library[$layer]+x} ]] || fail "src/$layer/: no library korvalis_$layer compiles it"
done

if ((failures > 0)); then
    echo "$failures fault(s): below src/, each folder is one library and the whole of it"
    exit 1
fi
echo "$(wc -l <"$list") sources: each folder below src/ is one library and the whole of it"
