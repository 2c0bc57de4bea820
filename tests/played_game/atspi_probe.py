#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
"""What a screen reader sees of a running application, over AT-SPI.

  atspi_probe.py tree APP          every object of APP: one JSON object a line
  atspi_probe.py focused APP       role|name of the object of APP that has the keyboard focus
  atspi_probe.py listen SECONDS    each announcement (a notification shown) as a JSON line
  atspi_probe.py latency APP SECONDS
                                   the longest wait, in ms, for APP to answer a question, asked
                                   again and again for that long
Exits 3 when APP is not on the accessibility bus (yet)."""
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def find_app(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    sys.exit(3)


def walk(node, depth=0):
    yield depth, node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def describe(depth, node):
    entry = {
        "depth": depth,
        "role": node.get_role_name(),
        "name": node.get_name(),
        "description": node.get_description(),
        "focused": node.get_state_set().contains(Atspi.StateType.FOCUSED),
        "showing": node.get_state_set().contains(Atspi.StateType.SHOWING),
    }
    value = node.get_value_iface()
    if value is not None:
        entry["value"] = value.get_current_value()
        entry["maximum"] = value.get_maximum_value()
    return entry


def tree(app):
    for depth, node in walk(app):
        print(json.dumps(describe(depth, node), ensure_ascii=False))


def focused(app):
    for _, node in walk(app):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            print(f"{node.get_role_name()}|{node.get_name()}")
            return
    sys.exit(4)


def listen(seconds):
    # While the game types a message it answers nothing: a question may wait that long.
    Atspi.set_timeout(10000, 15000)

    def heard(event):
        if event.detail1 != 1:
            return
        try:
            if event.source.get_role() == Atspi.Role.NOTIFICATION:
                print(json.dumps({"announcement": event.source.get_name()}, ensure_ascii=False), flush=True)
        except GLib.GError as error:
            print(json.dumps({"unreadable": str(error)}), flush=True)

    listener = Atspi.EventListener.new(heard)
    listener.register("object:state-changed:showing")
    print(json.dumps({"listening": True}), flush=True)
    GLib.timeout_add(int(seconds * 1000), lambda: Atspi.event_quit() or False)
    Atspi.event_main()


def latency(app, seconds):
    window = app.get_child_at_index(0)
    longest = 0.0
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        started = time.monotonic()
        window.clear_cache()
        window.get_name()
        longest = max(longest, time.monotonic() - started)
        time.sleep(0.01)
    print(round(longest * 1000))


def main():
    command = sys.argv[1]
    if command == "listen":
        listen(float(sys.argv[2]))
    elif command == "tree":
        tree(find_app(sys.argv[2]))
    elif command == "focused":
        focused(find_app(sys.argv[2]))
    elif command == "latency":
        latency(find_app(sys.argv[2]), float(sys.argv[3]))


if __name__ == "__main__":
    main()
