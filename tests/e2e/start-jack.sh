#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private JACK server on the dummy driver for the end-to-end tests
# and waits until it accepts clients. Usage: start-jack.sh NAME STATE_DIR
# The server's name is private to one build tree, so a server the user runs
# is never touched. Its pid goes to STATE_DIR/jackd.pid, its output to
# STATE_DIR/jackd.log, its name to STATE_DIR/jackd.name.
set -euo pipefail
name=$1
state=$2
mkdir -p "$state"
pidfile=$state/jackd.pid

# A server left over from an earlier run would hold the name.
"$(dirname "$0")/stop-jack.sh" "$state"

export JACK_NO_AUDIO_RESERVATION=1
# A cycle of 21 ms: a client that the loaded machine leaves unscheduled for
# a whole cycle misses what that cycle carried, and a longer cycle makes
# that rare while the tests' waits stay short.
jackd --no-realtime -n "$name" -d dummy -r 48000 -p 1024 \
  </dev/null >"$state/jackd.log" 2>&1 &
echo $! >"$pidfile"
echo "$name" >"$state/jackd.name"

for _ in $(seq 1 100); do
  status=0
  JACK_DEFAULT_SERVER=$name timeout 10 jack_lsp >/dev/null 2>&1 || status=$?
  if ((status == 0)); then
    exit 0
  fi
  if ((status == 124)); then
    echo "a JACK client hangs at its start: libjack's metadata lock in /dev/shm/jack_db-$(id -u) is held (see scripts/check-jack-clients)" >&2
    exit 1
  fi
  if ! kill -0 "$(cat "$pidfile")" 2>/dev/null; then
    echo "jackd exited:" >&2
    cat "$state/jackd.log" >&2
    exit 1
  fi
  sleep 0.1
done
echo "jackd $name accepts no clients; its log:" >&2
cat "$state/jackd.log" >&2
exit 1
