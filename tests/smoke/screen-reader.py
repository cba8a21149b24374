#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader's view of the real program: an AT-SPI client (pyatspi) on the private
# session bus that screen-reader.sh starts reads the accessibility tree of the running
# program and the focus events of a short walk by the keyboard, and checks:
#  - the detail menu of one item holds every datum of it as text (name, fee, author,
#    category, e-mail, home page, the description as read-only text), as the catalog has
#    them (read here with mdbtools, not with the program's reader);
#  - the search menu holds its description panel (the current item's description), the
#    drive indicators with their state, and the visual index its current program;
#  - only the shown form is there: nothing of a hidden form reports showing or visible;
#  - exactly one object is focused at every step, the one the last focus event named;
#  - typing into the name box, which refreshes the grid at every letter, fires no focus
#    event: the focus stays in the box.
# Usage: screen-reader.py KORVALIS_BINARY COLLECTION_DIR PROGRAM_ENVIRONMENT
# (the program's environment as NUL-separated NAME=VALUE, as `env -0` writes it; the
# session bus is this script's)
import csv
import io
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

binary, collection, environment_file = sys.argv[1:4]
cd1, cd2 = os.path.join(collection, "CD1"), os.path.join(collection, "CD2")
ITEM = "Molenmeester"
CATEGORY_NAMES = {"2": "Simulaties"}  # the catalog's category code -> the name the menus show
failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, file=sys.stderr)


def catalog_row(name):
    out = subprocess.run(["mdb-export", os.path.join(collection, "Korvalis.mdb"), "DatenbankCD1"],
                         check=True, capture_output=True, text=True).stdout
    for row in csv.DictReader(io.StringIO(out)):
        if row["Produkt"] == name:
            return row
    sys.exit("no item %r in the catalog" % name)


def pump(seconds):
    """Lets the AT-SPI events of that time arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def until(what, condition, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.1)
        try:
            if condition():
                return True
        except GLib.Error:
            pass  # an object that went while it was read
    fail("timed out waiting for " + what)
    return False


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120"] + list(names), check=True)


def tab_to(app, name):
    """Tab until the control named has the focus."""
    for _ in range(20):
        if any(a.name == name for a in focused(app)):
            return True
        keys("Tab")
        pump(0.3)
    fail("Tab never reaches %r" % name)
    return False


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)


# --- the tree -------------------------------------------------------------------------

def states(acc):
    return acc.getState()


def has(acc, state):
    return states(acc).contains(state)


def children(acc):
    for i in range(min(acc.childCount, 5000)):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(acc):
    for child in children(acc):
        yield child
        yield from descendants(child)


def text_of(acc):
    try:
        return acc.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def describe(acc):
    return "%s %r" % (acc.getRoleName(), acc.name)


def forms(app):
    """The form views: the fillers named "Korvalis - ..." below the frame window."""
    return [a for a in descendants(app)
            if a.getRole() == pyatspi.ROLE_FILLER and a.name.startswith("Korvalis - ")
            and a.parent.getRole() != pyatspi.ROLE_APPLICATION]


def shown_form(app):
    shown = [f for f in forms(app) if has(f, pyatspi.STATE_SHOWING)]
    return shown[0] if len(shown) == 1 else None


def focused(app):
    return [a for a in [app] + list(descendants(app)) if has(a, pyatspi.STATE_FOCUSED)]


def texts(form):
    """What a reader reads of a form: (role, name, description, text) of every object."""
    return [(a.getRoleName(), a.name, a.description, text_of(a)) for a in descendants(form)]


# --- the checks -----------------------------------------------------------------------

events = []


def on_event(event):
    try:
        events.append((event.type, describe(event.source), event.detail1))
    except GLib.Error as error:
        events.append((event.type, "gone: " + str(error), event.detail1))


def focus_events(since):
    return [e for e in events[since:] if e[0].startswith("focus")
            or (e[0] == "object:state-changed:focused" and e[2] == 1)]


def focus_faults(app, want):
    now = focused(app)
    names = [describe(a) for a in now]
    faults = []
    if len(now) != 1:
        faults.append("%d objects are focused: %s" % (len(now), names))
    if not any(want(a) for a in now):
        faults.append("the focus is on %s" % names)
    last = [e for e in events if e[0] == "object:state-changed:focused" and e[2] == 1]
    if now and last and last[-1][1] != describe(now[-1]):
        faults.append("the last focus event named %s, the focused object is %s" % (last[-1][1], names))
    return faults


def check_one_focus(app, step, want):
    """Exactly one object is focused, it is the one wanted and the last focus event's (given
    a few seconds for the events on a loaded machine)."""
    end = time.monotonic() + 5
    while True:
        pump(0.2)
        faults = focus_faults(app, want)
        if not faults or time.monotonic() > end:
            break
    for fault in faults:
        fail("%s: %s" % (step, fault))


def check_only_shown_form(app, step):
    shown = shown_form(app)
    if shown is None:
        fail("%s: not exactly one form is showing" % step)
        return
    for form in forms(app):
        if form == shown:
            continue
        for a in descendants(form):
            if has(a, pyatspi.STATE_SHOWING) or has(a, pyatspi.STATE_VISIBLE):
                fail("%s: %s of the hidden form %r reports showing/visible" % (step, describe(a), form.name))
                return


def check_reads(form, step, wanted):
    """Every wanted text is read from the form: (what, role, text)."""
    got = texts(form)
    for what, role, text in wanted:
        if not any(r == role and (t == text or (t is None and n == text)) for r, n, _, t in got):
            fail("%s: the %s %r is not in the tree as %s (found: %s)"
                 % (step, what, text, role, [(r, n, t) for r, n, _, t in got if r in ("label", "text")]))


def main():
    item = catalog_row(ITEM)
    with open(environment_file, "rb") as f:
        env = dict(entry.decode().split("=", 1) for entry in f.read().split(b"\0") if b"=" in entry)
    env.update(DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"], QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([binary, "--cd", cd1, "--cd", cd2], cwd=collection, env=env)
    try:
        window = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--name", "^Korvalis - Hoofdmenu$"],
                                capture_output=True, text=True).stdout.split()
        if not window:
            sys.exit("no main menu window")
        subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], capture_output=True)

        app = None

        def found():
            nonlocal app
            desktop = pyatspi.Registry.getDesktop(0)
            for a in children(desktop):
                if a.get_process_id() == program.pid:
                    app = a
            return app is not None

        if not until("the program on the accessibility bus", found):
            sys.exit(1)
        app.set_cache_mask(Atspi.Cache.NONE)  # every read asks the program
        pyatspi.Registry.registerEventListener(on_event, "focus:", "object:state-changed:focused",
                                               "object:text-changed")
        until("the main menu", lambda: shown_form(app) is not None and shown_form(app).name == "Korvalis - Hoofdmenu")
        check_only_shown_form(app, "main menu")

        # Main menu: Tab Tab lights "Zoekmenu"; Enter opens the search menu, the focus in the name box.
        keys("Tab", "Tab")
        until("the focus on Zoekmenu", lambda: any(a.name == "Zoekmenu" for a in focused(app)))
        check_one_focus(app, "main menu after Tab Tab", lambda a: a.name == "Zoekmenu")
        keys("Return")
        name_box = lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "Zoektekst voor de programmanaam invullen"
        until("the search menu", lambda: shown_form(app) is not None and shown_form(app).name == "Korvalis - Zoekmenu")
        until("the focus in the name box", lambda: any(name_box(a) for a in focused(app)))
        pump(1)
        check_one_focus(app, "search menu", name_box)
        check_only_shown_form(app, "search menu")

        # Typing refreshes the grid at every letter; the focus stays in the box.
        for typed, shown_item in (("Kla", catalog_row("Klaverjas Kampioen")), ("", item)):
            since = len(events)
            if typed:
                type_text(typed)
            else:
                keys("BackSpace", "BackSpace", "BackSpace")
                type_text(ITEM)
            description = lambda: any(t == shown_item["Beschreibung"] for _, _, _, t in texts(shown_form(app)))
            until("the description of %s on the search menu" % shown_item["Produkt"], description)
            pump(0.5)
            moved = focus_events(since)
            if moved:
                fail("typing %r into the name box fired focus events: %s" % (typed or ITEM, moved))
            check_one_focus(app, "search menu after typing %r" % (typed or ITEM), name_box)
            panel = "text 'Weergeven van de beschrijvende tekst voor de selectie'"
            if not any(e[0].startswith("object:text-changed") and e[1] == panel for e in events[since:]):
                fail("typing %r: the description panel's new text was not told (%s)" % (typed or ITEM, events[since:]))

        search = shown_form(app)
        check_reads(search, "search menu", [
            ("description panel", "text", item["Beschreibung"]),
            ("drive indicator", "label", "CD 1 bevindt zich in het station " + cd1),
            ("drive indicator", "label", "CD 2 bevindt zich in het station " + cd2),
        ])

        # Enter in the name box opens the item's detail menu.
        keys("Return")
        until("the detail menu", lambda: shown_form(app) is not None and shown_form(app).name == "Korvalis - Detailmenu")
        until("the item's name on the detail menu", lambda: any(t == ITEM for _, _, _, t in texts(shown_form(app))))
        detail = shown_form(app)
        check_reads(detail, "detail menu", [
            ("name", "label", item["Produkt"]),
            ("fee", "label", item["Preis"]),
            ("author", "label", item["Autor"]),
            ("category", "label", CATEGORY_NAMES[item["Kategorie"]]),
            ("e-mail address", "label", item["RegAdresse"]),
            ("home page", "label", item["Homepage"]),
            ("description", "text", item["Beschreibung"]),
            ("drive indicator", "label", "CD 1 bevindt zich in het station " + cd1),
        ])
        for role, name, _, text in texts(detail):
            if role == "text" and text == item["Beschreibung"]:
                if name != "Beschrijving":
                    fail("detail menu: the description is named %r, not by its caption 'Beschrijving'" % name)
        check_only_shown_form(app, "detail menu")
        check_one_focus(app, "detail menu", lambda a: a == detail)

        # Back to the main menu, then the visual index by its button: its current program.
        keys("Escape")
        until("the search menu again", lambda: shown_form(app).name == "Korvalis - Zoekmenu")
        keys("Escape")
        until("the main menu again", lambda: shown_form(app).name == "Korvalis - Hoofdmenu")
        tab_to(app, "Visuele index")
        keys("Return")
        until("the visual index", lambda: shown_form(app).name == "Korvalis - Visuele index")
        names = {row["Produkt"] for row in csv.DictReader(io.StringIO(subprocess.run(
            ["mdb-export", os.path.join(collection, "Korvalis.mdb"), "DatenbankCD1"],
            check=True, capture_output=True, text=True).stdout))}
        until("the current program on the visual index",
              lambda: any(r == "label" and d == "Actueel programma" and n in names for r, n, d, _ in texts(shown_form(app))))
        check_only_shown_form(app, "visual index")
        check_one_focus(app, "visual index", lambda a: True)

        # Into the grid and one row down: its current cell is the focus, and the only one.
        cell = lambda a: a.getRole() == pyatspi.ROLE_TABLE_CELL
        for _ in range(20):
            if any(cell(a) for a in focused(app)):
                break
            keys("Tab")
            pump(0.3)
        until("the focus on a cell of the grid", lambda: any(cell(a) for a in focused(app)))
        check_one_focus(app, "visual index, in the grid", cell)
        before = [describe(a) for a in focused(app)]
        keys("Down")
        until("the focus on the next cell", lambda: [describe(a) for a in focused(app)] != before)
        pump(0.5)
        check_one_focus(app, "visual index, Down in the grid", cell)
    finally:
        program.kill()
        program.wait()

    if failures:
        sys.exit("%d checks failed" % len(failures))
    print("PASS: the detail menu reads %s in full; one focus, no focus events while typing, only the shown form" % ITEM)


main()
