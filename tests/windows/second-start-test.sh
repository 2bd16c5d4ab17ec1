#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts of the Windows program under Wine with one settings file: while
# one runs, another says so in its line and ends with status 3; once the
# one that ran is killed outright, the next start comes up.
#   second-start-test.sh WINE_RUN KESTRUNE.exe SCRATCH_DIR
set -euo pipefail
run=$1 exe=$2 scratch=$3
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

rm -rf "$scratch"
mkdir -p "$scratch"
running=
trap '[ -z "$running" ] || kill -9 "$running" 2>/dev/null || true' EXIT

# Starts the program and waits until its window is painted: it holds the
# claim from before its window is made.
start() {
  KESTRUNE_REPORT_FIRST_PAINT=1 "$run" "$exe" >"$scratch/$1.out" 2>"$scratch/$1.err" &
  running=$!
  for _ in $(seq 600); do
    grep -q '^first-paint ' "$scratch/$1.out" && return 0
    kill -0 "$running" 2>/dev/null || break
    sleep 0.1
  done
  echo "the $1 start shows no window: $(cat "$scratch/$1.err")" >&2
  exit 1
}

# A start while one runs: it ends by itself with its line.
expect_refused() {
  local said code=0
  said=$(timeout 60 "$run" "$exe" 2>&1) || code=$?
  # Windows ends its text lines with CR LF.
  said=${said%$'\r'}
  [ "$code" = 3 ] || fail "a start beside a running one ended with status $code: $said"
  [[ $said == "kestrune: already running with the settings "*'KESTRUN.json; its window was asked to come to the front' ]] ||
    fail "a start beside a running one said: $said"
}

start first
expect_refused
kill -9 "$running"
wait "$running" 2>/dev/null || true
start next
expect_refused
exit "$status"
