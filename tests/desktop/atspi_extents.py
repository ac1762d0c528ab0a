#!/usr/bin/env python3
"""Where a screen reader clicks, at the scale the program runs at
(QT_SCALE_FACTOR): the first grid's cell (1, 2) as AT-SPI gives its extents,
clicked in their middle with the X server's own pointer (xdotool), is the
cell the grid selects; and the board's extents are its X window's. Run inside
an accessibility bus under Xvfb (run.sh)."""

import os
import subprocess
import sys

from atspi_reads_pairing import application, fail, find, serving, wait_for

import pyatspi


def x_window_geometry(name):
    """The X window's place and size in screen pixels, from xwininfo."""
    out = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if '"%s"' % name in line and "+" in line:
            size, x, y = line.split()[-2].replace("+", " ").split()
            width, height = size.split("x")
            return int(x), int(y), int(width), int(height)
    fail("no X window called %r" % name)


def main(driver):
    scale = os.environ.get("QT_SCALE_FACTOR", "1")
    with serving(driver) as ask:
        app = wait_for("the program on the accessibility bus", lambda: application("board_driver"))
        board = wait_for("the board", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG))
        extents = board.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        window = x_window_geometry("Vovuzuvorir")
        if (extents.x, extents.y, extents.width, extents.height) != window:
            fail("at scale %s the board's extents are %r, its X window %r"
                 % (scale, (extents.x, extents.y, extents.width, extents.height), window))

        grid = wait_for("a grid", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE))
        cell = grid.queryTable().getAccessibleAt(2, 1)
        box = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        wait_for("the click on cell (1, 2)", lambda: ask("where") == ["cell 1 2"])
        found = grid.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        # Cells are the grid's children row by row.
        index = 2 * grid.queryTable().nColumns + 1
        if found is None or found.getRole() != pyatspi.ROLE_TABLE_CELL or found.getIndexInParent() != index:
            fail("at (%d, %d) AT-SPI finds %r" % (x, y, found and (found.getRoleName(), found.getIndexInParent())))
        print("scale %s: board at %r; cell (1, 2) at %d,%d %dx%d, clicked and found there"
              % (scale, window, box.x, box.y, box.width, box.height))


if __name__ == "__main__":
    main(sys.argv[1])
