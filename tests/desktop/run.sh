#!/usr/bin/env bash
# The checks that need a real display server or an accessibility bus, which
# ./test.sh (offscreen) cannot give; CI runs them after the suite:
#   1. Wayland: under weston's headless back end with QT_QPA_PLATFORM=wayland,
#      a board opens, a cell is marked and the board closes, with nothing at
#      all on standard error.
#      The program's window carries the desktop entry's name as its app id,
#      and the eight-item board's empty title reaches weston empty.
#   2. X11: under Xvfb, the launcher's window class is the desktop entry's
#      StartupWMClass (x11_window_class.sh).
#      The eight-item board, opened from the launcher, shows an empty title,
#      not the program's name, and keeps the program's class
#      (x11_empty_title.sh).
#      An X display that refuses the user is said in one line of the
#      program's own, the server's reason included.
#      Under openbox, a label's input box stands with its frame in the middle
#      of the screen (x11_dialog_centred.sh).
#   3. A screen reader: under Xvfb with an accessibility bus, pyatspi reads
#      the first grid's cell (0, 0) after its row and column were named and
#      X was pressed (atspi_reads_pairing.py).
#   4. Orca, the real screen reader, keyboard only: the five-item board
#      opened from the launcher, a row and a column item named through the
#      cell menu, X and Undo, and the lines Orca speaks after each key
#      (orca_speaks_marks.py).
#   5. Nothing stored under GNOME's settings: Save and Load leave the user's
#      folders as they were, under Wayland and under Xvfb (nothing_stored.sh).
#   6. At scale factors 2 and 3, the board's AT-SPI extents are its X
#      window's, and a click in the middle of a cell's extents selects that
#      cell (atspi_extents.py).
#   7. ./run.sh without a screen says the program runs unseen, and Ctrl+C
#      ends it all and leaves nothing in the temporary folder
#      (run_unseen_ctrl_c.py).
# Usage: tests/desktop/run.sh [PRESET]   (default: default; builds in build-PRESET)
set -euo pipefail
cd "$(dirname "$0")/../.."
LOGIGRAM_DESKTOP=1 scripts/install-deps
preset="${1:-default}"
build_dir="build-$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target board_driver logigram
driver="$PWD/$build_dir/tests/desktop/board_driver"

runtime=$(mktemp -d)
weston_pid=""
cleanup() {
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT

echo "== Wayland (weston, headless)"
export XDG_RUNTIME_DIR="$runtime"
weston --backend=headless-backend.so --socket=logigram-test --idle-time=0 --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/logigram-test" ] && break
  sleep 0.1
done
if [ ! -S "$runtime/logigram-test" ]; then
  cat "$runtime/weston.log" >&2
  echo "weston did not start" >&2
  exit 1
fi
status=0
out=$(WAYLAND_DISPLAY=logigram-test QT_QPA_PLATFORM=wayland "$driver" smoke 2>"$runtime/stderr") || status=$?
if [ "$status" -ne 0 ] || [ "$out" != "platform: wayland" ] || [ -s "$runtime/stderr" ]; then
  echo "$out"
  cat "$runtime/stderr" >&2
  echo "the Wayland run failed (status $status) or printed on standard error" >&2
  exit 1
fi
echo "board opened, marked and closed under Wayland; standard error empty"

# The program itself: its launcher starts and keeps running under the
# compositor (stopped after three seconds) with nothing on standard error.
status=0
WAYLAND_DISPLAY=logigram-test QT_QPA_PLATFORM=wayland timeout 3 "$build_dir/logigram" 2>"$runtime/stderr" || status=$?
if [ "$status" -ne 124 ] || [ -s "$runtime/stderr" ]; then
  cat "$runtime/stderr" >&2
  echo "the program did not keep running under Wayland (status $status) or printed on standard error" >&2
  exit 1
fi
echo "the launcher ran under Wayland; standard error empty"

# The app id the program gives its windows (the client's own protocol log,
# WAYLAND_DEBUG) is the desktop entry's name, by which docks and window
# switchers find the entry. The log names the window xdg_toplevel@15 on
# Debian 12's libwayland and xdg_toplevel#15 on Debian 13's.
app_id=$(basename packaging/*.desktop .desktop)
WAYLAND_DEBUG=client WAYLAND_DISPLAY=logigram-test QT_QPA_PLATFORM=wayland \
  "$build_dir/logigram" 2>"$runtime/protocol" &
program_pid=$!
sent=""
for _ in $(seq 300); do
  sent=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$runtime/protocol" | head -n 1)
  [ -n "$sent" ] && break
  sleep 0.1
done
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
if [ "$sent" != "$app_id" ]; then
  echo "the window's Wayland app id is '$sent', the desktop entry's name '$app_id'" >&2
  exit 1
fi
echo "the window's Wayland app id is $sent, as the desktop entry's name"

# The eight-item board's empty title reaches the compositor empty: the last
# title its toplevel was given is "", not the application's name that Qt
# hands over in its place.
WAYLAND_DEBUG=client WAYLAND_DISPLAY=logigram-test QT_QPA_PLATFORM=wayland \
  "$driver" empty-title >/dev/null 2>"$runtime/protocol"
titles=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_title(\("[^"]*"\)).*/\1/p' "$runtime/protocol")
if [ "$(printf '%s\n' "$titles" | tail -n 1)" != '""' ]; then
  echo "titles the eight-item board's toplevel was given: ${titles:-none}" >&2
  echo "the eight-item board's Wayland title is not empty" >&2
  exit 1
fi
echo "the eight-item board's Wayland title is empty (titles given: $(printf '%s' "$titles" | tr '\n' ' '))"
kill "$weston_pid"
wait "$weston_pid" 2>/dev/null || true
weston_pid=""
unset XDG_RUNTIME_DIR

echo "== X11 window class (Xvfb)"
xvfb-run -a tests/desktop/x11_window_class.sh "$build_dir/logigram" \
  "$(sed -n 's/^StartupWMClass=//p' packaging/*.desktop)"

echo "== An empty window title stays empty on X11 (Xvfb)"
xvfb-run -a tests/desktop/x11_empty_title.sh "$build_dir/logigram" \
  "$(sed -n 's/^StartupWMClass=//p' packaging/*.desktop)"

echo "== An X display that refuses this user is said in one line (Xvfb)"
# xvfb-run's server lets in only the holder of its cookie.
status=0
xvfb-run -a env XAUTHORITY=/nonexistent "$build_dir/logigram" 2>"$runtime/refused" || status=$?
said=$(cat "$runtime/refused")
if [ "$status" -ne 1 ] || [ "$(wc -l <"$runtime/refused")" -ne 1 ] || [[ $said != "logigram: "*"does not let this user in"* ]]; then
  printf '%s\n' "$said" >&2
  echo "a refusing X display was not said in one line of the program's own (status $status)" >&2
  exit 1
fi
echo "$said"

echo "== A dialog's frame in the middle of the screen (Xvfb, openbox)"
xvfb-run -a -s "-screen 0 1280x1024x24" tests/desktop/x11_dialog_centred.sh "$build_dir/logigram"

echo "== Screen reader (AT-SPI under Xvfb)"
# Debian's own Python: pyatspi comes from python3-pyatspi.
xvfb-run -a dbus-run-session -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  /usr/bin/python3 tests/desktop/atspi_reads_pairing.py "$driver"

echo "== Orca speaks what the keys did (Xvfb, openbox, accessibility bus)"
xvfb-run -a dbus-run-session -- /usr/bin/python3 tests/desktop/orca_speaks_marks.py "$build_dir/logigram"

echo "== Nothing stored under GNOME's settings"
tests/desktop/nothing_stored.sh "$driver" x11
tests/desktop/nothing_stored.sh "$driver" wayland

echo "== Extents a screen reader clicks (AT-SPI under Xvfb, scaled)"
for scale in 2 3; do
  QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 2560x1600x24" dbus-run-session -- \
    env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 /usr/bin/python3 tests/desktop/atspi_extents.py "$driver"
done

echo "== ./run.sh without a screen, stopped with Ctrl+C"
/usr/bin/python3 tests/desktop/run_unseen_ctrl_c.py "$PWD" "$preset"
