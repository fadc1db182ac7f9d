from lib import *
D = SPR + '/rooftop'
r = random.Random(31)
stars = ''.join(f'<circle cx="{r.uniform(0,1900):.0f}" cy="{r.uniform(0,600):.0f}" r="{r.uniform(0.8,2.4):.1f}" fill="#ffffff" fill-opacity="{r.uniform(0.3,0.95):.2f}"/>' for _ in range(220))
write(D + '/sky.svg', svg(1900, 1050,
    '<rect width="1900" height="1050" fill="url(#s)"/>' + stars +
    '<circle cx="420" cy="230" r="190" fill="url(#mg)"/><circle cx="420" cy="230" r="70" fill="#f3f0ff"/>'
    '<circle cx="395" cy="215" r="14" fill="#d9d4f0"/><circle cx="445" cy="250" r="9" fill="#d9d4f0"/>',
    lin('s', 0, 0, 0, 1050, [(0, '#05061a'), (0.5, '#16123d'), (0.8, '#3a1a5e'), (1, '#8a2f7a')]) +
    rad('mg', 420, 230, 190, [(0, '#c9c0ff', 0.5), (1, '#6a5acd', 0)])))
def skyline(w, h, n, hmin, hmax, seed, body, win, lit, wmin=40, wmax=110):
    r = random.Random(seed)
    out = ''; x = 0
    while x < w:
        bw = r.uniform(wmin, wmax); bh = r.uniform(hmin, hmax)
        out += f'<rect x="{x:.0f}" y="{h-bh:.0f}" width="{bw+1:.0f}" height="{bh:.0f}" fill="{body}"/>'
        if r.random() < 0.3:
            out += f'<rect x="{x+bw/2-2:.0f}" y="{h-bh-r.uniform(20,60):.0f}" width="4" height="60" fill="{body}"/>'
            out += f'<circle cx="{x+bw/2:.0f}" cy="{h-bh-40:.0f}" r="3" fill="#ff3b5c"/>'
        yy = h - bh + 10
        while yy < h - 12:
            xx = x + 6
            while xx < x + bw - 10:
                if r.random() < lit:
                    out += f'<rect x="{xx:.0f}" y="{yy:.0f}" width="{win[0]}" height="{win[1]}" fill="{r.choice(win[2])}"/>'
                xx += win[0] + 6
            yy += win[1] + 8
        x += bw
    return out
write(D + '/skyline_far.svg', svg(1900, 400, skyline(1900, 400, 0, 120, 330, 2, '#231a4a', (4, 6, ['#8f7bff', '#5fd3ff']), 0.18)))
write(D + '/skyline_mid.svg', svg(1900, 420,
    skyline(1900, 420, 0, 90, 300, 7, '#150f30', (5, 7, ['#ffd27a', '#ffb35c', '#7af7ff']), 0.22, 60, 150)))
# Mist band piece: 1400 x 200 world, tileable
write(D + '/mist.svg', svg(700, 100,
    f'<path d="{ridge(700, 100, 40, 14, 6, 3, smooth=True)}" fill="url(#m)"/>',
    lin('m', 0, 20, 0, 100, [(0, '#b46bff', 0), (0.5, '#9d5bd6', 0.35), (1, '#6a3aa0', 0.55)])))
# Airship
write(D + '/airship.svg', svg(300, 120,
    '<ellipse cx="150" cy="50" rx="140" ry="42" fill="url(#a)"/><rect x="110" y="86" width="80" height="18" rx="6" fill="#1d1838"/>'
    '<rect x="118" y="91" width="10" height="7" fill="#ffd27a"/><rect x="136" y="91" width="10" height="7" fill="#ffd27a"/><rect x="154" y="91" width="10" height="7" fill="#ffd27a"/>'
    '<path d="M12 50 L0 20 L30 40 Z" fill="#2a2352"/><rect x="60" y="38" width="180" height="10" fill="#ff4fd8" fill-opacity="0.85"/>'
    '<circle cx="285" cy="50" r="5" fill="#7af7ff"/>',
    lin('a', 0, 8, 0, 92, [(0, '#5b4f99'), (0.5, '#3a3170'), (1, '#221c45')])))
write(D + '/drone.svg', svg(80, 40,
    '<rect x="20" y="14" width="40" height="14" rx="5" fill="#2b2450"/><rect x="4" y="8" width="26" height="4" fill="#50478a"/>'
    '<rect x="50" y="8" width="26" height="4" fill="#50478a"/><circle cx="40" cy="30" r="5" fill="#ff3b5c"/>'))
# Holo ring above the tower
write(D + '/holo_ring.svg', svg(200, 200,
    '<circle cx="100" cy="100" r="90" fill="none" stroke="#5fd3ff" stroke-width="10" stroke-opacity="0.9"/>'
    '<circle cx="100" cy="100" r="70" fill="none" stroke="#ff4fd8" stroke-width="5" stroke-opacity="0.8"/>'
    '<circle cx="100" cy="100" r="96" fill="url(#g)"/>',
    rad('g', 100, 100, 96, [(0, '#5fd3ff', 0.0), (0.8, '#5fd3ff', 0.15), (1, '#5fd3ff', 0)])))
# Neon sign
write(D + '/sign.svg', svg(260, 160,
    '<rect x="10" y="10" width="240" height="110" rx="12" fill="#120c28" stroke="#ff4fd8" stroke-width="6"/>'
    '<path d="M78 28 L52 72 L76 72 L60 104 L102 56 L78 56 L92 28 Z" fill="#7af7ff"/>'
    '<circle cx="170" cy="66" r="34" fill="none" stroke="#ffe066" stroke-width="9"/><circle cx="170" cy="66" r="10" fill="#ff4fd8"/>'
    '<rect x="60" y="120" width="10" height="40" fill="#2a2352"/><rect x="190" y="120" width="10" height="40" fill="#2a2352"/>'))
write(D + '/sign_glow.svg', svg(260, 160, '<ellipse cx="130" cy="70" rx="130" ry="80" fill="url(#g)"/>',
    rad('g', 130, 70, 130, [(0, '#ff4fd8', 0.45), (1, '#ff4fd8', 0)])))
# Rooftop props: water tower, vents, AC units
write(D + '/props.svg', svg(900, 180,
    '<rect x="40" y="20" width="110" height="110" rx="8" fill="#3b3358"/><rect x="40" y="20" width="110" height="14" fill="#4f4675"/>'
    '<rect x="50" y="130" width="8" height="50" fill="#2a2440"/><rect x="132" y="130" width="8" height="50" fill="#2a2440"/>'
    '<path d="M54 176 L136 134 M136 176 L54 134" stroke="#2a2440" stroke-width="4"/>'
    '<rect x="330" y="110" width="120" height="70" fill="#4a4566"/><circle cx="390" cy="145" r="24" fill="#2e2a45"/>'
    '<path d="M372 145 L408 145 M390 127 L390 163" stroke="#5b5680" stroke-width="5"/>'
    '<rect x="620" y="80" width="30" height="100" fill="#3b3656"/><rect x="610" y="70" width="50" height="14" fill="#4f4a70"/>'
    '<rect x="720" y="130" width="150" height="50" fill="#433e60"/><rect x="730" y="140" width="130" height="6" fill="#2e2a45"/>'
    '<rect x="730" y="154" width="130" height="6" fill="#2e2a45"/>'))
# Roof floor: 3800 x 420 world
r = random.Random(12)
tiles = ''.join(f'<rect x="{x}" y="14" width="2" height="196" fill="#231d3a"/>' for x in range(0, 1900, 95))
stains = ''.join(f'<ellipse cx="{r.uniform(0,1900):.0f}" cy="{r.uniform(40,200):.0f}" rx="{r.uniform(10,40):.0f}" ry="{r.uniform(3,8):.0f}" fill="#1e1933" fill-opacity="0.6"/>' for _ in range(40))
write(D + '/roof.svg', svg(1900, 210,
    '<rect width="1900" height="210" fill="url(#f)"/>' + tiles + stains +
    '<rect y="0" width="1900" height="14" fill="#6d6494"/><rect y="0" width="1900" height="3" fill="#7af7ff" fill-opacity="0.9"/>'
    '<rect y="14" width="1900" height="6" fill="#1a1530"/>',
    lin('f', 0, 0, 0, 210, [(0, '#4a4270'), (0.5, '#342d55'), (1, '#1d1836')])))
# Foreground railing below the feet line
posts = ''.join(f'<rect x="{x}" y="8" width="8" height="52" fill="#3a3158"/>' for x in range(20, 1900, 120))
write(D + '/railing.svg', svg(1900, 60,
    '<rect y="6" width="1900" height="7" fill="#4d4478"/><rect y="6" width="1900" height="2" fill="#ff4fd8" fill-opacity="0.7"/>'
    '<rect y="32" width="1900" height="5" fill="#3a3158"/>' + posts))
write(SPR + '/map_rooftop.svg', svg(480, 270,
    '<rect width="480" height="270" fill="url(#s)"/><circle cx="110" cy="60" r="24" fill="#f3f0ff"/>' +
    skyline(480, 230, 0, 40, 120, 2, '#231a4a', (2, 3, ['#8f7bff']), 0.2, 14, 30) +
    skyline(480, 230, 0, 50, 150, 7, '#150f30', (3, 4, ['#ffd27a', '#7af7ff']), 0.3, 20, 50) +
    '<rect y="205" width="480" height="65" fill="#3a3360"/><rect y="203" width="480" height="3" fill="#7af7ff"/>',
    lin('s', 0, 0, 0, 270, [(0, '#05061a'), (0.7, '#3a1a5e'), (1, '#8a2f7a')])))

L = 'Background'
children = [
    depth(0.9, sprite("sky", D + '/sky.svg', (0, 840, 0), (3800, 2100), L, 0)),
    depth(0.8, sprite("airship", D + '/airship.svg', (-600, 900, 0), (360, 144), L, 1, comps=[mover("RIGHT", 45, -2400, 2400)])),
    depth(0.6, sprite("skyline_far", D + '/skyline_far.svg', (0, 40, 0), (3800, 760), L, 2, pivot=(0.5, 0))),
    depth(0.5, band("mist", D + '/mist.svg', 5, 1400, 20, 0, 260, L, 3, 18)),
    depth(0.45, sprite("drone_a", D + '/drone.svg', (900, 520, 0), (80, 40), L, 4, comps=[drifter(260, 2100)])),
    depth(0.45, sprite("drone_b", D + '/drone.svg', (-300, 640, 0), (64, 32), L, 4, comps=[drifter(200, 2100)])),
    depth(0.3, sprite("skyline_mid", D + '/skyline_mid.svg', (0, -20, 0), (3800, 480), L, 5, pivot=(0.5, 0))),
    depth(0.3, sprite("holo_ring", D + '/holo_ring.svg', (-700, 720, 0), (200, 200), L, 6, blend="ADDITIVE", comps=[{"type": "Rotate"}])),
    sprite("sign_glow", D + '/sign_glow.svg', (700, 280, 0), (420, 260), "Stage", 1, blend="ADDITIVE"),
    sprite("sign", D + '/sign.svg', (700, 170, 0), (260, 160), "Stage", 2, pivot=(0.5, 0)),
    sprite("props_l", D + '/props.svg', (-1100, -5, 0), (900, 180), "Stage", 1, pivot=(0.5, 0)),
    sprite("props_r", D + '/props.svg', (1300, -5, 0), (900, 180), "Stage", 1, pivot=(0.5, 0), scale=(-1, 1)),
    sprite("roof", D + '/roof.svg', (0, 0, 0), (3800, 420), "Stage", 0, pivot=(0.5, 1)),
    sprite("railing", D + '/railing.svg', (0, -120, 0), (3800, 60), "Foreground", 0, pivot=(0.5, 0)),
]
stage("stage_rooftop", ORTHO, children)
