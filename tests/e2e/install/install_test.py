#!/usr/bin/python3
"""Installs the build into a fresh prefix with cmake --install and checks what
a desktop needs of it: the program in bin/, a valid menu entry in
share/applications/ that starts it with its icon, and the icon at 32 and 16
pixels in the hicolor theme, transparent around the books."""

import argparse
import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def png_pixels(path):
    """Width, height and RGBA rows of an 8-bit RGBA PNG (no interlace)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("%s is no PNG" % path)
    pos, idat, ihdr = 8, b"", None
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = ihdr
    if (depth, colour, interlace) != (8, 6, 0):
        raise AssertionError("%s: depth %d, colour type %d, interlace %d; expected 8-bit RGBA, not interlaced"
                             % (path, depth, colour, interlace))
    raw, stride, rows, prev = zlib.decompress(idat), 4 * w, [], bytearray(4 * w)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        prev = line
    return w, h, rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cmake", required=True)
    ap.add_argument("--build", required=True)
    args = ap.parse_args()
    failures = []

    def check(cond, message):
        if not cond:
            failures.append(message)
            print("FAIL  " + message, flush=True)
        return cond

    prefix = tempfile.mkdtemp(prefix="tolvex-install-")
    try:
        p = subprocess.run([args.cmake, "--install", args.build, "--prefix", prefix], capture_output=True, text=True)
        if not check(p.returncode == 0, "cmake --install failed: %s%s" % (p.stdout, p.stderr)):
            return 1

        exe = os.path.join(prefix, "bin", "tolvex")
        check(os.path.isfile(exe) and os.access(exe, os.X_OK), "bin/tolvex is missing or not executable")

        entry = os.path.join(prefix, "share", "applications", "tolvex.desktop")
        if check(os.path.isfile(entry), "share/applications/tolvex.desktop is missing"):
            v = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
            check(v.returncode == 0 and not v.stdout.strip(), "desktop-file-validate: %s%s" % (v.stdout, v.stderr))
            ini = configparser.ConfigParser(interpolation=None)
            ini.optionxform = str
            ini.read(entry, encoding="utf-8")
            keys = dict(ini["Desktop Entry"]) if "Desktop Entry" in ini else {}
            for key, want in (("Type", "Application"), ("Name", "Halvarne"), ("Exec", "tolvex"),
                              ("Icon", "tolvex"), ("Categories", "Development;")):
                check(keys.get(key) == want, "tolvex.desktop: %s=%r, expected %r" % (key, keys.get(key), want))

        for size in (32, 16):
            icon = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", "tolvex.png")
            if not check(os.path.isfile(icon), "%s is missing" % os.path.relpath(icon, prefix)):
                continue
            w, h, rows = png_pixels(icon)
            check((w, h) == (size, size), "%s is %dx%d" % (os.path.relpath(icon, prefix), w, h))
            alpha = [row[4 * x + 3] for row in rows for x in range(w)]
            check(alpha[0] == 0 and alpha[-1] == 0, "%dx%d icon: its corners are not transparent" % (size, size))
            check(any(a == 255 for a in alpha), "%dx%d icon: no opaque pixel" % (size, size))
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
    print("install: %s" % ("failed %d checks" % len(failures) if failures else "all checks passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
