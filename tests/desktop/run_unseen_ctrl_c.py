#!/usr/bin/python3
"""./run.sh on a machine without a screen, stopped as a user stops it.

Runs ./run.sh with neither DISPLAY nor WAYLAND_DISPLAY set, in a process
group of its own as a terminal would, waits until it has said that the
program runs unseen and the program is running, then sends SIGINT to the
whole group (what Ctrl+C does). Everything must end, and nothing may be left
in the temporary folder (xvfb-run's own folder stays behind when it is
interrupted, unless it is given an authority file).
  run_unseen_ctrl_c.py CHECKOUT [PRESET]
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE = 120  # seconds, on a loaded machine


def group_members(group):
    members = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{pid}/comm") as comm:
                name = comm.read().strip()
        except OSError:
            continue
        if int(fields[2]) == group:
            members.append(name)
    return members


def main():
    checkout = sys.argv[1]
    preset = sys.argv[2] if len(sys.argv) > 2 else "default"
    tmp = tempfile.mkdtemp(prefix="logigram-ctrl-c-")
    # A login session's runtime folder: without one Qt makes its own in the
    # temporary folder, to be used again next time.
    runtime = tempfile.mkdtemp(prefix="logigram-runtime-")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(TMPDIR=tmp, XDG_RUNTIME_DIR=runtime, LOGIGRAM_PRESET=preset)
    output = tempfile.TemporaryFile("w+")
    try:
        run = subprocess.Popen([os.path.join(checkout, "run.sh")], env=env, stdout=output, stderr=subprocess.STDOUT,
                               start_new_session=True,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        deadline = time.monotonic() + DEADLINE
        while "logigram" not in group_members(run.pid):
            if run.poll() is not None or time.monotonic() > deadline:
                output.seek(0)
                sys.exit(f"the program did not start under ./run.sh:\n{output.read()}")
            time.sleep(0.2)
        time.sleep(1)
        os.killpg(run.pid, signal.SIGINT)
        try:
            run.wait(timeout=30)
        except subprocess.TimeoutExpired:
            os.killpg(run.pid, signal.SIGKILL)
            sys.exit("./run.sh did not end on Ctrl+C")
        deadline = time.monotonic() + 10
        while group_members(run.pid) and time.monotonic() < deadline:
            time.sleep(0.2)
        left = group_members(run.pid)
        if left:
            os.killpg(run.pid, signal.SIGKILL)
            sys.exit(f"still running after Ctrl+C: {left}")
        output.seek(0)
        said = output.read()
        if "runs unseen" not in said or "Ctrl+C stops it" not in said:
            sys.exit(f"./run.sh did not say that the program runs unseen until Ctrl+C:\n{said}")
        if os.listdir(tmp):
            sys.exit(f"left behind in the temporary folder: {os.listdir(tmp)}")
    finally:
        output.close()
        shutil.rmtree(tmp, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)
    print("./run.sh without a screen: said the program runs unseen; Ctrl+C ended it and left nothing behind")


if __name__ == "__main__":
    main()
