#!/usr/bin/env bash
# Runs the Windows installer and its uninstaller under wine, silently, as a
# user without administrator rights would: after the one the program's files
# are in the user's own Programs folder with a Start-menu entry and an entry
# in the list of installed programs; after the other nothing of them is left.
# Usage: tests/desktop/windows_installer.sh SETUP.EXE   (WINEPREFIX set)
set -euo pipefail
setup=$1
: "${WINEPREFIX:?the wine prefix to install into}"
export WINEDEBUG=-all

users="$WINEPREFIX/drive_c/users/$(id -un)"
folder="$users/AppData/Local/Programs/Logigram"
shortcut="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Logigram.lnk"
registry_entry() { grep -c 'Uninstall\\\\Logigram\]' "$WINEPREFIX/user.reg" || true; }

fail() {
  echo "installer check: $*" >&2
  exit 1
}

[ ! -e "$folder" ] || fail "Logigram is already installed in $folder"
wine "$setup" /S
wineserver --wait
[ -f "$folder/logigram.exe" ] || fail "no logigram.exe in the user's Programs folder after the install"
[ -f "$folder/platforms/qwindows.dll" ] || fail "no windows platform plugin after the install"
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller after the install"
[ -f "$shortcut" ] || fail "no Start-menu entry after the install"
[ "$(registry_entry)" = 1 ] || fail "no entry among the installed programs after the install"
echo "installer: $(find "$folder" -type f | wc -l) files in the user's Programs folder, a Start-menu entry, an uninstall entry"

# As from the list of installed programs: the uninstaller runs a copy of
# itself from the temporary folder (which Windows removes at the next start),
# so that it can take itself away too; wineserver waits for that copy.
wine "$folder/uninstall.exe" /S
wineserver --wait
[ ! -e "$folder" ] || fail "left after the uninstall: $(find "$folder" | head -n 5 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left after the uninstall"
[ "$(registry_entry)" = 0 ] || fail "the entry among the installed programs is left after the uninstall"
echo "uninstaller: nothing left"
