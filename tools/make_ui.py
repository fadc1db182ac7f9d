#!/usr/bin/env python3
"""Writes the menu look and every UI template from one place.

The look (one kit for every screen): dark translucent navy panels with a thin #FFF600 edge, slanted title
banners like the battle's banners, yellow primary buttons, dark secondary buttons, round icon buttons, the
Kroni chip, mode cards, and two backdrops. Art goes to assets/sprites/ui/menu/, templates to assets/UI/.
Run `python3 tools/make_ui.py` from the repository root and commit the output.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ART = "sprites/ui/menu/"
ACCENT = "#FFF600"
HEAD = "fonts/BebasNeue-Regular.otf"
BODY = "fonts/RobotoCondensed-Regular.ttf"
BOLD = "fonts/RobotoCondensed-Bold.ttf"
VIEW_ORDER = 20     # views draw above the backdrop (5), below dialogs (100)
DIALOG_ORDER = 100

# ----------------------------------------------------------------------------------------------------------
# Art
# ----------------------------------------------------------------------------------------------------------
SVG = {}

SVG["panel.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="120" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#1a2142" stop-opacity="0.94"/><stop offset="1" stop-color="#0a0d1c" stop-opacity="0.94"/>
  </linearGradient></defs>
  <path d="M22 3 H117 V98 L98 117 H3 V22 Z" fill="url(#g)"/>
  <path d="M22 3 H117 V98 L98 117 H3 V22 Z" fill="none" stroke="#fff600" stroke-opacity="0.7" stroke-width="3"/>
  <path d="M26 10 H110" stroke="#5fd3ff" stroke-opacity="0.35" stroke-width="2"/>
</svg>"""

SVG["panel_soft.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">
  <rect x="2" y="2" width="76" height="76" rx="14" fill="#0a0d1c" fill-opacity="0.72"/>
  <rect x="2" y="2" width="76" height="76" rx="14" fill="none" stroke="#8fa6ff" stroke-opacity="0.28" stroke-width="2"/>
</svg>"""

SVG["btn_primary.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="160" height="100" viewBox="0 0 160 100">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="100" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fffb9a"/><stop offset="0.45" stop-color="#fff600"/><stop offset="1" stop-color="#ff9d00"/>
  </linearGradient></defs>
  <path d="M18 2 H158 L142 98 H2 Z" fill="#7a3d00"/>
  <path d="M18 2 H158 L143 92 H3 Z" fill="url(#g)"/>
  <path d="M20 8 H150 L148 20 H18 Z" fill="#ffffff" fill-opacity="0.45"/>
</svg>"""

SVG["btn_secondary.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="160" height="100" viewBox="0 0 160 100">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="100" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#2a3566"/><stop offset="1" stop-color="#111633"/>
  </linearGradient></defs>
  <path d="M18 2 H158 L142 98 H2 Z" fill="url(#g)" fill-opacity="0.95"/>
  <path d="M18 2 H158 L142 98 H2 Z" fill="none" stroke="#fff600" stroke-opacity="0.8" stroke-width="3"/>
  <path d="M22 9 H150" stroke="#5fd3ff" stroke-opacity="0.4" stroke-width="2"/>
</svg>"""

SVG["btn_round.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <defs><radialGradient id="g" cx="60" cy="40" r="70" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#34418a"/><stop offset="1" stop-color="#0d1126"/>
  </radialGradient></defs>
  <circle cx="60" cy="60" r="56" fill="url(#g)"/>
  <circle cx="60" cy="60" r="55" fill="none" stroke="#fff600" stroke-width="4"/>
</svg>"""

SVG["icon_back.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M40 8 L14 32 L40 56" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>
</svg>"""

def gear():
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = 30 if i % 2 == 0 else 23
        for da in (-0.16, 0.16):
            pts.append("%.1f,%.1f" % (32 + r * math.cos(a + da), 32 + r * math.sin(a + da)))
    return ("""<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <polygon points="%s" fill="#ffffff"/><circle cx="32" cy="32" r="10" fill="#141a38"/>
</svg>""" % " ".join(pts))
SVG["icon_settings.svg"] = gear()

SVG["icon_close.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M14 14 L50 50 M50 14 L14 50" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>
</svg>"""

SVG["icon_shop.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M4 10 H14 L22 42 H52 L58 18 H18" fill="none" stroke="#ffffff" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>
  <circle cx="26" cy="53" r="5" fill="#ffffff"/><circle cx="48" cy="53" r="5" fill="#ffffff"/>
</svg>"""

def wheel(size, segments=8, labels=False):
    cols = ["#ff5a3c", "#2b4c9b", "#fff600", "#1f9e6e", "#ff9d00", "#6a3fc8", "#5fd3ff", "#d8345f"]
    c = size / 2
    r = size / 2 - 10
    parts = []
    for i in range(segments):
        a0 = 2 * math.pi * i / segments - math.pi / 2
        a1 = 2 * math.pi * (i + 1) / segments - math.pi / 2
        parts.append('<path d="M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" fill="%s"/>' % (
            c, c, c + r * math.cos(a0), c + r * math.sin(a0), r, r, c + r * math.cos(a1), c + r * math.sin(a1),
            cols[i % len(cols)]))
    for i in range(segments):
        a = 2 * math.pi * (i + 0.5) / segments - math.pi / 2
        parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" fill-opacity="0.85"/>' % (
            c + r * 0.68 * math.cos(a), c + r * 0.68 * math.sin(a), size * 0.035))
    return ("""<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">
  <circle cx="%d" cy="%d" r="%d" fill="#0b0e1a"/>%s
  <circle cx="%d" cy="%d" r="%d" fill="none" stroke="#fff600" stroke-width="8"/>
  <circle cx="%d" cy="%d" r="%d" fill="#141a38" stroke="#fff600" stroke-width="5"/>
</svg>""" % (size, size, size, size, c, c, c - 2, "".join(parts), c, c, r, c, c, size * 0.1))
SVG["icon_wheel.svg"] = wheel(64)



# The lucky wheel: eight slices (slice 0 from the top, clockwise), pegs on the rim between slices, a hub.
# The amounts are drawn by the game over the turning disc, so the art has none.
WHEEL_COLOURS = ["#e2453c", "#2b4c9b", "#f2a516", "#1f9e6e", "#d8345f", "#6a3fc8", "#1a8fc9", "#ee6a1f"]

def prize_wheel(size=640, segments=8):
    c = size / 2.0
    r = c - 34
    parts = []
    for i in range(segments):
        a0 = 2 * math.pi * i / segments - math.pi / 2
        a1 = 2 * math.pi * (i + 1) / segments - math.pi / 2
        col = WHEEL_COLOURS[i % len(WHEEL_COLOURS)]
        parts.append('<path d="M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" fill="%s"/>' % (
            c, c, c + r * math.cos(a0), c + r * math.sin(a0), r, r, c + r * math.cos(a1), c + r * math.sin(a1), col))
        # A lighter inner band gives each slice some depth.
        ri = r * 0.56
        parts.append('<path d="M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" fill="#ffffff" fill-opacity="0.10"/>' % (
            c, c, c + ri * math.cos(a0), c + ri * math.sin(a0), ri, ri, c + ri * math.cos(a1), c + ri * math.sin(a1)))
    for i in range(segments):
        a = 2 * math.pi * i / segments - math.pi / 2
        parts.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="#fff3c4" stroke-opacity="0.9" stroke-width="4"/>' % (
            c, c, c + r * math.cos(a), c + r * math.sin(a)))
    pegs = "".join('<circle cx="%.1f" cy="%.1f" r="9" fill="#fff600" stroke="#7a3d00" stroke-width="3"/>' % (
        c + (r + 16) * math.cos(2 * math.pi * i / segments - math.pi / 2),
        c + (r + 16) * math.sin(2 * math.pi * i / segments - math.pi / 2)) for i in range(segments))
    lights = "".join('<circle cx="%.1f" cy="%.1f" r="4" fill="#ffffff" fill-opacity="0.85"/>' % (
        c + (r + 16) * math.cos(2 * math.pi * (i + 0.5) / segments - math.pi / 2),
        c + (r + 16) * math.sin(2 * math.pi * (i + 0.5) / segments - math.pi / 2)) for i in range(segments))
    body = "".join(parts)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <defs><radialGradient id="shade" cx="{c}" cy="{c}" r="{r}" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#000000" stop-opacity="0"/><stop offset="0.8" stop-color="#000000" stop-opacity="0.05"/>
    <stop offset="1" stop-color="#000000" stop-opacity="0.35"/></radialGradient>
  <radialGradient id="hub" cx="{c - 20}" cy="{c - 20}" r="60" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fffbb0"/><stop offset="0.6" stop-color="#fff600"/><stop offset="1" stop-color="#e08a00"/></radialGradient></defs>
  <circle cx="{c}" cy="{c}" r="{c - 1}" fill="#0b0e1a"/>
  <circle cx="{c}" cy="{c}" r="{r + 30}" fill="#1a2142" stroke="#fff600" stroke-width="6"/>{body}
  <circle cx="{c}" cy="{c}" r="{r}" fill="url(#shade)"/>{pegs}{lights}
  <circle cx="{c}" cy="{c}" r="62" fill="#8a4b00"/>
  <circle cx="{c}" cy="{c - 3}" r="56" fill="url(#hub)" stroke="#7a3d00" stroke-width="4"/>
  <path d="M{c - 12} {c - 27} V{c + 21} M{c - 12} {c - 3} L{c + 14} {c - 27} M{c - 8} {c - 4} L{c + 16} {c + 21}" stroke="#8a4b00" stroke-width="10" stroke-linecap="round" fill="none"/>
</svg>"""
SVG["prize_wheel.svg"] = prize_wheel()

SVG["wheel_pointer.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="90" height="120" viewBox="0 0 90 120">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="120" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fffbb0"/><stop offset="0.5" stop-color="#fff600"/><stop offset="1" stop-color="#ff9d00"/></linearGradient></defs>
  <path d="M45 116 L10 44 A38 38 0 1 1 80 44 Z" fill="#7a3d00"/>
  <path d="M45 108 L14 42 A34 34 0 1 1 76 42 Z" fill="url(#g)"/>
  <circle cx="45" cy="34" r="12" fill="#e2453c" stroke="#7a3d00" stroke-width="4"/>
</svg>"""

SVG["wheel_glow.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <defs><radialGradient id="g" cx="100" cy="100" r="100" gradientUnits="userSpaceOnUse">
    <stop offset="0.55" stop-color="#ffb84a" stop-opacity="0.55"/><stop offset="0.8" stop-color="#ff6a3c" stop-opacity="0.18"/>
    <stop offset="1" stop-color="#ff6a3c" stop-opacity="0"/></radialGradient></defs>
  <circle cx="100" cy="100" r="100" fill="url(#g)"/>
</svg>"""

SVG["icon_video.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <rect x="4" y="14" width="40" height="36" rx="7" fill="#ffffff"/><path d="M46 27 L60 18 V46 L46 37 Z" fill="#ffffff"/>
  <path d="M18 23 L32 32 L18 41 Z" fill="#141a38"/>
</svg>"""

SVG["icon_gift.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <rect x="8" y="26" width="48" height="32" rx="4" fill="#ffffff"/><rect x="4" y="18" width="56" height="12" rx="3" fill="#ffffff"/>
  <rect x="28" y="18" width="8" height="40" fill="#141a38"/>
  <path d="M32 18 Q20 4 14 10 Q10 18 32 18 Q54 18 50 10 Q44 4 32 18 Z" fill="none" stroke="#ffffff" stroke-width="5"/>
</svg>"""

SVG["icon_free.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <g fill="#ffffff" stroke="#141a38" stroke-width="3">
    <ellipse cx="24" cy="52" rx="18" ry="7"/><ellipse cx="24" cy="44" rx="18" ry="7"/><ellipse cx="24" cy="36" rx="18" ry="7"/>
  </g>
  <path d="M48 8 V32 M36 20 H60" stroke="#fff600" stroke-width="8" stroke-linecap="round"/>
</svg>"""

SVG["badge.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <circle cx="24" cy="24" r="21" fill="#e2453c" stroke="#ffffff" stroke-width="4"/>
  <path d="M24 12 V28" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/><circle cx="24" cy="36" r="3.5" fill="#ffffff"/>
</svg>"""

# The login calendar: an empty socket per day and the glowing ball that fills it once collected.
SVG["login_socket.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="40" fill="#05070f" fill-opacity="0.8" stroke="#8fa6ff" stroke-opacity="0.5" stroke-width="4" stroke-dasharray="10 7"/>
</svg>"""
SVG["login_ball.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <defs><radialGradient id="g" cx="40" cy="36" r="52" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fff7c2"/><stop offset="0.45" stop-color="#ffb020"/><stop offset="1" stop-color="#d2520a"/></radialGradient>
  <radialGradient id="h" cx="50" cy="50" r="50" gradientUnits="userSpaceOnUse">
    <stop offset="0.7" stop-color="#ffb84a" stop-opacity="0.6"/><stop offset="1" stop-color="#ffb84a" stop-opacity="0"/></radialGradient></defs>
  <circle cx="50" cy="50" r="50" fill="url(#h)"/>
  <circle cx="50" cy="50" r="38" fill="url(#g)" stroke="#7a3d00" stroke-width="3"/>
  <path d="M50 30 L55 44 L70 44 L58 53 L62 68 L50 59 L38 68 L42 53 L30 44 L45 44 Z" fill="#e2453c"/>
  <ellipse cx="38" cy="32" rx="10" ry="6" fill="#ffffff" fill-opacity="0.6"/>
</svg>"""
SVG["login_cell.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="150" viewBox="0 0 120 150">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="150" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#26306a"/><stop offset="1" stop-color="#0e1230"/></linearGradient></defs>
  <rect x="3" y="3" width="114" height="144" rx="14" fill="url(#g)" stroke="#8fa6ff" stroke-opacity="0.5" stroke-width="3"/>
  <rect x="3" y="3" width="114" height="34" rx="14" fill="#fff600" fill-opacity="0.16"/>
</svg>"""

SVG["coin_stack.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="240" height="200" viewBox="0 0 240 200">
  <defs><radialGradient id="c" cx="100" cy="60" r="140" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fffbb0"/><stop offset="0.6" stop-color="#fff600"/><stop offset="1" stop-color="#e08a00"/></radialGradient></defs>
  <g fill="url(#c)" stroke="#8a4b00" stroke-width="4">
    <ellipse cx="80" cy="170" rx="56" ry="18"/><ellipse cx="80" cy="152" rx="56" ry="18"/><ellipse cx="80" cy="134" rx="56" ry="18"/>
    <ellipse cx="160" cy="172" rx="56" ry="18"/><ellipse cx="160" cy="154" rx="56" ry="18"/>
    <ellipse cx="160" cy="136" rx="56" ry="18"/><ellipse cx="160" cy="118" rx="56" ry="18"/><ellipse cx="160" cy="100" rx="56" ry="18"/>
  </g>
  <circle cx="108" cy="56" r="46" fill="#8a4b00"/><circle cx="108" cy="52" r="42" fill="url(#c)"/>
  <path d="M96 30 V74 M96 52 L118 30 M99 51 L121 74" stroke="#8a4b00" stroke-width="9" stroke-linecap="round" fill="none"/>
</svg>"""

SVG["kroni.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <defs><radialGradient id="g" cx="26" cy="22" r="40" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fffbb0"/><stop offset="0.6" stop-color="#fff600"/><stop offset="1" stop-color="#e08a00"/>
  </radialGradient></defs>
  <circle cx="32" cy="32" r="29" fill="#8a4b00"/><circle cx="32" cy="30" r="27" fill="url(#g)"/>
  <path d="M24 16 V44 M24 30 L38 16 M26 29 L40 44" stroke="#8a4b00" stroke-width="6" stroke-linecap="round" fill="none"/>
</svg>"""

SVG["chip.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 120 80">
  <rect x="2" y="6" width="116" height="68" rx="34" fill="#060814" fill-opacity="0.85"/>
  <rect x="2" y="6" width="116" height="68" rx="34" fill="none" stroke="#fff600" stroke-opacity="0.65" stroke-width="3"/>
</svg>"""

SVG["card.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120" viewBox="0 0 200 120">
  <defs><linearGradient id="g" x1="0" y1="0" x2="200" y2="0" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#26306a" stop-opacity="0.96"/><stop offset="1" stop-color="#0e1230" stop-opacity="0.96"/>
  </linearGradient></defs>
  <path d="M14 2 H198 V104 L184 118 H2 V16 Z" fill="url(#g)"/>
  <path d="M14 2 H198 V104 L184 118 H2 V16 Z" fill="none" stroke="#8fa6ff" stroke-opacity="0.45" stroke-width="2"/>
  <path d="M2 16 L14 2 H40 L2 40 Z" fill="#fff600" fill-opacity="0.85"/>
</svg>"""

SVG["card_active.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120" viewBox="0 0 200 120">
  <path d="M14 2 H198 V104 L184 118 H2 V16 Z" fill="#fff600" fill-opacity="0.12"/>
  <path d="M14 2 H198 V104 L184 118 H2 V16 Z" fill="none" stroke="#fff600" stroke-width="5"/>
  <path d="M188 40 L198 60 L188 80 Z" fill="#fff600"/>
</svg>"""

SVG["title.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="700" height="120" viewBox="0 0 700 120">
  <defs><linearGradient id="b" x1="0" y1="0" x2="700" y2="0" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#0b0e1a" stop-opacity="0.95"/><stop offset="0.85" stop-color="#0b0e1a" stop-opacity="0.85"/>
    <stop offset="1" stop-color="#0b0e1a" stop-opacity="0"/></linearGradient>
  <linearGradient id="e" x1="0" y1="0" x2="700" y2="0" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fff600"/><stop offset="0.8" stop-color="#fff600"/><stop offset="1" stop-color="#fff600" stop-opacity="0"/></linearGradient></defs>
  <path d="M0 10 H700 L680 110 H0 Z" fill="url(#b)"/>
  <path d="M0 100 H682 L680 110 H0 Z" fill="url(#e)"/>
  <path d="M0 10 H24 L10 110 H0 Z" fill="#fff600"/>
</svg>"""

SVG["topbar.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="400" height="140" viewBox="0 0 400 140">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="140" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#05070f" stop-opacity="0.9"/><stop offset="1" stop-color="#05070f" stop-opacity="0"/></linearGradient></defs>
  <rect width="400" height="140" fill="url(#g)"/>
</svg>"""

SVG["divider.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="400" height="8" viewBox="0 0 400 8">
  <defs><linearGradient id="e" x1="0" y1="0" x2="400" y2="0" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fff600" stop-opacity="0"/><stop offset="0.5" stop-color="#fff600"/><stop offset="1" stop-color="#fff600" stop-opacity="0"/></linearGradient></defs>
  <rect y="2" width="400" height="4" fill="url(#e)"/>
</svg>"""

SVG["focus_ring.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <rect x="4" y="4" width="112" height="112" rx="20" fill="none" stroke="#5fd3ff" stroke-width="8"/>
  <rect x="11" y="11" width="98" height="98" rx="14" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3"/>
</svg>"""

SVG["tile.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="2" y="2" width="96" height="96" rx="12" fill="#141a38"/>
  <rect x="2" y="2" width="96" height="96" rx="12" fill="none" stroke="#8fa6ff" stroke-opacity="0.6" stroke-width="3"/>
</svg>"""

SVG["tile_active.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="4" y="4" width="92" height="92" rx="14" fill="#fff600" fill-opacity="0.12" stroke="#fff600" stroke-width="7"/>
  <path d="M4 30 V18 Q4 4 18 4 H30" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>
</svg>"""

SVG["lock.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="M20 28 V20 Q20 8 32 8 Q44 8 44 20 V28" fill="none" stroke="#ffffff" stroke-width="6"/>
  <rect x="12" y="28" width="40" height="30" rx="6" fill="#ffffff"/><circle cx="32" cy="42" r="5" fill="#141a38"/>
</svg>"""

SVG["vs.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="160" viewBox="0 0 200 160">
  <path d="M100 4 L190 80 L100 156 L10 80 Z" fill="#d8345f" stroke="#fff600" stroke-width="6"/>
</svg>"""

SVG["marker_p1.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="3" y="3" width="94" height="94" rx="13" fill="#fff600" fill-opacity="0.10"/>
  <rect x="3" y="3" width="94" height="94" rx="13" fill="none" stroke="#fff600" stroke-width="6"/>
</svg>"""

SVG["marker_p2.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="3" y="3" width="94" height="94" rx="13" fill="#ff3b5c" fill-opacity="0.12"/>
  <rect x="3" y="3" width="94" height="94" rx="13" fill="none" stroke="#ff3b5c" stroke-width="6"/>
</svg>"""

SVG["tag_p1.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="80" height="44" viewBox="0 0 80 44">
  <path d="M0 0 H80 L66 44 H0 Z" fill="#fff600"/>
</svg>"""

SVG["tag_p2.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="80" height="44" viewBox="0 0 80 44">
  <path d="M14 0 H80 V44 H0 Z" fill="#ff3b5c"/>
</svg>"""

SVG["badge_trial.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="44" viewBox="0 0 120 44">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="44" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#5fd3ff"/><stop offset="1" stop-color="#2a6cff"/>
  </linearGradient></defs>
  <rect x="1" y="1" width="118" height="42" rx="21" fill="url(#g)" stroke="#ffffff" stroke-width="2"/>
</svg>"""

SVG["bar_back.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="30" viewBox="0 0 200 30">
  <rect x="1" y="1" width="198" height="28" rx="6" fill="#05070f" stroke="#8fa6ff" stroke-opacity="0.5" stroke-width="2"/>
</svg>"""
SVG["bar_fill.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="200" height="30" viewBox="0 0 200 30">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="30" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ff8a6a"/><stop offset="1" stop-color="#c8202a"/></linearGradient></defs>
  <rect x="3" y="3" width="194" height="24" rx="5" fill="url(#g)"/>
</svg>"""

def backdrop(sky_top, sky_mid, ground, accent, pillars):
    rays = "".join('<path d="M960 760 L%d -40 L%d -40 Z" fill="%s" fill-opacity="0.06"/>' % (x, x + 90, accent)
                   for x in range(-400, 2400, 260))
    hills = ('<path d="M0 780 Q240 640 480 720 T960 700 T1440 690 T1920 720 V1080 H0 Z" fill="%s" fill-opacity="0.55"/>'
             '<path d="M0 860 Q320 760 640 830 T1280 800 T1920 840 V1080 H0 Z" fill="%s"/>' % (sky_mid, ground))
    cols = ""
    if pillars:
        for i, x in enumerate(range(120, 1920, 300)):
            h = 300 + (i % 3) * 60
            cols += ('<rect x="%d" y="%d" width="70" height="%d" fill="#05070f" fill-opacity="0.75"/>'
                     '<rect x="%d" y="%d" width="110" height="26" fill="#05070f" fill-opacity="0.8"/>'
                     '<path d="M%d %d L%d %d L%d %d Z" fill="%s" fill-opacity="0.9"/>' % (
                         x, 900 - h, h, x - 20, 900 - h - 20, x + 35, 900 - h - 20, x + 35, 900 - h - 110,
                         x + 95, 900 - h - 90, accent))
    stars = "".join('<circle cx="%d" cy="%d" r="%.1f" fill="#ffffff" fill-opacity="%.2f"/>' % (
        (i * 397) % 1920, (i * 173) % 560, 1 + (i % 3) * 0.8, 0.25 + (i % 5) * 0.12) for i in range(70))
    return """<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1080" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="%s"/><stop offset="0.62" stop-color="%s"/><stop offset="1" stop-color="#05070f"/>
    </linearGradient>
    <radialGradient id="sun" cx="960" cy="720" r="620" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="%s" stop-opacity="0.75"/><stop offset="0.35" stop-color="%s" stop-opacity="0.25"/>
      <stop offset="1" stop-color="%s" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="vig" cx="960" cy="540" r="1150" gradientUnits="userSpaceOnUse">
      <stop offset="0.55" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.7"/>
    </radialGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#sky)"/>%s
  <rect width="1920" height="1080" fill="url(#sun)"/>%s%s%s
  <path d="M0 930 H1920" stroke="%s" stroke-opacity="0.35" stroke-width="3"/>
  <rect width="1920" height="1080" fill="url(#vig)"/>
</svg>""" % (sky_top, sky_mid, accent, accent, accent, stars, rays, hills, cols, accent)

SVG["backdrop_main.svg"] = backdrop("#0a0f2e", "#3a2a6e", "#0b0d1c", "#ffb84a", False)
SVG["backdrop_arena.svg"] = backdrop("#1a0710", "#6a1e2a", "#120609", "#ff6a3c", True)

# ----------------------------------------------------------------------------------------------------------
# Template kit
# ----------------------------------------------------------------------------------------------------------
def rect(anchor=None, pos=(0, 0), size=(100, 100), pivot=None, fill=False, amin=None, amax=None, clip=False):
    f = {}
    if fill:
        f["fill"] = True
        if size != (100, 100):
            f["sizeDelta"] = list(size)
    else:
        if anchor is not None:
            f["anchor"] = list(anchor)
        if amin is not None:
            f["anchorMin"] = list(amin)
            f["anchorMax"] = list(amax)
        if pivot is not None:
            f["pivot"] = list(pivot)
        f["anchoredPosition"] = list(pos)
        f["sizeDelta"] = list(size)
    if clip:
        f["clipChildren"] = True
    return {"type": "UIRect", "fields": f}

def image(sprite="", color=None, sliced=0, raycast=False, aspect=None, **extra):
    f = {"sprite": sprite, "raycastTarget": raycast}
    if color:
        f["color"] = color
    if sliced:
        f["type"] = "SLICED"
        f["border"] = sliced
    if aspect:
        f["preserveAspect"] = True
        f["spriteAspect"] = aspect
    f.update(extra)
    return {"type": "Image", "fields": f}

def text(s, size=40, font=BODY, color="#FFFFFF", align="CENTER", valign="MIDDLE", outline=0, wrap=False,
         rich=False, best=False):
    f = {"text": s, "fontSize": size, "font": font, "color": color, "align": align, "valign": valign,
         "wordWrap": wrap, "richText": rich, "raycastTarget": False}
    if outline:
        f["outline"] = outline
    if best:
        f["bestFit"] = True
        f["bestFitMinSize"] = 18
    return {"type": "Text", "fields": f}

def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n

def button(name, label, handler, anchor=(0.5, 0.5), pos=(0, 0), size=(420, 130), style="primary", arg=None,
           font_size=None, icon=None, pivot=None, sub=None):
    """A button: the plate takes the taps and the press look; the label sits on a child."""
    sprite = {"primary": "btn_primary.svg", "secondary": "btn_secondary.svg", "round": "btn_round.svg",
              "card": "card.svg"}[style]
    comps = [rect(anchor, pos, size, pivot), image(ART + sprite, raycast=True, sliced=0 if style == "round" else 0),
             {"type": "Button", "fields": {"pressedScale": 0.94, "pressedColor": "#C8C8C8",
                                           "disabledColor": "#7A7A7A99"}}]
    h = {"handler": handler}
    if arg is not None:
        h["arg"] = arg
    comps.append({"type": "UIHandler", "fields": h})
    children = []
    dark = style == "primary"
    if icon:
        isz = size[1] * (0.46 if style == "round" else 0.5)
        ix = 0 if not label else -size[0] / 2 + size[1] * 0.55
        children.append(node("icon", [rect((0.5, 0.5), (ix, 0), (isz, isz)),
                                      image(ART + icon, color="#141A38" if dark else None, aspect=1.0)]))
    if label:
        lx = 0 if not icon else size[1] * 0.25
        fs = font_size or min(size[1] * 0.5, 64)
        if sub:
            children.append(node("label", [rect((0.5, 0.5), (lx, size[1] * 0.14), (size[0] - 60, size[1] * 0.5)),
                                           text(label, fs, HEAD, "#141A38" if dark else ACCENT, best=True)]))
            children.append(node("sub", [rect((0.5, 0.5), (lx, -size[1] * 0.24), (size[0] - 60, size[1] * 0.3)),
                                         text(sub, 26, BODY, "#3A2A00" if dark else "#C9D3FF", best=True)]))
        else:
            children.append(node("label", [rect((0.5, 0.5), (lx, 0), (size[0] - 50, size[1] - 16)),
                                           text(label, fs, HEAD, "#141A38" if dark else ACCENT, best=True)]))
    return node(name, comps, children)

def round_button(name, handler, icon, anchor, pos, size=120, pivot=None):
    return button(name, "", handler, anchor, pos, (size, size), "round", icon=icon, pivot=pivot)

def panel(name, anchor, pos, size, children=None, soft=False, pivot=None):
    sprite = ART + ("panel_soft.svg" if soft else "panel.svg")
    return node(name, [rect(anchor, pos, size, pivot), image(sprite, sliced=30 if not soft else 20)], children)

def label(name, s, anchor, pos, size, fs=40, font=BODY, color="#FFFFFF", align="CENTER", wrap=False,
          outline=0, pivot=None, rich=False, valign="MIDDLE", best=False):
    return node(name, [rect(anchor, pos, size, pivot), text(s, fs, font, color, align, valign, outline, wrap, rich, best)])

def pic(name, sprite, anchor, pos, size, color=None, aspect=None, pivot=None, active=True, **extra):
    return node(name, [rect(anchor, pos, size, pivot), image(sprite, color=color, aspect=aspect, **extra)],
                active=active)

def title_banner(s, sub=None):
    kids = [label("text", s, (0, 0.5), (60, 4), (620, 100), 84, HEAD, "#FFFFFF", "LEFT", outline=3, pivot=(0, 0.5))]
    return node("Title", [rect((0, 1), (150, -26), (700, 120), pivot=(0, 1)), image(ART + "title.svg")], kids)

def kroni_chip(ref_name="LBL_MONEY", anchor=(1, 1), pos=(-310, -40), pivot=(1, 1)):
    return node("KroniChip", [rect(anchor, pos, (330, 96), pivot), image(ART + "chip.svg", sliced=34)], [
        pic("coin", ART + "kroni.svg", (0, 0.5), (14, 0), (76, 76), pivot=(0, 0.5), aspect=1.0),
        label(ref_name, "0", (0, 0.5), (100, 0), (210, 80), 54, HEAD, ACCENT, "RIGHT", pivot=(0, 0.5)),
    ])

def top_bar(title=None, back=True, chip=True, shop=True, settings=True, back_handler="OnBack"):
    kids = [node("TopShade", [rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 180)),
                               image(ART + "topbar.svg")])]
    if back:
        kids.append(round_button("BTN_BACK", back_handler, "icon_back.svg", (0, 1), (24, -26), pivot=(0, 1)))
    if title:
        kids.append(title_banner(title))
    x = -24
    if settings:
        kids.append(round_button("BTN_SETTING", "OnSetting", "icon_settings.svg", (1, 1), (x, -26), pivot=(1, 1)))
        x -= 140
    if shop:
        kids.append(round_button("BTN_SHOP", "OnShop", "icon_shop.svg", (1, 1), (x, -26), pivot=(1, 1)))
        x -= 140
    if chip:
        kids.append(kroni_chip(pos=(x, -38)))
    return kids

def view(name, cls, view_id, fields, children, order=VIEW_ORDER):
    f = {"viewID": view_id}
    f.update(fields)
    # Every page keeps its whole 1920x1080 layout on screen, at 4:3 and 20:9 as at 16:9 (the blend of the
    # two ratios crops the sides at 4:3 and the top and bottom at 20:9).
    canvas = {"type": "Canvas", "fields": {"sortingOrder": order, "scaleMode": "EXPAND"}}
    return {"name": name, "components": [rect(fill=True), canvas, {"type": cls, "fields": f}], "children": children}

def dialog(name, cls, dialog_id, fields, children):
    f = {"dialogID": dialog_id}
    f.update(fields)
    shade = node("Shade", [rect(fill=True), {"type": "BlurPanel", "fields": {"color": "#05070FA6", "strength": 0.7}}])
    return {"name": name, "components": [rect(fill=True), {"type": "Canvas", "fields": {"sortingOrder": DIALOG_ORDER}},
                                         {"type": cls, "fields": f}], "children": [shade] + children}

def ref(path):
    return {"ref": path}

# ----------------------------------------------------------------------------------------------------------
# Menu views
# ----------------------------------------------------------------------------------------------------------
FIGHTERS = ["avatar_kael", "avatar_mira", "avatar_orrin", "avatar_talia", "avatar_brakk", "avatar_sefi",
            "avatar_dorn", "avatar_nyx", "avatar_juno", "avatar_varos", "avatar_lyra", "avatar_grax",
            "avatar_zephyra", "avatar_kael_ascended", "avatar_mira_radiant", "avatar_brakk_titan"]
LOCKED = {"avatar_juno", "avatar_varos", "avatar_lyra", "avatar_grax", "avatar_zephyra", "avatar_kael_ascended",
          "avatar_mira_radiant", "avatar_brakk_titan"}

def avatar(name, spr, anchor, pos, size, pivot=None, locked=False):
    kids = [pic("IMG_AVATAR", "sprites/avatars/%s.svg" % spr, (0.5, 0.5), (0, 0), (size - 14, size - 14), aspect=1.0)]
    if locked:
        kids.append(pic("OBJ_LOCK_SHADE", "", (0.5, 0.5), (0, 0), (size - 14, size - 14), color="#05070FA0"))
        kids.append(pic("OBJ_LOCK", ART + "lock.svg", (0.5, 0.5), (0, 0), (size * 0.4, size * 0.4), aspect=1.0))
    return node(name, [rect(anchor, pos, (size, size), pivot), image(ART + "tile.svg", sliced=16)], kids)

def fighter_grid(anchor, pos, cols, rows, tile, gap=14, names=FIGHTERS, pivot=(0.5, 0.5)):
    w = cols * tile + (cols - 1) * gap + 48
    h = rows * tile + (rows - 1) * gap + 48
    kids = []
    for i in range(min(cols * rows, len(names))):
        c, r = i % cols, i // cols
        x = 24 + c * (tile + gap)
        y = -24 - r * (tile + gap)
        kids.append(avatar("Tile%d" % i, names[i], (0, 1), (x, y), tile, pivot=(0, 1), locked=names[i] in LOCKED))
    return panel("FighterList", anchor, pos, (w, h), kids, soft=True, pivot=pivot)

def menu_view():
    mode_tiles = [("BTN_VERSUS", "VERSUS", "OnVersus", "One on one"),
                  ("BTN_TOURNAMENT", "TOURNAMENT", "OnTournament", "Eight enter, one wins"),
                  ("BTN_CHALLENGES", "CHALLENGES", "OnStory", "Climb the ladder"),
                  ("BTN_TRAINING", "TRAINING", "OnTraning", "Practise freely")]
    kids = [node("TopShade", [rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 180)), image(ART + "topbar.svg")]),
            pic("Emblem", "sprites/ui/emblem.svg", (0, 1), (24, -14), (130, 130), pivot=(0, 1), aspect=1.0),
            label("Logo", "VAELORIA CLASH", (0, 1), (166, -28), (700, 100), 96, HEAD, "#FFFFFF", "LEFT", outline=4,
                  pivot=(0, 1)),
            label("Tagline", "Forge your legend in the arena", (0, 1), (170, -118), (700, 40), 30, BODY, "#C9D3FF",
                  "LEFT", pivot=(0, 1)),
            kroni_chip(pos=(-164, -38)),
            round_button("BTN_SETTING", "OnSetting", "icon_settings.svg", (1, 1), (-24, -26), pivot=(1, 1)),
            round_button("BTN_FREE_MONEY", "OnFreeMoney", "icon_free.svg", (1, 1), (-514, -26), pivot=(1, 1))]
    daily = round_button("BTN_DAILY", "OnDailyLogin", "icon_gift.svg", (1, 1), (-654, -26), pivot=(1, 1))
    daily["children"].append(pic("DAILY_BADGE", ART + "badge.svg", (1, 1), (6, 6), (48, 48), pivot=(1, 1), aspect=1.0))
    kids.append(daily)
    # Featured fighters: the champion and two rivals on the left.
    hero = node("Featured", [rect((0.5, 0.5), (-460, -40), (560, 640))], [
        pic("Glow", "sprites/fx/aura_flame.svg", (0.5, 0.5), (0, 30), (560, 620), color="#FFB84A88"),
        avatar("Rival1", "avatar_nyx", (0.5, 0.5), (-170, 150), 190),
        avatar("Rival2", "avatar_talia", (0.5, 0.5), (170, 150), 190),
        avatar("Champion", "avatar_kael", (0.5, 0.5), (0, -20), 330),
        panel("NamePlate", (0.5, 0.5), (0, -240), (420, 90), [
            label("name", "KAEL STORM", (0.5, 0.5), (0, 0), (400, 80), 60, HEAD, ACCENT)]),
    ])
    kids.append(hero)
    right = [button("BTN_PLAY", "PLAY", "OnStartGame", (0.5, 0.5), (0, 250), (760, 170), "primary", font_size=110,
                    sub="Choose a mode and fight")]
    for i, (n, l, h, s) in enumerate(mode_tiles):
        c, r = i % 2, i // 2
        right.append(button(n, l, h, (0.5, 0.5), (-193 + c * 386, 70 - r * 150), (370, 132), "secondary",
                            font_size=58, sub=s))
    right.append(button("BTN_SHOP", "FIGHTER SHOP", "OnShopSkin", (0.5, 0.5), (-193, -250), (370, 120), "secondary",
                        icon="icon_shop.svg", font_size=48))
    right.append(button("BTN_LUCKY_WHEEL", "LUCKY WHEEL", "OnLuckyWheel", (0.5, 0.5), (193, -250), (370, 120),
                        "secondary", icon="icon_wheel.svg", font_size=48))
    kids.append(node("Actions", [rect((0.5, 0.5), (380, -40), (780, 700))], right))
    return view("MenuView", "MenuView", "MenuView", {"LBL_MONEY": ref("KroniChip/LBL_MONEY"),
                                                     "DAILY_BADGE": ref("BTN_DAILY/DAILY_BADGE")}, kids)

MODES = [("VERSUS", "One on one, your pick"), ("TOURNAMENT", "Three rounds to the cup"),
         ("CHALLENGES", "A ladder of set fights"), ("BOSS BATTLE", "Damage carries over"),
         ("TRAINING", "No stakes, all practice")]

def select_mode_view():
    kids = top_bar("SELECT MODE")
    rows, marks = [], []
    for i, (name, sub) in enumerate(MODES):
        y = 250 - i * 128
        rows.append(button("BTN_MODE_%d" % i, name, "OnSelectMode", (0.5, 0.5), (0, y), (560, 116), "card", arg=i,
                           font_size=58, sub=sub))
        marks.append(pic("Mark%d" % i, ART + "card_active.svg", (0.5, 0.5), (0, y), (572, 128)))
    column = node("Modes", [rect((0.5, 0.5), (-470, -50), (600, 700))],
                  rows + [node("ACTIVE_BTN", [rect(fill=True)], marks)])
    detail = panel("Detail", (0.5, 0.5), (330, -50), (920, 700), [
        label("LBL_MODE_NAME", "VERSUS", (0.5, 1), (0, -30), (840, 110), 110, HEAD, "#FFFFFF", "LEFT", outline=3,
              pivot=(0.5, 1)),
        pic("Divider", ART + "divider.svg", (0.5, 1), (0, -146), (840, 8), pivot=(0.5, 1)),
        label("LBL_RULE", "", (0.5, 1), (0, -170), (840, 190), 40, BODY, "#DDE3FF", "LEFT", wrap=True,
              valign="TOP", pivot=(0.5, 1)),
        node("Reward", [rect((0, 0), (40, 196), (420, 100), pivot=(0, 0)), image(ART + "chip.svg", sliced=34)], [
            label("caption", "REWARD", (0, 0.5), (30, 0), (150, 80), 44, HEAD, "#C9D3FF", "LEFT", pivot=(0, 0.5)),
            pic("coin", ART + "kroni.svg", (0, 0.5), (170, 0), (70, 70), pivot=(0, 0.5), aspect=1.0),
            label("LBL_REWARD", "x200", (0, 0.5), (250, 0), (160, 80), 62, HEAD, ACCENT, "LEFT", pivot=(0, 0.5)),
        ]),
        node("BTN_DIFF", [rect((1, 0), (-40, 192), (400, 112), pivot=(1, 0)), image(ART + "btn_secondary.svg", raycast=True),
                          {"type": "Button", "fields": {"pressedScale": 0.94, "pressedColor": "#C8C8C8"}},
                          {"type": "UIHandler", "fields": {"handler": "OnChangeDiff"}}], [
            label("LBL_DIFF", "DIFFICULT: NORMAL", (0.5, 0.5), (0, 0), (360, 84), 46, HEAD, ACCENT, best=True)]),
        button("BTN_GO", "GO!", "OnGo", (0.5, 0), (0, 40), (560, 140), "primary", font_size=100, pivot=(0.5, 0)),
    ])
    kids += [column, detail]
    f = {"LBL_MONEY": ref("KroniChip/LBL_MONEY"), "LBL_MODE_NAME": ref("Detail/LBL_MODE_NAME"),
         "LBL_REWARD": ref("Detail/Reward/LBL_REWARD"), "LBL_RULE": ref("Detail/LBL_RULE"),
         "ACTIVE_BTN": ref("Modes/ACTIVE_BTN"), "LBL_DIFF": ref("Detail/BTN_DIFF/LBL_DIFF"),
         "BTN_DIFF": ref("Detail/BTN_DIFF")}
    return view("SelectModeView", "SelectModeView", "SelectModeView", f, kids)

def screen(name, view_id, title, backdrop, back_view, pending, body, shop=True, chip=True):
    f = {"backdrop": backdrop, "backView": back_view, "pendingHandlers": pending}
    if chip:
        f["LBL_MONEY"] = ref("KroniChip/LBL_MONEY")
    return view(name, "ScreenView", view_id, f, top_bar(title, shop=shop, chip=chip) + body)

def stage_strip(anchor, pos, width):
    maps = ["map_meadow", "map_canyon", "map_temple", "map_rooftop", "map_orbital"]
    kids = [label("caption", "STAGE", (0, 1), (24, -10), (300, 50), 44, HEAD, "#C9D3FF", "LEFT", pivot=(0, 1))]
    tw = (width - 48 - 4 * 14) / 5
    for i, m in enumerate(maps):
        kids.append(node("Stage%d" % i, [rect((0, 0), (24 + i * (tw + 14), 20), (tw, tw * 0.56), pivot=(0, 0)),
                                          image(ART + "tile.svg", sliced=16)], [
            pic("IMG_AVATAR", "sprites/stages/%s.svg" % m, (0.5, 0.5), (0, 0), (tw - 12, tw * 0.56 - 12))]
            + ([pic("CHOOOSED", ART + "card_active.svg", (0.5, 0.5), (0, 0), (tw + 8, tw * 0.56 + 8))] if i == 0 else [])))
    return panel("StageList", anchor, pos, (width, 70 + (width - 104) / 5 * 0.56), kids, soft=True)

def fighter_card(name, spr, caption, anchor, pos):
    return panel(name, anchor, pos, (300, 380), [
        label("caption", caption, (0.5, 1), (0, -12), (260, 50), 44, HEAD, "#C9D3FF", pivot=(0.5, 1)),
        avatar("avatar", spr, (0.5, 0.5), (0, -16), 250)])

def fighter_tile():
    """The versus list's fighter tile (a CharacterItem): avatar and name, the lock and trial badges, the P1
    and P2 markers on top."""
    w, h = 150, 176
    kids = [pic("IMG_AVATAR", "sprites/avatars/random.svg", (0.5, 1), (0, -8), (134, 134), pivot=(0.5, 1), aspect=1.0),
            label("LBL_NAME", "", (0.5, 0), (0, 4), (144, 30), 26, HEAD, "#FFFFFF", best=True, pivot=(0.5, 0)),
            node("OBJ_LOCK", [rect(fill=True)], [
                pic("shade", "", (0.5, 1), (0, -8), (134, 134), pivot=(0.5, 1), color="#05070FB0"),
                pic("icon", ART + "lock.svg", (0.5, 1), (0, -46), (60, 60), pivot=(0.5, 1), aspect=1.0)],
                 active=False),
            node("OBJ_TRIAL", [rect((0.5, 1), (0, -96), (120, 40), pivot=(0.5, 1)), image(ART + "badge_trial.svg")], [
                pic("icon", ART + "icon_video.svg", (0, 0.5), (10, 0), (28, 28), pivot=(0, 0.5), aspect=1.0),
                label("text", "TRIAL", (0, 0.5), (42, 0), (70, 36), 30, HEAD, "#FFFFFF", "LEFT", pivot=(0, 0.5))],
                 active=False),
            node("P2_CHOOOSED", [rect((0.5, 0.5), (0, 0), (w + 10, h + 10)), image(ART + "marker_p2.svg", sliced=18)], [
                node("tag", [rect((1, 1), (4, 4), (64, 36), pivot=(1, 1)), image(ART + "tag_p2.svg")], [
                    label("text", "P2", (0.5, 0.5), (4, 0), (56, 34), 32, HEAD, "#FFFFFF")])], active=False),
            node("P1_CHOOOSED", [rect((0.5, 0.5), (0, 0), (w + 10, h + 10)), image(ART + "marker_p1.svg", sliced=18)], [
                node("tag", [rect((0, 1), (-4, 4), (64, 36), pivot=(0, 1)), image(ART + "tag_p1.svg")], [
                    label("text", "P1", (0.5, 0.5), (-4, 0), (56, 34), 32, HEAD, "#141A38")])], active=False)]
    f = {k: ref(k) for k in ["IMG_AVATAR", "LBL_NAME", "OBJ_LOCK", "OBJ_TRIAL", "P1_CHOOOSED", "P2_CHOOOSED"]}
    f["BTN_CHOOSE"] = ref("")
    return node("CharacterItem", [rect((0, 1), (0, 0), (w, h), pivot=(0, 1)), image(ART + "tile.svg", sliced=16, raycast=True),
                                  {"type": "Button", "fields": {"pressedScale": 0.94, "pressedColor": "#C8C8C8",
                                                                "disabledColor": "#FFFFFF"}},
                                  {"type": "CharacterItem", "fields": f}], kids)

def stage_tile():
    """The versus strip's stage tile (a StageItem): the stage picture, its name, the chosen stage's marker."""
    w, h = 232, 170
    kids = [pic("IMG_AVATAR", "sprites/stages/map_meadow.svg", (0.5, 1), (0, -7), (w - 14, 122), pivot=(0.5, 1)),
            label("LBL_NAME", "", (0.5, 0), (0, 4), (w - 14, 34), 28, HEAD, "#FFFFFF", best=True, pivot=(0.5, 0)),
            node("CHOOOSED", [rect((0.5, 0.5), (0, 0), (w + 10, h + 10)), image(ART + "marker_p1.svg", sliced=18)],
                 active=False)]
    f = {k: ref(k) for k in ["IMG_AVATAR", "LBL_NAME", "CHOOOSED"]}
    f["BTN_CHOOSE"] = ref("")
    return node("StageItem", [rect((0, 1), (0, 0), (w, h), pivot=(0, 1)), image(ART + "tile.svg", sliced=16, raycast=True),
                              {"type": "Button", "fields": {"pressedScale": 0.94, "pressedColor": "#C8C8C8"}},
                              {"type": "StageItem", "fields": f}], kids)

def scroll_area(name, path, content, vertical):
    """A clipped scroll area filling its parent (less an inset) over `content`; `path` is its own path."""
    return node(name, [rect(fill=True, size=(-24, -24), clip=True),
                       {"type": "ScrollRect", "fields": {"content": ref(path + "/Content"), "horizontal": not vertical,
                                                         "vertical": vertical}}], [content])

def big_card(name, caption, avatar_ref, name_ref, x, accent):
    return panel(name, (0.5, 0.5), (x, 100), (340, 380), [
        label("caption", caption, (0.5, 1), (0, -10), (300, 50), 46, HEAD, accent, pivot=(0.5, 1)),
        node("frame", [rect((0.5, 1), (0, -62), (250, 250), pivot=(0.5, 1)), image(ART + "tile.svg", sliced=16)], [
            pic(avatar_ref, "sprites/avatars/random.svg", (0.5, 0.5), (0, 0), (236, 236), aspect=1.0)]),
        label(name_ref, "???", (0.5, 0), (0, 10), (320, 56), 50, HEAD, "#FFFFFF", best=True, pivot=(0.5, 0))])

def versus_view():
    grid = node("Content", [rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 200)),
                            {"type": "GridLayoutGroup", "fields": {
                                "cellSize": [150, 176], "spacing": [16, 16], "constraint": "FIXED_COLUMN_COUNT",
                                "constraintCount": 4, "childAlignment": "UPPER_CENTER", "padding": [12, 12, 12, 12]}},
                            {"type": "ContentSizeFitter", "fields": {"verticalFit": "PREFERRED_SIZE"}}])
    fighters = panel("FighterList", (0, 0.5), (40, -50), (720, 820),
                     [scroll_area("ScrollListRoot", "FighterList/ScrollListRoot", grid, True)], soft=True, pivot=(0, 0.5))
    strip = node("Content", [rect(amin=(0, 0), amax=(0, 1), pivot=(0, 0.5), size=(400, 0)),
                             {"type": "HorizontalLayoutGroup", "fields": {
                                 "spacing": 16, "childAlignment": "MIDDLE_LEFT", "padding": [12, 12, 8, 8]}},
                             {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PREFERRED_SIZE"}}])
    stages = panel("StageList", (0.5, 0.5), (380, -238), (1000, 262), [
        label("caption", "STAGE", (0, 1), (24, -8), (200, 48), 44, HEAD, "#C9D3FF", "LEFT", pivot=(0, 1)),
        label("stage_name", "", (1, 1), (-24, -8), (600, 48), 44, HEAD, ACCENT, "RIGHT", pivot=(1, 1)),
        node("Strip", [rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 8), size=(-24, 196))],
             [scroll_area("mapScrollRect", "StageList/Strip/mapScrollRect", strip, False)])], soft=True)
    body = [fighters,
            label("hint", "PICK YOUR FIGHTER", (0.5, 0.5), (380, 326), (1000, 64), 56, HEAD, "#FFFFFF", outline=3),
            big_card("Player", "YOU", "player_avt", "player_name", 130, ACCENT),
            node("VS", [rect((0.5, 0.5), (380, 110), (160, 128)), image(ART + "vs.svg", aspect=1.25)], [
                label("text", "VS", (0.5, 0.5), (0, -4), (140, 100), 84, HEAD, "#FFFFFF", outline=3)]),
            big_card("Rival", "RIVAL", "npc_avt", "npc_name", 630, "#FF8A9C"),
            stages,
            button("btn_Undo", "UNDO", "OnResetChoose", (1, 0), (-500, 30), (260, 120), "secondary", pivot=(1, 0)),
            button("btn_next", "NEXT", "OnDone", (1, 0), (-40, 30), (440, 130), "primary", font_size=86, pivot=(1, 0)),
            button("btn_trial", "TRY IT", "OnTrialWarrior", (1, 0), (-40, 30), (440, 130), "primary", font_size=70,
                   icon="icon_video.svg", pivot=(1, 0))]
    body[-1]["active"] = False
    body[-3]["active"] = False
    f = {"LBL_MONEY": ref("KroniChip/LBL_MONEY"), "title_text": ref("Title/text"),
         "ScrollListRoot": ref("FighterList/ScrollListRoot"),
         "warriorListContent": ref("FighterList/ScrollListRoot/Content"),
         "mapScrollRect": ref("StageList/Strip/mapScrollRect"),
         "mapListContent": ref("StageList/Strip/mapScrollRect/Content"),
         "characterItem": "UI/Items/FighterTile", "mapItem": "UI/Items/StageTile",
         "btn_next": ref("btn_next"), "btn_trial": ref("btn_trial"), "btn_Undo": ref("btn_Undo"),
         "next_text": ref("btn_next/label"), "hint_text": ref("hint"),
         "player_avt": ref("Player/frame/player_avt"), "npc_avt": ref("Rival/frame/npc_avt"),
         "player_name": ref("Player/player_name"), "npc_name": ref("Rival/npc_name"),
         "stage_name": ref("StageList/stage_name"),
         "warriorAvatarPack": "sprites/avatars/", "mapImagePack": "sprites/stages/"}
    return view("VersusView", "VersusView", "VersusView", f, top_bar("VERSUS", back_handler="OnBack") + body)

def shop_item():
    """One tile of the shop's list; the shop lays the tiles out and fills them."""
    return {"name": "ShopItem", "components": [
        rect((0, 1), (0, 0), (170, 170), pivot=(0, 1)), image(ART + "tile.svg", raycast=True, sliced=16),
        {"type": "Button", "fields": {"pressedScale": 0.94, "pressedColor": "#C8C8C8", "disabledColor": "#FFFFFF"}},
        {"type": "ShopItem", "fields": {"BTN_UNLOCK": ref(""), "WARRIOR_AVATAR": ref("IMG_AVATAR"),
                                         "choosed": ref("CHOOSED")}}],
        "children": [node("IMG_AVATAR", [rect(fill=True, size=(-14, -14)), image("", aspect=1.0)]),
                     node("CHOOSED", [rect(fill=True, size=(12, 12)), image(ART + "tile_active.svg", sliced=20)],
                          active=False)]}

def shop_view():
    # Left: the fighters for sale, three to a row, scrolling. Right: the selected fighter, full size.
    tile, gap = 170, 16
    width = 3 * tile + 4 * gap
    content = node("itemListRoot", [rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 600))])
    listing = panel("Fighters", (0, 0.5), (40, -70), (width + 40, 740), [
        node("CharScroll", [rect(fill=True, size=(-40, -40), clip=True), image("", color="#00000001", raycast=True)],
             [content])], soft=True, pivot=(0, 0.5))
    preview = panel("Preview", (0.5, 0.5), (350, -70), (920, 740), [
        pic("Glow", "sprites/fx/aura_flame.svg", (0, 0.5), (40, 10), (440, 660), pivot=(0, 0.5), color="#5FD3FF66"),
        pic("char_choose", "sprites/avatars/full/coming_soon.svg", (0, 0.5), (60, 10), (420, 600), pivot=(0, 0.5),
            aspect=0.7),
        label("LBL_NAME", "", (1, 1), (-40, -60), (400, 120), 88, HEAD, "#FFFFFF", "LEFT", outline=3, pivot=(1, 1),
              best=True),
        pic("Divider", ART + "divider.svg", (1, 1), (-40, -190), (400, 8), pivot=(1, 1)),
        label("caption", "PRICE", (1, 1), (-40, -214), (400, 50), 44, HEAD, "#C9D3FF", "LEFT", pivot=(1, 1)),
        label("LBL_PRICE", "", (1, 1), (-40, -270), (400, 100), 80, HEAD, "#FFFFFF", "LEFT", pivot=(1, 1),
              rich=True),
        button("UNLOCK_BTN", "UNLOCK", "OnUnlock", (1, 0), (-40, 40), (400, 140), "primary", font_size=90,
               pivot=(1, 0)),
        node("COMING_SOON", [rect((1, 0.5), (-40, -40), (400, 260), pivot=(1, 0.5))], [
            label("title", "COMING SOON", (0.5, 1), (0, 0), (400, 110), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
            label("text", "Every fighter for sale is yours. New challengers are on their way.", (0.5, 0),
                  (0, 0), (400, 140), 38, BODY, "#DDE3FF", wrap=True, pivot=(0.5, 0))], active=False)])
    f = {"LBL_MONEY": ref("KroniChip/LBL_MONEY"), "LBL_NAME": ref("Preview/LBL_NAME"),
         "LBL_PRICE": ref("Preview/LBL_PRICE"), "UNLOCK_BTN": ref("Preview/UNLOCK_BTN"),
         "COMING_SOON": ref("Preview/COMING_SOON"), "char_choose": ref("Preview/char_choose"),
         "CharScroll": ref("Fighters/CharScroll"), "itemListRoot": ref("Fighters/CharScroll/itemListRoot"),
         "shopItem": "UI/Items/ShopItem", "tileSize": tile, "tileGap": gap}
    return view("ShopView", "ShopView", "ShopView", f, top_bar("FIGHTER SHOP", shop=False) + [listing, preview])

SVG["crown.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 120 80">
  <path d="M10 70 L4 16 L34 40 L60 6 L86 40 L116 16 L110 70 Z" fill="#fff600" stroke="#7a3d00" stroke-width="5" stroke-linejoin="round"/>
  <path d="M14 60 H106" stroke="#ff9d00" stroke-width="6"/>
  <circle cx="60" cy="36" r="7" fill="#ff6a3c"/>
</svg>"""

SVG["player_tag.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="40" viewBox="0 0 64 40">
  <path d="M10 2 H62 L54 38 H2 Z" fill="#141a38"/>
  <path d="M12 5 H58 L51 35 H6 Z" fill="#ffffff"/>
</svg>"""

SVG["champion_frame.svg"] = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="100" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#fffb9a"/><stop offset="0.5" stop-color="#fff600"/><stop offset="1" stop-color="#ff9d00"/>
  </linearGradient></defs>
  <rect x="2" y="2" width="96" height="96" rx="12" fill="#141a38"/>
  <rect x="3" y="3" width="94" height="94" rx="12" fill="none" stroke="url(#g)" stroke-width="6"/>
</svg>"""

# The bracket's geometry in the bracket panel's own units (centre origin, y up): first round at +-X1, semi-
# finals at +-X2, the final at +-X3, the champion above the middle.
BRACKET = {"X1": 760, "X2": 480, "X3": 200, "Y1": [240, 80, -80, -240], "Y2": [160, -160], "S1": 116, "S2": 116,
           "S3": 136, "SC": 170, "YC": 175}

def bracket_item(name, pos, size, line_out, line_in, champion=False):
    """One TournamentItem: portrait, name under it, P1/P2 marks on its upper corner."""
    frame = ART + ("champion_frame.svg" if champion else "tile.svg")
    kids = [pic("IMG_AVATAR", "sprites/avatars/random.svg", (0.5, 0.5), (0, 0), (size - 14, size - 14), aspect=1.0),
            label("LBL_NAME", "", (0.5, 0.5), (0, -size / 2 - 20), (230, 40), 34, HEAD, "#FFFFFF", outline=2),
            node("OBJ_P1_MARK", [rect((0, 1), (-16, 16), (72, 44), pivot=(0, 1)), image(ART + "player_tag.svg", color="#FFF600")],
                 [label("t", "P1", (0.5, 0.5), (1, 0), (60, 40), 36, HEAD, "#141A38")], active=False),
            node("OBJ_P2_MARK", [rect((0, 1), (-16, 16), (72, 44), pivot=(0, 1)), image(ART + "player_tag.svg", color="#FF5A4A")],
                 [label("t", "P2", (0.5, 0.5), (1, 0), (60, 40), 36, HEAD, "#FFFFFF")], active=False)]
    f = {"IMG_AVATAR": ref("Bracket/Items/%s/IMG_AVATAR" % name), "OBJ_P1_MARK": ref("Bracket/Items/%s/OBJ_P1_MARK" % name),
         "OBJ_P2_MARK": ref("Bracket/Items/%s/OBJ_P2_MARK" % name), "LBL_NAME": ref("Bracket/Items/%s/LBL_NAME" % name)}
    if line_out:
        f["LINE_OUT"] = ref("Bracket/LINE_GROUP/" + line_out)
    if line_in:
        f["LINE_IN"] = ref("Bracket/LINE_GROUP/" + line_in)
    return node(name, [rect((0.5, 0.5), pos, (size, size)), image(frame, sliced=16),
                       {"type": "TournamentItem", "fields": f}], kids)

def line_path(name, points, width=6):
    """A connector drawn as axis-aligned segments through `points` (solid rects, tinted by the item)."""
    segs = []
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(points, points[1:])):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        w = abs(x1 - x0) + width
        h = abs(y1 - y0) + width
        segs.append(node("s%d" % i, [rect((0.5, 0.5), (cx, cy), (w, h)), image("", color="#54619A8C")]))
    return node(name, [rect(fill=True)], segs)

def tournament_view():
    B = BRACKET
    items, lines = [], []
    refs = {"first": [], "second": [], "final": []}
    for s in range(8):
        side = -1 if s < 4 else 1
        y = B["Y1"][s % 4]
        x = side * B["X1"]
        ty = B["Y2"][(s % 4) // 2]
        mid = side * (B["X1"] + B["X2"]) / 2
        lines.append(line_path("Out1_%d" % s, [(x - side * B["S1"] / 2, y), (mid, y), (mid, ty)]))
        items.append(bracket_item("Slot%d" % s, (x, y), B["S1"], "Out1_%d" % s, None))
        refs["first"].append(ref("Bracket/Items/Slot%d" % s))
    for i in range(4):
        side = -1 if i < 2 else 1
        x, y = side * B["X2"], B["Y2"][i % 2]
        mid_in = side * (B["X1"] + B["X2"]) / 2
        lines.append(line_path("In2_%d" % i, [(mid_in, y), (x + side * B["S2"] / 2, y)]))
        mid = side * (B["X2"] + B["X3"]) / 2
        lines.append(line_path("Out2_%d" % i, [(x - side * B["S2"] / 2, y), (mid, y), (mid, 0)]))
        items.append(bracket_item("Semi%d" % i, (x, y), B["S2"], "Out2_%d" % i, "In2_%d" % i))
        refs["second"].append(ref("Bracket/Items/Semi%d" % i))
    for i in range(2):
        side = -1 if i == 0 else 1
        x = side * B["X3"]
        mid_in = side * (B["X2"] + B["X3"]) / 2
        lines.append(line_path("In3_%d" % i, [(mid_in, 0), (x + side * B["S3"] / 2, 0)]))
        lines.append(line_path("Out3_%d" % i, [(x, B["S3"] / 2), (x, B["YC"]), (side * B["SC"] / 2, B["YC"])]))
        items.append(bracket_item("Final%d" % i, (x, 0), B["S3"], "Out3_%d" % i, "In3_%d" % i))
        refs["final"].append(ref("Bracket/Items/Final%d" % i))
    items.append(bracket_item("Champion", (0, B["YC"]), B["SC"], None, None, champion=True))
    titles = [label("T1L", "ROUND 1", (0.5, 0.5), (-B["X1"], 345), (260, 56), 44, HEAD, "#C9D3FF"),
              label("T1R", "ROUND 1", (0.5, 0.5), (B["X1"], 345), (260, 56), 44, HEAD, "#C9D3FF"),
              label("T2L", "SEMI-FINAL", (0.5, 0.5), (-B["X2"], 345), (260, 56), 44, HEAD, "#C9D3FF"),
              label("T2R", "SEMI-FINAL", (0.5, 0.5), (B["X2"], 345), (260, 56), 44, HEAD, "#C9D3FF"),
              label("T3L", "FINAL", (0.5, 0.5), (-B["X3"], 345), (220, 56), 44, HEAD, "#C9D3FF"),
              label("T3R", "FINAL", (0.5, 0.5), (B["X3"], 345), (220, 56), 44, HEAD, "#C9D3FF"),
              pic("Crown", ART + "crown.svg", (0.5, 0.5), (0, B["YC"] + B["SC"] / 2 + 34), (96, 64), aspect=1.5)]
    center = [label("LBL_ROUND", "", (0.5, 0.5), (0, -150), (600, 64), 60, HEAD, ACCENT, outline=2),
              node("Reward", [rect((0.5, 0.5), (0, -222), (360, 76)), image(ART + "chip.svg", sliced=34)], [
                  label("caption", "REWARD", (0, 0.5), (26, 0), (140, 64), 40, HEAD, "#C9D3FF", "LEFT", pivot=(0, 0.5)),
                  pic("coin", ART + "kroni.svg", (0, 0.5), (168, 0), (58, 58), pivot=(0, 0.5), aspect=1.0),
                  label("LBL_REWARD", "", (0, 0.5), (236, 0), (110, 64), 54, HEAD, ACCENT, "LEFT", pivot=(0, 0.5))]),
              button("BTN_START_FIGHT", "FIGHT", "OnStartFight", (0.5, 0.5), (-100, -320), (380, 112), "primary",
                     font_size=80),
              button("BTN_RESET", "RESET", "OnResetTournament", (0.5, 0.5), (205, -320), (210, 112), "secondary",
                     font_size=56),
              button("BTN_NEW_TOURNAMENT", "NEW TOURNAMENT", "OnNewTournament", (0.5, 0.5), (0, -320), (560, 112),
                     "primary", font_size=70)]
    invite = node("OBJ_NO_BRACKET", [rect(fill=True)], [
        pic("Cup", "sprites/ui/emblem.svg", (0.5, 0.5), (0, 130), (220, 220), aspect=1.0),
        label("Title", "EIGHT ENTER, ONE IS CROWNED", (0.5, 0.5), (0, -40), (1200, 90), 80, HEAD, "#FFFFFF", outline=3),
        label("Text", "Three rounds against the fighters you own. Pick yours to draw the bracket.", (0.5, 0.5),
              (0, -120), (1300, 56), 40, BODY, "#C9D3FF")], active=False)
    # The column titles and the crown belong to a drawn bracket: they sit in LINE_GROUP with the lines.
    bracket = panel("Bracket", (0.5, 0.5), (0, -86), (1860, 790), [
        node("LINE_GROUP", [rect(fill=True)], lines + titles),
        node("Items", [rect(fill=True)], items), invite] + center, soft=True)
    f = {"LBL_MONEY": ref("KroniChip/LBL_MONEY"), "LBL_REWARD": ref("Bracket/Reward/LBL_REWARD"),
         "LBL_ROUND": ref("Bracket/LBL_ROUND"), "OBJ_NO_BRACKET": ref("Bracket/OBJ_NO_BRACKET"), "OBJ_REWARD": ref("Bracket/Reward"), "BTN_START_FIGHT": ref("Bracket/BTN_START_FIGHT"),
         "BTN_NEW_TOURNAMENT": ref("Bracket/BTN_NEW_TOURNAMENT"), "BTN_RESET": ref("Bracket/BTN_RESET"),
         "LINE_GROUP": ref("Bracket/LINE_GROUP"), "warriorAvatarPack": "sprites/avatars/",
         "firstRoundItem": refs["first"], "secondRoundItem": refs["second"], "finalRoundItem": refs["final"],
         "championItem": ref("Bracket/Items/Champion")}
    return view("TournamentView", "TournamentView", "TournamentView", f, top_bar("TOURNAMENT") + [bracket])

def character_item(tile=140):
    """The fighter tile of the selection lists (CharacterItem)."""
    s = tile
    kids = [pic("IMG_AVATAR", "sprites/avatars/random.svg", (0.5, 0.5), (0, 0), (s - 14, s - 14), aspect=1.0),
            node("OBJ_LOCK", [rect(fill=True)], [
                pic("shade", "", (0.5, 0.5), (0, 0), (s - 14, s - 14), color="#05070FA0"),
                pic("icon", ART + "lock.svg", (0.5, 0.5), (0, 0), (s * 0.4, s * 0.4), aspect=1.0)], active=False),
            node("OBJ_TRIAL", [rect((1, 0), (-6, 6), (70, 34), pivot=(1, 0)), image(ART + "chip.svg", sliced=16)],
                 [label("t", "TRY", (0.5, 0.5), (0, 0), (64, 30), 28, HEAD, ACCENT)], active=False),
            pic("P1_CHOOOSED", ART + "card_active.svg", (0.5, 0.5), (0, 0), (s + 8, s + 8)),
            pic("P2_CHOOOSED", ART + "card_active.svg", (0.5, 0.5), (0, 0), (s + 8, s + 8), color="#FF5A4A")]
    kids[3]["active"] = False
    kids[4]["active"] = False
    f = {"BTN_CHOOSE": ref(""), "IMG_AVATAR": ref("IMG_AVATAR"), "OBJ_LOCK": ref("OBJ_LOCK"),
         "OBJ_TRIAL": ref("OBJ_TRIAL"), "P1_CHOOOSED": ref("P1_CHOOOSED"), "P2_CHOOOSED": ref("P2_CHOOOSED")}
    return {"name": "CharacterItem", "components": [
        rect((0, 1), (0, 0), (s, s), pivot=(0, 1)), image(ART + "tile.svg", raycast=True, sliced=16),
        {"type": "Button", "fields": {"pressedScale": 0.94, "pressedColor": "#C8C8C8", "disabledColor": "#FFFFFFFF"}},
        {"type": "CharacterItem", "fields": f}], "children": kids}

def arcade_view():
    # 4 tiles of 140 with gaps of 14 and a margin of 24 each side; the list scrolls inside its panel.
    list_w, list_h = 4 * 140 + 3 * 14 + 48, 4 * 140 + 3 * 14 + 48
    fighter_list = panel("FighterList", (0, 0.5), (40, -40), (list_w, list_h), [
        node("warriorListRoot", [rect(amin=(0, 0), amax=(1, 1), size=(-48, -48), pos=(0, 0), clip=True)], [
            node("warriorListContent", [rect(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 0), pos=(0, 0))])])],
        soft=True, pivot=(0, 0.5))
    chosen = panel("Player", (0.5, 0.5), (300, 60), (520, 600), [
        label("caption", "YOUR FIGHTER", (0.5, 1), (0, -16), (460, 56), 48, HEAD, "#C9D3FF", pivot=(0.5, 1)),
        node("Frame", [rect((0.5, 0.5), (0, 10), (380, 380)), image(ART + "tile.svg", sliced=16)], [
            pic("PlayerAVT", "sprites/avatars/avatar_kael.svg", (0.5, 0.5), (0, 0), (360, 360), aspect=1.0)]),
        label("LBL_NAME", "", (0.5, 0), (0, 40), (480, 80), 70, HEAD, "#FFFFFF", outline=3, pivot=(0.5, 0))])
    body = [fighter_list, chosen,
            label("Hint", "Pick the fighter who will enter the bracket", (0.5, 0.5), (300, -300), (760, 60), 38, BODY,
                  "#DDE3FF"),
            button("BTN_DONE", "START", "OnDone", (1, 0), (-40, 30), (440, 130), "primary", font_size=86, pivot=(1, 0))]
    f = {"LBL_MONEY": ref("KroniChip/LBL_MONEY"), "warriorListRoot": ref("FighterList/warriorListRoot"),
         "warriorListContent": ref("FighterList/warriorListRoot/warriorListContent"),
         "characterItem": "UI/Items/CharacterItem", "warriorAvatarPack": "sprites/avatars/",
         "PlayerAVT": ref("Player/Frame/PlayerAVT"), "LBL_NAME": ref("Player/LBL_NAME")}
    return view("ArcadeView", "ArcadeView", "ArcadeView", f, top_bar("TOURNAMENT") + body)

def stage_item():
    """One stage tile: the picture and its selection frame."""
    kids = [pic("IMG_AVATAR", "sprites/stages/map_meadow.svg", (0.5, 0.5), (0, 0), (188, 100)),
            pic("CHOOOSED", ART + "card_active.svg", (0.5, 0.5), (0, 0), (208, 120), active=False)]
    f = {"BTN_CHOOSE": ref(""), "IMG_AVATAR": ref("IMG_AVATAR"), "CHOOOSED": ref("CHOOOSED")}
    return node("StageItem", [rect((0, 1), (0, 0), (200, 112), pivot=(0, 1)),
                              image(ART + "tile.svg", sliced=16, raycast=True),
                              {"type": "Button", "fields": {"pressedScale": 0.94, "pressedColor": "#C8C8C8"}},
                              {"type": "StageItem", "fields": f}], kids)

def scroll_list(name, anchor, pos, size, layout, vertical, pivot=None):
    """A clipped scroll area whose Content grows with the tiles the screen adds to it."""
    fit = {"verticalFit": "PREFERRED_SIZE"} if vertical else {"horizontalFit": "PREFERRED_SIZE"}
    content = node("Content", [rect((0, 1), (0, 0), size, pivot=(0, 1)), layout,
                               {"type": "ContentSizeFitter", "fields": fit}])
    return content, node(name, [rect(anchor, pos, size, pivot, clip=True),
                                {"type": "ScrollRect", "fields": {"content": None, "horizontal": not vertical,
                                                                  "vertical": vertical}}], [content])

def ladder_end(name, title, sub, pos, size, fs=66):
    """The plaque a finished ladder shows in place of its next rung."""
    return node(name, [rect((0.5, 0.5), pos, size), image(ART + "panel.svg", sliced=30)], [
        pic("solid", "", (0.5, 0.5), (0, 0), (size[0] - 8, size[1] - 8), color="#0A0D1C"),
        pic("edge", ART + "card_active.svg", (0.5, 0.5), (0, 0), (size[0] + 6, size[1] + 6)),
        label("title", title, (0.5, 0.5), (0, size[1] * 0.12), (size[0] - 40, fs * 1.05), fs, HEAD, ACCENT, outline=3),
        label("sub", sub, (0.5, 0.5), (0, -size[1] * 0.25), (size[0] - 40, fs * 0.6), int(fs * 0.5), BODY,
              "#DDE3FF")], active=False)

def challenges_view():
    def side(name, spr_ref, caption, x):
        return panel(name, (0.5, 0.5), (x, 10), (300, 380), [
            label("caption", caption, (0.5, 1), (0, -12), (260, 50), 44, HEAD, "#C9D3FF", pivot=(0.5, 1)),
            avatar("avatar", "random", (0.5, 0.5), (0, 0), 230),
            label(spr_ref, "???", (0.5, 0), (0, 14), (280, 56), 46, HEAD, "#FFFFFF", pivot=(0.5, 0), best=True)])
    body = [panel("Stage", (0.5, 0.5), (0, -60), (1500, 760), [
        label("LBL_STAGE_NUMBER", "STAGE: 1", (0.5, 1), (0, -20), (900, 100), 100, HEAD, "#FFFFFF", outline=3,
              pivot=(0.5, 1)),
        label("LBL_CHALLENGE_NAME", "", (0.5, 1), (0, -118), (900, 60), 52, HEAD, ACCENT, pivot=(0.5, 1)),
        side("Player", "LBL_PLAYER_NAME", "YOU", -540),
        side("Enemy", "LBL_ENEMY_NAME", "RIVAL", 540),
        node("MapFrame", [rect((0.5, 0.5), (0, 10), (620, 330)), image(ART + "tile.svg", sliced=16)], [
            pic("SPR_MAP", "sprites/stages/map_meadow.svg", (0.5, 0.5), (0, 0), (604, 314)),
            node("VS", [rect((0.5, 0.5), (0, 0), (170, 136)), image(ART + "vs.svg", aspect=1.25)], [
                label("text", "VS", (0.5, 0.5), (0, -4), (150, 100), 90, HEAD, "#FFFFFF", outline=3)])]),
        ladder_end("OBJ_LADDER_END", "ALL CHALLENGES CLEARED", "New rungs are being built", (0, 10), (700, 180)),
        node("Reward", [rect((0, 0), (60, 40), (360, 110), pivot=(0, 0)), image(ART + "chip.svg", sliced=34)], [
            pic("coin", ART + "kroni.svg", (0, 0.5), (24, 0), (76, 76), pivot=(0, 0.5), aspect=1.0),
            label("LBL_STAGE_REWARD", "+300", (0, 0.5), (116, 0), (230, 90), 72, HEAD, ACCENT, "LEFT",
                  pivot=(0, 0.5))]),
        node("Level", [rect((0, 0), (440, 40), (300, 110), pivot=(0, 0)), image(ART + "chip.svg", sliced=34)], [
            label("LBL_LEVEL", "", (0.5, 0.5), (0, 0), (260, 90), 64, HEAD, "#FFFFFF"),
            label("LBL_POWER", "", (0.5, 0.5), (0, 0), (260, 90), 40, HEAD, "#FFFFFF")]),
        button("BTN_FIGHT", "FIGHT", "OnFight", (1, 0), (-60, 30), (440, 130), "primary", font_size=86,
               pivot=(1, 0))])]
    f = {"LBL_MONEY": ref("KroniChip/LBL_MONEY"), "LBL_STAGE_NUMBER": ref("Stage/LBL_STAGE_NUMBER"),
         "LBL_STAGE_REWARD": ref("Stage/Reward/LBL_STAGE_REWARD"), "LBL_POWER": ref("Stage/Level/LBL_POWER"),
         "SPR_MAP": ref("Stage/MapFrame/SPR_MAP"), "mapImagePack": "sprites/stages/",
         "LBL_CHALLENGE_NAME": ref("Stage/LBL_CHALLENGE_NAME"), "LBL_LEVEL": ref("Stage/Level/LBL_LEVEL"),
         "IMG_PLAYER": ref("Stage/Player/avatar/IMG_AVATAR"), "IMG_ENEMY": ref("Stage/Enemy/avatar/IMG_AVATAR"),
         "LBL_PLAYER_NAME": ref("Stage/Player/LBL_PLAYER_NAME"), "LBL_ENEMY_NAME": ref("Stage/Enemy/LBL_ENEMY_NAME"),
         "OBJ_LADDER_END": ref("Stage/OBJ_LADDER_END")}
    return view("ChallengesView", "ChallengesView", "ChallengesView", f, top_bar("CHALLENGES") + body)

def boss_view():
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [140, 140], "spacing": [16, 16],
                                                  "constraint": "FIXED_COLUMN_COUNT", "constraintCount": 4}}
    _, fighters = scroll_list("ScrollListRoot", (0.5, 0.5), (0, -30), (608, 740), grid, True)
    fighters["components"][1]["fields"]["content"] = ref("FighterPanel/ScrollListRoot/Content")
    row = {"type": "HorizontalLayoutGroup", "fields": {"spacing": 14}}
    _, stages = scroll_list("mapScrollRect", (0.5, 0), (0, 16), (1100, 122), row, False, pivot=(0.5, 0))
    stages["components"][1]["fields"]["content"] = ref("StagePanel/mapScrollRect/Content")
    boss = panel("Boss", (0.5, 0.5), (560, 110), (700, 460), [
        label("LBL_BOSS_RANK", "BOSS 1 OF 6", (0.5, 1), (0, -14), (640, 64), 60, HEAD, "#FF8A6A", pivot=(0.5, 1)),
        avatar("BOSS_AVATAR", "random", (0, 0.5), (30, -30), 260, pivot=(0, 0.5)),
        label("LBL_BOSS_NAME", "???", (0, 0.5), (310, 92), (370, 70), 64, HEAD, "#FFFFFF", "LEFT", pivot=(0, 0.5),
              best=True),
        label("LBL_BOSS_LEVEL", "", (0, 0.5), (310, 40), (370, 44), 38, HEAD, "#C9D3FF", "LEFT", pivot=(0, 0.5)),
        node("BOSS_HP_BACK", [rect((0, 0.5), (310, -14), (360, 44), pivot=(0, 0.5)),
                              image(ART + "bar_back.svg", sliced=8)], [
            node("BOSS_HP", [rect(fill=True, size=(-8, -8)), image(ART + "bar_fill.svg", type="FILLED",
                                                               fillAmount=1.0)])]),
        label("LBL_BOSS_HP", "0/0", (0, 0.5), (310, -66), (360, 56), 50, HEAD, "#FFFFFF", "LEFT", pivot=(0, 0.5)),
        node("Reward", [rect((0, 0.5), (310, -150), (300, 90), pivot=(0, 0.5)), image(ART + "chip.svg", sliced=34)], [
            pic("coin", ART + "kroni.svg", (0, 0.5), (20, 0), (64, 64), pivot=(0, 0.5), aspect=1.0),
            label("LBL_REWARD", "x0", (0, 0.5), (96, 0), (190, 76), 60, HEAD, ACCENT, "LEFT", pivot=(0, 0.5))]),
        ladder_end("OBJ_LADDER_END", "ALL BOSSES DEFEATED", "Stronger foes are on their way", (145, 66), (390, 120),
                   fs=46)])
    player = panel("Player", (0.5, 0.5), (-20, 110), (320, 460), [
        label("caption", "YOU", (0.5, 1), (0, -14), (280, 60), 56, HEAD, "#C9D3FF", pivot=(0.5, 1)),
        avatar("PLAYER", "random", (0.5, 0.5), (0, 0), 260),
        label("LBL_PLAYER_NAME", "", (0.5, 0), (0, 18), (300, 60), 50, HEAD, "#FFFFFF", pivot=(0.5, 0), best=True)])
    vs = node("VS", [rect((0.5, 0.5), (180, 110), (150, 120)), image(ART + "vs.svg", aspect=1.25)], [
        label("text", "VS", (0.5, 0.5), (0, -4), (130, 96), 80, HEAD, "#FFFFFF", outline=3)])
    body = [panel("FighterPanel", (0, 0.5), (40, -60), (660, 840), [
                label("caption", "CHOOSE YOUR FIGHTER", (0.5, 1), (0, -10), (620, 50), 44, HEAD, "#C9D3FF",
                      pivot=(0.5, 1)), fighters], soft=True, pivot=(0, 0.5)),
            player, vs, boss,
            panel("StagePanel", (0.5, 0.5), (340, -270), (1160, 200), [
                label("caption", "STAGE", (0, 1), (24, -6), (300, 50), 44, HEAD, "#C9D3FF", "LEFT", pivot=(0, 1)),
                stages], soft=True),
            button("BTN_DONE", "FIGHT", "OnDone", (1, 0), (-40, 30), (440, 130), "primary", font_size=86, pivot=(1, 0))]
    f = {"LBL_MONEY": ref("KroniChip/LBL_MONEY"), "ScrollListRoot": ref("FighterPanel/ScrollListRoot"),
         "mapScrollRect": ref("StagePanel/mapScrollRect"),
         "warriorListContent": ref("FighterPanel/ScrollListRoot/Content"), "characterItem": "UI/Items/CharacterItem",
         "mapListContent": ref("StagePanel/mapScrollRect/Content"), "mapItem": "UI/Items/StageItem",
         "PLAYER_AVATAR": ref("Player/PLAYER/IMG_AVATAR"), "LBL_PLAYER_NAME": ref("Player/LBL_PLAYER_NAME"),
         "LBL_REWARD": ref("Boss/Reward/LBL_REWARD"), "LBL_BOSS_HP": ref("Boss/LBL_BOSS_HP"),
         "BOSS_HP": ref("Boss/BOSS_HP_BACK/BOSS_HP"), "BOSS_AVATAR": ref("Boss/BOSS_AVATAR/IMG_AVATAR"),
         "LBL_BOSS_NAME": ref("Boss/LBL_BOSS_NAME"), "LBL_BOSS_RANK": ref("Boss/LBL_BOSS_RANK"),
         "LBL_BOSS_LEVEL": ref("Boss/LBL_BOSS_LEVEL"), "OBJ_LADDER_END": ref("Boss/OBJ_LADDER_END"),
         "warriorAvatarPack": "sprites/avatars/", "mapImagePack": "sprites/stages/"}
    return view("BossView", "BossView", "BossView", f, top_bar("BOSS BATTLE") + body)

def prepare_view():
    body = [panel("Boost", (0.5, 0.5), (0, -50), (1100, 720), [
        label("caption", "POWER BOOST", (0.5, 1), (0, -24), (900, 110), 100, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
        pic("Aura", "sprites/fx/aura_flame.svg", (0.5, 0.5), (0, 120), (230, 230), color="#5FD3FFCC"),
        label("BOOST_LBL", "Watch a short video\nto power up your warrior.", (0.5, 0.5), (0, -70), (960, 170), 44,
              BODY, "#FFFFFF", wrap=True),
        # FIGHT before BOOST in the tree: buttons are walked in this order, and the video the boost starts
        # changes what the page offers.
        button("BTN_ENTER", "FIGHT", "EnterBattle", (0.5, 0), (240, 40), (420, 130), "primary", pivot=(0.5, 0)),
        button("BOOST_BTN", "BOOST", "OnUseBoostItem", (0.5, 0), (-240, 40), (420, 130), "secondary", pivot=(0.5, 0))])]
    f = {"BOOST_BTN": ref("Boost/BOOST_BTN"), "BOOST_LBL": ref("Boost/BOOST_LBL")}
    return view("PrepareFightView", "PrepareFightView", "PrepareFightView", f,
                top_bar("GET READY", shop=False, chip=False, settings=False) + body)

def unlock_view():
    body = [panel("Unlocked", (0.5, 0.5), (0, -30), (1100, 860), [
        label("caption", "NEW FIGHTER UNLOCKED!", (0.5, 1), (0, -24), (1040, 110), 92, HEAD, ACCENT, outline=3,
              pivot=(0.5, 1)),
        pic("Glow", "sprites/fx/aura_flame.svg", (0.5, 0.5), (0, 30), (420, 560), color="#FFB84A99"),
        pic("IMG_FIGHTER", "sprites/avatars/full/coming_soon.svg", (0.5, 0.5), (0, 50), (336, 480), aspect=0.7),
        label("LBL_MSG", "", (0.5, 0), (0, 186), (1000, 80), 64, HEAD, "#FFFFFF", rich=True),
        button("BTN_OK", "AWESOME!", "OnOK", (0.5, 0), (0, 36), (480, 130), "primary", pivot=(0.5, 0))])]
    f = {"IMG_FIGHTER": ref("Unlocked/IMG_FIGHTER"), "LBL_MSG": ref("Unlocked/LBL_MSG")}
    return view("UnlockFighterView", "UnlockFighterView", "UnlockFighterView", f,
                top_bar(None, back=False, chip=False, shop=False, settings=False) + body)

# The lucky wheel's slices, in order clockwise from the top: Kroni paid and the chance of each.
WHEEL_PRIZES = [100, 500, 50, 1000, 150, 2000, 200, 300]
WHEEL_WEIGHTS = [25, 6, 30, 3, 15, 1, 12, 8]

def audio(name, clip, volume=0.7):
    return node(name, [{"type": "AudioSource", "fields": {"clip": clip, "playOnAwake": False, "volume": volume}}])

def coin_effect(begin, target, counter, rate=0.2):
    """The page's coin burst: a CollectingManager whose coin controller flies coins from `begin` to `target`,
    counting `counter` up as they land, one leaving every `rate` seconds."""
    return node("CoinFx", [
        {"type": "AudioSource", "fields": {"clip": "sounds/menu/coin.wav", "playOnAwake": False, "volume": 0.6}},
        {"type": "CollectingEffectController", "fields": {
            "_playSoundMode": "AT_THE_END", "_expansionMode": "UPWARD", "_emissionRate": rate,
            "_beginPosi": ref(begin), "_targetPosi": ref(target), "_itemTemplate": "UI/Coin",
            "_audioSource": ref("CoinFx"), "DestinaText": ref(counter)}},
        {"type": "CollectingManager", "fields": {"Coins": ref("CoinFx")}}])

def coin_template():
    # Burst factors are canvas units per step: about 130 units up and up to 110 aside before the flight.
    return {"name": "Coin", "components": [
        rect((0.5, 0.5), (0, 0), (84, 84)), image(ART + "kroni.svg", aspect=1.0),
        {"type": "CollectingAnimation", "fields": {"_moveUpFactor": 36, "_moveHorizontalFactor": 60,
                                                   "_scaleDiminutionFactor": 2, "_expansionDuration": 1,
                                                   "_animationSpeed": 2, "_image": ref("")}}]}

def wheel_view():
    wx, wy, ws = -330, -60, 700
    info = panel("Info", (0.5, 0.5), (470, -60), (660, 660), [
        label("caption", "SPIN TO WIN", (0.5, 1), (0, -24), (600, 100), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
        pic("Divider", ART + "divider.svg", (0.5, 1), (0, -130), (580, 8), pivot=(0.5, 1)),
        label("LBL_STATUS", "", (0.5, 1), (0, -150), (580, 110), 40, BODY, "#FFFFFF", wrap=True, pivot=(0.5, 1)),
        node("Top", [rect((0.5, 0.5), (0, 30), (440, 100)), image(ART + "chip.svg", sliced=34)], [
            label("caption", "TOP PRIZE", (0, 0.5), (30, 0), (170, 80), 44, HEAD, "#C9D3FF", "LEFT", pivot=(0, 0.5)),
            pic("coin", ART + "kroni.svg", (0, 0.5), (200, 0), (70, 70), pivot=(0, 0.5), aspect=1.0),
            label("amount", "2,000", (0, 0.5), (280, 0), (150, 80), 62, HEAD, ACCENT, "LEFT", pivot=(0, 0.5))]),
        button("BTN_FREE_SPIN", "FREE SPIN", "OnSpin", (0.5, 0), (0, 50), (460, 140), "primary", font_size=90,
               pivot=(0.5, 0)),
        button("BTN_VIDEO_SPIN", "SPIN", "OnViewAdsSpin", (0.5, 0), (0, 50), (460, 140), "primary", icon="icon_video.svg",
               font_size=90, pivot=(0.5, 0)),
        node("COUNTDOWN", [rect((0.5, 0), (0, 40), (520, 170), pivot=(0.5, 0))], [
            label("caption", "NEXT SPINS IN", (0.5, 1), (0, 0), (520, 60), 48, HEAD, "#C9D3FF", pivot=(0.5, 1)),
            label("LBL_COUNT", "00:00:00", (0.5, 0), (0, 0), (520, 110), 110, HEAD, ACCENT, outline=3,
                  pivot=(0.5, 0))], active=False)])
    body = [pic("Glow", ART + "wheel_glow.svg", (0.5, 0.5), (wx, wy), (ws + 220, ws + 220), aspect=1.0),
            node("Wheel", [rect((0.5, 0.5), (wx, wy), (ws, ws)),
                           {"type": "PrizeWheel", "fields": {
                               "sprite": ART + "prize_wheel.svg", "numb_item": WHEEL_PRIZES, "weights": WHEEL_WEIGHTS,
                               "spinSeconds": 4.5, "turns": 5, "labelRadius": 0.64, "labelSize": 60,
                               "labelFont": HEAD, "raycastTarget": False,
                               "tickSound": ref("TickSound"), "winSound": ref("WinSound"),
                               "controller": ref("SpinController"), "itemEffect": ref("CoinFx"),
                               "_TimeNewRound": 1.0}}]),
            pic("Pointer", ART + "wheel_pointer.svg", (0.5, 0.5), (wx, wy + ws / 2 - 8), (90, 120), aspect=0.75),
            info,
            # Coins start at the hub and fly over everything to the balance chip.
            node("CoinStart", [rect((0.5, 0.5), (wx, wy), (10, 10))]),
            audio("TickSound", "sounds/menu/wheel_tick.wav", 0.5), audio("WinSound", "sounds/menu/wheel_win.wav", 0.8),
            node("SpinController", [{"type": "MiniGame_Controller", "fields": {
                "_Game": ref("Wheel"), "CountTimeText": ref("Info/COUNTDOWN/LBL_COUNT"),
                "_StartGameWhenEnabled": True, "_TimeBeforeStartRound": 0, "_InitialFreeRounds": 1,
                "_InitialVideoRounds": 3, "_TimeToNextRound": 14400, "_TimeToReset": 86400}}]),
            coin_effect("CoinStart", "KroniChip/coin", "KroniChip/LBL_MONEY")]
    f = {"SpinControler": ref("SpinController"), "LBL_MONEY": ref("KroniChip/LBL_MONEY"),
         "BTN_FREE_SPIN": ref("Info/BTN_FREE_SPIN"), "BTN_VIDEO_SPIN": ref("Info/BTN_VIDEO_SPIN"),
         "COUNTDOWN": ref("Info/COUNTDOWN"), "LBL_STATUS": ref("Info/LBL_STATUS")}
    return view("LuckyWheelView", "LuckyWheelView", "LukyWheel", f, top_bar("LUCKY WHEEL", shop=False) + body)

def empty_view():
    return view("EmptyView", "EmptyView", "EmptyView", {}, [])

# ----------------------------------------------------------------------------------------------------------
# In-game views
# ----------------------------------------------------------------------------------------------------------
def toggle(name, caption, handler, x):
    """A setting's toggle: the button object `name` holds child 0, the "on" look, and child 1, the "off" look."""
    b = button(name, "", handler, (0.5, 0), (0, 0), (130, 130), "round", pivot=(0.5, 0))
    b["children"] = [label("on", "ON", (0.5, 0.5), (0, 0), (120, 70), 56, HEAD, ACCENT),
                     node("off", [rect((0.5, 0.5), (0, 0), (120, 70)), text("OFF", 56, HEAD, "#8A93B8")], active=False)]
    return node(name + "Toggle", [rect((0.5, 0.5), (x, 90), (220, 200))], [
        label("caption", caption, (0.5, 1), (0, 0), (220, 50), 44, HEAD, "#C9D3FF", pivot=(0.5, 1)), b])

def pause_view():
    # The HUD blurs the battle behind the pause page; this only darkens it and keeps taps off the battle.
    shade = node("Shade", [rect(fill=True), image("", color="#05070F80", raycast=True)])
    p = panel("Panel", (0.5, 0.5), (0, 0), (1000, 760), [
        label("caption", "PAUSED", (0.5, 1), (0, -24), (900, 120), 120, HEAD, "#FFFFFF", outline=4, pivot=(0.5, 1)),
        toggle("Sound", "SOUND", "OnSound", -270), toggle("Music", "MUSIC", "OnMusic", 0),
        toggle("Vibrate", "VIBRATE", "OnVibrate", 270),
        button("BTN_CONTROL", "CONTROLS", "OnControl", (0.5, 0.5), (0, -90), (420, 110), "secondary"),
        round_button("BTN_SETTING", "OnSetting", "icon_settings.svg", (1, 1), (-24, -24), size=110, pivot=(1, 1)),
        button("BTN_EXIT", "EXIT", "OnExit", (0.5, 0), (-220, 40), (400, 130), "secondary", pivot=(0.5, 0)),
        button("BTN_RESUME", "RESUME", "OnResume", (0.5, 0), (220, 40), (400, 130), "primary", pivot=(0.5, 0))])
    f = {k: ref("Panel/%sToggle/%s" % (k, k)) for k in ["Sound", "Music", "Vibrate"]}
    return view("PauseView", "PauseView", "PauseView", f, [shade, p])

def reward_view():
    p = panel("Panel", (0.5, 0.5), (0, -20), (1000, 700), [
        label("LBL_TITLE", "You Win", (0.5, 1), (0, -24), (900, 140), 140, HEAD, ACCENT, outline=4, pivot=(0.5, 1)),
        label("LBL_REWARD", "", (0.5, 0.5), (0, 60), (900, 160), 56, BODY, "#FFFFFF", wrap=True, rich=True),
        node("Total", [rect((0.5, 0.5), (0, -80), (360, 96)), image(ART + "chip.svg", sliced=34)], [
            pic("coin", ART + "kroni.svg", (0, 0.5), (14, 0), (76, 76), pivot=(0, 0.5), aspect=1.0),
            label("TOTAL_COIN", "0", (0, 0.5), (100, 0), (240, 80), 56, HEAD, ACCENT, "RIGHT", pivot=(0, 0.5))]),
        # The claim button sits at x 0 alone and at x -105 beside the doubling one.
        button("BTN_CLAIM", "CLAIM", "OnClaim", (0.5, 0), (0, 40), (200, 130), "secondary", font_size=64,
               pivot=(0.5, 0)),
        button("BTN_CLAIM_X2", "CLAIM X2", "OnClaimX2", (0.5, 0), (105, 40), (200, 130), "primary",
               font_size=56, pivot=(0.5, 0)),
        label("X2", "X2", (0.5, 0.5), (330, 90), (160, 100), 90, HEAD, ACCENT, outline=4),
        node("CoinTaget", [rect((0.5, 0.5), (0, -80), (400, 120)), image(ART + "chip.svg", sliced=34,
                                                                         color="#FFF60040")]),
        button("BTN_END_TOURNAMENT", "END TOURNAMENT", "OnEndTournament", (0.5, 0), (0, 40), (520, 130), "secondary",
               pivot=(0.5, 0)),
        button("BTN_REPLAY", "REPLAY", "OnReplay", (0.5, 0), (-220, 40), (400, 130), "secondary", pivot=(0.5, 0)),
        button("BTN_MAIN_MENU", "MENU", "OnMainMenu", (0.5, 0), (220, 40), (400, 130), "primary", pivot=(0.5, 0)),
        # Small, in the panel's top-right corner: keeping the fight to watch again is a side matter.
        button("BTN_SAVE_REPLAY", "SAVE REPLAY", "OnSaveReplay", (1, 1), (-24, -24), (250, 80), "secondary",
               font_size=38, pivot=(1, 1)),
        # Coins leave from the reward text and fly over the panel to the balance chip.
        node("CoinStart", [rect((0.5, 0.5), (0, 60), (10, 10))])])
    f = {k: ref("Panel/" + k) for k in ["LBL_TITLE", "LBL_REWARD", "BTN_CLAIM", "BTN_CLAIM_X2", "BTN_END_TOURNAMENT",
                                         "BTN_REPLAY", "BTN_MAIN_MENU", "X2", "CoinTaget", "BTN_SAVE_REPLAY"]}
    f["TOTAL_COIN"] = ref("Panel/Total/TOTAL_COIN")
    f["EffectManager"] = ref("CoinFx")
    return view("RewardView", "RewardView", "RewardView", f,
                # 0.18 s apart, the seventh coin lands (about 1.85 s) before the page leaves at 2 s.
                [p, coin_effect("Panel/CoinStart", "Panel/Total/coin", "Panel/Total/TOTAL_COIN", 0.18)])

# ----------------------------------------------------------------------------------------------------------
# Dialogs
# ----------------------------------------------------------------------------------------------------------
def box(children, size=(1000, 560)):
    return panel("Box", (0.5, 0.5), (0, 0), size, children)

def yes_no_dialog():
    b = box([label("title", "", (0.5, 1), (0, -24), (900, 110), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
             label("LBL_CONTENT", "", (0.5, 0.5), (0, 40), (880, 180), 48, BODY, "#FFFFFF", wrap=True, rich=True),
             button("BTN_NO", "NO", "OnNO", (0.5, 0), (-220, 40), (380, 130), "secondary", pivot=(0.5, 0)),
             button("BTN_YES", "YES", "OnYES", (0.5, 0), (220, 40), (380, 130), "primary", pivot=(0.5, 0))])
    return dialog("YesNoDialog", "YesNoDialog", "YesNoDialog", {"title": ref("Box/title"),
                                                               "LBL_CONTENT": ref("Box/LBL_CONTENT"),
                                                               "LBL_YES": ref("Box/BTN_YES/label"),
                                                               "LBL_NO": ref("Box/BTN_NO/label")}, [b])

def message_dialog():
    b = box([label("title", "", (0.5, 1), (0, -24), (900, 110), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
             label("msg", "", (0.5, 0.5), (0, 40), (880, 180), 48, BODY, "#FFFFFF", wrap=True, rich=True),
             button("BTN_OK", "OK", "OnBack", (0.5, 0), (0, 40), (400, 130), "primary", pivot=(0.5, 0))])
    return dialog("MessageDialog", "MessageDialog", "MessageDialog", {"title": ref("Box/title"), "msg": ref("Box/msg")}, [b])

def close_button():
    return round_button("BTN_CLOSE", "OnBack", "icon_close.svg", (1, 1), (30, 30), size=110, pivot=(1, 1))

def hidden_tap(name, handler, anchor, pos, size, pivot=None):
    """A control with no look: the developer switch's taps."""
    return node(name, [rect(anchor, pos, size, pivot), image("", color="#00000000", raycast=True),
                       {"type": "Button", "fields": {"pressedScale": 1.0}},
                       {"type": "UIHandler", "fields": {"handler": handler}}])

def settings_dialog():
    b = box([label("title", "SETTINGS", (0.5, 1), (0, -24), (900, 110), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
             # The developer switch: taps on the title and on the version count, the gear corner checks.
             hidden_tap("DevTap1", "OnDevMode", (0.5, 1), (0, -24), (420, 110), pivot=(0.5, 1)),
             toggle("Sound", "SOUND", "OnSound", -330), toggle("Music", "MUSIC", "OnMusic", -110),
             toggle("Vibrate", "VIBRATE", "OnVibrate", 110), toggle("Notify", "ALERTS", "OnNotify", 330),
             button("BTN_HOW", "HOW TO PLAY", "OnHowToPlay", (0.5, 0), (-250, 180), (440, 110), "primary",
                    pivot=(0.5, 0)),
             button("BTN_LAYOUT", "TOUCH LAYOUT", "OnTouchLayout", (0.5, 0), (250, 180), (440, 110), "primary",
                    pivot=(0.5, 0)),
             button("BTN_CREDITS", "CREDITS", "OnCredits", (0.5, 0), (-250, 56), (440, 100), "secondary",
                    pivot=(0.5, 0)),
             button("BTN_MORE", "MORE GAMES", "OnMoreGame", (0.5, 0), (250, 56), (440, 100), "secondary",
                    pivot=(0.5, 0)),
             label("Version", "Ver: 0.1.0", (1, 0), (-30, 12), (300, 40), 28, BODY, "#8A93B8", "RIGHT", pivot=(1, 0)),
             hidden_tap("DevTap2", "OnDevMode2", (1, 0), (-30, 12), (300, 40), pivot=(1, 0)),
             hidden_tap("DevCheck", "ActiveDev", (0, 0), (0, 0), (120, 120), pivot=(0, 0)),
             close_button()], (1100, 760))
    f = {k: ref("Box/%sToggle/%s" % (k, k)) for k in ["Sound", "Music", "Vibrate", "Notify"]}
    f["Version"] = ref("Box/Version")
    return dialog("SettingDialog", "SettingDialog", "SettingDialog", f, [b])

# The control help's pages: our real controls, by touch, keyboard and pad (see docs/controls.md).
def key_chip(name, s, x, y, w=None):
    w = w or max(70, 26 * len(s) + 40)
    return node(name, [rect((0.5, 0.5), (x, y), (w, 70)), image(ART + "tile.svg", sliced=16)],
                [label("k", s, (0.5, 0.5), (0, 0), (w - 10, 62), 46, HEAD, "#FFFFFF")])

PAD_COLOURS = {"A": "#4CD964", "B": "#FF5A4E", "X": "#4AA8FF", "Y": "#FFD23C"}

def pad_chip(name, s, x, y):
    if s in PAD_COLOURS:
        return node(name, [rect((0.5, 0.5), (x, y), (72, 72)), image(ART + "btn_round.svg", aspect=1.0)],
                    [label("k", s, (0.5, 0.5), (0, 0), (60, 60), 46, HEAD, PAD_COLOURS[s])])
    return key_chip(name, s, x, y, pad_width(s))

def pad_width(s):
    return 72 if s in PAD_COLOURS else max(80, 22 * len(s) + 36)

def chips(prefix, items, make, x, y):
    """Chips side by side centred on x; "+" between the ones pressed together."""
    out, widths = [], []
    for it in items:
        widths.append(30 if it == "+" else pad_width(it) if make is pad_chip else max(70, 26 * len(it) + 40))
    total = sum(widths) + 8 * (len(items) - 1)
    cx = x - total / 2
    for i, (it, w) in enumerate(zip(items, widths)):
        mid = cx + w / 2
        if it == "+":
            out.append(label("%s%d" % (prefix, i), "+", (0.5, 0.5), (mid, y), (30, 60), 44, HEAD, ACCENT))
        else:
            out.append(make("%s%d" % (prefix, i), it, mid, y))
        cx += w + 8
    return out

def help_row(i, y, icons, caption, keys, pads, desc):
    kids = []
    for j, ic in enumerate(icons):
        ix = -660 + (j - (len(icons) - 1) / 2) * 96
        kids.append(pic("icon%d_%d" % (i, j), "sprites/ui/controls/" + ic, (0.5, 0.5), (ix, y),
                        (92 if len(icons) > 1 else 110,) * 2, aspect=1.0))
    kids.append(label("cap%d" % i, caption, (0.5, 0.5), (-390, y), (240, 70), 48, HEAD, "#FFFFFF", "LEFT"))
    kids += chips("key%d_" % i, keys, key_chip, -150, y)
    kids += chips("pad%d_" % i, pads, pad_chip, 80, y)
    kids.append(label("desc%d" % i, desc, (0.5, 0.5), (480, y), (500, 100), 32, BODY, "#C9D3FF", "LEFT", wrap=True))
    return kids

HELP_PAGES = [
    [(["stick_base.svg"], "MOVE", ["WASD"], ["L-STICK"], "Walk and fly (the arrow keys too); any tilt is full speed."),
     (["btn_attack.svg"], "ATTACK", ["J"], ["X"], "A chain of blows: keep tapping."),
     (["btn_ki.svg"], "KI BLAST", ["K"], ["Y"], "Throws a ki blast at the opponent."),
     (["btn_teleport.svg"], "DASH", ["L"], ["A"], "A quick dash the way the stick points.")],
    [(["btn_block.svg"], "BLOCK", ["I"], ["B"], "Hold to guard against blows."),
     (["btn_charge.svg"], "CHARGE", ["U"], ["RB"], "Hold to gather ki."),
     (["btn_special.svg"], "SPECIAL", ["H"], ["R3"], "The form's special move, when it has one."),
     (["btn_transform.svg"], "POWER UP", ["Y"], ["L3"], "Power up; when the ring reads UP, transform.")],
    [(["btn_charge.svg", "btn_attack.svg"], "STRONG HIT", ["U", "+", "J"], ["RB", "+", "X"],
      "While charging: a strong attack."),
     (["btn_charge.svg", "btn_ki.svg"], "KI BEAM", ["U", "+", "K"], ["RB", "+", "Y"], "While charging: a ki beam."),
     (["btn_charge.svg", "btn_teleport.svg"], "TELEPORT", ["U", "+", "L"], ["RB", "+", "A"],
      "While charging: appear next to the opponent."),
     (["btn_charge.svg", "btn_block.svg"], "COUNTER", ["U", "+", "I"], ["RB", "+", "B"],
      "While charging: a counter stance that answers a blow.")],
    [(["btn_combo.svg"], "COMBO", ["O"], ["LB"], "Shown for a moment after the fourth blow: a teleport attack."),
     (["btn_push.svg"], "BEAM PUSH", ["SPACE"], ["A"], "In a beam struggle: tap fast to push your beam."),
     ([], "PAUSE", ["ESC"], ["START"], "Or the pause button at the top of the fight."),
     ([], "LAYOUT", [], [], "Settings, TOUCH LAYOUT: move, size and fade the touch buttons.")],
]

def help_page(p, rows):
    kids = [label("h_touch", "TOUCH", (0.5, 1), (-660, -150), (200, 50), 36, HEAD, "#8A93B8"),
            label("h_key", "KEYBOARD", (0.5, 1), (-150, -150), (220, 50), 36, HEAD, "#8A93B8"),
            label("h_pad", "PAD", (0.5, 1), (80, -150), (200, 50), 36, HEAD, "#8A93B8")]
    for i, r in enumerate(rows):
        kids += help_row(i, 150 - i * 125, *r)
    kids.append(label("pageNo", "%d / %d" % (p + 1, len(HELP_PAGES)), (0.5, 0), (0, 60), (200, 60), 40, HEAD,
                      "#8A93B8"))
    return node("Page%d" % p, [rect(fill=True)], kids, active=p == 0)

def control_dialog():
    kids = [label("LBL_TITLE", "BASIC CONTROL", (0.5, 1), (0, -24), (900, 110), 96, HEAD, ACCENT, outline=3,
                  pivot=(0.5, 1))]
    kids += [help_page(p, rows) for p, rows in enumerate(HELP_PAGES)]
    kids += [button("BTN_PRE", "PREV", "OnPre", (0.5, 0), (-400, 36), (320, 110), "secondary", pivot=(0.5, 0)),
             button("BTN_NEXT", "NEXT", "OnNext", (0.5, 0), (400, 36), (320, 110), "primary", pivot=(0.5, 0)),
             close_button()]
    f = {"LBL_TITLE": ref("Box/LBL_TITLE"), "tutorialStep": [ref("Box/Page%d" % p) for p in range(len(HELP_PAGES))]}
    return dialog("ControlDialog", "ControlDialog", "ControlDialog", f, [box(kids, (1560, 860))])

CREDIT_PAGES = [
    ("VAELORIA CLASH", ["Made by the Vaeloria Clash team", "Design, code, fighters, stages, sound and music",
                        "Every fighter, picture and sound is our own"]),
    ("BUILT WITH", ["SDL2, SDL2_image, SDL2_ttf, SDL2_mixer  (zlib licence)", "Box2D  (MIT licence)",
                    "nlohmann/json  (MIT licence)", "OpenSSL  (Apache licence 2.0)", "Dear ImGui  (MIT licence)"]),
    ("FONTS", ["Bebas Neue by Ryoichi Tsunekawa  (SIL Open Font Licence 1.1)",
               "Roboto Condensed by Google  (Apache licence 2.0)", "The licences ship with the game, beside the fonts"]),
    ("THANK YOU", ["For playing, and for every fight still to come.", "See you in the arena!"]),
]

def credit_dialog():
    kids = []
    for p, (head, lines) in enumerate(CREDIT_PAGES):
        rows = [label("head", head, (0.5, 1), (0, -30), (1100, 110), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1))]
        for i, line in enumerate(lines):
            rows.append(label("line%d" % i, line, (0.5, 1), (0, -175 - i * 72), (1100, 64), 40, BODY, "#FFFFFF"))
        rows.append(label("pageNo", "%d / %d" % (p + 1, len(CREDIT_PAGES)), (0.5, 0), (0, 60), (200, 60), 40, HEAD,
                          "#8A93B8"))
        kids.append(node("Page%d" % p, [rect(fill=True)], rows, active=p == 0))
    kids += [button("BTN_PREV", "PREV", "OnPrevPage", (0.5, 0), (-360, 36), (320, 110), "secondary", pivot=(0.5, 0)),
             button("BTN_NEXT", "NEXT", "OnNextPage", (0.5, 0), (360, 36), (320, 110), "primary", pivot=(0.5, 0)),
             round_button("BTN_CLOSE", "OnClose", "icon_close.svg", (1, 1), (30, 30), size=110, pivot=(1, 1))]
    f = {"contentList": [ref("Box/Page%d" % p) for p in range(len(CREDIT_PAGES))]}
    return dialog("CreditDialog", "CreditDialog", "CreditDialog", f, [box(kids, (1300, 760))])

def touch_layout_dialog():
    """The editor draws on a canvas scaled like the battle's controls (it matches the height)."""
    stage = node("Stage", [rect(fill=True), image(ART + "backdrop_arena.svg", raycast=True)], [
        node("shade", [rect(fill=True), image("", color="#05070F8C")]),
        node("StickArea", [rect(amin=(0, 0), amax=(0.4, 1), pivot=(0, 0.5), size=(0, 0)), image("", color="#5FD3FF14")], [
            label("cap", "STICK AREA", (0.5, 0), (0, 640), (500, 60), 44, HEAD, "#5FD3FF80")]),
        node("FightLine", [rect(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0.5), pos=(0, 464), size=(0, 4)),
                           image("", color="#FFF60040")]),
        label("lineCap", "FIGHTERS STAND ABOVE THIS LINE", (1, 0), (-30, 474), (700, 40), 30, BODY, "#FFF60099",
              "RIGHT", pivot=(1, 0)),
    ])
    controls = node("Controls", [rect(fill=True)], [
        node("Selection", [rect((0, 0), (0, 0), (100, 100)), image(ART + "focus_ring.svg", sliced=20)])])
    # The toolbar hangs from the top-right corner, clear of the back button on every screen shape (4:3 is 1440
    # units wide on this canvas).
    bar = panel("Toolbar", (1, 1), (-16, -16), (1250, 250), [
        label("title", "TOUCH LAYOUT", (0, 1), (30, -14), (360, 80), 68, HEAD, ACCENT, "LEFT", outline=3, pivot=(0, 1)),
        label("hint", "Drag a control to move it", (0, 1), (32, -96), (360, 40), 30, BODY, "#C9D3FF", "LEFT",
              pivot=(0, 1)),
        label("LBL_SELECTED", "ATTACK", (0, 0), (30, 20), (340, 80), 64, HEAD, "#FFFFFF", "LEFT", pivot=(0, 0),
              best=True),
        label("sizeCap", "SIZE", (0.5, 1), (-70, -14), (330, 50), 40, HEAD, "#8A93B8", pivot=(0.5, 1)),
        button("BTN_SIZE_S", "S", "OnSizeSmall", (0.5, 0.5), (-180, -30), (100, 110), "secondary", font_size=60),
        button("BTN_SIZE_M", "M", "OnSizeMedium", (0.5, 0.5), (-70, -30), (100, 110), "secondary", font_size=60),
        button("BTN_SIZE_L", "L", "OnSizeLarge", (0.5, 0.5), (40, -30), (100, 110), "secondary", font_size=60),
        label("opCap", "OPACITY", (0.5, 1), (245, -14), (300, 50), 40, HEAD, "#8A93B8", pivot=(0.5, 1)),
        button("BTN_OPACITY_DOWN", "-", "OnOpacityDown", (0.5, 0.5), (150, -30), (90, 110), "secondary", font_size=70),
        label("LBL_OPACITY", "100%", (0.5, 0.5), (245, -30), (100, 80), 46, HEAD, "#FFFFFF"),
        button("BTN_OPACITY_UP", "+", "OnOpacityUp", (0.5, 0.5), (340, -30), (90, 110), "secondary", font_size=70),
        button("BTN_RESET", "RESET", "OnReset", (1, 1), (-30, -20), (200, 100), "secondary", pivot=(1, 1)),
        button("BTN_SAVE", "SAVE", "OnSave", (1, 0), (-30, 20), (200, 110), "primary", pivot=(1, 0))],
        pivot=(1, 1))
    back = round_button("BTN_BACK", "OnBack", "icon_back.svg", (0, 1), (24, -26), pivot=(0, 1))
    f = {"dialogID": "TouchLayoutDialog", "Controls": ref("Controls"), "Selection": ref("Controls/Selection"),
         "LBL_SELECTED": ref("Toolbar/LBL_SELECTED"), "LBL_OPACITY": ref("Toolbar/LBL_OPACITY"),
         "BTN_SIZE_S": ref("Toolbar/BTN_SIZE_S"), "BTN_SIZE_M": ref("Toolbar/BTN_SIZE_M"),
         "BTN_SIZE_L": ref("Toolbar/BTN_SIZE_L")}
    return {"name": "TouchLayoutDialog",
            "components": [rect(fill=True), {"type": "Canvas", "fields": {"sortingOrder": DIALOG_ORDER,
                                                                          "matchWidthOrHeight": 1}},
                           {"type": "TouchLayoutDialog", "fields": f}],
            "children": [stage, controls, bar, back]}

def unlock_dialog():
    b = box([label("title", "LOCKED FIGHTER", (0.5, 1), (0, -24), (900, 110), 96, HEAD, ACCENT, outline=3,
                   pivot=(0.5, 1)),
             avatar("avatar", "avatar_juno", (0.5, 0.5), (0, 70), 220),
             label("LBL_PRICE", "", (0.5, 0.5), (0, -100), (840, 80), 48, BODY, "#FFFFFF", rich=True),
             button("BTN_NO", "NOT NOW", "OnNO", (0.5, 0), (-220, 40), (380, 130), "secondary", pivot=(0.5, 0)),
             button("BTN_YES", "TO THE SHOP", "OnYES", (0.5, 0), (220, 40), (380, 130), "primary", icon="icon_shop.svg",
                    pivot=(0.5, 0)),
             round_button("BTN_CLOSE", "OnNO", "icon_close.svg", (1, 1), (30, 30), size=110, pivot=(1, 1))],
            (1000, 680))
    return dialog("UnlockWarriorDialog", "UnlockWarriorDialog", "UnlockWarriorDialog",
                  {"LBL_PRICE": ref("Box/LBL_PRICE"), "avatar": ref("Box/avatar/IMG_AVATAR")}, [b])

def unlocked_dialog():
    b = box([label("title", "NEW FIGHTER!", (0.5, 1), (0, -24), (900, 110), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
             avatar("avatar", "avatar_juno", (0.5, 0.5), (0, 50), 220),
             label("msg", "", (0.5, 0.5), (0, -110), (840, 80), 60, HEAD, "#FFFFFF", rich=True),
             button("BTN_OK", "OK", "OnBack", (0.5, 0), (0, 36), (400, 120), "primary", pivot=(0.5, 0))], (900, 640))
    return dialog("UnlockedWarriorsDialog", "UnlockedWarriorDialog", "UnlockedWarriorsDialog",
                  {"title": ref("Box/title"), "msg": ref("Box/msg"), "avt": ref("Box/avatar/IMG_AVATAR")}, [b])

def daily_login_dialog():
    cells = []
    for i in range(7):
        x = -570 + i * 150
        last = i == 6
        cells.append(node("Day%d" % i, [rect((0.5, 0.5), (x, 40), (130, 170)), image(ART + "login_cell.svg",
                                                                                  color="#FFE9A0" if last else None)], [
            label("caption", "DAY %d" % (i + 1), (0.5, 1), (0, -4), (120, 44), 38, HEAD, ACCENT if last else "#FFFFFF",
                  pivot=(0.5, 1)),
            pic("socket", ART + "login_socket.svg", (0.5, 0.5), (0, -18), (100, 100), aspect=1.0),
            pic("mark", ART + "login_ball.svg", (0.5, 0.5), (0, -18), (104, 104), aspect=1.0)]))
    b = box([label("title", "DAILY LOGIN", (0.5, 1), (0, -24), (900, 110), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
             label("sub", "Watch a video each day to collect a ball. Seven balls bring a new fighter!", (0.5, 1),
                   (-130, -132), (1060, 60), 38, BODY, "#DDE3FF", pivot=(0.5, 1)),
             node("Calendar", [rect((0.5, 0.5), (0, 0), (10, 10))], cells),
             node("Prize", [rect((0.5, 0.5), (560, 40), (240, 320))], [
                 label("caption", "FREE FIGHTER", (0.5, 1), (0, 0), (240, 50), 44, HEAD, "#C9D3FF", pivot=(0.5, 1)),
                 pic("Glow", ART + "wheel_glow.svg", (0.5, 0.5), (0, 0), (300, 300), aspect=1.0),
                 node("Frame", [rect((0.5, 0.5), (0, 0), (200, 200)), image(ART + "tile.svg", sliced=16)], [
                     pic("IMG_AVATAR", "sprites/avatars/avatar_lyra.svg", (0.5, 0.5), (0, 0), (186, 186), aspect=1.0)]),
                 label("LBL_DAYLEFT", "0/7", (0.5, 0), (0, 0), (240, 70), 64, HEAD, ACCENT, outline=3, pivot=(0.5, 0))]),
             button("BTN_COLLECT_BALL", "COLLECT BALL", "OnCollectBall", (0.5, 0), (0, 40), (560, 130), "primary",
                    icon="icon_video.svg", font_size=70, pivot=(0.5, 0)),
             round_button("BTN_CLOSE", "OnClose", "icon_close.svg", (1, 1), (30, 30), size=110, pivot=(1, 1))],
            (1460, 760))
    f = {"BTN_COLLECT_BALL": ref("Box/BTN_COLLECT_BALL"), "LBL_COLLECT_BALL": ref("Box/BTN_COLLECT_BALL/label"),
         "LBL_DAYLEFT": ref("Box/Prize/LBL_DAYLEFT"), "IMG_AVATAR": ref("Box/Prize/Frame/IMG_AVATAR"),
         "AVATAR_PACK": "sprites/avatars/", "doneSprite": "random",
         "DAY_MARKS": [ref("Box/Calendar/Day%d/mark" % i) for i in range(7)]}
    return dialog("DailyLoginDialog", "DailyLoginDialog", "DailyLoginDialog", f, [b])

def free_money_dialog():
    b = box([label("title", "FREE KRONI", (0.5, 1), (0, -24), (900, 110), 96, HEAD, ACCENT, outline=3, pivot=(0.5, 1)),
             pic("Glow", ART + "wheel_glow.svg", (0.5, 0.5), (-170, 50), (340, 340), aspect=1.0),
             pic("Coins", ART + "coin_stack.svg", (0.5, 0.5), (-170, 50), (260, 216), aspect=1.2),
             label("LBL_NUMBER", "+200", (0.5, 0.5), (150, 90), (380, 150), 150, HEAD, ACCENT, outline=4),
             label("msg", "Watch a short video\nfor free Kroni?", (0.5, 0.5), (150, -10), (420, 110), 40, BODY, "#FFFFFF",
                   wrap=True),
             button("BTN_NO", "NO", "OnNO", (0.5, 0), (-220, 40), (380, 130), "secondary", pivot=(0.5, 0)),
             button("BTN_YES", "WATCH", "OnYES", (0.5, 0), (220, 40), (380, 130), "primary", icon="icon_video.svg",
                    pivot=(0.5, 0))], (1000, 620))
    return dialog("FreeMoneyDialog", "FreeMoneyDialog", "FreeMoneyDialog", {"LBL_NUMBER": ref("Box/LBL_NUMBER")}, [b])

# ----------------------------------------------------------------------------------------------------------
# Backdrop
# ----------------------------------------------------------------------------------------------------------
def menu_backdrop():
    return {"name": "UI2DManager", "components": [rect(fill=True), {"type": "Canvas", "fields": {"sortingOrder": 5}},
                                                 {"type": "UI2DManager", "fields": {
                                                     "Blur": ref("Blur"), "UIList": [ref("General"), ref("Arena")],
                                                     "unlockWarrior": ref("UnlockWarrior")}}],
            "children": [
                node("General", [rect(fill=True), image(ART + "backdrop_main.svg")]),
                node("Arena", [rect(fill=True), image(ART + "backdrop_arena.svg")], active=False),
                node("UnlockWarrior", [rect((0.5, 0.5), (0, 0), (10, 10)), image("")], active=False),
                node("Blur", [rect(fill=True), {"type": "BlurPanel", "fields": {"color": "#05070F59", "strength": 0.55,
                                                                                "raycastTarget": False}}],
                     active=False)]}

# ----------------------------------------------------------------------------------------------------------
def write(path, data):
    full = os.path.join(ROOT, "assets", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        if isinstance(data, str):
            f.write(data + "\n")
        else:
            json.dump(data, f, indent=1)
            f.write("\n")

RANDOM_AVATAR = """<svg xmlns="http://www.w3.org/2000/svg" width="150" height="150" viewBox="0 0 150 150">
  <defs><radialGradient id="bg" cx="75" cy="60" r="95" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ff6a3c" stop-opacity="0.9"/><stop offset="0.55" stop-color="#5a1e3a"/>
    <stop offset="1" stop-color="#0b0e1a"/></radialGradient></defs>
  <rect width="150" height="150" fill="url(#bg)"/>
  <path d="M8 150 Q14 114 52 106 L98 106 Q136 114 142 150 Z" fill="#05070f"/>
  <path d="M44 66 Q44 38 75 38 Q106 38 106 66 Q106 94 75 106 Q44 94 44 66 Z" fill="#05070f"/>
  <path d="M62 60 Q62 46 75 46 Q88 46 88 58 Q88 67 79 72 Q75 75 75 82" fill="none" stroke="#fff600" stroke-width="8" stroke-linecap="round"/>
  <circle cx="75" cy="94" r="5" fill="#fff600"/>
</svg>"""

# The shop's last tile and its picture once nothing is left to buy: a fighter still in the shadows.
COMING_SOON_AVATAR = """<svg xmlns="http://www.w3.org/2000/svg" width="150" height="150" viewBox="0 0 150 150">
  <defs><radialGradient id="bg" cx="75" cy="60" r="95" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#5fd3ff" stop-opacity="0.9"/><stop offset="0.55" stop-color="#1f3a6e"/>
    <stop offset="1" stop-color="#0b0e1a"/></radialGradient></defs>
  <rect width="150" height="150" fill="url(#bg)"/>
  <path d="M8 150 Q14 114 52 106 L98 106 Q136 114 142 150 Z" fill="#05070f"/>
  <path d="M44 66 Q44 38 75 38 Q106 38 106 66 Q106 94 75 106 Q44 94 44 66 Z" fill="#05070f"/>
  <path d="M46 128 H104" stroke="#fff600" stroke-width="6" stroke-linecap="round"/>
  <circle cx="60" cy="70" r="5" fill="#fff600"/><circle cx="75" cy="70" r="5" fill="#fff600"/>
  <circle cx="90" cy="70" r="5" fill="#fff600"/>
</svg>"""

COMING_SOON_FULL = """<svg xmlns="http://www.w3.org/2000/svg" width="420" height="600" viewBox="0 0 420 600">
  <defs><radialGradient id="glow" cx="210" cy="250" r="230" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#5fd3ff" stop-opacity="0.55"/><stop offset="1" stop-color="#5fd3ff" stop-opacity="0"/>
  </radialGradient></defs>
  <rect width="420" height="600" fill="url(#glow)"/>
  <path d="M210 40 Q262 40 266 96 Q270 150 232 170 L296 196 Q330 212 336 270 L350 400 L312 404 L296 300 L288 420
           L300 584 L246 584 L214 430 L206 430 L174 584 L120 584 L132 420 L124 300 L108 404 L70 400 L84 270
           Q90 212 124 196 L188 170 Q150 150 154 96 Q158 40 210 40 Z" fill="#05070f" fill-opacity="0.92"/>
  <path d="M180 104 H240" stroke="#5fd3ff" stroke-opacity="0.8" stroke-width="8" stroke-linecap="round"/>
  <path d="M184 262 Q184 226 210 226 Q236 226 236 252 Q236 272 214 280 V300" fill="none" stroke="#fff600"
        stroke-width="14" stroke-linecap="round"/>
  <circle cx="214" cy="330" r="10" fill="#fff600"/>
</svg>"""

def main():
    for name, svg in SVG.items():
        write(ART + name, svg)
    write("sprites/avatars/random.svg", RANDOM_AVATAR)
    write("UI/Items/CharacterItem.json", character_item())
    write("sprites/avatars/coming_soon.svg", COMING_SOON_AVATAR)
    write("sprites/avatars/full/coming_soon.svg", COMING_SOON_FULL)
    write("UI/Items/ShopItem.json", shop_item())
    menu = {"MenuView": menu_view(), "SelectModeView": select_mode_view(), "VersusView": versus_view(),
            "ShopView": shop_view(), "TournamentView": tournament_view(), "ArcadeView": arcade_view(),
            "ChallengesView": challenges_view(), "BossView": boss_view(), "PrepareFightView": prepare_view(),
            "UnlockFighterView": unlock_view(), "LuckyWheelView": wheel_view(), "EmptyView": empty_view()}
    ingame = {"PauseView": pause_view(), "RewardView": reward_view()}
    for name, t in list(menu.items()) + list(ingame.items()):
        write("UI/Views/%s.json" % name, t)
    write("UI/Items/StageItem.json", stage_item())
    order = ["EmptyView", "MenuView", "SelectModeView", "VersusView", "ArcadeView", "PrepareFightView",
             "UnlockFighterView", "ShopView", "ChallengesView", "BossView", "TournamentView", "LuckyWheelView"]
    write("UI/MainViewGroup.json", {"name": "MainViewGroup", "components": [
        {"type": "ViewGroup", "fields": {"viewObjectList": ["UI/Views/%s" % n for n in order]}}]})
    write("UI/IngameViewGroup.json", {"name": "IngameViewGroup", "components": [
        {"type": "ViewGroup", "fields": {"viewObjectList": ["UI/Views/EmptyView", "UI/Views/PauseView",
                                                             "UI/Views/RewardView"]}}]})
    dialogs = {"MessageDialog": message_dialog(), "YesNoDialog": yes_no_dialog(),
               "UnlockWarriorDialog": unlock_dialog(), "SettingDialog": settings_dialog(),
               "ControlDialog": control_dialog(), "UnlockedWarriorsDialog": unlocked_dialog(),
               "DailyLoginDialog": daily_login_dialog(), "FreeMoneyDialog": free_money_dialog(),
               "CreditDialog": credit_dialog(), "TouchLayoutDialog": touch_layout_dialog()}
    write("UI/Items/FighterTile.json", fighter_tile())
    write("UI/Items/StageTile.json", stage_tile())
    for name, t in dialogs.items():
        write("UI/Dialogs/%s.json" % name, t)
    write("UI/MainDialogGroup.json", {"name": "MainDialogGroup", "components": [
        {"type": "DialogGroup", "fields": {"dialogObjectList": ["UI/Dialogs/%s" % n for n in dialogs]}}]})
    write("UI/MenuBackdrop.json", menu_backdrop())
    write("UI/Coin.json", coin_template())

if __name__ == "__main__":
    main()
