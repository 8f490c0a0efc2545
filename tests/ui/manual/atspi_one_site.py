#!/usr/bin/env python3
"""Checks over AT-SPI what a screen reader hears from the One-Site Tape Test
window of DesktopVarnok.

Starts the program with Qt's accessibility bridge on, opens
Options > One-Site Tape Test... through the menu's own accessible actions,
walks the window's accessible tree and compares the names and roles of its
fields, buttons, sex buttons and exemption, and the labels of its unit boxes,
with what they must be. Then it opens the worksheet form through
"Print Worksheet..." the same way (after an exemption, so that nothing needs
typing) and checks its fields and buttons. Exits 1 on any difference.

Not part of CI: it needs python3-pyatspi and gir1.2-atspi-2.0. Run it on an
X server with its own session bus, for instance:

  xvfb-run -a dbus-run-session -- tests/ui/manual/atspi_one_site.py build/bin/DesktopVarnok
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The program's start and the tree walk are the main window's script's.
from atspi_names import find_app, walk

EXPECTED = {
    pyatspi.ROLE_TEXT: ["Age", "Weight", "Abdomen reading 1",
                        "Abdomen reading 2", "Abdomen reading 3",
                        "Average of the abdomen readings, inches", "Result"],
    pyatspi.ROLE_PUSH_BUTTON: ["Compute", "Print Worksheet...", "Close"],
    pyatspi.ROLE_RADIO_BUTTON: ["Male", "Female"],
    pyatspi.ROLE_CHECK_BOX: ["Exempt by the fitness test: ACFT 540 or more "
                             "with 80 in each event (March 2023 to September "
                             "2025), AFT 465 or more with 80 in each event "
                             "(September 2025 to July 2026)"],
}
UNIT_LABELS = ["Weight unit:", "Length unit:"]
FORM = {
    pyatspi.ROLE_TEXT: ["Name", "Rank", "Unit", "Date"],
    pyatspi.ROLE_PUSH_BUTTON: ["Print...", "Save as PDF...", "Cancel"],
}


def wait_for(find, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.3)
    return None


def named(root, role, name):
    nodes = []
    walk(root, nodes)
    for node in nodes:
        if node.getRole() == role and node.name == name:
            return node
    return None


def press(node):
    """Runs the node's first action. An action that opens a modal window
    answers only once that window closes, so a missing reply is no failure:
    the window is looked for next."""
    action = node.queryAction()
    if not action.nActions:
        return False
    try:
        action.doAction(0)
    except GLib.Error:
        pass
    return True


def window(app, title):
    return wait_for(lambda: next(
        (w for w in app if w is not None and w.name == title), None))


def check_names(root, expected, failures):
    nodes = []
    walk(root, nodes)
    for role, names in expected.items():
        heard = [n.name for n in nodes if n.getRole() == role]
        print(f"  {pyatspi.Role(role)}: {heard}")
        for name in names:
            if name not in heard:
                failures.append(f"no {pyatspi.Role(role)} named {name!r}")
    return nodes


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bin/DesktopVarnok"
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=tempfile.mkdtemp())
    process = subprocess.Popen([program], env=env)
    failures = []
    try:
        app = find_app(os.path.basename(program))
        if app is None:
            failures.append("the program did not appear on the bus")
            return report(failures)
        options = wait_for(lambda: named(app, pyatspi.ROLE_MENU_ITEM,
                                         "Options"))
        if options is None or not press(options):
            failures.append("no Options menu to open")
            return report(failures)
        item = wait_for(lambda: named(app, pyatspi.ROLE_MENU_ITEM,
                                      "One-Site Tape Test..."))
        if item is None or not press(item):
            failures.append("no One-Site Tape Test... item")
            return report(failures)
        dialog = window(app, "One-Site Tape Test")
        if dialog is None:
            failures.append("the One-Site Tape Test window did not open")
            return report(failures)
        time.sleep(1)
        print("One-Site Tape Test:")
        nodes = check_names(dialog, EXPECTED, failures)
        combos = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
        labels = []
        for combo in combos:
            for relation in combo.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    labels += [relation.getTarget(i).name
                               for i in range(relation.getNTargets())]
        print(f"  combo boxes: {[c.name for c in combos]} labelled by "
              f"{labels}")
        for label in UNIT_LABELS:
            if label not in labels:
                failures.append(f"no combo box labelled by {label!r}")

        exempt = named(dialog, pyatspi.ROLE_CHECK_BOX,
                       EXPECTED[pyatspi.ROLE_CHECK_BOX][0])
        printing = named(dialog, pyatspi.ROLE_PUSH_BUTTON,
                         "Print Worksheet...")
        if exempt is None or printing is None:
            failures.append("cannot reach the exemption or Print Worksheet")
            return report(failures)
        press(exempt)
        time.sleep(0.5)
        press(printing)
        form = window(app, "Print Worksheet")
        if form is None:
            failures.append("the Print Worksheet form did not open")
            return report(failures)
        time.sleep(1)
        print("Print Worksheet:")
        check_names(form, FORM, failures)
    finally:
        process.terminate()
        process.wait()
    return report(failures)


def report(failures):
    for failure in failures:
        print("FAIL:", failure)
    print("all names as expected" if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
