#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the server start-jack.sh started. Usage: stop-jack.sh STATE_DIR
set -euo pipefail
[ -f "$1/jackd.name" ] || { rm -f "$1/jackd.pid"; exit 0; }
exec "$(dirname "$0")/stop-owned.sh" "$1/jackd.pid" "-n $(cat "$1/jackd.name") "
