"""The application icons and the engine's own images (button, default sprite, cursor, logo, virtual
pad atlas, debugger icons, auto-tile sheets)."""
import numpy as np

from draw import P, rgb, canvas, rect, px, disc, ellipse, line, ring, sprite, outline, text, text_center, panel
import glyphs


def mask_fill(img, mask, c):
    img[mask] = P[c] if isinstance(c, str) else c


def icon(n):
    """The game's icon at n x n: a sword on a shield over a rounded purple tile."""
    img = canvas(n, n)
    yy, xx = np.mgrid[0:n, 0:n]
    u = (xx + 0.5) / n
    v = (yy + 0.5) / n
    r = 0.18
    dx = np.maximum(np.abs(u - 0.5) - (0.5 - r), 0)
    dy = np.maximum(np.abs(v - 0.5) - (0.5 - r), 0)
    tile = dx * dx + dy * dy <= r * r
    mask_fill(img, tile, "ink")
    inner = (np.maximum(np.abs(u - 0.5) - (0.44 - r), 0) ** 2 + np.maximum(np.abs(v - 0.5) - (0.44 - r), 0) ** 2) <= r * r
    mask_fill(img, inner, "purple")
    shield = (np.abs(u - 0.5) < 0.3 - np.maximum(v - 0.55, 0) * 0.9) & (v > 0.2) & (v < 0.86)
    mask_fill(img, shield, "wine")
    shield_in = (np.abs(u - 0.5) < 0.24 - np.maximum(v - 0.55, 0) * 0.9) & (v > 0.26) & (v < 0.8)
    mask_fill(img, shield_in, "red")
    blade = (np.abs(u - 0.5) < 0.045) & (v > 0.1) & (v < 0.7)
    mask_fill(img, blade, "cream")
    guard = (np.abs(u - 0.5) < 0.17) & (np.abs(v - 0.66) < 0.035)
    mask_fill(img, guard, "yellow")
    hilt = (np.abs(u - 0.5) < 0.035) & (v > 0.66) & (v < 0.86)
    mask_fill(img, hilt, "dbrown")
    return img


ICON_SIZES = (16, 24, 32, 48, 64, 72, 96, 128, 144, 180, 192, 256, 512)


def button_png():
    img = canvas(80, 60)
    for k, (fill, border, dy) in enumerate((("light", "slate", 0), ("white", "grey", 0), ("grey", "dslate", 1))):
        y = k * 20
        rect(img, 1, y + dy, 78, 19 - dy, border)
        rect(img, 0, y + 1 + dy, 80, 17 - dy, border)
        rect(img, 2, y + 1 + dy, 76, 16 - dy, fill)
        rect(img, 2, y + 1 + dy, 76, 1, "white" if k < 2 else "slate")
    return img


def default_sprite():
    """The image of a sprite drawn before it was given one: a green diamond whose corners touch the
    middle of each edge, yellow, red, blue and cyan corner triangles (top left, top right, bottom left,
    bottom right), dark one-pixel outlines; opaque but for the four corner pixels (alpha 0xE5)."""
    img = canvas(16, 16)
    corners = {(False, False): "yellow", (True, False): "red", (False, True): "blue", (True, True): "sky"}
    for y in range(16):
        for x in range(16):
            d = abs(x - 7.5) + abs(y - 7.5)
            if d <= 6:
                c = "leaf"
            elif d <= 7:
                c = "ink"
            else:
                c = corners[(x >= 8, y >= 8)]
            if x in (0, 15) or y in (0, 15):
                c = "ink"
            img[y, x] = P[c]
    for x, y in ((0, 0), (15, 0), (0, 15), (15, 15)):
        img[y, x, 3] = 0xE5
    return img


def cursor():
    """An arrow with its tip at the top-left pixel: near-black outline, grey-blue body, a white highlight
    along the shaft (the tail)."""
    img = canvas(24, 32)
    rows = ["o...........",
            "oo..........",
            "obo.........",
            "obbo........",
            "obbbo.......",
            "obbbbo......",
            "obbbbbo.....",
            "obbbbbbo....",
            "obbbbbbbo...",
            "obbbbbbbbo..",
            "obbbhbbooo..",
            "obbohbbo....",
            "oboohbbo....",
            "oo..ohbbo...",
            "....ohbbo...",
            ".....oooo..."]
    big = [r.replace("o", "oo").replace("b", "bb").replace("h", "hh").replace(".", "..") for r in rows]
    sprite(img, 0, 0, [r for r in big for _ in (0, 1)], {"o": P["ink"], "b": rgb(0x8A9BB8), "h": P["white"]})
    return img


def logo():
    img = canvas(100, 100)
    disc(img, 50, 50, 48, "ink"); disc(img, 50, 50, 45, "teal"); ring(img, 50, 50, 38, 41, "sky")
    rect(img, 26, 24, 48, 12, "cream"); rect(img, 44, 24, 12, 54, "cream")
    rect(img, 26, 34, 48, 2, "light"); rect(img, 54, 36, 2, 42, "light")
    disc(img, 50, 84, 4, "yellow")
    return img


# --- virtual pad ----------------------------------------------------------------------------------
PAD_FRAMES = [("base", 266, 46, 84, 84), ("thumb", 266, 131, 52, 52), ("a", 0, 0, 132, 45), ("b", 0, 46, 132, 45),
              ("c", 0, 92, 132, 45), ("down", 0, 138, 132, 45), ("left", 133, 0, 132, 45),
              ("right", 133, 46, 132, 45), ("up", 133, 92, 132, 45), ("x", 266, 0, 132, 45),
              ("y", 133, 138, 132, 45)]


def virtual_input_data():
    return "".join("%s = %d %d %d %d\r\n" % f for f in PAD_FRAMES)


def arrow(img, cx, cy, d, c):
    for k in range(8):
        w = k
        if d == "up":
            rect(img, cx - w, cy - 6 + k, 2 * w + 1, 1, c)
        elif d == "down":
            rect(img, cx - w, cy + 6 - k, 2 * w + 1, 1, c)
        elif d == "left":
            rect(img, cx - 6 + k, cy - w, 1, 2 * w + 1, c)
        else:
            rect(img, cx + 6 - k, cy - w, 1, 2 * w + 1, c)


def virtual_pad():
    img = canvas(399, 183)
    looks = (("slate", "light", 0), ("grey", "white", 0), ("dslate", "grey", 2))
    for name, x, y, w, h in PAD_FRAMES:
        if name == "base":
            disc(img, x + 42, y + 42, 41, "ink"); disc(img, x + 42, y + 42, 38, "dslate"); ring(img, x + 42, y + 42, 30, 32, "slate")
            continue
        if name == "thumb":
            disc(img, x + 26, y + 26, 25, "ink"); disc(img, x + 26, y + 26, 22, "grey"); disc(img, x + 22, y + 22, 8, "light")
            continue
        for k, (fill, edge, dy) in enumerate(looks):
            cx, cy = x + k * 44 + 22, y + 22 + dy
            disc(img, cx, cy, 20, "ink"); disc(img, cx, cy, 18, fill); ring(img, cx, cy, 16, 18, edge)
            if len(name) == 1:
                text_center(img, cx + 1, cy - 7, name.upper(), "ink", scale=2)
                text_center(img, cx, cy - 8, name.upper(), "white", scale=2)
            else:
                arrow(img, cx, cy, name, "white")
    return img


# --- debugger icons -------------------------------------------------------------------------------
# Each icon is a text grid: '#' white, 'k' black, the logo's letters its colours; '.' is clear.
ICON_LEGEND = {"#": P["white"], "k": P["black"], "y": P["yellow"], "r": P["red"], "g": P["leaf"],
               "b": P["blue"], "s": P["sky"]}


def icon_grid(rows):
    h, w = len(rows), len(rows[0])
    img = canvas(w, h)
    sprite(img, 0, 0, rows, ICON_LEGEND)
    return img


def grid(w, h, paint):
    """Rows of w characters: paint(x, y) gives each cell's character."""
    return ["".join(paint(x, y) for x in range(w)) for y in range(h)]


def mirrored(rows):
    return [r[::-1] for r in rows]


def _arrow_right():
    # A triangle with its upright side at x = 3 and its tip at (8, 5).
    return grid(11, 11, lambda x, y: "#" if 3 <= x <= 8 - abs(y - 5) else ".")


def _window_handle():
    # The lower right triangle (x + y >= 9) in diagonal stripes two pixels wide, white and black.
    def paint(x, y):
        d = x + y - 9
        return "." if d < 0 else ("#" if (d // 2) % 2 == 0 else "k")
    return grid(10, 10, paint)


BRUSH_STROKE = [".........##", "........###", ".......###.", "......###..", ".....###...", "....###....",
                "...###.....", "..###......", ".###.......", ".##........", "#.........."]

MAGNIFIER = ["..###......", ".#...#.....", "#.....#....", "#.....#....", "#.....#....", ".#...#.....",
             "..####.....", ".....###...", "......###..", ".......###.", "........##."]


def _corner_arrows(outward):
    # Four diagonal arrows between the centre and the corners; the head sits at the corner (outward)
    # or at the inner end of the shaft (inward).
    quarter = (["###..", "##...", "#.#..", "...#.", "....."] if outward else
               ["#....", ".#.#.", "..##.", ".###.", "....."])
    top = [q + q[::-1] for q in quarter]
    return top + top[::-1]


def _logo():
    # Yellow upper left, red upper right, blue lower left, light blue lower right, and a green band
    # along the diagonal from the lower left to the upper right.
    def paint(x, y):
        if abs(x + y - 11) <= 1:
            return "g"
        return ("y" if x < 6 else "r") if y < 6 else ("b" if x < 6 else "s")
    return grid(12, 12, paint)


DEBUG = {
    # A cross.
    "tovrina.system.debug.GraphicCloseButton": ["##....##", "###..###", ".######.", "..####..", "..####..",
                                                ".######.", "###..###", "##....##"],
    "tovrina.system.debug._Window.GraphicWindowHandle": _window_handle(),
    "tovrina.system.debug.GraphicArrowRight": _arrow_right(),
    "tovrina.system.debug.GraphicArrowLeft": mirrored(_arrow_right()),
    # A chevron like a greater-than sign, two pixels thick.
    "tovrina.system.debug.GraphicConsole": grid(11, 11, lambda x, y: "#" if 0 <= x - 7 + abs(y - 5) <= 1 else "."),
    # A diagonal brush stroke.
    "tovrina.system.debug.GraphicBitmapLog": BRUSH_STROKE,
    # A magnifying glass: a ring and its handle towards the lower right corner.
    "tovrina.system.debug.GraphicWatch": MAGNIFIER,
    # Three bars of rising height on the bottom row.
    "tovrina.system.debug.GraphicStats": grid(11, 11, lambda x, y: "#" if x % 4 != 3 and y >= 10 - (x // 4 + 1) * 3
                                              else "."),
    # Five horizontal lines.
    "tovrina.system.debug.GraphicLog": grid(11, 11, lambda x, y: "#" if y % 2 == 1 and y < 10 else "."),
    # The outline of a box.
    "tovrina.system.debug._TovDebugger.GraphicDrawDebug": grid(11, 11, lambda x, y: "#" if max(abs(x - 5), abs(y - 5))
                                                               == 4 else "."),
    "tovrina.system.debug._TovDebugger.GraphicTovrina": _logo(),
    "tovrina.system.debug.stats._Stats.GraphicMaximizeButton": _corner_arrows(True),
    "tovrina.system.debug.stats._Stats.GraphicMinimizeButton": _corner_arrows(False),
}


# --- auto-tile sheets -----------------------------------------------------------------------------
def auto_tiles(alt):
    """16 tiles of 8x8, tile m for the neighbour bits up 1, right 2, down 4, left 8. Palette indices:
    0 transparent, 1 black, 2 grey."""
    idx = np.zeros((8, 128), dtype=np.uint8)
    for m in range(16):
        t = np.ones((8, 8), dtype=np.uint8)
        up, right, down, left = (m & 1) == 0, (m & 2) == 0, (m & 4) == 0, (m & 8) == 0  # clear = no neighbour
        if alt and m in (1, 2, 4, 8):
            corner = {1: ((6, 1), (6, 2), (5, 1)), 2: ((1, 1), (1, 2), (2, 1)),
                      4: ((1, 6), (1, 5), (2, 6)), 8: ((6, 6), (6, 5), (5, 6))}[m]
            for y, x in corner:
                t[y, x] = 2
        else:
            x0 = 1 if left else 0
            x1 = 6 if right else 7
            y0 = 1 if up else 0
            y1 = 6 if down else 7
            if up:
                t[1, x0:x1 + 1] = 2
            if down:
                t[6, x0:x1 + 1] = 2
            if left:
                t[y0:y1 + 1, 1] = 2
            if right:
                t[y0:y1 + 1, 6] = 2
            if up and left:
                t[0, 0] = 0
            if up and right:
                t[0, 7] = 0
            if down and left:
                t[7, 0] = 0
            if down and right:
                t[7, 7] = 0
        idx[:, m * 8:(m + 1) * 8] = t
    return idx


AUTO_PALETTE = [(0, 0, 0), (0, 0, 0), (94, 94, 94)]
AUTO_ALPHA = [0, 255, 255]
