#!/usr/bin/env python3
"""Renders the game's two looping music tracks.

    python3 tools/audio/render_music.py [assets_dir]

Writes assets/music/menu.ogg (calm, 84 BPM, D major) and assets/music/battle.ogg (driving, 150 BPM,
A minor) through sox. Every note is written into a circular buffer one loop long, so release tails and
echoes that run past the end come back in at the start: the track is exactly periodic and loops without a
seam.
"""
import math
import os
import random
import subprocess
import sys
import tempfile

from dsp import (SR, TAU, drive, env_ad, env_adsr, exp_ramp, fm, hp1, lp1, midi_hz, mul, n_of, noise,
                 normalise, osc, svf, write_wav)

PEAK = 0.75  # headroom for the lossy encoder's overshoot


class Loop:
    def __init__(self, bpm, bars):
        self.spb = 60.0 / bpm  # seconds per beat
        self.beats = bars * 4
        self.n = int(round(self.beats * self.spb * SR))
        self.buses = {}

    def add(self, bus, beat, sig, g=1.0):
        buf = self.buses.setdefault(bus, [0.0] * self.n)
        start = int(round(beat * self.spb * SR))
        n = self.n
        for i, v in enumerate(sig):
            buf[(start + i) % n] += v * g

    def echo(self, bus, beats, feedback, wet):
        """A feedback delay that runs round the loop, so its repeats wrap across the seam too."""
        x = self.buses.get(bus)
        if not x:
            return
        d = int(round(beats * self.spb * SR))
        n = self.n
        y = [0.0] * n
        for _ in range(4):  # laps until the wrapped repeats have settled (feedback^4 is negligible)
            for i in range(n):
                y[i] = x[i] + feedback * y[i - d] if i >= d else x[i] + feedback * y[(i - d) % n]
        self.buses[bus] = [a + wet * (b - a) for a, b in zip(x, y)]

    def render(self, levels, glue=1.2):
        out = [0.0] * self.n
        for bus, g in levels.items():
            for i, v in enumerate(self.buses.get(bus, ())):
                out[i] += v * g
        # level first, then a gentle saturation to glue the mix (not to squash it)
        return normalise(drive(normalise(out, 1.0), glue), PEAK)


RNG = random.Random(1234)


# --- drums -----------------------------------------------------------------------------------------------

def kick(punch=1.0):
    n = n_of(0.35)
    fr = [48 + 120 * v for v in env_ad(n, 0, 0.03)]
    body = mul(osc("sine", fr, n), env_ad(n, 0.001, 0.12 * punch))
    click = mul(lp1(noise(n_of(0.01), RNG), 4000), env_ad(n_of(0.01), 0.0005, 0.002))
    body[: len(click)] = [a + 0.3 * b for a, b in zip(body, click)]
    return body


def snare():
    n = n_of(0.25)
    tone = mul(osc("sine", 185, n), env_ad(n, 0.001, 0.05))
    rattle = mul(svf(noise(n, RNG), 3500, 0.8), env_ad(n, 0.001, 0.09))
    return [0.6 * a + 1.2 * b for a, b in zip(tone, rattle)]


def hat(open_=False):
    n = n_of(0.25 if open_ else 0.06)
    return mul(hp1(hp1(noise(n, RNG), 7000), 7000), env_ad(n, 0.0005, 0.1 if open_ else 0.015))


def crash():
    n = n_of(1.6)
    return mul(hp1(noise(n, RNG), 4500), env_ad(n, 0.001, 0.5))


def shaker():
    n = n_of(0.08)
    return mul(svf(noise(n, RNG), 6500, 1.2), env_adsr(n, 0.012, 0.02, 0.3, 0.04))


def rim():
    n = n_of(0.05)
    return mul([a + 0.5 * b for a, b in zip(osc("sine", 820, n), osc("sine", 1730, n))], env_ad(n, 0, 0.012))


def riser(seconds):
    n = n_of(seconds)
    return mul(svf(noise(n, RNG), exp_ramp(300, 6000, n), 2.0), [(i / n) ** 2 for i in range(n)])


# --- pitched voices --------------------------------------------------------------------------------------

def pad(notes, seconds):
    n = n_of(seconds)
    out = [0.0] * n
    for m in notes:
        for cents in (-7, 7):
            s = osc("saw", midi_hz(m) * 2 ** (cents / 1200), n, phase=RNG.random())
            for i in range(n):
                out[i] += s[i]
    return mul(lp1(out, 1100), env_adsr(n, 0.5, 0.3, 0.8, 0.7))


def bass_soft(m, seconds):
    n = n_of(seconds)
    f = midi_hz(m)
    tone = [a + 0.4 * b for a, b in zip(osc("sine", f, n), osc("tri", 2 * f, n))]
    return mul(lp1(tone, 700), env_adsr(n, 0.01, 0.2, 0.7, 0.15))


def bass_drive(m, seconds):
    n = n_of(seconds)
    f = midi_hz(m)
    tone = [a + b + 0.8 * c for a, b, c in zip(osc("saw", f, n), osc("saw", f * 1.006, n),
                                               osc("square", f / 2, n))]
    cut = [350 + 1800 * v for v in env_ad(n, 0, 0.06)]
    return drive(mul(lp1(tone, cut), env_adsr(n, 0.003, 0.05, 0.8, 0.03)), 1.5)


def pluck(m, seconds, bright=0.5):
    """Karplus-Strong string: a burst of noise circulating in a delay line one period long."""
    n = n_of(seconds)
    period = max(2, int(round(SR / midi_hz(m))))
    line = lp1(noise(period, RNG), 2000 + 6000 * bright)
    out = [0.0] * n
    k = 0.5 * (0.994 + 0.004 * bright)
    for i in range(n):
        j = i % period
        v = line[j]
        out[i] = v
        line[j] = k * (v + line[(j + 1) % period])
    return mul(out, env_adsr(n, 0.001, 0.05, 1.0, 0.05))


def bell(m, seconds):
    n = n_of(seconds)
    return mul(fm(midi_hz(m), n, 2.0, [0.3 + 1.5 * v for v in env_ad(n, 0, 0.25)]), env_ad(n, 0.003, 0.7))


def lead(m, seconds):
    n = n_of(seconds + 0.05)
    f = midi_hz(m)
    vib = osc("sine", 5.5, n)
    depth = [0.006 * min(1.0, i / n_of(0.25)) for i in range(n)]  # vibrato grows on held notes
    fr = [f * (1 + d * v) for d, v in zip(depth, vib)]
    tone = [a + 0.6 * b for a, b in zip(osc("saw", fr, n), osc("square", [x * 1.003 for x in fr], n, pw=0.3))]
    return mul(lp1(tone, 3200), env_adsr(n, 0.006, 0.12, 0.75, 0.06))


# --- the menu track: calm, 84 BPM, D major, 24 bars (about 69 s) ---------------------------------------

def chord_notes(root, quality):
    steps = {"maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "maj": (0, 4, 7, 12), "min": (0, 3, 7, 12),
             "sus4": (0, 5, 7, 12), "7": (0, 4, 7, 10)}[quality]
    return [root + s for s in steps]


def menu():
    t = Loop(84, 24)
    A = [(50, "maj7"), (47, "m7"), (43, "maj7"), (45, "sus4"), (50, "maj7"), (47, "m7"), (43, "maj7"), (45, "7")]
    B = [(40, "m7"), (42, "m7"), (43, "maj7"), (45, "maj"), (47, "m7"), (43, "maj7"), (40, "m7"), (45, "sus4")]
    chords = A + B + A
    motif_a = [(0, 78, 1.5), (1.5, 76, .5), (2, 74, 1), (3, 69, 1), (4, 71, 2.5), (6.5, 74, .5), (7, 76, 1),
               (8, 78, 1.5), (9.5, 79, .5), (10, 81, 1), (11, 78, 1), (12, 76, 3), (15, 73, 1),
               (16, 78, 1.5), (17.5, 76, .5), (18, 74, 1), (19, 69, 1), (20, 71, 2), (22, 73, 1), (23, 74, 1),
               (24, 76, 1.5), (25.5, 74, .5), (26, 71, 1), (27, 69, 1), (28, 74, 4)]
    motif_b = [(0, 79, 2), (2, 78, 1), (3, 76, 1), (4, 73, 3), (7, 76, 1), (8, 74, 1.5), (9.5, 76, .5),
               (10, 78, 2), (12, 76, 4), (16, 74, 2), (18, 73, 1), (19, 71, 1), (20, 74, 3), (23, 71, 1),
               (24, 67, 1), (25, 69, 1), (26, 71, 1), (27, 74, 1), (28, 73, 4)]
    for bar, (root, q) in enumerate(chords):
        b0 = bar * 4
        notes = chord_notes(root + 12, q)
        t.add("pad", b0, pad(notes, 4 * t.spb + 0.2), 0.18)
        # bass: root on 1, fifth on 3, a pickup on the "and" of 4
        t.add("bass", b0, bass_soft(root - 12, 1.8 * t.spb), 0.9)
        t.add("bass", b0 + 2, bass_soft(root - 5, 1.3 * t.spb), 0.7)
        t.add("bass", b0 + 3.5, bass_soft(root - 12, 0.45 * t.spb), 0.6)
        # arpeggio: eighths up and back down the chord, an octave above the pad
        order = [0, 1, 2, 3, 2, 1, 2, 3]
        for k, idx in enumerate(order):
            t.add("arp", b0 + 0.5 * k, pluck(notes[idx] + 12, 0.9 * t.spb, 0.35), 0.22 if k % 2 else 0.3)
        # light drums: kick 1 and 3, rim on 2 and 4 once the tune is under way, shaker on the eighths
        t.add("drums", b0, kick(0.8), 0.55)
        t.add("drums", b0 + 2.5, kick(0.6), 0.35)
        t.add("drums", b0 + 2, kick(0.8), 0.45)
        if bar >= 4:
            for beat in (1, 3):
                t.add("drums", b0 + beat, rim(), 0.35)
        for k in range(8):
            t.add("drums", b0 + 0.5 * k, shaker(), 0.12 if k % 2 == 0 else 0.2)
    for offset, phrase in ((0, motif_a), (32, motif_b), (64, motif_a)):
        for beat, m, d in phrase:
            t.add("lead", offset + beat, bell(m, d * t.spb + 0.9), 0.35)
            if offset == 64:
                t.add("lead", offset + beat, bell(m - 12, d * t.spb + 0.9), 0.15)  # warmer the third time
    t.echo("lead", 0.75, 0.35, 0.45)
    t.echo("arp", 0.75, 0.3, 0.35)
    return t.render({"pad": 0.6, "bass": 1.0, "arp": 0.9, "drums": 1.0, "lead": 1.0})


# --- the battle track: driving, 150 BPM, A minor, 48 bars (about 77 s) ---------------------------------

def battle():
    t = Loop(150, 48)
    A = [(45, "min"), (41, "maj"), (48, "maj"), (43, "maj")] * 2
    B = [(41, "maj"), (43, "maj"), (40, "min"), (45, "min"), (38, "min"), (40, "min"), (41, "maj"), (40, "maj")]
    brk = [(41, "maj"), (43, "maj"), (45, "min"), (40, "maj")]
    sections = [("intro", A[:4]), ("a", A), ("a2", A), ("b", B), ("break", brk), ("a3", A), ("b2", B)]
    lead_a = [(0, 76, .5), (.5, 76, .5), (1, 79, .5), (1.5, 81, 1), (2.5, 79, .5), (3, 76, 1),
              (4, 77, 1), (5, 76, .5), (5.5, 74, .5), (6, 72, 1), (7, 74, 1),
              (8, 76, .5), (8.5, 76, .5), (9, 79, .5), (9.5, 84, 1), (10.5, 83, .5), (11, 81, 1),
              (12, 79, 2), (14, 74, 1), (15, 71, 1),
              (16, 76, .5), (16.5, 76, .5), (17, 79, .5), (17.5, 81, 1), (18.5, 79, .5), (19, 76, 1),
              (20, 77, 1), (21, 76, .5), (21.5, 74, .5), (22, 72, 1), (23, 74, 1),
              (24, 76, .5), (24.5, 79, .5), (25, 84, 1.5), (26.5, 83, .5), (27, 79, 1),
              (28, 81, 3), (31, 83, 1)]
    lead_b = [(0, 81, 2), (2, 79, 1), (3, 77, 1), (4, 79, 3), (7, 74, 1), (8, 76, 2), (10, 79, 2), (12, 81, 4),
              (16, 77, 2), (18, 76, 1), (19, 74, 1), (20, 76, 2), (22, 71, 2), (24, 72, 1), (25, 74, 1),
              (26, 76, 1), (27, 77, 1), (28, 80, 4)]
    bar = 0
    for name, chords in sections:
        first = bar
        if name != "intro":
            t.add("drums", bar * 4, crash(), 0.35)
        for i, (root, q) in enumerate(chords):
            b0 = bar * 4
            notes = chord_notes(root + 12, q)
            last_bar = i == len(chords) - 1
            # bass: driving eighths with an octave jump on the offbeats of 2 and 4
            for k in range(8):
                m = root - 12 + (12 if k in (3, 7) else 0)
                t.add("bass", b0 + 0.5 * k, bass_drive(m, 0.45 * t.spb), 0.55)
            if name == "break":
                t.add("pad", b0, pad(notes, 4 * t.spb + 0.3), 0.2)
                t.add("drums", b0, kick(), 0.8)
                t.add("drums", b0 + 2, snare(), 0.6)
                if last_bar:
                    t.add("drums", b0, riser(4 * t.spb), 0.5)
                continue
            # drums: four on the floor, snare on 2 and 4, eighth hats with an open hat on the offbeats
            for beat in range(4):
                t.add("drums", b0 + beat, kick(), 0.85)
                t.add("drums", b0 + beat + 0.5, hat(open_=True), 0.14)
                t.add("drums", b0 + beat, hat(), 0.18)
                if name != "intro" or i >= 2:
                    for s in (0.25, 0.75):
                        t.add("drums", b0 + beat + s, hat(), 0.08)
            for beat in (1, 3):
                t.add("drums", b0 + beat, snare(), 0.7)
            if last_bar:  # a snare fill into the next section
                for s in (3.25, 3.5, 3.75):
                    t.add("drums", b0 + s, snare(), 0.35 + 0.1 * (s - 3.0) * 4)
            # stabs on the chord, and sixteenth arpeggios in the fuller sections
            if name != "intro":
                t.add("pad", b0, pad(notes, 1.2 * t.spb), 0.16)
                t.add("pad", b0 + 2.5, pad(notes, 0.8 * t.spb), 0.12)
            if name in ("a2", "a3", "b2"):
                for k in range(16):
                    m = notes[[0, 1, 2, 3][k % 4]] + 12
                    t.add("arp", b0 + 0.25 * k, pluck(m, 0.3 * t.spb, 0.7), 0.16)
            bar += 1
            continue
        if name == "break":
            bar += len(chords)
        phrase = {"a": lead_a, "a2": lead_a, "a3": lead_a, "b": lead_b, "b2": lead_b}.get(name)
        if phrase:
            for beat, m, d in phrase:
                t.add("lead", first * 4 + beat, lead(m, d * t.spb * 0.95), 0.3)
                if name in ("a3", "b2"):
                    t.add("lead", first * 4 + beat, lead(m - 12, d * t.spb * 0.95), 0.12)
    assert bar == 48, bar
    t.echo("lead", 0.75, 0.25, 0.3)
    return t.render({"drums": 0.75, "bass": 1.1, "pad": 1.0, "arp": 0.9, "lead": 1.1}, glue=1.8)


def decoded_peak(path):
    report = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True).stderr
    values = [abs(float(line.split(":")[1])) for line in report.splitlines()
              if line.startswith(("Maximum amplitude", "Minimum amplitude"))]
    return max(values)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out_dir = os.path.join(assets, "music")
    os.makedirs(out_dir, exist_ok=True)
    for name, build in (("menu", menu), ("battle", battle)):
        sig = build()
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, sig)
            ogg = os.path.join(out_dir, name + ".ogg")
            scale = 1.0
            for _ in range(4):  # the lossy encoder overshoots on transients: turn down until it stays clear
                subprocess.run(["sox", wav, "-C", "3", ogg, "vol", "%.4f" % scale], check=True)
                peak = decoded_peak(ogg)
                if peak <= 0.9:
                    break
                scale *= 0.87 / peak
        print("music/%s.ogg %.1f s" % (name, len(sig) / SR))


if __name__ == "__main__":
    main()
