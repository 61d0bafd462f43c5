"""End-to-end tests of tolvex: the built program under Xvfb, driven from
outside with the mouse and the keys as a user would. Everything the tests
click, type and expect is taken from the screen tables and the sites as the
describe tool prints them.

One marker for each part (python3 -m pytest e2e.py -m PART ...; the options
are in conftest.py):
  road       a typical use, from the title screen to "OK, Thanks!", one case
             a step, with the description file and the opened link document
             compared byte for byte
  bindings   every navigation and end binding, by a click at the middle of
             its control, on a bare X server; one case a binding
  keyboard   per screen: Esc and Alt+letters change nothing and Enter
             presses the first focus ("-keys"); Tab and Shift+Tab go once
             round, then Enter ("-tab")
  windows    per screen under a window manager: place and size of the client
             area, a screenshot; the maximized sheet, maximized and restored
  documents  the link documents rendered in headless Chromium

A run of the program that dies of itself (a status other than 0, a signal)
or writes a sanitizer report fails the case it happened in.
"""

import contextlib
import html.parser
import os
import shutil
import subprocess
import tempfile
import time

import pytest

import diz
from driver import ALT_LETTERS, Driver, SharedRun, check, expect_enter, running, tab_cycle, wait_opened
from screens import binding_key
from xsession import REACT, SETTLE, Failure, Session, run


# ---------------------------------------------------------------- bindings

class Tour(SharedRun):
    """The walk of the bindings cases: one run of the program goes on from
    case to case as long as a way of bindings leads on, and is started
    again after an end binding, a failure, or where no way leads on."""

    def __init__(self, session, model, exe):
        super().__init__()
        self.session, self.model, self.exe = session, model, exe
        self.broken = {}  # binding key: the case whose press of it failed

    def press(self, screen, control):
        key = binding_key(screen, control)
        try:
            if self.driver and self.model.path(self.driver.screen, screen, self.broken) is None:
                self.end_run()
            if self.driver is None:
                self.driver = Driver(self.session, self.model, self.exe)
            way = self.model.path(self.driver.screen, screen, self.broken)
            if way is None:
                check(self.model.path(self.model.start, screen) is None,
                      "not tried: every way from %s to %s passes a binding that failed (%s)"
                      % (self.model.start, screen, ", ".join(sorted(self.broken.values()))))
                raise Failure("no way of bindings leads from %s to %s" % (self.model.start, screen))
            for s, c in way:
                try:
                    self.driver.press(c)
                except Failure as e:
                    self.broken[binding_key(s, c)] = case_name(s, c)
                    raise Failure("on the way to %s, %s: %s" % (screen, case_name(s, c), e)) from None
            try:
                self.driver.press(control)
            except Failure:
                self.broken[key] = case_name(screen, control)
                raise
            if control.ends:
                self.end_run()
            else:
                self.driver.healthy("after %s" % case_name(screen, control))
        except Exception as e:
            self.abandon(e)
            raise
        except BaseException:
            self.close()
            raise


def case_name(screen, control):
    return "%s: %s -> %s" % (screen, control, control.navigate or "end")


@pytest.fixture(scope="session")
def tour(bare_x, model, exe):
    with contextlib.closing(Tour(bare_x, model, exe)) as t:
        yield t


@pytest.mark.bindings
def test_bindings(tour, binding):
    """Every navigation and end binding, each by a real click, reached by the
    shortest way from where the previous case left the program."""
    tour.press(*binding)


# ---------------------------------------------------------------- keyboard

@pytest.mark.keyboard
def test_keyboard(desktop, model, exe, screen, keys):
    first = screen.first_focus()
    with running(desktop, model, exe) as driver:
        driver.go(screen)
        driver.app.park_pointer()
        if keys == "keys":
            # Esc and Alt+letters change nothing, Enter presses the first focus.
            before = driver.shots()
            driver.app.keys("Escape", *ALT_LETTERS)
            driver.unchanged(before, "Esc and Alt+a to Alt+z on %s" % screen)
        else:
            # Tab and Shift+Tab go once round the tab order, then Enter
            # presses the first focus.
            order = screen.tab_order()
            if order:
                tab_cycle(driver, order, forward=True)
                tab_cycle(driver, order, forward=False)
            else:
                before = driver.shots()
                driver.app.keys("Tab", "shift+Tab")
                driver.unchanged(before, "Tab on %s, where no control takes the focus" % screen)
        expect_enter(driver, first)


# ---------------------------------------------------------------- windows

@pytest.mark.windows
def test_windows(desktop, model, exe, shots, screen):
    """The screen under openbox: its client area where and as large as its
    table says (a maximized screen filling the work area, and at its stored
    size once restored), and a screenshot of it."""
    shot = os.path.join(shots, screen.form + ".png")
    restored = os.path.join(shots, screen.form + "-restored.png")
    for path in (shot, restored):  # no picture of an earlier run stays behind
        if os.path.exists(path):
            os.remove(path)
    with running(desktop, model, exe) as driver:
        driver.go(screen)  # checks the place on arrival
        driver.app.park_pointer()
        time.sleep(SETTLE)
        driver.app.grab(driver.wid).png(shot)
        if screen.maximized:
            run(["wmctrl", "-i", "-r", str(driver.wid), "-b", "remove,maximized_vert,maximized_horz"], desktop.env)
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
            driver.app.grab(driver.wid).png(restored)


# ---------------------------------------------------------------- road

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


def road_cases():
    """The road's steps as cases: the start, each step of ROAD, and a last
    look at the description file after the end."""
    cases = [pytest.param("Form1", "start", None, id="0-start")]
    for i, (form, how, target) in enumerate(ROAD, 1):
        cases.append(pytest.param(form, how, target, id="%d-%s-%s" % (i, form, "fill" if how == "fill" else target)))
    cases.append(pytest.param(None, "after", None, id="%d-file-unchanged" % (len(ROAD) + 1)))
    return cases


class Road(SharedRun):
    """The road's one run of the program and its session, from step to
    step; a step after one that failed fails too."""

    def __init__(self, exe, model, documents):
        super().__init__()
        self.exe, self.model, self.documents = exe, model, documents
        self.session = Session(wm=True)
        self.diz_path = os.path.join(self.session.home, "file_id.diz")
        typed = {f: ("\r\n".join(v) if isinstance(v, list) else v) for f, v in SHEET.items()}
        self.want = diz.expected(typed)
        self.broken = None
        try:
            self.session.add_keys("".join(typed.values()))
        except BaseException:
            self.session.close()
            raise

    def step(self, name, form, how, target):
        check(self.broken is None, "the road broke at step %s" % self.broken)
        try:
            if how == "start":
                self.driver = Driver(self.session, self.model, self.exe)
                check(self.driver.screen is self.model.by_form[form], "the program starts on %s, expected %s"
                      % (self.driver.screen, form))
            elif how == "after":
                with open(self.diz_path, "rb") as f:
                    check(f.read() == self.want, "~/file_id.diz changed after its save")
            else:
                screen = self.model.by_form[form]
                check(self.driver.screen is screen, "the road should be on %s, it is on %s" % (form, self.driver.screen))
                road_step(self.driver, screen, how, target, self.documents, self.diz_path, self.want)
                if target == "end":
                    self.end_run()
                else:
                    self.driver.healthy("the road after step %s" % name)
        except Exception as e:
            self.broken = name
            self.abandon(e)
            raise
        except BaseException:
            self.broken = name
            self.close()
            raise

    def close(self):
        super().close()
        self.session.close()


@pytest.fixture(scope="session")
def road(exe, model, documents):
    with contextlib.closing(Road(exe, model, documents)) as r:
        yield r


@pytest.mark.road
@pytest.mark.parametrize(("form", "how", "target"), road_cases())
def test_road(request, road, form, how, target):
    road.step(request.node.callspec.id, form, how, target)


def road_step(driver, screen, how, target, documents, diz_path, want):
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
        doc_path = os.path.join(documents, control.document)
        check(os.path.exists(doc_path), "%s does not exist" % doc_path)
        opened = len(session.opened())
        driver.click(control, double=True)
        entry = wait_opened(driver, opened, control.document, "double-click on %s" % control)
        with open(entry["copy"], "rb") as f:
            got = f.read()
        with open(doc_path, "rb") as f:
            doc = f.read()
        check(got == doc, "the opener got %d bytes, %s has %d; first difference at byte %d"
              % (len(got), doc_path, len(doc), first_difference(got, doc)))
    elif target == "end":
        check(control.ends, "%s is bound to %s, expected the end of the program" % (control, control.click))
        driver.press(control)
    else:
        check(control.navigate == target, "%s leads to %s, the road expects %s"
              % (control, control.navigate or control.click or "nothing", target))
        driver.press(control)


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


# ---------------------------------------------------------------- documents

DOCUMENTS = {"web.html": "Promoting your WWW page", "email.html": "Using Email", "forms.html": "Using Forms",
             "upload.html": "Uploading your Program"}




def flat_sites(sites):
    """The sites by key: the two services by their names, the download sites
    by letter; each with host and link (and host2, email)."""
    out = {k: {"host": v["host"], "link": v["home"]} for k, v in sites["services"].items()}
    out.update(sites["downloads"])
    return out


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


def chromium(*extra):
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


@pytest.mark.documents
@pytest.mark.parametrize("doc", sorted(DOCUMENTS))
def test_documents(model, documents, shots, doc):
    """Title, heading 'Halvarne' centred, every link with its address and
    text, centred; a screenshot."""
    path = os.path.join(documents, doc)
    check(os.path.exists(path), "%s does not exist" % path)
    url = "file://" + path
    dom = Dom()
    dom.feed(chromium("--dump-dom", url))
    check(dom.title == DOCUMENTS[doc], "%s: title %r, expected %r" % (doc, dom.title, DOCUMENTS[doc]))
    check(dom.heading is not None, "%s: no heading" % doc)
    text, stack, inner = dom.heading
    check(stack[-1] == "h1" and text == "Halvarne", "%s: first heading %s %r, expected h1 'Halvarne'"
          % (doc, stack[-1], text))
    check("center" in inner, "%s: the heading 'Halvarne' is not centred (it lies in %s)" % (doc, " > ".join(inner)))
    got = [(href, t) for href, t, _ in dom.links]
    want = expected_links(doc, flat_sites(model.sites))
    check(got == want, "%s: links %s, expected %s" % (doc, got, want))
    for href, t, stack in dom.links:
        check("center" in stack, "%s: the link %r is not centred (it lies in %s)" % (doc, t, " > ".join(stack)))
    chromium("--screenshot=" + os.path.join(shots, "doc-" + doc.replace(".html", ".png")), "--window-size=800,600", url)
