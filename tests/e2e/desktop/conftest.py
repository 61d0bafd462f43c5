"""Options and shared fixtures of the end-to-end suite: the built program
and the describe tool, the X sessions the cases run in, and the cases that
come from the screen tables (each screen, each binding)."""

import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from screens import Model  # noqa: E402
from xsession import Session  # noqa: E402

_MODEL = pytest.StashKey()


def pytest_addoption(parser):
    group = parser.getgroup("tolvex")
    group.addoption("--exe", required=True, help="the built tolvex")
    group.addoption("--describe", required=True, help="the describe tool (screen tables and sites as JSON)")
    group.addoption("--documents", required=True, help="the folder of the link documents")
    group.addoption("--shots", required=True, help="folder for the screenshots")


def model_of(config):
    if _MODEL not in config.stash:
        config.stash[_MODEL] = Model(os.path.abspath(config.getoption("--describe")))
    return config.stash[_MODEL]


def pytest_generate_tests(metafunc):
    model = model_of(metafunc.config)
    if "binding" in metafunc.fixturenames:
        metafunc.parametrize("binding", model.tour(), ids=lambda b: "%s-%s" % (b[0].form, b[1].id))
    if "screen" in metafunc.fixturenames:
        if "keys" in metafunc.fixturenames:
            cases = [(s, k) for s in model.screens for k in ("keys", "tab")]
            metafunc.parametrize(("screen", "keys"), cases, ids=["%s-%s" % (s.form, k) for s, k in cases])
        else:
            metafunc.parametrize("screen", model.screens, ids=lambda s: s.form)


@pytest.fixture(scope="session")
def model(request):
    return model_of(request.config)


@pytest.fixture(scope="session")
def exe(request):
    return os.path.abspath(request.config.getoption("--exe"))


@pytest.fixture(scope="session")
def documents(request):
    return os.path.abspath(request.config.getoption("--documents"))


@pytest.fixture(scope="session")
def shots(request):
    path = os.path.abspath(request.config.getoption("--shots"))
    os.makedirs(path, exist_ok=True)
    return path


# The X sessions end with the suite however it ends: by the fixtures'
# teardown, or, when the suite is killed, by the signal each process of a
# session gets when its parent dies.

@pytest.fixture(scope="session")
def bare_x():
    """An X server and no window manager."""
    with Session(wm=False) as session:
        yield session


@pytest.fixture(scope="session")
def desktop():
    """An X server under openbox."""
    with Session(wm=True) as session:
        yield session
