"""Battle backgrounds, the enemies (and the hero's battle picture), and the effect animations."""
import math

import numpy as np

from draw import P, canvas, col, rect, px, disc, ellipse, line, ring, sprite, outline

CW, CH = 196, 103


# --- backgrounds ----------------------------------------------------------------------------------
def bg_outdoors():
    f = canvas(CW, CH, "sky")
    for y in range(0, 40, 6):
        rect(f, 0, y, CW, 3, "blue" if y < 12 else "sky")
    for cx, cy in ((40, 20), (140, 14)):
        ellipse(f, cx, cy, 16, 5, "cream"); ellipse(f, cx + 8, cy - 3, 9, 4, "white")
    for x in range(CW):
        h = int(58 + 8 * math.sin(x / 19.0))
        rect(f, x, h, 1, CH - h, "teal")
        h2 = int(70 + 4 * math.sin(x / 11.0 + 2))
        rect(f, x, h2, 1, CH - h2, "green")
    rect(f, 0, 84, CW, CH - 84, "leaf")
    rng = np.random.default_rng(11)
    for _ in range(120):
        px(f, int(rng.integers(CW)), int(84 + rng.integers(CH - 84)), "lime" if rng.random() < .5 else "green")
    return f


def bg_dungeon():
    f = canvas(CW, CH, "dslate")
    for y in range(0, 78, 8):
        rect(f, 0, y, CW, 1, "night")
        for x in range((y // 8 % 2) * 8, CW, 16):
            rect(f, x, y, 1, 8, "night")
    rect(f, 0, 78, CW, CH - 78, "ink")
    for x in range(0, CW, 12):
        rect(f, x, 78, 11, 1, "night")
    for cx in (30, 166):
        rect(f, cx - 1, 30, 3, 10, "dbrown")
        ellipse(f, cx, 25, 4, 6, "orange"); ellipse(f, cx, 27, 2, 3, "yellow")
    return f


def bg_hall():
    f = canvas(CW, CH, "night")
    for x in range(0, CW, 4):
        rect(f, x, 0, 2, 80, "plum")
    for cx in (20, 60, 136, 176):
        rect(f, cx - 7, 0, 14, 82, "light"); rect(f, cx - 7, 0, 4, 82, "cream"); rect(f, cx + 3, 0, 4, 82, "grey")
    for cx in (40, 156):
        rect(f, cx - 8, 6, 16, 34, "wine"); rect(f, cx - 6, 6, 12, 32, "red"); disc(f, cx, 20, 4, "yellow")
    rect(f, 0, 80, CW, CH - 80, "ink")
    rect(f, 78, 80, 40, CH - 80, "red"); rect(f, 78, 80, 2, CH - 80, "yellow"); rect(f, 116, 80, 2, CH - 80, "yellow")
    return f


def battle_bg_png():
    img = canvas(588, 103)
    for k, f in enumerate((bg_outdoors(), bg_dungeon(), bg_hall())):
        img[:, k * CW:(k + 1) * CW] = f
    return img


# --- enemies --------------------------------------------------------------------------------------
def shade(f, cx, cy, rx, ry, dark, mid, light):
    ellipse(f, cx, cy, rx, ry, dark)
    ellipse(f, cx - 1, cy - 1, rx - 2, ry - 2, mid)
    ellipse(f, cx - rx * 0.35, cy - ry * 0.35, rx * 0.3, ry * 0.3, light)


def eyes(f, x0, x1, y, c="red", r=2):
    disc(f, x0, y, r, c); disc(f, x1, y, r, c)


def hero_back():
    f = canvas(CW, CH)
    # Rudo from behind, lower right, leaving the upper part of the scene clear.
    cx, base = 44, 103
    ellipse(f, cx, base + 8, 28, 26, "ink")
    ellipse(f, cx, base + 8, 26, 24, "blue")
    ellipse(f, cx - 9, base - 4, 6, 8, "sky")
    rect(f, cx - 26, 99, 52, 3, "dbrown")
    disc(f, cx, 78, 14, "ink"); disc(f, cx, 78, 12, "brown"); disc(f, cx - 4, 73, 4, "tan")
    for x in (cx - 9, cx - 3, cx + 3, cx + 8):
        rect(f, x, 66, 2, 4, "dbrown")
    # Sword held low on the right, its point up.
    rect(f, cx + 27, 70, 4, 33, "ink"); rect(f, cx + 28, 64, 2, 36, "light"); rect(f, cx + 22, 94, 14, 3, "yellow")
    return f


def wurm(f):
    for k in range(9):
        a = k / 8.0
        x = 60 + a * 80
        y = 80 - math.sin(a * math.pi) * 40
        r = 13 - abs(k - 5) * 0.9
        disc(f, x, y, r + 1.5, "ink"); disc(f, x, y, r, "tan"); disc(f, x - 3, y - 3, r / 3, "sand")
    eyes(f, 132, 142, 70, "ink", 2)
    ellipse(f, 141, 80, 6, 3, "wine")


def time_twister(f):
    for k in range(6):
        ry = 6 + k * 3.2
        ellipse(f, 98, 20 + k * 12, 40 - abs(k - 2.5) * 12, 7, "ink")
        ellipse(f, 98, 20 + k * 12, 37 - abs(k - 2.5) * 12, 5, "violet" if k % 2 else "purple")
    rect(f, 95, 14, 6, 72, "cream")
    eyes(f, 90, 106, 48, "yellow", 2.5)


def counterfeit_steel(f):
    rect(f, 78, 20, 40, 40, "ink"); rect(f, 80, 22, 36, 36, "grey"); rect(f, 80, 22, 8, 36, "light")
    rect(f, 88, 34, 20, 4, "ink"); px(f, 92, 35, "red"); px(f, 104, 35, "red")
    rect(f, 70, 58, 56, 34, "ink"); rect(f, 72, 60, 52, 30, "slate"); rect(f, 72, 60, 10, 30, "grey")
    rect(f, 60, 60, 10, 30, "ink"); rect(f, 126, 60, 10, 30, "ink")
    for x, y in ((90, 70), (110, 80), (78, 84)):
        disc(f, x, y, 3, "brown")
    rect(f, 80, 92, 12, 11, "ink"); rect(f, 104, 92, 12, 11, "ink")


def magic_brick(f):
    rect(f, 58, 36, 80, 56, "ink"); rect(f, 60, 38, 76, 52, "red")
    for y in (52, 70):
        rect(f, 60, y, 76, 2, "wine")
    for x, y in ((80, 38), (110, 54), (86, 72)):
        rect(f, x, y, 2, 16, "wine")
    eyes(f, 84, 112, 60, "yellow", 4); px(f, 84, 60, "ink"); px(f, 112, 60, "ink")
    for k in range(4):
        disc(f, 66 + k * 22, 28 - (k % 2) * 6, 3, "violet")


def morbat(f):
    for side in (-1, 1):
        pts = [(98, 50), (98 + side * 90, 18), (98 + side * 70, 60), (98 + side * 50, 48), (98 + side * 30, 70)]
        for a, b in zip(pts, pts[1:]):
            for t in range(12):
                x = a[0] + (b[0] - a[0]) * t / 11
                y = a[1] + (b[1] - a[1]) * t / 11
                disc(f, x, y, 6, "ink")
        for k in range(40):
            x = 98 + side * k * 2
            top = 50 - k * 0.75
            bot = 50 + (k % 10)
            rect(f, int(x), int(top), 2, max(1, int(bot - top)), "plum")
    shade(f, 98, 54, 16, 20, "ink", "plum", "purple")
    rect(f, 88, 30, 4, 8, "ink"); rect(f, 104, 30, 4, 8, "ink")
    eyes(f, 92, 104, 48, "red", 2.5)


def child_of_morvath(f):
    shade(f, 98, 74, 24, 24, "ink", "purple", "violet")
    disc(f, 98, 44, 17, "ink"); disc(f, 98, 44, 15, "purple")
    for side in (-1, 1):
        line(f, 98 + side * 10, 32, 98 + side * 20, 14, "ink"); line(f, 98 + side * 11, 32, 98 + side * 21, 14, "cream")
    eyes(f, 92, 104, 44, "yellow", 2)
    rect(f, 92, 52, 12, 2, "ink")


def fighter(f):
    disc(f, 98, 26, 12, "ink"); disc(f, 98, 26, 10, "sand"); rect(f, 87, 14, 22, 8, "slate")
    rect(f, 80, 38, 36, 40, "ink"); rect(f, 82, 40, 32, 36, "wine"); rect(f, 82, 56, 32, 4, "dbrown")
    rect(f, 84, 78, 10, 25, "ink"); rect(f, 102, 78, 10, 25, "ink")
    # Shield on the left, sword on the right.
    ellipse(f, 70, 58, 14, 18, "ink"); ellipse(f, 70, 58, 12, 16, "grey"); disc(f, 70, 58, 4, "yellow")
    rect(f, 124, 10, 5, 60, "ink"); rect(f, 125, 12, 3, 56, "light"); rect(f, 116, 66, 21, 4, "yellow")


def living_flame(f):
    for k, (r, c) in enumerate(((40, "ink"), (37, "red"), (28, "orange"), (18, "yellow"), (8, "cream"))):
        for y in range(103):
            t = (103 - y) / 103.0
            w = r * math.sin(min(1.0, t * 1.2) * math.pi) * (1.0 - 0.3 * t) + 4 * math.sin(y / 5.0 + k)
            if w > 0 and y > 8 + k * 6:
                rect(f, int(98 - w), y, int(2 * w), 1, c)
    eyes(f, 90, 106, 64, "ink", 3)


def undergrowth(f):
    rng = np.random.default_rng(21)
    shade(f, 98, 70, 46, 30, "ink", "dgreen", "green")
    for _ in range(26):
        a = rng.random() * math.pi
        x0, y0 = 98 + math.cos(a) * 40, 70 - math.sin(a) * 26
        x1, y1 = x0 + math.cos(a) * 18, y0 - math.sin(a) * 18
        line(f, int(x0), int(y0), int(x1), int(y1), "ink")
        disc(f, x1, y1, 3, "leaf")
    eyes(f, 84, 112, 66, "yellow", 3)
    for x in range(82, 116, 6):
        rect(f, x, 80, 3, 5, "cream")


def congealed_puddle(f):
    ellipse(f, 98, 86, 64, 16, "ink"); ellipse(f, 98, 85, 62, 14, "teal")
    shade(f, 98, 70, 36, 26, "ink", "teal", "sky")
    for x, y in ((70, 90), (130, 88), (98, 96)):
        disc(f, x, y, 4, "sky")
    eyes(f, 88, 108, 62, "ink", 3); px(f, 87, 61, "white"); px(f, 107, 61, "white")


def pulsator(f):
    for r, c in ((46, "ink"), (44, "purple"), (36, "night"), (30, "violet"), (22, "sky"), (12, "white")):
        disc(f, 98, 52, r, c)
    ring(f, 98, 52, 39, 41, "sky")
    disc(f, 98, 52, 5, "ink")


def priest(f):
    for y in range(30, 103):
        w = 12 + (y - 30) * 0.45
        rect(f, int(98 - w) - 1, y, int(2 * w) + 2, 1, "ink")
        rect(f, int(98 - w), y, int(2 * w), 1, "wine")
    rect(f, 96, 40, 4, 63, "cream")
    disc(f, 98, 24, 13, "ink"); disc(f, 98, 26, 11, "plum"); disc(f, 98, 28, 7, "ink")
    eyes(f, 95, 101, 28, "yellow", 1.2)
    rect(f, 136, 8, 4, 95, "ink"); rect(f, 137, 10, 2, 93, "tan"); disc(f, 138, 10, 6, "ink"); disc(f, 138, 10, 4, "sky")


def morvath(f):
    # Cape.
    for y in range(20, 103):
        w = 20 + (y - 20) * 0.85
        rect(f, int(98 - w), y, int(2 * w), 1, "ink")
        rect(f, int(98 - w) + 2, y, int(2 * w) - 4, 1, "night")
    rect(f, 80, 40, 36, 63, "plum"); rect(f, 96, 40, 4, 63, "wine")
    disc(f, 98, 28, 15, "ink"); disc(f, 98, 28, 13, "night")
    for side in (-1, 1):
        for t in range(16):
            disc(f, 98 + side * (10 + t * 1.6), 20 - t * 1.1, 3 - t * 0.1, "ink")
            disc(f, 98 + side * (10 + t * 1.6), 20 - t * 1.1, 1.5, "cream")
    eyes(f, 92, 104, 28, "red", 2.5)
    rect(f, 93, 36, 10, 1, "red")
    disc(f, 98, 56, 5, "yellow"); disc(f, 98, 56, 3, "red")


ENEMIES = [wurm, time_twister, counterfeit_steel, magic_brick, morbat, child_of_morvath, fighter, living_flame,
           undergrowth, congealed_puddle, pulsator, priest, morvath]


def battle_en_png():
    img = canvas(2744, 103)
    img[:, 0:CW] = hero_back()
    for k, draw in enumerate(ENEMIES):
        f = canvas(CW, CH)
        draw(f)
        # In the menu the enemy is drawn 22 px lower and the window cuts it at the bottom: raise each
        # figure as far as its top allows (up to 16 px), so the silhouette reads whole.
        rows = np.nonzero(f[..., 3].any(axis=1))[0]
        shift = int(min(16, max(0, rows[0] - 2))) if len(rows) else 0
        f = np.roll(f, -shift, axis=0)
        f[CH - shift:] = 0
        img[:, (k + 1) * CW:(k + 2) * CW] = f
    return img


# --- effects --------------------------------------------------------------------------------------
def fx_slash(k):
    """Three claw strokes sweeping down-right; frame 4 is their fading trail, 5 is empty."""
    f = canvas(CW, CH)
    if k == 5:
        return f
    reach = [0.35, 0.7, 1.0, 1.0, 1.0][k]
    for s_ in range(3):
        off = (s_ - 1) * 12
        for t in range(int(90 * reach)):
            x = 52 + t + off
            y = 6 + t * 0.95 - off * 0.4
            if k == 4 and t % 4:
                continue
            w = 2 + int(3 * np.sin(np.pi * t / 90))
            edge, core = ("light", "white") if k < 3 else ("grey", "light")
            rect(f, int(x) - 1, int(y) - 1, w + 2, w + 2, edge)
            rect(f, int(x), int(y), w, w, core)
    return f


def polygon(f, pts, c):
    """Fills the polygon (even-odd, pixel centres) with c."""
    H, W = f.shape[:2]
    yy, xx = np.mgrid[0:H, 0:W]
    px_, py_ = xx + 0.5, yy + 0.5
    inside = np.zeros((H, W), bool)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if y0 == y1:
            continue
        crosses = (py_ >= min(y0, y1)) & (py_ < max(y0, y1))
        xc = x0 + (py_ - y0) * (x1 - x0) / (y1 - y0)
        inside ^= crosses & (px_ < xc)
    f[inside] = col(c)


def burst(cx, cy, spikes, r_in, r_out, turn, rng, scale=1.0):
    """The corners of a jagged star: spikes of uneven length between short notches."""
    pts = []
    for k in range(spikes):
        a = turn + 2 * math.pi * k / spikes
        ro = r_out * (0.7 + 0.3 * rng.random()) * scale
        ri = r_in * (0.8 + 0.4 * rng.random()) * scale
        pts.append((cx + math.cos(a) * ro, cy + math.sin(a) * ro * 0.8))
        b = a + math.pi / spikes
        pts.append((cx + math.cos(b) * ri, cy + math.sin(b) * ri * 0.8))
    return pts


def fx_harm():
    """The enemy's blow lands on the hero: a jagged red impact star with a hot core, flying shards,
    and the edges of the view flushed red."""
    f = canvas(CW, CH)
    # Red flush creeping in from every edge, dithered thinner towards the middle.
    for y in range(CH):
        for x in range(CW):
            d = min(x, y, CW - 1 - x, CH - 1 - y)
            if d < 3 or (d < 6 and (x + y) % 2 == 0) or (d < 9 and x % 2 == 0 and y % 2 == 0):
                f[y, x] = (184, 56, 59, 150)
    cx, cy = 98, 56
    rng = np.random.default_rng(61)
    star = burst(cx, cy, 11, 15, 46, 0.2, rng)
    polygon(f, star, "ink")
    polygon(f, [(cx + (x - cx) * 0.9, cy + (y - cy) * 0.9) for x, y in star], "wine")
    polygon(f, [(cx + (x - cx) * 0.78, cy + (y - cy) * 0.78) for x, y in star], "red")
    polygon(f, burst(cx, cy, 9, 10, 26, 0.5, rng), "orange")
    polygon(f, burst(cx, cy, 7, 6, 14, 0.1, rng), "yellow")
    disc(f, cx, cy, 4, "cream")
    # Sparks thrown out between the spikes, and short strokes of the shock around the star.
    for k in range(11):
        a = 0.5 + 2 * math.pi * k / 11 + rng.random() * 0.25
        r = 44 + rng.random() * 12
        x, y = cx + math.cos(a) * r, cy + math.sin(a) * r * 0.8
        rect(f, int(x) - 1, int(y) - 1, 3, 3, "orange" if k % 2 else "red")
        px(f, int(x), int(y), "yellow")
        for t in (6, 8, 10):
            px(f, int(cx + math.cos(a) * (r + t)), int(cy + math.sin(a) * (r + t) * 0.8), "cream" if t == 6 else "orange")
    return f


def fx_fire(k):
    f = canvas(CW, CH)
    rng = np.random.default_rng(100 + k)
    height = [20, 40, 60, 80, 70, 40][k]
    for _ in range(30 + k * 8):
        x = 98 + rng.normal(0, 22)
        y = 100 - rng.random() * height
        r = 3 + rng.random() * 6
        c = ["red", "orange", "yellow"][int(rng.integers(3))]
        disc(f, x, y, r, c)
    return f


def fx_water(k):
    """A wave rises over the enemy (frames 0-3) and falls apart into a splash (4-7)."""
    f = canvas(CW, CH)
    if k < 4:
        top = 100 - (k + 1) * 20
        for x in range(30, 166):
            crest = top + 6 * math.sin(x / 9.0 + k)
            rect(f, x, int(crest), 1, CH - int(crest), "blue")
            rect(f, x, int(crest), 1, 3, "sky")
            if (x + k * 3) % 11 == 0:
                rect(f, x, int(crest) - 2, 2, 2, "white")
        return f
    rng = np.random.default_rng(500 + k)
    spread = (k - 3) * 14
    for _ in range(26):
        x = 98 + rng.normal(0, spread)
        y = 40 + rng.random() * 40 + (k - 4) * 10
        ellipse(f, x, y, 2.5, 4, "sky")
        ellipse(f, x, y + 1, 1.2, 2, "white")
    ellipse(f, 98, 98, 20 + spread * 2, 4, "blue")
    ring(f, 98, 90, 8 + spread, 10 + spread, "sky")
    return f


def fx_lightning(k):
    """A thick bolt strikes (0), flashes (1) and leaves sparks (2)."""
    f = canvas(CW, CH)
    rng = np.random.default_rng(200)
    pts = [(98, 0)]
    while pts[-1][1] < 90:
        x, y = pts[-1]
        pts.append((x + int(rng.integers(-14, 15)), y + int(rng.integers(10, 18))))
    if k == 1:
        disc(f, 98, 88, 26, (247, 226, 107, 120))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if k < 2:
            for o in range(-3, 4):
                line(f, x0 + o, y0, x1 + o, y1, "yellow")
            for o in (-1, 0, 1):
                line(f, x0 + o, y0, x1 + o, y1, "white")
        else:
            line(f, x0, y0, x1, y1, "yellow")
    if k == 2:
        for _ in range(14):
            x, y = 98 + rng.normal(0, 20), 80 + rng.normal(0, 10)
            rect(f, int(x), int(y), 2, 2, "yellow")
    return f


def fx_bubbles(k, dark, mid, light, seed, rising=True):
    f = canvas(CW, CH)
    rng = np.random.default_rng(seed)
    for _ in range(18):
        x = 50 + rng.random() * 96
        y0 = 95 - rng.random() * 30
        y = y0 - k * 14 if rising else 10 + rng.random() * 20 + k * 12
        r = 5 + rng.random() * 7
        disc(f, x, y, r, dark); disc(f, x, y, r - 1.5, mid); disc(f, x - r / 3, y - r / 3, r / 4, light)
    return f


def fx_blind(k):
    f = canvas(CW, CH)
    r = 10 + k * 10
    for rr in range(int(r), 0, -6):
        ring(f, 98, 52, rr - 3, rr, "ink" if (rr // 6) % 2 else "night")
    if k >= 3:
        for y in range(0, CH, 2):
            rect(f, 0, y, CW, 1, "ink")
    return f


def fx_heal(k):
    f = canvas(CW, CH)
    rng = np.random.default_rng(300)
    for _ in range(14):
        x = 48 + rng.random() * 100
        y = 100 - rng.random() * 20 - k * 16
        s = 5
        c = "lime" if rng.random() < .5 else "white"
        rect(f, int(x) - s, int(y), 2 * s + 1, 1, c); rect(f, int(x), int(y) - s, 1, 2 * s + 1, c)
    ring(f, 98, 60, 10 + k * 8, 12 + k * 8, "lime")
    return f


def battle_fx_png():
    cells = [fx_slash(k) for k in range(6)]          # 0-4 slash, 5 empty after-image
    cells.append(fx_harm())                           # 6
    cells += [fx_fire(k) for k in range(6)]           # 7-12
    cells += [fx_water(k) for k in range(8)]          # 13-20
    cells += [fx_lightning(k) for k in range(3)]      # 21-23
    cells += [fx_bubbles(k, "dgreen", "purple" if k % 2 else "leaf", "lime", 400) for k in range(5)]  # 24-28 poison
    cells += [fx_blind(k) for k in range(5)]          # 29-33
    cells += [fx_heal(k) for k in range(5)]           # 34-38
    assert len(cells) == 39
    img = canvas(7644, 103)
    for k, c in enumerate(cells):
        img[:, k * CW:(k + 1) * CW] = c
    return img
