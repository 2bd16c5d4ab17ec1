#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""close-window.py DISPLAY TITLE [--wait]

Waits until a top-level window titled TITLE is shown on the X display
DISPLAY, then asks it to close the way a window manager does, with the
WM_DELETE_WINDOW message, until the window has gone: Qt drops such a message
now and then (about 1 in 75, a bare Qt window alike), and an operator would
then click again. With --wait it only waits for the window.
Exits 0 on success, 1 when no such window appears or it does not go within
20 seconds.
"""
import sys
import time

from Xlib import X, display, error, protocol

DEADLINE_SECONDS = 20
RESEND_SECONDS = 1.0


def title_of(d, window):
    utf8 = window.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
    if utf8 is not None:
        value = utf8.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
    name = window.get_wm_name()
    return name.decode("latin-1") if isinstance(name, bytes) else name


def shown(window):
    try:
        return window.get_attributes().map_state == X.IsViewable
    except error.XError:
        return False


def find(d, title):
    for window in d.screen().root.query_tree().children:
        try:
            if title_of(d, window) == title and shown(window):
                return window
        except error.XError:
            continue
    return None


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--wait"):
        print(__doc__, file=sys.stderr)
        return 2
    d = display.Display(argv[1])
    give_up = time.monotonic() + DEADLINE_SECONDS
    window = find(d, argv[2])
    while window is None:
        if time.monotonic() > give_up:
            print(f"no window titled {argv[2]!r} on {argv[1]}", file=sys.stderr)
            return 1
        time.sleep(0.05)
        window = find(d, argv[2])
    if len(argv) == 4:
        return 0
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    give_up = time.monotonic() + DEADLINE_SECONDS
    while shown(window):
        if time.monotonic() > give_up:
            print(f"the window titled {argv[2]!r} on {argv[1]} does not close", file=sys.stderr)
            return 1
        window.send_event(message, event_mask=X.NoEventMask)
        d.flush()
        resend = time.monotonic() + RESEND_SECONDS
        while shown(window) and time.monotonic() < resend:
            time.sleep(0.05)
    d.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
