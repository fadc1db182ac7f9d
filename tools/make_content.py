#!/usr/bin/env python3
"""Writes the configuration tables (assets/DataTable) and the fighter definitions (assets/CharacterInfo).

The numbers live here, in one place, so the roster, the power curve and the fighters stay consistent.
Run from the repository root: python3 tools/make_content.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Enumerations, by value (game/data/FighterEnums.h, game/frame/GameEnums.h).
PT = dict(NONE=0, NORMAL_ATTACK=1, SUPER_BEGIN_ATTACK=2, SUPER_ATTACK=3, COUNTER_MOVE=4, NORMAL_HIT=5,
          HARD_HIT=6, WEAK_HIT=7, WEAK_ATTACK=8, MEDIUM_HIT=9, SLOW_MOVE=10, FAR_HIT=11)
HI = dict(NONE=0, ATK_COMBO_1=1, ATK_COMBO_2=2, ATK_COMBO_3=3, ATK_COMBO_4=4, KI_BLAST=5, SUPER_ATK_0=6,
          SUPER_ATK_1=7, SUPER_ATK_BEGIN=8, SUPER_ATK_END=9, TELEPORT_ATK=10, COUNTER=11, COUNTER_ATK_0=12,
          KI_BEAM_DEST=13, KI_BEAM_CONTACT=14, KI_BEAM_END=15, SPECIAL_SKILL_NORMAL=16, SPECIAL_SKILL_END=17,
          SPECIAL_COMBO_0=18, SPECIAL_COMBO_END=19, COUNTER_ATK_1=20)
HT = dict(NORMAL=0, HARD=1, BROKEN=2)
HA = dict(NONE=0, HIT_UP=1, HIT_BACK=2, HIT_HARD=3)
SND = dict(None_=0, TELEPORT=1, KI_CHARGE_START=2, KI_CHARGE_LOOP=3, JUMP=4, ATK_1=5, ATK_2=6, ATK_3=7, HIT_1=8,
           HIT_2=9, HIT_3=10, HIT_4=11, HIT_5=12, KI_BEAM_CHARGE=14, KI_BEAM_ACTIVE=15, TRANSFORM=16, COUNTER=17,
           GROUND_SMASH=18, SPECIAL_SKILL_ACTIVE=19, BALL_EXPLOSION=20, DRAGON_PUNCH=21, DASH=22,
           SPECIAL_SKILL_CHARGE=23, TRANSFORM_PRE=24, ACTION_PRE=25, SPECIAL_SKILL_RELEASE=26, KI_BLAST=27,
           KI_BLAST_EXP=28, SLASH=29, COUNTER_ACTIVE=30, KI_BEAM_COUNTER=31, HIT_SLASH_1=32, HIT_SLASH_2=33,
           HIT_SLASH_3=34)
DIR = dict(NONE=-1, LEFT=0, RIGHT=1, UP=2, DOWN=3, LEFT_UP=4, LEFT_DOWN=5, RIGHT_UP=6, RIGHT_DOWN=7)
SPECIAL = dict(None_=0, Normal=1, Combo=2)

# Fighter sounds are shared files, sounds/fighter/<lower-case sound index name>.wav. A fighter's voice comes
# from the pitch of its voiced sounds (a form speaks with its base fighter's voice).
SHARED_SOUNDS = {
    "TELEPORT": "teleport", "KI_CHARGE_START": "ki_charge_start", "KI_CHARGE_LOOP": "ki_charge_loop",
    "JUMP": "jump", "HIT_1": "hit_1", "HIT_2": "hit_2", "HIT_3": "hit_3", "HIT_4": "hit_4", "HIT_5": "hit_5",
    "KI_BEAM_CHARGE": "ki_beam_charge", "KI_BEAM_ACTIVE": "ki_beam_active", "TRANSFORM": "transform",
    "COUNTER": "counter", "GROUND_SMASH": "ground_smash", "SPECIAL_SKILL_ACTIVE": "special_skill_active",
    "BALL_EXPLOSION": "ball_explosion", "DASH": "dash", "SPECIAL_SKILL_CHARGE": "special_skill_charge",
    "KI_BLAST": "ki_blast", "KI_BLAST_EXP": "ki_blast_exp", "COUNTER_ACTIVE": "counter_active",
    "KI_BEAM_COUNTER": "ki_beam_counter",
}
SLASH_SOUNDS = {"SLASH": "slash", "HIT_SLASH_1": "hit_slash_1", "HIT_SLASH_2": "hit_slash_2",
                "HIT_SLASH_3": "hit_slash_3"}
COMBO_SOUNDS = {"DRAGON_PUNCH": "dragon_punch"}
VOICE_SOUNDS = {"ATK_1": "atk_1", "ATK_2": "atk_2", "ATK_3": "atk_3", "TRANSFORM_PRE": "transform_pre",
                "ACTION_PRE": "action_pre", "SPECIAL_SKILL_RELEASE": "special_skill_release"}
# Voice pitch per base fighter: heavy fighters lower, quick ones higher.
VOICE_PITCH = {"kael": 1.0, "mira": 1.12, "orrin": 0.84, "talia": 1.16, "brakk": 0.86, "sefi": 1.2, "dorn": 0.94,
               "nyx": 1.06, "juno": 1.14, "varos": 0.8, "lyra": 1.1, "grax": 0.82, "zephyra": 1.04, "veil": 0.92}

# The roster (docs/roster.md): id, name, config_asset, base, transformId, ai_level, price, price type, trial,
# energy tint (a name for the colour family), outline colour (the energy colour). Effects and skills are one
# template each: a fighter's spawner paints the parts a template marks with the outline colour when it spawns it.
ROSTER = [
    (11000000, "Kael Storm", "kael", "kael", 11100000, 5, 0, 0, False, "cyan", "#5fd3ff"),
    (11100000, "Kael Ascended", "kael_ascended", "kael", 11200000, 8, 4000, 0, False, "gold", "#ffe97a"),
    (11200000, "Kael Zenith", "kael_zenith", "kael", 0, 11, 12000, 0, False, "white", "#b9f3ff"),
    (12000000, "Mira Vale", "mira", "mira", 12100000, 5, 0, 0, False, "green", "#8cff9e"),
    (12100000, "Mira Radiant", "mira_radiant", "mira", 0, 8, 3000, 0, False, "lime", "#d5ffb0"),
    (13000000, "Orrin Stone", "orrin", "orrin", 0, 4, 0, 0, False, "amber", "#ffb35c"),
    (14000000, "Talia Frost", "talia", "talia", 0, 4, 0, 0, False, "ice", "#a8ecff"),
    (15000000, "Brakk Ironjaw", "brakk", "brakk", 15100000, 5, 0, 0, False, "orange", "#ff6a3d"),
    (15100000, "Brakk Titan", "brakk_titan", "brakk", 0, 9, 6000, 0, False, "flame", "#ff8a3d"),
    (16000000, "Sefi Wind", "sefi", "sefi", 0, 6, 0, 0, False, "mint", "#c9fff0"),
    (17000000, "Dorn Ember", "dorn", "dorn", 0, 5, 0, 0, False, "ember", "#ff9a2e"),
    (18000000, "Nyx Shade", "nyx", "nyx", 0, 6, 0, 0, False, "violet", "#b46bff"),
    (19000000, "Juno Spark", "juno", "juno", 0, 6, 1500, 0, True, "yellow", "#fff06a"),
    (20000000, "Varos the Hollow", "varos", "varos", 0, 9, 8000, 0, False, "jade", "#6bffb8"),
    (21000000, "Lyra Dawnblade", "lyra", "lyra", 0, 10, 15000, 0, False, "dawn", "#ffd27a"),
    (22000000, "Grax Warmonger", "grax", "grax", 22100000, 11, 20000, 0, False, "acid", "#d4ff4a"),
    (22100000, "Grax Overlord", "grax_overlord", "grax", 0, 13, 20000, 0, False, "toxic", "#e6ff6a"),
    (32000000, "Zephyra Null", "zephyra", "zephyra", 0, 13, 18000, 0, False, "pink", "#ff7ae6"),
    (40000000, "Veil Warden", "veil", "veil", 0, 12, 0, 3, False, "teal", "#7af7ff"),
]

# How each base fighter plays. Times in seconds, distances in world units.
#   atk: end times of the four combo steps; chain: (step, "dash"|"push", direction) = what follows a landed step;
#   lunge: push row of the combo steps; counters: 1 or 2; special: None_/Normal/Combo;
#   finisher: push row of the fourth combo hit; slash: blade fighter (slash sounds and sparks).
STYLE = {
    "kael": dict(atk=[0.34, 0.36, 0.42, 0.50], chain=(2, "dash", "RIGHT_UP"), lunge="NORMAL_ATTACK", counters=2,
                 special="Normal", finisher="FAR_HIT", slash=False, intro=2.0, shadow=0.0, dash=(200, 900)),
    "mira": dict(atk=[0.36, 0.38, 0.44, 0.50], chain=(1, "push", "NONE"), lunge="NORMAL_ATTACK", counters=1,
                 special="Normal", finisher="HARD_HIT", slash=False, intro=2.2, shadow=0.0, dash=(220, 850)),
    "orrin": dict(atk=[0.42, 0.45, 0.50, 0.58], chain=(2, "push", "NONE"), lunge="SLOW_MOVE", counters=2,
                  special="None_", finisher="HARD_HIT", slash=False, intro=2.4, shadow=0.0, dash=(160, 750)),
    "talia": dict(atk=[0.28, 0.30, 0.34, 0.40], chain=(1, "dash", "LEFT_UP"), lunge="WEAK_ATTACK", counters=2,
                  special="Normal", finisher="MEDIUM_HIT", slash=True, intro=1.6, shadow=0.0, dash=(240, 1050)),
    "brakk": dict(atk=[0.38, 0.40, 0.46, 0.52], chain=(1, "push", "NONE"), lunge="NORMAL_ATTACK", counters=1,
                  special="Combo", finisher="HARD_HIT", slash=False, intro=2.2, shadow=0.0, dash=(180, 800)),
    "sefi": dict(atk=[0.30, 0.32, 0.38, 0.44], chain=(2, "dash", "UP"), lunge="WEAK_ATTACK", counters=2,
                 special="None_", finisher="FAR_HIT", slash=False, intro=1.8, shadow=0.8, dash=(260, 1000)),
    "dorn": dict(atk=[0.36, 0.38, 0.45, 0.52], chain=(1, "push", "NONE"), lunge="NORMAL_ATTACK", counters=1,
                 special="Normal", finisher="FAR_HIT", slash=False, intro=2.0, shadow=0.0, dash=(200, 880)),
    "nyx": dict(atk=[0.30, 0.32, 0.36, 0.46], chain=(2, "dash", "LEFT"), lunge="WEAK_ATTACK", counters=2,
                special="Combo", finisher="MEDIUM_HIT", slash=True, intro=1.8, shadow=0.5, dash=(240, 1000)),
    "juno": dict(atk=[0.32, 0.34, 0.40, 0.46], chain=(1, "dash", "RIGHT"), lunge="NORMAL_ATTACK", counters=1,
                 special="Normal", finisher="FAR_HIT", slash=False, intro=1.9, shadow=0.0, dash=(220, 950)),
    "varos": dict(atk=[0.38, 0.40, 0.44, 0.54], chain=(2, "push", "NONE"), lunge="SLOW_MOVE", counters=2,
                  special="None_", finisher="HARD_HIT", slash=False, intro=2.4, shadow=0.6, dash=(200, 850)),
    "lyra": dict(atk=[0.32, 0.34, 0.38, 0.46], chain=(2, "dash", "RIGHT_DOWN"), lunge="NORMAL_ATTACK",
                 counters=2, special="Normal", finisher="FAR_HIT", slash=True, intro=2.0, shadow=0.0,
                 dash=(220, 960)),
    "grax": dict(atk=[0.40, 0.42, 0.48, 0.56], chain=(1, "push", "NONE"), lunge="NORMAL_ATTACK", counters=1,
                 special="Combo", finisher="HARD_HIT", slash=False, intro=2.6, shadow=0.0, dash=(180, 820)),
    "zephyra": dict(atk=[0.30, 0.31, 0.36, 0.42], chain=(2, "dash", "LEFT_DOWN"), lunge="WEAK_ATTACK",
                    counters=2, special="Combo", finisher="FAR_HIT", slash=True, intro=1.8, shadow=0.9,
                    dash=(260, 1080)),
    "veil": dict(atk=[0.34, 0.36, 0.40, 0.48], chain=(1, "dash", "UP"), lunge="NORMAL_ATTACK", counters=1,
                 special="None_", finisher="MEDIUM_HIT", slash=False, intro=2.0, shadow=0.0, dash=(220, 900)),
}
# The special skill of each form whose special is Normal: the projectile kind (its class and template
# Skills/special_<config_asset>), how many, whether they hang until let go, and the gap between releases
# (0: all at once). Every special projectile class is used by at least one form.
SPECIAL_SKILL = {
    "kael": ("energy_ball", 1, True, 0), "kael_ascended": ("energy_shot", 2, True, 0.25),
    "kael_zenith": ("energy_ball", 3, True, 0.25), "mira": ("orbiloop", 1, False, 0),
    "mira_radiant": ("self_destruction", 1, False, 0), "talia": ("spindara", 2, False, 0),
    "dorn": ("dark_ball", 1, True, 0), "juno": ("ki_ghost", 4, True, 0.25), "lyra": ("dragon_punch", 1, False, 0),
}
# Strong-attack shots for the fighters whose strong attack throws something (the rest have none).
SUPER_SHOT = {"orrin": "Skills/shockwave", "dorn": "Skills/shockwave", "juno": "Skills/spark_bolt",
              "grax": "Skills/shockwave", "varos": "Skills/void_spike"}


def vec(x, y, z=0):
    return [x, y, z]


def proj(prefab, t, off, auto):
    return {"prefab": prefab, "timeCreate": round(t, 3), "offset": off, "isAutoDestroy": auto}


def fx(prefab, t, off, auto, z=0):
    return {"prefab": prefab, "timeCreate": round(t, 3), "offset": off, "zAngle": z, "isAutoDestroy": auto}


def hit(name, index, htype, anim, sound, push, dmg, hitfx, pdir, stun, can_counter, break_block):
    return {"Name": name, "index": HI[index], "hitType": HT[htype], "hitAnimation": HA[anim], "hitSound": SND[sound],
            "pushType": PT[push], "damageType": dmg, "hitFx": hitfx, "pushDirection": pdir, "stunTime": stun,
            "canCounter": can_counter, "canBreakBlock": break_block}


def character(row):
    fid, name, asset, base, transform_id, level, price, ptype, trial, tint, outline = row
    st = STYLE[base]
    form = 0 if asset == base else (1 if asset.endswith(("_ascended", "_radiant", "_titan", "_overlord")) else 2)
    # Forms strike a little faster, pay less for their moves and hit harder with their finishers.
    speed = [1.0, 0.94, 0.88][form]
    cost = [1.0, 0.9, 0.8][form]
    big = [0, 1, 2][form]
    slash = st["slash"]
    spark = "Effects/hit_slash" if slash else "Effects/hit_spark"
    heavy = "Effects/hit_heavy"
    kifx = "Effects/hit_ki"
    hsnd = ["HIT_SLASH_1", "HIT_SLASH_2", "HIT_SLASH_3"] if slash else ["HIT_1", "HIT_2", "HIT_3"]
    special = st["special"]

    atk = []
    step, kind, direction = st["chain"]
    for i, t in enumerate(st["atk"]):
        atk.append({
            "atkSound": SND[["ATK_1", "ATK_2", "ATK_1", "ATK_3"][i]],
            "pushType": PT[st["lunge"] if i < 3 else ("SUPER_ATTACK" if st["lunge"] != "SLOW_MOVE" else "SLOW_MOVE")],
            "endTime": round(t * speed, 3),
            "needHitEnemy": i in (1, 2),
            "needDash": i == step and kind == "dash",
            "dashTime": 0.12 if (i == step and kind == "dash") else 0,
            "dashDirection": DIR[direction] if (i == step and kind == "dash") else DIR["NONE"],
            "needPush": i == step and kind == "push",
            "autoPushType": PT["NONE"],
        })

    dmg_finish = [4, 6, 6][big]
    hits = [
        hit("Combo 1", "ATK_COMBO_1", "NORMAL", "HIT_BACK", hsnd[0], "WEAK_HIT", 2, spark, 0, 0.30, True, False),
        hit("Combo 2", "ATK_COMBO_2", "NORMAL", "HIT_BACK", hsnd[1], "WEAK_HIT", 2, spark, 0, 0.30, True, False),
        hit("Combo 3", "ATK_COMBO_3", "NORMAL", "HIT_UP", hsnd[2], "NORMAL_HIT", 3, spark, 10, 0.40, True, False),
        hit("Combo 4", "ATK_COMBO_4", "HARD", "HIT_HARD", "HIT_4", st["finisher"], dmg_finish, heavy, 15, 0.70, False,
            False),
        hit("Ki blast", "KI_BLAST", "NORMAL", "HIT_BACK", "KI_BLAST_EXP", "WEAK_HIT", 1, kifx, 0, 0.25, False, False),
        hit("Strong opener", "SUPER_ATK_BEGIN", "NORMAL", "HIT_BACK", "HIT_2", "WEAK_HIT", 2, spark, 0, 0.45, True,
            False),
        hit("Strong 1", "SUPER_ATK_0", "NORMAL", "HIT_BACK", "HIT_3", "NORMAL_HIT", 3, spark, 0, 0.40, False, False),
        hit("Strong 2", "SUPER_ATK_1", "NORMAL", "HIT_UP", "HIT_4", "MEDIUM_HIT", 3, spark, 20, 0.50, False, False),
        hit("Strong end", "SUPER_ATK_END", "HARD", "HIT_HARD", "GROUND_SMASH", "FAR_HIT", [6, 10, 10][big], heavy, 15,
            0.90, False, True),
        hit("Teleport strike", "TELEPORT_ATK", "HARD", "HIT_HARD", "HIT_5", "MEDIUM_HIT", 4, heavy, -30, 0.60, False,
            False),
        hit("Counter", "COUNTER", "HARD", "HIT_HARD", "COUNTER_ACTIVE", "HARD_HIT", 3, "Effects/hit_counter", 0, 0.80,
            False, True),
        hit("Counter strike", "COUNTER_ATK_0", "HARD", "HIT_HARD", "HIT_4", "HARD_HIT", 4, heavy, 0, 0.80, False,
            False),
        hit("Beam backlash", "KI_BEAM_DEST", "BROKEN", "HIT_HARD", "BALL_EXPLOSION", "FAR_HIT", 12, kifx, 0, 1.20,
            False, True),
        # Beam contact sparks come from the beam itself, so no effect here.
        hit("Beam contact", "KI_BEAM_CONTACT", "NORMAL", "HIT_BACK", "None_", "WEAK_HIT", 2, "", 0, 0.30, False, False),
        hit("Beam end", "KI_BEAM_END", "HARD", "HIT_HARD", "BALL_EXPLOSION", "FAR_HIT", [10, 10, 12][big], kifx, 0,
            1.00, False, False),
    ]
    if st["counters"] == 2:
        hits.append(hit("Counter follow-up", "COUNTER_ATK_1", "HARD", "HIT_HARD", "HIT_5", "FAR_HIT", 6, heavy, 20,
                        1.00, False, False))
    if special != "None_":
        hits.append(hit("Special", "SPECIAL_SKILL_NORMAL", "NORMAL", "HIT_BACK", "HIT_2", "WEAK_HIT", 3, kifx, 0, 0.35,
                        False, False))
        hits.append(hit("Special end", "SPECIAL_SKILL_END", "BROKEN", "HIT_HARD", "BALL_EXPLOSION", "FAR_HIT",
                        [12, 12, 20][big], kifx, 10, 1.20, False, True))
    if special == "Combo":
        hits.append(hit("Special combo blow", "SPECIAL_COMBO_0", "HARD", "HIT_UP", "DRAGON_PUNCH", "MEDIUM_HIT", 4,
                        heavy, 35, 0.90, False, True))
        hits.append(hit("Special combo end", "SPECIAL_COMBO_END", "BROKEN", "HIT_HARD", "BALL_EXPLOSION", "FAR_HIT",
                        [12, 12, 20][big], kifx, 0, 1.20, False, True))

    sounds = []
    def snd(idx, clip, **kw):
        e = {"Name": idx.lower(), "soundIndex": SND[idx], "clip": clip}
        e.update(kw)
        sounds.append(e)
    heavy_body = base in ("orrin", "brakk", "grax", "varos")
    for idx, f in SHARED_SOUNDS.items():
        extra = {}
        if idx == "KI_CHARGE_LOOP":
            extra = {"volume": 0.6, "isLoop": True}
        elif idx.startswith("HIT_") and heavy_body:
            extra = {"pitch": 0.88}
        elif idx in ("BALL_EXPLOSION", "GROUND_SMASH"):
            extra = {"volume": 0.85}
        snd(idx, "sounds/fighter/%s.wav" % f, **extra)
    if slash:
        for idx, f in SLASH_SOUNDS.items():
            snd(idx, "sounds/fighter/%s.wav" % f, volume=0.75)
    if special == "Combo":
        for idx, f in COMBO_SOUNDS.items():
            snd(idx, "sounds/fighter/%s.wav" % f)
    if special != "None_":
        # The cut-in has its own sting; a special skill's projectiles their kind's voice.
        for e in sounds:
            if e["soundIndex"] == SND["SPECIAL_SKILL_CHARGE"]:
                e["clip"] = "sounds/fighter/special_cutin.wav"
            if special == "Normal" and e["soundIndex"] == SND["SPECIAL_SKILL_ACTIVE"]:
                e["clip"] = "sounds/fighter/special_%s.wav" % SPECIAL_SKILL[asset][0]
    for idx, f in VOICE_SOUNDS.items():
        snd(idx, "sounds/fighter/%s.wav" % f, volume=0.8, pitch=VOICE_PITCH.get(base, 1.0))

    t = tint
    def item(prefab, off):
        return {"prefab": prefab, "offset": off}
    effects = {
        "auraStart": item("Effects/aura_start", vec(0, 0)),
        "auraPrefab": item("Effects/aura_front", vec(0, 0)),
        "auraBackPrefab": item("Effects/aura_back", vec(0, 0, 1)),
        "auraCutScenePrefab": item("Effects/aura_cutscene", vec(0, 0)),
        "chargeKiGround1Prefab": item("Effects/charge_ground_1", vec(0, -40)),
        "chargeKiGround2Prefab": item("Effects/charge_ground_2", vec(0, -40)),
        "introPowerUpFx": item("Effects/intro_powerup", vec(0, 0)),
        "powerUpAura": item("Effects/powerup_aura", vec(0, 0)),
        "tranformAuraFx": item("Effects/transform_aura", vec(0, 0)),
        "fusionFx": item("Effects/fusion_flash", vec(0, 0)),
        "superAuraFx": item("Effects/super_aura", vec(0, 0)),
        "jumpFXPrefab": item("Effects/jump_dust", vec(0, -40)),
        "moveFXPrefab": item("Effects/move_trail", vec(-10, 0)),
        "smokeFXPrefab": item("Effects/smoke", vec(0, -40)),
        "SpecialComboMoveFXPrefab": item("Effects/rush_trail", vec(-12, 0)),
        "groundSmash": item("Effects/ground_smash", vec(0, -40)),
        "blockFxPrefab": item("Effects/block_spark", vec(18, 4)),
        "DashPrefab": item("Effects/dash_trail", vec(-16, 0)),
    }

    counters = []
    for i in range(st["counters"]):
        c = {"name": "Counter strike %d" % (i + 1),
             "counterActiveEndTime": round([0.50, 0.60][i] * speed, 3),
             "needDash": st["counters"] == 2 and i == 0,
             "teleportDirection": DIR["UP"] if (st["counters"] == 2 and i == 0) else DIR["NONE"],
             "MoveType": PT["COUNTER_MOVE"],
             "dashTime": 0.14 if (st["counters"] == 2 and i == 0) else 0,
             "projectile": [], "particleFx": [fx("Effects/counter_flash", 0.05, vec(20, 0), True, [0, 45][i])]}
        if i == st["counters"] - 1 and base in ("kael", "lyra", "varos", "zephyra", "juno"):
            c["projectile"] = [proj("Skills/counter_wave", 0.18, vec(24, 0), True)]
        counters.append(c)

    empty_proj = proj("", 0, vec(0, 0), False)
    # The cut-in band and the gathering glow open every special move.
    opening = [fx("Effects/special_cutin", 0.0, vec(0, 0), True), fx("Effects/special_charge", 0.1, vec(0, 0), True)]
    if special == "Normal":
        kind, shots, hang, delay = SPECIAL_SKILL[asset]
        if hang:
            # Hanging projectiles gather above the fighter during the cut-in and wait to be let go.
            shot = [proj("Skills/special_" + asset, 0.7 + 0.15 * k, vec(10 + 34 * k, 70 + 24 * (k % 2)), True)
                    for k in range(shots)]
        else:
            # Thrown ones leave as the cut-in ends, so they never fly at a frozen opponent.
            at = vec(0, 0) if kind == "self_destruction" else vec(30, 10)
            shot = [proj("Skills/special_" + asset, 1.25 + 0.15 * k, vec(at[0], at[1] + 40 * k), True)
                    for k in range(shots)]
        sk = {"projectile": shot, "prepareFx": opening,
              "chargeEnergyTime": 1.2, "needActiveSkill": hang, "activeTime": 1.5,
              "endTime": round(2.4 + max(delay * shots, 0.15 * shots), 2), "activeDelayTime": delay,
              "kiCost": round(70 * cost)}
    else:
        sk = {"projectile": [], "prepareFx": [], "chargeEnergyTime": 0, "needActiveSkill": False, "activeTime": 0,
              "endTime": 0, "activeDelayTime": 0, "kiCost": 0}
    if special == "Combo":
        cb = {"Teleport": base in ("nyx", "zephyra"), "combo0Time": round(0.6 * speed, 3), "kiCost": round(60 * cost)}
        # The state takes the push wave back when it ends.
        cs = {"projectile": proj("Skills/combo_" + base, 1.2, vec(30, 0), False),
              "prepareFx": opening, "endTime": 2.4}
    else:
        cb = {"Teleport": False, "combo0Time": 0, "kiCost": 0}
        cs = {"projectile": empty_proj, "prepareFx": [], "endTime": 0}

    sup = {"atkSound": SND["ATK_3"], "endAtkTime": round(0.6 * speed, 3)}
    if base in SUPER_SHOT:
        sup["projectile"] = proj(SUPER_SHOT[base], 0.25, vec(30, -10), True)

    can_transform = transform_id != 0
    info = {
        "outlineColor": outline,
        "introData": {"intro_time": st["intro"], "shadow_active_time": st["shadow"]},
        "kiBlastData": {"projectile": proj("Skills/ki_blast", 0.12, vec(28, 6), True),
                        "particleFx": fx("Effects/ki_muzzle", 0.1, vec(26, 6), True),
                        "endTime": round(0.36 * speed, 3), "kiCost": round(6 * cost, 1)},
        "kiBeamData": {"projectile": proj("Skills/ki_beam", 1.4, vec(30, 4), False),
                       "prepareFx": [fx("Effects/beam_gather", 0.1, vec(10, 0), False),
                                     fx("Effects/beam_charge", 0.8, vec(24, 4), False)],
                       "focus": True, "endTime": 3.2, "chargeEnergyTime": 1.4, "kiCost": round(50 * cost)},
        "SpecialSkillType": SPECIAL[special],
        "specialSkillData": sk,
        "SpecialComboBeginData": cb,
        "specialComboSkillData": cs,
        "superAtkData": sup,
        "chargeEnergyData": {"waitTime": 0.3, "powerUpNeedKi": 60, "tranformNeedKi": 80 if can_transform else 0,
                             "tranformWaitTime": 1.2, "tranformEndTime": 2.0 + 0.2 * form,
                             "autoEffect": base not in ("kael", "grax"), "powerupWaitTime": 1.0,
                             "powerupEndTime": 1.6},
        "atkData": atk,
        "counterPrepareStateData": {"counterEndTime": 0.6, "canCounterTime": 0.35,
                                    "needDash": base in ("nyx", "zephyra", "sefi"),
                                    "teleportDirection": DIR["LEFT"] if base in ("nyx", "zephyra", "sefi") else DIR["NONE"],
                                    "dashTime": 0.12 if base in ("nyx", "zephyra", "sefi") else 0},
        "counterStateData": counters,
        "dashStateData": {"ki_cost": 5, "distance": st["dash"][0], "Speed": st["dash"][1]},
        "teleportStateData": {"teleportTime": 0.15, "kiCost": round(8 * cost, 1)},
        "teleportAtkStateData": {"teleportTime": 0.12, "endTime": round(0.55 * speed, 3),
                                 "changeTime": round(0.3 * speed, 3), "kiCost": round(10 * cost, 1)},
        "hitDataList": hits,
        "soundData": sounds,
        "effectData": effects,
    }
    return info


def warrior_rows():
    rows = []
    for fid, name, asset, base, transform_id, level, price, ptype, trial, tint, outline in ROSTER:
        rows.append({"CharName": asset.upper(), "id": fid, "name": name, "avatar": "avatar_" + asset,
                     "config_asset": asset, "transformId": transform_id, "ai_level": level, "unlock_price": price,
                     "price_type": ptype, "Trial": trial, "ignoreOnIOS": False})
    return rows


def lerp(a, b, t):
    return a + (b - a) * t


def power_rows():
    # Rows for every level a fighter has and the level above it (power-up): 3 to 14.
    rows = []
    for level in range(3, 15):
        t = (level - 3) / 11.0
        rows.append({"id": level,
                     "max_hp": int(round(lerp(2600, 9000, t) / 50.0) * 50),
                     "def": int(round(lerp(10, 60, t))),
                     "max_ki": float(round(lerp(100, 200, t))),
                     "speed_x": float(round(lerp(280, 420, t))),
                     "speed_y": float(round(lerp(220, 360, t))),
                     "damage": round(lerp(18, 60, t), 1),  # a round between equals lasts a minute or three
                     "kiHitRecover": round(lerp(2.0, 4.0, t), 2),
                     "KiRecoverSpeed": round(lerp(12, 24, t), 1),
                     "AtkDelay": round(lerp(0.25, 0.15, t), 3),
                     "KiForce": float(round(lerp(300, 520, t)))})
    return rows


AI_RANGES = {  # level 1 -> level 15
    "defend_rate": (10, 75), "counter_atk_rate": (5, 60), "counter_strong_atk_rate": (5, 55),
    "counter_counter_rate": (5, 55), "break_block_rate": (5, 55), "block_counter_rate": (5, 60),
    "melee_rate": (30, 75), "atk_combo_rate": (60, 55), "atk_strong_rate": (10, 30), "counter_tate": (5, 60),
    "stop_atk_rate": (60, 10), "dash_atk_combo_rate": (5, 70), "dash_atk_strong_rate": (5, 60),
    "dash_atk_counter_rate": (0, 40), "normal_skill_rate": (20, 45), "normal_skill_stop_rate": (80, 35),
    "ultimate_skill_rate": (5, 40), "special_skill_rate": (3, 40), "end_combo_with_ultimate_rate": (3, 40),
    "end_combo_with_special_rate": (3, 45), "counter_ultimate_skill_rate": (5, 70),
    "counter_special_skill_rate": (3, 60), "charge_rate": (60, 30), "transorm_rate": (5, 60),
    "powerup_rate": (5, 50),
}


def ai_rows():
    rows = []
    for level in range(1, 16):
        t = (level - 1) / 14.0
        r = {"id": level, "diffcult": (level - 1) // 5, "melee_range": float(round(lerp(70, 95, t))),
             "defend_move_range": float(round(lerp(180, 380, t))), "strong_atk_range": float(round(lerp(220, 320, t)))}
        for k, (a, b) in AI_RANGES.items():
            r[k] = int(round(lerp(a, b, t)))
        r["action_delay"] = round(lerp(1.2, 0.1, t), 2)
        rows.append(r)
    return rows


MAPS = [
    (1, "Sunveil Meadow", "meadow"), (2, "Neon Spire Rooftop", "rooftop"), (3, "Orbital Ring Seven", "orbital"),
    (4, "Cinder Maw", "volcano"), (5, "Redstone Canyon", "canyon"), (6, "Frostveil Temple", "temple"),
]

MODES = [
    (0, "VERSUS", 200, "Pick your fighter, your rival and the stage. Knock the rival out to win Kroni."),
    (1, "TOURNAMENT", 1500, "Eight fighters, three rounds. Win every match to lift the cup; rivals grow stronger "
                            "each round."),
    (2, "CHALLENGES", -1, "Climb the ladder with the fighter each rung gives you. Every rung beaten pays out and "
                          "opens the next."),
    (3, "BOSS BATTLE", -1, "Bosses keep the damage you deal between attempts. Wear them down and claim the "
                           "bounty."),
    (4, "TRAINING", 0, "Practise freely. Nobody loses health and the rival only moves when you tell it to."),
]

CHALLENGES = [  # name, player, enemy, map
    ("First Steps", 11000000, 16000000, 1), ("Green Spark", 12000000, 14000000, 1),
    ("Stone Wall", 14000000, 13000000, 5), ("Ironjaw's Grin", 11000000, 15000000, 2),
    ("Embers Rising", 13000000, 17000000, 4), ("Night Shift", 16000000, 18000000, 2),
    ("Live Wire", 15000000, 19000000, 3), ("Radiance", 17000000, 12100000, 1),
    ("Ascension", 18000000, 11100000, 6), ("The Hollow", 11100000, 20000000, 3),
    ("Dawn Duel", 12100000, 21000000, 5), ("Titan Fall", 19000000, 15100000, 4),
    ("War Drums", 11100000, 22000000, 5), ("Null Point", 21000000, 32000000, 3),
    ("Zenith", 22000000, 11200000, 6),
]

BOSSES = [  # fighter, map, hp, difficulty, reward
    (15100000, 4, 24000, 8, 2000), (20000000, 3, 32000, 9, 3000), (22000000, 5, 42000, 11, 4500),
    (11200000, 6, 52000, 12, 6500), (32000000, 2, 64000, 14, 9000), (22100000, 4, 80000, 15, 12000),
]

PUSH = [  # linear decay for attack moves (speed -= friction x dt); proportional for hits (speed -= friction x speed x dt)
    ("none", "NONE", 0, 0, 0),
    ("combo lunge", "NORMAL_ATTACK", 260, 1300, 0.2),
    ("strong opener rush", "SUPER_BEGIN_ATTACK", 900, 3, 0.45),
    ("strong attack step", "SUPER_ATTACK", 420, 1400, 0.3),
    ("counter lunge", "COUNTER_MOVE", 520, 1700, 0.3),
    ("knock-back", "NORMAL_HIT", 180, 6, 0.3),
    ("hard knock-back", "HARD_HIT", 700, 3, 0.6),
    ("flinch", "WEAK_HIT", 90, 8, 0.2),
    ("short step", "WEAK_ATTACK", 140, 900, 0.15),
    ("medium knock-back", "MEDIUM_HIT", 360, 5, 0.4),
    ("heavy step", "SLOW_MOVE", 120, 200, 0.6),
    ("far hit", "FAR_HIT", 1100, 2.5, 0.8),
]


def table(records):
    return {"primaryKeyName": "id", "records": records}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("DataTable/ConfigWarrior.json", table(warrior_rows()))
    write("DataTable/ConfigWarriorPower.json", table(power_rows()))
    write("DataTable/ConfigAI.json", table(ai_rows()))
    write("DataTable/ConfigBattleMap.json", table([
        {"id": i, "name": n, "image": "map_" + k, "prefab": "stage_" + k} for i, n, k in MAPS]))
    write("DataTable/ConfigGameMode.json", table([
        {"id": i, "name": n, "reward": r, "trainer_img": "", "rule": rule} for i, n, r, rule in MODES]))
    write("DataTable/ConfigChallenges.json", table([
        {"id": i, "name": n, "player_id": p, "enemy_id": e, "map_id": m, "difficult": i + 1,
         "reward": 300 + 200 * i} for i, (n, p, e, m) in enumerate(CHALLENGES)]))
    levels = {r[0]: r[5] for r in ROSTER}
    write("DataTable/ConfigBoss.json", table([
        {"id": i, "reward": rw, "boss_id": b, "map_id": m, "power_id": levels[b], "hp": hp, "difficult": d}
        for i, (b, m, hp, d, rw) in enumerate(BOSSES)]))
    write("DataTable/ConfigPush.json", {"primaryKeyName": "pushType", "records": [
        {"name": n, "pushType": PT[p], "speed": float(s), "friction": float(f), "pushTime": float(t)}
        for n, p, s, f, t in PUSH]})
    for row in ROSTER:
        write("CharacterInfo/%s.json" % row[2], character(row))


if __name__ == "__main__":
    main()
