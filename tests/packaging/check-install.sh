#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program alone, as scripts/run does (the "program" preset's
# settings, in a build folder of its own), installs it with
# `cmake --install --prefix` into a scratch folder and checks the tree: the
# program, its web remote's module, the menu entry, the metainfo, the icon,
# the manual page, the licence and changelog, and the guide as HTML with
# every picture it shows beside it; the installed program runs.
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
zcat "$prefix/share/man/man1/kestrune.1.gz" | grep -q '^\.TH KESTRUNE 1' ||
  fail "the manual page is not kestrune(1)"
help=$("$prefix/bin/kestrune" --help) || fail "the installed program's --help fails"
[[ $help == *"guide.html"* ]] || fail "--help names no guide: $help"
exit "$status"
