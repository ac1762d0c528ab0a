#!/usr/bin/env bash
# Builds the Debian package build-package/logigram_<version>_<arch>.deb: a
# stripped release build, its library dependencies found by dpkg-shlibdeps.
# Then checks what it built: a valid desktop entry and AppStream metadata, a
# stripped program with no build-tree RPATH, and lintian with no error and
# no warning. Install the package with
#   sudo apt-get install ./build-package/logigram_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
LOGIGRAM_PACKAGE=1 scripts/install-deps
# The `package` preset: Release, no tests or benchmarks, full RELRO.
build_dir=build-package
cmake --preset package >/dev/null
cmake --build --preset package
rm -f "$build_dir"/logigram_*.deb
(cd "$build_dir" && cpack -G DEB)

deb=$(ls "$build_dir"/logigram_*.deb)
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
app_id=io.github.logigram.Logigram
desktop-file-validate "$contents/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --strict "$contents/usr/share/metainfo/$app_id.metainfo.xml"
program="$contents/usr/games/logigram"
if readelf -d "$program" | grep -Eq 'RPATH|RUNPATH'; then
  echo "usr/games/logigram carries an RPATH" >&2
  exit 1
fi
if ! file "$program" | grep -q ', stripped'; then
  echo "usr/games/logigram is not stripped" >&2
  exit 1
fi
# By default lintian fails on errors only: a warning fails the build too.
lintian_out=$(lintian --fail-on error,warning "$deb") || {
  echo "$lintian_out" >&2
  echo "lintian reports errors or warnings" >&2
  exit 1
}
[ -z "$lintian_out" ] || echo "$lintian_out"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb"
echo "Built $deb"
