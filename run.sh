#!/usr/bin/env bash
# Installs what is missing, builds the program (the `default` preset, in
# build-default) and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake --preset default >/dev/null
cmake --build --preset default --target logigram
exec build-default/logigram "$@"
