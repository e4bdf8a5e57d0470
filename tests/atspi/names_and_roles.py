"""What a screen reader finds besides the status panes: the map window as a canvas named by its
window's title and described by the map's header text, and the Set Color dialog's two edits named
by their labels, which tell that they label them.

CTest runs this inside its own D-Bus session, with Debian's python3 for pyatspi:
    dbus-run-session -- /usr/bin/python3 names_and_roles.py VELLUM MAPGEN XDOTOOL WORK
The dialog is opened from the keyboard, through xdotool: a menu item's action would wait for the
dialog to end before it answers.
"""

import os
import subprocess
import sys

import pyatspi

from session import find, find_all, run, wait_for

VELLUM, MAPGEN, XDOTOOL, WORK = sys.argv[1:5]


def main(session, checks):
    check = checks.check

    def xdotool(*arguments):
        subprocess.run([XDOTOOL, *arguments], check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, DISPLAY=session.display))

    def keys(*names):
        xdotool("key", "--delay", "100", *names)

    app = session.application()
    canvases = wait_for("the map window", lambda: find_all(app, pyatspi.ROLE_CANVAS))
    check("the canvases", [(c.name, c.description) for c in canvases],
          [("live.map", "MapSize=30 x 20")])

    # Colors > Set Color...: the first item of the menu. With no window manager on the
    # display, the window has the keyboard only once it is given it.
    xdotool("search", "--sync", "--onlyvisible", "--name", "VellumViewer",
            "windowfocus", "--sync")
    keys("alt+c", "Return")
    dialog = wait_for("the Set Color dialog", lambda: find(app, "Set Color", pyatspi.ROLE_DIALOG))
    edits = find_all(dialog, pyatspi.ROLE_TEXT)
    check("the edits' names", [edit.name for edit in edits], ["Index (hex)", "Color (hex)"])
    for edit in edits:
        labels = [target.name
                  for relation in edit.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        check(f"what labels {edit.name!r}", labels, [edit.name])
    keys("Escape")
    wait_for("the dialog to end", lambda: find(app, "Set Color", pyatspi.ROLE_DIALOG) is None)


if __name__ == "__main__":
    sys.exit(run(main, VELLUM, MAPGEN, WORK))
