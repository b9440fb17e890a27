#!/usr/bin/env python3
"""Writes the picture puzzle's pictures and its two sample layouts, the closing light the
mini-games share, and level three's workshop, into the data folder.

  assets/interface/light_minigame.png                 400 x 400 soft glow shown when a puzzle is won
  assets/locations/minigames/puzzle/back.png          816 x 768 dim veil over the scene
  assets/locations/minigames/puzzle/clockface/        the torn clock face: board.png, piece_0..8.png
                                                      (3 x 3 squares of 100), selection.png, puzzle.xml
  assets/locations/minigames/puzzle/letter/           the torn letter, turned: board.png, piece_0..3.png
                                                      (2 x 2 squares of 140), selection.png, puzzle.xml
  assets/locations/level3/workshop.png                816 x 768 room
  assets/locations/level3/clock_scraps.png, letter_scraps.png, door.png   its objects
  assets/locations/level3/letter_note.png             140 x 140 the mended letter, shown a while on
                                                      the HUD's panel once it is read

Each layout puts its parts where the picture is whole; the title sits in the frame the lock uses
("assets/locations/minigames/puzzle/flashdrive/ramka.png", tools/make_lock_art.py).

Pure Python (zlib only), reproducible: python3 tools/make_puzzle_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from make_level_art import Canvas, DARK_WOOD, GOLD, WOOD  # noqa: E402

IVORY = (242, 234, 212, 255)
INK = (40, 30, 24, 255)
BRASS = (196, 160, 70, 255)
DARK_BRASS = (120, 90, 34, 255)
PAPER = (236, 224, 190, 255)
SEAL = (170, 30, 36, 255)

CENTRE = (405, 390)        # where each puzzle's picture lies whole
TITLE = (185, 38, 445, 90)  # the title's box, inside the frame at (407, 83)
FRAME = "assets/locations/minigames/puzzle/flashdrive/ramka.png"


# ---------------------------------------------------------------- shared

def light():
    c = Canvas(400, 400)
    for y in range(400):
        for x in range(400):
            d = math.hypot(x - 199.5, y - 199.5) / 200.0
            if d < 1.0:
                a = int(200 * (1.0 - d) ** 2)
                c.rows[y][x * 4:x * 4 + 4] = bytes((255, 244, 200, a))
    return c


def veil():
    return Canvas(816, 768, (10, 8, 6, 150))


def board(size, margin):
    c = Canvas(size, size)
    c.rect(0, 0, size, size, DARK_WOOD)
    c.rect(6, 6, size - 6, size - 6, WOOD)
    c.rect(margin - 4, margin - 4, size - margin + 4, size - margin + 4, (40, 26, 16, 255))
    return c


def selection(size):
    """A gold ring round a part, open in the middle (drawn 10 % larger under the part)."""
    c = Canvas(size, size)
    c.rect(0, 0, size, size, GOLD)
    c.rect(3, 3, size - 3, size - 3, (255, 236, 150, 255))
    c.clear_rect(8, 8, size - 8, size - 8)
    return c


def tiles(picture, columns, rows, size):
    """The picture cut into squares, each with a thin dark edge so that its seams show."""
    out = []
    for r in range(rows):
        for col in range(columns):
            t = Canvas(size, size)
            for y in range(size):
                src = picture.rows[r * size + y]
                t.rows[y][:] = src[col * size * 4:(col + 1) * size * 4]
            for y in range(size):
                for x in (0, size - 1):
                    t.blend(x, y, (30, 20, 12, 140))
            for x in range(size):
                for y in (0, size - 1):
                    t.blend(x, y, (30, 20, 12, 140))
            out.append(t)
    return out


def layout(root, path, rotate, board_name, size_board, parts, title, comment):
    """parts: (x, y, image) in order."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Paths in the layout are the data folder's, wherever the script runs from.
    folder = os.path.relpath(os.path.dirname(path), root).replace(os.sep, "/")
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<!-- Made by tools/make_puzzle_art.py: %s -->\n' % comment)
        f.write('<puzzle rotate="%d">\n' % (1 if rotate else 0))
        f.write('  <image posx="408" posy="384">assets/locations/minigames/puzzle/back.png</image>\n')
        f.write('  <image posx="%d" posy="%d">%s/%s</image>\n' % (CENTRE[0], CENTRE[1], folder, board_name))
        for x, y, image in parts:
            f.write('  <part posx="%d" posy="%d">%s/%s</part>\n' % (x, y, folder, image))
        f.write('  <selection>%s/selection.png</selection>\n' % folder)
        f.write('  <text posx="%d" posy="%d" widht="%d" height="%d" bg="%s">%s</text>\n'
                % (TITLE[0], TITLE[1], TITLE[2], TITLE[3], FRAME, title))
        f.write('</puzzle>\n')


# ---------------------------------------------------------------- the clock face

def clock_face():
    c = Canvas(300, 300, (0, 0, 0, 0))
    c.circle(150, 150, 148, DARK_BRASS)
    c.circle(150, 150, 140, BRASS)
    c.circle(150, 150, 128, IVORY)
    for h in range(12):
        a = math.radians(h * 30)
        x, y = 150 + 112 * math.sin(a), 150 - 112 * math.cos(a)
        r = 8 if h % 3 == 0 else 4
        c.circle(int(round(x)), int(round(y)), r, INK)
    for m in range(60):
        a = math.radians(m * 6)
        c.circle(int(round(150 + 122 * math.sin(a))), int(round(150 - 122 * math.cos(a))), 1, INK)

    def hand(angle, length, width, color):
        a = math.radians(angle)
        dx, dy = math.sin(a), -math.cos(a)
        px, py = -dy * width, dx * width
        tip = (150 + dx * length, 150 + dy * length)
        c.polygon([(150 + px, 150 + py), tip, (150 - px, 150 - py), (150 - dx * 18, 150 - dy * 18)], color)
    hand(300, 70, 7, INK)            # the hour hand at ten
    hand(60, 104, 4, INK)            # the minute hand at ten past
    hand(200, 112, 1.5, SEAL)        # the seconds hand
    c.circle(150, 150, 10, DARK_BRASS)
    c.circle(150, 150, 4, GOLD)
    # A background behind the round face, so that every square has something on it.
    back = Canvas(300, 300, (70, 50, 36, 255))
    for y in range(0, 300, 20):
        back.rect(0, y, 300, y + 2, (58, 40, 28, 255))
    back.blit(c, 0, 0)
    return back


# ---------------------------------------------------------------- the letter

def letter_picture():
    c = Canvas(280, 280, PAPER)
    for y in range(280):                                    # a worn, warm edge
        for x in (0, 1, 2, 277, 278, 279):
            c.blend(x, y, (170, 140, 90, 255))
    for x in range(280):
        for y in (0, 1, 2, 277, 278, 279):
            c.blend(x, y, (170, 140, 90, 255))
    y = 30
    widths = [180, 230, 210, 240, 120, 0, 200, 235, 160, 0, 90]
    for w in widths:                                        # lines of writing, left-aligned
        if w:
            x = 26
            while x < 26 + w:
                word = 14 + (x * 7 + y * 3) % 22
                c.rect(x, y, min(x + word, 26 + w), y + 5, INK)
                x += word + 7
        y += 19
    c.circle(214, 236, 26, SEAL)                            # the wax seal, lower right
    c.circle(214, 236, 18, (200, 50, 50, 255))
    c.ring(214, 236, 10, 6, SEAL)
    c.rect(26, 246, 150, 249, INK)                          # the signature's stroke
    return c


# ---------------------------------------------------------------- level three

def workshop():
    c = Canvas(816, 768)
    c.vgradient((120, 96, 76, 255), (80, 60, 46, 255), 0, 500)     # walls
    c.vgradient((70, 48, 32, 255), (40, 26, 16, 255), 500, 768)    # floor
    c.rect(0, 494, 816, 504, DARK_WOOD)
    c.rect(70, 90, 290, 280, (50, 36, 24, 255))                    # a window at dusk
    for y in range(98, 272):
        t = (y - 98) / 174
        c.rows[y][78 * 4:282 * 4] = bytes((int(60 + 120 * t), int(70 + 80 * t), int(140 + 40 * t), 255)) * 204
    c.rect(176, 98, 184, 272, (50, 36, 24, 255))
    for y in (150, 210):                                           # shelves with jars of parts
        c.rect(340, y, 560, y + 8, DARK_WOOD)
        for i, x in enumerate(range(352, 550, 36)):
            c.rect(x, y - 30, x + 22, y, ((120, 150, 160, 200), (160, 130, 80, 220))[i % 2])
    c.rect(40, 430, 600, 456, WOOD)                                # the workbench
    c.rect(40, 456, 600, 464, DARK_WOOD)
    for x in (60, 560):
        c.rect(x, 464, x + 20, 640, DARK_WOOD)
    c.circle(470, 404, 26, (90, 90, 96, 255))                      # a vice on the bench
    c.rect(444, 404, 496, 430, (90, 90, 96, 255))
    c.rect(620, 260, 790, 500, (60, 40, 26, 255))                  # the door's frame
    return c


def clock_scraps():
    c = Canvas(130, 70)
    pieces = [(6, 30, 0), (40, 12, 1), (78, 28, 2), (28, 44, 3), (92, 6, 4)]
    face = clock_face()
    for x, y, k in pieces:
        sx, sy = (k % 3) * 100 + 20, (k // 3) * 100 + 20
        for dy in range(26):
            for dx in range(30):
                p = face.rows[sy + dy * 2][(sx + dx * 2) * 4:(sx + dx * 2) * 4 + 4]
                c.blend(x + dx, y + dy, tuple(p[:3]) + (255,))
        for dx in range(30):
            c.blend(x + dx, y, (30, 20, 12, 200))
            c.blend(x + dx, y + 25, (30, 20, 12, 200))
    return c


def letter_scraps():
    c = Canvas(110, 70)
    c.polygon([(4, 20), (48, 8), (56, 44), (10, 56)], PAPER)
    c.polygon([(50, 30), (100, 18), (106, 60), (58, 66)], PAPER)
    c.polygon([(30, 2), (70, 4), (64, 26), (36, 22)], (226, 212, 176, 255))
    for y in (24, 32, 40):
        c.rect(14, y, 44, y + 3, INK)
    c.circle(86, 48, 8, SEAL)
    return c


def letter_note():
    whole = letter_picture()
    c = Canvas(140, 140)
    for y in range(140):                                    # the letter at half its size
        for x in range(140):
            p = whole.rows[y * 2][x * 8:x * 8 + 4]
            c.blend(x, y, tuple(p))
    return c


def door():
    c = Canvas(150, 230)
    c.rect(0, 0, 150, 230, DARK_WOOD)
    c.rect(10, 10, 140, 230, WOOD)
    for y in (30, 120):
        c.rect(22, y, 128, y + 70, (104, 66, 38, 255))
    c.circle(120, 130, 7, GOLD)
    return c


def one_puzzle(root, folder, picture, n, square, board_size, selection_size, rotate, title, comment):
    """A puzzle's board, selection frame and n x n parts of `square` pixels, and its layout, which
    puts the parts where the picture is whole round CENTRE."""
    os.makedirs(folder, exist_ok=True)
    board(board_size, 20).save(os.path.join(folder, "board.png"))
    selection(selection_size).save(os.path.join(folder, "selection.png"))
    parts = []
    first = square * (n - 1) // 2
    for i, t in enumerate(tiles(picture, n, n, square)):
        t.save(os.path.join(folder, "piece_%d.png" % i))
        parts.append((CENTRE[0] - first + square * (i % n), CENTRE[1] - first + square * (i // n), "piece_%d.png" % i))
    layout(root, os.path.join(folder, "puzzle.xml"), rotate, "board.png", board_size, parts, title, comment)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    root = os.path.normpath(root)
    puzzle = os.path.join(root, "assets", "locations", "minigames", "puzzle")
    ui = os.path.join(root, "assets", "interface")
    level = os.path.join(root, "assets", "locations", "level3")
    for folder in (puzzle, ui, level):
        os.makedirs(folder, exist_ok=True)

    light().save(os.path.join(ui, "light_minigame.png"))
    veil().save(os.path.join(puzzle, "back.png"))

    one_puzzle(root, os.path.join(puzzle, "clockface"), clock_face(), 3, 100, 340, 112, False, "puzzle_clockface_title",
               "the clock face in 3 x 3 squares; swapping only")
    one_puzzle(root, os.path.join(puzzle, "letter"), letter_picture(), 2, 140, 320, 152, True, "puzzle_letter_title",
               "the letter in 2 x 2 squares; swapping and turning with the right button")

    workshop().save(os.path.join(level, "workshop.png"))
    clock_scraps().save(os.path.join(level, "clock_scraps.png"))
    letter_scraps().save(os.path.join(level, "letter_scraps.png"))
    letter_note().save(os.path.join(level, "letter_note.png"))
    door().save(os.path.join(level, "door.png"))


if __name__ == "__main__":
    main()
