#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's web remote under Wine, on Winsock: started with
# --web-remote, it loads its module from beside itself, serves the page to a
# client on the loopback, and refuses a wrong pairing code.
#   web-remote-test.sh WINE_RUN KESTRUNE.exe SCRATCH_DIR
set -euo pipefail
run=$1 exe=$2 scratch=$3
address=127.0.0.1:8763
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

rm -rf "$scratch"
mkdir -p "$scratch"
KESTRUNE_REPORT_FIRST_PAINT=1 "$run" "$exe" --web-remote "$address" \
  >"$scratch/out.log" 2>"$scratch/err.log" &
running=$!
trap 'kill -9 "$running" 2>/dev/null || true' EXIT

# The status of a request and the body's first line with the title, or the
# error that came instead.
ask() {
  /usr/bin/python3 - "$@" <<'PY'
import sys, urllib.error, urllib.request
method, url = sys.argv[1], sys.argv[2]
data = sys.argv[3].encode() if len(sys.argv) > 3 else None
request = urllib.request.Request(url, data=data, method=method)
request.add_header("Origin", "http://" + url.split("/")[2])
try:
    with urllib.request.urlopen(request, timeout=5) as answer:
        body = answer.read().decode()
        print(answer.status, "<title>Kestrune</title>" in body)
except urllib.error.HTTPError as error:
    print(error.code)
except OSError as error:
    print("none", error)
PY
}

page=
for _ in $(seq 600); do
  page=$(ask GET "http://$address/")
  [ "$page" = "200 True" ] && break
  kill -0 "$running" 2>/dev/null || break
  sleep 0.1
done
[ "$page" = "200 True" ] ||
  fail "the program did not serve its page ($page): $(cat "$scratch/err.log")"
pairing=$(ask POST "http://$address/pair" 000000)
# One code in a million is the right one: 000000 and 000001 cannot both be.
[ "$pairing" = 403 ] || pairing=$(ask POST "http://$address/pair" 000001)
[ "$pairing" = 403 ] || fail "a wrong pairing code was answered with $pairing"
exit "$status"
