#!/usr/bin/env bash
# Stops the server start-jack.sh started. Usage: stop-jack.sh STATE_DIR
set -euo pipefail
pidfile=$1/jackd.pid
[ -f "$pidfile" ] || exit 0
pid=$(cat "$pidfile")
rm -f "$pidfile"
# Gone, or a zombie waiting for whoever adopted it.
gone() { [ ! -r "/proc/$pid/stat" ] || [ "$(awk '{print $3}' "/proc/$pid/stat")" = Z ]; }
kill "$pid" 2>/dev/null || exit 0
for _ in $(seq 1 50); do
  gone && exit 0
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null || true
