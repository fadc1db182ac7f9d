#!/usr/bin/env python3
"""Renders every interface and fighter sound of the game from the recipes below.

    python3 tools/audio/render_sfx.py [assets_dir]

Writes assets/sounds/menu/<name>.wav and assets/sounds/fighter/<name>.wav (48 kHz, mono, 16-bit). 48 kHz
is the mixer's own rate: the files play unresampled, so hard-driven hits keep their peaks below full scale.
Each recipe is deterministic (its own seeded noise), so re-rendering gives identical files.
"""
import os
import random
import sys

import dsp
from dsp import (crackle, drive, env_ad, env_adsr, exp_ramp, fade_edges, fm, gain, hp1, loop_crossfade,
                 lp1, midi_hz, mix, mul, n_of, noise, normalise, osc, ramp, svf, write_wav)

PEAK = 0.89  # about -1 dBFS: loud and punchy, never at full scale


def rng_for(name):
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))


# --- building blocks -------------------------------------------------------------------------------------

def blip(f0, f1, dur, kind="sine", decay=0.05, attack=0.002):
    n = n_of(dur)
    return mul(osc(kind, exp_ramp(f0, f1, n), n), env_ad(n, attack, decay))


def thump(f0, f1, dur, decay):
    """A punch body: a sine that drops in pitch fast."""
    n = n_of(dur)
    fr = [f1 + (f0 - f1) * v for v in env_ad(n, 0, dur * 0.18)]
    return mul(osc("sine", fr, n), env_ad(n, 0.001, decay))


def whoosh(rng, dur, f0, f1, q=1.5, attack=0.3):
    n = n_of(dur)
    body = svf(noise(n, rng), exp_ramp(f0, f1, n), q)
    return mul(body, env_adsr(n, dur * attack, dur * 0.2, 0.6, dur * 0.45))


def burst(rng, dur, cutoff0, cutoff1, decay):
    n = n_of(dur)
    return mul(lp1(noise(n, rng), exp_ramp(cutoff0, cutoff1, n)), env_ad(n, 0.001, decay))


def metal(base, dur, decay, ratios=(1.0, 2.76, 5.4, 8.93, 13.3)):
    n = n_of(dur)
    out = [0.0] * n
    for k, r in enumerate(ratios):
        part = mul(osc("sine", base * r, n, phase=0.13 * k), env_ad(n, 0.0005, decay / (1 + 0.6 * k)))
        for i in range(n):
            out[i] += part[i] / (1 + 0.5 * k)
    return out


def chord_stab(notes, dur, kind="saw", cutoff=3000, decay=0.25):
    n = n_of(dur)
    out = [0.0] * n
    for m in notes:
        for det in (-0.08, 0.08):
            s = osc(kind, midi_hz(m + det), n, phase=(m * 0.37) % 1)
            for i in range(n):
                out[i] += s[i]
    out = lp1(out, exp_ramp(cutoff, cutoff * 0.3, n))
    return mul(out, env_ad(n, 0.004, decay))


def arp(notes, step, note_dur, kind="tri", decay=0.12):
    return mix(*[(blip(midi_hz(m), midi_hz(m), note_dur, kind, decay), 1.0, i * step)
                 for i, m in enumerate(notes)])


def zap(f0, f1, dur, decay, vibrato=0.0, rate=30.0):
    n = n_of(dur)
    fr = exp_ramp(f0, f1, n)
    if vibrato:
        lfo = osc("sine", rate, n)
        fr = [f * (1 + vibrato * l) for f, l in zip(fr, lfo)]
    return mul(osc("square", fr, n, pw=0.3), env_ad(n, 0.002, decay))


# --- interface sounds ------------------------------------------------------------------------------------

def menu_back(r):
    return mix((blip(880, 820, 0.07, "tri", 0.03), 1.0, 0), (blip(587, 540, 0.12, "tri", 0.05), 1.0, 0.06))


def menu_click(r):
    tick = blip(1500, 1100, 0.05, "sine", 0.012)
    return mix((tick, 1.0, 0), (burst(r, 0.01, 9000, 4000, 0.002), 0.3, 0))


def menu_choose(r):
    return mix((blip(660, 660, 0.09, "tri", 0.04), 1.0, 0), (blip(990, 990, 0.16, "tri", 0.07), 1.0, 0.07))


def menu_join_game(r):
    sweep = blip(300, 1400, 0.35, "saw", 0.25, attack=0.25)
    return mix((lp1(sweep, 2500), 0.5, 0), (chord_stab([60, 64, 67, 72], 0.6, decay=0.3), 0.5, 0.3),
               (thump(160, 50, 0.4, 0.15), 0.8, 0.3))


def menu_ready(r):
    # A two-note horn call: rises, holds, asks the fighters to get set.
    def horn(m, dur):
        n = n_of(dur)
        vib = osc("sine", 5.5, n)
        fr = [midi_hz(m) * (1 + 0.006 * v) for v in vib]
        tone = mix((osc("saw", fr, n), 1.0, 0), (osc("saw", [f * 1.004 for f in fr], n), 1.0, 0))
        tone = svf(tone, 900, 0.9, "lp")
        return mul(tone, env_adsr(n, 0.03, 0.1, 0.7, 0.12))
    return mix((horn(64, 0.3), 1.0, 0), (horn(69, 0.5), 1.0, 0.32))


def menu_fight(r):
    stab = chord_stab([57, 64, 69, 73], 0.8, decay=0.35, cutoff=5000)
    return mix((stab, 0.5, 0), (thump(140, 40, 0.6, 0.25), 1.0, 0), (burst(r, 0.5, 7000, 600, 0.12), 0.6, 0))


def menu_ko(r):
    boom = thump(110, 30, 1.4, 0.5)
    crash = mul(hp1(noise(n_of(1.4), r), 2500), env_ad(n_of(1.4), 0.002, 0.35))
    fall = zap(700, 90, 1.2, 0.5)
    return drive(mix((boom, 1.0, 0), (crash, 0.5, 0), (lp1(fall, 1800), 0.35, 0.05)), 1.5)


def menu_warning(r):
    def buzz():
        return mul(osc("square", 233, n_of(0.13), pw=0.5), env_adsr(n_of(0.13), 0.003, 0.02, 0.8, 0.03))
    return lp1(mix((buzz(), 1.0, 0), (buzz(), 1.0, 0.17)), 2200)


def menu_cheer(r):
    bells = mix(*[(fm(midi_hz(m), n_of(0.5), 3.5, ramp(2.0, 0.2, n_of(0.5))), 1.0, i * 0.07)
                  for i, m in enumerate([72, 76, 79, 84])])
    bells = mul(bells, env_ad(len(bells), 0.002, 0.25))
    sparkle = mul(hp1(crackle(len(bells), r, 0.02), 5000), env_ad(len(bells), 0.2, 0.2))
    return mix((bells, 1.0, 0), (sparkle, 0.6, 0))


def menu_x2(r):
    def coin(m):
        n = n_of(0.3)
        return mix((mul(osc("square", midi_hz(m), n, pw=0.25), env_ad(n, 0.001, 0.08)), 0.6, 0),
                   (mul(osc("square", midi_hz(m + 5), n, pw=0.25), env_ad(n, 0.001, 0.12)), 0.6, 0.05))
    return lp1(mix((coin(83), 1.0, 0), (coin(88), 1.0, 0.16)), 6000)


def menu_win(r):
    notes = [(67, 0, 0.15), (72, 0.15, 0.15), (76, 0.3, 0.15), (79, 0.45, 1.2)]
    parts = []
    for m, t, d in notes:
        n = n_of(d + 0.3)
        vib = osc("sine", 6, n)
        fr = [midi_hz(m) * (1 + 0.004 * v) for v in vib]
        tone = lp1(mix((osc("saw", fr, n), 1, 0), (osc("square", [f * 0.5 for f in fr], n), 0.4, 0)), 2600)
        parts.append((mul(tone, env_adsr(n, 0.01, 0.08, 0.7, 0.3)), 1.0, t))
    parts.append((thump(120, 45, 0.5, 0.2), 0.8, 0.45))
    return mix(*parts)


def menu_lose(r):
    parts = []
    for i, (m0, m1) in enumerate([(67, 66), (65, 64), (63, 55)]):
        d = 0.35 if i < 2 else 1.0
        n = n_of(d)
        tone = osc("tri", exp_ramp(midi_hz(m0), midi_hz(m1), n), n)
        tone = mix((tone, 1, 0), (osc("square", exp_ramp(midi_hz(m0 - 12), midi_hz(m1 - 12), n), n), 0.25, 0))
        parts.append((mul(lp1(tone, 1500), env_adsr(n, 0.01, 0.05, 0.8, 0.2)), 1.0, i * 0.38))
    return mix(*parts)


# --- fighter sounds --------------------------------------------------------------------------------------

def teleport(r):
    n = n_of(0.3)
    z = zap(300, 2400, 0.3, 0.12, vibrato=0.08, rate=45)
    return mix((lp1(z, 4000), 0.7, 0), (whoosh(r, 0.3, 800, 6000, 2.0), 0.6, 0))


def ki_charge_start(r):
    n = n_of(0.9)
    roar = mul(svf(noise(n, r), exp_ramp(200, 1800, n), 1.2), ramp(0.1, 1.0, n, 0.6))
    hum = mul(osc("saw", exp_ramp(70, 140, n), n), ramp(0.0, 1.0, n))
    return fade_edges(drive(mix((roar, 1.0, 0), (lp1(hum, 900), 0.5, 0)), 2.0), 0.01, 0.15)


def ki_charge_loop(r):
    # Built periodic: every tone fits whole cycles in the loop and the noise is crossfaded across the seam.
    loop_s = 2.0
    n, fade = n_of(loop_s), n_of(0.25)
    total = n + fade
    lfo = osc("sine", 4.0, total)  # 8 cycles per loop
    rumble = svf(noise(total, r), [500 + 250 * v for v in lfo], 1.5)
    hum = mix((osc("saw", 110.0, total), 1.0, 0), (osc("saw", 110.5, total), 1.0, 0))  # beats at 0.5 Hz
    hum = mul(lp1(hum, 700), [0.7 + 0.3 * v for v in lfo])
    fizz = hp1(crackle(total, r, 0.004), 3000)
    body = drive(mix((rumble, 1.0, 0), (hum, 0.35, 0), (fizz, 0.5, 0)), 1.6)
    return loop_crossfade(body, n, fade)


def jump(r):
    return mix((whoosh(r, 0.25, 400, 3000, 1.2, 0.15), 1.0, 0), (thump(90, 60, 0.12, 0.04), 0.6, 0))


def atk(dur, f0, f1, q):
    def recipe(r):
        return whoosh(r, dur, f0, f1, q, 0.25)
    return recipe


def hit(weight):
    def recipe(r):
        d = 0.12 + 0.07 * weight
        body = thump(180 - 15 * weight, 45, d + 0.1, d * 0.45)
        snap = burst(r, 0.06, 9000, 2000, 0.012 + 0.003 * weight)
        crunch = burst(r, d, 3000, 400, d * 0.3)
        return drive(mix((body, 1.0, 0), (snap, 0.7, 0), (crunch, 0.15 * weight, 0.005)), 1.2 + 0.5 * weight)
    return recipe


def ki_beam_charge(r):
    n = n_of(1.2)
    whine = mul(osc("sine", exp_ramp(400, 2200, n), n), ramp(0.1, 1.0, n, 1.5))
    sparks = mul(hp1(crackle(n, r, 0.01), 2500), ramp(0.2, 1.0, n))
    swell = mul(svf(noise(n, r), exp_ramp(300, 2500, n), 2.0), ramp(0.0, 1.0, n, 2.0))
    return fade_edges(mix((whine, 0.5, 0), (sparks, 0.8, 0), (swell, 0.8, 0)), 0.01, 0.05)


def ki_beam_active(r):
    n = n_of(2.2)
    lfo = osc("sine", 9, n)
    buzz = mix((osc("saw", [82 * (1 + 0.02 * v) for v in lfo], n), 1, 0), (osc("saw", 123.5, n), 0.7, 0))
    roar = svf(noise(n, r), 1200, 0.8)
    body = drive(mix((lp1(buzz, 1400), 0.6, 0), (roar, 1.0, 0), (thump(120, 40, 0.5, 0.2), 0.8, 0)), 2.0)
    return mul(body, env_adsr(n, 0.01, 0.2, 0.8, 0.6))


def transform(r):
    n = n_of(2.2)
    rise = mul(svf(noise(n, r), exp_ramp(150, 4000, n), 1.5), ramp(0.05, 1.0, n, 2.0))
    choir = mix(*[(osc("saw", exp_ramp(midi_hz(m), midi_hz(m + 12), n), n), 0.3, 0) for m in (45, 52, 57)])
    choir = mul(lp1(choir, exp_ramp(300, 3000, n)), ramp(0.0, 1.0, n, 1.5))
    end = mix((thump(120, 35, 1.0, 0.4), 1.2, 0), (burst(r, 1.0, 8000, 300, 0.3), 0.8, 0))
    return drive(mix((rise, 0.7, 0), (choir, 0.5, 0), (end, 1.0, 1.5)), 1.5)


def counter(r):
    return mix((metal(820, 0.6, 0.25), 0.8, 0), (burst(r, 0.04, 10000, 3000, 0.006), 0.5, 0))


def ground_smash(r):
    boom = thump(90, 28, 1.1, 0.45)
    rubble = burst(r, 1.0, 1500, 150, 0.3)
    grit = mul(lp1(crackle(n_of(1.0), r, 0.03), 2500), env_ad(n_of(1.0), 0.0, 0.25))
    return drive(mix((boom, 1.0, 0), (rubble, 0.8, 0), (grit, 0.6, 0.02)), 1.8)


def special_skill_active(r):
    zap_chord = mix(*[(zap(midi_hz(m) * 2, midi_hz(m), 0.8, 0.3), 0.3, 0) for m in (57, 61, 64)])
    return mix((lp1(zap_chord, 3500), 1.0, 0), (burst(r, 0.3, 8000, 1000, 0.08), 0.5, 0),
               (thump(150, 50, 0.3, 0.1), 0.6, 0))


def ball_explosion(r):
    n = n_of(1.3)
    roar = mul(lp1(noise(n, r), exp_ramp(5000, 200, n)), env_ad(n, 0.003, 0.35))
    return drive(mix((roar, 1.0, 0), (thump(80, 30, 1.0, 0.35), 1.0, 0)), 2.2)


def dragon_punch(r):
    rise = whoosh(r, 0.35, 300, 4000, 2.5, 0.6)
    return mix((rise, 0.8, 0), (hit(4)(r), 1.0, 0.28), (zap(200, 900, 0.35, 0.2), 0.15, 0))


def dash(r):
    return mix((whoosh(r, 0.3, 1200, 250, 1.0, 0.1), 1.0, 0), (thump(70, 50, 0.15, 0.06), 0.4, 0))


def special_skill_charge(r):
    n = n_of(1.3)
    pulse = [0.5 + 0.5 * v for v in osc("square", exp_ramp(6, 18, n), n)]
    tone = mul(osc("tri", exp_ramp(220, 660, n), n), pulse)
    air = mul(svf(noise(n, r), exp_ramp(500, 3000, n), 3.0), ramp(0.2, 1.0, n))
    return fade_edges(mix((lp1(tone, 2500), 0.8, 0), (air, 0.5, 0)), 0.01, 0.06)


def transform_pre(r):
    n = n_of(1.3)
    drone = mix((osc("saw", exp_ramp(55, 65, n), n), 1, 0), (osc("saw", exp_ramp(55.6, 66, n), n), 1, 0))
    drone = mul(lp1(drone, exp_ramp(200, 1200, n)), env_adsr(n, 0.6, 0.1, 1.0, 0.15))
    rumble = mul(lp1(noise(n, r), 300), ramp(0.1, 1.0, n))
    return mix((drone, 0.6, 0), (rumble, 1.0, 0))


def action_pre(r):
    glint = metal(2300, 0.4, 0.2, ratios=(1.0, 1.5, 2.23, 3.1))
    return mix((glint, 0.8, 0.02), (whoosh(r, 0.12, 4000, 9000, 2.0, 0.5), 0.4, 0))


def special_skill_release(r):
    n = n_of(0.9)
    blast = mul(lp1(noise(n, r), exp_ramp(9000, 500, n)), env_ad(n, 0.002, 0.2))
    beam = mul(osc("saw", exp_ramp(180, 90, n), n), env_ad(n, 0.002, 0.3))
    return drive(mix((blast, 1.0, 0), (lp1(beam, 2000), 0.6, 0), (thump(130, 35, 0.6, 0.2), 1.0, 0)), 1.8)


def ki_blast(r):
    pew = zap(1800, 300, 0.28, 0.1)
    return mix((lp1(pew, 5000), 0.7, 0), (burst(r, 0.2, 6000, 1500, 0.05), 0.4, 0))


def ki_blast_exp(r):
    n = n_of(0.55)
    pop = mul(lp1(noise(n, r), exp_ramp(7000, 400, n)), env_ad(n, 0.001, 0.12))
    return drive(mix((pop, 1.0, 0), (thump(160, 45, 0.4, 0.12), 0.9, 0)), 1.6)


def slash(r):
    swish = whoosh(r, 0.22, 2500, 8000, 3.0, 0.4)
    ring = metal(3100, 0.3, 0.1, ratios=(1.0, 1.41, 2.3))
    return mix((swish, 1.0, 0), (ring, 0.35, 0.1))


def counter_active(r):
    n = n_of(0.35)
    rev = mul(svf(noise(n, r), exp_ramp(500, 5000, n), 2.0), ramp(0.0, 1.0, n, 2.5))
    return mix((rev, 0.8, 0), (metal(660, 0.5, 0.22), 0.9, 0.33), (thump(150, 60, 0.2, 0.07), 0.5, 0.33))


def ki_beam_counter(r):
    n = n_of(1.3)
    a = osc("saw", [100 + 6 * v for v in osc("sine", 7, n)], n)
    b = osc("saw", [151 + 9 * v for v in osc("sine", 11, n)], n)
    clash = lp1(mix((a, 1, 0), (b, 1, 0)), 1800)
    sparks = hp1(crackle(n, r, 0.02), 3000)
    body = drive(mix((clash, 0.5, 0), (sparks, 0.9, 0), (svf(noise(n, r), 2000, 1.0), 0.6, 0)), 2.0)
    return mul(body, env_adsr(n, 0.02, 0.1, 0.85, 0.4))


def hit_slash(k):
    def recipe(r):
        cut = whoosh(r, 0.1, 3000, 9000, 2.5, 0.2)
        ring = metal(1800 + 500 * k, 0.25, 0.06 + 0.02 * k, ratios=(1.0, 1.7, 2.9))
        body = thump(160, 50, 0.2, 0.05 + 0.02 * k)
        return drive(mix((cut, 0.6, 0), (ring, 0.5, 0.02), (body, 0.8, 0.02)), 1.3 + 0.3 * k)
    return recipe



# --- special projectiles: one voice per kind, heard when the projectile is released ----------------------

def special_energy_ball(r):
    n = n_of(0.9)
    hum = mul(fm(exp_ramp(180, 420, n), n, 1.5, 2.0), env_adsr(n, 0.05, 0.2, 0.7, 0.4))
    return mix((lp1(hum, 3000), 0.8, 0), (whoosh(r, 0.9, 400, 2500, 2.0, 0.4), 0.5, 0))


def special_dark_ball(r):
    n = n_of(1.0)
    growl = mix((osc("saw", exp_ramp(70, 45, n), n), 1, 0), (osc("saw", exp_ramp(71.5, 46, n), n), 1, 0))
    growl = mul(lp1(growl, exp_ramp(1400, 300, n)), env_adsr(n, 0.08, 0.2, 0.8, 0.4))
    return drive(mix((growl, 0.9, 0), (crackle(n, r, 30), 0.25, 0)), 1.6)


def special_orbiloop(r):
    n = n_of(0.9)
    wobble = [0.5 + 0.5 * v for v in osc("sine", 11.0, n)]
    ring = mul(osc("tri", exp_ramp(520, 880, n), n), wobble)
    return mix((mul(ring, env_adsr(n, 0.02, 0.2, 0.6, 0.4)), 0.8, 0), (metal(1320, 0.6, 0.3), 0.3, 0))


def special_self_destruction(r):
    n = n_of(1.1)
    swell = mul(lp1(noise(n, r), exp_ramp(300, 6000, n)), ramp(0.05, 1.0, n))
    tone = mul(osc("square", exp_ramp(90, 360, n), n), ramp(0.1, 0.6, n))
    return fade_edges(mix((swell, 0.9, 0), (lp1(tone, 1800), 0.4, 0)), 0.01, 0.04)


def special_dragon_punch(r):
    n = n_of(0.7)
    roar = mul(svf(noise(n, r), exp_ramp(250, 1800, n), 4.0), env_adsr(n, 0.04, 0.15, 0.7, 0.3))
    return mix((roar, 1.0, 0), (thump(120, 45, 0.4, 0.15), 0.8, 0), (zap(300, 1200, 0.5, 0.25), 0.2, 0))


def special_energy_shot(r):
    return mix((zap(1800, 300, 0.5, 0.18, vibrato=0.05, rate=40.0), 0.8, 0), (whoosh(r, 0.5, 3000, 800, 1.5, 0.1), 0.6, 0),
               (blip(900, 600, 0.2, "square", 0.06), 0.2, 0))


def special_spindara(r):
    n = n_of(0.9)
    chop = [0.5 + 0.5 * v for v in osc("square", exp_ramp(14, 28, n), n)]
    whirl = mul(svf(noise(n, r), exp_ramp(1500, 5000, n), 6.0), chop)
    return mix((mul(whirl, env_adsr(n, 0.03, 0.2, 0.8, 0.3)), 1.0, 0), (metal(2600, 0.5, 0.25), 0.25, 0))


def special_ki_ghost(r):
    n = n_of(0.9)
    wail = mul(osc("sine", [f * (1 + 0.03 * v) for f, v in zip(exp_ramp(660, 330, n), osc("sine", 6.0, n))], n),
               env_adsr(n, 0.1, 0.2, 0.7, 0.35))
    return mix((wail, 0.7, 0), (whoosh(r, 0.9, 2000, 500, 2.0, 0.2), 0.5, 0))


def special_cutin(r):
    """The cut-in: a rising sweep into a bright stab, the moment the screen freezes for a special."""
    n = n_of(0.8)
    sweep = mul(svf(noise(n, r), exp_ramp(300, 8000, n), 5.0), env_adsr(n, 0.35, 0.1, 0.5, 0.3))
    stab = chord_stab([62, 69, 74], 0.5, "saw", 4000, 0.3)
    return mix((sweep, 0.7, 0), (stab, 0.6, 0.32), (thump(90, 40, 0.4, 0.18), 0.7, 0.32))

def menu_coin(r):
    # One coin landing on the counter: a short bright two-partial clink.
    n = n_of(0.18)
    clink = mix((mul(osc("sine", midi_hz(93), n), env_ad(n, 0.001, 0.05)), 1.0, 0),
                (mul(osc("sine", midi_hz(93) * 2.76, n), env_ad(n, 0.001, 0.025)), 0.45, 0))
    return mix((clink, 1.0, 0), (burst(r, 0.015, 10000, 5000, 0.003), 0.25, 0))


def menu_wheel_tick(r):
    # A peg of the wheel flicking the pointer: dry, woody, very short.
    return mix((blip(2400, 1600, 0.035, "tri", 0.006), 0.8, 0), (burst(r, 0.02, 6000, 2500, 0.004), 0.5, 0))


def menu_wheel_win(r):
    # The wheel settles on its prize: a rising three-note fanfare over a soft thump.
    parts = [(mul(fm(midi_hz(m), n_of(0.45), 2.0, ramp(1.5, 0.3, n_of(0.45))), env_ad(n_of(0.45), 0.003, 0.2)),
              1.0, t) for m, t in ((76, 0), (79, 0.09), (84, 0.18))]
    parts.append((thump(150, 60, 0.3, 0.12), 0.6, 0.18))
    return mix(*parts)


MENU = {
    "coin": menu_coin, "wheel_tick": menu_wheel_tick, "wheel_win": menu_wheel_win,
    "back": menu_back, "click": menu_click, "choose": menu_choose, "join_game": menu_join_game,
    "ready": menu_ready, "fight": menu_fight, "ko": menu_ko, "warning": menu_warning, "cheer": menu_cheer,
    "x2": menu_x2, "win": menu_win, "lose": menu_lose,
}

FIGHTER = {
    "teleport": teleport, "ki_charge_start": ki_charge_start, "ki_charge_loop": ki_charge_loop, "jump": jump,
    "atk_1": atk(0.15, 700, 2600, 1.0), "atk_2": atk(0.2, 500, 3500, 1.4), "atk_3": atk(0.28, 350, 4500, 1.8),
    "hit_1": hit(1), "hit_2": hit(2), "hit_3": hit(3), "hit_4": hit(4), "hit_5": hit(5),
    "ki_beam_charge": ki_beam_charge, "ki_beam_active": ki_beam_active, "transform": transform,
    "counter": counter, "ground_smash": ground_smash, "special_skill_active": special_skill_active,
    "ball_explosion": ball_explosion, "dragon_punch": dragon_punch, "dash": dash,
    "special_skill_charge": special_skill_charge, "transform_pre": transform_pre, "action_pre": action_pre,
    "special_skill_release": special_skill_release, "ki_blast": ki_blast, "ki_blast_exp": ki_blast_exp,
    "slash": slash, "counter_active": counter_active, "ki_beam_counter": ki_beam_counter,
    "hit_slash_1": hit_slash(1), "hit_slash_2": hit_slash(2), "hit_slash_3": hit_slash(3),
    "special_energy_ball": special_energy_ball, "special_dark_ball": special_dark_ball,
    "special_orbiloop": special_orbiloop, "special_self_destruction": special_self_destruction,
    "special_dragon_punch": special_dragon_punch, "special_energy_shot": special_energy_shot,
    "special_spindara": special_spindara, "special_ki_ghost": special_ki_ghost, "special_cutin": special_cutin,
}

LOOPS = {"ki_charge_loop"}


def main():
    dsp.set_rate(48000)
    only = set(sys.argv[2:])  # optional names: re-render just those
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for folder, table in (("menu", MENU), ("fighter", FIGHTER)):
        out_dir = os.path.join(assets, "sounds", folder)
        os.makedirs(out_dir, exist_ok=True)
        for name, recipe in table.items():
            if only and name not in only:
                continue
            sig = recipe(rng_for(folder + name))
            if name not in LOOPS:
                sig = fade_edges(sig)  # one-shots start and end at silence
            write_wav(os.path.join(out_dir, name + ".wav"), normalise(sig, PEAK))
            print("%s/%s.wav %.2f s" % (folder, name, len(sig) / dsp.SR))


if __name__ == "__main__":
    main()
