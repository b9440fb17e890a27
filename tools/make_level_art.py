#!/usr/bin/env python3
"""Writes the art of the sample level "level1" (our own simple pictures) into the data folder.

  assets/locations/level1/hall.png, garden.png   816 x 768 room backgrounds (gradients, shapes,
                                                  a label)
  assets/locations/level1/desk.png               586 x 586 close-up background
  assets/locations/level2/street.png, clock_shop.png   level two's street and shop: the garden
                                                  and the desk under their own labels
  assets/locations/level1/<object>.png           scene objects with real alpha, so that picking
                                                  is pixel-exact (the key's ring and the cog's
                                                  hub have holes)
  assets/locations/level1/lamp.png/.xml          lamp animation: "DoAnim" holds the dark frame,
                                                  "on" lights it once and holds the last frame
  locations/common/anims/door.png/.xml           the deferred door animation
  assets/interface/window.png                    816 x 768 close-up frame, transparent hole
                                                  at 120..705 x 92..677
  assets/interface/close.png, int_location.png,  close button, caption plate, spotlight ring
  mask2.png, mask3.png, black2.png                and glow, dark fill
  assets/locations/common/anims/flash.png/.xml   camera flash (registration point top-left)
  interface/hint.png/.xml, interface/stars.png/.xml   hint pointer and stars after a take

Pure Python (zlib only), reproducible: python3 tools/make_level_art.py [data folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the shared helpers beside this script
from artkit import anim_writer  # noqa: E402
from pngwrite import write_png  # noqa: E402
from sdf import polygon as polygon_sdf  # noqa: E402


class Canvas:
    """RGBA pixels, 0..255, with "over" blending for everything drawn."""

    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.rows = [bytearray(bytes(color) * width) for _ in range(height)]

    def blend(self, x, y, color, coverage=1.0):
        if x < 0 or y < 0 or x >= self.width or y >= self.height or coverage <= 0:
            return
        r, g, b, a = color
        sa = a / 255.0 * min(coverage, 1.0)
        row = self.rows[y]
        i = x * 4
        da = row[i + 3] / 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        for k, c in enumerate((r, g, b)):
            row[i + k] = int(round((c * sa + row[i + k] * da * (1 - sa)) / oa))
        row[i + 3] = int(round(oa * 255))

    def vgradient(self, top, bottom, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(int(round(top[k] + (bottom[k] - top[k]) * t)) for k in range(4))
            self.rows[y][:] = bytes(c) * self.width

    def rect(self, x0, y0, x1, y1, color):
        """Filled, right and bottom exclusive."""
        if color[3] == 255:
            x0c, x1c = max(0, x0), min(self.width, x1)
            if x1c <= x0c:
                return
            for y in range(max(0, y0), min(self.height, y1)):
                self.rows[y][x0c * 4:x1c * 4] = bytes(color) * (x1c - x0c)
            return
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.blend(x, y, color)

    def clear_rect(self, x0, y0, x1, y1):
        for y in range(max(0, y0), min(self.height, y1)):
            self.rows[y][max(0, x0) * 4:min(self.width, x1) * 4] = bytes(4 * (min(self.width, x1) - max(0, x0)))

    def shape(self, sdf, box, color):
        """Fills where sdf(x + 0.5, y + 0.5) < 0, anti-aliased over one pixel."""
        x0, y0, x1, y1 = (int(v) for v in box)
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                d = sdf(x + 0.5, y + 0.5)
                if d < 0.5:
                    self.blend(x, y, color, 0.5 - d)

    def circle(self, cx, cy, r, color):
        self.shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), color)

    def ring(self, cx, cy, r_out, r_in, color):
        self.shape(lambda x, y: max(math.hypot(x - cx, y - cy) - r_out, r_in - math.hypot(x - cx, y - cy)),
                   (cx - r_out - 1, cy - r_out - 1, cx + r_out + 1, cy + r_out + 1), color)

    def ellipse(self, cx, cy, rx, ry, color):
        def sdf(x, y):
            k = math.hypot((x - cx) / rx, (y - cy) / ry)
            return (k - 1) * min(rx, ry)
        self.shape(sdf, (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1), color)

    def polygon(self, points, color):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(polygon_sdf(points), (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1), color)

    def text(self, x, y, text, scale, color):
        for ch in text.upper():
            glyph = FONT.get(ch, FONT[" "])
            for gy, bits in enumerate(glyph):
                for gx in range(5):
                    if bits & (0x10 >> gx):
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, color)
            x += 6 * scale

    def blit(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                i = x * 4
                p = other.rows[y][i:i + 4]
                if p[3]:
                    self.blend(ox + x, oy + y, tuple(p[:3]) + (p[3],))

    def save(self, path):
        write_png(path, self.width, self.height, self.rows)


# A 5 x 7 capital font, one row of five bits per line.
FONT = {
    " ": [0, 0, 0, 0, 0, 0, 0],
    "A": [0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11],
    "D": [0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E],
    "E": [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F],
    "G": [0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F],
    "H": [0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11],
    "K": [0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11],
    "L": [0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F],
    "N": [0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11],
    "R": [0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11],
    "S": [0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E],
}

WOOD = (120, 78, 44, 255)
DARK_WOOD = (74, 46, 26, 255)
GOLD = (222, 178, 60, 255)
STONE = (150, 150, 140, 255)


xml_anim = anim_writer("tools/make_level_art.py")


# ---------------------------------------------------------------- rooms

def hall():
    c = Canvas(816, 768)
    c.vgradient((150, 110, 80, 255), (96, 66, 46, 255), 0, 520)   # walls
    c.vgradient((92, 60, 38, 255), (52, 32, 20, 255), 520, 768)   # floor
    c.rect(0, 512, 816, 522, DARK_WOOD)                            # skirting
    c.rect(300, 110, 520, 330, (60, 40, 26, 255))                  # window
    for y in range(118, 322):
        t = (y - 118) / 204
        c.rows[y][308 * 4:512 * 4] = bytes((int(120 + 70 * t), int(170 + 50 * t), 235, 255)) * 204
    c.rect(406, 118, 414, 322, (60, 40, 26, 255))
    c.rect(308, 216, 512, 224, (60, 40, 26, 255))
    c.rect(560, 300, 760, 520, DARK_WOOD)                          # door frame to the garden
    c.rect(90, 420, 330, 440, WOOD)                                # table top
    c.rect(110, 440, 126, 600, DARK_WOOD)
    c.rect(294, 440, 310, 600, DARK_WOOD)
    c.text(24, 24, "HALL", 6, (250, 235, 200, 255))
    return c


def garden(label="GARDEN"):
    c = Canvas(816, 768)
    c.vgradient((90, 150, 220, 255), (200, 225, 245, 255), 0, 460)  # sky
    c.vgradient((80, 150, 60, 255), (40, 96, 34, 255), 460, 768)    # grass
    c.circle(690, 110, 50, (255, 236, 150, 255))                     # sun
    c.rect(130, 260, 160, 470, (100, 66, 40, 255))                   # tree
    c.circle(145, 220, 90, (50, 120, 50, 255))
    for x in range(0, 816, 40):                                      # fence
        c.rect(x + 8, 400, x + 28, 470, (230, 220, 200, 255))
    c.rect(0, 420, 816, 430, (210, 200, 180, 255))
    c.text(24, 24, label, 6, (30, 60, 30, 255))
    return c


def desk(label="DESK"):
    c = Canvas(586, 586)
    c.vgradient((150, 100, 60, 255), (96, 60, 34, 255))
    for y in range(40, 586, 90):                                     # planks
        c.rect(0, y, 586, y + 3, (80, 50, 30, 255))
    c.rect(60, 330, 360, 520, (240, 232, 210, 255))                  # a sheet of paper
    c.text(20, 18, label, 5, (250, 235, 200, 255))
    return c


# ---------------------------------------------------------------- objects

def key():
    c = Canvas(80, 40)
    c.ring(18, 20, 16, 8, GOLD)                       # the ring: its hole is transparent
    c.rect(32, 17, 76, 23, GOLD)                      # shaft
    c.rect(62, 23, 67, 33, GOLD)                      # teeth
    c.rect(70, 23, 75, 30, GOLD)
    return c


def book():
    c = Canvas(110, 80)
    c.polygon([(6, 14), (96, 4), (104, 66), (14, 76)], (140, 30, 40, 255))
    c.polygon([(14, 70), (102, 60), (104, 66), (14, 76)], (240, 230, 210, 255))
    return c


def coin():
    c = Canvas(40, 40)
    c.circle(20, 20, 18, (200, 160, 40, 255))
    c.circle(20, 20, 13, GOLD)
    return c


def letter():
    c = Canvas(64, 44)
    c.rect(2, 4, 62, 42, (245, 240, 225, 255))
    c.polygon([(2, 4), (62, 4), (32, 26)], (215, 205, 185, 255))
    return c


def door_picture(open_amount):
    c = Canvas(120, 220)
    c.rect(0, 0, 120, 220, DARK_WOOD)
    c.rect(8, 8, 112, 220, (30, 20, 12, 255))
    w = int(104 * (1 - open_amount))
    if w > 0:
        c.rect(8, 8, 8 + w, 220, WOOD)
        c.circle(8 + w - 14, 120, 5, GOLD)
    return c


def door_strip(count):
    strip = Canvas(120 * count, 220)
    for i in range(count):
        strip.blit(door_picture(i / (count - 1) * 0.8), 120 * i, 0)
    return strip


def mailbox():
    c = Canvas(60, 100)
    c.rect(26, 40, 34, 100, (90, 90, 90, 255))
    c.rect(4, 6, 56, 44, (190, 40, 40, 255))
    c.circle(30, 10, 26, (190, 40, 40, 255))
    c.rect(14, 22, 46, 27, (40, 20, 20, 255))
    return c


def statue():
    c = Canvas(80, 160)
    c.rect(8, 128, 72, 160, STONE)
    c.polygon([(22, 128), (58, 128), (50, 50), (30, 50)], (170, 170, 160, 255))
    c.circle(40, 34, 18, (180, 180, 170, 255))
    return c


def crate():
    c = Canvas(90, 80)
    c.rect(0, 0, 90, 80, (160, 110, 60, 255))
    c.rect(4, 4, 86, 76, (190, 140, 80, 255))
    c.polygon([(4, 8), (10, 4), (86, 72), (80, 76)], (150, 100, 55, 255))
    return c


def lamp_frame(level):
    c = Canvas(50, 100)
    c.rect(22, 40, 28, 100, (60, 60, 60, 255))
    glow = int(60 + 195 * level)
    if level > 0:
        c.circle(25, 22, 22, (255, 230, 120, int(120 * level)))
    c.circle(25, 22, 14, (glow, glow, int(60 + 100 * level), 255))
    return c


def lamp_strip(count):
    strip = Canvas(50 * count, 100)
    for i in range(count):
        strip.blit(lamp_frame(i / (count - 1)), 50 * i, 0)
    return strip


def switch():
    c = Canvas(30, 50)
    c.rect(0, 0, 30, 50, (220, 220, 210, 255))
    c.rect(10, 10, 20, 30, (60, 60, 60, 255))
    return c


def well():
    c = Canvas(140, 130)
    c.rect(16, 20, 24, 90, DARK_WOOD)
    c.rect(116, 20, 124, 90, DARK_WOOD)
    c.polygon([(4, 26), (70, 0), (136, 26)], (150, 50, 40, 255))
    c.ellipse(70, 100, 64, 26, STONE)
    c.ellipse(70, 92, 50, 14, (30, 40, 60, 255))
    return c


def cog():
    """A clock's gear wheel: twelve teeth round a rim, a hole in the hub."""
    c = Canvas(56, 56)
    teeth = []
    for k in range(24):
        ang = k * math.pi / 12
        r = 26 if k % 2 == 0 else 21
        for da in (-0.11, 0.11):
            teeth.append((28 + math.cos(ang + da) * r, 28 + math.sin(ang + da) * r))
    c.polygon(teeth, GOLD)
    c.ring(28, 28, 15, 11, (200, 160, 40, 255))
    for y in range(56):                      # the hub's hole stays transparent
        for x in range(56):
            if math.hypot(x + 0.5 - 28, y + 0.5 - 28) < 5:
                c.rows[y][x * 4:x * 4 + 4] = bytes(4)
    return c


def spring():
    """A coiled spring, drawn as a zig-zag of thick strokes."""
    c = Canvas(30, 70)
    for k in range(7):
        y = 6 + k * 9
        c.polygon([(3, y), (27, y + 4), (27, y + 8), (3, y + 4)], (170, 170, 180, 255))
    c.rect(12, 0, 18, 6, (140, 140, 150, 255))
    c.rect(12, 64, 18, 70, (140, 140, 150, 255))
    return c


def clock_hand():
    """A clock's minute hand with its round boss."""
    c = Canvas(90, 24)
    c.polygon([(10, 10), (70, 9), (88, 12), (70, 15), (10, 14)], (30, 30, 40, 255))
    c.circle(12, 12, 9, (30, 30, 40, 255))
    c.circle(12, 12, 3, GOLD)
    return c


def beetle():
    c = Canvas(44, 32)
    for lx in (12, 22, 32):
        c.rect(lx - 1, 2, lx + 1, 30, (30, 20, 20, 255))
    c.ellipse(22, 16, 16, 11, (40, 110, 60, 255))
    c.circle(37, 16, 5, (30, 30, 30, 255))
    return c


def bug_icon():
    c = Canvas(32, 32)
    c.circle(16, 16, 15, (250, 240, 210, 255))
    c.ellipse(16, 16, 9, 6, (40, 110, 60, 255))
    return c


# ---------------------------------------------------------------- interface

def frame_window():
    c = Canvas(816, 768, DARK_WOOD)
    c.vgradient((96, 62, 36, 255), (60, 38, 22, 255))
    c.rect(108, 80, 717, 689, (200, 170, 110, 255))    # gilt edge around the hole
    c.clear_rect(120, 92, 706, 678)                    # the hole, 586 x 586
    return c


def close_button():
    c = Canvas(50, 40)
    c.circle(25, 20, 18, (170, 30, 30, 255))
    c.polygon([(15, 13), (18, 10), (35, 27), (32, 30)], (255, 255, 255, 255))
    c.polygon([(32, 10), (35, 13), (18, 30), (15, 27)], (255, 255, 255, 255))
    return c


def caption_plate():
    c = Canvas(90, 40)
    c.shape(lambda x, y: max(abs(x - 45) - 37, abs(y - 20) - 12) - 6, (0, 0, 89, 39), (240, 225, 190, 255))
    return c


def spot_mask(size=128):
    """Opaque black at the edges, clear in the middle: the soft rim of the spotlight."""
    c = Canvas(size, size)
    r = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
            a = min(1.0, max(0.0, (d - 0.55) / 0.45))
            c.rows[y][x * 4:x * 4 + 4] = bytes((0, 0, 0, int(round(255 * a * a * (3 - 2 * a)))))
    return c


def spot_glow(size=128):
    c = Canvas(size, size)
    r = size / 2
    for y in range(size):
        for x in range(size):
            d = min(1.0, math.hypot(x + 0.5 - r, y + 0.5 - r) / r)
            c.rows[y][x * 4:x * 4 + 4] = bytes((255, 240, 200, int(round(90 * (1 - d) ** 2))))
    return c


def flash_strip():
    """Three full-screen frames stacked downwards, each one flat white, fading."""
    c = Canvas(816, 768 * 3)
    for i, a in enumerate((220, 140, 60)):
        c.rect(0, 768 * i, 816, 768 * (i + 1), (255, 255, 255, a))
    return c


def hint_strip(count=6):
    c = Canvas(64 * count, 64)
    for i in range(count):
        r = 12 + i * 3.5
        c.ring(64 * i + 32, 32, r, r - 4, (255, 220, 90, int(255 - 30 * i)))
    return c


def stars_strip(count=6):
    c = Canvas(64 * count, 64)
    for i in range(count):
        spread = 6 + i * 4
        for k in range(5):
            ang = k * 2 * math.pi / 5 + i * 0.2
            cx, cy = 64 * i + 32 + math.cos(ang) * spread, 32 + math.sin(ang) * spread
            star = [(cx + math.cos(ang + j * math.pi / 4) * (5 if j % 2 == 0 else 2),
                     cy + math.sin(ang + j * math.pi / 4) * (5 if j % 2 == 0 else 2)) for j in range(8)]
            c.polygon(star, (255, 245, 160, int(255 - 35 * i)))
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    loc = os.path.join(root, "assets", "locations", "level1")
    ui = os.path.join(root, "assets", "interface")

    hall().save(os.path.join(loc, "hall.png"))
    garden().save(os.path.join(loc, "garden.png"))
    desk().save(os.path.join(loc, "desk.png"))
    # Level two's labels need three more letters; added here, so that the other scripts that
    # share the font keep their pictures.
    FONT.update({
        "O": [0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E],
        "P": [0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10],
        "T": [0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04],
    })
    level2 = os.path.join(root, "assets", "locations", "level2")
    os.makedirs(level2, exist_ok=True)
    garden("STREET").save(os.path.join(level2, "street.png"))
    desk("SHOP").save(os.path.join(level2, "clock_shop.png"))
    for name, make in (("key", key), ("book", book), ("coin", coin), ("letter", letter), ("mailbox", mailbox),
                       ("statue", statue), ("crate", crate), ("switch", switch), ("well", well),
                       ("beetle", beetle), ("bug_icon", bug_icon), ("cog", cog), ("spring", spring),
                       ("clock_hand", clock_hand)):
        make().save(os.path.join(loc, name + ".png"))
    door_picture(0).save(os.path.join(loc, "door_to_hall.png"))

    lamp_strip(4).save(os.path.join(loc, "lamp.png"))
    xml_anim(os.path.join(loc, "lamp.xml"), "lamp.png",
             '<frames width="50" height="100" count="4" columns="4"/>',
             ['<sequence name="DoAnim" frames="0" ms="100" loop="0"/>',
              '<sequence name="on" frames="1-3" ms="150" loop="0"/>'],
             '"DoAnim" holds the dark frame; "on" lights the lamp once and holds the last frame')

    anims = os.path.join(root, "locations", "common", "anims")
    door_strip(4).save(os.path.join(anims, "door.png"))
    xml_anim(os.path.join(anims, "door.xml"), "door.png",
             '<frames width="120" height="220" count="4" columns="4"/>',
             ['<sequence name="DoAnim" frames="0" ms="100" loop="0"/>',
              '<sequence name="open" frames="0-3" ms="90" loop="0"/>'],
             'a door drawn above the room\'s darkness; "DoAnim" closed, "open" swings it open')

    frame_window().save(os.path.join(ui, "window.png"))
    close_button().save(os.path.join(ui, "close.png"))
    caption_plate().save(os.path.join(ui, "int_location.png"))
    spot_mask().save(os.path.join(ui, "mask2.png"))
    spot_glow().save(os.path.join(ui, "mask3.png"))
    Canvas(8, 8, (0, 0, 0, 255)).save(os.path.join(ui, "black2.png"))

    common = os.path.join(root, "assets", "locations", "common", "anims")
    flash_strip().save(os.path.join(common, "flash.png"))
    xml_anim(os.path.join(common, "flash.xml"), "flash.png",
             '<frames width="816" height="768" count="3" columns="1" originX="0" originY="0"/>',
             ['<sequence name="DoAnim" frames="0-2" ms="60" loop="0"/>'],
             "the camera flash over the scene, drawn from the top-left corner")

    hud = os.path.join(root, "interface")
    hint_strip().save(os.path.join(hud, "hint.png"))
    xml_anim(os.path.join(hud, "hint.xml"), "hint.png", '<frames width="64" height="64" count="6" columns="6"/>',
             ['<sequence name="DoAnim" frames="0-5,0-5,0-5" ms="70" loop="0"/>'],
             "a widening ring where the hint points, three times")
    stars_strip().save(os.path.join(hud, "stars.png"))
    xml_anim(os.path.join(hud, "stars.xml"), "stars.png", '<frames width="64" height="64" count="6" columns="6"/>',
             ['<sequence name="DoAnim" frames="0-5" ms="80" loop="0"/>'],
             "stars spreading where an object was taken")


if __name__ == "__main__":
    main()
