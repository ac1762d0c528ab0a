#!/usr/bin/env bash
# Builds the benchmarks in Release (the `release` preset, in build-release)
# and prints one table, in
# Markdown: each figure of ours beside its baseline, both measured side by
# side in this run (medians of interleaved runs), and their ratio.
#   scripts/bench.sh [RUNS]     runs per figure, default 21
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-21}"
build_dir=build-release

scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release -j 2 --target bench_processes bench_boards >/dev/null

# Ours and the baselines on the same platform.
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

rows="$("$build_dir/bench/bench_processes" "$runs"; "$build_dir/bench/bench_boards" "$runs")"

echo "| Figure | Ours | Baseline | Baseline's value | Ratio | Target | Result |"
echo "|---|---:|---|---:|---:|---|---|"
printf '%s\n' "$rows" | awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $7 }'
echo
echo "$(nproc) cores, $(uname -m), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), QT_QPA_PLATFORM=offscreen, $runs runs per figure"
