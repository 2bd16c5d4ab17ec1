#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test's command for at most SECONDS. Past them it prints the stack of
# every thread of every process the command started (gdb), kills them and
# fails, so that a hung test says where it hangs and the run goes on. CTest's
# own TIMEOUT, set longer as a backstop, would kill the test without a word.
# Usage: run-with-deadline.sh SECONDS COMMAND [ARGUMENT...]
set -uo pipefail
seconds=$1
shift

# Job control gives the test a process group of its own and keeps SIGINT and
# SIGQUIT as they were: a background command of a plain script ignores them,
# and the program under test would inherit that.
set -m
"$@" &
test_pid=$!
set +m
sleep "$seconds" &
timer_pid=$!
trap 'kill -INT -- "-$test_pid" 2>/dev/null; kill "$timer_pid" 2>/dev/null; exit 130' INT
trap 'kill -TERM -- "-$test_pid" 2>/dev/null; kill "$timer_pid" 2>/dev/null; exit 143' TERM

ended=""
wait -n -p ended "$test_pid" "$timer_pid"
status=$?
if [[ $ended == "$test_pid" ]]; then
    kill "$timer_pid" 2>/dev/null
    exit "$status"
fi

# The test and everything below it, parents first.
tree() {
    local pids=("$test_pid") i=0
    while ((i < ${#pids[@]})); do
        pids+=($(ps -o pid= --ppid "${pids[i]}"))
        ((i += 1))
    done
    echo "${pids[@]}"
}

echo "==== The test ran past its $seconds s; the threads of its processes:"
for pid in $(tree); do
    [[ -r /proc/$pid/cmdline ]] || continue
    echo "==== Process $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
    timeout -k 5 30 gdb -batch -nx -p "$pid" -ex 'thread apply all bt' </dev/null 2>&1 |
        grep -v -e '^\[New LWP' -e '^\[Thread debugging' -e '^Using host libthread_db'
done
pids=$(tree)
kill -KILL $pids 2>/dev/null
wait "$test_pid" 2>/dev/null
# A killed process lives on until the kernel has torn it down: wait (5 s at
# the most) until none is left but as a zombie, so that nothing of the test
# outlasts its end.
for _ in $(seq 50); do
    alive=false
    for pid in $pids; do
        stat=$(<"/proc/$pid/stat") 2>/dev/null || continue
        state=${stat##*) }
        state=${state%% *}
        [[ -z $state || $state == Z ]] || alive=true
    done
    $alive || break
    sleep 0.1
done
echo "==== The test was ended after $seconds s: it hung (its threads are above)."
exit 124
