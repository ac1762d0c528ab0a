#!/usr/bin/env bash
# Installs what is missing, builds the program and the tests (not the
# benchmarks or the developer tools) and runs the whole test suite (on Qt's
# offscreen platform: no display needed).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
build_dir="${LOGIGRAM_BUILD_DIR:-build}"
werror=""
if [ -n "${CI:-}" ]; then werror="-DLOGIGRAM_WERROR=ON"; fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${LOGIGRAM_BUILD_TYPE:-RelWithDebInfo}" \
  $werror ${LOGIGRAM_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" --target suite
ctest --test-dir "$build_dir" --output-on-failure -j2
