#!/usr/bin/env python3
"""Draws the designer's palette images, one 24 x 24 miniature of each
registered component, and writes them as text images:

    resources/design/PaletteImages.zyimg          TZYANALOGCLOCK ... TZYPROGRESSBAR
    resources/design/StandardPaletteImages.zyimg  TLABEL ... TTIMER

Run it by hand from anywhere (python3 tools/draw-palette-images.py); the
build only compiles its output, which is committed. Standard library only;
the Image class comes from tools/draw-resources.py.

Every image has a one-pixel gray frame around a silver field, and shows its
component in the component's own default colours (the standard controls in
the system colours). They use only the sixteen colours of a 4-bit image.
"""

import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("draw_resources", os.path.join(HERE, "draw-resources.py"))
_base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_base)
Image = _base.Image
ROOT = _base.ROOT

HEADER = ("# Drawn by tools/draw-palette-images.py; change the generator and run it again\n"
          "# rather than editing this file.\n")

N = 24

# The sixteen colours of a 4-bit image.
COLOURS = [
    (".", "clSilver"), ("g", "clGray"), ("k", "clBlack"), ("w", "clWhite"),
    ("m", "clMaroon"), ("r", "clRed"), ("G", "clGreen"), ("l", "clLime"),
    ("o", "clOlive"), ("y", "clYellow"), ("n", "clNavy"), ("b", "clBlue"),
    ("p", "clPurple"), ("f", "clFuchsia"), ("t", "clTeal"), ("a", "clAqua"),
]

# A 3 x 5 font of digits for numbers, captions and scales.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
}

# Which of the segments a (top), b (upper right), c (lower right), d (bottom),
# e (lower left), f (upper left) and g (middle) each digit lights.
SEGMENTS_OF = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


class Pic:
    """A 24 x 24 drawing on the framed silver field."""

    def __init__(self, name):
        self.img = Image(name, N, N, COLOURS, ".")
        for i in range(N):
            for x, y in ((i, 0), (i, N - 1), (0, i), (N - 1, i)):
                self.img.set(x, y, "g")

    def put(self, x, y, ch):
        # The frame stays: a drawing is clipped to the field inside it.
        if 1 <= x < N - 1 and 1 <= y < N - 1:
            self.img.set(x, y, ch)

    def fill(self, x0, y0, x1, y1, ch):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, ch)

    def box(self, x0, y0, x1, y1, ch):
        for x in range(x0, x1 + 1):
            self.put(x, y0, ch)
            self.put(x, y1, ch)
        for y in range(y0, y1 + 1):
            self.put(x0, y, ch)
            self.put(x1, y, ch)

    def bevel(self, x0, y0, x1, y1, light="w", dark="g"):
        """A one-pixel raised edge; swap the colours for a sunken one."""
        for x in range(x0, x1 + 1):
            self.put(x, y0, light)
            self.put(x, y1, dark)
        for y in range(y0, y1 + 1):
            self.put(x0, y, light)
            self.put(x1, y, dark)
        self.put(x1, y0, dark)

    def line(self, x0, y0, x1, y1, ch):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, ch)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, ch):
        """Pixels whose centre lies within r of (cx, cy)."""
        for y in range(N):
            for x in range(N):
                if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r:
                    self.put(x, y, ch)

    def template(self, x0, y0, rows, keys):
        """Draws a small picture; characters not in keys are left alone."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in keys:
                    self.put(x0 + x, y0 + y, keys[ch])

    def digit(self, x0, y0, d, ch):
        self.template(x0, y0, DIGITS[d], {"#": ch})

    def segments(self, x0, y0, w, h, lit, on, off):
        """A seven-segment digit w wide and h tall (h odd) with one-pixel
        segments; the segments in lit take on, the others off."""
        mid = y0 + h // 2
        bottom = y0 + h - 1
        right = x0 + w - 1
        spans = {
            "a": [(x, y0) for x in range(x0 + 1, right)],
            "g": [(x, mid) for x in range(x0 + 1, right)],
            "d": [(x, bottom) for x in range(x0 + 1, right)],
            "f": [(x0, y) for y in range(y0 + 1, mid)],
            "b": [(right, y) for y in range(y0 + 1, mid)],
            "e": [(x0, y) for y in range(mid + 1, bottom)],
            "c": [(right, y) for y in range(mid + 1, bottom)],
        }
        for seg, pixels in spans.items():
            for x, y in pixels:
                # Unlit segments every other pixel, so that they read as dim
                # beside the lit ones even at 1 x.
                if seg in lit:
                    self.put(x, y, on)
                elif (x + y) % 2 == 0:
                    self.put(x, y, off)

    def round_led(self, x0, y0, ch):
        """A 4 x 4 round LED dot with a white glint."""
        self.template(x0, y0, [".##.", "#w##", "####", ".##."], {"#": ch, "w": "w"})

    def square_led(self, x0, y0, w, h, ch, glint="w"):
        """A rectangular LED with a one-pixel black rim and a glint at its top left."""
        self.box(x0, y0, x0 + w - 1, y0 + h - 1, "k")
        self.fill(x0 + 1, y0 + 1, x0 + w - 2, y0 + h - 2, ch)
        if glint:
            self.put(x0 + 1, y0 + 1, glint)


# ---------------------------------------------------------------------------
# The first page.

def analog_clock(p):
    p.fill(2, 2, 21, 21, "k")
    cx = cy = 12.0
    for hour in range(12):
        a = math.radians(hour * 30)
        x = int(math.floor(cx + 8.2 * math.sin(a)))
        y = int(math.floor(cy - 8.2 * math.cos(a)))
        p.put(x, y, "l" if hour % 3 == 0 else "G")
    # Ten past ten: the hour hand short, the minute hand long.
    p.line(12, 12, 8, 9, "l")
    p.line(12, 12, 17, 8, "l")
    p.line(12, 12, 12, 19, "G")
    p.put(12, 12, "w")


def arrow(p):
    p.fill(2, 2, 21, 21, "k")
    rows = [
        "......#.....",
        "......##....",
        "......###...",
        "......####..",
        "###########.",
        "############",
        "###########.",
        "......####..",
        "......###...",
        "......##....",
        "......#.....",
    ]
    p.template(6, 6, rows, {"#": "l"})
    # A darker lower edge gives the block its depth.
    for x in range(6, 17):
        p.put(x, 11, "G")
    p.line(12, 16, 17, 11, "G")


def blotter(p):
    p.fill(1, 1, 22, 22, "k")
    p.box(2, 2, 21, 21, "G")
    p.box(4, 4, 19, 19, "G")
    # Instruments on it: a small meter arc and a lamp.
    for x, y in ((7, 12), (8, 10), (10, 9), (12, 8), (14, 9), (16, 10), (17, 12)):
        p.put(x, y, "l")
    p.line(12, 15, 14, 10, "w")
    p.round_led(7, 15, "r")


def calendar(p):
    p.fill(1, 1, 22, 22, "G")
    lit = {2, 4, 6}
    for i in range(9):
        cx, cy = 1 + (i % 3) * 7, 1 + (i // 3) * 7
        p.fill(cx + 1, cy + 1, cx + 6, cy + 6, "k")
        p.digit(cx + 2, cy + 1, str(i + 1), "l" if i in lit else "G")


def check_led(p):
    for y, lamp in ((4, "l"), (13, "G")):
        p.bevel(2, y, 9, y + 7, "g", "w")
        p.fill(3, y + 1, 8, y + 6, "k")
        p.fill(4, y + 2, 7, y + 5, lamp)
        p.put(4, y + 2, "w")
        p.fill(12, y + 3, 20, y + 4, "k")


def gauge(p):
    p.fill(6, 1, 17, 22, "k")
    for i, y in enumerate(range(20, 2, -2)):
        if i < 5:
            p.fill(8, y, 15, y, "l")
        else:
            for x in range(8, 16):
                p.put(x, y, "G" if (x + y // 2) % 2 == 0 else "k")


def gradient(p):
    bands = ["l", "l", "l", "G", "G", "G", "k"]
    for y in range(1, 23):
        t = (y - 1) / 21 * (len(bands) - 1)
        lo, hi = bands[int(t)], bands[min(int(t) + 1, len(bands) - 1)]
        frac = t - int(t)
        for x in range(1, 23):
            # An ordered dither between neighbouring bands.
            threshold = ((x % 2) * 2 + (y % 2) * 3) % 4 / 4 + 0.125
            p.put(x, y, hi if frac > threshold else lo)


def joypad(p):
    p.fill(1, 1, 22, 22, "k")
    up = ["..#..", ".###.", "#####", ".###.", ".###."]
    down = list(reversed(up))
    left = ["..#..", ".####", "#####", ".####", "..#.."]
    right = ["..#..", "####.", "#####", "####.", "..#.."]
    p.template(10, 2, up, {"#": "l"})
    p.template(10, 17, down, {"#": "G"})
    p.template(2, 10, left, {"#": "G"})
    p.template(17, 10, right, {"#": "G"})
    p.box(9, 9, 14, 14, "G")


def num(p):
    p.fill(1, 5, 22, 18, "k")
    for i, d in enumerate("042"):
        p.segments(3 + i * 7, 7, 5, 9, SEGMENTS_OF[d], "l", "G")


def clock(p):
    p.fill(1, 6, 22, 17, "k")
    for x0, d in ((2, "1"), (7, "2"), (14, "3"), (19, "0")):
        p.segments(x0, 8, 4, 7, SEGMENTS_OF[d], "l", "G")
    p.put(12, 10, "l")
    p.put(12, 13, "l")


def led(p):
    """Unlit and lit, round and bar LEDs, as the LED's own glyphs show them."""
    p.fill(2, 2, 21, 21, "k")
    p.round_led(4, 4, "m")
    p.round_led(15, 4, "r")
    for x0, ch, glint in ((3, "m", "g"), (14, "r", "w")):
        p.fill(x0, 15, x0 + 6, 17, ch)
        p.fill(x0, 15, x0 + 6, 15, glint)
        p.put(x0, 16, glint)


def lights(p):
    p.fill(7, 1, 16, 22, "k")
    for cy, ch in ((4.5, "r"), (11.5, "y"), (18.5, "G")):
        p.disc(12, cy + 0.5, 3.2, ch)
        p.put(10, int(cy) - 1, "w")


def matrix(p):
    p.fill(1, 3, 22, 20, "k")
    # "Hi" in 5 x 7 dots two pixels apart: lit dots lime, the others green.
    glyphs = [
        ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
        ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    ]
    for i, rows in enumerate(glyphs):
        x0 = 2 + i * 11
        for r, row in enumerate(rows):
            for c, ch in enumerate(row):
                p.put(x0 + c * 2, 5 + r * 2, "l" if ch == "#" else "G")


def raster(p):
    p.fill(1, 2, 22, 21, "k")
    lit = {(0, 0), (2, 1), (1, 2), (3, 3), (0, 3)}
    for r in range(4):
        for c in range(4):
            p.square_led(2 + c * 5, 3 + r * 5, 5, 4, "l" if (c, r) in lit else "G", "w" if (c, r) in lit else None)


def scanner(p):
    p.fill(1, 7, 22, 16, "k")
    for i in range(5):
        x0 = 2 + i * 4
        ch = "r" if i == 2 else "m"
        p.square_led(x0, 9, 4, 6, ch, "w" if i == 2 else None)
    # The light runs to and fro.
    p.template(4, 2, ["..#", ".##", "###", ".##", "..#"], {"#": "k"})
    p.template(17, 2, ["#..", "##.", "###", "##.", "#.."], {"#": "k"})
    p.fill(8, 4, 15, 4, "k")


def indicator(p):
    zones = ["l", "l", "l", "y", "y", "r", "r"]
    dim = {"l": "G", "y": "o", "r": "m"}
    p.fill(1, 5, 22, 18, "k")
    for row, level in ((6, 5), (12, 3)):
        for i, ch in enumerate(zones):
            p.square_led(2 + i * 3, row, 3, 6, ch if i < level else dim[ch], None)


def spectrum(p):
    p.fill(1, 1, 22, 22, "k")
    levels = [5, 8, 6, 9, 4, 7, 3]
    for i, level in enumerate(levels):
        x0 = 2 + i * 3
        for t in range(10):
            y = 21 - t * 2
            ch = "G"
            if t < level:
                ch = "l"
            if t == level - 1:
                ch = "y"
            p.fill(x0, y, x0 + 1, y, ch)


def tracker(p):
    p.fill(7, 1, 16, 22, "k")
    for t in range(10):
        y = 21 - t * 2
        p.fill(9, y, 14, y, "l" if t < 6 else "G")
    # The fader cap, raised, with its grip line.
    p.fill(6, 8, 17, 11, ".")
    p.bevel(6, 8, 17, 11, "w", "k")
    p.fill(7, 9, 16, 9, "w")
    p.fill(7, 10, 16, 10, "g")


# ---------------------------------------------------------------------------
# The second page.

def border(p):
    p.fill(1, 1, 22, 22, "k")
    p.box(3, 3, 20, 20, "G")
    p.box(4, 4, 19, 19, "l")
    p.box(7, 7, 16, 16, "l")
    p.box(8, 8, 15, 15, "G")


def digit(p):
    p.fill(3, 1, 20, 22, "k")
    # A "5": lit segments red with a black outline, unlit ones maroon.
    lit = SEGMENTS_OF["5"]
    segs = {
        "a": (7, 3, 14, 4), "g": (7, 11, 14, 12), "d": (7, 19, 14, 20),
        "f": (5, 5, 6, 10), "b": (15, 5, 16, 10), "e": (5, 13, 6, 18), "c": (15, 13, 16, 18),
    }
    for s, (x0, y0, x1, y1) in segs.items():
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if s in lit:
                    p.put(x, y, "r")
                elif (x + y) % 2 == 0:
                    p.put(x, y, "m")
    p.put(18, 19, "m")
    p.put(19, 20, "m")


def image_led(p):
    p.fill(1, 1, 22, 22, "k")
    # A loudspeaker with its sound waves.
    p.fill(4, 9, 6, 14, "a")
    p.template(7, 6, ["...#", "..##", ".###", "####", "####", "####", "####", ".###", "..##", "...#",
                      "...."], {"#": "a"})
    for x, y0, y1 in ((13, 10, 13), (16, 8, 15), (19, 6, 17)):
        p.fill(x, y0, x, y1, "t")
    p.put(12, 9, "t")
    p.put(12, 14, "t")
    p.put(15, 7, "t")
    p.put(15, 16, "t")
    p.put(18, 5, "t")
    p.put(18, 18, "t")


def label(p):
    rows = [
        "..###.........",
        ".##.##........",
        "##...##.##....",
        "##...##.##....",
        "##...##.##....",
        "#######.#####.",
        "##...##.##..##",
        "##...##.##..##",
        "##...##.##..##",
        "##...##.#####.",
    ]
    x0, y0 = 4, 6
    p.template(x0 - 1, y0 - 1, rows, {"#": "w"})
    p.template(x0 + 1, y0 + 1, rows, {"#": "g"})
    p.template(x0, y0, rows, {"#": "n"})


def meter(p):
    p.fill(1, 3, 22, 20, "k")
    cx, cy, r = 12.0, 18.0, 11.0
    for i in range(11):
        a = math.radians(150 - i * 12)
        x = int(math.floor(cx + r * math.cos(a)))
        y = int(math.floor(cy - r * math.sin(a)))
        ch = "G" if i < 5 else ("y" if i < 8 else "r")
        p.put(x, y, ch)
        if i % 5 == 0:
            x2 = int(math.floor(cx + (r - 1.6) * math.cos(a)))
            y2 = int(math.floor(cy - (r - 1.6) * math.sin(a)))
            p.put(x2, y2, ch)
    p.line(12, 18, 16, 9, "w")
    p.fill(11, 18, 13, 19, "g")


def media_button(p):
    p.fill(3, 6, 20, 17, "w")
    for y in range(8, 17):
        p.fill(4, y, 19, y, "." if y < 13 else "g")
    p.box(3, 6, 20, 17, "k")
    p.template(10, 8, ["#...", "##..", "###.", "####", "###.", "##..", "#..."], {"#": "k"})


def navigator(p):
    p.fill(1, 6, 22, 17, "w")
    p.bevel(1, 6, 22, 17, "w", "g")
    symbols = [
        ["#..", "##.", "###", "##.", "#.."],    # play
        ["...", "###", "###", "###", "..."],    # stop
        ["#..#", "##.#", "####", "##.#", "#..#"],  # next
    ]
    for i, sym in enumerate(symbols):
        x0 = 2 + i * 7
        p.fill(x0, 7, x0 + 6, 16, ".")
        p.bevel(x0, 7, x0 + 6, 16, "w", "k")
        p.template(x0 + 2, 9, sym, {"#": "k"})


def scale(p):
    p.fill(4, 1, 19, 22, "k")
    for i, d in enumerate("0369"):
        y = 17 - i * 5
        p.digit(7, y, d, "r" if d == "9" else "l")
        p.fill(13, y + 2, 16, y + 2, "G")


def scope(p):
    p.fill(1, 1, 22, 22, "k")
    for v in (6, 12, 18):
        p.fill(v, 1, v, 22, "G")
        p.fill(1, v, 22, v, "G")
    prev = None
    for x in range(1, 23):
        y = int(round(12 - 6 * math.sin((x - 1) / 21 * 2 * math.pi)))
        if prev is not None:
            p.line(x - 1, prev, x, y, "l")
        prev = y


def shadow_button(p):
    p.fill(6, 9, 21, 18, "g")
    p.fill(2, 5, 17, 14, "k")
    p.fill(5, 9, 14, 10, "w")


def spinner(p):
    tri = ["...#...", "..###..", ".#####.", "#######"]
    for y0, rows in ((3, tri), (12, list(reversed(tri)))):
        p.fill(5, y0, 18, y0 + 8, "k")
        p.template(9, y0 + 2, rows, {"#": "l"})


def switch(p):
    p.fill(7, 1, 16, 22, "k")
    p.bevel(7, 1, 16, 22, "g", "w")
    # Three stops; the knob stands on the first one.
    for y in (10, 17):
        p.fill(10, y, 13, y, "g")
    p.fill(9, 3, 14, 7, ".")
    p.bevel(9, 3, 14, 7, "w", "g")
    p.fill(10, 5, 13, 5, "l")


def track_bar(p):
    # Tick marks above and below a sunken groove, and the thumb.
    for x in range(3, 21, 3):
        p.put(x, 6, "k")
        p.put(x, 17, "k")
    p.fill(2, 11, 21, 11, "g")
    p.fill(2, 12, 21, 12, "k")
    p.template(9, 7, ["#####", "#...k", "#...k", "#...k", "#...k", "#...k", "#...k", "#...k", "#...k",
                      "kkkkk"], {"#": "w", "k": "k", ".": "."})
    p.fill(10, 8, 12, 15, ".")
    p.fill(11, 9, 11, 14, "g")


def tray_icon(p):
    # The desktop above the task bar, and the level icon in the task bar's
    # sunken notification area, beside the time.
    p.fill(1, 1, 22, 8, "t")
    p.fill(1, 9, 22, 9, "w")
    p.bevel(3, 11, 21, 21, "g", "w")
    p.bevel(5, 12, 13, 20, "g", "w")
    for y in range(13, 20):
        p.fill(6, y, 12, y, "l" if y >= 16 else ("G" if y % 2 else "k"))
    p.digit(15, 14, "9", "k")
    p.put(19, 15, "k")
    p.put(19, 17, "k")


def user_led(p):
    for y0, ch in ((3, "G"), (13, "l")):
        p.bevel(3, y0, 20, y0 + 7, "w", "g")
        p.box(4, y0 + 1, 19, y0 + 6, "k")
        p.fill(5, y0 + 2, 18, y0 + 5, ch)


def progress_bar(p):
    p.bevel(1, 7, 22, 16, "g", "w")
    p.fill(2, 8, 21, 15, "k")
    for i, ch in enumerate(["n", "n", "b", "b", "t"]):
        x0 = 3 + i * 3
        p.fill(x0, 9, x0 + 1, 14, ch)


PALETTE = [
    ("TZyAnalogClock", analog_clock, "Analog clock: twelve hour dots, hands at ten past ten, on black."),
    ("TZyArrow", arrow, "Block arrow pointing right, lit."),
    ("TZyBlotter", blotter, "Blotter: a black panel in green rings holding a meter and a lamp."),
    ("TZyCalendar", calendar, "Calendar: a grid of numbered cells, three lit."),
    ("TZyCheckLed", check_led, "Two check LEDs, lit and unlit, with their captions."),
    ("TZyGauge", gauge, "Gauge: a bar of ticks lit from the bottom, the rest dithered."),
    ("TZyGradient", gradient, "Gradient: lime at the top to black at the bottom."),
    ("TZyJoypad", joypad, "Joypad: four arrows around the centre, the upper one lit."),
    ("TZyNum", num, "Seven-segment number 042."),
    ("TZyClock", clock, "Seven-segment clock 12:30."),
    ("TZyLed", led, "LEDs: round and bar, unlit (top and bottom left) and lit."),
    ("TZyLights", lights, "Traffic lights: red, yellow and green lamps."),
    ("TZyMatrix", matrix, "Dot-matrix text Hi."),
    ("TZyRaster", raster, "Raster: a grid of rectangular LEDs, some lit."),
    ("TZyScanner", scanner, "Scanner: a row of LEDs with one lit, running to and fro."),
    ("TZyIndicator", indicator, "Indicator: two level bars with green, yellow and red zones."),
    ("TZySpectrum", spectrum, "Spectrum: columns of ticks with yellow peak markers."),
    ("TZyTracker", tracker, "Tracker: a column of LED cells and the fader cap."),
    ("TZyBorder", border, "Border: a raised and a lowered frame in green shades."),
    ("TZyDigit", digit, "Segment digit 5 with its decimal point."),
    ("TZyImageLed", image_led, "Image LED: the loudspeaker pictogram."),
    ("TZyLabel", label, "Label: raised letters Ab."),
    ("TZyMeter", meter, "Meter: a scale arc green to red and the needle."),
    ("TZyMediaButton", media_button, "Media button showing play."),
    ("TZyNavigator", navigator, "Navigator: play, stop and next buttons in a bar."),
    ("TZyScale", scale, "Scale: 0 to 9 upwards, the peak value in red, with marks."),
    ("TZyScope", scope, "Scope: a sine trace over the grid."),
    ("TZyShadowButton", shadow_button, "Shadow button: a face with a caption and a drop shadow."),
    ("TZySpinner", spinner, "Spinner: up and down arrow buttons."),
    ("TZySwitch", switch, "Slide switch: the lit knob on the first of three stops."),
    ("TZyTrackBar", track_bar, "Track bar: groove, thumb and tick marks."),
    ("TZyTrayIcon", tray_icon, "Tray icon: the level icon in the task bar's notification area under the desktop."),
    ("TZyUserLed", user_led, "User LEDs: a plain lamp unlit and lit."),
    ("TZyProgressBar", progress_bar, "Progress bar: blocks from navy to teal in a sunken bevel."),
]


# ---------------------------------------------------------------------------
# The standard controls, drawn as the classic controls look in the system
# colours: silver faces, white and gray bevels with a black outer shadow,
# white windows with black text, the navy selection. Captions are words in
# the 3 x 5 letters below or dashes that stand for text.

LETTERS = {
    "O": ["###", "#.#", "#.#", "#.#", "###"],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "b": ["#..", "#..", "###", "#.#", "###"],
}


def letters(p, x0, y0, text, ch):
    for i, c in enumerate(text):
        p.template(x0 + i * 4, y0, LETTERS[c], {"#": ch})


def raised(p, x0, y0, x1, y1):
    """The two-pixel raised edge of a button: white and silver above and
    left, gray and black below and right."""
    p.bevel(x0, y0, x1, y1, "w", "k")
    p.bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, ".", "g")


def sunken(p, x0, y0, x1, y1, inside="w"):
    """The two-pixel sunken edge of a window (an edit, a list): gray and
    black above and left, white and silver below and right."""
    p.fill(x0 + 2, y0 + 2, x1 - 2, y1 - 2, inside)
    p.bevel(x0, y0, x1, y1, "g", "w")
    p.bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, "k", ".")


def arrow_button(p, x0, y0, x1, y1, direction):
    """A small raised scroll or drop-down button with its black triangle:
    a one-pixel white and black edge and a gray inner shadow, so that the
    triangle keeps its room at this size."""
    p.fill(x0, y0, x1, y1, ".")
    p.bevel(x0, y0, x1, y1, "w", "k")
    p.fill(x1 - 1, y0 + 1, x1 - 1, y1 - 1, "g")
    p.fill(x0 + 1, y1 - 1, x1 - 1, y1 - 1, "g")
    shapes = {
        "down": ["#####", ".###.", "..#.."],
        "left": ["..#", ".##", "###", ".##", "..#"],
        "right": ["#..", "##.", "###", "##.", "#.."],
    }
    rows = shapes[direction]
    w, h = len(rows[0]), len(rows)
    p.template((x0 + x1 - w) // 2, (y0 + y1 - h) // 2, rows, {"#": "k"})


def dither(p, x0, y0, x1, y1):
    """The white and silver checker of a scroll bar's track."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            p.put(x, y, "w" if (x + y) % 2 else ".")


def std_label(p):
    rows = [
        "....##....",
        "....##....",
        "...####...",
        "...#..#...",
        "..##..##..",
        "..#....#..",
        ".########.",
        ".##....##.",
        "##......##",
        "##......##",
    ]
    p.template(7, 5, rows, {"#": "k"})
    p.fill(4, 18, 19, 18, "k")


def std_button(p):
    raised(p, 2, 6, 21, 17)
    letters(p, 8, 9, "OK", "k")


def std_edit(p):
    sunken(p, 1, 6, 22, 17)
    letters(p, 4, 9, "Ab", "k")
    p.fill(13, 8, 13, 15, "k")


def std_check_box(p):
    sunken(p, 2, 5, 14, 17)
    p.template(5, 8, ["......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."], {"#": "k"})
    p.fill(17, 11, 21, 11, "k")


def std_radio_button(p):
    # A round, sunken white well: gray and black on its upper left half,
    # white and silver on its lower right; the black dot of the chosen one.
    well = [
        "....oooo....",
        "..ooiiiioo..",
        ".oiiwwwwiio.",
        ".oiwwwwwwio.",
        "oiwwwwwwwwio",
        "oiwwwwwwwwio",
        "oiwwwwwwwwio",
        "oiwwwwwwwwio",
        ".oiwwwwwwio.",
        ".oiiwwwwiio.",
        "..ooiiiioo..",
        "....oooo....",
    ]
    x0, y0 = 2, 6
    for y, row in enumerate(well):
        for x, ch in enumerate(row):
            upper = x + y <= 10
            if ch == "o":
                p.put(x0 + x, y0 + y, "g" if upper else "w")
            elif ch == "i":
                p.put(x0 + x, y0 + y, "k" if upper else ".")
            elif ch == "w":
                p.put(x0 + x, y0 + y, "w")
    p.template(x0 + 4, y0 + 4, [".##.", "####", "####", ".##."], {"#": "k"})
    p.fill(17, 11, 21, 11, "k")


def std_list_box(p):
    sunken(p, 2, 2, 21, 21)
    for i, y in enumerate(range(5, 20, 3)):
        if i == 1:
            p.fill(4, y - 1, 19, y + 1, "n")
            p.fill(5, y, 14, y, "w")
        else:
            p.fill(5, y, 12 + (i * 3) % 6, y, "k")


def std_combo_box(p):
    sunken(p, 1, 2, 22, 12)
    p.fill(4, 7, 9, 7, "k")
    arrow_button(p, 13, 4, 20, 10, "down")
    # The dropped list under it, the second item chosen.
    p.box(1, 12, 18, 21, "k")
    p.fill(2, 13, 17, 20, "w")
    p.fill(4, 15, 11, 15, "k")
    p.fill(2, 17, 17, 19, "n")
    p.fill(4, 18, 13, 18, "w")


def std_scroll_bar(p):
    dither(p, 1, 8, 22, 15)
    arrow_button(p, 1, 8, 8, 15, "left")
    arrow_button(p, 15, 8, 22, 15, "right")
    # The thumb, a third of the way along.
    p.fill(9, 8, 12, 15, ".")
    p.bevel(9, 8, 12, 15, "w", "k")
    p.fill(11, 9, 11, 14, "g")


def std_group_box(p):
    # The etched frame, a gray line with a white one inside and right of it,
    # broken at the top left for the caption.
    p.box(2, 6, 20, 20, "g")
    p.box(3, 7, 21, 21, "w")
    p.fill(5, 4, 13, 7, ".")
    letters(p, 6, 4, "Ab", "k")


def std_panel(p):
    p.bevel(2, 4, 21, 19, "w", "g")
    p.fill(8, 11, 15, 12, "k")


def std_shape(p):
    p.fill(3, 9, 13, 20, "w")
    p.box(3, 9, 13, 20, "k")
    p.disc(14.5, 9.5, 6.6, "k")
    p.disc(14.5, 9.5, 5.6, "w")


def std_timer(p):
    # A stopwatch: the crown and button on top, the white face, the hand.
    p.fill(10, 2, 13, 3, "k")
    p.fill(11, 4, 12, 5, "k")
    p.put(17, 5, "k")
    p.put(18, 6, "k")
    p.disc(12, 13, 8.5, "k")
    p.disc(12, 13, 7.5, "w")
    for a in range(0, 360, 90):
        r = math.radians(a)
        p.put(int(math.floor(12 + 6.2 * math.sin(r))), int(math.floor(13 - 6.2 * math.cos(r))), "k")
    p.line(12, 13, 12, 8, "k")
    p.line(12, 13, 15, 15, "r")
    p.put(12, 13, "k")


def std_page_control(p):
    # The page, raised; the tab of the page shown stands in front of the
    # other one, higher and open to its page.
    p.bevel(2, 8, 21, 21, "w", "k")
    p.fill(3, 20, 20, 20, "g")
    p.fill(20, 9, 20, 20, "g")
    # The tab behind, lower.
    p.fill(12, 5, 17, 5, "w")
    p.fill(18, 6, 18, 7, "k")
    p.fill(17, 6, 17, 7, "g")
    p.fill(13, 6, 15, 6, "k")
    # The tab in front.
    p.fill(3, 3, 9, 3, "w")
    p.fill(2, 4, 2, 8, "w")
    p.fill(10, 4, 10, 8, "k")
    p.fill(9, 4, 9, 8, "g")
    p.fill(3, 8, 8, 8, ".")
    p.fill(4, 5, 7, 5, "k")
    # What lies on the page.
    p.fill(5, 12, 16, 12, "k")
    p.fill(5, 15, 12, 15, "k")


def std_tab_sheet(p):
    # One page with its tab, and a new page's plus sign on it.
    p.bevel(2, 8, 21, 21, "w", "k")
    p.fill(3, 20, 20, 20, "g")
    p.fill(20, 9, 20, 20, "g")
    p.fill(3, 3, 11, 3, "w")
    p.fill(2, 4, 2, 8, "w")
    p.fill(12, 4, 12, 8, "k")
    p.fill(11, 4, 11, 8, "g")
    p.fill(3, 8, 10, 8, ".")
    p.fill(4, 5, 9, 5, "k")
    p.fill(8, 14, 15, 15, "k")
    p.fill(11, 11, 12, 18, "k")


def std_scroll_box(p):
    sunken(p, 1, 1, 22, 22, ".")
    # A button half scrolled out of view at the bottom right.
    p.fill(9, 9, 15, 15, ".")
    p.bevel(9, 9, 17, 17, "w", "k")
    p.fill(10, 16, 16, 16, "g")
    p.fill(16, 10, 16, 16, "g")
    p.fill(12, 12, 15, 12, "k")
    # Both scroll bars, as a child lies past the edges: the checkered
    # tracks with their thumbs at the start.
    dither(p, 16, 3, 20, 15)
    dither(p, 3, 16, 15, 20)
    p.fill(16, 16, 20, 20, ".")
    for x0, y0, x1, y1 in ((16, 3, 20, 9), (3, 16, 9, 20)):
        p.fill(x0, y0, x1, y1, ".")
        p.bevel(x0, y0, x1, y1, "w", "k")


STANDARD = [
    ("TLabel", std_label, "Label: the letter A over its underline."),
    ("TButton", std_button, "Button: a raised face with the caption OK."),
    ("TEdit", std_edit, "Edit: a sunken white field with text and the caret."),
    ("TCheckBox", std_check_box, "Check box: a checked box and its caption."),
    ("TRadioButton", std_radio_button, "Radio button: the chosen round well and its caption."),
    ("TListBox", std_list_box, "List box: lines of text, the second one selected."),
    ("TComboBox", std_combo_box, "Combo box: the field with its drop-down button and the list dropped."),
    ("TScrollBar", std_scroll_bar, "Scroll bar: the arrow buttons and the thumb on the checkered track."),
    ("TGroupBox", std_group_box, "Group box: the etched frame with its caption."),
    ("TPanel", std_panel, "Panel: a raised face with its caption."),
    ("TShape", std_shape, "Shape: a white rectangle and circle with black pens."),
    ("TTimer", std_timer, "Timer: a stopwatch."),
    ("TPageControl", std_page_control, "Page control: two tabs over the page of the first."),
    ("TTabSheet", std_tab_sheet, "Tab sheet: one page with its tab, to add to a page control."),
    ("TScrollBox", std_scroll_box, "Scroll box: a sunken box with a child scrolled past its edges."),
]


def write(path, images):
    out = [HEADER]
    for cls, draw, comment in images:
        pic = Pic(cls.upper())
        draw(pic)
        out.append("\n" + pic.img.text("Palette image of " + cls + ". " + comment))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("".join(out))
    print("wrote %d images to %s" % (len(images), path))


def main():
    folder = os.path.join(ROOT, "resources", "design")
    write(os.path.join(folder, "PaletteImages.zyimg"), PALETTE)
    # The standard controls' images are named after their classes too; the
    # library's classes all start with "TZy", so the two sets cannot meet,
    # and the resource compiler refuses a name used twice in any case.
    write(os.path.join(folder, "StandardPaletteImages.zyimg"), STANDARD)


if __name__ == "__main__":
    main()
