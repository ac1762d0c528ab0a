#!/usr/bin/env bash
# Installs what is missing, builds the program and the tests (not the
# benchmarks or the developer tools) and runs the whole test suite (on Qt's
# offscreen platform: no display needed). Builds through CMakePresets.json:
# the `default` preset, or `ci` (warnings are errors) when CI is set; or the
# preset named, e.g. `./test.sh asan`. Each preset builds in build-<preset>.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
preset="${1:-default}"
if [ $# -eq 0 ] && [ -n "${CI:-}" ]; then preset=ci; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target suite
ctest --preset "$preset"
