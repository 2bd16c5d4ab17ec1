#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# One test case of a binary that ran inside the guest, as CTest sees it: the
# cross-compiling emulator of the group's binaries (see CMakeLists.txt).
#
#   guest-result.sh RESULTS BINARY --gtest_list_tests ...   lists the cases
#   guest-result.sh RESULTS BINARY --gtest_filter=CASE ...  the case's result
#
# The result comes from the binary's report in RESULTS and its output from
# the guest's log. Passed only when the report holds the case, run to its
# end without a failure; a case the report lacks has failed.
results=$1
binary=$2
shift 2
for argument in "$@"; do
  case $argument in
    --gtest_list_tests) exec "$binary" "$@" ;;
    --gtest_filter=*) case=${argument#--gtest_filter=} ;;
  esac
done
[ -n "${case:-}" ] || { echo "guest-result: no case named" >&2; exit 1; }
exec /usr/bin/python3 "$(dirname "$0")/read-guest-report.py" \
  "$results/$(basename "$binary").xml" "$results/guest.log" "$case"
