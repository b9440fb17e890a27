#!/usr/bin/env python3
"""Writes the pictures of the in-game menus (our own simple art) into the data folder.

  assets/menu/pause_back.png       1024 x 768 half-dark veil over the game under the pause menu
  assets/menu/pause_panel.png      360 x 470 the pause menu's board: wood in a brass frame
  assets/menu/dialog_panel.png     500 x 240 the board of the questions and the message box
  assets/menu/button.png,          220 x 48 a menu button: normal, pressed, under the pointer
  button_down.png, button_over.png (the label is the engine's, drawn over it)

Pure Python (zlib only), reproducible: python3 tools/make_menu_art.py [data folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from make_hud_art import BRASS, BRASS_DARK, BRASS_LIGHT, WOOD_BOTTOM, WOOD_TOP, outline_rect, rounded_rect  # noqa: E402
from make_level_art import Canvas  # noqa: E402


def veil():
    return Canvas(1024, 768, (0, 0, 0, 150))


def board(width, height):
    """Dark wood with plank seams inside a brass frame with rivets."""
    c = Canvas(width, height)
    rounded_rect(c, 0, 0, width, height, 14, BRASS_DARK)
    inner = Canvas(width, height)
    inner.vgradient(WOOD_TOP, WOOD_BOTTOM)
    for y in range(height):                     # the wood inside the frame only
        for x in range(width):
            if 6 <= x < width - 6 and 6 <= y < height - 6:
                i = x * 4
                c.rows[y][i:i + 4] = inner.rows[y][i:i + 4]
    for y in range(34, height - 6, 34):          # plank seams
        c.rect(6, y, width - 6, y + 1, (36, 22, 14, 255))
    outline_rect(c, 1, 1, width - 1, height - 1, 13, 2, BRASS)
    outline_rect(c, 7, 7, width - 7, height - 7, 8, 1.5, BRASS_LIGHT)
    for x, y in ((16, 16), (width - 16, 16), (16, height - 16), (width - 16, height - 16)):
        c.circle(x, y, 4, BRASS_LIGHT)
    return c


def button(state):
    c = Canvas(220, 48)
    face = {"normal": BRASS, "over": BRASS_LIGHT, "down": (160, 126, 62, 255)}[state]
    rounded_rect(c, 0, 0, 220, 48, 12, BRASS_DARK)
    top = 4 if state == "down" else 3                # pressed: the face sinks a pixel
    rounded_rect(c, 3, top, 217, 45, 10, face)
    outline_rect(c, 6, top + 3, 214, 42, 8, 1.5, BRASS_DARK)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    menu = os.path.join(root, "assets", "menu")
    veil().save(os.path.join(menu, "pause_back.png"))
    board(360, 470).save(os.path.join(menu, "pause_panel.png"))
    board(500, 240).save(os.path.join(menu, "dialog_panel.png"))
    for state, suffix in (("normal", ""), ("down", "_down"), ("over", "_over")):
        button(state).save(os.path.join(menu, "button%s.png" % suffix))


if __name__ == "__main__":
    main()
