"""The three ojisan characters in their ten outfits, each with a normal, a blinking and a
smiling face. Heads and torsos are drawn from the body outlines in shapes.py."""

import math

from . import shapes, style
from .svg import Picture, fmt

# outfit -> (character, outfit drawer name); outfits 0, 2, 5, 9 are character 0,
# 1, 3, 6 character 1 and 4, 7, 8 character 2
OUTFITS = {0: (0, "suit"), 1: (1, "happi"), 2: (0, "tracksuit"), 3: (1, "sailor"), 4: (2, "kimono"),
           5: (0, "chef"), 6: (1, "doctor"), 7: (2, "baseball"), 8: (2, "aloha"), 9: (0, "hero")}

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
    pic.path(f"M{fmt(CX)} {fmt(hy + 28)} q-14 -6 -30 4 q-6 6 -12 2 q8 10 22 6 q14 -4 20 -10 "
             f"q6 6 20 10 q14 4 22 -6 q-6 4 -12 -2 q-16 -10 -30 -4 Z", fill="#2b2326", width=2)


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
    for side in (-1, 1):
        x = CX + side * 28
        pic.path(f"M{fmt(x - side * 14)} {fmt(hy - 20)} L{fmt(x + side * 14)} {fmt(hy - 14)}",
                 stroke="#3b3b3b", width=8)
    _eyes(pic, hy - 2, 28, expression)
    pic.ellipse(CX, hy + 18, 12, 10, "#d98e5c", width=3)
    _mouth(pic, hy + 44, expression, width=16)


FACES = (face_round, face_long, face_square)


# ---- outfits -----------------------------------------------------------------------------

def _torso(pic, fill):
    pts = _svg_points(shapes.TORSO)
    pic.polygon(pts, fill)
    _clip(pic, "torso", pts)
    return pts


def _finish_torso(pic):
    pic.polygon(_svg_points(shapes.TORSO), "none")


def outfit_suit(pic):
    _torso(pic, style.NAVY)
    _clipped(pic, "torso", [
        lambda: pic.polygon([(CX - 34, 140), (CX + 34, 140), (CX, 240)], style.WHITE, width=3),
        lambda: pic.polygon([(CX - 9, 170), (CX + 9, 170), (CX + 14, 250), (CX, 266), (CX - 14, 250)],
                            style.RED, width=3),
        lambda: pic.polygon([(CX - 10, 158), (CX + 10, 158), (CX + 7, 172), (CX - 7, 172)], style.RED, width=3),
        lambda: pic.path(f"M{CX - 34} 140 L{CX - 10} 240 M{CX + 34} 140 L{CX + 10} 240", width=3),
        lambda: pic.circle(CX, 262, 4, "#c9c9d9", width=2),
        lambda: pic.rect(CX + 40, 200, 30, 6, style.WHITE, r=2, width=2),
    ])
    _finish_torso(pic)


def outfit_tracksuit(pic):
    _torso(pic, style.GREEN)
    _clipped(pic, "torso", [
        lambda: pic.path(f"M{CX - 84} 160 L{CX - 96} 300 M{CX + 84} 160 L{CX + 96} 300", stroke=style.WHITE, width=7),
        lambda: pic.rect(CX - 34, 138, 68, 26, "#4ea34c", r=8, width=3),
        lambda: pic.line(CX, 150, CX, 300, width=3),
        lambda: pic.rect(CX - 4, 176, 8, 12, "#d9d9d9", r=2, width=2),
        lambda: pic.text(CX + 48, 220, "2", 26, fill=style.WHITE, width=5),
    ])
    _finish_torso(pic)


def outfit_chef(pic):
    _torso(pic, style.WHITE)
    _clipped(pic, "torso", [
        lambda: pic.path(f"M{CX - 30} 146 L{CX + 16} 300", width=3),
        lambda: [pic.circle(CX + x, y, 4.5, "#d6d2cc", width=2) for x in (-22, 30) for y in (200, 232, 264)],
        lambda: pic.polygon([(CX - 36, 150), (CX + 36, 150), (CX + 12, 182), (CX - 12, 182)], style.RED, width=3),
        lambda: pic.polygon([(CX - 6, 176), (CX + 6, 176), (CX + 16, 204), (CX - 16, 204)], style.RED, width=3),
    ])
    _finish_torso(pic)


def outfit_hero(pic):
    # the cape flares out behind the shoulders
    pic.polygon([(CX - 82, 146), (CX + 82, 146), (CX + 108, 298), (CX - 108, 298)], style.RED)
    pts = _svg_points(shapes.TORSO)
    narrow = [(x * 0.82 + CX * 0.18, y) for x, y in pts]
    pic.polygon(narrow, style.BLUE)
    _clip(pic, "torso", narrow)
    _clipped(pic, "torso", [
        lambda: pic.circle(CX, 222, 34, style.YELLOW, width=4),
        lambda: pic.polygon(_star(CX, 222, 22, 9), style.RED, width=3),
        lambda: pic.rect(CX - 100, 284, 200, 20, style.YELLOW, width=3),
    ])
    pic.polygon(narrow, "none")


def _star(cx, cy, r, ri):
    pts = []
    for i in range(10):
        t = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return pts


def hero_mask(pic):
    hy = head_centre_y(0)
    pic.path(f"M{fmt(CX - 62)} {fmt(hy - 8)} Q{fmt(CX)} {fmt(hy - 22)} {fmt(CX + 62)} {fmt(hy - 8)} "
             f"L{fmt(CX + 56)} {fmt(hy + 14)} Q{fmt(CX)} {fmt(hy + 4)} {fmt(CX - 56)} {fmt(hy + 14)} Z",
             fill=style.RED, width=3)
    for side in (-1, 1):
        pic.ellipse(CX + side * 26, hy + 2, 12, 9, style.SKIN[0], width=2.5)


def outfit_happi(pic):
    _torso(pic, "#3d5aa8")
    _clipped(pic, "torso", [
        lambda: [pic.circle(CX + x, y, 7, "none", stroke="#e4ecff", width=2.5)
                 for x in range(-90, 100, 30) for y in range(170, 300, 30)],
        lambda: pic.polygon([(CX - 40, 140), (CX - 14, 140), (CX + 30, 300), (CX + 4, 300)], style.WHITE, width=3),
        lambda: pic.polygon([(CX + 40, 140), (CX + 14, 140), (CX - 2, 196), (CX + 8, 220)], style.WHITE, width=3),
        lambda: pic.text(CX + 4, 246, "祭", 24, fill=style.RED, stroke=style.WHITE, width=2,
                         extra=f'transform="rotate(-15 {CX + 4} 246)"'),
    ])
    _finish_torso(pic)


def happi_headband(pic):
    hy = head_centre_y(1)
    a = head_half_width(1)
    pic.path(f"M{fmt(CX - a + 4)} {fmt(hy - 28)} Q{fmt(CX)} {fmt(hy - 40)} {fmt(CX + a - 4)} {fmt(hy - 28)} "
             f"L{fmt(CX + a - 2)} {fmt(hy - 16)} Q{fmt(CX)} {fmt(hy - 28)} {fmt(CX - a + 2)} {fmt(hy - 16)} Z",
             fill=style.WHITE, width=3)
    pic.circle(CX, hy - 28, 6, style.RED, stroke="none", width=0)
    pic.path(f"M{fmt(CX + a - 4)} {fmt(hy - 22)} l14 -12 l4 10 Z M{fmt(CX + a - 4)} {fmt(hy - 22)} l16 4 l-6 9 Z",
             fill=style.WHITE, width=3)


def outfit_sailor(pic):
    _torso(pic, style.WHITE)
    _clipped(pic, "torso", [
        lambda: [pic.rect(CX - 110, y, 220, 8, "#7fb4e8", stroke="none", width=0) for y in range(230, 300, 18)],
        lambda: pic.polygon([(CX - 110, 140), (CX + 110, 140), (CX + 110, 200), (CX + 30, 200), (CX, 236),
                             (CX - 30, 200), (CX - 110, 200)], style.NAVY, width=3),
        lambda: pic.path(f"M{CX - 110} 192 L{CX - 34} 192 L{CX} 226 L{CX + 34} 192 L{CX + 110} 192",
                         stroke=style.WHITE, width=3),
        lambda: pic.polygon([(CX - 14, 206), (CX + 14, 206), (CX + 4, 222), (CX + 16, 250), (CX, 242),
                             (CX - 16, 250), (CX - 4, 222)], style.RED, width=3),
    ])
    _finish_torso(pic)


def outfit_doctor(pic):
    _torso(pic, style.WHITE)
    _clipped(pic, "torso", [
        lambda: pic.polygon([(CX - 30, 140), (CX + 30, 140), (CX + 24, 300), (CX - 24, 300)], "#9fd0f0", width=3),
        lambda: pic.path(f"M{CX - 30} 140 L{CX - 6} 230 L{CX - 24} 300 M{CX + 30} 140 L{CX + 6} 230 L{CX + 24} 300",
                         width=3),
        lambda: pic.path(f"M{CX - 40} 150 Q{CX - 46} 230 {CX - 12} 236 Q{CX + 30} 238 {CX + 36} 196",
                         stroke="#555a66", width=4),
        lambda: pic.circle(CX + 36, 192, 7, "#c0c4cc", width=3),
        lambda: pic.rect(CX + 46, 232, 30, 26, style.WHITE, r=3, width=3),
        lambda: pic.line(CX + 54, 224, CX + 54, 240, stroke=style.BLUE, width=4),
        lambda: pic.line(CX + 64, 226, CX + 64, 240, stroke=style.RED, width=4),
    ])
    _finish_torso(pic)


def outfit_kimono(pic):
    _torso(pic, "#4f7a5a")
    _clipped(pic, "torso", [
        lambda: [pic.path(f"M{x} 150 L{x - 12} 300", stroke="#5f8c69", width=4) for x in range(30, 230, 22)],
        lambda: pic.polygon([(CX - 40, 140), (CX - 16, 140), (CX + 54, 300), (CX + 26, 300)], "#e9e3d3", width=3),
        lambda: pic.polygon([(CX + 40, 140), (CX + 16, 140), (CX - 54, 300), (CX - 26, 300)], "#2f4a37", width=3),
        lambda: pic.rect(CX - 110, 262, 220, 22, "#8c6b3f", width=3),
        lambda: pic.path(f"M{CX - 20} 226 Q{CX} 236 {CX + 20} 226", stroke=style.WHITE, width=5),
        lambda: pic.circle(CX, 232, 6, style.WHITE, width=2.5),
    ])
    _finish_torso(pic)


def outfit_baseball(pic):
    _torso(pic, style.WHITE)
    _clipped(pic, "torso", [
        lambda: [pic.line(x, 140, x, 300, stroke="#c8d2ea", width=3) for x in range(16, 220, 18)],
        lambda: pic.path(f"M{CX - 26} 140 L{CX} 176 L{CX + 26} 140", stroke=style.NAVY, width=6),
        lambda: pic.line(CX, 176, CX, 300, stroke=style.NAVY, width=3),
        lambda: pic.text(CX, 222, "ヅラーズ", 24, fill=style.RED, stroke=style.NAVY, width=5),
        lambda: pic.text(CX + 52, 268, "8", 28, fill=style.NAVY, stroke=style.WHITE, width=3),
    ])
    _finish_torso(pic)


def outfit_aloha(pic):
    _torso(pic, "#ef7d52")
    _clipped(pic, "torso", [
        lambda: [_flower(pic, x, y, 10, style.YELLOW) for x, y in
                 ((40, 200), (90, 262), (150, 210), (190, 270), (60, 286), (186, 180), (120, 296))],
        lambda: pic.line(CX, 170, CX, 300, width=3),
        lambda: pic.path(f"M{CX - 40} 140 L{CX} 176 L{CX + 40} 140", fill="#f6a27e", width=3),
    ])
    _finish_torso(pic)
    for i, x in enumerate(range(int(CX) - 56, int(CX) + 60, 16)):
        y = 160 + 18 * (1 - ((x - CX) / 60) ** 2)
        _flower(pic, x, y, 8, (style.PINK, style.WHITE, style.PURPLE)[i % 3])


def _flower(pic, x, y, r, colour):
    for k in range(5):
        t = k * 2 * math.pi / 5
        pic.circle(x + r * 0.7 * math.cos(t), y + r * 0.7 * math.sin(t), r * 0.55, colour, width=2)
    pic.circle(x, y, r * 0.35, style.ORANGE, width=1.5)


OUTFIT_DRAW = {"suit": outfit_suit, "happi": outfit_happi, "tracksuit": outfit_tracksuit,
               "sailor": outfit_sailor, "kimono": outfit_kimono, "chef": outfit_chef,
               "doctor": outfit_doctor, "baseball": outfit_baseball, "aloha": outfit_aloha,
               "hero": outfit_hero}
HEAD_EXTRAS = {"hero": hero_mask, "happi": happi_headband}


def ojisan(outfit, expression):
    character, kind = OUTFITS[outfit]
    pic = Picture(shapes.OJISAN_W, shapes.OJISAN_H)
    OUTFIT_DRAW[kind](pic)
    _head(pic, character)
    FACES[character](pic, expression)
    if kind in HEAD_EXTRAS:
        HEAD_EXTRAS[kind](pic)
        if kind == "hero":
            _eyes(pic, head_centre_y(0) + 2, 26, expression)
    return pic


def pictures():
    return {f"Game/chara_{outfit:02d}_{e:02d}.png": ojisan(outfit, expr)
            for outfit in OUTFITS for e, expr in enumerate(EXPRESSIONS)}
