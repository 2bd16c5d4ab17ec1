#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs scripts/deps for each set with apt-get, apt, sudo and
# debconf-set-selections replaced by stand-ins that record their call and
# fail: on a machine that has every package, none may be called.
#   deps-run-no-apt.sh DEPS_SCRIPT SCRATCH_DIR
set -euo pipefail
deps=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/bin"
for tool in apt-get apt sudo debconf-set-selections; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$scratch" >"$scratch/bin/$tool"
  chmod +x "$scratch/bin/$tool"
done
status=0
for set in runtime test; do
  PATH="$scratch/bin:$PATH" "$deps" "$set" || { echo "scripts/deps $set failed" >&2; status=1; }
done
if [ -s "$scratch/calls" ]; then
  echo "scripts/deps ran, with every package present:" >&2
  cat "$scratch/calls" >&2
  status=1
fi
exit "$status"
