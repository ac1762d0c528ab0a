#!/usr/bin/env python3
"""A screen reader's view of a board, over AT-SPI: after the first grid's row 0
is named "Anna" and its column 0 "cat" and X is pressed on cell (0, 0), the
cell's name says both and its mark ("Anna, cat: yes"), it has no description,
and the table's row and column headers are the two labels. Run inside an accessibility bus (run.sh)."""

import contextlib
import subprocess
import sys
import time

import pyatspi

DEADLINE = 30  # seconds for the program to reach the bus; never a measurement


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, check):
    """Asks check() until it holds: events travel to the reader asynchronously."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    fail("never came about: " + what)


def find(node, predicate):
    if predicate(node):
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found = find(child, predicate)
            if found is not None:
                return found
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


@contextlib.contextmanager
def serving(driver):
    """Runs the board driver in its serve mode; yields ask(line), which sends
    a command and returns the lines it answers before "done". The driver is
    told to quit at the end and must end well."""
    proc = subprocess.Popen([driver, "serve"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(line):
        proc.stdin.write(line + "\n")
        proc.stdin.flush()
        answers = []
        while True:
            answer = proc.stdout.readline().strip()
            if answer == "done":
                return answers
            if not answer:
                fail("the program ended while answering %r" % line)
            answers.append(answer)

    try:
        lines = [proc.stdout.readline().strip() for _ in range(2)]
        if "ready" not in lines:
            fail("the program did not start: %r" % lines)
        yield ask
    finally:
        try:
            proc.stdin.write("quit\n")
            proc.stdin.close()
        except BrokenPipeError:
            pass
        proc.wait(timeout=DEADLINE)
    if proc.returncode != 0:
        fail("the program ended with status %d" % proc.returncode)


def main(driver):
    with serving(driver) as ask:

        def command(line):
            answers = ask(line)
            if answers:
                fail("the program answered %r to %r" % (answers, line))

        app = wait_for("the program on the accessibility bus", lambda: application("board_driver"))
        grid = wait_for("a grid in the program", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE))
        if grid.name != "grid 1 of 6, row group 1 and column group 1":
            fail("the first grid is called %r" % grid.name)
        table = grid.queryTable()
        if (table.nRows, table.nColumns) != (4, 4):
            fail("the grid has %d x %d cells" % (table.nRows, table.nColumns))
        cell = table.getAccessibleAt(0, 0)
        if (cell.name, cell.description) != ("row 1, column 1: unmarked", ""):
            fail("before naming, cell (0, 0) reads %r, %r" % (cell.name, cell.description))

        command("name")
        wait_for("the new names in the cell's name", lambda: cell.name == "Anna, cat: unmarked")
        row_header = table.getRowHeader(0)
        column_header = table.getColumnHeader(0)
        if row_header is None or row_header.name != "Anna":
            fail("row 0's header reads %r" % (row_header and row_header.name))
        if column_header is None or column_header.name != "cat":
            fail("column 0's header reads %r" % (column_header and column_header.name))

        command("mark")
        # With Qt 6.8 the focused cell's new name is sent once the focus
        # leaves it (a reader would say it beside the board's words): asked
        # afresh, it is there at once.
        def marked():
            cell.clearCache()
            return cell.name == "Anna, cat: yes" and cell.description == ""
        wait_for("the yes mark", marked)
        print("cell (0, 0) reads %r, %r; headers %r and %r"
              % (cell.name, cell.description, row_header.name, column_header.name))


if __name__ == "__main__":
    main(sys.argv[1])
