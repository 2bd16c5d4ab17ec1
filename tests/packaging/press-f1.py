#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Presses F1 in the program's window on the X display of DISPLAY, once the
# window is there, and waits for the file that the stand-in xdg-open writes
# what it was given into.
#   press-f1.py OPENED_FILE
import os
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest


def mapped_window(root):
    for window in root.query_tree().children:
        if window.get_attributes().map_state == X.IsViewable:
            return window
    return None


def main():
    opened = sys.argv[1]
    screen = display.Display()
    root = screen.screen().root
    deadline = time.monotonic() + 30
    window = mapped_window(root)
    while window is None and time.monotonic() < deadline:
        time.sleep(0.1)
        window = mapped_window(root)
    if window is None:
        sys.exit("no window came up")
    # Without a window manager the window takes the keys once it has the focus.
    key = screen.keysym_to_keycode(XK.string_to_keysym("F1"))
    while not os.path.exists(opened) and time.monotonic() < deadline:
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        xtest.fake_input(screen, X.KeyPress, key)
        xtest.fake_input(screen, X.KeyRelease, key)
        screen.sync()
        time.sleep(1)
    if not os.path.exists(opened):
        sys.exit("F1 opened nothing")


main()
