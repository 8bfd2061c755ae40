"""The shared building blocks of the menus: one button style, one panel style, arrows and
the glyph maps, so every screen looks drawn by the same hand."""

import math

from . import style
from .svg import CENTRE_ABOVE_BASELINE, Picture, fmt

# button colour -> the darker lip under it
SHADES = {style.ORANGE: "#d9792a", style.BLUE: "#2f78b8", style.GREEN: "#46964a",
          style.PINK: "#d97a90", style.GREY: "#8d8890", style.RED: "#b83a34"}


def button(width, height, label, size, fill=style.ORANGE, icon=None):
    """A rounded, outlined slab with a darker lip below and a soft shine on top. `icon`
    draws into the picture before the label (it returns how far to shift the label)."""
    pic = Picture(width, height)
    w = style.OUTLINE / 2
    r = min(height * 0.3, 26)
    pic.rect(w, w + 5, width - 2 * w, height - 2 * w - 5, SHADES[fill], r=r)
    pic.rect(w, w, width - 2 * w, height - 2 * w - 6, fill, r=r)
    pic.rect(w + 10, w + 5, width - 2 * w - 20, (height - 2 * w - 6) * 0.28, style.WHITE, r=6,
             stroke="none", width=0, extra='opacity="0.35"')
    shift = icon(pic) if icon else 0
    pic.text(width / 2 + shift, (height - 6) / 2 + 1, label, size)
    return pic


def panel(pic, x, y, width, height, fill=style.CREAM, band=None, band_height=0, r=28):
    """A rounded card with the game's outline; an optional coloured band along its top."""
    s = style.OUTLINE / 2
    pic.rect(x + s, y + s + 6, width - 2 * s, height - 2 * s - 6, "#00000033", r=r, stroke="none", width=0)
    pic.rect(x + s, y + s, width - 2 * s, height - 2 * s - 6, fill, r=r)
    if band:
        clip_id = f"band{len(pic.parts)}"
        pic.clip(clip_id, f'<rect x="{fmt(x + s)}" y="{fmt(y + s)}" width="{fmt(width - 2 * s)}" '
                          f'height="{fmt(height - 2 * s - 6)}" rx="{fmt(r)}"/>')
        pic.add(f'<g clip-path="url(#{clip_id})">')
        pic.rect(x, y, width, band_height, band, stroke="none", width=0)
        pic.add('</g>')
        pic.line(x + s, y + band_height, x + width - s, y + band_height)
        pic.rect(x + s, y + s, width - 2 * s, height - 2 * s - 6, "none", r=r)


def arrow_points(cx, cy, length, height, pointing_right=True):
    """A fat arrow: a shaft and a head, centred on (cx, cy)."""
    d = 1 if pointing_right else -1
    hl = length * 0.45          # head length
    sh = height * 0.24          # half the shaft height
    x0, x1, x2 = cx - d * length / 2, cx + d * (length / 2 - hl), cx + d * length / 2
    return [(x0, cy - sh), (x1, cy - sh), (x1, cy - height / 2), (x2, cy), (x1, cy + height / 2),
            (x1, cy + sh), (x0, cy + sh)]


def chevron(width, height, fill, pointing_right=True):
    pic = Picture(width, height)
    s = style.OUTLINE
    x0, x1 = (s, width - s) if pointing_right else (width - s, s)
    pts = [(x0, s), (x1, height / 2), (x0, height - s), (x0 + (x1 - x0) * 0.3, height / 2)]
    pic.polygon(pts, fill)
    return pic


# The art font's digits, in shares of its size: each is as wide as the others (its advance),
# the widest ink ("4") a little narrower, and a "1" is a stem right of its middle with a flag to
# the left and no foot.
DIGIT_ADVANCE = 0.647
WIDEST_DIGIT_INK = 0.63
# Clear space kept at each cell side.
GLYPH_MARGIN = 1.5
# Without a foot two "1"s stand further apart than any other pair and "11" reads as "1 1": the
# "1" moves left until its flag meets the cell's side and stands on a foot centred under its
# stem, filling the cell's lower half as the other digits do. From the middle of the digit's
# advance and up from its baseline.
ONE_SHIFT = -0.04
ONE_FOOT_LEFT, ONE_FOOT_RIGHT, ONE_FOOT_HEIGHT = -0.18, 0.27, 0.11


def _digit(pic, d, size, fill, stroke, width, shift=0.0):
    """Digit d with the middle of its advance on x = shift * size and the middle of its height on
    y = 0. Placed from its start rather than its middle: the converter misplaces a
    middle-anchored text under a horizontal squeeze."""
    pic.text((shift - DIGIT_ADVANCE / 2) * size, 0, str(d), size, fill=fill, stroke=stroke, width=width,
             anchor="start")


def _one_with_foot(pic, size, fill, stroke, width):
    """The foot merges with the stem: it is outlined first, the digit drawn over it, and the foot
    filled again over the digit's outline where the two meet."""
    baseline = CENTRE_ABOVE_BASELINE * size
    x, w = ONE_FOOT_LEFT * size, (ONE_FOOT_RIGHT - ONE_FOOT_LEFT) * size
    y, h = baseline - ONE_FOOT_HEIGHT * size, ONE_FOOT_HEIGHT * size
    pic.rect(x, y, w, h, fill, stroke=stroke, width=width, extra='stroke-linejoin="round"')
    _digit(pic, 1, size, fill, stroke, width, ONE_SHIFT)
    pic.rect(x, y, w, h, fill, stroke="none", width=0)


def glyph_map(glyph_w, glyph_h, size, fill, stroke=style.INK, width=6):
    """Digits '0'..'9' in one row, each centred in its own cell.

    The labels cut the map into cells of exactly glyph_w and place them side by side, so a digit
    and its outline must stay inside its own cell, and fill most of it: wide digits are
    narrowed just enough to fit rather than left to spill into the neighbour.
    """
    pic = Picture(glyph_w * 10, glyph_h)
    squeeze = min(1.0, (glyph_w - 2 * GLYPH_MARGIN) / (WIDEST_DIGIT_INK * size + width))
    for d in range(10):
        digit = Picture(glyph_w, glyph_h)
        if d == 1:
            _one_with_foot(digit, size, fill, stroke, width)
        else:
            _digit(digit, d, size, fill, stroke, width)
        left = glyph_w * d
        pic.clip(f"digit{d}", f'<rect x="{fmt(left + GLYPH_MARGIN)}" y="0" '
                              f'width="{fmt(glyph_w - 2 * GLYPH_MARGIN)}" height="{glyph_h}"/>')
        pic.add(f'<g clip-path="url(#digit{d})">')
        pic.group(digit, f"translate({fmt(left + glyph_w / 2)} {fmt(glyph_h * 0.53)}) scale({fmt(squeeze)} 1)")
        pic.add('</g>')
    return pic


def star_points(cx, cy, outer, inner):
    """A five-pointed star, one point up."""
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = outer if i % 2 == 0 else inner
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def rays(pic, cx, cy, radius, count, turn, colour, opacity):
    """A starburst of `count` wedges turned by `turn` degrees."""
    for i in range(count):
        a0 = math.radians(turn + i * 360 / count)
        a1 = a0 + math.radians(360 / count / 2)
        pts = [(cx, cy), (cx + radius * math.cos(a0), cy + radius * math.sin(a0)),
               (cx + radius * math.cos(a1), cy + radius * math.sin(a1))]
        pic.polygon(pts, colour, stroke="none", width=0, extra=f'opacity="{opacity}"')


def embed(pic, inner, x, y, scale=1.0, extra=""):
    """Draws another picture into this one, its top-left corner at (x, y)."""
    pic.add(f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(scale)})" {extra}>')
    pic.parts.extend(inner.parts)
    pic.texts.extend(inner.texts)
    pic.add('</g>')
