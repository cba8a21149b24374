#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check.sh SOURCE_ROOT
#
# The include order of the program's layers. A source's layer is the first folder of its
# path below src/ (src/menus/search/Form1.cpp is of menus); the layers, bottom up, are
# model < services < toolkit < menus < widgets < program. Reads every #include "..." below
# src/ and fails, naming the file and the include, when an include runs upward or leaves
# src/ (a library includes no tool or test). Last, the folders below src/ (services/cd,
# menus/search ...) must not include each other round a circle, even within one layer; the
# program's files, above everything, are left out of that.
set -u
root=${1:?usage: check.sh SOURCE_ROOT}
layers=(model services toolkit menus widgets program)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

cd "$root/src" || exit 2
failures=0
for dir in */; do
    dir=${dir%/}
    if [[ -z ${rank[$dir]+x} ]]; then
        echo "src/$dir/: not a layer (${layers[*]})"
        failures=$((failures + 1))
    fi
done

declare -A folder_edge
mapfile -t files < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort)
for file in "${files[@]}"; do
    from=${file%%/*}
    [[ -n ${rank[$from]+x} ]] || continue  # reported above
    dir=$(dirname "$file")
    while IFS= read -r line; do
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        name=${BASH_REMATCH[1]}
        # Resolved as the compiler does: next to the file first, then from src/.
        if [[ -f $dir/$name ]]; then target=$(realpath -m --relative-to=. "$dir/$name")
        elif [[ -f $name ]]; then target=$name
        elif [[ -f ../$name && $name == */* ]]; then
            echo "src/$file: includes \"$name\", which lies outside src/"
            failures=$((failures + 1))
            continue
        else continue  # generated (moc, resources) or a system header
        fi
        to=${target%%/*}
        if [[ $target == ../* || -z ${rank[$to]+x} ]]; then
            echo "src/$file: includes \"$name\", which lies outside the layers"
            failures=$((failures + 1))
        elif ((rank[$to] > rank[$from])); then
            echo "src/$file ($from): includes \"$name\" ($to): runs upward"
            failures=$((failures + 1))
        else
            from_folder=$dir to_folder=$(dirname "$target")
            if [[ $from != program && $from_folder != "$to_folder" &&
                  -z ${folder_edge["$from_folder $to_folder"]+x} ]]; then
                folder_edge["$from_folder $to_folder"]="src/$file includes \"$name\""
            fi
        fi
    done <"$file"
done

reaches() {  # reaches FROM TO: whether folder FROM includes TO, directly or through others
    local -A seen=([$1]=1)
    local queue=("$1") at edge
    while ((${#queue[@]} > 0)); do
        at=${queue[0]} queue=("${queue[@]:1}")
        for edge in "${!folder_edge[@]}"; do
            [[ ${edge%% *} == "$at" ]] || continue
            [[ ${edge#* } == "$2" ]] && return 0
            [[ -n ${seen[${edge#* }]+x} ]] && continue
            seen[${edge#* }]=1 queue+=("${edge#* }")
        done
    done
    return 1
}
for edge in $(printf '%s\n' "${!folder_edge[@]}" | tr ' ' ':' | sort); do
    from_folder=${edge%%:*} to_folder=${edge#*:}
    if reaches "$to_folder" "$from_folder"; then
        echo "src/$from_folder/ and src/$to_folder/ include each other round a circle: ${folder_edge["$from_folder $to_folder"]}"
        failures=$((failures + 1))
    fi
done

if ((failures > 0)); then
    echo "$failures fault(s) against the layer order ($(sed "s/ / < /g" <<<"${layers[*]}"))"
    exit 1
fi
echo "${#files[@]} files, every include runs downward or within its layer"
