#!/usr/bin/env python3
"""Writes the pictures of the sample dialogs (our own simple drawings) into the data folder.

  imagesdialog/window.png                       461 x 110 text window of both speakers: the 445-wide
                                                text box drawn 8 pixels in, with as much on its right
  assets/portraits/velmora.png                  280 x 360 portraits with real alpha: Velmora
  assets/portraits/clockmaker.png               and the clockmaker, head and shoulders
  assets/levels/dialogs/pictures/clock.png      220 x 220 picture shown in the middle of the scene

Pure Python (zlib only), reproducible: python3 tools/make_dialog_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from make_level_art import Canvas  # noqa: E402

PARCHMENT = (238, 226, 196, 255)
PARCHMENT_EDGE = (214, 196, 158, 255)
BRASS = (181, 140, 62, 255)
DARK_BRASS = (112, 82, 34, 255)
SKIN = (236, 200, 170, 255)
SKIN_SHADE = (212, 170, 140, 255)
INK = (40, 30, 24, 255)


def rounded_rect(c, x0, y0, x1, y1, r, color):
    """Filled, anti-aliased, right and bottom exclusive."""
    def sdf(x, y):
        qx = max(abs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0)
        qy = max(abs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0)
        return math.hypot(qx, qy) - r
    c.shape(sdf, (x0, y0, x1, y1), color)


def window():
    w = 461
    c = Canvas(w, 110)
    rounded_rect(c, 0, 0, w, 110, 14, DARK_BRASS)
    rounded_rect(c, 3, 3, w - 3, 107, 12, BRASS)
    rounded_rect(c, 7, 7, w - 7, 103, 9, PARCHMENT_EDGE)
    rounded_rect(c, 10, 10, w - 10, 100, 7, PARCHMENT)
    for cx in (16, w - 16):  # rivets
        for cy in (16, 94):
            c.circle(cx, cy, 3, DARK_BRASS)
    return c


def cameo(c, background):
    """The oval frame every portrait sits in."""
    c.ellipse(140, 180, 136, 176, DARK_BRASS)
    c.ellipse(140, 180, 129, 169, BRASS)
    c.ellipse(140, 180, 122, 162, background)


def velmora():
    c = Canvas(280, 360)
    cameo(c, (86, 120, 132, 255))
    c.polygon([(40, 330), (80, 262), (200, 262), (240, 330), (200, 345), (80, 345)], (46, 104, 70, 255))  # coat
    c.polygon([(120, 262), (140, 300), (160, 262)], (236, 232, 220, 255))  # collar
    c.ellipse(140, 172, 62, 84, (150, 44, 30, 255))  # hair behind
    c.rect(128, 220, 152, 266, SKIN_SHADE)  # neck
    c.ellipse(140, 170, 46, 60, SKIN)
    c.ellipse(140, 122, 52, 26, (150, 44, 30, 255))  # fringe
    for x in (122, 158):
        c.ellipse(x, 170, 7, 5, (255, 255, 255, 255))
        c.circle(x, 170, 3, (40, 90, 60, 255))
    c.ellipse(140, 206, 12, 4, (180, 70, 70, 255))  # mouth
    return c


def clockmaker():
    c = Canvas(280, 360)
    cameo(c, (120, 96, 70, 255))
    c.polygon([(36, 330), (76, 258), (204, 258), (244, 330), (204, 345), (76, 345)], (96, 62, 36, 255))  # apron
    c.rect(110, 258, 170, 345, (140, 98, 60, 255))
    c.rect(128, 214, 152, 262, SKIN_SHADE)
    c.ellipse(140, 168, 48, 62, SKIN)
    c.ellipse(140, 214, 40, 32, (210, 210, 204, 255))  # beard
    c.ellipse(140, 112, 44, 14, (190, 190, 184, 255))  # thin hair
    for x in (120, 160):
        c.ellipse(x, 164, 7, 5, (255, 255, 255, 255))
        c.circle(x, 164, 3, (70, 50, 30, 255))
    c.ring(160, 164, 13, 10, BRASS)  # monocle
    c.rect(171, 170, 173, 200, BRASS)
    c.ellipse(140, 196, 14, 4, (150, 90, 80, 255))
    return c


def clock_picture():
    c = Canvas(220, 220)
    c.circle(110, 110, 106, DARK_BRASS)
    c.circle(110, 110, 98, BRASS)
    c.circle(110, 110, 88, PARCHMENT)
    for hour in range(12):
        a = hour * math.pi / 6
        x, y = 110 + 74 * math.sin(a), 110 - 74 * math.cos(a)
        c.circle(int(round(x)), int(round(y)), 5 if hour % 3 == 0 else 3, INK)
    # The hands at ten past ten.
    for length, angle, width in ((50, 2 * math.pi / 12 * 10.17, 4), (70, 2 * math.pi / 60 * 10, 3)):
        dx, dy = math.sin(angle), -math.cos(angle)
        nx, ny = -dy * width, dx * width
        c.polygon([(110 + nx, 110 + ny), (110 + dx * length, 110 + dy * length), (110 - nx, 110 - ny)], INK)
    c.circle(110, 110, 6, DARK_BRASS)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    window().save(os.path.join(root, "imagesdialog", "window.png"))
    portraits = os.path.join(root, "assets", "portraits")
    velmora().save(os.path.join(portraits, "velmora.png"))
    clockmaker().save(os.path.join(portraits, "clockmaker.png"))
    clock_picture().save(os.path.join(root, "assets", "levels", "dialogs", "pictures", "clock.png"))


if __name__ == "__main__":
    main()
