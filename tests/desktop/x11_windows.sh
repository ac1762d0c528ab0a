# Sourced by the X11 desktop checks.

# wait_for WHAT COMMAND...: prints what COMMAND prints, once it prints
# something (tried every 0.1 s for 30 s); otherwise says that WHAT never
# appeared and fails.
wait_for() {
  local what="$1" found=""
  shift
  for _ in $(seq 300); do
    found=$("$@" 2>/dev/null || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  if [ -z "$found" ]; then
    echo "$what never appeared" >&2
    return 1
  fi
  echo "$found"
}

# top_level_windows AWK_ARGS...: what awk, given AWK_ARGS, prints from
# `xwininfo -root -children`.
top_level_windows() {
  xwininfo -root -children | awk "$@"
}

# wait_for_window WHAT AWK_ARGS...: the id of the first top-level window
# that awk, given AWK_ARGS, prints, once there is one.
wait_for_window() {
  local what="$1"
  shift
  wait_for "$what" top_level_windows "$@"
}

# first_window_named REGEX: the id of the first window whose title matches.
first_window_named() {
  xdotool search --name "$1" | head -n 1
}
