#!/usr/bin/python3
"""Cleans up after a desktop test that was killed.

ctest ends a test that runs over its time by killing the test's whole process
tree at once, which no signal handler sees: the X server then leaves its
socket and lock behind, and the test its temporary folder. The guard runs
outside that tree (started through `setsid --fork`), reads from its standard
input what the test started, and once that closes (the test ended, however)
ends those processes that still run, removes the socket and lock of an X
server that could not, and the test's folder. After a test that cleaned up
itself it finds nothing to do.

Lines it reads: "folder PATH", "process PID", "display NUMBER PID".
"""

import os
import shutil
import signal
import socket
import subprocess
import sys
import time

STOP_WAIT = 15  # seconds a process gets to end on SIGTERM before SIGKILL


class Guard:
    """The test's side: tells the guard what to clean up."""

    def __init__(self, folder):
        read, write = os.pipe()  # neither end is inherited by the test's other children
        try:
            # setsid forks and returns at once: the guard is no child of the test's tree.
            subprocess.run(["setsid", "--fork", sys.executable, os.path.abspath(__file__)], stdin=read,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        finally:
            os.close(read)
        self.pipe = os.fdopen(write, "w", buffering=1)
        self.tell("folder", folder)

    def tell(self, *words):
        self.pipe.write(" ".join(str(w) for w in words) + "\n")

    def process(self, pid):
        self.tell("process", pid, start_time(pid))

    def display(self, number, pid):
        self.tell("display", number, pid)


def start_time(pid):
    """When the process started (ticks since boot), or None once it is gone: a
    process id taken again by another program is told apart by it."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None
    # fields[0] is the state (field 3), the start time is field 22.
    return None if fields[0] in ("Z", "X") else fields[19]


def end(processes):
    """SIGTERM to each process that still runs (last started first), SIGKILL after STOP_WAIT."""
    running = [(pid, start) for pid, start in reversed(processes) if start is not None and start_time(pid) == start]
    for pid, _ in running:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + STOP_WAIT
    while running and time.monotonic() < deadline:
        running = [(pid, start) for pid, start in running if start_time(pid) == start]
        time.sleep(0.1)  # polling interval: these are not our children
    for pid, _ in running:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def remove_display(number, pid):
    """The socket (and lock, where the server made one) of display `number`,
    once its X server `pid` is gone: a server killed outright cannot remove them."""
    if start_time(pid) is not None:
        return
    lock = "/tmp/.X%d-lock" % number
    try:
        with open(lock) as f:
            if int(f.read().strip() or 0) == pid:
                os.unlink(lock)
    except (OSError, ValueError):
        pass
    path = "/tmp/.X11-unix/X%d" % number
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(path)
    except ConnectionRefusedError:  # nobody listens there: no other server has taken the number
        try:
            os.unlink(path)
        except FileNotFoundError:
            pass
    except OSError:
        pass
    finally:
        probe.close()


def main():
    folder = None
    processes = []
    displays = []
    for line in sys.stdin:
        words = line.split()
        if words[:1] == ["folder"]:
            folder = line.split(" ", 1)[1].rstrip("\n")
        elif words[:1] == ["process"] and len(words) == 3:
            processes.append((int(words[1]), None if words[2] == "None" else words[2]))
        elif words[:1] == ["display"] and len(words) == 3:
            displays.append((int(words[1]), int(words[2])))
    end(processes)
    for number, pid in displays:
        remove_display(number, pid)
    if folder and os.path.basename(folder).startswith("tacta-"):
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
