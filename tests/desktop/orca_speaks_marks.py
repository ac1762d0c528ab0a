#!/usr/bin/python3
"""The real screen reader: Orca, keyboard only, as a blind user works.

Opens the five-item board from the launcher, names a row item, copies its
name onto a column item from the list of names and renames that item, names
a category, all through the cell menu (Shift+F10), marks with X and presses
Undo twice,
saves and loads twenty times; then opens the eight-item board, marks sixteen
cells, enters a grid whose shown cell is not where X marks, undoes, enters
again and presses X. It checks what Orca says after each key (the lines it
writes as "SPEECH OUTPUT" into its debug file are what the user hears), and
at the end that every announcement was heard exactly as often as it was
made.

Run under a display and a session bus, with Debian's own Python (pyatspi and
Orca are Debian packages):
  xvfb-run -a dbus-run-session -- /usr/bin/python3 orca_speaks_marks.py PROGRAM

Orca needs a window manager (without one, Qt windows never report focus)
and a speech-dispatcher that never waits for a sound card: a fresh HOME
whose speech-dispatcher writes through libao to its null driver. Every wait
is for a spoken line, with a generous deadline.
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# The board's question, read by Orca 43 from its text and by Orca 48 from its
# description, which starts with the text.
QUESTION = re.compile(r"Weet u het zeker \?( Undo .*)?")

# Stand in a list of steps for a whole-row read (read_row), and for a check
# that the key before selected no cell (nothing_selected).
ROW_READ = ("row read", None)
NOTHING_SELECTED = ("nothing selected", None)

# Each step: the keys pressed (xdotool's names; "type:" types lower-case
# letters, which replace the editor's text, selected as it opens), then the
# line Orca says once they have worked, exactly; {button} stands for Orca's
# word for a button's role, which differs between versions (role_word).
STEPS = [
    ("Tab", "Logigram normaal 3 - 5 {button}."),
    # No cell is selected for marking as the board opens, and none is said
    # as if it were.
    ("space", "no cell selected yet: an arrow key selects one."),
    NOTHING_SELECTED,
    # The board marks the cell the user selected: an arrow key there and back.
    ("Right", "row 1, column 2: unmarked."),
    ("Left", "row 1, column 1: unmarked."),
    # Naming through the cell menu, with the editors the mouse opens; an
    # item not named yet is named by its place, as the grid names it.
    ("shift+F10", "Rename row item: row 1 of grids 1, 2 and 3, not named yet."),
    ("r", "geefnaam text."),
    ("type:anna Return", "anna, column 1: unmarked."),
    # Copying a name: its entry's key opens the list of names, in board
    # order; a letter finds a name, and the copy is confirmed.
    ("shift+F10 p", "column 2 of grids 1, 4 and 6, not named yet."),
    ("a", "anna, row 1 of grids 1, 2 and 3."),
    ("Return", ["anna copied onto column 1 of grids 1, 4 and 6.", "anna, anna: unmarked."]),
    ("shift+F10", "Rename row item: anna."),
    ("c", "Geef de naam text."),
    ("type:cat Return", "anna, cat: unmarked."),
    # A category's box has a name of its own, and its new name is confirmed.
    # (Orca 43 then reads the box's field, "geef naam text."; Orca 48 reads
    # the box alone.)
    ("shift+F10 e", [re.compile(r"Category name dialog.*")]),
    ("type:pets Return", ["column group 1 now called pets.", "anna, cat: unmarked."]),
    # What X did: its mark and the cells it crossed out in the 5 x 5 grid.
    ("x", "yes, 8 crossed out."),
    ROW_READ,
    # A slash on an open cell of the next row.
    ("Down", "row 2, cat: no."),
    ("Right", "row 2, column 2: unmarked."),
    ("slash", "no."),
    ROW_READ,
    # Undo, from the keyboard: back past Load and Save, Space, and the
    # board's question answered with Enter; then back into the grid.
    ("shift+Tab", "Load {button}."),
    ("shift+Tab", "Save {button}."),
    ("shift+Tab", "Undo {button}."),
    ("space", QUESTION),
    ("Return", "undone: grid 1 of 6, row group 1 and pets; row 2, column 2: no."),
    ("Tab", "Save {button}."),
    ("Tab", "Load {button}."),
    ("Tab", "row 2, column 2: unmarked."),
    ROW_READ,
    ("shift+Tab", "Load {button}."),
    ("shift+Tab", "Save {button}."),
    ("shift+Tab", "Undo {button}."),
    ("space", QUESTION),
    ("Return", "undone: grid 1 of 6, row group 1 and pets; anna, cat: yes."),
    ("space", QUESTION),
    ("Return", "nothing to undo."),
    ("Tab", "Save {button}."),
    ("Tab", "Load {button}."),
    ("Tab", "row 2, column 2: unmarked."),
    # Every cell of the row unmarked again: the crossed-out "row 2, cat" too.
    ROW_READ,
    # A mark that the Loads leave, read back with the loaded names.
    ("Left", "row 2, cat: unmarked."),
    ("x", "yes, 8 crossed out."),
]

# The announcements the steps make, each heard once.
STEP_ANNOUNCEMENTS = ["anna copied onto column 1 of grids 1, 4 and 6.", "column group 1 now called pets.",
                      "yes, 8 crossed out.", "no.", "undone: grid 1 of 6, row group 1 and pets; row 2, column 2: no.",
                      "undone: grid 1 of 6, row group 1 and pets; anna, cat: yes.", "nothing to undo.",
                      "yes, 8 crossed out."]


def four_item_board_read_back():
    """The eight-item board closed, the four-item board opened with Return on
    its launcher button; its first grid's name tells which groups it pairs,
    an unnamed column is read by its place, R reads the row back, and the
    box renaming a row item says which one it renames."""
    return [
        ("alt+F4", "Vovuzuvorir 2  {button}."),
        ("Tab", "Logigram normaal 3 - 5 {button}."),
        ("Tab", "Logigram normaal 3 - 4 {button}."),
        # Orca 43 names the grid it enters; with Orca 48 the board says it,
        # with its size.
        ("Return", re.compile(r"grid 1 of 6, row group 1 and column group 1(, 4 rows, 4 columns)?\.?")),
        ("Right", "row 1, column 2: unmarked."),
        ("x", "yes, 6 crossed out."),
        ("r", "row 1: column 2 yes; column 1, column 3, column 4 no."),
        # The rename box says, with its title, which label it renames.
        ("shift+F10", "Rename row item: row 1 of grids 1, 2 and 3, not named yet."),
        ("r", "naam dialog Renames the item of row 1 in grids 1, 2 and 3, not named yet."),
        ("Escape", "row 1, column 2: yes."),
    ]


# What the dialogs of STEPS are about, and how often each opens.
DESCRIBED = {
    "Renames the item of row 1 in grids 1, 2 and 3, not named yet": 1,
    "Renames the item of column 1 in grids 1, 4 and 6, now called anna": 1,
    "Renames the category of the columns of grids 1, 4 and 6, not named yet": 1,
    "Undo takes back grid 1 of 6": 2,
    "Undo with an empty history": 1,
}

DEADLINE = 120  # seconds for each spoken line, on a loaded machine
SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*)'\s*\{")

# Orca's debug file is block-buffered and lost when Orca is stopped: this
# runs Orca with that file opened line-buffered.
LINE_BUFFERED_ORCA = """
import builtins, runpy, sys
debug = sys.argv[1]
_open = builtins.open
def line_buffered(f, mode='r', *a, **k):
    if f == debug and 'w' in mode:
        return _open(f, mode, buffering=1)
    return _open(f, mode, *a, **k)
builtins.open = line_buffered
sys.argv = ['/usr/bin/orca', '--debug-file=' + debug, '--replace']
runpy.run_path('/usr/bin/orca', run_name='__main__')
"""


def role_word(speech):
    """Orca's word for a button: "push button" (Orca 43), "button" (Orca 48),
    heard as the launcher's first button is spoken."""
    deadline = time.monotonic() + DEADLINE
    while time.monotonic() < deadline:
        for word in ("push button", "button"):
            if f"Vovuzuvorir 2  {word}." in speech.lines():
                speech.wait_for(f"Vovuzuvorir 2  {word}.", "starting the program")
                return word
        time.sleep(0.2)
    print("Orca said:", *("  " + line for line in speech.lines()), sep="\n", file=sys.stderr)
    sys.exit(f"after starting the program, Orca did not name its first button within {DEADLINE} s")


class Speech:
    """The lines Orca has spoken, read from its debug file as they come."""

    def __init__(self, path):
        self.path = path
        self.heard = 0  # lines already matched by a wait
        self.pressed_at = []  # the number of lines said before each key press
        self.problems = []  # what a row read or a doubled line got wrong

    def lines(self):
        try:
            with open(self.path, errors="replace") as log:
                return [m.group(1) for m in map(SPOKEN.search, log) if m]
        except FileNotFoundError:
            return []

    def wait_for(self, expected, what):
        self.wait_for_all([expected], what)

    def wait_for_all(self, expected, what):
        """Waits until every line of expected has been said since the last
        wait, in any order (a focus and an announcement may come either way
        round); a pattern (re.Pattern) matches a line whole."""
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline:
            lines = self.lines()[self.heard:]
            found = [next((i for i, line in enumerate(lines) if matches(e, line)), None) for e in expected]
            if None not in found:
                self.heard += max(found) + 1
                return
            time.sleep(0.2)
        print("Orca said:", *("  " + line for line in self.lines()), sep="\n", file=sys.stderr)
        sys.exit(f"after {what}, Orca did not say all of {expected!r} within {DEADLINE} s")

    def settle(self, quiet=0.8):
        """Waits until Orca has said nothing new for quiet seconds (at most
        DEADLINE), then takes everything said so far as heard: a line that
        Orca 48 says after the one a step waited for (the rest of a row it
        reads whole) is not taken for what the next key made it say."""
        deadline = time.monotonic() + DEADLINE
        seen = len(self.lines())
        calm_since = time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = len(self.lines())
            if now != seen:
                seen, calm_since = now, time.monotonic()
            elif time.monotonic() - calm_since >= quiet:
                break
        self.heard = max(self.heard, seen)

    def count(self, line):
        return sum(1 for said in self.lines() if re.fullmatch(ENTERED + re.escape(line.removesuffix(".")) + r"\.?", said))


# Orca 48 says a cell's column or row header before the cell when the
# column or row changes ("cat column header anna, cat: unmarked."); Orca 43
# does not.
HEADER = r"(?:.* (?:column|row) header )?"
# With Qt 6.8 the board names the grid the focus enters, with its size, in
# the announcement that says where X marks.
ENTERED = r"(?:grid \d+ of \d+, [^;]*, \d+ rows, \d+ columns; )?"


def matches(expected, line):
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(line)
    # Orca 48 speaks the program's announcements as they are; Orca 43, which
    # reads them from an object, ends them with a full stop.
    return re.fullmatch(HEADER + ENTERED + re.escape(expected.removesuffix(".")) + r"\.?", line) is not None


def press(keys, speech):
    speech.pressed_at.append(len(speech.lines()))
    for key in keys.split():
        if key.startswith("type:"):
            # One letter at a time, each once Orca has echoed the one before:
            # a loaded machine otherwise loses letters between the X server,
            # Orca and the program.
            # The first letter replaces the editor's selected text: Orca 43
            # echoes it, Orca 48 says that the text is no longer selected.
            # Each letter counts as a key of its own ("anna" echoes a twice).
            for letter in key[5:]:
                speech.pressed_at.append(len(speech.lines()))
                subprocess.run(["xdotool", "key", "--clearmodifiers", letter], check=True)
                echo = re.compile(re.escape(letter) + r" ?|Text unselected\.")
                speech.wait_for(echo, f"typing {letter!r}")
        else:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)


def step(keys, expected, speech):
    """Presses keys and waits for every line of expected (a line or a list)."""
    expected = expected if isinstance(expected, list) else [expected]
    speech.settle()
    press(keys, speech)
    speech.wait_for_all(expected, keys)
    print(f"{keys}: {' / '.join(e.pattern if isinstance(e, re.Pattern) else e for e in expected)}")


def read_row(speech):
    """Down and Up again: Orca reads the whole row the focus comes back to
    (both releases do, on Up and Down). Each of its cells must be heard
    once, by its pairing and its mark as R says them, and no mark alone."""
    speech.settle()
    press("Down", speech)
    speech.wait_for(re.compile(r".+"), "Down")
    speech.settle(quiet=1.5)
    start = len(speech.lines())
    press("Up", speech)
    speech.wait_for(re.compile(r".+"), "Up")
    speech.settle(quiet=1.5)
    row = speech.lines()[start:]
    press("r", speech)
    said_by_r = re.compile(r"([^,;:]+): (.*)")
    speech.wait_for(said_by_r, "R")
    r_line = next(line for line in reversed(speech.lines()) if said_by_r.fullmatch(line))
    name, groups = said_by_r.fullmatch(r_line).groups()
    cells = []
    for group in groups.removesuffix(".").split("; "):
        items, mark = group.rsplit(" ", 1)
        cells += [f"{name}, {item}: {'unmarked' if mark == 'open' else mark}" for item in items.split(", ")]
    heard = " ".join(row)
    for cell in cells:
        times = len(re.findall(re.escape(cell) + r"(?=\.|$| )", heard))
        if times != 1:
            speech.problems.append(f"row read: {cell!r} heard {times} times in {row!r}")
    bare = [line for line in row if re.fullmatch(r"(yes|no|unmarked)\.?", line)]
    if bare:
        speech.problems.append(f"row read: bare marks {bare!r} in {row!r}")
    print(f"row read: {' | '.join(row)}  (R: {r_line})")


def nothing_selected(speech):
    """After the key before, no cell was read as if selected."""
    speech.settle()
    said = speech.lines()[speech.pressed_at[-1]:]
    cells = [line for line in said if re.search(r"(row|column) \d+.*: (unmarked|yes|no)", line)]
    if cells:
        speech.problems.append(f"a cell read as selected before any was: {cells!r}")
    print(f"nothing selected: {' | '.join(said)}")


def doubled_lines(speech):
    """Lines said twice after one key press."""
    lines = speech.lines()
    bounds = speech.pressed_at + [len(lines)]
    doubles = []
    for begin, end in zip(bounds, bounds[1:]):
        said = lines[begin:end]
        doubles += sorted({line for line in said if said.count(line) > 1})
    return doubles


FILE_DIALOG = re.compile(r".*[Ff]ile name.*")


def button_line(name):
    """A button's line as Orca 43 ("push button") and Orca 48 ("button") say it."""
    return re.compile(re.escape(name) + r" (push )?button\.")


def twenty_loads(speech, files):
    """On the five-item board, focus in its first grid: Save once as p
    (heard, with the focus back on Save), make q of the same places with
    other names for every label, then Load twenty times in a row, p and q in
    turn, so that every Load but the first renames every label, with every
    processor kept busy. After each Load, Orca says what was loaded and the
    focused Load button again; the name typed is one the dialog's completer
    lists, so that Return often closes the dialog with its list open. Back
    in the grid, its row is read whole with q's names. Returns the
    announcements made."""
    step("shift+Tab", button_line("Load"), speech)
    step("shift+Tab", button_line("Save"), speech)
    step("space", FILE_DIALOG, speech)
    step("type:p Return", ["saved p.", button_line("Save")], speech)
    with open(os.path.join(files, "p"), "rb") as saved:
        lines = saved.read().split(b"\r\n")[:-1]
    with open(os.path.join(files, "q"), "wb") as other:
        other.write(b"".join(line[:6] + b"n%d\r\n" % i for i, line in enumerate(lines)))
    step("Tab", button_line("Load"), speech)
    announced = ["saved p."]
    # A busy machine: Orca falls behind the file dialog's events, and must
    # still say every Load.
    # The hogs yield to Orca and the program when those have work (nice):
    # unniced on a loaded two-core machine they starved the typing echoes
    # for minutes, which no user's machine does.
    hogs = [subprocess.Popen([sys.executable, "-c", "while True: pass"], preexec_fn=lambda: os.nice(19))
            for _ in range(os.cpu_count() or 2)]
    try:
        for i in range(20):
            name = "p" if i % 2 == 0 else "q"
            speech.settle()
            step("space", FILE_DIALOG, speech)
            # The dialog offers the name chosen last, selected or not: replaced.
            step(f"ctrl+a type:{name} Return", [f"loaded {name}.", button_line("Load")], speech)
            announced.append(f"loaded {name}.")
    finally:
        for hog in hogs:
            hog.kill()
            hog.wait()
    print("twenty Loads on a busy machine, each heard with the focus back on Load")
    step("Tab", re.compile(r"n\d+, n\d+: yes\."), speech)
    read_row(speech)
    return announced


def undo_after_sixteen_marks(speech):
    """Closes the five-item board and opens the eight-item board; marks the
    diagonal of each 8 x 8 grid (X crossing out fewer cells each time), with
    a Tab into the second grid whose shown cell is not where X marks; Undo
    is heard after the sixteenth mark. Then back into the grid, where X
    would mark the cell the replay ended on: it is said, and X says where it
    landed. Returns the announcements made."""
    announced = []
    step("alt+F4", button_line("Logigram normaal 3 - 5"), speech)
    step("shift+Tab", button_line("Vovuzuvorir 2 "), speech)
    step("space", "no cell selected yet: an arrow key selects one.", speech)
    for grid in (1, 2):
        # Select the top-left cell: an arrow key there and back.
        step("Right", re.compile(r".*: unmarked\."), speech)
        step("Left", re.compile(r".*: unmarked\."), speech)
        for k in range(8):
            crossed = 14 - 2 * k
            said = f"yes, {crossed} crossed out." if crossed else "yes."
            step("x", said, speech)
            announced.append(said)
            if k < 7:
                # One key at a time, each once Orca has read the cell it
                # moved to: under load a key sent early can overtake one
                # that waits for Orca's reply.
                step("Down", re.compile(r".*: no\."), speech)
                step("Right", re.compile(r".*: unmarked\."), speech)
        if grid == 1:
            said = "X marks grid 1 of 2, row group 1 and column group 1; row 8, column 8: yes."
            step("Tab", said, speech)
            announced.append(said)
    step("Tab", button_line("Undo"), speech)
    said = "undone: grid 2 of 2, row group 1 and column group 2; row 8, column 8: yes."
    step("space", said, speech)
    announced.append(said)
    said = "X marks grid 2 of 2, row group 1 and column group 2; row 7, column 7: yes."
    step("shift+Tab", said, speech)
    announced.append(said)
    said = "grid 2 of 2, row group 1 and column group 2; row 7, column 7: not marked, still yes."
    step("x", said, speech)
    announced.append(said)
    return announced


def heard_once_each(speech, announced):
    """Every announcement was heard as often as it was made: none lost,
    none doubled (a cell's own change spoken besides it), none read again
    when the board became the active window again (after "nothing to
    undo." and each "loaded ...", a file dialog closes over the board)."""
    time.sleep(3)  # anything late has arrived
    wrong = [f"{line!r}: made {announced.count(line)}, heard {speech.count(line)}"
             for line in sorted(set(announced)) if speech.count(line) != announced.count(line)]
    if wrong:
        print("Orca said:", *("  " + line for line in speech.lines()), sep="\n", file=sys.stderr)
        sys.exit("announcements not heard exactly once:\n" + "\n".join(wrong))
    print(f"each of {len(announced)} announcements heard exactly once")
    # What a dialog is about is said once as it opens: not again with the
    # button or the field that has the focus.
    said = speech.lines()
    for about, times in DESCRIBED.items():
        heard = sum(1 for line in said if about in line)
        if heard != times:
            print("Orca said:", *("  " + line for line in said), sep="\n", file=sys.stderr)
            sys.exit(f"{about!r} heard {heard} times, said {times}")
    print(f"each of {len(DESCRIBED)} dialog descriptions heard as often as its dialog opened")


def start_speech_dispatcher(env, path):
    """Starts speech-dispatcher in the foreground and waits until its socket
    at path accepts a connection. On Debian 13 it now and then died of
    SIGPIPE while it started its output modules: it starts with SIGPIPE
    ignored, as Python keeps it (a write to a module that has gone fails
    instead), and is started again if it ends all the same, up to three
    times."""
    for _ in range(3):
        server = subprocess.Popen(["speech-dispatcher", "--run-single", "--communication-method", "unix_socket",
                                   "--timeout", "0"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  restore_signals=False)
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline and server.poll() is None:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                try:
                    probe.connect(path)
                    return server
                except OSError:
                    pass
            time.sleep(0.2)
        if server.poll() is None:
            server.kill()
            server.wait()
            sys.exit(f"speech-dispatcher was not ready within {DEADLINE} s")
        print(f"speech-dispatcher ended (status {server.returncode}) while starting; starting it again", file=sys.stderr)
    sys.exit("speech-dispatcher did not start in three attempts")


def main():
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="logigram-orca-")
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "runtime")
    os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
    os.mkdir(runtime, 0o700)
    with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "libao"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   "DefaultModule espeak-ng\n")
    with open(os.path.join(home, ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    debug = os.path.join(work, "orca-debug.txt")
    speech = Speech(debug)
    quiet = subprocess.DEVNULL
    started = []
    try:
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env))
        started.append(subprocess.Popen(["openbox"], env=env, stdout=quiet, stderr=quiet))
        # speech-dispatcher up before Orca: Orca gives up on one it starts
        # itself that takes longer than Orca's own timeout, as it does on a
        # loaded machine. Run in the foreground, as this check's own child
        # (its --spawn form died now and then of SIGPIPE on Debian 13, and
        # outlived the check), ready once its socket answers.
        started.append(start_speech_dispatcher(env, os.path.join(runtime, "speech-dispatcher", "speechd.sock")))
        started.append(subprocess.Popen(["/usr/bin/python3", "-c", LINE_BUFFERED_ORCA, debug], env=env,
                                        stdout=quiet, stderr=quiet))
        speech.wait_for("Screen reader on.", "starting Orca")
        # In a folder of its own: Save and Load start there.
        files = os.path.join(work, "files")
        os.mkdir(files)
        started.append(subprocess.Popen([program], env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"), cwd=files))
        button = role_word(speech)
        def say_steps(steps):
            for keys, expected in steps:
                if expected is None:
                    (read_row if (keys, expected) == ROW_READ else nothing_selected)(speech)
                    continue
                expected = expected if isinstance(expected, list) else [expected]
                expected = [e.replace("{button}", button) if isinstance(e, str) else e for e in expected]
                speech.settle()
                press(keys, speech)
                speech.wait_for_all(expected, keys)
                print(f"{keys}: {' / '.join(e.pattern if isinstance(e, re.Pattern) else e for e in expected)}")

        say_steps(STEPS)
        announced = list(STEP_ANNOUNCEMENTS)
        announced += twenty_loads(speech, files)
        announced += undo_after_sixteen_marks(speech)
        heard_once_each(speech, announced)
        # Last: it closes the eight-item board that the Undo check left open.
        say_steps(four_item_board_read_back())
        time.sleep(3)  # anything late has arrived
        doubles = doubled_lines(speech)
        for line in doubles:
            speech.problems.append(f"said twice after one key: {line!r}")
        if speech.problems:
            print("Orca said:", *("  " + line for line in speech.lines()), sep="\n", file=sys.stderr)
            sys.exit("Orca misread the board:\n" + "\n".join(speech.problems))
        print(f"{len(speech.pressed_at)} key presses, no line said twice after one, every row read right")
    finally:
        for process in reversed(started):
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        # LOGIGRAM_ORCA_DEBUG=FILE keeps Orca's whole debug file, to see why a
        # line was not said.
        if os.environ.get("LOGIGRAM_ORCA_DEBUG") and os.path.exists(debug):
            shutil.copy(debug, os.environ["LOGIGRAM_ORCA_DEBUG"])
        shutil.rmtree(work, ignore_errors=True)
    print("Orca said each line after its keys")


if __name__ == "__main__":
    main()
