#!/usr/bin/env python3
"""Writes the menu widgets' own pictures (our own simple art) into the data folder.

  assets/menu/light_on.png   24 x 24 a lit brass lamp: the slider's picture when its style
                             names none for its background, knob or rollover knob

Pure Python (zlib only), reproducible: python3 tools/make_widget_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from pngwrite import write_png  # noqa: E402


def lamp(size):
    """A warm glass disc in a brass rim, lit from the upper left, soft at its edge."""
    c = (size - 1) / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - c, y - c) / (size / 2.0)
            if d > 1.0:
                row.append((0, 0, 0, 0))
                continue
            alpha = int(255 * min(1.0, (1.0 - d) * 6.0))
            if d > 0.78:  # the rim
                row.append((150, 110, 40, alpha))
                continue
            glow = max(0.0, 1.0 - math.hypot(x - c * 0.7, y - c * 0.7) / (size * 0.55))
            r = min(255, int(230 + 25 * glow))
            g = min(255, int(170 + 80 * glow))
            b = min(255, int(60 + 140 * glow * glow))
            row.append((r, g, b, 255))
        rows.append(row)
    return rows


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    write_png(os.path.join(data, "assets", "menu", "light_on.png"), 24, 24, lamp(24))


if __name__ == "__main__":
    main()
