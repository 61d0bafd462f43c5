#!/usr/bin/python3
"""Draws every picture and icon of assets/ and writes each in its exact format.

Run with Debian's own Python (it has python3-pil):

    /usr/bin/python3 tools/gen_assets.py [output-dir]

The output directory defaults to assets/ next to this folder.  Every random
texture uses a fixed seed, so a second run writes the same bytes.

File formats are written by hand where Pillow's writers do something else:
  * ICO: Pillow stores PNG images; here each image is a 4-bit DIB
    (BITMAPINFOHEADER with doubled height, 16-colour palette, XOR bits,
    AND mask), drawn from the character grids below.
  * GIF: Pillow shrinks the palette and picks the version itself; here the
    palette is padded to the stated size, the version is the stated one,
    there is no extension block and the image is not interlaced.
  * BMP: 24-bit, BI_RGB, bottom-up rows padded to 4 bytes.
JPEGs come from Pillow as baseline (progressive=False, no optimize) with
4:4:4 sampling, so a black area stays black at its block edges.
"""

import math
import random
import struct
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = Path(__file__).resolve().parent.parent

LIB = "/usr/share/fonts/truetype/liberation/"
URW = "/usr/share/fonts/opentype/urw-base35/"
SANS = LIB + "LiberationSans-Regular.ttf"
SANS_BOLD = LIB + "LiberationSans-Bold.ttf"
SERIF = LIB + "LiberationSerif-Regular.ttf"
SERIF_BOLD = LIB + "LiberationSerif-Bold.ttf"
SCRIPT = URW + "Z003-MediumItalic.otf"        # calligraphic script
GOTHIC = URW + "URWGothic-Book.otf"           # light geometric face
GOTHIC_DEMI = URW + "URWGothic-Demi.otf"
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

GROUND = (247, 247, 247)                      # page grey of the web screenshots
STRIP = (0, 204, 51)                          # green strip down their left edge

_fonts = {}


def font(path, size):
    key = (path, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size)
    return _fonts[key]


# ---------------------------------------------------------------------------
# Icons: 32 x 32 and 16 x 16 grids over the standard 16-colour palette.
# '.' is transparent; the other characters name palette entries.
# ---------------------------------------------------------------------------

PALETTE16 = [
    ("K", (0, 0, 0)),         # 0 black
    ("r", (128, 0, 0)),       # 1 dark red
    ("g", (0, 128, 0)),       # 2 dark green
    ("y", (128, 128, 0)),     # 3 olive
    ("b", (0, 0, 128)),       # 4 navy
    ("m", (128, 0, 128)),     # 5 purple
    ("c", (0, 128, 128)),     # 6 teal
    ("l", (192, 192, 192)),   # 7 light grey
    ("d", (128, 128, 128)),   # 8 dark grey
    ("R", (255, 0, 0)),       # 9 red
    ("G", (0, 255, 0)),       # 10 green
    ("Y", (255, 255, 0)),     # 11 yellow
    ("B", (0, 0, 255)),       # 12 blue
    ("M", (255, 0, 255)),     # 13 magenta
    ("C", (0, 255, 255)),     # 14 cyan
    ("W", (255, 255, 255)),   # 15 white
]
INDEX16 = {ch: i for i, (ch, _) in enumerate(PALETTE16)}

BOOKS_32 = """
................................
................................
................................
................KK..............
..............KKMMKK............
............KKMMMMMMKK..........
..........KKMMMMMMMMMMKK........
........KKMMMMMMMMMMMMMMKK......
......KKMMMMMMMMMMMMMMMMMMKK....
......KKKMMMMMMMMMMMMMMMMMMKK...
......KmmKKMMMMMMMMMMMMMMKKlK...
......KmmmmKKMMMMMMMMMMKKlldK...
.....KKKmmmmmKKMMMMMMKKllddlK...
...KKRRRKKmmmmmKKMMKKWlddllWK...
...KKKRRRRKKmmmmmKKWlldllWKK....
...KrrKKRRRRKKmmmmKlddlWKK......
...KrrrrKKRRRRKKmmKdllKKdK......
...KKrrrrrKKRRRRKKKlKKddlK......
.....KKrrrrrKKRRKKKKddllWKKK....
......KKKrrrrrKKWlldllWKKBBKK...
......KbbKKrrrrKlddlWKKBBKKlK...
......KbbbbKKrrKdllKKBBKKlldK...
......KKbbbbbKKKlKKBBKKllddlK...
........KKbbbbbKKBBKKWlddllWK...
..........KKbbbbbKKWlldllWKK....
............KKbbbbKlddlWKK......
..............KKbbKdllKK........
................KKKlKK..........
..................KK............
................................
................................
................................
"""

BOOKS_16 = """
................
.......KKK......
.....KKMMMKK....
....KMMMMMMMKK..
...KMMMMMMMMMMK.
..KmmMMMMMMMMlK.
.KRRmmmMMMWldlK.
.KrRRRmmmWdlWK..
.KrrrRRRmdlddK..
..KrrrrRWddlWBK.
..KbbbrrdlWBBlK.
...KbbbbBBWldlK.
....KKbbbWdlWK..
......KKbdlKK...
........KKK.....
................
"""

HAND_DOWN_32 = """
........KKKKKKKKKKKKKKKK........
........KKKKKKKKKKKKKKKK........
........KCCCCCCCCCCCCCCK........
........KCCCCCCCCCCCCCCK........
........KKKKKKKKKKKKKKKK........
........KKKKKKKKKKKKKKKK........
........KKKKKKKKKKKKKKKK........
........KKKKKKKKKKKKKKKK........
.......KWWWWWWWWWWWWWWllK.......
......KKKWWWWWWWWWWWWWWllK......
.....KWldKWWWWlWWWlWWWWllK......
....KWWWldKWWWlWWWlWWWWllK......
....KWWWldKWWWlWWWlWWWWllK......
...KWWWWWldKWWlWWWlWWWWllK......
...KWWWWWldKWWWWWWWWWWKKKK......
...KWWWWWKKKKWWWWWWWWKWWldK.....
...KWWWWKWWldKWWWWKKKKWWldK.....
...KlWWKWWWWldKKKKWWldKWWldK....
....KlWKWWWWldKWldKWldKWWldK....
....KdlKWWWWldKWldKWWldKWldK....
.....KdKWWWWldKWWldKWldKWldK....
......KKWWWWldKWWldKWldKldK.....
.......KWWWWldKWWldKWldKddK.....
.......KWWWWldKWWldKldKKKK......
.......KWWWWldKlldKdddK.........
.......KWWWWldKdddKKKK..........
.......KWWWWldKKKK..............
.......KWWWWldK.................
.......KlWWWldK.................
.......KdlllldK.................
........KddddK..................
.........KKKK...................
"""

HAND_DOWN_16 = """
....KKKKKKKK....
....KCCCCCCK....
....KKKKKKKK....
...KWWWWWWWWK...
..KWWWWWWWWWlK..
.KWKWWWWWWWWlK..
.KWKWWWWWWWWlK..
.KWlKWWWKWWKlK..
..KKWWlKWlKWlK..
...KWWlKWlKWlK..
...KWWlKWlKWlK..
...KWWlKKKKKKK..
...KWWlK........
...KWWlK........
...KWWlK........
....KKK.........
"""

HAND_RIGHT_32 = """
................................
................................
................................
................................
...........KKKKK................
..........KWWWllK...............
.........KWWWWWllK..............
...KKKKKKWWWWWWWllK.............
...KCCCKKlWWWWWWllK.............
KKKKCCCKKllWWKKKKKKKKKKKKKKKKKK.
KKKKCCCKWKllKWWWWWWWWWWWWWWWWllK
KKKKCCCKWWKlKWWWWWWWWWWWWWWWWllK
KKKKCCCKWWWKKllllllllllllllllllK
KKKKCCCKWWWWKllllllllllllllllllK
KKKKCCCKWWWWWKKKKKKKKKKKKKKKKKK.
KKKKCCCKWWWWWKlWWWWllK..........
KKKKCCCKWWWWWKlllllllK..........
KKKKlllKWWWWWWKlllllK...........
KKKKlllKWWWWWKWKKKKK............
KKKKlllKWWWWKlWWWWllK...........
KKKKlllKWWWWKlllllllK...........
KKKKlllKWWWWWKlllllK............
KKKKlllKWWWWKWKKKKKK............
KKKKlllKWWWKlWWWWllK............
KKKKlllKlllKlllllllK............
...KlllKllllKlllllK.............
...KKKKKKKKKKKKKKK..............
................................
................................
................................
................................
................................
"""

HAND_RIGHT_16 = """
................
................
.....KKKK.......
..KKKWWWWK......
.KKCKWWWWKKKKKK.
KKKCKWWWKWWWWWWK
KKKCKWWWKlllllWK
KKKCKWWWWKKKKKK.
KKKlKWWWKWWWlK..
KKKlKWWWKlllK...
KKKlKWWWKKKKK...
KKKlKWWWKWWlK...
.KKlKWWWKllK....
..KKKKKKKKK.....
................
................
"""

NOTEPAD_32 = """
............................K...
...........................KmK..
..........................KMmmK.
.........................KMMMmmK
........................KMMMmmK.
........KKKKKKKKKKKKKKKKMMMmmK..
........KRmKWWWWWWWWWWKMMMmmK...
.......KbKmKWWWWWWWWWWKMMmmK....
........KRmKWWWWWWWWWKMMmmKK....
.......KRRmKllllllllKMMmmKlK....
.......KbKKWWWWWWWWKMMMmmKK.....
.......KRmKWWWWWWWKMMMmmKKK.....
.......KRmKWlllllKMMMmmKlKK.....
......KbKmKWWWWWKmmMmmKWWKK.....
.......KRmKWWWWWKKmmmKWWWKK.....
.......KRmKllllKllKmKlllWKK.....
......KbKKWWWWWKlKKKWWWWMMK.....
......KRmKWWWWKdKWWWWWWWMMMK....
......KRmKWllKKlllllllllRMMK....
......KbKKWWWWWWWWWWWWWWKRMMK...
......KRmKWWWWWWWWWWWWWWKRMMK...
......KRmKlllllllllllllWKRMMK...
.....KbKRKWWWWWWWWWWWWWWKRMMK...
.....KRmKWWWWWWWWWWWWWWKlRMMK...
.....KRmKWlllllllllllllKRMMK....
.....KbKKWWWWWWWWWWWWWWRMMMK....
.....KKKKKKKKKKKKKKKKKKMMMK.....
.......KKKKKKKKKKKKKKKKMKK......
.......rrrrrrrrrrrrrrrrrr.......
................................
................................
................................
"""

NOTEPAD_16 = """
..............K.
............KMmK
....KKKKKKKKMmK.
...bKRmWWWKMmKK.
....KRmllKMmKWK.
...bKRmWKMmKWWK.
...KRmllKdKlWK..
..bKRmWWKWWWWK..
...KRmllllllMK..
..bKRmWWWWWRMK..
..KRmlllllRMK...
.bKRmWWWWWRMK...
..KRmllllllMK...
..KKKKKKKKKKK...
...rrrrrrrrrrr..
................
"""


def grid_rows(text, size):
    rows = [r for r in text.strip("\n").split("\n")]
    assert len(rows) == size and all(len(r) == size for r in rows), "grid must be %dx%d" % (size, size)
    for r in rows:
        for ch in r:
            assert ch == "." or ch in INDEX16, "unknown grid colour %r" % ch
    return rows


def ico_image(rows):
    """One icon image: BITMAPINFOHEADER, palette, XOR bits, AND mask."""
    n = len(rows)
    xor_stride = ((n * 4 + 31) // 32) * 4
    and_stride = ((n + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):                  # DIB rows are bottom-up
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, ch in enumerate(row):
            idx = 0 if ch == "." else INDEX16[ch]   # transparent: colour 0, mask 1
            line[x // 2] |= idx << (4 if x % 2 == 0 else 0)
            if ch == ".":
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for _, (r, g, b) in PALETTE16)
    return header + palette + bytes(xor) + bytes(mask)


def ico_bytes(grid32, grid16):
    images = [(32, ico_image(grid_rows(grid32, 32))), (16, ico_image(grid_rows(grid16, 16)))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


# ---------------------------------------------------------------------------
# Writers
# ---------------------------------------------------------------------------

def bmp_bytes(im):
    im = im.convert("RGB")
    w, h = im.size
    stride = (w * 3 + 3) & ~3
    px = im.load()
    rows = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = px[x, y]
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        rows += line
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return head + info + bytes(rows)


def lzw_encode(indices, min_size):
    clear = 1 << min_size
    end = clear + 1
    out = bytearray()
    acc = 0
    nacc = 0

    def emit(code, size):
        nonlocal acc, nacc
        acc |= code << nacc
        nacc += size
        while nacc >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nacc -= 8

    size = min_size + 1
    table = {}
    next_code = end + 1
    emit(clear, size)
    prefix = indices[0]
    for k in indices[1:]:
        key = (prefix, k)
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table.clear()
            next_code = end + 1
            size = min_size + 1
        prefix = k
    emit(prefix, size)
    emit(end, size)
    if nacc:
        out.append(acc & 0xFF)
    return bytes(out)


def quantize(im, colours, pins=()):
    """Palette image with exactly `colours` entries; each pinned colour is kept exact."""
    im = im.convert("RGB")
    q = im.quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[: 3 * colours]
    pal += [0] * (3 * colours - len(pal))
    src = im.load()
    idx = q.load()
    w, h = im.size
    for pin in pins:
        votes = {}
        for y in range(h):
            for x in range(w):
                if src[x, y] == pin:
                    votes[idx[x, y]] = votes.get(idx[x, y], 0) + 1
        if votes:
            best = max(sorted(votes), key=lambda i: votes[i])
            pal[3 * best: 3 * best + 3] = list(pin)
    return list(q.getdata()), pal


def gif_bytes(im, version, colours, pins=()):
    w, h = im.size
    indices, pal = quantize(im, colours, pins)
    bits = colours.bit_length() - 1
    assert 1 << bits == colours
    out = bytearray(version)
    out += struct.pack("<HHBBB", w, h, 0x80 | (7 << 4) | (bits - 1), 0, 0)
    out += bytes(pal)
    out += struct.pack("<BHHHHB", 0x2C, 0, 0, w, h, 0)      # no local table, not interlaced
    min_size = max(2, bits)
    data = lzw_encode(indices, min_size)
    out.append(min_size)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out += b"\x00\x3B"
    return bytes(out), indices


def write_gif(path, im, version, colours, pins=()):
    data, indices = gif_bytes(im, version, colours, pins)
    path.write_bytes(data)
    back = Image.open(path)
    assert list(back.getdata()) == indices, "GIF round trip differs: %s" % path.name


def write_jpeg(path, im):
    im.convert("RGB").save(path, "JPEG", quality=92, subsampling=0, progressive=False, optimize=False)


# ---------------------------------------------------------------------------
# Drawing helpers
# ---------------------------------------------------------------------------

def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v + 0.5)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def ramp(t, stops):
    t = min(max(t, 0.0), 1.0)
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0.0)
    return stops[-1][1]


def noise(w, h, cell, rng):
    """Smooth value noise in 0..1, one value a pixel (row-major list)."""
    gw, gh = w // cell + 4, h // cell + 4
    small = Image.new("L", (gw, gh))
    small.putdata([rng.randrange(256) for _ in range(gw * gh)])
    big = small.resize((gw * cell, gh * cell), Image.Resampling.BICUBIC)
    big = big.crop((cell, cell, cell + w, cell + h))
    return [v / 255.0 for v in big.getdata()]


def fractal(w, h, rng, cells=(48, 24, 12, 6, 3)):
    layers = [noise(w, h, c, rng) for c in cells]
    weights = [0.5 ** i for i in range(len(cells))]
    total = sum(weights)
    vals = [sum(wt * layer[i] for wt, layer in zip(weights, layers)) / total for i in range(w * h)]
    lo, hi = min(vals), max(vals)
    return [(v - lo) / (hi - lo) for v in vals]


def from_pixels(w, h, pixels):
    im = Image.new("RGB", (w, h))
    im.putdata([tuple(clamp(c) for c in p) for p in pixels])
    return im


def text_mask(size, text, fnt, xy, anchor="la", stroke=0):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).text(xy, text, fill=255, font=fnt, anchor=anchor, stroke_width=stroke, stroke_fill=255)
    return m


def paint(im, mask, colour):
    """Lays a colour (or a colour image) over im through mask."""
    layer = colour if isinstance(colour, Image.Image) else Image.new("RGB", im.size, colour)
    return Image.composite(layer, im, mask)


def scale_mask(m, k):
    return m.point(lambda v: clamp(v * k))


def vgradient(size, top, bottom):
    w, h = size
    im = Image.new("RGB", size)
    im.putdata([tuple(clamp(c) for c in mix(top, bottom, y / max(1, h - 1))) for y in range(h) for _ in range(w)])
    return im


def stretch_ink(mask, width, height):
    """Crops a mask to its ink and scales the ink to width x height."""
    box = mask.getbbox()
    return mask.crop(box).resize((width, height), Image.Resampling.LANCZOS)


def catmull(points, steps=8):
    out = []
    pts = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    out.append(points[-1])
    return out


def arc_points(cx, cy, rx, ry, a0, a1, n=12):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# Hand-drawn capitals: strokes in a box one unit high, (x, y) with y down.
# A stroke is a list of points; a leading "~" smooths it into a curve.
HAND_LETTERS = {
    "A": (0.80, [[(0, 1), (0.4, 0), (0.8, 1)], [(0.17, 0.62), (0.63, 0.62)]]),
    "C": (0.78, [["~"] + arc_points(0.42, 0.5, 0.40, 0.5, 50, 310, 8)]),
    "E": (0.62, [[(0.62, 0), (0, 0), (0, 1), (0.62, 1)], [(0, 0.5), (0.48, 0.5)]]),
    "G": (0.82, [["~"] + arc_points(0.42, 0.5, 0.40, 0.5, 50, 320, 8), [(0.45, 0.58), (0.8, 0.58), (0.8, 0.86)]]),
    "I": (0.16, [[(0.08, 0), (0.08, 1)]]),
    "K": (0.70, [[(0, 0), (0, 1)], [(0.68, 0), (0, 0.62)], [(0.22, 0.45), (0.7, 1)]]),
    "L": (0.58, [[(0, 0), (0, 1), (0.58, 1)]]),
    "M": (0.92, [[(0, 1), (0.04, 0), (0.46, 0.7), (0.88, 0), (0.92, 1)]]),
    "N": (0.76, [[(0, 1), (0, 0), (0.76, 1), (0.76, 0)]]),
    "O": (0.86, [["~"] + arc_points(0.43, 0.5, 0.43, 0.5, 90, 450, 10)]),
    "P": (0.66, [[(0, 1), (0, 0)], ["~", (0, 0), (0.45, 0), (0.64, 0.14), (0.64, 0.36), (0.45, 0.5), (0, 0.5)]]),
    "R": (0.70, [[(0, 1), (0, 0)], ["~", (0, 0), (0.45, 0), (0.64, 0.14), (0.64, 0.36), (0.45, 0.5), (0, 0.5)],
                 [(0.3, 0.5), (0.7, 1)]]),
    "S": (0.66, [["~", (0.64, 0.12), (0.45, 0.0), (0.18, 0.02), (0.03, 0.2), (0.15, 0.4), (0.5, 0.53),
                  (0.66, 0.72), (0.56, 0.94), (0.3, 1.0), (0.0, 0.88)]]),
    "T": (0.72, [[(0, 0), (0.72, 0)], [(0.36, 0), (0.36, 1)]]),
}


def hand_lettering(size, text, height, left, top, rng, pen, spacing=0.26, wobble=0.035, space=0.45,
                   scale=4):
    """Strokes the capitals of text with jitter; returns an antialiased mask."""
    w, h = size
    big = Image.new("L", (w * scale, h * scale), 0)
    d = ImageDraw.Draw(big)
    x = left
    for ch in text:
        if ch == " ":
            x += space * height
            continue
        adv, strokes = HAND_LETTERS[ch]
        lean = rng.uniform(-0.05, 0.05)
        dy = rng.uniform(-0.04, 0.04) * height
        for stroke in strokes:
            smooth = stroke[0] == "~"
            pts = stroke[1:] if smooth else stroke
            if smooth:                              # curves: a gentle wobble, then smoothed
                pts = [(px + rng.gauss(0, wobble * 0.4), py + rng.gauss(0, wobble * 0.4)) for px, py in pts]
                pts = catmull(pts)
            else:                                   # straight strokes: shaky ends, a slight bow
                pts = [(px + rng.gauss(0, wobble), py + rng.gauss(0, wobble)) for px, py in pts]
                dense = []
                for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                    bow = rng.gauss(0, wobble * 0.6)
                    for s in range(6):
                        t = s / 6
                        dense.append((x0 + (x1 - x0) * t - bow * math.sin(math.pi * t) * (y1 - y0),
                                      y0 + (y1 - y0) * t + bow * math.sin(math.pi * t) * (x1 - x0)))
                dense.append(pts[-1])
                pts = dense
            xy = [((x + (px + lean * (1 - py)) * height) * scale, (top + dy + py * height) * scale) for px, py in pts]
            r = pen * scale / 2
            d.line(xy, fill=255, width=max(1, int(pen * scale)), joint="curve")
            for ex, ey in (xy[0], xy[-1]):
                d.ellipse((ex - r, ey - r, ex + r, ey + r), fill=255)
        x += (adv + spacing) * height
    return big.resize((w, h), Image.Resampling.LANCZOS), x


def hand_width(text, height, spacing=0.26, space=0.45):
    return sum(space * height if ch == " " else (HAND_LETTERS[ch][0] + spacing) * height for ch in text) \
        - spacing * height


# ---------------------------------------------------------------------------
# The pictures
# ---------------------------------------------------------------------------

def title_banner():
    w, h = 432, 72
    rng = random.Random(101)
    nz = fractal(w, h, rng, (36, 18, 9, 4))
    px = []
    for y in range(h):
        for x in range(w):
            t = 0.5 + 0.5 * math.cos((y - 36) / 36 * math.pi)
            px.append(mix((0, 34, 12), (4, 78, 30), t * 0.8 + nz[y * w + x] * 0.3))
    im = from_pixels(w, h, px)
    # soft arcs of light
    arcs = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(arcs)
    for cx, cy, r, a0, a1, width in ((60, 190, 170, 260, 330, 7), (330, -140, 190, 40, 140, 9),
                                     (250, 160, 140, 200, 300, 5), (430, 120, 110, 180, 260, 6),
                                     (-20, -60, 150, 280, 350, 8), (180, -230, 270, 60, 110, 4)):
        d.arc((cx - r, cy - r, cx + r, cy + r), a0, a1, fill=200, width=width)
    arcs = arcs.filter(ImageFilter.GaussianBlur(5))
    im = paint(im, scale_mask(arcs, 0.75), (110, 210, 110))
    # the title
    f = font(SCRIPT, 96)
    m = text_mask((700, 140), "Halvarne", f, (20, 100), anchor="ls")
    m = stretch_ink(m, 412, 64)
    mask = Image.new("L", (w, h), 0)
    mask.paste(m, (10, 3))
    shadow = mask.filter(ImageFilter.GaussianBlur(2.5)).transform((w, h), Image.Transform.AFFINE, (1, 0, -3, 0, 1, -3))
    im = paint(im, shadow, (0, 18, 4))
    im = paint(im, mask.filter(ImageFilter.MaxFilter(3)), (120, 80, 0))
    im = paint(im, mask, vgradient((w, h), (255, 255, 150), (240, 190, 0)))
    return im


def menu_banner():
    w, h = 576, 72
    rng = random.Random(103)
    nz = fractal(w, h, rng, (64, 32, 16, 8, 4))
    px = [ramp(v, [(0, (18, 0, 28)), (0.45, (52, 10, 74)), (0.75, (86, 30, 112)), (1, (128, 64, 150))]) for v in nz]
    im = from_pixels(w, h, px)
    text = "PLEASE MAKE A SELECTION"
    height = 30
    spacing = 0.2
    left = (w - hand_width(text, height, spacing)) / 2
    mask, _ = hand_lettering((w, h), text, height, left, (h - height) / 2, random.Random(1031), pen=2.0,
                             spacing=spacing)
    im = paint(im, mask.filter(ImageFilter.GaussianBlur(1.5)), (30, 0, 30))
    im = paint(im, mask, (255, 240, 40))
    return im


def registration_banner():
    w, h = 432, 72
    text = "REGISTRATION"
    height = 37
    spacing = 0.24
    left = (w - hand_width(text, height, spacing)) / 2
    letters, _ = hand_lettering((w, h), text, height, left, (h - height) / 2, random.Random(1032), pen=8.5,
                                spacing=spacing, wobble=0.025)
    solid = letters.point(lambda v: 255 if v > 110 else 0)
    ring = ImageChops.subtract(solid, solid.filter(ImageFilter.MinFilter(5)))
    ring = ring.filter(ImageFilter.GaussianBlur(0.6))
    glow = ring.filter(ImageFilter.GaussianBlur(4))
    im = Image.new("RGB", (w, h), (0, 0, 0))
    im = paint(im, scale_mask(glow, 1.6), (0, 150, 20))
    im = paint(im, ring, (90, 255, 90))
    return im


def about_banner():
    w, h = 432, 72
    keep = 369                                  # the lettering and its glow stay left of this column
    rng = random.Random(104)
    f = font(DEJAVU_BOLD, 58)
    m = text_mask((w, h), "About ME", f, (keep / 2, 37), anchor="mm")
    soft = m.filter(ImageFilter.GaussianBlur(3.2))
    nz = noise(w, h, 5, rng)
    nz2 = noise(w, h, 2, rng)
    blob = Image.new("L", (w, h))
    blob.putdata([255 if v + (a - 0.5) * 80 + (b - 0.5) * 36 > 118 else 0
                  for v, a, b in zip(soft.getdata(), nz, nz2)])
    blob = blob.filter(ImageFilter.ModeFilter(3)).filter(ImageFilter.GaussianBlur(0.7))
    glow = blob.filter(ImageFilter.GaussianBlur(3))
    im = Image.new("RGB", (w, h), (0, 0, 0))
    im = paint(im, scale_mask(glow, 0.8), (0, 110, 0))
    shade = Image.new("RGB", (w, h))
    shade.putdata([tuple(clamp(c) for c in mix((40, 200, 30), (150, 255, 120), v)) for v in noise(w, h, 6, rng)])
    im = paint(im, blob, shade)
    assert im.crop((keep, 0, w, h)).getbbox() is None, "about lettering reaches past column %d" % keep
    return im


def web_banner():
    w, h = 396, 72
    rng = random.Random(201)
    mottle = fractal(w, h, rng, (12, 6, 3))
    cols = [(120, 20, 150), (140, 60, 230), (30, 50, 210), (225, 20, 70), (0, 175, 165)]
    rays = 10                          # a multiple of the five colours: no seam where the angle wraps
    px = []
    for y in range(h):
        for x in range(w):
            dx, dy = x - w / 2, (y - h / 2) * 1.6
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            lum = 0.0
            c = (0, 0, 0)
            for bend, shift in ((0.012, 0.0), (-0.012, 0.5)):    # rays curving both ways mirror each other
                phi = (a + bend * r) * rays / (2 * math.pi) + shift
                k = math.floor(phi)
                f = phi - k
                glow = (1 - abs(f - 0.5) * 2) ** 2.4
                if glow > lum:
                    lum = glow
                    c = mix(cols[k % 5], cols[(k + 1) % 5], f)
            fall = 0.3 + 0.7 * min(1.0, r / 140)
            lum *= fall * (0.5 + 0.5 * mottle[y * w + x])
            base = (6, 3, 12)
            px.append(tuple(base[i] + c[i] * lum * 1.05 for i in range(3)))
    im = from_pixels(w, h, px)
    f = font(GOTHIC, 23)
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.text((w / 2, 24), "How to Promote Your", font=f, fill=255, anchor="ms")
    d.text((w / 2, 56), "Web Page on the Internet", font=f, fill=255, anchor="ms")
    im = paint(im, scale_mask(m.filter(ImageFilter.GaussianBlur(2)), 1.5), (0, 0, 0))
    im = paint(im, m, (70, 255, 80))
    return im


def tube_shading(mask, base, dark, light=(255, 255, 255), blur=3.0):
    """Glossy, rounded shading inside mask: darker edges, bright highlight from the top left."""
    w, h = mask.size
    height = mask.filter(ImageFilter.GaussianBlur(blur))
    hv = list(height.getdata())
    mv = list(mask.getdata())
    px = []
    for y in range(h):
        for x in range(w):
            i = y * w + x
            if mv[i] == 0:
                px.append((0, 0, 0))
                continue
            gx = (hv[i + 1] if x + 1 < w else hv[i]) - (hv[i - 1] if x > 0 else hv[i])
            gy = (hv[i + w] if y + 1 < h else hv[i]) - (hv[i - w] if y > 0 else hv[i])
            depth = hv[i] / 255.0
            lit = max(0.0, (-gx - gy) / 90.0)
            c = mix(dark, base, min(1.0, depth * 1.3))
            c = mix(c, light, min(1.0, lit ** 1.6))
            rim = max(0.0, (gx + gy) / 140.0)
            c = mix(c, dark, min(0.6, rim))
            px.append(c)
    return from_pixels(w, h, px)


def addme_logo():
    w, h = 250, 83
    f = font(GOTHIC_DEMI, 52)
    add_w = f.getlength("Add")
    me_w = f.getlength("Me!")
    binder_w, gap = 28, 5
    total = add_w + gap + binder_w + gap + me_w
    x0 = (w - total) / 2
    base_y = 58
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.text((x0, base_y), "Add", font=f, fill=255, anchor="ls")
    d.text((x0 + add_w + 2 * gap + binder_w, base_y), "Me!", font=f, fill=255, anchor="ls")
    im = Image.new("RGB", (w, h), GROUND)
    shadow = m.filter(ImageFilter.GaussianBlur(2)).transform((w, h), Image.Transform.AFFINE, (1, 0, -3, 0, 1, -3))
    im = paint(im, scale_mask(shadow, 0.45), (90, 90, 110))
    im = paint(im, m.filter(ImageFilter.MaxFilter(3)), (30, 20, 90))
    im = paint(im, m, tube_shading(m, (96, 80, 230), (36, 20, 120), blur=2.4))
    # the ring binder, standing upright between the two words
    bx = int(x0 + add_w + gap)
    by0, by1 = 12, 72
    binder = Image.new("RGB", (w, h), (0, 0, 0))
    bd = ImageDraw.Draw(binder)
    for i in range(binder_w):
        t = i / (binder_w - 1)
        shade = 0.55 + 0.45 * math.sin(math.pi * (0.15 + 0.7 * t))
        bd.line([(bx + i, by0), (bx + i, by1)], fill=tuple(clamp(c * shade) for c in (20, 110, 50)))
    bm = Image.new("L", (w, h), 0)
    ImageDraw.Draw(bm).rounded_rectangle((bx, by0, bx + binder_w - 1, by1), radius=3, fill=255)
    im = paint(im, bm.filter(ImageFilter.GaussianBlur(2)).transform((w, h), Image.Transform.AFFINE,
                                                                     (1, 0, -2, 0, 1, -2)), (120, 120, 120))
    im = paint(im, bm, binder)
    d2 = ImageDraw.Draw(im)
    d2.rounded_rectangle((bx, by0, bx + binder_w - 1, by1), radius=3, outline=(0, 40, 15))
    d2.line([(bx + 6, by0 + 1), (bx + 6, by1 - 1)], fill=(0, 55, 25))          # spine fold
    d2.rectangle((bx + 11, by0 + 12, bx + binder_w - 5, by0 + 24), fill=(225, 235, 215), outline=(0, 50, 20))
    d2.line([(bx + 13, by0 + 16), (bx + binder_w - 8, by0 + 16)], fill=(90, 110, 90))
    d2.line([(bx + 13, by0 + 20), (bx + binder_w - 10, by0 + 20)], fill=(90, 110, 90))
    for ry in (by0 + 10, by0 + 30, by0 + 50):
        d2.ellipse((bx - 2, ry - 3, bx + 5, ry + 3), outline=(70, 70, 80), width=2)
        d2.point((bx + 3, ry - 2), fill=(235, 235, 240))
    return im


def marble(w, h, rng, dark, mid, vein):
    turb = fractal(w, h, rng, (24, 12, 6, 3))
    px = []
    for y in range(h):
        for x in range(w):
            v = math.sin(x * 0.07 + y * 0.11 + turb[y * w + x] * 9.0)
            t = abs(v) ** 0.35
            c = mix(vein, mid, t)
            c = mix(c, dark, max(0.0, turb[y * w + x] - 0.35))
            px.append(c)
    return from_pixels(w, h, px)


def registerit_logo():
    w, h = 208, 67
    rng = random.Random(202)
    im = Image.new("RGB", (w, h), GROUND)
    plate = (3, 3, 199, 58)
    pm = Image.new("L", (w, h), 0)
    ImageDraw.Draw(pm).rounded_rectangle(plate, radius=6, fill=255)
    shadow = pm.filter(ImageFilter.GaussianBlur(2.5)).transform((w, h), Image.Transform.AFFINE, (1, 0, -5, 0, 1, -5))
    im = paint(im, scale_mask(shadow, 0.7), (110, 110, 110))
    im = paint(im, pm, marble(w, h, rng, (0, 38, 16), (10, 80, 40), (90, 160, 110)))
    d = ImageDraw.Draw(im)
    d.rounded_rectangle(plate, radius=6, outline=(0, 30, 12))
    d.arc((plate[0] + 1, plate[1] + 1, plate[0] + 13, plate[1] + 13), 180, 270, fill=(120, 180, 140))
    d.line([(plate[0] + 7, plate[1] + 1), (plate[2] - 7, plate[1] + 1)], fill=(120, 180, 140))
    d.line([(plate[0] + 1, plate[1] + 7), (plate[0] + 1, plate[3] - 7)], fill=(120, 180, 140))
    f = font(SANS_BOLD, 27)
    cx, cy = (plate[0] + plate[2]) / 2, (plate[1] + plate[3]) / 2 + 1
    m = text_mask((w, h), "!Register-It!", f, (cx, cy), anchor="mm")
    sh = m.transform((w, h), Image.Transform.AFFINE, (1, 0, -2, 0, 1, -2)).filter(ImageFilter.GaussianBlur(0.8))
    im = paint(im, sh, (0, 18, 6))
    im = paint(im, m, (255, 255, 255))
    return im


def strip_page(w, h, strip=10):
    im = Image.new("RGB", (w, h), GROUND)
    ImageDraw.Draw(im).rectangle((0, 0, strip - 1, h - 1), fill=STRIP)
    return im


def sunken(d, box, fill=(255, 255, 255)):
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=fill)
    d.line([(x0, y1), (x0, y0), (x1, y0)], fill=(128, 128, 128))
    d.line([(x0 + 1, y1 - 1), (x0 + 1, y0 + 1), (x1 - 1, y0 + 1)], fill=(0, 0, 0))
    d.line([(x0 + 1, y1), (x1, y1), (x1, y0 + 1)], fill=(255, 255, 255))
    d.line([(x0 + 2, y1 - 1), (x1 - 1, y1 - 1), (x1 - 1, y0 + 2)], fill=(192, 192, 192))


def raised(d, box, fill=(192, 192, 192)):
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=fill)
    d.line([(x0, y1), (x0, y0), (x1, y0)], fill=(255, 255, 255))
    d.line([(x0, y1), (x1, y1), (x1, y0)], fill=(0, 0, 0))
    d.line([(x0 + 1, y1 - 1), (x1 - 1, y1 - 1), (x1 - 1, y0 + 1)], fill=(128, 128, 128))


def scroll_bar(d, x0, y0, x1, y1):
    d.rectangle((x0, y0, x1, y1), fill=(224, 224, 224))
    for top in (True, False):
        by0 = y0 if top else y1 - (x1 - x0)
        raised(d, (x0, by0, x1, by0 + (x1 - x0)))
        cx = (x0 + x1) / 2
        cy = by0 + (x1 - x0) / 2
        tri = [(cx - 2, cy + 1), (cx + 2, cy + 1), (cx, cy - 1)] if top else [(cx - 2, cy - 1), (cx + 2, cy - 1), (cx, cy + 1)]
        d.polygon(tri, fill=(0, 0, 0))


PAGE_FIELDS = [
    # label lines, field rows, field boxes (x0, x1), entry text per box
    (["Page Title:"], 1, [(118, 282)], ["Lindqvist Garden Tools"]),
    (["Page Description:"], 2, [(118, 282)], ["Hand-forged garden tools", "and seasonal planting tips."]),
    (["Page Address:"], 1, [(118, 282)], ["http://www.gardentools.example/"]),
    (["Keywords:", "(separate with commas)"], 2, [(118, 282)], ["garden, tools, spades, rakes,", "hoes, planting"]),
    (["First Name:"], 1, [(118, 220)], ["Greta"]),
    (["Last Name:"], 1, [(118, 220)], ["Lindqvist"]),
    (["E-mail:"], 1, [(118, 282)], ["greta@gardentools.example"]),
    (["Phone Number:"], 1, [(118, 150), (156, 232)], ["555", "0142-3377"]),
    (["Address:"], 1, [(118, 282)], ["12 Willow Lane"]),
    (["City:"], 1, [(118, 232)], ["Brookfield"]),
    (["State or Province:"], 1, [(118, 232)], ["Northshire"]),
    (["Country:"], 1, [(118, 232)], ["Canada"]),
]


def page_info():
    w, h = 288, 240
    im = strip_page(w, h)
    d = ImageDraw.Draw(im)
    d.text((16, 3), "Page Information", font=font(SERIF_BOLD, 17), fill=(0, 0, 0))
    label = font(SERIF_BOLD, 11)
    note = font(SERIF, 9)
    entry = font(SANS, 10)
    y = 25
    for lines, rows, boxes, texts in PAGE_FIELDS:
        fh = 13 if rows == 1 else 25
        d.text((16, y + 1), lines[0], font=label, fill=(0, 0, 0))
        if len(lines) > 1:
            d.text((16, y + 13), lines[1], font=note, fill=(0, 0, 0))
        for i, (x0, x1) in enumerate(boxes):
            sunken(d, (x0, y, x1, y + fh))
            if rows == 1:
                d.text((x0 + 4, y + 1), texts[i], font=entry, fill=(0, 0, 0))
        if rows == 2:
            x0, x1 = boxes[0]
            for k, t in enumerate(texts):
                d.text((x0 + 4, y + 1 + 11 * k), t, font=entry, fill=(0, 0, 0))
            if lines[0] == "Page Description:":
                scroll_bar(d, x1 - 12, y + 2, x1 - 2, y + fh - 2)
        y += fh + 2 + (0 if rows == 1 else 1)
    return im


def submit_button():
    w, h = 509, 93
    im = strip_page(w, h)
    d = ImageDraw.Draw(im)
    # ticked check box
    sunken(d, (24, 11, 36, 23))
    d.line([(27, 16), (29, 19), (34, 13)], fill=(0, 0, 0), width=2)
    serif = font(SERIF, 16)
    d.text((44, 9), "Save info for next time?", font=serif, fill=(0, 0, 0))
    tx = 44 + serif.getlength("Save info for next time?") + 10
    # yellow badge
    badge = (tx, 8, tx + 42, 25)
    d.rounded_rectangle((badge[0] + 2, badge[1] + 2, badge[2] + 2, badge[3] + 2), radius=4, fill=(170, 170, 170))
    d.rounded_rectangle(badge, radius=4, fill=(255, 232, 0), outline=(190, 130, 0))
    d.text(((badge[0] + badge[2]) / 2, (badge[1] + badge[3]) / 2 + 1), "NEW!", font=font(SANS_BOLD, 11),
           fill=(210, 0, 0), anchor="mm")
    # push button
    btn = (24, 44, 264, 72)
    raised(d, btn)
    d.text(((btn[0] + btn[2]) / 2, (btn[1] + btn[3]) / 2), "Continue to Submission Area (free)",
           font=font(SANS, 13), fill=(0, 0, 0), anchor="mm")
    # arrow note
    bold = font(SERIF_BOLD, 17)
    note = "<----- Press this button"
    nx = 280
    d.text((nx, 50), note, font=bold, fill=(0, 0, 0), anchor="ls")
    d.text((nx + bold.getlength(note) / 2, 70), "to continue!", font=bold, fill=(0, 0, 0), anchor="ms")
    return im


def glossy_ball(im, cx, cy, r, dark, light):
    w, h = im.size
    px = im.load()
    hx, hy = cx - r * 0.35, cy - r * 0.4
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            cover = 0
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    if (x + sx - cx) ** 2 + (y + sy - cy) ** 2 <= r * r:
                        cover += 1
            if not cover:
                continue
            dist = math.hypot(x + 0.5 - hx, y + 0.5 - hy) / (1.6 * r)
            c = mix(light, dark, min(1.0, dist ** 0.7))
            edge = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
            c = mix(c, (0, 20, 5), max(0.0, edge - 0.75) * 2)
            spec = max(0.0, 1 - math.hypot(x + 0.5 - hx, y + 0.5 - hy) / (0.3 * r))
            c = mix(c, (255, 255, 255), spec)
            old = px[x, y]
            px[x, y] = tuple(clamp(old[i] + (c[i] - old[i]) * cover / 4) for i in range(3))


def free_link():
    w, h = 348, 69
    im = Image.new("RGB", (w, h), GROUND)
    glossy_ball(im, 14, 14, 9, (0, 70, 25), (120, 220, 140))
    d = ImageDraw.Draw(im)
    link = font(SANS_BOLD, 15)
    text = "!Register-It! Free"
    d.text((30, 19), text, font=link, fill=(0, 0, 238), anchor="ls")
    d.line([(30, 21), (30 + link.getlength(text), 21)], fill=(0, 0, 238))
    body = font(SANS, 12)
    d.text((30, 42), "Try before you buy. Register your site with 16 search", font=body, fill=(0, 0, 0), anchor="ls")
    d.text((30, 58), "engines and directories for free.", font=body, fill=(0, 0, 0), anchor="ls")
    return im


def hsv(hue, s, v):
    hue = (hue % 1.0) * 6
    i = int(hue)
    f = hue - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]


def software_banner():
    w, h = 324, 72
    rng = random.Random(203)
    swirl = fractal(w, h, rng, (40, 20, 10))
    patches = fractal(w, h, rng, (28, 14, 7))
    px = []
    for y in range(h):
        for x in range(w):
            i = y * w + x
            dx, dy = x - w * 0.55, (y - h * 0.5) * 2.2
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx) / (2 * math.pi)
            hue = a * 2 + r * 0.006 + swirl[i] * 1.1
            tri = abs((hue % 2.0) - 1.0)                   # runs red .. violet and back, no seam
            c = hsv(tri * 0.8, 0.95, 1.0)
            dark = min(1.0, max(0.0, (0.42 - patches[i]) * 6))
            px.append(tuple(v * 235 * (1 - dark) for v in c))
    im = from_pixels(w, h, px)
    f = font(SANS_BOLD, 22)
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.text((w / 2, 29), "How to Promote your", font=f, fill=255, anchor="ms")
    d.text((w / 2, 58), "Software on the Internet", font=f, fill=255, anchor="ms")
    im = paint(im, m.filter(ImageFilter.MaxFilter(5)).filter(ImageFilter.GaussianBlur(1)), (0, 0, 0))
    im = paint(im, m, (255, 255, 0))
    return im


def methods_banner():
    w, h = 432, 72
    text = "Methods of Distributing Software"
    f = font(SCRIPT, 96)
    m = text_mask((1500, 160), text, f, (20, 110), anchor="ls")
    ink = stretch_ink(m, 400, 22)                 # ornate lettering, rows 24..45
    mask = Image.new("L", (w, h), 0)
    mask.paste(ink, ((w - 400) // 2, 24))
    mask = mask.point(lambda v: 0 if v < 24 else v)
    im = Image.new("RGB", (w, h), (0, 0, 0))
    im = paint(im, scale_mask(mask.filter(ImageFilter.GaussianBlur(1.2)), 0.5), (0, 70, 20))
    im = paint(im, mask, vgradient((w, h), (150, 255, 120), (0, 150, 40)))
    im.paste((0, 0, 0), (0, 48, w, h))
    return im


def method_picture(seed, lines, ink, stops):
    w, h = 144, 72
    rng = random.Random(seed)
    nz = fractal(w, h, rng, (18, 9, 4, 2))
    im = from_pixels(w, h, [ramp(v, stops) for v in nz])
    f = font(SANS_BOLD, 24)
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.text((w / 2, 31), lines[0], font=f, fill=255, anchor="ms")
    d.text((w / 2, 60), lines[1], font=f, fill=255, anchor="ms")
    sh = m.transform((w, h), Image.Transform.AFFINE, (1, 0, -2, 0, 1, -2)).filter(ImageFilter.GaussianBlur(1))
    im = paint(im, sh, (0, 0, 0))
    im = paint(im, m, ink)
    return im


def method_email():
    return method_picture(204, ("Using", "Email"), (20, 190, 255),
                          [(0, (70, 88, 72)), (0.5, (112, 130, 108)), (1, (160, 176, 150))])


def method_forms():
    return method_picture(205, ("Using", "Forms"), (255, 240, 0),
                          [(0, (0, 0, 50)), (0.5, (10, 20, 105)), (1, (50, 70, 170))])


def method_upload():
    return method_picture(206, ("Uploading", "Your File"), (175, 215, 255),
                          [(0, (55, 0, 0)), (0.5, (120, 10, 10)), (1, (175, 50, 35))])


def document_icon():
    """The browser's 32 x 32 document icon, drawn large and scaled down."""
    s = 8
    n = 32 * s
    im = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    x0, y0, x1, y1, fold = 7 * s, 1 * s, 27 * s, 31 * s, 7 * s
    sheet = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    d.polygon(sheet, fill=(255, 255, 255, 255), outline=(128, 128, 128, 255))
    d.line(sheet + [sheet[0]], fill=(128, 128, 128, 255), width=s)
    d.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], fill=(200, 200, 200, 255))
    d.line([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], fill=(128, 128, 128, 255), width=s)
    # ring behind the letter: the back half first
    ring = (1 * s, 12 * s, 29 * s, 24 * s)
    d.arc(ring, 180, 360, fill=(20, 60, 190, 255), width=int(2.2 * s))
    f = font(SANS_BOLD, 34 * s)
    d.text((17 * s, 18 * s), "e", font=f, fill=(20, 80, 215, 255), anchor="mm")
    d.arc(ring, 0, 180, fill=(235, 175, 20, 255), width=int(2.4 * s))
    d.arc((ring[0] + s, ring[1] + s, ring[2] - s, ring[3] - s), 20, 160, fill=(255, 220, 90, 255), width=s)
    small = im.convert("RGBa").resize((32, 32), Image.Resampling.LANCZOS).convert("RGBA")
    return small


def document_picture():
    w, h = 140, 68
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    icon = document_icon()
    im.alpha_composite(icon, (54, 0))
    f = font(SANS, 11)                       # ascent 10 + descent 3: 13-pixel character height
    cap = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(cap)
    d.text((70, 36), "Microsoft HTML ", font=f, fill=255, anchor="ma")
    d.text((70, 52), "Document 4.0", font=f, fill=255, anchor="ma")
    black = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    black.putalpha(cap)
    im.alpha_composite(black)
    return im


ASSETS = [
    ("books.ico", lambda p: p.write_bytes(ico_bytes(BOOKS_32, BOOKS_16))),
    ("hand_down.ico", lambda p: p.write_bytes(ico_bytes(HAND_DOWN_32, HAND_DOWN_16))),
    ("hand_right.ico", lambda p: p.write_bytes(ico_bytes(HAND_RIGHT_32, HAND_RIGHT_16))),
    ("notepad.ico", lambda p: p.write_bytes(ico_bytes(NOTEPAD_32, NOTEPAD_16))),
    ("title_banner.jpg", lambda p: write_jpeg(p, title_banner())),
    ("menu_banner.bmp", lambda p: p.write_bytes(bmp_bytes(menu_banner()))),
    ("registration_banner.bmp", lambda p: p.write_bytes(bmp_bytes(registration_banner()))),
    ("about_banner.bmp", lambda p: p.write_bytes(bmp_bytes(about_banner()))),
    ("web_banner.jpg", lambda p: write_jpeg(p, web_banner())),
    ("addme_logo.gif", lambda p: write_gif(p, addme_logo(), b"GIF89a", 256, [GROUND])),
    ("registerit_logo.gif", lambda p: write_gif(p, registerit_logo(), b"GIF89a", 256, [GROUND])),
    ("page_info.gif", lambda p: write_gif(p, page_info(), b"GIF89a", 32, [GROUND, STRIP, (255, 255, 255), (0, 0, 0)])),
    ("submit_button.gif", lambda p: write_gif(p, submit_button(), b"GIF87a", 256, [GROUND, STRIP])),
    ("free_link.gif", lambda p: write_gif(p, free_link(), b"GIF87a", 256, [GROUND, (0, 0, 238)])),
    ("software_banner.jpg", lambda p: write_jpeg(p, software_banner())),
    ("methods_banner.jpg", lambda p: write_jpeg(p, methods_banner())),
    ("method_email.jpg", lambda p: write_jpeg(p, method_email())),
    ("method_forms.jpg", lambda p: write_jpeg(p, method_forms())),
    ("method_upload.jpg", lambda p: write_jpeg(p, method_upload())),
    ("document_picture.png", lambda p: document_picture().save(p, "PNG", optimize=False)),
]


def main(argv):
    out = Path(argv[1]) if len(argv) > 1 else ROOT / "assets"
    out.mkdir(parents=True, exist_ok=True)
    only = set(argv[2:])
    for name, make in ASSETS:
        if only and name not in only:
            continue
        make(out / name)
        print(name)


if __name__ == "__main__":
    main(sys.argv)
