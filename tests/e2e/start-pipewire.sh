#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private, headless PipeWire for the end-to-end tests: a session bus
# of its own (dbus-daemon), the pipewire daemon and the wireplumber session
# manager, all under STATE_DIR/runtime as XDG_RUNTIME_DIR, so that a desktop
# session's PipeWire is never touched. With no sound device, PipeWire runs
# its graph on its dummy driver. Waits until a JACK client run under pw-jack
# can join it. Usage: start-pipewire.sh STATE_DIR
# The pids go to STATE_DIR/{dbus,pipewire,wireplumber}.pid, the output to
# STATE_DIR/*.log.
set -euo pipefail
state=$1
here=$(dirname "$0")
"$here/stop-pipewire.sh" "$state"
rm -rf "$state"
mkdir -p "$state/runtime" "$state/config" "$state/state"
chmod 700 "$state/runtime"
export XDG_RUNTIME_DIR=$state/runtime
export XDG_CONFIG_HOME=$state/config
export XDG_STATE_HOME=$state/state
unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR JACK_DEFAULT_SERVER

bus=unix:path=$XDG_RUNTIME_DIR/bus
dbus-daemon --session --nofork --nopidfile --address="$bus" \
  </dev/null >"$state/dbus.log" 2>&1 &
echo $! >"$state/dbus.pid"
export DBUS_SESSION_BUS_ADDRESS=$bus
for _ in $(seq 1 50); do
  [ -S "$XDG_RUNTIME_DIR/bus" ] && break
  sleep 0.1
done

pipewire </dev/null >"$state/pipewire.log" 2>&1 &
echo $! >"$state/pipewire.pid"
# The session manager gives up at once when PipeWire's socket is not there yet.
for _ in $(seq 1 100); do
  [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
  if ! kill -0 "$(cat "$state/pipewire.pid")" 2>/dev/null; then
    echo "pipewire exited:" >&2
    cat "$state/pipewire.log" >&2
    exit 1
  fi
  sleep 0.05
done
wireplumber </dev/null >"$state/wireplumber.log" 2>&1 &
echo $! >"$state/wireplumber.pid"

for _ in $(seq 1 100); do
  if pw-jack jack_lsp >/dev/null 2>&1 && [[ $(pw-cli ls Client 2>/dev/null) == *WirePlumber* ]]; then
    exit 0
  fi
  for daemon in dbus pipewire wireplumber; do
    if ! kill -0 "$(cat "$state/$daemon.pid")" 2>/dev/null; then
      echo "$daemon exited:" >&2
      cat "$state/$daemon.log" >&2
      exit 1
    fi
  done
  sleep 0.1
done
echo "PipeWire accepts no JACK client; its logs:" >&2
cat "$state/pipewire.log" "$state/wireplumber.log" >&2
exit 1
