#!/usr/bin/python3
"""A program started with AT_SPI_BUS_ADDRESS naming the accessibility bus
joins the accessibility desktop there, as it does when it finds the bus
through the session bus: its first window is listed with a name.

Usage: given_bus_address.py TACTA_EXECUTABLE
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_reader_walk as reader  # noqa: E402


def main():
    tacta = sys.argv[1]
    for tool in ("dbus-daemon", "Xvfb", "dbus-send"):
        if shutil.which(tool) is None:
            print("missing " + tool)
            return 1
    folder = tempfile.mkdtemp(prefix="tacta-a11y-bus-")
    desktop = reader.Desktop(folder)
    app = None
    log = open(os.path.join(folder, "tacta.log"), "w+")
    ok = False
    try:
        desktop.up()
        env = reader.program_environment(desktop, folder)
        # The address as a session with its own bus (a container, a program
        # started as another user) hands it over; nothing forces accessibility on.
        assert env["AT_SPI_BUS_ADDRESS"]
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        app = desktop.start([tacta], env=env, stdout=log, stderr=subprocess.STDOUT)
        import pyatspi
        reader.start_reader()
        try:
            window = reader.wait_for(lambda: reader.window("Welcome to Tacta"),
                                     "the first-run window on the accessibility desktop")
            print("listed: %s in %s" % (reader.describe(window), reader.describe(reader.application())))
            ok = True
        except AssertionError as error:
            listed = [a.name for a in reader.children(pyatspi.Registry.getDesktop(0))]
            print("FAILED: %s; the desktop lists %r" % (error, listed))
    finally:
        reader.stop(app)
        desktop.down()
        if not ok:
            log.seek(0)
            print(log.read()[-4000:])
        log.close()
        shutil.rmtree(folder, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
