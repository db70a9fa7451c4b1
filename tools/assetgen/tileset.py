"""Indices of the 38 tiles of assets/maps/tiles.png (the map's gid is index + 1)."""
NAMES = [
    "grass", "grass2", "flowers", "path", "tree", "bush", "water", "shore", "bridge", "rock",
    "house_wall", "roof", "house_door", "cave", "plaza", "fence",
    "dfloor", "dfloor2", "dfloor3", "dwall_top", "dwall_face", "pillar", "stairs_up", "stairs_down",
    "rubble", "dwater", "torch",
    "hfloor", "hfloor2", "hwall_top", "hwall_face", "carpet", "dais", "brazier", "column", "banner",
    "bones", "void",
]
assert len(NAMES) == 38
T = {n: i for i, n in enumerate(NAMES)}
