"""Signed distance shapes shared by the art generators: f(x, y) -> distance to the outline,
negative inside."""
import math


def polygon(points):
    """Any simple polygon; inside by the even-odd rule, distance to the nearest edge."""
    n = len(points)

    def sdf(x, y):
        inside = False
        best = 1e9
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
        return -best if inside else best
    return sdf
