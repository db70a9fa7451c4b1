"""Builds the three TrueType pixel fonts from our glyph grids (glyphs.py) with fontforge.
Run with Debian's /usr/bin/python3 (python3-fontforge). One pixel is 64 font units and the em is 1024,
so at size 16 a pixel is one screen pixel; ascent 7 px and descent 2 px give a 9-px line."""
import os

os.environ.setdefault("SOURCE_DATE_EPOCH", "1767225600")  # fixed time stamps inside the fonts

import fontforge  # noqa: E402

import glyphs

PX = 64

FONTS = [
    # (asset path, family, style, full name, horizontal scale in pixels per glyph pixel)
    ("font.ttf", "Coder's Crux", "Regular", "Coder's Crux", 1),
    ("tovrina/fonts/nokiafc22.ttf", "Nokia Cellphone FC", "Small", "Nokia Cellphone FC Small", 1),
    ("tovrina/fonts/monsterrat.ttf", "Monsterrat", "Regular", "Monsterrat", 1),
]


def build(path, family, style, full, bold):
    f = fontforge.font()
    f.encoding = "UnicodeFull"
    f.em = 1024
    f.ascent = 896
    f.descent = 128
    f.familyname = family
    f.fontname = full.replace(" ", "").replace("'", "")
    f.fullname = full
    f.weight = "Regular"
    f.appendSFNTName("English (US)", "SubFamily", style)
    f.appendSFNTName("English (US)", "Copyright", "Drawn by the Brindlemark team")
    for attr, v in (("os2_typoascent", 7 * PX), ("os2_typodescent", -2 * PX), ("os2_typolinegap", 0),
                    ("hhea_ascent", 7 * PX), ("hhea_descent", -2 * PX), ("hhea_linegap", 0),
                    ("os2_winascent", 7 * PX), ("os2_windescent", 2 * PX)):
        setattr(f, attr, v)
    for attr in ("os2_typoascent_add", "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add",
                 "os2_winascent_add", "os2_windescent_add"):
        setattr(f, attr, False)
    for ch in sorted(glyphs.RAW):
        rows = glyphs.glyph(ch)
        g = f.createChar(ord(ch))
        pen = g.glyphPen()
        for j, r in enumerate(rows):
            top = (7 - j) * PX
            i = 0
            while i < len(r):
                if r[i] != "#":
                    i += 1
                    continue
                k = i
                while k < len(r) and r[k] == "#":
                    k += 1
                x0, x1 = i * PX, k * PX + (PX // 2 if bold else 0)
                pen.moveTo((x0, top))
                pen.lineTo((x1, top))
                pen.lineTo((x1, top - PX))
                pen.lineTo((x0, top - PX))
                pen.closePath()
                i = k
        pen = None
        g.removeOverlap()
        g.width = (len(rows[0]) + 1) * PX
    # Characters the grids lack fall back to "?" through the missing glyph.
    nd = f.createChar(-1, ".notdef")
    nd.width = 4 * PX
    f.generate(path, flags=("opentype",))


def main(root):
    for rel, family, style, full, _ in FONTS:
        path = os.path.join(root, "assets", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        build(path, family, style, full, family == "Monsterrat")


if __name__ == "__main__":
    main(os.path.join(os.path.dirname(__file__), "..", ".."))
