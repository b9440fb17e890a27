"""Drawing and file helpers the art generators share (beside pngwrite.py and make_level_art's Canvas).

anim_writer(tool) gives the writer of an animation's XML that signs it with the generator's name;
rounded_box draws a filled box with round corners on a Canvas.
"""
import math
import os


def anim_writer(tool):
    """xml_anim(path, image, frames, sequences, comment), signed "Made by <tool>"."""
    def xml_anim(path, image, frames, sequences, comment):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("<!-- Made by %s: %s -->\n" % (tool, comment))
            f.write('<animation image="%s">\n  %s\n' % (image, frames))
            for s in sequences:
                f.write("  %s\n" % s)
            f.write("</animation>\n")
    return xml_anim


def rounded_box(c, x0, y0, x1, y1, r, color):
    """Filled, corners of radius r, drawn a pixel beyond the box for their anti-aliasing."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hw, hh = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        dx, dy = max(abs(x - cx) - hw, 0), max(abs(y - cy) - hh, 0)
        return math.hypot(dx, dy) - r
    c.shape(sdf, (x0 - 1, y0 - 1, x1 + 1, y1 + 1), color)
