#!/usr/bin/env bash
# Remakes the README's screenshots in docs/: builds the screenshot tool
# (tools/screenshots.cpp, the `release` preset, in build-release) and runs it on a virtual X display, which gives the
# windows the fonts and style a desktop gives them; then the five-item board
# once more in a dark and in a high-contrast palette. Safe to run again: the
# pictures are overwritten.
#
#   scripts/screenshots.sh [OUTPUT_DIR]     (default: docs)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps run display
cmake --preset release >/dev/null
cmake --build --preset release --target screenshots
for palette in "" dark high-contrast; do
  xvfb-run -a -s "-screen 0 1280x1024x24" build-release/tools/screenshots ${palette:+--palette "$palette"} "${1:-docs}"
done
