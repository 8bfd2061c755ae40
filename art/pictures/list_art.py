"""Pictures of the stage select grid and the collection gallery."""

from . import ojisan_art, shapes, style
from .svg import Picture
from .widgets import chevron, embed, glyph_map, panel

CELL_BUTTON = 108          # stage buttons fill most of their 120 x 120 cell


def stage_base(clear):
    size = CELL_BUTTON
    pic = Picture(size, size)
    fill, shade = (style.YELLOW, "#e0a92a") if clear else ("#d8d4da", style.GREY)
    s = style.OUTLINE / 2
    pic.rect(s, s + 6, size - 2 * s, size - 2 * s - 6, shade, r=24)
    pic.rect(s, s, size - 2 * s, size - 2 * s - 8, fill, r=24)
    pic.rect(s + 12, s + 8, size - 2 * s - 24, 14, style.WHITE, r=7, stroke="none", width=0,
             extra='opacity="0.45"')
    if not clear:
        # a small padlock in the corner, below the number's ink
        pic.path("M84 89 v-4 a6 6 0 0 1 12 0 v4", width=3)
        pic.rect(80, 87, 20, 13, style.GREY, r=4, width=3)
    return pic


# From the card picture's bottom edge to the top of its bottom outline: the panel's shadow and
# its outline.
CARD_BOTTOM_BORDER = 6 + style.OUTLINE + 1


def collection_cell():
    """The card under each outfit of the gallery."""
    w, h = 270, 250
    pic = Picture(w, h)
    panel(pic, 0, 0, w, h, fill=style.WHITE, r=24)
    return pic


def collection_chara(outfit):
    """The outfit as the card shows it: the ojisan smiling, sized to sit inside the card."""
    scale = 0.72
    w, h = round(shapes.OJISAN_W * scale), round(shapes.OJISAN_H * scale)
    pic = Picture(w, h)
    embed(pic, ojisan_art.ojisan(outfit, "smile"), 0, 0, scale)
    return pic


def question():
    """A locked outfit: a shadowy ojisan with a question mark, standing on the card's
    bottom border (the picture's bottom is the card's, below its shadow and outline)."""
    scale = 0.72
    w, h = round(shapes.OJISAN_W * scale), round(shapes.OJISAN_H * scale)
    pic = Picture(w, h)
    pic.add('<filter id="shadow"><feColorMatrix type="matrix" values="0 0 0 0 0.78  0 0 0 0 0.76  '
            '0 0 0 0 0.80  0 0 0 1 0"/></filter>')
    figure_h = h - CARD_BOTTOM_BORDER
    figure_scale = figure_h / shapes.OJISAN_H
    embed(pic, ojisan_art.ojisan(0, "normal"), (w - shapes.OJISAN_W * figure_scale) / 2, 0, figure_scale,
          extra='filter="url(#shadow)"')
    pic.text(w / 2, h * 0.3, "？", 80, fill=style.WHITE, stroke=style.GREY, width=10)
    return pic


def pictures():
    out = {
        "StageList/btn_stage_base.png": stage_base(True),
        "StageList/btn_stage_base_notclear.png": stage_base(False),
        "StageList/num_stage.png": glyph_map(36, 67, 54, style.WHITE, width=8),
        "StageList/num_stage_notclear.png": glyph_map(36, 67, 54, "#eeeaf0", stroke=style.GREY, width=8),
        "Collection/cole_base.png": collection_cell(),
        "Collection/cole_question.png": question(),
        # narrower than the 40 between the notepad and the card's frame, so both stay clear
        "Collection/right.png": chevron(32, 60, style.BLUE, pointing_right=True),
        "Collection/left.png": chevron(32, 60, style.BLUE, pointing_right=False),
    }
    for outfit in range(10):
        out[f"Collection/cole_chara_{outfit:02d}.png"] = collection_chara(outfit)
    return out
