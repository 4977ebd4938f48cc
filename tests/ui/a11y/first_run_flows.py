"""The first run as a new user meets it, by its hints: with the mouse, then
with the keyboard alone.

Driven through the walk's real program, X server and accessibility bus (the
helpers are screen_reader_walk's). Each step's default button takes Return,
a click on a card leaves Enter to that button ("Click one, then press
Enter"), a card reached with Tab is chosen with Space, and the control the
program puts the focus on shows the focus ring on screen.
"""

import subprocess

import screen_reader_walk as w

PAGE = "first run flows"
WINDOW = "Welcome to Tacta"
TABS = 30  # more than the stops of any step, to go once round


def bar(win):
    return w.wait_for(lambda: w.find(win, "progress bar"), "the step bar")


def step_of(win):
    """The step's title from the step bar ("Step 2 of 5: Sound" -> "Sound")."""
    return bar(win).name.split(": ", 1)[-1]


def moved_from(win, step, why):
    """Waits for the window to leave `step`; the new step's title."""
    w.wait_for(lambda: step_of(win) != step, "%s to leave %s" % (why, step), w.FOCUS_MOVE)
    return step_of(win)


def pixels(x, y, width, height):
    """The screen's colours in a rectangle, as rows of (r, g, b)."""
    text = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                           "-depth", "8", "txt:-"], capture_output=True, text=True, check=True).stdout
    grid = [[None] * width for _ in range(height)]
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        where, _, rest = line.partition(":")
        hexa = next((t for t in rest.split() if t.startswith("#") and len(t) >= 7), None)
        if hexa is None:
            continue
        cx, cy = (int(v) for v in where.split(","))
        grid[cy][cx] = tuple(int(hexa[i:i + 2], 16) for i in (1, 3, 5))
    return grid


def ring_shown(control):
    """Whether the focus ring is drawn around `control` (a light window: the
    ring is near the text colour, a dark line 3 px outside the control's edge)."""
    box = w.extents(control)
    if box is None:
        return False
    band = 6
    grid = pixels(box.x - band, box.y, box.width + 2 * band, box.height)
    rows = range(box.height // 4, max(box.height // 4 + 1, 3 * box.height // 4))
    dark = lambda p: p is not None and max(p) < 0x60

    def side(columns):
        return all(any(dark(grid[r][c]) for c in columns) for r in rows)

    return side(range(0, band)) and side(range(box.width + band, box.width + 2 * band))


def expect_ring(report, win, where):
    """The focused control of `win` shows the ring (the focus may still be moving: wait)."""
    try:
        w.wait_for(lambda: (c := w.focused_control(win)) is not None and ring_shown(c), "the ring", w.FOCUS_MOVE)
    except AssertionError:
        control = w.focused_control(win)
        report.add(PAGE, "%s: no focus ring on %s" % (where, w.describe(control) if control else "nothing focused"))


def tab_to(win, predicate, what, backwards=False):
    """Tab (or Shift+Tab) until the focused control satisfies `predicate`."""
    for _ in range(TABS):
        control = w.focused_control(win)
        if control is not None and predicate(control):
            return control
        w.key("shift+Tab" if backwards else "Tab", into=win)
        w.wait_for(lambda: w.focused_control(win) is not None and not w.same(w.focused_control(win), control),
                   "the focus to move", w.FOCUS_MOVE)
    raise AssertionError("Tab never reached " + what)


def cards(win, role):
    return [n for n in w.walk(win, []) if n.getRoleName() == role]


def off_card(win, role):
    card = next((c for c in cards(win, role) if "checked" not in w.states(c)), None)
    if card is None:
        raise AssertionError("no card to choose on " + step_of(win))
    return card


def card_named(win, role, name):
    return w.wait_for(lambda: next((c for c in cards(win, role) if c.name == name), None), "the card " + name)


def back_to(win, step, by_keys):
    """Back, step by step, to `step`: with a click, or Return on a focused Back."""
    for _ in range(8):
        now = step_of(win)
        if now == step:
            return
        if by_keys:
            tab_to(win, lambda c: c.name == "Back", "Back", backwards=True)
            w.key("Return", into=win)
            moved_from(win, now, "Return on Back")
        else:
            w.press(lambda: w.find(win, "push button", "Back"))
            moved_from(win, now, "Back")
    raise AssertionError("Back never reached " + step)


def card_then_enter(report, win, step, role, by_keys):
    """Chooses a card (a click, or Tab and Space), then Enter: the step goes
    on, and the card stays chosen when Back shows it again."""
    how = "Tab and Space" if by_keys else "a click"
    card = off_card(win, role)
    name = card.name
    if by_keys:
        tab_to(win, lambda c: c.getRoleName() == role and c.name == name, name)
        expect_ring(report, win, "%s: %s reached with Tab" % (step, name))
        w.key("space", into=win)
    else:
        w.press(card)
    w.wait_for(lambda: "checked" in w.states(card_named(win, role, name)), "%s to choose %s" % (how, name))
    if not by_keys:
        # A click chooses without taking the focus, and shows no ring.
        clicked = card_named(win, role, name)
        if "focused" in w.states(clicked):
            report.add(PAGE, "%s: the click on %r took the focus, and with it Enter" % (step, name))
        if ring_shown(clicked):
            report.add(PAGE, "%s: the click on %r drew the focus ring around it" % (step, name))
    w.key("Return", into=win)
    try:
        moved_from(win, step, "Enter after " + how)
    except AssertionError:
        report.add(PAGE, "%s: Enter after %s on %r does not go on (%s)" % (step, how, name, "chosen" if "checked" in
                   w.states(card_named(win, role, name)) else "the card took it off again"))
        w.press(lambda: w.find(win, "push button", "Continue"))
        moved_from(win, step, "Continue")
    after = step_of(win)
    back_to(win, step, by_keys)
    if "checked" not in w.states(card_named(win, role, name)):
        report.add(PAGE, "%s: Enter after %s took %r off again" % (step, how, name))
    if by_keys:
        # Back put the focus on the default button.
        expect_ring(report, win, "%s, after Return on Back" % step)
        w.key("Return", into=win)
    else:
        w.press(lambda: w.find(win, "push button", "Continue"))
    moved_from(win, step, "Continue")
    return after


def return_on_default(report, win, step, name="Continue"):
    """Tab to the step's default button, see its ring, Return: the step goes on."""
    tab_to(win, lambda c: c.getRoleName() == "push button" and c.name == name, name)
    expect_ring(report, win, "%s: %s reached with Tab" % (step, name))
    w.key("Return", into=win)
    try:
        moved_from(win, step, "Return on " + name)
    except AssertionError:
        report.add(PAGE, "%s: Return on the focused %r does nothing" % (step, name))
        w.press(lambda: w.find(win, "push button", name))
        moved_from(win, step, name)


def by_mouse(report, win):
    back_to(win, "Sound", by_keys=False)
    # The program put the focus on Continue: it shows.
    expect_ring(report, win, "Sound, as the page comes in")
    step = card_then_enter(report, win, "Sound", "radio button", by_keys=False)
    if step == "Try it":
        w.press(lambda: w.find(win, "push button", "Continue"))
        step = moved_from(win, step, "Continue")
    if step == "Customize":
        card_then_enter(report, win, "Customize", "radio button", by_keys=False)


def by_keys(report, win):
    back_to(win, "Sound", by_keys=True)
    expect_ring(report, win, "Sound, after Return on Back")
    step = card_then_enter(report, win, "Sound", "radio button", by_keys=True)
    if step == "Permission":
        return_on_default(report, win, step)
        step = step_of(win)
    if step == "Try it":
        field = w.wait_for(lambda: w.focused_control(win), "the focus on Try it")
        if field.getRoleName() not in w.TEXTS:
            report.add(PAGE, "Try it opens with %s focused, not the field" % w.describe(field))
        # The field keeps Return for the typing.
        w.key("a", into=win)
        w.key("Return", into=win)
        if step_of(win) != "Try it":
            report.add(PAGE, "Try it: Return in the field left the step")
            return
        return_on_default(report, win, "Try it")
        step = step_of(win)
    if step == "Customize":
        card_then_enter(report, win, "Customize", "radio button", by_keys=True)
        step = step_of(win)
    if step == "Done":
        expect_ring(report, win, "Done, as the page comes in")


def first_run_flows(report):
    """Runs after the walk has reached the last step; leaves the window there."""
    report.pages.setdefault(PAGE, [])
    win = w.window(WINDOW)
    if win is None:
        report.add(PAGE, "the first-run window is gone")
        return
    for flow in (by_mouse, by_keys):
        try:
            flow(report, win)
        except AssertionError as error:
            report.add(PAGE, "%s: %s" % (flow.__name__.replace("_", " "), error))
