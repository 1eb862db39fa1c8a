#!/usr/bin/env python3
"""Draws the built-in images of the media buttons, the joypad and the arrow
and writes them as text images:

    resources/inputs/MediaSymbols.zyimg   EN_BTPOWER ... DI_BTEJECT (11 x 9)
    resources/inputs/JoypadArrows.zyimg   IMAGESOFF, IMAGESON (52 x 13)
    resources/inputs/BlockArrows.zyimg    LEFTARROW, RIGHTARROW (56 x 27),
                                          UPARROW, DOWNARROW (54 x 28)

Run it by hand from anywhere (python3 tools/draw-input-resources-b.py); the
build only compiles its output, which is committed. Standard library only;
the Image class comes from tools/draw-resources.py.

Every picture is a shape mask (a set of body pixels) with its outline
derived from the mask, so the four directions of one arrow are the same
shape turned, and an enabled and a disabled media symbol differ only in
their colours.
"""

import os
import runpy
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_base = runpy.run_path(os.path.join(HERE, "draw-resources.py"))
Image = _base["Image"]
ROOT = os.path.dirname(HERE)
HEADER = ("# Drawn by tools/draw-input-resources-b.py; change the generator and run it\n"
          "# again rather than editing this file.\n")


def write(path, images):
    text = HEADER + "".join("\n" + img.text(comment) for img, comment in images)
    with open(os.path.join(ROOT, path), "w", newline="\n") as f:
        f.write(text)
    print("wrote", path)

N4 = ((1, 0), (-1, 0), (0, 1), (0, -1))
N8 = N4 + ((1, 1), (1, -1), (-1, 1), (-1, -1))


def rows_mask(rows):
    """A mask from rows of text: any character but '.' is body."""
    return {(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch != "."}


def mirror_x(mask, width):
    return {(width - 1 - x, y) for x, y in mask}


def mirror_y(mask, height):
    return {(x, height - 1 - y) for x, y in mask}


def transpose(mask):
    return {(y, x) for x, y in mask}


def ring(mask, neighbours):
    """The pixels outside mask that touch it."""
    return {(x + dx, y + dy) for x, y in mask for dx, dy in neighbours} - mask


# ---------------------------------------------------------------------------
# Media symbols, 11 x 9 on clOlive (transparent when drawn). The symbol is
# engraved into the button face: its body is sunk, so the light from the
# upper left leaves a grey edge along its upper and left sides and catches a
# white edge along its lower and right sides.

MEDIA_COLOURS = [("o", "clOlive"), ("k", "clBlack"), ("s", "clSilver"), ("a", "clGray"), ("w", "clWhite"),
                 ("L", "clLime"), ("G", "clGreen")]

# Each symbol as an 11 x 9 mask; the outermost row and column stay free for
# the edges.
MEDIA_SYMBOLS = [
    ("BTPOWER", "a flat horizontal bar", [
        "...........",
        "...........",
        "...........",
        "...........",
        "..#######..",
        "..#######..",
        "...........",
        "...........",
        "...........",
    ]),
    ("BTPLAY", "a triangle pointing right", [
        "...........",
        "...#.......",
        "...##......",
        "...###.....",
        "...####....",
        "...###.....",
        "...##......",
        "...#.......",
        "...........",
    ]),
    ("BTPAUSE", "two upright bars", [
        "...........",
        "...##.##...",
        "...##.##...",
        "...##.##...",
        "...##.##...",
        "...##.##...",
        "...##.##...",
        "...##.##...",
        "...........",
    ]),
    ("BTSTOP", "a square", [
        "...........",
        "...........",
        "...#####...",
        "...#####...",
        "...#####...",
        "...#####...",
        "...#####...",
        "...........",
        "...........",
    ]),
    ("BTPREV", "a bar and a triangle pointing left", [
        "...........",
        "..##....#..",
        "..##...##..",
        "..##..###..",
        "..##.####..",
        "..##..###..",
        "..##...##..",
        "..##....#..",
        "...........",
    ]),
    ("BTBACK", "two triangles pointing left", [
        "...........",
        ".....#...#.",
        "....##..##.",
        "...###.###.",
        "..########.",
        "...###.###.",
        "....##..##.",
        ".....#...#.",
        "...........",
    ]),
    ("BTSTEP", "two triangles pointing right", None),  # the mirror of BTBACK
    ("BTNEXT", "a triangle pointing right and a bar", None),  # the mirror of BTPREV
    ("BTRECORD", "a disc", [
        "...........",
        "....###....",
        "...#####...",
        "..#######..",
        "..#######..",
        "..#######..",
        "...#####...",
        "....###....",
        "...........",
    ]),
    ("BTEJECT", "a triangle pointing down", [
        "...........",
        "...........",
        ".#########.",
        "..#######..",
        "...#####...",
        "....###....",
        ".....#.....",
        "...........",
        "...........",
    ]),
]


def media_masks():
    masks = {}
    for name, _, rows in MEDIA_SYMBOLS:
        if rows is not None:
            masks[name] = rows_mask(rows)
    masks["BTSTEP"] = mirror_x(masks["BTBACK"], 11)
    masks["BTNEXT"] = mirror_x(masks["BTPREV"], 11)
    return masks


def media_glyph(name, mask, enabled):
    img = Image("%s_%s" % ("EN" if enabled else "DI", name), 11, 9, MEDIA_COLOURS, "o")
    if name == "BTPOWER":
        body = "L" if enabled else "G"
    else:
        body = "k" if enabled else "s"
    # A pixel beside the body on its left or above it lies in the shadow of
    # the engraving (grey); one on its right or below it catches the light
    # (white). Where both hold, the shadow wins.
    for x, y in ({(x + 1, y) for x, y in mask} | {(x, y + 1) for x, y in mask}) - mask:
        img.set(x, y, "w")
    for x, y in ({(x - 1, y) for x, y in mask} | {(x, y - 1) for x, y in mask}) - mask:
        img.set(x, y, "a")
    for x, y in mask:
        img.set(x, y, body)
    return img


def media_images():
    masks = media_masks()
    out = []
    for enabled in (True, False):
        for name, what, _ in MEDIA_SYMBOLS:
            state = "enabled" if enabled else "disabled"
            if name == "BTPOWER":
                colour = "lime" if enabled else "green"
            else:
                colour = "black" if enabled else "silver"
            out.append((media_glyph(name, masks[name], enabled),
                        "Media symbol %s, %s: %s, engraved: a %s body with\n"
                        "grey upper-left and white lower-right edges; olive is transparent." % (name, state, what, colour)))
    return out


# ---------------------------------------------------------------------------
# Joypad arrows: four 13 x 13 glyphs (up, down, left, right) in one strip.
# Keys: clGreen for a dim body, clLime for its outline and for a lit arrow;
# black is the background (it takes the control's colour when drawn).

JOYPAD_COLOURS = [(".", "clBlack"), ("G", "clGreen"), ("L", "clLime")]


def joypad_up():
    mask = set()
    for y in range(7):  # the head: a triangle, its tip at the top centre
        for x in range(6 - y, 7 + y):
            mask.add((x, y))
    for y in range(7, 13):  # the shaft, five pixels wide
        for x in range(4, 9):
            mask.add((x, y))
    return mask


def joypad_masks():
    up = joypad_up()
    left = transpose(up)
    return [up, mirror_y(up, 13), left, mirror_x(left, 13)]


def joypad_strip(name, lit):
    strip = Image(name, 52, 13, JOYPAD_COLOURS, ".")
    for i, mask in enumerate(joypad_masks()):
        # The outline is the body's own border: pixels of the body beside a
        # pixel outside it (or on the glyph's edge).
        edge = {(x, y) for x, y in mask if any((x + dx, y + dy) not in mask for dx, dy in N4)}
        for x, y in mask:
            strip.set(i * 13 + x, y, "L" if lit or (x, y) in edge else "G")
    return strip


def joypad_images():
    return [
        (joypad_strip("IMAGESOFF", False),
         "Joypad arrows up, down, left, right, unlit: green bodies in a one-pixel lime\n"
         "outline on black."),
        (joypad_strip("IMAGESON", True), "Joypad arrows up, down, left, right, lit: solid lime on black."),
    ]


# ---------------------------------------------------------------------------
# Block arrows of the arrow button: two glyphs side by side, the inactive
# (green body) and the active (lime body). The body is outlined by a black
# line with a grey line outside it, on white, which is transparent.

ARROW_COLOURS = [("w", "clWhite"), ("k", "clBlack"), ("a", "clGray"), ("G", "clGreen"), ("L", "clLime")]


def block_arrow_up():
    """The body of the upward arrow in a 27 x 28 glyph: a head 23 pixels
    across at its base with its tip in the centre column, on an 11-pixel
    shaft; two pixels are left free on every side for the outline."""
    mask = set()
    for y in range(2, 14):
        half = y - 2
        for x in range(13 - half, 14 + half):
            mask.add((x, y))
    for y in range(14, 26):
        for x in range(8, 19):
            mask.add((x, y))
    return mask


def arrow_strip(name, mask, gw, gh):
    strip = Image(name, 2 * gw, gh, ARROW_COLOURS, "w")
    black = ring(mask, N8)
    grey = ring(mask | black, N8)
    for glyph, body in enumerate("GL"):
        for pixels, ch in ((grey, "a"), (black, "k"), (mask, body)):
            for x, y in pixels:
                strip.set(glyph * gw + x, y, ch)
    return strip


def arrow_images():
    up = block_arrow_up()
    left = transpose(up)  # 28 x 27
    arrows = [
        ("LEFTARROW", left, 28, 27, "left"),
        ("RIGHTARROW", mirror_x(left, 28), 28, 27, "right"),
        ("UPARROW", up, 27, 28, "up"),
        ("DOWNARROW", mirror_y(up, 28), 27, 28, "down"),
    ]
    return [(arrow_strip(name, mask, gw, gh),
             "Block arrow pointing %s, inactive (green body) and active (lime body), in a\n"
             "black line and a grey line outside it; white is transparent." % way)
            for name, mask, gw, gh, way in arrows]


def main():
    write("resources/inputs/MediaSymbols.zyimg", media_images())
    write("resources/inputs/JoypadArrows.zyimg", joypad_images())
    write("resources/inputs/BlockArrows.zyimg", arrow_images())
    return 0


if __name__ == "__main__":
    sys.exit(main())
