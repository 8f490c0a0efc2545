#!/usr/bin/env python3
"""Drives the Waist-to-Height page of DesktopVarnok over AT-SPI, as a screen
reader or an outside checker would, and checks what it hears.

Starts the program with the page as its home screen and Qt's accessibility
bridge on; checks the names of the page's fields, unit box and buttons;
types a height and three waist readings through EditableText and presses
Compute, which must give a first result that does not meet the standard and
open the confirmation; types the second team's readings and computes the
result of record; then presses Print Worksheet..., fills in the form and
saves the worksheet as PDF through the file chooser. Exits 1 on any
difference.

Not part of CI: it needs python3-pyatspi and gir1.2-atspi-2.0. Run it on an
X server with its own session bus, for instance:

  xvfb-run -a dbus-run-session -- python3 tests/ui/manual/atspi_whtr.py build/bin/DesktopVarnok
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_names import find_app, walk, write_hive
from atspi_one_site import named, press, wait_for, window, check_names

HOME_WAIST_TO_HEIGHT = 2026

EXPECTED = {
    pyatspi.ROLE_TEXT: ["Height", "Waist reading 1", "Waist reading 2",
                        "Waist reading 3", "First team",
                        "Confirmation reading 1", "Confirmation reading 2",
                        "Confirmation reading 3", "Second team", "Result",
                        "Largest waist meeting the standard"],
    pyatspi.ROLE_PUSH_BUTTON: ["Compute", "Clear", "Print Worksheet..."],
    pyatspi.ROLE_LIST: ["Instructions"],
}


def set_text(root, name, text):
    node = named(root, pyatspi.ROLE_TEXT, name)
    if node is None:
        return False
    node.queryEditableText().setTextContents(text)
    return True


def text_of(root, name):
    node = named(root, pyatspi.ROLE_TEXT, name)
    if node is None:
        return None
    text = node.queryText()
    return text.getText(0, text.characterCount)


def enabled(root, name):
    node = named(root, pyatspi.ROLE_TEXT, name)
    return node is not None and node.getState().contains(
        pyatspi.STATE_ENABLED)


def expect(failures, what, heard, wanted):
    print(f"  {what}: {heard!r}")
    if heard != wanted:
        failures.append(f"{what}: heard {heard!r}, wanted {wanted!r}")


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bin/DesktopVarnok"
    config_home = tempfile.mkdtemp()
    write_hive(config_home, HOME_WAIST_TO_HEIGHT, 222)
    pdf = os.path.join(tempfile.mkdtemp(), "whtr-worksheet.pdf")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=config_home)
    process = subprocess.Popen([program], env=env)
    failures = []
    try:
        app = find_app(os.path.basename(program))
        if app is None:
            failures.append("the program did not appear on the bus")
            return report(failures)
        time.sleep(1)
        print("Waist-to-Height page:")
        check_names(app, EXPECTED, failures)

        for name, text in [("Height", "70"), ("Waist reading 1", "38.6"),
                           ("Waist reading 2", "38.9"),
                           ("Waist reading 3", "38.7"),
                           ("First team", "SSG Doe, SGT Roe")]:
            if not set_text(app, name, text):
                failures.append(f"cannot type into {name!r}")
        if enabled(app, "Confirmation reading 1"):
            failures.append("the confirmation is open before any result")
        press(named(app, pyatspi.ROLE_PUSH_BUTTON, "Compute"))
        time.sleep(0.5)
        expect(failures, "first result", text_of(app, "Result"),
               "0.550 Does not meet the standard")
        expect(failures, "largest waist",
               text_of(app, "Largest waist meeting the standard"),
               "Largest waist meeting the standard at 70.0 in: 38.0 in")
        if not enabled(app, "Confirmation reading 1"):
            failures.append("the confirmation did not open after a failing "
                            "first result")

        for name, text in [("Confirmation reading 1", "38.1"),
                           ("Confirmation reading 2", "38.4"),
                           ("Confirmation reading 3", "38.9"),
                           ("Second team", "SFC Poe, SSG Moe")]:
            if not set_text(app, name, text):
                failures.append(f"cannot type into {name!r}")
        press(named(app, pyatspi.ROLE_PUSH_BUTTON, "Compute"))
        time.sleep(0.5)
        expect(failures, "result of record", text_of(app, "Result"),
               "0.545 Meets the standard")

        press(named(app, pyatspi.ROLE_PUSH_BUTTON, "Print Worksheet..."))
        form = window(app, "Print Worksheet")
        if form is None:
            failures.append("the Print Worksheet form did not open")
            return report(failures)
        time.sleep(0.5)
        set_text(form, "Name", "Doe, John")
        before = {w.name for w in app if w is not None}
        press(named(form, pyatspi.ROLE_PUSH_BUTTON, "Save as PDF..."))
        chooser = wait_for(lambda: next(
            (w for w in app if w is not None and w.name not in before), None))
        if chooser is None:
            failures.append("no file chooser for the PDF")
            return report(failures)
        time.sleep(0.5)
        nodes = []
        walk(chooser, nodes)
        fields = [n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT and
                  n.getState().contains(pyatspi.STATE_EDITABLE)]
        if not fields:
            failures.append("the file chooser has no file name field")
            return report(failures)
        fields[-1].queryEditableText().setTextContents(pdf)
        time.sleep(0.3)
        nodes = []
        walk(chooser, nodes)
        buttons = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        save = next((n for n in buttons
                     if n.name.replace("&", "").lower() == "save"), None)
        if save is None:
            failures.append("the file chooser has no Save button: " +
                            repr([n.name for n in buttons]))
            return report(failures)
        press(save)
        if wait_for(lambda: True if os.path.exists(pdf) and
                    os.path.getsize(pdf) > 0 else None) is None:
            failures.append("no PDF was written")
        else:
            words = subprocess.run(["pdftotext", pdf, "-"], check=False,
                                   capture_output=True, text=True).stdout
            print(f"  PDF: {os.path.getsize(pdf)} bytes")
            for wanted in ["Doe, John", "0.545", "SFC Poe, SSG Moe",
                           "not an official form"]:
                if wanted.lower() not in words.lower():
                    failures.append(f"the PDF lacks {wanted!r}")
    finally:
        process.terminate()
        process.wait()
    return report(failures)


def report(failures):
    for failure in failures:
        print("FAIL:", failure)
    print("the page computes, confirms and prints as expected"
          if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
