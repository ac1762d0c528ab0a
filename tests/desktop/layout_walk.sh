#!/usr/bin/env bash
# Works each board from the keyboard in a running X server, as a user would,
# with the program given: opens the board from the launcher, marks a cell
# with X and the next with slash, renames the selected cell's row item
# through the cell menu ("Zoë", a letter of the file's code page beyond
# ASCII), takes the slash back with Undo, saves the layout through the file
# dialog, loads it back, and takes a picture of the screen. The layout files
# and pictures go into OUT, named by board (eight, four, five).
# The Windows desktop check runs it with logigram.exe under wine and with the
# Linux program, and compares the files.
# Usage: tests/desktop/layout_walk.sh OUT PROGRAM [ARGS...]   (DISPLAY set)
set -euo pipefail
. "$(dirname "$0")/x11_windows.sh"
out=$(realpath -m "$1")
shift
mkdir -p "$out"

# The top-level windows that are shown, at least as wide as given: the
# boards are wider than anything else the program opens.
shown_wider_than() {
  local id width
  xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }' | while read -r id; do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    [ "$width" -ge "$1" ] && echo "$id"
  done
}
focus() { xdotool getwindowfocus; }
# focus_other_than ID: the focused window once it is another than ID.
focus_other_than() {
  local now
  now=$(focus)
  [ "$now" != "$1" ] && echo "$now"
}
# A file name as the program's platform writes it.
native() {
  if [ -n "${LAYOUT_WALK_WINE:-}" ]; then winepath -w "$1"; else echo "$1"; fi
}

# through_file_dialog WHAT FILE: presses the next button (Tab, Space), types
# FILE's name into the file dialog it opens and takes it with Return.
through_file_dialog() {
  local before dialog
  before=$(focus)
  xdotool key Tab space
  dialog=$(wait_for "the $1 dialog" focus_other_than "$before")
  sleep 1
  xdotool type --delay 50 "$(native "$2")"
  xdotool key Return
  wait_for "the board's focus after the $1 dialog" focus_other_than "$dialog" >/dev/null
  sleep 0.5
}

# walk NAME LAUNCHER_KEYS GRIDS CONFIRMS
walk() {
  local name=$1 keys=$2 grids=$3 confirms=$4 pid before dialog file
  shift 4
  file="$out/$name.txt"
  rm -f "$file"
  "$@" >/dev/null 2>&1 &
  pid=$!
  wait_for "the launcher" first_window_named '^Vuduzududo$' >/dev/null
  before=$(wait_for "the launcher's focus" focus)
  # shellcheck disable=SC2086
  xdotool key --delay 100 $keys
  wait_for "the $name-item board" shown_wider_than 500 >/dev/null
  wait_for "the $name-item board's focus" focus_other_than "$before" >/dev/null
  sleep 1
  # A cell selected, the yes mark, the next cell, the no mark.
  xdotool key --delay 150 Down x Right slash
  # The cell menu's first entry renames the row item.
  before=$(focus)
  xdotool key --delay 150 shift+F10 Return
  dialog=$(wait_for "the rename box" focus_other_than "$before")
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 100 'Zoë'
  xdotool key Return
  wait_for "the board's focus after renaming" focus_other_than "$dialog" >/dev/null
  sleep 0.5
  # Undo takes the no mark back (the five-item board asks first).
  xdotool key --delay 100 $(printf 'Tab %.0s' $(seq "$grids")) space
  if [ "$confirms" = 1 ]; then
    dialog=$(wait_for "the question" first_window_named '^Warning$')
    xdotool key Return
  fi
  sleep 0.5
  # Save, the button after Undo, then Load, the button after Save.
  through_file_dialog save "$file"
  [ -s "$file" ] || { echo "the $name-item board saved no layout file" >&2; return 1; }
  through_file_dialog open "$file"
  sleep 1
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  [ -n "${LAYOUT_WALK_WINE:-}" ] && wineserver -k 2>/dev/null
  wait "$pid" 2>/dev/null || true
  echo "$name-item board: $(wc -c <"$file") bytes saved and loaded back"
}

# The launcher's buttons in Tab order: the eight-, five- and four-item boards.
walk eight "space" 2 0 "$@"
walk five "Tab space" 6 1 "$@"
walk four "Tab Tab space" 6 0 "$@"
