#!/usr/bin/env bash
# Builds the program (the default preset, in build-default, which ./test.sh
# then builds on) and starts the launcher, after installing what is missing
# (scripts/install-deps, all in one go). A DISPLAY or WAYLAND_DISPLAY that
# points at no display is said first, in one line with what to do. Without a
# screen (neither is set, as on a server or in a container) it also installs
# Xvfb and starts the program on that virtual screen, where it runs unseen
# until Ctrl+C, which leaves nothing behind.
# LOGIGRAM_PRESET names another preset to build (the desktop checks run this
# script on the build they have already made).
set -euo pipefail
cd "$(dirname "$0")"
preset="${LOGIGRAM_PRESET:-default}"

# Empty when the X display in DISPLAY has a server listening; otherwise why
# not. (Whether it lets this user in, the program itself tells.)
x_problem() {
  local display=$1 host number
  host=${display%%:*}
  number=${display#*:}
  number=${number%%.*}
  if ! [[ "$display" == *:* && "$number" =~ ^[0-9]+$ ]]; then
    echo "DISPLAY=$display is not an X display name (such as :0)"
  elif [ -z "$host" ] || [ "$host" = unix ]; then
    [ -S "/tmp/.X11-unix/X$number" ] || echo "DISPLAY=$display points at no X server (no /tmp/.X11-unix/X$number)"
  elif ! timeout 3 bash -c ": <'/dev/tcp/$host/$((6000 + number))'" 2>/dev/null; then
    echo "DISPLAY=$display points at no X server (nothing answers on $host, port $((6000 + number)))"
  fi
}

wayland_problem() {
  local name=$1 path=$1
  if [[ "$name" != /* ]]; then
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
      echo "WAYLAND_DISPLAY=$name is set but XDG_RUNTIME_DIR, where its socket would be, is not"
      return
    fi
    path="$XDG_RUNTIME_DIR/$name"
  fi
  [ -S "$path" ] || echo "WAYLAND_DISPLAY=$name points at no Wayland compositor (no $path)"
}

virtual=0
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    virtual=1
  else
    # One display that answers is enough: the program picks the one that does.
    problems=()
    answering=0
    if [ -n "${DISPLAY:-}" ]; then
      problem=$(x_problem "$DISPLAY")
      if [ -n "$problem" ]; then problems+=("$problem"); else answering=1; fi
    fi
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
      problem=$(wayland_problem "$WAYLAND_DISPLAY")
      if [ -n "$problem" ]; then problems+=("$problem"); else answering=1; fi
    fi
    if [ "$answering" = 0 ]; then
      joined=$(printf '%s; ' "${problems[@]}")
      echo "${joined%; }: start ./run.sh from a terminal of your desktop session, or run it unseen on a virtual screen with: env -u DISPLAY -u WAYLAND_DISPLAY ./run.sh" >&2
      exit 1
    fi
  fi
fi

if [ "$virtual" = 1 ]; then
  scripts/install-deps run display
else
  scripts/install-deps run
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target logigram

if [ "$virtual" = 0 ]; then
  exec "build-$preset/logigram" "$@"
fi

# Ctrl+C stops xvfb-run before it cleans up: its temporary folder would stay
# in /tmp and its Xvfb (which ignores the key, as a background job) would run
# on. So it is given an authority file in a folder of ours, and the Xvfb that
# uses that file is stopped here.
auth_dir=$(mktemp -d -t logigram-xvfb.XXXXXX)
stop_xvfb() {
  pkill -TERM -f -- "-auth $auth_dir/Xauthority" 2>/dev/null || true
  rm -rf "$auth_dir"
}
trap stop_xvfb EXIT
echo "No screen (DISPLAY and WAYLAND_DISPLAY are unset): Logigram now runs unseen on a virtual screen (Xvfb). Ctrl+C stops it."
status=0
xvfb-run -a -f "$auth_dir/Xauthority" "build-$preset/logigram" "$@" || status=$?
exit "$status"
