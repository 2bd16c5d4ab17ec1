#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""rearrange-window.py DISPLAY TITLE X Y

Does to the top-level window titled TITLE on the X display DISPLAY what an
operator does under a window manager: moves its frame to X, Y (asking the
manager, as a pager does), then types Ctrl+= on the keyboard to zoom it a
step. Once both have taken effect it prints

    frame X Y WIDTH HEIGHT
    client WIDTH HEIGHT

and closes the window as the manager's close button does. Exits 0 on
success, 1 when the window does not appear, move, grow or close within 20
seconds each.
"""
import sys
import time

from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

DEADLINE_SECONDS = 20
RESEND_SECONDS = 1.0


def shown(window):
    try:
        return window.get_attributes().map_state == X.IsViewable
    except error.XError:
        return False


def title_of(d, window):
    try:
        utf8 = window.get_full_property(d.intern_atom("_NET_WM_NAME"),
                                        d.intern_atom("UTF8_STRING"))
    except error.XError:
        return None
    if utf8 is None:
        return None
    value = utf8.value
    return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)


def find(d, window, title):
    """The viewable window titled title at or below window."""
    try:
        if title_of(d, window) == title and shown(window):
            return window
        children = window.query_tree().children
    except error.XError:
        return None
    for child in children:
        found = find(d, child, title)
        if found is not None:
            return found
    return None


def frame_of(d, window):
    root = d.screen().root
    while True:
        parent = window.query_tree().parent
        if parent.id == root.id:
            return window
        window = parent


def wait_for(what, test):
    give_up = time.monotonic() + DEADLINE_SECONDS
    while True:
        result = test()
        if result:
            return result
        if time.monotonic() > give_up:
            print(f"{what} within {DEADLINE_SECONDS} s", file=sys.stderr)
            sys.exit(1)
        time.sleep(0.02)


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    d = display.Display(argv[1])
    root = d.screen().root
    title, x, y = argv[2], int(argv[3]), int(argv[4])
    client = wait_for(f"no window titled {title!r} shown", lambda: find(d, root, title))
    frame = frame_of(d, client)
    before = client.get_geometry()
    frame_before = frame.get_geometry()

    # Gravity north-west, x and y given, sent by a pager.
    flags = 1 | (1 << 8) | (1 << 9) | (2 << 12)
    root.send_event(
        protocol.event.ClientMessage(
            window=client, client_type=d.intern_atom("_NET_MOVERESIZE_WINDOW"),
            data=(32, [flags, x, y, 0, 0])),
        event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.flush()
    wait_for("the frame did not move", lambda: (frame.get_geometry().x,
                                                frame.get_geometry().y) == (x, y))

    client.set_input_focus(X.RevertToParent, X.CurrentTime)
    control = d.keysym_to_keycode(XK.string_to_keysym("Control_L"))
    equal = d.keysym_to_keycode(XK.string_to_keysym("equal"))
    for event, key in ((X.KeyPress, control), (X.KeyPress, equal), (X.KeyRelease, equal),
                       (X.KeyRelease, control)):
        xtest.fake_input(d, event, key)
    d.sync()
    wait_for("the window did not grow", lambda: client.get_geometry().width > before.width)
    grown = client.get_geometry()
    # The manager follows the new size with its frame.
    border = frame_before.width - before.width
    placed = wait_for("the frame did not follow the window",
                      lambda: (lambda g: g if g.width - grown.width == border else None)(
                          frame.get_geometry()))
    print(f"frame {placed.x} {placed.y} {placed.width} {placed.height}")
    print(f"client {grown.width} {grown.height}", flush=True)

    # Qt drops a close message now and then, as an operator would see; the
    # close is asked again until the window has gone.
    message = protocol.event.ClientMessage(
        window=client, client_type=d.intern_atom("WM_PROTOCOLS"),
        data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    give_up = time.monotonic() + DEADLINE_SECONDS
    while shown(client):
        if time.monotonic() > give_up:
            print("the window does not close", file=sys.stderr)
            return 1
        client.send_event(message, event_mask=X.NoEventMask)
        d.flush()
        resend = time.monotonic() + RESEND_SECONDS
        while shown(client) and time.monotonic() < resend:
            time.sleep(0.05)
    d.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
