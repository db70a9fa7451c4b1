"""Drawing helpers over numpy RGBA canvases, and the one palette every image uses."""
import numpy as np

import glyphs


def rgb(hexv, a=255):
    return ((hexv >> 16) & 255, (hexv >> 8) & 255, hexv & 255, a)


# The game's palette: every image is drawn from these colours.
P = {
    "ink": rgb(0x1A1423), "night": rgb(0x2B2140), "plum": rgb(0x4A2F55), "wine": rgb(0x7A2E42),
    "red": rgb(0xB8383B), "orange": rgb(0xE07A38), "yellow": rgb(0xF7E26B), "cream": rgb(0xF4EFD8),
    "white": rgb(0xFFFFFF), "light": rgb(0xCCCCCC), "grey": rgb(0x8E8C99), "slate": rgb(0x5B5A6E),
    "dslate": rgb(0x3A3A4D), "dgreen": rgb(0x1F4A3A), "green": rgb(0x3A7A3E), "leaf": rgb(0x6AA84F),
    "lime": rgb(0xA7D35A), "teal": rgb(0x2A6B73), "blue": rgb(0x3B6FC4), "sky": rgb(0x6FB3E0),
    "dbrown": rgb(0x4A2F22), "brown": rgb(0x7A4E2C), "tan": rgb(0xB8865A), "sand": rgb(0xD9B77E),
    "purple": rgb(0x6B3FA0), "violet": rgb(0xA36AE0), "black": rgb(0x000000), "clear": (0, 0, 0, 0),
}


def col(c):
    if isinstance(c, str):
        return P[c]
    return c


def canvas(w, h, fill="clear"):
    img = np.zeros((h, w, 4), dtype=np.uint8)
    img[:, :] = col(fill)
    return img


def rect(img, x, y, w, h, c):
    H, W = img.shape[:2]
    x0, y0, x1, y1 = max(0, x), max(0, y), min(W, x + w), min(H, y + h)
    if x1 > x0 and y1 > y0:
        img[y0:y1, x0:x1] = col(c)


def px(img, x, y, c):
    H, W = img.shape[:2]
    if 0 <= x < W and 0 <= y < H:
        img[y, x] = col(c)


def outline(img, x, y, w, h, c, t=1):
    rect(img, x, y, w, t, c)
    rect(img, x, y + h - t, w, t, c)
    rect(img, x, y, t, h, c)
    rect(img, x + w - t, y, t, h, c)


def panel(img, x, y, w, h, fill="night", border="light", inner="slate"):
    """A rounded message panel: border, inner bevel and fill."""
    rect(img, x + 1, y, w - 2, h, border)
    rect(img, x, y + 1, w, h - 2, border)
    rect(img, x + 2, y + 1, w - 4, h - 2, inner)
    rect(img, x + 1, y + 2, w - 2, h - 4, inner)
    rect(img, x + 2, y + 2, w - 4, h - 4, fill)


def line(img, x0, y0, x1, y1, c):
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        px(img, x0, y0, c)
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def disc(img, cx, cy, r, c):
    H, W = img.shape[:2]
    yy, xx = np.mgrid[0:H, 0:W]
    m = (xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2 <= r * r
    img[m] = col(c)


def ring(img, cx, cy, r0, r1, c):
    H, W = img.shape[:2]
    yy, xx = np.mgrid[0:H, 0:W]
    d = (xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2
    img[(d <= r1 * r1) & (d >= r0 * r0)] = col(c)


def ellipse(img, cx, cy, rx, ry, c):
    H, W = img.shape[:2]
    yy, xx = np.mgrid[0:H, 0:W]
    m = ((xx + 0.5 - cx) / rx) ** 2 + ((yy + 0.5 - cy) / ry) ** 2 <= 1.0
    img[m] = col(c)


def sprite(img, x, y, rows, legend, flip=False):
    """Draws a text grid: each character maps through legend to a colour ('.' and ' ' are clear)."""
    for j, r in enumerate(rows):
        if flip:
            r = r[::-1]
        for i, ch in enumerate(r):
            if ch in ". ":
                continue
            px(img, x + i, y + j, legend[ch])


def text(img, x, y, s, c="cream", shadow=None, scale=1):
    """Draws s with its top-left at (x, y); returns the width drawn."""
    cx = x
    for ch in s:
        g = glyphs.glyph(ch)
        for j, r in enumerate(g):
            for i, v in enumerate(r):
                if v == "#":
                    if shadow is not None:
                        rect(img, cx + i * scale + scale, y + j * scale + scale, scale, scale, shadow)
                    rect(img, cx + i * scale, y + j * scale, scale, scale, c)
        cx += (len(g[0]) + 1) * scale
    return cx - x - scale


def text_center(img, cx, y, s, c="cream", shadow=None, scale=1):
    w = glyphs.text_width(s) * scale
    return text(img, cx - w // 2, y, s, c, shadow, scale)


def noise(img, x, y, w, h, colours, density, rng):
    for j in range(h):
        for i in range(w):
            if rng.random() < density:
                px(img, x + i, y + j, colours[rng.integers(len(colours))])


def blit(dst, src, x, y):
    """Source-over of src onto dst at (x, y) for fully opaque or clear source pixels."""
    h, w = src.shape[:2]
    H, W = dst.shape[:2]
    for j in range(h):
        for i in range(w):
            if src[j, i, 3] and 0 <= x + i < W and 0 <= y + j < H:
                dst[y + j, x + i] = src[j, i]
