#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# misspeltnames.sh SOURCE COMPILER FLAGS...
#
# Compiles SOURCE (misspeltnames.cpp) with the build's compiler and flags: as it stands it
# must compile, and each case, a misspelt control name, must fail with a message that
# holds every text given for it. The source lines are left out of the compiler's output,
# so that the name is found in the message itself and not in the echo of the line.
set -u
source=${1:?usage: misspeltnames.sh SOURCE COMPILER FLAGS...}
shift
compiler=("$@")

# case|text|text...
cases=(
    '1|noControlOfThatName|"Instalieren"'
    '2|TableFault|the hides of the hover rule over ProduktAufrufen|"Autr"'
    '3|TableFault|a hover rule is over a control the form lacks|"ProduktAufrufn"'
    '4|TableFault|the hover rule over ProduktAufrufen shows|"Prodkt"'
    '5|TableFault|a control of shared that the form lacks|"Autro"'
    '6|noControlOfThatName|"Produktt"'
)

compile() {  # compile CASE: the compiler's output; fails as the compiler does
    "${compiler[@]}" -fno-diagnostics-show-caret -fsyntax-only -DKORVALIS_CASE="$1" "$source" 2>&1
}

failures=0
if ! out=$(compile 0); then
    echo "the source with every name right does not compile:"
    echo "$out"
    failures=$((failures + 1))
fi
for entry in "${cases[@]}"; do
    IFS='|' read -r -a parts <<<"$entry"
    n=${parts[0]}
    if out=$(compile "$n"); then
        echo "case $n compiles, though it misspells a control name"
        failures=$((failures + 1))
        continue
    fi
    for text in "${parts[@]:1}"; do
        if [[ $out != *"$text"* ]]; then
            echo "case $n: the compiler's message lacks $text:"
            echo "$out"
            failures=$((failures + 1))
        fi
    done
done
if ((failures > 0)); then
    echo "$failures fault(s)"
    exit 1
fi
echo "every misspelt control name stops the build, named in the compiler's message"
