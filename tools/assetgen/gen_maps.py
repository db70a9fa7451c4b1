"""Writes assets/maps/0.tmx, 1.tmx and 2.tmx (and an ASCII picture of each under docs/maps/).

Each map is painted from a short list of areas, paths and objects below. Tiles that block are put
on the collision layer "cl"; "bg-0" holds the ground and "bg-1" the see-through decorations."""
import base64
import os
import struct
import zlib

import numpy as np

from tileset import T

BLOCKING = {"tree", "bush", "water", "shore", "rock", "house_wall", "roof", "house_door", "fence",
            "dwall_top", "dwall_face", "pillar", "rubble", "dwater", "hwall_top", "hwall_face",
            "brazier", "column", "void"}

ASCII = {"grass": ".", "grass2": ".", "flowers": ",", "path": ":", "tree": "T", "bush": "b", "water": "~",
         "shore": "~", "bridge": "=", "rock": "#", "house_wall": "H", "roof": "^", "house_door": "H",
         "cave": "D", "plaza": "o", "fence": "f", "dfloor": ".", "dfloor2": ".", "dfloor3": ".",
         "dwall_top": "#", "dwall_face": "w", "pillar": "P", "stairs_up": "U", "stairs_down": "U",
         "rubble": "r", "dwater": "~", "hfloor": ".", "hfloor2": ".", "hwall_top": "#", "hwall_face": "w",
         "carpet": "=", "dais": "o", "brazier": "B", "column": "P", "bones": ".", "void": " "}


class Map:
    def __init__(self, size, fill, seed):
        self.n = size
        self.g = [[fill] * size for _ in range(size)]
        self.deco = {}
        self.objects = []
        self.objects_hidden = False  # the object group written with visible="0"
        self.rng = np.random.default_rng(seed)

    def rect(self, x, y, w, h, t):
        for j in range(max(0, y), min(self.n, y + h)):
            for i in range(max(0, x), min(self.n, x + w)):
                self.g[j][i] = t

    def set(self, x, y, t):
        self.g[y][x] = t

    def get(self, x, y):
        if 0 <= x < self.n and 0 <= y < self.n:
            return self.g[y][x]
        return None

    def path(self, pts, t, width=2):
        """Axis-aligned path through the points, `width` tiles wide (grown right and down)."""
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            if x0 == x1:
                self.rect(x0, min(y0, y1), width, abs(y1 - y0) + width, t)
            else:
                assert y0 == y1, (x0, y0, x1, y1)
                self.rect(min(x0, x1), y0, abs(x1 - x0) + width, width, t)

    def scatter(self, x, y, w, h, on, t, density):
        for j in range(y, y + h):
            for i in range(x, x + w):
                r = self.rng.random()
                if self.get(i, j) == on and r < density:
                    self.g[j][i] = t

    def obj(self, name, x, y, w=16, h=16, **props):
        self.objects.append((name, x * 16, y * 16, w, h, props))

    def walls(self, floor, top, face):
        """Every non-floor cell becomes wall: a face when a floor cell is below it, else a top."""
        for j in range(self.n):
            for i in range(self.n):
                if self.g[j][i] in floor:
                    continue
                below = self.get(i, j + 1)
                self.g[j][i] = face if below in floor else top

    # -- output ----------------------------------------------------------------------------------
    def layers(self):
        n = self.n
        bg0 = np.zeros((n, n), dtype=np.uint32)
        bg1 = np.zeros((n, n), dtype=np.uint32)
        cl = np.zeros((n, n), dtype=np.uint32)
        for j in range(n):
            for i in range(n):
                t = self.g[j][i]
                bg0[j, i] = T[t] + 1
                if t in BLOCKING:
                    cl[j, i] = T["void"] + 1
        for (i, j), t in self.deco.items():
            bg1[j, i] = T[t] + 1
        return bg0, bg1, cl

    def ascii(self):
        rows = [[ASCII[t] for t in r] for r in self.g]
        marks = {"door": "D", "entrance": "e", "chest": "C", "statue": "S", "morvath": "M"}
        for name, x, y, w, h, props in self.objects:
            for j in range(y // 16, (y + h) // 16):
                for i in range(x // 16, (x + w) // 16):
                    rows[j][i] = marks[name]
        return "\n".join("".join(r) for r in rows) + "\n"


def encode_layer(a):
    raw = b"".join(struct.pack("<I", int(v)) for v in a.flatten())
    return base64.b64encode(zlib.compress(raw, 9)).decode("ascii")


def tmx(m):
    bg0, bg1, cl = m.layers()
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.0" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
           'tilewidth="16" tileheight="16" nextobjectid="%d">' % (m.n, m.n, len(m.objects) + 1),
           ' <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="38">',
           '  <image source="tiles.png" width="608" height="16"/>',
           ' </tileset>']
    for name, data, extra in (("bg-0", bg0, ""), ("bg-1", bg1, ""), ("cl", cl, ' opacity="0.66"')):
        out += [' <layer name="%s" width="%d" height="%d"%s>' % (name, m.n, m.n, extra),
                '  <properties>', '   <property name="set" value="t"/>', '  </properties>',
                '  <data encoding="base64" compression="zlib">', '   ' + encode_layer(data), '  </data>',
                ' </layer>']
    out.append(' <objectgroup name="obj"%s>' % (' visible="0"' if m.objects_hidden else ""))
    for k, (name, x, y, w, h, props) in enumerate(m.objects):
        head = '  <object id="%d" name="%s" x="%d" y="%d" width="%d" height="%d"' % (k + 1, name, x, y, w, h)
        if props:
            out.append(head + '>')
            out.append('   <properties>')
            for pk, pv in props.items():
                out.append('    <property name="%s" value="%s"/>' % (pk, pv))
            out.append('   </properties>')
            out.append('  </object>')
        else:
            out.append(head + '/>')
    out += [' </objectgroup>', '</map>']
    # Map files end their lines with CR LF.
    return "\r\n".join(out) + "\r\n"


# ---------------------------------------------------------------------------------------------
# Map 0: the meadow. Village in the south-west, a river with one bridge, the cave to the dungeon
# in the northern cliff with a save statue beside it, a chest in a grove, and a hidden clearing in
# the east (the secret spot).

def map0():
    m = Map(64, "grass", 100)
    m.scatter(0, 0, 64, 64, "grass", "grass2", 0.18)
    m.scatter(0, 0, 64, 64, "grass", "flowers", 0.03)
    # Woods all around, cliff in the north with the cave mouth.
    m.rect(0, 0, 64, 3, "tree"); m.rect(0, 61, 64, 3, "tree")
    m.rect(0, 0, 3, 64, "tree"); m.rect(61, 0, 3, 64, "tree")
    m.rect(18, 0, 28, 4, "rock")
    m.rect(16, 4, 2, 3, "rock"); m.rect(46, 4, 2, 3, "rock")
    m.rect(30, 3, 2, 1, "cave")
    m.rect(26, 4, 12, 6, "plaza")
    # River with a bridge.
    m.rect(3, 30, 58, 1, "shore"); m.rect(3, 31, 58, 2, "water")
    # Paths: village -> bridge -> plaza; a branch to the grove.
    m.path([(12, 52), (12, 40), (16, 40), (16, 24), (30, 24), (30, 10)], "path")
    m.path([(13, 46), (24, 46), (24, 52)], "path")
    m.rect(15, 30, 4, 3, "bridge")
    # Village houses (roof over wall with a door), fences.
    for hx, hy in ((6, 42), (17, 41), (6, 53)):
        m.rect(hx, hy, 5, 2, "roof"); m.rect(hx, hy + 2, 5, 2, "house_wall"); m.set(hx + 2, hy + 3, "house_door")
    m.rect(4, 38, 12, 1, "fence"); m.rect(4, 38, 1, 8, "fence")
    # The grove: bushes around a chest, open to the south.
    m.rect(21, 53, 7, 1, "bush"); m.rect(21, 53, 1, 5, "bush"); m.rect(27, 53, 1, 5, "bush")
    m.rect(22, 54, 5, 3, "flowers")
    m.rect(22, 57, 2, 1, "bush"); m.rect(26, 57, 1, 1, "bush")
    # Tree clumps in the meadows, kept off the paths and clearings.
    clumps = [(6, 8, 6, 5), (40, 12, 7, 5), (52, 6, 6, 8), (6, 20, 5, 6), (36, 36, 6, 4), (30, 56, 8, 3),
              (42, 50, 4, 8), (22, 34, 4, 3), (52, 20, 6, 5)]
    for x, y, w, h in clumps:
        for j in range(y, y + h):
            for i in range(x, x + w):
                if m.get(i, j) in ("grass", "grass2", "flowers") and m.rng.random() < 0.7:
                    m.set(i, j, "tree")
    # A pond in the southern meadow, flowers along its banks.
    m.rect(33, 47, 7, 1, "shore"); m.rect(32, 48, 9, 3, "water"); m.rect(33, 51, 7, 1, "water")
    m.rect(31, 52, 11, 1, "flowers")
    # The hidden clearing in the east, walled by trees; one gap on its west side at row 41.
    m.rect(47, 35, 14, 14, "tree")
    m.rect(50, 37, 10, 10, "grass")
    m.scatter(50, 37, 10, 10, "grass", "flowers", 0.3)
    m.rect(47, 41, 3, 1, "grass")
    m.set(55, 41, "flowers")
    # Objects.
    m.obj("door", 30, 3, 32, 16, to="1-0")
    m.obj("entrance", 30, 4, id="1")
    m.obj("entrance", 12, 50, id="0")
    m.obj("statue", 35, 5, id="2")
    m.obj("entrance", 35, 6, id="2")
    m.obj("chest", 24, 55, id="0")
    return m


# ---------------------------------------------------------------------------------------------
# Map 1: the dark dungeon. The route climbs from the stairs at the bottom to the stairs at the top,
# through rooms that hold the chests in rising order; two save statues.

ROOMS1 = {
    "A": (43, 84, 13, 11), "B": (20, 80, 14, 10), "C": (70, 78, 14, 12), "D": (42, 62, 14, 12),
    "E": (12, 58, 16, 14), "F": (72, 56, 16, 14), "G": (40, 40, 18, 12), "H": (10, 34, 16, 12),
    "I": (74, 32, 16, 14), "J": (28, 18, 14, 10), "K": (58, 16, 16, 12), "L": (42, 3, 14, 9),
    "M": (83, 4, 9, 8),
}
CORRIDORS1 = [
    [(44, 88), (27, 88)], [(54, 88), (76, 88)], [(48, 84), (48, 73)], [(43, 66), (20, 66)],
    [(55, 66), (80, 66)], [(48, 62), (48, 51)], [(18, 58), (18, 45)], [(80, 56), (80, 45)],
    [(44, 44), (22, 44)], [(57, 44), (82, 44)], [(44, 40), (44, 26), (40, 26)], [(57, 46), (66, 46), (66, 27)],
    [(48, 11), (48, 20), (41, 20)], [(56, 10), (64, 10), (64, 16)], [(73, 20), (86, 20), (86, 11)],
    [(27, 22), (14, 22), (14, 34)], [(76, 79), (76, 69)],
]


def map1():
    m = Map(96, "void", 101)
    m.objects_hidden = True
    for x, y, w, h in ROOMS1.values():
        m.rect(x, y, w, h, "dfloor")
    for c in CORRIDORS1:
        m.path(c, "dfloor")
    m.rect(47, 95, 5, 1, "stairs_up")
    m.rect(48, 2, 2, 1, "stairs_down")
    m.scatter(0, 0, 96, 96, "dfloor", "dfloor2", 0.12)
    m.scatter(0, 0, 96, 96, "dfloor", "dfloor3", 0.06)
    # Pillars and pools in the big rooms, off the middle lines.
    for x, y in ((44, 42), (54, 42), (44, 49), (54, 49), (14, 61), (24, 61), (14, 68), (24, 68), (75, 59),
                 (85, 59), (75, 66), (85, 66)):
        m.set(x, y, "pillar")
    m.rect(77, 35, 3, 3, "dwater"); m.rect(12, 37, 3, 2, "dwater"); m.rect(31, 21, 2, 1, "rubble")
    m.set(60, 24, "rubble"); m.set(70, 18, "rubble")
    floor = {"dfloor", "dfloor2", "dfloor3", "stairs_up", "stairs_down"}
    for j in range(96):
        for i in range(96):
            if m.g[j][i] == "void":
                m.g[j][i] = "wall"
    m.walls(floor | {"pillar", "dwater", "rubble"}, "dwall_top", "dwall_face")
    # Torches on some wall faces.
    k = 0
    for j in range(96):
        for i in range(96):
            if m.g[j][i] == "dwall_face":
                k += 1
                if k % 7 == 0:
                    m.deco[(i, j)] = "torch"
    m.obj("door", 47, 95, 80, 16, to="0-1")
    m.obj("entrance", 49, 94, id="0")
    m.obj("door", 48, 2, 32, 16, to="2-0")
    m.obj("entrance", 48, 3, id="1")
    m.obj("statue", 50, 63, id="2")
    m.obj("entrance", 50, 64, id="2")
    m.obj("statue", 53, 4, id="3")
    m.obj("entrance", 53, 5, id="3")
    chests = [(22, 81), (82, 79), (13, 59), (26, 59), (86, 57), (11, 35), (24, 35), (88, 33), (29, 19),
              (72, 17), (90, 5)]
    for k, (x, y) in enumerate(chests):
        m.obj("chest", x, y, id=str(k))
    return m


# ---------------------------------------------------------------------------------------------
# Map 2: Morvath's hall. A carpeted corridor leads north from the stairs through an antechamber
# into the great hall, where Morvath waits on the dais; wings on both sides.

def map2():
    m = Map(96, "void", 102)
    m.rect(45, 60, 6, 35, "hfloor")
    m.rect(36, 48, 24, 12, "hfloor")
    m.rect(24, 8, 48, 36, "hfloor")
    m.rect(6, 18, 16, 20, "hfloor"); m.rect(74, 18, 16, 20, "hfloor")
    m.rect(22, 26, 2, 3, "hfloor"); m.rect(72, 26, 2, 3, "hfloor")
    m.rect(46, 44, 4, 4, "hfloor")
    for j in range(96):
        for i in range(96):
            if m.g[j][i] == "hfloor" and (i + j) % 2 == 0:
                m.g[j][i] = "hfloor2"
    m.rect(47, 14, 2, 81, "carpet")
    m.rect(42, 9, 12, 5, "dais")
    m.rect(47, 95, 2, 1, "stairs_up")
    for y in range(64, 94, 6):
        m.set(45, y, "brazier"); m.set(50, y, "brazier")
    for y in range(14, 42, 6):
        m.set(34, y, "column"); m.set(61, y, "column")
    m.set(42, 9, "brazier"); m.set(53, 9, "brazier")
    m.scatter(6, 18, 16, 20, "hfloor", "bones", 0.05)
    m.scatter(74, 18, 16, 20, "hfloor2", "bones", 0.05)
    floor = {"hfloor", "hfloor2", "carpet", "dais", "stairs_up", "bones"}
    m.walls(floor | {"brazier", "column"}, "hwall_top", "hwall_face")
    for j in range(96):
        for i in range(96):
            if m.g[j][i] == "hwall_face" and i % 6 == 3:
                m.deco[(i, j)] = "banner"
    m.obj("door", 47, 95, 32, 16, to="1-1")
    m.obj("entrance", 48, 94, id="0")
    m.obj("statue", 46, 88, id="1")
    m.obj("entrance", 46, 89, id="1")
    m.obj("morvath", 48, 11)
    return m


def render(m, tiles):
    """The map as the game draws it (bg-0, then bg-1, objects as their sprites)."""
    import img_tiles
    bg0, bg1, _ = m.layers()
    n = m.n
    img = np.zeros((n * 16, n * 16, 4), dtype=np.uint8)
    for layer in (bg0, bg1):
        for j in range(n):
            for i in range(n):
                g = int(layer[j, i])
                if g:
                    t = tiles[:, (g - 1) * 16:g * 16]
                    a = t[..., 3:4] > 0
                    img[j * 16:(j + 1) * 16, i * 16:(i + 1) * 16] = np.where(a, t, img[j * 16:(j + 1) * 16, i * 16:(i + 1) * 16])
    ov = img_tiles.ov_png()
    frames = {"chest": 9, "morvath": 11, "statue": 12}
    for name, x, y, w, h, props in m.objects:
        if name in frames:
            f = frames[name]
            t = ov[:, f * 16:(f + 1) * 16]
            a = t[..., 3:4] > 0
            img[y:y + 16, x:x + 16] = np.where(a, t, img[y:y + 16, x:x + 16])
        elif name == "entrance" and props.get("id") == "0" and m is not None:
            t = ov[:, 16:32]
            a = t[..., 3:4] > 0
            img[y:y + 16, x:x + 16] = np.where(a, t, img[y:y + 16, x:x + 16])
    return img


def main(root):
    import img_tiles
    import pngio
    tiles = img_tiles.tiles_png()
    os.makedirs(os.path.join(root, "assets", "maps"), exist_ok=True)
    os.makedirs(os.path.join(root, "docs", "maps"), exist_ok=True)
    for k, f in enumerate((map0, map1, map2)):
        m = f()
        with open(os.path.join(root, "assets", "maps", "%d.tmx" % k), "w", newline="\n") as out:
            out.write(tmx(m))
        with open(os.path.join(root, "docs", "maps", "%d.txt" % k), "w", newline="\n") as out:
            out.write(m.ascii())
        pngio.write(os.path.join(root, "docs", "maps", "%d.png" % k), render(m, tiles))


if __name__ == "__main__":
    main(os.path.join(os.path.dirname(__file__), "..", ".."))
