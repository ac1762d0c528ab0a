#!/usr/bin/env bash
# Builds the layout file fuzz target with clang (the `fuzz` preset of
# fuzz/CMakePresets.json, in build-fuzz), replays the seeds in fuzz/corpus,
# then fuzzes for SECONDS seconds (default 60). Fails when the fuzzer finds a
# crash, a sanitizer error or a broken property; the input that did it lands
# in build-fuzz/artifacts/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build_dir=build-fuzz

LOGIGRAM_FUZZ=1 scripts/install-deps
(
  cd fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
  ctest --preset fuzz
)

# The fuzzer adds what it finds to its corpus: give it a working copy so that
# the seeds in fuzz/corpus stay as they are.
mkdir -p "$build_dir/corpus" "$build_dir/artifacts"
cp -f fuzz/corpus/* "$build_dir/corpus/"

UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
"$build_dir/fuzz_layoutfile" \
  -max_total_time="$seconds" \
  -max_len=4096 \
  -artifact_prefix="$build_dir/artifacts/" \
  "$build_dir/corpus"
