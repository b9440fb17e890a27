#!/usr/bin/env python3
"""Writes the pictures of the front-end screens (our own simple art) into the data folder.

  assets/logos/studio.png, title.png   the two logo screens' pictures, drawn centred on black
  assets/menu/menu_back.png           1024 x 768 the main menu's background (also under the credits)
  assets/menu/screen_panel.png        600 x 640 the board of the player-choice and options screens
  assets/menu/button_off.png          220 x 48 a menu button switched off (beside button*.png)
  assets/menu/check*.png              36 x 36 a toggle box: off, pressed, under the pointer, on
  assets/menu/player*.png             300 x 44 a player's button: normal, pressed, over, chosen
  assets/menu/entry.png               300 x 40 the name entry's field
  assets/menu/slider_track.png        240 x 20 a volume slider's groove
  assets/menu/slider_knob.png, slider_knob_over.png   24 x 32 its knob (light_on.png, the
                                      slider's own default, comes from make_widget_art.py)
  assets/menu/cog.png                 72 x 72 the menu's turning decoration

Pure Python (zlib only), reproducible: python3 tools/make_screens_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from make_hud_art import BRASS, BRASS_DARK, BRASS_LIGHT, outline_rect, rounded_rect  # noqa: E402
from make_level_art import FONT, Canvas  # noqa: E402
from make_menu_art import board  # noqa: E402

# The letters the logos need that the shared 5 x 7 font lacks (one row of five bits per line).
FONT.update({
    "B": [0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E],
    "C": [0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E],
    "I": [0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E],
    "M": [0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11],
    "O": [0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E],
    "T": [0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04],
    "V": [0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04],
    "W": [0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11],
})
INK = (40, 26, 14, 255)
GREY = (120, 112, 100, 255)
GREY_DARK = (80, 74, 66, 255)


def logo(lines):
    """Words in brass on a transparent ground, one scale-6 line after another, with a rule."""
    c = Canvas(640, 260)
    y = 40
    for text, scale in lines:
        width = len(text) * 6 * scale
        c.text((640 - width) // 2, y, text, scale, BRASS_LIGHT)
        y += 9 * scale
    c.rect(120, y + 4, 520, y + 8, BRASS)
    return c


def cog(size=72, teeth=10):
    c = Canvas(size, size)
    cx = cy = size / 2
    outer, inner = size / 2 - 2, size / 2 - 10
    points = []
    for i in range(teeth * 2):
        for k in (0, 1):
            a = (i + k * 0.9) * math.pi / teeth
            r = outer if i % 2 == 0 else inner
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.polygon(points, BRASS)
    c.circle(cx, cy, inner - 4, BRASS_DARK)
    c.circle(cx, cy, 8, (0, 0, 0, 0))
    c.ring(cx, cy, 10, 7, BRASS_LIGHT)
    return c


def menu_back():
    c = Canvas(1024, 768)
    c.vgradient((52, 34, 24, 255), (18, 12, 10, 255))
    outline_rect(c, 16, 16, 1008, 752, 18, 3, BRASS_DARK)
    outline_rect(c, 26, 26, 998, 742, 12, 1.5, BRASS)
    return c


def flat_button(width, height, face, edge):
    c = Canvas(width, height)
    rounded_rect(c, 0, 0, width, height, 10, edge)
    rounded_rect(c, 3, 3, width - 3, height - 3, 8, face)
    return c


def check(state):
    c = Canvas(36, 36)
    face = {"off": (70, 48, 30, 255), "down": (110, 80, 44, 255), "over": (96, 66, 40, 255), "on": (70, 48, 30, 255)}[state]
    rounded_rect(c, 0, 0, 36, 36, 6, BRASS)
    rounded_rect(c, 3, 3, 33, 33, 4, face)
    if state == "on":
        c.polygon([(8, 18), (14, 24), (28, 9), (30, 12), (14, 29), (6, 21)], BRASS_LIGHT)
    return c


def player(state):
    if state == "on":
        # The chosen player: a bright rim round a dark face, so the gold name stays readable.
        c = Canvas(300, 44)
        rounded_rect(c, 0, 0, 300, 44, 10, BRASS_LIGHT)
        rounded_rect(c, 3, 3, 297, 41, 8, BRASS)
        rounded_rect(c, 5, 5, 295, 39, 7, (40, 26, 14, 255))
        return c
    face = {"normal": (70, 48, 30, 255), "down": (110, 80, 44, 255), "over": (96, 66, 40, 255)}[state]
    return flat_button(300, 44, face, BRASS_DARK)


def knob(light):
    c = Canvas(24, 32)
    rounded_rect(c, 0, 0, 24, 32, 6, BRASS_DARK)
    rounded_rect(c, 2, 2, 22, 30, 5, BRASS_LIGHT if light else BRASS)
    c.rect(11, 6, 13, 26, BRASS_DARK)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    menu = os.path.join(root, "assets", "menu")
    logos = os.path.join(root, "assets", "logos")
    os.makedirs(logos, exist_ok=True)
    logo([("NORTAVEL", 8), ("GAMES", 4)]).save(os.path.join(logos, "studio.png"))
    logo([("VELMORA", 9), ("BRASSWICK", 4)]).save(os.path.join(logos, "title.png"))
    menu_back().save(os.path.join(menu, "menu_back.png"))
    board(600, 640).save(os.path.join(menu, "screen_panel.png"))
    off = flat_button(220, 48, GREY, GREY_DARK)
    off.save(os.path.join(menu, "button_off.png"))
    for state, suffix in (("off", ""), ("down", "_down"), ("over", "_over"), ("on", "_on")):
        check(state).save(os.path.join(menu, "check%s.png" % suffix))
    for state, suffix in (("normal", ""), ("down", "_down"), ("over", "_over"), ("on", "_on")):
        player(state).save(os.path.join(menu, "player%s.png" % suffix))
    entry = Canvas(300, 40)
    rounded_rect(entry, 0, 0, 300, 40, 6, BRASS_DARK)
    rounded_rect(entry, 2, 2, 298, 38, 5, (24, 16, 10, 255))
    entry.save(os.path.join(menu, "entry.png"))
    track = Canvas(240, 20)
    rounded_rect(track, 0, 4, 240, 16, 6, BRASS_DARK)
    rounded_rect(track, 2, 7, 238, 13, 3, (24, 16, 10, 255))
    track.save(os.path.join(menu, "slider_track.png"))
    knob(False).save(os.path.join(menu, "slider_knob.png"))
    knob(True).save(os.path.join(menu, "slider_knob_over.png"))
    cog().save(os.path.join(menu, "cog.png"))


if __name__ == "__main__":
    main()
