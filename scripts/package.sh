#!/usr/bin/env bash
# Builds the Debian package BUILD_DIR/logigram_<version>_<arch>.deb: the
# program built with Debian's own hardened flags (scripts/debian-cmake-flags),
# installed into /usr/games, stripped, its library dependencies found by
# dpkg-shlibdeps. Every file in it carries the time of the last commit
# (SOURCE_DATE_EPOCH; from a source tarball, the changelog's date), so two
# builds of one commit give the same bytes.
# Then checks what it built: a valid desktop entry and AppStream metadata
# whose releases are the changelog's, a stripped program with no build-tree
# RPATH, and lintian (pedantic) with no error, no warning and no hardening
# tag. Install the package with
#   sudo apt-get install ./build-package/logigram_*.deb
# Usage: scripts/package.sh [BUILD_DIR]   (default: build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
LOGIGRAM_PACKAGE=1 scripts/install-deps
build_dir="${1:-build-package}"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)
  fi
fi
export SOURCE_DATE_EPOCH

mapfile -t debian_flags < <(scripts/debian-cmake-flags)
# Debian's flags write the source folder as "."; the build folder, wherever
# it is, is written as one name too, since the program's build id hashes the
# paths in its debug information.
build_path="$(realpath -m "$build_dir")"
for i in "${!debian_flags[@]}"; do
  if [[ ${debian_flags[i]} == -DCMAKE_CXX_FLAGS=* ]]; then
    debian_flags[i]+=" -ffile-prefix-map=$build_path=./build"
  fi
done
rm -rf "$build_dir"
cmake --preset package -B "$build_dir" "${debian_flags[@]}" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build_dir" --target logigram compressed_docs
(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$(ls "$build_dir"/logigram_*.deb)

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
app_id=io.github.logigram.Logigram
desktop-file-validate "$contents/usr/share/applications/$app_id.desktop"
metainfo="$contents/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo"
# Each changelog entry is a release in the metadata, on the same day.
dpkg-parsechangelog -l packaging/changelog --all --format rfc822 |
  sed -n 's/^Version: //p; s/^Timestamp: //p' | paste - - |
  while read -r version timestamp; do
    release="<release version=\"$version\" date=\"$(date -u -d "@$timestamp" +%F)\""
    if ! grep -qF "$release" "$metainfo"; then
      echo "the metadata has no $release> (from packaging/changelog)" >&2
      exit 1
    fi
  done

program="$contents/usr/games/logigram"
if readelf -d "$program" | grep -Eq 'RPATH|RUNPATH'; then
  echo "usr/games/logigram carries an RPATH" >&2
  exit 1
fi
if ! file "$program" | grep -q ', stripped'; then
  echo "usr/games/logigram is not stripped" >&2
  exit 1
fi
# By default lintian fails on errors only: a warning fails the build too, and
# so does any hardening tag, whatever its level.
status=0
lintian_out=$(lintian --pedantic --fail-on error,warning "$deb") || status=$?
[ -z "$lintian_out" ] || echo "$lintian_out"
if [ "$status" -ne 0 ] || grep -q hardening <<<"$lintian_out"; then
  echo "lintian reports errors, warnings or missing hardening" >&2
  exit 1
fi
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb"
sha256sum "$deb"
