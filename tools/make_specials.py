#!/usr/bin/env python3
"""Writes the special projectiles' templates, art and animation sets, and the special cut-in effect.

    python3 tools/make_specials.py

assets/Skills/special_<config_asset>.json     one template per fighter form with a special skill
assets/sprites/skills/special_<kind>*.svg     the art of each kind (white glows, tinted at spawn)
assets/Animator/fx_<kind>.json                spin and pulse clips the kinds play
assets/Effects/special_cutin.json             the band and speed lines behind a fighter in a cut-in

Glows are white with HSVFX fighterColor, so one template serves any energy colour; cores stay white. Dark
parts use normal blending (additive black would vanish). Sizes are world units (a fighter is about 180 tall).
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def write_json(path, data):
    write(path, json.dumps(data, indent=1) + "\n")


# --- art ---------------------------------------------------------------------------------------------------

def svg(body, defs="", w=256, h=256):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <defs>\n%s  </defs>\n%s</svg>\n' % (w, h, w, h, defs, body))


def radial(gid, cx, cy, r, stops):
    s = "".join('      <stop offset="%s" stop-color="%s" stop-opacity="%s"/>\n' % st for st in stops)
    return ('    <radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">\n%s'
            '    </radialGradient>\n' % (gid, cx, cy, r, s))


def linear(gid, x1, y1, x2, y2, stops):
    s = "".join('      <stop offset="%s" stop-color="%s" stop-opacity="%s"/>\n' % st for st in stops)
    return ('    <linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">\n%s'
            '    </linearGradient>\n' % (gid, x1, y1, x2, y2, s))


def star(cx, cy, n, r0, r1, phase=0.0):
    pts = []
    for i in range(2 * n):
        r = r0 if i % 2 == 0 else r1
        a = phase + math.pi * i / n
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


GLOW = radial("g", 128, 128, 124, [("0", "#ffffff", "0.85"), ("0.55", "#ffffff", "0.35"), ("1", "#ffffff", "0")])

ART = {
    # A swirling sphere: a halo, two tilted orbit rings and a hot core (the core is a separate white sprite).
    "special_energy_ball.svg": svg(
        '  <circle cx="128" cy="128" r="124" fill="url(#g)"/>\n'
        '  <ellipse cx="128" cy="128" rx="92" ry="34" fill="none" stroke="#ffffff" stroke-opacity="0.8" '
        'stroke-width="7" transform="rotate(-28 128 128)"/>\n'
        '  <ellipse cx="128" cy="128" rx="92" ry="34" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
        'stroke-width="5" transform="rotate(38 128 128)"/>\n'
        '  <circle cx="128" cy="128" r="66" fill="url(#o)"/>\n',
        GLOW + radial("o", 128, 128, 66, [("0", "#ffffff", "1"), ("0.7", "#ffffff", "0.75"),
                                          ("1", "#ffffff", "0.15")])),
    "special_core.svg": svg(
        '  <circle cx="128" cy="128" r="100" fill="url(#c)"/>\n',
        radial("c", 128, 128, 100, [("0", "#ffffff", "1"), ("0.45", "#fffdf0", "0.95"),
                                    ("1", "#ffffff", "0")])),
    # The dark ball: an ink-dark body (normal blend) with a crackling rim glow drawn additively over it.
    "special_dark_ball_body.svg": svg(
        '  <circle cx="128" cy="128" r="92" fill="url(#d)"/>\n'
        '  <path d="M70,120 Q110,60 170,96 Q130,104 118,150 Q100,128 70,120 Z" fill="#3a2450" '
        'fill-opacity="0.7"/>\n',
        radial("d", 118, 112, 100, [("0", "#2a1638", "1"), ("0.75", "#10081a", "1"), ("1", "#05020a", "1")])),
    "special_dark_ball_rim.svg": svg(
        '  <circle cx="128" cy="128" r="122" fill="url(#r)"/>\n'
        '  <polygon points="%s" fill="#ffffff" fill-opacity="0.55"/>\n' % star(128, 128, 14, 124, 100, 0.1),
        radial("r", 128, 128, 122, [("0", "#ffffff", "0"), ("0.7", "#ffffff", "0"), ("0.8", "#ffffff", "0.9"),
                                    ("1", "#ffffff", "0")])),
    # The ring: a bright torus with twelve rune ticks.
    "special_orbiloop.svg": svg(
        '  <circle cx="128" cy="128" r="124" fill="url(#g)"/>\n'
        '  <circle cx="128" cy="128" r="88" fill="none" stroke="#ffffff" stroke-width="20" '
        'stroke-opacity="0.9"/>\n'
        '  <circle cx="128" cy="128" r="88" fill="none" stroke="#ffffff" stroke-width="6"/>\n'
        + "".join('  <rect x="124" y="22" width="8" height="26" fill="#ffffff" fill-opacity="0.85" '
                  'transform="rotate(%d 128 128)"/>\n' % (30 * k) for k in range(12))
        + '  <circle cx="128" cy="128" r="50" fill="none" stroke="#ffffff" stroke-opacity="0.4" '
        'stroke-width="4" stroke-dasharray="14 10"/>\n',
        radial("g", 128, 128, 124, [("0", "#ffffff", "0"), ("0.55", "#ffffff", "0.25"),
                                    ("0.7", "#ffffff", "0.7"), ("0.85", "#ffffff", "0.25"),
                                    ("1", "#ffffff", "0")])),
    # The explosion zone: a dome of light with a jagged shock edge.
    "special_self_destruction.svg": svg(
        '  <circle cx="128" cy="128" r="126" fill="url(#z)"/>\n'
        '  <polygon points="%s" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.85"/>\n'
        % star(128, 128, 18, 118, 98, 0.0)
        + '  <circle cx="128" cy="128" r="70" fill="url(#o)"/>\n',
        radial("z", 128, 128, 126, [("0", "#ffffff", "0.9"), ("0.6", "#ffffff", "0.45"),
                                    ("0.9", "#ffffff", "0.6"), ("1", "#ffffff", "0")])
        + radial("o", 128, 128, 70, [("0", "#ffffff", "1"), ("1", "#ffffff", "0")])),
    # The fist: knuckles forward (+x), a flame trailing back.
    "special_dragon_punch.svg": svg(
        '  <path d="M10,128 C40,70 90,60 150,78 L150,178 C90,196 40,186 10,128 Z" fill="url(#t)"/>\n'
        '  <rect x="130" y="70" width="96" height="116" rx="34" fill="url(#f)"/>\n'
        + "".join('  <rect x="210" y="%d" width="30" height="24" rx="11" fill="#ffffff" fill-opacity="0.95"/>\n'
                  % y for y in (74, 102, 130, 158))
        + '  <path d="M150,176 Q175,200 205,186" fill="none" stroke="#ffffff" stroke-width="10" '
        'stroke-linecap="round" stroke-opacity="0.9"/>\n',
        linear("t", 10, 128, 150, 128, [("0", "#ffffff", "0"), ("1", "#ffffff", "0.75")])
        + linear("f", 130, 128, 240, 128, [("0", "#ffffff", "0.6"), ("1", "#ffffff", "1")]), w=256, h=256),
    # The shot: a slim lance of light with a diamond head.
    "special_energy_shot.svg": svg(
        '  <path d="M0,128 L150,104 L150,152 Z" fill="url(#t)"/>\n'
        '  <polygon points="140,128 196,84 252,128 196,172" fill="#ffffff" fill-opacity="0.9"/>\n'
        '  <polygon points="170,128 200,108 230,128 200,148" fill="#ffffff"/>\n',
        linear("t", 0, 128, 150, 128, [("0", "#ffffff", "0"), ("1", "#ffffff", "0.85")])),
    # The disc: a serrated saw blade with a hollow hub.
    "special_spindara.svg": svg(
        '  <circle cx="128" cy="128" r="124" fill="url(#g)"/>\n'
        '  <polygon points="%s" fill="#ffffff" fill-opacity="0.85"/>\n' % " ".join(
            "%.1f,%.1f" % (128 + (112 if i % 2 == 0 else 86) * math.cos(math.pi * i / 12 + (0.18 if i % 2 else 0)),
                           128 + (112 if i % 2 == 0 else 86) * math.sin(math.pi * i / 12 + (0.18 if i % 2 else 0)))
            for i in range(24))
        + '  <circle cx="128" cy="128" r="40" fill="#ffffff" fill-opacity="0.2"/>\n'
        '  <circle cx="128" cy="128" r="40" fill="none" stroke="#ffffff" stroke-width="8"/>\n',
        GLOW),
    # The ghost: a round head facing +x with hollow eyes, a wisp tail trailing back.
    "special_ki_ghost.svg": svg(
        '  <path d="M180,60 C250,60 250,196 180,196 C140,196 120,176 96,170 C70,164 40,190 8,176 '
        'C40,160 46,150 30,136 C60,134 72,120 50,100 C84,104 100,84 96,70 C120,84 140,60 180,60 Z" '
        'fill="url(#b)"/>\n'
        '  <ellipse cx="196" cy="110" rx="12" ry="18" fill="#0a0614"/>\n'
        '  <ellipse cx="222" cy="112" rx="10" ry="16" fill="#0a0614"/>\n'
        '  <path d="M196,150 Q210,162 228,150" fill="none" stroke="#0a0614" stroke-width="6" '
        'stroke-linecap="round"/>\n',
        linear("b", 8, 128, 250, 128, [("0", "#ffffff", "0"), ("0.45", "#ffffff", "0.7"),
                                       ("1", "#ffffff", "1")])),
    # The cut-in: a wide band of light with speed lines, behind the fighter while the battle freezes.
    "special_cutin_band.svg": svg(
        '  <rect x="0" y="40" width="1024" height="176" fill="url(#v)"/>\n'
        + "".join('  <rect x="%d" y="%d" width="%d" height="%d" rx="2" fill="#ffffff" fill-opacity="%.2f"/>\n'
                  % (x, y, w, hh, a) for x, y, w, hh, a in
                  [(40, 60, 380, 4, 0.7), (520, 72, 460, 3, 0.5), (120, 96, 300, 2, 0.6), (600, 118, 360, 5, 0.8),
                   (20, 140, 520, 3, 0.55), (640, 160, 300, 2, 0.6), (200, 182, 420, 4, 0.7),
                   (700, 196, 280, 3, 0.5)])
        + '  <rect x="0" y="38" width="1024" height="6" fill="#ffffff"/>\n'
        '  <rect x="0" y="212" width="1024" height="6" fill="#ffffff"/>\n',
        linear("v", 0, 40, 0, 216, [("0", "#ffffff", "0.55"), ("0.5", "#ffffff", "0.12"), ("1", "#ffffff", "0.55")]),
        w=1024, h=256),
}


# --- animation sets ----------------------------------------------------------------------------------------

def spin(name, length, degrees):
    return {"name": name, "length": length, "loop": True,
            "curves": [{"path": "", "property": "rotation", "keys": [[0, 0], [length, degrees]]}]}


ANIM = {
    "fx_spin": {"clips": [spin("loop", 0.5, -360)]},
    "fx_spin_slow": {"clips": [spin("loop", 2.0, 360)]},
    # The ring: grows in (start), then clamps tight and spins fast on its victim (end).
    "fx_orbiloop": {"defaultClip": "start", "clips": [
        {"name": "start", "length": 0.4, "curves": [
            {"path": "", "property": "scaleX", "keys": [[0, 0.3, "smooth"], [0.4, 1]]},
            {"path": "", "property": "scaleY", "keys": [[0, 0.3, "smooth"], [0.4, 1]]}]},
        {"name": "end", "length": 0.3, "loop": True, "curves": [
            {"path": "", "property": "scaleX", "keys": [[0, 0.8, "smooth"], [0.15, 0.7, "smooth"], [0.3, 0.8]]},
            {"path": "", "property": "scaleY", "keys": [[0, 0.8, "smooth"], [0.15, 0.7, "smooth"], [0.3, 0.8]]},
            {"path": "", "property": "rotation", "keys": [[0, 0], [0.3, -240]]}]}]},
    # The ghost: hovers with a slow bob, then stretches as it wakes.
    "fx_ghost": {"defaultClip": "idle", "clips": [
        {"name": "idle", "length": 1.0, "loop": True, "curves": [
            {"path": "", "property": "y", "keys": [[0, 0, "smooth"], [0.5, 6, "smooth"], [1.0, 0]]}]},
        {"name": "active", "length": 0.2, "curves": [
            {"path": "", "property": "scaleX", "keys": [[0, 1, "smooth"], [0.1, 0.7, "smooth"], [0.2, 1.3]]},
            {"path": "", "property": "scaleY", "keys": [[0, 1, "smooth"], [0.1, 1.25, "smooth"], [0.2, 0.85]]}]}]},
}


# --- templates ---------------------------------------------------------------------------------------------

def sprite(name, art, size, order=0, blend="ADDITIVE", tint=True, anim=None, pos=(0, 0), color="#ffffffff"):
    comps = [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/skills/" + art, "size": list(size),
                                                   "color": color, "sortingLayerName": "Effect",
                                                   "sortingOrder": order, "blend": blend}}]
    if tint:
        comps.append({"type": "HSVFX", "fields": {"fighterColor": True}})
    if anim:
        comps.append({"type": "Animator", "fields": {"controller": anim}})
    return {"name": name, "transform": {"position": [pos[0], pos[1], 0]}, "components": comps}


def template(name, kind, fields, box, children, animator=None):
    comps = [{"type": kind, "fields": dict({"skillType": "KI_BALL"}, **fields)},
             {"type": "BoxCollider2D", "fields": {"size": list(box), "offset": [0, 0], "isTrigger": True}}]
    if animator:
        # On the art, never the root: the clips turn and move what they animate, and the root's right axis is
        # the flight.
        children[0]["components"].append({"type": "Animator", "fields": {"controller": animator}})
    return {"name": name, "tag": "KI_MOVE", "layer": 13, "components": comps, "children": children}


def energy_ball(name, size):
    return template(name, "EnergyBall", {"startScale": 0.1, "endScale": 1, "scaleTime": 1, "explosionScale": 1.6,
                                         "explosionScaleTime": 0.3, "moveSpeed": 420, "lifeTime": 5},
                    (size * 0.55, size * 0.55),
                    [sprite("orb", "special_energy_ball.svg", (size, size), 0, anim="fx_spin_slow"),
                     sprite("core", "special_core.svg", (size * 0.45, size * 0.45), 1, tint=False,
                            anim="fx_breathe")])


SKILLS = {
    # Kael: one hanging energy ball, let go at once.
    "special_kael": energy_ball("special_kael", 110),
    # Kael Zenith: three heavier balls, let go one after another.
    "special_kael_zenith": energy_ball("special_kael_zenith", 130),
    # Kael Ascended: two lances that vanish on their last hit.
    "special_kael_ascended": template(
        "special_kael_ascended", "EnergyShot", {"moveSpeed": 650, "lifeTime": 3}, (90, 40),
        [sprite("lance", "special_energy_shot.svg", (150, 150), 0),
         sprite("core", "special_core.svg", (40, 40), 1, tint=False, pos=(40, 0))]),
    # Lyra: the dawn fist that passes through after its combo.
    "special_lyra": template(
        "special_lyra", "DragonPunch", {"moveSpeed": 560, "lifeTime": 3}, (110, 70),
        [sprite("fist", "special_dragon_punch.svg", (170, 170), 0, anim="fx_flicker"),
         sprite("core", "special_core.svg", (60, 60), 1, tint=False, pos=(45, 0))]),
    # Mira: a ring that traps its victim.
    "special_mira": template(
        "special_mira", "Orbiloop", {"hitTime": 8, "startAnim": "start", "endAnim": "end", "moveSpeed": 380,
                                     "lifeTime": 5}, (90, 90),
        [sprite("ring", "special_orbiloop.svg", (160, 160), 0)], animator="fx_orbiloop"),
    # Mira Radiant: the radiant burst around herself.
    "special_mira_radiant": template(
        "special_mira_radiant", "SelfDestruction", {"hitIndex": 17, "chargeActiveScale": 0.2, "normal_scale": 1,
                                                    "scale_time": 0.6, "life_time": 2.2, "hitTime": 5,
                                                    "hitStepTime": 0.2}, (300, 300),
        [sprite("dome", "special_self_destruction.svg", (360, 360), 0, anim="fx_breathe", color="#ffffffb0"),
         sprite("core", "special_core.svg", (90, 90), 1, tint=False, anim="fx_breathe_slow", color="#ffffff99")]),
    # Talia: ice discs that hover, curve in and come back.
    "special_talia": {**template(
        "special_talia", "Spindara", {"moveSpeed": 620, "lifeTime": 1.6, "activeTime": 0.45, "startScale": 0.2,
                                      "endScale": 1, "scaleTime": 0.4}, (80, 80),
        [sprite("disc", "special_spindara.svg", (110, 110), 0, anim="fx_spin"),
         sprite("core", "special_core.svg", (36, 36), 1, tint=False)])},
    # Dorn: a molten dark ball that grinds through eight hits.
    "special_dorn": template(
        "special_dorn", "DarkBall", {"chargeActiveScale": 0.1, "chargeEndScale": 1, "chargeScaleTime": 1,
                                     "ArrivedScale": 1.5, "ArrivedScaleTime": 0.3, "hitTime": 8, "moveSpeed": 360,
                                     "lifeTime": 5}, (90, 90),
        [sprite("rim", "special_dark_ball_rim.svg", (150, 150), 0, anim="fx_spin_slow"),
         sprite("body", "special_dark_ball_body.svg", (112, 112), 1, blend="ALPHA", tint=False)]),
    # Juno: spark ghosts that wait, then rush in one after another.
    "special_juno": template(
        "special_juno", "KiGhostSpecial", {"moveSpeed": 520, "acc": 10, "lifeTime": 4}, (60, 60),
        [sprite("ghost", "special_ki_ghost.svg", (110, 110), 0)], animator="fx_ghost"),
}

CUTIN = {
    "name": "special_cutin",
    "components": [{"type": "AutoDestroyFX", "fields": {"lifeTime": 1.3, "fadeTime": 0.3}}],
    "children": [
        {"name": "band", "transform": {"position": [0, 40, 0]}, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/skills/special_cutin_band.svg",
                                                  "size": [1600, 400], "color": "#ffffffcc",
                                                  "sortingLayerName": "CHARACTER", "sortingOrder": -40,
                                                  "blend": "ADDITIVE"}},
            {"type": "HSVFX", "fields": {"fighterColor": True}},
            {"type": "Animator", "fields": {"controller": "fx_grow"}}]},
        {"name": "flash", "transform": {"position": [0, 40, 0]}, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/skills/special_core.svg", "size": [420, 420],
                                                  "color": "#ffffff99", "sortingLayerName": "CHARACTER",
                                                  "sortingOrder": -39, "blend": "ADDITIVE"}},
            {"type": "Animator", "fields": {"controller": "fx_burst"}}]},
    ],
}


def main():
    for name, text in ART.items():
        write("sprites/skills/" + name, text)
    for name, data in ANIM.items():
        write_json("Animator/%s.json" % name, data)
    for name, data in SKILLS.items():
        write_json("Skills/%s.json" % name, data)
    write_json("Effects/special_cutin.json", CUTIN)
    print("%d sprites, %d animation sets, %d skills, 1 effect" % (len(ART), len(ANIM), len(SKILLS)))


if __name__ == "__main__":
    main()
