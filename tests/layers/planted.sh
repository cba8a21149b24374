#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# planted.sh SOURCE_ROOT
#
# The layer check on a copy of the program's sources with faults planted in it: each must
# fail the check with a line that names the file and the include (or the file without a
# layer). The real tree is never touched.
set -eu
root=$(cd "${1:?usage: planted.sh SOURCE_ROOT}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

folders=$(sed -n 's/^folders: *//p' "$here/layer-map.txt")
fresh_copy() {
    rm -rf "$work/src" && mkdir "$work/src"
    (cd "$root" && cp -r --parents $folders "$work/src/")
}

expect_failure() {  # expect_failure WHAT EXPECTED-LINE
    local out status=0
    out=$("$here/check.sh" "$work/src" 2>&1) || status=$?
    if ((status != 1)); then echo "FAIL ($1): check ended with $status"; echo "$out"; exit 1; fi
    if ! grep -qxF -- "$2" <<<"$out"; then echo "FAIL ($1): no line '$2' in:"; echo "$out"; exit 1; fi
    echo "ok ($1): $2"
}

# The copy as it is passes.
fresh_copy
"$here/check.sh" "$work/src" >/dev/null || { echo "FAIL: the unchanged copy does not pass"; exit 1; }

# The catalog reaching up to a menu.
echo '#include "detail/Form3.h"' >>"$work/src/catalog/Item.h"
expect_failure "model includes a menu" 'catalog/Item.h (model): includes "detail/Form3.h" (menus): runs upward'

# The form engine reaching the frame, by a name next to the file.
fresh_copy
echo '#include "widgets/TextBox.h"' >>"$work/src/platform/FormEngine.cpp"
expect_failure "toolkit includes a widget by a relative name" \
    'platform/FormEngine.cpp (toolkit): includes "widgets/TextBox.h" (widgets): runs upward'

# Two folders of one layer that include each other round a circle.
fresh_copy
echo '#include "shell/ProgramStart.h"' >>"$work/src/cd/CdLookup.cpp"
expect_failure "folders in a circle" \
    'cd/ and shell/ include each other round a circle: cd/CdLookup.cpp includes "shell/ProgramStart.h"'

# A new file nobody placed.
fresh_copy
echo '#pragma once' >"$work/src/shell/Unplaced.h"
expect_failure "file without a layer" 'shell/Unplaced.h: no layer (add it to layer-map.txt)'


# A menu form reaching its widgets instead of its view's seam.
fresh_copy
echo '#include "platform/widgets/TextBox.h"' >>"$work/src/search/Form1.cpp"
expect_failure "a menu includes a widget" \
    'search/Form1.cpp (menus): includes "platform/widgets/TextBox.h" (widgets): runs upward'
