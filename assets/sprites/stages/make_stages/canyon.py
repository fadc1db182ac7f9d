from lib import *
D = SPR + '/canyon'
write(D + '/sky.svg', svg(1900, 1050,
    '<rect width="1900" height="1050" fill="url(#s)"/><circle cx="600" cy="760" r="320" fill="url(#sun)"/><circle cx="600" cy="760" r="80" fill="#fff1c8"/>',
    lin('s', 0, 0, 0, 1050, [(0, '#3b5da8'), (0.45, '#e08a6a'), (0.75, '#f7b46a'), (1, '#ffd89a')]) +
    rad('sun', 600, 760, 320, [(0, '#fff1c8', 0.9), (0.35, '#ffc06a', 0.5), (1, '#ff9a4a', 0)])))
def mesas(w, h, seed, n, hmin, hmax, body, light, rim):
    r = random.Random(seed)
    out = ''
    x = r.uniform(-60, 0)
    while x < w:
        mw = r.uniform(120, 320); mh = r.uniform(hmin, hmax); lean = r.uniform(12, 40)
        top = h - mh
        out += f'<path d="M{x:.0f} {h} L{x+lean:.0f} {top+14:.0f} L{x+lean+10:.0f} {top:.0f} L{x+mw-lean-10:.0f} {top:.0f} L{x+mw-lean:.0f} {top+14:.0f} L{x+mw:.0f} {h} Z" fill="{body}"/>'
        out += f'<path d="M{x+lean+10:.0f} {top:.0f} L{x+mw-lean-10:.0f} {top:.0f} L{x+mw-lean:.0f} {top+14:.0f} L{x+lean:.0f} {top+14:.0f} Z" fill="{rim}"/>'
        out += f'<path d="M{x+mw*0.55:.0f} {top+14:.0f} L{x+mw-lean:.0f} {top+14:.0f} L{x+mw:.0f} {h} L{x+mw*0.62:.0f} {h} Z" fill="{light}"/>'
        for k in range(3):
            yy = top + 30 + k * (mh - 30) / 3
            out += f'<rect x="{x+lean:.0f}" y="{yy:.0f}" width="{mw-2*lean:.0f}" height="3" fill="{light}" fill-opacity="0.5"/>'
        x += mw + r.uniform(-40, 120)
    return out
write(D + '/mesas_far.svg', svg(1900, 300, mesas(1900, 300, 3, 0, 90, 200, '#c98a78', '#d9a08a', '#e6b49a')))
write(D + '/mesas_mid.svg', svg(1900, 320, mesas(1900, 320, 9, 0, 120, 280, '#a8482e', '#c2603c', '#d97a4a') +
    '<rect y="300" width="1900" height="20" fill="#a8482e"/>'))
# Dust band (ParallaxSpr), tileable
write(D + '/dust.svg', svg(700, 80, f'<path d="{ridge(700, 80, 30, 12, 6, 4, smooth=True)}" fill="url(#d)"/>',
    lin('d', 0, 10, 0, 80, [(0, '#f2c79a', 0), (0.6, '#f2c79a', 0.35), (1, '#e0a878', 0.5)])))
write(D + '/cloud.svg', svg(400, 80, '<ellipse cx="200" cy="44" rx="190" ry="22" fill="#ffe2c0" fill-opacity="0.8"/><ellipse cx="150" cy="34" rx="90" ry="20" fill="#fff0dc" fill-opacity="0.85"/>'))
write(D + '/vulture.svg', svg(120, 50, '<path d="M0 20 Q30 4 55 24 L60 30 L65 24 Q90 4 120 20 Q90 16 66 34 L60 40 L54 34 Q30 16 0 20 Z" fill="#3a2418"/>'))
write(D + '/tumbleweed.svg', svg(100, 100,
    '<circle cx="50" cy="50" r="44" fill="none" stroke="#a0784a" stroke-width="5"/>'
    '<path d="M14 40 Q50 10 86 44 M18 66 Q50 90 84 62 M30 18 Q60 50 40 86 M64 14 Q40 50 70 88" stroke="#8a6238" stroke-width="4" fill="none"/>'))
# Cacti and a wooden sign behind the fighters
write(D + '/cactus.svg', svg(120, 220,
    '<rect x="46" y="20" width="28" height="200" rx="14" fill="#4f7a3a"/><rect x="52" y="24" width="6" height="190" fill="#6f9a50"/>'
    '<path d="M46 110 L26 110 Q14 110 14 96 L14 60" stroke="#4f7a3a" stroke-width="20" fill="none" stroke-linecap="round"/>'
    '<path d="M74 140 L94 140 Q106 140 106 126 L106 90" stroke="#4f7a3a" stroke-width="20" fill="none" stroke-linecap="round"/>'))
write(D + '/skull.svg', svg(200, 90,
    '<path d="M10 80 Q40 40 100 50 Q160 40 190 80 Z" fill="#8a5a3a"/><ellipse cx="70" cy="60" rx="30" ry="22" fill="#efe2c8"/>'
    '<circle cx="60" cy="58" r="6" fill="#4a3020"/><circle cx="80" cy="58" r="6" fill="#4a3020"/>'
    '<path d="M40 50 Q20 30 10 40 M100 50 Q120 30 130 40" stroke="#efe2c8" stroke-width="6" fill="none"/>'))
# Sandstone ground
r = random.Random(5)
strata = ''.join(f'<rect y="{y}" width="1900" height="{h}" fill="{c}"/>' for y, h, c in [(40, 18, '#a8482e'), (90, 10, '#b85a36'), (140, 26, '#8a3a24')])
pebbles = ''.join(f'<ellipse cx="{r.uniform(0,1900):.0f}" cy="{r.uniform(22,200):.0f}" rx="{r.uniform(3,10):.0f}" ry="{r.uniform(2,5):.0f}" fill="#7a3220" fill-opacity="0.6"/>' for _ in range(90))
write(D + '/ground.svg', svg(1900, 210,
    '<rect width="1900" height="210" fill="url(#g)"/>' + strata + pebbles +
    '<rect y="0" width="1900" height="16" fill="#e0a070"/><rect y="0" width="1900" height="3" fill="#ffe0b0"/><rect y="16" width="1900" height="5" fill="#8a3a24" fill-opacity="0.6"/>',
    lin('g', 0, 0, 0, 210, [(0, '#c8703e'), (1, '#6a2a18')])))
write(SPR + '/map_canyon.svg', svg(480, 270,
    '<rect width="480" height="270" fill="url(#s)"/><circle cx="150" cy="190" r="36" fill="#fff1c8"/>' +
    mesas(480, 210, 3, 0, 40, 90, '#c98a78', '#d9a08a', '#e6b49a') + mesas(480, 215, 9, 0, 50, 120, '#a8482e', '#c2603c', '#d97a4a') +
    '<rect y="205" width="480" height="65" fill="#b85a36"/><rect y="203" width="480" height="4" fill="#ffe0b0"/>',
    lin('s', 0, 0, 0, 270, [(0, '#3b5da8'), (0.6, '#f7b46a'), (1, '#ffd89a')])))

L = 'Background'
children = [
    depth(0.9, sprite("sky", D + '/sky.svg', (0, 840, 0), (3800, 2100), L, 0)),
    depth(0.8, sprite("cloud_a", D + '/cloud.svg', (-600, 1000, 0), (700, 140), L, 1, comps=[mover("RIGHT", 20, -2400, 2400)])),
    depth(0.8, sprite("cloud_b", D + '/cloud.svg', (1100, 1300, 0), (900, 180), L, 1, comps=[mover("RIGHT", 28, -2400, 2400)])),
    depth(0.6, sprite("mesas_far", D + '/mesas_far.svg', (0, 90, 0), (3800, 600), L, 2, pivot=(0.5, 0))),
    depth(0.45, band("dust", D + '/dust.svg', 5, 1400, 60, 0, 160, L, 3, 35, direction="RIGHT")),
    depth(0.3, sprite("mesas_mid", D + '/mesas_mid.svg', (0, -10, 0), (3800, 520), L, 4, pivot=(0.5, 0))),
    depth(0.4, sprite("vulture_a", D + '/vulture.svg', (400, 820, 0), (120, 50), L, 5, comps=[drifter(220, 2100)])),
    depth(0.4, sprite("vulture_b", D + '/vulture.svg', (1400, 900, 0), (90, 38), L, 5, comps=[drifter(180, 2100)])),
    sprite("cactus_l", D + '/cactus.svg', (-900, -5, 0), (120, 220), "Stage", 1, pivot=(0.5, 0)),
    sprite("cactus_r", D + '/cactus.svg', (1350, -5, 0), (90, 165), "Stage", 1, pivot=(0.5, 0), scale=(-1, 1)),
    sprite("skull", D + '/skull.svg', (200, -5, 0), (200, 90), "Stage", 1, pivot=(0.5, 0)),
    sprite("tumbleweed", D + '/tumbleweed.svg', (-1500, 40, 0), (80, 80), "Stage", 2, comps=[mover("RIGHT", 140, -2300, 2300), {"type": "Rotate"}]),
    sprite("ground", D + '/ground.svg', (0, 0, 0), (3800, 420), "Stage", 0, pivot=(0.5, 1)),
]
stage("stage_canyon", ORTHO, children)
