"""Flows through the settings window that sit between two controls, driven
with the real pointer and read back through AT-SPI: each page opened from
the sidebar leaves the focus on something shown.

Used by screen_reader_walk.py, which brings the program up; every function
takes its report and the settings window.
"""

from screen_reader_walk import FOCUS_MOVE, children, describe, find, focused_control, settings_page, states, wait_for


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


def pages_from_the_sidebar(report, settings_window):
    """Each page clicked in the sidebar leaves the focus on a control in sight."""
    names = [t.name for t in children(find(settings_window, "list", "Settings pages")) if t.getRoleName() == "page tab"]
    for name in names:
        page = "settings flow: %s from the sidebar" % name
        report.pages.setdefault(page, [])
        settings_page(settings_window, name)
        _focus_shown(report, page, settings_window, "a click on " + name)


def settings_flows(report, settings_window):
    pages_from_the_sidebar(report, settings_window)
