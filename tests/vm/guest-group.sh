#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a group's test binaries one after the other inside the guest, each
# writing its report to KESTRUNE_VM_RESULTS/NAME.xml (NAME: the binary's
# file name), for guest-result.sh to read on the host.
#
#   guest-group.sh BINARY...
#
# Failed cases are the reports' to tell: the group fails only when a binary
# ends without a report, e.g. when it crashed, so that its cases are not
# taken for passed.
status=0
for binary in "$@"; do
  name=$(basename "$binary")
  report=$KESTRUNE_VM_RESULTS/$name.xml
  started=$(cut -d' ' -f1 /proc/uptime)
  "$binary" --gtest_output="xml:$report"
  ended=$?
  echo "guest-group: $name ended with status $ended after" \
    "$(awk -v a="$started" -v b="$(cut -d' ' -f1 /proc/uptime)" 'BEGIN { printf "%.1f", b - a }') s"
  if [ "$ended" -gt 1 ] || [ ! -s "$report" ]; then
    echo "guest-group: $name left no complete report"
    status=1
  fi
done
exit "$status"
