#!/usr/bin/env python3
"""Writes the combination lock's pictures, the mini-games' skip button and title frame, and level
one's strongbox and the note that gives its combination, into the data folder.

  assets/locations/minigames/lock/back.png       816 x 768: the dimmed scene, a steel plate and the
                                                  shackle the lock hangs on (the body drops off its
                                                  legs when the lock opens)
  assets/locations/minigames/lock/lock_body.png  240 x 270 brass padlock body with four wheel windows
  assets/locations/minigames/lock/anims/numbers  the wheel's digits, frame n shows digit n
  assets/locations/minigames/lock/anims/button1  the up button: frame 0 at rest, 1 pressed; "DoAnim"
  assets/locations/minigames/lock/anims/button2  the down button, likewise
  assets/locations/minigames/lock/anims/unlock   the knob that opens the lock: frame 0, 1 hovered
  assets/interface/int_skip1.png, 2, 3           skip button: charge bar, hovered, normal (200 x 50)
  assets/locations/minigames/puzzle/flashdrive/ramka.png   the frame round a mini-game's title
  assets/locations/level1/strongbox.png          the strongbox in the hall that starts the lock
  assets/locations/level1/lock_note.png          the note on the desk with the combination

The combination on the note is the lock's own (TKAZ_MiniGameLock::kCombination in
minigames/MiniGameLock.h); change both together.

Pure Python (zlib only), reproducible: python3 tools/make_lock_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from artkit import anim_writer, rounded_box  # noqa: E402
from make_level_art import Canvas, DARK_WOOD, GOLD, WOOD  # noqa: E402

COMBINATION = "2907"

BRASS = (196, 160, 70, 255)
LIGHT_BRASS = (236, 204, 120, 255)
DARK_BRASS = (120, 90, 34, 255)
STEEL = (150, 156, 166, 255)
DARK_STEEL = (70, 74, 82, 255)
IVORY = (242, 234, 212, 255)
INK = (40, 30, 24, 255)
LABEL = (226, 210, 119, 255)  # the colour of the skip label and the title

# Where the lock sits on the screen (its body is drawn centred at (281, 465)).
BODY_W, BODY_H = 240, 270
BODY_X, BODY_Y = 281 - BODY_W // 2, 465 - BODY_H // 2

# 5 x 7 digits, one row of five bits per line.
DIGITS = {
    "0": [0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E],
    "1": [0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E],
    "2": [0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F],
    "3": [0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E],
    "4": [0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02],
    "5": [0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E],
    "6": [0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E],
    "7": [0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08],
    "8": [0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E],
    "9": [0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C],
}


def digit(c, x, y, ch, scale, color):
    for gy, bits in enumerate(DIGITS[ch]):
        for gx in range(5):
            if bits & (0x10 >> gx):
                c.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, color)


xml_anim = anim_writer("tools/make_lock_art.py")


# ---------------------------------------------------------------- the lock

def back():
    c = Canvas(816, 768, (16, 12, 10, 176))                      # the scene shows dimly through
    rounded_box(c, 120, 170, 440, 636, 24, DARK_STEEL)            # the plate the lock hangs on
    rounded_box(c, 128, 178, 432, 628, 20, (96, 100, 110, 255))
    for x, y in ((146, 196), (414, 196), (146, 610), (414, 610)):
        c.circle(x, y, 6, DARK_STEEL)                             # its rivets
    rounded_box(c, 236, 176, 326, 210, 8, DARK_STEEL)             # the hasp
    cx, top, bottom = 281, 236, BODY_Y + 24                       # the shackle's legs end inside the body
    cy = top + 50

    def bow(x, y):                                                # the upper half of a ring
        d = math.hypot(x - cx, y - cy)
        return max(d - 62, 40 - d, y - cy)
    c.shape(bow, (cx - 63, top - 13, cx + 63, cy), STEEL)
    c.rect(cx - 62, cy, cx - 40, bottom, STEEL)
    c.rect(cx + 40, cy, cx + 62, bottom, STEEL)
    c.rect(cx - 58, cy, cx - 52, bottom, (190, 196, 204, 255))
    c.rect(cx + 44, cy, cx + 50, bottom, (190, 196, 204, 255))
    return c


def body():
    c = Canvas(BODY_W, BODY_H)
    rounded_box(c, 0, 0, BODY_W, BODY_H, 30, DARK_BRASS)
    rounded_box(c, 6, 6, BODY_W - 6, BODY_H - 6, 26, BRASS)
    rounded_box(c, 14, 10, BODY_W - 14, 40, 12, LIGHT_BRASS)      # a shine along the top
    for i in range(4):                                            # the wheel windows, under the digits
        x = 194 + 55 * i - BODY_X
        rounded_box(c, x - 24, 101 - 30, x + 24, 101 + 30, 6, DARK_BRASS)
        c.rect(x - 20, 101 - 26, x + 20, 101 + 26, (30, 22, 14, 255))
    c.circle(280 - BODY_X, 530 - BODY_Y, 38, DARK_BRASS)          # the well round the knob
    return c


def numbers():
    strip = Canvas(40 * 10, 50)
    for n in range(10):
        x0 = 40 * n
        for y in range(50):
            shade = 1.0 - 0.45 * abs(y - 24.5) / 24.5                 # the wheel curves away
            col = tuple(int(IVORY[k] * shade) for k in range(3)) + (255,)
            strip.rows[y][x0 * 4:(x0 + 40) * 4] = bytes(col) * 40
        digit(strip, x0 + 10, 8, str(n), 4, INK)
    return strip


def button_frame(up, pressed):
    c = Canvas(44, 26)
    fill = DARK_BRASS if pressed else LIGHT_BRASS
    if up:
        outer, inner = [(22, 1), (43, 25), (1, 25)], [(22, 7), (36, 22), (8, 22)]
    else:
        outer, inner = [(1, 1), (43, 1), (22, 25)], [(8, 4), (36, 4), (22, 19)]
    c.polygon(outer, DARK_BRASS)
    c.polygon(inner, fill)
    return c


def button_strip(up):
    strip = Canvas(88, 26)
    strip.blit(button_frame(up, False), 0, 0)
    strip.blit(button_frame(up, True), 44, 0)
    return strip


def knob(hovered):
    c = Canvas(64, 64)
    if hovered:
        c.circle(32, 32, 31, (255, 236, 160, 150))                # a glow while the pointer is on it
    c.circle(32, 32, 27, DARK_BRASS)
    c.circle(32, 32, 23, LIGHT_BRASS if hovered else BRASS)
    c.circle(32, 26, 7, (30, 22, 14, 255))                        # the keyhole
    c.polygon([(28, 28), (36, 28), (39, 44), (25, 44)], (30, 22, 14, 255))
    return c


def knob_strip():
    strip = Canvas(128, 64)
    strip.blit(knob(False), 0, 0)
    strip.blit(knob(True), 64, 0)
    return strip


# ---------------------------------------------------------------- shared mini-game pieces

def skip_plate(fill, edge):
    c = Canvas(200, 50)
    rounded_box(c, 0, 0, 200, 50, 14, edge)
    rounded_box(c, 4, 4, 196, 46, 11, fill)
    return c


def title_frame():
    c = Canvas(480, 110)
    rounded_box(c, 0, 0, 480, 110, 20, DARK_WOOD)
    rounded_box(c, 6, 6, 474, 104, 16, GOLD)
    rounded_box(c, 12, 12, 468, 98, 12, (44, 30, 20, 235))
    for x in (24, 456):
        c.circle(x, 55, 6, GOLD)
    return c


# ---------------------------------------------------------------- level one

def strongbox():
    c = Canvas(110, 80)
    c.rect(0, 10, 110, 80, DARK_STEEL)
    c.rect(4, 14, 106, 76, (110, 114, 124, 255))
    c.rect(0, 0, 110, 14, (90, 94, 104, 255))                     # the lid
    c.rect(4, 30, 106, 34, DARK_STEEL)
    c.ring(55, 22, 10, 6, STEEL)                                  # the padlock's shackle
    c.clear_rect(44, 22, 66, 34)
    c.rect(45, 22, 49, 36, STEEL)
    c.rect(61, 22, 65, 36, STEEL)
    rounded_box(c, 40, 34, 70, 60, 5, BRASS)                      # its body, wheels in a row
    for i in range(4):
        c.rect(44 + 6 * i, 44, 48 + 6 * i, 50, (30, 22, 14, 255))
    return c


def note():
    c = Canvas(120, 84)
    c.polygon([(4, 8), (112, 2), (116, 76), (8, 82)], (200, 190, 160, 255))
    c.polygon([(6, 10), (110, 4), (114, 74), (10, 80)], (248, 242, 222, 255))
    for i, ch in enumerate(COMBINATION):
        digit(c, 18 + 23 * i, 24 + (i % 2) * 3, ch, 4, INK)      # a hand-written row of four
    c.rect(16, 64, 104, 66, (150, 60, 50, 255))                   # underlined in red
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    lock = os.path.join(root, "assets", "locations", "minigames", "lock")
    anims = os.path.join(lock, "anims")
    ui = os.path.join(root, "assets", "interface")
    frame = os.path.join(root, "assets", "locations", "minigames", "puzzle", "flashdrive")
    level = os.path.join(root, "assets", "locations", "level1")
    for folder in (lock, anims, ui, frame, level):
        os.makedirs(folder, exist_ok=True)

    back().save(os.path.join(lock, "back.png"))
    body().save(os.path.join(lock, "lock_body.png"))
    numbers().save(os.path.join(anims, "numbers.png"))
    xml_anim(os.path.join(anims, "numbers.xml"), "numbers.png",
             '<frames width="40" height="50" count="10" columns="10"/>', [],
             "a wheel's digits, frame n shows n")
    for name, up in (("button1", True), ("button2", False)):
        button_strip(up).save(os.path.join(anims, name + ".png"))
        xml_anim(os.path.join(anims, name + ".xml"), name + ".png",
                 '<frames width="44" height="26" count="2" columns="2"/>',
                 ['<sequence name="DoAnim" frames="1,0" ms="120" loop="0"/>'],
                 "the %s button: pressed for 120 ms, then at rest again" % ("up" if up else "down"))
    knob_strip().save(os.path.join(anims, "unlock.png"))
    xml_anim(os.path.join(anims, "unlock.xml"), "unlock.png",
             '<frames width="64" height="64" count="2" columns="2"/>', [],
             "the knob that opens the lock: frame 0, frame 1 while hovered")

    skip_plate((200, 40, 40, 255), (90, 20, 20, 255)).save(os.path.join(ui, "int_skip3.png"))
    skip_plate((240, 90, 80, 255), (120, 30, 30, 255)).save(os.path.join(ui, "int_skip2.png"))
    skip_plate((70, 60, 58, 255), (40, 34, 32, 255)).save(os.path.join(ui, "int_skip1.png"))
    title_frame().save(os.path.join(frame, "ramka.png"))

    strongbox().save(os.path.join(level, "strongbox.png"))
    note().save(os.path.join(level, "lock_note.png"))


if __name__ == "__main__":
    main()
