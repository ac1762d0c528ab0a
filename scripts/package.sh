#!/usr/bin/env bash
# Builds the Debian package build-package/logigram_<version>_<arch>.deb: a
# stripped release build, its library dependencies found by dpkg-shlibdeps.
# Then checks what it built: a valid desktop entry, a stripped program with
# no build-tree RPATH. Install the package with
#   sudo apt-get install ./build-package/logigram_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
LOGIGRAM_PACKAGE=1 scripts/install-deps
build_dir=build-package
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLOGIGRAM_TESTS=OFF -DLOGIGRAM_BENCH=OFF >/dev/null
cmake --build "$build_dir"
rm -f "$build_dir"/logigram_*.deb
(cd "$build_dir" && cpack -G DEB)

deb=$(ls "$build_dir"/logigram_*.deb)
desktop-file-validate packaging/logigram.desktop
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
if readelf -d "$contents/usr/bin/logigram" | grep -Eq 'RPATH|RUNPATH'; then
  echo "usr/bin/logigram carries an RPATH" >&2
  exit 1
fi
if ! file "$contents/usr/bin/logigram" | grep -q ', stripped'; then
  echo "usr/bin/logigram is not stripped" >&2
  exit 1
fi
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb"
echo "Built $deb"
