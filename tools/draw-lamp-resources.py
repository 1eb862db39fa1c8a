#!/usr/bin/env python3
"""Draws the built-in images of the image LED, the traffic lights and the
dot-matrix display, and writes them as text images:

    resources/leds/ImageLedPictograms.zyimg   IT_SOUND ... IT_REPLAY
    resources/leds/LightsLamps.zyimg          LEDRNDON3, LEDRNDOFF3, LEDRECTON3, LEDRECTOFF3
    resources/leds/MatrixCell.zyimg           MATRIXLED
    resources/leds/MatrixFont.zyimg           MATRIXFONT, the 128 characters of the 5 x 7 font

Run it by hand from anywhere (python3 tools/draw-lamp-resources.py); the
build only compiles its output, which is committed. Standard library only;
the Image class comes from tools/draw-resources.py.

The pictograms are small hand-drawn templates, some with computed circles
and arcs. Their characters: 'X' is the figure (teal unlit, aqua lit), 'd' a
detail line (teal in both), 'g' a groove (black unlit, teal lit, so that it
parts the figure in both), 'w' the disc's reflection (teal unlit, white lit).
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

HEADER = ("# Drawn by tools/draw-lamp-resources.py; change the generator and run it again\n"
          "# rather than editing this file.\n")

N = 22  # pictogram size


# ---------------------------------------------------------------------------
# A 22 x 22 drawing grid of template characters.

class Grid:
    def __init__(self, rows=None):
        self.cells = [["."] * N for _ in range(N)]
        if rows:
            if len(rows) != N or any(len(r) != N for r in rows):
                raise ValueError("a template must be 22 rows of 22 characters")
            self.cells = [list(r) for r in rows]

    def put(self, x, y, ch):
        if 0 <= x < N and 0 <= y < N:
            self.cells[y][x] = ch

    def line(self, x0, y0, x1, y1, ch="X"):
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

    def polyline(self, points, ch="X"):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, ch)

    def ring(self, cx, cy, r0, r1, ch="X", start=None, end=None):
        """Pixels whose centre lies between the radii r0 and r1 from (cx, cy);
        with start/end (degrees, counter-clockwise from east, y up) only
        those within that arc."""
        for y in range(N):
            for x in range(N):
                px, py = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(px, py)
                if not (r0 <= d <= r1):
                    continue
                if start is not None:
                    a = math.degrees(math.atan2(-py, px)) % 360
                    if not ((a - start) % 360 <= (end - start) % 360):
                        continue
                self.put(x, y, ch)

    def rows(self):
        return ["".join(r) for r in self.cells]


# ---------------------------------------------------------------------------
# The twelve pictograms.

SOUND = [  # a bass clef with its two dots
    "......................",
    "......................",
    "......................",
    "......XXXXXX..........",
    "....XXXddddXXX........",
    "...XX........XXX...XX.",
    "..XXXX........XX...XX.",
    "..XddX.........XX.....",
    "..XddX.........XX.....",
    "...XX..........XX.....",
    "...............XX..XX.",
    "...............XX..XX.",
    "..............XX......",
    "..............XX......",
    ".............XX.......",
    "............XX........",
    "...........XX.........",
    ".........XXX..........",
    ".......XXX............",
    ".....XXX..............",
    "...XXX................",
    "......................",
]

NOTE = [  # a treble clef
    "...........XXX........",
    "..........XX.XX.......",
    "..........X...X.......",
    "..........X..XX.......",
    "..........X.XX........",
    "..........XXX.........",
    ".........XXX..........",
    "........XXX...........",
    ".......XX.X...........",
    "......XX..X...........",
    ".....XX...XXXX........",
    ".....X...XdX.XX.......",
    "....XX..X..X..XX......",
    "....X...X..X...X......",
    "....XX...X.X..XX......",
    ".....XX....X.XX.......",
    "......XXXXXXXX........",
    "...........X..........",
    "...........X..........",
    "......XX...X..........",
    "......XXd.XX..........",
    ".......XXXX...........",
]

PLUG = [  # a jack plug with its curling cable
    ".........XX...........",
    "........XXXX..........",
    ".........XX...........",
    "........XXXX..........",
    "........gggg..........",
    "........XXXX..........",
    "........XXXX..........",
    "........XXXX..........",
    "......XXXXXXXX........",
    "......XgXgXgXX........",
    "......XgXgXgXX........",
    "......XgXgXgXX........",
    "......XXXXXXXX........",
    ".......XXXXXX.........",
    "........XXXX..........",
    ".........XX...........",
    ".........XX....XXX....",
    "..........X...X...X...",
    "..........X..X.....X..",
    "...........XX..X...X..",
    "..............X.XXX...",
    "...............X......",
]

PLAYBACK = [  # a rising wedge, thin on the left and tall on the right
    "......................",
    "......................",
    "......................",
    "...................XX.",
    ".................XXXX.",
    "................XXXXX.",
    "..............XXgXXXX.",
    ".............XXXgXXXX.",
    "...........XXgXXgXXXX.",
    "..........XXXgXXgXXXX.",
    "........XXgXXgXXgXXXX.",
    ".......XXXgXXgXXgXXXX.",
    ".....XXgXXgXXgXXgXXXX.",
    "....XXXgXXgXXgXXgXXXX.",
    "..XXgXXgXXgXXgXXgXXXX.",
    ".XXXgXXgXXgXXgXXgXXXX.",
    ".XXXgXXgXXgXXgXXgXXXX.",
    ".XXXgXXgXXgXXgXXgXXXX.",
    ".ddddddddddddddddddd..",
    "......................",
    "......................",
    "......................",
]


def keyboard(g, top, bottom, keys=5, x0=1, key=4):
    """A keyboard of white keys 'key' pixels apart (outline X), the black
    keys drawn as detail on the boundaries that carry one (C D F G A)."""
    right = x0 + keys * key
    for x in range(x0, right + 1):
        g.put(x, top, "X")
        g.put(x, bottom, "X")
    for k in range(keys + 1):
        for y in range(top, bottom + 1):
            g.put(x0 + k * key, y, "X")
    black_bottom = top + (bottom - top) * 3 // 5
    for k in range(1, keys):
        if k % 7 in (1, 2, 4, 5, 6):
            for y in range(top + 1, black_bottom + 1):
                for x in (x0 + k * key - 1, x0 + k * key, x0 + k * key + 1):
                    g.put(x, y, "d")


def play_media():
    g = Grid()
    keyboard(g, 5, 16)
    return g.rows()


def cd():
    g = Grid()
    c = 11.0
    g.ring(c, c, 0, 10.3, "X")
    g.ring(c, c, 9.4, 10.3, "d")  # the rim
    g.ring(c, c, 3.0, 4.0, "g")  # the edge of the clamping area
    g.ring(c, c, 0, 1.8, ".")  # the hole
    for x, y in ((16, 5), (15, 6), (14, 7), (7, 14), (6, 15), (5, 16)):
        g.put(x, y, "w")  # the reflection across the disc
    return g.rows()


def mike():
    g = Grid()
    # The head: a ball with a mesh grille.
    g.ring(11, 5.5, 0, 5.2, "X")
    for y in range(1, 10):
        for x in range(6, 16):
            if g.cells[y][x] == "X" and math.hypot(x + 0.5 - 11, y + 0.5 - 5.5) < 4.2 and (x + y) % 2 == 0:
                g.put(x, y, "g")
    # The band under the head, then the handle tapering down.
    for x in range(7, 15):
        g.put(x, 11, "X")
    for x in range(8, 14):
        g.put(x, 12, "d")
    for y, (a, b) in zip(range(13, 19), ((8, 13), (8, 13), (9, 13), (9, 12), (9, 12), (10, 11))):
        for x in range(a, b + 1):
            g.put(x, y, "X")
    # The cable leaves the handle and curves away to the right.
    g.polyline([(10, 19), (10, 20), (11, 21), (15, 21), (17, 20), (18, 19), (18, 17), (19, 16), (20, 16)])
    return g.rows()


def speaker():
    g = Grid([
        "......................",
        "......................",
        "......................",
        "..........X...........",
        ".........XX...........",
        "........XdX...........",
        ".......XddX...........",
        "XXXXXXXdddX...........",
        "XggggXddddX...........",
        "XggggXddddX...........",
        "XggggXddddX...........",
        "XggggXddddX...........",
        "XggggXddddX...........",
        "XggggXddddX...........",
        "XXXXXXXdddX...........",
        ".......XddX...........",
        "........XdX...........",
        ".........XX...........",
        "..........X...........",
        "......................",
        "......................",
        "......................",
    ])
    # Three sound waves, arcs about the cone's mouth.
    for r in (3.4, 6.4, 9.4):
        g.ring(10.5, 11.0, r, r + 1.0, "X", start=-50, end=50)
    return g.rows()


def frequency():
    g = Grid()
    for x in range(0, N):
        g.put(x, 11, "d")  # the zero line
    g.polyline([(0, 11), (2, 8), (3, 13), (5, 5), (7, 16), (9, 2), (11, 19), (13, 4), (15, 17), (17, 7), (19, 14),
                (21, 10)])
    return g.rows()


def record():
    g = Grid()
    keyboard(g, 1, 9)
    # An arrow from the left leads into a waveform on the right.
    for x in range(0, 7):
        g.put(x, 15, "X")
        g.put(x, 16, "X")
    for i in range(4):
        for y in range(15 - i, 17 + i):
            g.put(9 - i, y, "X")
    g.polyline([(11, 15), (12, 12), (14, 19), (16, 12), (18, 19), (20, 12), (21, 15)])
    return g.rows()


def rewind():
    g = Grid()
    c = 11.0
    g.ring(c, c, 6.0, 8.6, "X", start=110, end=30)  # open at the top, right of centre
    g.ring(c, c, 6.8, 7.8, "d", start=110, end=30)  # a groove along the loop
    # The arrowhead at the upper left end, pointing right along the top.
    for i in range(5):
        for y in range(1 + i, 10 - i):
            g.put(6 + i, y, "X")
    return g.rows()


LOOP = [  # one loop arrow, its head on the right turning down into the loop's gap
    "...XXXXXXXXXX...",
    ".XX..........X..",
    "X...........XXX.",
    "X..........XXXXX",
    ".XX.............",
    "...XXXXXXXXXX...",
]


def replay():
    g = Grid()
    for ox, oy in ((1, 1), (5, 8)):
        for y, row in enumerate(LOOP):
            for x, ch in enumerate(row):
                if ch == "X":
                    g.put(ox + x, oy + y, "X")
    # The dashed arrow pointing right.
    for x0 in (0, 4, 8, 12):
        for x in range(x0, x0 + 3):
            g.put(x, 17, "X")
            g.put(x, 18, "X")
    for i in range(5):
        for y in range(14 + i, 22 - i):
            g.put(16 + i, y, "X")
    return g.rows()


PICTOGRAMS = [
    ("SOUND", SOUND, "a bass clef with its two dots"),
    ("CD", cd(), "a compact disc, the lit one with a six-pixel white reflection across it"),
    ("PLUG", PLUG, "a jack plug with its curling cable"),
    ("MIKE", mike(), "a hand microphone with its cable"),
    ("PLAYMEDIA", play_media(), "a short piano keyboard"),
    ("SPEAKER", speaker(), "a loudspeaker with three sound waves"),
    ("NOTE", NOTE, "a treble clef"),
    ("PLAYBACK", PLAYBACK, "a rising wedge, thin on the left and tall on the right"),
    ("FREQUENCY", frequency(), "a jagged waveform"),
    ("RECORD", record(), "the keyboard above an arrow leading into a waveform"),
    ("REWIND", rewind(), "a loop arrow turning back"),
    ("REPLAY", replay(), "two stacked loop arrows above a dashed arrow pointing right"),
]

PICTOGRAM_COLOURS = [(".", "clBlack"), ("t", "clTeal"), ("a", "clAqua"), ("w", "clWhite")]
UNLIT = {"X": "t", "d": "t", "g": ".", "w": "t", ".": "."}
LIT = {"X": "a", "d": "t", "g": "t", "w": "w", ".": "."}


def pictogram(name, rows):
    img = Image("IT_" + name, 2 * N, N, PICTOGRAM_COLOURS, ".")
    for y, row in enumerate(rows):
        if len(row) != N:
            raise ValueError("IT_%s: row %d is %d wide" % (name, y, len(row)))
        for x, ch in enumerate(row):
            img.set(x, y, UNLIT[ch])
            img.set(N + x, y, LIT[ch])
    return img


def pictogram_images():
    return [(pictogram(name, rows),
             "Image LED pictogram, unlit (teal) and lit (aqua, teal details): %s." % what)
            for name, rows, what in PICTOGRAMS]


# ---------------------------------------------------------------------------
# Traffic-light lamps: green, yellow, red side by side.

LAMP_COLOURS = [(".", "clBlack"), ("w", "clWhite"), ("a", "clGray"), ("s", "clSilver"), ("G", "clGreen"),
                ("L", "clLime"), ("O", "clOlive"), ("Y", "clYellow"), ("M", "clMaroon"), ("R", "clRed")]

# A 13 x 13 glass lamp: '#' the rim, 'o' the outer (dark) glass, ':' the
# border between outer and inner glass, dithered, 'i' the inner (bright)
# glass, 'h' the white highlight at its upper left.
ROUND_LAMP = [
    "....#####....",
    "..##ooooo##..",
    ".#ooo:o:ooo#.",
    ".#ohh:i:i:o#.",
    "#o:hiiiiii:o#",
    "#oo:iiiiiiio#",
    "#o:iiiiiiii:#",
    "#oiiiiiiiiio#",
    "#o:iiiiiii:o#",
    ".#o:iiiii:o#.",
    ".#oo:o:o:oo#.",
    "..##ooooo##..",
    "....#####....",
]


def round_strip(name, lit):
    img = Image(name, 39, 13, LAMP_COLOURS, ".")
    colours = [("G", "L"), ("O", "Y"), ("M", "R")] if lit else [("a", "s")] * 3
    for i, (dark, bright) in enumerate(colours):
        for y, row in enumerate(ROUND_LAMP):
            for x, ch in enumerate(row):
                v = {"#": "a", "o": dark, "i": bright, "h": "w", ".": "."}.get(ch)
                if ch == ":":
                    v = bright if (x + y) % 2 == 0 else dark
                img.set(13 * i + x, y, v)
    return img


def rect_strip(name, lit):
    img = Image(name, 51, 7, LAMP_COLOURS, ".")
    colours = [("G", "L"), ("O", "Y"), ("M", "R")]
    for i in range(3):
        for y in range(7):
            for x in range(17):
                if lit:
                    dark, bright = colours[i]
                    v = dark if (x == 16 or y == 6) else bright
                else:
                    edge = x in (0, 16) or y in (0, 6)
                    v = "a" if edge or (x % 2 == 0 and y % 2 == 0) else "s"
                img.set(17 * i + x, y, v)
    return img


def lamp_images():
    return [
        (round_strip("LEDRNDON3", True),
         "Traffic-light glass lamps 13 x 13, lit: green, yellow, red, each a dark and a\n"
         "bright glass with a white highlight and a gray rim; black corners."),
        (round_strip("LEDRNDOFF3", False),
         "Traffic-light glass lamps 13 x 13, unlit: gray and silver glass with the white\n"
         "highlight and the gray rim; black corners."),
        (rect_strip("LEDRECTON3", True),
         "Traffic-light bars 17 x 7, lit: lime, yellow, red, each with a darker right and\n"
         "bottom edge."),
        (rect_strip("LEDRECTOFF3", False),
         "Traffic-light bars 17 x 7, unlit: silver with a gray dot pattern in a gray frame."),
    ]


# ---------------------------------------------------------------------------
# The dot-matrix cell and font.

def matrix_cell():
    img = Image("MATRIXLED", 14, 20, [(".", "clBlack"), ("a", "clGray")], ".")
    for k in range(5):
        for i in range(7):
            img.set(3 * k, 3 * i, "a")
            img.set(3 * k + 1, 3 * i + 1, "a")
    return img


# Row bytes, top row first; bit 4 is the leftmost column, bit 0 the rightmost.
FONT = """
02 06 0E 1E 0E 06 02  04 00 04 08 11 11 0E  1F 00 11 0A 04 0A 11  1F 00 11 19 15 13 11
1F 00 16 19 11 11 11  00 00 0D 12 12 12 0D  1C 12 12 16 11 16 10  06 08 04 0E 11 11 0E
00 00 00 04 0A 11 1F  00 10 1C 12 12 02 01  0E 11 11 1F 11 11 0E  00 10 08 04 0A 11 11
00 00 09 09 09 0E 10  00 01 0E 1A 0A 0A 0A  00 00 0F 12 12 12 0C  1F 08 04 02 04 08 1F
00 00 01 0E 14 04 04  00 04 0E 15 15 0E 04  0E 11 11 11 11 0A 1B  04 00 0E 11 1F 11 11
04 00 0E 12 12 12 0D  0A 00 0E 11 1F 11 11  0A 00 0E 12 12 12 0D  0A 0E 11 11 11 11 0E
0A 00 0E 11 11 11 0E  0A 00 11 11 11 11 0E  00 0A 00 11 11 11 0E  00 04 02 1F 02 04 00
00 0F 08 08 08 18 08  0C 12 04 08 1E 00 00  06 09 08 1C 08 08 1F  11 0A 04 04 0E 04 04
00 00 00 00 00 00 00  08 08 08 08 08 00 08  0A 0A 00 00 00 00 00  0A 0A 1F 0A 1F 0A 0A
04 0F 14 0E 05 1E 04  18 19 02 04 08 13 03  08 14 14 08 15 12 0D  0C 0C 04 08 00 00 00
02 04 04 04 04 04 02  08 04 04 04 04 04 08  00 0A 04 1F 04 0A 00  00 04 04 1F 04 04 00
00 00 00 0C 0C 04 08  00 00 00 1F 00 00 00  00 00 00 00 0C 0C 00  00 01 02 04 08 10 00
0E 11 13 15 19 11 0E  04 0C 04 04 04 04 0E  0E 11 01 06 08 10 1F  0E 11 01 06 01 11 0E
02 06 0A 12 1F 02 02  1F 10 1E 01 01 11 0E  06 08 10 1E 11 11 0E  1F 01 02 04 08 08 08
0E 11 11 0E 11 11 0E  0E 11 11 0F 01 02 0C  00 0C 0C 00 0C 0C 00  0C 0C 00 0C 0C 04 08
01 02 04 08 04 02 01  00 00 1F 00 1F 00 00  10 08 04 02 04 08 10  0E 11 01 02 04 00 04
0E 11 17 15 17 10 0E  0E 11 11 1F 11 11 11  1E 11 11 1E 11 11 1E  0E 11 10 10 10 11 0E
1E 11 11 11 11 11 1E  1F 10 10 1E 10 10 1F  1F 10 10 1E 10 10 10  0E 11 10 10 13 11 0F
11 11 11 1F 11 11 11  0E 04 04 04 04 04 0E  01 01 01 01 01 11 0E  11 12 14 18 14 12 11
10 10 10 10 10 10 1F  11 1B 15 15 11 11 11  11 11 19 15 13 11 11  0E 11 11 11 11 11 0E
1E 11 11 1E 10 10 10  0E 11 11 11 15 12 0D  1E 11 11 1E 14 12 11  0E 11 10 0E 01 11 0E
1F 04 04 04 04 04 04  11 11 11 11 11 11 0E  11 11 11 11 11 0A 04  11 11 11 15 15 1B 11
11 11 0A 04 0A 11 11  11 11 0A 04 04 04 04  1F 01 02 04 08 10 1F  07 04 04 04 04 04 07
00 10 08 04 02 01 00  1C 04 04 04 04 04 1C  04 0E 15 04 04 04 04  00 00 00 00 00 00 1F
0C 0C 08 04 00 00 00  00 00 0E 12 12 12 0D  10 10 16 19 11 11 1E  00 00 0E 10 10 11 0E
01 01 0D 13 11 11 0F  00 00 0E 11 1E 10 0E  04 0A 08 1C 08 08 08  00 00 0F 11 0F 01 06
10 10 16 19 11 11 11  04 00 0C 04 04 04 0E  02 00 06 02 02 12 0C  08 08 09 0A 0C 0A 09
0C 04 04 04 04 04 0E  00 00 0A 15 15 11 11  00 00 16 19 11 11 11  00 00 0E 11 11 11 0E
00 00 1E 11 19 16 10  00 00 0E 12 16 0A 03  00 00 0B 0C 08 08 08  00 00 0E 10 0E 01 1E
00 08 1C 08 08 0A 04  00 00 11 11 11 13 0D  00 00 11 11 11 0A 04  00 00 11 11 15 15 0A
00 00 11 0A 04 0A 11  00 00 11 0A 04 04 08  00 00 1F 02 04 08 1F  02 04 04 08 04 04 02
04 04 04 00 04 04 04  08 04 04 02 04 04 08  00 00 08 15 02 00 00  0A 15 0A 15 0A 15 0A
"""

FONT_BYTES = [int(b, 16) for b in FONT.split()]
assert len(FONT_BYTES) == 128 * 7

# The font image: 16 characters a row, 8 rows (codes 0-15, 16-31, ...), each
# character 5 x 7 with one blank column and row between characters.
FONT_COLS, FONT_PITCH_X, FONT_PITCH_Y = 16, 6, 8


def matrix_font():
    img = Image("MATRIXFONT", FONT_COLS * FONT_PITCH_X - 1, 8 * FONT_PITCH_Y - 1,
                [(".", "clBlack"), ("#", "clWhite")], ".")
    for code in range(128):
        ox, oy = (code % FONT_COLS) * FONT_PITCH_X, (code // FONT_COLS) * FONT_PITCH_Y
        for i in range(7):
            row = FONT_BYTES[code * 7 + i]
            for j in range(5):
                if row & (0x10 >> j):
                    img.set(ox + j, oy + i, "#")
    return img


def write(path, images):
    text = HEADER + "".join("\n" + img.text(comment) for img, comment in images)
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        f.write(text)
    print("wrote", path)


def main():
    write("resources/leds/ImageLedPictograms.zyimg", pictogram_images())
    write("resources/leds/LightsLamps.zyimg", lamp_images())
    write("resources/leds/MatrixCell.zyimg", [
        (matrix_cell(), "Dot-matrix cell: 5 x 7 unlit dots on a 3-pixel pitch, each a gray diagonal\n"
                        "pair in a 2 x 2 square; black is transparent.")])
    write("resources/leds/MatrixFont.zyimg", [
        (matrix_font(), "Dot-matrix font: the characters 0 to 127, 16 a row, each 5 x 7 with one blank\n"
                        "column and row between characters. Codes 0-31 are the extra glyphs (arrows,\n"
                        "Greek and accented letters, signs), 32-126 printable ASCII, 127 a\n"
                        "checkerboard. A white pixel is a lit dot.")])


if __name__ == "__main__":
    main()
