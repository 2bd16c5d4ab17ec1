#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer as an operator meets it, in a fresh 64-bit Wine prefix: a
# silent install puts the program, its start-menu entry for all users and
# its uninstall entry (with its size) in place; the installed program
# starts; an install over the running program closes it (its settings
# saved) and puts the new files in place; an uninstall while the program
# runs but does not answer says so, changes nothing and keeps the
# uninstaller; an uninstall while it runs and answers removes all of it
# and leaves the operator's settings file. The program opens its window as
# installed, on Qt's Windows platform: run it on an X server (xvfb-run).
#   installer-test.sh SETUP.exe STAGE_DIR VERSION SCRATCH_DIR
set -euo pipefail
setup=$1 stage=$2 version=$3 scratch=$4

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
running=
trap '[ -z "$running" ] || kill -9 "$running" 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
drive=$WINEPREFIX/drive_c
installed=$drive/Program\ Files/Kestrune
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune'
appdata=$(find "$drive/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' -not -path '*/Public/*')
[ -d "$appdata" ] || { echo "the fresh prefix has no AppData\\Roaming" >&2; exit 1; }
settings=$appdata/Kestrune/KESTRUN.json

# Every file of the prefix but Wine's own system and its scratch folders.
files() {
  (cd "$drive" && find . -type f -not -path './windows/*' -not -path '*/Temp/*' \
    -not -path '*/AppData/Local/Microsoft/*' | LC_ALL=C sort)
}
# The installed program, started as the start-menu entry starts it, once
# its window is painted.
start_program() {
  KESTRUNE_REPORT_FIRST_PAINT=1 "$wine" 'C:\Program Files\Kestrune\kestrune.exe' \
    >"$scratch/program.out" 2>"$scratch/program.err" &
  running=$!
  for _ in $(seq 600); do
    grep -q '^first-paint ' "$scratch/program.out" && return 0
    kill -0 "$running" 2>/dev/null || break
    sleep 0.1
  done
  local code=0
  kill -0 "$running" 2>/dev/null || wait "$running" || code=$?
  echo "the installed program shows no window $1 (status $code): $(cat "$scratch/program.err")" >&2
  exit 1
}
# Waits for the started program to end by itself, for up to 30 s.
ended() {
  for _ in $(seq 300); do
    kill -0 "$running" 2>/dev/null || { wait "$running" 2>/dev/null || true; running=; return 0; }
    sleep 0.1
  done
  return 1
}
entry() {
  "$wine" reg query "$uninstall_key" 2>/dev/null || true
}

mkdir -p "$appdata/Kestrune"
printf '{"Config": 1}\n' >"$settings"
before=$(files)

"$wine" "$setup" /S
"$wineserver" -w
for file in kestrune.exe kestrune-web.dll Uninstall.exe LICENSE.txt doc/guide.html Qt6Core.dll \
  Qt6Widgets.dll platforms/qwindows.dll; do
  [ -f "$installed/$file" ] || fail "not installed: Program Files\\Kestrune\\$file"
done
for picture in $(grep -o '<img src="[^"]*"' "$installed/doc/guide.html" | sed 's/^<img src="//; s/"$//'); do
  [ -f "$installed/doc/$picture" ] || fail "the guide shows $picture, which is not in doc\\"
done
shortcut=$(find "$drive/ProgramData" -name Kestrune.lnk -path '*/Start Menu/Programs/*')
[ -n "$shortcut" ] || fail "no start-menu entry Kestrune.lnk for all users (in ProgramData)"
listed=$(entry)
[[ $listed == *DisplayName*Kestrune* ]] || fail "no uninstall entry with its name: $listed"
[[ $listed == *DisplayVersion*"$version"* ]] || fail "the uninstall entry lacks version $version"
[[ $listed == *UninstallString*Uninstall.exe* ]] || fail "the uninstall entry has no uninstaller"
size=$(sed -n 's/.*EstimatedSize[[:space:]]*REG_DWORD[[:space:]]*\(0x[0-9a-fA-F]*\).*/\1/p' <<<"$listed")
used=$(du -sk "$installed" | cut -f1)
if [ -z "$size" ]; then
  fail "the uninstall entry has no EstimatedSize: $listed"
elif ((size < used * 9 / 10 || size > used * 11 / 10)); then
  fail "the uninstall entry says $((size)) KiB; the folder holds $used KiB"
fi

shown=$("$wine" 'C:\Program Files\Kestrune\kestrune.exe' --version 2>&1 || true)
[[ $shown == *"$version"* ]] || fail "the installed program did not start: $shown"
"$wineserver" -w

# Over the running program: it is asked to close, saves its settings, and
# every file of the new one is in place.
start_program "before the install over it"
printf 'an older licence\r\n' >"$installed/LICENSE.txt"
code=0
said=$("$wine" "$setup" /S 2>&1) || code=$?
[ "$code" = 0 ] || fail "the install over the running program ended with status $code: $said"
ended || fail "the program kept running through the install over it"
(cd "$stage" && find . -type f) | while read -r file; do
  cmp -s "$stage/$file" "$installed/$file" || echo "FAIL: not the new file: ${file#./}" >&2
done 2>&1 | tee "$scratch/stale" >&2
[ ! -s "$scratch/stale" ] || status=1
[ "$(cat "$settings")" != '{"Config": 1}' ] ||
  fail "the program closed for the install without saving its settings"
"$wineserver" -w

# A program that does not answer (stopped): the uninstaller, run in place
# (_?=) so that its exit status is seen, asks, takes the silent Cancel, and
# leaves everything as it was. The folder goes in two words: NSIS reads the
# rest of its command line as the folder, and Wine would quote one word
# with a space in it.
start_program "before the stuck uninstall"
kill -STOP "$running"
code=0
"$wine" 'C:\Program Files\Kestrune\Uninstall.exe' /S '_?=C:\Program' 'Files\Kestrune' \
  >/dev/null 2>&1 || code=$?
[ "$code" != 0 ] || fail "the uninstaller reported success with the program still running"
for file in kestrune.exe Qt6Core.dll Uninstall.exe platforms/qwindows.dll; do
  [ -f "$installed/$file" ] || fail "a cancelled uninstall removed Program Files\\Kestrune\\$file"
done
[[ $(entry) == *UninstallString* ]] || fail "a cancelled uninstall removed the uninstall entry"
kill -9 "$running"
wait "$running" 2>/dev/null || true
running=
"$wineserver" -w

# The uninstaller copies itself away and runs from there; wineserver -w
# waits for that copy to end, and for the program it asked to close.
start_program "before the uninstall"
"$wine" 'C:\Program Files\Kestrune\Uninstall.exe' /S
"$wineserver" -w
ended || fail "the program kept running through the uninstall"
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
[ -s "$settings" ] || fail "the operator's settings file is gone"
[ "$status" -eq 0 ] && echo "installed, installed over the running program, refused to uninstall a" \
  "stuck one, uninstalled the running one; the settings file stays"
exit "$status"
