"""The launcher icon: the first ojisan's smiling face with the wig resting level on his head,
on the title's sky. Drawn big and simple so that it still reads at 48 pixels: the brown wig,
the round face and the black moustache are what a small icon keeps."""

from . import ojisan_art, shapes, stage_art, style
from .svg import Picture
from .widgets import embed, rays

SIZE = 256          # design size of the icon; every rendered size scales it
MARGIN = 8          # room for the frame's outline and its shadow
CORNER = 48


def icon():
    pic = Picture(SIZE, SIZE)
    inner = SIZE - 2 * MARGIN
    pic.rect(MARGIN, MARGIN + 6, inner, inner, "#00000040", r=CORNER, stroke="none", width=0)
    pic.clip("frame", f'<rect x="{MARGIN}" y="{MARGIN}" width="{inner}" height="{inner}" rx="{CORNER}"/>')
    pic.add('<g clip-path="url(#frame)">')
    pic.rect(MARGIN, MARGIN, inner, inner, style.SKY, stroke="none", width=0)
    rays(pic, SIZE / 2, SIZE / 2 + 10, SIZE, 14, 4, style.WHITE, 0.45)
    # The head fills the frame; the torso runs out at its bottom edge.
    scale = 1.12
    left = SIZE / 2 - scale * shapes.OJISAN_W / 2
    top = 46
    embed(pic, ojisan_art.ojisan(0, "smile"), left, top, scale=scale)
    # The wig's underside (WIG_BOTTOM below its centre) on the flat top of the head, sunk by an
    # outline's width so that the two outlines meet rather than leave a gap of sky between them.
    head_top = shapes.OJISAN_H / 2 - shapes.HEADS[0]["top"]
    wig_underside = shapes.WIG_H / 2 - shapes.WIG_BOTTOM
    wig_top = top + scale * (head_top - wig_underside + style.OUTLINE)
    embed(pic, stage_art.wig(), SIZE / 2 - scale * shapes.WIG_W / 2, wig_top, scale=scale)
    pic.add('</g>')
    pic.rect(MARGIN, MARGIN, inner, inner, "none", r=CORNER, width=style.OUTLINE * 1.5)
    return pic
