"""battle.png (battle window, commands, cursors, panels, swap dialog) and paper.png (pages)."""
import numpy as np

from draw import P, canvas, rect, px, panel, text, text_center, outline, disc, ellipse, sprite, line
import glyphs

W, H = 240, 256


def backdrop():
    """A full window page: dotted so that it does not read as a flat slab, with a dark edge."""
    f = canvas(W, H, "night")
    for y in range(0, H, 4):
        for x in range((y // 4 % 2) * 2, W, 4):
            px(f, x, y, "plum")
    outline(f, 0, 0, W, H, "ink", 2)
    return f


def frame0():
    f = backdrop()
    # The scene window: a light frame around a transparent 196x103 hole at (22, 22).
    panel(f, 18, 18, 204, 111, "night", "light", "slate")
    rect(f, 22, 22, 196, 103, "clear")
    # The message area.
    panel(f, 18, 128, 204, 74, "ink", "light", "slate")
    # HP and MP boxes; the numbers are drawn centred in (34..116) and (131..213) at y 221.
    for x0, label in ((30, "HP"), (127, "MP")):
        panel(f, x0, 204, 90, 30, "ink", "light", "slate")
        rect(f, x0 + 3, 207, 16, 10, "wine" if label == "HP" else "blue")
        text(f, x0 + 5, 208, label, "cream")
    text(f, 24, 241, "Z: choose   X: back", "grey")
    return f


def button(f, x, y, w, label):
    panel(f, x, y, w, 22, "plum", "light", "slate")
    text(f, x + 14, y + 7, label, "cream", shadow="ink")


def frame1():
    f = canvas(W, H)
    for (x, y), label in (((25, 154), "Attack"), ((121, 154), "Spell"), ((25, 182), "Flee"), ((121, 182), "Defend")):
        button(f, x - 3, y - 4, 94, label)
    return f


CURSOR = ["oo......",
          "oYo.....",
          "oYYo....",
          "oYYYo...",
          "oYYYYo..",
          "oYYYo...",
          "oYYo....",
          "oYo.....",
          "oo......"]


def frame2():
    f = canvas(W, H)
    sprite(f, 0, 0, CURSOR, {"o": P["ink"], "Y": P["yellow"]})
    return f


def frame3():
    f = canvas(W, H)
    sprite(f, 0, 0, ["oo....", "oYo...", "oYYo..", "oYYYo.", "oYYo..", "oYo...", "oo...."],
           {"o": P["ink"], "Y": P["yellow"]})
    return f


def frame4():
    f = canvas(W, H)
    panel(f, 18, 16, 204, 17, "ink", "yellow", "wine")
    return f


def frame5():
    f = backdrop()
    text_center(f, W // 2, 12, "Treasure!", "yellow", shadow="ink", scale=2)
    text(f, 22, 40, "In the chest:", "light")
    panel(f, 20, 50, 200, 28, "ink", "light", "slate")
    text(f, 22, 120, "You have:", "light")
    panel(f, 20, 130, 200, 48, "ink", "light", "slate")
    return f


def choices(sel):
    f = canvas(W, H)
    for k, (x, label) in enumerate(((28, "Swap"), (128, "Keep"))):
        on = k == sel
        panel(f, x, 196, 84, 24, "wine" if on else "plum", "yellow" if on else "light", "slate")
        text_center(f, x + 42, 204, label, "yellow" if on else "cream", shadow="ink")
        if on:
            sprite(f, x - 8, 203, CURSOR, {"o": P["ink"], "Y": P["yellow"]})
    return f


def battle_png():
    img = canvas(1920, 256)
    for k, fr in enumerate((frame0(), frame1(), frame2(), frame3(), frame4(), frame5(), choices(0), choices(1))):
        img[:, k * 240:(k + 1) * 240] = fr
    return img


# --- paper pages ---------------------------------------------------------------------------------
def paper(seed):
    f = canvas(W, H, "cream")
    rng = np.random.default_rng(seed)
    for _ in range(500):
        px(f, int(rng.integers(W)), int(rng.integers(H)), "sand")
    outline(f, 4, 4, W - 8, H - 8, "tan", 1)
    outline(f, 7, 7, W - 14, H - 14, "brown", 1)
    for cx, cy in ((7, 7), (W - 8, 7), (7, H - 8), (W - 8, H - 8)):
        disc(f, cx + 0.5, cy + 0.5, 3, "brown")
    return f


def lines(f, y, rows, c="dbrown", step=12, x=None):
    for r in rows:
        if x is None:
            text_center(f, W // 2, y, r, c)
        else:
            text(f, x, y, r, c)
        y += step
    return y


def page_opening():
    f = paper(1)
    text_center(f, W // 2, 24, "Brindlemark", "wine", scale=2)
    lines(f, 54, ["The Return of Morvath"], "brown")
    lines(f, 84, ["A small adventure made", "by the Brindlemark team,", "drawn, composed and built", "from scratch in C++.",
                  "", "It runs on our own little", "engine, Tovrina, over SDL2."])
    lines(f, 200, ["Press Z to turn the page"], "brown")
    return f


def page_controls():
    f = paper(2)
    text_center(f, W // 2, 24, "Controls", "wine", scale=2)
    # Keys and what they do in two columns, every description starting at the same x.
    keys = [("Arrows", "walk and choose"), ("Z", "confirm, talk, open"), ("X", "back"), ("F4", "full screen"),
            ("0 - +", "sound off, softer, louder")]
    lines(f, 60, [k for k, _ in keys], x=24, step=14)
    y = lines(f, 60, [d for _, d in keys], x=64, step=14)
    lines(f, y + 16, ["Remember to save", "at the statues!"], "wine")
    lines(f, 200, ["Press Z to begin"], "brown")
    return f


def page_victory():
    f = paper(3)
    text_center(f, W // 2, 24, "Victory!", "wine", scale=2)
    lines(f, 64, ["Morvath is no more.", "", "The shadow lifts from the", "dungeon, and the meadows of",
                  "Brindlemark are green again.", "", "Rudo walks home at dusk,", "his sword a little heavier",
                  "with every step."])
    return f


def page_credits():
    f = paper(4)
    text_center(f, W // 2, 24, "Credits", "wine", scale=2)
    lines(f, 64, ["Design, code, art", "and music", "", "the Brindlemark team", "", "Engine", "Tovrina", "",
                  "Thanks to everyone", "who played and tested."])
    return f


def page_end():
    f = paper(5)
    text_center(f, W // 2, 70, "The End", "wine", scale=3)
    lines(f, 120, ["Thank you for playing!", "", "For everyone who ever", "stayed up late to finish",
                   "one more dungeon."])
    return f


def title_base():
    f = canvas(W, H, "night")
    rng = np.random.default_rng(9)
    for _ in range(90):
        px(f, int(rng.integers(W)), int(rng.integers(150)), "cream" if rng.random() < 0.3 else "grey")
    disc(f, 40, 112, 12, "cream"); disc(f, 45, 108, 10, "night")
    # Hills, the castle and the meadow.
    for x in range(W):
        h1 = int(150 + 12 * np.sin(x / 23.0) + 6 * np.sin(x / 7.0))
        rect(f, x, h1, 1, H - h1, "plum")
        h2 = int(172 + 8 * np.sin(x / 17.0 + 1.5))
        rect(f, x, h2, 1, H - h2, "dgreen")
    rect(f, 150, 110, 40, 50, "ink")
    for x in range(150, 190, 8):
        rect(f, x, 104, 5, 6, "ink")
    rect(f, 162, 88, 14, 30, "ink"); rect(f, 162, 82, 4, 6, "ink"); rect(f, 172, 82, 4, 6, "ink")
    px(f, 168, 100, "red"); px(f, 169, 100, "red"); px(f, 156, 124, "orange"); px(f, 182, 130, "orange")
    text_center(f, W // 2 + 1, 37, "Brindlemark", "ink", scale=3)
    text_center(f, W // 2, 35, "Brindlemark", "yellow", scale=3)
    text_center(f, W // 2, 68, "The Return of Morvath", "cream", shadow="ink")
    text(f, 4, 244, "2026 the Brindlemark team", "grey")
    return f


def title(sel):
    f = title_base()
    if sel is None:
        return f
    panel(f, 70, 190, 100, 44, "ink", "light", "slate")
    text(f, 94, 198, "New Game", "yellow" if sel == 0 else "cream")
    text(f, 94, 216, "Load", "yellow" if sel == 1 else "cream")
    sprite(f, 82, 196 + 18 * sel, CURSOR, {"o": P["ink"], "Y": P["yellow"]})
    return f


def paper_png():
    img = canvas(1920, 256)
    pages = (page_opening(), page_controls(), page_victory(), page_credits(), page_end(), title(None), title(0),
             title(1))
    for k, fr in enumerate(pages):
        img[:, k * 240:(k + 1) * 240] = fr
    return img
