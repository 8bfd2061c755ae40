"""Pictures of the result panels, the dialogs, the unlock notice, the tutorials and the
ad overlays."""

from . import ojisan_art, shapes, stage_art, style
from .svg import Picture, fmt
from .widgets import arrow_points, button, embed, panel, rays, star_points


def caption(width, height, text, size, fill, angle=0):
    pic = Picture(width, height)
    pic.add(f'<g transform="rotate({angle} {width / 2} {height / 2})">')
    pic.text(width / 2, height / 2, text, size, fill=fill, width=size * 0.24)
    pic.add('</g>')
    return pic


def fail_picture(character):
    """The character sits sadly beside the wig that fell to the floor. The scene puts the
    retry button over the lower half of this picture, so everything is drawn in its upper
    half."""
    w, h = 420, 400
    pic = Picture(w, h)
    pic.ellipse(w / 2, 186, 190, 18, "#00000022", stroke="none", width=0)
    scale = 0.62
    body = ojisan_art.ojisan(ojisan_art.FIRST_OUTFIT[character], "sad")
    embed(pic, body, w / 2 - 150, 190 - shapes.OJISAN_H * scale, scale)
    wig = stage_art.wig()
    embed(pic, wig, w / 2 + 40, 190 - 40)
    pic.text(w / 2 + 110, 60, "あ〜あ…", 30, fill=style.WHITE, width=7)
    # a tear drop
    x = w / 2 - 150 + shapes.OJISAN_W * scale / 2 + 24
    pic.path(f"M{fmt(x)} 80 q-7 12 0 16 q7 -4 0 -16 Z", fill="#8fd3ff", width=2.5)
    return pic


def small_ojisan():
    """The point icon: a tiny ojisan head and shoulders."""
    pic = Picture(64, 80)
    embed(pic, ojisan_art.ojisan(0, "smile"), 2, 0, 60 / shapes.OJISAN_W)
    return pic


def flash(frame):
    """A turning starburst; four frames cover one ray period, so it loops smoothly."""
    size = 560
    pic = Picture(size, size)
    pic.add('<radialGradient id="glow"><stop offset="0" stop-color="#fffbe0" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#fffbe0" stop-opacity="0"/></radialGradient>')
    pic.add('<mask id="fade"><circle cx="280" cy="280" r="280" fill="url(#glow)"/></mask>')
    pic.add('<g mask="url(#fade)">')
    rays(pic, size / 2, size / 2, size, 12, (frame - 1) * 30 / 4, style.YELLOW, 0.85)
    pic.add('</g>')
    pic.circle(size / 2, size / 2, 120, "url(#glow)", stroke="none", width=0)
    return pic


def dialog(width, height):
    """The rate and video dialogs' card. Its band stays thin: the rate dialog's headline stands
    55 below the card's top."""
    pic = Picture(width, height)
    band = 34
    panel(pic, 0, 0, width, height, band=style.YELLOW, band_height=band)
    for x in range(40, width - 20, 40):
        pic.circle(x, band / 2, 4, style.WHITE, stroke="none", width=0)
    return pic


def detail_dialog():
    """The collection's outfit card: a picture frame on the left, a notepad on the right."""
    w, h = 600, 520
    pic = Picture(w, h)
    panel(pic, 0, 0, w, h, band=style.BLUE, band_height=56)
    pic.text(120, 30, "プロフィール", 28)
    # The page's arrows stand between the frame and the notepad and at the notepad's right, and
    # the page's first line starts 130 below the top: both edges keep clear of them.
    pic.rect(30, 90, 198, 360, "#e9f6fb", r=18, width=3)
    pic.rect(270, 120, 286, 360, style.WHITE, r=14, width=3)
    for y in range(166, 470, 38):
        pic.line(284, y, 542, y, stroke="#d5e6ee", width=2)
    return pic


def rate_picture():
    """The rate dialog's picture, left of its text: a beaming ojisan under five stars. (A turning
    bar's pivot uses the same file, always hidden.)"""
    w, h = 190, 250
    pic = Picture(w, h)
    pic.clip("glow", f'<circle cx="{w / 2}" cy="130" r="{w / 2}"/>')
    pic.add('<g clip-path="url(#glow)">')
    rays(pic, w / 2, 130, w / 2, 12, 8, style.YELLOW, 0.35)
    pic.add('</g>')
    scale = 0.68
    embed(pic, ojisan_art.ojisan(0, "smile"), (w - shapes.OJISAN_W * scale) / 2, h - shapes.OJISAN_H * scale,
          scale)
    # five stars in an arc over his head, the middle one highest
    for i in range(5):
        t = (i - 2) / 2
        x, y = w / 2 + t * 70, 30 + 16 * t * t
        pic.polygon(star_points(x, y, 19, 8), style.YELLOW, width=3)
    return pic


def video_picture():
    pic = Picture(160, 150)
    pic.rect(6, 14, 148, 108, style.NAVY, r=16)
    pic.rect(18, 26, 124, 84, "#a8e0f5", r=8, width=3)
    pic.polygon([(66, 46), (66, 90), (102, 68)], style.WHITE, width=3)
    pic.path("M50 122 L40 144 M110 122 L120 144", width=4)
    pic.text(136, 24, "+1", 24, fill=style.YELLOW, width=6)
    return pic


def unlock_notice():
    w, h = 600, 150
    pic = Picture(w, h)
    r = 30
    panel(pic, 0, 0, w, h, fill=style.YELLOW, r=r)
    # The rays shine inside the outline only.
    inset = style.OUTLINE
    pic.clip("inside", f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset - 6}" '
                       f'rx="{r - inset / 2}"/>')
    pic.add('<g clip-path="url(#inside)">')
    rays(pic, 70, 70, 80, 10, 0, style.WHITE, 0.5)
    pic.add('</g>')
    embed(pic, ojisan_art.ojisan(0, "smile"), 22, 14, 0.4)
    pic.text(330, 52, "新しいおじさんが", 36, fill=style.WHITE, width=9)
    pic.text(330, 100, "解放されたよ！", 36, fill=style.RED, stroke=style.WHITE, width=9)
    return pic


def tutorial_backdrop(spot_from_top, spot_height):
    """A dim veil hanging from the top edge with a clear band where the player must look.
    Positions measured from the top edge are the same on every screen height."""
    w, h = 640, 1400
    pic = Picture(w, h)
    pic.add(f'<mask id="spot"><rect width="{w}" height="{h}" fill="white"/>'
            f'<rect x="10" y="{spot_from_top - spot_height / 2}" width="{w - 20}" height="{spot_height}" '
            f'rx="40" fill="black"/></mask>')
    pic.rect(0, 0, w, h, "#1d1a2b", stroke="none", width=0, extra='opacity="0.55" mask="url(#spot)"')
    pic.rect(10, spot_from_top - spot_height / 2, w - 20, spot_height, "none", r=40, stroke=style.YELLOW,
             width=6, extra='stroke-dasharray="18 12"')
    return pic


def result_tutorial_backdrop():
    w, h = 620, 230
    pic = Picture(w, h)
    pic.rect(2, -40, w - 4, h + 36, "#1d1a2b", r=36, stroke=style.YELLOW, width=4, extra='fill-opacity="0.78"')
    return pic


def tutorial_arrow():
    """Points left; the scene mirrors it for the right-hand arrow."""
    pic = Picture(110, 80)
    pic.polygon(arrow_points(55, 40, 100, 70, pointing_right=False), style.YELLOW)
    return pic


def tap_hint():
    pic = Picture(150, 100)
    # a speech bubble whose tail points at the spot to tap
    pic.path("M34 10 H116 a30 30 0 0 1 0 60 H88 L75 94 L62 70 H34 a30 30 0 0 1 0 -60 Z", fill=style.RED)
    pic.text(75, 40, "タップ！", 28, fill=style.WHITE, width=6)
    return pic


def ad_close(pressed):
    pic = Picture(64, 64)
    pic.circle(32, 32, 28, "#5b5560" if pressed else style.INK)
    pic.path("M20 20 L44 44 M44 20 L20 44", stroke=style.WHITE, width=7)
    return pic


def ad_veil():
    pic = Picture(1, 1)
    pic.rect(0, 0, 1, 1, "#000000", stroke="none", width=0, extra='opacity="0.6"')
    return pic


def pictures():
    out = {
        "Result/fail.png": caption(300, 100, "ざんねん…", 50, style.BLUE, angle=-3),
        "Result/success.png": caption(320, 110, "キャッチ！", 54, style.YELLOW, angle=-5),
        "Result/tisaiojisan.png": small_ojisan(),
        "Result/btn_retry.png": button(260, 88, "リトライ", 36, style.ORANGE),
        "Result/btn_levelselect_s.png": button(120, 64, "ステージ", 21, style.GREEN),
        "Result/btn_nextlevel.png": button(300, 96, "つぎへ", 40, style.GREEN),
        "Result/sml_ojisan_add.png": button(360, 72, "動画でおじさん+1", 26, style.PINK),
        "Result/btn_close.png": button(180, 64, "とじる", 26, style.GREY),
        "Result/admovie_img.png": video_picture(),
        "Result/btn_admovie_match.png": button(250, 80, "動画を見る", 30, style.PINK),
        "Result/ojisan_add_notice_dialog.png": unlock_notice(),
        "Game/dialog.png": dialog(600, 400),
        "Game/evaluate_img.png": rate_picture(),
        "Game/btn_evaluate.png": button(250, 80, "評価する", 32, style.ORANGE),
        "Collection/cole_dialog_detail.png": detail_dialog(),
        "Tutorial/bg_tx_01.png": tutorial_backdrop(840, 300),
        "Tutorial/bg_tx_02.png": tutorial_backdrop(100, 150),
        "Tutorial/bg_tx_03.png": result_tutorial_backdrop(),
        "Tutorial/arrow.png": tutorial_arrow(),
        "Tutorial/btn_tap.png": tap_hint(),
        "Ads/none.png": ad_veil(),
        "Ads/btn_close_off.png": ad_close(False),
        "Ads/btn_close_on.png": ad_close(True),
    }
    for c in range(3):
        out[f"Result/result_fail_img_{c:02d}.png"] = fail_picture(c)
    for n in (1, 2, 3, 4):
        out[f"Result/flash_{n:02d}.png"] = flash(n)
    return out
