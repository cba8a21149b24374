# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window tests that drive the real program with xdotool. They set $win
# (the program's window), $tpp (twips per device pixel) and $log (the program's output).

# A desktop of its own in folder $1, where ZIP archives open with the recording program
# $2, so the main menu has a ZIP program and does not offer the unpacking tool in a box.
# Exports the XDG folders, PATH and KORVALIS_RECORD.
test_desktop() {
  local work=$1 recorder=$2
  mkdir -p "$work/bin" "$work/data-home/applications" "$work/data-dirs" "$work/config" "$work/config-dirs"
  ln -s "$recorder" "$work/bin/korvalis_recorder"
  ln -s /usr/share/mime "$work/data-dirs/mime"
  printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=korvalis_recorder %%f\nMimeType=application/zip;\n' \
    >"$work/data-home/applications/korvalis-recorder.desktop"
  printf '[Default Applications]\napplication/zip=korvalis-recorder.desktop\n' >"$work/config/mimeapps.list"
  export XDG_DATA_HOME=$work/data-home XDG_DATA_DIRS=$work/data-dirs XDG_CONFIG_HOME=$work/config \
    XDG_CONFIG_DIRS=$work/config-dirs GIO_USE_VFS=local KORVALIS_RECORD=$work/record PATH="$work/bin:$PATH"
}

fail() { echo "FAIL: $*" >&2; echo "--- program output:" >&2; cat "$log" >&2; exit 1; }

# Centre of a control's design rectangle (twips), in pixels of the window.
click() {  # left top width height
  local x=$(( ($1 + $3 / 2) / tpp )) y=$(( ($2 + $4 / 2) / tpp ))
  xdotool mousemove --window "$win" "$x" "$y" sleep 0.2 click 1
}

wait_title() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$win")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is named '$(xdotool getwindowname "$win")', want '$1'"
}
