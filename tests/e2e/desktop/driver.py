"""The program as the user meets it, driven from outside: which screen
shows, where its controls are, what a click or a key does; and the checks
that the keyboard cases share."""

import contextlib
import os
import re
import time

from xsession import REACT, SETTLE, App, Failure, run


def check(cond, message):
    if not cond:
        raise Failure(message)


@contextlib.contextmanager
def running(session, model, exe):
    """One run of the program for one case, started on its first screen. A
    run that died of itself or wrote a sanitizer report fails the case."""
    driver = Driver(session, model, exe)
    try:
        yield driver
    except Exception as e:
        driver.close_after(e)
        raise
    except BaseException:
        driver.close()
        raise
    driver.finish()


class SharedRun:
    """A run of the program that goes on from case to case (the road, the
    bindings' walk)."""

    def __init__(self):
        self.driver = None

    def end_run(self):
        """Ends the run where the case expects it to end (see finish)."""
        driver, self.driver = self.driver, None
        driver.finish()

    def abandon(self, error):
        """Ends the run after a case failed with error (see close_after)."""
        driver, self.driver = self.driver, None
        if driver:
            driver.close_after(error)

    def close(self):
        if self.driver:
            self.driver.close()
            self.driver = None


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
        """Ends the program. Returns what went wrong with the run itself, or
        None (see App.close)."""
        return self.app.close()

    def close_after(self, error):
        """Ends the program after a case failed with error. When the program
        died of itself or wrote a sanitizer report, that is the failure,
        caused by the error it was seen through."""
        trouble = self.close()
        if trouble:
            raise Failure(trouble) from error

    def finish(self):
        """Ends the program and fails when it died of itself (a status other
        than 0, a signal) or wrote a sanitizer report."""
        trouble = self.app.close()
        check(trouble is None, trouble)

    def healthy(self, what):
        """Fails when the program that should go on has died or has written
        a sanitizer report."""
        if not self.app.alive():
            raise Failure("%s: %s:\n%s" % (what, self.app.status_text(), self.app.log()))
        if self.app.sanitizer_report():
            raise Failure("%s: the program wrote a sanitizer report:\n%s" % (what, self.app.log()))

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
            check(status == 0, "%s: %s, expected status 0:\n%s" % (what, self.app.status_text(), self.app.log()))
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
        check(steps is not None, "no way of bindings leads from %s to %s" % (self.screen, target))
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
        self.healthy(what)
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


def names(controls):
    return ", ".join(sorted(str(c) if c else "the background" for c in controls)) or "nothing"


def workarea(app):
    text = run(["xprop", "-root", "_NET_WORKAREA"], app.s.env).stdout.decode()
    nums = [int(n) for n in re.findall(r"\d+", text.split("=", 1)[1])]
    return tuple(nums[:4])


def frame_extents(app, wid):
    text = app.prop(wid, "_NET_FRAME_EXTENTS")
    check("=" in text, "the window manager gave window %d no frame extents" % wid)
    return tuple(int(n) for n in re.findall(r"\d+", text.split("=", 1)[1]))[:4]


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
