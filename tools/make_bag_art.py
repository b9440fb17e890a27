#!/usr/bin/env python3
"""Writes the bag's pictures and the bag items of the sample levels into the data folder.

  assets/interface/inv_panel.png                720 x 120 panel with six slot wells; opaque where
                                                 a press counts (the bag hit-tests its pixels), and
                                                 tall enough to hide below the screen when slid down
  assets/interface/inv_01.png                   the second panel picture (held, never drawn)
  assets/interface/inv_arrow1.png, inv_arrow2.png         right arrow: hovered, normal
  assets/interface/inv_arrow1_1.png, inv_arrow2_2.png     left arrow: hovered, normal
  assets/items/oilcan.png                       the oil can: a picture item
  assets/items/spring.png                       the clock spring lying in the shop
  assets/items/spring_anim.png, spring.xml      the spring in the bag: an animation whose "DoAnim"
                                                 glints round and round
  assets/locations/level2/street_clock.png      the street clock the oil can is used on
  assets/locations/level2/shop_clock.png        the shop's clock the spring goes into

Pure Python (zlib only), reproducible: python3 tools/make_bag_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from artkit import anim_writer, rounded_box  # noqa: E402
from make_level_art import Canvas, DARK_WOOD, GOLD, WOOD  # noqa: E402

LEATHER = (112, 70, 40, 255)
DARK_LEATHER = (70, 42, 24, 255)
BRASS = (196, 160, 70, 255)
STEEL = (160, 166, 176, 255)
DARK_STEEL = (92, 98, 108, 255)

# Slot centres of the bag, from the panel's left edge (the bag: slot 0 at x 190, the panel at 90,
# 106 pixels apart; slots at y 718 on a panel centred at 710).
SLOT_X0, SLOT_DX, SLOT_Y = 100, 106, 68


xml_anim = anim_writer("tools/make_bag_art.py")


def panel():
    c = Canvas(720, 120)
    rounded_box(c, 0, 0, 720, 120, 18, DARK_LEATHER)
    rounded_box(c, 6, 6, 714, 114, 14, LEATHER)
    for x in range(14, 706, 8):                                    # stitching along the top
        c.rect(x, 12, x + 4, 14, (210, 180, 120, 255))
    for k in range(6):
        cx = SLOT_X0 + SLOT_DX * k
        c.circle(cx, SLOT_Y, 44, DARK_LEATHER)                     # the wells the items sit in
        c.circle(cx, SLOT_Y, 40, (92, 58, 34, 255))
    return c


def panel_small():
    c = Canvas(64, 64)
    rounded_box(c, 0, 0, 64, 64, 10, DARK_LEATHER)
    c.circle(32, 32, 22, BRASS)
    return c


def arrow(right, hovered):
    c = Canvas(34, 48)
    fill = (250, 214, 110, 255) if hovered else BRASS
    points = [(6, 4), (30, 24), (6, 44)] if right else [(28, 4), (4, 24), (28, 44)]
    c.polygon(points, DARK_WOOD)
    inner = [(10, 12), (24, 24), (10, 36)] if right else [(24, 12), (10, 24), (24, 36)]
    c.polygon(inner, fill)
    return c


def oilcan():
    c = Canvas(72, 64)
    c.polygon([(36, 10), (70, 2), (70, 6), (40, 18)], DARK_STEEL)  # the spout
    c.ellipse(28, 40, 24, 22, STEEL)                              # the can
    c.ellipse(28, 40, 16, 14, (190, 196, 204, 255))
    c.rect(22, 10, 34, 20, DARK_STEEL)                            # the neck
    c.ring(8, 38, 10, 5, DARK_STEEL)                              # the handle, with a hole
    return c


def spring_picture(glint):
    """A coiled spring; `glint` (0..1, or None) places a bright spot along its coil."""
    c = Canvas(64, 64)
    for r in range(26, 4, -5):
        c.ring(32, 32, r, r - 2.5, GOLD)
    c.rect(30, 2, 34, 10, GOLD)                                   # the outer end
    c.circle(32, 32, 5, GOLD)                                     # the arbor it winds on
    if glint is not None:
        ang = glint * 2 * math.pi
        c.circle(32 + math.cos(ang) * 21, 32 + math.sin(ang) * 21, 4, (255, 250, 220, 255))
    return c


def spring_strip(count=6):
    strip = Canvas(64 * count, 64)
    for i in range(count):
        strip.blit(spring_picture(i / count), 64 * i, 0)
    return strip


def street_clock():
    c = Canvas(90, 200)
    c.rect(40, 80, 50, 200, (40, 40, 44, 255))                    # the post
    c.rect(30, 186, 60, 200, (40, 40, 44, 255))
    c.circle(45, 45, 44, (40, 40, 44, 255))
    c.circle(45, 45, 38, (245, 240, 225, 255))                    # the face
    c.polygon([(44, 45), (46, 45), (46, 16), (44, 16)], (20, 20, 20, 255))
    c.polygon([(45, 44), (45, 46), (66, 52), (66, 50)], (20, 20, 20, 255))
    return c


def shop_clock():
    c = Canvas(100, 130)
    rounded_box(c, 0, 20, 100, 130, 10, WOOD)                     # the case
    c.circle(50, 40, 40, WOOD)
    c.circle(50, 44, 30, (245, 240, 225, 255))
    c.polygon([(49, 44), (51, 44), (51, 20), (49, 20)], (20, 20, 20, 255))
    c.polygon([(50, 43), (50, 45), (68, 52), (68, 50)], (20, 20, 20, 255))
    c.rect(38, 90, 62, 120, DARK_WOOD)                            # the empty spring housing
    c.circle(50, 105, 9, (30, 20, 12, 255))
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    ui = os.path.join(root, "assets", "interface")
    items = os.path.join(root, "assets", "items")
    loc = os.path.join(root, "assets", "locations", "level2")
    for folder in (ui, items, loc):
        os.makedirs(folder, exist_ok=True)

    panel().save(os.path.join(ui, "inv_panel.png"))
    panel_small().save(os.path.join(ui, "inv_01.png"))
    arrow(True, True).save(os.path.join(ui, "inv_arrow1.png"))
    arrow(True, False).save(os.path.join(ui, "inv_arrow2.png"))
    arrow(False, True).save(os.path.join(ui, "inv_arrow1_1.png"))
    arrow(False, False).save(os.path.join(ui, "inv_arrow2_2.png"))

    oilcan().save(os.path.join(items, "oilcan.png"))
    spring_picture(None).save(os.path.join(items, "spring.png"))
    spring_strip().save(os.path.join(items, "spring_anim.png"))
    xml_anim(os.path.join(items, "spring.xml"), "spring_anim.png",
             '<frames width="64" height="64" count="6" columns="6"/>',
             ['<sequence name="DoAnim" frames="0-5" ms="120" loop="1"/>'],
             "the clock spring in the bag, a glint running round its coil")

    street_clock().save(os.path.join(loc, "street_clock.png"))
    shop_clock().save(os.path.join(loc, "shop_clock.png"))


if __name__ == "__main__":
    main()
