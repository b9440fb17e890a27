#!/usr/bin/env python3
"""Writes the switchboard's pictures and the art of the sample level "level4" (the telephone
exchange) into the data folder.

  assets/locations/minigames/switchboard/back.png        816 x 768: the dimmed scene and the
                                                          switchboard's cabinet with its key shelf
  assets/locations/minigames/switchboard/panel.png/.xml  the board's face (its top centre 40 px
                                                          above (456, 148)): the five light
                                                          sockets, the signal lamp's glass, a gauge
                                                          whose needle swings ("DoAnim", looping)
  assets/locations/minigames/switchboard/lampochka.png/.xml   the lit signal lamp ("DoAnim" glows)
  assets/locations/minigames/switchboard/lights_on.png   one lit light (26 x 26)
  assets/locations/minigames/switchboard/but_1, but_2_3, but_4_5 (.png/.xml)
                                                          the buttons: frame 0 at rest, 1 pressed;
                                                          "DoAnim" rests, "Act" presses once
  assets/locations/level4/exchange.png                   816 x 768 room: the exchange hall
  assets/locations/level4/board_left.png, board_right.png   the two switchboards that start the game
  assets/locations/level4/exchange_door.png              the way out, shown once both boards are done
  assets/locations/level4/wiretap.png                    a listening bug clipped to the wires between
                                                          the boards
  assets/levels/dialogs/pictures/lamp_row.png            the picture of the dialog before variant B

Pure Python (zlib only), reproducible: python3 tools/make_switch_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from artkit import anim_writer, rounded_box  # noqa: E402
from make_level_art import Canvas, DARK_WOOD, GOLD, WOOD  # noqa: E402
from make_level_art import FONT  # noqa: E402

# The letters of the exchange's name plates that the shared 5 x 7 font lacks.
FONT.update({
    "B": [0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E],
    "C": [0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E],
    "I": [0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E],
    "W": [0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A],
    "X": [0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11],
})

BRASS = (196, 160, 70, 255)
LIGHT_BRASS = (236, 204, 120, 255)
DARK_BRASS = (120, 90, 34, 255)
LACQUER = (28, 26, 30, 255)
BAKELITE = (40, 34, 30, 255)
IVORY = (242, 234, 212, 255)
AMBER = (255, 196, 72, 255)
SOCKET = (58, 44, 30, 255)
RED_GLASS = (90, 24, 20, 255)

# Where the game draws its parts (minigames/MiniGameSwitch.cpp).
PANEL_AT = (456, 148)                    # the panel's registration point, 40 px below its top centre
PANEL_TOP = 40
PANEL_W, PANEL_H = 440, 240
LIGHTS = [(490 + 32 * i, 289) for i in range(5)]
LAMP_AT = (603, 195)
BUTTONS = [(322, 174), (627, 511), (533, 504), (371, 564), (464, 510)]


xml_anim = anim_writer("tools/make_switch_art.py")


def strip(frames):
    w, h = frames[0].width, frames[0].height
    out = Canvas(w * len(frames), h)
    for i, f in enumerate(frames):
        out.blit(f, w * i, 0)
    return out


# ---------------------------------------------------------------- the switchboard

def back():
    c = Canvas(816, 768, (12, 10, 14, 180))                       # the scene shows dimly through
    rounded_box(c, 200, 96, 712, 640, 26, DARK_WOOD)                # the cabinet
    rounded_box(c, 208, 104, 704, 632, 22, WOOD)
    # The key shelf, sloping towards the player, under the four shelf buttons.
    c.polygon([(224, 446), (688, 446), (704, 624), (208, 624)], DARK_WOOD)
    c.polygon([(230, 452), (682, 452), (696, 616), (216, 616)], (150, 100, 58, 255))
    for x in range(250, 680, 60):                                   # the shelf's boards
        c.rect(x, 456, x + 2, 612, (128, 84, 48, 255))
    # Wires from the shelf up into the face.
    for i, (bx, by) in enumerate(BUTTONS[1:]):
        c.rect(bx - 2, 390, bx + 2, by - 28, (60, 40, 26, 255))
    c.rect(228, 396, 684, 400, GOLD)                                # the brass rail under the face
    return c


def panel(frame):
    c = Canvas(PANEL_W, PANEL_H)
    rounded_box(c, 0, 0, PANEL_W, PANEL_H, 16, DARK_BRASS)
    rounded_box(c, 5, 5, PANEL_W - 5, PANEL_H - 5, 12, LACQUER)
    ox, oy = PANEL_AT[0] - PANEL_W // 2, PANEL_AT[1] - PANEL_TOP
    # The light sockets, under the lit lights.
    rounded_box(c, LIGHTS[0][0] - ox - 22, LIGHTS[0][1] - oy - 22, LIGHTS[4][0] - ox + 22,
                LIGHTS[4][1] - oy + 22, 10, DARK_BRASS)
    for x, y in LIGHTS:
        c.circle(x - ox, y - oy, 13, SOCKET)
        c.circle(x - ox - 3, y - oy - 3, 3, (90, 70, 50, 255))
    # The signal lamp's dark glass in its brass ring.
    lx, ly = LAMP_AT[0] - ox, LAMP_AT[1] - oy
    c.circle(lx, ly, 22, BRASS)
    c.circle(lx, ly, 17, RED_GLASS)
    # The ring round button 0's place on the face.
    bx, by = BUTTONS[0][0] - ox, BUTTONS[0][1] - oy
    c.ring(bx, by, 34, 29, BRASS)
    # A gauge whose needle swings with the frame.
    gx, gy = 96, 150 + PANEL_TOP
    c.circle(gx, gy, 40, BRASS)
    c.circle(gx, gy, 35, IVORY)
    for k in range(7):
        a = math.radians(-150 + 20 * k)
        c.rect(int(gx + 30 * math.cos(a)) - 1, int(gy + 30 * math.sin(a)) - 1,
               int(gx + 30 * math.cos(a)) + 2, int(gy + 30 * math.sin(a)) + 2, LACQUER)
    a = math.radians(-130 + 14 * frame)
    tip = (gx + 28 * math.cos(a), gy + 28 * math.sin(a))
    n = (-math.sin(a) * 2, math.cos(a) * 2)
    c.polygon([(gx + n[0], gy + n[1]), tip, (gx - n[0], gy - n[1])], (170, 30, 26, 255))
    c.circle(gx, gy, 4, DARK_BRASS)
    # The maker's plate.
    rounded_box(c, 170, 16 + PANEL_TOP, 300, 44 + PANEL_TOP, 6, BRASS)
    c.text(187, 23 + PANEL_TOP, "EXCHANGE", 2, DARK_WOOD)
    return c


def lamp(bright):
    c = Canvas(48, 48)
    if bright:
        c.circle(24, 24, 23, (255, 120, 90, 110))
    c.circle(24, 24, 17, (255, 70, 50, 255) if bright else (220, 50, 36, 255))
    c.circle(19, 19, 5, (255, 190, 170, 255))
    return c


def light_on():
    c = Canvas(26, 26)
    c.circle(13, 13, 12.5, (255, 210, 110, 120))
    c.circle(13, 13, 10, AMBER)
    c.circle(10, 10, 3, (255, 244, 210, 255))
    return c


def key_button(face, rim, pressed, lever):
    c = Canvas(60, 60)
    if lever:                                                       # button 0: a brass key lever
        c.circle(30, 30, 27, DARK_BRASS)
        c.circle(30, 30, 23, LIGHT_BRASS if not pressed else BRASS)
        angle = math.radians(60 if pressed else -60)
        tip = (30 + 20 * math.sin(angle), 30 - 20 * math.cos(angle))
        c.polygon([(27, 30), (33, 30), (tip[0] + 3, tip[1]), (tip[0] - 3, tip[1])], BAKELITE)
        c.circle(tip[0], tip[1], 6, BAKELITE)
        c.circle(30, 30, 5, DARK_BRASS)
        return c
    r = 24 if not pressed else 22
    c.circle(30, 32, 26, (20, 14, 10, 200))                         # its shadow on the shelf
    c.circle(30, 30 if not pressed else 32, r + 3, rim)
    c.circle(30, 30 if not pressed else 32, r, face)
    c.circle(24, 24 if not pressed else 26, 6, tuple(min(255, v + 50) for v in face[:3]) + (255,))
    return c


BUTTON_LOOKS = {
    "but_1": (BRASS, DARK_BRASS, True),
    "but_2_3": (BAKELITE, BRASS, False),
    "but_4_5": (IVORY, DARK_BRASS, False),
}


# ---------------------------------------------------------------- level four

def exchange():
    c = Canvas(816, 768)
    c.vgradient((92, 104, 112, 255), (60, 70, 78, 255), 0, 520)     # the walls
    c.vgradient((98, 72, 50, 255), (70, 50, 34, 255), 520, 768)     # the floor
    for y in range(560, 768, 40):
        c.rect(0, y, 816, y + 2, (60, 42, 28, 255))
    c.rect(0, 512, 816, 524, DARK_WOOD)                             # the skirting
    for x in (40, 400):                                             # tall windows behind the boards
        rounded_box(c, x + 40, 70, x + 190, 300, 10, (200, 210, 200, 255))
        c.rect(x + 48, 78, x + 182, 292, (150, 176, 196, 255))
        c.rect(x + 112, 78, x + 118, 292, (200, 210, 200, 255))
    rounded_box(c, 250, 24, 560, 64, 8, GOLD)                       # the name over the boards
    c.text(297, 37, "BRASSWICK EXCHANGE", 2, DARK_WOOD)
    return c


def board(accent):
    c = Canvas(180, 240)
    rounded_box(c, 0, 0, 180, 240, 12, DARK_WOOD)
    rounded_box(c, 6, 6, 174, 234, 9, WOOD)
    rounded_box(c, 18, 18, 162, 120, 6, LACQUER)                    # its face with a lamp row
    for i in range(5):
        c.circle(38 + 26 * i, 70, 8, accent)
    c.polygon([(10, 140), (170, 140), (176, 200), (4, 200)], (150, 100, 58, 255))   # the shelf
    for i in range(4):
        c.circle(40 + 33 * i, 170, 9, BAKELITE)
    c.rect(20, 210, 30, 240, DARK_WOOD)                             # legs
    c.rect(150, 210, 160, 240, DARK_WOOD)
    return c


def door():
    c = Canvas(100, 200)
    rounded_box(c, 0, 0, 100, 200, 8, DARK_WOOD)
    rounded_box(c, 8, 8, 92, 200, 6, (132, 90, 52, 255))
    rounded_box(c, 18, 20, 82, 90, 4, (110, 74, 42, 255))
    rounded_box(c, 18, 110, 82, 186, 4, (110, 74, 42, 255))
    c.circle(78, 110, 6, GOLD)
    return c


def wiretap():
    c = Canvas(44, 30)
    c.rect(0, 13, 44, 17, (40, 36, 30, 255))                        # the wire it is clipped to
    rounded_box(c, 10, 4, 34, 26, 5, (84, 80, 70, 255))              # its box
    c.circle(22, 15, 5, (150, 30, 30, 255))                         # the microphone's red eye
    for x in (14, 30):
        c.rect(x - 1, 0, x + 1, 6, (170, 170, 170, 255))            # its clips
    return c


def lamp_row_picture():
    c = Canvas(240, 90)
    rounded_box(c, 0, 0, 240, 90, 12, DARK_BRASS)
    rounded_box(c, 5, 5, 235, 85, 9, LACQUER)
    for i in range(5):
        c.circle(40 + 40 * i, 45, 14, AMBER)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    game = os.path.join(root, "assets", "locations", "minigames", "switchboard")
    level = os.path.join(root, "assets", "locations", "level4")
    pictures = os.path.join(root, "assets", "levels", "dialogs", "pictures")
    for folder in (game, level, pictures):
        os.makedirs(folder, exist_ok=True)

    back().save(os.path.join(game, "back.png"))
    strip([panel(f) for f in range(4)]).save(os.path.join(game, "panel.png"))
    xml_anim(os.path.join(game, "panel.xml"), "panel.png",
             '<frames width="%d" height="%d" count="4" columns="4" originX="%d" originY="%d"/>'
             % (PANEL_W, PANEL_H, PANEL_W // 2, PANEL_TOP),
             ['<sequence name="DoAnim" frames="0-3,2,1" ms="260" loop="1"/>'],
             "the board's face, placed 40 px below its top centre; the gauge's needle swings")
    strip([lamp(True), lamp(False)]).save(os.path.join(game, "lampochka.png"))
    xml_anim(os.path.join(game, "lampochka.xml"), "lampochka.png",
             '<frames width="48" height="48" count="2" columns="2"/>',
             ['<sequence name="DoAnim" frames="0,1" ms="400" loop="1"/>'],
             "the lit signal lamp, glowing")
    light_on().save(os.path.join(game, "lights_on.png"))
    for name, (face, rim, lever) in BUTTON_LOOKS.items():
        strip([key_button(face, rim, False, lever), key_button(face, rim, True, lever)]).save(
            os.path.join(game, name + ".png"))
        xml_anim(os.path.join(game, name + ".xml"), name + ".png",
                 '<frames width="60" height="60" count="2" columns="2"/>',
                 ['<sequence name="DoAnim" frames="0" loop="0"/>',
                  '<sequence name="Act" frames="1,0" ms="140" loop="0"/>'],
                 "a switchboard button: at rest, pressed for 140 ms by \"Act\"")

    exchange().save(os.path.join(level, "exchange.png"))
    board(AMBER).save(os.path.join(level, "board_left.png"))              # jammed with every light on
    board((120, 60, 40, 255)).save(os.path.join(level, "board_right.png"))  # dark
    door().save(os.path.join(level, "exchange_door.png"))
    wiretap().save(os.path.join(level, "wiretap.png"))
    lamp_row_picture().save(os.path.join(pictures, "lamp_row.png"))


if __name__ == "__main__":
    main()
