#!/usr/bin/env python3
"""Writes the pictures of the dressing and gadget game and of level five into the data folder.

  assets/interface/inv_panel_big.png                   480 x 108 the panel the items lie in (its
                                                        bottom edge on the screen's, centred at x 432)
  assets/locations/minigames/disguise/back.png          1024 x 768 a dressing room with a tailor's
                                                        dummy, whose places the dressing level names
  assets/locations/minigames/disguise/<item>_inv.png    an item in the panel: hat, glasses, coat (as tall
                                                        as the panel's spread), earring, umbrella
  assets/locations/minigames/disguise/<item>_bg.png     the item at its place on the dummy (none for the
                                                        umbrella, which belongs nowhere)
  assets/locations/minigames/gadget/back.png            1024 x 768 a desk with an open case of four
                                                        compartments
  assets/locations/minigames/gadget/<item>_inv.png      magnifier, torch, notebook, pen, teacup
  assets/locations/minigames/gadget/<item>_bg.png       the gadget in its compartment
  assets/locations/minigames/gadget/torch_bg.png/.xml   the torch in its compartment lighting up:
                                                        "DoAnim" plays its 4 frames once
  assets/locations/level5/dressing_room.png             816 x 768 level five's room
  assets/locations/level5/wardrobe.png, case.png,       the room's objects: the wardrobe starts the
  door.png                                              dressing level, the case the gadget level, the
                                                        door ends the level
  assets/locations/level5/glove.png                     one of the pair of gloves dropped in the room

The places drawn here are the ones the level files give (data/assets/levels/minigames/
disguise_1_1.cfg and gadget_2_1.cfg); change both together.

Pure Python (zlib only), reproducible: python3 tools/make_disguise_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from make_level_art import DARK_WOOD, GOLD, WOOD, Canvas, xml_anim  # noqa: E402

CLOTH = (120, 40, 50, 255)
CLOTH_DARK = (80, 24, 32, 255)
FELT = (40, 70, 60, 255)
FELT_DARK = (24, 44, 38, 255)
LINEN = (226, 214, 190, 255)
STEEL = (160, 166, 176, 255)
STEEL_DARK = (80, 84, 92, 255)
BLACK = (24, 22, 22, 255)
FELT_HAT = (70, 60, 84, 255)  # not black: the silhouette under it is
INK = (30, 30, 60, 255)
GLASS = (170, 210, 230, 200)
PAPER = (244, 236, 214, 255)
DUMMY = (214, 190, 150, 255)
DUMMY_DARK = (150, 124, 90, 255)

# The dummy's places (the dressing level's targets).
HEAD = (400, 150)
HAT = (400, 92)
GLASSES = (400, 152)
COAT = (400, 390)
EARRINGS = ((352, 176), (448, 176))
# The case's compartments (the gadget level's targets).
MAGNIFIER = (340, 300)
TORCH = (560, 300)
NOTEBOOK = (340, 470)
PEN = (560, 470)


def rounded_box(c, x0, y0, x1, y1, r, color):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hw, hh = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        dx, dy = max(abs(x - cx) - hw, 0), max(abs(y - cy) - hh, 0)
        return math.hypot(dx, dy) - r
    c.shape(sdf, (x0 - 1, y0 - 1, x1 + 1, y1 + 1), color)


def centred(w, h, draw):
    """A picture w x h whose drawing gets its centre as (0, 0)."""
    c = Canvas(w, h)
    draw(c, w / 2, h / 2)
    return c


# ---------------------------------------------------------------- the panel

def panel():
    c = Canvas(480, 108)
    rounded_box(c, 0, 0, 480, 108, 14, DARK_WOOD)
    rounded_box(c, 6, 6, 474, 108, 10, WOOD)
    rounded_box(c, 14, 14, 466, 100, 8, (92, 60, 34, 255))
    return c


# ---------------------------------------------------------------- the dressing level

def dress_back():
    c = Canvas(1024, 768)
    c.vgradient((110, 84, 96, 255), (70, 50, 60, 255), 0, 600)     # wallpaper
    c.vgradient((96, 64, 40, 255), (60, 40, 24, 255), 600, 768)    # floor
    for x in range(40, 1024, 80):                                   # wallpaper stripes
        c.rect(x, 0, x + 6, 600, (124, 96, 108, 255))
    rounded_box(c, 640, 170, 980, 560, 16, DARK_WOOD)               # a mirror at the right
    rounded_box(c, 656, 186, 964, 544, 10, (150, 170, 180, 255))
    # The dummy: a stand, a torso, a neck and a head.
    c.rect(394, 520, 406, 640, DARK_WOOD)
    c.ellipse(400, 640, 60, 10, DARK_WOOD)
    c.polygon([(330, 250), (470, 250), (450, 520), (350, 520)], DUMMY_DARK)
    c.polygon([(336, 256), (464, 256), (446, 514), (354, 514)], DUMMY)
    c.rect(386, 190, 414, 256, DUMMY_DARK)
    c.ellipse(HEAD[0], HEAD[1], 44, 54, DUMMY_DARK)
    c.ellipse(HEAD[0], HEAD[1], 40, 50, DUMMY)
    for x, y in EARRINGS:
        c.circle(x, y - 12, 6, DUMMY_DARK)                          # the ears
    c.text(610, 40, "DRESS", 3, GOLD)
    return c


def hat(scale):
    w, h = int(120 * scale), int(66 * scale)

    def draw(c, cx, cy):
        c.ellipse(cx, cy + 18 * scale, 58 * scale, 12 * scale, FELT_HAT)   # the brim
        rounded_box(c, cx - 34 * scale, cy - 32 * scale, cx + 34 * scale, cy + 20 * scale, 6 * scale, FELT_HAT)
        c.rect(int(cx - 34 * scale), int(cy + 6 * scale), int(cx + 34 * scale), int(cy + 14 * scale), CLOTH)
    return centred(w, h, draw)


def glasses(scale):
    w, h = int(96 * scale), int(30 * scale)

    def draw(c, cx, cy):
        for side in (-1, 1):
            c.ring(cx + side * 24 * scale, cy, 14 * scale, 10 * scale, GOLD)
            c.circle(cx + side * 24 * scale, cy, 10 * scale, GLASS)
        c.rect(int(cx - 10 * scale), int(cy - 2 * scale), int(cx + 10 * scale), int(cy + 2 * scale), GOLD)
    return centred(w, h, draw)


def coat(w, h):
    def draw(c, cx, cy):
        c.polygon([(cx - w * 0.36, cy - h * 0.5), (cx + w * 0.36, cy - h * 0.5), (cx + w * 0.5, cy + h * 0.5),
                   (cx - w * 0.5, cy + h * 0.5)], CLOTH_DARK)
        c.polygon([(cx - w * 0.32, cy - h * 0.47), (cx + w * 0.32, cy - h * 0.47), (cx + w * 0.46, cy + h * 0.48),
                   (cx - w * 0.46, cy + h * 0.48)], CLOTH)
        c.polygon([(cx - w * 0.2, cy - h * 0.47), (cx, cy - h * 0.2), (cx + w * 0.2, cy - h * 0.47)], LINEN)
        for k in range(3):
            c.circle(cx, cy - h * 0.1 + k * h * 0.16, max(2, w * 0.04), GOLD)
    return centred(int(w), int(h), draw)


def earring(scale):
    w, h = int(16 * scale), int(28 * scale)

    def draw(c, cx, cy):
        c.ring(cx, cy - 8 * scale, 4 * scale, 2 * scale, GOLD)
        c.circle(cx, cy + 5 * scale, 6 * scale, (200, 40, 90, 255))
    return centred(w, h, draw)


def umbrella():
    def draw(c, cx, cy):
        c.rect(int(cx - 2), int(cy - 40), int(cx + 2), int(cy + 44), DARK_WOOD)
        c.polygon([(cx - 14, cy + 20), (cx, cy - 50), (cx + 14, cy + 20)], INK)
        c.ring(cx - 6, cy + 44, 6, 3, DARK_WOOD)
    return centred(34, 100, draw)


# ---------------------------------------------------------------- the gadget level

def gadget_back():
    c = Canvas(1024, 768)
    c.vgradient((70, 80, 90, 255), (40, 46, 54, 255), 0, 768)
    c.rect(0, 560, 1024, 768, (96, 64, 40, 255))                    # the desk
    rounded_box(c, 210, 170, 690, 600, 18, (60, 36, 20, 255))       # the open case
    rounded_box(c, 224, 184, 676, 586, 12, FELT_DARK)
    for (x, y) in (MAGNIFIER, TORCH, NOTEBOOK, PEN):                # its compartments
        rounded_box(c, x - 96, y - 70, x + 96, y + 70, 10, FELT)
    c.text(640, 40, "GEAR", 3, GOLD)
    return c


def magnifier(scale):
    def draw(c, cx, cy):
        c.ring(cx - 8 * scale, cy - 8 * scale, 22 * scale, 16 * scale, STEEL_DARK)
        c.circle(cx - 8 * scale, cy - 8 * scale, 16 * scale, GLASS)
        c.polygon([(cx + 6 * scale, cy + 10 * scale), (cx + 12 * scale, cy + 4 * scale),
                   (cx + 34 * scale, cy + 26 * scale), (cx + 28 * scale, cy + 32 * scale)], DARK_WOOD)
    return centred(int(80 * scale), int(80 * scale), draw)


def torch(scale, light=0.0):
    def draw(c, cx, cy):
        if light > 0:
            c.circle(cx + 30 * scale, cy, 18 * scale * light + 2, (255, 240, 150, int(200 * light)))
        rounded_box(c, cx - 36 * scale, cy - 8 * scale, cx + 16 * scale, cy + 8 * scale, 4 * scale, STEEL_DARK)
        c.polygon([(cx + 14 * scale, cy - 8 * scale), (cx + 30 * scale, cy - 16 * scale),
                   (cx + 30 * scale, cy + 16 * scale), (cx + 14 * scale, cy + 8 * scale)], STEEL)
    return centred(int(100 * scale), int(40 * scale), draw)


def torch_strip(count=4):
    strip = Canvas(100 * count, 40)
    for k in range(count):
        strip.blit(torch(1.0, k / (count - 1)), 100 * k, 0)
    return strip


def notebook(scale):
    def draw(c, cx, cy):
        rounded_box(c, cx - 30 * scale, cy - 40 * scale, cx + 30 * scale, cy + 40 * scale, 4 * scale, CLOTH_DARK)
        c.rect(int(cx - 24 * scale), int(cy - 36 * scale), int(cx + 26 * scale), int(cy + 36 * scale), PAPER)
        for k in range(6):
            y = int(cy - 26 * scale + k * 10 * scale)
            c.rect(int(cx - 18 * scale), y, int(cx + 20 * scale), y + max(1, int(scale)), (150, 150, 190, 255))
    return centred(int(64 * scale), int(84 * scale), draw)


def pen(scale):
    def draw(c, cx, cy):
        c.polygon([(cx - 38 * scale, cy - 5 * scale), (cx + 26 * scale, cy - 5 * scale), (cx + 38 * scale, cy),
                   (cx + 26 * scale, cy + 5 * scale), (cx - 38 * scale, cy + 5 * scale)], INK)
        c.rect(int(cx - 20 * scale), int(cy - 5 * scale), int(cx - 14 * scale), int(cy + 5 * scale), GOLD)
    return centred(int(80 * scale), int(14 * scale) + 2, draw)


def teacup():
    def draw(c, cx, cy):
        c.ring(cx + 16, cy - 2, 9, 5, LINEN)
        c.polygon([(cx - 18, cy - 14), (cx + 18, cy - 14), (cx + 12, cy + 12), (cx - 12, cy + 12)], LINEN)
        c.ellipse(cx, cy + 16, 24, 4, LINEN)
    return centred(56, 40, draw)


# ---------------------------------------------------------------- level five

def dressing_room():
    c = Canvas(816, 768)
    c.vgradient((120, 96, 80, 255), (84, 64, 52, 255), 0, 540)
    c.vgradient((90, 60, 38, 255), (60, 40, 24, 255), 540, 768)
    for x in range(30, 816, 70):
        c.rect(x, 0, x + 4, 540, (132, 108, 92, 255))
    return c


def wardrobe():
    c = Canvas(200, 340)
    rounded_box(c, 0, 0, 200, 340, 10, DARK_WOOD)
    rounded_box(c, 8, 8, 98, 332, 6, WOOD)
    rounded_box(c, 102, 8, 192, 332, 6, WOOD)
    c.circle(88, 170, 5, GOLD)
    c.circle(112, 170, 5, GOLD)
    return c


def case():
    c = Canvas(180, 110)
    rounded_box(c, 0, 20, 180, 110, 10, (60, 36, 20, 255))
    rounded_box(c, 6, 26, 174, 104, 6, (110, 70, 40, 255))
    c.ring(90, 20, 18, 12, DARK_WOOD)
    c.rect(84, 56, 96, 70, GOLD)
    return c


def glove():
    c = Canvas(50, 40)
    c.ellipse(22, 24, 16, 13, LINEN)                                 # the palm
    for i, x in enumerate((10, 18, 26, 34)):                         # four fingers
        c.rect(x - 3, 4 + int(abs(i - 1.5) * 3), x + 3, 22, LINEN)
    c.ellipse(40, 28, 9, 5, LINEN)                                   # the thumb
    c.rect(8, 34, 36, 40, CLOTH)                                     # the cuff
    return c


def door():
    c = Canvas(130, 240)
    rounded_box(c, 0, 0, 130, 240, 8, DARK_WOOD)
    rounded_box(c, 10, 10, 120, 240, 4, WOOD)
    c.circle(100, 130, 6, GOLD)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    ui = os.path.join(root, "assets", "interface")
    dress = os.path.join(root, "assets", "locations", "minigames", "disguise")
    gadget = os.path.join(root, "assets", "locations", "minigames", "gadget")
    level = os.path.join(root, "assets", "locations", "level5")
    for folder in (ui, dress, gadget, level):
        os.makedirs(folder, exist_ok=True)

    panel().save(os.path.join(ui, "inv_panel_big.png"))

    dress_back().save(os.path.join(dress, "back.png"))
    for name, inv, placed in (("hat", hat(0.6), hat(1.0)), ("glasses", glasses(0.7), glasses(1.0)),
                              ("coat", coat(60, 106), coat(180, 270)), ("earring", earring(1.0), earring(1.0))):
        inv.save(os.path.join(dress, name + "_inv.png"))
        placed.save(os.path.join(dress, name + "_bg.png"))
    umbrella().save(os.path.join(dress, "umbrella_inv.png"))

    gadget_back().save(os.path.join(gadget, "back.png"))
    for name, inv, placed in (("magnifier", magnifier(0.8), magnifier(1.4)), ("notebook", notebook(0.8), notebook(1.4)),
                              ("pen", pen(0.9), pen(1.8))):
        inv.save(os.path.join(gadget, name + "_inv.png"))
        placed.save(os.path.join(gadget, name + "_bg.png"))
    torch(0.8).save(os.path.join(gadget, "torch_inv.png"))
    torch_strip().save(os.path.join(gadget, "torch_strip.png"))
    xml_anim(os.path.join(gadget, "torch_bg.xml"), "torch_strip.png",
             '<frames width="100" height="40" count="4" columns="4"/>',
             ['<sequence name="DoAnim" frames="0-3" ms="120" loop="0"/>'],
             "the torch in its compartment: DoAnim lights it once and holds the last frame")
    teacup().save(os.path.join(gadget, "teacup_inv.png"))

    dressing_room().save(os.path.join(level, "dressing_room.png"))
    wardrobe().save(os.path.join(level, "wardrobe.png"))
    case().save(os.path.join(level, "case.png"))
    door().save(os.path.join(level, "door.png"))
    glove().save(os.path.join(level, "glove.png"))


if __name__ == "__main__":
    main()
