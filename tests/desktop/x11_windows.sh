# Sourced by the X11 desktop checks.
# wait_for_window WHAT AWK_ARGS...: prints the id of the first top-level
# window that awk, given AWK_ARGS, prints from `xwininfo -root -children`,
# once there is one (within 30 s); otherwise says that WHAT never appeared
# and fails.
wait_for_window() {
  local what="$1" found=""
  shift
  for _ in $(seq 300); do
    found=$(xwininfo -root -children | awk "$@")
    [ -n "$found" ] && break
    sleep 0.1
  done
  if [ -z "$found" ]; then
    echo "$what never appeared" >&2
    return 1
  fi
  echo "$found"
}
