#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program alone, as scripts/run does (the "program" preset's
# settings, in a build folder of its own), installs it with
# `cmake --install --prefix` into a scratch folder and checks the tree: the
# program, its web remote's module, the menu entry, the metainfo, the icon,
# the manual page, the licence and changelog, and the guide as HTML with
# every picture it shows beside it; the installed program runs, and F1
# opens the guide from the build tree and from the installation.
#   check-install.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
tree=$build/program
prefix=$build/prefix
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_TESTS=OFF \
  -DKESTRUNE_BENCH=OFF >/dev/null
cmake --build "$tree" --target kestrune >/dev/null
rm -rf "$prefix"
cmake --install "$tree" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

id=org.kestrune.Kestrune
doc=$prefix/share/doc/kestrune
# The default prefix (/usr/local) has no multiarch library folder.
for file in bin/kestrune lib/kestrune/kestrune-web.so share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
  share/man/man1/kestrune.1.gz share/doc/kestrune/copyright share/doc/kestrune/changelog.gz \
  share/doc/kestrune/guide.html; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
pictures=$(grep -o '<img src="[^"]*"' "$doc/guide.html" 2>/dev/null | sed 's/^<img src="//; s/"$//') || true
[ -n "$pictures" ] || fail "the installed guide shows no picture"
for picture in $pictures; do
  [ -f "$doc/$picture" ] || fail "the guide shows $picture, which is not installed beside it"
done
grep -q '<title>[^<]' "$doc/guide.html" || fail "the installed guide has no title"
# Read whole before matching: grep -q ending early would fail the pipe.
manual=$(zcat "$prefix/share/man/man1/kestrune.1.gz") || fail "the manual page does not unpack"
grep -q '^\.TH KESTRUNE 1' <<<"$manual" || fail "the manual page is not kestrune(1)"
help=$("$prefix/bin/kestrune" --help) || fail "the installed program's --help fails"
[[ $help == *"guide.html"* ]] || fail "--help names no guide: $help"

# F1 in the real window, with a stand-in for the desktop's xdg-open: the
# program of the build tree opens the guide built beside it, the installed
# one the installed guide.
opener=$build/opener
rm -rf "$opener"
mkdir -p "$opener/bin"
printf '#!/bin/sh\necho "$1" >"%s/opened"\n' "$opener" >"$opener/bin/xdg-open"
chmod +x "$opener/bin/xdg-open"
f1_opens() {
  local program=$1 guide=$2 config
  config=$(mktemp -d)
  rm -f "$opener/opened"
  QT_QPA_PLATFORM=xcb PATH=$opener/bin:$PATH XDG_CONFIG_HOME=$config timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' \
    bash -c '"$1" & program=$!; "$2" "$3"; found=$?; kill $program; wait $program; exit $found' \
    - "$program" "$(dirname "$0")/press-f1.py" "$opener/opened" >"$opener/out.log" 2>&1 ||
    fail "F1 in $program: $(cat "$opener/out.log")"
  rm -rf "$config"
  local opened
  opened=$(cat "$opener/opened" 2>/dev/null) || true
  [ "$opened" = "file://$guide" ] || fail "F1 in $program opened '$opened', not $guide"
}
f1_opens "$tree/kestrune" "$tree/doc/guide.html"
f1_opens "$prefix/bin/kestrune" "$doc/guide.html"
exit "$status"
