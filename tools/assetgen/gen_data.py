"""Writes assets/data.json: enemies, equipment, spells, enemy title names and the new-game record."""
import json
import os

ENEMY_TITLES = ["Name", "Health", "Attack", "Defence", "Intelligence (How hard the ai is to fight, 1-10)",
                "Experience", "Accuracy", "IGNORE THIS", "Weak to Element", "Resists Element", "Use Name (Bool)",
                "Spell Resistence Chance (1-10)", "Number of Spells", "From here on out are spell IDs"]

# name, health, attack, defence, intelligence, experience, accuracy, weak, resists, use name, spell res, spells
ENEMIES = [
    ("Wurm", 10, 10, 2, 1, 5, 7, "fire", "na", "true", 1, [7]),
    ("Time Twister", 6, 14, 2, 5, 8, 9, "na", "lightning", "true", 1, [7, 8]),
    ("Counterfeit Steel", 32, 32, 4, 3, 8, 7, "fire", "na", "true", 0, []),
    ("Magic Brick", 36, 28, 5, 6, 7, 6, "na", "na", "true", 4, [1]),
    ("MorBat", 140, 64, 6, 1, 11, 8, "fire", "na", "true", 0, [9]),
    ("Child of Morvath", 120, 56, 7, 6, 13, 8, "fire", "na", "true", 1, [3]),
    ("Fighter", 280, 132, 12, 2, 18, 8, "na", "na", "true", 1, [9]),
    ("Living Flame", 240, 80, 10, 7, 16, 9, "water", "fire", "true", 4, [1, 2]),
    ("Undergrowth", 560, 180, 24, 2, 24, 6, "fire", "lightning", "true", 2, [7]),
    ("Congealed Puddle", 520, 160, 18, 7, 27, 8, "lightning", "water", "true", 3, [3, 4]),
    ("Pulsator", 720, 320, 34, 10, 36, 7, "fire", "lightning", "true", 4, [5, 6, 10]),
    ("Priest", 760, 340, 30, 8, 40, 9, "fire", "water", "true", 6, [7, 8, 10, 2, 4]),
    ("Morvath", 3360, 960, 60, 10, 56, 10, "na", "na", "false", 5, [6, 8, 9]),
]

EQUIPMENT_TITLES = ["Item", "Defence Modifier", "Attack Modifier", "MP Modifier", "HP Modifier",
                    "Magic Attack Modifier", "Type (0:Defence 1:Offense)"]
EQUIPMENT = [
    ("Plain Tunic", 0, 0, 0, 0, 0, 0),
    ("Wooden Sword", 0, 0, 0, 0, 0, 1),
    ("Leather Tunic", 4, 0, 0, 0, 0, 0),
    ("Rusted Sword", 0, 4, 0, 0, 0, 1),
    ("Sharpened Chestplate", 6, 2, 0, 0, 0, 0),
    ("Claymore", 2, 8, 0, 0, 0, 1),
    ("Studded Tunic", 12, 0, 0, 0, 0, 0),
    ("Steel Sword", 0, 14, 0, 0, 0, 1),
    ("Armored Tunic", 20, 0, 0, 0, 0, 0),
    ("Rapier", 0, 22, 0, 0, 0, 1),
    ("Steel Chestplate", 35, 6, 0, 0, 0, 0),
    ("Steel Longsword", 4, 40, 0, 0, 0, 1),
    ("Lapis Membrane", 56, 8, 15, 0, 5, 0),
    ("Blade of Legends", 8, 70, 0, 15, 0, 1),
]

SPELL_TITLES = ["Spell", "Defence Modifier", "Attack Modifier", "Magic Attack Modifier", "Add HP", "Add MP",
                "Add Enemy HP", "Add Enemy MP", "Elemental Type", "Status Effect", "Description"]
# name, add hp, add mp, add enemy hp, element, status, description
SPELLS = [
    ("Inferno", 0, -5, -8, "fire", "na", "Weak fire attack"),
    ("Enderno", 0, -15, -28, "fire", "na", "Strong fire attack"),
    ("Flake", 0, -8, -12, "water", "na", "Weak water attack"),
    ("Frost", 0, -10, -24, "water", "na", "Strong water attack"),
    ("Bolt", 0, -15, -20, "lightning", "na", "Weak lightning attack"),
    ("Thunder", 0, -30, -40, "lightning", "na", "Strong lightning attack"),
    ("Intoxic", 0, -10, 0, "na", "poison", "Poisons your enemy"),
    ("Darken", 0, -6, 0, "na", "blind", "Blinds your enemy"),
    ("S. Mend", 25, -15, 0, "na", "heal", "Heal 25 HPs"),
    ("L. Mend", 100, -30, 0, "na", "heal", "Heal 100 HPs"),
    ("Dodge", 0, -2, 0, "na", "na", "Dodge a physical attack"),
    ("Shield", 0, -4, 0, "na", "na", "Deflect a magical attack"),
]

# Our own names for the enemies' titles: 79 of them, 2 to 10 characters.
NAMES = """Abel Ada Agna Alba Aldo Alric Amos Anya Arlo Asha Bea Bertil Bran Brisk Cade Calla Corin Dara Dell
Doran Edda Elric Emrys Enna Ferro Fila Galt Greta Hal Hedda Ilse Ivo Jarl Jessa Kael Kira Lark Lena Lio Lorn Mabel
Maren Milo Mira Nell Nils Oda Olek Orla Pell Pim Quill Rafe Rhea Rook Runa Sable Sefa Silas Sorrel Tamsin Teo Thea
Tobin Ulla Una Vale Vesna Wren Wyn Xan Yara Yorick Zed Zora Bartram Eo Clementine Ox""".split()

SAVE = [0, 0, 1, 1, 2, 0, [[4], [3, 5, 8, 7, 6, 9, 12, 10, 11, 14, 13], []]]


def row(values):
    return json.dumps(values, ensure_ascii=False, separators=(", ", ": "))


def table(name, rows, last=False):
    out = ["\t" + json.dumps(name) + ": ["]
    for i, r in enumerate(rows):
        out.append("\t\t" + row(r) + ("," if i + 1 < len(rows) else ""))
    out.append("\t]" + ("" if last else ","))
    return out


def build():
    assert len(NAMES) == 79 and len(set(NAMES)) == 79, len(NAMES)
    assert all(2 <= len(n) <= 10 for n in NAMES)
    enemies = [ENEMY_TITLES] + [[n, hp, a, d, i, x, acc, [7], w, r, u, sr, len(sp)] + sp
                                for (n, hp, a, d, i, x, acc, w, r, u, sr, sp) in ENEMIES]
    equipment = [EQUIPMENT_TITLES] + [list(e) for e in EQUIPMENT]
    spells = [SPELL_TITLES] + [[n, 0, 0, 0, hp, mp, ehp, 0, el, st, desc] for (n, hp, mp, ehp, el, st, desc) in SPELLS]
    lines = ["{"]
    lines += table("enemies", enemies)
    lines += table("equipment", equipment)
    lines += table("spell", spells)
    lines.append("\t\"names\": " + row(NAMES) + ",")
    lines.append("\t\"save\": " + row(SAVE))
    lines.append("}")
    text = "\r\n".join(lines) + "\r\n"
    json.loads(text)
    return text


def main(root):
    path = os.path.join(root, "assets", "data.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="", encoding="utf-8") as f:
        f.write(build())


if __name__ == "__main__":
    main(os.path.join(os.path.dirname(__file__), "..", ".."))
