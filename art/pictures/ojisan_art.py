"""The three ojisan characters in their ten outfits, each with a normal, a blinking and a
smiling face. Heads and torsos are drawn from the body outlines in shapes.py."""

import math
from dataclasses import dataclass
from typing import Callable

from . import shapes, style
from .svg import Picture, fmt

# outfit -> (character, outfit drawer name); outfits 0, 2, 5, 9 are character 0,
# 1, 3, 6 character 1 and 4, 7, 8 character 2
OUTFITS = {0: (0, "suit"), 1: (1, "accountant"), 2: (0, "golfer"), 3: (1, "pyjamas"), 4: (2, "personnel_chief"),
           5: (0, "santa"), 6: (1, "astronaut"), 7: (2, "king"), 8: (2, "ninja"), 9: (0, "god")}

EXPRESSIONS = ("normal", "blink", "smile")

FIRST_OUTFIT = (0, 1, 4)      # the outfit that unlocks each character

CX = shapes.OJISAN_W / 2


def _outline():
    return shapes.Outline(shapes.OJISAN_W, shapes.OJISAN_H)


def _svg_points(points):
    return _outline().to_svg(shapes.inset(points, shapes.STROKE_INSET))


def head_centre_y(character):
    return shapes.OJISAN_H / 2 - shapes.HEADS[character]["cy"]


def head_half_width(character):
    return shapes.HEADS[character]["a"]


def _clip(pic, clip_id, points):
    pts = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    pic.clip(clip_id, f'<polygon points="{pts}"/>')


def _clipped(pic, clip_id, parts):
    pic.add(f'<g clip-path="url(#{clip_id})">')
    for part in parts:
        part()
    pic.add('</g>')


# ---- faces -----------------------------------------------------------------------------

def _eyes(pic, y, dx, expression, size=6):
    for side in (-1, 1):
        x = CX + side * dx
        if expression == "normal":
            pic.ellipse(x, y, size * 0.8, size, style.INK, width=0, stroke="none")
            pic.circle(x + 1.5, y - 2, 1.6, style.WHITE, width=0, stroke="none")
        elif expression == "sad":
            pic.ellipse(x, y + 1, size * 0.7, size * 0.8, style.INK, width=0, stroke="none")
            pic.path(f"M{fmt(x - side * 10)} {fmt(y - 14)} L{fmt(x + side * 8)} {fmt(y - 10)}", width=3)
        elif expression == "blink":
            pic.path(f"M{fmt(x - 8)} {fmt(y)} Q{fmt(x)} {fmt(y + 5)} {fmt(x + 8)} {fmt(y)}", width=3.5)
        else:
            pic.path(f"M{fmt(x - 8)} {fmt(y + 3)} Q{fmt(x)} {fmt(y - 7)} {fmt(x + 8)} {fmt(y + 3)}", width=3.5)


def _mouth(pic, y, expression, width=14):
    if expression == "sad":
        pic.path(f"M{fmt(CX - width * 0.6)} {fmt(y + 5)} Q{fmt(CX)} {fmt(y - 4)} {fmt(CX + width * 0.6)} {fmt(y + 5)}",
                 width=3)
    elif expression == "smile":
        pic.path(f"M{fmt(CX - width)} {fmt(y - 3)} Q{fmt(CX)} {fmt(y + 22)} {fmt(CX + width)} {fmt(y - 3)} Z",
                 fill="#b8424a", width=3)
        pic.path(f"M{fmt(CX - width * 0.5)} {fmt(y + 8)} Q{fmt(CX)} {fmt(y + 3)} {fmt(CX + width * 0.5)} {fmt(y + 8)}",
                 stroke="#f08a8a", width=4)
    else:
        pic.path(f"M{fmt(CX - width * 0.6)} {fmt(y)} Q{fmt(CX)} {fmt(y + 7)} {fmt(CX + width * 0.6)} {fmt(y)}", width=3)


def _cheeks(pic, y, dx, expression):
    opacity = "0.75" if expression == "smile" else "0.45"
    for side in (-1, 1):
        pic.ellipse(CX + side * dx, y, 11, 6, style.CHEEK, stroke="none", width=0, extra=f'opacity="{opacity}"')


def _side_tufts(pic, character, colour):
    """What is left of his hair: tufts over the ears, never on top where the wig lands."""
    hy, a = head_centre_y(character), head_half_width(character)
    for side in (-1, 1):
        x = CX + side * (a - 4)
        s = side
        d = (f"M{fmt(x - s * 6)} {fmt(hy - 30)} q{fmt(s * 14)} -4 {fmt(s * 12)} 10 "
             f"q{fmt(s * 10)} 2 {fmt(s * 6)} 14 q{fmt(s * 8)} 4 {fmt(s * 2)} 14 "
             f"q{fmt(-s * 6)} 6 {fmt(-s * 12)} 2 Z")
        pic.path(d, fill=colour, width=3)


def _ears(pic, character, skin):
    hy, a = head_centre_y(character), head_half_width(character)
    for side in (-1, 1):
        pic.ellipse(CX + side * (a - 2), hy + 6, 10, 14, skin, width=3)


def _head(pic, character):
    skin = style.SKIN[character]
    _ears(pic, character, skin)
    pic.polygon(_svg_points(shapes.head_points(character)), skin)
    # a shine on the bald top: where the wig belongs
    top = shapes.OJISAN_H / 2 - shapes.HEADS[character]["top"]
    pic.path(f"M{fmt(CX - 30)} {fmt(top + 16)} Q{fmt(CX - 18)} {fmt(top + 8)} {fmt(CX - 2)} {fmt(top + 9)}",
             stroke=style.WHITE, width=5, extra='opacity="0.7"')


def face_round(pic, expression):
    """Character 0: round face, grey tufts, big black moustache."""
    hy = head_centre_y(0)
    _side_tufts(pic, 0, style.GREY)
    pic.path(f"M{fmt(CX - 36)} {fmt(hy - 14)} q10 -6 20 0 M{fmt(CX + 16)} {fmt(hy - 14)} q10 -6 20 0", width=4)
    _eyes(pic, hy + 2, 26, expression)
    _cheeks(pic, hy + 22, 44, expression)
    pic.ellipse(CX, hy + 18, 10, 8, "#f0b488", width=3)
    _mouth(pic, hy + 44, expression)
    _moustache(pic, "#2b2326")


def _moustache(pic, colour):
    hy = head_centre_y(0)
    pic.path(f"M{fmt(CX)} {fmt(hy + 28)} q-14 -6 -30 4 q-6 6 -12 2 q8 10 22 6 q14 -4 20 -10 "
             f"q6 6 20 10 q14 4 22 -6 q-6 4 -12 -2 q-16 -10 -30 -4 Z", fill=colour, width=2)


def face_long(pic, expression):
    """Character 1: long egg face, round glasses, brown wisps, a small goatee."""
    hy = head_centre_y(1)
    _side_tufts(pic, 1, "#8a5a3a")
    _eyes(pic, hy - 2, 24, expression, size=5)
    for side in (-1, 1):
        pic.circle(CX + side * 24, hy - 2, 16, "#ffffff", width=3.5, extra='fill-opacity="0.25"')
    pic.line(CX - 8, hy - 4, CX + 8, hy - 4, width=3)
    _cheeks(pic, hy + 22, 36, expression)
    pic.path(f"M{fmt(CX - 2)} {fmt(hy + 4)} q-8 16 2 20", width=3)
    _mouth(pic, hy + 40, expression, width=12)
    pic.path(f"M{fmt(CX - 9)} {fmt(hy + 62)} q9 16 18 0 Z", fill="#6b4430", width=2.5)


def face_square(pic, expression):
    """Character 2: square jaw, thick brows, white sideburns and a chin beard."""
    hy = head_centre_y(2)
    hb = hy + shapes.HEADS[2]["b"]
    _side_tufts(pic, 2, style.WHITE)
    pic.path(f"M{fmt(CX - 66)} {fmt(hy + 6)} Q{fmt(CX - 60)} {fmt(hb + 4)} {fmt(CX)} {fmt(hb + 2)} "
             f"Q{fmt(CX + 60)} {fmt(hb + 4)} {fmt(CX + 66)} {fmt(hy + 6)} Q{fmt(CX + 50)} {fmt(hy + 52)} "
             f"{fmt(CX + 20)} {fmt(hy + 40)} Q{fmt(CX)} {fmt(hy + 34)} {fmt(CX - 20)} {fmt(hy + 40)} "
             f"Q{fmt(CX - 50)} {fmt(hy + 52)} {fmt(CX - 66)} {fmt(hy + 6)} Z", fill=style.WHITE, width=3)
    _brows_square(pic)
    _eyes(pic, hy - 2, 28, expression)
    pic.ellipse(CX, hy + 18, 12, 10, "#d98e5c", width=3)
    _mouth(pic, hy + 44, expression, width=16)


def _brows_square(pic):
    hy = head_centre_y(2)
    for side in (-1, 1):
        x = CX + side * 28
        pic.path(f"M{fmt(x - side * 14)} {fmt(hy - 20)} L{fmt(x + side * 14)} {fmt(hy - 14)}",
                 stroke="#3b3b3b", width=8)


FACES = (face_round, face_long, face_square)


# ---- outfits -----------------------------------------------------------------------------
# Each outfit is drawn from its profile so a player who reads it knows the picture: the body
# under the head, and what goes over the face (a visor, a mask, a beard, a slipping crown).
# Nothing is drawn over the flat top of the head, where the wig lands.

@dataclass(frozen=True)
class Costume:
    body: Callable                  # drawn first: the torso and whatever stands behind the head
    over_face: Callable = None      # drawn last, given the expression


def _torso(pic, fill):
    pts = _svg_points(shapes.TORSO)
    pic.polygon(pts, fill)
    _clip(pic, "torso", pts)
    return pts


def _finish_torso(pic):
    pic.polygon(_svg_points(shapes.TORSO), "none")


def _head_clip(pic, character, clip_id="head"):
    _clip(pic, clip_id, _outline().to_svg(shapes.head_points(character)))


def _vest_points(neck_depth):
    """A sleeveless V-neck: the shirt shows at the shoulders and in the V."""
    return [(CX - 74, 142), (CX - 30, 142), (CX, neck_depth), (CX + 30, 142), (CX + 74, 142),
            (CX + 86, 178), (CX + 88, 300), (CX - 88, 300), (CX - 86, 178)]


def _collar(pic, fill, spread=26, depth=18):
    for side in (-1, 1):
        pic.polygon([(CX + side * 4, 142), (CX + side * spread, 140), (CX + side * (spread - 6), 142 + depth)],
                    fill, width=3)


def _tie(pic, fill, top, bottom, half_width=9):
    pic.polygon([(CX - half_width, top + 12), (CX + half_width, top + 12), (CX + half_width + 5, bottom - 16),
                 (CX, bottom), (CX - half_width - 5, bottom - 16)], fill, width=3)
    pic.polygon([(CX - 10, top), (CX + 10, top), (CX + 7, top + 14), (CX - 7, top + 14)], fill, width=3)


def _badge(pic, x, y, w, h, word, band=style.BLUE):
    pic.rect(x, y, w, h, style.WHITE, r=3, width=2.5)
    pic.rect(x + 1.5, y + 1.5, w - 3, 7, band, stroke="none", width=0)
    pic.text(x + w / 2, y + h / 2 + 3, word, min(12, (w - 6) / len(word)), fill=style.INK, stroke="none", width=0)


def _star(cx, cy, r, ri, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        t = turn + i * math.pi / points
        rr = r if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return pts


FUR = "#fffdf7"          # Santa's trim, the king's ermine, white beards


def _fluffy(points, bulge, closed=True):
    """An outline through the points whose every edge bows outwards in a small arc: fur,
    beards and clouds. Points go clockwise on screen."""
    d = f"M{fmt(points[0][0])} {fmt(points[0][1])}"
    for x, y in points[1:] + (points[:1] if closed else []):
        d += f" A{fmt(bulge)} {fmt(bulge)} 0 0 1 {fmt(x)} {fmt(y)}"
    return d + (" Z" if closed else "")


# 0: sales section chief, waxes his head: the navy suit, red tie and a sales name badge.
def suit(pic):
    _torso(pic, style.NAVY)
    _clipped(pic, "torso", [
        lambda: pic.polygon([(CX - 34, 140), (CX + 34, 140), (CX, 240)], style.WHITE, width=3),
        lambda: _tie(pic, style.RED, 158, 266),
        lambda: pic.path(f"M{CX - 34} 140 L{CX - 10} 240 M{CX + 34} 140 L{CX + 10} 240", width=3),
        lambda: pic.circle(CX, 262, 4, "#c9c9d9", width=2),
        lambda: pic.rect(CX + 40, 200, 30, 6, style.WHITE, r=2, width=2),
        lambda: _badge(pic, CX - 82, 194, 38, 26, "営業"),
    ])
    _finish_torso(pic)


# 1: accounting clerk who feels every draught: shirt, tie and knit vest, an abacus, a muffler
# blown sideways.
def accountant(pic):
    _torso(pic, style.WHITE)
    vest = _vest_points(214)
    _clip(pic, "vest", vest)
    _clipped(pic, "torso", [
        lambda: _tie(pic, style.NAVY, 150, 236, half_width=7),
        lambda: pic.polygon(vest, "#b49a72", width=3),
        lambda: _clipped(pic, "vest", [
            lambda: [pic.line(x, 284, x, 300, stroke="#9a7f58", width=3) for x in range(int(CX) - 84, int(CX) + 90, 8)],
            lambda: pic.line(CX - 90, 284, CX + 90, 284, width=3),
        ]),
        lambda: [pic.circle(CX, y, 3.5, "#e9dcc4", width=2) for y in (226, 250, 272)],
        lambda: _collar(pic, style.WHITE, spread=24, depth=16),
        lambda: _abacus(pic, CX - 74, 232, 148, 44),
        lambda: _muffler(pic),
    ])
    _finish_torso(pic)


def _muffler(pic):
    """Wound round his neck, one end streaming out sideways in the draught."""
    red, stripe = style.RED, style.WHITE
    pic.path(f"M{CX - 80} 144 Q{CX} 176 {CX + 80} 144 L{CX + 84} 168 Q{CX} 204 {CX - 84} 168 Z", fill=red, width=3)
    for x in (-62, -40, 40, 62):
        pic.line(CX + x, 160 + abs(x) * -0.2 + 4, CX + x, 180 + abs(x) * -0.2, stroke=stripe, width=4)
    tail = (f"M{CX + 30} 180 C{CX + 50} 176 {CX + 64} 196 {CX + 78} 190 C{CX + 86} 187 {CX + 90} 182 {CX + 96} 182 "
            f"L{CX + 96} 206 C{CX + 90} 206 {CX + 88} 212 {CX + 78} 216 C{CX + 60} 224 {CX + 46} 206 {CX + 26} 206 Z")
    pic.path(tail, fill=red, width=3)
    for x, y in ((CX + 52, 190), (CX + 70, 200)):
        pic.path(f"M{x} {y - 6} l-4 24", stroke=stripe, width=5)
    for k in range(5):
        pic.line(CX + 97, 185 + 5 * k, CX + 106, 184 + 5 * k, stroke=red, width=2.5)
    pic.path(f"M{CX + 14} 170 q20 4 24 22 q-4 16 -24 22 Z", fill=red, width=3)


def _abacus(pic, x, y, w, h):
    pic.rect(x, y, w, h, "#8c5a34", r=5, width=3)
    pic.rect(x + 6, y + 5, w - 12, h - 10, "#f3e4c6", r=2, width=2)
    rods = range(int(x) + 14, int(x + w) - 8, 15)
    for rx in rods:
        pic.line(rx, y + 5, rx, y + h - 5, stroke="#8c5a34", width=2)
    pic.line(x + 6, y + 15, x + w - 6, y + 15, stroke="#8c5a34", width=3)
    for i, rx in enumerate(rods):
        pic.ellipse(rx, y + 10, 6, 3.5, "#5a3a22", width=1.5)
        for k in range(2):
            pic.ellipse(rx, y + 22 + 7 * k + (i % 3 == 1) * 4, 6, 3.5, "#5a3a22", width=1.5)


# 2: golfer whose head outshines the ball: polo shirt, argyle vest, an open-topped visor.
def golfer(pic):
    _torso(pic, style.PINK)
    vest = _vest_points(206)
    _clip(pic, "vest", vest)
    _clipped(pic, "torso", [
        lambda: pic.polygon(vest, style.NAVY, width=3),
        lambda: _clipped(pic, "vest", [lambda: _argyle(pic, CX - 90, 142, 180, 160)]),
        lambda: pic.polygon(vest, "none", width=3),
        lambda: pic.rect(CX - 6, 142, 12, 40, style.PINK, width=2.5),
        lambda: [pic.circle(CX, y, 2.5, style.WHITE, width=1.5) for y in (156, 170)],
        lambda: _collar(pic, style.WHITE, spread=34, depth=22),
    ])
    _finish_torso(pic)


def _argyle(pic, x, y, w, h):
    dw, dh = 36, 46
    for row in range(int(h / dh * 2) + 2):
        for col in range(int(w / dw) + 2):
            cx = x + col * dw + (row % 2) * dw / 2
            cy = y + row * dh / 2
            colour = (style.GREEN, style.YELLOW)[(col + row // 2) % 2] if row % 2 == 0 else "#4ea3c9"
            pic.polygon([(cx, cy - dh / 2), (cx + dw / 2, cy), (cx, cy + dh / 2), (cx - dw / 2, cy)],
                        colour, stroke="none", width=0)
    for k in range(-6, 8):
        x0 = x + k * dw
        pic.path(f"M{fmt(x0)} {y} l{fmt(w * dw / dh)} {w} M{fmt(x0 + w)} {y} l{fmt(-w * dw / dh)} {w}",
                 stroke=style.WHITE, width=1.5, extra='stroke-dasharray="4 4"')


def golf_visor(pic, expression):
    top = shapes.OJISAN_H / 2 - shapes.HEADS[0]["top"]
    _head_clip(pic, 0)
    band_top, band_bottom = top + 22, top + 34
    _clipped(pic, "head", [
        lambda: pic.rect(CX - 90, band_top, 180, band_bottom - band_top, style.WHITE, width=3),
    ])
    pic.path(f"M{fmt(CX - 62)} {fmt(band_bottom - 2)} Q{fmt(CX)} {fmt(band_bottom + 26)} {fmt(CX + 62)} "
             f"{fmt(band_bottom - 2)} Q{fmt(CX)} {fmt(band_bottom + 8)} {fmt(CX - 62)} {fmt(band_bottom - 2)} Z",
             fill=style.GREEN, width=3)
    # a pin flag on its front
    pic.line(CX - 4, band_bottom - 1, CX - 4, band_top + 1, width=2)
    pic.polygon([(CX - 4, band_top + 1), (CX + 9, band_top + 4), (CX - 4, band_top + 7)], style.RED, width=1.5)


# 3: in bed by nine, dreams of hair: striped pyjamas, his pillow, a sleep mask up on his brow.
def pyjamas(pic):
    _torso(pic, "#b7d6f4")
    _clipped(pic, "torso", [
        lambda: [pic.rect(x, 140, 7, 160, "#8dbbe8", stroke="none", width=0) for x in range(4, 220, 20)],
        lambda: pic.line(CX + 4, 150, CX + 4, 300, stroke=style.NAVY, width=3),
        lambda: [pic.circle(CX + 12, y, 4, style.WHITE, width=2) for y in (192, 224)],
        lambda: pic.rect(CX - 74, 196, 34, 30, "none", r=3, stroke=style.NAVY, width=3),
        lambda: [pic.polygon([(CX + side * 4, 142), (CX + side * 46, 142), (CX + side * 40, 162),
                              (CX + side * 18, 190)], style.NAVY, width=3) for side in (-1, 1)],
        lambda: _pillow(pic),
    ])
    _finish_torso(pic)


def _pillow(pic):
    """Hugged a little aslant; clean, for no hair ever falls on it."""
    pic.add(f'<g transform="rotate(-6 {CX} 262)">')
    pic.rect(CX - 72, 232, 144, 62, style.WHITE, r=26, width=3.5)
    pic.rect(CX - 62, 241, 124, 44, "none", r=18, stroke="#c9d6e6", width=2, extra='stroke-dasharray="5 4"')
    pic.add('</g>')


def sleep_mask(pic, expression):
    hy = head_centre_y(1)
    _head_clip(pic, 1)
    _clipped(pic, "head", [lambda: pic.path(
        f"M{fmt(CX - 80)} {fmt(hy - 50)} Q{fmt(CX)} {fmt(hy - 64)} {fmt(CX + 80)} {fmt(hy - 50)} "
        f"L{fmt(CX + 80)} {fmt(hy - 42)} Q{fmt(CX)} {fmt(hy - 56)} {fmt(CX - 80)} {fmt(hy - 42)} Z",
        fill="#d97a90", width=2.5)])
    outline = [(CX - 46, hy - 58), (CX, hy - 66), (CX + 46, hy - 58), (CX + 52, hy - 28), (CX + 22, hy - 30),
               (CX + 4, hy - 32), (CX, hy - 38), (CX - 4, hy - 32), (CX - 22, hy - 30), (CX - 52, hy - 28)]
    d = f"M{fmt(outline[0][0])} {fmt(outline[0][1])}"
    for k in range(1, len(outline), 2):
        (cx, cy), (x, y) = outline[k], outline[(k + 1) % len(outline)]
        d += f" Q{fmt(cx)} {fmt(cy)} {fmt(x)} {fmt(y)}"
    pic.path(d + " Z",
             fill=style.PINK, width=3)
    for side in (-1, 1):
        x, y = CX + side * 22, hy - 46
        pic.path(f"M{fmt(x - 11)} {fmt(y)} Q{fmt(x)} {fmt(y + 8)} {fmt(x + 11)} {fmt(y)}", width=2.5)
        for k in (-1, 0, 1):
            pic.line(x + k * 6, y + 4 - abs(k), x + k * 8, y + 9 - abs(k), width=2)


# 4: head of personnel, proud of his young photo: a grey three-piece suit and a staff card
# with the picture of him with a full head of hair.
def personnel_chief(pic):
    _torso(pic, "#6d7180")
    _clipped(pic, "torso", [
        lambda: pic.polygon([(CX - 40, 140), (CX + 40, 140), (CX + 26, 250), (CX - 26, 250)], "#474a56", width=3),
        lambda: pic.polygon([(CX - 24, 140), (CX + 24, 140), (CX, 208)], style.WHITE, width=3),
        lambda: _tie(pic, "#a33a4a", 152, 226, half_width=8),
        lambda: [pic.circle(CX, y, 3, "#c9c9d9", width=1.5) for y in (222, 238)],
        lambda: pic.path(f"M{CX - 40} 140 L{CX - 26} 250 M{CX + 40} 140 L{CX + 26} 250", width=3),
        lambda: pic.line(CX - 30, 192, CX - 10, 192, stroke=style.YELLOW, width=4),
        lambda: _staff_card(pic, CX + 40, 178),
    ])
    _finish_torso(pic)


def _staff_card(pic, x, y):
    w, h = 50, 70
    pic.rect(x, y, w, h, style.WHITE, r=4, width=2.5)
    pic.rect(x + 1.5, y + 1.5, w - 3, 14, style.BLUE, stroke="none", width=0)
    pic.text(x + w / 2, y + 9, "人事部", 12, fill=style.WHITE, stroke="none", width=0)
    pic.rect(x + 9, y + 22, 32, 40, "#cfeaf6", width=2)
    # young, with a head of hair
    pic.ellipse(x + 25, y + 46, 8, 10, style.SKIN[2], width=1.5)
    for dx, dy in ((-9, -6), (-6, -12), (0, -14), (6, -12), (9, -6)):
        pic.circle(x + 25 + dx, y + 44 + dy, 6, style.BROWN, stroke="none", width=0)
    pic.path(f"M{fmt(x + 12)} {fmt(y + 62)} q13 -10 26 0", fill=style.NAVY, width=1.5)


# 5: delivers presents by reindeer: Santa's red suit, white fur, black belt and a white beard.
def santa(pic):
    _torso(pic, style.RED)
    _clipped(pic, "torso", [
        lambda: pic.rect(CX - 100, 250, 200, 22, "#2b2326", width=3),
        lambda: pic.rect(CX - 22, 244, 44, 34, style.YELLOW, r=4, width=3),
        lambda: pic.rect(CX - 10, 253, 20, 16, "#2b2326", r=2, stroke="none", width=0),
        lambda: pic.path(_fluffy([(CX - 16, 144), (CX + 16, 144), (CX + 17, 180), (CX + 15, 214), (CX + 17, 246),
                                  (CX - 17, 246), (CX - 15, 214), (CX - 17, 180)], 14), fill=FUR, width=3),
        lambda: pic.path(_fluffy([(x, 282) for x in range(-4, 230, 22)] + [(226, 310), (-6, 310)], 13),
                         fill=FUR, width=3),
    ])
    _finish_torso(pic)


def _beard(pic, character, bottom, fill, bumps=7):
    """A full white beard from ear to ear round the chin; the mouth goes on top of it."""
    hy, a = head_centre_y(character), head_half_width(character)
    outer = []
    for i in range(bumps + 1):
        t = math.pi * i / bumps
        outer.append((CX + (a - 8) * math.cos(t), hy + 6 + (bottom - hy - 6) * math.sin(t) ** 1.3))
    # the inner edge runs under the cheeks and the nose
    d = _fluffy(outer, 20, closed=False)
    d += (f" Q{fmt(CX - 40)} {fmt(hy + 36)} {fmt(CX)} {fmt(hy + 26)}"
          f" Q{fmt(CX + 40)} {fmt(hy + 36)} {fmt(outer[0][0])} {fmt(outer[0][1])} Z")
    pic.path(d, fill=fill, width=3)


def santa_beard(pic, expression):
    hy = head_centre_y(0)
    _beard(pic, 0, hy + 100, FUR)
    _moustache(pic, FUR)
    _mouth(pic, hy + 44, expression)


# 6: astronaut in training: a white space suit with its helmet ring, a chest pack with hoses,
# a mission patch and a beginner's mark.
def astronaut(pic):
    _torso(pic, "#eef1f5")
    _clipped(pic, "torso", [
        lambda: [pic.line(x, 150, x + side * 8, 300, stroke="#d3d9e2", width=3)
                 for x, side in ((CX - 56, -1), (CX + 56, 1))],
        lambda: pic.rect(CX - 110, 272, 220, 14, "#b8c0cc", width=3),
        lambda: pic.path(f"M{CX - 38} 226 C{CX - 70} 236 {CX - 60} 262 {CX - 86} 268", stroke="#4a6fb0", width=7),
        lambda: pic.path(f"M{CX + 38} 226 C{CX + 70} 236 {CX + 60} 262 {CX + 86} 268", stroke=style.RED, width=7),
        lambda: pic.rect(CX - 38, 194, 76, 46, "#c7ced8", r=6, width=3),
        lambda: pic.rect(CX - 30, 201, 30, 14, "#3a4a66", r=2, width=2),
        lambda: [pic.circle(CX + x, y, 4.5, c, width=2) for x, y, c in
                 ((12, 208, style.RED), (26, 208, style.YELLOW), (-22, 228, style.GREEN), (-8, 228, style.BLUE),
                  (18, 228, style.WHITE))],
        lambda: _mission_patch(pic, CX - 70, 196),
        lambda: _beginner_mark(pic, CX + 70, 196),
        lambda: pic.ellipse(CX, 146, 76, 18, "#b8c0cc", width=3.5),
        lambda: pic.ellipse(CX, 142, 64, 10, "#8d96a4", width=2.5),
    ])
    _finish_torso(pic)


def _mission_patch(pic, x, y):
    pic.circle(x, y, 17, style.NAVY, width=2.5)
    pic.circle(x + 5, y + 5, 6, "#cfd6e0", width=1.5)
    pic.polygon(_star(x - 6, y - 5, 6, 2.5), style.YELLOW, width=1)
    pic.path(f"M{fmt(x - 13)} {fmt(y + 8)} Q{fmt(x)} {fmt(y - 14)} {fmt(x + 13)} {fmt(y - 4)}", stroke=style.RED,
             width=2)


def _beginner_mark(pic, x, y):
    """The green and yellow chevron that new drivers wear: here, new to space."""
    pic.polygon([(x - 14, y - 16), (x, y - 8), (x, y + 18), (x - 14, y + 10)], style.YELLOW, width=2.5)
    pic.polygon([(x, y - 8), (x + 14, y - 16), (x + 14, y + 10), (x, y + 18)], "#2fa35a", width=2.5)


def _ermine_spots(pic, points):
    for x, y in points:
        pic.path(f"M{fmt(x)} {fmt(y)} q-3 6 0 10 q3 -4 0 -10 Z", fill="#2b2326", stroke="#2b2326", width=1.5)


# 7: king of a bald kingdom whose crown will not stay on: a red robe with an ermine collar,
# a gold chain, and the crown sliding off the side of his head.
def king(pic):
    _torso(pic, "#c23246")
    _clipped(pic, "torso", [
        lambda: pic.rect(CX - 18, 150, 36, 160, FUR, width=3),
        lambda: _ermine_spots(pic, [(CX - 6, 206), (CX + 6, 244), (CX - 4, 280)]),
        lambda: pic.path(f"M0 140 H220 V178 Q{CX + 60} 206 {CX} 196 Q{CX - 60} 206 0 178 Z", fill=FUR, width=3),
        lambda: _ermine_spots(pic, [(CX - 84, 172), (CX - 52, 184), (CX + 52, 184), (CX + 84, 172), (CX - 20, 182),
                                    (CX + 24, 182)]),
        lambda: [pic.circle(CX + 58 * math.sin(t), 190 + 40 * math.cos(t), 4, style.YELLOW, width=2)
                 for t in [k * math.pi / 12 - math.pi / 2 for k in range(1, 12)]],
        lambda: pic.circle(CX, 236, 15, style.YELLOW, width=3),
        lambda: pic.circle(CX, 236, 6, style.RED, width=2),
    ])
    _finish_torso(pic)


def slipping_crown(pic, expression):
    hy, a = head_centre_y(2), head_half_width(2)
    x, y = CX + a - 14, hy - 30
    pic.add(f'<g transform="rotate(50 {fmt(x)} {fmt(y)})">')
    w, h = 58, 40
    pic.polygon([(x - w / 2, y + h / 2), (x - w / 2, y - h / 2), (x - w / 4, y - 2), (x, y - h / 2 - 6),
                 (x + w / 4, y - 2), (x + w / 2, y - h / 2), (x + w / 2, y + h / 2)], style.YELLOW, width=3.5)
    pic.rect(x - w / 2, y + h / 2 - 12, w, 12, "#e0a92a", width=3)
    for jx, colour in ((-16, style.BLUE), (0, style.RED), (16, style.GREEN)):
        pic.circle(x + jx, y + h / 2 - 6, 3.5, colour, width=1.5)
    for px, py in ((x - w / 2, y - h / 2), (x, y - h / 2 - 6), (x + w / 2, y - h / 2)):
        pic.circle(px, py, 4, style.WHITE, width=2)
    pic.add('</g>')


# 8: ninja of the Shiny school who reflects the moon: a dark hood and mask with his bald top
# left out to shine, a mail shirt under the crossed jacket, a shuriken in his sash.
NINJA = "#30344a"


def ninja(pic):
    _torso(pic, NINJA)
    v = [(CX - 40, 142), (CX + 40, 142), (CX, 230)]
    _clip(pic, "mail", v)
    _clipped(pic, "torso", [
        lambda: pic.polygon(v, "#8a8f9e", width=3),
        lambda: _clipped(pic, "mail", [lambda: [
            pic.path(f"M{x} 140 l60 100 M{x + 60} 140 l-60 100", stroke="#5d6272", width=2)
            for x in range(int(CX) - 100, int(CX) + 60, 10)]]),
        lambda: pic.polygon([(CX - 40, 142), (CX - 24, 142), (CX + 32, 262), (CX + 12, 262)], "#4b5170", width=3),
        lambda: pic.polygon([(CX + 40, 142), (CX + 24, 142), (CX - 32, 262), (CX - 12, 262)], "#4b5170", width=3),
        lambda: pic.rect(CX - 110, 250, 220, 24, style.PURPLE, width=3),
        lambda: pic.polygon(_star(CX + 52, 256, 15, 5, points=4, turn=0.3), "#c0c4cc", width=2.5),
        lambda: pic.circle(CX + 52, 256, 3, NINJA, stroke="none", width=0),
    ])
    _finish_torso(pic)


def ninja_hood(pic, expression):
    character = 2
    h = shapes.HEADS[character]
    hy = head_centre_y(character)
    hood = _outline().to_svg(shapes.superellipse(0, h["cy"] - 4, h["a"] + 10, h["b"] + 8, h["n"], 40,
                                                 top=h["top"] - 16))
    # the knot at the back of the hood, its ends flying
    pic.path(f"M{fmt(CX + 76)} {fmt(hy - 12)} l26 -22 l4 14 Z M{fmt(CX + 76)} {fmt(hy - 8)} l28 6 l-8 12 Z",
             fill=NINJA, width=3)
    pic.polygon(hood, NINJA)
    # his bald top out in the open, and the slit the eyes look through
    cap_line = hy - 34
    _head_clip(pic, character)
    _clip(pic, "cap", [(0, 0), (shapes.OJISAN_W, 0), (shapes.OJISAN_W, cap_line), (0, cap_line)])
    _clipped(pic, "cap", [lambda: _head(pic, character)])
    pic.path(f"M{fmt(CX - 74)} {fmt(cap_line + 4)} Q{fmt(CX)} {fmt(cap_line - 8)} {fmt(CX + 74)} {fmt(cap_line + 4)}",
             width=3.5)
    pic.rect(CX - 62, hy - 24, 124, 36, style.SKIN[character], r=16, width=3.5)
    _brows_square(pic)
    _eyes(pic, hy - 2, 28, expression)
    # the moonlight he reflects
    top = shapes.OJISAN_H / 2 - h["top"]
    for sx, sy, r in ((CX + 30, top + 12, 9), (CX + 48, top + 26, 5)):
        pic.polygon(_star(sx, sy, r, r * 0.3, points=4, turn=0), style.YELLOW, stroke="none", width=0)


# 9: the god of the top of the head, shining on a bright future: a halo behind him, a white
# robe with a gold cord, a long white beard and brows, standing on a cloud.
def god(pic):
    hy = head_centre_y(0)
    # rays only where they end inside the picture, and a halo just inside its top edge
    ray = 108
    for i in range(16):
        t = i * math.pi / 8
        if hy + ray * math.sin(t) < 0:
            continue
        pic.polygon([(CX, hy), (CX + ray * math.cos(t - 0.1), hy + ray * math.sin(t - 0.1)),
                     (CX + ray * math.cos(t + 0.1), hy + ray * math.sin(t + 0.1))],
                    style.YELLOW, stroke="none", width=0, extra='opacity="0.55"')
    pic.circle(CX, hy, hy - 4, "#fff3b0", stroke=style.YELLOW, width=6)
    _torso(pic, "#fbfaf5")
    _clipped(pic, "torso", [
        lambda: pic.path(f"M{CX - 40} 140 L{CX + 30} 252 M{CX + 40} 140 L{CX + 8} 196", stroke="#d9cfae", width=5),
        lambda: pic.path(f"M{CX - 40} 140 L{CX + 30} 252 M{CX + 40} 140 L{CX + 8} 196", width=2.5),
        lambda: pic.rect(CX - 110, 238, 220, 12, "#e8b83a", width=3),
        lambda: pic.path(f"M{CX + 44} 248 q-6 20 -2 34 M{CX + 52} 248 q4 20 10 30", stroke="#e8b83a", width=5),
        lambda: pic.path(_fluffy([(x, 274 + 6 * ((x // 26) % 2)) for x in range(-6, 236, 26)] +
                                 [(230, 310), (-10, 310)], 15), fill="#ffffff", width=3),
        lambda: [pic.path(f"M{x} 290 q10 -8 20 0", stroke="#bfe3f2", width=3) for x in (30, 96, 160)],
    ])
    _finish_torso(pic)


def god_beard(pic, expression):
    hy = head_centre_y(0)
    _beard(pic, 0, hy + 150, "#ffffff", bumps=8)
    _moustache(pic, "#ffffff")
    _mouth(pic, hy + 44, expression)
    for side in (-1, 1):
        d = (f"M{fmt(CX + side * 14)} {fmt(hy - 16)} q{fmt(side * 14)} -10 {fmt(side * 30)} 2 "
             f"q{fmt(side * 6)} 4 {fmt(side * 10)} 10")
        pic.path(d, width=10)
        pic.path(d, stroke=style.WHITE, width=5)


COSTUMES = {"suit": Costume(suit), "accountant": Costume(accountant), "golfer": Costume(golfer, golf_visor),
            "pyjamas": Costume(pyjamas, sleep_mask), "personnel_chief": Costume(personnel_chief),
            "santa": Costume(santa, santa_beard), "astronaut": Costume(astronaut),
            "king": Costume(king, slipping_crown), "ninja": Costume(ninja, ninja_hood),
            "god": Costume(god, god_beard)}


def ojisan(outfit, expression):
    character, kind = OUTFITS[outfit]
    costume = COSTUMES[kind]
    pic = Picture(shapes.OJISAN_W, shapes.OJISAN_H)
    costume.body(pic)
    _head(pic, character)
    FACES[character](pic, expression)
    if costume.over_face:
        costume.over_face(pic, expression)
    return pic


def pictures():
    return {f"Game/chara_{outfit:02d}_{e:02d}.png": ojisan(outfit, expr)
            for outfit in OUTFITS for e, expr in enumerate(EXPRESSIONS)}
