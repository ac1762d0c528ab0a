#!/usr/bin/env bash
# Writes the source release logigram-<version>.tar.gz (into OUT_DIR, default
# the current folder): the files of the commit checked out (git archive), in
# one folder logigram-<version>/, and nothing else: no build folder, nothing
# uncommitted. The same commit always gives the same bytes. The version is
# the changelog's newest.
# Usage: scripts/source-tarball.sh [OUT_DIR]
set -euo pipefail
out_dir="$(realpath "${1:-.}")"
cd "$(dirname "$0")/.."
if ! git diff --quiet HEAD --; then
  echo "note: uncommitted changes are left out; the tarball holds HEAD" >&2
fi
version=$(sed -n '1s/^logigram (\([^)]*\)).*/\1/p' packaging/changelog)
name="logigram-$version"
git archive --format=tar.gz --prefix="$name/" -o "$out_dir/$name.tar.gz" HEAD
echo "$out_dir/$name.tar.gz"
