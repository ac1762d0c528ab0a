#!/usr/bin/env bash
# The Windows desktop check, in a Debian 13 system (scripts/windows/make
# desktop): logigram.exe, as the zip holds it, under wine on Xvfb with Qt's
# windows platform, works each board from the keyboard through the real
# dialogs (tests/desktop/layout_walk.sh), and so does the Linux program on
# the same screen; the layout files the two save must be the same bytes.
# Then wine's registry and the user's folders must hold nothing of the
# program's. The pictures of each board go to BUILD/desktop.
# Usage: tests/desktop/windows.sh BUILD   (WINEPREFIX set)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
: "${WINEPREFIX:?the wine prefix}"
export WINEDEBUG=-all
out=$build/desktop
rm -rf "$out"
cmake --install "$build" --prefix "$out/Logigram" >/dev/null

# The Linux program, for the comparison: LOGIGRAM_LINUX_PROGRAM (CI's
# Debian 13 build), or one built here for this system alone.
linux=${LOGIGRAM_LINUX_PROGRAM:-}
if [ -z "$linux" ]; then
  scripts/install-deps run
  cmake -S . -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOGIGRAM_TESTS=OFF -DLOGIGRAM_BENCH=OFF \
    -DLOGIGRAM_TOOLS=OFF >/dev/null
  cmake --build "$build/linux" --target logigram >/dev/null
  linux=$build/linux/logigram
fi

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

registry_before=$(cat "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | grep -c . || true)
appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData"
appdata_before=$(find "$appdata" | sort)

echo "== logigram.exe under wine"
LAYOUT_WALK_WINE=1 tests/desktop/layout_walk.sh "$out/windows" wine "$out/Logigram/logigram.exe"
echo "== the Linux program"
QT_QPA_PLATFORM=xcb tests/desktop/layout_walk.sh "$out/linux" "$linux"

status=0
for board in eight five four; do
  if cmp -s "$out/windows/$board.txt" "$out/linux/$board.txt"; then
    echo "$board-item board: the Windows and the Linux layout files are the same bytes"
  else
    echo "$board-item board: the Windows layout file differs from the Linux one:" >&2
    cmp "$out/windows/$board.txt" "$out/linux/$board.txt" >&2 || true
    status=1
  fi
done

wineserver --wait
if grep -n 'QtProject\|[Ll]ogigram' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" >&2; then
  echo "the program left settings in wine's registry" >&2
  status=1
fi
appdata_after=$(find "$appdata" | sort)
if [ "$appdata_after" != "$appdata_before" ]; then
  echo "the program left files in the user's AppData:" >&2
  comm -13 <(echo "$appdata_before") <(echo "$appdata_after") >&2
  status=1
fi
[ "$status" = 0 ] && echo "nothing stored: no registry key, no file under AppData (registry lines before: $registry_before)"
exit "$status"
