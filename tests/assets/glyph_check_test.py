"""The picture build refuses a text the art font has no glyph for, and today's pictures pass."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art"))
sys.dont_write_bytecode = True

from pictures import build, glyphs, svg  # noqa: E402


class GlyphCheck(unittest.TestCase):
    def test_a_missing_glyph_is_named_with_its_picture(self):
        pic = svg.Picture(100, 40)
        inner = svg.Picture(50, 40)
        inner.text(0, 0, "おじさん＋1", 20)
        pic.group(inner, "scale(1)")
        pic.text(0, 0, "カツラ+1", 20)
        error = glyphs.check({"Result/plus.png": pic, "Result/fine.png": svg.Picture(1, 1)})
        self.assertIsNotNone(error)
        self.assertIn("Result/plus.png: ＋ (U+FF0B)", error)
        self.assertNotIn("fine.png", error)
        self.assertNotIn("カ", error)

    def test_the_game_pictures_have_every_glyph(self):
        self.assertIsNone(glyphs.check(build.all_pictures()))


if __name__ == "__main__":
    unittest.main()
