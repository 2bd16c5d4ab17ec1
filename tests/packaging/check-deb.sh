#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with packaging/build-deb and checks it: lintian
# (pedantic, with info tags shown) reports no error, no warning and no
# hardening tag; the binary carries every hardening feature; Depends comes
# from the binary's libraries, without Qt Network, and Suggests names a
# JACK server and LIRC; the changelog's latest entry and the manual page
# are the package's version, and the manual page has its examples, its
# bugs and what each Config value means; the installed program serves the
# web remote from its module; the guide is there as HTML with every
# picture it shows, where --help says; cmake --install of the same build
# installs the same files; the menu entry and the metainfo
# pass their validators, and the metainfo has a home page and captioned
# screenshots of the project's own pictures.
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
suggests=$(dpkg-deb -f "$deb" Suggests)
[ "$suggests" = "jackd2 | pipewire-jack, lirc" ] ||
  fail "Suggests is '$suggests', not 'jackd2 | pipewire-jack, lirc'"

version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$tree/usr/share/doc/kestrune/changelog.gz")
latest=${changelog%%$'\n'*}
[[ $latest == "kestrune ($version) "* ]] || fail "the changelog's latest entry is '$latest', not $version"
manual=$(zcat "$tree/usr/share/man/man1/kestrune.1.gz")
grep -q "^\.TH KESTRUNE 1 .* \"kestrune $version\"" <<<"$manual" ||
  fail "the manual page is not that of version $version"
for section in EXAMPLES BUGS; do
  grep -qx "\.SH $section" <<<"$manual" || fail "the manual page has no $section"
done
# Each value of Config, tagged, with the configuration it stands for.
flat=$(tr '\n' ' ' <<<"$manual")
[[ $flat == *'.B Config '*'.B 0 HD24'*'.B 1 24 TRACK HD'*'.B 2 ADAT'* ]] ||
  fail "the manual page does not say what each Config value means"

doc=/usr/share/doc/kestrune
[ -f "$tree$doc/guide.html" ] || fail "the guide is not in $doc"
for picture in $(grep -o '<img src="[^"]*"' "$tree$doc/guide.html" 2>/dev/null | sed 's/^<img src="//; s/"$//'); do
  [ -f "$tree$doc/$picture" ] || fail "the guide shows $picture, which is not in $doc"
done
help=$("$bin" --help) || fail "--help fails"
[[ $help == *"The guide (F1): $doc/guide.html"* && $help == *"man kestrune"* ]] ||
  fail "--help does not name the guide in $doc and the manual page: $help"

# cmake --install of the same build puts the same files in place.
installed=$build/installed
rm -rf "$installed"
cmake --install "$build" --prefix "$installed/usr" >/dev/null || fail "cmake --install"
packaged=$(cd "$tree" && find . ! -type d | sort)
[ "$packaged" = "$(cd "$installed" && find . ! -type d | sort)" ] ||
  fail "cmake --install differs from the package: $(diff <(echo "$packaged") \
    <(cd "$installed" && find . ! -type d | sort))"

# The web remote's server is a module of its own, which the installed
# program finds in its folder of the library directory.
modules=("$tree"/usr/lib/*/kestrune/kestrune-web.so)
[ -f "${modules[0]}" ] || fail "the web remote's module is not in /usr/lib/*/kestrune"
config=$(mktemp -d)
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$config "$bin" --web-remote 127.0.0.1:8762 \
  >"$config/out.log" 2>&1 &
program=$!
page=""
for _ in $(seq 50); do
  page=$(/usr/bin/python3 -c 'import sys, urllib.request
print(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode())' \
    http://127.0.0.1:8762/ 2>/dev/null) && break
  sleep 0.2
done
kill "$program" && wait "$program" || true
[[ $page == *"<title>Kestrune</title>"* ]] ||
  fail "the installed program does not serve the web remote: $(cat "$config/out.log")"
rm -rf "$config"

desktop-file-validate "$tree"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net "$tree"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli validate --pedantic"
metainfo=$(cat "$tree"/usr/share/metainfo/*.metainfo.xml)
grep -q '<url type="homepage">https://' <<<"$metainfo" || fail "the metainfo has no home page"
shots=$(grep -c '<screenshot[ >]' <<<"$metainfo") || true
captions=$(grep -c '<caption>[^<]' <<<"$metainfo") || true
[ "$shots" -gt 0 ] && [ "$shots" = "$captions" ] ||
  fail "the metainfo has $shots screenshots and $captions captions"
for image in $(grep -o '<image[^>]*>[^<]*' <<<"$metainfo" | sed 's/.*>//'); do
  [ -f "$source/docs/${image##*/}" ] || fail "the screenshot $image is none of the project's pictures"
done
exit "$status"
