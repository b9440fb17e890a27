#!/usr/bin/env python3
"""Writes a large level for the load benchmark into a data folder (not the repository's):

  levels/<name>/level.cfg, objects.cfg, logic.cfg   ten rooms, fifty objects in each, one
                                                     "Find" task per room for its objects
  assets/locations/<name>/room<i>.png                1024 x 768 opaque backgrounds, painted-looking
                                                     texture (strokes of smooth noise)
  assets/locations/<name>/room<i>_obj<j>.png         48..208 pixel objects, each its own picture,
                                                     with soft-edged alpha

The pictures are made from rows of smooth noise, shifted and recoloured per row with
bytes.translate, so that a few seconds make some 50 MiB of pixels. The same arguments always
give the same files.

  python3 tools/make_large_level.py DATA_FOLDER [LEVEL_NAME [ROOMS [OBJECTS_PER_ROOM]]]
"""
import math
import os
import random
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from pngwrite import chunk  # noqa: E402

import struct  # noqa: E402

WIDTH, HEIGHT = 1024, 768
POOL_ROWS = 96


def png_bytes(width, height, rows, level=6):
    # As pngwrite.png_bytes (8-bit RGBA, no filtering), at a quicker compression level.
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b""))


def noise_pool(rng, pixels):
    """Rows of smooth random colour (a wandering value per channel), alpha 255, colours below 255."""
    pool = []
    for _ in range(POOL_ROWS):
        row = bytearray(pixels * 4)
        value = [rng.randrange(40, 200) for _ in range(3)]
        for x in range(pixels):
            for c in range(3):
                value[c] = min(250, max(4, value[c] + rng.randrange(-6, 7)))
                row[x * 4 + c] = value[c]
            row[x * 4 + 3] = 255
        pool.append(bytes(row))
    return pool


def tone_table(gain, offset):
    # Keeps 255 (the alpha bytes) as it is and every colour below it.
    table = bytearray(256)
    for v in range(255):
        table[v] = min(254, max(0, int(v * gain + offset)))
    table[255] = 255
    return bytes(table)


def background(pool, tables, rng):
    """Rows of 32-pixel pieces of the noise rows: most pieces go on from the row above, moved by
    a pixel (strokes), the others start afresh, so that the file packs about as well as painted
    art does (some 1.5 MB)."""
    pieces = WIDTH // 32
    choice = [(rng.randrange(POOL_ROWS), rng.randrange(512)) for _ in range(pieces)]
    tone = rng.randrange(len(tables))
    rows = []
    for y in range(HEIGHT):
        parts = []
        for k in range(pieces):
            source, start = choice[k]
            if rng.random() < 0.55:
                start = (start + 1) % 512
            else:
                source, start = rng.randrange(POOL_ROWS), rng.randrange(512)
            choice[k] = (source, start)
            offset = (start + k * 32) * 4
            parts.append(pool[source][offset:offset + 128])
        rows.append(b"".join(parts).translate(tables[(tone + y // 6) % len(tables)]))
    return rows


def object_rows(pool, rng, size):
    """A blob: an ellipse with a wobbling outline and a one-pixel soft edge."""
    w = size
    h = max(32, int(size * rng.uniform(0.6, 1.0)))
    table = tone_table(rng.uniform(0.6, 1.3), rng.randrange(-40, 40))
    phase = rng.uniform(0, math.pi * 2)
    rows = []
    clear = b"\x00\x00\x00\x00"
    for y in range(h):
        v = (y + 0.5) / h * 2 - 1
        wobble = 1 + 0.08 * math.sin(phase + y * 0.15)
        half = math.sqrt(max(0.0, 1 - v * v)) * (w / 2 - 2) * wobble
        half = min(half, w / 2 - 1)
        x0 = int(round(w / 2 - half))
        x1 = int(round(w / 2 + half))
        if x1 - x0 < 3:
            rows.append(clear * w)
            continue
        source = pool[(y // 16 + size) % POOL_ROWS]
        start = ((y % 16) + size * 3) % 512 * 4
        body = source[start:start + (x1 - x0 - 2) * 4].translate(table)
        edge = body[:3] + b"\x80"
        rows.append(clear * x0 + edge + body + body[-4:-1] + b"\x80" + clear * (w - x1))
    return w, h, rows


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    data = sys.argv[1]
    name = sys.argv[2] if len(sys.argv) > 2 else "bench_large"
    rooms = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    per_room = int(sys.argv[4]) if len(sys.argv) > 4 else 50
    rng = random.Random(20240611)
    pool = noise_pool(rng, WIDTH + 512)
    tables = [tone_table(0.7 + 0.5 * math.sin(i * 0.3) ** 2, 20 * math.cos(i * 0.2)) for i in range(64)]
    art = "assets/locations/%s" % name

    level, objects, logic = [], [], []
    for r in range(rooms):
        room = "room%d" % r
        write(os.path.join(data, art, room + ".png"), png_bytes(WIDTH, HEIGHT, background(pool, tables, rng)))
        level += [room, "%s/%s.png" % (art, room), "", "", "", "-"]
        task = "find_" + room
        logic += [task, "", "Find", "", "", "-"]
        for o in range(per_room):
            w, h, rows = object_rows(pool, rng, rng.randrange(48, 209))
            picture = "%s/%s_obj%d.png" % (art, room, o)
            write(os.path.join(data, picture), png_bytes(w, h, rows))
            x = rng.randrange(w // 2, 816 - w // 2)
            y = rng.randrange(h // 2, HEIGHT - h // 2)
            objects += ["%s_obj%d" % (room, o), "%d,%d,0" % (x, y), picture, "1.0,1.0",
                        "MouseClick=" + task, "Location=" + room, "-"]
    folder = os.path.join(data, "levels", name)
    os.makedirs(folder, exist_ok=True)
    for file, lines in (("level.cfg", level), ("objects.cfg", objects), ("logic.cfg", logic)):
        with open(os.path.join(folder, file), "w") as f:
            f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
