#!/usr/bin/env python3
"""Writes the pictures, animations and particle effects of the story scenes, and level six's
room, into the data folder (our own simple art).

  assets/locations/minigames/intro/        the introduction: back.png (night sky), layer0 (the
                                            house with two windows), tree, layer1 (the corner
                                            house the girl looks out of), layer2 (the railing),
                                            layer3-5 (the hedges in front); anims shtora01.xml,
                                            shtora02.xml (curtains swaying), girl.xml (waving)
  assets/locations/minigames/taxi/museumentrance/
                                            the taxi ride: back (the museum under the night sky),
                                            farbuildings, closebuildings, road, forgrnd (strips
                                            1024 wide that repeat seamlessly), car; anims
                                            wheel1.xml, wheel2.xml (turning), reflected_lights.xml
  assets/locations/minigames/outro/        the finale: back.png, back1.jpg (the case file, the
                                            cover), layer1.png, layer2_1.png, layer2_2.png,
                                            layer3_tail.png, images/case_closed.png; anims
                                            girl.xml (walking), lamp.xml (flickering), stamp.xml
                                            (52 frames: the stamp comes down at frame 44, the
                                            case-closed picture shows from 47, "DoAnim" plays
                                            once); and the closing picture back2.jpg with its
                                            button images/buttom.png (rounded, transparent corners)
  assets/fx/rain3.lua, particle2.lua, cloud2.lua   the rain, the taxi's exhaust and the clouds,
                                            with their textures raindrop.png, puff.png, cloud.png
  assets/locations/level6/office.png, case_file.png, postcard.png   Joy's office in level six

Pure Python (zlib only; the two JPEGs through SDL2_image, tools/jpegwrite.py), reproducible:
python3 tools/make_scene_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from jpegwrite import write_jpeg  # noqa: E402
from make_level_art import Canvas  # noqa: E402

# A 5 x 7 capital font for the words on the pictures, one row of five bits per line.
LETTERS = {
    " ": [0, 0, 0, 0, 0, 0, 0],
    "A": [0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11],
    "C": [0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E],
    "D": [0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E],
    "E": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F],
    "F": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10],
    "H": [0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11],
    "I": [0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E],
    "J": [0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C],
    "K": [0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11],
    "L": [0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F],
    "M": [0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11],
    "N": [0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11],
    "O": [0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E],
    "Q": [0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D],
    "S": [0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E],
    "T": [0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04],
    "U": [0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E],
    "X": [0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11],
    "Y": [0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04],
}

NIGHT = (14, 18, 40, 255)
DUSK = (60, 48, 90, 255)
WALL = (70, 58, 66, 255)
DARK_WALL = (40, 34, 44, 255)
WINDOW = (250, 208, 110, 255)
BRICK = (120, 62, 48, 255)
LEAF = (30, 62, 40, 255)
DARK_LEAF = (18, 40, 26, 255)
IRON = (24, 24, 30, 255)
TAXI = (240, 190, 40, 255)
RED_INK = (190, 30, 36, 255)
PAPER = (236, 226, 196, 255)


def words(c, x, y, text, scale, color):
    for ch in text:
        for gy, bits in enumerate(LETTERS[ch]):
            for gx in range(5):
                if bits & (0x10 >> gx):
                    c.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, color)
        x += 6 * scale


def words_width(text, scale):
    return (6 * len(text) - 1) * scale


def rounded(c, x0, y0, x1, y1, r, color):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hw, hh = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    c.shape(lambda x, y: math.hypot(max(abs(x - cx) - hw, 0), max(abs(y - cy) - hh, 0)) - r,
            (x0 - 1, y0 - 1, x1 + 1, y1 + 1), color)


def stars(c, count, seed, y_max):
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = state % c.width
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        y = state % y_max
        c.rect(x, y, x + 2, y + 2, (230, 230, 255, 200))


def xml_anim(path, image, frames, sequences, comment):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("<!-- Made by tools/make_scene_art.py: %s -->\n" % comment)
        f.write('<animation image="%s">\n  %s\n' % (image, frames))
        for s in sequences:
            f.write("  %s\n" % s)
        f.write("</animation>\n")


def sheet(frames, columns):
    """The frames in rows of `columns`, left to right, top to bottom."""
    w, h = frames[0].width, frames[0].height
    rows = (len(frames) + columns - 1) // columns
    s = Canvas(w * min(columns, len(frames)), h * rows)
    for i, f in enumerate(frames):
        x, y0 = (i % columns) * w, (i // columns) * h
        for y in range(h):
            s.rows[y0 + y][x * 4:(x + w) * 4] = f.rows[y]
    return s


def anim(folder, name, frames, sequence, comment, origin=None, columns=13):
    """Writes name.png (the frames, at most `columns` a row, so that no side grows past what the
    engine loads) and name.xml; the registration point is the frame's centre."""
    w, h = frames[0].width, frames[0].height
    ox, oy = origin if origin else (w // 2, h // 2)
    columns = min(columns, len(frames))
    sheet(frames, columns).save(os.path.join(folder, name + ".png"))
    xml_anim(os.path.join(folder, name + ".xml"), name + ".png",
             '<frames width="%d" height="%d" count="%d" columns="%d" originX="%d" originY="%d"/>'
             % (w, h, len(frames), columns, ox, oy), [sequence], comment)


# ---------------------------------------------------------------- the introduction

def intro_back():
    c = Canvas(1024, 688)
    c.vgradient(NIGHT, (40, 44, 80, 255))
    stars(c, 120, 7, 400)
    c.circle(780, 110, 40, (240, 236, 210, 255))                 # the moon behind the rain
    c.circle(766, 100, 36, (40, 44, 80, 120))
    return c


def intro_house():
    c = Canvas(1000, 460)
    c.rect(0, 60, 1000, 460, WALL)
    c.rect(0, 40, 1000, 64, DARK_WALL)                            # the eaves
    for wx in (158, 829):                                         # the windows behind the curtains
        c.rect(wx - 60, 200, wx + 60, 330, DARK_WALL)
        c.rect(wx - 52, 208, wx + 52, 322, WINDOW)
    c.rect(440, 250, 540, 460, DARK_WALL)                         # the door
    c.rect(450, 260, 530, 460, BRICK)
    return c


def curtain(phase, mirrored):
    c = Canvas(50, 64)
    sway = int(round(4 * math.sin(phase)))
    for y in range(64):
        edge = 22 + sway * y // 64
        x0, x1 = (0, edge) if not mirrored else (50 - edge, 50)
        c.rect(x0, y, x1, y + 1, (150, 40, 50, 255))
    return c


def intro_tree():
    c = Canvas(240, 400)
    c.rect(108, 220, 132, 400, (50, 34, 24, 255))
    c.circle(120, 140, 100, DARK_LEAF)
    c.circle(80, 180, 60, LEAF)
    c.circle(160, 120, 60, LEAF)
    return c


def intro_corner_house():
    c = Canvas(700, 300)
    c.rect(20, 40, 680, 300, BRICK)
    c.rect(0, 20, 700, 44, DARK_WALL)
    c.rect(100, 90, 150, 200, DARK_WALL)                          # the girl's window (at x + 95)
    c.rect(104, 94, 146, 196, WINDOW)
    for wx in (300, 420, 540):
        c.rect(wx, 90, wx + 60, 170, DARK_WALL)
    return c


def girl_frame(wave):
    c = Canvas(40, 90)
    c.circle(20, 18, 10, (230, 190, 160, 255))                    # head
    c.rect(10, 6, 30, 14, (80, 50, 30, 255))                      # hair
    c.rect(10, 30, 30, 90, (60, 90, 160, 255))                    # dress
    arm_y = 34 - wave * 6
    c.rect(30, arm_y, 36, arm_y + 22, (230, 190, 160, 255))       # the waving arm
    return c


def railing(width=1200, height=160):
    c = Canvas(width, height)
    c.rect(0, 20, width, 30, IRON)
    c.rect(0, height - 20, width, height, IRON)
    for x in range(0, width, 40):
        c.rect(x + 16, 20, x + 24, height, IRON)
    return c


def hedge(width, height, seed):
    c = Canvas(width, height)
    c.rect(0, height // 2, width, height, DARK_LEAF)
    state = seed
    for x in range(0, width, 50):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        c.circle(x + 25, height // 2, 30 + state % 15, LEAF)
    return c


# ---------------------------------------------------------------- the taxi ride

def taxi_back():
    c = Canvas(1024, 700)
    c.vgradient(NIGHT, DUSK, 0, 700)
    stars(c, 90, 11, 300)
    c.rect(312, 300, 712, 700, (90, 86, 96, 255))                # the museum
    c.polygon([(292, 300), (512, 200), (732, 300)], (110, 104, 116, 255))
    for x in range(340, 700, 60):
        c.rect(x, 320, x + 20, 700, (140, 134, 146, 255))          # its columns
    # Below the road (screen y 673 on) only this picture shows, above the caption: the kerb.
    c.rect(0, 672, 1024, 700, (34, 32, 38, 255))
    return c


def skyline(height, color, lit, period, seed):
    """A row of buildings that repeats every `period` pixels (1024 is a multiple)."""
    c = Canvas(1024, height)
    state = seed
    blocks = []
    x = 0
    while x < period:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        w = 40 + state % 60
        w = min(w, period - x)
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        h = height // 3 + state % (2 * height // 3)
        blocks.append((x, w, h))
        x += w
    for rep in range(0, 1024, period):
        for bx, w, h in blocks:
            c.rect(rep + bx, height - h, rep + bx + w - 2, height, color)
            for wy in range(height - h + 12, height - 16, 24):
                for wx in range(rep + bx + 8, rep + bx + w - 12, 16):
                    if (wx // 16 + wy // 24) % 3 == 0:
                        c.rect(wx, wy, wx + 6, wy + 10, lit)
    return c


def road():
    c = Canvas(1024, 110)
    c.rect(0, 0, 1024, 110, (50, 50, 56, 255))
    c.rect(0, 0, 1024, 8, (120, 120, 124, 255))                   # the kerb
    for x in range(0, 1024, 128):
        c.rect(x, 60, x + 64, 66, (230, 230, 220, 255))            # the lane's dashes
    return c


def foreground():
    c = Canvas(1024, 60)
    for x in range(0, 1024, 256):
        c.rect(x + 100, 0, x + 112, 60, IRON)                       # lamp posts
        c.rect(x + 90, 50, x + 122, 60, IRON)
    c.rect(0, 44, 1024, 50, IRON)                                  # a low rail
    return c


def car():
    c = Canvas(516, 170)                                           # centred at (500, 580) on the screen
    # Screen = (242, 495) + local; the wheels sit at screen (302, 607) and (510, 608), local
    # (60, 112) and (268, 113): their wells go there.
    rounded(c, 4, 60, 330, 140, 16, TAXI)
    c.polygon([(60, 62), (100, 16), (240, 16), (290, 62)], TAXI)  # the cab
    c.polygon([(76, 60), (108, 24), (164, 24), (164, 60)], (60, 90, 120, 255))
    c.polygon([(172, 60), (172, 24), (234, 24), (274, 60)], (60, 90, 120, 255))
    c.rect(140, 4, 190, 16, (30, 30, 30, 255))                     # the roof sign
    words(c, 146, 6, "TAXI", 1, TAXI)
    for cx, cy in ((60, 112), (268, 113)):
        c.circle(cx, cy, 30, (20, 20, 20, 255))                    # the wheel wells
    return c


def wheel(angle):
    c = Canvas(56, 56)
    c.circle(28, 28, 26, (30, 30, 30, 255))
    c.circle(28, 28, 16, (170, 170, 176, 255))
    for k in range(3):
        a = angle + k * math.pi / 3
        dx, dy = math.cos(a) * 15, math.sin(a) * 15
        c.polygon([(28 - dx - dy * 0.15, 28 - dy + dx * 0.15), (28 + dx - dy * 0.15, 28 + dy + dx * 0.15),
                   (28 + dx + dy * 0.15, 28 + dy - dx * 0.15), (28 - dx + dy * 0.15, 28 - dy - dx * 0.15)],
                  (80, 80, 86, 255))
    return c


def reflection(step):
    c = Canvas(120, 30)
    x = -30 + step * 20
    c.polygon([(x, 30), (x + 16, 0), (x + 30, 0), (x + 14, 30)], (255, 255, 255, 90))
    return c


# ---------------------------------------------------------------- the finale

def outro_back():
    c = Canvas(1024, 692)
    c.vgradient((30, 20, 60, 255), (200, 110, 80, 255))
    c.circle(300, 520, 70, (250, 200, 120, 255))                   # the sun going down
    return c


def roofs(width, height, color, seed):
    c = Canvas(width, height)
    state = seed
    x = 0
    while x < width:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        w = 60 + state % 80
        top = 40 + state % (height // 2)
        c.rect(x, top, min(width, x + w - 4), height, color)
        c.polygon([(x - 4, top), (x + w // 2 - 2, top - 30), (x + w, top)], color)
        x += w
    return c


def outro_girl(step):
    c = Canvas(50, 110)
    c.circle(25, 16, 11, (230, 190, 160, 255))
    c.rect(14, 4, 36, 12, (80, 50, 30, 255))
    c.rect(14, 28, 36, 74, (120, 40, 60, 255))                     # her coat
    swing = (-6, 0, 6, 0)[step]
    c.rect(16 + swing, 74, 22 + swing, 110, (40, 30, 30, 255))      # legs
    c.rect(28 - swing, 74, 34 - swing, 110, (40, 30, 30, 255))
    return c


def outro_lamp(level):
    c = Canvas(40, 140)
    c.rect(17, 30, 23, 140, IRON)
    c.circle(20, 20, 14, IRON)
    c.circle(20, 20, 10, (255, 220, 130, level))
    return c


def case_closed():
    text = "CASE CLOSED"
    scale = 6
    c = Canvas(words_width(text, scale) + 40, 7 * scale + 40)
    rounded(c, 0, 0, c.width, c.height, 10, RED_INK)
    rounded(c, 6, 6, c.width - 6, c.height - 6, 6, (0, 0, 0, 0))
    c.clear_rect(8, 8, c.width - 8, c.height - 8)
    words(c, 20, 20, text, scale, RED_INK)
    return c


def stamp_frame(i):
    """52 frames: the stamp comes down (0-43), rests on the paper (44-47), lifts off (48-51)."""
    c = Canvas(160, 300)
    if i <= 43:
        drop = int(i * 200 / 43)
    elif i <= 47:
        drop = 200
    else:
        drop = 200 - (i - 47) * 30
    top = drop - 120
    c.rect(70, max(0, top), 90, max(0, top + 70), (90, 50, 30, 255))        # the handle
    c.circle(80, top + 20, 20, (110, 60, 36, 255))
    c.rect(30, max(0, top + 70), 130, max(0, top + 100), (60, 60, 66, 255))  # the block
    return c


def case_file():
    c = Canvas(1024, 768)
    c.vgradient((80, 52, 30, 255), (54, 34, 20, 255))               # the desk
    c.rect(212, 90, 812, 700, (170, 130, 70, 255))                   # the folder
    c.rect(232, 110, 792, 680, PAPER)
    for y in range(180, 640, 28):
        c.rect(272, y, 752, y + 4, (150, 140, 120, 255))
    words(c, 292, 130, "CASE FILE", 4, (60, 50, 40, 255))
    return c


def closing_picture():
    c = Canvas(1024, 768)
    c.vgradient(NIGHT, (70, 50, 90, 255))
    stars(c, 150, 23, 420)
    c.blit(roofs(1024, 260, (20, 16, 28, 255), 31), 0, 508)
    text = "THE END"
    words(c, (1024 - words_width(text, 10)) // 2, 240, text, 10, (247, 222, 139, 255))
    return c


def quit_button():
    c = Canvas(240, 80)
    rounded(c, 0, 0, 240, 80, 30, (120, 90, 30, 255))
    rounded(c, 5, 5, 235, 75, 26, (222, 178, 60, 255))
    words(c, (240 - words_width("QUIT", 5)) // 2, 23, "QUIT", 5, (60, 40, 20, 255))
    return c


# ---------------------------------------------------------------- level six

def office():
    c = Canvas(816, 768)
    c.vgradient((96, 80, 70, 255), (70, 56, 48, 255), 0, 520)        # walls
    c.vgradient((90, 60, 40, 255), (60, 40, 26, 255), 520, 768)      # floor
    c.rect(80, 120, 300, 330, DARK_WALL)                              # the window
    c.rect(88, 128, 292, 322, (40, 44, 80, 255))
    c.rect(186, 128, 194, 322, DARK_WALL)
    c.rect(420, 440, 760, 470, (110, 70, 40, 255))                    # the desk top
    c.rect(440, 470, 460, 640, (90, 56, 32, 255))
    c.rect(720, 470, 740, 640, (90, 56, 32, 255))
    words(c, 500, 160, "JOY", 6, (200, 180, 140, 255))
    return c


def case_file_object():
    c = Canvas(120, 80)
    c.rect(0, 0, 120, 80, (170, 130, 70, 255))
    c.rect(6, 6, 114, 74, PAPER)
    words(c, 20, 30, "CASE", 3, (60, 50, 40, 255))
    return c


def postcard():
    c = Canvas(90, 60)
    c.rect(0, 0, 90, 60, (240, 236, 220, 255))
    c.rect(6, 6, 50, 54, (90, 130, 170, 255))
    c.rect(58, 10, 84, 30, RED_INK)
    return c


# ---------------------------------------------------------------- effects

def soft_dot(size, color):
    c = Canvas(size, size)
    r = size / 2
    for y in range(size):
        for x in range(size):
            d = min(1.0, math.hypot(x + 0.5 - r, y + 0.5 - r) / r)
            c.rows[y][x * 4:x * 4 + 4] = bytes(color + (int(round(255 * (1 - d * d) ** 2)),))
    return c


def raindrop():
    c = Canvas(3, 18)
    for y in range(18):
        c.rect(0, y, 3, y + 1, (200, 210, 255, int(40 + 160 * y / 17)))
    return c


def cloud():
    c = Canvas(160, 80)
    for cx, cy, r in ((50, 50, 28), (85, 38, 34), (120, 50, 26)):
        c.blit(soft_dot(2 * r, (220, 220, 235)), cx - r, cy - r)
    return c


EFFECTS = {
    "rain3.lua": """-- The introduction's rain over the whole picture (the effect sits near the top left; the
-- drops fall from a band across the screen above it). Runs until the scene drops it.
Emitter{
    texture = "assets/fx/raindrop.png",
    pos = {512, -20},
    spread = {560, 10},
    dir = {0.15, 1},
    speed = {520, 640},
    rate = 120,
    life = {1.2, 1.5},
    alpha = {0.7, 0.7, 0.0},
}
""",
    "particle2.lua": """-- The taxi's exhaust: grey puffs drifting back from the effect's point behind the car.
Emitter{
    texture = "assets/fx/puff.png",
    pos = "dLocus",
    spread = {4, 4},
    dir = {-1, -0.2},
    angle = 15,
    speed = {30, 60},
    rate = 10,
    life = {0.8, 1.4},
    size = {0.3, 1.2},
    alpha = {0.5, 0.0},
    color = {0.7, 0.7, 0.75},
}
""",
    "cloud2.lua": """-- Clouds drifting slowly right from the effect's point at the left edge.
Emitter{
    texture = "assets/fx/cloud.png",
    pos = "dLocus",
    spread = {0, 120},
    dir = {1, 0},
    speed = {12, 24},
    rate = 0.2,
    burst = 3,
    life = {60, 80},
    alpha = {0, 0.6, 0.6, 0.6, 0},
}
""",
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    mg = os.path.join(root, "assets", "locations", "minigames")
    intro = os.path.join(mg, "intro")
    taxi = os.path.join(mg, "taxi", "museumentrance")
    outro = os.path.join(mg, "outro")
    fx = os.path.join(root, "assets", "fx")
    level6 = os.path.join(root, "assets", "locations", "level6")
    for folder in (intro, os.path.join(intro, "anims"), taxi, os.path.join(taxi, "anims"), outro,
                   os.path.join(outro, "anims"), os.path.join(outro, "images"), fx, level6):
        os.makedirs(folder, exist_ok=True)

    intro_back().save(os.path.join(intro, "back.png"))
    intro_house().save(os.path.join(intro, "layer0.png"))
    intro_tree().save(os.path.join(intro, "tree.png"))
    intro_corner_house().save(os.path.join(intro, "layer1.png"))
    railing().save(os.path.join(intro, "layer2.png"))
    for name, (w, h, seed) in (("layer3", (600, 200, 3)), ("layer4", (600, 180, 4)), ("layer5", (600, 190, 5))):
        hedge(w, h, seed).save(os.path.join(intro, name + ".png"))
    loop = '<sequence name="DoAnim" frames="0-3" ms="%d" loop="1"/>'
    anim(os.path.join(intro, "anims"), "shtora01", [curtain(k * math.pi / 2, False) for k in range(4)], loop % 300,
         "the left curtain swaying")
    anim(os.path.join(intro, "anims"), "shtora02", [curtain(k * math.pi / 2, True) for k in range(4)], loop % 340,
         "the right curtain swaying")
    anim(os.path.join(intro, "anims"), "girl", [girl_frame(w) for w in (0, 1, 2, 1)], loop % 220,
         "the girl waving at her window")

    taxi_back().save(os.path.join(taxi, "back.png"))
    skyline(300, (40, 40, 64, 255), (150, 140, 90, 255), 512, 5).save(os.path.join(taxi, "farbuildings.png"))
    skyline(380, (28, 26, 40, 255), (230, 190, 100, 255), 1024, 9).save(os.path.join(taxi, "closebuildings.png"))
    road().save(os.path.join(taxi, "road.png"))
    foreground().save(os.path.join(taxi, "forgrnd.png"))
    car().save(os.path.join(taxi, "car.png"))
    frames = [wheel(k * math.pi / 12) for k in range(4)]
    anim(os.path.join(taxi, "anims"), "wheel1", frames, loop % 40, "the rear wheel turning")
    anim(os.path.join(taxi, "anims"), "wheel2", frames, loop % 40, "the front wheel turning")
    anim(os.path.join(taxi, "anims"), "reflected_lights", [reflection(k) for k in range(8)],
         '<sequence name="DoAnim" frames="0-7" ms="120" loop="1"/>', "street lights gliding over the cab")

    outro_back().save(os.path.join(outro, "back.png"))
    cover = case_file()
    write_jpeg(os.path.join(outro, "back1.jpg"), cover.width, cover.height, cover.rows)
    roofs(700, 300, (70, 40, 60, 255), 13).save(os.path.join(outro, "layer1.png"))
    # Centred at x = 512 and drifting right: it must reach the screen's right edge from the start.
    roofs(1024, 400, (50, 30, 50, 255), 17).save(os.path.join(outro, "layer2_1.png"))
    roofs(632, 400, (50, 30, 50, 255), 19).save(os.path.join(outro, "layer2_2.png"))
    hedge(912, 200, 21).save(os.path.join(outro, "layer3_tail.png"))
    case_closed().save(os.path.join(outro, "images", "case_closed.png"))
    anim(os.path.join(outro, "anims"), "girl", [outro_girl(k) for k in range(4)], loop % 180, "the girl walking")
    anim(os.path.join(outro, "anims"), "lamp", [outro_lamp(a) for a in (255, 200, 255, 230)], loop % 150,
         "the street lamp flickering")
    anim(os.path.join(outro, "anims"), "stamp", [stamp_frame(i) for i in range(52)],
         '<sequence name="DoAnim" frames="0-51" ms="40" loop="0"/>',
         "the stamp coming down on the case (frame 44) and lifting, once", origin=(80, 150))
    picture = closing_picture()
    write_jpeg(os.path.join(outro, "back2.jpg"), picture.width, picture.height, picture.rows)
    quit_button().save(os.path.join(outro, "images", "buttom.png"))

    raindrop().save(os.path.join(fx, "raindrop.png"))
    soft_dot(32, (255, 255, 255)).save(os.path.join(fx, "puff.png"))
    cloud().save(os.path.join(fx, "cloud.png"))
    for name, text in EFFECTS.items():
        with open(os.path.join(fx, name), "w") as f:
            f.write(text)

    office().save(os.path.join(level6, "office.png"))
    case_file_object().save(os.path.join(level6, "case_file.png"))
    postcard().save(os.path.join(level6, "postcard.png"))


if __name__ == "__main__":
    main()
