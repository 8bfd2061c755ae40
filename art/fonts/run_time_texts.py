"""Every text the game draws at run time must be in its font: a label would show a blank box for
a glyph the font lacks. The texts are the string literals of the game's code and the values of
the localised text files; each character of them is checked against the font's coverage."""

import glob
import json
import os
import re

from pictures.glyphs import coverage

# A C++ string literal on one line (a character literal holding '"' is no string).
STRING_LITERAL = re.compile(r"""(?<!')"((?:[^"\\\n]|\\.)*)\"""")


def code_texts(source_root):
    """(file:line, text) of every string literal under Classes/."""
    found = []
    for path in sorted(glob.glob(os.path.join(source_root, "Classes", "**", "*.[ch]*"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if line.lstrip().startswith("//"):
                    continue
                for literal in STRING_LITERAL.findall(line):
                    found.append((f"{os.path.relpath(path, source_root)}:{number}", literal))
    return found


def localised_texts(source_root):
    found = []
    for path in sorted(glob.glob(os.path.join(source_root, "Resources", "localized_*.json"))):
        with open(path, encoding="utf-8") as f:
            values = json.load(f)
        name = os.path.relpath(path, source_root)
        found.extend((f"{name}: {key}", value) for key, value in values.items() if isinstance(value, str))
    return found


def missing(texts, covered):
    """(where, character) for each character of the texts the font lacks; escapes and control
    characters are not drawn."""
    lacking = []
    for where, text in texts:
        for character in sorted({c for c in re.sub(r"\\.", "", text) if ord(c) >= 0x20}):
            if ord(character) not in covered:
                lacking.append((where, character))
    return lacking


def check(source_root, font_path):
    """None when the font has every glyph of the run-time texts, else a one-line error."""
    covered = coverage(font_path)
    if not covered:
        return f"cannot read the game font {font_path}"
    lacking = missing(code_texts(source_root) + localised_texts(source_root), covered)
    if not lacking:
        return None
    listed = ", ".join(f"{where}: {c} (U+{ord(c):04X})" for where, c in lacking)
    return f"the game font lacks glyphs of texts drawn at run time: {listed}"
