#!/usr/bin/env python3
"""Writes the HUD's art (our own simple pictures) into the data folder.

  assets/interface/int_00.png                 208 x 768 panel right of the scene, opaque
  assets/interface/int_13.png                 208 x 768 panel frame, transparent middle
  assets/interface/int_07_.png, int_07.png,   30 x 40 hint button: hovered, normal, disabled
  int_07_1.png
  assets/interface/int_09*, int_08*, int_10*  24 x 40 task-list, phone and camera mode buttons
                                              (never drawn: their size is their hit area)
  assets/interface/button_menu2.png, 1.png    150 x 44 menu button: hovered, normal
  assets/interface/common/case_shadow.png     110 x 110 shadow under the bag icon
  assets/interface/common/case.png/.xml       the bag icon: 21 frames of 100 x 100, frame 0 plain,
                                              then a growing glow (the HUD picks the frame)
  interface/hint_timer.png/.xml               the hint's recharge clock: 60 frames of 24 x 24
  assets/interface/int_task.png               190 x 36 row of the task list
  assets/interface/int_task_frame.png         194 x 38 frame of the row whose panel is open
  assets/interface/int_14.png                 180 x 180 silhouette panel
  assets/interface/int_11_.png, int_13_.png,  20 x 20 marks of photo, phone-call and bug tasks
  int_15.png

Pure Python (zlib only), reproducible: python3 tools/make_hud_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from make_level_art import Canvas, xml_anim  # noqa: E402

BRASS = (196, 160, 84, 255)
BRASS_DARK = (120, 92, 40, 255)
BRASS_LIGHT = (238, 214, 150, 255)
WOOD_TOP = (74, 48, 30, 255)
WOOD_BOTTOM = (44, 28, 18, 255)


def rounded_rect(c, x0, y0, x1, y1, r, color):
    """Filled, corners of radius r; right and bottom exclusive."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        dx, dy = max(abs(x - cx) - hx, 0), max(abs(y - cy) - hy, 0)
        inner = min(max(abs(x - cx) - hx, abs(y - cy) - hy), 0)
        return math.hypot(dx, dy) + inner - r
    c.shape(sdf, (x0, y0, x1, y1), color)


def outline_rect(c, x0, y0, x1, y1, r, width, color):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        dx, dy = max(abs(x - cx) - hx, 0), max(abs(y - cy) - hy, 0)
        inner = min(max(abs(x - cx) - hx, abs(y - cy) - hy), 0)
        d = math.hypot(dx, dy) + inner - r
        return abs(d + width / 2) - width / 2
    c.shape(sdf, (x0, y0, x1, y1), color)


# ---------------------------------------------------------------- panel

def panel():
    c = Canvas(208, 768)
    c.vgradient(WOOD_TOP, WOOD_BOTTOM)
    for x in range(0, 208, 26):                      # plank seams
        c.rect(x, 0, x + 1, 768, (36, 22, 14, 255))
    rounded_rect(c, 16, 70, 192, 452, 8, (30, 20, 14, 255))     # the task list's board
    rounded_rect(c, 10, 488, 166, 546, 8, (34, 24, 16, 255))    # the button row's recess, clock included
    c.ellipse(135, 648, 70, 62, (30, 20, 14, 255))              # the bag's alcove
    for y in (60, 470, 566, 718):                                # brass rails
        c.rect(10, y, 198, y + 3, BRASS_DARK)
        c.rect(10, y, 198, y + 1, BRASS)
    return c


def panel_frame():
    c = Canvas(208, 768)
    outline_rect(c, 0, 0, 208, 768, 8, 5, BRASS_DARK)
    outline_rect(c, 1, 1, 207, 767, 8, 2, BRASS)
    for x, y in ((12, 12), (196, 12), (12, 756), (196, 756)):   # rivets
        c.circle(x, y, 4, BRASS_LIGHT)
    return c


# ---------------------------------------------------------------- buttons

def hint_button(state):
    """A light bulb: 'hover' glows, 'normal' is warm, 'disabled' is grey."""
    c = Canvas(30, 40)
    glass = {"hover": (255, 236, 140, 255), "normal": (232, 196, 96, 255), "disabled": (130, 126, 118, 255)}[state]
    if state == "hover":
        c.circle(15, 14, 14, (255, 240, 170, 110))
    c.circle(15, 14, 11, glass)
    c.polygon([(9, 20), (21, 20), (19, 28), (11, 28)], glass)
    base = BRASS if state != "disabled" else (96, 94, 90, 255)
    c.rect(10, 28, 20, 36, base)
    for y in (30, 33):
        c.rect(10, y, 20, y + 1, (60, 44, 20, 255))
    c.rect(13, 36, 17, 39, base)
    return c


def mode_button(state, mark):
    c = Canvas(24, 40)
    face = {"hover": BRASS_LIGHT, "normal": BRASS, "disabled": (110, 106, 98, 255)}[state]
    rounded_rect(c, 0, 4, 24, 36, 5, face)
    ink = (50, 34, 18, 255)
    if mark == "list":
        for y in (12, 19, 26):
            c.rect(5, y, 19, y + 3, ink)
    elif mark == "phone":
        c.rect(6, 10, 18, 30, ink)
        c.rect(8, 13, 16, 20, face)
    else:
        c.rect(4, 14, 20, 28, ink)
        c.circle(12, 21, 4, face)
    return c


def menu_button(hovered):
    c = Canvas(150, 44)
    rounded_rect(c, 0, 0, 150, 44, 12, BRASS_DARK)
    rounded_rect(c, 3, 3, 147, 41, 10, BRASS_LIGHT if hovered else BRASS)
    outline_rect(c, 6, 6, 144, 38, 8, 1.5, BRASS_DARK)
    return c


# ---------------------------------------------------------------- bag

def case_shadow():
    c = Canvas(110, 110)
    for y in range(110):
        for x in range(110):
            d = math.hypot((x + 0.5 - 55) / 50, (y + 0.5 - 70) / 30)
            if d < 1:
                c.rows[y][x * 4:x * 4 + 4] = bytes((0, 0, 0, int(round(150 * (1 - d) ** 1.5))))
    return c


def case_frame(glow):
    c = Canvas(100, 100)
    if glow > 0:
        rounded_rect(c, 8, 22, 92, 88, 14, (255, 230, 140, int(150 * glow)))
    c.ring(50, 28, 14, 9, BRASS_DARK)                               # the handle
    rounded_rect(c, 14, 30, 86, 82, 8, (120, 70, 36, 255))          # leather
    c.rect(14, 44, 86, 48, (90, 50, 24, 255))
    for x in (26, 74):                                              # straps and clasps
        c.rect(x - 3, 30, x + 3, 82, (80, 44, 20, 255))
        c.rect(x - 5, 42, x + 5, 50, BRASS)
    if glow > 0:
        outline_rect(c, 13, 29, 87, 83, 9, 2, (255, 236, 160, int(255 * glow)))
    return c


def case_strip(count=21, columns=7):
    rows = (count + columns - 1) // columns
    strip = Canvas(100 * columns, 100 * rows)
    for i in range(count):
        strip.blit(case_frame(i / (count - 1)), 100 * (i % columns), 100 * (i // columns))
    return strip


# ---------------------------------------------------------------- hint clock

def clock_frame(t, size=24):
    """The recharge after fraction t: the face fills clockwise from twelve o'clock."""
    c = Canvas(size, size)
    m = size / 2
    c.circle(m, m, m - 1, BRASS_DARK)
    c.circle(m, m, m - 3, (40, 30, 22, 255))
    if t > 0:
        def sdf(x, y):
            dx, dy = x - m, y - m
            ang = math.atan2(dx, -dy) % (2 * math.pi)
            return math.hypot(dx, dy) - (m - 4) if ang <= t * 2 * math.pi else 1.0
        c.shape(sdf, (2, 2, size - 2, size - 2), (236, 204, 110, 255))
    hand = t * 2 * math.pi
    tip = m - 4
    c.polygon([(m - math.cos(hand), m - math.sin(hand)), (m + math.cos(hand), m + math.sin(hand)),
               (m + math.sin(hand) * tip + math.cos(hand), m - math.cos(hand) * tip + math.sin(hand)),
               (m + math.sin(hand) * tip - math.cos(hand), m - math.cos(hand) * tip - math.sin(hand))],
              (250, 245, 230, 255))
    return c


def clock_strip(count=60, columns=10, size=24):
    rows = (count + columns - 1) // columns
    strip = Canvas(size * columns, size * rows)
    for i in range(count):
        strip.blit(clock_frame(i / (count - 1), size), size * (i % columns), size * (i // columns))
    return strip


# ---------------------------------------------------------------- task list

def task_row():
    c = Canvas(190, 36)
    rounded_rect(c, 0, 2, 190, 34, 8, (20, 14, 10, 200))
    c.rect(10, 33, 180, 34, (196, 160, 84, 160))
    return c


def task_row_frame():
    c = Canvas(194, 38)
    outline_rect(c, 0, 0, 194, 38, 9, 2.5, BRASS_LIGHT)
    return c


def silhouette_panel():
    c = Canvas(180, 180)
    rounded_rect(c, 0, 0, 180, 180, 18, BRASS_DARK)
    rounded_rect(c, 5, 5, 175, 175, 14, (236, 222, 186, 255))
    outline_rect(c, 12, 12, 168, 168, 10, 1.5, (170, 140, 90, 255))
    return c


def shot_icon():
    c = Canvas(20, 20)
    rounded_rect(c, 1, 5, 19, 17, 3, (40, 40, 44, 255))
    c.rect(6, 3, 12, 6, (40, 40, 44, 255))
    c.circle(10, 11, 4, (200, 210, 230, 255))
    c.circle(10, 11, 2, (40, 40, 44, 255))
    return c


def phone_icon():
    """A handset: earpiece and mouthpiece joined by its grip."""
    c = Canvas(20, 20)
    light = (230, 230, 220, 255)
    c.polygon([(4, 7), (7, 4), (16, 13), (13, 16)], light)
    c.circle(5, 5, 4, light)
    c.circle(15, 15, 4, light)
    return c


def bug_mark():
    c = Canvas(20, 20)
    for lx in (6, 10, 14):
        c.rect(lx - 1, 3, lx + 1, 17, (30, 20, 20, 255))
    c.ellipse(10, 10, 7, 5, (60, 150, 80, 255))
    c.circle(16, 10, 3, (30, 30, 30, 255))
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    ui = os.path.join(root, "assets", "interface")

    panel().save(os.path.join(ui, "int_00.png"))
    panel_frame().save(os.path.join(ui, "int_13.png"))
    for suffix, state in (("_", "hover"), ("", "normal"), ("_1", "disabled")):
        hint_button(state).save(os.path.join(ui, "int_07%s.png" % suffix))
        for number, mark in (("09", "list"), ("08", "phone"), ("10", "camera")):
            mode_button(state, mark).save(os.path.join(ui, "int_%s%s.png" % (number, suffix)))
    menu_button(True).save(os.path.join(ui, "button_menu2.png"))
    menu_button(False).save(os.path.join(ui, "button_menu1.png"))

    common = os.path.join(ui, "common")
    case_shadow().save(os.path.join(common, "case_shadow.png"))
    case_strip().save(os.path.join(common, "case.png"))
    xml_anim(os.path.join(common, "case.xml"), "case.png",
             '<frames width="100" height="100" count="21" columns="7"/>',
             ['<sequence name="DoAnim" frames="0" ms="100" loop="0"/>'],
             "the bag icon; the HUD shows frame 0 (plain) to 20 (fully lit) by its highlight")

    clocks = os.path.join(root, "interface")
    clock_strip().save(os.path.join(clocks, "hint_timer.png"))
    xml_anim(os.path.join(clocks, "hint_timer.xml"), "hint_timer.png",
             '<frames width="24" height="24" count="60" columns="10"/>',
             ['<sequence name="DoAnim" frames="0" ms="100" loop="0"/>'],
             "the hint's recharge clock; the HUD shows frame 0 to 59 over the minute")

    task_row().save(os.path.join(ui, "int_task.png"))
    task_row_frame().save(os.path.join(ui, "int_task_frame.png"))
    silhouette_panel().save(os.path.join(ui, "int_14.png"))
    shot_icon().save(os.path.join(ui, "int_11_.png"))
    phone_icon().save(os.path.join(ui, "int_13_.png"))
    bug_mark().save(os.path.join(ui, "int_15.png"))


if __name__ == "__main__":
    main()
