#!/usr/bin/env bash
# Builds the Debian package as Debian builds it: dpkg-buildpackage with the
# debian/ folder (debhelper: Debian's hardened flags, stripping into the
# -dbgsym package, compression, permissions, every file dated from the
# changelog). It writes into OUT_DIR (default build-package)
#   logigram_<version>-<revision>_<arch>.deb, logigram-dbgsym_..._<arch>.deb,
#   and the .buildinfo and .changes files,
# then checks what it built: the desktop entry (desktop-file-validate), the
# AppStream metadata (appstreamcli validate --pedantic: no error, no
# warning) and lintian on both packages (errors and warnings fail; pedantic
# and information tags are shown, and a hardening tag fails too).
# Runs in a git checkout (the tracked files with their uncommitted edits) or
# in an unpacked source tarball; as root or as a sudo user it installs what
# it needs (scripts/install-deps package, then apt-get build-dep for
# debian/control's build dependencies). Install the package with
#   sudo apt-get install ./build-package/logigram_*.deb
# Usage: scripts/package.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
# Built as Debian's builders build it, without a compiler cache: a cache may
# hand back an object compiled in another folder, whose debug information
# names that folder, and two builds of one commit would then differ.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
scripts/install-deps package
out_dir="$(realpath -m "${1:-build-package}")"

if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing the build dependencies of debian/control"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends ./ >/dev/null
fi

# dpkg-buildpackage builds inside the source tree and writes the packages
# beside it, so it works on a copy of the tree in OUT_DIR/source.
rm -rf "$out_dir"
tree="$out_dir/source/logigram"
mkdir -p "$tree"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null --files-from=- -cf - | tar -xf - -C "$tree"
else
  tar --exclude='./build*' --exclude=./.cache --exclude=./.git -cf - . | tar -xf - -C "$tree"
fi
(cd "$tree" && dpkg-buildpackage -us -uc -b >"$out_dir/build.log" 2>&1) || {
  tail -n 40 "$out_dir/build.log" >&2
  echo "dpkg-buildpackage failed; the whole log is $out_dir/build.log" >&2
  exit 1
}
mv "$out_dir"/source/*.deb "$out_dir"/source/*.buildinfo "$out_dir"/source/*.changes "$out_dir"/
rm -rf "$out_dir/source"
deb=$(ls "$out_dir"/logigram_*.deb)
changes=$(ls "$out_dir"/logigram_*.changes)

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
app_id=io.github.logigram.Logigram
desktop-file-validate "$contents/usr/share/applications/$app_id.desktop"
metainfo="$contents/usr/share/metainfo/$app_id.metainfo.xml"
# The project has no public address yet and invents none. AppStream 1.0
# (Debian 13) warns of the missing homepage: there that one test is reported
# as information instead. AppStream 0.16 (Debian 12) has no such test.
overrides=()
probe=$(appstreamcli validate --no-net --override=url-homepage-missing=info "$metainfo" 2>&1) || true
if ! grep -q "not recognized" <<<"$probe"; then
  overrides=(--override=url-homepage-missing=info)
fi
status=0
validation=$(appstreamcli validate --no-net --pedantic "${overrides[@]}" "$metainfo" 2>&1) || status=$?
echo "$validation"
if [ "$status" -ne 0 ] || grep -q '^[EW]:' <<<"$validation"; then
  echo "the AppStream metadata has errors or warnings" >&2
  exit 1
fi

# By default lintian fails on errors only: a warning fails the build too, and
# so does a hardening tag, whatever its level. One is left out:
# hardening-no-fortify-functions guesses from the program's imports, and the
# program calls no fortifiable function on a buffer whose size the compiler
# knows, so no checked variant appears although debhelper compiles every file
# with _FORTIFY_SOURCE (the build log shows it on each).
# lintian 2.118 and later (Debian 13) also run appstreamcli validate-tree,
# with no way to pass it options, and AppStream 1.0 warns there of the
# missing homepage: the project has no public address yet and invents none.
# The metadata was validated above, with that one test lowered to
# information, so lintian's own run of it is left out where lintian has it
# (an override would be an unknown tag, an error, to Debian 12's lintian).
suppress=()
# (The list is read whole first: grep -q in a pipe would stop lintian's list
# half-way, and pipefail would take that for "not there".)
known_tags=$(lintian-explain-tags --list-tags 2>/dev/null || true)
if grep -qx appstream-metadata-validation-failed <<<"$known_tags"; then
  suppress=(--suppress-tags appstream-metadata-validation-failed)
fi
status=0
lintian_out=$(lintian --pedantic --display-info --fail-on error,warning "${suppress[@]}" "$changes") || status=$?
[ -z "$lintian_out" ] || echo "$lintian_out"
hardening=$(grep hardening <<<"$lintian_out" | grep -v hardening-no-fortify-functions || true)
if [ "$status" -ne 0 ] || [ -n "$hardening" ]; then
  echo "lintian reports errors, warnings or missing hardening" >&2
  exit 1
fi
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb"
(cd "$out_dir" && sha256sum ./*.deb)
