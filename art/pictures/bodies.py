"""Writes the body file (an XML property list) from the same outlines the pictures use."""

from xml.sax.saxutils import escape

from . import shapes
from .svg import fmt


def _point(x, y):
    return "{" + f"{fmt(x)},{fmt(y)}" + "}"


def _fixture(outline):
    polygons = "\n".join(
        "\t\t\t\t\t\t<array>\n" +
        "".join(f"\t\t\t\t\t\t\t<string>{_point(x, y)}</string>\n" for x, y in piece) +
        "\t\t\t\t\t\t</array>"
        for piece in outline.pieces)
    return f"""\t\t\t\t<dict>
\t\t\t\t\t<key>mass</key><real>{fmt(outline.mass)}</real>
\t\t\t\t\t<key>elasticity</key><real>0</real>
\t\t\t\t\t<key>friction</key><real>{fmt(outline.friction)}</real>
\t\t\t\t\t<key>surface_velocity</key><string>{{0,0}}</string>
\t\t\t\t\t<key>layers</key><integer>1</integer>
\t\t\t\t\t<key>group</key><integer>0</integer>
\t\t\t\t\t<key>collision_type</key><integer>0</integer>
\t\t\t\t\t<key>isSensor</key><false/>
\t\t\t\t\t<key>fixture_type</key><string>POLYGON</string>
\t\t\t\t\t<key>polygons</key>
\t\t\t\t\t<array>
{polygons}
\t\t\t\t\t</array>
\t\t\t\t</dict>"""


def body_file():
    bodies = []
    for name, outline in shapes.all_outlines().items():
        shapes.check(outline)
        bodies.append(f"""\t\t<key>{escape(name)}</key>
\t\t<dict>
\t\t\t<key>anchorpoint</key><string>{{0.5,0.5}}</string>
\t\t\t<key>fixtures</key>
\t\t\t<array>
{_fixture(outline)}
\t\t\t</array>
\t\t</dict>""")
    body = "\n".join(bodies)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
\t<key>bodies</key>
\t<dict>
{body}
\t</dict>
\t<key>metadata</key>
\t<dict>
\t\t<key>format</key><integer>1</integer>
\t</dict>
</dict>
</plist>
"""
