#!/usr/bin/env python3
"""Draws the built-in images of the tracker, the switch and the spin
buttons, and writes them as text images:

    resources/inputs/TrackerImages.zyimg   HANDCUR, ZYTHUMBV, ZYTHUMBH
    resources/inputs/SwitchThumbs.zyimg    VZYSWITCH_THUMB, HZYSWITCH_THUMB
    resources/inputs/SpinArrows.zyimg      ARROWS_UP, ARROWS_DOWN, ARROWS_LEFT, ARROWS_RIGHT

Run it by hand from anywhere (python3 tools/draw-input-resources-a.py); the
build only compiles its output, which is committed. Standard library only;
the Image class and the writer come from tools/draw-resources.py.

The fader caps and switch knobs are drawn from their edge rules; the spin
arrows are shape masks (a triangle head on a stem) outlined in black and
shaded as raised or sunken 3-D blocks.
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("draw_resources", os.path.join(HERE, "draw-resources.py"))
_base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_base)
Image = _base.Image

HEADER = ("# Drawn by tools/draw-input-resources-a.py; change the generator and run it\n"
          "# again rather than editing this file.\n")


def write(path, entries):
    """Writes (text, ) blocks: images and cursors already turned into text."""
    text = HEADER + "".join("\n" + block for block in entries)
    full = os.path.join(_base.ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        f.write(text)
    print("wrote", path)

# ---------------------------------------------------------------------------
# The pointing hand of the tracker's thumb: black outline, white inside,
# transparent around it; the hot spot is the tip of the index finger.

HAND = [
    ".....##.........",
    "....#oo#........",
    "....#oo#........",
    "....#oo#........",
    "....#oo#........",
    "....#oo###......",
    "....#oo#oo###...",
    "....#oo#oo#oo##.",
    "....#oo#oo#oo#o#",
    ".##.#oo#oo#oo#o#",
    "#oo##oooooooo#o#",
    "#ooo#ooooooooooo#",
    ".#oo#ooooooooooo#",
    "..#oooooooooooo#",
    "..#oooooooooooo#",
    "...#ooooooooooo#",
    "...#oooooooooo#.",
    "....#ooooooooo#.",
    "....#ooooooooo#.",
    ".....#oooooooo#.",
    ".....#oooooooo#.",
    ".....##########.",
]
HAND_HOTSPOT = (5, 0)


def hand_cursor():
    img = Image("HANDCUR", 32, 32, [(".", "transparent"), ("#", "clBlack"), ("o", "clWhite")], ".")
    for y, row in enumerate(HAND):
        for x, ch in enumerate(row):
            img.set(x, y, ch)
    return img


def cursor_text(img, hotspot, comment):
    # A cursor is written like an image with the hot spot after its name.
    text = img.text(comment)
    return text.replace("image %s\n" % img.name, "cursor %s %d %d\n" % (img.name, hotspot[0], hotspot[1]), 1)


# ---------------------------------------------------------------------------
# Fader caps of the tracker: raised silver, white top and left edge, grey
# bottom and right edge, and a sunken black groove along the cap's length
# (grey edge above or left of it, white edge below or right of it). No key
# and no transparent colour.

CAP_COLOURS = [("k", "clBlack"), ("w", "clWhite"), ("s", "clSilver"), ("d", "clGray")]


def raised_frame(img, x0, y0, w, h):
    """A one-pixel raised edge: white along the top and left, grey along the
    bottom and right, the top-right and bottom-left corners grey."""
    for x in range(x0, x0 + w):
        img.set(x, y0, "w")
        img.set(x, y0 + h - 1, "d")
    for y in range(y0, y0 + h):
        img.set(x0, y, "w")
        img.set(x0 + w - 1, y, "d")
    img.set(x0 + w - 1, y0, "d")
    img.set(x0, y0 + h - 1, "d")


def fader_cap_vertical():
    # 26 x 8, lying across a vertical tracker: the groove runs along the
    # cap's 26-pixel length in rows 3 and 4.
    img = Image("ZYTHUMBV", 26, 8, CAP_COLOURS, "s")
    raised_frame(img, 0, 0, 26, 8)
    for x in range(3, 23):
        img.set(x, 2, "d")
        img.set(x, 3, "k")
        img.set(x, 4, "k")
        img.set(x, 5, "w")
    for y in (3, 4):
        img.set(2, y, "d")
        img.set(23, y, "w")
    return img


def transpose(img, name):
    out = Image(name, img.height, img.width, img.colours, "s")
    for y in range(img.height):
        for x in range(img.width):
            out.set(y, x, img.get(x, y))
    return out


def fader_cap_horizontal():
    # 8 x 26, standing across a horizontal tracker; the mirror of the
    # vertical cap about its diagonal keeps white on the top and left.
    return transpose(fader_cap_vertical(), "ZYTHUMBH")


# ---------------------------------------------------------------------------
# Switch knobs: a strip of three equal frames, each a raised silver knob
# with a sunken slot across the direction of travel (black top and left
# edge, white bottom and right edge). Only the slot's inside differs:
# silver (unlit), clGreen (the palette's Low) and clLime (its High).

KNOB_COLOURS = [("k", "clBlack"), ("w", "clWhite"), ("s", "clSilver"), ("d", "clGray"), ("o", "clGreen"),
                ("X", "clLime")]


def knob_frame(w, h, slot, fill):
    img = Image("", w, h, KNOB_COLOURS, "s")
    raised_frame(img, 0, 0, w, h)
    sx, sy, sw, sh = slot  # the inside of the slot
    left, top, right, bottom = sx - 1, sy - 1, sx + sw, sy + sh
    for x in range(left, right + 1):
        img.set(x, top, "k")
        img.set(x, bottom, "w")
    for y in range(top, bottom + 1):
        img.set(left, y, "k")
        img.set(right, y, "w")
    img.set(right, top, "w")
    img.set(left, bottom, "w")
    for y in range(sy, sy + sh):
        for x in range(sx, sx + sw):
            img.set(x, y, fill)
    return img


def knob_strip(name, w, h, slot):
    strip = Image(name, 3 * w, h, KNOB_COLOURS, "s")
    for i, fill in enumerate("soX"):
        strip.paste(knob_frame(w, h, slot, fill), i * w, 0)
    return strip


def switch_images():
    return [
        (knob_strip("VZYSWITCH_THUMB", 22, 10, (4, 4, 14, 2)),
         "Switch knob of a vertical switch, three frames of 22 x 10: unlit, the\n"
         "palette's Low (clGreen) and its High (clLime) in the slot."),
        (knob_strip("HZYSWITCH_THUMB", 10, 22, (4, 4, 2, 14)),
         "Switch knob of a horizontal switch, three frames of 10 x 22: unlit, the\n"
         "palette's Low (clGreen) and its High (clLime) in the slot."),
    ]


# ---------------------------------------------------------------------------
# Spin arrows: block arrows (a triangle head on a rectangular stem) with a
# black outline on clFuchsia, which is transparent. Glyph 0 is filled with
# clGreen and glyph 1 with clLime, both raised; glyph 2 is clLime and sunken.
# The light comes from above and a little to the left.

ARROW_COLOURS = [("f", "clFuchsia"), ("k", "clBlack"), ("w", "clWhite"), ("d", "clGray"), ("o", "clGreen"),
                 ("X", "clLime")]
LIGHT = (-1, -2)


def up_arrow_mask(h):
    # 21 wide: the head's apex at (10, 0), one pixel wider on each side per
    # row down to 19 pixels in row 9; the stem, 9 pixels wide, fills the
    # rows below it (16 high for up and down, 17 before it is turned for
    # left and right).
    w = 21
    mask = [[False] * w for _ in range(h)]
    for y in range(10):
        for x in range(10 - y, 11 + y):
            mask[y][x] = True
    for y in range(10, h):
        for x in range(6, 15):
            mask[y][x] = True
    return mask


def rotate(mask, turns):
    """The mask turned by 90 degrees clockwise `turns` times."""
    for _ in range(turns % 4):
        h, w = len(mask), len(mask[0])
        mask = [[mask[h - 1 - x][y] for x in range(h)] for y in range(w)]
    return mask


def shade_arrow(mask, fill, raised):
    h, w = len(mask), len(mask[0])
    img = Image("", w, h, ARROW_COLOURS, "f")

    def inside(x, y):
        return 0 <= x < w and 0 <= y < h and mask[y][x]

    four = ((1, 0), (-1, 0), (0, 1), (0, -1))
    outline = {(x, y) for y in range(h) for x in range(w)
               if mask[y][x] and not all(inside(x + dx, y + dy) for dx, dy in four)}
    light, shadow = ("w", "d") if raised else ("d", "w")
    for y in range(h):
        for x in range(w):
            if not mask[y][x]:
                continue
            if (x, y) in outline:
                img.set(x, y, "k")
                continue
            # A pixel beside the outline is an edge of the block; which way
            # it faces (the sum of the directions toward the outline) decides
            # between light and shadow.
            if not any((x + dx, y + dy) in outline for dx, dy in four):
                img.set(x, y, fill)
                continue
            nx = ny = 0
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if (dx or dy) and (x + dx, y + dy) in outline:
                        nx += dx
                        ny += dy
            facing = nx * LIGHT[0] + ny * LIGHT[1]
            img.set(x, y, light if facing >= 0 else shadow)
    return img


def arrow_strip(name, mask):
    h, w = len(mask), len(mask[0])
    strip = Image(name, 3 * w, h, ARROW_COLOURS, "f")
    for i, (fill, raised) in enumerate((("o", True), ("X", True), ("X", False))):
        strip.paste(shade_arrow(mask, fill, raised), i * w, 0)
    if strip.get(0, h - 1) != "f":
        raise ValueError("%s: the bottom-left pixel must be the transparent colour" % name)
    return strip


def arrow_images():
    up, side = up_arrow_mask(16), up_arrow_mask(17)
    note = (":\nglyph 0 clGreen (disabled), glyph 1 clLime, glyph 2 clLime sunken (pressed);\n"
            "clFuchsia is transparent.")
    return [
        (arrow_strip("ARROWS_UP", up), "Spin arrow up, three glyphs of 21 x 16" + note),
        (arrow_strip("ARROWS_DOWN", rotate(up, 2)), "Spin arrow down, three glyphs of 21 x 16" + note),
        (arrow_strip("ARROWS_LEFT", rotate(side, 3)), "Spin arrow left, three glyphs of 17 x 21" + note),
        (arrow_strip("ARROWS_RIGHT", rotate(side, 1)), "Spin arrow right, three glyphs of 17 x 21" + note),
    ]


# ---------------------------------------------------------------------------

def main():
    cursor = cursor_text(hand_cursor(), HAND_HOTSPOT,
                         "The pointing hand over a tracker's thumb, 32 x 32; the hot spot is the\n"
                         "tip of the index finger.")
    caps = [
        fader_cap_vertical().text("Fader cap of a vertical tracker, 26 x 8: raised silver with a sunken groove."),
        fader_cap_horizontal().text("Fader cap of a horizontal tracker, 8 x 26: raised silver with a sunken\ngroove."),
    ]
    write("resources/inputs/TrackerImages.zyimg", [cursor] + caps)
    write("resources/inputs/SwitchThumbs.zyimg", [img.text(c) for img, c in switch_images()])
    write("resources/inputs/SpinArrows.zyimg", [img.text(c) for img, c in arrow_images()])
    return 0


if __name__ == "__main__":
    sys.exit(main())
