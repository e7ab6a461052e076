#!/usr/bin/env python3
"""Synthesises every sound of the game into resources/Sounds as OGG Vorbis.

  Sounds/Sound/<AudioEnum name>.ogg   the effects played by name (and the praise voices)
  Sounds/Base/<SoundBase field>[_N].ogg  the clips of the level scene's sound holder
  Sounds/Music/<loop>.ogg             the music loops of the start screen, the map and the level

Samples are computed here (stdlib only, fixed seeds); sox encodes them (run in repeatable mode, so
the bytes do not change between runs) and espeak-ng speaks the praise words. On Debian the tool
installs sox and espeak-ng with apt-get when they are missing; the game never needs them.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))


# --- buffers and oscillators ---------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(into, sound, at=0.0, gain=1.0, wrap=False):
    """Mixes `sound` into `into` starting at `at` seconds; with wrap the tail comes round to the
    start (for seamless loops), otherwise the buffer grows."""
    start = int(at * RATE)
    n = len(into)
    for i, v in enumerate(sound):
        j = start + i
        if wrap:
            into[j % n] += v * gain
        else:
            if j >= len(into):
                into.extend([0.0] * (j - len(into) + 1))
            into[j] += v * gain
    return into


def osc(kind, freq, seconds, env=None, vibrato=(0.0, 0.0), phase=0.0):
    """A tone; `freq` is a number or a function of time; env maps time to gain."""
    out, ph = [], phase
    n = int(seconds * RATE)
    vr, vd = vibrato
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vd:
            f *= 1 + vd * math.sin(2 * math.pi * vr * t)
        ph += f / RATE
        x = ph % 1.0
        if kind == "sine":
            v = math.sin(2 * math.pi * x)
        elif kind == "tri":
            v = 4 * abs(x - 0.5) - 1
        elif kind == "square":
            v = math.tanh(4 * math.sin(2 * math.pi * x)) * 0.8
        elif kind == "saw":
            v = (2 * x - 1) * 0.7
        else:
            raise ValueError(kind)
        out.append(v * (env(t) if env else 1.0))
    return out


def noise(seconds, seed, env=None):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    return [rnd.uniform(-1, 1) * (env(i / RATE) if env else 1.0) for i in range(n)]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a function of time."""
    out, y = [], 0.0
    for i, v in enumerate(x):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1 - math.exp(-2 * math.pi * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, lo, hi):
    return lowpass(highpass(x, lo), hi)


def decay(rate, attack=0.004):
    return lambda t: min(1.0, t / attack) * math.exp(-rate * t)


def adsr(a, d, s, r, length):
    def env(t):
        if t < a:
            return t / a
        if t < a + d:
            return 1 - (1 - s) * (t - a) / d
        if t < length - r:
            return s
        return max(0.0, s * (length - t) / r)
    return env


def sweep(f0, f1, seconds, curve=1.0):
    return lambda t: f0 + (f1 - f0) * min(1.0, t / seconds) ** curve


def note(name):
    """Frequency of a note such as "C5", "F#4", "Bb3"."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    n = names[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + n
    return 440.0 * 2 ** ((midi - 69) / 12)


def gain(x, g):
    return [v * g for v in x]


def normalise(x, peak=0.89):
    m = max((abs(v) for v in x), default=0.0)
    return x if m == 0 else [v * peak / m for v in x]


def fade_out(x, seconds):
    n = min(len(x), int(seconds * RATE))
    for i in range(n):
        x[len(x) - n + i] *= 1 - i / n
    return x


# --- instruments ---------------------------------------------------------------------------------

def bell(freq, seconds=0.6, bright=1.0):
    a = osc("sine", freq, seconds, decay(6 / seconds))
    b = osc("sine", freq * 2.76, seconds, decay(14 / seconds))
    c = osc("sine", freq * 5.4, seconds, decay(26 / seconds))
    return [x + 0.35 * bright * y + 0.15 * bright * z for x, y, z in zip(a, b, c)]


def marimba(freq, seconds=0.45):
    a = osc("sine", freq, seconds, decay(9))
    b = osc("sine", freq * 4, seconds, decay(40))
    return [x + 0.25 * y for x, y in zip(a, b)]


def pluck(freq, seconds, seed, damp=0.996):
    """A plucked string (Karplus-Strong)."""
    rnd = random.Random(seed)
    period = max(2, int(RATE / freq))
    buf = [rnd.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(int(seconds * RATE)):
        v = buf[i % period]
        nxt = buf[(i + 1) % period]
        buf[i % period] = damp * 0.5 * (v + nxt)
        out.append(v)
    return lowpass(out, 5000)


def bass(freq, seconds):
    return lowpass(osc("tri", freq, seconds, adsr(0.005, 0.08, 0.6, 0.06, seconds)), 1800)


def pad(freqs, seconds):
    out = silence(seconds)
    for k, f in enumerate(freqs):
        for det in (-0.004, 0.004):
            add(out, osc("tri", f * (1 + det), seconds, adsr(0.25, 0.2, 0.7, 0.4, seconds), phase=0.13 * k))
    return lowpass(out, 2400)


def kick(seed=0):
    body = osc("sine", sweep(150, 45, 0.12, 0.5), 0.3, decay(14, 0.002))
    click = noise(0.01, seed, decay(400, 0.0005))
    return add(body, gain(click, 0.3))


def snare(seed):
    n = bandpass(noise(0.2, seed, decay(22, 0.001)), 900, 6000)
    t = osc("tri", 190, 0.2, decay(30))
    return [a * 0.8 + b * 0.4 for a, b in zip(n, t)]


def hat(seed, length=0.06):
    return highpass(noise(length, seed, decay(70, 0.001)), 6000)


def pop(f0=380, f1=1300, seconds=0.08, seed=1):
    tone = osc("sine", sweep(f0, f1, seconds, 0.6), seconds + 0.03, decay(40, 0.002))
    click = highpass(noise(0.012, seed, decay(300, 0.0005)), 2000)
    return add(tone, gain(click, 0.35))


def whoosh(seconds, seed, lo=300, hi=3000, up=True):
    f = sweep(lo, hi, seconds) if up else sweep(hi, lo, seconds)
    env = adsr(seconds * 0.35, seconds * 0.2, 0.6, seconds * 0.45, seconds)
    return lowpass(highpass(noise(seconds, seed, env), 200), f)


def arpeggio(notes, step, inst=bell, length=0.7, tail=0.6):
    out = silence(step * len(notes) + tail)
    for i, n in enumerate(notes):
        add(out, inst(note(n), length), at=i * step)
    return out


def explosion(seconds, seed, thump=80):
    rumble = lowpass(noise(seconds, seed, decay(4.5 / seconds, 0.003)), sweep(4000, 300, seconds))
    low = osc("sine", sweep(thump, 28, seconds * 0.6), seconds, decay(6 / seconds, 0.003))
    return [a * 0.9 + b * 0.8 for a, b in zip(rumble, low)]


def buzz(seconds, f0, f1, seed):
    tone = osc("saw", sweep(f0, f1, seconds), seconds, adsr(0.03, 0.05, 0.8, 0.1, seconds), vibrato=(26, 0.04))
    return bandpass(add(tone, gain(noise(seconds, seed), 0.05)), 150, 2600)


def zap(seconds, seed):
    rnd = random.Random(seed)
    out = silence(seconds)
    t = 0.0
    while t < seconds - 0.05:
        d = rnd.uniform(0.03, 0.08)
        f0 = rnd.uniform(900, 2400)
        add(out, osc("square", sweep(f0, f0 * 0.3, d), d, decay(30)), at=t, gain=0.6)
        add(out, highpass(noise(d, rnd.randrange(1 << 30), decay(50)), 3000), at=t, gain=0.5)
        t += d * rnd.uniform(0.5, 1.0)
    return out


def applause(seconds, seed):
    rnd = random.Random(seed)
    out = silence(seconds + 0.1)
    for _ in range(int(seconds * 70)):
        at = rnd.uniform(0, seconds)
        swell = math.sin(math.pi * at / seconds) ** 0.5
        clap = bandpass(noise(0.03, rnd.randrange(1 << 30), decay(120, 0.001)), 700, 5000)
        add(out, clap, at=at, gain=rnd.uniform(0.3, 0.7) * swell)
    return out


def bubbling(seconds, seed):
    rnd = random.Random(seed)
    out = silence(seconds)
    for _ in range(int(seconds * 14)):
        f0 = rnd.uniform(200, 500)
        add(out, pop(f0, f0 * 2.2, rnd.uniform(0.04, 0.08), rnd.randrange(1 << 30)),
            at=rnd.uniform(0, seconds - 0.1), gain=rnd.uniform(0.3, 0.8), wrap=True)
    return out


# --- the sound effects ---------------------------------------------------------------------------

def coin(pitch=1.0):
    a = bell(1976 * pitch, 0.35)
    return add(a, bell(2637 * pitch, 0.45), at=0.06)


def coins_spread(n, spacing, seed):
    rnd = random.Random(seed)
    out = silence(0.1)
    for i in range(n):
        add(out, coin(rnd.uniform(0.94, 1.08)), at=i * spacing, gain=rnd.uniform(0.6, 1.0))
    return out


def fanfare(notes, step, last=0.9):
    out = silence(0.1)
    for i, n in enumerate(notes):
        length = last if i == len(notes) - 1 else step * 1.4
        tone = lowpass(osc("square", note(n), length, adsr(0.01, 0.08, 0.7, 0.15, length), vibrato=(5.5, 0.006)), 3200)
        add(out, tone, at=i * step, gain=0.6)
        add(out, bell(note(n) * 2, length), at=i * step, gain=0.4)
    return out


def sad_slide():
    out = silence(0.1)
    for i, n in enumerate(("G4", "F#4", "F4", "E4")):
        length = 1.2 if i == 3 else 0.42
        f = note(n)
        tone = lowpass(osc("saw", (lambda t, f=f, i=i: f * (1 - 0.03 * t) if i == 3 else f), length,
                           adsr(0.02, 0.1, 0.75, 0.25, length), vibrato=(5, 0.012 if i == 3 else 0.004)), 1500)
        add(out, tone, at=i * 0.45)
    return out


def voice(text, tmp, pitch=70, speed=150, shift=200):
    """A spoken praise word: espeak-ng, lifted and brightened by sox, then read back as samples."""
    raw = os.path.join(tmp, "voice_raw.wav")
    proc = os.path.join(tmp, "voice.wav")
    subprocess.run(["espeak-ng", "-v", "en-us+f3", "-s", str(speed), "-p", str(pitch), "-a", "180", "-w", raw, text],
                   check=True)
    subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", proc, "gain", "-6", "pitch", str(shift), "treble", "+4",
                    "chorus", "0.7", "0.8", "40", "0.3", "0.25", "2", "-t", "reverb", "25", "norm", "-1"], check=True)
    return read_wav(proc)


def praise(text, tmp, notes):
    v = voice(text, tmp)
    out = silence(0.05)
    add(out, arpeggio(notes, 0.07, length=0.5, tail=0.3), gain=0.25)
    return add(out, v, at=0.05)


def effects(tmp):
    """AudioEnum clips by value name (the music-like ones are added from the loops)."""
    s = {}
    s["alert_show"] = add(osc("square", 880, 0.14, adsr(0.005, 0.02, 0.8, 0.04, 0.14)),
                          osc("square", 660, 0.2, adsr(0.005, 0.02, 0.8, 0.08, 0.2)), at=0.17)
    s["bonus_Gift"] = add(arpeggio(["C6", "E6", "G6", "C7", "E7"], 0.07, length=0.6),
                          gain(highpass(noise(0.9, 11, decay(4)), 5000), 0.15), at=0.1)
    s["boxopen"] = add(gain(whoosh(0.25, 12, 400, 2500), 0.6), pop(300, 900, 0.1, 13), at=0.2)
    s["button"] = pop(700, 1100, 0.05, 14)
    s["changebubble"] = add(osc("sine", sweep(500, 1000, 0.09), 0.11, decay(20)),
                            osc("sine", sweep(1000, 600, 0.09), 0.12, decay(20)), at=0.1)
    s["clearbubble"] = pop(420, 1400, 0.07, 15)
    s["clearTop"] = add(osc("sine", sweep(600, 2400, 0.5, 0.7), 0.6, adsr(0.02, 0.1, 0.6, 0.3, 0.6), vibrato=(18, 0.02)),
                        arpeggio(["E6", "G6", "C7"], 0.12, length=0.5), at=0.25, gain=0.6)
    s["coins"] = coin()
    s["coins_across_high"] = coins_spread(6, 0.08, 16)
    s["coins_fly"] = add(gain(whoosh(0.5, 17, 600, 4000), 0.5), coins_spread(3, 0.1, 18), at=0.3)
    s["Dialog"] = osc("sine", sweep(420, 840, 0.12, 0.5), 0.22, decay(14, 0.004))
    s["FireBubble"] = add(gain(whoosh(0.6, 19, 200, 2200), 1.0),
                          osc("saw", sweep(90, 50, 0.6), 0.6, decay(5)), gain=0.4)
    s["fireExplosion"] = explosion(1.2, 20)
    s["gamegoal"] = fanfare(["G4", "C5", "E5", "G5"], 0.13)
    s["inscoreball"] = add(osc("sine", sweep(320, 190, 0.12), 0.18, decay(22, 0.002)), bell(1568, 0.3), at=0.03,
                           gain=0.35)
    s["light"] = zap(0.55, 21)
    s["lose"] = sad_slide()
    s["newscore"] = add(fanfare(["C5", "E5", "G5", "C6"], 0.11, 1.0), arpeggio(["G6", "C7", "E7", "G7"], 0.06),
                        at=0.45, gain=0.5)
    s["noclearbubble"] = osc("sine", sweep(260, 180, 0.05), 0.08, decay(45, 0.002))
    s["rainbowExplode"] = add(
        add(osc("sine", sweep(300, 2000, 0.8, 0.6), 0.9, adsr(0.02, 0.2, 0.6, 0.4, 0.9), vibrato=(9, 0.03)),
            osc("tri", sweep(450, 3000, 0.8, 0.6), 0.9, adsr(0.02, 0.2, 0.5, 0.4, 0.9)), gain=0.5),
        arpeggio(["C6", "D6", "E6", "G6", "A6", "C7"], 0.08, length=0.5), at=0.2, gain=0.5)
    s["shootbubble"] = add(osc("sine", sweep(320, 980, 0.1, 0.6), 0.14, decay(18, 0.002)),
                           gain(whoosh(0.16, 22, 800, 4000), 0.35))
    s["star"] = add(bell(1318.5, 0.9), gain(highpass(noise(0.5, 23, decay(8)), 6000), 0.12), at=0.02)
    s["useboosts"] = add(osc("square", sweep(220, 880, 0.35, 0.8), 0.4, adsr(0.01, 0.1, 0.6, 0.15, 0.4)),
                         bell(1760, 0.5), at=0.32, gain=0.5)
    s["win"] = add(fanfare(["C5", "E5", "G5", "C6", "G5", "C6"], 0.12, 1.1),
                   gain(highpass(noise(1.6, 24, decay(2)), 5000), 0.1), at=0.3)
    s["win_change"] = win_twinkle()
    s["winBlock"] = add(osc("sine", sweep(160, 60, 0.15), 0.3, decay(14, 0.002)), bell(1046.5, 0.8), at=0.05,
                        gain=0.5)
    s["Awsome"] = praise("Awesome!", tmp, ["C6", "E6", "G6"])
    s["Fantastic"] = praise("Fantastic!", tmp, ["D6", "F#6", "A6"])
    s["WellDone"] = praise("Well done!", tmp, ["E6", "G6", "B6"])
    return s


def win_twinkle():
    """A loop of twinkles for the win sequence; its tail wraps so that it repeats without a seam."""
    rnd = random.Random(25)
    out = silence(2.0)
    scale = ["C6", "E6", "G6", "A6", "C7", "D7", "E7"]
    for i in range(16):
        add(out, bell(note(rnd.choice(scale)), 0.5), at=i * 0.125, gain=rnd.uniform(0.3, 0.6), wrap=True)
    return out


def base_clips():
    """The sound holder's clips: field name, or name_N for the entries of an array field."""
    s = {}
    s["click"] = pop(800, 1200, 0.045, 30)
    for i, n in enumerate(("C5", "D5", "E5", "G5", "A5", "C6")):
        f = note(n)
        s[f"combo_{i + 1}"] = add(pop(f * 0.6, f * 1.2, 0.06, 31 + i), bell(f * 2, 0.5), at=0.03, gain=0.7)
    s["swish_1"] = whoosh(0.3, 40, 400, 3500, up=True)
    s["swish_2"] = whoosh(0.3, 41, 400, 3500, up=False)
    s["swish_3"] = whoosh(0.45, 42, 300, 5000, up=True)
    s["bug"] = buzz(0.7, 190, 230, 43)
    s["bugDissapier"] = add(buzz(0.4, 230, 120, 44), pop(500, 1500, 0.08, 45), at=0.35)
    out = silence(0.1)
    for i, f0 in enumerate((380, 520, 450, 640)):
        add(out, pop(f0, f0 * 3, 0.07, 46 + i), at=i * 0.06)
    s["pops"] = out
    s["boiling"] = bubbling(2.0, 50)
    s["hit"] = add(osc("sine", sweep(900, 500, 0.04), 0.09, decay(40, 0.001)),
                   highpass(noise(0.02, 51, decay(200, 0.0005)), 3000), gain=0.3)
    s["kreakWheel"] = bandpass(osc("saw", lambda t: 70 + 30 * math.sin(2 * math.pi * 3 * t), 0.6,
                                   adsr(0.05, 0.1, 0.8, 0.2, 0.6), vibrato=(40, 0.08)), 300, 3000)
    s["spark"] = zap(0.25, 52)
    s["winSound"] = fanfare(["E5", "G5", "C6"], 0.12, 0.9)
    s["gameOver"] = fanfare(["E5", "C5", "A4", "F4"], 0.22, 1.1)
    s["scoringStar"] = add(bell(1568, 0.8), bell(2093, 0.7), at=0.08, gain=0.6)
    out = silence(0.05)
    for i in range(12):
        add(out, osc("square", 1400 + 40 * i, 0.03, decay(80)), at=i * 0.05, gain=0.4)
    s["scoring"] = out
    s["alert"] = add(osc("sine", 988, 0.12, adsr(0.005, 0.02, 0.8, 0.04, 0.12)),
                     osc("sine", 988, 0.12, adsr(0.005, 0.02, 0.8, 0.04, 0.12)), at=0.2)
    s["aplauds"] = applause(2.5, 53)
    s["OutOfMoves"] = add(bell(note("E5"), 0.5), bell(note("C5"), 0.9), at=0.25)
    s["Boom"] = explosion(1.4, 54, thump=70)
    s["black_hole"] = lowpass(osc("saw", sweep(600, 60, 1.2, 0.5), 1.3, adsr(0.05, 0.2, 0.8, 0.4, 1.3),
                                  vibrato=(7, 0.08)), sweep(3000, 300, 1.2))
    s["coins"] = coin()
    s["StartMusic_1"] = add(arpeggio(["C5", "E5", "G5", "C6"], 0.1, inst=marimba, length=0.5, tail=0.6),
                            bell(note("G6"), 0.8), at=0.4, gain=0.4)
    return s


# --- music ---------------------------------------------------------------------------------------

# Each loop: tempo, bars of chords (root, chord notes) and a melody of (beat, note, beats).
LOOPS = {
    "StartScreen": dict(
        bpm=112, seed=60, drums=True,
        chords=[("C3", ["C4", "E4", "G4"]), ("G2", ["B3", "D4", "G4"]), ("A2", ["C4", "E4", "A4"]),
                ("F2", ["C4", "F4", "A4"])] * 2,
        melody=[(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5), (4, "D6", 1), (5, "B5", 1), (6, "G5", 2),
                (8, "A5", 1), (9, "C6", 1), (10, "E6", 1.5), (11.5, "D6", 0.5), (12, "C6", 1), (13, "A5", 1),
                (14, "F5", 2), (16, "E5", 1), (17, "G5", 1), (18, "C6", 1.5), (19.5, "D6", 0.5), (20, "E6", 1),
                (21, "D6", 1), (22, "B5", 2), (24, "C6", 1), (25, "A5", 1), (26, "E5", 1), (27, "G5", 1),
                (28, "F5", 1), (29, "A5", 1), (30, "C6", 2)]),
    "Map": dict(
        bpm=96, seed=61, drums=False,
        chords=[("F2", ["A3", "C4", "F4"]), ("D3", ["A3", "D4", "F4"]), ("Bb2", ["Bb3", "D4", "F4"]),
                ("C3", ["G3", "C4", "E4"])] * 2,
        melody=[(0, "C5", 0.5), (0.5, "F5", 0.5), (1, "A5", 1), (2, "G5", 0.5), (2.5, "F5", 0.5), (3, "C5", 1),
                (4, "D5", 0.5), (4.5, "F5", 0.5), (5, "A5", 1), (6, "C6", 2), (8, "Bb5", 1), (9, "A5", 0.5),
                (9.5, "G5", 0.5), (10, "F5", 1), (11, "D5", 1), (12, "E5", 1), (13, "G5", 1), (14, "C6", 2),
                (16, "C5", 0.5), (16.5, "F5", 0.5), (17, "A5", 1), (18, "C6", 1), (19, "A5", 1), (20, "D6", 1),
                (21, "C6", 0.5), (21.5, "A5", 0.5), (22, "F5", 2), (24, "G5", 1), (25, "Bb5", 1), (26, "A5", 1),
                (27, "F5", 1), (28, "E5", 1), (29, "G5", 1), (30, "F5", 2)]),
    "Level": dict(
        bpm=120, seed=62, drums=True,
        chords=[("G2", ["B3", "D4", "G4"]), ("E2", ["B3", "E4", "G4"]), ("C3", ["C4", "E4", "G4"]),
                ("D3", ["A3", "D4", "F#4"])] * 2,
        melody=[(0, "D5", 0.5), (0.5, "G5", 0.5), (1, "B5", 0.5), (1.5, "A5", 0.5), (2, "G5", 1), (3, "D5", 1),
                (4, "E5", 0.5), (4.5, "G5", 0.5), (5, "B5", 1), (6, "E6", 1), (7, "D6", 1), (8, "C6", 0.5),
                (8.5, "B5", 0.5), (9, "A5", 0.5), (9.5, "G5", 0.5), (10, "E5", 1), (11, "G5", 1), (12, "F#5", 0.5),
                (12.5, "A5", 0.5), (13, "D6", 1), (14, "C6", 1), (15, "A5", 1), (16, "B5", 0.5), (16.5, "D6", 0.5),
                (17, "G6", 1), (18, "F#6", 0.5), (18.5, "E6", 0.5), (19, "D6", 1), (20, "E6", 1), (21, "B5", 1),
                (22, "G5", 1), (23, "B5", 1), (24, "C6", 0.5), (24.5, "E6", 0.5), (25, "G6", 1), (26, "E6", 1),
                (27, "C6", 1), (28, "D6", 1), (29, "A5", 1), (30, "F#5", 1), (31, "D5", 1)]),
}


def music(tune):
    beat = 60.0 / tune["bpm"]
    bars = len(tune["chords"])
    out = silence(bars * 4 * beat)
    for b, (root, chord) in enumerate(tune["chords"]):
        t0 = b * 4 * beat
        add(out, pad([note(n) for n in chord], 4 * beat + 0.3), at=t0, gain=0.12, wrap=True)
        for k, off in enumerate((0, 1.5, 2, 3) if tune["drums"] else (0, 2)):
            f = note(root) * (2 if k == 3 and tune["drums"] else 1)
            add(out, bass(f, beat * 0.9), at=t0 + off * beat, gain=0.35, wrap=True)
        if tune["drums"]:
            for i in range(8):
                add(out, hat(tune["seed"] * 100 + b * 8 + i), at=t0 + i * beat / 2, gain=0.1 if i % 2 else 0.16,
                    wrap=True)
            for off in (0, 2.5):
                add(out, kick(), at=t0 + off * beat, gain=0.55, wrap=True)
            for off in (1, 3):
                add(out, snare(tune["seed"] * 10 + b * 2 + off), at=t0 + off * beat, gain=0.22, wrap=True)
        else:
            for i in range(8):
                n = chord[(i * 2) % 3]
                add(out, marimba(note(n) * 2, 0.4), at=t0 + i * beat / 2, gain=0.1, wrap=True)
    for k, (at, n, beats) in enumerate(tune["melody"]):
        length = beats * beat + 0.25
        inst = pluck(note(n), length, tune["seed"] * 1000 + k, damp=0.997) if tune["bpm"] >= 110 else marimba(
            note(n), length)
        add(out, inst, at=at * beat, gain=0.42, wrap=True)
        add(out, osc("sine", note(n), length, adsr(0.02, 0.1, 0.4, 0.15, length)), at=at * beat, gain=0.1, wrap=True)
    return out


# --- output --------------------------------------------------------------------------------------

def read_wav(p):
    with wave.open(p) as w:
        data = w.readframes(w.getnframes())
    return [v / 32768 for v in struct.unpack(f"<{len(data) // 2}h", data)]


def write_wav(p, x):
    with wave.open(p, "w") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack(f"<{len(x)}h", *(max(-32767, min(32767, int(round(v * 32767)))) for v in x)))


def encode(x, dest, tmp, quality, peak=0.89):
    x = normalise(x, peak)
    src = os.path.join(tmp, "clip.wav")
    write_wav(src, x)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    if dest.endswith(".wav"):
        shutil.copyfile(src, dest)
    else:
        subprocess.run(["sox", "-R", "-D", src, "-C", str(quality), dest], check=True)


def need(tool, package):
    if shutil.which(tool):
        return
    print(f"{tool} missing: installing {package}", file=sys.stderr)
    subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", package], check=True)


# Music loops also stand in for the music-like AudioEnum names, which nothing plays by name.
MUSIC_ALIASES = {"LoginBGM": "StartScreen", "mainBGM": "Map", "mapBg": "Map", "gameBGM": "Level"}


def main():
    ap = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0],
                                 epilog="Run without arguments to rewrite the committed sounds (about 20 s).")
    ap.add_argument("--out", help="folder to write into (default: resources/Sounds of this checkout, or "
                                  "build/sounds_wav with --wav)")
    ap.add_argument("--only", action="append", default=[], metavar="NAME",
                    help="only this clip, e.g. clearbubble, combo_3 or Level; may be repeated")
    ap.add_argument("--wav", action="store_true", help="write WAV instead of OGG (for listening while tuning)")
    ap.add_argument("--check", action="store_true",
                    help="write into a temporary folder and compare with the committed clips; exit 1 on a difference")
    ap.add_argument("--list", action="store_true", help="print the clip paths and write nothing")
    args = ap.parse_args()
    ext = ".wav" if args.wav else ".ogg"
    want = set(args.only)
    committed = os.path.join(ROOT, "resources", "Sounds")
    if args.check:
        with tempfile.TemporaryDirectory() as out:
            rc = generate(want, ".ogg", out, listing=False)
            return rc or compare(out, committed, want)
    out = args.out or (os.path.join(ROOT, "build", "sounds_wav") if args.wav else committed)
    return generate(want, ext, out, listing=args.list)


def compare(fresh, committed, want):
    bad = []
    for d, _, fs in os.walk(fresh):
        for f in fs:
            rel = os.path.relpath(os.path.join(d, f), fresh)
            mine = os.path.join(committed, rel)
            with open(os.path.join(d, f), "rb") as a:
                same = os.path.exists(mine) and a.read() == open(mine, "rb").read()
            if not same:
                bad.append(rel)
    if not want:
        for d, _, fs in os.walk(committed):
            for f in fs:
                rel = os.path.relpath(os.path.join(d, f), committed)
                if not os.path.exists(os.path.join(fresh, rel)):
                    bad.append(rel + " (not generated)")
    for b in bad:
        print("differs:", b)
    print("committed clips match the generator" if not bad else f"{len(bad)} clips differ")
    return 1 if bad else 0


def generate(want, ext, out_dir, listing):

    jobs = []  # (relative path, producer, quality, peak)
    with tempfile.TemporaryDirectory() as tmp:
        if not listing:
            need("sox", "sox")
            need("espeak-ng", "espeak-ng")
            subprocess.run(["sox", "--version"], check=True, stdout=subprocess.DEVNULL)
        lazy_fx = {}

        def fx(name):
            if not lazy_fx:
                lazy_fx.update(effects(tmp))
            return lazy_fx[name]

        lazy_base = {}

        def base(name):
            if not lazy_base:
                lazy_base.update(base_clips())
            return lazy_base[name]

        fx_names = ["alert_show", "bonus_Gift", "boxopen", "button", "changebubble", "clearbubble", "clearTop",
                    "coins", "coins_across_high", "coins_fly", "Dialog", "FireBubble", "fireExplosion", "gamegoal",
                    "inscoreball", "light", "lose", "newscore", "noclearbubble", "rainbowExplode", "shootbubble",
                    "star", "useboosts", "win", "Awsome", "Fantastic", "WellDone", "win_change", "winBlock"]
        base_names = ["click"] + [f"combo_{i}" for i in range(1, 7)] + ["swish_1", "swish_2", "swish_3", "bug",
                     "bugDissapier", "pops", "boiling", "hit", "kreakWheel", "spark", "winSound", "gameOver",
                     "scoringStar", "scoring", "alert", "aplauds", "OutOfMoves", "Boom", "black_hole", "coins",
                     "StartMusic_1"]
        for n in fx_names:
            jobs.append((n, f"Sound/{n}", lambda n=n: fx(n), 3))
        for n in base_names:
            jobs.append((n, f"Base/{n}", lambda n=n: base(n), 3))
        lazy_music = {}

        def loop(name):
            if name not in lazy_music:
                lazy_music[name] = music(LOOPS[name])
            return lazy_music[name]

        for n in LOOPS:
            jobs.append((n, f"Music/{n}", lambda n=n: loop(n), 2))
        for alias, n in MUSIC_ALIASES.items():
            jobs.append((alias, f"Sound/{alias}", lambda n=n: loop(n), 2))

        if listing:
            print("\n".join(rel + ext for _, rel, _, _ in jobs))
            return 0
        done = 0
        for name, rel, producer, quality in jobs:
            if want and name not in want:
                continue
            encode(producer(), os.path.join(out_dir, rel + ext), tmp, quality, 0.8 if rel.startswith("Music")
                   or rel in (f"Sound/{a}" for a in MUSIC_ALIASES) else 0.89)
            done += 1
    total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(out_dir) for f in fs)
    print(f"wrote {done} clips under {os.path.normpath(out_dir)}; the folder holds {total / 1e6:.2f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
