#!/usr/bin/python3
"""End-to-end tests of tolvex: the built program under Xvfb, driven from
outside with the mouse and the keys as a user would.

Everything the tests click, type and expect is taken from the screen tables
(the describe tool's JSON): a screen whose table has no controls yet simply
offers nothing to test, and is covered as soon as its table has them.

Parts (one CTest test each; --part picks one, default all):
  road       a typical use, from the title screen to "OK, Thanks!", with the
             description file and the opened link document compared byte
             for byte
  bindings   every navigation and end binding, by a click at the middle of
             its control, on a bare X server
  keyboard   per screen: Esc and Alt+letters change nothing, Enter presses
             the first focus, Tab and Shift+Tab cycles
  windows    per screen under a window manager: place and size of the client
             area, a screenshot; the maximized sheet, maximized and restored
  documents  the link documents rendered in headless Chromium

Exit status: 1 when a check failed; else 77 (CTest's skipped) when a check
had to be skipped, such as the road at a screen that is still a placeholder;
else 0.
"""

import argparse
import html.parser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import diz  # noqa: E402
from screens import Model  # noqa: E402
from xsession import REACT, SETTLE, App, Failure, Session, run  # noqa: E402

SKIPPED = 77


class Skip(Exception):
    """A check that cannot run yet, for a reason the message gives."""


class Report:
    def __init__(self, part):
        self.part = part
        self.passed, self.failed, self.skipped, self.notes = [], [], [], []

    def case(self, name, fn):
        try:
            fn()
        except Skip as e:
            self.skipped.append(name)
            print("SKIP  %s: %s" % (name, e), flush=True)
        except Failure as e:
            self.failed.append(name)
            print("FAIL  %s: %s" % (name, e), flush=True)
        except Exception:  # a fault of the suite itself counts as a failure
            self.failed.append(name)
            print("FAIL  %s: error in the test:\n%s" % (name, traceback.format_exc()), flush=True)
        else:
            self.passed.append(name)
            print("ok    %s" % name, flush=True)

    def note(self, text):
        self.notes.append(text)
        print("note  %s" % text, flush=True)

    def status(self):
        print("%s: passed %d, failed %d, skipped %d" % (self.part, len(self.passed), len(self.failed),
                                                        len(self.skipped)), flush=True)
        if self.failed:
            return 1
        return SKIPPED if self.skipped or not self.passed else 0


def check(cond, message):
    if not cond:
        raise Failure(message)


# ---------------------------------------------------------------- driver

class Driver:
    """The program as the user meets it: which screen shows, where its
    controls are, what a click or a key does."""

    def __init__(self, session, model, exe):
        self.s = session
        self.model = model
        self.app = App(session, exe)
        self.screen = None
        self.wid = None
        try:
            self.arrive(model.start, "the program starts on %s" % model.start)
        except Failure:
            self.app.close()
            raise

    def close(self):
        self.app.close()

    # -------------------------------------------------------- screens
    def arrive(self, screen, what):
        """Waits until screen is the one visible window and checks its place."""
        self.wid = self.app.wait_window(screen.caption, "%s: expected only %r visible" % (what, screen.caption))
        self.screen = screen
        self.check_place(screen, self.wid, what)

    def client_size(self):
        return self.app.geometry(self.wid)[2:]

    def net_wm_state(self, wid):
        return self.app.prop(wid, "_NET_WM_STATE")

    def check_place(self, screen, wid, what):
        geo = self.app.geometry(wid)
        if screen.maximized:
            state = self.net_wm_state(wid)
            check("_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state,
                  "%s: %s should be maximized; its window state is %s" % (what, screen, state.strip()))
            if self.s.wm:
                area = workarea(self.app)
                left, right, top, bottom = frame_extents(self.app, wid)
                outer = (geo[0] - left, geo[1] - top, geo[2] + left + right, geo[3] + top + bottom)
                check(outer == area, "%s: maximized %s covers %s with its frame; the work area is %s"
                      % (what, screen, outer, area))
                return
            # With no window manager to carry the state out, the window keeps
            # its stored client rectangle.
        check(geo == screen.client, "%s: %s's client area is at %d,%d, %dx%d; its table says %d,%d, %dx%d"
              % ((what, screen) + geo + screen.client))

    # -------------------------------------------------------- the mouse
    def point(self, control):
        """Where the user clicks a control: the middle of its visible part,
        in desktop coordinates."""
        size = self.client_size()
        r = self.screen.visible_rect(control, size)
        check(r is not None, "%s: %s lies outside the %dx%d client area" % (self.screen, control, size[0], size[1]))
        mx, my = r[0] + r[2] // 2, r[1] + r[3] // 2
        top = self.screen.top_control_at(mx, my, size)
        check(top is control, "%s: the middle of %s is covered by %s" % (self.screen, control, top))
        gx, gy = self.app.geometry(self.wid)[:2]
        return gx + mx, gy + my

    def click(self, control, double=False):
        self.app.click_at(*self.point(control), double=double)

    def press(self, control, how="click"):
        """Presses a control that has a binding, by a click (or by Enter, with
        how="enter"), and checks that the binding did what the table says."""
        source = self.screen
        if how == "click":
            self.click(control)
        else:
            self.app.keys("Return")
        what = "%s on %s (%s)" % (how, control, source)
        if control.ends:
            status = self.app.wait_exit()
            check(status is not None, "%s: expected the program to end; it still runs, showing %s"
                  % (what, self.app.describe_windows()))
            check(status == 0, "%s: the program ended with status %d, expected 0%s"
                  % (what, status, (": " + self.app.log()) if self.app.log() else ""))
            self.screen = self.wid = None
            return
        target = self.model.by_form.get(control.navigate)
        check(target is not None, "%s: binds to %r, which is no screen" % (what, control.navigate))
        self.arrive(target, what)

    def go(self, target):
        """Walks by the shortest way of bindings from the visible screen to
        target, checking each step."""
        if self.screen is target:
            return
        steps = self.model.path(self.screen, target)
        if steps is None:
            raise Skip("no way of bindings leads from %s to %s yet%s" % (self.screen, target, placeholder_note(
                self.model)))
        for screen, control in steps:
            self.press(control)

    # -------------------------------------------------------- the screen's pixels
    def shots(self, n=3, gap=0.3):
        """n screenshots gap seconds apart, so that a blinking text cursor is
        seen in both of its phases."""
        out = []
        for i in range(n):
            if i:
                time.sleep(gap)
            out.append(self.app.grab(self.wid))
        return out

    def unchanged(self, before, what):
        """Checks that the visible screen is the same window and looks as in
        one of the screenshots before (pixel by pixel)."""
        time.sleep(SETTLE)
        wins = self.app.windows()
        check(self.app.alive(), "%s: the program ended with status %s" % (what, self.app.proc.returncode))
        check(wins == [(self.wid, self.screen.caption)], "%s: %s should stay the one visible screen; now %s"
              % (what, self.screen, self.app.describe_windows()))
        after = self.app.grab(self.wid)
        first = before[0]
        changed = [(x, y) for x, y in after.changed_pixels(first)
                   if all(after.rgb(x, y) != b.rgb(x, y) for b in before[1:])]
        if changed:
            size = self.client_size()
            where = {self.screen.top_control_at(x, y, size) for x, y in changed}
            raise Failure("%s: %d pixels of %s changed, in %s" % (what, len(changed), self.screen, names(where)))

    def changed_controls(self, before, after):
        size = self.client_size()
        return {self.screen.top_control_at(x, y, size) for x, y in after.changed_pixels(before)}


def unreachable(report, model, screen, what):
    """A screen no way of bindings leads to: expected while some tables are
    still placeholders, a fault once none is."""
    if model.placeholders():
        report.note("%s: not reachable yet, %s%s" % (screen, what, placeholder_note(model)))
    else:
        report.failed.append(str(screen))
        print("FAIL  %s: no way of bindings leads from %s to it" % (screen, model.start), flush=True)


def names(controls):
    return ", ".join(sorted(str(c) if c else "the background" for c in controls)) or "nothing"


def placeholder_note(model):
    p = model.placeholders()
    return " (screens still without controls: %s)" % ", ".join(p) if p else ""


def workarea(app):
    text = run(["xprop", "-root", "_NET_WORKAREA"], app.s.env).stdout.decode()
    nums = [int(n) for n in re.findall(r"\d+", text.split("=", 1)[1])]
    return tuple(nums[:4])


def frame_extents(app, wid):
    text = app.prop(wid, "_NET_FRAME_EXTENTS")
    check("=" in text, "the window manager gave window %d no frame extents" % wid)
    return tuple(int(n) for n in re.findall(r"\d+", text.split("=", 1)[1]))[:4]


# ---------------------------------------------------------------- part: bindings

def part_bindings(args, model, report):
    """Every navigation and end binding, each by a real click. The program
    walks from binding to binding by the shortest way and is restarted where
    no way leads on (after an end binding, or from a screen with no way back)."""
    pending = {(s.form, c.name, c.index): (s, c) for s, c in model.bindings()}
    broken = set()
    with Session(wm=False) as session:
        driver = None

        def result(key, outcome):
            if key in pending:
                s, c = pending.pop(key)
                name = "%s: %s -> %s" % (s, c, c.navigate or "end")
                if outcome is None:
                    report.passed.append(name)
                    print("ok    %s" % name, flush=True)
                else:
                    report.failed.append(name)
                    print("FAIL  %s: %s" % (name, outcome), flush=True)

        while pending:
            if driver is None:
                try:
                    driver = Driver(session, model, args.exe)
                except Failure as e:
                    report.failed.append("start-up")
                    print("FAIL  start-up: %s" % e, flush=True)
                    return
                fresh = True
            # The pending binding nearest to the visible screen.
            best = None
            for key, (s, c) in sorted(pending.items()):
                way = model.path(driver.screen, s, broken)
                if way is not None and (best is None or len(way) < len(best[1])):
                    best = (key, way + [(s, c)])
            if best is None:
                driver.close()
                driver = None
                if fresh:
                    for key, (s, c) in sorted(pending.items()):
                        name = "%s: %s -> %s" % (s, c, c.navigate or "end")
                        if model.path(model.start, s) is not None:
                            report.failed.append(name)
                            print("FAIL  %s: not tried, every way to %s passes a binding that failed" % (name, s))
                        elif model.placeholders():
                            report.note("%s: %s is not reachable yet%s" % (name, s, placeholder_note(model)))
                        else:
                            report.failed.append(name)
                            print("FAIL  %s: no way of bindings leads from %s to %s" % (name, model.start, s))
                    break
                continue
            fresh = False
            for s, c in best[1]:
                key = (s.form, c.name, c.index)
                try:
                    driver.press(c)
                except Failure as e:
                    result(key, str(e))
                    broken.add(key)
                    driver.close()
                    driver = None
                    break
                result(key, None)
                if c.ends:
                    driver.close()
                    driver = None
                    break
        if driver:
            driver.close()


# ---------------------------------------------------------------- part: keyboard

def selected(args, model):
    return [s for s in model.screens if not args.screen or s.form in args.screen]


ALT_LETTERS = ["alt+" + c for c in "abcdefghijklmnopqrstuvwxyz"]


def expect_enter(driver, control):
    """Presses Enter and checks that it does what the focused control does."""
    what = "Enter on %s" % driver.screen
    if control is None:
        before = driver.shots()
        driver.app.keys("Return")
        driver.unchanged(before, what + " (no control takes the focus)")
    elif control.kind == "button" and (control.navigate or control.ends):
        driver.press(control, how="enter")
    elif control.kind == "linkdoc":
        opened = len(driver.s.opened())
        driver.app.keys("Return")
        wait_opened(driver, opened, control.document, what)
    elif control.kind in ("textbox", "combobox") and not control.multiline:
        before = driver.shots()
        driver.app.keys("Return")
        driver.unchanged(before, "%s, focus in %s" % (what, control))
    else:
        driver.app.keys("Return")
        time.sleep(SETTLE)
        check(driver.app.windows() == [(driver.wid, driver.screen.caption)],
              "%s, focus on %s: %s should stay; now %s" % (what, control, driver.screen, driver.app.describe_windows()))


def wait_opened(driver, count, document, what):
    deadline = time.monotonic() + REACT
    while len(driver.s.opened()) <= count:
        check(time.monotonic() < deadline, "%s: nothing was handed to the desktop's opener" % what)
        time.sleep(0.05)
    entry = driver.s.opened()[count]
    check(os.path.basename(entry["path"]) == document, "%s: the opener was given %r, expected a file named %r"
          % (what, entry["argv"], document))
    check(entry["copy"] is not None, "%s: the opener was given %r, which is no file" % (what, entry["argv"]))
    time.sleep(SETTLE)
    check(driver.app.windows() == [(driver.wid, driver.screen.caption)],
          "%s: after opening %s, %s should stay; now %s" % (what, document, driver.screen,
                                                            driver.app.describe_windows()))
    return entry


def tab_cycle(driver, order, forward):
    """Tab (or Shift+Tab) once round the screen's tab order, checking after
    each step that only the control losing and the one taking the focus
    changed on the screen, and that the one taking it did."""
    key = "Tab" if forward else "shift+Tab"
    seq = order if forward else [order[0]] + order[:0:-1]
    img = driver.app.grab(driver.wid)
    n = len(seq)
    for i in range(1, n + 1):
        cur, nxt = seq[i - 1], seq[i % n]
        driver.app.keys(key)
        what = "%s from %s on %s: focus should go to %s" % (key, cur, driver.screen, nxt)
        if cur is nxt:
            # The one control of the chain keeps the focus; it may show it now.
            time.sleep(SETTLE)
        else:
            deadline = time.monotonic() + REACT
            while nxt not in driver.changed_controls(img, driver.app.grab(driver.wid)):
                if time.monotonic() > deadline:
                    changed = driver.changed_controls(img, driver.app.grab(driver.wid))
                    raise Failure("%s; it changed %s" % (what, names(changed)))
                time.sleep(0.05)
        time.sleep(0.1)
        now = driver.app.grab(driver.wid)
        changed = driver.changed_controls(img, now)
        stray = changed - {cur, nxt}
        check(not stray, "%s; it changed %s too" % (what, names(stray)))
        img = now


def part_keyboard(args, model, report):
    with Session(wm=True) as session:
        for screen in selected(args, model):
            if model.path(model.start, screen) is None:
                unreachable(report, model, screen, "keys not tried")
                continue
            first = screen.first_focus()
            focus = str(first) if first else "nothing (no control takes the focus)"

            def keys_and_enter():
                driver = Driver(session, model, args.exe)
                try:
                    driver.go(screen)
                    driver.app.park_pointer()
                    before = driver.shots()
                    driver.app.keys("Escape", *ALT_LETTERS)
                    driver.unchanged(before, "Esc and Alt+a to Alt+z on %s" % screen)
                    expect_enter(driver, first)
                finally:
                    driver.close()

            def cycles():
                order = screen.tab_order()
                driver = Driver(session, model, args.exe)
                try:
                    driver.go(screen)
                    driver.app.park_pointer()
                    if order:
                        tab_cycle(driver, order, forward=True)
                        tab_cycle(driver, order, forward=False)
                    else:
                        before = driver.shots()
                        driver.app.keys("Tab", "shift+Tab")
                        driver.unchanged(before, "Tab on %s, where no control takes the focus" % screen)
                    expect_enter(driver, first)
                finally:
                    driver.close()

            report.case("%s: Esc and Alt+letters change nothing, Enter presses the first focus, %s"
                        % (screen, focus), keys_and_enter)
            report.case("%s: Tab and Shift+Tab go once round %s, then Enter presses %s"
                        % (screen, " > ".join(map(str, screen.tab_order())) or "nothing", focus), cycles)


# ---------------------------------------------------------------- part: windows

def part_windows(args, model, report):
    """Every screen under openbox: its client area where and as large as its
    table says (a maximized screen filling the work area, and at its stored
    size once restored), and a screenshot of it."""
    os.makedirs(args.shots, exist_ok=True)
    for screen in selected(args, model):  # no picture of an earlier run stays behind
        for suffix in (".png", "-restored.png"):
            if os.path.exists(os.path.join(args.shots, screen.form + suffix)):
                os.remove(os.path.join(args.shots, screen.form + suffix))
    with Session(wm=True) as session:
        for screen in selected(args, model):
            if model.path(model.start, screen) is None:
                unreachable(report, model, screen, "no screenshot")
                continue

            def visit():
                driver = Driver(session, model, args.exe)
                try:
                    driver.go(screen)  # checks the place on arrival
                    driver.app.park_pointer()
                    time.sleep(SETTLE)
                    driver.app.grab(driver.wid).png(os.path.join(args.shots, screen.form + ".png"))
                    if screen.maximized:
                        run(["wmctrl", "-i", "-r", str(driver.wid), "-b", "remove,maximized_vert,maximized_horz"],
                            session.env)
                        deadline = time.monotonic() + REACT
                        while "MAXIMIZED" in driver.net_wm_state(driver.wid) or \
                                driver.app.geometry(driver.wid) != screen.client:
                            if time.monotonic() > deadline:
                                raise Failure("%s restored: client area at %d,%d, %dx%d, window state %s; its table "
                                              "says %d,%d, %dx%d" % ((screen,) + driver.app.geometry(driver.wid)
                                                                     + (driver.net_wm_state(driver.wid).strip(),)
                                                                     + screen.client))
                            time.sleep(0.05)
                        time.sleep(SETTLE)
                        driver.app.grab(driver.wid).png(os.path.join(args.shots, screen.form + "-restored.png"))
                finally:
                    driver.close()

            x, y, w, h = screen.client
            name = "%s: client area at %d,%d, %dx%d%s" % (screen, x, y, w, h,
                                                          ", maximized, restored to that size" if screen.maximized
                                                          else "")
            report.case(name, visit)


# ---------------------------------------------------------------- part: road

# What the user types into the sheet: Windows-1252 letters beyond ASCII, a
# trailing blank, a platform that is in no list.
SHEET = {
    "Pname": "Widget Wizard",
    "vernum": "2.1",
    "yname": "Ana Müller",
    "Cname": "Kestrel Works",
    "email": "ana@kestrel.example",
    "softcat": "Utilities",
    "fsize": "1024",
    "fdate": "03/15/1999",
    "Combo1": "Linux",
    "filelocat": "http://www.kestrel.example/ww21.zip",
    "Combo2": "Shareware",
    "filelocat2": "ftp://ftp.kestrel.example/ww21.zip",
    "swfee": "$15 ",
    "cwwwpage": "http://www.kestrel.example/",
    "Sysreq": "486, 8 MB RAM",
    "Brief": "Résumé builder – fast",
    "Ldesc": ["Builds a résumé in five minutes.", "Costs € 15, © 1999."],
}

# The road of a typical use: (screen, how the control is found, target).
ROAD = (
    ("Form1", ("button", "Click here to begin!"), "Menu"),
    ("Menu", ("button", "Promoting Your Software"), "Form5"),
    ("Form5", ("button", "Click Here to Continue"), "SoftPromote"),
    ("SoftPromote", ("button", "File Information"), "ProgInfo"),
    ("ProgInfo", "fill", None),
    ("ProgInfo", ("button", "Save File"), "save"),
    ("ProgInfo", ("button", "Return to Main Menu"), "SoftPromote"),
    ("SoftPromote", ("picture", "email"), "email"),
    ("email", ("linkdoc", "email.html"), "open"),
    ("email", ("button", "Exit"), "Form3"),
    ("Form3", ("button", "OK, Thanks!"), "end"),
)


def find_road_control(screen, how):
    kind, key = how
    if kind == "button":
        return screen.by_caption(key)
    if kind == "picture":
        found = [c for c in screen.controls if c.kind == "picture" and c.navigate == key]
    else:
        found = [c for c in screen.controls if c.kind == "linkdoc" and c.document == key]
    return found[0] if len(found) == 1 else None


def describe_how(how):
    kind, key = how
    return {"button": '"%s"', "picture": "the picture that leads to %s", "linkdoc": "the link document %s"}[kind] % key


def road_step_name(i, form, how, target):
    if how == "fill":
        return "step %d, %s: type every field" % (i, form)
    return "step %d, %s: %s%s" % (i, form, describe_how(how),
                                  " -> " + target if target not in ("save", "open", "end") else " (%s)" % target)


def road_step(driver, screen, how, target, args, diz_path, want):
    session = driver.s
    if how == "fill":
        fill_sheet(driver, screen)
        return
    control = find_road_control(screen, how)
    check(control is not None, "%s has no single %s" % (screen, describe_how(how)))
    if target == "save":
        check(control.click.get("run"), "%s is bound to %s, expected the save handler" % (control, control.click))
        driver.click(control)
        wait_file(diz_path, want)
        check(driver.app.windows() == [(driver.wid, screen.caption)],
              "the sheet should stay; now %s" % driver.app.describe_windows())
    elif target == "open":
        doc_path = os.path.join(args.assets, control.document)
        check(os.path.exists(doc_path), "assets/%s does not exist" % control.document)
        opened = len(session.opened())
        driver.click(control, double=True)
        entry = wait_opened(driver, opened, control.document, "double-click on %s" % control)
        with open(entry["copy"], "rb") as f:
            got = f.read()
        with open(doc_path, "rb") as f:
            doc = f.read()
        check(got == doc, "the opener got %d bytes, assets/%s has %d; first difference at byte %d"
              % (len(got), control.document, len(doc), first_difference(got, doc)))
    elif target == "end":
        check(control.ends, "%s is bound to %s, expected the end of the program" % (control, control.click))
        driver.press(control)
    else:
        check(control.navigate == target, "%s leads to %s, the road expects %s"
              % (control, control.navigate or control.click or "nothing", target))
        driver.press(control)


def part_road(args, model, report):
    with Session(wm=True) as session:
        diz_path = os.path.join(session.home, "file_id.diz")
        typed = {f: ("\r\n".join(v) if isinstance(v, list) else v) for f, v in SHEET.items()}
        want = diz.expected(typed)
        session.add_keys("".join(typed.values()))
        driver = None
        name = "start-up"
        try:
            driver = Driver(session, model, args.exe)
            for i, (form, how, target) in enumerate(ROAD, 1):
                name = road_step_name(i, form, how, target)
                screen = model.by_form[form]
                check(driver.screen is screen, "the road should be on %s, it is on %s" % (form, driver.screen))
                if screen.placeholder:
                    raise Skip("%s is still a placeholder (no controls in its table); the road cannot go on" % form)
                road_step(driver, screen, how, target, args, diz_path, want)
                report.passed.append(name)
                print("ok    %s" % name, flush=True)
            name = "after the end"
            with open(diz_path, "rb") as f:
                check(f.read() == want, "~/file_id.diz changed after its save")
            report.passed.append("the description file is unchanged at the end")
        except Skip as e:
            report.skipped.append("road")
            print("SKIP  road, %s: %s" % (name, e), flush=True)
        except Failure as e:
            report.failed.append("road")
            print("FAIL  road, %s: %s" % (name, e), flush=True)
        finally:
            if driver:
                driver.close()


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def fill_sheet(driver, screen):
    for field in diz.FIELDS:
        control = screen.control(field)
        check(control is not None and control.kind in ("textbox", "combobox"),
              "%s has no text box or combo box %s" % (screen, field))
        driver.click(control)
        driver.app.keys("ctrl+a")
        value = SHEET[field]
        if isinstance(value, list):
            check(control.multiline, "%s: %s should take several lines" % (screen, control))
            for n, line in enumerate(value):
                if n:
                    driver.app.keys("Return")
                driver.app.type(line)
        else:
            driver.app.type(value)
    time.sleep(SETTLE)
    check(driver.app.windows() == [(driver.wid, screen.caption)],
          "typing into %s: the sheet should stay; now %s" % (screen, driver.app.describe_windows()))


def wait_file(path, want):
    deadline = time.monotonic() + REACT
    while not os.path.exists(path):
        check(time.monotonic() < deadline, "no ~/file_id.diz was written")
        time.sleep(0.05)
    time.sleep(SETTLE)
    with open(path, "rb") as f:
        got = f.read()
    if got != want:
        at = first_difference(got, want)
        raise Failure("~/file_id.diz differs from the layout at byte %d of %d (expected %d bytes):\n"
                      "  got      %r\n  expected %r" % (at, len(got), len(want), got[max(0, at - 30):at + 30],
                                                        want[max(0, at - 30):at + 30]))


# ---------------------------------------------------------------- part: documents

DOCUMENTS = {"web.html": "Promoting your WWW page", "email.html": "Using Email", "forms.html": "Using Forms",
             "upload.html": "Uploading your Program"}


def read_sites(path):
    """The outside addresses of the program's one table of them."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    string = r'(?:"([^"]*)"|\{\})'
    sites = {}
    for m in re.finditer(r"k(AddMe|RegisterIt)\{%s\s*,\s*%s\s*,\s*%s\s*,\s*%s\s*\}" % ((string,) * 4), text):
        sites[m.group(1)] = {"host": m.group(4), "link": m.group(5)}
    for m in re.finditer(r"kSite([A-L])\{'[A-L]'\s*,\s*%s\s*,\s*%s\s*,\s*%s\s*,\s*%s\s*\}" % ((string,) * 4), text):
        sites[m.group(1)] = {"host": m.group(2), "host2": m.group(3) or "", "link": m.group(4) or "",
                             "email": m.group(5) or ""}
    check(len(sites) == 14, "%s: found %d of the 14 sites" % (path, len(sites)))
    return sites


def expected_links(doc, s):
    web = lambda k, text=None: (s[k]["link"], text or s[k]["host"])  # noqa: E731
    mail = lambda k: ("mailto:" + s[k]["email"], s[k]["email"])  # noqa: E731
    both_c = "%s or %s" % (s["C"]["host"], s["C"]["host2"])
    return {
        "web.html": [web("AddMe"), web("RegisterIt")],
        "email.html": [mail("C"), mail("E"), mail("A"), mail("D")],
        "forms.html": [web("I"), web("C", both_c), web("H"), web("F"), web("J"), web("D"), web("G")],
        "upload.html": [web("K"), web("B"), mail("B"), web("L")],
    }[doc]


class Dom(html.parser.HTMLParser):
    """Title, first heading and links of a serialised DOM, with the elements
    that enclose each."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.title, self.heading, self.links = [], None, None, []
        self._text = None
        self._inner = []

    def handle_starttag(self, tag, attrs):
        if tag in ("br", "meta", "link", "img"):
            return
        self.stack.append(tag)
        if tag == "a":
            self._text = ["a", dict(attrs).get("href"), "", list(self.stack)]
        elif tag == "title" or (tag in ("h1", "h2", "h3") and self.heading is None):
            self._text = [tag, None, "", list(self.stack)]

    def handle_endtag(self, tag):
        if self._text and tag == self._text[0]:
            kind, href, text, stack = self._text
            if kind == "a":
                self.links.append((href, text.strip(), stack))
            elif kind == "title":
                self.title = text.strip()
            else:
                self.heading = (text.strip(), stack, self._inner)
            self._text = None
        if tag in self.stack:
            while self.stack.pop() != tag:
                pass

    def handle_data(self, data):
        if self._text:
            self._text[2] += data
            if self._text[0] in ("h1", "h2", "h3") and data.strip():
                self._inner = list(self.stack)


def chromium(args, *extra):
    exe = shutil.which("chromium")
    check(exe, "Debian's chromium is not installed (./build.sh deps installs it)")
    profile = tempfile.mkdtemp(prefix="tolvex-chromium-")
    try:
        cmd = [exe, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile] + list(extra)
        if os.geteuid() == 0:
            cmd.insert(1, "--no-sandbox")
        env = dict(os.environ, HOME=profile)
        env.pop("DISPLAY", None)
        p = subprocess.run(cmd, capture_output=True, timeout=120, env=env)
        check(p.returncode == 0, "chromium failed (%d): %s" % (p.returncode, p.stderr.decode(errors="replace")[-500:]))
        return p.stdout.decode("utf-8", errors="replace")
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def part_documents(args, model, report):
    present = [d for d in DOCUMENTS if os.path.exists(os.path.join(args.assets, d))]
    for d in DOCUMENTS:
        if d not in present:
            report.skipped.append(d)
            print("SKIP  %s: not yet in assets/" % d, flush=True)
    if not present:
        return
    sites = read_sites(args.sites)
    os.makedirs(args.shots, exist_ok=True)
    for doc in present:
        def render(doc=doc):
            url = "file://" + os.path.abspath(os.path.join(args.assets, doc))
            dom = Dom()
            dom.feed(chromium(args, "--dump-dom", url))
            check(dom.title == DOCUMENTS[doc], "%s: title %r, expected %r" % (doc, dom.title, DOCUMENTS[doc]))
            check(dom.heading is not None, "%s: no heading" % doc)
            text, stack, inner = dom.heading
            check(stack[-1] == "h1" and text == "Halvarne", "%s: first heading %s %r, expected h1 'Halvarne'"
                  % (doc, stack[-1], text))
            check("center" in inner, "%s: the heading 'Halvarne' is not centred (it lies in %s)"
                  % (doc, " > ".join(inner)))
            got = [(href, t) for href, t, _ in dom.links]
            want = expected_links(doc, sites)
            check(got == want, "%s: links %s, expected %s" % (doc, got, want))
            for href, t, stack in dom.links:
                check("center" in stack, "%s: the link %r is not centred (it lies in %s)" % (doc, t, " > ".join(stack)))
            chromium(args, "--screenshot=" + os.path.join(args.shots, "doc-" + doc.replace(".html", ".png")),
                     "--window-size=800,600", url)

        report.case("%s: title %r, heading 'Halvarne' centred, %d links" % (
            doc, DOCUMENTS[doc], len(expected_links(doc, sites))), render)


# ---------------------------------------------------------------- main

PARTS = {"road": part_road, "bindings": part_bindings, "keyboard": part_keyboard, "windows": part_windows,
         "documents": part_documents}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", required=True, help="the built tolvex")
    ap.add_argument("--describe", required=True, help="the describe tool")
    ap.add_argument("--assets", required=True, help="the assets folder (link documents)")
    ap.add_argument("--sites", required=True, help="guide/sites.h, the table of outside addresses")
    ap.add_argument("--shots", required=True, help="folder for the screenshots")
    ap.add_argument("--part", choices=sorted(PARTS), action="append", help="run only this part (repeatable)")
    ap.add_argument("--screen", action="append", help="keyboard and windows: only this screen (repeatable)")
    args = ap.parse_args()
    args.exe, args.describe = os.path.abspath(args.exe), os.path.abspath(args.describe)
    args.assets, args.sites, args.shots = map(os.path.abspath, (args.assets, args.sites, args.shots))
    model = Model(args.describe)
    status = []
    for part in args.part or list(PARTS):
        report = Report(part)
        PARTS[part](args, model, report)
        status.append(report.status())
    return 1 if 1 in status else SKIPPED if SKIPPED in status else 0


if __name__ == "__main__":
    sys.exit(main())
