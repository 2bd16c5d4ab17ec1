#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""window-state.py DISPLAY TITLE iconify|await-active

Acts on the client window titled TITLE on the X display DISPLAY, under a
window manager, the way a pager does:

    iconify       asks the manager to minimise it (WM_CHANGE_STATE) and
                  waits until it is, then prints "iconic";
    await-active  waits until it is shown (WM_STATE normal) and the
                  manager names it the active window (_NET_ACTIVE_WINDOW),
                  then prints "active".

Exits 0 on success, 1 when that does not happen within 20 seconds.
"""
import sys
import time

from Xlib import X, Xatom, display, error, protocol

DEADLINE_SECONDS = 20
NORMAL, ICONIC = 1, 3


def title_of(d, window):
    utf8 = window.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
    if utf8 is not None:
        value = utf8.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
    return None


def find(d, window, title):
    """The client window titled title at or under window."""
    try:
        if title_of(d, window) == title and state_of(d, window) is not None:
            return window
        children = window.query_tree().children
    except error.XError:
        return None
    for child in children:
        found = find(d, child, title)
        if found is not None:
            return found
    return None


def state_of(d, window):
    atom = d.intern_atom("WM_STATE")
    state = window.get_full_property(atom, atom)
    return state.value[0] if state is not None and len(state.value) > 0 else None


def active(d):
    prop = d.screen().root.get_full_property(d.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
    return prop.value[0] if prop is not None and len(prop.value) > 0 else None


def await_condition(condition):
    give_up = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < give_up:
        if condition():
            return True
        time.sleep(0.02)
    return False


def main(argv):
    if len(argv) != 4 or argv[3] not in ("iconify", "await-active"):
        print(__doc__, file=sys.stderr)
        return 2
    d = display.Display(argv[1])
    root = d.screen().root
    window = None

    def present():
        nonlocal window
        window = find(d, root, argv[2])
        return window is not None

    if not await_condition(present):
        print(f"no window titled {argv[2]!r} on {argv[1]}", file=sys.stderr)
        return 1
    if argv[3] == "iconify":
        change = protocol.event.ClientMessage(
            window=window, client_type=d.intern_atom("WM_CHANGE_STATE"), data=(32, [ICONIC, 0, 0, 0, 0]))
        root.send_event(change, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        d.flush()
        if not await_condition(lambda: state_of(d, window) == ICONIC):
            print("the window was not minimised", file=sys.stderr)
            return 1
        print("iconic", flush=True)
        return 0
    if not await_condition(lambda: state_of(d, window) == NORMAL and active(d) == window.id):
        print(f"the window is not active: WM_STATE {state_of(d, window)}, "
              f"active {active(d)}, the window {window.id}", file=sys.stderr)
        return 1
    print("active", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
