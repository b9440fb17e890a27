#!/usr/bin/env python3
"""Writes the pictures of the tutorial notes (our own simple drawings) into the data folder.

  assets/interface/tutorial/windowt.png          486 x 130 note window: parchment in a brass frame,
                                                  the 486 x 106 text box centred on it
  assets/interface/tutorial/button_up.png        46 x 46 round brass button of the question
  assets/interface/tutorial/button_rollover.png  the same, lighter
  assets/interface/tutorial/arrow.png/.xml       the arrow: points down, its tip on the registration
                                                  point; "DoAnim" bobs it toward the tip and back

Pure Python (zlib only), reproducible: python3 tools/make_tutorial_art.py [data folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from make_dialog_art import BRASS, DARK_BRASS, PARCHMENT, PARCHMENT_EDGE, rounded_rect  # noqa: E402
from make_level_art import Canvas  # noqa: E402

LIGHT_BRASS = (226, 190, 110, 255)
ARROW_RED = (176, 48, 36, 255)
ARROW_EDGE = (96, 24, 18, 255)

ARROW_W, ARROW_H = 40, 90
# How far above the tip the arrow is drawn in each frame.
BOB = (0, 2, 5, 8, 10, 8, 5, 2)


def window():
    w, h = 486, 130
    c = Canvas(w, h)
    rounded_rect(c, 0, 0, w, h, 16, DARK_BRASS)
    rounded_rect(c, 3, 3, w - 3, h - 3, 14, BRASS)
    rounded_rect(c, 7, 7, w - 7, h - 7, 11, PARCHMENT_EDGE)
    rounded_rect(c, 10, 10, w - 10, h - 10, 9, PARCHMENT)
    for cx in (17, w - 17):  # rivets
        for cy in (17, h - 17):
            c.circle(cx, cy, 3, DARK_BRASS)
    return c


def button(face):
    c = Canvas(46, 46)
    c.circle(23, 23, 22, DARK_BRASS)
    c.circle(23, 23, 19, face)
    c.ring(23, 23, 16, 14, PARCHMENT_EDGE)
    return c


def arrow_strip():
    """One frame per bob step, left to right; the tip at the bottom centre of each frame."""
    c = Canvas(ARROW_W * len(BOB), ARROW_H)
    for i, lift in enumerate(BOB):
        ox, tip = ARROW_W * i + ARROW_W // 2, ARROW_H - 1 - lift
        head = [(ox, tip), (ox - 18, tip - 26), (ox + 18, tip - 26)]
        c.polygon(head, ARROW_EDGE)
        c.polygon([(ox, tip - 4), (ox - 13, tip - 23), (ox + 13, tip - 23)], ARROW_RED)
        c.rect(ox - 7, tip - 70, ox + 7, tip - 24, ARROW_EDGE)
        c.rect(ox - 5, tip - 68, ox + 5, tip - 24, ARROW_RED)
    return c


def arrow_xml(path):
    with open(path, "w") as f:
        f.write("<!-- Made by tools/make_tutorial_art.py: the note's arrow, pointing down at its registration"
                " point and bobbing, looped -->\n")
        f.write('<animation image="arrow.png">\n')
        f.write('  <frames width="%d" height="%d" count="%d" columns="%d" originX="%d" originY="%d"/>\n'
                % (ARROW_W, ARROW_H, len(BOB), len(BOB), ARROW_W // 2, ARROW_H))
        f.write('  <sequence name="DoAnim" frames="0-%d" ms="60" loop="1"/>\n' % (len(BOB) - 1))
        f.write("</animation>\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(root, "assets", "interface", "tutorial")
    window().save(os.path.join(folder, "windowt.png"))
    button(BRASS).save(os.path.join(folder, "button_up.png"))
    button(LIGHT_BRASS).save(os.path.join(folder, "button_rollover.png"))
    arrow_strip().save(os.path.join(folder, "arrow.png"))
    arrow_xml(os.path.join(folder, "arrow.xml"))


if __name__ == "__main__":
    main()
