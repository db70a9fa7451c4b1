"""Small chiptune synthesiser: oscillators, envelopes, drums, a note sequencer, WAV and Ogg output."""
import os
import subprocess
import tempfile
import wave

import numpy as np


def freq(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def t_axis(n, rate):
    return np.arange(n) / rate


def osc(kind, f, n, rate, duty=0.5, phase0=0.0):
    """f may be a scalar or an array of per-sample frequencies."""
    f = np.broadcast_to(np.asarray(f, dtype=np.float64), (n,))
    phase = (phase0 + np.cumsum(f) / rate) % 1.0
    if kind == "square":
        return np.where(phase < duty, 1.0, -1.0)
    if kind == "tri":
        return 4.0 * np.abs(phase - 0.5) - 1.0
    if kind == "saw":
        return 2.0 * phase - 1.0
    if kind == "sine":
        return np.sin(2 * np.pi * phase)
    raise KeyError(kind)


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, n)


def env(n, rate, attack=0.005, decay=0.1, sustain=0.6, release=0.05):
    """ADSR over n samples (release at the end)."""
    t = t_axis(n, rate)
    dur = n / rate
    a = np.clip(t / max(attack, 1e-6), 0, 1)
    d = sustain + (1 - sustain) * np.exp(-np.maximum(t - attack, 0) / max(decay, 1e-6))
    r = np.clip((dur - t) / max(release, 1e-6), 0, 1)
    return a * d * r


def expdecay(n, rate, tau):
    return np.exp(-t_axis(n, rate) / tau)


def lowpass(x, alpha):
    """One-pole low-pass; alpha in (0, 1], smaller is darker."""
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += alpha * (x[i] - acc)
        y[i] = acc
    return y


def write_wav(path, data, rate):
    """data: (n,) mono or (n, 2) stereo floats in [-1, 1]."""
    data = np.clip(data, -1.0, 1.0)
    pcm = (data * 32000).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if data.ndim == 1 else 2)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def write_ogg(path, data, rate, quality, serial):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, data, rate)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, wav], check=True)


# --- drums ---------------------------------------------------------------------------------------
def kick(rate, dur=0.18):
    n = int(dur * rate)
    f = 40 + 110 * expdecay(n, rate, 0.03)
    return osc("sine", f, n, rate) * expdecay(n, rate, 0.07)


def snare(rate, seed, dur=0.16):
    n = int(dur * rate)
    return (0.7 * noise(n, seed) + 0.3 * osc("tri", 190, n, rate)) * expdecay(n, rate, 0.045)


def hat(rate, seed, dur=0.05):
    n = int(dur * rate)
    x = noise(n, seed)
    x = x - lowpass(x, 0.3)
    return x * expdecay(n, rate, 0.012)


# --- sequencer -----------------------------------------------------------------------------------
class Track:
    """A stereo buffer with notes placed by beat; wraps the tail onto the start so loops are seamless."""

    def __init__(self, bpm, beats, rate, loop=True):
        self.rate = rate
        self.spb = 60.0 / bpm
        self.n = int(round(beats * self.spb * rate))
        self.loop = loop
        self.buf = np.zeros((self.n + rate * 4, 2))

    def at(self, beat):
        return int(round(beat * self.spb * self.rate))

    def add(self, beat, sig, vol=1.0, pan=0.0):
        i = self.at(beat)
        left, right = vol * (1 - max(pan, 0)), vol * (1 + min(pan, 0))
        end = min(len(self.buf), i + len(sig))
        self.buf[i:end, 0] += sig[:end - i] * left
        self.buf[i:end, 1] += sig[:end - i] * right

    def note(self, beat, beats, m, kind="square", vol=0.2, pan=0.0, duty=0.5, decay=0.15, sustain=0.5,
             vibrato=0.0, release=0.04):
        n = max(1, int(beats * self.spb * self.rate))
        f = freq(m)
        if vibrato:
            tt = t_axis(n, self.rate)
            f = f * (1 + vibrato * np.sin(2 * np.pi * 5.5 * tt) * np.clip(tt / 0.2, 0, 1))
        sig = osc(kind, f, n, self.rate, duty) * env(n, self.rate, 0.004, decay, sustain, release)
        self.add(beat, sig, vol, pan)

    def echo(self, delay_beats, feedback, mix):
        d = self.at(delay_beats)
        wet = np.zeros_like(self.buf)
        src = self.buf.copy()
        for k in range(1, 4):
            g = mix * feedback ** (k - 1)
            if d * k >= len(src):
                break
            wet[d * k:, 0] += src[:-d * k, 1] * g
            wet[d * k:, 1] += src[:-d * k, 0] * g
        self.buf += wet

    def render(self, gain=0.9):
        out = self.buf[:self.n].copy()
        tail = self.buf[self.n:]
        if self.loop:
            k = min(len(tail), self.n)
            out[:k] += tail[:k]
        else:
            # A piece that ends: keep a short fade of its tail.
            k = min(len(tail), int(self.rate * 0.0))
        peak = np.max(np.abs(out)) or 1.0
        return out * (gain / peak)
