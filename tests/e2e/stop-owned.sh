#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the process whose pid a fixture wrote, if it is still the one the
# fixture started. Usage: stop-owned.sh PIDFILE PATTERN
# PATTERN is a fixed string that the process's command line must contain:
# the pid may be stale and taken by another process since, and only ours is
# stopped. SIGTERM first, SIGKILL after 5 seconds.
set -euo pipefail
pidfile=$1
pattern=$2
[ -f "$pidfile" ] || exit 0
pid=$(cat "$pidfile")
rm -f "$pidfile"
# Gone, or a zombie waiting for whoever adopted it.
gone() { [ ! -r "/proc/$pid/stat" ] || [ "$(awk '{print $3}' "/proc/$pid/stat")" = Z ]; }
cmdline=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || exit 0
[[ $cmdline == *"$pattern"* ]] || exit 0
kill "$pid" 2>/dev/null || exit 0
for _ in $(seq 1 50); do
  gone && exit 0
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
