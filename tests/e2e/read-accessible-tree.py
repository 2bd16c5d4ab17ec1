#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""read-accessible-tree.py APP [--press NAME] [--listen SECONDS] [--tab COUNT]
                          [--hold KEYCODE SECONDS]

A screen reader's view of a program over AT-SPI, on the session bus that
DBUS_SESSION_BUS_ADDRESS names. Waits until the application APP shows a
window, then prints its accessible tree as one JSON object:

  {"nodes": [{"depth", "role", "name", "description", "text", "labelledBy"},
             ...],
   "events": {"type": count, ...}}

nodes in depth-first order; text is the content of the Text interface (null
where there is none); labelledBy the names of the objects that label it.
Nothing is cached: every value is asked of the program when it is printed.

--press NAME first runs the first action of the object called NAME.
--listen SECONDS first listens to every object event of APP for SECONDS,
as a screen reader that follows changes does, and counts them by type; it
prints "listening" on a line of its own once the program has had time to
learn of the listener.
--tab COUNT then presses Tab COUNT times on the keyboard, as the X server
takes it, and prints the objects that told they took the focus, in order,
as "focused": [{"name", "role", "checked"}, ...] beside the tree.
--hold KEYCODE SECONDS then holds the key of that X key code down for
SECONDS, as a finger does: the X server repeats it as it repeats any key.
Exits 0 on success, 1 when APP shows no window within 20 seconds or NAME is
not found.
"""
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DEADLINE_SECONDS = 20
# The registry tells the program of a new listener; the program then starts
# sending. Half a second is ample on a loaded machine.
LISTENER_SETTLE_SECONDS = 0.5


def find_app(name):
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None or app.get_name() != name:
                continue
            app.set_cache_mask(Atspi.Cache.NONE)
            if app.get_child_count() > 0:
                return app
        time.sleep(0.1)
    return None


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def has(node, interface):
    return interface in node.get_interfaces()


def text_of(node):
    if not has(node, "Text"):
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def labelled_by(node):
    names = []
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() != Atspi.RelationType.LABELLED_BY:
            continue
        for i in range(relation.get_n_targets()):
            names.append(relation.get_target(i).get_name())
    return names


def walk(node, depth, nodes):
    nodes.append({
        "depth": depth,
        "role": node.get_role_name(),
        "name": node.get_name(),
        "description": node.get_description(),
        "text": text_of(node),
        "labelledBy": labelled_by(node),
    })
    for child in children(node):
        walk(child, depth + 1, nodes)


def find_named(node, name):
    if node.get_name() == name:
        return node
    for child in children(node):
        found = find_named(child, name)
        if found is not None:
            return found
    return None


def listen(app_name, seconds):
    counts = {}

    def heard(event):
        try:
            source_app = event.source.get_application()
        except GLib.Error:
            return
        if source_app is not None and source_app.get_name() == app_name:
            counts[event.type] = counts.get(event.type, 0) + 1

    listener = Atspi.EventListener.new(heard)
    listener.register("object:")
    GLib.timeout_add(int(LISTENER_SETTLE_SECONDS * 1000), lambda: print("listening", flush=True))
    GLib.timeout_add(int((LISTENER_SETTLE_SECONDS + seconds) * 1000), Atspi.event_quit)
    Atspi.event_main()
    listener.deregister("object:")
    return counts


TAB_KEYSYM = 0xFF09
TAB_PAUSE_MS = 300


def follow_tabs(app_name, count):
    focused = []

    def heard(event):
        if event.type != "object:state-changed:focused" or event.detail1 != 1:
            return
        try:
            source_app = event.source.get_application()
        except GLib.Error:
            return
        if source_app is None or source_app.get_name() != app_name:
            return
        source = event.source
        focused.append({
            "name": source.get_name(),
            "role": source.get_role_name(),
            "checked": source.get_state_set().contains(Atspi.StateType.CHECKED),
        })

    listener = Atspi.EventListener.new(heard)
    # The program sends the focus changes to a listener of every state
    # change; one that asks for the focus alone hears nothing.
    listener.register("object:state-changed")
    left = [count]

    def press():
        if left[0] == 0:
            Atspi.event_quit()
            return False
        left[0] -= 1
        Atspi.generate_keyboard_event(TAB_KEYSYM, None, Atspi.KeySynthType.SYM)
        return True

    def start():
        GLib.timeout_add(TAB_PAUSE_MS, press)
        return False

    GLib.timeout_add(int(LISTENER_SETTLE_SECONDS * 1000), start)
    Atspi.event_main()
    listener.deregister("object:state-changed")
    return focused


def hold(keycode, seconds):
    """Holds the key down; returns how long it may have been held, from
    before the press was asked for until the release was done, since on a
    loaded machine either may reach the X server late."""
    start = time.monotonic()
    Atspi.generate_keyboard_event(keycode, None, Atspi.KeySynthType.PRESS)
    time.sleep(seconds)
    Atspi.generate_keyboard_event(keycode, None, Atspi.KeySynthType.RELEASE)
    return time.monotonic() - start


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    app_name = args.pop(0)
    press = None
    seconds = None
    tabs = None
    held = None
    while args:
        option = args.pop(0)
        if option == "--press" and args:
            press = args.pop(0)
        elif option == "--listen" and args:
            seconds = float(args.pop(0))
        elif option == "--tab" and args:
            tabs = int(args.pop(0))
        elif option == "--hold" and len(args) >= 2:
            held = (int(args.pop(0)), float(args.pop(0)))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    Atspi.init()
    app = find_app(app_name)
    if app is None:
        print(f"no window of {app_name} on the accessibility bus", file=sys.stderr)
        return 1
    events = listen(app_name, seconds) if seconds is not None else {}
    if press is not None:
        target = find_named(app, press)
        if target is None or not has(target, "Action"):
            print(f"nothing called {press!r} can be pressed", file=sys.stderr)
            return 1
        Atspi.Action.do_action(target, 0)
    focused = follow_tabs(app_name, tabs) if tabs is not None else None
    held_for = hold(*held) if held is not None else None
    nodes = []
    walk(app, 0, nodes)
    reading = {"nodes": nodes, "events": events}
    if held_for is not None:
        reading["heldSeconds"] = held_for
    if focused is not None:
        reading["focused"] = focused
    print(json.dumps(reading))
    return 0


if __name__ == "__main__":
    sys.exit(main())
