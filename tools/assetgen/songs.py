"""The five music tracks, written out: chords per bar and melodies as "note:beats" (r = rest)."""

PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    pc = PC[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def chord(name):
    """'Am' -> (root midi in octave 3, 'm'); 'Eb' -> (root, 'M')."""
    minor = name.endswith("m")
    root = name[:-1] if minor else name
    return midi(root + "3"), "m" if minor else "M"


def notes(text):
    out = []
    for tok in text.split():
        n, d = tok.split(":")
        out.append((None if n == "r" else midi(n), float(d)))
    return out


THEME_A = ("C G Am F C G F G",
           "E5:1 G5:1 C6:1.5 B5:.5 | A5:1 G5:1 D5:2 | E5:1 A5:1 C6:1 B5:1 | A5:1.5 G5:.5 F5:2 |"
           " E5:1 G5:1 C6:1.5 D6:.5 | E6:1 D6:1 B5:2 | A5:1 C6:1 B5:1 A5:1 | G5:3 r:1")
THEME_A2 = ("C G Am F C G F C",
            "E5:1 G5:1 C6:1.5 B5:.5 | A5:1 G5:1 D5:2 | E5:1 A5:1 C6:1 B5:1 | A5:1.5 G5:.5 F5:2 |"
            " E5:1 G5:1 C6:1.5 D6:.5 | E6:1 D6:1 B5:2 | A5:1 C6:1 D6:1 B5:1 | C6:3 r:1")
THEME_B = ("Am F C G Am F Dm G",
           "C6:.5 B5:.5 A5:1 E5:2 | F5:.5 G5:.5 A5:1 C6:2 | G5:.5 A5:.5 G5:1 E5:2 | D5:1 G5:1 B5:2 |"
           " C6:1 E6:1 D6:.5 C6:.5 B5:1 | A5:1 C6:1 F6:2 | F6:1 E6:1 D6:1 C6:1 | B5:1 D6:1 G5:2")
THEME = [("C G", None), THEME_A, THEME_A2, THEME_B, THEME_A2, ("F G", None)]

DUNGEON_A = ("Am F C G Am Dm E Am",
             "A4:2 C5:1 E5:1 | F5:3 E5:1 | G5:2 E5:2 | D5:4 | A4:2 B4:1 C5:1 | D5:2 F5:2 | B4:2 G#4:2 | A4:4")
DUNGEON_B = ("Am F C G Am Dm E Am",
             "r:2 E5:1 A5:1 | G5:2 F5:2 | E5:2 r:1 C5:1 | D5:3 r:1 | E5:1 D5:1 C5:1 B4:1 | A4:2 F5:2 | E5:4 | r:4")
DUNGEON = [DUNGEON_A, DUNGEON_B, DUNGEON_A, ("Am F E Am", None)]

ENC_A = ("Em C D B Em C D B",
         "E5:.5 E5:.5 G5:.5 E5:.5 B5:1 A5:.5 G5:.5 | E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1 |"
         " F#5:.5 A5:.5 D6:1 C6:.5 B5:.5 A5:1 | B5:1 D#6:1 F#6:1 r:1 |"
         " E6:.5 D6:.5 B5:.5 G5:.5 E5:1 G5:1 | A5:.5 G5:.5 E5:.5 C5:.5 E5:1 G5:1 |"
         " F#5:.5 G5:.5 A5:.5 B5:.5 C6:.5 B5:.5 A5:1 | B5:2 F#5:2")
ENC_B = ("Am Em C D Am Em B B",
         "A5:1 C6:1 E6:1 C6:1 | B5:1 G5:1 E5:2 | C6:.5 B5:.5 A5:.5 G5:.5 E5:1 G5:1 | F#5:2 A5:2 |"
         " A5:.5 B5:.5 C6:.5 D6:.5 E6:1 C6:1 | B5:1 G5:.5 A5:.5 B5:2 | D#6:1 C6:1 B5:1 A5:1 | F#5:2 B5:2")
ENCOUNTER = [("Em Em", None), ENC_A, ENC_B, ENC_A, ENC_B, ENC_A, ("Em C D B", None)]

BOSS_A = ("Dm Eb Dm A Dm Eb Bb A",
          "D5:.5 F5:.5 A5:.5 D6:.5 C#6:.5 D6:.5 A5:1 | G5:.5 Bb5:.5 Eb6:1 D6:.5 Bb5:.5 G5:1 |"
          " F5:.5 A5:.5 D6:1 E6:.5 F6:.5 E6:1 | C#6:1 A5:1 E5:1 C#5:1 |"
          " D6:.5 D6:.5 A5:.5 A5:.5 F5:.5 F5:.5 D5:1 | Eb6:1 D6:.5 C6:.5 Bb5:1 G5:1 |"
          " F5:.5 Bb5:.5 D6:.5 F6:.5 E6:1 D6:1 | C#6:2 A5:2")
BOSS = [("Dm", None), BOSS_A, BOSS_A, BOSS_A, BOSS_A, BOSS_A]

SECRET_A = ("F Dm Gm C F Am Bb C",
            "A5:1 C6:1 F6:1 E6:1 | D6:2 A5:2 | Bb5:1 D6:1 G6:1 F6:1 | E6:2 C6:2 |"
            " A5:.5 Bb5:.5 C6:1 F6:1 A6:1 | G6:1 E6:1 C6:2 | D6:1 F6:1 Bb6:1 A6:1 | G6:3 r:1")
SECRET_B = ("F Dm Gm C F Am Bb C",
            "C6:1 A5:1 F5:1 A5:1 | D6:1 A5:1 F5:1 A5:1 | D6:1 Bb5:1 G5:1 Bb5:1 | C6:2 E6:2 |"
            " F6:1 E6:1 D6:1 C6:1 | E6:1 C6:1 A5:2 | Bb5:1 D6:1 F6:1 D6:1 | E6:2 G6:2")
SECRET = [SECRET_A, SECRET_B, ("F F", "F6:4 | r:4")]


def expand(song):
    """[(bar chords...)], [(beat, beats, midi)] for a song of sections."""
    bars = []
    melody = []
    for chords, mel in song:
        start = len(bars) * 4
        bars += chords.split()
        if mel:
            b = start
            for n, d in notes(mel.replace("|", " ")):
                if n is not None:
                    melody.append((b, d, n))
                b += d
            assert abs(b - len(bars) * 4) < 1e-9, (chords, b, len(bars) * 4)
    return [chord(c) for c in bars], melody
