#!/usr/bin/env python3
"""Writes data/fx/spark.png: a soft white dot with real alpha, for the particle effects.

Pure Python (zlib only), so it runs on a bare machine: python3 tools/make_particle_png.py [out] [size]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
import pngwrite  # noqa: E402


def soft_dot(size):
    rows = []
    centre = (size - 1) / 2.0
    radius = size / 2.0
    for y in range(size):
        row = bytearray()
        for x in range(size):
            d = (((x - centre) ** 2 + (y - centre) ** 2) ** 0.5) / radius
            # Smooth fall-off to zero at the rim, full in the middle.
            a = max(0.0, 1.0 - d * d) ** 2
            row += bytes((255, 255, 255, int(round(a * 255))))
        rows.append(bytes(row))
    return rows


def write_png(path, size):
    pngwrite.write_png(path, size, size, soft_dot(size))


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "fx", "spark.png")
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 32
    write_png(out, size)
