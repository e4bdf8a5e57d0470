"""The status panes as a screen reader reads them through AT-SPI: each pane keeps its purpose as
its name and tells what it shows as its description, as that changes, and the message pane is
there to read while a message shows.

CTest runs this inside its own D-Bus session, with Debian's python3 for pyatspi:
    dbus-run-session -- /usr/bin/python3 status_panes.py VELLUM MAPGEN WORK
"""

import re
import sys

import pyatspi

from session import find, press, run, wait_for

VELLUM, MAPGEN, WORK = sys.argv[1:4]


def main(session, checks):
    check = checks.check
    app = session.application()
    bar = find(app, "Status bar", pyatspi.ROLE_STATUS_BAR)
    panes = {name: find(bar, name, pyatspi.ROLE_LABEL)
             for name in ("Message", "Mode and scale", "Cell under the pointer")}
    for name, pane in panes.items():
        check(f"the pane named {name!r}", pane is not None, True)
    if checks.failures:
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


if __name__ == "__main__":
    sys.exit(run(main, VELLUM, MAPGEN, WORK))
