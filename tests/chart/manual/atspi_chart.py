#!/usr/bin/env python3
"""Checks over AT-SPI what a screen reader hears from the Graph window.

Starts DesktopVarnok with a private configuration and installation folder
holding three men's calculations, presses the male page's "Graph..." button
through the accessibility bus, and compares the chart's role, name and
description with what they must be. Exits 1 on any difference.

Not part of CI: it needs python3-pyatspi. Run it on an X server with its own
session bus, for instance:

  xvfb-run -a dbus-run-session -- tests/chart/manual/atspi_chart.py build/bin/DesktopVarnok
"""

import os
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi

# Abdomen 36, 38 and 34 in, neck 16 in, height 70 in: 19, 23 and 15 % under
# the 2006 standard.
RECORDS = [("1/5/2025_08:00:00", 36), ("1/6/2025_08:00:00", 38),
           ("1/7/2025_08:00:00", 34)]
EXPECTED = "1/5/2025: 19.0%\n1/6/2025: 23.0%\n1/7/2025: 15.0%"


def record(key, abdomen):
    # key, two unit indexes, eight measurements, the save time, description.
    fields = struct.pack("<hh8d8H", 0, 0, abdomen, 25, 70, 16, 180, 0, 0, 0,
                         2025, 1, 1, 5, 8, 0, 0, 0)
    return key.encode().ljust(20, b"\0") + fields + b"\0" * 255


def walk(node):
    yield node
    for child in node:
        if child:
            yield from walk(child)


def find_app(name, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit("the program never appeared on the accessibility bus")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        install = os.path.join(root, "install")
        os.makedirs(os.path.join(root, "config", "Girvane"))
        os.makedirs(install)
        with open(os.path.join(install, "VuduzivAdirOrozadu.vid"), "wb") as f:
            for key, abdomen in RECORDS:
                f.write(record(key, abdomen))
        with open(os.path.join(root, "config", "Girvane",
                               "HKEY_CURRENT_USER.reg"), "w") as f:
            f.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\"
                    "Windows\\CurrentVersion\\DesktopVarnok]\n"
                    f'"AppPath"="{install}"\n"DefScr"=dword:0000014d\n')
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(root, "config"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        process = subprocess.Popen([program], env=env)
        try:
            app = find_app(os.path.basename(program))
            button = next(n for n in walk(app)
                          if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                          and n.name == "Graph..."
                          and n.getState().contains(pyatspi.STATE_SHOWING))
            button.queryAction().doAction(0)
            chart = None
            for _ in range(50):
                chart = next((n for n in walk(app)
                              if n.getRole() == pyatspi.ROLE_CHART), None)
                if chart:
                    break
                time.sleep(0.2)
            failures = []
            if not chart:
                failures.append("no chart appeared")
            else:
                if chart.name != "Charting BFP":
                    failures.append(f"name {chart.name!r}")
                if chart.description != EXPECTED:
                    failures.append(f"description {chart.description!r}")
        finally:
            process.terminate()
            process.wait()
    for failure in failures:
        print("FAIL:", failure)
    print("chart names as expected" if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
