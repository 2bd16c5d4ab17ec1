#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with packaging/build-deb and checks it: lintian
# (pedantic, with info tags shown) reports no error, no warning and no
# hardening tag; the binary carries every hardening feature; Depends comes
# from the binary's libraries, without Qt Network; the changelog's latest
# entry and the manual page are the package's version; the menu entry and
# the metainfo pass their validators.
#   check-deb.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
deb=$("$source/packaging/build-deb" "$build")
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

tags=$(lintian --pedantic --display-info --display-experimental "$deb" 2>/dev/null) || true
[ -z "$tags" ] || printf 'lintian:\n%s\n' "$tags"
grep -qE '^[EW]: ' <<<"$tags" && fail "lintian reports errors or warnings"
grep -qE ' hardening-' <<<"$tags" && fail "lintian reports a missing hardening feature"

tree=$build/contents
rm -rf "$tree"
dpkg-deb -x "$deb" "$tree"
bin=$tree/usr/bin/kestrune
dynamic=$(readelf -dW "$bin")
grep -q 'BIND_NOW' <<<"$dynamic" || fail "not linked with -z now"
grep -q 'Flags:.*PIE' <<<"$dynamic" || fail "not a position-independent executable"
[[ $(readelf -lW "$bin") == *GNU_RELRO* ]] || fail "no read-only relocations (-z relro)"
symbols=$(nm -D "$bin")
grep -q ' __stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE ' __[a-z]+_chk(@|$)' <<<"$symbols" || fail "no fortified functions"
[ -z "$(nm "$bin" 2>/dev/null)" ] || fail "not stripped"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libjack librtmidi6 libqt6core6 libqt6widgets6 libxcb1; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# The remote link uses the system's sockets: Qt Network and what it pulls
# in stay out of the program's start.
grep -q libqt6network <<<"$depends" && fail "Depends has Qt Network: $depends"

version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$tree/usr/share/doc/kestrune/changelog.gz")
latest=${changelog%%$'\n'*}
[[ $latest == "kestrune ($version) "* ]] || fail "the changelog's latest entry is '$latest', not $version"
grep -q "^\.TH KESTRUNE 1 .* \"kestrune $version\"" <<<"$(zcat "$tree/usr/share/man/man1/kestrune.1.gz")" ||
  fail "the manual page is not that of version $version"

desktop-file-validate "$tree"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net "$tree"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli validate --pedantic"
exit "$status"
