#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""window-placement.py DISPLAY TITLE

Watches the X display DISPLAY from outside, the way an operator sees it,
while a top-level window titled TITLE comes up. Prints "watching" once it
listens, then, once that window has been shown and has kept still for a
moment:

    screen WIDTH HEIGHT
    frame X Y WIDTH HEIGHT
    shown X Y            (once for every place the frame was seen at)

The frame is what stands on the desktop: the window manager's frame around
the window, or the window itself when no manager runs; its size includes
its border. "shown" lines list, in order, each position the frame had while
mapped, from its MapNotify on; a window that never moved after it appeared
has one. Exits 0 on success, 1 when no such window is shown within 20
seconds.
"""
import sys
import time

from Xlib import X, display, error

DEADLINE_SECONDS = 20
# How long the frame must keep still after it appeared before its place
# counts as final.
SETTLE_SECONDS = 0.5


def title_of(d, window):
    try:
        utf8 = window.get_full_property(d.intern_atom("_NET_WM_NAME"),
                                        d.intern_atom("UTF8_STRING"))
        if utf8 is not None:
            value = utf8.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        name = window.get_wm_name()
        return name.decode("latin-1") if isinstance(name, bytes) else name
    except error.XError:
        return None


def titled_in(d, top, title):
    """Whether the top-level top is, or holds, the window titled title."""
    if title_of(d, top) == title:
        return True
    try:
        children = top.query_tree().children
    except error.XError:
        return False
    return any(titled_in(d, child, title) for child in children)


class Frame:
    """What the root window reported of one of its children."""

    def __init__(self, x, y):
        self.x, self.y = x, y
        self.mapped = False
        self.shown = []

    def moved(self, x, y):
        self.x, self.y = x, y
        self.note()

    def note(self):
        if self.mapped and (not self.shown or self.shown[-1] != (self.x, self.y)):
            self.shown.append((self.x, self.y))


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    d = display.Display(argv[1])
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    print("watching", flush=True)

    frames = {}
    ours = None
    settled_at = None
    give_up = time.monotonic() + DEADLINE_SECONDS
    while settled_at is None or time.monotonic() < settled_at:
        if time.monotonic() > give_up:
            print(f"no window titled {argv[2]!r} shown on {argv[1]}", file=sys.stderr)
            return 1
        if d.pending_events() == 0:
            time.sleep(0.01)
            continue
        event = d.next_event()
        if event.type == X.CreateNotify:
            frames[event.window.id] = Frame(event.x, event.y)
        elif event.type == X.ConfigureNotify and event.window.id in frames:
            frames[event.window.id].moved(event.x, event.y)
        elif event.type == X.MapNotify and event.window.id in frames:
            frame = frames[event.window.id]
            frame.mapped = True
            frame.note()
            if ours is None and titled_in(d, event.window, argv[2]):
                ours = event.window
        elif event.type == X.UnmapNotify and event.window.id in frames:
            frames[event.window.id].mapped = False
        else:
            continue
        if ours is not None and event.window.id == ours.id:
            settled_at = time.monotonic() + SETTLE_SECONDS

    geometry = ours.get_geometry()
    border = 2 * geometry.border_width
    screen = d.screen()
    print(f"screen {screen.width_in_pixels} {screen.height_in_pixels}")
    print(f"frame {geometry.x} {geometry.y} {geometry.width + border} {geometry.height + border}")
    for x, y in frames[ours.id].shown:
        print(f"shown {x} {y}")
    d.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
