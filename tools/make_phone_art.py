#!/usr/bin/env python3
"""Writes the HUD phone's pictures, the phone game's note and level one's telephone into the
data folder.

  assets/interface/int_phone_00.png .. 11.png   56 x 40 keys 1-9, star, 0, hash; "_" adds the
  and int_phone_00_.png .. 11_.png               hovered picture (the game asks for them under
                                                 "assets/Interface/", which the case fallback finds)
  assets/interface/int_phone_12.png             180 x 270 body of the phone, top-left at (833, 88):
                                                 the number's window and the unlit call light
  assets/interface/int_phone_13.png, 13_.png    86 x 30 delete key: normal, hovered
  assets/interface/int_phone_14.png, 14_.png    86 x 30 call key: normal, hovered
  assets/interface/int_phone_15.png             176 x 20 call light, lit (top-left at (832, 329))
  assets/interface/tel.png/.xml                 the ringing over the light: 6 frames of 176 x 20,
                                                 "DoAnim" loops
  assets/locations/level1/phone_note.png        816 x 768 the phone game's picture: the dimmed
                                                 scene and a card with the clockmaker's shop and
                                                 home numbers
  assets/locations/level1/telephone.png         the telephone on the hall's wall

The numbers on the card are the ones level one's call task accepts (data/levels/level1/logic.cfg,
task "call_clockmaker"); change both together.

Pure Python (zlib only), reproducible: python3 tools/make_phone_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from artkit import anim_writer  # noqa: E402
from make_hud_art import BRASS, BRASS_DARK, BRASS_LIGHT, rounded_rect  # noqa: E402
from make_level_art import Canvas  # noqa: E402
from make_lock_art import DIGITS, digit  # noqa: E402

SHOP_NUMBER = "24187"
HOME_NUMBER = "3306"

BAKELITE = (38, 30, 26, 255)
BAKELITE_LIGHT = (70, 58, 50, 255)
IVORY = (242, 234, 212, 255)
IVORY_HOVER = (255, 248, 224, 255)
INK = (40, 30, 24, 255)
SCREEN = (22, 34, 30, 255)
GREEN = (70, 150, 80, 255)
GREEN_LIGHT = (110, 200, 120, 255)
RED = (170, 60, 50, 255)
RED_LIGHT = (215, 95, 80, 255)
AMBER = (255, 190, 70, 255)

# Star and hash in the 5 x 7 grid of the digits.
GLYPHS = dict(DIGITS)
GLYPHS["*"] = [0x00, 0x15, 0x0E, 0x1F, 0x0E, 0x15, 0x00]
GLYPHS["#"] = [0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A]
FACES = "123456789*0#"


xml_anim = anim_writer("tools/make_phone_art.py")


def glyph(c, x, y, ch, scale, color):
    for gy, bits in enumerate(GLYPHS[ch]):
        for gx in range(5):
            if bits & (0x10 >> gx):
                c.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, color)


# ---------------------------------------------------------------- keypad

def key(face, hovered):
    c = Canvas(56, 40)
    rounded_rect(c, 0, 0, 56, 40, 9, BRASS_DARK)
    rounded_rect(c, 2, 2, 54, 38, 8, BRASS_LIGHT if hovered else BRASS)
    rounded_rect(c, 5, 4, 51, 35, 7, IVORY_HOVER if hovered else IVORY)
    glyph(c, 28 - 7, 20 - 10, face, 3, INK)    # 15 x 21, in the middle
    return c


def wide_key(kind, hovered):
    """The call key (a handset) or the delete key (an arrow pointing left)."""
    c = Canvas(86, 30)
    fill = {("call", False): GREEN, ("call", True): GREEN_LIGHT,
            ("delete", False): RED, ("delete", True): RED_LIGHT}[(kind, hovered)]
    rounded_rect(c, 0, 0, 86, 30, 8, BRASS_DARK)
    rounded_rect(c, 2, 2, 84, 28, 7, fill)
    if kind == "call":
        # A handset lying on its side: two ear pieces joined by a bar.
        c.rect(30, 11, 56, 16, IVORY)
        for x in (30, 56):
            c.ellipse(x, 17, 6, 5, IVORY)
    else:
        c.polygon([(28, 15), (38, 7), (38, 12), (58, 12), (58, 18), (38, 18), (38, 23)], IVORY)
    return c


# ---------------------------------------------------------------- body and light

# Where the game puts things, relative to the body's top-left corner (833, 88).
BODY_W, BODY_H = 180, 270
LIGHT_X, LIGHT_Y = 832 - 833, 329 - 88


def body():
    c = Canvas(BODY_W, BODY_H)
    rounded_rect(c, 0, 0, BODY_W, BODY_H, 18, BAKELITE)
    rounded_rect(c, 3, 3, BODY_W - 3, BODY_H - 3, 16, BAKELITE_LIGHT)
    rounded_rect(c, 6, 6, BODY_W - 6, BODY_H - 6, 14, BAKELITE)
    # The number's window: the text is centred in the box from x 825 to 975, y 95 to 123.
    rounded_rect(c, 4, 3, 144, 39, 6, BRASS_DARK)
    rounded_rect(c, 7, 6, 141, 36, 5, SCREEN)
    # The unlit call light, under the lit picture.
    rounded_rect(c, LIGHT_X + 8, LIGHT_Y + 3, LIGHT_X + 168, LIGHT_Y + 17, 6, BRASS_DARK)
    rounded_rect(c, LIGHT_X + 10, LIGHT_Y + 5, LIGHT_X + 166, LIGHT_Y + 15, 5, (90, 70, 40, 255))
    return c


def light():
    c = Canvas(176, 20)
    rounded_rect(c, 4, 0, 172, 20, 9, (255, 200, 90, 90))     # the glow round it
    rounded_rect(c, 10, 5, 166, 15, 5, AMBER)
    rounded_rect(c, 14, 7, 162, 10, 2, (255, 236, 180, 255))
    return c


def ring_frame(step, count):
    """Sound waves running out from the middle of the light to both ends."""
    c = Canvas(176, 20)
    for k in range(3):
        r = 12 + ((step + k * count / 3) % count) / count * 70
        fade = 1 - (r - 12) / 70
        for side in (-1, 1):
            cx = 88 + side * r
            c.shape(lambda x, y, cx=cx: abs(math.hypot((x - cx) * 1.0, (y - 10) * 1.6) - 7) - 1.2,
                    (cx - 9, 0, cx + 9, 20), (255, 244, 210, int(220 * fade)))
    return c


def ring_strip(count=6):
    strip = Canvas(176 * count, 20)
    for i in range(count):
        strip.blit(ring_frame(i, count), 176 * i, 0)
    return strip


# ---------------------------------------------------------------- the phone game and level one

def clock_icon(c, cx, cy):
    c.circle(cx, cy, 22, INK)
    c.circle(cx, cy, 18, (250, 246, 232, 255))
    c.rect(cx - 1, cy - 14, cx + 2, cy + 1, INK)
    c.rect(cx, cy - 1, cx + 11, cy + 2, INK)


def house_icon(c, cx, cy):
    c.polygon([(cx - 24, cy - 2), (cx, cy - 24), (cx + 24, cy - 2)], INK)
    c.rect(cx - 17, cy - 4, cx + 17, cy + 22, INK)
    c.rect(cx - 5, cy + 6, cx + 5, cy + 22, (250, 246, 232, 255))


def phone_note():
    c = Canvas(816, 768, (16, 12, 10, 140))                 # the scene shows dimly through
    x0, y0, x1, y1 = 198, 230, 618, 500
    c.polygon([(x0 - 6, y0 + 10), (x1 + 2, y0 - 4), (x1 + 8, y1 - 6), (x0, y1 + 6)], (200, 190, 160, 255))
    c.polygon([(x0 - 2, y0 + 12), (x1 - 2, y0), (x1 + 4, y1 - 10), (x0 + 4, y1 + 2)], (248, 242, 222, 255))
    for y in range(y0 + 40, y1 - 10, 36):                   # ruled lines
        c.rect(x0 + 16, y, x1 - 12, y + 1, (170, 190, 220, 255))
    # The shop, then home: an icon and its number, written by hand.
    for row, (icon, number) in enumerate(((clock_icon, SHOP_NUMBER), (house_icon, HOME_NUMBER))):
        y = y0 + 70 + row * 120
        icon(c, x0 + 70, y)
        for i, ch in enumerate(number):
            digit(c, x0 + 130 + 44 * i, y - 26 + (i % 2) * 4, ch, 7, INK)
    c.rect(x0 + 126, y0 + 114, x1 - 40, y0 + 118, (150, 60, 50, 255))  # the shop's underlined
    return c


def telephone():
    c = Canvas(70, 100)
    rounded_rect(c, 8, 0, 62, 100, 10, (60, 40, 26, 255))     # the wooden board on the wall
    rounded_rect(c, 12, 4, 58, 96, 8, (96, 64, 40, 255))
    rounded_rect(c, 18, 34, 52, 78, 8, BAKELITE)             # the box with its dial
    c.circle(35, 56, 12, BRASS)
    c.circle(35, 56, 5, BAKELITE)
    c.rect(2, 10, 10, 54, BAKELITE)                          # the earpiece on its hook
    c.ellipse(6, 10, 6, 6, BAKELITE)
    c.rect(10, 22, 18, 25, BRASS_DARK)
    c.rect(60, 20, 66, 30, BAKELITE)                         # the crank
    c.circle(66, 32, 4, BRASS)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    ui = os.path.join(root, "assets", "interface")
    level = os.path.join(root, "assets", "locations", "level1")
    for folder in (ui, level):
        os.makedirs(folder, exist_ok=True)

    for k, face in enumerate(FACES):
        key(face, False).save(os.path.join(ui, "int_phone_%02d.png" % k))
        key(face, True).save(os.path.join(ui, "int_phone_%02d_.png" % k))
    body().save(os.path.join(ui, "int_phone_12.png"))
    for number, kind in ((13, "delete"), (14, "call")):
        wide_key(kind, False).save(os.path.join(ui, "int_phone_%d.png" % number))
        wide_key(kind, True).save(os.path.join(ui, "int_phone_%d_.png" % number))
    light().save(os.path.join(ui, "int_phone_15.png"))
    ring_strip().save(os.path.join(ui, "tel.png"))
    xml_anim(os.path.join(ui, "tel.xml"), "tel.png", '<frames width="176" height="20" count="6" columns="6"/>',
             ['<sequence name="DoAnim" frames="0-5" ms="90" loop="1"/>'],
             "the ringing over the call light; DoAnim loops while the light shows it")

    phone_note().save(os.path.join(level, "phone_note.png"))
    telephone().save(os.path.join(level, "telephone.png"))


if __name__ == "__main__":
    main()
