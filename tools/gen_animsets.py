#!/usr/bin/env python3
"""Writes the fighters' look: the humanoid rig, one skin and one animation set per fighter form, and the
SVG parts. Everything it writes is committed; run it again after editing the tables below:

    python3 tools/gen_animsets.py            (from the repository root)

Outputs: assets/Rigs/humanoid.json, assets/Rigs/skins/<form>.json, assets/Animator/<form>.json,
assets/sprites/fighters/common/<build>/*.svg, assets/sprites/fighters/<form>/*.svg.
Angles are degrees counter-clockwise with the fighter facing +x; a limb at 0 hangs straight down, so +90
points it forward.
"""
import json
import math
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
INK = "#16141c"

# ---------------------------------------------------------------------------------------------- rig
BONES = [
    ("body", None, (0, 0)),
    ("root", "body", (0, 0)),
    ("hips", "root", (0, 0.98)),
    ("torso", "hips", (0, 0.02)),
    ("head", "torso", (0.02, 0.60)),
    ("arm_l_up", "torso", (-0.03, 0.54)),
    ("arm_l_low", "arm_l_up", (0, -0.30)),
    ("hand_l", "arm_l_low", (0, -0.27)),
    ("arm_r_up", "torso", (0.04, 0.54)),
    ("arm_r_low", "arm_r_up", (0, -0.30)),
    ("hand_r", "arm_r_low", (0, -0.27)),
    ("leg_l_up", "hips", (-0.05, -0.04)),
    ("leg_l_low", "leg_l_up", (0, -0.44)),
    ("foot_l", "leg_l_low", (0, -0.42)),
    ("leg_r_up", "hips", (0.05, -0.04)),
    ("leg_r_low", "leg_r_up", (0, -0.44)),
    ("foot_r", "leg_r_low", (0, -0.42)),
]
BONE_PARENT = {b[0]: b[1] for b in BONES}

# slot, bone, size, pivot, order, optional, offset
PARTS = [
    ("aura", "hips", (2.3, 3.0), (0.5, 0.42), -20, True, (0, 0)),
    ("hair_back", "head", (1.08, 1.24), (0.5, 0.45), -4, True, (0.035, 0.27)),
    ("cape", "torso", (0.80, 1.25), (0.5, 0.92), -2, True, (-0.04, 0.64)),
    ("upperarm_l", "arm_l_up", (0.24, 0.40), (0.5, 0.88), 1, False, (0, 0)),
    ("forearm_l", "arm_l_low", (0.22, 0.36), (0.5, 0.90), 2, False, (0, 0)),
    ("fist_l", "hand_l", (0.27, 0.27), (0.5, 0.70), 3, False, (0, 0)),
    ("thigh_l", "leg_l_up", (0.31, 0.54), (0.5, 0.90), 4, False, (0, 0)),
    ("shin_l", "leg_l_low", (0.27, 0.51), (0.5, 0.92), 5, False, (0, 0)),
    ("boot_l", "foot_l", (0.42, 0.20), (0.32, 0.55), 6, False, (0, 0)),
    ("thigh_r", "leg_r_up", (0.31, 0.54), (0.5, 0.90), 7, False, (0, 0)),
    ("shin_r", "leg_r_low", (0.27, 0.51), (0.5, 0.92), 8, False, (0, 0)),
    ("boot_r", "foot_r", (0.42, 0.20), (0.32, 0.55), 9, False, (0, 0)),
    ("pelvis", "hips", (0.58, 0.36), (0.5, 0.72), 10, False, (0, 0)),
    ("chest", "torso", (0.76, 0.74), (0.5, 0.02), 11, False, (0, 0)),
    ("face", "head", (0.66, 0.70), (0.45, 0.10), 13, False, (0, 0)),
    ("hair", "head", (1.08, 1.24), (0.5, 0.45), 14, True, (0.035, 0.27)),
    ("upperarm_r", "arm_r_up", (0.24, 0.40), (0.5, 0.88), 15, False, (0, 0)),
    ("forearm_r", "arm_r_low", (0.22, 0.36), (0.5, 0.90), 16, False, (0, 0)),
    ("fist_r", "hand_r", (0.27, 0.27), (0.5, 0.70), 17, False, (0, 0)),
]
PART_BONE = {p[0]: p[1] for p in PARTS}

# name, bone, size, offset, active
BOXES = [
    ("BODY", "hips", (0.74, 2.10), (0, 0.14), True),
    ("atk_hand_r", "hand_r", (0.42, 0.42), (0, -0.05), False),
    ("atk_hand_l", "hand_l", (0.42, 0.42), (0, -0.05), False),
    # Feet strike with the whole sole and a little beyond it, so a kick reaches as far as it looks.
    ("atk_foot_r", "foot_r", (0.80, 0.48), (0.22, -0.02), False),
    ("atk_foot_l", "foot_l", (0.80, 0.48), (0.22, -0.02), False),
    ("atk_body", "hips", (1.05, 1.30), (0.34, 0.12), False),
]


def path_of(name):
    if name in BONE_PARENT:
        chain = [name]
        while BONE_PARENT[chain[-1]]:
            chain.append(BONE_PARENT[chain[-1]])
        return "/".join(reversed(chain))
    for b in BOXES:
        if b[0] == name:
            return path_of(b[1]) + "/" + name
    return path_of(PART_BONE[name]) + "/" + name


def rig_json():
    return {
        "bones": [dict({"name": n}, **({"parent": p, "position": list(pos)} if p else {})) for n, p, pos in BONES],
        "parts": [{"slot": s, "bone": b, "size": list(sz), "pivot": list(pv), "order": o,
                   **({"offset": list(off)} if off != (0, 0) else {}), **({"optional": True} if opt else {})}
                  for s, b, sz, pv, o, opt, off in PARTS],
        "boxes": [{"name": n, "bone": b, "size": list(sz), "offset": list(off), **({"active": True} if a else {})}
                  for n, b, sz, off, a in BOXES],
    }


# ---------------------------------------------------------------------------------------------- clips
ROT = ["hips", "torso", "head", "arm_l_up", "arm_l_low", "hand_l", "arm_r_up", "arm_r_low", "hand_r",
       "leg_l_up", "leg_l_low", "foot_l", "leg_r_up", "leg_r_low", "foot_r"]
CHANNELS = [("hips", "x"), ("hips", "y"), ("hips", "scaleX"), ("hips", "scaleY")] + [(b, "rotation") for b in ROT]
REST_Y = 0.98

# Poses are dicts of short keys: x, y (hips offset), sx, sy (hips scale), and bone rotations. Feet are kept
# level with the ground unless a pose names them.
GUARD = dict(y=-0.06, hips=0, torso=-8, head=6, arm_r_up=38, arm_r_low=96, hand_r=-10, arm_l_up=18,
             arm_l_low=104, hand_l=-8, leg_r_up=24, leg_r_low=-30, leg_l_up=-14, leg_l_low=-18)
STAND = dict(y=0, torso=-2, head=2, arm_r_up=6, arm_r_low=8, arm_l_up=-4, arm_l_low=10, leg_r_up=6,
             leg_r_low=-4, leg_l_up=-5, leg_l_low=-3)
FLOAT = dict(y=0.08, torso=-6, head=4, arm_r_up=24, arm_r_low=70, arm_l_up=10, arm_l_low=80, leg_r_up=30,
             leg_r_low=-55, leg_l_up=8, leg_l_low=-40, foot_r=-10, foot_l=-10)


def P(base, **over):
    d = dict(base)
    d.update(over)
    return d


def full_pose(p):
    out = {("hips", "x"): p.get("x", 0.0), ("hips", "y"): REST_Y + p.get("y", 0.0),
           ("hips", "scaleX"): p.get("sx", 1.0), ("hips", "scaleY"): p.get("sy", 1.0)}
    for b in ROT:
        out[(b, "rotation")] = float(p.get(b, 0.0))
    for side in "lr":
        f = "foot_" + side
        if f not in p:  # level with the ground
            out[(f, "rotation")] = -(p.get("hips", 0) + p.get("leg_%s_up" % side, 0) + p.get("leg_%s_low" % side, 0))
    return out


class Clip:
    def __init__(self, name, length, loop=False):
        self.name, self.length, self.loop = name, length, loop
        self.keys = []  # (time, pose, interpolation)
        self.boxes = []  # (box, on, off)
        self.events = []  # (time, function, arg)

    def k(self, t, pose, interp="smooth"):
        self.keys.append((t, pose, interp))
        return self

    def hit(self, box, on, off, index, refresh=False, lead=0.02):
        self.events.append((max(0.0, on - lead), "SetHitDataAndRefresh" if refresh else "SetHitDataIndex", index))
        self.boxes.append((box, on, off))
        return self

    def ev(self, t, fn, arg=None):
        self.events.append((t, fn, arg))
        return self


def osc(clip, base, length, amp, n=2, phase=0.0):
    """Loop keys of `base` wobbling by `amp` (a dict of key -> delta) n times per pass; last key = first."""
    steps = 4 * n
    for i in range(steps + 1):
        t = length * i / steps
        s = math.sin(2 * math.pi * n * i / steps + phase)
        p = dict(base)
        for key, d in amp.items():
            p[key] = p.get(key, 1.0 if key in ("sx", "sy") else 0) + d * s
        clip.k(round(t, 4), p)
    return clip


def arm(p, side, world, bend=0.0, hand=None):
    """Points an arm's upper half at `world` degrees (0 down, 90 straight ahead), whatever the lean."""
    p["arm_%s_up" % side] = world - p.get("hips", 0) - p.get("torso", 0)
    p["arm_%s_low" % side] = bend
    if hand is not None:
        p["hand_" + side] = hand
    return p


def leg(p, side, world, bend=0.0):
    """Points a thigh at `world` degrees (0 down, 90 straight ahead) whatever the hips' tilt."""
    p["leg_%s_up" % side] = world - p.get("hips", 0)
    p["leg_%s_low" % side] = bend
    return p


def A(base, arms=(), legs=(), **over):
    """A pose: `base` with `over`, then arms (side, world, bend[, hand]) and legs (side, world, bend) aimed."""
    p = P(base, **over)
    for a in arms:
        arm(p, *a)
    for l in legs:
        leg(p, *l)
    return p


# Each movement style stands, moves and strikes its own way. The clip lengths and the frames on which the
# attack boxes open and the events fire are the same for every style (the fight's timing lives in the
# definitions); what differs is every pose in between.
STYLE_GUARD = {
    # an orthodox fighter: upright, fists at the chin, weight on both feet
    "standard": GUARD,
    # a heavy: a wide, sunk stance, shoulders rolled forward, fists low and heavy
    "heavy": dict(y=-0.11, sx=1.02, hips=4, torso=-14, head=12, arm_r_up=34, arm_r_low=78, hand_r=-6,
                  arm_l_up=22, arm_l_low=86, hand_l=-4, leg_r_up=36, leg_r_low=-24, leg_l_up=-28,
                  leg_l_low=-12),
    # a fast fighter: low and forward on the balls of the feet, hands loose and ready
    "fast": dict(y=-0.12, hips=-8, torso=-18, head=16, arm_r_up=62, arm_r_low=64, hand_r=6, arm_l_up=38,
                 arm_l_low=82, hand_l=0, leg_r_up=40, leg_r_low=-60, leg_l_up=-4, leg_l_low=-46, foot_l=-24),
    # a trickster: leaning back, one open palm held out, the other hand hidden behind, weight on the back foot
    "trickster": dict(y=-0.03, hips=8, torso=10, head=-6, arm_r_up=64, arm_r_low=34, hand_r=64, arm_l_up=-46,
                      arm_l_low=70, hand_l=20, leg_r_up=22, leg_r_low=-6, leg_l_up=-24, leg_l_low=-36,
                      foot_r=-20),
}
# squash on the blow's weight for heavies, stretch on the reach for the light ones
IMPACT = {"standard": (1.0, 1.0), "heavy": (1.07, 0.94), "fast": (0.96, 1.05), "trickster": (0.97, 1.04)}

# The winner's own pose, by base fighter: (style of pose, key deltas). Every raised fist is held clear of the
# face: the arm points up or out, never back at the head.
WIN_POSES = {
    "kael": "fist_up", "mira": "wave", "orrin": "arms_folded", "talia": "point", "brakk": "double_flex",
    "sefi": "bow", "dorn": "fist_palm", "nyx": "cloak_turn", "juno": "jump_point", "varos": "arms_folded",
    "lyra": "wave", "grax": "roar", "zephyra": "hair_flick", "veil": "float_still",
}


def win_clip(clip, g, kind):
    st = P(STAND, y=0.0)
    if kind == "fist_up":  # one fist punched at the sky, the other on the hip
        a = A(st, arms=[("r", 176, -6, 0), ("l", -20, 110, 0)], torso=4, head=14)
        clip.k(0, g).k(0.25, A(st, y=-0.1, arms=[("r", 40, 130), ("l", 10, 100)])).k(0.45, P(a, y=0.05), "linear") \
            .k(0.8, P(a, y=0.02, arm_r_up=172)).k(1.2, a).k(1.6, P(a, arm_r_up=170))
    elif kind == "wave":  # an open hand waved high, weight on one hip
        a = A(st, hips=-4, torso=6, head=10, arms=[("r", 150, 30, 30), ("l", 10, 40, 0)], leg_l_up=-14)
        b = P(a, arm_r_low=-10)
        clip.k(0, g).k(0.3, a).k(0.55, b).k(0.8, a).k(1.05, b).k(1.3, a).k(1.6, a)
    elif kind == "arms_folded":  # forearms crossed over the chest, chin up
        a = A(st, y=-0.02, torso=6, head=16, arms=[("r", 40, 110, 0), ("l", 30, 120, 0)], leg_r_up=14,
              leg_l_up=-14)
        clip.k(0, g).k(0.35, P(a, y=-0.06, head=4)).k(0.7, a).k(1.2, P(a, head=18)).k(1.6, a)
    elif kind == "point":  # points straight at the beaten opponent
        a = A(st, torso=-6, head=6, arms=[("r", 96, 0, 0), ("l", -10, 100, 0)], leg_r_up=20, leg_l_up=-12)
        clip.k(0, g).k(0.2, A(st, y=-0.06, arms=[("r", 20, 120), ("l", 0, 90)])).k(0.4, a, "linear") \
            .k(1.0, P(a, arm_r_up=a["arm_r_up"] + 3)).k(1.6, a)
    elif kind == "double_flex":  # both arms flexed wide, a roar
        a = A(st, y=-0.06, sx=1.04, sy=0.97, torso=4, head=22, arms=[("r", 96, 110, 0), ("l", 96, 110, 0)],
              leg_r_up=26, leg_l_up=-26)
        clip.k(0, g).k(0.3, A(st, y=-0.12, torso=-20, arms=[("r", 30, 60), ("l", 20, 60)])) \
            .k(0.5, a, "linear").k(0.8, P(a, sx=1.06, sy=0.95)).k(1.2, a).k(1.6, P(a, sx=1.05))
    elif kind == "bow":  # palms together, a short bow
        a = A(st, torso=-4, head=4, arms=[("r", 60, 90, 0), ("l", 60, 90, 0)])
        b = P(a, torso=-34, head=-20)
        clip.k(0, g).k(0.3, a).k(0.7, b).k(1.1, b).k(1.4, a).k(1.6, a)
    elif kind == "fist_palm":  # fist struck into the open palm in front of the chest
        a = A(st, torso=-4, head=8, arms=[("r", 70, 70, 0), ("l", 70, 74, 60)], leg_r_up=18, leg_l_up=-10)
        clip.k(0, g).k(0.3, A(st, arms=[("r", 20, 120), ("l", 60, 74, 60)])).k(0.45, a, "linear") \
            .k(0.55, P(a, sy=0.98)).k(1.1, a).k(1.6, a)
    elif kind == "cloak_turn":  # turns half away, one arm swept out low behind, the other resting at the waist
        a = A(st, hips=10, torso=14, head=-10, arms=[("r", 30, 80, 40), ("l", -60, 20, 0)], leg_r_up=26,
              leg_r_low=-8, leg_l_up=-8)
        clip.k(0, g).k(0.4, P(a, torso=4, head=0)).k(0.8, a).k(1.2, P(a, head=-14)).k(1.6, a)
    elif kind == "jump_point":  # a hop, a finger to the sky
        a = A(st, torso=2, head=20, arms=[("r", 168, 0, 0), ("l", 20, 90, 0)])
        clip.k(0, g).k(0.2, P(a, y=-0.16, sx=1.05, sy=0.92)).k(0.45, P(a, y=0.24, sx=0.95, sy=1.06), "linear") \
            .k(0.7, P(a, y=0.0, sx=1.05, sy=0.94)).k(0.9, a).k(1.6, P(a, arm_r_up=a["arm_r_up"] - 3))
    elif kind == "roar":  # arms thrown wide, head back
        a = A(st, y=-0.04, torso=12, head=30, arms=[("r", 140, 20, 0), ("l", 130, 20, 0)], leg_r_up=30,
              leg_l_up=-30)
        clip.k(0, g).k(0.3, A(st, y=-0.14, torso=-24, head=-20, arms=[("r", 20, 60), ("l", 10, 60)])) \
            .k(0.5, a, "linear").k(1.0, P(a, torso=14, head=34)).k(1.6, a)
    elif kind == "hair_flick":  # one hand sweeps up past the shoulder and away, the other on the hip
        a = A(st, hips=-6, torso=-6, head=16, arms=[("r", 150, -30, -20), ("l", -16, 110, 0)], leg_l_up=-16)
        clip.k(0, g).k(0.3, A(st, arms=[("r", 90, 90), ("l", -16, 110)])).k(0.55, a, "linear") \
            .k(1.0, P(a, head=20)).k(1.6, a)
    elif kind == "float_still":  # rises off the ground, legs folded, hands open at the sides
        a = A(FLOAT, y=0.2, torso=0, head=-6, arms=[("r", 40, 30, 60), ("l", 30, 30, 60)], leg_r_up=60,
              leg_r_low=-120, leg_l_up=50, leg_l_low=-120)
        clip.k(0, g).k(0.5, P(a, y=0.12)).k(1.0, a).k(1.6, P(a, y=0.23))
    return clip


def library(style, base_name):
    """Every clip of the fighter animation list in movement style `style`; the win pose is `base_name`'s."""
    heavy, fast, trick = style == "heavy", style == "fast", style == "trickster"
    g = STYLE_GUARD[style]
    isx, isy = IMPACT[style]
    clips = []
    C = lambda *a, **kw: clips.append(Clip(*a, **kw)) or clips[-1]

    # -- stance and movement
    if heavy:  # a slow, deep heave
        osc(C("Idle", 1.2, loop=True), g, 1.2, dict(y=-0.03, sy=-0.015, torso=3, head=-3, arm_r_low=-6,
                                                    arm_l_low=-6), n=1)
    elif fast:  # bouncing on the toes
        osc(C("Idle", 1.2, loop=True), g, 1.2, dict(y=0.04, leg_r_low=8, leg_l_low=8, arm_r_up=-6, torso=2),
            n=3)
    elif trick:  # a loose sway, the palm weaving
        osc(C("Idle", 1.2, loop=True), g, 1.2, dict(x=0.03, hips=4, torso=-4, head=4, hand_r=16, arm_r_up=8),
            n=1)
    else:
        osc(C("Idle", 1.2, loop=True), g, 1.2, dict(y=-0.025, torso=2, arm_r_low=-5, arm_l_low=-4, head=-2),
            n=1)
    prep = {"standard": STAND, "heavy": P(STAND, y=-0.02, torso=-6, head=8, arm_r_up=16, arm_l_up=10,
                                            leg_r_up=14, leg_l_up=-14),
            "fast": P(STAND, torso=-4, head=4, arm_r_up=-10, arm_r_low=4, arm_l_up=-14, arm_l_low=6),
            "trickster": P(STAND, hips=4, torso=6, head=-4, arm_r_up=20, arm_r_low=60, arm_l_up=-30,
                           arm_l_low=60, leg_l_up=10, leg_l_low=-20)}[style]
    osc(C("Prepare", 1.6, loop=True), prep, 1.6, dict(y=-0.012, torso=1.2, arm_r_up=-2, arm_l_up=2), n=1)
    if heavy:  # upright, arms spread, legs hanging: a heavy body carried through the air
        fwd = A(FLOAT, hips=-10, torso=-10, head=14, arms=[("r", 40, 40), ("l", 30, 50)], leg_r_up=0,
                leg_r_low=-30, leg_l_up=-14, leg_l_low=-20)
        back = A(FLOAT, hips=8, torso=10, head=-4, arms=[("r", 20, 70), ("l", 10, 80)], leg_r_up=30,
                 leg_r_low=-50, leg_l_up=10, leg_l_low=-40)
    elif fast:  # a diving sprint: flat out, arms swept back
        fwd = A(FLOAT, hips=-50, torso=-16, head=46, arms=[("r", -150, 10), ("l", -160, 10)], leg_r_up=-30,
                leg_r_low=-20, leg_l_up=-46, leg_l_low=-10, foot_r=-30, foot_l=-30)
        back = A(FLOAT, hips=20, torso=10, head=-10, arms=[("r", 60, 70), ("l", 50, 80)], leg_r_up=60,
                 leg_r_low=-80, leg_l_up=40, leg_l_low=-70)
    elif trick:  # drifting sideways, legs crossed, unhurried
        fwd = A(FLOAT, hips=-12, torso=-4, head=10, arms=[("r", 70, 40, 60), ("l", -40, 60)], leg_r_up=30,
                leg_r_low=-70, leg_l_up=-10, leg_l_low=-50)
        back = A(FLOAT, hips=16, torso=12, head=-12, arms=[("r", 90, 20, 70), ("l", -30, 50)], leg_r_up=50,
                 leg_r_low=-90, leg_l_up=20, leg_l_low=-60)
    else:
        fwd = P(FLOAT, hips=-24, torso=-10, head=22, arm_r_up=-30, arm_r_low=20, arm_l_up=-40, arm_l_low=16,
                leg_r_up=-10, leg_r_low=-40, leg_l_up=-30, leg_l_low=-30)
        back = P(FLOAT, hips=14, torso=6, head=-8, arm_r_up=50, arm_r_low=60, arm_l_up=40, arm_l_low=70,
                 leg_r_up=45, leg_r_low=-60, leg_l_up=30, leg_l_low=-50)
    bob = 0.02 if heavy else (0.04 if fast else 0.03)
    osc(C("Move_Forward", 0.6, loop=True), fwd, 0.6, dict(y=bob, leg_r_up=6, leg_l_up=-6, arm_r_up=-5),
        n=2 if fast else 1)
    osc(C("Move_Back", 0.6, loop=True), back, 0.6, dict(y=bob, leg_r_up=-6, arm_l_up=5), n=1)
    up = P(FLOAT, torso=4, head=14, arm_r_up=-12, arm_r_low=10, arm_l_up=-22, arm_l_low=8, leg_r_up=8,
           leg_r_low=-20, leg_l_up=-6, leg_l_low=-12, foot_r=-30, foot_l=-30)
    if heavy:
        up = A(up, arms=[("r", 30, 60), ("l", 20, 70)], sy=1.02, sx=0.98)
    elif fast:
        up = A(up, arms=[("r", -20, 0), ("l", -30, 0)], sy=1.05, sx=0.95)
    elif trick:
        up = A(up, hips=-10, arms=[("r", 150, 30, 40), ("l", -20, 40)], leg_r_up=40, leg_r_low=-80)
    osc(C("Move_Up", 0.5, loop=True), up, 0.5, dict(y=0.03, arm_r_up=-4, arm_l_up=4), n=1)
    down = P(FLOAT, torso=-14, head=-10, arm_r_up=70, arm_r_low=60, arm_l_up=55, arm_l_low=70, leg_r_up=70,
             leg_r_low=-100, leg_l_up=50, leg_l_low=-90)
    if heavy:
        down = P(down, torso=-24, leg_r_up=30, leg_r_low=-40, leg_l_up=10, leg_l_low=-30, sx=1.03, sy=0.97)
    elif fast:
        down = P(down, hips=20, torso=-30, head=20, arm_r_up=-40, arm_l_up=-50)
    elif trick:
        down = P(down, hips=-20, torso=10, arm_r_up=120, arm_r_low=20, hand_r=60, arm_l_up=-40)
    osc(C("Move_Down", 0.5, loop=True), down, 0.5, dict(y=-0.03, leg_r_up=4), n=1)
    if heavy:  # arms as a wall, chin tucked
        blk = A(g, y=-0.16, sx=1.03, sy=0.96, torso=-20, head=-14, arms=[("r", 100, 150, 0), ("l", 94, 156, 0)])
    elif fast:  # slipping low and to the side
        blk = A(g, y=-0.2, hips=-4, torso=-30, head=-12, arms=[("r", 110, 120, 10), ("l", 96, 130, 10)],
                leg_r_up=50, leg_r_low=-80)
    elif trick:  # an open palm turned out, leaning away
        blk = A(g, x=-0.04, torso=22, head=-16, arms=[("r", 100, 60, 80), ("l", 70, 110, 40)])
    else:
        blk = P(g, y=-0.12, torso=-14, head=-8, arm_r_up=70, arm_r_low=110, hand_r=10, arm_l_up=60,
                arm_l_low=120, leg_r_up=32, leg_r_low=-44, leg_l_up=-18, leg_l_low=-30)
    osc(C("Block", 0.6, loop=True), blk, 0.6, dict(x=-0.01, torso=1.5), n=2)
    dash = P(FLOAT, hips=-38, torso=-12, head=30, arm_r_up=-50, arm_r_low=10, arm_l_up=-60, arm_l_low=10,
             leg_r_up=-20, leg_r_low=-20, leg_l_up=-35, leg_l_low=-15, foot_r=-20, foot_l=-20)
    if heavy:  # a shoulder-first charge
        dash = A(FLOAT, hips=-26, torso=-20, head=30, arms=[("r", 70, 100), ("l", 40, 110)], leg_r_up=-20,
                 leg_r_low=-30, leg_l_up=-40, leg_l_low=-20)
    elif fast:
        dash = P(dash, hips=-56, head=48, arm_r_up=-80, arm_l_up=-90)
    elif trick:  # a low, sideways skate
        dash = A(FLOAT, y=-0.04, hips=-20, torso=8, head=10, arms=[("r", 80, 30, 60), ("l", -60, 20)],
                 leg_r_up=40, leg_r_low=-40, leg_l_up=-40, leg_l_low=-20)
    C("Dash", 0.4).k(0, P(g, y=-0.14, hips=-10, torso=-20, sx=1.05, sy=0.95)) \
        .k(0.08, P(dash, x=0.1, sx=1.1, sy=0.92), "linear").k(0.4, dash)

    # -- combo: four blows, each with a wind-up, a full extension on the frame the box opens, a follow-through
    #    past the target and a settle back to guard
    def blow(name, length, box, on, off, idx, wind, out, follow, t_wind, t_out):
        # The step into a blow stays short: the hips carry the hurt box, and bodies are kept apart by their
        # boxes, so a longer lunge would shove the victim out of reach of the next blow.
        out, follow = P(out, x=min(out.get("x", 0), 0.15)), P(follow, x=min(follow.get("x", 0), 0.17))
        c = C(name, length).k(0, g).k(t_wind, wind).k(t_out, out, "linear").k(off, follow)
        c.k(round(off + (length - off) * 0.45, 4), P(follow, x=follow.get("x", 0) * 0.5)).k(length, g)
        return c.hit(box, on, off, idx)

    if heavy:
        # a clubbing straight from the shoulder
        w0 = A(g, x=-0.08, torso=12, head=4, arms=[("r", -30, 110), ("l", 40, 90)])
        o0 = A(g, x=0.22, sx=isx, sy=isy, torso=-34, head=20, arms=[("r", 96, 0, 0), ("l", 20, 100)],
               leg_l_up=-40, leg_l_low=-4)
        # a looping hook with the whole body turning behind it
        w1 = A(g, x=-0.06, torso=18, hips=-6, arms=[("l", -10, 100), ("r", 60, 110)])
        o1 = A(g, x=0.2, sx=isx, sy=isy, hips=8, torso=-30, head=20, arms=[("l", 94, 26, 0), ("r", 30, 110)],
               leg_r_up=30, leg_l_up=-36)
        # a stamping front kick
        w2 = A(g, y=0.02, torso=16, head=-6, legs=[("r", 110, -130)], arms=[("r", 20, 90), ("l", 30, 90)])
        o2 = A(g, x=0.14, y=0.02, torso=22, head=-10, legs=[("r", 92, -4)], foot_r=0,
               arms=[("r", -10, 70), ("l", 40, 80)], leg_l_up=-16, leg_l_low=-6)
        # both fists clubbed down from overhead
        w3 = A(g, y=0.04, sx=0.95, sy=1.06, torso=16, head=20, arms=[("r", 196, 20), ("l", 190, 20)])
        o3 = A(g, y=-0.12, x=0.16, sx=1.1, sy=0.9, torso=-42, head=-4, arms=[("r", 80, 0, 0), ("l", 76, 4, 0)],
               leg_r_up=46, leg_r_low=-56, leg_l_up=-34)
    elif fast:
        # a snapping jab off a skip forward
        w0 = A(g, x=-0.02, arms=[("r", 50, 120)])
        o0 = A(g, x=0.24, sx=isx, sy=isy, torso=-26, head=22, arms=[("r", 98, 0, -6), ("l", 20, 110)],
               leg_l_up=-30, leg_l_low=-10)
        # a spinning back elbow into a backfist
        w1 = A(g, torso=24, hips=-10, head=-10, arms=[("l", 120, 110), ("r", 40, 100)])
        o1 = A(g, x=0.2, sx=isx, sy=isy, torso=-28, head=18, arms=[("l", 100, 10, -30), ("r", -20, 100)])
        # a high snap kick, the body leaning away
        w2 = A(g, torso=20, head=-10, legs=[("r", 80, -140)], arms=[("r", 20, 60), ("l", -10, 70)])
        o2 = A(g, x=0.12, y=0.06, hips=-4, torso=34, head=-16, legs=[("r", 124, 0)], foot_r=-14,
               arms=[("r", -40, 50), ("l", 50, 70)], leg_l_up=-8, leg_l_low=-4, sx=isx, sy=isy)
        # a jumping rising punch
        w3 = A(g, y=-0.22, sx=1.06, sy=0.92, torso=-22, arms=[("r", -20, 130), ("l", 40, 100)], leg_r_up=60,
               leg_r_low=-100, leg_l_up=-20, leg_l_low=-60)
        o3 = A(g, y=0.2, x=0.12, sx=0.93, sy=1.08, torso=6, head=24, arms=[("r", 160, 0, 0), ("l", -30, 60)],
               leg_r_up=60, leg_r_low=-110, leg_l_up=-10, leg_l_low=-30)
    elif trick:
        # an open palm shoved out from the guard
        w0 = A(g, x=-0.04, torso=16, arms=[("r", 40, 110, 40)])
        o0 = A(g, x=0.22, sx=isx, sy=isy, torso=-14, head=8, arms=[("r", 94, 0, 84), ("l", -60, 60)],
               leg_r_up=40, leg_r_low=-8)
        # the hidden hand whipped out in a backhand
        w1 = A(g, torso=30, hips=-10, head=-14, arms=[("l", -80, 40), ("r", 60, 60, 40)])
        o1 = A(g, x=0.2, sx=isx, sy=isy, torso=-26, head=16, arms=[("l", 104, -10, -40), ("r", -40, 60)])
        # a spinning hook kick
        w2 = A(g, hips=-34, torso=26, head=-12, legs=[("r", 40, -90)], arms=[("r", -40, 60), ("l", 40, 60)])
        o2 = A(g, x=0.14, y=0.04, hips=26, torso=32, head=-18, legs=[("r", 116, -6)], foot_r=-20,
               arms=[("r", -70, 30), ("l", 70, 40)], leg_l_up=-16, leg_l_low=-10, sx=isx, sy=isy)
        # a rising palm that carries on into a back flip
        w3 = A(g, y=-0.16, torso=-10, arms=[("r", 10, 120, 60), ("l", -40, 60)], leg_r_up=50, leg_r_low=-90)
        o3 = A(g, y=0.18, x=0.1, sx=isx, sy=isy, torso=0, head=20, arms=[("r", 158, 0, 70), ("l", -60, 40)],
               leg_r_up=30, leg_r_low=-60, leg_l_up=-20, leg_l_low=-40)
    else:
        w0 = A(g, x=-0.04, torso=-2, arms=[("r", 20, 124)])
        o0 = A(g, x=0.2, sx=isx, sy=isy, torso=-20, head=14, arms=[("r", 94, 0, -6), ("l", 30, 110)],
               leg_l_up=-26, leg_l_low=-6)
        w1 = A(g, x=-0.05, torso=8, arms=[("l", 0, 132), ("r", 60, 100)])
        o1 = A(g, x=0.2, hips=-6, torso=-26, head=20, arms=[("l", 76, 0, 0), ("r", 40, 110)], leg_l_up=-32,
               leg_l_low=-4)
        w2 = A(g, hips=6, torso=8, legs=[("r", 86, -124)], arms=[("r", 20, 90), ("l", 40, 90)])
        o2 = A(g, y=0.02, x=0.04, hips=18, torso=24, head=-12, legs=[("r", 122, -6)], foot_r=-10,
               arms=[("r", -30, 60), ("l", 60, 80)], leg_l_up=-10, leg_l_low=-8)
        w3 = A(g, y=-0.2, hips=-4, torso=-22, head=-4, arms=[("r", -30, 124), ("l", 40, 110)], leg_r_up=50,
               leg_r_low=-80, leg_l_up=-20, leg_l_low=-40)
        o3 = A(g, y=0.12, x=0.12, sx=0.95, sy=1.06, hips=4, torso=8, head=22, arms=[("r", 172, 6, 0), ("l", -30, 70)],
               leg_r_up=10, leg_r_low=-10, leg_l_up=-30, leg_l_low=-20)
    # follow-throughs: the blow carries on past where it landed
    f0 = P(o0, x=o0["x"] + 0.03, torso=o0["torso"] - 4, arm_r_up=o0["arm_r_up"] - 4)
    f1 = P(o1, x=o1["x"] + 0.03, torso=o1["torso"] - 5, arm_l_up=o1["arm_l_up"] + 6, arm_l_low=-4)
    f2 = P(o2, leg_r_up=o2["leg_r_up"] + 10, torso=o2["torso"] + 4)
    f3 = P(o3, y=o3["y"] + 0.03, arm_r_up=o3["arm_r_up"] + 6, sx=1.0, sy=1.0)
    if heavy:
        f3 = P(o3, y=o3["y"] - 0.03, torso=o3["torso"] - 6, sx=1.06, sy=0.93)
    blow("Atk_Combo_0", 0.40, "atk_hand_r", 0.11, 0.20, 1, w0, o0, f0, 0.07, 0.12)
    blow("Atk_Combo_1", 0.40, "atk_hand_l", 0.12, 0.21, 2, w1, o1, f1, 0.08, 0.13)
    blow("Atk_Combo_2", 0.45, "atk_foot_r", 0.15, 0.25, 3, w2, o2, f2, 0.10, 0.16)
    c3 = C("Atk_Combo_3", 0.46).k(0, g).k(0.12, w3).k(0.18, o3, "linear").k(0.28, f3)
    if trick:  # the flip: a full turn of the body back over the hips, landing in guard
        c3.k(0.37, P(g, y=0.16, hips=g["hips"] + 200, torso=0, leg_r_up=80, leg_r_low=-120, leg_l_up=70,
                      leg_l_low=-120)).k(0.46, P(g, hips=g["hips"] + 360))
    else:
        c3.k(0.38, P(w3, y=g["y"] - 0.04, sx=1.03, sy=0.96) if not heavy else P(o3, y=o3["y"] - 0.02)).k(0.46, g)
    c3.hit("atk_hand_r", 0.17, 0.28, 4)
    jab_wind, jab_out, cross_wind, cross_out = w0, o0, w1, o1
    upper_wind, upper_out = w3, o3

    # -- counter: a ready stance, then a punishing reply of the style
    if heavy:
        cstance = A(g, y=-0.14, torso=-6, arms=[("r", 90, 110, 0), ("l", 80, 120, 0)])
        spin = A(g, x=-0.06, torso=20, arms=[("r", -40, 100), ("l", 60, 90)])
        backfist = A(g, x=0.2, sx=isx, sy=isy, torso=-30, head=18, arms=[("r", 100, 0, 0), ("l", 20, 90)])
    elif fast:
        cstance = A(g, y=-0.16, torso=-24, arms=[("r", 90, 80, 20), ("l", 60, 100)])
        spin = A(g, hips=-20, torso=30, head=-16, arms=[("r", -60, 120), ("l", 90, 90)])
        backfist = A(g, x=0.22, sx=isx, sy=isy, torso=-24, head=14, arms=[("r", 104, -16, -24), ("l", -20, 70)])
    elif trick:
        cstance = A(g, y=-0.06, torso=14, arms=[("r", 80, 20, 80), ("l", -50, 60)])
        spin = A(g, hips=-40, torso=30, head=-20, arms=[("r", -40, 60, 40), ("l", 100, 40)])
        backfist = A(g, x=0.2, sx=isx, sy=isy, hips=16, torso=-10, head=10, arms=[("r", 96, -10, 80),
                                                                               ("l", -70, 40)])
    else:
        cstance = P(g, y=-0.10, torso=-2, head=4, arm_r_up=70, arm_r_low=30, hand_r=40, arm_l_up=-10, arm_l_low=60)
        spin = P(g, hips=-10, torso=20, head=-10, arm_r_up=-40, arm_r_low=100, arm_l_up=60, arm_l_low=90)
        backfist = A(g, x=0.16, torso=-16, head=12, arms=[("r", 94, -20, -20), ("l", -20, 60)])
    osc(C("Counter_Prepare", 0.6, loop=True), cstance, 0.6, dict(hand_r=6, torso=1), n=1)
    C("Counter_Atk_0", 0.45).k(0, cstance).k(0.08, spin).k(0.14, backfist, "linear") \
        .k(0.24, P(backfist, x=backfist["x"] + 0.03, arm_r_up=backfist["arm_r_up"] - 4)).k(0.34, P(backfist, x=0.06)) \
        .k(0.45, g).hit("atk_hand_r", 0.13, 0.24, 12)
    knee_wind = P(g, y=-0.12, leg_r_up=-20, leg_r_low=-60, torso=-10)
    knee_out = A(g, y=0.10, x=0.1, hips=10, torso=14, head=-6, legs=[("r", 140, -20)], foot_r=-30,
                 arms=[("r", -40, 40), ("l", -30, 40)], leg_l_up=-6, leg_l_low=-4, sx=isx, sy=isy)
    if heavy:  # a driving knee with both hands pulling the head down
        knee_out = A(knee_out, y=0.04, torso=-20, arms=[("r", 100, 60), ("l", 96, 70)])
    elif trick:  # a flicked heel instead, leaning right back
        knee_out = A(knee_out, torso=40, head=-24, legs=[("r", 120, -4)], foot_r=-10)
    C("Counter_Atk_1", 0.50).k(0, g).k(0.10, knee_wind).k(0.17, knee_out, "linear") \
        .k(0.28, P(knee_out, leg_r_up=knee_out["leg_r_up"] + 6)).k(0.38, P(knee_wind, y=g["y"])).k(0.50, g) \
        .hit("atk_foot_r", 0.16, 0.28, 20)

    # -- strong attack: an opener that closes the gap, then a three-blow barrage ending in the style's finisher
    lunge_wind = P(g, x=-0.08, y=-0.14, hips=10, torso=10, arm_r_up=-30, arm_l_up=-20, sx=1.05, sy=0.95)
    lunge = A(dash, x=0.2, sx=isx, sy=isy, arms=[("r", 80, 90), ("l", 70, 100)])
    if trick:  # a sliding palm instead of a shoulder
        lunge = A(dash, x=0.22, arms=[("r", 90, 0, 80), ("l", -70, 30)])
    C("Atk_Super_Begin", 0.45).k(0, g).k(0.12, lunge_wind).k(0.18, lunge, "linear").k(0.32, P(lunge, x=lunge["x"] + 0.03)) \
        .k(0.45, g).hit("atk_body", 0.17, 0.32, 8)
    hammer_up = A(g, y=0.08, sx=0.95, sy=1.06, torso=14, head=14, arms=[("r", 200, 20), ("l", 194, 20)])
    hammer = A(g, y=-0.10, x=0.14, sx=1.08, sy=0.92, torso=-36, head=-6, arms=[("r", 74, -10), ("l", 70, -6)],
               leg_r_up=40, leg_r_low=-50)
    if fast:  # the last blow a flying knee-and-elbow drop
        hammer_up = A(g, y=0.18, torso=-10, arms=[("r", 160, 90), ("l", 40, 90)], leg_r_up=90, leg_r_low=-120)
        hammer = A(g, y=-0.06, x=0.2, torso=-40, arms=[("r", 60, 120), ("l", -30, 60)], sx=0.95, sy=1.05)
    elif trick:  # both palms pushed out together
        hammer_up = A(g, x=-0.06, torso=18, arms=[("r", 30, 120, 60), ("l", 30, 120, 60)])
        hammer = A(g, x=0.24, torso=-16, arms=[("r", 92, 0, 84), ("l", 88, 0, 84)], leg_r_up=40, sx=0.96, sy=1.04)
    C("Atk_Super", 0.80).k(0, g).k(0.06, jab_wind).k(0.10, jab_out, "linear").k(0.18, cross_wind) \
        .k(0.24, cross_out, "linear").k(0.38, hammer_up).k(0.46, hammer, "linear").k(0.60, P(hammer, x=hammer["x"] + 0.03)) \
        .k(0.80, g).hit("atk_hand_r", 0.10, 0.17, 6).hit("atk_hand_l", 0.24, 0.32, 7, refresh=True) \
        .hit("atk_hand_r", 0.46, 0.58, 9, refresh=True)

    # -- ki: blasts thrown the style's way, a beam gathered and released
    palm_r = A(g, x=0.06, torso=-14, head=8, arms=[("r", 90, -4, 70), ("l", -10, 60)])
    palm_l = A(g, x=0.06, torso=-18, head=10, arms=[("l", 90, -4, 70), ("r", -10, 70)])
    if heavy:  # shoved from the chest with both hands
        palm_r = A(g, x=0.08, sx=isx, sy=isy, torso=-20, arms=[("r", 92, 0, 70), ("l", 86, 10, 70)])
        palm_l = A(palm_r, torso=-24, x=0.1)
    elif fast:  # flicked from the hip
        palm_r = A(g, x=0.1, torso=-24, head=18, arms=[("r", 100, -10, 60), ("l", -40, 80)])
        palm_l = A(g, x=0.1, torso=-26, head=18, arms=[("l", 100, -10, 60), ("r", -40, 80)])
    elif trick:  # flung overarm
        palm_r = A(g, x=0.06, torso=-10, arms=[("r", 120, -6, 50), ("l", -60, 40)])
        palm_l = A(g, x=0.06, torso=-8, arms=[("l", 120, -6, 50), ("r", 40, 40, 60)])
    C("Ki_Blast_0", 0.35).k(0, g).k(0.06, A(g, x=-0.03, arms=[("r", 20, 130)])).k(0.10, palm_r, "linear") \
        .k(0.20, palm_r).k(0.35, g)
    C("Ki_Blast_1", 0.35).k(0, g).k(0.06, A(g, x=-0.03, arms=[("l", 10, 140)])).k(0.10, palm_l, "linear") \
        .k(0.20, palm_l).k(0.35, g)
    cup = P(g, y=-0.14, x=-0.06, hips=8, torso=20, head=-10, arm_r_up=-50, arm_r_low=80, hand_r=40,
            arm_l_up=-60, arm_l_low=90, hand_l=40, leg_r_up=40, leg_r_low=-50, leg_l_up=-24, leg_l_low=-30)
    if heavy:  # gathered overhead between both hands
        cup = A(g, y=-0.1, torso=10, head=20, arms=[("r", 170, 30, 40), ("l", 164, 36, 40)], leg_r_up=40,
                leg_l_up=-34)
    elif trick:  # two fingers at the brow
        cup = A(g, y=-0.04, torso=6, head=-6, arms=[("r", 150, 140, 10), ("l", -40, 60)])
    bc = C("Ki_Beam_Charge", 0.8).k(0, g).k(0.18, cup)
    for i, t in enumerate([0.3, 0.42, 0.54, 0.66, 0.8]):
        bc.k(t, P(cup, torso=cup["torso"] + (1.5 if i % 2 else -1.5), x=cup.get("x", 0) + (0.008 if i % 2 else 0)))
    beam = A(g, x=0.08, torso=-20, head=10, arms=[("r", 72, 0, 80), ("l", 68, 4, 80)], leg_r_up=36,
             leg_r_low=-40, leg_l_up=-30, leg_l_low=-10)
    if trick:
        beam = A(g, x=0.06, torso=-10, head=6, arms=[("r", 92, 0, 10), ("l", -50, 50)], leg_r_up=30)
    elif fast:
        beam = A(beam, torso=-28, head=18, leg_l_up=-40)
    osc(C("Ki_Beam_Active", 0.3, loop=True), beam, 0.3, dict(x=-0.012, torso=1.5, arm_r_up=1.5), n=2)

    # -- power: charge, level-up, transformation
    power = P(g, y=-0.16, torso=6, head=16, arm_r_up=-24, arm_r_low=30, hand_r=-20, arm_l_up=-30, arm_l_low=34,
              hand_l=-20, leg_r_up=40, leg_r_low=-56, leg_l_up=-36, leg_l_low=-40)
    if heavy:  # fists clenched at the hips, the whole body straining
        power = P(power, y=-0.2, sx=1.04, sy=0.96, torso=-6, head=24, arm_r_up=20, arm_r_low=60, arm_l_up=14,
                  arm_l_low=64, leg_r_up=46, leg_l_up=-46)
    elif trick:  # floating, palms turned up, legs folded
        power = A(FLOAT, y=0.12, torso=0, head=10, arms=[("r", 50, 60, -60), ("l", 40, 60, -60)], leg_r_up=70,
                  leg_r_low=-130, leg_l_up=60, leg_l_low=-130)
    elif fast:
        power = P(power, torso=-10, head=26, arm_r_up=-40, arm_l_up=-46)
    # The charge state raises the aura itself once its warm-up is over: an aura event on this looping clip
    # would restart it every loop.
    osc(C("Charge", 0.8, loop=True), power, 0.8, dict(x=0.01, torso=2, head=2), n=4)
    wide = P(power, y=power["y"] + 0.04, torso=power["torso"] + 4, head=power["head"] + 10, arm_r_up=-70,
             arm_r_low=40, arm_l_up=-75, arm_l_low=44)
    osc(C("Charge_Repeat", 0.5, loop=True), wide, 0.5, dict(x=0.014, torso=2.5, y=0.01), n=4)
    hunch = P(power, y=power["y"] - 0.06, torso=-30, head=-26, arm_r_up=40, arm_r_low=120, arm_l_up=30,
              arm_l_low=130, sx=1.04, sy=0.95)
    tp = C("Transform_Prepare", 1.2).k(0, g).k(0.3, hunch)
    for i, t in enumerate([0.45, 0.6, 0.75, 0.9, 1.05, 1.2]):
        tp.k(t, P(hunch, x=0.012 * (1 if i % 2 else -1), torso=-30 + 2 * (i % 2)))
    tp.ev(0.0, "CutSceneAuraShow").ev(0.1, "IntroTranformPre")
    roar = P(wide, y=wide["y"] + 0.1, sx=0.95, sy=1.06, torso=18, head=34, arm_r_up=-110, arm_r_low=30,
             arm_l_up=-115, arm_l_low=30)
    C("Transform", 1.5).k(0, hunch).k(0.22, roar, "linear").k(0.7, P(roar, torso=20, head=30, sx=1, sy=1)) \
        .k(1.0, power).k(1.5, g).ev(0.22, "ShowFusionFx").ev(0.3, "ActiveSuperAuraFX").ev(1.4, "CutSceneAuraEnd")

    # -- special skill and special combo
    overhead = A(g, y=0.02, torso=12, head=24, arms=[("r", 190, 10, 20), ("l", 182, 16, 20)], leg_r_up=30,
                 leg_r_low=-40)
    if trick:
        overhead = A(g, y=0.1, torso=-4, head=20, arms=[("r", 170, 60, 30), ("l", -80, 30)], leg_r_up=60,
                     leg_r_low=-100)
    sc = C("Special_Skill_Charge", 1.0).k(0, g).k(0.3, overhead)
    for i, t in enumerate([0.5, 0.7, 0.85, 1.0]):
        sc.k(t, P(overhead, y=overhead["y"] + 0.01 * (i % 2), arm_r_up=overhead["arm_r_up"] - 3 * (i % 2)))
    sc.ev(0.05, "CutSceneAuraShow")
    throw = A(beam, x=0.14, torso=-30, head=14, arms=[("r", 84, 0, 80), ("l", 80, 4, 80)], sx=isx, sy=isy)
    C("Special_Skill", 0.7).k(0, overhead).k(0.12, throw, "linear").k(0.4, P(throw, x=throw["x"] + 0.02)).k(0.7, g) \
        .ev(0.6, "CutSceneAuraEnd")
    C("Special_Combo_Begin", 0.5).k(0, g).k(0.15, P(g, y=-0.18, x=-0.06, torso=-24, hips=-8, sx=1.06, sy=0.94)) \
        .k(0.24, P(dash, x=0.12, sx=0.94, sy=1.05), "linear").k(0.5, dash)
    rush = C("Special_Combo_0", 0.6).k(0, g)
    t = 0.06
    for i in range(3):
        rush.k(t, jab_wind if i % 2 == 0 else cross_wind).k(t + 0.05, jab_out if i % 2 == 0 else cross_out, "linear")
        rush.hit("atk_hand_r" if i % 2 == 0 else "atk_hand_l", round(t + 0.05, 3), round(t + 0.12, 3), 18,
                 refresh=i > 0)
        t += 0.16
    rush.k(0.6, g)
    C("Special_Combo_1", 0.9).k(0, g).k(0.15, upper_wind).k(0.22, upper_out, "linear") \
        .k(0.4, P(upper_out, y=upper_out["y"] + 0.08, arm_r_up=upper_out["arm_r_up"] + 6)).k(0.55, overhead) \
        .k(0.9, g).hit("atk_hand_r", 0.21, 0.38, 19).ev(0.5, "CutSceneAuraShow2").ev(0.85, "CutSceneAuraEnd")

    # -- teleport: the whole body pulls in and winks out (the rig fades with it, see RigFade), then bursts
    #    back in place; every part keeps its place on the body, only the body as a whole scales
    tuck = P(g, y=g["y"] - 0.04, torso=g["torso"] - 6, arm_r_low=g["arm_r_low"] + 20, arm_l_low=g["arm_l_low"] + 20)
    C("Teleport", 0.15).k(0, g).k(0.05, P(tuck, sx=1.06, sy=1.06), "linear").k(0.15, P(tuck, y=0.1, sx=0.35, sy=0.35))
    C("Teleport_End", 0.15).k(0, P(tuck, y=0.06, sx=0.5, sy=0.5)).k(0.07, P(g, sx=1.08, sy=1.08), "linear") \
        .k(0.15, g)
    axe_up = P(FLOAT, y=0.12, torso=20, head=14, arm_r_up=190, arm_r_low=20, arm_l_up=180, arm_l_low=20,
               sx=0.95, sy=1.06)
    axe = A(FLOAT, torso=-40, head=-10, arms=[("r", 50, 0), ("l", 46, 6)], leg_r_up=30, leg_r_low=-60, x=0.08,
            sx=isx, sy=isy)
    C("Teleport_Atk_Up", 0.40).k(0, axe_up).k(0.10, axe_up).k(0.15, axe, "linear").k(0.26, axe).k(0.40, g) \
        .hit("atk_hand_r", 0.14, 0.26, 10)
    C("Teleport_Atk_Down", 0.40).k(0, upper_wind).k(0.10, upper_wind).k(0.15, upper_out, "linear") \
        .k(0.26, P(upper_out, arm_r_up=upper_out["arm_r_up"] + 4)).k(0.40, g).hit("atk_hand_r", 0.14, 0.26, 10)
    fly_kick = A(FLOAT, hips=-20, torso=-6, head=20, legs=[("r", 96, 0)], foot_r=-20, leg_l_up=20,
                 leg_l_low=-90, arm_r_up=-40, arm_r_low=40, arm_l_up=-30, arm_l_low=50, x=0.12)
    C("Teleport_Atk_Forward", 0.40).k(0, P(FLOAT, leg_r_up=70, leg_r_low=-110)).k(0.10, P(FLOAT, leg_r_up=70, leg_r_low=-110)) \
        .k(0.15, fly_kick, "linear").k(0.27, fly_kick).k(0.40, g).hit("atk_foot_r", 0.14, 0.27, 10)
    heel = P(FLOAT, hips=30, torso=30, head=-14, leg_l_up=120, leg_l_low=-4, foot_l=-10, arm_r_up=-20,
             arm_l_up=40, arm_l_low=60, x=0.08)
    C("Teleport_Atk_Back", 0.40).k(0, P(FLOAT, hips=-20)).k(0.10, P(FLOAT, hips=-24, leg_l_up=60, leg_l_low=-100)) \
        .k(0.16, heel, "linear").k(0.27, heel).k(0.40, g).hit("atk_foot_l", 0.15, 0.27, 10)

    # -- reactions, fall, dead: the heavy rocks, the light ones are thrown about
    k = 0.7 if heavy else (1.2 if fast or trick else 1.0)
    C("Hit_Back", 0.45).k(0, g).k(0.05, P(g, x=-0.08 * k, sx=0.96, sy=1.03, torso=22 * k, head=-24 * k,
                                          arm_r_up=-30, arm_r_low=40, arm_l_up=-40, arm_l_low=40), "linear") \
        .k(0.18, P(g, x=-0.1 * k, torso=16 * k, head=-14 * k, arm_r_up=-10, arm_l_up=-20)).k(0.45, g)
    C("Hit_Up", 0.50).k(0, g).k(0.05, P(g, y=0.06 * k, hips=16 * k, torso=24 * k, head=-30 * k, arm_r_up=-60,
                                        arm_r_low=20, arm_l_up=-70, arm_l_low=20, leg_r_up=-10, leg_l_up=-24),
                                "linear") \
        .k(0.22, P(g, y=0.04, hips=10 * k, torso=14 * k, head=-16 * k, arm_r_up=-30, arm_l_up=-40)).k(0.5, g)
    flail = P(g, x=-0.16, hips=40 * k, torso=30 * k, head=-36, arm_r_up=-110, arm_r_low=30, arm_l_up=-130,
              arm_l_low=20, leg_r_up=60, leg_r_low=-40, leg_l_up=30, leg_l_low=-60, sx=0.94, sy=1.05)
    C("Hit_Hard", 0.60).k(0, g).k(0.06, flail, "linear").k(0.3, P(flail, hips=24 * k, torso=18 * k, head=-20, sx=1, sy=1)) \
        .k(0.6, g)
    limp = P(FLOAT, hips=70, torso=20, head=-30, arm_r_up=-140, arm_r_low=20, arm_l_up=-160, arm_l_low=10,
             leg_r_up=30, leg_r_low=-30, leg_l_up=10, leg_l_low=-20)
    C("Fall", 0.8).k(0, P(flail, hips=30)).k(0.3, P(limp, hips=50)).k(0.8, limp)
    lying = P(STAND, y=-0.78, hips=88, torso=4, head=-8, arm_r_up=-150, arm_r_low=10, arm_l_up=-170,
              arm_l_low=20, leg_r_up=14, leg_r_low=-10, leg_l_up=6, leg_l_low=-14, foot_r=-90, foot_l=-90)
    # Also the landing of a hard hit: no dead-colour event here, the end of the bout greys the loser itself.
    C("Dead", 1.0).k(0, P(flail, y=-0.3, hips=60)).k(0.25, P(lying, y=-0.72, hips=80, sx=1.06, sy=0.94), "linear") \
        .k(0.4, P(lying, y=-0.68, hips=84)).k(0.55, lying).k(1.0, lying)

    # -- intro and win
    if heavy:  # stomps in, cracks the knuckles
        a = A(g, y=-0.2, sx=1.06, sy=0.93, torso=-20, arms=[("r", 60, 100), ("l", 56, 104)])
        b = A(g, y=-0.04, torso=6, head=24, arms=[("r", 70, 100), ("l", 66, 110)], sx=1.03, sy=0.97)
        C("Intro", 2.0).k(0, P(STAND, y=0.0)).k(0.4, a).k(0.8, b).k(1.1, a).k(1.5, b).k(2.0, g) \
            .ev(0.5, "IntroShowAura").ev(1.7, "IntroAuraEnd")
    elif fast:  # drops in from above and lands low
        a = P(g, y=0.4, sx=0.94, sy=1.06, leg_r_up=60, leg_r_low=-110, leg_l_up=40, leg_l_low=-100)
        b = P(g, y=-0.26, sx=1.08, sy=0.9, torso=-30)
        C("Intro", 2.0).k(0, a).k(0.4, a).k(0.6, b, "linear").k(1.0, P(b, y=-0.2)).k(1.4, P(g, torso=-10)) \
            .k(2.0, g).ev(0.5, "IntroShowAura").ev(1.7, "IntroAuraEnd")
    elif trick:  # unfolds from a crouch with a slow bow of the open hand
        a = A(g, y=-0.3, torso=-30, head=-20, arms=[("r", 40, 60, 60), ("l", -40, 60)])
        b = A(g, torso=-20, head=0, arms=[("r", 90, 40, 90), ("l", -60, 40)])
        C("Intro", 2.0).k(0, a).k(0.4, a).k(1.0, b).k(1.5, P(b, torso=6, head=-6)).k(2.0, g) \
            .ev(0.5, "IntroShowAura").ev(1.7, "IntroAuraEnd")
    else:
        kneel = P(g, y=-0.34, torso=-30, head=-30, arm_r_up=30, arm_r_low=60, arm_l_up=10, arm_l_low=40,
                  leg_r_up=80, leg_r_low=-100, leg_l_up=-10, leg_l_low=-110)
        flex = P(power, y=-0.04, torso=8, head=20, arm_r_up=-70, arm_r_low=100, arm_l_up=-80, arm_l_low=110)
        C("Intro", 2.0).k(0, kneel).k(0.4, kneel).k(0.8, P(kneel, y=-0.2, torso=-10, head=10)) \
            .k(1.1, flex).k(1.5, P(flex, y=-0.02, head=24)).k(2.0, g).ev(0.5, "IntroShowAura").ev(1.7, "IntroAuraEnd")
    win_clip(C("Win", 1.6), g, WIN_POSES[base_name])

    # Timing by style: heavies hit later and harder, fast fighters earlier.
    scale = 1.08 if heavy else (0.92 if fast else 1.0)
    if scale != 1.0:
        for c in clips:
            # Loops keep their rate and reactions their length: a reaction lasts as long as the blow says.
            if c.loop or c.name in ("Teleport", "Teleport_End", "Hit_Back", "Hit_Up", "Hit_Hard", "Fall", "Dead"):
                continue
            c.length = round(c.length * scale, 4)
            c.keys = [(round(t * scale, 4), p, i) for t, p, i in c.keys]
            c.boxes = [(b, round(on * scale, 4), round(off * scale, 4)) for b, on, off in c.boxes]
            c.events = [(round(t * scale, 4), f, a) for t, f, a in c.events]
    return clips


def clip_json(c):
    poses = [(t, full_pose(p), i) for t, p, i in c.keys]
    assert poses[0][0] == 0 and abs(poses[-1][0] - c.length) < 1e-6, c.name
    curves = []
    for bone, prop in CHANNELS:
        keys = []
        for t, pose, interp in poses:
            v = round(pose[(bone, prop)], 4)
            keys.append([t, v] if interp == "linear" else [t, v, interp])
        curves.append({"path": path_of(bone), "property": prop, "keys": keys})
    out = {"name": c.name, "length": c.length}
    if c.loop:
        out["loop"] = True
    out["curves"] = curves
    if c.boxes:
        tracks = {}
        for box, on, off in c.boxes:
            tracks.setdefault(box, []).extend([[on, True], [off, False]])
        out["active"] = [{"path": path_of(b), "keys": [[0, False]] + sorted(k)} for b, k in tracks.items()]
    if c.events:
        evs = []
        for t, fn, arg in sorted(c.events, key=lambda e: e[0]):
            e = {"time": round(t, 4), "function": fn}
            if arg is not None:
                e["arg"] = arg
            evs.append(e)
        out["events"] = evs
    return out


# ---------------------------------------------------------------------------------------------- roster
# form, build, skin tone, hair style, hair colour, outfit, gear, eye colour, tier (0 base, 1 and 2 stronger)
ROSTER = [
    ("kael", "standard", "#f1c6a0", "spiky", "#2a2230", "gi", None, "#2a2a40", 0, ("#2b4c9b", "#f2f2f2", "#5fd3ff")),
    ("kael_ascended", "standard", "#f1c6a0", "spiky_up", "#ffd84a", "gi", None, "#2ec4ff", 1, ("#2b4c9b", "#ffd84a", "#ffe97a")),
    ("kael_zenith", "standard", "#f1c6a0", "spiky_long", "#e8f8ff", "gi", "bands", "#b9f3ff", 2, ("#1b2f6b", "#ffffff", "#b9f3ff")),
    ("mira", "standard", "#e9b98f", "ponytail", "#7a3b1e", "tunic", None, "#2f6b3a", 0, ("#3f8f5a", "#f4e3c1", "#8cff9e")),
    ("mira_radiant", "standard", "#e9b98f", "ponytail_up", "#fff3a0", "tunic", "bands", "#d5ffb0", 1, ("#2f7a4b", "#fff3a0", "#d5ffb0")),
    ("orrin", "heavy", "#c58f62", "bald", "#3a2c20", "armor", "beard", "#4a3520", 0, ("#7a5c3e", "#c9b28f", "#ffb35c")),
    ("talia", "fast", "#f6d9c4", "bob", "#dff4ff", "suit", "scarf", "#3aa0d0", 0, ("#4aa3c9", "#e8f7ff", "#a8ecff")),
    ("brakk", "heavy", "#b5744c", "mohawk", "#1f1a1a", "vest", "bands", "#3a1a10", 0, ("#8c2f2f", "#d9d9d9", "#ff6a3d")),
    ("brakk_titan", "heavy", "#b5744c", "mohawk_up", "#ffcf40", "armor", "bands", "#ff8a3d", 1, ("#6e1f1f", "#ffcf40", "#ff8a3d")),
    ("sefi", "fast", "#f3d3b5", "bun", "#2f6f60", "robe", "scarf", "#2c7a66", 0, ("#8fd1b8", "#ffffff", "#c9fff0")),
    ("dorn", "standard", "#a8693f", "crop", "#1a1410", "vest", "bands", "#5a2a10", 0, ("#b34a1a", "#2a2a2a", "#ff9a2e")),
    ("nyx", "trickster", "#d8c6e8", "hood", "#5a3f8a", "suit", "mask", "#b46bff", 0, ("#3a2a5c", "#c7b8ff", "#b46bff")),
    ("juno", "fast", "#f0c39a", "wild", "#2b2b2b", "suit", None, "#806000", 0, ("#e0b21f", "#2b2b2b", "#fff06a")),
    ("varos", "heavy", "#9aa3ad", "helm", "#2b323b", "armor", "cape", "#6bffb8", 0, ("#4b5563", "#9ae6b4", "#6bffb8")),
    ("lyra", "fast", "#f7d7bd", "long", "#f5a623", "tunic", "cape", "#b86a00", 0, ("#f5a623", "#fff8e7", "#ffd27a")),
    ("grax", "heavy", "#8a9a5a", "horns", "#2a2a1a", "armor", "cape", "#d4ff4a", 0, ("#556b2f", "#c0c0c0", "#d4ff4a")),
    ("grax_overlord", "heavy", "#8a9a5a", "horns_big", "#ffd700", "armor", "cape", "#e6ff6a", 1, ("#3d4f1f", "#ffd700", "#e6ff6a")),
    ("zephyra", "trickster", "#e8d5f0", "sleek", "#ff4fd8", "suit", "cape", "#ff7ae6", 0, ("#14141f", "#ff4fd8", "#ff7ae6")),
    ("veil", "trickster", "#c9d6dc", "hood", "#2f5660", "robe", "cape", "#7af7ff", 0, ("#222831", "#00adb5", "#7af7ff")),
]


def shade(hex_colour, f):
    """Scales a colour towards black (f < 1) or white (f > 1)."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f <= 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        k = f - 1
        r, g, b = (int(c + (255 - c) * k) for c in (r, g, b))
    return "#%02x%02x%02x" % (min(r, 255), min(g, 255), min(b, 255))


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
            % (w, h, w, h, ("<defs>%s</defs>" % defs) if defs else "", body))


def grad(id_, a, b, vertical=False):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (id_, x2, y2, a, b))


def tone2(id_, light, dark, step=0.58, x1=0, y1=0, x2=1, y2=0):
    """Two-tone cel shading: the lit colour up to `step` along the gradient's axis, then the shadow colour,
    with a hard edge between them (two stops at the same offset), so any shape is shaded without a clip."""
    return ('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g"><stop offset="0" stop-color="%s"/>'
            '<stop offset="%g" stop-color="%s"/><stop offset="%g" stop-color="%s"/><stop offset="1" '
            'stop-color="%s"/></linearGradient>' % (id_, x1, y1, x2, y2, light, step, light, step, dark, dark))


OUTLINE = 6   # the silhouette's line: heavier than the inner detail lines, so a body reads at phone size
DETAIL = 3


def limb_svg(w, h, top, bottom):
    """A tapered limb in greys, tinted by the skin; its stroke stays dark under any tint."""
    cx, s = w / 2, OUTLINE
    t, b = top / 2, bottom / 2
    d = ("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z"
         % (cx - t, s + t * 0.6, cx, s - t * 0.3, cx + t, s + t * 0.6, cx + b, h - s - b * 0.6, cx, h - s + b * 0.5,
            cx - b, h - s - b * 0.6))
    return svg(w, h, '<path d="%s" fill="url(#g)" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>'
               '<path d="M%.1f,%.1f L%.1f,%.1f" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>'
               % (d, INK, s, cx + t * 0.5, s + t, cx + b * 0.5, h - s - b),
               tone2("g", "#dedede", "#9c9c9c", 0.5, 1, 0, 0, 0))


def hand_svg():
    return svg(60, 60, '<rect x="10" y="8" width="40" height="44" rx="14" fill="url(#g)" stroke="%s" stroke-width="%d"/>'
               '<path d="M18,40 L42,40" stroke="%s" stroke-width="%d" stroke-linecap="round"/>'
               '<path d="M38,16 Q44,20 44,30" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" '
               'stroke-linecap="round"/>' % (INK, OUTLINE, INK, DETAIL),
               tone2("g", "#e2e2e2", "#a2a2a2", 0.45, 1, 0, 0, 1))


def foot_svg():
    return svg(100, 48, '<path d="M8,8 L44,6 Q60,18 88,22 Q98,26 94,40 L8,42 Z" fill="url(#g)" stroke="%s" '
               'stroke-width="%d" stroke-linejoin="round"/><path d="M10,36 L92,36" stroke="%s" stroke-width="4"/>'
               % (INK, OUTLINE, INK), tone2("g", "#e0e0e0", "#a0a0a0", 0.55, 0, 0, 0, 1))


BUILDS = {"standard": 0.80, "heavy": 0.95, "fast": 0.68, "trickster": 0.70}  # drawn share of the canvas


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_common():
    for build, k in BUILDS.items():
        base = os.path.join(ASSETS, "sprites/fighters/common", build)
        for name, w, h in (("upperarm", 48, 80), ("forearm", 44, 72), ("thigh", 62, 108), ("shin", 54, 102)):
            write(os.path.join(base, name + ".svg"), limb_svg(w, h, (w - 10) * k, (w - 10) * k * 0.74))
    base = os.path.join(ASSETS, "sprites/fighters/common")
    write(os.path.join(base, "hand.svg"), hand_svg())
    write(os.path.join(base, "foot.svg"), foot_svg())


def torso_svg(build, outfit, body, accent, energy, tier, gear=None):
    W, H = 152, 148
    sh = {"heavy": 72, "standard": 62, "fast": 52, "trickster": 53}[build]  # half shoulder width
    wa = {"heavy": 54, "standard": 40, "fast": 33, "trickster": 35}[build]  # half waist
    cx = W / 2
    d = ("M%.0f,34 Q%.0f,8 %.0f,8 L%.0f,8 Q%.0f,8 %.0f,34 Q%.0f,70 %.0f,%.0f L%.0f,%.0f Q%.0f,70 %.0f,34 Z"
         % (cx - sh, cx - sh + 4, cx - sh + 26, cx + sh - 26, cx + sh - 4, cx + sh, cx + sh - 10, cx + wa, H - 6,
            cx - wa, H - 6, cx - sh + 10, cx - sh))
    parts = ['<path d="%s" fill="url(#b)" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, INK, OUTLINE),
             '<path d="M%.0f,16 Q%.0f,14 %.0f,34" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
             % (cx + sh - 30, cx + sh - 12, cx + sh - 6, shade(body, 1.45)),
             '<path d="M%.0f,%.0f Q%.0f,%.0f %.0f,%.0f" fill="none" stroke="%s" stroke-width="3" stroke-opacity="0.5"/>'
             % (cx - sh + 18, 58, cx, 66, cx + sh - 18, 58, INK)]
    if outfit == "gi":
        parts.append('<path d="M%.0f,12 L%.0f,70 L%.0f,12" fill="%s" stroke="%s" stroke-width="3"/>'
                     % (cx - 18, cx + 4, cx + 22, shade(accent, 0.9), INK))
        parts.append('<circle cx="%.0f" cy="60" r="11" fill="%s" stroke="%s" stroke-width="3"/>'
                     % (cx - 22, accent, INK))
    elif outfit == "armor":
        for y in (44, 74, 104):
            parts.append('<path d="M%.0f,%d Q%.0f,%d %.0f,%d" fill="none" stroke="%s" stroke-width="5"/>'
                         % (cx - sh + 10, y, cx, y + 10, cx + sh - 10, y, shade(accent, 0.8)))
        parts.append('<path d="M%.0f,14 L%.0f,40 L%.0f,14" fill="%s" stroke="%s" stroke-width="3"/>'
                     % (cx - 16, cx, cx + 16, accent, INK))
    elif outfit == "vest":
        parts.append('<path d="M%.0f,12 L%.0f,%d L%.0f,%d L%.0f,12 Z" fill="%s" stroke="%s" stroke-width="3"/>'
                     % (cx - 16, cx - 8, H - 8, cx + 10, H - 8, cx + 18, shade(body, 1.35), INK))
        parts.append('<path d="M%.0f,50 L%.0f,56" stroke="%s" stroke-width="4"/>' % (cx - 6, cx + 10, INK))
    elif outfit == "tunic":
        parts.append('<path d="M%.0f,%d L%.0f,%d" stroke="%s" stroke-width="9"/>' % (cx - wa - 4, 96, cx + wa + 4, 96, accent))
        parts.append('<path d="M%.0f,12 Q%.0f,40 %.0f,12" fill="%s" stroke="%s" stroke-width="3"/>'
                     % (cx - 20, cx, cx + 20, accent, INK))
    elif outfit == "suit":
        parts.append('<path d="M%.0f,20 L%.0f,%d" stroke="%s" stroke-width="6"/>' % (cx + 6, cx - 2, H - 10, accent))
        parts.append('<path d="M%.0f,40 L%.0f,46 M%.0f,46 L%.0f,40" stroke="%s" stroke-width="4"/>'
                     % (cx - sh + 12, cx - 4, cx + 12, cx + sh - 12, shade(accent, 0.85)))
    elif outfit == "robe":
        parts.append('<path d="M%.0f,12 L%.0f,%d" stroke="%s" stroke-width="7"/>' % (cx - 14, cx + 14, H - 8, accent))
        parts.append('<path d="M%.0f,%d L%.0f,%d" stroke="%s" stroke-width="8"/>' % (cx - wa - 2, 104, cx + wa + 2, 104, shade(accent, 0.8)))
    if gear == "scarf":  # wrapped at the neck, its tail blown back over the shoulder
        parts.append('<path d="M%.0f,14 L%.0f,102 L%.0f,96 L%.0f,30 Z" fill="%s" stroke="%s" stroke-width="4" '
                     'stroke-linejoin="round"/>' % (cx - 26, cx - 60, cx - 42, cx - 8, shade(energy, 0.75), INK))
        parts.append('<path d="M%.0f,12 Q%.0f,30 %.0f,12 L%.0f,34 Q%.0f,54 %.0f,34 Z" fill="%s" stroke="%s" '
                     'stroke-width="4" stroke-linejoin="round"/>' % (cx - 34, cx, cx + 34, cx + 32, cx, cx - 32, energy, INK))
    if tier >= 1:  # energy seams: a transformed body glows
        parts.append('<path d="M%.0f,30 Q%.0f,70 %.0f,%d M%.0f,30 Q%.0f,70 %.0f,%d" fill="none" stroke="%s" '
                     'stroke-width="4" stroke-opacity="0.9"/>'
                     % (cx - sh + 10, cx - 10, cx - wa + 6, H - 14, cx + sh - 10, cx + 10, cx + wa - 6, H - 14, energy))
    if tier >= 2:
        parts.append('<circle cx="%.0f" cy="52" r="9" fill="%s" stroke="#ffffff" stroke-width="3"/>' % (cx, energy))
    return svg(W, H, "".join(parts), tone2("b", shade(body, 1.08), shade(body, 0.7), 0.52, 1, 0, 0.2, 1))


def pelvis_svg(build, body, accent):
    W, H = 116, 72
    wa = {"heavy": 52, "standard": 42, "fast": 36, "trickster": 37}[build]
    cx = W / 2
    return svg(W, H, '<path d="M%.0f,6 L%.0f,6 L%.0f,%d L%.0f,%d Z" fill="url(#b)" stroke="%s" stroke-width="6" '
               'stroke-linejoin="round"/><rect x="%.0f" y="6" width="%.0f" height="14" fill="%s" stroke="%s" '
               'stroke-width="3"/><rect x="%.0f" y="4" width="14" height="18" rx="3" fill="%s" stroke="%s" stroke-width="3"/>'
               % (cx - wa, cx + wa, cx + wa + 4, H - 4, cx - wa - 4, H - 4, INK, cx - wa, 2 * wa, accent, INK,
                  cx - 7, shade(accent, 0.7), INK),
               tone2("b", shade(body, 1.0), shade(body, 0.66), 0.55, 1, 0, 0, 1))


def head_svg(skin, eye, tier, gear, energy):
    W, H = 88, 96
    parts = ['<path d="M14,44 Q12,8 46,8 Q80,8 80,46 Q82,62 74,72 Q66,90 44,90 Q22,88 16,66 Z" fill="url(#s)" '
             'stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (INK, OUTLINE - 1),
             '<path d="M58,14 Q74,18 76,36" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
             % shade(skin, 1.3),
             '<ellipse cx="26" cy="52" rx="7" ry="10" fill="%s" stroke="%s" stroke-width="3"/>' % (shade(skin, 0.85), INK)]
    glow = energy if tier >= 1 else "#ffffff"
    parts.append('<path d="M52,46 Q62,40 72,46 Q64,56 52,52 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (glow, INK))
    parts.append('<circle cx="64" cy="48" r="4" fill="%s"/>' % (eye if tier == 0 else shade(eye, 0.7)))
    parts.append('<path d="M50,38 L74,34" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK)
    parts.append('<path d="M58,72 L70,70" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % INK)
    if gear == "beard":
        parts.append('<path d="M30,70 Q36,96 58,94 Q76,88 78,66 Q66,80 52,78 Q38,76 30,70 Z" fill="#3a2c20" '
                     'stroke="%s" stroke-width="4"/>' % INK)
    if gear == "mask":
        parts.append('<path d="M40,60 Q60,58 80,60 Q78,80 60,86 Q44,84 40,60 Z" fill="#1a1a24" stroke="%s" '
                     'stroke-width="3"/><path d="M46,70 L76,68" stroke="%s" stroke-width="3"/>' % (INK, energy))
    return svg(112, 120, '<g transform="scale(1.27,1.25)">%s</g>' % "".join(parts),
               tone2("s", shade(skin, 1.04), shade(skin, 0.78), 0.6, 1, 0.1, 0, 0.6))


# Hair shapes in a 140x160 canvas whose head centre sits at about (70, 88). Front layers sit over the head.
HAIR = {
    "spiky": ("M24,80 L10,58 L32,56 L22,28 L48,40 L56,8 L74,36 L96,14 L96,44 L124,40 L106,64 L120,80 "
              "Q100,60 70,58 Q40,60 24,80 Z", None),
    "spiky_up": ("M26,80 L14,40 L36,50 L30,6 L56,36 L70,0 L82,34 L108,4 L100,44 L130,30 L110,66 L120,82 "
                 "Q100,60 70,58 Q40,60 26,80 Z", None),
    "spiky_long": ("M26,84 L6,52 L30,50 L18,10 L52,34 L68,0 L84,32 L116,8 L104,46 L136,40 L112,70 L122,88 "
                   "Q100,60 70,58 Q40,60 26,84 Z", "M22,80 L4,130 L30,110 L26,150 L50,118 L44,90 Z"),
    "ponytail": ("M24,86 Q20,44 64,40 Q110,40 116,74 Q94,56 70,58 Q44,60 24,86 Z",
                 "M30,60 Q2,80 10,140 Q24,120 28,150 Q40,110 40,70 Z"),
    "ponytail_up": ("M24,86 Q18,36 66,34 Q114,36 118,72 Q96,52 70,56 Q44,60 24,86 Z",
                    "M30,56 Q-4,50 4,120 Q20,96 22,136 Q42,96 40,64 Z"),
    "bald": (None, None),
    "bob": ("M22,110 Q14,40 70,38 Q124,40 118,100 L104,102 Q108,66 90,62 Q60,70 40,62 Q32,80 36,110 Z", None),
    "mohawk": ("M50,54 L46,20 L60,30 L62,6 L76,26 L84,8 L88,34 L100,26 L92,58 Q70,50 50,54 Z", None),
    "mohawk_up": ("M48,56 L40,4 L58,24 L62,-4 L78,20 L90,0 L90,30 L108,14 L94,60 Q70,50 48,56 Z", None),
    "bun": ("M24,84 Q20,44 66,42 Q112,44 116,76 Q94,60 70,60 Q44,62 24,84 Z",
            "M30,40 Q22,10 44,12 Q64,16 56,40 Q44,48 30,40 Z"),
    "crop": ("M24,76 Q22,44 68,42 Q112,42 116,66 Q96,54 70,54 Q44,56 24,76 Z", None),
    "hood": ("M14,120 Q6,30 72,28 Q134,32 128,110 L112,110 Q116,62 84,58 Q50,56 36,74 Q30,96 34,120 Z",
             "M10,124 Q0,40 70,26 Q140,30 132,120 Z"),
    "wild": ("M20,92 L4,70 L22,64 L8,40 L36,44 L34,18 L58,32 L70,8 L84,30 L108,16 L104,42 L132,42 L114,66 "
             "L128,86 Q104,62 70,60 Q40,62 20,92 Z", None),
    "helm": ("M18,96 Q14,34 70,30 Q126,34 122,96 L108,98 L108,70 Q70,60 32,70 L32,98 Z",
             None),
    "long": ("M24,88 Q18,38 68,36 Q116,38 118,76 Q96,58 70,58 Q44,60 24,88 Z",
             "M28,60 Q4,90 12,156 L34,150 L40,126 L52,150 L50,80 Z"),
    "horns": ("M30,62 Q10,40 16,10 Q30,36 48,46 Z M108,60 Q128,40 122,10 Q108,36 92,46 Z", None),
    "horns_big": ("M30,66 Q-2,40 10,-2 Q28,30 50,46 Z M108,64 Q140,40 130,-2 Q112,30 90,46 Z "
                  "M40,56 Q70,40 100,56 L96,64 Q70,52 44,64 Z", None),
    "sleek": ("M20,90 Q18,36 74,34 Q124,36 128,60 L92,64 Q60,56 44,70 Q34,86 36,116 Z",
              "M20,70 Q0,110 16,150 Q30,120 40,80 Z"),
}


HAIR_CANVAS = (140, 160)   # the rig's hair slot spans this canvas; its pivot falls on HAIR_ANCHOR
HAIR_ANCHOR = (70, 88)     # canvas pixels, y down
HAIR_MARGIN = 8            # room for the outline and the glow stroke


def hair_box(shape):
    """Bounding box of a hair path (control points included, so it is never too small), with margin."""
    pts = [(float(x), float(y)) for x, y in re.findall(r"(-?\d+\.?\d*),(-?\d+\.?\d*)", shape)]
    x0 = max(0, min(p[0] for p in pts) - HAIR_MARGIN)
    y0 = max(-10, min(p[1] for p in pts) - HAIR_MARGIN)
    x1 = min(HAIR_CANVAS[0], max(p[0] for p in pts) + HAIR_MARGIN)
    y1 = min(HAIR_CANVAS[1], max(p[1] for p in pts) + HAIR_MARGIN)
    return x0, y0, x1, y1


def hair_part(sprite, shape):
    """Skin entry of a hair sprite cropped to its shape: the cropped size and the pivot that keeps it placed."""
    slot_w, slot_h = [p[2] for p in PARTS if p[0] == "hair"][0]
    x0, y0, x1, y1 = hair_box(shape)
    k = slot_w / HAIR_CANVAS[0]
    w, h = x1 - x0, y1 - y0
    return {"sprite": sprite, "size": [round(w * k, 4), round(h * k, 4)],
            "pivot": [round((HAIR_ANCHOR[0] - x0) / w, 4), round((y1 - HAIR_ANCHOR[1]) / h, 4)]}


def hair_svg(shape, colour, tier, energy):
    if not shape:
        return None
    glow = ""
    if tier >= 1:
        glow = '<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-opacity="0.45" stroke-linejoin="round"/>' % (shape, energy)
    x0, y0, x1, y1 = hair_box(shape)
    body = glow + ('<path d="%s" fill="url(#h)" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>'
                   % (shape, INK, OUTLINE))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g"><defs>%s</defs>%s</svg>\n'
            % (round(x1 - x0), round(y1 - y0), x0, y0, x1 - x0, y1 - y0,
               tone2("h", shade(colour, 1.18), shade(colour, 0.72), 0.5, 0.8, 0, 0.3, 1), body))


def cape_svg(colour, accent):
    return svg(124, 220, '<path d="M30,10 L94,10 Q110,120 120,210 L84,196 L62,214 L40,196 L4,210 Q14,120 30,10 Z" '
               'fill="url(#c)" stroke="%s" stroke-width="6" stroke-linejoin="round"/><path d="M30,12 L94,12" '
               'stroke="%s" stroke-width="8"/>' % (INK, accent), tone2("c", shade(colour, 0.92), shade(colour, 0.6), 0.45, 1, 0, 0, 0))


def skin_json(form):
    name, build, skin, hair, hair_col, outfit, gear, eye, tier, (body, accent, energy) = form
    base = "sprites/fighters/%s/" % name
    common = "sprites/fighters/common/%s/" % build
    sleeve = body if outfit in ("gi", "suit", "robe", "armor") else skin
    pants = shade(body, 0.86) if outfit != "suit" else body
    back = lambda c: shade(c, 0.78)  # the far limbs sit in shadow
    glove = "#ffffff" if outfit != "armor" else shade(accent, 1.0)
    if gear == "bands":
        glove = accent
    boots = shade(accent, 0.6) if outfit in ("armor", "suit") else "#3a3340"
    parts = {
        "chest": {"sprite": base + "torso.svg"}, "pelvis": {"sprite": base + "pelvis.svg"},
        "face": {"sprite": base + "head.svg"},
        "upperarm_r": {"sprite": common + "upperarm.svg", "color": sleeve},
        "upperarm_l": {"sprite": common + "upperarm.svg", "color": back(sleeve)},
        "forearm_r": {"sprite": common + "forearm.svg", "color": skin if outfit != "armor" else shade(accent, 0.9)},
        "forearm_l": {"sprite": common + "forearm.svg", "color": back(skin if outfit != "armor" else shade(accent, 0.9))},
        "fist_r": {"sprite": "sprites/fighters/common/hand.svg", "color": skin if glove == "#ffffff" else glove},
        "fist_l": {"sprite": "sprites/fighters/common/hand.svg", "color": back(skin if glove == "#ffffff" else glove)},
        "thigh_r": {"sprite": common + "thigh.svg", "color": pants},
        "thigh_l": {"sprite": common + "thigh.svg", "color": back(pants)},
        "shin_r": {"sprite": common + "shin.svg", "color": pants},
        "shin_l": {"sprite": common + "shin.svg", "color": back(pants)},
        "boot_r": {"sprite": "sprites/fighters/common/foot.svg", "color": boots},
        "boot_l": {"sprite": "sprites/fighters/common/foot.svg", "color": back(boots)},
    }
    if HAIR[hair][0]:
        parts["hair"] = hair_part(base + "hair.svg", HAIR[hair][0])
    if HAIR[hair][1]:
        parts["hair_back"] = hair_part(base + "hair_back.svg", HAIR[hair][1])
    if gear == "cape":
        parts["cape"] = {"sprite": base + "cape.svg"}
    # The rig's "aura" slot stays empty: auras are battle effects (they cost a screenful of fill on the
    # software renderer), so stronger forms glow through their hair, eyes and seams instead.
    scale = {"heavy": 1.18, "standard": 1.0, "fast": 0.94, "trickster": 0.98}[build] + 0.04 * tier
    return {"rig": "humanoid", "scale": round(scale, 3), "parts": parts}


def write_form_sprites(form):
    name, build, skin, hair, hair_col, outfit, gear, eye, tier, (body, accent, energy) = form
    base = os.path.join(ASSETS, "sprites/fighters", name)
    write(os.path.join(base, "torso.svg"), torso_svg(build, outfit, body, accent, energy, tier, gear))
    write(os.path.join(base, "pelvis.svg"), pelvis_svg(build, shade(body, 0.9), accent))
    write(os.path.join(base, "head.svg"), head_svg(skin, eye, tier, gear, energy))
    front, backh = HAIR[hair]
    if front:
        write(os.path.join(base, "hair.svg"), hair_svg(front, hair_col, tier, energy))
    if backh:
        write(os.path.join(base, "hair_back.svg"), hair_svg(backh, shade(hair_col, 0.85), tier, energy))
    if gear == "cape":
        write(os.path.join(base, "cape.svg"), cape_svg(shade(body, 0.9) if name != "lyra" else "#fff8e7", accent))


def dump(path, data):
    write(path, json.dumps(data, indent=1) + "\n")


def dump_controller(path, data):
    # One clip per line keeps the sets small and their diffs readable clip by clip.
    lines = ['{"defaultClip": %s, "clips": [' % json.dumps(data["defaultClip"])]
    lines.append(",\n".join(json.dumps(c, separators=(",", ":")) for c in data["clips"]))
    lines.append("]}")
    write(path, "\n".join(lines) + "\n")


def main():
    dump(os.path.join(ASSETS, "Rigs/humanoid.json"), rig_json())
    write_common()
    for form in ROSTER:
        name, build = form[0], form[1]
        write_form_sprites(form)
        dump(os.path.join(ASSETS, "Rigs/skins/%s.json" % name), skin_json(form))
        clips = library(build, name.split("_")[0])
        dump_controller(os.path.join(ASSETS, "Animator/%s.json" % name),
             {"defaultClip": "Idle", "clips": [clip_json(c) for c in clips]})
    print("wrote %d forms" % len(ROSTER))


if __name__ == "__main__":
    main()
