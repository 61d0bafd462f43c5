"""tolvex started without a display it can use: one line on stderr naming
what is missing and exit status 1, never Qt's abort; and started where it
needs no display, or with one it may use: it runs.

TOLVEX_EXE names the built program."""

import json
import os
import secrets
import signal
import subprocess
import tempfile
import time

import pytest

EXE = os.environ.get("TOLVEX_EXE", "")
DESCRIBE = os.environ.get("TOLVEX_DESCRIBE", "")
# The program is up once it has run this long without ending; a refusal
# comes before Qt is even loaded.
RUNNING = 2.0


def program():
    assert os.access(EXE, os.X_OK), "TOLVEX_EXE=%r is not the built program" % EXE
    return EXE


def unused_display():
    """A display number no server holds."""
    for n in range(4000, 5000):
        if not any(os.path.exists(p % n) for p in ("/tmp/.X11-unix/X%d", "/tmp/.X%d-lock")):
            return ":%d" % n
    raise AssertionError("every display from :4000 to :4999 is taken")


def base_env(home, **extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "WAYLAND", "XDG_SESSION", "DBUS_")) and k not in ("DISPLAY", "XAUTHORITY")}
    env.update(HOME=home, XAUTHORITY=os.path.join(home, "no-cookies"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.update(extra)
    return env


class Xvfb:
    """A private X server that lets in only clients holding its cookie."""

    def __init__(self, tmp):
        cookie = secrets.token_hex(16)
        server_auth = os.path.join(tmp, "server-auth")
        subprocess.run(["xauth", "-q", "-f", server_auth, "add", ":0", "MIT-MAGIC-COOKIE-1", cookie], check=True)
        rfd, wfd = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-auth", server_auth, "-nolisten", "tcp",
                                      "-screen", "0", "1024x768x24"],
                                     pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(wfd)
        with os.fdopen(rfd, "rb") as f:
            number = f.readline().strip().decode()
        assert number, "Xvfb gave no display number"
        self.display = ":" + number
        self.cookies = os.path.join(tmp, "client-auth")
        subprocess.run(["xauth", "-q", "-f", self.cookies, "add", self.display, "MIT-MAGIC-COOKIE-1", cookie],
                       check=True)

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)


@pytest.fixture(scope="module")
def xvfb():
    with tempfile.TemporaryDirectory(prefix="tolvex-nodisplay-x-") as tmp:
        server = Xvfb(tmp)
        try:
            yield server
        finally:
            server.close()


@pytest.fixture
def home():
    with tempfile.TemporaryDirectory(prefix="tolvex-nodisplay-") as h:
        yield h


DISPLAY_NOBODY_HOLDS = unused_display()

# (name, given the server: the environment and the one line the program
# must print)
REFUSALS = [
    ("no display at all", lambda x: (
        {}, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set")),
    ("xcb asked for, only Wayland there", lambda x: (
        {"QT_QPA_PLATFORM": "xcb", "WAYLAND_DISPLAY": "wayland-0"}, "no display: DISPLAY is not set (platform xcb)")),
    ("Wayland asked for, only X there", lambda x: (
        {"QT_QPA_PLATFORM": "wayland", "DISPLAY": x.display, "XAUTHORITY": x.cookies},
        "no display: WAYLAND_DISPLAY is not set (platform wayland)")),
    ("a display nobody holds", lambda x: (
        {"DISPLAY": DISPLAY_NOBODY_HOLDS}, "cannot reach the X server at " + DISPLAY_NOBODY_HOLDS)),
    ("a display nobody holds, xcb asked for", lambda x: (
        {"DISPLAY": DISPLAY_NOBODY_HOLDS, "QT_QPA_PLATFORM": "xcb"},
        "cannot reach the X server at " + DISPLAY_NOBODY_HOLDS)),
    ("-display naming one nobody holds", lambda x: (
        {"DISPLAY": x.display, "XAUTHORITY": x.cookies, "ARGS": ["-display", DISPLAY_NOBODY_HOLDS]},
        "cannot reach the X server at " + DISPLAY_NOBODY_HOLDS)),
    ("not a display name", lambda x: (
        {"DISPLAY": "nonsense"}, "cannot reach the X server at nonsense: not a display name")),
    ("a screen the server lacks", lambda x: (
        {"DISPLAY": x.display + ".3", "XAUTHORITY": x.cookies},
        "cannot reach the X server at %s.3: the server has no such screen" % x.display)),
    ("no cookie for the server", lambda x: (
        {"DISPLAY": x.display}, "cannot reach the X server at %s: Authorization required, "
                                "but no authorization protocol specified" % x.display)),
]


@pytest.mark.parametrize("case", [r[1] for r in REFUSALS], ids=[r[0] for r in REFUSALS])
def test_refused_with_one_line(xvfb, home, case):
    env, line = case(xvfb)
    args = env.pop("ARGS", [])
    p = subprocess.run([program()] + args, env=base_env(home, **env), cwd=home, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=60)
    err = p.stderr.decode(errors="replace")
    assert (p.returncode, err, p.stdout) == (1, "tolvex: %s\n" % line, b""), \
        "with %s %s: status %d, stderr %r" % (env, args, p.returncode, err)


def runs(args, env, home):
    """Starts the program; gives it RUNNING seconds; returns the process,
    still running, or fails with what it said."""
    p = subprocess.Popen(args, env=env, cwd=home, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        p.wait(RUNNING)
    except subprocess.TimeoutExpired:
        return p
    out = p.stdout.read().decode(errors="replace")
    raise AssertionError("%s ended with status %d: %s" % (args, p.returncode, out))


def stop(p):
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    p.stdout.close()


# A platform that needs no display is not held back by the missing one.
NO_DISPLAY_NEEDED = [
    ("QT_QPA_PLATFORM=offscreen", [], {"QT_QPA_PLATFORM": "offscreen"}),
    ("-platform offscreen beside a dead DISPLAY", ["-platform", "offscreen"], {"DISPLAY": DISPLAY_NOBODY_HOLDS}),
    ("xcb or else offscreen", [], {"QT_QPA_PLATFORM": "xcb;offscreen"}),
]


@pytest.mark.parametrize("args, env", [r[1:] for r in NO_DISPLAY_NEEDED], ids=[r[0] for r in NO_DISPLAY_NEEDED])
def test_runs_without_display_where_none_is_needed(home, args, env):
    stop(runs([program()] + args, base_env(home, **env), home))


def visible_window(p, env, display):
    """The id of the program's first visible window, waited for."""
    deadline = time.monotonic() + 30
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)], env=env,
                               capture_output=True)
        if found.stdout.split():
            return found.stdout.split()[0].decode()
        assert p.poll() is None, "the program ended with status %d" % p.returncode
        assert time.monotonic() < deadline, "no window of the program became visible on %s" % display
        time.sleep(0.1)


def test_opens_its_window_on_a_server_that_lets_it_in(xvfb, home):
    env = base_env(home, DISPLAY=xvfb.display, XAUTHORITY=xvfb.cookies, QT_QPA_PLATFORM="xcb")
    p = runs([program()], env, home)
    try:
        visible_window(p, env, xvfb.display)
    finally:
        stop(p)


def test_wayland_session_runs_on_its_x_server_at_the_stored_place(xvfb, home):
    # No platform chosen, a Wayland session (whose compositor is not there)
    # and its X server: the program takes X11, where windows stand where the
    # program puts them: the title screen's client area where its table says.
    assert os.access(DESCRIBE, os.X_OK), "TOLVEX_DESCRIBE=%r is not the describe tool" % DESCRIBE
    client = json.loads(subprocess.run([DESCRIBE], capture_output=True, check=True).stdout)[0]["client"]
    env = base_env(home, DISPLAY=xvfb.display, XAUTHORITY=xvfb.cookies, WAYLAND_DISPLAY="wayland-nobody",
                   XDG_SESSION_TYPE="wayland")
    p = runs([program()], env, home)
    try:
        wid = visible_window(p, env, xvfb.display)
        info = subprocess.run(["xwininfo", "-id", wid], env=env, capture_output=True, text=True, check=True).stdout
        place = {k: int(v) for k, v in (line.strip().split(":", 1) for line in info.splitlines()
                                          if line.strip().startswith(("Absolute upper-left X", "Absolute upper-left Y")))}
        assert (place["Absolute upper-left X"], place["Absolute upper-left Y"]) == (client["x"], client["y"]), info
    finally:
        stop(p)
