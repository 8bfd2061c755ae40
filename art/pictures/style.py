"""One palette and one line weight for every picture, so the game looks drawn by one hand."""

OUTLINE = 4            # width of every outline, in design units (= picture pixels)
INK = "#3a2f3b"        # outline colour
# quoted: an unquoted family name with a word starting with a digit is not valid CSS
FONT = "'M PLUS 1'"

SKY = "#c9ecf7"
CREAM = "#fff8e8"
WHITE = "#ffffff"
RED = "#e8524a"
ORANGE = "#f5a03a"
YELLOW = "#ffd447"
GREEN = "#6cc36a"
BLUE = "#4a9fe0"
NAVY = "#34487a"
PINK = "#f7a6b8"
PURPLE = "#9a7fd1"
BROWN = "#7a4e2d"
GREY = "#b9b4bb"

HAIR = "#4a2e1c"       # the wig
HAIR_LIGHT = "#7a5236"
FAKE = "#ffcf3f"       # the decoy wig: blond, with a price tag
FAKE_LIGHT = "#fff09a"

SKIN = ("#f8cfa6", "#f6d9bf", "#e3a878")   # per character
CHEEK = "#f59a9a"
