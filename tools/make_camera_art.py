#!/usr/bin/env python3
"""Writes the HUD camera's pictures and level two's photo subjects into the data folder.

  assets/interface/int_04.png                88 x 88 brass frame of a photo slot, transparent middle
  assets/interface/cursor/slot.png           88 x 88 photo mask: a rounded square, alpha 255 inside
                                              and 0 outside (the camera copies its alpha into every
                                              photo)
  assets/interface/int_16.png                86 x 86 empty slot: a faint camera over a light veil, so
                                              the caption drawn under it still reads
  assets/locations/level2/pocket_watch.png   the pocket watch on the clock shop's desk
  assets/locations/level2/hourglass.png      the hourglass beside it

Pure Python (zlib only), reproducible: python3 tools/make_camera_art.py [data folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from make_hud_art import BRASS, BRASS_DARK, BRASS_LIGHT, outline_rect, rounded_rect  # noqa: E402
from make_level_art import Canvas, GOLD, WOOD, DARK_WOOD  # noqa: E402

SIZE = 88
FACE = (245, 240, 225, 255)
INK = (20, 20, 20, 255)
GLASS = (200, 220, 235, 150)
SAND = (226, 196, 120, 255)


def photo_frame():
    c = Canvas(SIZE, SIZE)
    outline_rect(c, 0, 0, SIZE, SIZE, 10, 5, BRASS)
    outline_rect(c, 1, 1, SIZE - 1, SIZE - 1, 9, 1.5, BRASS_LIGHT)
    outline_rect(c, 4, 4, SIZE - 4, SIZE - 4, 7, 1.2, BRASS_DARK)
    return c


def photo_mask():
    c = Canvas(SIZE, SIZE)
    rounded_rect(c, 2, 2, SIZE - 2, SIZE - 2, 9, (255, 255, 255, 255))
    return c


def empty_slot():
    c = Canvas(86, 86)
    rounded_rect(c, 3, 3, 83, 83, 8, (20, 14, 8, 60))
    mark = (236, 222, 186, 70)  # a camera, faint
    rounded_rect(c, 25, 58, 61, 78, 4, mark)
    c.rect(36, 54, 48, 59, mark)
    c.ring(43, 68, 7, 4, (20, 14, 8, 90))
    return c


def pocket_watch():
    c = Canvas(56, 70)
    c.ring(28, 8, 7, 4, GOLD)                                     # the bow
    c.rect(25, 12, 31, 20, GOLD)                                  # the crown
    c.circle(28, 44, 25, GOLD)
    c.circle(28, 44, 20, FACE)
    for dx, dy in ((0, -16), (16, 0), (0, 16), (-16, 0)):       # the hours
        c.circle(28 + dx, 44 + dy, 2, INK)
    c.polygon([(27, 44), (29, 44), (29, 30), (27, 30)], INK)
    c.polygon([(28, 43), (28, 45), (39, 50), (39, 48)], INK)
    return c


def hourglass():
    c = Canvas(60, 90)
    c.rect(0, 0, 60, 10, DARK_WOOD)                               # the two boards
    c.rect(0, 80, 60, 90, DARK_WOOD)
    c.rect(6, 10, 11, 80, WOOD)                                   # the posts
    c.rect(49, 10, 54, 80, WOOD)
    c.polygon([(14, 12), (46, 12), (32, 45), (28, 45)], GLASS)    # the glass
    c.polygon([(28, 45), (32, 45), (46, 78), (14, 78)], GLASS)
    c.polygon([(22, 30), (38, 30), (31, 44), (29, 44)], SAND)     # sand above, running, below
    c.rect(29, 44, 31, 66, SAND)
    c.polygon([(18, 78), (42, 78), (30, 64)], SAND)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    ui = os.path.join(root, "assets", "interface")
    loc = os.path.join(root, "assets", "locations", "level2")
    for folder in (ui, os.path.join(ui, "cursor"), loc):
        os.makedirs(folder, exist_ok=True)

    photo_frame().save(os.path.join(ui, "int_04.png"))
    photo_mask().save(os.path.join(ui, "cursor", "slot.png"))
    empty_slot().save(os.path.join(ui, "int_16.png"))
    pocket_watch().save(os.path.join(loc, "pocket_watch.png"))
    hourglass().save(os.path.join(loc, "hourglass.png"))


if __name__ == "__main__":
    main()
