from lib import *
D = SPR + '/orbital'
# Starfield texture that scrolls (Parallax): tileable horizontally.
r = random.Random(77)
stars = ''
for _ in range(520):
    x = r.uniform(0, 2000); y = r.uniform(0, 1000); s = r.choice([0.8, 1, 1.2, 1.6, 2.2])
    c = r.choice(['#ffffff', '#cfe3ff', '#ffe9c4', '#b9c8ff'])
    stars += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{s}" fill="{c}" fill-opacity="{r.uniform(0.35,1):.2f}"/>'
write(D + '/stars.svg', svg(2000, 1000, '<rect width="2000" height="1000" fill="#03040c"/>' +
    '<ellipse cx="600" cy="420" rx="700" ry="260" fill="url(#n1)"/><ellipse cx="1500" cy="650" rx="600" ry="220" fill="url(#n2)"/>' + stars,
    rad('n1', 600, 420, 700, [(0, '#4a2a8a', 0.55), (0.5, '#2a1a5e', 0.3), (1, '#03040c', 0)]) +
    rad('n2', 1500, 650, 600, [(0, '#1f6a8a', 0.45), (1, '#03040c', 0)])))
# Planet with its atmosphere
write(D + '/planet.svg', svg(800, 800,
    '<circle cx="400" cy="400" r="390" fill="url(#atm)"/><circle cx="400" cy="400" r="330" fill="url(#p)"/>'
    '<path d="M90 330 Q400 280 720 360 L722 400 Q400 330 80 380 Z" fill="#ffffff" fill-opacity="0.18"/>'
    '<path d="M100 470 Q400 430 710 500 L700 530 Q400 470 110 510 Z" fill="#ffffff" fill-opacity="0.12"/>'
    '<circle cx="400" cy="400" r="330" fill="url(#shade)"/>',
    rad('atm', 400, 400, 390, [(0.8, '#5fd3ff', 0.5), (1, '#5fd3ff', 0)]) +
    lin('p', 100, 100, 700, 700, [(0, '#7fe0d0'), (0.4, '#2f7fa8'), (1, '#1a3a6e')]) +
    rad('shade', 250, 250, 600, [(0.45, '#000010', 0), (1, '#000010', 0.85)])))
# Moon
write(D + '/moon.svg', svg(200, 200, '<circle cx="100" cy="100" r="96" fill="url(#m)"/><circle cx="70" cy="80" r="16" fill="#8a8fa8"/><circle cx="120" cy="130" r="10" fill="#8a8fa8"/>',
    lin('m', 20, 20, 180, 180, [(0, '#e6e8f2'), (1, '#6a6f88')])))
# Station ring (spins)
spokes = ''.join(f'<rect x="{195 + 170*math.cos(a*math.pi/4) - 6:.0f}" y="{195 + 170*math.sin(a*math.pi/4) - 6:.0f}" width="12" height="12" fill="#ffd84a"/>' for a in range(8))
write(D + '/ring.svg', svg(400, 400,
    '<circle cx="200" cy="200" r="180" fill="none" stroke="#8c93b0" stroke-width="26"/>'
    '<circle cx="200" cy="200" r="180" fill="none" stroke="#c9cee0" stroke-width="6"/>' + spokes +
    '<rect x="194" y="20" width="12" height="360" fill="#6d7390"/><rect x="20" y="194" width="360" height="12" fill="#6d7390"/>'
    '<circle cx="200" cy="200" r="34" fill="#4b5170"/><circle cx="200" cy="200" r="14" fill="#5fd3ff"/>'))
# Debris chunks
write(D + '/debris.svg', svg(120, 80,
    '<path d="M10 40 L30 10 L70 6 L110 30 L96 66 L44 74 Z" fill="#5b6078"/><path d="M30 10 L70 6 L60 36 L20 40 Z" fill="#7d839c"/>'
    '<rect x="64" y="40" width="26" height="8" fill="#ffb35c"/>'))
write(D + '/panel.svg', svg(160, 60,
    '<rect x="0" y="10" width="160" height="40" fill="#2b3a7a"/>' + ''.join(f'<rect x="{4+x*26}" y="14" width="22" height="32" fill="#3f58b0"/>' for x in range(6)) +
    '<rect x="0" y="26" width="160" height="4" fill="#9aa3c0"/>'))
write(D + '/module.svg', svg(900, 260,
    '<rect x="0" y="110" width="900" height="40" fill="#4b5170"/><rect x="0" y="118" width="900" height="6" fill="#6d7390"/>'
    + ''.join(f'<path d="M{x} 110 L{x+30} 150 M{x+30} 110 L{x} 150" stroke="#3a3f5a" stroke-width="4"/>' for x in range(0, 560, 30)) +
    '<rect x="560" y="40" width="300" height="180" rx="40" fill="url(#mod)"/><rect x="600" y="90" width="220" height="14" fill="#5fd3ff" fill-opacity="0.8"/>'
    '<rect x="600" y="130" width="220" height="10" fill="#ffd84a" fill-opacity="0.7"/><circle cx="860" cy="60" r="10" fill="#ff3b5c"/>'
    '<rect x="200" y="0" width="40" height="110" fill="#2b3a7a"/><rect x="200" y="150" width="40" height="110" fill="#2b3a7a"/>',
    lin('mod', 560, 40, 560, 220, [(0, '#9aa3c0'), (0.5, '#5b6180'), (1, '#2e3350')])))
# Station silhouette far behind the deck
write(D + '/station.svg', svg(1900, 300,
    '<rect x="0" y="180" width="1900" height="120" fill="#151a2e"/>' +
    ''.join(f'<rect x="{x}" y="{y}" width="{w}" height="{300-y}" fill="#1c2340"/>' for x, y, w in [(80, 80, 120), (330, 120, 200), (700, 40, 90), (980, 100, 260), (1400, 60, 140), (1650, 130, 180)]) +
    ''.join(f'<rect x="{x}" y="{y}" width="6" height="4" fill="#5fd3ff" fill-opacity="0.8"/>' for x, y in [(100, 100), (130, 130), (360, 140), (420, 170), (720, 60), (745, 110), (1010, 130), (1100, 150), (1420, 90), (1460, 120), (1690, 150)]) +
    ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="#ff3b5c"/>' for x, y in [(140, 76), (744, 36), (1470, 56)])))
# Deck: 3800 x 420 world
r = random.Random(3)
plates = ''.join(f'<rect x="{x}" y="18" width="236" height="80" fill="#343a55" stroke="#262b42" stroke-width="3"/>' for x in range(0, 1900, 238))
lights = ''.join(f'<rect x="{x}" y="6" width="30" height="5" fill="#5fd3ff"/>' for x in range(40, 1900, 120))
write(D + '/deck.svg', svg(1900, 210,
    '<rect width="1900" height="210" fill="url(#d)"/>' + plates +
    '<rect y="0" width="1900" height="16" fill="#8c93b0"/><rect y="0" width="1900" height="3" fill="#e6ebff"/>' + lights +
    ''.join(f'<path d="M{x} 98 L{x+40} 210 L{x+70} 210 L{x+30} 98 Z" fill="#ffd84a" fill-opacity="0.7"/>' for x in range(0, 1900, 160)) +
    '<rect y="98" width="1900" height="8" fill="#1a1e30"/>',
    lin('d', 0, 0, 0, 210, [(0, '#4a5070'), (1, '#1a1e30')])))
# Pylons on the deck behind the fighters
write(D + '/pylon.svg', svg(80, 300,
    '<rect x="28" y="20" width="24" height="280" fill="#4b5170"/><rect x="32" y="20" width="6" height="280" fill="#6d7390"/>'
    '<rect x="10" y="10" width="60" height="18" rx="4" fill="#5b6180"/><circle cx="40" cy="10" r="8" fill="#ff3b5c"/>'))
write(D + '/glow.svg', svg(100, 100, '<circle cx="50" cy="50" r="50" fill="url(#g)"/>',
    rad('g', 50, 50, 50, [(0, '#ff6b7a', 0.9), (1, '#ff3b5c', 0)])))
write(SPR + '/map_orbital.svg', svg(480, 270,
    '<rect width="480" height="270" fill="#03040c"/>' + ''.join(f'<circle cx="{(i*97)%480}" cy="{(i*53)%200}" r="1.2" fill="#ffffff"/>' for i in range(60)) +
    '<circle cx="330" cy="110" r="90" fill="url(#p)"/><circle cx="120" cy="80" r="44" fill="none" stroke="#8c93b0" stroke-width="8"/>'
    '<rect y="205" width="480" height="65" fill="#343a55"/><rect y="202" width="480" height="5" fill="#8c93b0"/>',
    lin('p', 240, 20, 420, 200, [(0, '#7fe0d0'), (0.5, '#2f7fa8'), (1, '#10204a')])))

L = 'Background'
def at(z, name, path, x, y, w, h, order, **kw):
    k = (520 + z) / 520
    return sprite(name, path, (x, y, z), (w * k, h * k), L, order, **kw)
sw, sh, sy = cover(4000)
children = [
    sprite("stars", D + '/stars.svg', (0, sy, 4000), (sw, sh), L, 0, comps=[{"type": "Parallax", "fields": {"speed": 0.004}}]),
    at(2600, "planet", D + '/planet.svg', 900, 900, 1300, 1300, 1),
    at(1800, "moon", D + "/moon.svg", -200, 1450, 160, 160, 2),
    at(1000, "ring", D + "/ring.svg", -1500, 950, 380, 380, 3, comps=[{"type": "Rotate"}]),
    sprite("debris_a", D + '/debris.svg', (0, 900, 700), (220, 150), L, 4, comps=[mover("LEFT", 70, 3800, -3800)]),
    sprite("debris_b", D + '/debris.svg', (2000, 1300, 700), (160, 110), L, 4, comps=[mover("LEFT", 50, 3800, -3800)]),
    sprite("solar_panel", D + '/panel.svg', (-1500, 500, 400), (300, 110), L, 4, comps=[mover("RIGHT", 40, -3200, 3200)]),
    at(1400, "station_l", D + '/module.svg', -1900, 500, 900, 260, 3),
    at(900, "station_r", D + '/module.svg', 1500, 200, 700, 200, 3, scale=(-1, 1)),
    sprite("pylon_l", D + '/pylon.svg', (-800, -5, 60), (80, 300), "Stage", 1, pivot=(0.5, 0)),
    sprite("pylon_r", D + '/pylon.svg', (900, -5, 60), (80, 300), "Stage", 1, pivot=(0.5, 0)),
    sprite("beacon_l", D + '/glow.svg', (-800, 300, 55), (70, 70), "Stage", 2, blend="ADDITIVE"),
    sprite("beacon_r", D + '/glow.svg', (900, 300, 55), (70, 70), "Stage", 2, blend="ADDITIVE"),
    sprite("deck", D + '/deck.svg', (0, 0, 0), (4400, 480), "Stage", 0, pivot=(0.5, 1)),
    sprite("near_debris", D + '/debris.svg', (1200, 700, -200), (90, 60), "Foreground", 0, comps=[mover("LEFT", 120, 2600, -2600)]),
]
stage("stage_orbital", PERSP, children)
