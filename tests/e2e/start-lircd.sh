#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts lircd for the end-to-end tests of the remote link: it reads no
# device, takes SIMULATE requests on its private socket and publishes the
# events on TCP port 8765. Usage: start-lircd.sh STATE_DIR CONFIG
# Its socket is STATE_DIR/lircd.socket, its pid goes to STATE_DIR/lircd.pid
# (written by this script, so that stop-lircd.sh stops only this daemon), its
# output to STATE_DIR/lircd.log.
set -euo pipefail
state=$1
config=$2
mkdir -p "$state"

# A daemon left over from an earlier run would hold the port.
"$(dirname "$0")/stop-lircd.sh" "$state"
rm -f "$state/lircd.socket" "$state/lircd.log"

lircd --nodaemon --allow-simulate --driver=file --device=/dev/null --listen=8765 \
  --output="$state/lircd.socket" --pidfile="$state/lircd.own.pid" "$config" \
  </dev/null >"$state/lircd.log" 2>&1 &
pid=$!
echo "$pid" >"$state/lircd.pid"

for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "lircd exited:" >&2
    cat "$state/lircd.log" >&2
    exit 1
  fi
  if [ -S "$state/lircd.socket" ] && (exec 3<>/dev/tcp/127.0.0.1/8765) 2>/dev/null; then
    exit 0
  fi
  sleep 0.1
done
echo "lircd does not listen on port 8765; its log:" >&2
cat "$state/lircd.log" >&2
exit 1
