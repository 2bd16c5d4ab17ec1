#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a fresh 64-bit Wine prefix here, where Wine starts in seconds, then
# runs winmm-cases.py on it inside the guest, where making one takes over a
# minute: the guest sees the prefix through its overlay, writable and
# private to the guest.
#
#   run-group.sh RESULTS PREFIX DIST PROGRAM
#
# PROGRAM: the program as the build leaves it. The guest runs DIST's copy,
# which only the target kestrune_dist renews: one older than PROGRAM is not
# the program that was built, and is refused.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
results=$1 prefix=$2 dist=$3 program=$4
[ -f "$dist/kestrune.exe" ] || { echo "run-group: no $dist/kestrune.exe (build kestrune_dist)" >&2; exit 1; }
if [ "$program" -nt "$dist/kestrune.exe" ]; then
  echo "run-group: $dist/kestrune.exe is older than $program (build kestrune_dist)" >&2
  exit 1
fi

rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
started=$(date +%s.%N)
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w
awk -v now="$(date +%s.%N)" -v start="$started" \
  'BEGIN { printf "run-group: the Wine prefix took %.1f s\n", now - start }'

# Within the test's 900 s, on a busy two-core machine.
export KESTRUNE_VM_TIMEOUT=${KESTRUNE_VM_TIMEOUT:-840}
# One CPU: Wine's processes under the emulator ran four to five times
# slower on two guest CPUs than on one (a Wine program that only starts and
# ends: 20.7 s against 4.0 s), and cost the host more CPU time in all, as
# the two CPUs wait on each other.
export KESTRUNE_VM_CPUS=${KESTRUNE_VM_CPUS:-1}
exec "$here/../run-in-guest.sh" "$results" "KESTRUNE_WINEPREFIX=$prefix" \
  -- /usr/bin/python3 "$here/winmm-cases.py" "$dist"
