#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""silent-manager.py DISPLAY

Poses on the X display DISPLAY as a window manager that never answers: it
announces itself the EWMH way (a check window naming itself, on the root and
on itself) and lists _NET_REQUEST_FRAME_EXTENTS and _NET_FRAME_EXTENTS in
the root's _NET_SUPPORTED, but handles no request and manages no window.
Prints "posing" once the root says so, then "asked" for every
_NET_REQUEST_FRAME_EXTENTS it receives, and stays until it is killed.
"""
import sys

from Xlib import X, Xatom, display


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    d = display.Display(argv[1])
    root = d.screen().root
    # A request goes to the root for those that select either substructure
    # mask; a real manager selects the redirect, which this one must not.
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
    wm_check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
    for window in (check, root):
        window.change_property(wm_check, Xatom.WINDOW, 32, [check.id])
    supported = [d.intern_atom(name)
                 for name in ("_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                              "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS")]
    root.change_property(d.intern_atom("_NET_SUPPORTED"), Xatom.ATOM, 32, supported)
    d.sync()
    print("posing", flush=True)
    request = d.intern_atom("_NET_REQUEST_FRAME_EXTENTS")
    while True:
        event = d.next_event()
        if event.type == X.ClientMessage and event.client_type == request:
            print("asked", flush=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
