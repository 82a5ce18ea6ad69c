#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The home screen of the real program as a screen reader finds it through the accessibility bus.

Run with the program's path, on a session bus and an X display. Importing pyatspi starts the
accessibility bus, as a desktop does at login; the program then speaks to it. Every wait is
bounded."""

import os
import sqlite3
import subprocess
import sys
import tempfile
import time

import pyatspi

HOUR_MS = 3_600_000
TITLES = ["Pay the rent", "Call Ann", "Buy bread"]

# What a person can press, type into or choose: each needs a name to be read out.
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LIST_ITEM,
    pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_PASSWORD_TEXT,
}


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()


def seed(program, environment):
    """Three reminders in the file the program makes on its first start."""
    database = os.path.join(environment["XDG_DATA_HOME"], "Tickvale", "tickvale.db")
    first_start = subprocess.Popen([program, "--background"], env=environment)
    try:
        wait_for("the program's file", lambda: os.path.exists(database) and sqlite3.connect(
            database).execute("SELECT 1 FROM sqlite_master WHERE name = 'reminders'").fetchone())
    finally:
        stop(first_start)
    now = int(time.time() * 1000)
    with sqlite3.connect(database) as connection:
        for title, due in zip(TITLES, [now - HOUR_MS, now + 2 * HOUR_MS, now + 30 * HOUR_MS]):
            connection.execute(
                "INSERT INTO reminders (text, due_at, created_at) VALUES (?, ?, ?)",
                (title, due, now))
    return database


def wait_for(what, check, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = check()
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: {what} within {seconds} s")


def nodes(root):
    """Every node under root that is showing, depth first, with its depth."""
    stack = [(root, 0)]
    while stack:
        node, depth = stack.pop()
        try:
            showing = node.getState().contains(pyatspi.STATE_SHOWING)
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:
            continue
        if depth > 0 and not showing:
            continue
        yield node, depth
        stack.extend((child, depth + 1) for child in reversed(children) if child is not None)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower() == name:
            return app
    return None


def focused(app):
    """The deepest focused node: the list around a focused card says it is focused too."""
    found = None
    for node, _ in nodes(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found = node
    return found


def list_items(app, at_least):
    items = [node for node, _ in nodes(app) if node.getRole() == pyatspi.ROLE_LIST_ITEM]
    return items if len(items) >= at_least else None


def focus_moved_from(app, name):
    node = focused(app)
    return node if node is not None and node.name != name else None


def button(app, name):
    return next((node for node, _ in nodes(app)
                 if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name), None)


def field_text(field):
    text = field.queryText()
    return text.getText(0, text.characterCount)


def tree_text(app):
    return "\n".join("  " * depth + f"[{node.getRoleName()}] {node.name!r}"
                     for node, depth in nodes(app))


def main(program):
    failures = []
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "data"),
                           XDG_CONFIG_HOME=os.path.join(home, "config"),
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        database = seed(program, environment)
        process = subprocess.Popen([program], env=environment)
        try:
            app = wait_for("the program on the accessibility bus",
                           lambda: application("tickvale"))
            cards = wait_for("three reminders as list items", lambda: list_items(app, 3))
            print(tree_text(app))

            unnamed = [f"{node.getRoleName()} at depth {depth}" for node, depth in nodes(app)
                       if node.getRole() in INTERACTIVE and not (node.name or "").strip()]
            if unnamed:
                failures.append(f"unnamed controls: {unnamed}")
            for title in TITLES:
                if not any(card.name.startswith(title + ", ") for card in cards):
                    failures.append(f"no list item reads {title!r} as a sentence")
            if not any(node.getRole() == pyatspi.ROLE_LIST for node, _ in nodes(app)):
                failures.append("no list")
            if not any(node.getRole() == pyatspi.ROLE_HEADING for node, _ in nodes(app)):
                failures.append("no heading")

            # Tab moves the focus from the composer to the next control, and it is read out.
            composer = wait_for("the composer focused", lambda: focused(app))
            if composer.name != "New reminder":
                failures.append(f"the focus starts on {composer.name!r}, not the composer")
            pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)  # Tab
            moved = wait_for("the focus to move on Tab",
                             lambda: focus_moved_from(app, composer.name), seconds=10)
            if moved.name != "Open full screen" or moved.getRole() != pyatspi.ROLE_PUSH_BUTTON:
                failures.append(f"Tab went to {moved.getRoleName()} {moved.name!r}")

            # A line typed in the wrong layout is offered retyped; pressing the offer takes it,
            # and the hour it reads can be switched to the other half of the day.
            composer.queryComponent().grabFocus()
            pyatspi.Registry.generateKeyboardEvent(0, "pfdnhf d 9", pyatspi.KEY_STRING)
            offer = wait_for("the retyped line offered", lambda: button(
                app, "Did you mean «завтра в 9»?"), seconds=10)
            offer.queryAction().doAction(0)
            wait_for("the retyped line in the field", lambda: field_text(composer) == "завтра в 9",
                     seconds=10)
            other = wait_for("the other half of the day", lambda: button(
                app, "or tomorrow at 21:00"), seconds=10)
            if other.description != "Switch with Alt+↑ or Alt+↓":
                failures.append(f"the other reading is described as {other.description!r}")
            other.queryAction().doAction(0)
            wait_for("the hour switched", lambda: button(app, "or tomorrow at 09:00"), seconds=10)

            # Pressing a card's circle through the screen reader completes it in the store.
            bread = next(card for card in cards if card.name.startswith("Buy bread, "))
            circle = next((node for node, _ in nodes(bread) if node.name == "Mark done"), None)
            if circle is None:
                failures.append("the card has no button “Mark done”")
            else:
                circle.queryAction().doAction(0)
                wait_for("the reminder done in the file", lambda: sqlite3.connect(database)
                         .execute("SELECT status FROM reminders WHERE text = 'Buy bread'")
                         .fetchone()[0] == "done", seconds=10)
                # The toast that confirms it is an alert, which screen readers read out.
                wait_for("the toast as an alert", lambda: any(
                    node.getRole() == pyatspi.ROLE_ALERT and node.name == "Done!"
                    for node, _ in nodes(app)), seconds=5)

            # The settings, opened through the screen reader: Tab walks down to the calendar file
            # buttons, which are read out by name.
            button(app, "Settings (Ctrl+,)").queryAction().doAction(0)
            wait_for("the settings open", lambda: button(app, "Quit Tickvale"), seconds=10)
            for _ in range(40):
                current = focused(app)
                if current is not None and current.name == "Export…":
                    break
                pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)  # Tab
                time.sleep(0.3)
            else:
                failures.append("Tab never reached the settings' button “Export…”")
            if button(app, "Import…") is None:
                failures.append("no button “Import…” beside “Export…”")
        finally:
            stop(process)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
