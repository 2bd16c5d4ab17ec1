#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's version resource, read back from its .rsrc section as
# Explorer reads it: the fixed file info's file and product versions are
# the project's, and the string table names the product and its version.
#   version-resource-test.py PROGRAM.exe VERSION
import struct
import subprocess
import sys
import tempfile

program, version = sys.argv[1], sys.argv[2]
with tempfile.NamedTemporaryFile() as section:
    subprocess.run(["x86_64-w64-mingw32-objcopy", "-O", "binary", "--only-section=.rsrc",
                    program, section.name], check=True)
    data = open(section.name, "rb").read()

failures = []
key = "VS_VERSION_INFO\0".encode("utf-16-le")
at = data.find(key)
if at < 0:
    sys.exit("FAIL: no VS_VERSION_INFO in the .rsrc section")
# VS_FIXEDFILEINFO follows the key, aligned to 32 bits.
fixed = (at + len(key) + 3) & ~3
signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", data, fixed)
if signature != 0xFEEF04BD:
    sys.exit(f"FAIL: the fixed file info has the signature {signature:#x}")
major, minor, patch = (int(part) for part in version.split("."))
wanted = (major << 16 | minor, patch << 16)
for name, got in (("file", (file_ms, file_ls)), ("product", (product_ms, product_ls))):
    if got != wanted:
        failures.append(f"the {name} version is {got[0] >> 16}.{got[0] & 0xFFFF}."
                        f"{got[1] >> 16}.{got[1] & 0xFFFF}, not {version}.0")


# A String entry: wLength, wValueLength, wType, the key, padding to 32
# bits, then the value (wValueLength characters with its NUL).
def string_value(name):
    key = (name + "\0").encode("utf-16-le")
    at = data.find(key, fixed)
    if at < 6:
        return None
    characters = struct.unpack_from("<H", data, at - 4)[0]
    start = (at + len(key) + 3) & ~3
    return data[start:start + 2 * characters].decode("utf-16-le").rstrip("\0")


for name, want in (("ProductName", "Kestrune"), ("ProductVersion", version),
                   ("FileVersion", version), ("OriginalFilename", "kestrune.exe")):
    got = string_value(name)
    if got != want:
        failures.append(f"{name} is {got!r}, not {want!r}")
for failure in failures:
    print("FAIL: " + failure, file=sys.stderr)
if not failures:
    print(f"the version resource says Kestrune {version}")
sys.exit(1 if failures else 0)
