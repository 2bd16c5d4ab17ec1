#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-jack-clients passes where a JACK client starts; after a client was
# killed inside libjack's metadata lock, it stops within its bounds with one
# line that names the folder to remove. The test locks the store for good,
# so it runs in a mount namespace with a /dev/shm of its own.
# Usage: check_jack_clients_test.sh SCRIPT
set -uo pipefail
check=$1
fail() {
    echo "FAIL: $*"
    exit 1
}

if [[ ${KESTRUNE_OWN_SHM:-} != 1 ]]; then
    namespace=(unshare --mount --propagation private)
    ((EUID == 0)) || namespace=(unshare --map-root-user --mount --propagation private)
    "${namespace[@]}" true 2>/dev/null || {
        echo "skipped: no mount namespace of the test's own"
        exit 77
    }
    exec env KESTRUNE_OWN_SHM=1 "${namespace[@]}" \
        bash -c 'mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec "$0" "$@"' "$0" "$@"
fi

err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$check" 2>"$err" || fail "a JACK client that starts was refused: $(cat "$err")"

# A client killed by the debugger as it is about to let go of the lock.
export JACK_DEFAULT_SERVER=kestrune-locked-store
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy </dev/null >/dev/null 2>&1 &
server=$!
for _ in $(seq 1 100); do
    timeout 5 jack_lsp >/dev/null 2>&1 && break
    sleep 0.1
done
timeout 60 gdb -batch -nx -ex 'set breakpoint pending on' -ex 'break __db_pthread_mutex_unlock' \
    -ex run -ex kill --args jack_lsp >/dev/null 2>&1
# On a locked store the server hangs in its exit.
kill -KILL "$server"
wait "$server" 2>/dev/null
unset JACK_DEFAULT_SERVER

start=$SECONDS
status=0
"$check" 2>"$err" || status=$?
((status == 1)) || fail "a locked store gave status $status"
((SECONDS - start < 30)) || fail "the check took $((SECONDS - start)) s"
(($(wc -l <"$err") == 1)) || fail "not one line: $(cat "$err")"
grep -q "remove /dev/shm/jack_db-$(id -u)" "$err" || fail "the folder is not named: $(cat "$err")"
echo "PASS"
