#!/usr/bin/env python3
"""Draws the tray icon's two strips of 13 frames of 15 x 16 pixels and
writes them as text images:

    resources/decoration/TrayIconStrips.zyimg   ICGAUGE, ICLEVELS

Frame k shows the bottom k rows of the display lit. Lime and green are the
palette's key colours (High and Low); ICLEVELS has no green, so its unlit
rows stay black whatever the palette. Run it by hand from anywhere
(python3 tools/draw-tray-resources.py); the build compiles its output,
which is committed. Standard library only.
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAMES = 13
W, H = 15, 16

COLOURS = {
    "d": "clGray",
    "w": "clWhite",
    "k": "clBlack",
    "g": "clGreen",
    "l": "clLime",
    "s": "clSilver",
}


def sunken(frame, x0, y0, x1, y1, depth):
    """Grey along the top and left, white along the bottom and right, for
    `depth` pixels around the area x0..x1, y0..y1 (inclusive); where the two
    meet at the top-right and bottom-left corners the diagonal parts them."""
    for y in range(y0 - depth, y1 + depth + 1):
        for x in range(x0 - depth, x1 + depth + 1):
            if x0 <= x <= x1 and y0 <= y <= y1:
                continue
            top_left = (y < y0 and x - x1 < y0 - y) or (x < x0 and y - y1 < x0 - x)
            frame[y][x] = "d" if top_left else "w"


def gauge(k):
    frame = [["k"] * W for _ in range(H)]
    sunken(frame, 2, 2, 12, 13, 2)
    for i, y in enumerate(range(2, 14)):
        lit = y >= 14 - k
        for x in range(2, 13):
            frame[y][x] = "l" if lit else ("g" if i % 2 == 0 else "k")
    return frame


def levels(k):
    frame = [["k"] * W for _ in range(H)]
    for x0 in (2, 10):
        sunken(frame, x0, 2, x0 + 2, 13, 1)
        for y in range(2, 14):
            for x in range(x0, x0 + 3):
                frame[y][x] = "l" if y >= 14 - k else "k"
    for y in range(2, 14):
        frame[y][7] = "s"
    return frame


def strip(name, draw, comment):
    frames = [draw(k) for k in range(FRAMES)]
    used = sorted({c for f in frames for row in f for c in row})
    out = [f"# {comment}", f"image {name}", f"size {W * FRAMES} {H}"]
    out += [f"colour {c} {COLOURS[c]}" for c in used]
    out.append("pixels")
    for y in range(H):
        out.append("".join("".join(f[y]) for f in frames))
    out.append("end")
    return "\n".join(out)


def main():
    text = "\n\n".join(
        [
            "# Drawn by tools/draw-tray-resources.py; change the generator and run it again\n"
            "# rather than editing this file.",
            strip("ICGAUGE", gauge, "Tray icon, single gauge: a sunken box; unlit rows alternate green and black."),
            strip("ICLEVELS", levels, "Tray icon, two level bars with a silver column between them."),
        ]
    )
    path = os.path.join(ROOT, "resources", "decoration", "TrayIconStrips.zyimg")
    with open(path, "w") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    main()
