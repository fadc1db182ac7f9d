"""Small DSP kit for the game's sound recipes: oscillators, noise, filters, envelopes, WAV output.

Plain Python 3 (no third-party modules) so anyone can re-render the sounds. Signals are lists of floats in
-1..1 at SR samples per second, mono.
"""
import math
import random
import struct
import wave

SR = 22050  # samples per second; set_rate() changes it for everything rendered after
TAU = 2.0 * math.pi


def set_rate(rate):
    global SR
    SR = rate


def n_of(seconds):
    return max(1, int(round(seconds * SR)))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def zeros(n):
    return [0.0] * n


def ramp(a, b, n, curve=1.0):
    """n values from a to b; curve > 1 bends towards the end (exponential-like), < 1 towards the start."""
    if n <= 1:
        return [float(b)] * n
    return [a + (b - a) * (i / (n - 1)) ** curve for i in range(n)]


def exp_ramp(a, b, n):
    """Geometric glide from a to b (both > 0): a pitch sweep that sounds even."""
    if n <= 1:
        return [float(b)] * n
    r = math.log(b / a) / (n - 1)
    return [a * math.exp(r * i) for i in range(n)]


# --- oscillators (frequency is a number or a per-sample list) --------------------------------------------

def _freqs(freq, n):
    return freq if isinstance(freq, list) else [float(freq)] * n


def _blep(t, dt):
    """PolyBLEP residual: rounds off a saw or square edge so the wave does not alias."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(kind, freq, n, phase=0.0, pw=0.5):
    """Band-limited (PolyBLEP) saw and square; plain sine and triangle."""
    f = _freqs(freq, n)
    out = [0.0] * n
    ph = phase
    inv = 1.0 / SR
    for i in range(n):
        p = ph - math.floor(ph)
        dt = min(0.5, abs(f[i]) * inv)
        if kind == "sine":
            v = math.sin(TAU * p)
        elif kind == "saw":
            v = 2.0 * p - 1.0 - _blep(p, dt)
        elif kind == "square":
            v = (1.0 if p < pw else -1.0) + _blep(p, dt) - _blep((p + 1.0 - pw) % 1.0, dt)
        elif kind == "tri":
            v = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
        else:
            raise ValueError(kind)
        out[i] = v
        ph += f[i] * inv
    return out


def fm(freq, n, ratio, index, phase=0.0):
    """Two-operator FM: carrier at freq, modulator at freq*ratio; index is a number or a per-sample list."""
    f = _freqs(freq, n)
    idx = index if isinstance(index, list) else [float(index)] * n
    out = [0.0] * n
    pc = phase
    pm = 0.0
    inv = 1.0 / SR
    for i in range(n):
        out[i] = math.sin(TAU * pc + idx[i] * math.sin(TAU * pm))
        pc += f[i] * inv
        pm += f[i] * ratio * inv
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def crackle(n, rng, density):
    """Sparse random clicks of random sign: electric crackle."""
    out = [0.0] * n
    for i in range(n):
        if rng.random() < density:
            out[i] = rng.uniform(-1.0, 1.0)
    return out


# --- filters ---------------------------------------------------------------------------------------------

def lp1(x, cutoff):
    c = _freqs(cutoff, len(x))
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        a = 1.0 - math.exp(-TAU * min(c[i], SR * 0.45) / SR)
        y += a * (v - y)
        out[i] = y
    return out


def hp1(x, cutoff):
    low = lp1(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def svf(x, cutoff, q=1.0, mode="bp"):
    """Chamberlin state-variable filter; cutoff may sweep. q ~0.5 (soft) .. 10 (ringing)."""
    c = _freqs(cutoff, len(x))
    damp = 1.0 / q
    low = band = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        f = 2.0 * math.sin(math.pi * min(c[i], SR * 0.2) / SR)
        low += f * band
        high = v - low - damp * band
        band += f * high
        out[i] = band if mode == "bp" else low if mode == "lp" else high
    return out


# --- envelopes and shaping -------------------------------------------------------------------------------

def env_ad(n, attack, decay_tau):
    """Linear attack (s), then exponential decay with time constant decay_tau (s)."""
    a = max(1, n_of(attack)) if attack > 0 else 0
    out = [0.0] * n
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = math.exp(-(i - a) / (decay_tau * SR))
    return out


def env_adsr(n, attack, decay, sustain, release):
    a, d, r = n_of(attack), n_of(decay), n_of(release)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        if i > n - r:
            v *= max(0.0, (n - i) / r)
        out[i] = v
    return out


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def gain(x, g):
    return [v * g for v in x]


def mix(*parts):
    """Sums (signal, gain, offset_seconds) triples into one signal long enough for all."""
    n = max(int(round(off * SR)) + len(sig) for sig, _, off in parts)
    out = [0.0] * n
    for sig, g, off in parts:
        o = int(round(off * SR))
        for i, v in enumerate(sig):
            out[o + i] += v * g
    return out


def drive(x, amount):
    """Soft saturation: punch and grit without hard clipping."""
    k = math.tanh(amount)
    return [math.tanh(v * amount) / k for v in x]


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    n = len(x)
    fi, fo = min(n_of(fade_in), n // 2), min(n_of(fade_out), n // 2)
    for i in range(fi):
        x[i] *= i / fi
    for i in range(fo):
        x[n - 1 - i] *= i / fo
    return x


def normalise(x, peak):
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def loop_crossfade(x, loop_n, fade_n):
    """A seamless loop of loop_n samples from x (len >= loop_n + fade_n): the start is crossfaded with what
    follows the end, so the last sample runs straight into the first."""
    out = x[:loop_n]
    for i in range(fade_n):
        w = i / fade_n
        wa, wb = math.sin(0.5 * math.pi * w), math.cos(0.5 * math.pi * w)
        out[i] = x[i] * wa + x[loop_n + i] * wb
    return out


def write_wav(path, x, sr=None):
    sr = sr or SR
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))
