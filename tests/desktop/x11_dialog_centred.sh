#!/usr/bin/env bash
# Runs inside an X server with no window manager yet (tests/desktop/run.sh
# starts it under Xvfb): starts openbox, which frames windows with a title
# bar, then the program; opens the four-item board from the launcher and a
# label's input box with a click, and checks that the box's frame (its
# window and the frame openbox reports in _NET_FRAME_EXTENTS) stands in the
# middle of the screen, within a pixel each way.
# Usage: tests/desktop/x11_dialog_centred.sh PROGRAM
set -euo pipefail
program="$1"

openbox >/dev/null 2>&1 &
openbox_pid=$!
program_pid=""
trap 'kill $program_pid $openbox_pid 2>/dev/null || true' EXIT

# The top-level window whose title matches, once it is there.
window_named() {
  local found=""
  for _ in $(seq 300); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  if [ -z "$found" ]; then
    echo "no window named $1 appeared" >&2
    exit 1
  fi
  echo "$found"
}

# Once openbox has taken the root window, it frames what follows.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$program" &
program_pid=$!

launcher=$(window_named '^Vuduzududo$')
sleep 0.5
# Button4, "Logigram normaal 3 - 4", stands at (24, 96), 169 x 25.
xdotool mousemove --window "$launcher" 100 108 click 1
board=$(window_named '^Vovuzuvorir$')
sleep 0.5
# ALabel1 stands at (201, 76) in the header, the header at (3, 3).
xdotool mousemove --window "$board" 209 86 click 1
box=$(window_named '^What caption \?\?$')

# The frame extents arrive once openbox has framed the box.
extents=""
for _ in $(seq 50); do
  extents=$(xprop -id "$box" _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' | tr -d ,)
  [ -n "$extents" ] && break
  sleep 0.1
done
read -r left right top bottom <<<"${extents:-0 0 0 0}"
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
