"""Flows through the settings window that sit between two controls, driven
with the real pointer and keyboard and read back through AT-SPI: each page
opened from the sidebar leaves the focus on something shown; a menu opened
and closed with the pointer leaves Space to the drawn keyboard; a list opened
with the pointer takes Escape for itself; a dialog committed or cancelled
gives the focus back to a control that is shown.

Used by screen_reader_walk.py, which brings the program up; every function
takes its report and the settings window.
"""

import time

from screen_reader_walk import (DEADLINE, FOCUS_MOVE, children, closed, describe, find, focused_control, key,
                                open_popup, press, settings_page, states, wait_for)


def _inside(win, node):
    """Whether `node` is drawn inside the window `win` (not scrolled away)."""
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    area = win.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.width > 0 and box.height > 0 and box.x >= area.x - 1 and box.y >= area.y - 1
            and box.x + box.width <= area.x + area.width + 1 and box.y + box.height <= area.y + area.height + 1)


def _focus_shown(report, page, win, after):
    """After `after`, a control of `win` has the focus and lies in sight."""
    try:
        control = wait_for(lambda: focused_control(win), "the focus after " + after, FOCUS_MOVE)
    except AssertionError:
        report.add(page, "after %s nothing has the focus" % after)
        return None
    if "showing" not in states(control) or not _inside(win, control):
        report.add(page, "after %s the focus is on %s, out of sight" % (after, describe(control)))
    return control


def _drawn_key(win, name):
    """The drawn key of that name (read as "<name>, own sound" once it has one)."""
    return find(win, "push button", None,
                lambda n: (n.name or "").split(",")[0] == name and "selectable" in states(n))


def _selected_keys(win):
    keyboard = find(win, "panel", "Keyboard") or find(win, "grouping", "Keyboard")
    root = keyboard if keyboard is not None else win
    return sorted((n.name or "").split(",")[0] for n in children(root)
                  if n.getRoleName() == "push button" and "selected" in states(n))


def _expect_selected(report, page, win, name, after):
    try:
        wait_for(lambda: "selected" in states(_drawn_key(win, name)), name + " selected", FOCUS_MOVE)
    except AssertionError:
        report.add(page, "after %s, the drawn %s is not selected (selected: %r)" % (after, name, _selected_keys(win)))


def pages_from_the_sidebar(report, settings_window):
    """Each page clicked in the sidebar leaves the focus on a control in sight."""
    names = [t.name for t in children(find(settings_window, "list", "Settings pages")) if t.getRoleName() == "page tab"]
    for name in names:
        page = "settings flow: %s from the sidebar" % name
        report.pages.setdefault(page, [])
        settings_page(settings_window, name)
        _focus_shown(report, page, settings_window, "a click on " + name)


def menus_leave_space_to_the_keyboard(report, settings_window):
    """A drawn key clicked, a menu opened with the pointer and closed (Escape
    or a choice), then Space: the drawn Space is selected, no menu opens."""
    page = "settings flow: menus then Space"
    report.pages.setdefault(page, [])
    settings_page(settings_window, "Keyboard")
    flows = (("Fun pack", "Escape"), ("New, rename, duplicate or delete profiles", "Escape"),
             ("Fun pack", "Arcade"))
    for opener_name, close in flows:
        what = "%s closed with %s" % (opener_name, close)
        press(wait_for(lambda: _drawn_key(settings_window, "A"), "the drawn A"))
        _expect_selected(report, page, settings_window, "A", "a click on A")
        opener = find(settings_window, "push button", opener_name)
        if opener is None:
            report.add(page, "no %r button" % opener_name)
            continue
        menu = open_popup(settings_window, opener)
        if close == "Escape":
            key("Escape", into=settings_window)
        else:
            press(wait_for(lambda: find(menu, "menu item", close), close + " in the menu"))
        wait_for(lambda: closed(menu), "the menu to close")
        key("space", into=settings_window)
        _expect_selected(report, page, settings_window, "Space", what + " and Space")
        time.sleep(0.5)  # a menu that Space opened again shows by now
        again = [c for c in children(settings_window) if c.getRoleName() in ("popup menu", "menu")
                 and "showing" in states(c)]
        if again:
            report.add(page, "after %s, Space opened %s again" % (what, describe(again[0])))
            key("Escape", into=settings_window)
            wait_for(lambda: all(closed(c) for c in again), "the menu opened again to close")


def lists_take_their_keys(report, settings_window):
    """A list opened with the pointer: Escape closes it and selects no drawn key."""
    page = "settings flow: a list opened with the pointer"
    report.pages.setdefault(page, [])
    settings_page(settings_window, "Keyboard")
    for name in ("Base switch", "Profile"):
        press(wait_for(lambda: _drawn_key(settings_window, "A"), "the drawn A"))
        _expect_selected(report, page, settings_window, "A", "a click on A")
        combo = find(settings_window, "combo box", name)
        if combo is None:
            report.add(page, "no %r combo box" % name)
            continue
        popup = open_popup(settings_window, combo)
        key("Escape", into=settings_window)
        try:
            wait_for(lambda: closed(popup), "the list of %r to close on Escape" % name, FOCUS_MOVE)
        except AssertionError:
            report.add(page, "Escape leaves the list of %r open" % name)
            press(combo)
            wait_for(lambda: closed(popup), "the list of %r to close" % name)
        if _selected_keys(settings_window) != ["A"]:
            report.add(page, "Escape in the list of %r selected drawn keys %r" % (name, _selected_keys(settings_window)))


def dialogs_give_the_focus_back(report, settings_window):
    """The New Profile dialog cancelled and committed, from the pointer and
    from the keyboard: the focus lands on a control in sight."""
    page = "settings flow: profile dialog"
    report.pages.setdefault(page, [])
    settings_page(settings_window, "Keyboard")
    for how in ("Cancel", "Escape", "Create", "Return"):
        actions = wait_for(lambda: find(settings_window, "push button", "New, rename, duplicate or delete profiles"),
                           "the profile actions")
        menu = open_popup(settings_window, actions)
        press(wait_for(lambda: find(menu, "menu item", "New Profile…"), "New Profile… in the menu"))
        dialog = wait_for(lambda: next((d for d in children(settings_window) if d.getRoleName() == "dialog"
                                        and "showing" in states(d)), None), "the New Profile dialog")
        if how in ("Cancel", "Create"):
            press(wait_for(lambda: find(dialog, "push button", how), how + " in the dialog"))
        else:
            key(how, into=settings_window)
        try:
            wait_for(lambda: closed(dialog), "the dialog to close on " + how, DEADLINE)
        except AssertionError:
            report.add(page, "%s leaves the New Profile dialog open" % how)
            key("Escape", into=settings_window)
            wait_for(lambda: closed(dialog), "the dialog to close")
            continue
        _focus_shown(report, page, settings_window, "the dialog closed with " + how)


def settings_flows(report, settings_window):
    pages_from_the_sidebar(report, settings_window)
    menus_leave_space_to_the_keyboard(report, settings_window)
    lists_take_their_keys(report, settings_window)
    dialogs_give_the_focus_back(report, settings_window)
