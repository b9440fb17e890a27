#!/usr/bin/env python3
"""Writes data/fx/spark.png: a soft white dot with real alpha, for the particle effects.

Pure Python (zlib only), so it runs on a bare machine: python3 tools/make_particle_png.py [out] [size]
"""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def soft_dot(size):
    rows = []
    centre = (size - 1) / 2.0
    radius = size / 2.0
    for y in range(size):
        row = bytearray([0])  # filter: none
        for x in range(size):
            d = (((x - centre) ** 2 + (y - centre) ** 2) ** 0.5) / radius
            # Smooth fall-off to zero at the rim, full in the middle.
            a = max(0.0, 1.0 - d * d) ** 2
            row += bytes((255, 255, 255, int(round(a * 255))))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, size):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(soft_dot(size), 9)) \
        + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "fx", "spark.png")
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 32
    write_png(out, size)
