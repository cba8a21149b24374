#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check.sh SOURCE_ROOT
#
# Reads every #include "..." of the program's sources, maps the including file and the
# included file to their layers (layer-map.txt, first matching pattern wins) and fails,
# naming the file and the include, when an include runs upward: a layer may include its
# own layer and those below it, never one above. A source file that no pattern maps fails
# too, so that every new file is given its place. Last, the top folders (cd/, shell/, platform/ with its subfolders ...)
# must not include each other round a circle, even within one layer; the program's files,
# above everything, may sit in any folder and are left out of that.
set -u
root=${1:?usage: check.sh SOURCE_ROOT}
here=$(cd "$(dirname "$0")" && pwd)
map=${LAYER_MAP:-$here/layer-map.txt}

layers=(model services toolkit menus widgets program)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

patterns=() pattern_layers=() folders=()
while read -r first second; do
    [[ -z $first || $first == \#* ]] && continue
    if [[ $first == folders: ]]; then
        read -r -a folders <<<"$second"
        continue
    fi
    [[ -n ${rank[$first]+x} ]] || { echo "$map: unknown layer '$first'" >&2; exit 2; }
    pattern_layers+=("$first") patterns+=("$second")
done <"$map"

layer_of() {
    local i
    for i in "${!patterns[@]}"; do
        # shellcheck disable=SC2053  # the pattern is a glob on purpose
        if [[ $1 == ${patterns[$i]} ]]; then echo "${pattern_layers[$i]}"; return; fi
    done
}

declare -A folder_edge

failures=0
cd "$root" || exit 2
mapfile -t files < <(for f in "${folders[@]}"; do
    if [[ -d $f ]]; then find "$f" -type f \( -name '*.h' -o -name '*.cpp' \); elif [[ -f $f ]]; then echo "$f"; fi
done | sort)

for file in "${files[@]}"; do
    from=$(layer_of "$file")
    if [[ -z $from ]]; then
        echo "$file: no layer (add it to $(basename "$map"))"
        failures=$((failures + 1))
        continue
    fi
    dir=$(dirname "$file")
    while IFS= read -r line; do
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        name=${BASH_REMATCH[1]}
        # Resolved as the compiler does: next to the file first, then from the source root.
        if [[ -f $dir/$name ]]; then target=$(realpath --relative-to=. "$dir/$name")
        elif [[ -f $name ]]; then target=$name
        else continue  # generated (moc, resources) or outside the tree
        fi
        from_folder=${file%%/*} to_folder=${target%%/*}
        if [[ $from != program && $file == */* && $target == */* && $from_folder != "$to_folder" &&
              -z ${folder_edge["$from_folder $to_folder"]+x} ]]; then
            folder_edge["$from_folder $to_folder"]="$file includes \"$name\""
        fi
        to=$(layer_of "$target")
        if [[ -z $to ]]; then
            echo "$file: includes \"$name\" ($target), which has no layer"
            failures=$((failures + 1))
        elif ((rank[$to] > rank[$from])); then
            echo "$file ($from): includes \"$name\" ($to): runs upward"
            failures=$((failures + 1))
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
        echo "$from_folder/ and $to_folder/ include each other round a circle: ${folder_edge["$from_folder $to_folder"]}"
        failures=$((failures + 1))
    fi
done

if ((failures > 0)); then
    echo "$failures fault(s) against the layer order (model < services < toolkit < menus < widgets < program)"
    exit 1
fi
echo "${#files[@]} files, every include runs downward or within its layer"
