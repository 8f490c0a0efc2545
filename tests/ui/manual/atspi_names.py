#!/usr/bin/env python3
"""Checks over AT-SPI what a screen reader hears from DesktopVarnok.

Starts the program with Qt's accessibility bridge on, walks its accessible
tree and compares the names of the edit fields, buttons and Instructions
list, and the labels of the unit boxes, with what they must be, on the page
shown at start. Exits 1 on any difference.

Not part of CI: it needs python3-pyatspi and gir1.2-atspi-2.0. Run it on an
X server with its own session bus, for instance:

  xvfb-run -a dbus-run-session -- tests/ui/manual/atspi_names.py build/bin/DesktopVarnok
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

BUTTONS = ["Compute", "Save...", "Open...", "Graph...", "Clear"]
RESULT = "Resultant Body Fat Percentage Value(%)"
# Per home-screen code and standard: the names on the page shown at start.
CASES = [
    (333, 222, {
        pyatspi.ROLE_TEXT: ["Age", "Abdomen", "Neck", "Weight", "Height",
                            RESULT],
        pyatspi.ROLE_PUSH_BUTTON: BUTTONS,
        pyatspi.ROLE_LIST: ["Instructions"],
    }),
    (444, 222, {
        pyatspi.ROLE_TEXT: ["Age", "Hips", "Weight", "Neck", "Height",
                            "Abdomen", RESULT],
        pyatspi.ROLE_PUSH_BUTTON: BUTTONS,
        pyatspi.ROLE_LIST: ["Instructions"],
    }),
    (444, 111, {
        pyatspi.ROLE_TEXT: ["Age", "Hips", "Weight", "ForeArm", "Neck",
                            "Height", "Wrist", RESULT],
        pyatspi.ROLE_PUSH_BUTTON: BUTTONS,
        pyatspi.ROLE_LIST: ["Instructions"],
    }),
]
UNIT_LABELS = ["Unit1:", "Unit2:"]


def find_app(name, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def walk(node, found):
    try:
        state = node.getState()
        showing = state.contains(pyatspi.STATE_SHOWING)
    except Exception:
        return
    if showing:
        found.append(node)
    for child in node:
        if child is not None:
            walk(child, found)


def write_hive(config_home, home_screen, standard):
    folder = os.path.join(config_home, "Girvane")
    os.makedirs(folder)
    with open(os.path.join(folder, "HKEY_CURRENT_USER.reg"), "w") as hive:
        hive.write("Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                   "CurrentVersion\\DesktopVarnok]\n"
                   f'"DefScr"=dword:{home_screen:08x}\n'
                   f'"AR609"=dword:{standard:08x}\n')


def check(program, home_screen, standard, expected):
    print(f"home screen {home_screen}, standard {standard}:")
    config_home = tempfile.mkdtemp()
    write_hive(config_home, home_screen, standard)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=config_home)
    process = subprocess.Popen([program], env=env)
    failures = []
    try:
        app = find_app(os.path.basename(program))
        if app is None:
            return ["the program did not appear on the accessibility bus"]
        time.sleep(1)
        nodes = []
        walk(app, nodes)
        for role, names in expected.items():
            heard = [n.name for n in nodes if n.getRole() == role]
            print(f"  {pyatspi.Role(role)}: {heard}")
            for name in names:
                if name not in heard:
                    failures.append(f"no {pyatspi.Role(role)} named {name!r}")
        combos = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
        labels = []
        for combo in combos:
            for relation in combo.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    labels += [relation.getTarget(i).name
                               for i in range(relation.getNTargets())]
        print(f"  combo boxes: {[c.name for c in combos]} labelled by {labels}")
        for label in UNIT_LABELS:
            if label not in labels:
                failures.append(f"no combo box labelled by {label!r}")
    finally:
        process.terminate()
        process.wait()
    return failures


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bin/DesktopVarnok"
    failures = []
    for home_screen, standard, expected in CASES:
        failures += check(program, home_screen, standard, expected)
    for failure in failures:
        print("FAIL:", failure)
    print("all names as expected" if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
