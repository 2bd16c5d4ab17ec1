#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A fresh machine has none of the packages installed: scripts/deps --verify
# must still take real, installable names for real. The names are chosen at
# run time, from what apt offers and dpkg does not have, together with one
# virtual name that must be refused.
#   deps-verify-uninstalled.sh DEPS_SCRIPT   (status 77: skipped)
set -euo pipefail
deps=$1

# Every name apt knows that dpkg does not have (both lists read whole: no
# early exit), then the first 4 of those that have a candidate.
mapfile -t candidates < <(comm -23 <(apt-cache pkgnames | sort -u) \
  <(dpkg-query -W -f='${Package}\n' | sort -u))
names=()
for name in "${candidates[@]}"; do
  [ ${#names[@]} -lt 4 ] || break
  policy=$(apt-cache policy "$name")
  [[ $policy =~ $'\n''  Candidate: '[0-9] ]] && names+=("$name")
done
# Without package lists (apt-get update never ran) there is nothing to take.
if [ ${#names[@]} -lt 4 ]; then
  echo "skipped: apt offers fewer than 4 packages that are not installed: ${names[*]}" >&2
  exit 77
fi

if ! "$deps" --verify --names "${names[@]}"; then
  echo "scripts/deps refused real packages that are not installed: ${names[*]}" >&2
  exit 1
fi
# awk is virtual on Debian: provided by mawk and gawk, never a package itself.
if "$deps" --verify --names "${names[0]}" awk 2>/dev/null; then
  echo "scripts/deps took the virtual name awk for a package" >&2
  exit 1
fi
echo "took ${names[*]}; refused awk"
