#!/usr/bin/env bash
# Runs inside an X server (tests/desktop/run.sh starts it under Xvfb): starts
# the program, opens the eight-item board from the launcher with a click on
# its button, and checks that the board's window carries an empty title
# (_NET_WM_NAME and WM_NAME, as xprop reads them), not the program's name,
# while its class stays the program's.
# Usage: tests/desktop/x11_empty_title.sh PROGRAM EXPECTED_CLASS
set -euo pipefail
. "$(dirname "$0")/x11_windows.sh"
program="$1"
expected_class="$2"

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

launcher=$(wait_for_window "the launcher's window" '/"Vuduzududo"/ { print $1; exit }')
# The eight-item board's button, Button1, stands at (24, 16), 89 x 25.
xdotool mousemove --window "$launcher" 60 28 click 1

# The board: a top-level window of the program's class other than the
# launcher, of the board's client size.
board=$(wait_for_window "the eight-item board's window" -v launcher="$launcher" \
  '$1 != launcher && /\("[^"]*" "[^"]*"\)/ && / 700x374\+/ { print $1; exit }')
# The title is written over once the window is shown: give it a moment.
for _ in $(seq 50); do
  title=$(xprop -id "$board" _NET_WM_NAME WM_NAME)
  [[ $title != *'"'* ]] && break
  sleep 0.1
done
echo "$title"
if [[ $title == *'"'* ]]; then
  echo "the eight-item board's window title is not empty" >&2
  exit 1
fi
class=$(xprop -id "$board" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
if [ "$class" != "$expected_class" ]; then
  echo "the board's window class is '$class', the desktop entry's StartupWMClass '$expected_class'" >&2
  exit 1
fi
echo "the eight-item board's title is empty; its class is $class"
