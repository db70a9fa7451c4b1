"""The map tile sheet (38 tiles of 16x16) and the overworld sprites (ov.png)."""
import numpy as np

from draw import P, canvas, rect, px, disc, ellipse, line, sprite, outline
from tileset import NAMES


def speckle(t, colours, density, rng):
    for y in range(16):
        for x in range(16):
            if rng.random() < density:
                t[y, x] = P[colours[rng.integers(len(colours))]]


def grass(rng):
    t = canvas(16, 16, "green")
    speckle(t, ["leaf", "dgreen"], 0.18, rng)
    return t


def brick_face(base, mortar, highlight, offsets, step):
    """A wall face of three brick courses: mortar lines every 5 px, the joints of each course starting
    at its offset and repeating every step pixels, and a highlight along the top course."""
    t = canvas(16, 16, base)
    for y in (0, 5, 10, 15):
        rect(t, 0, y, 16, 1, mortar)
    for y, off in zip((1, 6, 11), offsets):
        for x in range(off, 16, step):
            rect(t, x, y, 1, 4, mortar)
    rect(t, 0, 1, 16, 1, highlight)
    return t


def tile(name, rng):
    t = canvas(16, 16, "clear")
    if name == "grass":
        return grass(rng)
    if name == "grass2":
        t = grass(rng)
        for x, y in ((3, 4), (10, 9), (6, 12), (12, 3)):
            px(t, x, y, "lime"); px(t, x + 1, y - 1, "lime"); px(t, x + 2, y, "lime")
        return t
    if name == "flowers":
        t = grass(rng)
        for (x, y), c in zip(((3, 3), (11, 5), (6, 10), (13, 12), (2, 13)), ("yellow", "cream", "red", "yellow", "cream")):
            px(t, x, y, c); px(t, x - 1, y, c); px(t, x + 1, y, c); px(t, x, y - 1, c); px(t, x, y + 1, c)
            px(t, x, y, "orange")
        return t
    if name == "path":
        t = canvas(16, 16, "tan")
        speckle(t, ["sand", "brown"], 0.2, rng)
        return t
    if name == "tree":
        t = grass(rng)
        rect(t, 7, 11, 3, 5, "dbrown"); rect(t, 8, 11, 1, 5, "brown")
        disc(t, 8, 7, 7.5, "dgreen"); disc(t, 8, 6.5, 6.5, "green"); disc(t, 6, 5, 3, "leaf")
        px(t, 5, 4, "lime"); px(t, 10, 8, "leaf"); px(t, 11, 5, "leaf")
        return t
    if name == "bush":
        t = grass(rng)
        ellipse(t, 8, 9, 7.5, 6, "dgreen"); ellipse(t, 8, 8.5, 6.5, 5, "green"); disc(t, 6, 7, 2, "leaf")
        px(t, 11, 9, "red"); px(t, 5, 11, "red")
        return t
    if name in ("water", "shore"):
        t = canvas(16, 16, "blue")
        for y in (3, 8, 13):
            off = (y * 5) % 16
            for x in range(4):
                px(t, (off + x) % 16, y, "sky")
        if name == "shore":
            rect(t, 0, 0, 16, 3, "sand"); rect(t, 0, 3, 16, 1, "tan")
            px(t, 3, 2, "tan"); px(t, 11, 1, "tan")
        return t
    if name == "bridge":
        t = canvas(16, 16, "tan")
        for y in range(0, 16, 4):
            rect(t, 0, y + 3, 16, 1, "brown")
        rect(t, 0, 0, 2, 16, "dbrown"); rect(t, 14, 0, 2, 16, "dbrown")
        px(t, 5, 1, "dbrown"); px(t, 10, 5, "dbrown"); px(t, 7, 9, "dbrown"); px(t, 4, 13, "dbrown")
        return t
    if name == "rock":
        t = canvas(16, 16, "slate")
        speckle(t, ["grey", "dslate"], 0.15, rng)
        line(t, 2, 3, 6, 7, "dslate"); line(t, 9, 10, 13, 6, "dslate"); line(t, 4, 12, 7, 14, "dslate")
        rect(t, 0, 15, 16, 1, "dslate")
        return t
    if name in ("house_wall", "house_door"):
        t = canvas(16, 16, "sand")
        for y in (3, 7, 11, 15):
            rect(t, 0, y, 16, 1, "tan")
        rect(t, 0, 0, 1, 16, "brown"); rect(t, 15, 0, 1, 16, "brown")
        if name == "house_door":
            rect(t, 4, 3, 8, 13, "dbrown"); rect(t, 5, 4, 6, 12, "brown"); px(t, 9, 10, "yellow")
        else:
            rect(t, 5, 4, 6, 5, "dbrown"); rect(t, 6, 5, 4, 3, "sky"); rect(t, 7, 5, 1, 3, "cream")
        return t
    if name == "roof":
        t = canvas(16, 16, "red")
        for y in range(0, 16, 4):
            rect(t, 0, y + 3, 16, 1, "wine")
            for x in range((y // 4 % 2) * 4, 16, 8):
                rect(t, x, y, 1, 3, "wine")
        return t
    if name == "cave":
        # Tiles side by side make one wide opening under a rock lintel.
        t = canvas(16, 16, "slate")
        rect(t, 0, 3, 16, 1, "dslate")
        rect(t, 0, 4, 16, 12, "ink"); rect(t, 0, 7, 16, 9, "black")
        for x, h in ((2, 3), (6, 2), (11, 4), (14, 2)):
            rect(t, x, 4, 1, h, "dslate")
        px(t, 4, 1, "grey"); px(t, 12, 2, "grey")
        return t
    if name == "plaza":
        t = canvas(16, 16, "grey")
        rect(t, 0, 7, 16, 1, "slate"); rect(t, 0, 15, 16, 1, "slate")
        rect(t, 7, 0, 1, 7, "slate"); rect(t, 3, 8, 1, 7, "slate"); rect(t, 12, 8, 1, 7, "slate")
        px(t, 2, 2, "light"); px(t, 10, 4, "light"); px(t, 8, 11, "light")
        return t
    if name == "fence":
        t = grass(rng)
        rect(t, 0, 5, 16, 2, "brown"); rect(t, 0, 10, 16, 2, "brown")
        for x in (2, 12):
            rect(t, x, 2, 2, 13, "dbrown"); rect(t, x, 2, 1, 13, "tan")
        return t
    if name in ("dfloor", "dfloor2", "dfloor3"):
        t = canvas(16, 16, "dslate")
        rect(t, 0, 0, 16, 1, "night"); rect(t, 0, 8, 16, 1, "night")
        rect(t, 0, 0, 1, 8, "night"); rect(t, 8, 8, 1, 8, "night")
        speckle(t, ["slate"], 0.06, rng)
        if name == "dfloor2":
            line(t, 3, 2, 7, 6, "night"); line(t, 7, 6, 6, 11, "night"); line(t, 10, 10, 14, 13, "night")
        if name == "dfloor3":
            for x, y in ((2, 3), (3, 3), (3, 4), (11, 11), (12, 12), (12, 11), (6, 13)):
                px(t, x, y, "dgreen")
        return t
    if name == "dwall_top":
        t = canvas(16, 16, "ink")
        speckle(t, ["night"], 0.12, rng)
        return t
    if name == "dwall_face":
        return brick_face("slate", "dslate", "grey", (2, 7, 2), 10)
    if name == "pillar":
        t = tile("dfloor", rng)
        ellipse(t, 8, 13, 6, 2.5, "ink")
        rect(t, 4, 2, 8, 12, "grey"); rect(t, 4, 2, 2, 12, "light"); rect(t, 10, 2, 2, 12, "slate")
        rect(t, 3, 1, 10, 2, "light"); rect(t, 3, 12, 10, 2, "slate")
        return t
    if name in ("stairs_up", "stairs_down"):
        t = canvas(16, 16, "dslate")
        for k in range(4):
            shade = ("light", "grey", "slate", "dslate") if name == "stairs_up" else ("slate", "dslate", "night", "ink")
            rect(t, 0, k * 4, 16, 3, shade[k]); rect(t, 0, k * 4 + 3, 16, 1, "ink")
        return t
    if name == "rubble":
        t = tile("dfloor", rng)
        for cx, cy, r in ((5, 10, 3.5), (11, 9, 3), (8, 5, 2.5)):
            disc(t, cx, cy, r, "slate"); disc(t, cx - 1, cy - 1, r - 1.5, "grey")
        return t
    if name == "dwater":
        t = canvas(16, 16, "teal")
        for y in (4, 11):
            rect(t, (y * 3) % 12, y, 4, 1, "sky")
        rect(t, 0, 0, 16, 1, "ink")
        return t
    if name == "torch":
        rect(t, 7, 8, 2, 6, "dbrown"); rect(t, 6, 8, 4, 1, "brown")
        ellipse(t, 8, 5, 2.5, 3.5, "orange"); ellipse(t, 8, 6, 1.5, 2, "yellow"); px(t, 8, 1, "orange")
        return t
    if name in ("hfloor", "hfloor2"):
        t = canvas(16, 16, "plum" if name == "hfloor" else "night")
        outline(t, 0, 0, 16, 16, "ink")
        px(t, 3, 3, "purple"); px(t, 12, 12, "purple"); px(t, 4, 3, "purple")
        return t
    if name == "hwall_top":
        t = canvas(16, 16, "ink")
        px(t, 4, 4, "night"); px(t, 11, 9, "night")
        return t
    if name == "hwall_face":
        return brick_face("plum", "night", "purple", (3, 9, 3), 12)
    if name == "carpet":
        t = canvas(16, 16, "red")
        for y in range(2, 16, 8):
            px(t, 8, y, "yellow"); px(t, 7, y + 1, "yellow"); px(t, 9, y + 1, "yellow"); px(t, 8, y + 2, "yellow")
        speckle(t, ["wine"], 0.08, rng)
        return t
    if name == "dais":
        t = canvas(16, 16, "grey")
        outline(t, 0, 0, 16, 16, "slate"); rect(t, 1, 1, 14, 1, "light")
        return t
    if name == "brazier":
        t = tile("hfloor", rng)
        rect(t, 7, 9, 2, 6, "dslate"); rect(t, 5, 14, 6, 1, "dslate")
        ellipse(t, 8, 8, 5, 2.5, "slate")
        ellipse(t, 8, 4, 3.5, 4, "orange"); ellipse(t, 8, 5, 2, 2.5, "yellow")
        return t
    if name == "column":
        t = tile("hfloor", rng)
        rect(t, 4, 1, 8, 14, "light"); rect(t, 4, 1, 2, 14, "cream"); rect(t, 10, 1, 2, 14, "grey")
        rect(t, 3, 0, 10, 2, "cream"); rect(t, 3, 14, 10, 2, "grey")
        return t
    if name == "banner":
        rect(t, 4, 1, 8, 13, "wine"); rect(t, 5, 1, 6, 12, "red")
        rect(t, 3, 1, 10, 1, "yellow")
        for x in range(5, 11, 2):
            px(t, x, 14, "wine")
        px(t, 8, 6, "yellow"); px(t, 7, 7, "yellow"); px(t, 9, 7, "yellow"); px(t, 8, 8, "yellow")
        return t
    if name == "bones":
        t = tile("hfloor", rng)
        line(t, 3, 10, 9, 12, "cream"); disc(t, 11, 6, 2.5, "cream"); px(t, 10, 6, "ink"); px(t, 12, 6, "ink")
        return t
    if name == "void":
        return canvas(16, 16, "black")
    raise KeyError(name)


def tiles_png():
    rng = np.random.default_rng(7)
    img = canvas(608, 16)
    for i, n in enumerate(NAMES):
        img[:, i * 16:(i + 1) * 16] = tile(n, rng)
    return img


# --- overworld sprites ---------------------------------------------------------------------------
HERO_LEGEND = {"o": P["ink"], "h": P["brown"], "H": P["dbrown"], "s": P["sand"], "e": P["ink"], "b": P["blue"],
               "B": P["teal"], "y": P["yellow"], "n": P["dbrown"], "w": P["cream"], "r": P["red"]}

def hero_frames():
    down_head = ["......oooo......",
                 "....oohhhhoo....",
                 "...ohhhhhhhho...",
                 "...ohhHhhHhho...",
                 "...ohsesseso....",
                 "....osssssso....",
                 ".....oossoo....."]
    down_head[4] = "...ohsessesho..."
    body = ["....obbbbbbo....",
            "...osbbyybbso...",
            "...osbbbbbbso...",
            "....oHHHHHHo....",
            "....obbbbbbo...."]
    legs_stand = [".....obo.obo....", ".....ono.ono....", "......oo..oo...."]
    # Walking towards or away from the viewer: the figure rises a pixel, the leg of the planted foot
    # reaches a row further down, the other foot is off the ground, and the hand on the planted side
    # swings up while the other swings down past the belt.
    legs_a = [".....obo.obo....", ".....obo.ono....", ".....ono..oo....", "......oo........"]
    legs_b = [".....obo.obo....", ".....ono.obo....", "......oo.ono....", "..........oo...."]
    up_head = ["......oooo......",
               "....oohhhhoo....",
               "...ohhhhhhhho...",
               "...ohhhhhhhho...",
               "...ohhhHHhhho...",
               "....ohhhhhho....",
               ".....oossoo....."]
    up_body = ["....obbbbbbo....",
               "...osbbbbbbso...",
               "...osbbBBbbso...",
               "....oHHHHHHo....",
               "....obbbbbbo...."]
    side_head = ["......oooo......",
                 ".....ohhhhoo....",
                 "....ohhhhhhho...",
                 "....ohhhhsssoo..",
                 "....ohhhssesso..",
                 ".....ohsssssso..",
                 "......oossoo...."]
    side_body = [".....obbbbbo....",
                 ".....obbbsso....",
                 ".....obbbsso....",
                 ".....oHHHHHo....",
                 ".....obbbbbo...."]
    side_stand = [".....obo.bo.....", ".....ono.no.....", "......oo.oo....."]
    side_a = ["....obo...obo...", "...ono.....ono..", "...oo.......oo.."]
    side_b = [".....obbbo......", "......onno......", "......oooo......"]
    def swing(bod, planted_left):
        rows = [list(r) for r in bod]
        if planted_left:
            rows[2][3], rows[2][4] = ".", "o"               # left hand up, behind the body
            rows[1][11] = "b"                               # right sleeve, hand down to the belt
            rows[3][11], rows[3][12] = "s", "o"
        else:
            rows[2][11], rows[2][12] = "o", "."
            rows[1][4] = "b"
            rows[3][3], rows[3][4] = "o", "s"
        return ["".join(r) for r in rows]

    frames = []
    for head, bod, legs in ((down_head, swing(body, True), legs_a), (down_head, body, legs_stand),
                            (down_head, swing(body, False), legs_b),
                            (side_head, side_body, side_a), (side_head, side_body, side_stand),
                            (side_head, side_body, side_b),
                            (up_head, swing(up_body, True), legs_a), (up_head, up_body, legs_stand),
                            (up_head, swing(up_body, False), legs_b)):
        rows = ["................"] * (16 - len(head) - len(bod) - len(legs)) + head + bod + legs
        assert len(rows) == 16 and all(len(r) == 16 for r in rows)
        frames.append(rows)
    return frames


def chest(open_):
    t = canvas(16, 16)
    rect(t, 1, 4, 14, 11, "ink")
    rect(t, 2, 5, 12, 9, "brown"); rect(t, 2, 5, 12, 3, "tan" if not open_ else "dbrown")
    rect(t, 2, 8, 12, 1, "dbrown")
    rect(t, 4, 5, 1, 9, "yellow"); rect(t, 11, 5, 1, 9, "yellow")
    rect(t, 7, 7, 2, 3, "yellow"); px(t, 7, 9, "ink")
    if open_:
        rect(t, 1, 1, 14, 4, "ink"); rect(t, 2, 2, 12, 2, "tan"); rect(t, 3, 5, 10, 2, "yellow")
    rect(t, 1, 15, 14, 1, "night")
    return t


def morvath_figure():
    t = canvas(16, 16)
    rows = ["..o..........o..",
            "..oo..oooo..oo..",
            "...ooPPPPPPoo...",
            "....oPrPPrPo....",
            "....oPPPPPPo....",
            "...ooVPPPPVoo...",
            "..oVVVPyyPVVVo..",
            ".oVVVVPPPPVVVVo.",
            ".oVPVVPPPPVVPVo.",
            ".oVPVVVPPVVVPVo.",
            "..oPVVVPPVVVPo..",
            "..oPVVVVVVVVPo..",
            "..oPPVVVVVVPPo..",
            ".oPPPPPPPPPPPPo.",
            ".oooooooooooooo.",
            "................"]
    sprite(t, 0, 0, rows, {"o": P["ink"], "P": P["night"], "V": P["purple"], "r": P["red"], "y": P["yellow"]})
    return t


def statue():
    t = canvas(16, 16)
    rows = [".......oo.......",
            "......oLLo......",
            "......oLGo......",
            ".o...ooGGoo...o.",
            ".oLooLLLGGGooGo.",
            "..oLLLLGGGGGGo..",
            "...ooLLGGGGoo...",
            ".....oLGGGo.....",
            ".....oLGGGo.....",
            "....oLLGGGGo....",
            "....oLGGGGGo....",
            "...oooooooooo...",
            "...oCCCCCCCCo...",
            "...oLLLLGGGGo...",
            "..oooooooooooo..",
            "................"]
    sprite(t, 0, 0, rows, {"o": P["ink"], "L": P["light"], "G": P["grey"], "C": P["sky"]})
    return t


def ov_png():
    img = canvas(208, 16)
    for k, rows in enumerate(hero_frames()):
        f = canvas(16, 16)
        sprite(f, 0, 0, rows, HERO_LEGEND)
        img[:, k * 16:(k + 1) * 16] = f
    img[:, 144:160] = chest(False)
    img[:, 160:176] = chest(True)
    img[:, 176:192] = morvath_figure()
    img[:, 192:208] = statue()
    return img
