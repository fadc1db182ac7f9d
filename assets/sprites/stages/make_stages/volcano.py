from lib import *
D = SPR + '/volcano'
write(D + '/sky.svg', svg(1900, 1050,
    '<rect width="1900" height="1050" fill="url(#s)"/><ellipse cx="950" cy="900" rx="1100" ry="300" fill="url(#h)"/>',
    lin('s', 0, 0, 0, 1050, [(0, '#1a0608'), (0.45, '#4a0f0c'), (0.8, '#8f2a10'), (1, '#d9581a')]) +
    rad('h', 950, 900, 1100, [(0, '#ff8a3d', 0.6), (1, '#ff5a1a', 0)])))
# Ash clouds: a tileable texture that scrolls (Parallax)
r = random.Random(14)
ash = ''
for i in range(26):
    x = i * 80 + r.uniform(-20, 20); y = r.uniform(60, 260); rx = r.uniform(90, 200); ry = r.uniform(30, 70)
    for dx in (-2000, 0, 2000):
        ash += f'<ellipse cx="{x+dx:.0f}" cy="{y:.0f}" rx="{rx:.0f}" ry="{ry:.0f}" fill="#2a1010" fill-opacity="{r.uniform(0.25,0.5):.2f}"/>'
write(D + '/ash.svg', svg(2000, 320, ash))
# The volcano with glowing crater and lava streams
write(D + '/volcano.svg', svg(1200, 700,
    '<ellipse cx="600" cy="120" rx="300" ry="160" fill="url(#cg)"/>'
    '<path d="M0 700 L380 170 Q430 130 470 150 L520 120 Q600 100 680 125 L730 150 Q770 130 820 170 L1200 700 Z" fill="url(#v)"/>'
    '<path d="M520 122 Q600 150 680 125 L670 140 Q600 165 530 138 Z" fill="#ffd27a"/>'
    '<path d="M560 140 Q540 260 500 330 Q470 420 420 500 L440 505 Q500 420 530 340 Q570 250 585 145 Z" fill="url(#lava)"/>'
    '<path d="M640 140 Q680 250 730 320 Q780 420 800 560 L780 560 Q760 430 715 330 Q665 250 625 145 Z" fill="url(#lava)"/>'
    '<path d="M380 170 L470 150 L430 300 L330 240 Z" fill="#3a1410" fill-opacity="0.5"/>',
    rad('cg', 600, 120, 300, [(0, '#ffb35c', 0.8), (0.5, '#ff5a1a', 0.35), (1, '#ff5a1a', 0)]) +
    lin('v', 0, 120, 0, 700, [(0, '#3a1612'), (0.5, '#24100e'), (1, '#140a0a')]) +
    lin('lava', 0, 140, 0, 560, [(0, '#fff0a0'), (0.3, '#ffb020'), (1, '#e0401a')])))
# Jagged rock spires band piece: 1400 x 420 world, tileable
sp = ''
r = random.Random(5)
x = 0
while x < 700:
    w = r.uniform(40, 90); h = r.uniform(60, 180)
    w = w * 1.6; h = h * 0.9
    sp += f'<path d="M{x:.0f} 210 L{x+w*0.4:.0f} {210-h:.0f} L{x+w*0.55:.0f} {210-h*0.92:.0f} L{x+w:.0f} 210 Z" fill="#2a120e"/>'
    sp += f'<path d="M{x+w*0.4:.0f} {210-h:.0f} L{x+w*0.55:.0f} {210-h*0.92:.0f} L{x+w*0.62:.0f} 210 L{x+w*0.5:.0f} 210 Z" fill="#5a2418"/>'
    x += w * 0.75
sp = sp.replace('L700', 'L700')
write(D + '/spires.svg', svg(700, 210, '<rect x="0" y="190" width="700" height="20" fill="#2a120e"/>' + sp))
write(D + '/ridge.svg', svg(1900, 300, f'<path d="{ridge(1900, 300, 120, 50, 18, 8, jag=0.5)}" fill="url(#rg)"/>', lin('rg', 0, 60, 0, 300, [(0, '#4a1a12'), (1, '#2a0e0a')])))
# Lava lake behind the ground
waves = ''.join(f'<path d="M{x} 30 q25 -14 50 0 q25 14 50 0" stroke="#ffe08a" stroke-width="4" fill="none" stroke-opacity="0.8"/>' for x in range(0, 1900, 100))
write(D + '/lava.svg', svg(1900, 120,
    '<rect width="1900" height="120" fill="url(#l)"/>' + waves +
    ''.join(f'<ellipse cx="{x}" cy="{70 + (x*7)%30}" rx="40" ry="6" fill="#fff0a0" fill-opacity="0.5"/>' for x in range(50, 1900, 170)),
    lin('l', 0, 0, 0, 120, [(0, '#ffb020'), (0.5, '#ff6a1a'), (1, '#b02a10')])))
write(D + '/lava_glow.svg', svg(1900, 200, '<rect width="1900" height="200" fill="url(#g)"/>',
    lin('g', 0, 0, 0, 200, [(0, '#ff6a1a', 0), (1, '#ff6a1a', 0.55)])))
# Embers: a cluster of glowing sparks (drifts right, additive)
r = random.Random(2)
emb = ''.join(f'<circle cx="{r.uniform(10,390):.0f}" cy="{r.uniform(10,590):.0f}" r="{r.uniform(2,6):.1f}" fill="url(#e)"/>' for _ in range(28))
write(D + '/embers.svg', svg(400, 600, emb, rad('e', 200, 300, 400, [(0, '#ffe08a'), (1, '#ff7a2a')])))
# Basalt ground with glowing cracks
r = random.Random(6)
cracks = ''
for i in range(26):
    x = r.uniform(0, 1900); y = r.uniform(30, 180)
    cracks += f'<path d="M{x:.0f} {y:.0f} l{r.uniform(20,60):.0f} {r.uniform(-10,10):.0f} l{r.uniform(10,40):.0f} {r.uniform(5,20):.0f}" stroke="#ff6a1a" stroke-width="{r.uniform(2,4):.1f}" fill="none" stroke-opacity="0.85"/>'
write(D + '/ground.svg', svg(1900, 210,
    '<rect width="1900" height="210" fill="url(#g)"/>' + cracks +
    '<rect y="0" width="1900" height="14" fill="#4a2a22"/><rect y="0" width="1900" height="3" fill="#ff9a4a"/>'
    + ''.join(f'<path d="M{x} 14 l18 10 l22 -10 Z" fill="#2a1612"/>' for x in range(0, 1900, 70)),
    lin('g', 0, 0, 0, 210, [(0, '#3a201a'), (0.5, '#24140f'), (1, '#140a08')])))
# Obsidian rocks behind the fighters
write(D + '/rocks.svg', svg(500, 160,
    '<path d="M0 160 L40 60 L100 30 L150 80 L190 160 Z" fill="#2a1612"/><path d="M40 60 L100 30 L90 90 Z" fill="#4a2a22"/>'
    '<path d="M250 160 L300 90 L360 100 L400 160 Z" fill="#24130f"/><path d="M300 90 L360 100 L330 130 Z" fill="#4a2a22"/>'
    '<path d="M430 160 L460 120 L500 160 Z" fill="#2a1612"/><path d="M100 30 L104 160 L96 160 Z" fill="#ff6a1a" fill-opacity="0.4"/>'))
write(SPR + '/map_volcano.svg', svg(480, 270,
    '<rect width="480" height="270" fill="url(#s)"/>'
    '<path d="M60 230 L200 70 L280 70 L420 230 Z" fill="#2a120e"/><path d="M215 72 L265 72 L255 80 L225 80 Z" fill="#ffd27a"/>'
    '<path d="M230 80 Q220 150 190 210 L200 212 Q232 150 240 80 Z" fill="#ffb020"/>'
    '<rect y="200" width="480" height="18" fill="#ff7a1a"/><rect y="215" width="480" height="55" fill="#2a1612"/><rect y="213" width="480" height="3" fill="#ff9a4a"/>',
    lin('s', 0, 0, 0, 270, [(0, '#1a0608'), (0.6, '#6a1a0c'), (1, '#d9581a')])))

L = 'Background'
children = [
    depth(0.9, sprite("sky", D + '/sky.svg', (0, 840, 0), (3800, 2100), L, 0)),
    depth(0.7, sprite("volcano", D + '/volcano.svg', (450, 60, 0), (1500, 880), L, 1, pivot=(0.5, 0))),
    depth(0.5, sprite("ridge", D + '/ridge.svg', (0, 40, 0), (3800, 520), L, 2, pivot=(0.5, 0))),
    depth(0.75, sprite("ash", D + '/ash.svg', (0, 900, 0), (4000, 640), L, 2, comps=[{"type": "Parallax", "fields": {"speed": 0.01}}])),
    depth(0.35, band("spires", D + '/spires.svg', 5, 1400, 30, 0, 300, L, 3, 6)),
    depth(0.15, sprite("lava", D + '/lava.svg', (0, -5, 0), (3800, 60), L, 4, pivot=(0.5, 0))),
    depth(0.15, sprite("lava_glow", D + '/lava_glow.svg', (0, 50, 0), (3800, 200), L, 5, pivot=(0.5, 0), blend="ADDITIVE")),
    sprite("embers_a", D + '/embers.svg', (-1200, 500, 0), (400, 600), "Effect", 0, blend="ADDITIVE", comps=[mover("RIGHT", 60, -2300, 2300)]),
    depth(0.3, sprite("embers_b", D + '/embers.svg', (600, 850, 0), (300, 450), L, 6, blend="ADDITIVE", comps=[mover("RIGHT", 40, -2300, 2300)])),
    depth(0.3, sprite("embers_c", D + '/embers.svg', (1500, 300, 0), (260, 390), L, 6, blend="ADDITIVE", comps=[drifter(200, 2200)])),
    sprite("rocks_l", D + '/rocks.svg', (-1000, -5, 0), (500, 160), "Stage", 1, pivot=(0.5, 0)),
    sprite("rocks_r", D + '/rocks.svg', (1150, -5, 0), (500, 160), "Stage", 1, pivot=(0.5, 0), scale=(-1, 1)),
    sprite("ground", D + '/ground.svg', (0, 0, 0), (3800, 420), "Stage", 0, pivot=(0.5, 1)),
]
stage("stage_volcano", ORTHO, children)
