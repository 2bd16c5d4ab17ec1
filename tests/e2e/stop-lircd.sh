#!/usr/bin/env bash
# Stops the daemon start-lircd.sh started. Usage: stop-lircd.sh STATE_DIR
set -euo pipefail
pidfile=$1/lircd.pid
[ -f "$pidfile" ] || exit 0
pid=$(cat "$pidfile")
rm -f "$pidfile"
# Gone, or a zombie waiting for whoever adopted it.
gone() { [ ! -r "/proc/$pid/stat" ] || [ "$(awk '{print $3}' "/proc/$pid/stat")" = Z ]; }
# The pid may be stale and taken by another process since: only our daemon,
# the one with our socket, is stopped.
tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "--output=$1/lircd.socket" || exit 0
kill "$pid" 2>/dev/null || exit 0
for _ in $(seq 1 50); do
  gone && exit 0
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
