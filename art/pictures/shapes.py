"""The outlines of every object that has a physics body, in design units.

Coordinates are relative to the sprite's centre with y pointing up, the way the body file
wants them. The pictures are drawn from these same outlines (to_svg maps them into the
picture), so a picture and its body cannot drift apart. Every piece is a convex polygon
in counter-clockwise order, because the physics library builds convex hulls.
"""

import math
from dataclasses import dataclass, field

from . import style


@dataclass
class Outline:
    width: int                      # picture size in pixels (= design units)
    height: int
    pieces: list = field(default_factory=list)   # convex polygons, counter-clockwise
    mass: float = 1.0
    friction: float = 0.5

    def to_svg(self, points):
        return [(x + self.width / 2, self.height / 2 - y) for x, y in points]


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def is_convex_ccw(points):
    n = len(points)
    return n >= 3 and all(cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) > 0
                          for i in range(n))


def inset(points, d):
    """The convex polygon shrunk by d on every side: each edge moves inwards by d and
    neighbouring edges are intersected again. Used to keep a centred outline stroke
    inside the body's outline."""
    n = len(points)
    lines = []
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        length = math.hypot(x2 - x1, y2 - y1)
        nx, ny = -(y2 - y1) / length, (x2 - x1) / length      # inward normal of a ccw edge
        lines.append(((x1 + nx * d, y1 + ny * d), (x2 - x1, y2 - y1)))
    out = []
    for i in range(n):
        (p, r), (q, s) = lines[i - 1], lines[i]
        denom = r[0] * s[1] - r[1] * s[0]
        t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / denom
        out.append((p[0] + t * r[0], p[1] + t * r[1]))
    return out


def superellipse(cx, cy, a, b, n, count, top=None):
    """Counter-clockwise points of |x/a|^n + |y/b|^n = 1 around (cx, cy); with `top`, the
    shape is cut flat at that height (still convex: a convex shape cut by a half-plane)."""
    pts = []
    for i in range(count):
        t = 2 * math.pi * i / count - math.pi / 2      # start at the bottom
        c, s = math.cos(t), math.sin(t)
        x = cx + a * math.copysign(abs(c) ** (2 / n), c)
        y = cy + b * math.copysign(abs(s) ** (2 / n), s)
        pts.append((x, y))
    if top is None:
        return pts
    out = []
    for i, p in enumerate(pts):
        q = pts[(i + 1) % len(pts)]
        if p[1] <= top:
            out.append(p)
        if (p[1] - top) * (q[1] - top) < 0:
            t = (top - p[1]) / (q[1] - p[1])
            out.append((p[0] + t * (q[0] - p[0]), top))
    return out


def box(half_w, half_h):
    return [(-half_w, -half_h), (half_w, -half_h), (half_w, half_h), (-half_w, half_h)]


# The wig: a flat-bottomed dome. Its underside is 15 below the sprite's centre, so it sits
# on a bar when it starts 15 + half a bar above the bar's centre line (the stages start it
# 25 units above a level bar). The picture is taller than the dome is deep below the
# centre; its bottom rows stay empty.
WIG_W, WIG_H = 132, 50
WIG_HALF_W, WIG_BOTTOM, WIG_TOP = 64, -15, 24


def wig_outline():
    pts = [(-WIG_HALF_W + 4, WIG_BOTTOM), (WIG_HALF_W - 4, WIG_BOTTOM)]
    steps = 10
    for i in range(steps + 1):
        t = math.pi * i / steps                      # right end to left end over the top
        x = WIG_HALF_W * math.cos(t)
        y = WIG_BOTTOM + 4 + (WIG_TOP - WIG_BOTTOM - 4) * math.sin(t) ** 0.85
        pts.append((x, y))
    return Outline(WIG_W, WIG_H, [pts], mass=1.0, friction=0.5)


# Bars: one thickness, three lengths. The 300 bar makes the long walls. The "200" bar is 180
# long: stage 20 pins two of them 200 apart, spinning toward each other, and bars that long
# must pass without touching (every parting of two bodies restarts the catch count). The
# plain bar is 250 long, so that stage 24's decoy, dropping at its left end, lands on it.
BAR_THICKNESS = 18
BAR_LENGTHS = {"game_gimmick": 250, "game_gimmick_200": 180, "game_gimmick_300": 300}


def bar_outline(name):
    length = BAR_LENGTHS[name]
    return Outline(length, BAR_THICKNESS, [box(length / 2, BAR_THICKNESS / 2)], mass=1.0, friction=0.5)


# The ojisan: a big head with a flat (or gently rounded) bald top, where the wig must come
# to rest level, on a torso. The head's top sits HEAD_TOP above the sprite's centre so the
# head stays on screen in the stages that stand him lower.
OJISAN_W, OJISAN_H = 220, 300

# per character: centre y, half width, half height, squareness, flat top height
HEADS = (
    dict(cy=62, a=76, b=72, n=2.6, top=128),     # round face
    dict(cy=58, a=62, b=84, n=2.4, top=130),     # long egg face
    dict(cy=60, a=80, b=68, n=4.0, top=122),     # square jaw
)
TORSO = [(-104, -150), (104, -150), (100, -20), (78, 8), (-78, 8), (-100, -20)]


def head_points(character):
    h = HEADS[character]
    return superellipse(0, h["cy"], h["a"], h["b"], h["n"], 40, top=h["top"])


def ojisan_outline(character):
    return Outline(OJISAN_W, OJISAN_H, [head_points(character), TORSO], mass=200.0, friction=1.0)


def all_outlines():
    """Body name -> outline, for every body the game asks the catalogue for."""
    bodies = {"hair": wig_outline()}
    for c in range(3):
        bodies[f"ojisan_{c:02d}"] = ojisan_outline(c)
    for name in BAR_LENGTHS:
        bodies[name] = bar_outline(name)
    return bodies


def check(outline):
    half_w, half_h = outline.width / 2, outline.height / 2
    for piece in outline.pieces:
        assert is_convex_ccw(piece), "body piece is not convex and counter-clockwise"
        assert all(-half_w <= x <= half_w and -half_h <= y <= half_h for x, y in piece), \
            "body piece leaves its picture"


STROKE_INSET = style.OUTLINE / 2
