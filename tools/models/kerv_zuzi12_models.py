#!/usr/bin/env python3
"""Writes the Type-12 part model tables (points and faces) as one C++ source,
and the rectangle list of its picture sheets, each rectangle shaped to the face
that shows it.

The shapes are laid out here as plated solids; the game and the model test
both read the generated tables. Run from the repository root:
  python3 tools/models/kerv_zuzi12_models.py
"""
import itertools

OUT = "src/Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.cpp"
SHEET_OUT = "src/Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_sheet.h"
SHEET_SIZE = 1024
IMAGES = 656
TWO_SIDED = 0x10000000


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Model:
    def __init__(self, name, points, quads, specials, extents):
        self.name = name
        self.want_points = points
        self.want_quads = quads
        self.specials = dict(specials)  # index -> point, standalone
        self.extents = extents
        self.pts = []   # shape points
        self.faces = []  # shape point indexes
        self.pins = {}   # shape point -> final index

    def add(self, p):
        self.pts.append(tuple(int(v) for v in p))
        return len(self.pts) - 1

    def face(self, idx, centre):
        # Wind so that (p1 - p0) x (p2 - p0) points away from the solid's centre.
        p = [self.pts[i] for i in idx]
        n = cross(sub(p[1], p[0]), sub(p[2], p[0]))
        mid = tuple(sum(c[k] for c in p) / len(p) for k in range(3))
        if dot(n, sub(mid, centre)) < 0:
            if idx[2] == idx[3]:
                idx = [idx[0], idx[2], idx[1], idx[1]]
            else:
                idx = [idx[0]] + list(reversed(idx[1:]))
        self.faces.append(list(idx))

    def prism(self, section, axis, a0, a1, caps=True):
        """Extrudes a convex 2-D section (in the two other axes) along an axis."""
        others = [k for k in range(3) if k != axis]
        ring = []
        for a in (a0, a1):
            row = []
            for (u, v) in section:
                p = [0, 0, 0]
                p[axis] = a
                p[others[0]] = u
                p[others[1]] = v
                row.append(self.add(p))
            ring.append(row)
        n = len(section)
        c = [0, 0, 0]
        c[axis] = (a0 + a1) / 2
        c[others[0]] = sum(s[0] for s in section) / n
        c[others[1]] = sum(s[1] for s in section) / n
        for i in range(n):
            j = (i + 1) % n
            self.face([ring[0][i], ring[0][j], ring[1][j], ring[1][i]], c)
        if caps:
            for row in ring:
                if n == 3:
                    self.face([row[0], row[1], row[2], row[2]], c)
                else:
                    # a fan of quads over the convex cap
                    k = 1
                    while k + 2 < n:
                        self.face([row[0], row[k], row[k + 1], row[k + 2]], c)
                        k += 2
                    if k + 1 < n:
                        self.face([row[0], row[k], row[k + 1], row[k + 1]], c)

    def box(self, x0, x1, y0, y1, z0, z1):
        self.prism([(y0, z0), (y1, z0), (y1, z1), (y0, z1)], 0, x0, x1)

    def chamfered(self, x0, x1, y0, y1, z0, z1, c):
        """An eight-sided bar along z with its long edges cut by c."""
        sec = [(x0 + c, y0), (x1 - c, y0), (x1, y0 + c), (x1, y1 - c),
               (x1 - c, y1), (x0 + c, y1), (x0, y1 - c), (x0, y0 + c)]
        self.prism(sec, 2, z0, z1)

    def chamfered_y(self, x0, x1, y0, y1, z0, z1, c):
        """An eight-sided bar along y with its long edges cut by c."""
        sec = [(x0 + c, z0), (x1 - c, z0), (x1, z0 + c), (x1, z1 - c),
               (x1 - c, z1), (x0 + c, z1), (x0, z1 - c), (x0, z0 + c)]
        # section axes for y are (x, z)
        self.prism(sec, 1, y0, y1)

    def plate(self, a, b, c, d, centre):
        i = [self.add(p) for p in (a, b, c, d)]
        self.face(i, centre)

    def wedge(self, x0, x1, y0, y1, z0, z1):
        """A sloped block: full height at z0, thin at z1 (triangular ends)."""
        self.prism([(y0, z0), (y1, z0), (y1, z1)], 0, x0, x1)

    def loft(self, rings, axis_sections=None):
        """Joins rings of equal size into a closed shell with quad caps."""
        ids = [[self.add(p) for p in ring] for ring in rings]
        n = len(rings[0])
        allp = [p for ring in rings for p in ring]
        c = tuple(sum(p[k] for p in allp) / len(allp) for k in range(3))
        for r in range(len(ids) - 1):
            for i in range(n):
                j = (i + 1) % n
                self.face([ids[r][i], ids[r][j], ids[r + 1][j], ids[r + 1][i]], c)
        for row in (ids[0], ids[-1]):
            k = 1
            while k + 2 < n:
                self.face([row[0], row[k], row[k + 1], row[k + 2]], c)
                k += 2

    def bar(self, spot, rings, n):
        """A ribbed bar of n-sided rings laid along the spot's axis."""
        kind, (x, y, z), (hx, hy, hz) = spot
        axis = {"x": 0, "y": 1, "z": 2}[kind]
        others = [k for k in range(3) if k != axis]
        half = [max(hx, 6), max(hy, 6), max(hz, 6)]
        centre = [x, y, z]
        length = 2 * max(half[others[0]], half[others[1]])
        out = []
        for r in range(rings):
            t = -length / 2 + length * r / (rings - 1)
            shrink = 0.7 if r % 2 else 1.0
            ring = []
            for i in range(n):
                ang = 2 * 3.14159265 * (i + 0.5) / n
                import math
                p = list(centre)
                p[axis] += 0
                p[others[0]] = centre[others[0]] + round(math.cos(ang) * half[others[0]] * shrink)
                p[others[1]] = centre[others[1]] + round(math.sin(ang) * half[others[1]] * shrink)
                p[axis] = centre[axis] + round(t / 2) if False else centre[axis]
                ring.append(p)
            out.append(ring)
        # lay rings along the axis of the spot's longer side instead of stacking in place
        lay = others[0] if half[others[0]] >= half[others[1]] else others[1]
        span = 2 * half[lay]
        for r, ring in enumerate(out):
            for p in ring:
                p[lay] = centre[lay] - span / 2 + span * r / (rings - 1)
                p[lay] = round(p[lay])
        # the section then lies across the two other axes
        cross_axes = [k for k in range(3) if k != lay]
        for r, ring in enumerate(out):
            shrink = 0.7 if r % 2 else 1.0
            for i, p in enumerate(ring):
                ang = 2 * 3.14159265 * (i + 0.5) / n
                import math
                p[cross_axes[0]] = centre[cross_axes[0]] + round(math.cos(ang) * max(half[cross_axes[0]], 6) * shrink)
                p[cross_axes[1]] = centre[cross_axes[1]] + round(math.sin(ang) * max(half[cross_axes[1]], 6) * shrink)
        self.loft([[tuple(p) for p in ring] for ring in out])

    def knob(self, spot, n, rings_n=2, tips=2):
        """A pointed armour knob: an n-sided collar (or a flat base) with a
        spike at one or both ends; a flat end is closed by quads."""
        import math
        kind, (x, y, z), (hx, hy, hz) = spot
        half = [max(hx, 8), max(hy, 8), max(hz, 8)]
        centre = [x, y, z]
        axis = {"x": 0, "y": 1, "z": 2}[kind]
        cross_axes = [k for k in range(3) if k != axis]
        rings = []
        levels = (-half[axis], half[axis]) if rings_n == 2 else (0,)
        for t in levels:
            ring = []
            for i in range(n):
                ang = 2 * math.pi * (i + 0.5) / n
                p = list(centre)
                p[axis] = centre[axis] + t
                p[cross_axes[0]] = centre[cross_axes[0]] + round(math.cos(ang) * half[cross_axes[0]])
                p[cross_axes[1]] = centre[cross_axes[1]] + round(math.sin(ang) * half[cross_axes[1]])
                ring.append(self.add(p))
            rings.append(ring)
        ends = [(rings[0], -1), (rings[-1], 1)]
        c = list(centre)
        if tips == 1:
            c[axis] += half[axis]
        c = tuple(c)
        for r in range(len(rings) - 1):
            for i in range(n):
                j = (i + 1) % n
                self.face([rings[r][i], rings[r][j], rings[r + 1][j], rings[r + 1][i]], c)
        for e, (ring, s) in enumerate(ends):
            if e < tips:
                p = list(centre)
                p[axis] = centre[axis] - s * 0 + s * (2 * half[axis] + 8) if rings_n == 2 else centre[axis] + 2 * half[axis] + 8
                tip = self.add(p)
                for i in range(n):
                    j = (i + 1) % n
                    self.face([ring[i], ring[j], tip, tip], c)
            else:
                k = 1
                while k + 2 < n:
                    self.face([ring[0], ring[k], ring[k + 1], ring[k + 2]], c)
                    k += 2

    def fill(self, studs):
        """Adds conduits, knobs, wedges, blocks and bolted plates on the given
        spots until the counts are met."""
        pr = self.want_points - len(self.specials) - len(self.pts)
        qr = self.want_quads - len(self.faces)
        if pr == 0 and qr == 0:
            return
        kinds = {"k3": (8, 9), "k4": (10, 12), "k5": (12, 15), "k6": (14, 18), "k7": (16, 21),
                 "k8": (18, 24), "s4": (9, 9), "s6": (13, 14), "s8": (17, 19),
                 "y4": (5, 5), "y6": (7, 8), "y8": (9, 11),
                 "w": (6, 5), "p": (4, 1), "b": (8, 6)}
        states = {(0, 0): ()}
        frontier = dict(states)
        best = None
        for depth in range(14):
            for (v, f), pieces in frontier.items():
                rv, rf = pr - v, qr - f
                if (rv, rf) == (0, 0):
                    key = (0, len(pieces))
                elif rv - rf == 2 and rv >= 8 and (rv % 4 == 0 or rv % 6 == 0):
                    key = (rv, len(pieces))
                else:
                    continue
                if best is None or key < best[0]:
                    best = (key, pieces, key[0])
            nxt = {}
            for (v, f), pieces in frontier.items():
                for name, (dv, df) in kinds.items():
                    s = (v + dv, f + df)
                    if s[0] > pr or s[1] > qr or s in states:
                        continue
                    states[s] = pieces + (name,)
                    nxt[s] = states[s]
            frontier = nxt
        assert best, (self.name, pr, qr)
        _, pieces, loft = best
        spots = itertools.cycle(studs)
        for name in pieces:
            start = len(self.pts)
            self.piece(name, next(spots))
            self.keep_inside(start)
        if loft:
            start = len(self.pts)
            n = 4 if loft % 4 == 0 else 6
            self.bar(next(spots), loft // n, n)
            self.keep_inside(start)

    def keep_inside(self, start):
        """Slides the points added since start back inside the part's extents."""
        shift = [0, 0, 0]
        for axis in range(3):
            lo, hi = self.extents[axis]
            plo = min(p[axis] for p in self.pts[start:])
            phi = max(p[axis] for p in self.pts[start:])
            assert phi - plo <= hi - lo, (self.name, axis)
            if plo < lo:
                shift[axis] = lo - plo
            elif phi > hi:
                shift[axis] = hi - phi
        for i in range(start, len(self.pts)):
            p = self.pts[i]
            self.pts[i] = (p[0] + shift[0], p[1] + shift[1], p[2] + shift[2])

    def piece(self, name, spot):
        if True:
            kind, (x, y, z), (hx, hy, hz) = spot
            if name[0] == "k":
                self.knob(spot, int(name[1]))
            elif name[0] == "s":
                self.knob(spot, int(name[1]), 2, 1)
            elif name[0] == "y":
                self.knob(spot, int(name[1]), 1, 1)
            elif name == "w":
                hx, hy, hz = max(hx, 6), max(hy, 6), max(hz, 6)
                self.wedge(x - hx, x + hx, y - hy, y + hy, z - hz, z + hz)
            elif name == "b":
                hx, hy, hz = max(hx, 6), max(hy, 6), max(hz, 6)
                self.box(x - hx, x + hx, y - hy, y + hy, z - hz, z + hz)
            else:
                s = 1 if (x if kind == "x" else y if kind == "y" else z) >= 0 else -1
                if kind == "x":
                    q = [(x, y - hy, z - hz), (x, y + hy, z - hz), (x, y + hy, z + hz), (x, y - hy, z + hz)]
                    cc = (x - s * 10, y, z)
                elif kind == "y":
                    q = [(x - hx, y, z - hz), (x + hx, y, z - hz), (x + hx, y, z + hz), (x - hx, y, z + hz)]
                    cc = (x, y + 10, z)
                else:
                    q = [(x - hx, y - hy, z), (x + hx, y - hy, z), (x + hx, y + hy, z), (x - hx, y + hy, z)]
                    cc = (x, y, z - s * 10)
                self.plate(*q, cc)

    def table(self):
        # specials sit at their own indexes; shape points fill the rest in order
        total = self.want_points
        order = []
        taken = set(self.specials) | set(self.pins.values())
        it = iter(k for k in range(len(self.pts)) if k not in self.pins)
        remap = dict(self.pins)
        for i in range(total):
            if i in self.specials:
                order.append(self.specials[i])
            elif i in self.pins.values():
                k = [k for k, v in self.pins.items() if v == i][0]
                order.append(self.pts[k])
            else:
                k = next(it)
                remap[k] = i
                order.append(self.pts[k])
        faces = [[remap[i] for i in f] for f in self.faces]
        assert len(order) == self.want_points, (self.name, len(order))
        assert len(faces) == self.want_quads, (self.name, len(faces))
        for axis in range(3):
            lo = min(p[axis] for p in order)
            hi = max(p[axis] for p in order)
            assert (lo, hi) == self.extents[axis], (self.name, axis, lo, hi, self.extents[axis])
        return order, faces


def expand(ranges):
    out = []
    for r in ranges:
        if isinstance(r, tuple):
            out += list(range(r[0], r[1] + 1))
        else:
            out.append(r)
    return out


def looks(images, faces, palettes, extra=()):
    """Texture words in face order: every image once, then the repeats."""
    words = list(images) + list(extra)
    assert len(words) == faces, (len(words), faces)
    return [(palettes[i % len(palettes)], w) for i, w in enumerate(words)]


models = []

# ---- body ----
body = Model("Body", 298, 258, {
    292: (244, -116, 60), 293: (-244, -116, 60), 294: (40, -208, 202),
    295: (-40, -208, 202), 296: (210, -162, 195), 297: (-210, -162, 195)},
    ((-295, 295), (-440, 0), (-257, 368)))
body.chamfered(-200, 200, -380, -60, -230, 150, 60)       # torso
body.box(-70, 70, -440, -380, -200, 40)                    # head block
body.wedge(-180, 180, -360, -120, -257, -230)              # front glacis
body.box(-150, 150, -60, 0, -150, 150)                     # belly
for s in (1, -1):
    x0, x1 = sorted((s * 200, s * 280))
    body.box(x0, x1, -320, -130, -110, 130)                # shoulder blocks
    x0, x1 = sorted((s * 70, s * 150))
    body.box(x0, x1, -380, -120, 150, 368)                 # back packs, the burners hang between them
for s in (1, -1):                                          # side skirts, two-sided
    x = s * 295
    for (z0, z1) in ((-100, 10), (10, 120)):
        i = [body.add(p) for p in ((x, -310, z0), (x, -310, z1), (x, -150, z1), (x, -150, z0))]
        body.face(i, (0, -230, (z0 + z1) / 2))
body_sides = len(body.faces) - 4
studs = []
for z in range(-200, 121, 40):
    for x in (-150, -90, -30, 30, 90, 150):
        studs.append(("y", (x, -386, z), (18, 6, 14)))
for y in range(-350, -80, 40):
    for z in (-180, -100, -20, 60):
        for s in (1, -1):
            studs.append(("x", (s * 204, y, z), (4, 14, 16)))
body.fill(studs)
pts, faces = body.table()
imgs = expand([(1, 180), 182, 183, (192, 242), (621, 628)])
words = imgs + [628] * 4 + [1, 2, 3, 4, 5, 6, 7, 8, 9]
side_words = [TWO_SIDED + 184, TWO_SIDED + 186, TWO_SIDED + 188, TWO_SIDED + 190]
words = words[:body_sides] + side_words + words[body_sides:]
assert len(words) == 258
pal = [182, 183, 185, 187]
models.append((body, pts, faces, [(pal[i % 4], w) for i, w in enumerate(words)], None))

# ---- waist ----
waist = Model("Waist", 45, 45, {43: (96, 62, 72), 44: (-96, 62, 72)},
              ((-97, 97), (0, 227), (-74, 198)))
waist.chamfered(-97, 97, 0, 120, -74, 150, 30)            # hip block
waist.wedge(-60, 60, 20, 110, 150, 198)                    # rear fairing
studs = [("y", (0, 151, 10), (40, 34, 50))]                # crotch armour
studs += [("z", (x, y, -74), (16, 16, 0)) for x in (-50, 0, 50) for y in (40, 80)]
studs += [("y", (x, 227, z), (12, 0, 12)) for x in (-20, 20) for z in (-20, 40)]
waist.fill(studs)
pts, faces = waist.table()
models.append((waist, pts, faces, looks(expand([(243, 287)]), 45, [182, 183, 185]), None))

# ---- wing (as given) ----
wing = Model("Wing", 12, 10, {}, ((-6, 6), (1, 336), (-75, 75)))
wing_pts = [(-6, 68, -75), (-6, 68, 75), (6, 68, 39), (6, 68, -65), (-6, 1, -75), (-6, 1, 75),
            (6, 1, 39), (6, 1, -65), (-6, 336, -75), (-6, 336, 20), (6, 323, -16), (6, 323, -65)]
wing_quads = [((7, 3, 2, 6), 182, 291), ((3, 11, 10, 2), 182, 292), ((4, 0, 3, 7), 183, 288),
              ((6, 2, 1, 5), 183, 290), ((2, 10, 9, 1), 183, 294), ((0, 8, 11, 3), 183, 293),
              ((5, 6, 7, 4), 182, 297), ((11, 8, 9, 10), 185, 289), ((4, 0, 1, 5), 182, 295),
              ((0, 8, 9, 1), 182, 296)]
models.append((wing, wing_pts, [list(q[0]) for q in wing_quads], [(q[1], q[2]) for q in wing_quads], "given"))

# ---- upper leg ----
leg1 = Model("Leg1", 49, 52, {48: (80, 168, -32)}, ((-8, 143), (-102, 168), (-112, 99)))
leg1.chamfered_y(20, 143, -102, 130, -112, 99, 30)         # thigh
studs = [("x", (0, -10, 0), (4, 40, 40)), ("y", (80, 140, -30), (30, 4, 40))]  # hip joint, knee
studs += [("x", (143, y, z), (0, 20, 20)) for y in (-50, 0, 50, 100) for z in (-60, 0, 60)]
leg1.fill(studs)
pts, faces = leg1.table()
models.append((leg1, pts, faces, looks(expand([(298, 338), (641, 650)]), 52, [182, 183, 185],
                                       [298]), None))

# ---- lower leg ----
leg2 = Model("Leg2", 51, 52, {50: (0, 196, -19)}, ((-58, 55), (-121, 196), (-113, 102)))
leg2.chamfered_y(-58, 55, -121, 150, -113, 102, 30)         # shin
leg2.chamfered_y(-30, 30, 150, 196, -50, 10, 10)            # ankle
studs = [("z", (x, y, -113), (14, 20, 0)) for x in (-20, 20) for y in (-80, -20, 40, 100)]
leg2.fill(studs)
pts, faces = leg2.table()
models.append((leg2, pts, faces, looks(expand([(339, 390)]), 52, [182, 183, 185]), None))

# ---- arm ----
arm = Model("Arm", 59, 55, {37: (-24, 120, -192)}, ((-24, 24), (0, 144), (-216, 24)))
arm.chamfered(-24, 24, 0, 60, -60, 24, 8)                  # shoulder joint
arm.chamfered(-22, 22, 40, 144, -216, -40, 10)             # forearm
studs = [("x", (24, y, z), (0, 10, 14)) for y in (60, 90, 120) for z in (-180, -140, -100, -60)]
studs += [("x", (-24, y, z), (0, 10, 14)) for y in (60, 90) for z in (-150, -90)]
arm.fill(studs)
pts, faces = arm.table()
models.append((arm, pts, faces, looks(expand([(391, 417), (593, 620)]), 55, [182, 183, 185]), None))

# ---- gun ----
gun = Model("Gun", 80, 75, {}, ((-138, -10), (-80, 40), (-592, 144)))
barrel_muzzle = [(-74, -32), (-58, -16), (-74, 0), (-90, -16)]  # 47, 48, 50, 49
gun.box(-138, -10, -80, 40, -296, 0)                       # receiver
gun.box(-110, -38, -60, 20, 0, 144)                        # grip end
gun.chamfered(-120, -28, -72, -40, -280, -40, 8)           # sight rail
# points so far: 8 + 8 + 16 = 32; studs fill to 46, then the barrel sits at 47..50
studs = [("x", (-138, y, z), (0, 14, 20)) for y in (-50, 10) for z in (-250, -150, -50)]
studs += [("x", (-10, y, z), (0, 14, 20)) for y in (-50, 10) for z in (-250, -150, -50)]

start = len(gun.pts)
gun.prism(barrel_muzzle, 2, -296, -592)                    # barrel
for k, idx in enumerate((47, 48, 50, 49)):
    gun.pins[start + 4 + k] = idx
gun.box(-100, -48, -40, 8, -600 + 8, -560)                 # muzzle brake
gun.fill(studs)
pts, faces = gun.table()
for f in faces:
    if sorted(f) == [47, 48, 49, 50]:
        while f[0] != 48:
            f.append(f.pop(0))
        assert f == [48, 47, 49, 50], f
gun_imgs = expand([(418, 486), 655, 656]) + [451, 452, 453, 454]
models.append((gun, pts, faces, looks(gun_imgs, 75, [21, 22]), None))

# ---- foot ----
foot = Model("Foot", 74, 76, {8: (-48, 90, -40)}, ((-49, 48), (0, 96), (-149, 105)))
foot.chamfered(-49, 48, 50, 96, -149, 105, 12)             # sole
foot.chamfered(-30, 30, 0, 50, -60, 40, 10)                # ankle block
studs = [("y", (x, 50, z), (10, 0, 12)) for x in (-30, 0, 30) for z in (-130, -90, 60, 90)]
studs += [("x", (s * 48, 73, z), (0, 10, 14)) for s in (1, -1) for z in (-120, -70, 0, 60)]
foot.fill(studs)
pts, faces = foot.table()
models.append((foot, pts, faces, looks(expand([(487, 558)]), 76, [182, 183, 185],
                                       [487, 488, 489, 490]), None))

# ---- burner (as given) ----
burner_pts = [(-17, -18, -17), (19, -18, -17), (-17, 126, -54), (19, 126, -54), (-17, 126, -17),
              (19, 126, -17), (19, 64, -17), (-17, 64, -17), (19, -18, -54), (-17, -18, -54),
              (-17, -2, 14), (19, -2, 14), (19, 48, 14), (-17, 48, 14), (-17, 169, -49),
              (19, 169, -49), (-17, 169, -22), (19, 169, -22), (-10, 169, -54), (12, 169, -54)]
burner_quads = [((8, 9, 0, 1), 182, 559), ((1, 0, 10, 11), 183, 560), ((11, 10, 13, 12), 185, 564),
                ((12, 13, 7, 6), 187, 561), ((6, 7, 4, 5), 185, 567),
                ((5, 17, 15, 3), 185, TWO_SIDED + 577), ((2, 14, 16, 4), 185, TWO_SIDED + 577),
                ((3, 19, 18, 2), 185, TWO_SIDED + 577), ((4, 5, 3, 2), 20, 569),
                ((9, 8, 3, 2), 185, 568), ((6, 12, 11, 1), 185, 562), ((10, 0, 7, 13), 185, 563),
                ((0, 9, 2, 4), 185, 566), ((8, 1, 5, 3), 185, 565)]
burner = Model("Burner", 20, 14, {}, ((-17, 19), (-18, 169), (-54, 14)))
models.append((burner, burner_pts, [list(q[0]) for q in burner_quads],
               [(q[1], q[2]) for q in burner_quads], "given"))

# ---- joint holder ----
dummy = Model("DummyParts", 1, 0, {}, ((0, 0), (0, 0), (0, 0)))
models.append((dummy, [(0, 0, 0)], [], [], "given"))

# ---- arm with built-in weapon: the arm, then a heavy gun pod ----
armwp = Model("ArmWp", 143, 125, {}, ((-464, 24), (0, 160), (-768, 24)))
arm_pts, arm_faces = models[5][1], models[5][2]
for p in arm_pts:
    armwp.add(p)
armwp.faces = [list(f) for f in arm_faces]
armwp.chamfered(-464, -200, 40, 160, -560, -60, 30)        # pod
armwp.chamfered(-380, -290, 70, 130, -768, -560, 12)       # barrel
armwp.box(-200, -24, 80, 120, -200, -120)                  # mount
studs = [("x", (-464, y, z), (0, 16, 30)) for y in (70, 130) for z in (-500, -400, -300, -200, -100)]
studs += [("y", (x, 40, z), (30, 0, 30)) for x in (-420, -330, -250) for z in (-500, -350, -200)]
armwp.fill(studs)
pts, faces = armwp.table()
flat = [21, 22, 182, 183, 184, 185, 187, 188, 189, 190]
models.append((armwp, pts, faces, [(flat[i % len(flat)], 0) for i in range(125)], None))


def check(name, pts, faces):
    used = set()
    for f in faces:
        used |= set(f)
        a, b, c = (pts[f[0]], pts[f[1]], pts[f[2]])
        n = cross(sub(b, a), sub(c, a))
        assert n != (0, 0, 0), (name, f)
        if f[2] != f[3]:
            assert len(set(f)) == 4, (name, f)
            n2 = cross(sub(c, a), sub(pts[f[3]], a))
            assert n2 != (0, 0, 0) and dot(n, n2) > 0, (name, f)
    missing = set(range(len(pts))) - used
    return missing


order = ["Body", "Waist", "Wing", "Leg1", "Leg2", "Arm", "Gun", "Foot", "Burner", "DummyParts", "ArmWp"]
byname = {m[0].name: m for m in models}
lines = ["// Generated by tools/models/kerv_zuzi12_models.py; edit the generator, not this file.",
         '#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_models.h"', "",
         "namespace CubKervZuzi12Models {", "namespace {", ""]
for name in order:
    m, pts, faces, looks_, _ = byname[name]
    loose = check(name, pts, faces)
    print(name, len(pts), len(faces), "standalone:", sorted(loose))
    lines.append("constexpr CubPartPoint k%sPoints[] = {" % name)
    for i in range(0, len(pts), 4):
        lines.append("    " + " ".join("{%d, %d, %d}," % p for p in pts[i:i + 4]))
    lines.append("};")
    if faces:
        lines.append("constexpr CubPartFace k%sFaces[] = {" % name)
        for f, (pal, word) in zip(faces, looks_):
            w = ("0x10000000 + %d" % (word - TWO_SIDED)) if word >= TWO_SIDED else str(word)
            lines.append("    {{%d, %d, %d, %d}, %d, %s}," % (f[0], f[1], f[2], f[3], pal, w))
        lines.append("};")
    lines.append("")
lines.append("}  // namespace")
lines.append("")
for name in order:
    m, pts, faces, _, _ = byname[name]
    fl = ("k%sFaces" % name) if faces else "{}"
    lines.append("const CubPartModel k%s{k%sPoints, %s};" % (name, name, fl))
lines.append("")
lines.append("}  // namespace CubKervZuzi12Models")
open(OUT, "w").write("\n".join(lines) + "\n")


# ---- the sheet: one rectangle per image, shaped to its face ----
def length(a, b):
    d = sub(a, b)
    return dot(d, d) ** 0.5


PART_OF = {"Body": "body", "Waist": "waist", "Wing": "wing", "Leg1": "upper leg",
           "Leg2": "lower leg", "Arm": "arm", "Gun": "gun", "Foot": "foot", "Burner": "burner casing"}
shape = {}  # image -> (width, height in model units, what it shows)
for name in order:
    m, pts, faces, looks_, _ = byname[name]
    if name not in PART_OF:
        continue
    for f, (pal, word) in zip(faces, looks_):
        k = word - TWO_SIDED if word >= TWO_SIDED else word
        if k == 0 or k in shape:
            continue
        c = [pts[i] for i in f]
        # The picture's corners go to the face's corners in winding order.
        w = (length(c[0], c[1]) + length(c[3], c[2])) / 2
        h = (length(c[1], c[2]) + length(c[0], c[3])) / 2
        what = PART_OF[name]
        if name == "Gun" and sorted(f) == [47, 48, 49, 50]:
            what = "muzzle"
        if name == "Burner" and k == 569:
            what = "glow 0"
        if word >= TWO_SIDED:
            if k == 577:
                for level in range(8):
                    shape[577 + 2 * level] = (w, h, "flame %d" % level)
                    shape[578 + 2 * level] = (w, h, "flame %d far" % level)
                continue
            shape[k + 1] = (w, h, "plate inside")
        shape[k] = (w, h, what)
for level in range(1, 8):
    shape[569 + level] = shape[569][:2] + ("glow %d" % level,)


def sheet(scale):
    """Shelves of rectangles, tallest first; None when they overflow the sheet."""
    size = {}
    for k in range(1, IMAGES + 1):
        if k in shape:
            w, h, what = shape[k]
            size[k] = (max(8, min(128, round(w * scale))), max(8, min(128, round(h * scale))), what)
        else:
            size[k] = (16, 16, "detail")  # images no face of ours shows
    runs, x, y, shelf = {}, 0, 0, 0
    for k in sorted(size, key=lambda k: (-size[k][1], k)):
        w, h, what = size[k]
        if x + w > SHEET_SIZE:
            x, y, shelf = 0, y + shelf, 0
        if y + h > SHEET_SIZE:
            return None
        runs[k] = (x, y, w, h, what)
        x += w
        shelf = max(shelf, h)
    return runs


scale = 0.5
while sheet(scale * 1.05):
    scale *= 1.05
runs = sheet(scale)
out = ["// Generated by tools/models/kerv_zuzi12_models.py; edit the generator, not this file.",
       "// The rectangles of the Type-12's picture sheets: index k is image k + 1.",
       "#pragma once", "", "#include <array>", "", '#include "Control/Textures/cub_texture_recipes.h"', "",
       "inline constexpr std::array<CubSheetRun, %d> kKervZuzi12Sheet = {{" % IMAGES]
for k in range(1, IMAGES + 1):
    x, y, w, h, what = runs[k]
    out.append('    {%d, %d, %d, %d, 1, 0, 0, "%s"},' % (x, y, w, h, what))
out.append("}};")
open(SHEET_OUT, "w").write("\n".join(out) + "\n")
print("sheet scale %.3f pixels per model unit" % scale)
