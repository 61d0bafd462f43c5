"""A private X display for one run of the program, and a driver that works
it from outside as a user would: xdotool for the mouse and the keys,
xwininfo and xprop for what the windows are, xwd for what they show.

Each Session has its own Xvfb (a free display number found by -displayfd),
optionally openbox as the window manager, a fresh temporary HOME and
XDG_RUNTIME_DIR, and a stand-in for the desktop's opener (xdg-open) first on
PATH, which records every file the program hands to the desktop.
"""

import ctypes
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

SCREEN_W, SCREEN_H = 1280, 1024

# How long the program may take to react to one input. Generous, since CTest
# runs many suites at once.
REACT = float(os.environ.get("TOLVEX_E2E_REACT", "10"))
# How long to wait before concluding that an input changed nothing.
SETTLE = 0.5


def _die_with_parent():
    """Run in the child before exec: the child gets SIGTERM when this suite
    ends, however it ends (a CTest time-out kills it outright)."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class Failure(AssertionError):
    """A check of the end-to-end suite failed."""


# What a sanitizer writes when it finds a fault (the sanitized program exits
# with a status other than 0 after it, too).
SANITIZER_REPORT = re.compile(r"^(==\d+==\s*)?(ERROR|WARNING): \w*Sanitizer|^SUMMARY: \w*Sanitizer|: runtime error: ", re.M)


OPENER = r'''#!/usr/bin/python3
# Stand-in for the desktop's opener: records what it was given and keeps a
# copy of the file, since the program may remove its own copy afterwards.
import json, os, shutil, sys, urllib.parse
record = {RECORD!r}
arg = sys.argv[1] if len(sys.argv) > 1 else ""
path = urllib.parse.unquote(urllib.parse.urlsplit(arg).path) if arg.startswith("file:") else arg
entry = {{"argv": sys.argv[1:], "path": path, "copy": None}}
if os.path.isfile(path):
    n = len(os.listdir(record))
    entry["copy"] = os.path.join(record, "%03d-%s" % (n, os.path.basename(path)))
    shutil.copyfile(path, entry["copy"])
with open(os.path.join(record, "..", "opener.log"), "a", encoding="utf-8") as log:
    log.write(json.dumps(entry) + "\n")
'''


def run(args, env, check=True, timeout=30):
    p = subprocess.run(args, env=env, capture_output=True, timeout=timeout)
    if check and p.returncode != 0:
        raise Failure("%s failed (%d): %s" % (" ".join(args), p.returncode, p.stderr.decode(errors="replace").strip()))
    return p


class Session:
    """Xvfb (+ openbox), a temporary home and the opener stand-in."""

    def __init__(self, wm=False):
        self.wm = wm
        self.tmp = tempfile.mkdtemp(prefix="tolvex-e2e-")
        self.home = os.path.join(self.tmp, "home")
        self.runtime = os.path.join(self.tmp, "run")
        self.bin = os.path.join(self.tmp, "bin")
        self.record = os.path.join(self.tmp, "opened")
        for d in (self.home, self.bin, self.record):
            os.makedirs(d)
        os.makedirs(self.runtime, mode=0o700)
        os.chmod(self.runtime, 0o700)
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w", encoding="utf-8") as f:
            f.write(OPENER.format(RECORD=self.record))
        os.chmod(opener, 0o755)
        self.xvfb = None
        self.openbox = None
        try:
            self._start_x()
        except BaseException:
            self.close()
            raise

    def _start_x(self):
        rfd, wfd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(wfd), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(wfd,), preexec_fn=_die_with_parent, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.tmp, "xvfb.log"), "wb"))
        os.close(wfd)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                raise Failure("Xvfb did not start (see %s/xvfb.log)" % self.tmp)
            chunk = os.read(rfd, 16)
            if not chunk:
                raise Failure("Xvfb closed -displayfd without a display number")
            number += chunk
        os.close(rfd)
        self.display = ":" + number.decode().strip()

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "WAYLAND", "DBUS_", "GTK_", "DESKTOP_", "SESSION_"))
               and k not in ("BROWSER", "DISPLAY", "XAUTHORITY", "HOME", "PATH")}
        env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "PATH": self.bin + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        })
        self.env = env
        if self.wm:
            self.openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env, preexec_fn=_die_with_parent,
                                            stdout=subprocess.DEVNULL,
                                            stderr=open(os.path.join(self.tmp, "openbox.log"), "wb"))
            deadline = time.monotonic() + 30
            while b"window id" not in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env, check=False).stdout:
                if time.monotonic() > deadline or self.openbox.poll() is not None:
                    raise Failure("openbox did not start")
                time.sleep(0.05)

    def add_keys(self, text):
        """Puts every character of text beyond ASCII on a key of its own in
        the keyboard map, so that xdotool types it with that key instead of
        remapping a key for a moment (which the program may not see in time).
        Call it before the program starts."""
        wanted = sorted({ch for ch in text if ord(ch) > 0x7E})
        if not wanted:
            return
        keymap = run(["xmodmap", "-pke"], self.env).stdout.decode()
        free = [int(m.group(1)) for m in re.finditer(r"^keycode\s+(\d+)\s*=\s*$", keymap, re.M)]
        if len(free) < len(wanted):
            raise Failure("the keyboard map has %d free keys, %d are needed" % (len(free), len(wanted)))
        args = ["xmodmap"]
        for code, ch in zip(free, wanted):
            cp = ord(ch)
            args += ["-e", "keycode %d = 0x%x" % (code, cp if cp < 0x100 else 0x01000000 | cp)]
        run(args, self.env)

    def opened(self):
        """What the opener stand-in was given so far: a list of entries."""
        log = os.path.join(self.tmp, "opener.log")
        if not os.path.exists(log):
            return []
        with open(log, encoding="utf-8") as f:
            return [json.loads(line) for line in f if line.strip()]

    def close(self):
        for p in (self.openbox, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def intersect(a, b):
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (x0, y0, x1 - x0, y1 - y0) if x1 > x0 and y1 > y0 else None


class Image:
    """One screenshot of a window's client area (xwd), 32 bits a pixel."""

    def __init__(self, data):
        h = struct.unpack(">25I", data[:100])
        header_size, depth, self.w, self.h = h[0], h[3], h[4], h[5]
        byte_order, bpp, self.bpl, ncolors = h[7], h[11], h[12], h[19]
        if bpp != 32 or depth != 24 or byte_order != 0:
            raise Failure("unexpected xwd image: depth %d, %d bits a pixel, byte order %d" % (depth, bpp, byte_order))
        start = header_size + ncolors * 12
        self.px = data[start:start + self.bpl * self.h]

    def row(self, y, x0=0, x1=None):
        x1 = self.w if x1 is None else x1
        return self.px[y * self.bpl + 4 * x0:y * self.bpl + 4 * x1]

    def rgb(self, x, y):
        o = y * self.bpl + 4 * x
        b, g, r = self.px[o], self.px[o + 1], self.px[o + 2]
        return r, g, b

    def changed_pixels(self, other):
        """Pixels (x, y) that differ from other (of the same size)."""
        if (self.w, self.h) != (other.w, other.h):
            raise Failure("window size changed from %dx%d to %dx%d" % (other.w, other.h, self.w, self.h))
        out = []
        for y in range(self.h):
            a, b = self.row(y), other.row(y)
            if a != b:
                out.extend((x, y) for x in range(self.w) if a[4 * x:4 * x + 3] != b[4 * x:4 * x + 3])
        return out

    def png(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            row = self.row(y)
            for x in range(self.w):
                raw += bytes((row[4 * x + 2], row[4 * x + 1], row[4 * x]))

        def chunk(tag, body):
            c = tag + body
            return struct.pack(">I", len(body)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


class App:
    """One run of the program under a Session; its output (stdout and
    stderr) goes to a log of its own."""

    runs = 0

    def __init__(self, session, exe):
        self.s = session
        App.runs += 1
        self.log_path = os.path.join(session.tmp, "tolvex-%03d.log" % App.runs)
        with open(self.log_path, "wb") as log:
            self.proc = subprocess.Popen([exe], env=session.env, cwd=session.home, stdin=subprocess.DEVNULL,
                                         preexec_fn=_die_with_parent, stdout=log, stderr=subprocess.STDOUT)

    # ------------------------------------------------------------ processes
    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=REACT):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        """Ends the run if it still goes on. Returns what went wrong with it,
        or None: it ended by itself with a status other than 0, or it wrote
        a sanitizer report."""
        ended = self.proc.poll() is not None
        if not ended:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        trouble = []
        if ended and self.proc.returncode != 0:
            trouble.append(self.status_text())
        if self.sanitizer_report():
            trouble.append("the program wrote a sanitizer report")
        return "; ".join(trouble) + ":\n" + self.log() if trouble else None

    def status_text(self):
        rc = self.proc.poll()
        if rc is None:
            return "the program still runs"
        return "the program was killed by signal %d" % -rc if rc < 0 else "the program ended with status %d" % rc

    def sanitizer_report(self):
        return bool(SANITIZER_REPORT.search(self.log()))

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read().strip()

    # ------------------------------------------------------------ windows
    def x(self, *args, check=True):
        return run(list(args), self.s.env, check=check)

    def windows(self):
        """The program's visible top-level windows: [(id, caption)]."""
        p = self.x("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), check=False)
        out = []
        for wid in p.stdout.split():
            name = self.x("xdotool", "getwindowname", wid, check=False)
            if name.returncode == 0:
                out.append((int(wid), name.stdout.decode("utf-8", errors="replace").rstrip("\n")))
        return out

    def geometry(self, wid):
        """Absolute upper-left corner and size of a window's client area."""
        text = self.x("xwininfo", "-id", str(wid)).stdout.decode()

        def field(label):
            m = re.search(r"^\s*%s:\s*(-?\d+)" % re.escape(label), text, re.M)
            if not m:
                raise Failure("xwininfo gave no %r for window %d" % (label, wid))
            return int(m.group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def prop(self, wid, name):
        return self.x("xprop", "-id", str(wid), name, check=False).stdout.decode(errors="replace")

    def describe_windows(self):
        wins = self.windows()
        if not wins:
            return "no window visible" + ("" if self.alive() else " (program ended with %s)" % self.proc.returncode)
        return ", ".join("%r at %s" % (c, self.geometry(w)) for w, c in wins)

    def wait_for(self, predicate, what, timeout=REACT):
        deadline = time.monotonic() + timeout
        while True:
            wins = self.windows()
            got = predicate(wins)
            if got:
                return got
            if not self.alive():
                raise Failure("%s, but %s%s" % (what, self.status_text(), (":\n" + self.log()) if self.log() else ""))
            if time.monotonic() > deadline:
                raise Failure("%s, but after %.0f s: %s" % (what, timeout, self.describe_windows()))
            time.sleep(0.05)

    def wait_window(self, caption, what):
        """Waits until exactly one window, captioned caption, is visible."""
        return self.wait_for(lambda wins: len(wins) == 1 and wins[0][1] == caption and wins[0][0], what)

    def grab(self, wid):
        return Image(self.x("xwd", "-id", str(wid), "-silent").stdout)

    # ------------------------------------------------------------ input
    def click_at(self, x, y, double=False):
        args = ["xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "click"]
        if double:
            args += ["--repeat", "2", "--delay", "80"]
        self.x(*args, "1")

    def keys(self, *keys):
        self.x("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "30", text)

    def park_pointer(self):
        """Moves the pointer where no window of the program lies."""
        self.x("xdotool", "mousemove", str(SCREEN_W - 1), str(SCREEN_H - 1))
