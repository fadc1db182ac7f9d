from lib import *
# Skill backdrop: dark vignette with speed streaks, shown behind the fighters during cinematic close-ups.
r = random.Random(5)
streaks = ''
for i in range(70):
    a = r.uniform(0, 2 * math.pi)
    r0 = r.uniform(180, 300); r1 = r.uniform(420, 760)
    w = r.uniform(0.004, 0.012)
    x0, y0 = 600 + r0 * math.cos(a) * 1.7, 350 + r0 * math.sin(a)
    x1, y1 = 600 + r1 * math.cos(a - w) * 1.7, 350 + r1 * math.sin(a - w)
    x2, y2 = 600 + r1 * math.cos(a + w) * 1.7, 350 + r1 * math.sin(a + w)
    streaks += f'<path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f} Z" fill="#ffffff" fill-opacity="{r.uniform(0.08,0.22):.2f}"/>'
write(SPR + '/skill_backdrop.svg', svg(1200, 700,
    '<rect width="1200" height="700" fill="url(#v)"/>' + streaks,
    rad('v', 600, 350, 700, [(0, '#1a1030', 0.55), (0.45, '#0d0820', 0.8), (1, '#05030c', 0.95)])))
