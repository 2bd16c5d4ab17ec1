#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/tidy's cache key: a fresh clone in another folder finds the
checks an earlier clone found clean, and any change to a file the check
read makes it check again."""
import importlib.machinery
import os
import subprocess
import sys
import tempfile
import types
import unittest

SCRIPT = sys.argv.pop(1)
# The script has no .py name to import it by: load its code into a module.
tidy = types.ModuleType("tidy")
tidy.__file__ = SCRIPT
importlib.machinery.SourceFileLoader("tidy", SCRIPT).exec_module(tidy)


def clone(parent, name, header):
    root = os.path.join(parent, name)
    os.makedirs(os.path.join(root, "src"))
    for file, text in (("a.cpp", '#include "a.h"\n'), ("a.h", header)):
        with open(os.path.join(root, "src", file), "w") as f:
            f.write(text)
    command = (f"/usr/bin/c++ -I{root}/src -o CMakeFiles/core.dir/src/a.cpp.o "
               f"-c {root}/src/a.cpp")
    files = [f"{root}/src/a.cpp", f"{root}/src/a.h", "/usr/include/stdio.h"]
    return tidy.digest(b"common", command, files, root)


def built_clone(parent, name):
    """A clone with one source compiled by ninja from its build folder with
    relative paths, as ccache's base folder makes the compiler see them;
    the files ninja recorded the object reading."""
    root = os.path.join(parent, name)
    build = os.path.join(root, "build")
    os.makedirs(os.path.join(root, "src"))
    os.makedirs(build)
    with open(os.path.join(root, "src", "a.cpp"), "w") as f:
        f.write('#include "a.h"\nint a() { return 1; }\n')
    with open(os.path.join(root, "src", "a.h"), "w") as f:
        f.write("int a();\n")
    with open(os.path.join(build, "build.ninja"), "w") as f:
        f.write("rule cxx\n  command = c++ -MD -MF $out.d -I../src -c $in -o $out\n"
                "  deps = gcc\n  depfile = $out.d\n"
                "build a.o: cxx ../src/a.cpp\n")
    subprocess.run(["ninja", "-C", build], check=True, capture_output=True)
    return root, tidy.headers_read(build, "a.o")


class TheFilesRead(unittest.TestCase):
    def test_are_found_whatever_the_folder_the_script_runs_in(self):
        with tempfile.TemporaryDirectory() as parent:
            root, files = built_clone(parent, "ci-1")
            self.assertIn(os.path.join(root, "src", "a.h"), files)
            for path in files:
                self.assertTrue(os.path.isfile(path), path)

    def test_give_clones_in_other_folders_the_same_key(self):
        with tempfile.TemporaryDirectory() as parent:
            keys = []
            for name in ("ci-1", "another/ci-2"):
                root, files = built_clone(parent, name)
                keys.append(tidy.digest(b"common", "c++ -c a.cpp", files, root))
            self.assertIsNotNone(keys[0])
            self.assertEqual(keys[0], keys[1])


class TheCacheKey(unittest.TestCase):
    def test_is_the_same_for_clones_in_other_folders(self):
        with tempfile.TemporaryDirectory() as parent:
            first = clone(parent, "ci-1", "int a();\n")
            self.assertIsNotNone(first)
            self.assertEqual(first, clone(parent, "another/ci-2", "int a();\n"))

    def test_changes_with_any_file_read(self):
        with tempfile.TemporaryDirectory() as parent:
            self.assertNotEqual(clone(parent, "ci-1", "int a();\n"),
                                clone(parent, "ci-2", "long a();\n"))

    def test_is_none_when_a_file_cannot_be_read(self):
        with tempfile.TemporaryDirectory() as parent:
            self.assertIsNone(tidy.digest(b"common", "c++ -c x.cpp",
                                          [os.path.join(parent, "gone.h")], parent))


if __name__ == "__main__":
    unittest.main()
