"""The screen tables and the outside sites as the describe tool prints them,
and what follows from them for a driver: the bindings, the shortest ways
between screens, the tab order and where on the screen a control can be
clicked."""

import collections
import json
import subprocess

FOCUSABLE = ("button", "textbox", "combobox", "linkdoc")


class Control:
    def __init__(self, d, order):
        self.id = d["id"]  # "Name", or "Name(index)" in a control array
        self.name = d["name"]
        self.index = d["index"]
        self.kind = d["kind"]
        r = d["rect"]
        self.rect = (r["x"], r["y"], r["w"], r["h"])
        self.frame = d["frame"]
        self.caption = d["caption"]
        self.tab = d["tabIndex"]
        self.multiline = d["multiLine"]
        self.document = d["document"]
        self.click = d["click"]
        self.order = order  # place in the stacking order, 0 = top-most

    @property
    def focusable(self):
        return self.kind in FOCUSABLE

    @property
    def navigate(self):
        return self.click.get("navigate")

    @property
    def ends(self):
        return bool(self.click.get("end"))

    @property
    def key(self):
        return self.name, self.index

    def __str__(self):
        return "%s %s%s" % (self.kind, self.id, ' "%s"' % self.caption if self.caption and self.kind != "textbox" else "")


class Screen:
    def __init__(self, d):
        self.form = d["form"]
        self.caption = d["caption"]
        c = d["client"]
        self.client = (c["x"], c["y"], c["w"], c["h"])
        self.maximized = d["maximized"]
        self.controls = [Control(c, i) for i, c in enumerate(d["controls"])]

    def control(self, name, index=-1):
        for c in self.controls:
            if c.name == name and c.index == index:
                return c
        return None

    def by_caption(self, caption, kind="button"):
        found = [c for c in self.controls if c.kind == kind and c.caption == caption]
        return found[0] if len(found) == 1 else None

    def tab_order(self):
        return sorted((c for c in self.controls if c.focusable), key=lambda c: c.tab)  # stable: ties keep list order

    def first_focus(self):
        order = self.tab_order()
        return order[0] if order else None

    def visible_rect(self, control, client_size):
        """The part of a control that shows in a client area of that size:
        cut off at the client area's edges and at its frame's."""
        from xsession import intersect
        r = intersect(control.rect, (0, 0) + tuple(client_size))
        if r and control.frame:
            frame = self.control(control.frame)
            r = intersect(r, frame.rect) if frame else None
        return r

    def top_control_at(self, x, y, client_size):
        """The control the user sees at a point of the client area: the
        top-most one there, or a control inside it where it is a frame."""
        def inside(c):
            r = self.visible_rect(c, client_size)
            return r and r[0] <= x < r[0] + r[2] and r[1] <= y < r[1] + r[3]

        for c in self.controls:  # top-most first
            if inside(c):
                if c.kind == "frame":
                    return next((k for k in self.controls if k.frame == c.name and inside(k)), c)
                return c
        return None

    def __str__(self):
        return self.form


def describe(describe_exe, *args):
    return json.loads(subprocess.run([describe_exe, *args], capture_output=True, check=True).stdout)


class Model:
    def __init__(self, describe_exe):
        self.screens = [Screen(d) for d in describe(describe_exe)]
        self.by_form = {s.form: s for s in self.screens}
        self.sites = describe(describe_exe, "--sites")

    @property
    def start(self):
        return self.screens[0]

    def bindings(self):
        """Every navigation and end binding: [(screen, control)]."""
        return [(s, c) for s in self.screens for c in s.controls if c.navigate or c.ends]

    def path(self, source, target, avoid=()):
        """Shortest list of navigation bindings [(screen, control)] that leads
        from source to target, or None. Bindings in avoid are not used."""
        prev = {source.form: None}
        queue = collections.deque([source.form])
        while queue:
            form = queue.popleft()
            if form == target.form:
                steps = []
                while prev[form]:
                    s, c = prev[form]
                    steps.append((s, c))
                    form = s.form
                return steps[::-1]
            for c in self.by_form[form].controls:
                t = c.navigate
                if t and t in self.by_form and t not in prev and binding_key(self.by_form[form], c) not in avoid:
                    prev[t] = (self.by_form[form], c)
                    queue.append(t)
        return None

    def tour(self):
        """Every binding once, in the order of one walk that presses them all:
        from the visible screen always on to the nearest binding not pressed
        yet, pressing the bindings on the way, and from the start again when
        the program ended or no way leads on. Bindings no way leads to come
        last."""
        pending = {binding_key(s, c): (s, c) for s, c in self.bindings()}
        order = []
        screen = self.start
        while pending:
            best = None
            for key, (s, c) in sorted(pending.items()):
                way = self.path(screen, s)
                if way is not None and (best is None or len(way) < len(best)):
                    best = way + [(s, c)]
            if best is None:
                if screen is self.start:
                    break
                screen = self.start
                continue
            for s, c in best:
                if binding_key(s, c) in pending:
                    order.append(pending.pop(binding_key(s, c)))
            last = best[-1][1]
            screen = self.start if last.ends else self.by_form.get(last.navigate, self.start)
        return order + [pending[k] for k in sorted(pending)]


def binding_key(screen, control):
    return (screen.form,) + control.key
