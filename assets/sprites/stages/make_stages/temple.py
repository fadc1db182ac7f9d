from lib import *
D = SPR + '/temple'
r = random.Random(41)
stars = ''.join(f'<circle cx="{r.uniform(0,1900):.0f}" cy="{r.uniform(0,500):.0f}" r="{r.uniform(0.8,2):.1f}" fill="#e8f7ff" fill-opacity="{r.uniform(0.3,0.9):.2f}"/>' for _ in range(160))
write(D + '/sky.svg', svg(1900, 1050, '<rect width="1900" height="1050" fill="url(#s)"/>' + stars,
    lin('s', 0, 0, 0, 1050, [(0, '#071428'), (0.5, '#123a5e'), (0.85, '#3f7fa8'), (1, '#a8dcf0')])))
# Aurora: tileable curtain texture that scrolls (Parallax, additive)
cur = ''
for dx in (0, 2000):
    cur += f'<path d="M{dx} 260 Q{dx+250} 120 {dx+500} 230 T{dx+1000} 210 T{dx+1500} 240 T{dx+2000} 260 L{dx+2000} 420 Q{dx+1500} 360 {dx+1000} 400 T{dx} 420 Z" fill="url(#a)"/>'
    cur += f'<path d="M{dx} 180 Q{dx+300} 80 {dx+700} 170 T{dx+1400} 150 T{dx+2000} 180 L{dx+2000} 260 Q{dx+1400} 230 {dx+700} 250 T{dx} 260 Z" fill="url(#b)"/>'
write(D + '/aurora.svg', svg(2000, 500, cur,
    lin('a', 0, 120, 0, 420, [(0, '#6bffb8', 0), (0.5, '#6bffb8', 0.45), (1, '#2a9fd6', 0)]) +
    lin('b', 0, 80, 0, 260, [(0, '#b46bff', 0), (0.5, '#b46bff', 0.35), (1, '#6bffb8', 0)])))
# Frozen peaks
r = random.Random(17)
pk = ''
for i in range(8):
    cx = 100 + i * 240 + r.uniform(-50, 50); top = r.uniform(30, 150); half = r.uniform(200, 300)
    pk += f'<path d="M{cx-half:.0f} 400 L{cx:.0f} {top:.0f} L{cx+half:.0f} 400 Z" fill="#5a86ad"/>'
    pk += f'<path d="M{cx:.0f} {top:.0f} L{cx+half:.0f} 400 L{cx+half*0.1:.0f} 400 Z" fill="#3f6a94"/>'
    pk += f'<path d="M{cx:.0f} {top:.0f} L{cx+half*0.35:.0f} {top+(400-top)*0.35:.0f} L{cx+10:.0f} {top+(400-top)*0.25:.0f} L{cx-12:.0f} {top+(400-top)*0.38:.0f} L{cx-half*0.35:.0f} {top+(400-top)*0.35:.0f} Z" fill="#eaf6ff"/>'
write(D + '/peaks.svg', svg(1900, 400, pk))
# Temple: stepped roofs, pillars, glowing doorway
write(D + '/temple.svg', svg(700, 520,
    '<rect x="80" y="470" width="540" height="50" fill="#8fa9c4"/><rect x="110" y="440" width="480" height="32" fill="#a9c2da"/>'
    + ''.join(f'<rect x="{x}" y="230" width="34" height="212" fill="url(#pil)"/>' for x in (140, 230, 436, 526)) +
    '<rect x="300" y="270" width="100" height="172" rx="50" fill="url(#door)"/>'
    '<path d="M60 240 L350 150 L640 240 Z" fill="#46739f"/><path d="M60 240 L640 240 L610 222 L90 222 Z" fill="#eaf6ff"/>'
    '<path d="M140 150 L350 70 L560 150 Z" fill="#3d6893"/><path d="M140 150 L560 150 L535 136 L165 136 Z" fill="#eaf6ff"/>'
    '<path d="M230 70 L350 10 L470 70 Z" fill="#345d87"/><path d="M230 70 L470 70 L452 60 L248 60 Z" fill="#eaf6ff"/>'
    '<rect x="110" y="222" width="480" height="14" fill="#6f8fb0"/>',
    lin('pil', 0, 0, 34, 0, [(0, '#c8dcee'), (1, '#7f9fc0')]) +
    lin('door', 0, 270, 0, 442, [(0, '#fff3c4'), (1, '#6bd8ff')])))
write(D + '/door_glow.svg', svg(200, 200, '<circle cx="100" cy="100" r="100" fill="url(#g)"/>',
    rad('g', 100, 100, 100, [(0, '#9ff0ff', 0.4), (1, '#6bd8ff', 0)])))
# Ice crystal (spins)
write(D + '/crystal.svg', svg(80, 160,
    '<path d="M40 0 L72 60 L40 160 L8 60 Z" fill="#9fe6ff"/><path d="M40 0 L40 160 L8 60 Z" fill="#d8f6ff"/>'
    '<path d="M40 0 L56 60 L40 160" stroke="#ffffff" stroke-width="3" fill="none"/>'))
# Snow gust (drifts)
r = random.Random(4)
flakes = ''.join(f'<circle cx="{r.uniform(0,600):.0f}" cy="{r.uniform(0,400):.0f}" r="{r.uniform(1.5,4.5):.1f}" fill="#ffffff" fill-opacity="{r.uniform(0.5,1):.2f}"/>' for _ in range(90))
write(D + '/snow.svg', svg(600, 400, flakes))
# Lanterns on posts
write(D + '/lantern.svg', svg(60, 240,
    '<rect x="26" y="60" width="8" height="180" fill="#3a4f6a"/><rect x="12" y="20" width="36" height="44" rx="6" fill="#ffd27a"/>'
    '<rect x="8" y="14" width="44" height="8" fill="#2a3f5a"/><rect x="12" y="62" width="36" height="6" fill="#2a3f5a"/>'))
write(D + '/lantern_glow.svg', svg(100, 100, '<circle cx="50" cy="50" r="50" fill="url(#g)"/>',
    rad('g', 50, 50, 50, [(0, '#ffd27a', 0.8), (1, '#ffb35c', 0)])))
# Icy stone floor
tiles = ''.join(f'<rect x="{x}" y="20" width="156" height="60" fill="#5f7f9f" stroke="#48647f" stroke-width="3"/>' for x in range(0, 1900, 158))
write(D + '/floor.svg', svg(1900, 210,
    '<rect width="1900" height="210" fill="url(#f)"/>' + tiles +
    '<rect y="0" width="1900" height="18" fill="#eaf6ff"/><rect y="0" width="1900" height="3" fill="#ffffff"/>' +
    ''.join(f'<path d="M{x} 18 q10 16 20 0 q10 12 20 0 Z" fill="#eaf6ff"/>' for x in range(0, 1900, 64)) +
    '<rect y="80" width="1900" height="130" fill="#2f4a66"/>',
    lin('f', 0, 0, 0, 210, [(0, '#7f9fc0'), (1, '#2a4560')])))
write(SPR + '/map_temple.svg', svg(480, 270,
    '<rect width="480" height="270" fill="url(#s)"/>'
    '<path d="M0 150 Q120 90 240 140 T480 130 L480 170 Q240 150 0 180 Z" fill="#6bffb8" fill-opacity="0.35"/>'
    '<path d="M40 205 L150 70 L260 205 Z" fill="#5a86ad"/><path d="M240 205 L360 90 L480 205 Z" fill="#3f6a94"/>'
    '<path d="M170 200 L240 150 L310 200 Z" fill="#2f5a86"/><rect x="190" y="200" width="100" height="8" fill="#eaf6ff"/>'
    '<rect y="205" width="480" height="65" fill="#5f7f9f"/><rect y="203" width="480" height="5" fill="#eaf6ff"/>',
    lin('s', 0, 0, 0, 270, [(0, '#071428'), (0.7, '#3f7fa8'), (1, '#a8dcf0')])))

L = 'Background'
def at(z, name, path, x, y, w, h, order, **kw):
    k = (520 + z) / 520
    return sprite(name, path, (x, y, z), (w * k, h * k), L, order, **kw)
sw, sh, sy = cover(3500)
children = [
    sprite("sky", D + '/sky.svg', (0, sy, 3500), (sw, sh), L, 0),
    sprite("aurora", D + '/aurora.svg', (0, 1500, 3000), (cover(3000)[0], 3200), L, 1, blend="ADDITIVE", comps=[{"type": "Parallax", "fields": {"speed": 0.006}}]),
    sprite("peaks", D + '/peaks.svg', (0, -900, 2200), (cover(2200)[0], 2400), L, 2, pivot=(0.5, 0)),
    sprite("temple", D + '/temple.svg', (300, -300, 900), (1900, 1410), L, 3, pivot=(0.5, 0)),
    sprite("door_glow", D + '/door_glow.svg', (300, 450, 890), (700, 700), L, 4, blend="ADDITIVE"),
    sprite("snow_far", D + '/snow.svg', (0, 700, 600), (1400, 930), L, 5, comps=[mover("LEFT", 90, 3000, -3000)]),
    at(300, "crystal_a", D + '/crystal.svg', -900, 420, 60, 120, 6, comps=[{"type": "Rotate"}]),
    at(300, "crystal_b", D + '/crystal.svg', 1100, 560, 50, 100, 6, comps=[{"type": "Rotate"}]),
    sprite("lantern_l", D + '/lantern.svg', (-600, -5, 40), (60, 240), "Stage", 1, pivot=(0.5, 0)),
    sprite("lantern_r", D + '/lantern.svg', (650, -5, 40), (60, 240), "Stage", 1, pivot=(0.5, 0)),
    sprite("glow_l", D + '/lantern_glow.svg', (-600, 200, 38), (160, 160), "Stage", 2, blend="ADDITIVE"),
    sprite("glow_r", D + '/lantern_glow.svg', (650, 200, 38), (160, 160), "Stage", 2, blend="ADDITIVE"),
    sprite("floor", D + '/floor.svg', (0, 0, 0), (4400, 480), "Stage", 0, pivot=(0.5, 1)),
    sprite("snow_near", D + '/snow.svg', (800, 500, -150), (500, 330), "Foreground", 0, comps=[drifter(400, 1800)]),
]
stage("stage_temple", PERSP, children)
