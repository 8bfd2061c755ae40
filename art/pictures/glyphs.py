"""Every text drawn into a picture must be in the art font: the converter would otherwise draw
a box (or another font's glyph) in its place without a word."""

import subprocess

from . import style


def font_file(family=style.FONT.strip("'"), weight="bold"):
    """The file the converter takes for the family, as fontconfig resolves it."""
    result = subprocess.run(["fc-match", "--format=%{file}", f"{family}:{weight}"],
                            capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else ""


def coverage(path):
    """The code points the font file has glyphs for."""
    result = subprocess.run(["fc-query", "--format=%{charset}", path], capture_output=True, text=True)
    covered = set()
    for span in result.stdout.split():
        first, _, last = span.partition("-")
        covered.update(range(int(first, 16), int(last or first, 16) + 1))
    return covered


def missing(pictures, covered):
    """(picture name, character) for each character of a picture's texts the font lacks."""
    found = []
    for name, pic in sorted(pictures.items()):
        lacking = sorted({c for text in pic.texts for c in text if ord(c) not in covered})
        found.extend((name, c) for c in lacking)
    return found


def check(pictures):
    """None when every glyph is there, else a one-line error."""
    path = font_file()
    covered = coverage(path) if path else set()
    if not covered:
        return f"the art font {style.FONT} is not installed (Debian package fonts-mplus; run scripts/bootstrap)"
    lacking = missing(pictures, covered)
    if not lacking:
        return None
    listed = ", ".join(f"{name}: {c} (U+{ord(c):04X})" for name, c in lacking)
    return f"the art font {style.FONT} lacks glyphs drawn into pictures: {listed}"
