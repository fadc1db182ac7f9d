from lib import *
D = SPR + '/meadow'
# Sky: 3800 x 2100 world, authored at half size.
write(D + '/sky.svg', svg(1900, 1050,
    '<rect width="1900" height="1050" fill="url(#s)"/>'
    '<circle cx="1450" cy="230" r="260" fill="url(#sunglow)"/>'
    '<circle cx="1450" cy="230" r="62" fill="#fff8d8"/>',
    lin('s', 0, 0, 0, 1050, [(0, '#2f7fd6'), (0.55, '#7dbff2'), (0.85, '#c9e9ff'), (1, '#f3fbff')]) +
    rad('sunglow', 1450, 230, 260, [(0, '#fff6c8', 0.9), (0.3, '#ffe9a0', 0.45), (1, '#ffffff', 0)])))
# Far mountains: 3800 x 900 world
r = random.Random(9)
peaks = ''
for i in range(9):
    cx = 60 + i * 225 + r.uniform(-40, 40); top = r.uniform(40, 130); half = r.uniform(170, 260)
    peaks += f'<path d="M{cx-half:.0f} 350 L{cx:.0f} {top:.0f} L{cx+half:.0f} 350 Z" fill="#8aa8c8"/>'
    peaks += f'<path d="M{cx:.0f} {top:.0f} L{cx+half:.0f} 350 L{cx+half*0.2:.0f} 350 Z" fill="#7594b6"/>'
    sy = top + 55
    peaks += f'<path d="M{cx:.0f} {top:.0f} L{cx+half*55/(350-top):.0f} {sy:.0f} L{cx+8:.0f} {sy-10:.0f} L{cx-10:.0f} {sy+6:.0f} L{cx-half*55/(350-top):.0f} {sy:.0f} Z" fill="#f4f8fc"/>'
write(D + '/mountains.svg', svg(1900, 350,
    peaks + f'<path d="{ridge(1900, 350, 250, 25, 16, 5, jag=0.4, smooth=True)}" fill="url(#m)"/>',
    lin('m', 0, 200, 0, 350, [(0, '#9ab8d2'), (1, '#b9d3e8')])))
# Rolling hills band piece: 1400 x 500 world, tileable
hills = ridge(700, 160, 50, 22, 6, 11, jag=0.3, smooth=True)
write(D + '/hills.svg', svg(700, 160,
    f'<path d="{hills}" fill="url(#h)"/>'
    + ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#4f9a4a" fill-opacity="0.55"/>' for x, y, rx, ry in
              [(90, 100, 40, 12), (260, 120, 55, 14), (430, 95, 38, 10), (600, 125, 60, 14)]),
    lin('h', 0, 30, 0, 160, [(0, '#7cc46a'), (0.6, '#5da955'), (1, '#4a8f48')])))
# Tree line: 3800 x 420 world
r = random.Random(21)
trees = ''
for i in range(70):
    x = i * 27.5 + r.uniform(-8, 8)
    if r.random() < 0.25: continue
    hgt = r.uniform(45, 85)
    base = 125
    trees += f'<rect x="{x-3:.1f}" y="{base-hgt*0.35:.1f}" width="6" height="{hgt*0.35:.1f}" fill="#3b2d1f"/>'
    trees += f'<ellipse cx="{x:.1f}" cy="{base-hgt*0.55:.1f}" rx="{hgt*0.3:.1f}" ry="{hgt*0.42:.1f}" fill="{r.choice(["#2f6d3a", "#357a3f", "#2a6234"])}"/>'
    trees += f'<ellipse cx="{x-hgt*0.08:.1f}" cy="{base-hgt*0.68:.1f}" rx="{hgt*0.14:.1f}" ry="{hgt*0.18:.1f}" fill="#4f9a55" fill-opacity="0.6"/>'
write(D + '/trees.svg', svg(1900, 125,
    trees + '<rect y="112" width="1900" height="13" fill="#2f6d3a"/>'))
# Cloud
write(D + '/cloud.svg', svg(300, 120,
    '<ellipse cx="150" cy="80" rx="140" ry="34" fill="url(#c)"/>'
    '<circle cx="105" cy="64" r="38" fill="url(#c)"/><circle cx="165" cy="50" r="48" fill="url(#c)"/>'
    '<circle cx="220" cy="70" r="30" fill="url(#c)"/>'
    '<ellipse cx="150" cy="96" rx="120" ry="12" fill="#c8dcef" fill-opacity="0.8"/>',
    lin('c', 0, 0, 0, 120, [(0, '#ffffff'), (0.7, '#f1f7fd'), (1, '#d6e6f5')])))
# Birds
write(D + '/birds.svg', svg(120, 60,
    ''.join(f'<path d="M{x} {y} q8 -9 16 0 q8 -9 16 0" stroke="#2a3b4f" stroke-width="3" fill="none" stroke-linecap="round"/>'
            for x, y in [(10, 30), (50, 14), (78, 40)])))
# Ground: 3800 x 420 world, top edge = ground line
r = random.Random(4)
pebbles = ''.join(f'<ellipse cx="{r.uniform(0,1900):.0f}" cy="{r.uniform(40,200):.0f}" rx="{r.uniform(3,9):.1f}" ry="{r.uniform(2,5):.1f}" fill="#6e5034" fill-opacity="0.7"/>' for _ in range(120))
blades = ''.join(f'<path d="M{x:.1f} 10 l{r.uniform(-4,4):.1f} -{r.uniform(8,16):.1f} l3 {r.uniform(8,14):.1f} Z" fill="#7cc95c"/>' for x in [i * 6.3 for i in range(300)])
write(D + '/ground.svg', svg(1900, 210,
    '<rect width="1900" height="210" fill="url(#g)"/>'
    '<rect y="0" width="1900" height="26" fill="url(#grass)"/>' + blades +
    '<rect y="0" width="1900" height="3" fill="#c6f28a"/>' + pebbles +
    '<rect y="26" width="1900" height="5" fill="#3f2c1a" fill-opacity="0.5"/>',
    lin('g', 0, 20, 0, 210, [(0, '#8a6440'), (0.4, '#6f4f32'), (1, '#4a3321')]) +
    lin('grass', 0, 0, 0, 26, [(0, '#6fbf4f'), (1, '#3f8a35')])))
# Fence behind the fighters
posts = ''.join(f'<rect x="{x}" y="20" width="10" height="80" rx="2" fill="#8a6a48"/><rect x="{x+2}" y="20" width="3" height="80" fill="#a88660"/>' for x in range(10, 900, 110))
write(D + '/fence.svg', svg(900, 100,
    '<rect x="0" y="38" width="900" height="9" fill="#9b7a54"/><rect x="0" y="66" width="900" height="9" fill="#8a6a48"/>' + posts))
# Stone shrine with a spinning crystal above
write(D + '/shrine.svg', svg(160, 200,
    '<rect x="20" y="170" width="120" height="30" fill="#7d8790"/><rect x="40" y="60" width="80" height="115" fill="url(#st)"/>'
    '<rect x="30" y="48" width="100" height="16" fill="#8f9aa4"/><rect x="55" y="90" width="50" height="60" rx="25" fill="#4b5560"/>'
    '<path d="M40 120 q-14 10 -8 50" stroke="#5f9a4a" stroke-width="6" fill="none"/>',
    lin('st', 40, 0, 120, 0, [(0, '#9aa5ae'), (1, '#6f7a84')])))
write(D + '/crystal.svg', svg(60, 100,
    '<circle cx="30" cy="50" r="30" fill="url(#cg)"/><path d="M30 4 L52 50 L30 96 L8 50 Z" fill="#7fe3ff"/>'
    '<path d="M30 4 L30 96 L8 50 Z" fill="#bff3ff"/><path d="M30 4 L40 50 L30 96" stroke="#ffffff" stroke-width="2" fill="none"/>',
    rad('cg', 30, 50, 30, [(0, '#e0fbff', 0.9), (1, '#7fe3ff', 0)])))
# Foreground grass tufts (below the ground line, in front)
r = random.Random(8)
tufts = ''
for i in range(40):
    x = i * 48 + r.uniform(-10, 10)
    for k in range(5):
        tufts += f'<path d="M{x+k*4:.1f} 60 q{r.uniform(-12,12):.1f} -30 {r.uniform(-18,18):.1f} -{r.uniform(30,52):.1f} q4 20 6 {r.uniform(30,52):.1f} Z" fill="{r.choice(["#3d7f34", "#2f6a2a", "#4d9440"])}"/>'
    if i % 3 == 0:
        tufts += f'<circle cx="{x+8:.1f}" cy="{r.uniform(18,30):.1f}" r="5" fill="{r.choice(["#ffe066", "#ff8fb1", "#ffffff"])}"/>'
write(D + '/tufts.svg', svg(1900, 60, tufts))
write(SPR + '/map_meadow.svg', svg(480, 270,
    '<rect width="480" height="270" fill="url(#s)"/><circle cx="380" cy="60" r="22" fill="#fff8d8"/>'
    f'<path d="{ridge(480, 270, 120, 20, 9, 3, jag=0.6)}" fill="#a9c4de"/>'
    f'<path d="{ridge(480, 270, 170, 12, 5, 11, smooth=True)}" fill="#6fb85f"/>'
    '<rect y="205" width="480" height="65" fill="#7a5838"/><rect y="200" width="480" height="9" fill="#6fbf4f"/>'
    '<ellipse cx="120" cy="60" rx="50" ry="14" fill="#ffffff"/><ellipse cx="250" cy="90" rx="38" ry="10" fill="#ffffff" fill-opacity="0.9"/>',
    lin('s', 0, 0, 0, 270, [(0, '#2f7fd6'), (1, '#d9f0ff')])))

L = 'Background'
children = [
    depth(0.9, sprite("sky", D + '/sky.svg', (0, 840, 0), (3800, 2100), L, 0)),
    depth(0.8, group("clouds", [
        sprite("cloud_a", D + '/cloud.svg', (-900, 850, 0), (600, 240), L, 1, comps=[mover("LEFT", 30, 2300, -2300)]),
        sprite("cloud_b", D + '/cloud.svg', (700, 620, 0), (420, 170), L, 1, comps=[mover("LEFT", 22, 2300, -2300)]),
        sprite("cloud_c", D + '/cloud.svg', (1800, 1100, 0), (760, 300), L, 1, comps=[mover("LEFT", 38, 2300, -2300)]),
        sprite("cloud_d", D + '/cloud.svg', (-200, 1450, 0), (500, 200), L, 1, comps=[mover("LEFT", 26, 2300, -2300)]),
    ])),
    depth(0.65, sprite("mountains", D + '/mountains.svg', (0, 120, 0), (3800, 700), L, 2, pivot=(0.5, 0))),
    depth(0.45, band("hills", D + '/hills.svg', 5, 1400, 0, 0, 350, L, 3, 10)),
    depth(0.5, sprite("birds", D + '/birds.svg', (1200, 700, 0), (180, 90), L, 4, comps=[drifter(300, 2200)])),
    depth(0.25, sprite("trees", D + '/trees.svg', (0, -10, 0), (3800, 250), L, 5, pivot=(0.5, 0))),
    sprite("fence_l", D + '/fence.svg', (-1150, -5, 0), (900, 100), "Stage", 1, pivot=(0.5, 0)),
    sprite("fence_r", D + '/fence.svg', (1250, -5, 0), (900, 100), "Stage", 1, pivot=(0.5, 0)),
    sprite("shrine", D + '/shrine.svg', (-20, -5, 0), (160, 200), "Stage", 1, pivot=(0.5, 0)),
    sprite("crystal", D + '/crystal.svg', (-20, 250, 0), (50, 84), "Stage", 2, blend="ADDITIVE", comps=[{"type": "Rotate"}]),
    sprite("ground", D + '/ground.svg', (0, 0, 0), (3800, 420), "Stage", 0, pivot=(0.5, 1)),
    sprite("tufts", D + '/tufts.svg', (0, -125, 0), (3800, 70), "Foreground", 0, pivot=(0.5, 0)),
]
stage("stage_meadow", ORTHO, children)
