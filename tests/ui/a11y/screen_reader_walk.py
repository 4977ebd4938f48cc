#!/usr/bin/python3
"""What a screen reader meets in the real program.

Starts a private session bus, X server and accessibility bus, runs Tacta
there as a new user would, and walks the AT-SPI tree of every step of the
first run, of the menu and its sub-pages, of every settings page, of the
popup menus, combo box lists and dialogs they open, and of the What's New,
About and update notice windows. Fails on a control a screen reader cannot
name, on two sibling controls that say the same with nothing to tell them
apart, on a group of choices in which the chosen one is not marked, on a set
of single choices that is not read as radio buttons with one checked, on a
window or dialog that opens with nothing focused or stays open on Escape,
and on texts read with their markup or not read at all.

Usage: screen_reader_walk.py TACTA_EXECUTABLE [--resources DIR] [--expect-fail PAGE]...
A page named with --expect-fail must show faults (they are listed, and the
test fails if the page is clean, so the mark goes once it is mended).
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from cleanup_guard import Guard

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
FOCUS_MOVE = 20  # seconds for the focus to follow a key in a window already drawn
# Seconds one step may take: from one wait that ends or page read to the next.
# The walk as a whole takes as long as its steps do, which a loaded machine
# stretches; a step that hangs fails it here.
STEP = 300


class StepOverrun(BaseException):
    """A step took more than STEP. Not an Exception: the look-ups' `except
    Exception`, which stand for a control gone from the tree, must let it by."""


class Ended(BaseException):
    """The walk was told to end (SIGTERM, SIGINT, SIGHUP): it cleans up first."""


def step_done():
    """A step is over: the next one gets its STEP seconds (once bound_steps is on)."""
    if callable(signal.getsignal(signal.SIGALRM)):
        signal.setitimer(signal.ITIMER_REAL, STEP)


def bound_steps():
    """From now on each step is bounded, and a signal to end cleans up as an error does."""
    def overrun(signum, frame):
        raise StepOverrun("no step ended within %d s" % STEP)

    def ended(signum, frame):
        raise Ended("ended by %s" % signal.Signals(signum).name)

    signal.signal(signal.SIGALRM, overrun)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, ended)
    step_done()


def unbound_steps():
    """No more bound, and no second signal cuts the cleanup short."""
    signal.setitimer(signal.ITIMER_REAL, 0)
    signal.signal(signal.SIGALRM, signal.SIG_DFL)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, signal.SIG_IGN)


class Desktop:
    """A private session bus, X server and accessibility bus, ended in reverse order;
    a guard ends them and removes `folder` when the test is killed."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.guard = Guard(folder)
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "QT_QUICK_BACKEND"):
            self.env.pop(name, None)

    def start(self, command, env=None, **kwargs):
        process = subprocess.Popen(command, env=env or self.env, **kwargs)
        self.processes.append(process)
        self.guard.process(process.pid)
        return process

    def up(self):
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()

        read, write = os.pipe()
        xvfb = self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                          pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.env["DISPLAY"] = ":" + pipe.readline().strip()
        self.guard.display(self.env["DISPLAY"][1:], xvfb.pid)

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
    try:
        s = acc.getState()
    except Exception:  # gone from the tree meanwhile: nothing on screen
        return set()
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


def marked_in_sibling_list(acc, role, mark):
    """One choice can span several lists, as a sound over its packs does:
    a list of it with none marked is fine when another list of the same
    choice, a few levels around it, holds the marked one."""
    if acc.getRoleName() != "list":
        return False

    def marked_lists(node, depth):
        for child in children(node):
            if child.getRoleName() == "list" and not same(child, acc):
                if any(c.getRoleName() == role and mark in states(c) for c in children(child)):
                    return True
            elif depth > 0 and marked_lists(child, depth - 1):
                return True
        return False

    scope = acc
    for depth in range(3):
        try:
            scope = scope.parent
        except Exception:  # gone from the tree meanwhile
            return False
        if scope is None:
            return False
        if marked_lists(scope, depth + 1):
            return True
    return False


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
        if len(group) > 1 and not any(mark in states(c) for c in group) and not marked_in_sibling_list(acc, role, mark):
            faults.append("%s: %d %ss and none is marked %s" % (here, len(group), role, mark))
    for child in shown:
        seen.extend(walk(child, faults, here))
    return seen


def find(root, role, name=None, predicate=None):
    for node in walk(root, []):
        if node.getRoleName() == role and (name is None or node.name == name) and (predicate is None or predicate(node)):
            return node
    return None


def extents(acc):
    """The control's box on screen, or None once it is gone: a control of a
    popup that closed or a page that went away has no component to ask."""
    import pyatspi
    try:
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except Exception:  # NotImplementedError, or a D-Bus error: gone from the tree
        return None
    return box if box.width > 0 and box.height > 0 else None


def same(a, b):
    try:
        return a is not None and b is not None and a == b
    except Exception:  # one of them is gone
        return False


def press(acc, what=None):
    """A real click in the middle of the control, as a user's. `acc` may be a
    function that finds the control: asked again until it answers with one
    that is on screen, so a popup or page still coming in is waited for."""
    find_it = acc if callable(acc) else (lambda: acc)
    box = wait_for(lambda: (a := find_it()) is not None and extents(a), what or "a control to click")
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"],
                   check=True)


def wait_for(condition, what, seconds=DEADLINE):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            step_done()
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


def key(name, into=None):
    """A key pressed on the real keyboard, into the window `into` (an AT-SPI
    window) or the one that has the focus."""
    if into is not None:
        title = re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", into.name)  # a POSIX regular expression
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               capture_output=True, text=True).stdout.split()
        if found:
            subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True, timeout=DEADLINE)
    subprocess.run(["xdotool", "key", name], check=True)


def focus(acc):
    """Moves the keyboard focus to `acc` as a screen reader's user does."""
    def grab():
        try:
            return acc.queryComponent().grabFocus() or True
        except Exception:  # not on the bus yet, or its popup is still coming in
            return False
    wait_for(grab, "the focus given to " + describe(acc))
    wait_for(lambda: "focused" in states(acc), "the focus on " + describe(acc))


def showing(root, roles):
    return [n for n in walk(root, []) if n.getRoleName() in roles]


def focused_control(root):
    """What has the keyboard focus inside `root` (a control, or a named area the keys scroll)."""
    return next((n for n in walk(root, []) if "focused" in states(n)
                 and (n.getRoleName() in INTERACTIVE or (n.name or "").strip())), None)


def one_of_many(report, page, nodes, what, expect_one=True):
    """A set of single choices: radio buttons, one checked (or at most one)."""
    if len(nodes) < 2:
        report.add(page, "%s: %d choices read as radio buttons" % (what, len(nodes)))
        return
    checked = [n.name for n in nodes if "checked" in states(n)]
    if expect_one and len(checked) != 1:
        report.add(page, "%s: %d of %d radio buttons checked %r" % (what, len(checked), len(nodes), checked))
    elif len(checked) > 1:
        report.add(page, "%s: %d radio buttons checked %r" % (what, len(checked), checked))


def popup_of(win, before):
    """The popup (menu, list, dialog) that opened in `win` since `before` was taken."""
    def new():
        for node in children(win):
            if node.getRoleName() in ("popup menu", "dialog", "menu", "list", "window") \
                    and "showing" in states(node) and not any(node == b for b in before):
                return node
        return None
    return wait_for(new, "a popup in " + describe(win))


def open_popup(win, control):
    before = [c for c in children(win) if "showing" in states(c)]
    press(control)
    return popup_of(win, before)


def closed(node):
    try:
        return "showing" not in states(node)
    except Exception:  # gone from the tree
        return True


def check_popup_menu(report, page, win, control, what):
    """A popup menu opened by `control` is named; Escape closes it."""
    menu = open_popup(win, control)
    report.check(page, menu)
    if not (menu.name or "").strip():
        report.add(page, "the %s menu (%s) has no name" % (what, menu.getRoleName()))
    key("Escape", into=win)
    wait_for(lambda: closed(menu), "the %s menu to close on Escape" % what)


def check_combo_list(report, page, win, combo):
    """An open combo box list is named and marks its current entry."""
    shown = next((c.name for c in children(combo) if c.getRoleName() in TEXTS), None)
    # Opened from the keyboard, as its user does.
    focus(combo)
    before = [c for c in children(win) if "showing" in states(c)]
    key("space", into=win)
    popup = popup_of(win, before)
    if not (popup.name or "").strip():
        report.add(page, "the list of %r is an unnamed %s" % (combo.name, popup.getRoleName()))
    entries = [n for n in walk(popup, []) if n.getRoleName() in ("menu item", "check menu item", "radio menu item",
                                                                  "list item", "radio button")]
    current = [n.name for n in entries if states(n) & {"checked", "selected"}]
    if len(current) != 1:
        report.add(page, "the list of %r marks %d entries as current %r" % (combo.name, len(current), current))
    elif shown is not None and current[0] != shown:
        report.add(page, "the list of %r marks %r, the box shows %r" % (combo.name, current[0], shown))
    check_list_focus(report, page, win, combo, popup, entries)
    key("Escape", into=win)
    wait_for(lambda: closed(popup), "the list of %r to close" % combo.name)


def check_list_focus(report, page, win, combo, popup, entries):
    """The open list's focus is on the entry the keys reach: first the current
    one, then after Down the next one that can be chosen, each with its name."""
    def focused_entry():
        found = [n for n in entries if "focused" in states(n)]
        return found[0] if len(found) == 1 else None

    def expect_focus(on, after):
        try:
            return wait_for(lambda: (e := focused_entry()) is not None and (on is None or e.name == on) and e,
                            "the focus on an entry of %r" % combo.name, FOCUS_MOVE)
        except AssertionError:
            report.add(page, "after %s in the list of %r no entry%s is focused (focused: %r)"
                       % (after, combo.name, "" if on is None else " %r" % on,
                          [describe(n) for n in entries if "focused" in states(n)]))
            return None

    current = next((n.name for n in entries if states(n) & {"checked", "selected"}), None)
    if expect_focus(current, "opening it") is None:
        return
    # Down reaches the entry after the current one that can be chosen; at the end it stays.
    names = [n.name for n in entries]
    at = names.index(current) if current in names else -1
    following = [n.name for n in entries[at + 1:] if "focusable" in states(n)]
    expected = following[0] if following else current
    key("Down", into=win)
    landed = expect_focus(expected, "Down")
    if landed is not None and not (landed.name or "").strip():
        report.add(page, "the focused entry of the list of %r has no name" % combo.name)


def check_choice_lists(report, page, root, what):
    """Choices read as lists: a named list holding only its radio buttons, so
    that a reader tells how many there are and which one it reads, each list
    with its heading."""
    lists = [n for n in walk(root, []) if n.getRoleName() == "list"
             and any(c.getRoleName() == "radio button" for c in children(n))]
    if not lists:
        report.add(page, "%s are in no list" % what)
    # Qt 6.4's bridge reads a heading out as a label.
    headings = {n.name for n in walk(root, []) if n.getRoleName() in ("heading", "label")}
    for found in lists:
        kinds = sorted({c.getRoleName() for c in children(found)})
        if kinds != ["radio button"]:
            report.add(page, "the list %r of %s holds %s" % (found.name, what, kinds))
        if not (found.name or "").strip():
            report.add(page, "a list of %d of %s has no name" % (found.childCount, what))
        elif found.name not in headings:
            report.add(page, "the list %r of %s has no heading" % (found.name, what))


def check_opens_focused(report, page, win):
    """A window or dialog the program opened has a control focused, before anyone touches it."""
    control = None
    deadline = time.monotonic() + 10  # focus follows the window's mapping; be generous
    while control is None and time.monotonic() < deadline:
        control = focused_control(win)
        time.sleep(0.3)  # polling interval
    if control is None:
        report.add(page, "it opens with no control focused")


def check_closes(report, page, win, close_key="Escape"):
    """`close_key` closes the window `win`; False when it stays."""
    what = describe(win)
    key(close_key, into=win)
    try:
        wait_for(lambda: closed(win), "%s to close on %s" % (what, close_key))
    except AssertionError:
        report.add(page, "%s does not close it" % close_key)
        return False
    return True

class Report:
    def __init__(self, expected_to_fail):
        self.expected = set(expected_to_fail)
        self.pages = {}

    def check(self, page, root):
        faults = []
        walk(root, faults)
        self.pages.setdefault(page, []).extend(faults)
        step_done()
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
    # The switch packs: one is the base switch. (The fun packs are each on or off.)
    one_of_many(report, "menu: Switch Keys", showing(win, {"radio button"}), "the switch packs")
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


def settings_page(settings_window, name):
    pages = lambda: find(settings_window, "list", "Settings pages")
    tab = wait_for(lambda: next((t for t in children(pages()) if t.name == name), None), "the page " + name)
    press(tab)
    wait_for(lambda: "selected" in states(next(t for t in children(pages()) if t.name == name)), name + " selected")
    time.sleep(1)  # the page fades in; its controls show once it is there


def sounds_choices(report, settings_window):
    """The Type filter and the switch cards: single choices; Return chooses a card."""
    page = "settings: Sounds choices"
    report.pages.setdefault(page, [])
    settings_page(settings_window, "Sounds")
    group = find(settings_window, "panel", "Type")
    segments = [c for c in children(group) if c.getRoleName() == "radio button"] if group else []
    one_of_many(report, page, segments, "the Type filter")
    cards = [n for n in showing(settings_window, {"radio button", "check box", "push button"})
             if (n.description or "").strip() and not any(n == c for c in segments)]
    one_of_many(report, page, [c for c in cards if c.getRoleName() == "radio button"], "the switch cards")
    other = next((c for c in cards if "checked" not in states(c)), None)
    if other is None:
        report.add(page, "no card to choose")
        return
    focus(other)
    key("Return", into=settings_window)
    try:
        wait_for(lambda: "checked" in states(other), "Return to choose " + other.name)
    except AssertionError:
        report.add(page, "Return on the focused card %r does not choose it" % other.name)


def keyboard_choices(report, settings_window):
    """The profile toolbar's lists and menus, the name dialog, the key's Fun list."""
    page = "settings: Keyboard choices"
    report.pages.setdefault(page, [])
    settings_page(settings_window, "Keyboard")
    for name in ("Profile", "Base switch"):
        combo = find(settings_window, "combo box", name)
        if combo is None:
            report.add(page, "no %r combo box" % name)
            continue
        check_combo_list(report, page, settings_window, combo)
    fun = find(settings_window, "push button", "Fun pack")
    if fun is None:
        report.add(page, "no Fun pack button")
    else:
        check_popup_menu(report, page, settings_window, fun, "Fun pack")
    actions = find(settings_window, "push button", "New, rename, duplicate or delete profiles")
    if actions is None:
        report.add(page, "no profile actions button")
    else:
        check_popup_menu(report, page, settings_window, actions, "profile actions")
        menu = open_popup(settings_window, actions)
        press(lambda: find(menu, "menu item", "New Profile…"), "New Profile… in the menu")
        dialog = wait_for(lambda: next((d for d in children(settings_window) if d.getRoleName() == "dialog"
                                        and "showing" in states(d)), None), "the New Profile dialog")
        check_opens_focused(report, page + ": " + dialog.name, dialog)
        report.check(page, dialog)
        check_closes(report, page, dialog)
    # A key's own sound: the fun sounds are one choice of several.
    key_a = find(settings_window, "push button", "A")
    if key_a is None:
        report.add(page, "no drawn key A")
        return
    before = len(showing(settings_window, {"radio button", "check box"}))
    press(key_a)
    rows = wait_for(lambda: (r := showing(settings_window, {"radio button", "check box"})) and len(r) > before and r,
                    "the key's Fun list")
    sounds = [r for r in rows if r.getRoleName() == "radio button"]
    one_of_many(report, page, sounds, "the key's fun sounds", expect_one=False)
    check_choice_lists(report, page, settings_window, "the key's fun sounds")
    if sounds:
        press(sounds[0])
        wait_for(lambda: any("checked" in states(r) for r in sounds), "the chosen fun sound")
        one_of_many(report, page, sounds, "the key's fun sounds after a choice")
    # The key's panel, with a sound of its own now.
    report.check(page + ": key A", settings_window)


def general_choices(report, settings_window):
    page = "settings: General choices"
    report.pages.setdefault(page, [])
    settings_page(settings_window, "General")
    output = find(settings_window, "combo box", "Output device")
    if output is None:
        report.add(page, "no Output device combo box")
    else:
        check_combo_list(report, page, settings_window, output)
    running = find(settings_window, "push button", "Mute a running app")
    if running is None:
        report.add(page, "no Running app button")
    else:
        check_popup_menu(report, page, settings_window, running, "Running app")


def stats_chart(report, settings_window):
    """The Stats chart reads each day's count, not only its axis."""
    page = "settings: Stats chart"
    report.pages.setdefault(page, [])
    settings_page(settings_window, "Stats")
    # Qt 6.4's bridge reads a chart out as a filler; its name says which.
    chart = find(settings_window, "chart") or find(settings_window, "filler", "Last 14 days")
    if chart is None:
        report.add(page, "no chart")
        return
    days = [c.name for c in children(chart) if re.search(r": .*\d", c.name or "")]
    if len(days) != 14:
        report.add(page, "the chart reads %d days' counts %r" % (len(days), days[:3]))


def more_menu(report, resources):
    """The menu's More menu and the windows it opens."""
    win = window("Tacta")
    more = find(win, "push button", "More")
    check_popup_menu(report, "menu: More", win, more, "More")

    def choose(entry):
        menu = open_popup(win, more)
        press(lambda: find(menu, "menu item", entry), entry + " in the More menu")

    choose("What's New…")
    news = wait_for(lambda: window("What's New"), "the What's New window")
    check_opens_focused(report, "What's New", news)
    report.check("What's New", news)
    labels = [n.name or "" for n in showing(news, {"label", "heading", "paragraph", "static"})]
    for text in labels:
        if re.search(r"</?[a-z]+[^>]*>", text):
            report.add("What's New", "read with its markup: %r" % text[:80])
    if resources:
        with open(os.path.join(resources, "CHANGELOG.md"), encoding="utf-8") as log:
            first = next(line.strip()[2:] for line in log if line.strip().startswith("- "))
        plain = first.replace("**", "").replace("`", "")
        if plain not in labels:
            report.add("What's New", "the first change is not read as %r" % plain[:60])
    check_closes(report, "What's New", news)

    choose("About Tacta")
    about = wait_for(lambda: window("About Tacta"), "the About window")
    check_opens_focused(report, "About", about)
    report.check("About", about)
    tabs = showing(about, {"page tab"})
    for tab in tabs[1:]:
        press(tab)
        wait_for(lambda: states(tab) & {"selected", "checked"}, tab.name + " chosen")
        time.sleep(1)  # the text is swapped in
        texts = [n.name or "" for n in showing(about, {"label", "text", "paragraph", "static"})]
        if resources:
            source = next(f for f in ("LICENSE-rattlekit.md", "LICENSE-clatterbox.md")
                          if f[len("LICENSE-"):-len(".md")] in tab.name.lower())
            with open(os.path.join(resources, "Credits", source), encoding="utf-8") as licence:
                expected = licence.read().strip()
            if not any(expected in t for t in texts):
                report.add("About", "the text of %s is not read" % tab.name)
        elif not any(len(t) > 80 for t in texts):
            report.add("About", "no licence text is read under %s" % tab.name)
    check_closes(report, "About", about)

    def notice():
        app = application()
        return next((w for w in children(app) if "showing" in states(w) and find(w, "push button", "OK")), None)

    for close_key in ("Return", "Escape"):
        choose("Check for Updates…")
        page = "update notice (%s)" % close_key
        box = wait_for(notice, "the update notice")
        check_opens_focused(report, page, box)
        report.check(page, box)
        said = [n.name for n in showing(box, {"heading", "label"})]
        if not said or box.name != said[0]:
            report.add(page, "the window is named %r, not for what it says (%r)" % (box.name, said[:1]))
        if not check_closes(report, page, box, close_key):
            press(find(box, "push button", "OK"))
            wait_for(lambda: closed(box), "OK to close the notice")

def stop(app):
    """Ends the program if it still runs: asked first, killed after 30 s."""
    if app is not None and app.poll() is None:
        app.send_signal(signal.SIGTERM)
        try:
            app.wait(30)
        except subprocess.TimeoutExpired:
            app.kill()


def program_environment(desktop, folder):
    """What the program sees on `desktop`, its data in `folder`."""
    env = dict(desktop.env)
    # A login's own runtime folder: the copy that holds the lock there is the
    # one running, and other tests' copies must not be it.
    runtime = os.path.join(folder, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env.update({
        "XDG_RUNTIME_DIR": runtime,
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
    return env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tacta")
    parser.add_argument("--resources", help="the program's resource folder, to compare the texts read out")
    parser.add_argument("--expect-fail", action="append", default=[])
    args = parser.parse_args()
    for tool in ("dbus-daemon", "Xvfb", "dbus-send", "xdotool"):
        if shutil.which(tool) is None:
            print("missing " + tool)
            return 1

    folder = tempfile.mkdtemp(prefix="tacta-a11y-")
    desktop = Desktop(folder)
    app = None
    report = None
    log = open(os.path.join(folder, "tacta.log"), "w+")
    try:
        bound_steps()
        desktop.up()
        env = program_environment(desktop, folder)
        # The bus found through the session bus, as on most desktops (the
        # address given directly has a test of its own).
        env.pop("AT_SPI_BUS_ADDRESS")
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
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
        from first_run_flows import first_run_flows  # its flows use this walk's helpers
        first_run_flows(report)
        menu(report)
        settings(report)
        settings_window = window("Tacta Settings")
        sounds_choices(report, settings_window)
        keyboard_choices(report, settings_window)
        general_choices(report, settings_window)
        stats_chart(report, settings_window)
        from settings_flows import settings_flows
        settings_flows(report, settings_window)
        more_menu(report, args.resources)
        ok = report.verdict()
    except (Exception, StepOverrun, Ended) as error:  # a step that could not be reached, or an end from outside
        unbound_steps()
        if report is not None:
            report.verdict()  # what was found before
        print("FAILED: %s" % error)
        traceback.print_exc()
        log.seek(0)
        print(log.read()[-4000:])
        ok = False
    finally:
        unbound_steps()
        stop(app)
        desktop.down()
        log.close()
        shutil.rmtree(folder, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
