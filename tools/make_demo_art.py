#!/usr/bin/env python3
"""Writes the engine demo screen's art into data/demo/ (see data/scripts/demo.lua).

Pure Python (zlib only): python3 tools/make_demo_art.py [data folder]

  background.png  1024 x 768, solid BACKGROUND
  picture.png     256 x 160: sky, a sun, a hill and a flat band of ground (GROUND, rows 120..159)
  spinner.png     8 frames of 64 x 64 side by side: a ring of dots turning about a solid hub
                  (HUB, radius 10 about the frame's centre, the same in every frame)
  spinner.xml     the animation of spinner.png ("DoAnim", looping, 80 ms a frame)
  button.png, button_down.png, button_over.png  160 x 44 rounded buttons

The demo test reads these colours back, so keep them in step with tests/platform/system.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from pngwrite import write_png  # noqa: E402

BACKGROUND = (24, 28, 56)
SKY_TOP, SKY_BOTTOM = (70, 120, 200), (170, 205, 240)
SUN = (250, 220, 90)
HILL = (90, 160, 90)
GROUND = (60, 140, 70)
HUB = (255, 200, 40)
DOT_DIM, DOT_BRIGHT = (120, 130, 170), (255, 255, 255)
BUTTONS = {
    "button.png": ((70, 90, 160), (150, 170, 230)),
    "button_down.png": ((40, 50, 100), (110, 120, 180)),
    "button_over.png": ((100, 125, 210), (200, 215, 255)),
}


def over(dst, colour, coverage):
    """Paints `colour` with `coverage` (0..1) over the RGBA list `dst` (premultiplied-free)."""
    if coverage <= 0:
        return dst
    r, g, b, a = dst
    sa = coverage
    da = a / 255.0
    out_a = sa + da * (1 - sa)
    if out_a <= 0:
        return [0, 0, 0, 0]
    mix = [(c * sa + d * da * (1 - sa)) / out_a for c, d in zip(colour, (r, g, b))]
    return [int(round(v)) for v in mix] + [int(round(out_a * 255))]


def disc_coverage(x, y, cx, cy, radius, samples=4):
    """How much of pixel (x, y) lies inside the disc; exact 0 or 1 away from the rim."""
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    if d <= radius - 1:
        return 1.0
    if d >= radius + 1:
        return 0.0
    inside = 0
    for sy in range(samples):
        for sx in range(samples):
            px = x + (sx + 0.5) / samples
            py = y + (sy + 0.5) / samples
            if (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius:
                inside += 1
    return inside / float(samples * samples)


def solid(width, height, colour):
    row = bytes(list(colour) + [255]) * width
    return [row] * height


def picture():
    w, h = 256, 160
    rows = []
    for y in range(h):
        row = bytearray()
        t = y / 119.0
        sky = [int(round(a + (b - a) * t)) for a, b in zip(SKY_TOP, SKY_BOTTOM)]
        for x in range(w):
            if y >= 120:
                px = list(GROUND) + [255]
            else:
                px = sky + [255]
                px = over(px, SUN, disc_coverage(x, y, 196, 42, 22))
                # A hill: a big disc whose top shows above the ground.
                px = over(px, HILL, disc_coverage(x, y, 80, 250, 150))
            row += bytes(px)
        rows.append(bytes(row))
    return w, h, rows


def spinner():
    frames, size = 8, 64
    c = size / 2.0
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size * frames):
            frame, fx = divmod(x, size)
            px = [0, 0, 0, 0]
            for i in range(8):
                angle = 2 * math.pi * i / 8
                dx, dy = c + 22 * math.sin(angle), c - 22 * math.cos(angle)
                colour = DOT_BRIGHT if i == frame else DOT_DIM
                px = over(px, colour, disc_coverage(fx, y, dx, dy, 6))
            px = over(px, HUB, disc_coverage(fx, y, c, c, 10))
            row += bytes(px)
        rows.append(bytes(row))
    return size * frames, size, rows


SPINNER_XML = """<animation image="spinner.png">
  <frames width="64" height="64" count="8"/>
  <sequence name="DoAnim" frames="0-7" ms="80" loop="1"/>
</animation>
"""


def rounded_button(fill, rim):
    w, h, radius = 160, 44, 12
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            # Distance outside the rounded rectangle (negative inside).
            qx = max(abs(x + 0.5 - w / 2.0) - (w / 2.0 - radius), 0)
            qy = max(abs(y + 0.5 - h / 2.0) - (h / 2.0 - radius), 0)
            d = math.hypot(qx, qy) - radius
            a = min(1.0, max(0.0, 0.5 - d))
            colour = rim if d > -3 else fill
            row += bytes(list(colour) + [int(round(a * 255))])
        rows.append(bytes(row))
    return w, h, rows


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    out = os.path.join(data, "demo")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "background.png"), 1024, 768, solid(1024, 768, BACKGROUND))
    write_png(os.path.join(out, "picture.png"), *picture())
    write_png(os.path.join(out, "spinner.png"), *spinner())
    with open(os.path.join(out, "spinner.xml"), "w") as f:
        f.write(SPINNER_XML)
    for name, (fill, rim) in BUTTONS.items():
        write_png(os.path.join(out, name), *rounded_button(fill, rim))
    print("wrote", out)


if __name__ == "__main__":
    main()
