#!/usr/bin/env python3
"""Writes the game's mouse cursors into data/assets/interface/cursor/ (our own simple art).

The game draws each cursor picture centred at the pointer plus an offset (offset = picture
centre - hot spot), so every picture is sized to put its hot spot where the offset says:

  curcor.png            30 x 32  normal arrow, tip at (0, 0)                offset 15, 16
  curcoruse.png         52 x 60  arrow with a held item, tip at (0, 0)      offset 26, 30
  arrowf.png            30 x 40  "leave the room" arrow, tip at (10, 7)     offset  5, 13
  glass.png             42 x 42  magnifier, top of the lens at (16, 5)      offset  5, 16
  camera.png            40 x 30  camera, lens centre in the middle          offset  0,  0
  hand.png              40 x 50  pointing hand, finger tip at (4, 0)        offset 16, 25
  curcoruse_speak.png   60 x 62  arrow with a speech bubble, tip at (0, 0)  offset 30, 31
  penalty.png/.xml      62 frames of 32 x 32: a red "no" sign whose ring fills up clockwise
                        (the click penalty shows frame elapsed * 61 / 2500 ms); "DoAnim"
                        runs the frames in 2.5 s and loops.

Pure Python (zlib only), reproducible: python3 tools/make_cursors.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from pngwrite import write_png  # noqa: E402
from sdf import polygon  # noqa: E402

SUPER = 3  # samples per pixel along each axis


# ---------------------------------------------------------------- shapes
# A shape is a function (x, y) -> signed distance to its outline (negative inside).

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    length2 = ex * ex + ey * ey

    def sdf(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / length2))
        return math.hypot(x - ax - t * ex, y - ay - t * ey) - r
    return sdf


def rounded_rect(left, top, right, bottom, r):
    cx, cy = (left + right) / 2.0, (top + bottom) / 2.0
    hx, hy = (right - left) / 2.0 - r, (bottom - top) / 2.0 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2.0


# ---------------------------------------------------------------- painting

BLACK = (20, 20, 24, 255)
WHITE = (255, 255, 255, 255)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        # premultiplied floats per sample
        self.samples = [[(0.0, 0.0, 0.0, 0.0)] * (width * SUPER) for _ in range(height * SUPER)]

    def fill(self, shape, colour, stroke=None, stroke_width=1.5):
        """Paints the shape; with `stroke`, its outer band of `stroke_width` px in that colour."""
        for sy in range(self.height * SUPER):
            y = (sy + 0.5) / SUPER
            row = self.samples[sy]
            for sx in range(self.width * SUPER):
                x = (sx + 0.5) / SUPER
                d = shape(x, y)
                if d > 0:
                    continue
                c = stroke if stroke is not None and d > -stroke_width else colour
                a = c[3] / 255.0
                r, g, b, da = row[sx]
                row[sx] = (c[0] * a + r * (1 - a), c[1] * a + g * (1 - a), c[2] * a + b * (1 - a),
                           a + da * (1 - a))

    def pixels(self):
        out = []
        n = SUPER * SUPER
        for py in range(self.height):
            row = []
            for px in range(self.width):
                r = g = b = a = 0.0
                for sy in range(py * SUPER, (py + 1) * SUPER):
                    for sx in range(px * SUPER, (px + 1) * SUPER):
                        s = self.samples[sy][sx]
                        r, g, b, a = r + s[0], g + s[1], b + s[2], a + s[3]
                r, g, b, a = r / n, g / n, b / n, a / n
                if a <= 0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append((int(round(r / a)), int(round(g / a)), int(round(b / a)), int(round(a * 255))))
            out.append(row)
        return out

    def save(self, path):
        write_png(path, self.width, self.height, self.pixels())


def arrow(scale=1.0, dx=0.0, dy=0.0):
    """The classic pointer arrow with its tip at (dx, dy)."""
    pts = [(0.4, 0.4), (0.4, 23), (6, 18), (10, 27), (14, 25.5), (10, 16.5), (17.5, 16.5)]
    return polygon([(dx + x * scale, dy + y * scale) for x, y in pts])


# ---------------------------------------------------------------- the cursors

def curcor(folder):
    c = Canvas(30, 32)
    c.fill(arrow(), WHITE, BLACK)
    c.save(os.path.join(folder, "curcor.png"))


def curcoruse(folder):
    c = Canvas(52, 60)
    c.fill(arrow(), WHITE, BLACK)
    # the held item: a small golden box with a ribbon
    c.fill(rounded_rect(22, 28, 48, 54, 3), (222, 176, 64, 255), (90, 60, 20, 255))
    c.fill(rounded_rect(33, 29, 37, 53, 0.5), (180, 40, 40, 255))
    c.fill(rounded_rect(23, 39, 47, 43, 0.5), (180, 40, 40, 255))
    c.save(os.path.join(folder, "curcoruse.png"))


def arrowf(folder):
    c = Canvas(30, 40)
    # a fat arrow pointing away (up), tip at (10, 7)
    c.fill(polygon([(10, 7), (20, 18), (14, 18), (14, 37), (6, 37), (6, 18), (0.5, 18)]),
           (250, 250, 250, 255), BLACK)
    c.save(os.path.join(folder, "arrowf.png"))


def glass(folder):
    c = Canvas(42, 42)
    c.fill(capsule(24, 24, 37, 37, 3.5), (120, 76, 36, 255), BLACK)
    c.fill(circle(16, 16, 11), (170, 210, 240, 110))
    c.fill(ring(16, 16, 9.5, 3.5), (60, 60, 70, 255))
    c.fill(capsule(11, 11, 13, 10, 1.2), (255, 255, 255, 200))  # glint
    c.save(os.path.join(folder, "glass.png"))


def camera(folder):
    c = Canvas(40, 30)
    c.fill(rounded_rect(12, 3, 24, 9, 1.5), (70, 70, 76, 255), BLACK)
    c.fill(rounded_rect(1, 6, 39, 29, 3), (90, 90, 98, 255), BLACK)
    c.fill(circle(20, 15, 8), (30, 30, 36, 255))
    c.fill(circle(20, 15, 5.5), (70, 110, 170, 255))
    c.fill(circle(18, 13, 1.6), (230, 240, 255, 230))
    c.fill(rounded_rect(31, 9, 36, 12, 0.8), (250, 230, 150, 255))  # flash
    c.save(os.path.join(folder, "camera.png"))


def hand(folder):
    skin = (246, 214, 180, 255)
    ink = (70, 40, 20, 255)
    c = Canvas(40, 50)
    c.fill(union(capsule(4.5, 4, 4.5, 26, 3.8),
                 capsule(11.5, 20, 11.5, 27, 3.6),
                 capsule(18.5, 21, 18.5, 28, 3.6),
                 capsule(25.5, 23, 25.5, 29, 3.4),
                 rounded_rect(0.8, 22, 30, 48, 6),
                 capsule(28, 34, 35, 27, 3.4)),  # thumb
           skin, ink)
    c.save(os.path.join(folder, "hand.png"))


def speak(folder):
    c = Canvas(60, 62)
    c.fill(arrow(), WHITE, BLACK)
    bubble = union(polygon([(30, 50), (26, 60), (40, 51)]),
                   lambda x, y: math.hypot((x - 40) / 18.0, (y - 40) / 12.0) * 12.0 - 12.0)
    c.fill(bubble, (255, 255, 240, 255), BLACK)
    for x in (32, 40, 48):
        c.fill(circle(x, 40, 2.2), (60, 60, 70, 255))
    c.save(os.path.join(folder, "curcoruse_speak.png"))


PENALTY_FRAMES = 62
PENALTY_SIZE = 32
PENALTY_COLUMNS = 8


def penalty(folder):
    s = PENALTY_SIZE
    rows = (PENALTY_FRAMES + PENALTY_COLUMNS - 1) // PENALTY_COLUMNS
    sheet = [[(0, 0, 0, 0)] * (s * PENALTY_COLUMNS) for _ in range(s * rows)]
    cx = cy = s / 2.0
    for f in range(PENALTY_FRAMES):
        progress = f / (PENALTY_FRAMES - 1.0)
        c = Canvas(s, s)
        c.fill(circle(cx, cy, 14.5), (255, 255, 255, 150))
        c.fill(ring(cx, cy, 12, 4.5), (120, 20, 20, 255))  # dark ring, lit as time runs

        def lit(x, y, progress=progress):
            d = abs(math.hypot(x - cx, y - cy) - 12) - 2.25
            turn = (math.atan2(x - cx, -(y - cy)) / (2 * math.pi)) % 1.0  # clockwise from the top
            return d if turn <= progress else 1.0
        c.fill(lit, (235, 30, 30, 255))
        c.fill(capsule(cx - 8, cy - 8, cx + 8, cy + 8, 2.2), (235, 30, 30, 255))
        ox, oy = (f % PENALTY_COLUMNS) * s, (f // PENALTY_COLUMNS) * s
        for y, row in enumerate(c.pixels()):
            sheet[oy + y][ox:ox + s] = row
    write_png(os.path.join(folder, "penalty.png"), s * PENALTY_COLUMNS, s * rows, sheet)
    with open(os.path.join(folder, "penalty.xml"), "w") as f:
        f.write('<animation image="penalty.png">\n'
                '  <!-- the click penalty: frame = elapsed * 61 / 2500 ms -->\n'
                '  <frames width="%d" height="%d" count="%d" columns="%d"/>\n'
                '  <sequence name="DoAnim" frames="0-%d" ms="40" loop="1"/>\n'
                '</animation>\n' % (s, s, PENALTY_FRAMES, PENALTY_COLUMNS, PENALTY_FRAMES - 1))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    folder = os.path.join(data, "assets", "interface", "cursor")
    os.makedirs(folder, exist_ok=True)
    for make in (curcor, curcoruse, arrowf, glass, camera, hand, speak, penalty):
        make(folder)


if __name__ == "__main__":
    main()
