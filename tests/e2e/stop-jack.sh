#!/usr/bin/env bash
# Stops the server start-jack.sh started. Usage: stop-jack.sh STATE_DIR
set -euo pipefail
pidfile=$1/jackd.pid
[ -f "$pidfile" ] || exit 0
pid=$(cat "$pidfile")
rm -f "$pidfile"
[ -f "$1/jackd.name" ] || exit 0
# Gone, or a zombie waiting for whoever adopted it.
gone() { [ ! -r "/proc/$pid/stat" ] || [ "$(awk '{print $3}' "/proc/$pid/stat")" = Z ]; }
# The pid may be stale and taken by another process since: only our server
# is stopped.
tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "^jackd .*-n $(cat "$1/jackd.name") " ||
  exit 0
kill "$pid" 2>/dev/null || exit 0
for _ in $(seq 1 50); do
  gone && exit 0
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
