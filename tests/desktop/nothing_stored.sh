#!/usr/bin/env bash
# Under GNOME's settings (Qt's gtk3 platform theme, GNOME as the desktop, a
# session bus with dconf), a board saves and loads a layout file through the
# program's file dialogs, and the user's home, config, data, cache and state
# folders are byte for byte as they were: no recent-files list, no dialog
# settings in dconf, no GTK config folder.
# Usage: tests/desktop/nothing_stored.sh DRIVER x11|wayland
#   x11: under Xvfb. wayland: under weston's X11 back end inside Xvfb, which
#   gives the compositor a seat (with the headless back end's none, Qt's
#   Wayland input context crashes as a text field takes the focus).
set -euo pipefail

# Internal: a compositor with a seat, then the command under it.
if [ "${1:-}" = --in-weston ]; then
  shift
  socket_dir=$(mktemp -d)
  chmod 700 "$socket_dir"
  XDG_RUNTIME_DIR="$socket_dir" weston --backend=x11-backend.so --socket=logigram-seat --idle-time=0 \
    --log="$socket_dir/weston.log" &
  weston_pid=$!
  for _ in $(seq 100); do
    [ -S "$socket_dir/logigram-seat" ] && break
    sleep 0.1
  done
  status=0
  WAYLAND_DISPLAY="$socket_dir/logigram-seat" "$@" || status=$?
  kill "$weston_pid"
  wait "$weston_pid" 2>/dev/null || true
  rm -rf "$socket_dir"
  exit "$status"
fi

driver="$1"
display="$2"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
user="$root/user"
mkdir -p "$user/home" "$user/config" "$user/data" "$user/cache" "$user/state" "$root/runtime" "$root/files"
chmod 700 "$root/runtime"

# Every file and folder under the user's folders, with each file's digest.
snapshot() {
  (cd "$user" && find . -printf '%p %y %m\n' && find . -type f -exec sha1sum {} +) | sort
}
before=$(snapshot)

run=(env HOME="$user/home" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data"
  XDG_CACHE_HOME="$user/cache" XDG_STATE_HOME="$user/state" XDG_RUNTIME_DIR="$root/runtime"
  QT_QPA_PLATFORMTHEME=gtk3 XDG_CURRENT_DESKTOP=GNOME QT_DEBUG_PLUGINS=1)
if [ "$display" = wayland ]; then
  run+=(QT_QPA_PLATFORM=wayland)
  launch=(xvfb-run -a "$0" --in-weston dbus-run-session --)
else
  run+=(QT_QPA_PLATFORM=xcb)
  launch=(xvfb-run -a dbus-run-session --)
fi
status=0
"${launch[@]}" "${run[@]}" timeout 60 "$driver" files "$root/files/layout.txt" \
  >"$root/out" 2>"$root/err" || status=$?
failed=0
if [ "$status" -ne 0 ]; then
  grep -v '^qt\.\|^ \|^[]}{"]\|^$' "$root/err" >&2 || true
  echo "Save and Load under GNOME's settings failed ($display, status $status)" >&2
  failed=1
fi
# The check means something only where GTK was there to write.
if ! grep -q 'libqgtk3.so" loaded library' "$root/err"; then
  echo "Qt's gtk3 platform theme was not loaded ($display)" >&2
  failed=1
fi
after=$(snapshot)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after") >&2 || true
  echo "the run under GNOME's settings changed the user's folders ($display)" >&2
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "saved and loaded under GNOME's settings ($display); the user's folders are as they were"
