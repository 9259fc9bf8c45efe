"""Trim shapes that bring a walker part's model to the exact point, face and
triangle counts of its table once its main solids are laid: armour ribbons,
fins of triangles and small caps, laid on a chosen panel inside the part's
extents. Each shape keeps the kit's rules (no flat face, every inner edge
run once each way).
"""
import math


def _tri_strip(part, box, s, lane, lanes):
    """A fin of s triangles on s + 2 points, zigzagging across the panel."""
    (x0, x1), (y0, y1), z = box
    v0 = y0 + (y1 - y0) * lane // lanes
    v1 = y0 + (y1 - y0) * (lane + 1) // lanes
    n = s + 2
    ids = []
    for k in range(n):
        x = x0 + (x1 - x0) * k // (n - 1)
        y = v0 if k % 2 == 0 else v1
        ids.append(part.add((x, y, z + (k % 3) - 1)))
    for k in range(s):
        a, b, c = ids[k], ids[k + 1], ids[k + 2]
        f = [a, b, c, c] if k % 2 == 0 else [b, a, c, c]
        part.faces.append([f, None, None])


def _ribbon(part, box, s, lane, lanes):
    """A band of s quads on 2s + 2 points across the panel."""
    (x0, x1), (y0, y1), z = box
    v0 = y0 + (y1 - y0) * lane // lanes
    v1 = y0 + (y1 - y0) * (lane + 1) // lanes
    a, b = [], []
    for i in range(s + 1):
        x = x0 + (x1 - x0) * i // s
        bend = 2 if i % 2 else 0
        a.append(part.add((x, v0, z - bend)))
        b.append(part.add((x, v1, z - bend + 1)))
    for i in range(s):
        part.faces.append([[a[i], a[i + 1], b[i + 1], b[i]], None, None])


def _belt(part, box, k, lane, lanes):
    """k square rings, an open sleeve: 4k points, 4(k - 1) quads."""
    (x0, x1), (y0, y1), z = box
    v0 = y0 + (y1 - y0) * lane // lanes
    v1 = y0 + (y1 - y0) * (lane + 1) // lanes
    w = max(2, min((v1 - v0) // 3, 12))
    rings = []
    for i in range(k):
        x = x0 + (x1 - x0) * i // max(1, k - 1)
        ring = [part.add(p) for p in ((x, v0, z), (x, v0, z - w), (x, v1, z - w), (x, v1, z))]
        rings.append(ring)
    for r in range(k - 1):
        for i in range(4):
            j = (i + 1) % 4
            part.faces.append([[rings[r][i], rings[r][j], rings[r + 1][j], rings[r + 1][i]],
                               None, None])


def _cap(part, box, s, lane, lanes):
    """s quads round a centre, closed: 2s + 1 points (a low cap)."""
    (x0, x1), (y0, y1), z = box
    v0 = y0 + (y1 - y0) * lane // lanes
    v1 = y0 + (y1 - y0) * (lane + 1) // lanes
    xm, vm = (x0 + x1) // 2, (v0 + v1) // 2
    hx, hv = max(3, (x1 - x0) // 2), max(3, (v1 - v0) // 2)
    c = part.add((xm, vm, z - 3))
    r = []
    for i in range(2 * s):
        a = 2 * math.pi * i / (2 * s)
        r.append(part.add((xm + int(round(hx * math.cos(a))), vm + int(round(hv * math.sin(a))),
                           z - (i % 2))))
    for i in range(s):
        part.faces.append([[c, r[2 * i], r[2 * i + 1], r[(2 * i + 2) % (2 * s)]], None, None])


def _tube(part, box, k, caps, lane, lanes):
    """k square rings closed by caps quads (0, 1 or 2 ends): 4k points."""
    (x0, x1), (y0, y1), z = box
    v0 = y0 + (y1 - y0) * lane // lanes
    v1 = y0 + (y1 - y0) * (lane + 1) // lanes
    w = max(2, min((v1 - v0) // 2, 12))
    st = [(x0 + (x1 - x0) * i // max(1, k - 1), v0, v1, z - w, z) for i in range(k)]
    part.loft(0, st, 4, caps=(0 if caps > 0 else None, 0 if caps > 1 else None))


def _fan(part, box, s, lane, lanes):
    """s triangles round a centre, closed: s + 1 points."""
    (x0, x1), (y0, y1), z = box
    v0 = y0 + (y1 - y0) * lane // lanes
    v1 = y0 + (y1 - y0) * (lane + 1) // lanes
    xm, vm = (x0 + x1) // 2, (v0 + v1) // 2
    hx, hv = max(3, (x1 - x0) // 2), max(3, (v1 - v0) // 2)
    rim = []
    for i in range(s):
        a = 2 * math.pi * i / s
        rim.append(part.add((xm + int(round(hx * math.cos(a))), vm + int(round(hv * math.sin(a))), z)))
    c = part.add((xm, vm, z - 4))
    for i in range(s):
        part.faces.append([[rim[i], rim[(i + 1) % s], c, c], None, None])


def _variants():
    out = []
    for s in range(1, 60):
        out.append((("strip", s), s + 2, 0, s))
        out.append((("ribbon", s), 2 * s + 2, s, 0))
    for s in range(3, 20):
        out.append((("fan", s), s + 1, 0, s))
    for k in range(2, 40):
        out.append((("belt", k), 4 * k, 4 * (k - 1), 0))
        out.append((("tube1", k), 4 * k, 4 * (k - 1) + 1, 0))
        out.append((("tube2", k), 4 * k, 4 * (k - 1) + 2, 0))
    for s in range(2, 12):
        out.append((("cap", s), 2 * s + 1, s, 0))
    return out


def plan(points, quads, tris):
    """Up to three shapes whose counts add up exactly: [(kind, size)], or None."""
    want = (points, quads, tris)
    if want == (0, 0, 0):
        return []
    items = _variants()
    single = {}
    for it in items:
        single.setdefault(it[1:], [it[0]])
    if want in single:
        return single[want]
    pairs = {}
    for i, a in enumerate(items):
        for b in items[i:]:
            key = (a[1] + b[1], a[2] + b[2], a[3] + b[3])
            pairs.setdefault(key, [a[0], b[0]])
    if want in pairs:
        return pairs[want]
    for a in items:
        rest = (points - a[1], quads - a[2], tris - a[3])
        if rest in pairs:
            return [a[0]] + pairs[rest]
    return None


def _webs(part, quads, tris):
    """Faces over points already laid, each within a small neighbourhood and
    on edges no face runs yet: inner webs that close a solid's counts."""
    import random
    rnd = random.Random(len(part.pts) * 131 + quads * 7 + tris)
    edges = set()
    for f, _, _ in part.faces:
        ring = f[:3] if f[2] == f[3] else f
        for k in range(len(ring)):
            edges.add((ring[k], ring[(k + 1) % len(ring)]))
    pts = part.pts
    n = len(pts)

    def d2(i, j):
        a, b = pts[i], pts[j]
        return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2

    near = [sorted((j for j in range(n) if j != i), key=lambda j: (d2(i, j), j))[:10]
            for i in range(n)]

    def free(ring):
        for k in range(len(ring)):
            a, b = ring[k], ring[(k + 1) % len(ring)]
            if (a, b) in edges or (b, a) in edges:
                return False
        return True

    def flat(a, b, c):
        from walker_model_kit import cross, sub
        return cross(sub(pts[b], pts[a]), sub(pts[c], pts[a])) == (0, 0, 0)

    def add(ring, face):
        for k in range(len(ring)):
            edges.add((ring[k], ring[(k + 1) % len(ring)]))
        part.faces.append([face, None, None])

    for want, size in ((quads, 4), (tris, 3)):
        made = tries = 0
        while made < want:
            tries += 1
            assert tries < 200000, (part.name, "no room for inner faces")
            a = rnd.randrange(n)
            ring = [a] + rnd.sample(near[a], size - 1)
            if len(set(ring)) != size or not free(ring) or flat(*ring[:3]):
                continue
            if size == 4 and flat(ring[0], ring[2], ring[3]):
                continue
            add(ring, ring if size == 4 else ring + [ring[2]])
            made += 1


def pad(part, box):
    """Adds trim on the panel box = ((x0, x1), (y0, y1), z) until the part has
    its table's counts. The panel must lie inside the part's extents. Points
    are laid by trim shapes; faces the points cannot carry become inner webs."""
    want_pts, want_faces, want_tris = part.want
    have_tris = sum(1 for f, _, _ in part.faces if f[2] == f[3])
    points = want_pts - len(part.refs) - len(part.pts)
    tris = want_tris - have_tris
    quads = (want_faces - len(part.faces)) - tris
    assert points >= 0 and quads >= 0 and tris >= 0, (part.name, points, quads, tris)
    shapes = plan(points, quads, tris)
    if shapes is None:
        # Trim that lays every point with fewer faces; webs take the rest.
        for q in range(quads, -1, -1):
            for t in range(tris, -1, -1):
                shapes = plan(points, q, t)
                if shapes is not None:
                    break
            if shapes is not None:
                break
    assert shapes is not None, (part.name, points, quads, tris)
    lanes = max(1, len(shapes))
    for lane, (kind, size) in enumerate(shapes):
        if kind == "strip":
            _tri_strip(part, box, size, lane, lanes)
        elif kind == "fan":
            _fan(part, box, size, lane, lanes)
        elif kind.startswith("tube"):
            _tube(part, box, size, int(kind[4]), lane, lanes)
        elif kind == "ribbon":
            _ribbon(part, box, size, lane, lanes)
        elif kind == "belt":
            _belt(part, box, size, lane, lanes)
        else:
            _cap(part, box, size, lane, lanes)
    have_tris = sum(1 for f, _, _ in part.faces if f[2] == f[3])
    tris = want_tris - have_tris
    _webs(part, want_faces - len(part.faces) - tris, tris)


def count(part):
    tris = sum(1 for f, _, _ in part.faces if f[2] == f[3])
    return len(part.pts), len(part.faces), tris

