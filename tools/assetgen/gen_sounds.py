"""Writes every sound effect and music track (Ogg Vorbis, encoded with oggenc from vorbis-tools)."""
import os

import numpy as np

import songs
import synth
from synth import Track, env, expdecay, freq, noise, osc, t_axis


# --- effects -------------------------------------------------------------------------------------
def seq(rate, parts):
    """Concatenates (duration, signal function) parts."""
    return np.concatenate([fn(int(d * rate)) for d, fn in parts])


def tone(kind, m, rate, decay=0.08, sustain=0.3, duty=0.5, vol=0.6):
    return lambda n: vol * osc(kind, freq(m), n, rate, duty) * env(n, rate, 0.003, decay, sustain, 0.02)


def sweep(kind, f0, f1, rate, vol=0.6, duty=0.5, tau=None):
    def fn(n):
        f = f0 * (f1 / f0) ** (t_axis(n, rate) / (n / rate))
        e = expdecay(n, rate, tau) if tau else env(n, rate, 0.003, 10, 1, 0.02)
        return vol * osc(kind, f, n, rate, duty) * e
    return fn


def fit(sig, rate, seconds):
    n = int(round(seconds * rate))
    out = np.zeros(n)
    out[:min(n, len(sig))] = sig[:n]
    fade = min(n, int(0.01 * rate))
    out[n - fade:] *= np.linspace(1, 0, fade)
    return out


def effects():
    """(asset path, samples, rate, channels)."""
    out = []
    r = 32000
    blip = seq(r, [(0.06, tone("square", 84, r, 0.05, 0.4, 0.25)), (0.13, tone("square", 91, r, 0.05, 0.2, 0.25))])
    out.append(("sounds/blip.ogg", fit(blip, r, 0.19), r))
    n = int(0.37 * r)
    hurt = 0.6 * osc("square", 220 * (0.35 ** (t_axis(n, r) / 0.37)), n, r, 0.5) * expdecay(n, r, 0.12)
    hurt += 0.35 * noise(n, 3) * expdecay(n, r, 0.06)
    out.append(("sounds/hurt.ogg", fit(hurt, r, 0.37), r))

    r = 44100
    n = int(0.37 * r)
    action = 0.5 * noise(n, 4) * expdecay(n, r, 0.08)
    action = action - synth.lowpass(action, 0.08)
    action += 0.4 * osc("square", 700 * (0.4 ** (t_axis(n, r) / 0.37)), n, r, 0.25) * expdecay(n, r, 0.1)
    out.append(("sounds/action.ogg", fit(action, r, 0.37), r))

    spell = np.zeros(int(1.07 * r))
    for k, m in enumerate([72, 76, 79, 84, 88, 91, 96, 100]):
        i = int(k * 0.07 * r)
        nn = int(0.5 * r)
        tt = t_axis(nn, r)
        s = 0.35 * osc("tri", freq(m) * (1 + 0.01 * np.sin(2 * np.pi * 7 * tt)), nn, r) * expdecay(nn, r, 0.18)
        s += 0.12 * osc("square", freq(m + 12), nn, r, 0.125) * expdecay(nn, r, 0.08)
        spell[i:i + nn] += s[:len(spell) - i]
    out.append(("sounds/spell.ogg", fit(spell, r, 1.07), r))

    flee = np.zeros(int(1.44 * r))
    for k in range(9):
        i = int(k * 0.09 * r)
        nn = int(0.07 * r)
        s = 0.45 * osc("square", freq(60 + (k % 2) * 7 + k), nn, r, 0.25) * expdecay(nn, r, 0.03)
        flee[i:i + nn] += s
    nn = int(0.6 * r)
    i = int(0.84 * r)
    flee[i:i + nn] += sweep("square", 300, 1400, r, 0.35, 0.5, 0.25)(nn)
    out.append(("sounds/flee.ogg", fit(flee, r, 1.44), r))

    win = np.zeros(int(1.39 * r))
    for k, (m, d) in enumerate([(72, .12), (76, .12), (79, .12), (84, .9)]):
        i = int(k * 0.13 * r)
        nn = int(d * r)
        s = 0.4 * osc("square", freq(m), nn, r, 0.5) * env(nn, r, 0.004, 0.2, 0.6, 0.15)
        s += 0.25 * osc("tri", freq(m - 12), nn, r) * env(nn, r, 0.004, 0.2, 0.6, 0.15)
        win[i:i + nn] += s[:len(win) - i]
    out.append(("sounds/win.ogg", fit(win, r, 1.39), r))

    die = np.zeros(int(1.49 * r))
    for k, m in enumerate([67, 63, 60, 55]):
        i = int(k * 0.3 * r)
        nn = int(0.45 * r if k < 3 else 0.59 * r)
        tt = t_axis(nn, r)
        f = freq(m) * (1 - 0.05 * tt)
        die[i:i + nn] += 0.45 * osc("square", f, nn, r, 0.5) * env(nn, r, 0.004, 0.3, 0.5, 0.1)
    out.append(("sounds/die.ogg", fit(die, r, 1.49), r))

    equip = np.zeros(int(0.93 * r))
    for k, m in enumerate([88, 95, 100]):
        i = int(k * 0.08 * r)
        nn = int(0.6 * r)
        equip[i:i + nn] += 0.35 * osc("tri", freq(m), nn, r) * expdecay(nn, r, 0.15)
        equip[i:i + nn] += 0.1 * osc("square", freq(m) * 2.7, nn, r, 0.3) * expdecay(nn, r, 0.03)
    nn = int(0.03 * r)
    equip[:nn] += 0.5 * noise(nn, 5) * expdecay(nn, r, 0.008)
    out.append(("sounds/equip.ogg", fit(equip, r, 0.93), r))

    nn = int(3.16 * r)
    tt = t_axis(nn, r)
    rumble = noise(nn, 6)
    rumble = synth.lowpass(rumble, 0.02) * 4.0
    boom = osc("square", 110 * (0.25 ** (tt / 3.16)), nn, r, 0.5) * 0.35
    boom += osc("saw", 55 * (0.3 ** (tt / 3.16)), nn, r) * 0.3
    md = (rumble + boom) * env(nn, r, 0.02, 1.5, 0.4, 1.2)
    md = np.tanh(md * 2.0) * 0.7
    out.append(("sounds/morvathdeath.ogg", fit(md, r, 3.16), r))

    nn = int(0.65 * r)
    kill = 0.6 * noise(nn, 7) * expdecay(nn, r, 0.1)
    kill += 0.4 * osc("square", 400 * (0.2 ** (t_axis(nn, r) / 0.65)), nn, r, 0.5) * expdecay(nn, r, 0.2)
    out.append(("sounds/kill.ogg", fit(kill, r, 0.65), r))

    nn = int(0.05 * r)
    click = 0.5 * noise(nn, 8) * expdecay(nn, r, 0.006) + 0.3 * osc("square", 1800, nn, r, 0.5) * expdecay(nn, r, 0.01)
    out.append(("classes/tovrina.addons.text.TypeSound.ogg", fit(click, r, 0.05), r))

    nn = int(0.08 * r)
    beep = 0.5 * osc("square", 1000, nn, r, 0.5) * env(nn, r, 0.002, 1, 1, 0.01)
    out.append(("tovrina/sounds/beep.ogg", np.stack([beep, beep], 1), r))

    jingle = Track(150, 6.2, r, loop=False)
    for k, m in enumerate([60, 64, 67, 72, 76, 79]):
        jingle.note(k * 0.25, 1.2, m, "square", 0.3, pan=-0.4 + 0.16 * k, duty=0.25, decay=0.2, sustain=0.3)
    for m in (72, 76, 79, 84):
        jingle.note(2.0, 3.8, m, "tri", 0.25, decay=0.8, sustain=0.5, release=1.0)
    jingle.note(2.0, 3.8, 48, "tri", 0.35, decay=1.0, sustain=0.6, release=1.0)
    jingle.echo(0.5, 0.4, 0.3)
    j = jingle.render(0.8)
    n_t = int(2.48 * r)
    j = np.vstack([j, np.zeros((max(0, n_t - len(j)), 2))])[:n_t]
    out.append(("tovrina/sounds/tovrina.ogg", j, r))
    return out


# --- music ---------------------------------------------------------------------------------------
def compose(song, bpm, seed, style, loop=True, rate=22050):
    """Renders a written song (songs.py): lead melody, bass on the chord roots, arpeggio or pad, drums."""
    chords, lead = songs.expand(song)
    bars = len(chords)
    beats = 4
    tr = Track(bpm, bars * beats, rate, loop)
    for b, d, p in lead:
        tr.note(b, d * 0.95, p + 12 * style.get("octave", 0), style.get("lead", "square"), style.get("lead_vol", 0.16),
                pan=-0.15, duty=style.get("duty", 0.25), decay=0.2, sustain=0.55, vibrato=style.get("vibrato", 0.004))
    for bar in range(bars):
        root, q = chords[bar]
        ct = [root, root + (4 if q == "M" else 3), root + 7]
        base = bar * beats
        pattern = style.get("bass", [0, 2])
        for k, bb in enumerate(pattern):
            m = root - 12 + (7 if (style.get("fifths") and k % 2) else 0)
            length = (pattern[k + 1] if k + 1 < len(pattern) else beats) - bb
            tr.note(base + bb, length * 0.9, m, "tri", style.get("bass_vol", 0.35), decay=0.3, sustain=0.7)
        if style.get("arp"):
            step = style["arp"]
            k = 0
            b = 0.0
            while b < beats - 1e-9:
                m = ct[k % 3] + 12 + 12 * ((k // 3) % 2) + style.get("arp_oct", 0)
                tr.note(base + b, step * 0.9, m, "square", style.get("arp_vol", 0.07), pan=0.35, duty=0.125,
                        decay=0.06, sustain=0.2)
                b += step
                k += 1
        if style.get("pad"):
            for m in ct:
                tr.note(base, beats, m + 12, "tri", style["pad"], pan=0.2, decay=1.5, sustain=0.6, release=0.3)
        if style.get("drums") and not (style.get("quiet_end") and bar == bars - 1):
            pat = style["drums"]
            for i, ch in enumerate(pat):
                b = i * beats / len(pat)
                if ch == "k":
                    tr.add(base + b, synth.kick(rate), 0.5)
                elif ch == "s":
                    tr.add(base + b, synth.snare(rate, seed + bar * 31 + i), 0.22, pan=0.1)
                elif ch == "h":
                    tr.add(base + b, synth.hat(rate, seed + bar * 17 + i), 0.12, pan=-0.3)
    if style.get("echo"):
        tr.echo(*style["echo"])
    return tr.render(0.85)


def music():
    return [
        ("music/theme.ogg", compose(songs.THEME, 100, 1, dict(
            bass=[0, 1.5, 2, 3.5], fifths=True, arp=0.5, drums="k.h.s.h.k.hks.h.", pad=0.03,
            echo=(0.75, 0.3, 0.2), lead_vol=0.17))),
        ("music/dungeon.ogg", compose(songs.DUNGEON, 76, 2, dict(
            bass=[0], pad=0.06, lead="tri", lead_vol=0.22, echo=(1.5, 0.5, 0.35), arp=1.0, arp_vol=0.035,
            vibrato=0.008))),
        ("music/encounter.ogg", compose(songs.ENCOUNTER, 150, 3, dict(
            bass=[0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5], fifths=True, drums="k.hsk.hsk.hsk.hs", arp=0.25,
            arp_vol=0.05, lead_vol=0.15, bass_vol=0.3))),
        ("music/boss.ogg", compose(songs.BOSS, 160, 4, dict(
            bass=[0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5], drums="kkhskkhskkhskhss", arp=0.25, arp_vol=0.06,
            lead="saw", lead_vol=0.12, duty=0.5, bass_vol=0.34, echo=(0.5, 0.3, 0.15)))),
        ("music/secret.ogg", compose(songs.SECRET, 90, 5, dict(
            bass=[0, 2], arp=0.5, arp_vol=0.07, lead="tri", lead_vol=0.22, echo=(0.75, 0.45, 0.3), pad=0.03),
            loop=False)),
    ]


def main(root):
    serial = 1000
    for rel, data, rate in effects():
        serial += 1
        synth.write_ogg(os.path.join(root, "assets", rel), data, rate, 3, serial)
    for rel, data in music():
        serial += 1
        synth.write_ogg(os.path.join(root, "assets", rel), data, 22050, -1, serial)


if __name__ == "__main__":
    main(os.path.join(os.path.dirname(__file__), "..", ".."))
