#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-with-deadline.sh passes a test's own status on, and ends a test that
# outlasts its deadline, with the threads of each of its processes (a child
# too) printed and status 124. Usage: run_with_deadline_test.sh SCRIPT
set -uo pipefail
deadline=$1
fail() {
    echo "FAIL: $*"
    exit 1
}

status=0
"$deadline" 10 bash -c 'exit 3' || status=$?
((status == 3)) || fail "a test's status 3 came back as $status"

out=$(mktemp)
trap 'rm -f "$out"' EXIT
start=$SECONDS
status=0
# Sleeps of lengths of this run's own, so that a run beside it is not taken
# for what this one left behind.
long=$((100000 + 2 * $$))
"$deadline" 2 bash -c "sleep $long & exec sleep $((long + 1))" >"$out" 2>&1 || status=$?
((status == 124)) || fail "a hung test ended with $status, not 124: $(cat "$out")"
((SECONDS - start < 90)) || fail "the hung test took $((SECONDS - start)) s to end"
for command in "sleep $long" "sleep $((long + 1))"; do
    grep -q "==== Process [0-9]*: $command" "$out" || fail "no threads of '$command': $(cat "$out")"
done
grep -q "clock_nanosleep\|nanosleep" "$out" || fail "no stack printed: $(cat "$out")"
pgrep -f "^sleep ($long|$((long + 1)))$" >/dev/null && fail "the hung test's processes live on"
echo "PASS"
