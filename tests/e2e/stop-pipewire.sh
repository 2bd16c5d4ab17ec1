#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops what start-pipewire.sh started, the session manager first.
# Usage: stop-pipewire.sh STATE_DIR
set -euo pipefail
state=$1
stop=$(dirname "$0")/stop-owned.sh
"$stop" "$state/wireplumber.pid" wireplumber
"$stop" "$state/pipewire.pid" pipewire
"$stop" "$state/dbus.pid" "--address=unix:path=$state/runtime/bus"
