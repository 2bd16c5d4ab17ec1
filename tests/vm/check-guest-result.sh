#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# guest-result.sh passes a case only when the guest's report shows it run to
# its end without a failure: a missing report, a case the report lacks, a
# failed case and one that did not run all fail.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

cat >"$results/probe.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="4" failures="1">
  <testsuite name="Suite" tests="3">
    <testcase name="Passes" status="run" result="completed" classname="Suite" />
    <testcase name="Fails" status="run" result="completed" classname="Suite">
      <failure message="expected 1, got 2" type="" />
    </testcase>
    <testcase name="Skipped" status="run" result="skipped" classname="Suite"><skipped /></testcase>
    <testcase name="NotRun" status="notrun" result="suppressed" classname="Suite" />
  </testsuite>
  <testsuite name="Table/Cases">
    <testcase name="Row/Long" value_param="Long" status="run" result="completed"
              classname="Table/Cases" />
  </testsuite>
</testsuites>
XML
printf '%s\n' '[ RUN      ] Suite.Passes' 'said by Passes' '[       OK ] Suite.Passes (1 ms)' \
  >"$results/guest.log"

failed=0
expect() {
  local want=$1 binary=$2 case=$3 got=0
  output=$("$here/guest-result.sh" "$results" "/build/$binary" "--gtest_filter=$case" \
    --gtest_also_run_disabled_tests 2>&1) || got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $binary $case ended with $got, not $want: $output"
    failed=1
  fi
}
expect 0 probe Suite.Passes
expect 0 probe Table/Cases.Row/Long
expect 1 probe Suite.Fails
expect 77 probe Suite.Skipped
expect 1 probe Suite.NotRun
expect 1 probe Suite.Absent
expect 1 missing Suite.Passes
output=$("$here/guest-result.sh" "$results" /build/probe --gtest_filter=Suite.Passes)
grep -q 'said by Passes' <<<"$output" || { echo "FAIL: the case's log is not shown"; failed=1; }
exit "$failed"
