#!/usr/bin/env python3
"""Writes the loading screen's pictures and animations into data/ (our own simple art):

  assets/interface/black.png          16 x 16 opaque black (drawn scaled over the whole screen: the
                                      story scenes stretch it 112.64 times, which takes 10 pixels
                                      at least to cover 1024)
  assets/menu/loading.png             the loading background, a dark vertical gradient
  assets/menu/anims/loading.png/.xml  a ring of dots, one bright dot going round once (0.54 s)
  assets/interface/sandglass.png/.xml a small sand-glass running out once (0.56 s)

The animations are finite on purpose: the loading screen waits for the cycle to end before it
opens the game. Pure Python (zlib only): python3 tools/make_loading_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
import pngwrite  # noqa: E402


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a)"""
    pngwrite.write_png(path, width, height, ([pixel(x, y) for x in range(width)] for y in range(height)))


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


GOLD = (247, 222, 139)


def disc_alpha(px, py, cx, cy, r):
    """Anti-aliased coverage of a disc, 0..1."""
    d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def dot_ring(frames, size, dots, margin=0):
    """A strip of `frames` frames: `dots` dim dots on a ring, a bright one travelling round;
    each frame is `margin` pixels wider, empty on its left."""
    radius = size * 0.36
    def pixel(x, y):
        f, fx = divmod(x, size + margin)
        fx -= margin
        c = size / 2.0
        best = (0, 0, 0, 0)
        head = f * dots / float(frames)
        for i in range(dots):
            ang = 2 * math.pi * i / dots - math.pi / 2
            cx, cy = c + radius * math.cos(ang), c + radius * math.sin(ang)
            # Brightness falls off behind the travelling head.
            behind = (head - i) % dots
            glow = max(0.25, 1.0 - behind / 3.0) if behind < 3 else 0.25
            a = disc_alpha(fx, y, cx, cy, size * 0.09) * glow
            if a > best[3] / 255.0:
                best = GOLD + (int(round(a * 255)),)
        return best
    return pixel


def sandglass(frames, w, h):
    """A strip of sand-glass frames: the top bulb empties into the bottom one."""
    def pixel(x, y):
        f, fx = divmod(x, w)
        t = f / float(frames - 1)
        mid = h / 2.0
        # Glass outline: two triangles meeting at the waist.
        half = abs(y + 0.5 - mid) / mid          # 0 at the waist, 1 at the ends
        width = 2 + (w / 2.0 - 3) * half
        inside = abs(fx + 0.5 - w / 2.0) <= width
        edge = inside and abs(fx + 0.5 - w / 2.0) > width - 1.5
        if y < 2 or y >= h - 2:
            return (200, 170, 110, 255)          # the wooden caps
        if edge:
            return (230, 230, 240, 200)
        if inside:
            top = y + 0.5 < mid
            level = (1 - half) if top else half  # fill from the waist (top) / from the bottom
            if top and level <= 1.0 - t:
                return GOLD + (255,)
            if not top and half >= 1.0 - t * 0.9:
                return GOLD + (255,)
            if abs(fx + 0.5 - w / 2.0) < 1 and t < 1:
                return GOLD + (180,)             # the falling thread
            return (255, 255, 255, 40)
        return (0, 0, 0, 0)
    return pixel


def animation_xml(image, fw, fh, count, ms, comment, origin=None):
    ox, oy = origin if origin else (fw // 2, fh // 2)
    return ('<!-- %s -->\n<animation image="%s">\n'
            '  <frames width="%d" height="%d" count="%d" columns="%d" originX="%d" originY="%d"/>\n'
            '  <sequence name="DoAnim" frames="0-%d" ms="%d" loop="0"/>\n'
            '</animation>\n') % (comment, image, fw, fh, count, count, ox, oy, count - 1, ms)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data")

    write_png(os.path.join(data, "assets/interface/black.png"), 16, 16, lambda x, y: (0, 0, 0, 255))

    def background(x, y):
        t = y / 191.0
        return (int(18 + 20 * t), int(16 + 14 * t), int(30 + 26 * t), 255)
    write_png(os.path.join(data, "assets/menu/loading.png"), 256, 192, background)

    frames, size, margin = 12, 48, 12
    write_png(os.path.join(data, "assets/menu/anims/loading.png"), frames * (size + margin), size,
              dot_ring(frames, size, 8, margin))
    write_text(os.path.join(data, "assets/menu/anims/loading.xml"),
               animation_xml("loading.png", size + margin, size, frames, 45,
                             "Made by tools/make_loading_art.py: one turn of the dot ring, no loop; "
                             "drawn with its left edge at the point, just right of the loading text",
                             origin=(0, size // 2)))

    frames, w, h = 8, 24, 40
    write_png(os.path.join(data, "assets/interface/sandglass.png"), frames * w, h, sandglass(frames, w, h))
    write_text(os.path.join(data, "assets/interface/sandglass.xml"),
               animation_xml("sandglass.png", w, h, frames, 70,
                             "Made by tools/make_loading_art.py: the sand runs out once, no loop"))


if __name__ == "__main__":
    main()
