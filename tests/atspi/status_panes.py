"""The status panes as a screen reader reads them through AT-SPI: each pane keeps its purpose as
its name and tells what it shows as its description, as that changes, and the message pane is
there to read while a message shows.

CTest runs this inside its own D-Bus session, with Debian's python3 for pyatspi:
    dbus-run-session -- /usr/bin/python3 status_panes.py VELLUM MAPGEN WORK
The program runs on a private Xvfb display (the offscreen platform has no accessibility bridge),
on a map of 30 x 20 cells that all hold 0xad.
"""

import os
import re
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

VELLUM, MAPGEN, WORK = sys.argv[1:4]
TIMEOUT = 30.0

failures = []


class TimedOut(Exception):
    pass


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def wait_for(what, probe):
    """Polls probe, running the event loop meanwhile, until it gives something true."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            found = probe()
        except Exception:  # the tree changes under the walk while the program starts
            found = None
        if found:
            return found
        time.sleep(0.05)
    raise TimedOut(f"timed out waiting for {what}")


def find(node, name, role):
    """The first object below node with that name and role, depth first."""
    if node.name == name and node.getRole() == role:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            hit = find(child, name, role)
            if hit is not None:
                return hit
    return None


def press(application, menu, item):
    """Does a menu item's action as a screen reader user would, without opening the menu."""
    bar_item = find(application, menu, pyatspi.ROLE_MENU_ITEM)
    target = find(bar_item, item, pyatspi.ROLE_MENU_ITEM)
    target.queryAction().doAction(0)


def start_display():
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        raise SystemExit("Xvfb did not start")
    return server, ":" + number


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(os.path.join(WORK, "config"))
    runtime = os.path.join(WORK, "runtime")
    os.makedirs(runtime, mode=0o700)
    live = os.path.join(WORK, "live.map")
    subprocess.run([MAPGEN, "--size", "30x20", "--pattern", "constant", "--max", "173", live],
                   check=True)

    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    server, display = start_display()
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       XDG_CONFIG_HOME=os.path.join(WORK, "config"), XDG_RUNTIME_DIR=runtime)
    program = subprocess.Popen([VELLUM, live], env=environment)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "vellum" and \
                        find(app, "Status bar", pyatspi.ROLE_STATUS_BAR) is not None:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", application)
        bar = find(app, "Status bar", pyatspi.ROLE_STATUS_BAR)
        panes = {name: find(bar, name, pyatspi.ROLE_LABEL)
                 for name in ("Message", "Mode and scale", "Cell under the pointer")}
        for name, pane in panes.items():
            check(f"the pane named {name!r}", pane is not None, True)
        if failures:
            return

        changes = []

        def on_description(event):
            if event.source.name == "Cell under the pointer":
                changes.append(event.source.description)

        pyatspi.Registry.registerEventListener(
            on_description, "object:property-change:accessible-description")

        check("Message at start", panes["Message"].description, "Ready")
        check("Mode and scale at start", panes["Mode and scale"].description, "2x2 100 %")

        # The cell cursor puts the pane on the cursor's cell, wherever the pointer is.
        cursor_cell = re.compile(r"x \d+, y \d+: ad \(173\)")
        press(app, "View", "Cell Cursor")
        wait_for("the cursor's cell in the pane",
                 lambda: cursor_cell.fullmatch(panes["Cell under the pointer"].description))
        wait_for("the change told as an event",
                 lambda: any(cursor_cell.fullmatch(text) for text in changes))

        press(app, "View", "1x1")
        wait_for("the new mode in the pane",
                 lambda: panes["Mode and scale"].description == "1x1 100 %")

        # While a message shows, the pane that shows it is there to be read.
        press(app, "File", "Reload")
        wait_for("the reload's message",
                 lambda: panes["Message"].description == "Reloaded live.map")
        extents = panes["Message"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check("the message pane has room", extents.width > 0 and extents.height > 0, True)
        check("its name", panes["Message"].name, "Message")
    except TimedOut as timeout:
        failures.append(str(timeout))
    finally:
        program.terminate()
        program.wait(10)
        server.terminate()
        bus.terminate()


if __name__ == "__main__":
    main()
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)
