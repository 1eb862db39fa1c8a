#!/usr/bin/env python3
"""Draws the built-in images of the LEDs, the LCD digits and clock
separators and the track-bar thumbs, and writes them as text images:

    resources/leds/LedGlyphs.zyimg       LI_RND, LI_RECT, LI_BIG
    resources/displays/NUM*.zyimg        the five seven-segment digit strips
    resources/displays/ClockSeparators.zyimg   CLOCKSEP1 ... CLOCKSEP5
    resources/inputs/TrackBarThumbs.zyimg    Bar1 ... Diamond4

Run it by hand from anywhere (python3 tools/draw-resources.py); the build
only compiles its output, which is committed. Standard library only.

The digit strips are computed from the segment geometry of each size, so
every digit of a strip is drawn from the same seven segment shapes. The
LED dots are small drawn templates; the thumbs are shape masks shaded as a
raised 3-D knob.
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

HEADER = "# Drawn by tools/draw-resources.py; change the generator and run it again\n# rather than editing this file.\n"


class Image:
    """A named image: a grid of palette characters and their colours."""

    def __init__(self, name, width, height, colours, fill):
        self.name = name
        self.width = width
        self.height = height
        self.colours = colours  # list of (char, colour name), in file order
        self.rows = [[fill] * width for _ in range(height)]

    def set(self, x, y, ch):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise ValueError("%s: pixel (%d, %d) outside %d x %d" % (self.name, x, y, self.width, self.height))
        self.rows[y][x] = ch

    def get(self, x, y):
        return self.rows[y][x]

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                self.set(ox + x, oy + y, other.get(x, y))

    def text(self, comment):
        used = {ch for row in self.rows for ch in row}
        known = {ch for ch, _ in self.colours}
        if not used <= known:
            raise ValueError("%s uses undefined characters %s" % (self.name, sorted(used - known)))
        out = []
        for line in comment.strip("\n").split("\n"):
            out.append("# " + line if line else "#")
        out.append("image %s" % self.name)
        out.append("size %d %d" % (self.width, self.height))
        for ch, colour in self.colours:
            if ch in used:
                out.append("colour %s %s" % (ch, colour))
        out.append("pixels")
        out.extend("".join(row) for row in self.rows)
        out.append("end")
        return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------
# LED glyph strips. Keys: clMaroon for an unlit body, clRed for a lit one;
# black is transparent when the glyph is drawn.

LED_COLOURS = [(".", "clBlack"), ("m", "clMaroon"), ("r", "clRed"), ("s", "clSilver"), ("a", "clGray"),
               ("w", "clWhite")]

# A round dot five pixels across; 'B' is body, 's' the silver glint at its
# upper left that stays the same whatever the palette.
ROUND_DOT = [
    ".........",
    ".........",
    "...BBB...",
    "..BssBB..",
    "..BsBBB..",
    "..BBBBB..",
    "...BBB...",
    ".........",
    ".........",
]

# An 8 x 3 bar; 'h' is the highlight (gray when unlit, silver when lit).
RECT_BAR = [
    "..........",
    ".hhhhhhhh.",
    ".hBBBBBBB.",
    ".BBBBBBBB.",
    "..........",
]

# A 13 x 3 bar in a black outline in a white margin.
BIG_BAR = [
    "wwwwwwwwwwwwwwwww",
    "w...............w",
    "w.BBBBBBBBBBBBB.w",
    "w.BBBBBBBBBBBBB.w",
    "w.BBBBBBBBBBBBB.w",
    "w...............w",
    "wwwwwwwwwwwwwwwww",
]


def led_strip(name, template, unlit_highlight, lit_highlight):
    gw, gh = len(template[0]), len(template)
    img = Image(name, 2 * gw, gh, LED_COLOURS, ".")
    for glyph, (body, highlight) in enumerate([("m", unlit_highlight), ("r", lit_highlight)]):
        for y, row in enumerate(template):
            for x, ch in enumerate(row):
                img.set(glyph * gw + x, y, {"B": body, "h": highlight}.get(ch, ch))
    return img


def led_images():
    return [
        (led_strip("LI_RND", ROUND_DOT, "s", "s"),
         "Round LED, unlit and lit: a 5-pixel dot with a silver glint, on black."),
        (led_strip("LI_RECT", RECT_BAR, "a", "s"),
         "Rectangular LED, unlit and lit: an 8 x 3 bar with a highlight along its top\n"
         "and at the left end of its middle row (gray unlit, silver lit), on black."),
        (led_strip("LI_BIG", BIG_BAR, "s", "s"),
         "Large rectangular LED, unlit and lit: a 13 x 3 bar in a black outline in a\n"
         "white margin."),
    ]


# ---------------------------------------------------------------------------
# Seven-segment digit strips. Keys: clGreen for unlit, clLime for lit
# segments; black is the background.

DIGIT_COLOURS = [(".", "clBlack"), ("o", "clGreen"), ("X", "clLime")]

SEGMENTS = "abcdefg"  # top, upper right, lower right, bottom, lower left, upper left, middle
DIGIT_SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg",
    5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def hrun(y, x0, x1):
    return {(x, y) for x in range(x0, x1 + 1)}


def vrun(x, y0, y1):
    return {(x, y) for y in range(y0, y1 + 1)}


def bevelled_segments(L, R, T, B, M):
    """Two-pixel strokes whose ends are cut at 45 degrees. L and R are the
    outer columns of the side strokes, T and B the outer rows of the top and
    bottom strokes, M the upper row of the middle stroke. Neighbouring
    segments touch only diagonally, across a one-pixel black notch."""
    seg = {}
    seg["a"] = hrun(T, L + 1, R - 1) | hrun(T + 1, L + 2, R - 2)
    seg["d"] = hrun(B, L + 1, R - 1) | hrun(B - 1, L + 2, R - 2)
    seg["g"] = hrun(M, L + 1, R - 1) | hrun(M + 1, L + 1, R - 1)
    for name, outer, inner in (("f", L, L + 1), ("b", R, R - 1)):
        seg[name] = vrun(outer, T + 1, M - 1) | vrun(inner, T + 2, M - 2)
    for name, outer, inner in (("e", L, L + 1), ("c", R, R - 1)):
        seg[name] = vrun(outer, M + 2, B - 1) | vrun(inner, M + 3, B - 2)
    return seg, {}


def mitred_segments(L, R, T, B, M):
    """Three-pixel strokes shaped as hexagons (trapezoids at the outside),
    separated by one-pixel black diagonals. M is the upper row of the
    middle stroke."""
    seg = {}
    seg["a"] = hrun(T, L + 1, R - 1) | hrun(T + 1, L + 2, R - 2) | hrun(T + 2, L + 3, R - 3)
    seg["d"] = hrun(B, L + 1, R - 1) | hrun(B - 1, L + 2, R - 2) | hrun(B - 2, L + 3, R - 3)
    seg["g"] = hrun(M, L + 2, R - 2) | hrun(M + 1, L + 1, R - 1) | hrun(M + 2, L + 2, R - 2)
    for name, cols in (("f", (L, L + 1, L + 2)), ("b", (R, R - 1, R - 2))):
        seg[name] = vrun(cols[0], T + 1, M) | vrun(cols[1], T + 2, M - 1) | vrun(cols[2], T + 3, M - 2)
    for name, cols in (("e", (L, L + 1, L + 2)), ("c", (R, R - 1, R - 2))):
        seg[name] = vrun(cols[0], M + 2, B - 1) | vrun(cols[1], M + 3, B - 2) | vrun(cols[2], M + 4, B - 3)
    return seg, {}


def thin_segments_with_glow(L, R, T, B, M):
    """One-pixel strokes that leave the corners free; a lit segment also
    lights a dimmer parallel line on its inner side (both sides for the
    middle stroke), a little shorter so that inner lines never meet."""
    seg = {
        "a": hrun(T, L + 1, R - 1), "g": hrun(M, L + 1, R - 1), "d": hrun(B, L + 1, R - 1),
        "f": vrun(L, T + 1, M - 1), "b": vrun(R, T + 1, M - 1),
        "e": vrun(L, M + 1, B - 1), "c": vrun(R, M + 1, B - 1),
    }
    glow = {
        "a": hrun(T + 1, L + 2, R - 2), "d": hrun(B - 1, L + 2, R - 2),
        "g": hrun(M - 1, L + 2, R - 2) | hrun(M + 1, L + 2, R - 2),
        "f": vrun(L + 1, T + 2, M - 2), "b": vrun(R - 1, T + 2, M - 2),
        "e": vrun(L + 1, M + 2, B - 2), "c": vrun(R - 1, M + 2, B - 2),
    }
    return seg, glow


def shared_corner_segments(L, R, T, B, M):
    """One-pixel strokes that share their corner pixels: a corner is lit
    when any segment through it is lit."""
    seg = {
        "a": hrun(T, L, R), "g": hrun(M, L, R), "d": hrun(B, L, R),
        "f": vrun(L, T, M), "b": vrun(R, T, M), "e": vrun(L, M, B), "c": vrun(R, M, B),
    }
    return seg, {}


# name, glyph width, height, segment shapes, (L, R, T, B, M), unlit segments dotted
DIGIT_STYLES = [
    ("NUM13x24", 13, 24, bevelled_segments, (1, 11, 1, 22, 11), True,
     "2-pixel strokes with bevelled ends; unlit segments dotted."),
    ("NUM11x20", 11, 20, bevelled_segments, (1, 9, 1, 18, 9), True,
     "2-pixel strokes with bevelled ends; unlit segments dotted."),
    ("NUM7x13", 7, 13, thin_segments_with_glow, (0, 6, 0, 12, 6), True,
     "1-pixel strokes, a lit one with a dimmer line on its inner side; unlit\nsegments dotted."),
    ("NUM12x17", 12, 17, mitred_segments, (1, 10, 0, 16, 7), False,
     "3-pixel hexagonal strokes parted by 1-pixel black diagonals; unlit segments\nsolid."),
    ("NUM5x7", 4, 7, shared_corner_segments, (0, 3, 0, 6, 3), False,
     "1-pixel strokes sharing their corner pixels; unlit segments solid."),
]


def dotted(pixels):
    """Every other pixel of an unlit dotted segment, in a checkerboard that
    keeps the ends of the one-pixel strokes."""
    return {(x, y) for (x, y) in pixels if (x + y) % 2 == 1}


def digit_glyph(gw, gh, seg, glow, dots, lit):
    """One glyph: 'lit' is the set of lit segments; the others are drawn
    unlit unless they are missing from 'seg' (used by the sign glyphs)."""
    glyph = Image("", gw, gh, DIGIT_COLOURS, ".")
    for name, pixels in seg.items():
        if name not in lit:
            for x, y in (dotted(pixels) if dots else pixels):
                glyph.set(x, y, "o")
    for name in lit:
        for x, y in glow.get(name, ()):
            glyph.set(x, y, "o")
    for name in lit:
        for x, y in seg[name]:
            glyph.set(x, y, "X")
    return glyph


def digit_strip(name, gw, gh, shapes, frame, dots):
    seg, glow = shapes(*frame)
    for pixels in list(seg.values()) + list(glow.values()):
        for x, y in pixels:
            if not (0 <= x < gw and 0 <= y < gh):
                raise ValueError("%s: segment pixel (%d, %d) outside the glyph" % (name, x, y))
    glyphs = [digit_glyph(gw, gh, seg, glow, dots, DIGIT_SEGMENTS[d]) for d in range(10)]
    glyphs.append(digit_glyph(gw, gh, seg, glow, dots, ""))  # blank position
    sign = {"g": seg["g"]}
    glyphs.append(digit_glyph(gw, gh, sign, glow, dots, ""))  # sign position, positive
    glyphs.append(digit_glyph(gw, gh, sign, glow, dots, "g"))  # minus
    strip = Image(name, 13 * gw, gh, DIGIT_COLOURS, ".")
    for i, glyph in enumerate(glyphs):
        strip.paste(glyph, i * gw, 0)
    return strip


def digit_images():
    out = []
    for name, gw, gh, shapes, frame, dots, note in DIGIT_STYLES:
        comment = ("Seven-segment glyphs %d x %d: the digits 0 to 9, a blank position, the\n"
                   "unlit sign bar and the lit minus.\n%s" % (gw, gh, note))
        out.append((digit_strip(name, gw, gh, shapes, frame, dots), comment))
    return out


SEP_COLOURS = [(".", "clBlack"), ("X", "clLime")]


def separator(name, width, height, dots):
    img = Image(name, width, height, SEP_COLOURS, ".")
    for x, y in dots:
        img.set(x, y, "X")
    return img


def square(x0, y0):
    return [(x0 + dx, y0 + dy) for dx in (0, 1) for dy in (0, 1)]


def small_diamond(cx, top):
    return [(cx, top), (cx - 1, top + 1), (cx, top + 1), (cx + 1, top + 1), (cx - 1, top + 2), (cx, top + 2),
            (cx + 1, top + 2), (cx, top + 3)]


def separator_images():
    seps = [
        separator("CLOCKSEP1", 6, 24, square(2, 7) + square(2, 16)),
        separator("CLOCKSEP2", 6, 20, square(2, 5) + square(2, 13)),
        separator("CLOCKSEP3", 3, 13, [(1, 4), (1, 8)]),
        separator("CLOCKSEP4", 7, 17, small_diamond(3, 3) + small_diamond(3, 10)),
        separator("CLOCKSEP5", 3, 7, [(1, 2), (1, 4)]),
    ]
    return [(s, "Clock separator for the %d-pixel-high digits: two lit dots on black." % s.height)
            for s in seps]


# ---------------------------------------------------------------------------
# Track-bar thumbs: a raised knob with a black outline, white highlight on
# the upper left, gray shadow on the lower right and a silver face; yellow
# outside the shape is transparent.

THUMB_COLOURS = [("y", "clYellow"), ("k", "clBlack"), ("w", "clWhite"), ("s", "clSilver"), ("d", "clGray")]


def rect_mask(w, h):
    return [[True] * w for _ in range(h)]


def circle_mask(n):
    # Pixel centres within a radius a little over half the side: for 8 x 8
    # the rows are 4, 6, 8, 8, 8, 8, 6 and 4 pixels wide.
    c = n / 2.0
    return [[(x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 <= c * c + 0.5 for x in range(n)] for y in range(n)]


def diamond_mask(n):
    c = n / 2.0
    return [[abs(x + 0.5 - c) + abs(y + 0.5 - c) <= c for x in range(n)] for y in range(n)]


def shade_knob(name, mask):
    h, w = len(mask), len(mask[0])
    img = Image(name, w, h, THUMB_COLOURS, "y")

    def inside(x, y):
        return 0 <= x < w and 0 <= y < h and mask[y][x]

    outline = {(x, y) for y in range(h) for x in range(w)
               if mask[y][x] and not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))}
    for y in range(h):
        for x in range(w):
            if not mask[y][x]:
                continue
            if (x, y) in outline:
                img.set(x, y, "k")
                continue
            # An inner edge pixel (one beside the outline) takes the light
            # from the side where the outline is: up or left is lit, down or
            # right is in shadow. At
            # the upper right and lower left corners, where both pull
            # equally, the horizontal direction decides.
            dx = dy = 0
            for nx, ny in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if not inside(x + nx, y + ny) or (x + nx, y + ny) in outline:
                    dx += nx
                    dy += ny
            if dx == 0 and dy == 0:
                img.set(x, y, "s")
            elif dx + dy < 0 or (dx + dy == 0 and dx < 0):
                img.set(x, y, "w")
            else:
                img.set(x, y, "d")
    return img


def thumb_images():
    thumbs = [
        ("Bar1", rect_mask(5, 10), "upright bar"),
        ("Bar2", rect_mask(6, 12), "upright bar"),
        ("Bar3", rect_mask(10, 5), "lying bar"),
        ("Bar4", rect_mask(12, 6), "lying bar"),
        ("Circle1", circle_mask(8), "round knob"),
        ("Square1", rect_mask(8, 8), "square knob"),
        ("Diamond1", diamond_mask(8), "diamond"),
        ("Diamond2", diamond_mask(12), "diamond"),
        ("Diamond3", diamond_mask(9), "diamond"),
        ("Diamond4", diamond_mask(11), "diamond"),
    ]
    return [(shade_knob(name, mask), "Track-bar thumb, %s: a raised knob; yellow is transparent." % shape)
            for name, mask, shape in thumbs]


# ---------------------------------------------------------------------------

def write(path, images):
    text = HEADER + "".join("\n" + img.text(comment) for img, comment in images)
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        f.write(text)
    print("wrote", path)


def main():
    write("resources/leds/LedGlyphs.zyimg", led_images())
    for img, comment in digit_images():
        write("resources/displays/%s.zyimg" % img.name, [(img, comment)])
    write("resources/displays/ClockSeparators.zyimg", separator_images())
    write("resources/inputs/TrackBarThumbs.zyimg", thumb_images())
    return 0


if __name__ == "__main__":
    sys.exit(main())
