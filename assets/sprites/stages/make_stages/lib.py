"""Shared helpers for the stage generators: SVG pieces and template nodes.

Run each stage script from anywhere (python3 meadow.py); it rewrites its SVGs under sprites/stages/<stage>/,
its selection picture sprites/stages/map_<stage>.svg and its template Map/stage_<stage>.json.
World scale: fighters about 180 units tall, ground line y = 0, move limits x -1700..1700, y 0..1500."""
import json, math, os, random
# The assets folder: this script lives in assets/sprites/stages/make_stages/.
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))
SPR = 'sprites/stages'

def svg(w, h, body, defs=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')

def lin(id, x1, y1, x2, y2, stops):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else '') + '/>'
                for o, c, a in [(t + (None,))[:3] for t in stops])
    return f'<linearGradient id="{id}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'

def rad(id, cx, cy, r, stops):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else '') + '/>'
                for o, c, a in [(t + (None,))[:3] for t in stops])
    return f'<radialGradient id="{id}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'

def ridge(w, h, top, amp, n, seed, jag=0.35, wrap=True, smooth=False):
    """Closed polygon: a ridge line across width w around y=top (svg y down), filled to the bottom h."""
    r = random.Random(seed)
    pts = []
    ys = [top + r.uniform(-amp, amp) for _ in range(n)]
    if wrap:
        ys[-1] = ys[0]
    for i, y in enumerate(ys):
        x = w * i / (n - 1)
        pts.append((x, y))
        if i < n - 1 and jag > 0:
            xm = x + w / (n - 1) / 2
            pts.append((xm, (y + ys[i + 1]) / 2 + r.uniform(-amp, amp) * jag))
    if smooth:
        d = f'M0 {h} L{pts[0][0]:.1f} {pts[0][1]:.1f} '
        for i in range(1, len(pts)):
            x0, y0 = pts[i - 1]; x1, y1 = pts[i]
            d += f'Q{x0 + (x1 - x0) / 2:.1f} {y0:.1f} {x1:.1f} {y1:.1f} '
        return d + f'L{w} {h} Z'
    return 'M0 %d ' % h + ' '.join(f'L{x:.1f} {y:.1f}' for x, y in pts) + f' L{w} {h} Z'

def write(rel, text):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as f:
        f.write(text)

def sprite(name, sprite_path, pos, size, layer, order, pivot=None, color=None, blend=None, comps=(), children=None,
           scale=None, active=True, rotation=None):
    fields = {"sprite": sprite_path, "size": list(size), "sortingLayerName": layer, "sortingOrder": order}
    if pivot: fields["pivot"] = list(pivot)
    if color: fields["color"] = color
    if blend: fields["blend"] = blend
    node = {"name": name, "transform": {"position": list(pos)}, "components": [{"type": "SpriteRenderer", "fields": fields}] + list(comps)}
    if scale: node["transform"]["scale"] = list(scale)
    if rotation is not None: node["transform"]["rotation"] = rotation
    if children: node["children"] = children
    if not active: node["active"] = False
    return node

def group(name, children, pos=(0, 0, 0), comps=()):
    n = {"name": name, "transform": {"position": list(pos)}, "children": children}
    if comps: n["components"] = list(comps)
    return n

def mover(direction, speed, start, end):
    return {"type": "StageObjectMove", "fields": {"moveDirection": direction, "moveSpeed": speed,
                                                  "startPosition": start, "endPosition": end}}

def drifter(speed, stat):
    return {"type": "ParallaxChar", "fields": {"speed": speed, "statPos": stat}}

def band(name, sprite_path, n, width, y, z, height, layer, order, speed, direction="LEFT", pivot=(0.5, 0), color=None, blend=None):
    """ParallaxSpr band of n pieces; the start piece is the leftmost for LEFT (rightmost for RIGHT)."""
    pieces = []
    x0 = -width * (n - 1) / 2
    for i in range(n):
        pieces.append(sprite(f"{name}_{i}", sprite_path, (x0 + width * i, y, z), (width + 2, height), layer, order,
                             pivot=pivot, color=color, blend=blend))
    refs = [{"ref": f"{name}/{name}_{i}"} for i in range(n)]
    if direction == "RIGHT":
        refs = list(reversed(refs))
    end = x0 - width if direction == "LEFT" else -x0 + width
    comp = {"type": "ParallaxSpr", "fields": {"direction": direction, "startIndex": 0, "endPoint": end,
                                              "speed": speed, "sprWidth": width, "sprList": refs}}
    return group(name, pieces, comps=[comp])

def stage(name, mapinfo, children):
    fields = dict(mapinfo)
    fields["p1SpawmPoint"] = {"ref": "p1Spawn"}
    fields["p2SpawmPoint"] = {"ref": "p2Spawn"}
    doc = {"name": name, "tag": "MAP",
           "components": [{"type": "MapInfo", "fields": fields}],
           "children": [{"name": "p1Spawn", "transform": {"position": [-420, 20, 0]}},
                        {"name": "p2Spawn", "transform": {"position": [420, 20, 0]}}] + children}
    write(f"Map/{name}.json", json.dumps(doc, indent=1) + "\n")

# Camera framing. The touch buttons fill the lower right of a 16:9 phone screen, so the fighters must stand in
# the upper part of the frame and not too close to the right edge: the camera may look 280 below the ground
# line (feet at about 60 % of the screen height at the fight start instead of 77 %), and the zoomed-in view is
# 740 tall (orthographic size 370; 71 degrees at depth 520 for the perspective stages), so fighters at the
# spawn points stand about 18 % in from either edge, clear of the stick and the buttons.
CAMERA_LIMIT_BOTTOM = -280
ORTHO = {"limitMoveleft": -1700, "limitMoveRight": 1700, "limitMoveTop": 1500, "limitMoveBottom": 0,
         "cameraType": "ORTHOGRAPHIC", "cameraStartPoint": [0, 180, -520],
         "zoomInOrthographicSize": 370, "zoomOutOrthographicSize": 540,
         "zoomInFov": 71, "zoomOutFov": 95, "cameraDepth": 520,
         "cameraLimitTop": 1800, "cameraLimitBottom": CAMERA_LIMIT_BOTTOM, "cameraLimitLeft": -1800,
         "cameraLimitRight": 1800}
PERSP = dict(ORTHO, cameraType="PERSPECTIVE")

def cover(z):
    """World (width, height, centre y) a flat layer at depth z needs to fill any perspective view."""
    k = (520 + z) / 520 - 1
    half_w = 1800 + 1000 * k + 200
    bottom = CAMERA_LIMIT_BOTTOM - 570 * k - 100
    top = 1800 + 570 * k + 100
    return (2 * half_w, top - bottom, (top + bottom) / 2)

MOVERS = {"StageObjectMove", "ParallaxChar", "Rotate"}
def depth(f, node):
    """Orthographic depth: the layer slides with f of the camera's sideways movement (CameraParallax)."""
    comp = {"type": "CameraParallax", "fields": {"factorX": f}}
    if any(c["type"] in MOVERS for c in node.get("components", [])):
        return group(node["name"] + "_depth", [node], comps=[comp])
    node.setdefault("components", []).append(comp)
    return node
