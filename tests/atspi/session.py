"""The program as a screen reader meets it: started on a private Xvfb display (the offscreen
platform has no accessibility bridge) with its own accessibility bus, inside the D-Bus session
that CTest's dbus-run-session gives, and read through pyatspi (Debian's python3).
"""

import os
import shutil
import subprocess
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 30.0


class TimedOut(Exception):
    pass


class Checks:
    """Failures gathered along the way, so that one run tells all of them."""

    def __init__(self):
        self.failures = []

    def check(self, what, got, expected):
        if got != expected:
            self.failures.append(f"{what}: got {got!r}, expected {expected!r}")

    def report(self):
        for failure in self.failures:
            print("FAILED:", failure)
        return 1 if self.failures else 0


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


def find_all(node, role):
    """Every object below node with that role, depth first."""
    found = [node] if node.getRole() == role else []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found += find_all(child, role)
    return found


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


class Session:
    """The program on a fresh map of 30 x 20 cells that all hold 0xad, in WORK/live.map, with
    settings of its own; `display` names the display it shows on."""

    def __init__(self, vellum, mapgen, work):
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(os.path.join(work, "config"))
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.map = os.path.join(work, "live.map")
        subprocess.run([mapgen, "--size", "30x20", "--pattern", "constant", "--max", "173",
                        self.map], check=True)
        # The accessibility bus's socket lies in the runtime folder, under one name for every
        # session of the user: a folder of this session's own keeps it from any other's.
        self.bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.server, self.display = start_display()
        environment = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_RUNTIME_DIR=runtime)
        self.program = subprocess.Popen([vellum, self.map], env=environment)

    def application(self):
        """The program on the accessibility bus, once its main window is there."""
        desktop = pyatspi.Registry.getDesktop(0)

        def started():
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "vellum" and \
                        find(app, "Status bar", pyatspi.ROLE_STATUS_BAR) is not None:
                    return app
            return None

        return wait_for("the program on the accessibility bus", started)

    def close(self):
        self.program.terminate()
        self.program.wait(10)
        self.server.terminate()
        self.bus.terminate()


def run(body, vellum, mapgen, work):
    """Runs body(session, checks) on a session of its own and ends the program after it; a wait
    that times out is one more failure. Returns the exit code of the checks."""
    checks = Checks()
    session = Session(vellum, mapgen, work)
    try:
        body(session, checks)
    except TimedOut as timeout:
        checks.failures.append(str(timeout))
    finally:
        session.close()
    return checks.report()
