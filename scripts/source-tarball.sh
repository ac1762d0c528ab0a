#!/usr/bin/env bash
# Writes the source release logigram-<version>.tar.gz (into OUT_DIR, default
# the current folder): the files of the commit checked out (git archive), in
# one folder logigram-<version>/, and nothing else: no build folder, nothing
# uncommitted. The same commit always gives the same bytes, and whatever the
# umask, files in it are 0644 (0755 if executable), folders 0755, and so is
# the tarball itself 0644. The version is the changelog's newest, without its
# Debian revision. Installs git when it is missing (scripts/install-deps
# source).
# Usage: scripts/source-tarball.sh [OUT_DIR]
set -euo pipefail
out_dir="$(realpath "${1:-.}")"
cd "$(dirname "$0")/.."
scripts/install-deps source
if ! git diff --quiet HEAD --; then
  echo "note: uncommitted changes are left out; the tarball holds HEAD" >&2
fi
version=$(sed -n '1s/^logigram (\([^)]*\)).*/\1/p' debian/changelog)
version="${version%-*}"
name="logigram-$version"
tarball="$out_dir/$name.tar.gz"
git -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$tarball"
chmod 0644 "$tarball"
echo "$tarball"
