"""Pictures of stage play: background, HUD, the wig and its decoy, and the bars."""

from . import shapes, style
from .svg import Picture, fmt
from .widgets import button, glyph_map


def background():
    pic = Picture(1, 1)
    pic.rect(0, 0, 1, 1, style.SKY, width=0, stroke="none")
    return pic


def menu_button_small():
    return button(104, 64, "メニュー", 19)


def stage_caption():
    pic = Picture(156, 47)
    pic.text(78, 24, "ステージ", 34)
    return pic


def number_map():
    """The stage number's glyphs: '0'..'9', 26 x 47 each."""
    return glyph_map(26, 47, 38, style.WHITE)


def _wig_shape(pic, outline, fill, light):
    body = outline.to_svg(shapes.inset(outline.pieces[0], shapes.STROKE_INSET))
    pic.polygon(body, fill)
    clip = f'<polygon points="{" ".join(f"{fmt(x)},{fmt(y)}" for x, y in body)}"/>'
    pic.clip("wig", clip)
    parting = (-22, shapes.WIG_TOP)
    strands = []
    for x in range(-70, 80, 11):
        # strands combed away from the parting, down to the underside
        (x0, y0), (x1, y1), (x2, y2) = outline.to_svg(
            [parting, (x * 0.7, shapes.WIG_TOP - 4), (x * 1.05, shapes.WIG_BOTTOM)])
        strands.append(f'<path d="M{fmt(x0 + x * 0.15)} {fmt(y0)} Q{fmt(x1)} {fmt(y1)} {fmt(x2)} {fmt(y2)}" '
                       f'fill="none" stroke="{light}" stroke-width="3" stroke-linecap="round"/>')
    pic.add('<g clip-path="url(#wig)">' + "".join(strands) + '</g>')
    pic.polygon(body, "none")
    (px, py), (qx, qy) = outline.to_svg([parting, (-30, shapes.WIG_BOTTOM + 8)])
    pic.path(f"M{fmt(px)} {fmt(py + 2)} Q{fmt(px - 2)} {fmt((py + qy) / 2)} {fmt(qx)} {fmt(qy)}", width=3)
    # a shine on the crown
    (sx, sy), (ex, ey) = outline.to_svg([(2, shapes.WIG_TOP - 6), (34, shapes.WIG_TOP - 11)])
    pic.path(f"M{fmt(sx)} {fmt(sy)} Q{fmt((sx + ex) / 2)} {fmt(sy - 1)} {fmt(ex)} {fmt(ey)}",
             stroke=style.WHITE, width=4, extra='opacity="0.45"')


def wig():
    outline = shapes.wig_outline()
    pic = Picture(outline.width, outline.height)
    _wig_shape(pic, outline, style.HAIR, style.HAIR_LIGHT)
    return pic


def wig_fake():
    """Same outline as the wig, but blond, with a price tag and a big red cross."""
    outline = shapes.wig_outline()
    pic = Picture(outline.width, outline.height)
    _wig_shape(pic, outline, style.FAKE, style.FAKE_LIGHT)
    (tx, ty), = outline.to_svg([(8, 6)])
    pic.path(f"M{fmt(tx)} {fmt(ty)} l14 4", width=2)
    pic.rect(tx + 12, ty - 4, 36, 20, style.WHITE, r=3, width=3)
    pic.text(tx + 30, ty + 6, "¥98", 13, fill=style.RED, stroke="none", width=0, weight=800)
    (mx, my), = outline.to_svg([(-24, 4)])
    pic.path(f"M{fmt(mx - 12)} {fmt(my - 12)} l24 24 M{fmt(mx + 12)} {fmt(my - 12)} l-24 24",
             stroke=style.RED, width=6)
    return pic


def bar(name):
    outline = shapes.bar_outline(name)
    pic = Picture(outline.width, outline.height)
    w, h = outline.width, outline.height
    s = style.OUTLINE / 2
    pic.rect(s, s, w - 2 * s, h - 2 * s, style.ORANGE, r=6)
    pic.rect(s + 6, s + 3, w - 2 * s - 12, 3, "#ffd79a", r=1.5, stroke="none", width=0)
    for x in range(18, w - 10, 28):
        pic.circle(x, h / 2 + 1, 2.4, "#b8621f", stroke="none", width=0)
    return pic


def pictures():
    out = {
        "Title/bg.png": background(),
        "Game/btn_menu_s.png": menu_button_small(),
        "Game/stage.png": stage_caption(),
        "Game/num_stage.png": number_map(),
        "Game/katsura.png": wig(),
        "Game/katsura_fake.png": wig_fake(),
    }
    for name in shapes.BAR_LENGTHS:
        out[f"Game/{name}.png"] = bar(name)
    return out
