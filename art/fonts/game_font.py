"""The game's font: Debian's M PLUS 1 SemiBold with the few glyphs the game's texts need and the
font lacks, drawn here. The result goes into the Resources folder under the font name the game
asks for, so the run-time texts find every glyph they use."""

import hashlib
import math
import os
import shutil
import subprocess

FONT_FILE = "fonts/Hiragino Kaku Gothic ProN W6.otf"
LICENSE_FILE = "fonts/LICENSE.txt"
FAMILY = "M PLUS 1:semibold"
# The font's licence (SIL Open Font License 1.1) travels with it, modified or not.
LICENSE_SOURCE = "/usr/share/doc/fonts-mplus/copyright"
LICENSE_NOTICE = ("Based on M PLUS 1, Copyright 2002-2022 The M+ FONTS Project Authors, with glyphs added.\n"
                  "Licensed under the SIL Open Font License, Version 1.1: https://openfontlicense.org\n")

# Kept beside the font: what it was made from, so an unchanged build does not make it again.
STAMP = "fonts/.font-source"


def source_file():
    """The font file fontconfig finds for the family, "" when it is not installed."""
    result = subprocess.run(["fc-match", "--format=%{file}", FAMILY], capture_output=True, text=True)
    path = result.stdout.strip() if result.returncode == 0 else ""
    return path if os.path.exists(path) else ""


def star(pen, centre_x, centre_y, outer, inner):
    """A filled five-pointed star, one point up, wound counter-clockwise as the font's outlines are."""
    for i in range(10):
        angle = math.pi / 2 + i * math.pi / 5
        radius = outer if i % 2 == 0 else inner
        point = (round(centre_x + radius * math.cos(angle)), round(centre_y + radius * math.sin(angle)))
        if i == 0:
            pen.moveTo(point)
        else:
            pen.lineTo(point)
    pen.closePath()


# character -> (glyph name, how to draw it into a pen); full width, on the box the font's own
# full-width square (U+25A0) stands in: x 120..880, y -20..740.
ADDED_GLYPHS = {
    "\u2605": ("uni2605", lambda pen: star(pen, 500, 320, 420, 170)),   # ★, rate dialog headline
}
FULL_WIDTH = 1000
VERTICAL_TOP_BEARING = 140


def add_glyphs(font):
    from fontTools.pens.t2CharStringPen import T2CharStringPen

    cff = font["CFF "].cff
    top = cff[cff.fontNames[0]]
    private = top.Private
    order = font.getGlyphOrder()
    for character, (name, draw) in ADDED_GLYPHS.items():
        if name in order:
            continue
        pen = T2CharStringPen(FULL_WIDTH - private.nominalWidthX, None)
        draw(pen)
        charstring = pen.getCharString(private=private, globalSubrs=cff.GlobalSubrs)
        strings = top.CharStrings
        strings.charStringsIndex.append(charstring)
        strings.charStrings[name] = len(strings.charStringsIndex) - 1
        order = order + [name]
        font.setGlyphOrder(order)
        if name not in top.charset:     # the same list as the glyph order when the font was read
            top.charset.append(name)
        font["hmtx"][name] = (FULL_WIDTH, 120)
        if "vmtx" in font:
            font["vmtx"][name] = (FULL_WIDTH, VERTICAL_TOP_BEARING)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[ord(character)] = name


def _stamp_text(source):
    with open(__file__, "rb") as f:
        script = hashlib.sha256(f.read()).hexdigest()
    return f"{source} {os.path.getmtime(source)} {script}\n"


def build(out_dir):
    """Makes the font in out_dir when missing or out of date; None on success, else a one-line error."""
    source = source_file()
    if not source:
        return f"the font {FAMILY} is not installed (Debian package fonts-mplus; run scripts/bootstrap)"
    target = os.path.join(out_dir, FONT_FILE)
    stamp_path = os.path.join(out_dir, STAMP)
    stamp = _stamp_text(source)
    try:
        with open(stamp_path, encoding="utf-8") as f:
            current = f.read() == stamp and os.path.exists(target)
    except OSError:
        current = False
    os.makedirs(os.path.dirname(target), exist_ok=True)
    license_path = os.path.join(out_dir, LICENSE_FILE)
    if os.path.exists(LICENSE_SOURCE):
        shutil.copyfile(LICENSE_SOURCE, license_path)
    else:
        with open(license_path, "w", encoding="utf-8") as f:
            f.write(LICENSE_NOTICE)
    if current:
        return None
    try:
        from fontTools.ttLib import TTFont
    except ImportError:
        return "fontTools is not installed (Debian package python3-fonttools; run scripts/bootstrap)"
    font = TTFont(source)
    add_glyphs(font)
    font.save(target + ".tmp")
    os.replace(target + ".tmp", target)
    with open(stamp_path, "w", encoding="utf-8") as f:
        f.write(stamp)
    return None
