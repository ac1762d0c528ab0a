#!/usr/bin/env bash
# Installs what is missing, builds the program and the tests (not the
# benchmarks or the developer tools) and runs the whole test suite (on Qt's
# offscreen platform: no display needed). Builds through CMakePresets.json:
# the `default` preset, or `ci` (warnings are errors) when CI is set; or the
# preset named, e.g. `./test.sh asan`. Each preset builds in build-<preset>:
# after ./run.sh (which builds `default`) only the tests are left to build;
# another preset is a build of its own, and it says so.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
preset="${1:-default}"
if [ $# -eq 0 ] && [ -n "${CI:-}" ]; then preset=ci; fi
if [ "$preset" != default ] && [ ! -d "build-$preset" ] && [ -d build-default ]; then
  why="the preset named"
  [ $# -eq 0 ] && why="CI is set: warnings are errors"
  echo "Building preset $preset in build-$preset ($why): a build of its own beside build-default."
elif [ "$preset" = default ] && [ -x build-default/logigram ]; then
  echo "build-default holds the program already: building what is missing, the tests."
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target suite
ctest --preset "$preset"
