#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer as an operator meets it, in a fresh 64-bit Wine prefix: a
# silent install puts the program, its start-menu entry and its uninstall
# entry in place; the installed program starts; a silent uninstall removes
# all of it and leaves the operator's settings file alone.
#   installer-test.sh SETUP.exe VERSION SCRATCH_DIR
set -euo pipefail
setup=$1 version=$2 scratch=$3

export WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

rm -rf "$scratch"
mkdir -p "$scratch"
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
drive=$WINEPREFIX/drive_c
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune'
appdata=$(find "$drive/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' -not -path '*/Public/*')
[ -d "$appdata" ] || { echo "the fresh prefix has no AppData\\Roaming" >&2; exit 1; }

# Every file of the prefix but Wine's own system and its scratch folders.
files() {
  (cd "$drive" && find . -type f -not -path './windows/*' -not -path '*/Temp/*' \
    -not -path '*/AppData/Local/Microsoft/*' | LC_ALL=C sort)
}
mkdir -p "$appdata/Kestrune"
printf '{"Config": 1}\n' >"$appdata/Kestrune/KESTRUN.json"
before=$(files)

"$wine" "$setup" /S
"$wineserver" -w
installed=$drive/Program\ Files/Kestrune
for file in kestrune.exe kestrune-web.dll Uninstall.exe LICENSE.txt doc/guide.html Qt6Core.dll \
  Qt6Widgets.dll platforms/qwindows.dll; do
  [ -f "$installed/$file" ] || fail "not installed: Program Files\\Kestrune\\$file"
done
for picture in $(grep -o '<img src="[^"]*"' "$installed/doc/guide.html" | sed 's/^<img src="//; s/"$//'); do
  [ -f "$installed/doc/$picture" ] || fail "the guide shows $picture, which is not in doc\\"
done
shortcut=$(find "$drive" -name Kestrune.lnk -path '*/Start Menu/Programs/*')
[ -n "$shortcut" ] || fail "no start-menu entry Kestrune.lnk"
entry=$("$wine" reg query "$uninstall_key" 2>/dev/null || true)
[[ $entry == *DisplayName*Kestrune* ]] || fail "no uninstall entry with its name: $entry"
[[ $entry == *DisplayVersion*"$version"* ]] || fail "the uninstall entry lacks version $version"
[[ $entry == *UninstallString*Uninstall.exe* ]] || fail "the uninstall entry has no uninstaller"

shown=$("$wine" 'C:\Program Files\Kestrune\kestrune.exe' --version 2>&1 || true)
[[ $shown == *"$version"* ]] || fail "the installed program did not start: $shown"
"$wineserver" -w

# The uninstaller copies itself away and runs from there; wineserver -w
# waits for that copy to end.
"$wine" 'C:\Program Files\Kestrune\Uninstall.exe' /S
"$wineserver" -w
[ ! -e "$installed" ] || fail "Program Files\\Kestrune is left: $(cd "$installed" && find . | tr '\n' ' ')"
for key in "$uninstall_key" 'HKLM\Software\Kestrune'; do
  if "$wine" reg query "$key" >/dev/null 2>&1; then
    fail "the registry key $key is left"
  fi
done
after=$(files)
if [ "$before" != "$after" ]; then
  fail "the uninstall left files other than the settings file:"$'\n'"$(diff <(echo "$before") <(echo "$after") || true)"
fi
[ "$(cat "$appdata/Kestrune/KESTRUN.json")" = '{"Config": 1}' ] || fail "the operator's settings file changed"
[ "$status" -eq 0 ] && echo "installed, started, uninstalled; the settings file stays"
exit "$status"
