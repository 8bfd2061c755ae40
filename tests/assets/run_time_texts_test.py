"""The build refuses a text of the game's code that the game font cannot draw, and the font it
makes draws every text the game has."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(SOURCE_ROOT, "art"))
sys.dont_write_bytecode = True

from fonts import game_font, run_time_texts  # noqa: E402
from pictures.glyphs import coverage  # noqa: E402

BUILT_FONT = sys.argv.pop(1) if len(sys.argv) > 1 else ""


class RunTimeTexts(unittest.TestCase):
    def test_a_glyph_the_font_lacks_is_named_with_its_place(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "Classes", "scenes"))
            with open(os.path.join(root, "Classes", "scenes", "Dialog.cpp"), "w", encoding="utf-8") as f:
                f.write('// "☆" only in a comment\n'
                        'constexpr char HEADLINE[] = "★5で\\nプレゼント！";\n'
                        "const char quote = '\"'; const char* fine = \"おじさん\";\n")
            texts = run_time_texts.code_texts(root)
            lacking = run_time_texts.missing(texts, coverage(game_font.source_file()))
        self.assertEqual(lacking, [(os.path.join("Classes", "scenes", "Dialog.cpp") + ":2", "★")])

    def test_the_built_font_draws_every_text_of_the_game(self):
        self.assertTrue(os.path.exists(BUILT_FONT), BUILT_FONT)
        self.assertIsNone(run_time_texts.check(SOURCE_ROOT, BUILT_FONT))


if __name__ == "__main__":
    unittest.main()
