#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the daemon start-lircd.sh started. Usage: stop-lircd.sh STATE_DIR
set -euo pipefail
exec "$(dirname "$0")/stop-owned.sh" "$1/lircd.pid" "--output=$1/lircd.socket"
