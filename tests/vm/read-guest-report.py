# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints one case of a test report written inside the guest, with its part
of the guest's log, and ends with 0 when it passed, 77 when it was skipped
and 1 otherwise (also when the report or the case is missing).

    read-guest-report.py REPORT LOG SUITE.CASE
"""
import sys
import xml.etree.ElementTree as ElementTree


def log_of(log, name):
    """The lines the case printed between its RUN line and its end line."""
    try:
        with open(log, encoding="utf-8", errors="replace") as text:
            lines = text.read().splitlines()
    except OSError:
        return []
    start = f"[ RUN      ] {name}"
    for i, line in enumerate(lines):
        if line == start:
            part = [line]
            for rest in lines[i + 1:]:
                part.append(rest)
                if rest.startswith("[       OK ] " + name) or rest.startswith(
                        "[  FAILED  ] " + name) or rest.startswith("[  SKIPPED ] " + name):
                    break
            return part
    return []


def main():
    report, log, name = sys.argv[1:4]
    suite, _, case = name.partition(".")
    print("\n".join(log_of(log, name)))
    try:
        root = ElementTree.parse(report).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"guest-result: no report of the guest's run ({error})")
        return 1
    for found in root.iter("testcase"):
        if found.get("classname") != suite or found.get("name") != case:
            continue
        failures = found.findall("failure")
        for failure in failures:
            print(failure.get("message", ""))
        if failures:
            return 1
        if found.get("status") != "run" or found.get("result") not in ("completed", None):
            if found.get("result") == "skipped":
                return 77
            print(f"guest-result: {name} did not run: {found.attrib}")
            return 1
        return 0
    print(f"guest-result: the guest's report holds no {name}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
