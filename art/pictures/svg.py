"""A tiny SVG writer. Coordinates passed to Picture methods are SVG pixels (y down)."""

from xml.sax.saxutils import escape

from . import style


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def points_attr(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


# Where the middle of the art font's glyphs sits above the baseline, as a share of its size
# (measured on kana and digits, which differ by a hundredth).
CENTRE_ABOVE_BASELINE = 0.38


class Picture:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.parts = []
        self.texts = []  # every text drawn, for checking the font has its glyphs

    def add(self, element):
        self.parts.append(element)

    def rect(self, x, y, w, h, fill, r=0, stroke=style.INK, width=style.OUTLINE, extra=""):
        self.add(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
                 f'fill="{fill}" stroke="{stroke}" stroke-width="{fmt(width)}" {extra}/>')

    def circle(self, cx, cy, r, fill, stroke=style.INK, width=style.OUTLINE, extra=""):
        self.add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}" '
                 f'stroke="{stroke}" stroke-width="{fmt(width)}" {extra}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=style.INK, width=style.OUTLINE, extra=""):
        self.add(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{fill}" '
                 f'stroke="{stroke}" stroke-width="{fmt(width)}" {extra}/>')

    def polygon(self, points, fill, stroke=style.INK, width=style.OUTLINE, extra=""):
        self.add(f'<polygon points="{points_attr(points)}" fill="{fill}" stroke="{stroke}" '
                 f'stroke-width="{fmt(width)}" stroke-linejoin="round" {extra}/>')

    def path(self, d, fill="none", stroke=style.INK, width=style.OUTLINE, extra=""):
        self.add(f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{fmt(width)}" '
                 f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')

    def line(self, x1, y1, x2, y2, stroke=style.INK, width=style.OUTLINE):
        self.path(f"M{fmt(x1)} {fmt(y1)}L{fmt(x2)} {fmt(y2)}", stroke=stroke, width=width)

    def text(self, x, y, content, size, fill=style.WHITE, stroke=style.INK, width=style.OUTLINE * 2,
             weight=700, anchor="middle", extra=""):
        """Text centred on (x, y) by default; the outline is painted under the fill."""
        self.texts.append(content)
        # The converter ignores dominant-baseline and stands every text on its alphabetic
        # baseline, so the baseline goes below y by the font's distance from there to the middle
        # of its glyphs.
        baseline = y + CENTRE_ABOVE_BASELINE * size
        self.add(f'<text x="{fmt(x)}" y="{fmt(baseline)}" font-family="{style.FONT}" font-weight="{weight}" '
                 f'font-size="{fmt(size)}" text-anchor="{anchor}" '
                 f'fill="{fill}" stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linejoin="round" '
                 f'paint-order="stroke" {extra}>{escape(content)}</text>')

    def group(self, inner, transform):
        self.add(f'<g transform="{transform}">')
        self.parts.extend(inner.parts)
        self.texts.extend(inner.texts)
        self.add('</g>')

    def clip(self, clip_id, shape):
        self.add(f'<clipPath id="{clip_id}">{shape}</clipPath>')

    def svg(self):
        body = "\n".join(self.parts)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n{body}\n</svg>\n')
