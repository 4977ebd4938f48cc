#!/usr/bin/python3
"""The screen-reader walk, ended from outside while the program runs, leaves
nothing behind: no process of its desktop, no X socket or lock, no temporary
folder. Ended three ways: its whole process tree killed at once (what ctest
does at a test's timeout), SIGTERM to the walk, and SIGKILL to the walk alone
(its desktop orphaned).

Usage: killed_walk_leaves_nothing.py TACTA_EXECUTABLE
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from cleanup_guard import start_time  # noqa: E402

DEADLINE = 180  # seconds for the program to come up, and for the leftovers to go; a busy machine is slow


def wait_for(condition, what):
    deadline = time.monotonic() + DEADLINE
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)  # polling interval
    raise AssertionError("gave up waiting for " + what)


def tree(root):
    """`root` and every process below it, as (pid, start time)."""
    parents = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open("/proc/%s/stat" % name) as stat:
                    parents.setdefault(int(stat.read().rsplit(")", 1)[1].split()[1]), []).append(int(name))
            except (OSError, IndexError):
                pass  # gone meanwhile
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(parents.get(pid, []))
    return [(pid, start_time(pid)) for pid in found if start_time(pid) is not None]


def executable(pid):
    try:
        return os.path.realpath("/proc/%d/exe" % pid)
    except OSError:
        return ""


def display_of(pid):
    """The X display number in the environment of process `pid`."""
    try:
        with open("/proc/%d/environ" % pid, "rb") as environ:
            for entry in environ.read().split(b"\0"):
                if entry.startswith(b"DISPLAY=:"):
                    return int(entry[len(b"DISPLAY=:"):].split(b".")[0])
    except (OSError, ValueError):
        pass
    return None


def kill_tree(processes):
    """As ctest at a timeout: every process of the tree stopped, then killed."""
    for sig in (signal.SIGSTOP, signal.SIGKILL):
        for pid, _ in processes:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass


def one_run(tacta, how):
    temp = tempfile.mkdtemp(prefix="tacta-killed-walk-")
    env = dict(os.environ, TMPDIR=temp)
    walk = subprocess.Popen([sys.executable, os.path.join(HERE, "screen_reader_walk.py"), tacta],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    faults = []
    try:
        program = os.path.realpath(tacta)
        up = wait_for(lambda: (t := tree(walk.pid)) and any(executable(pid) == program for pid, _ in t) and t,
                      "the program under the walk")
        folders = [os.path.join(temp, n) for n in os.listdir(temp) if n.startswith("tacta-a11y-")]
        display = display_of(next(pid for pid, _ in up if executable(pid) == program))
        leftovers = folders + ["/tmp/.X11-unix/X%d" % display]
        lock = "/tmp/.X%d-lock" % display  # made by some X servers only
        leftovers += [lock] if os.path.exists(lock) else []
        if len(folders) != 1 or not all(os.path.exists(p) for p in leftovers):
            faults.append("%s: before the end, not all of %r were there" % (how, leftovers))
        if how == "tree killed":
            kill_tree(up)
        elif how == "SIGTERM":
            walk.send_signal(signal.SIGTERM)
        else:
            walk.kill()
        walk.wait()
        try:
            wait_for(lambda: not any(os.path.exists(p) for p in leftovers)
                     and not any(start_time(pid) == start for pid, start in up), "the leftovers to go")
        except AssertionError:
            faults.append("%s: left %r and processes %r" % (
                how, [p for p in leftovers if os.path.exists(p)],
                [(pid, executable(pid)) for pid, start in up if start_time(pid) == start]))
            kill_tree([(pid, start) for pid, start in up if start_time(pid) == start])
    finally:
        if walk.poll() is None:
            kill_tree(tree(walk.pid))
            walk.wait()
        shutil.rmtree(temp, ignore_errors=True)
    return faults


def main():
    tacta = sys.argv[1]
    faults = []
    for how in ("tree killed", "SIGTERM", "walk killed"):
        found = one_run(tacta, how)
        print("%s: %s" % (how, "nothing left" if not found else "; ".join(found)))
        faults.extend(found)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
