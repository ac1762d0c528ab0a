#!/usr/bin/env bash
# Runs inside an X server (tests/desktop/run.sh starts it under Xvfb): starts
# the program, waits for the launcher's window and checks that its class, the
# second WM_CLASS string as xprop reads it, is the desktop entry's
# StartupWMClass, by which docks and window switchers find the entry, and
# that the window carries the program's icon (_NET_WM_ICON).
# Usage: tests/desktop/x11_window_class.sh PROGRAM EXPECTED_CLASS
set -euo pipefail
. "$(dirname "$0")/x11_windows.sh"
program="$1"
expected="$2"

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The launcher's window is the top-level window with the launcher's title.
window=$(wait_for_window "the launcher's window" '/"Vuduzududo"/ { print $1; exit }')
wm_class=$(xprop -id "$window" WM_CLASS)
echo "$wm_class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
if [ "$class" != "$expected" ]; then
  echo "the launcher's window class is '$class', the desktop entry's StartupWMClass '$expected'" >&2
  exit 1
fi
icon=$(xprop -id "$window" _NET_WM_ICON)
if [[ $icon != "_NET_WM_ICON(CARDINAL) = "* ]]; then
  echo "the launcher's window has no icon (_NET_WM_ICON)" >&2
  exit 1
fi
echo "the launcher's window carries an icon"
