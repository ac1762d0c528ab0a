#!/usr/bin/env bash
# Installs what is missing, builds the program and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target logigram
exec build/logigram "$@"
