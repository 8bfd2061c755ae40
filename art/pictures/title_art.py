"""Pictures of the splash, the title scene, the share card and the loading scene."""

from . import ojisan_art, shapes, stage_art, style
from .svg import Picture
from .widgets import button, chevron, embed, rays

def logo(pic, cx, cy, size):
    """The game's name in two lines, tilted a little for fun."""
    pic.add(f'<g transform="rotate(-4 {cx} {cy})">')
    pic.text(cx, cy - size * 0.62, "カツラを", size * 0.8, fill=style.YELLOW, width=size * 0.22)
    pic.text(cx, cy + size * 0.5, "キャッチ！", size, fill=style.WHITE, width=size * 0.22)
    pic.add('</g>')


def splash():
    """Tall enough for the tallest phones; the scene centres it, so the middle matters."""
    w, h = 640, 1400
    pic = Picture(w, h)
    pic.rect(0, 0, w, h, style.SKY, stroke="none", width=0)
    rays(pic, w / 2, h / 2 - 40, 700, 16, 0, style.WHITE, 0.35)
    logo(pic, w / 2, h / 2 - 230, 84)
    embed(pic, ojisan_art.ojisan(0, "smile"), w / 2 - 110, h / 2 - 20)
    embed(pic, stage_art.wig(), w / 2 - 66, h / 2 - 36)      # resting on his head
    pic.text(w / 2, h / 2 + 330, "おじさんの頭にカツラをのせよう", 30, fill=style.NAVY, stroke=style.WHITE, width=8)
    return pic


def share_card():
    w, h = 600, 315
    pic = Picture(w, h)
    pic.rect(0, 0, w, h, style.SKY, stroke="none", width=0)
    rays(pic, 430, 170, 500, 14, 5, style.WHITE, 0.4)
    logo(pic, 200, 150, 64)
    embed(pic, ojisan_art.ojisan(0, "smile"), 350, 40, scale=0.9)
    embed(pic, stage_art.wig(), 350 + 0.9 * 44, 40 - 14, scale=0.9)
    return pic


def top_chara(character, playable):
    """A character's page on the title strip; a locked one is a padlocked shadow."""
    w, h = 260, 280
    pic = Picture(w, h)
    scale = 0.9
    x = (w - shapes.OJISAN_W * scale) / 2
    y = h - shapes.OJISAN_H * scale
    body = ojisan_art.ojisan(ojisan_art.FIRST_OUTFIT[character], "normal")
    if playable:
        embed(pic, body, x, y, scale)
        return pic
    pic.add('<filter id="shadow"><feColorMatrix type="matrix" values="0 0 0 0 0.42  0 0 0 0 0.40  '
            '0 0 0 0 0.47  0 0 0 1 0"/></filter>')
    embed(pic, body, x, y, scale, extra='filter="url(#shadow)"')
    pic.text(w / 2, 118, "？", 90, fill=style.WHITE, width=10)
    # padlock
    pic.path(f"M{w / 2 - 22} 206 v-16 a22 22 0 0 1 44 0 v16", stroke=style.INK, width=10)
    pic.path(f"M{w / 2 - 22} 206 v-16 a22 22 0 0 1 44 0 v16", stroke=style.GREY, width=4)
    pic.rect(w / 2 - 34, 202, 68, 52, style.YELLOW, r=10)
    pic.circle(w / 2, 224, 6, style.INK, stroke="none", width=0)
    pic.rect(w / 2 - 3, 226, 6, 14, style.INK, stroke="none", width=0)
    return pic


def menu_buttons():
    big = dict(width=380, height=96, size=36)
    return {
        "Title/btn_start.png": button(big["width"], big["height"], "スタート", big["size"], style.ORANGE),
        "Title/btn_continue.png": button(big["width"], big["height"], "つづきから", big["size"], style.ORANGE),
        "Title/btn_levelselect.png": button(big["width"], big["height"], "ステージ選択", big["size"], style.GREEN),
        "Title/btn_colection.png": button(big["width"], big["height"], "コレクション", big["size"], style.BLUE),
        "Title/btn_share.png": button(150, 70, "シェア", 26, style.BLUE, icon=_share_icon),
        "Title/btn_ranking.png": button(150, 70, "ランキング", 24, style.PINK),
    }


def _share_icon(pic):
    # The links first, so the rings drawn over them stay whole; clear of the word beside them.
    pic.path("M17 31 L35 19 M17 31 L35 43", width=3)
    for x, y in ((17, 31), (35, 19), (35, 43)):
        pic.circle(x, y, 5, style.WHITE, width=3)
    return 16


def loading_caption(dots):
    """The font's "・" stands in the middle of a full-width cell, so three of them spread as far
    apart as the kana; the dots are drawn closer, after the word, in its colours."""
    size, word, gap, step = 40, "よみこみ中", 10, 17
    word_width = size * len(word)
    left = (360 - (word_width + gap + 3 * step)) / 2
    pic = Picture(360, 64)
    pic.text(left, 32, word, size, anchor="start")
    for i in range(dots):
        pic.circle(left + word_width + gap + step * i + step / 2, 42, 5, style.WHITE, width=3)
    return pic


def loading_figure(character, frame):
    """The character looks up while the wig bobs above his head: frames 1, 2, 3 (played
    1, 2, 3, 2) lower it step by step."""
    w, h = 240, 340
    pic = Picture(w, h)
    scale = 0.8
    x = (w - shapes.OJISAN_W * scale) / 2
    y = h - shapes.OJISAN_H * scale
    embed(pic, ojisan_art.ojisan(ojisan_art.FIRST_OUTFIT[character], "smile" if frame == 3 else "normal"), x, y, scale)
    wig = stage_art.wig()
    wig_y = (14, 44, 74)[frame - 1]     # 74: resting on his head
    embed(pic, wig, (w - shapes.WIG_W) / 2, wig_y)
    return pic


def pictures():
    out = {"splash.png": splash(), "share.png": share_card(),
           "Title/btn_arrow.png": chevron(60, 84, style.YELLOW)}
    out.update(menu_buttons())
    for c in range(3):
        out[f"Title/top_chara_{c:02d}.png"] = top_chara(c, True)
        out[f"Title/top_chara_{c:02d}_notplay.png"] = top_chara(c, False)
        for frame in (1, 2, 3):
            out[f"Loading/ojisan_loading_{c:02d}_{frame:02d}.png"] = loading_figure(c, frame)
    for n in (1, 2, 3):
        out[f"Loading/tx_loading_{n:02d}.png"] = loading_caption(n)
    return out
