"""Writes every image of assets/ (game art, icons, engine images) and the contact sheets in docs/art/."""
import os

import numpy as np

import img_battle
import img_engine
import img_tiles
import img_ui
import pngio
from draw import P, canvas, rect, text


def images():
    """(path under assets/, image) for every RGBA image."""
    out = [
        ("sprites/ov.png", img_tiles.ov_png()),
        ("maps/tiles.png", img_tiles.tiles_png()),
        ("sprites/battle.png", img_ui.battle_png()),
        ("sprites/paper.png", img_ui.paper_png()),
        ("sprites/battle bg.png", img_battle.battle_bg_png()),
        ("sprites/battle en.png", img_battle.battle_en_png()),
        ("sprites/battle fx.png", img_battle.battle_fx_png()),
    ]
    out += [("icon/icon%d.png" % n, img_engine.icon(n)) for n in img_engine.ICON_SIZES]
    out += [
        ("tovrina/images/ui/button.png", img_engine.button_png()),
        ("classes/tovrina._TovSprite.GraphicDefault.png", img_engine.default_sprite()),
        ("classes/tovrina.input.mouse._TovMouse.GraphicCursor.png", img_engine.cursor()),
        ("classes/tovrina.system.GraphicLogo.png", img_engine.logo()),
        ("classes/tovrina.system.GraphicVirtualInput.png", img_engine.virtual_pad()),
    ]
    out += [("classes/%s.png" % k, img_engine.icon_grid(v)) for k, v in sorted(img_engine.DEBUG.items())]
    return out


def contact_sheet(entries, width=1000):
    """Every image on a checkerboard with its name, flowed left to right; wide strips are wrapped and
    small images enlarged."""
    import glyphs
    blocks = []
    for name, img in entries:
        h, w = img.shape[:2]
        scale = 1 if max(w, h) >= 96 else max(1, min(8, 96 // max(w, h)))
        if h <= 16:
            scale = max(scale, 4)
        img = np.repeat(np.repeat(img, scale, 0), scale, 1)
        h, w = img.shape[:2]
        step = width - 20
        rows = []
        if w > step:
            cell = next(c * scale for c in (240, 196, 16) if w % c == 0 and c * scale <= step)
            per = max(1, step // cell) * cell
            rows = [img[:, x:x + per] for x in range(0, w, per)]
        else:
            rows = [img]
        label = name.split("/")[-1] + ("  x%d" % scale if scale > 1 else "")
        bw = max(max(r.shape[1] for r in rows), glyphs.text_width(label))
        bh = 12 + sum(r.shape[0] + 4 for r in rows)
        blocks.append((label, rows, bw, bh))
    # Flow layout.
    placed, x, y, line_h = [], 10, 6, 0
    for label, rows, bw, bh in blocks:
        if x + bw > width - 10 and x > 10:
            x, y, line_h = 10, y + line_h + 10, 0
        placed.append((label, rows, x, y))
        x += bw + 14
        line_h = max(line_h, bh)
    sheet = canvas(width, y + line_h + 10, "night")
    for label, rows, x, y in placed:
        text(sheet, x, y, label, "cream")
        y += 12
        for r in rows:
            h, w = r.shape[:2]
            yy, xx = np.mgrid[0:h, 0:w]
            board = np.where((((yy // 8) + (xx // 8)) % 2 == 0)[..., None], np.array(P["slate"], np.uint8),
                             np.array(P["dslate"], np.uint8))
            a = r[..., 3:4].astype(np.uint16)
            mixed = (r.astype(np.uint16) * a + board.astype(np.uint16) * (255 - a)) // 255
            mixed[..., 3] = 255
            sheet[y:y + h, x:x + w] = mixed.astype(np.uint8)
            y += h + 4
    return sheet


def main(root):
    written = []
    for rel, img in images():
        path = os.path.join(root, "assets", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        pngio.write(path, img)
        written.append((rel, img))
    for name, alt in (("GraphicAuto", False), ("GraphicAutoAlt", True)):
        path = os.path.join(root, "assets", "classes", "tovrina.tile.%s.png" % name)
        with open(path, "wb") as f:
            f.write(pngio.encode_indexed(img_engine.auto_tiles(alt), img_engine.AUTO_PALETTE, img_engine.AUTO_ALPHA))
        pal = np.array([(0, 0, 0, 0), (0, 0, 0, 255), (94, 94, 94, 255)], np.uint8)
        written.append(("classes/tovrina.tile.%s.png" % name, pal[img_engine.auto_tiles(alt)]))
    data = os.path.join(root, "assets", "classes", "tovrina.system.VirtualInputData.txt")
    with open(data, "w", newline="") as f:
        f.write(img_engine.virtual_input_data())

    docs = os.path.join(root, "docs", "art")
    os.makedirs(docs, exist_ok=True)
    groups = {
        "1-world": [e for e in written if e[0].startswith(("maps/", "sprites/ov"))],
        "2-battle": [e for e in written if e[0].startswith("sprites/battle")],
        "3-pages": [e for e in written if e[0].startswith("sprites/paper")],
        "4-icons-and-engine": [e for e in written if e[0].startswith(("icon/", "tovrina/", "classes/"))],
    }
    for name, entries in groups.items():
        pngio.write(os.path.join(docs, "contact-%s.png" % name), contact_sheet(entries))


if __name__ == "__main__":
    main(os.path.join(os.path.dirname(__file__), "..", ".."))
