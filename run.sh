#!/usr/bin/env bash
# Installs what building and running need when it is missing (scripts/install-deps
# run), builds the program (the release preset, in build-release) and starts the
# launcher. Without a screen (neither DISPLAY nor WAYLAND_DISPLAY set, as on a
# server or in a container) it installs Xvfb and starts the program on that
# virtual screen instead, where it runs unseen until stopped (Ctrl+C).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No screen (DISPLAY and WAYLAND_DISPLAY are unset): starting on a virtual one, Xvfb."
  scripts/install-deps display
  exec xvfb-run -a "$0" "$@"
fi
cmake --preset release >/dev/null
cmake --build --preset release --target logigram
exec build-release/logigram "$@"
