#!/usr/bin/python3
"""What a screen reader meets in the real program.

Starts a private session bus, X server and accessibility bus, runs Tacta
there as a new user would, and walks the AT-SPI tree of every step of the
first run, of the menu and its sub-pages, and of every settings page. Fails
on a control a screen reader cannot name, on two sibling controls that say
the same with nothing to tell them apart, and on a group of choices in which
the chosen one is not marked.

Usage: screen_reader_walk.py TACTA_EXECUTABLE [--expect-fail PAGE]...
A page named with --expect-fail must show faults (they are listed, and the
test fails if the page is clean, so the mark goes once it is mended).
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Roles a user acts on: each must carry a name.
INTERACTIVE = {
    "push button", "toggle button", "check box", "radio button", "slider", "spin button",
    "combo box", "text", "entry", "password text", "link", "menu item", "check menu item",
    "radio menu item", "page tab", "list item", "tree item", "dial",
}
TEXTS = {"text", "entry", "password text"}
# Sets of choices where one is the current one.
CHOICES = {"radio button": "checked", "page tab": "selected"}

DEADLINE = 90  # seconds for anything to appear; generous for a busy machine


class Desktop:
    """A private session bus, X server and accessibility bus, ended in reverse order."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "QT_QUICK_BACKEND"):
            self.env.pop(name, None)

    def start(self, command, env=None, **kwargs):
        process = subprocess.Popen(command, env=env or self.env, **kwargs)
        self.processes.append(process)
        return process

    def up(self):
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()

        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                   pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.env["DISPLAY"] = ":" + pipe.readline().strip()

        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stderr=subprocess.DEVNULL)
        address = ""
        deadline = time.monotonic() + DEADLINE
        while not address and time.monotonic() < deadline:
            reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                   env=self.env, capture_output=True, text=True)
            address = reply.stdout.strip() if reply.returncode == 0 else ""
            if not address:
                time.sleep(0.2)  # polling interval
        if not address:
            raise RuntimeError("the accessibility bus did not start")
        self.env["AT_SPI_BUS_ADDRESS"] = address
        self.start(["/usr/libexec/at-spi2-registryd", "--use-gnome-session=false"], stderr=subprocess.DEVNULL)
        # A program that starts before the registry holds its name is never listed.
        wait_for(lambda: subprocess.run(
            ["dbus-send", "--bus=" + address, "--print-reply=literal", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.atspi.Registry"],
            env=self.env, capture_output=True, text=True).stdout.split()[-1:] == ["true"], "the registry")
        # pyatspi reads these when it is imported.
        os.environ.update({k: self.env[k] for k in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY")})

    def down(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(15)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def states(acc):
    import pyatspi
    s = acc.getState()
    return {name for name, state in (("showing", pyatspi.STATE_SHOWING), ("checked", pyatspi.STATE_CHECKED),
                                     ("selected", pyatspi.STATE_SELECTED), ("focused", pyatspi.STATE_FOCUSED),
                                     ("visible", pyatspi.STATE_VISIBLE), ("focusable", pyatspi.STATE_FOCUSABLE),
                                     ("editable", pyatspi.STATE_EDITABLE))
            if s.contains(state)}


def children(acc):
    for i in range(acc.childCount):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:  # the tree changed under us
            child = None
        if child is not None:
            yield child


def describe(acc):
    return "%s %r" % (acc.getRoleName(), acc.name)


def walk(acc, faults, trail=""):
    """Checks `acc`'s subtree; returns every node that is on screen, for look-ups."""
    seen = []
    shown = [c for c in children(acc) if "showing" in states(c)]
    here = trail + " > " + describe(acc) if trail else describe(acc)
    by_name = {}
    for child in shown:
        role = child.getRoleName()
        seen.append(child)
        # A text is a control when it takes typing or the focus; the shown
        # value inside a closed combo box is neither.
        if role in TEXTS and not states(child) & {"editable", "focusable"}:
            continue
        if role in INTERACTIVE:
            name = (child.name or "").strip()
            if not name:
                faults.append("%s: a %s without a name" % (here, role))
            else:
                key = (role, name, (child.description or "").strip())
                by_name.setdefault(key, 0)
                by_name[key] += 1
    for (role, name, _), count in by_name.items():
        if count > 1:
            faults.append("%s: %d sibling %ss named %r with nothing to tell them apart" % (here, count, role, name))
    for role, mark in CHOICES.items():
        group = [c for c in shown if c.getRoleName() == role]
        if len(group) > 1 and not any(mark in states(c) for c in group):
            faults.append("%s: %d %ss and none is marked %s" % (here, len(group), role, mark))
    for child in shown:
        seen.extend(walk(child, faults, here))
    return seen


def find(root, role, name=None, predicate=None):
    for node in walk(root, []):
        if node.getRoleName() == role and (name is None or node.name == name) and (predicate is None or predicate(node)):
            return node
    return None


def press(acc):
    """A real click in the middle of the control, as a user's."""
    import pyatspi
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"],
                   check=True)


def wait_for(condition, what):
    deadline = time.monotonic() + DEADLINE
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.3)  # polling interval
    raise AssertionError("gave up waiting for " + what)


def application(name="tacta"):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if (app.name or "").lower() == name:
            return app
    return None


def window(title):
    app = application()
    if app is None:
        return None
    for win in children(app):
        if win.name == title and "showing" in states(win):
            return win
    return None


class Report:
    def __init__(self, expected_to_fail):
        self.expected = set(expected_to_fail)
        self.pages = {}

    def check(self, page, root):
        faults = []
        walk(root, faults)
        self.pages[page] = faults
        return faults

    def add(self, page, fault):
        self.pages.setdefault(page, []).append(fault)

    def verdict(self):
        ok = True
        for page, faults in self.pages.items():
            marked = page in self.expected
            status = "expected to fail" if marked else "checked"
            print("%s (%s): %s" % (page, status, "no faults" if not faults else "%d faults" % len(faults)))
            for fault in faults:
                print("    " + fault)
            if faults and not marked:
                ok = False
            if marked and not faults:
                print("    marked as expected to fail, but it is clean now: drop the mark")
                ok = False
        for page in self.expected - set(self.pages):
            print("%s: marked as expected to fail but never walked" % page)
            ok = False
        return ok


def first_run(report):
    welcome = wait_for(lambda: window("Welcome to Tacta"), "the first-run window")
    seen = set()
    for _ in range(8):
        # The page comes in with a short animation; the step bar names the step.
        bar = wait_for(lambda: find(welcome, "progress bar"), "the step bar")
        step = bar.name
        if step in seen:
            raise AssertionError("the first run did not move on from " + step)
        seen.add(step)
        page = "first run: " + step
        report.check(page, welcome)
        if "Welcome" in step or "Sound" in step:
            cards = [n for n in walk(welcome, []) if n.getRoleName() == "radio button"]
            if not cards or not any("checked" in states(c) for c in cards):
                report.add(page, "the chosen switch is not marked checked")
        for label in ("1,204", "Tue 9:41"):
            if find(welcome, "label", label):
                report.add(page, "the drawn tray's text %r is read out as if it were real" % label)
        primary = find(welcome, "push button", "Start typing") or find(welcome, "push button", "Continue")
        if primary is None:
            raise AssertionError("no Continue on " + step)
        if primary.name == "Start typing":
            return
        press(primary)
        wait_for(lambda: (b := find(welcome, "progress bar")) is not None and b.name != step, "the next step")


def menu(report):
    win = wait_for(lambda: window("Tacta"), "the menu window")
    report.check("menu", win)
    profile = find(win, "push button", predicate=lambda n: n.name.startswith("Profile:"))
    if profile is None:
        report.add("menu", "no Profile row")
        return
    press(profile)
    back = wait_for(lambda: find(win, "push button", "Back from Profile"), "the Profile page")
    report.check("menu: Profile", win)
    choices = [n for n in walk(win, []) if n.getRoleName() == "radio button"]
    if not choices:
        report.add("menu: Profile", "no profile is offered as a choice")
    elif sum("checked" in states(c) for c in choices) != 1:
        report.add("menu: Profile", "the active profile is not the one checked choice")
    press(back)
    switch = wait_for(lambda: find(win, "push button", predicate=lambda n: n.name.startswith("Switch Keys:")),
                      "the main page")
    press(switch)
    back = wait_for(lambda: find(win, "push button", "Back from Switch Keys"), "the Switch Keys page")
    report.check("menu: Switch Keys", win)
    press(back)
    wait_for(lambda: find(win, "push button", "Settings"), "the main page again")


def settings(report):
    win = window("Tacta")
    press(find(win, "push button", "Settings"))
    settings_window = wait_for(lambda: window("Tacta Settings"), "the settings window")
    pages = lambda: find(settings_window, "list", "Settings pages")
    names = wait_for(lambda: [t.name for t in children(pages() or settings_window)
                              if t.getRoleName() == "page tab"], "the pages")
    for name in names:
        tab = wait_for(lambda: next((t for t in children(pages()) if t.name == name), None), "the page " + name)
        press(tab)
        wait_for(lambda: "selected" in states(next(t for t in children(pages()) if t.name == name)), name + " selected")
        time.sleep(1)  # the page fades in; its controls show once it is there
        page = "settings: " + name
        report.check(page, settings_window)
        chosen = [t.name for t in children(pages()) if "selected" in states(t)]
        if chosen != [name]:
            report.add(page, "the pages list marks %r as selected" % chosen)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tacta")
    parser.add_argument("--expect-fail", action="append", default=[])
    args = parser.parse_args()
    for tool in ("dbus-daemon", "Xvfb", "dbus-send", "xdotool"):
        if shutil.which(tool) is None:
            print("missing " + tool)
            return 1

    folder = tempfile.mkdtemp(prefix="tacta-a11y-")
    desktop = Desktop(folder)
    app = None
    log = open(os.path.join(folder, "tacta.log"), "w+")
    try:
        desktop.up()
        env = dict(desktop.env)
        # Qt given the address directly never registers with the registry; it
        # finds the bus through the session bus as on a real desktop.
        env.pop("AT_SPI_BUS_ADDRESS")
        env.update({
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_QPA_PLATFORM": "xcb",
            "XDG_SESSION_TYPE": "x11",
            "CLAVION_SUPPORT_DIR": os.path.join(folder, "data"),
            "XDG_CONFIG_HOME": os.path.join(folder, "config"),
            "XDG_DATA_HOME": os.path.join(folder, "share"),
            # No sound server of the user's: keys are still counted.
            "PULSE_SERVER": "unix:" + os.path.join(folder, "no-sound-server"),
            # The program on X loads GL drivers whose allocations outlive the leak check.
            "ASAN_OPTIONS": "detect_leaks=0",
            "TACTA_LOG_STDERR": "1",
        })
        app = desktop.start([args.tacta], env=env, stdout=log, stderr=subprocess.STDOUT)
        import pyatspi  # noqa: F401  (after the buses are known)
        from gi.repository import Atspi
        # Names and states as they are now, not as first read.
        pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)
        if os.environ.get("TACTA_A11Y_DEBUG"):
            time.sleep(8)
            for a in children(pyatspi.Registry.getDesktop(0)):
                print("app", repr(a.name), [(w.getRoleName(), w.name, sorted(states(w))) for w in children(a)])
        report = Report(args.expect_fail)
        first_run(report)
        menu(report)
        settings(report)
        ok = report.verdict()
    except Exception as error:  # a step that could not be reached
        print("FAILED: %s" % error)
        log.seek(0)
        print(log.read()[-4000:])
        ok = False
    finally:
        if app is not None and app.poll() is None:
            app.send_signal(signal.SIGTERM)
            try:
                app.wait(30)
            except subprocess.TimeoutExpired:
                app.kill()
        desktop.down()
        log.close()
        shutil.rmtree(folder, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
