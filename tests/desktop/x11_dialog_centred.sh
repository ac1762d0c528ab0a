#!/usr/bin/env bash
# Runs inside an X server with no window manager yet (tests/desktop/run.sh
# starts it under Xvfb): starts openbox, which frames windows with a title
# bar, then the program; opens the four-item board from the launcher and a
# label's input box with a click, and checks that the box's frame (its
# window and the frame openbox reports in _NET_FRAME_EXTENTS) stands in the
# middle of the screen, within a pixel each way.
# Usage: tests/desktop/x11_dialog_centred.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/x11_windows.sh"
program="$1"

openbox >/dev/null 2>&1 &
openbox_pid=$!
program_pid=""
trap 'kill $program_pid $openbox_pid 2>/dev/null || true' EXIT

# Once openbox has taken the root window, it frames what follows.
window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id'; }
wait_for "openbox's hold on the root window" window_manager >/dev/null
"$program" &
program_pid=$!

launcher=$(wait_for "the launcher's window" first_window_named '^Vuduzududo$')
sleep 0.5
# Button4, "Logigram normaal 3 - 4", stands at (24, 96), 169 x 25.
xdotool mousemove --window "$launcher" 100 108 click 1
board=$(wait_for "the board's window" first_window_named '^Vovuzuvorir$')
sleep 0.5
# ALabel1 stands at (201, 76) in the header, the header at (3, 3).
xdotool mousemove --window "$board" 209 86 click 1
box=$(wait_for "the input box's window" first_window_named '^What caption \?\?$')

# The frame extents arrive once openbox has framed the box.
frame_extents() {
  xprop -id "$box" _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' | tr -d ,
}
extents=$(wait_for "the input box's frame extents" frame_extents)
read -r left right top bottom <<<"$extents"
info=$(xwininfo -id "$box")
field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
x=$(field 'Absolute upper-left X')
y=$(field 'Absolute upper-left Y')
width=$(field Width)
height=$(field Height)
screen=$(xwininfo -root)
screen_width=$(sed -n 's/^ *Width: *//p' <<<"$screen")
screen_height=$(sed -n 's/^ *Height: *//p' <<<"$screen")

# Twice the centres, to stay in whole numbers.
dx=$(((2 * (x - left) + width + left + right) - screen_width))
dy=$(((2 * (y - top) + height + top + bottom) - screen_height))
echo "the input box's frame: extents $left $right $top $bottom; off the screen's centre by ($((dx / 2)), $((dy / 2)))"
if [ "${dx#-}" -gt 2 ] || [ "${dy#-}" -gt 2 ]; then
  echo "the input box's frame is not in the middle of the screen" >&2
  exit 1
fi
