#!/usr/bin/env python3
"""Writes the scenery models that are fixed tables: the windmill (a square
tower under a gabled roof with its eight-bladed rotor), the wind-power
tower with its three-bladed rotor and the containers' open-bottomed box, as one C++ source of tables that the
classes copy and the model test checks.

Faces carry a colour-table entry, or -1 when they are textured.

Run from the repository root:
  python3 tools/models/scenery_models.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import cross, dot, length, sub, write_tables  # noqa: E402

OUT = "src/Object/Concreate/scenery/cub_scenery_model_tables.cpp"
HEADER = "Object/Concreate/scenery/cub_scenery_models.h"
GEN = "tools/models/scenery_models.py"
TEXTURED = -1


def check(name, pts, faces, counts, extents):
    assert (len(pts), len(faces)) == counts, (name, len(pts), len(faces), counts)
    for axis in range(3):
        got = (min(p[axis] for p in pts), max(p[axis] for p in pts))
        assert got == extents[axis], (name, axis, got, extents[axis])
    for f, _, _ in faces:
        assert all(0 <= c < len(pts) for c in f), (name, f)


# ---- the windmill: 15 points, 12 faces ----
def windmill():
    s = 104
    ring = [(-s, -s), (s, -s), (s, s), (-s, s)]           # (x, z) round the tower
    pts = [(x, 0, z) for x, z in ring]                     # 0-3 foot
    pts += [(x, -128, z) for x, z in ring]                 # 4-7 the wall's band
    pts += [(0, -320, -s), (0, -320, s)]                   # 8, 9 ridge along z
    pts += [(x, -248, z) for x, z in ring]                 # 10-13 eaves
    pts += [(0, -216, -120)]                               # 14 rotor hub
    faces = []
    for k in range(4):                                     # walls, two storeys
        a, b = k, (k + 1) % 4
        faces.append(([4 + a, 4 + b, b, a], TEXTURED, 0))
        faces.append(([10 + a, 10 + b, 4 + b, 4 + a], TEXTURED, 0))
    faces.append(([8, 11, 10, 8], TEXTURED, 0))            # front gable (z = -104)
    faces.append(([9, 12, 13, 9], TEXTURED, 0))            # back gable
    faces.append(([8, 9, 13, 10], TEXTURED, 1))            # roof, -x slope
    faces.append(([9, 8, 11, 12], TEXTURED, 1))            # roof, +x slope
    check("Windmill", pts, faces, (15, 12), ((-104, 104), (-320, 0), (-120, 104)))
    return pts, faces


def windmill_wing():
    pts = []
    for k in range(8):                                     # 0-7 the inner ring
        t = math.radians(k * 45 - 22.5)
        pts.append((round(24 * math.sin(t)), round(-24 * math.cos(t)), 0))
    faces = []
    for k in range(8):                                     # 8-23 two tips a blade
        t = math.radians(k * 45)
        ux, uy = math.sin(t), -math.cos(t)                 # along the blade
        px, py = math.cos(t), math.sin(t)                  # across it
        tips = []
        for side, z in ((-1, 0), (1, -17)):                # the twist: one tip back
            tips.append(len(pts))
            pts.append((round(176 * ux + side * 20 * px), round(176 * uy + side * 20 * py), z))
        faces.append(([k, tips[0], tips[1], (k + 1) % 8], TEXTURED, 2))
    check("WindmillWing", pts, faces, (24, 8), ((-176, 176), (-176, 176), (-17, 0)))
    return pts, faces


def big_windmill():
    def octagon(r, y):
        return [(round(r * math.cos(math.radians(45 * k))), y,
                 round(r * math.sin(math.radians(45 * k)))) for k in range(8)]
    pts = octagon(28, 0) + octagon(18, -908)               # 0-7 foot, 8-15 top
    pts.append((0, -888, -36))                             # 16 rotor hub
    pts.append((0, -890, -44))                             # 17 nose
    nacelle = []
    for z in (-30, 20):                                    # 18-25, 26-33
        for k in range(8):
            a = math.radians(45 * k)
            nacelle.append((round(14 * math.cos(a)), -890 + round(18 * math.sin(a)), z))
    pts += nacelle
    faces = []
    for k, colour in enumerate((4, 5, 5, 6, 6, 7, 7, 8)):
        a, b = k, (k + 1) % 8
        faces.append(([8 + a, 8 + b, b, a], colour, 0))
    nacelle_faces = []
    for k in range(8):                                     # the nacelle's sides
        a, b = k, (k + 1) % 8
        nacelle_faces.append([18 + a, 18 + b, 26 + b, 26 + a])
    for k in range(0, 8, 2):                               # its nose, four fans
        nacelle_faces.append([17, 18 + k, 18 + k + 1, 18 + (k + 2) % 8])
    for k, f in enumerate(nacelle_faces):
        faces.append((f, 2 + k % 4, 0))
    check("BigWindmill", pts, faces, (34, 20), ((-28, 28), (-908, 0), (-44, 28)))
    return pts, faces


def big_windmill_wing():
    pts = [(0, 332, -36), (16, 304, -36), (-16, 304, -36), (287, -165, -36), (272, -136, -36),
           (256, -164, -36), (-287, -165, -36), (-256, -164, -36), (-272, -136, -36), (0, 0, 0)]
    faces = [([5, 3, 4, 9], 8, 0), ([9, 1, 0, 2], 8, 0), ([8, 6, 7, 9], 8, 0)]
    check("BigWindmillWing", pts, faces, (10, 3), ((-287, 287), (-165, 332), (-36, 0)))
    return pts, faces


def container():
    """The open-bottomed box of the containers, huts and stalls, as given."""
    pts = [(x, y, z) for x in (-104, 104) for y in (0, -104) for z in (-56, 56)]
    at = {p: i for i, p in enumerate(pts)}
    rows = [
        ([(-104, -104, -56), (104, -104, -56), (104, 0, -56), (-104, 0, -56)], 1),
        ([(-104, -104, 56), (104, -104, 56), (104, -104, -56), (-104, -104, -56)], 2),
        ([(104, -104, 56), (-104, -104, 56), (-104, 0, 56), (104, 0, 56)], 3),
        ([(-104, -104, 56), (-104, -104, -56), (-104, 0, -56), (-104, 0, 56)], 4),
        ([(104, -104, -56), (104, -104, 56), (104, 0, 56), (104, 0, -56)], 5),
    ]
    faces = [([at[c] for c in corners], TEXTURED, tex) for corners, tex in rows]
    check("Container", pts, faces, (8, 5), ((-104, 104), (-104, 0), (-56, 56)))
    return pts, faces


# ---- dwellings: shapes built from walls and roofs, then fitted ----
class Mesh:
    """Points shared by coordinate; faces tagged by what they are, so that
    the counts can be fitted by splitting faces of a kind."""

    def __init__(self):
        self.pts, self.at, self.faces = [], {}, []

    def p(self, x, y, z):
        key = (x, y, z)
        if key not in self.at:
            self.at[key] = len(self.pts)
            self.pts.append(key)
        return self.at[key]

    def quad(self, kind, *corners):
        idx = [self.p(*c) for c in corners]
        if len(idx) == 3:
            idx.append(idx[2])                             # a triangle repeats its third
        self.faces.append([idx, kind])

    def spare(self, x, y, z):
        """A point of its own that no face shares (an anchor of the model)."""
        self.at[("spare", len(self.pts))] = len(self.pts)
        self.pts.append((x, y, z))

    def ring(self, xs, zs):
        """The ring round a footprint as seen from outside, left to right:
        front (z min) along +x, right side along +z, back along -x, left along -z."""
        ring = [(x, zs[0]) for x in xs[:-1]] + [(xs[-1], z) for z in zs[:-1]]
        ring += [(x, zs[-1]) for x in reversed(xs[1:])] + [(xs[0], z) for z in reversed(zs[1:])]
        return ring

    def walls(self, kind, xs, zs, y0, y1, only=None):
        """Walls from y0 (foot) to y1 (top) round the footprint; `kind` may be
        a function of (side, bay) naming each wall's kind."""
        ring = self.ring(xs, zs)
        sides = [0] * (len(xs) - 1) + [1] * (len(zs) - 1) + [2] * (len(xs) - 1) + [3] * (len(zs) - 1)
        for k in range(len(ring)):
            (ax, az), (bx, bz) = ring[k], ring[(k + 1) % len(ring)]
            name = kind(sides[k], k) if callable(kind) else kind
            if name is None or (only and sides[k] not in only):
                continue
            self.quad(name, (ax, y1, az), (bx, y1, bz), (bx, y0, bz), (ax, y0, az))

    def gable_roof(self, kind, xs, z0, z1, ye, yr, zr=None):
        """Two slopes from the eaves (y ye at z0 and z1) to a ridge along x."""
        zr = (z0 + z1) // 2 if zr is None else zr
        for a, b in zip(xs, xs[1:]):
            self.quad(kind, (a, yr, zr), (b, yr, zr), (b, ye, z0), (a, ye, z0))
            self.quad(kind, (b, yr, zr), (a, yr, zr), (a, ye, z1), (b, ye, z1))

    def gable_ends(self, kind, x0, x1, z0, z1, ye, yr, zr=None, halves=False):
        zr = (z0 + z1) // 2 if zr is None else zr
        if halves:                                         # each end split under its apex
            self.quad(kind, (x1, yr, zr), (x1, ye, zr), (x1, ye, z0))
            self.quad(kind, (x1, yr, zr), (x1, ye, z1), (x1, ye, zr))
            self.quad(kind, (x0, yr, zr), (x0, ye, zr), (x0, ye, z1))
            self.quad(kind, (x0, yr, zr), (x0, ye, z0), (x0, ye, zr))
        else:
            self.quad(kind, (x1, yr, zr), (x1, ye, z1), (x1, ye, z0))
            self.quad(kind, (x0, yr, zr), (x0, ye, z0), (x0, ye, z1))

    def hip_roof(self, kind, x0, x1, z0, z1, ye, rx0, rx1, yr, zr=None):
        """A hipped roof from the eave rectangle to a ridge along x."""
        zr = (z0 + z1) // 2 if zr is None else zr
        self.quad(kind, (rx0, yr, zr), (rx1, yr, zr), (x1, ye, z0), (x0, ye, z0))
        self.quad(kind, (rx1, yr, zr), (rx0, yr, zr), (x0, ye, z1), (x1, ye, z1))
        self.quad(kind, (rx1, yr, zr), (x1, ye, z1), (x1, ye, z0))
        self.quad(kind, (rx0, yr, zr), (x0, ye, z0), (x0, ye, z1))

    def skirt(self, kind, outer, inner, ye, yt):
        """A lean-to roof round a storey: from the outer eave rectangle at ye
        up to the inner wall rectangle at yt; rectangles as (x0, x1, z0, z1)."""
        o = [(outer[0], outer[2]), (outer[1], outer[2]), (outer[1], outer[3]), (outer[0], outer[3])]
        i = [(inner[0], inner[2]), (inner[1], inner[2]), (inner[1], inner[3]), (inner[0], inner[3])]
        for k in range(4):
            a, b = k, (k + 1) % 4
            self.quad(kind, (i[a][0], yt, i[a][1]), (i[b][0], yt, i[b][1]),
                      (o[b][0], ye, o[b][1]), (o[a][0], ye, o[a][1]))

    def flat(self, kind, x0, x1, z0, z1, y, xs=None):
        xs = xs or [x0, x1]
        for a, b in zip(xs, xs[1:]):
            self.quad(kind, (a, y, z1), (b, y, z1), (b, y, z0), (a, y, z0))


def mid(a, b):
    return tuple((u + v) // 2 for u, v in zip(a, b))


def fit(m, points, kinds):
    """Splits faces of each kind until it has its count; `kinds` maps a kind
    to its count. A split across a face adds two points, one at an edge's
    middle adds one and leaves a triangle, one along the diagonal adds none
    and leaves two. Splits add as many points as are still missing."""
    need = {k: n - sum(1 for _, kd in m.faces if kd == k) for k, n in kinds.items()}
    assert all(v >= 0 for v in need.values()), need
    assert set(kd for _, kd in m.faces) <= set(kinds), (set(kd for _, kd in m.faces), kinds)
    splits = sum(need.values())
    missing = points - len(m.pts)
    assert 0 <= missing <= 2 * splits, (points, len(m.pts), splits)

    def area(f):
        a, b, c, d = (m.pts[i] for i in f[0])
        return length(a, b) * length(b, c) + length(c, d) * length(d, a)

    for kind in kinds:
        for _ in range(need[kind]):
            cand = [f for f in m.faces if f[1] == kind and f[0][2] != f[0][3]]
            f = max(cand, key=area)
            a, b, c, d = f[0]
            splits -= 1
            add = 2 if missing - 2 >= 0 and missing - 2 <= 2 * splits else (1 if missing - 1 <= 2 * splits and missing >= 1 else 0)
            if add == 2:
                m1, m2 = len(m.pts), len(m.pts) + 1
                m.pts += [mid(m.pts[a], m.pts[b]), mid(m.pts[d], m.pts[c])]
                f[0] = [a, m1, m2, d]
                m.faces.insert(m.faces.index(f) + 1, [[m1, b, c, m2], kind])
            elif add == 1:
                m1 = len(m.pts)
                m.pts.append(mid(m.pts[a], m.pts[b]))
                f[0] = [a, m1, c, d]
                m.faces.insert(m.faces.index(f) + 1, [[m1, b, c, c], kind])
            else:
                f[0] = [a, b, c, c]
                m.faces.insert(m.faces.index(f) + 1, [[a, c, d, d], kind])
            missing -= add
    assert len(m.pts) == points, (len(m.pts), points)


def paint(m, textures):
    """Textures by kind: each kind's faces, in order, take the (texture,
    count) runs listed for it."""
    faces = []
    runs = {k: [t for t, n in v for _ in range(n)] for k, v in textures.items()}
    used = {k: 0 for k in textures}
    for f, kind in m.faces:
        faces.append((f, TEXTURED, runs[kind][used[kind]]))
        used[kind] += 1
    assert all(used[k] == len(runs[k]) for k in runs), (used, {k: len(v) for k, v in runs.items()})
    return m.pts, faces


def outward(name, pts, faces, centre):
    """Culled models: every face turns its front (clockwise on the screen,
    y down) away from the middle of the model."""
    for f, _, _ in faces:
        a, b, c = (pts[i] for i in f[:3])
        n = cross(sub(b, a), sub(c, a))
        g = tuple(sum(pts[i][k] for i in f) / 4.0 for k in range(3))
        assert dot(n, sub(g, centre)) < 0, (name, f)


def house(storeys, ridge, name, counts, textures):
    """The western houses: storeys of 304 over 912 x 608, three bays along
    the front, a low gable roof whose ends are split under the ridge."""
    m = Mesh()
    xs, zs = [-456, -152, 152, 456], [-304, 0, 304]
    for s in range(storeys):
        def kind(side, k, s=s):
            if s == 0 and side == 0 and k == 1:
                return "door"
            return "long" if side in (0, 2) else "short"
        m.walls(kind, xs, zs, -304 * s, -304 * (s + 1))
    top = -304 * storeys
    m.gable_roof("roof", xs, -304, 304, top, ridge)
    m.gable_ends("gable", -456, 456, -304, 304, top, ridge, halves=True)
    pts, faces = paint(m, textures)
    check(name, pts, faces, counts, ((-456, 456), (ridge, 0), (-304, 304)))
    outward(name, pts, faces, (0, ridge / 2, 0))
    return pts, faces


def house01():
    return house(2, -672, "House01", (34, 30),
                 {"long": [(1, 11)], "short": [(1, 1), (3, 5), (7, 2)], "door": [(2, 1)],
                  "roof": [(5, 6)], "gable": [(7, 4)]})


def house02():
    return house(3, -984, "House02", (44, 40),
                 {"long": [(0, 16), (3, 1)], "short": [(2, 5), (3, 5), (6, 2)], "door": [(1, 1)],
                  "roof": [(4, 6)], "gable": [(6, 4)]})


def house03():
    """Nine storeys of 304 over 2128 x 1520: seven bays a side, a column more
    at the front door and four storeys of one at the back."""
    m = Mesh()
    xs = list(range(-1064, 1065, 304))
    zs = [-912, -760, -608, -304, 0, 304, 456, 608]
    for s in range(9):
        m.walls(lambda side, k, s=s: "ground" if s == 0 else ("long" if side in (0, 2) else "short"),
                xs, zs, -304 * s, -304 * (s + 1))
    m.flat("roof", -1064, 1064, -912, 608, -2736, xs)

    def split_column(pred, storeys):
        for f in [f for f in m.faces if pred(f)]:
            a, b, c, d = f[0]
            if not -304 * max(storeys) - 304 <= m.pts[d][1] <= 0 or -m.pts[d][1] // 304 not in storeys:
                continue
            m1, m2 = m.p(*mid(m.pts[a], m.pts[b])), m.p(*mid(m.pts[d], m.pts[c]))
            f[0] = [a, m1, m2, d]
            m.faces.insert(m.faces.index(f) + 1, [[m1, b, c, m2], f[1]])

    def bay(z, x0, x1):
        return lambda f: all(m.pts[i][2] == z for i in f[0]) and {m.pts[i][0] for i in f[0]} == {x0, x1}

    split_column(bay(-912, -152, 152), range(9))            # the entrance's column
    split_column(bay(608, 152, -152), range(4))             # the back's lower column
    door = next(f for f in m.faces if f[1] == "ground" and bay(-912, -152, 0)(f))
    a, b, c, d = door[0]                                    # a step down beside the door
    m1 = len(m.pts)
    m.pts.append(mid(m.pts[a], m.pts[b]))
    door[0] = [a, m1, c, d]
    m.faces.insert(m.faces.index(door) + 1, [[m1, b, c, c], "ground"])
    pts, faces = paint(m, {"ground": [(1, 17), (2, 14)], "long": [(3, 119), (2, 4)],
                           "short": [(0, 94), (2, 18)], "roof": [(4, 7)]})
    check("House03", pts, faces, (296, 273), ((-1064, 1064), (-2736, 0), (-912, 608)))
    outward("House03", pts, faces, (0, -1368, -152))
    return pts, faces


def china_house():
    """A courtyard wall with its gate in the x = +300 side round a small
    house under a gable roof."""
    m = Mesh()
    ring = [(-300, -300), (300, -300), (300, -68), None, (300, 0), (300, 300), (-300, 300), (-300, -300)]
    for a, b in zip(ring, ring[1:]):
        if a and b:
            m.quad("court", (a[0], -72, a[1]), (b[0], -72, b[1]), (b[0], 0, b[1]), (a[0], 0, a[1]))
    m.walls("house", [-252, 52], [-52, 252], 0, -104)
    m.gable_roof("roof", [-252, 52], -52, 252, -104, -152, 100)
    m.gable_ends("gable", -252, 52, -52, 252, -104, -152, 100)
    fit(m, 28, {"court": 5, "house": 7, "roof": 2, "gable": 2})
    pts, faces = paint(m, {"court": [(4, 5)], "house": [(1, 1), (0, 3), (3, 3)],
                           "roof": [(2, 2)], "gable": [(5, 2)]})
    check("ChinaHouse", pts, faces, (28, 16), ((-300, 300), (-152, 0), (-300, 300)))
    return pts, faces


def gel():
    """An octagonal wall, its door on the z = -128 side, under a cone."""
    m = Mesh()
    ring = [(-56, -128), (56, -128), (128, -56), (128, 56), (56, 128), (-56, 128), (-128, 56), (-128, -56)]
    for k in range(8):
        a, b = ring[k], ring[(k + 1) % 8]
        m.quad("door" if k == 0 else "wall", (a[0], -72, a[1]), (b[0], -72, b[1]), (b[0], 0, b[1]),
               (a[0], 0, a[1]))
    for k in range(8):
        a, b = ring[k], ring[(k + 1) % 8]
        m.quad("cone", (0, -120, 0), (b[0], -72, b[1]), (a[0], -72, a[1]))
    pts, faces = paint(m, {"door": [(1, 1)], "wall": [(0, 7)], "cone": [(2, 8)]})
    check("Gel", pts, faces, (17, 16), ((-128, 128), (-120, 0), (-128, 128)))
    return pts, faces


def japanese_house(name, counts, extents, build, kinds, textures):
    m = Mesh()
    build(m)
    fit(m, counts[0], kinds)
    pts, faces = paint(m, textures)
    check(name, pts, faces, counts, extents)
    return pts, faces


def two_storey(m, ground, upper, eave1, y1, y2, eave2, y3, inner, ridge, porch=(), bays=(2, 1),
               ground_bays=(4, 2)):
    """A ground floor to y1 under a lean-to roof (eave rectangle eave1) up to
    the upper storey at y2, its walls to y3, and a hip-and-gable roof: a
    lean-to from eave2 up to `inner` at ridge[0], then gables to ridge[1]."""
    x0, x1, z0, z1 = ground
    gx, gz = ground_bays
    m.walls("g", [x0 + (x1 - x0) * k // gx for k in range(gx + 1)],
            [z0 + (z1 - z0) * k // gz for k in range(gz + 1)], 0, y1)
    m.skirt("r", eave1, upper, y1, y2)
    ux0, ux1, uz0, uz1 = upper
    m.walls("u", [ux0 + (ux1 - ux0) * k // bays[0] for k in range(bays[0] + 1)],
            [uz0 + (uz1 - uz0) * k // bays[1] for k in range(bays[1] + 1)], y2, y3)
    m.skirt("r", eave2, inner, y3, ridge[0])
    ix0, ix1, iz0, iz1 = inner
    m.gable_roof("r", [ix0, ix1], iz0, iz1, ridge[0], ridge[1])
    m.gable_ends("e", ix0, ix1, iz0, iz1, ridge[0], ridge[1])
    for px, pz, py0, py1 in porch:                         # gables over the doors
        if pz < 0:
            m.quad("e", (0, py1, pz), (px, py0, pz), (-px, py0, pz))
        else:
            m.quad("e", (0, py1, pz), (-px, py0, pz), (px, py0, pz))


def one_storey(m, walls, h, eave, ridge, bays=(2, 1)):
    x0, x1, z0, z1 = walls
    m.walls("g", [x0 + (x1 - x0) * k // bays[0] for k in range(bays[0] + 1)],
            [z0 + (z1 - z0) * k // bays[1] for k in range(bays[1] + 1)], 0, h)
    ex0, ex1, ez0, ez1 = eave
    m.gable_roof("r", [ex0, ex1], ez0, ez1, h, ridge)
    m.gable_ends("e", ex0, ex1, ez0, ez1, h, ridge)


def shed(m, walls, front, back, wall_kind="g", roof_kind="r"):
    """Walls under a single slope, high at the front (z min)."""
    x0, x1, z0, z1 = walls
    ring = [(x0, z0, front), (x1, z0, front), (x1, z1, back), (x0, z1, back)]
    for k in range(4):
        a, b = ring[k], ring[(k + 1) % 4]
        m.quad(wall_kind, (a[0], a[2], a[1]), (b[0], b[2], b[1]), (b[0], 0, b[1]), (a[0], 0, a[1]))
    m.quad(roof_kind, (x0, back, z1), (x1, back, z1), (x1, front, z0), (x0, front, z0))


def japanese_houses():
    out = []

    def jh01(m):
        two_storey(m, (-224, 224, -192, 200), (-144, 144, -112, 120), (-224, 224, -192, 200), -128,
                   -160, (-176, 176, -144, 152), -256, (-120, 120, -88, 96), (-288, -336),
                   porch=[(112, -192, -128, -192)])
    out.append(("JapaneseHouse01", japanese_house(
        "JapaneseHouse01", (69, 42), ((-224, 224), (-336, 0), (-192, 200)), jh01,
        {"g": 12, "u": 6, "r": 21, "e": 3},
        {"g": [(1, 3), (2, 8), (5, 1)], "u": [(0, 4), (6, 2)], "r": [(3, 21)], "e": [(4, 3)]})))

    def jh02(m):
        one_storey(m, (-144, 144, -112, 112), -120, (-160, 160, -128, 128), -200)
    out.append(("JapaneseHouse02", japanese_house(
        "JapaneseHouse02", (26, 16), ((-160, 160), (-200, 0), (-128, 128)), jh02,
        {"g": 6, "r": 8, "e": 2},
        {"g": [(5, 1), (1, 1), (6, 4)], "r": [(3, 8)], "e": [(4, 2)]})))

    def jh03(m):
        two_storey(m, (-200, 200, -160, 160), (-136, 136, -104, 104), (-216, 216, -177, 175), -128,
                   -160, (-168, 168, -136, 136), -264, (-112, 112, -80, 80), (-296, -344),
                   ground_bays=(2, 1))
    out.append(("JapaneseHouse03", japanese_house(
        "JapaneseHouse03", (46, 29), ((-216, 216), (-344, 0), (-177, 175)), jh03,
        {"g": 8, "u": 7, "r": 12, "e": 2},
        {"g": [(5, 1), (1, 2), (2, 2), (6, 3)], "u": [(0, 3), (6, 4)], "r": [(3, 12)], "e": [(4, 2)]})))

    def jh04(m):
        two_storey(m, (-136, 136, -136, 136), (-96, 96, -96, 96), (-152, 152, -152, 152), -120,
                   -152, (-128, 128, -128, 128), -240, (-72, 72, -64, 64), (-272, -328),
                   ground_bays=(2, 1))
    out.append(("JapaneseHouse04", japanese_house(
        "JapaneseHouse04", (42, 26), ((-152, 152), (-328, 0), (-152, 152)), jh04,
        {"g": 6, "u": 7, "r": 11, "e": 2},
        {"g": [(5, 1), (1, 3), (2, 2)], "u": [(0, 4), (6, 3)], "r": [(3, 11)], "e": [(4, 2)]})))

    def jh05(m):
        two_storey(m, (-208, 208, -136, 136), (-144, 144, -96, 96), (-224, 224, -152, 152), -120,
                   -152, (-176, 176, -128, 128), -240, (-112, 112, -64, 64), (-272, -328),
                   porch=[(56, -152, -120, -176), (56, 152, -120, -176)], bays=(3, 1), ground_bays=(3, 1))
        for z0, z1 in ((-136, -152), (136, 152)):          # tin canopies over the doors
            if z0 < 0:
                m.quad("t", (-48, -100, z0), (48, -100, z0), (48, -90, z1), (-48, -90, z1))
            else:
                m.quad("t", (48, -100, z0), (-48, -100, z0), (-48, -90, z1), (48, -90, z1))
    out.append(("JapaneseHouse05", japanese_house(
        "JapaneseHouse05", (62, 39), ((-224, 224), (-328, 0), (-152, 152)), jh05,
        {"g": 8, "u": 8, "r": 17, "e": 4, "t": 2},
        {"g": [(5, 1), (1, 1), (6, 6)], "u": [(0, 4), (6, 4)], "r": [(3, 17)], "e": [(4, 4)],
         "t": [(7, 2)]})))

    def jh06(m):
        shed(m, (-40, 40, -64, 64), -128, -100)
    out.append(("JapaneseHouse06", japanese_house(
        "JapaneseHouse06", (14, 8), ((-40, 40), (-128, 0), (-64, 64)), jh06,
        {"g": 7, "r": 1}, {"g": [(6, 5), (8, 2)], "r": [(7, 1)]})))

    def jh07(m):
        shed(m, (-24, 24, -48, 48), -96, -80)
    out.append(("JapaneseHouse07", japanese_house(
        "JapaneseHouse07", (8, 5), ((-24, 24), (-96, 0), (-48, 48)), jh07,
        {"g": 4, "r": 1}, {"g": [(8, 4)], "r": [(7, 1)]})))

    def jh08(m):
        one_storey(m, (-80, 40, -96, 96), -120, (-96, 56, -112, 112), -200, bays=(1, 1))
        shed(m, (40, 104, -48, 48), -96, -80, "a", "t")
    out.append(("JapaneseHouse08", japanese_house(
        "JapaneseHouse08", (26, 17), ((-96, 104), (-200, 0), (-112, 112)), jh08,
        {"g": 4, "r": 6, "e": 2, "a": 4, "t": 1},
        {"g": [(5, 1), (6, 3)], "r": [(3, 6)], "e": [(4, 2)], "a": [(8, 4)], "t": [(7, 1)]})))

    def building(m):
        for y0, y1 in ((0, -96), (-96, -384)):
            m.walls("w", [-304, -152, 0, 152, 304], [-184, 0, 184], y0, y1)
        m.flat("r", -304, 304, -184, 184, -384, [-304, 0, 304])
    out.insert(0, ("JapaneseBuilding01", japanese_house(
        "JapaneseBuilding01", (63, 41), ((-304, 304), (-384, 0), (-184, 184)), building,
        {"w": 39, "r": 2},
        {"w": [(0, 19), (1, 7), (2, 7), (5, 3), (3, 2), (4, 1)], "r": [(6, 2)]})))
    return out


def house_walls():
    pts = [(1536, 0, 0), (1536, -200, 0), (-1536, -200, 0), (-1536, 0, 0), (0, -200, 0), (0, 0, 0)]
    faces = [([1, 4, 5, 0], TEXTURED, 0), ([4, 2, 3, 5], TEXTURED, 0)]
    check("HouseWall01", pts, faces, (6, 2), ((-1536, 1536), (-200, 0), (0, 0)))
    gate = pts[:4] + [(356, -200, 0), (356, 0, 0), (-112, -200, 0), (-112, 0, 0)]
    gate_faces = [([1, 4, 5, 0], TEXTURED, 0), ([6, 2, 3, 7], TEXTURED, 0)]
    check("HouseWall02", gate, gate_faces, (8, 2), ((-1536, 1536), (-200, 0), (0, 0)))
    return [("HouseWall01", (pts, faces)), ("HouseWall02", (gate, gate_faces))]


def container_group():
    """Five containers end to end; the side panels' textures are drawn when
    the row is made (1 here)."""
    m = Mesh()
    xs = [-520, -312, -104, 104, 312, 520]
    for a, b in zip(xs, xs[1:]):
        m.quad("side", (a, -104, -56), (b, -104, -56), (b, 0, -56), (a, 0, -56))
    for a, b in zip(reversed(xs), list(reversed(xs))[1:]):
        m.quad("side", (a, -104, 56), (b, -104, 56), (b, 0, 56), (a, 0, 56))
    m.quad("end3", (520, -104, -56), (520, -104, 0), (520, 0, 0), (520, 0, -56))
    m.quad("end4", (520, -104, 0), (520, -104, 56), (520, 0, 56), (520, 0, 0))
    m.quad("end3", (-520, -104, 56), (-520, -104, 0), (-520, 0, 0), (-520, 0, 56))
    m.quad("end4", (-520, -104, 0), (-520, -104, -56), (-520, 0, -56), (-520, 0, 0))
    for a, b in zip(xs, xs[1:]):
        m.quad("top", (a, -104, 0), (b, -104, 0), (b, -104, -56), (a, -104, -56))
        m.quad("top", (a, -104, 56), (b, -104, 56), (b, -104, 0), (a, -104, 0))
    tex = {"side": 1, "end3": 3, "end4": 4, "top": 5}
    pts, faces = m.pts, [(f, TEXTURED, tex[k]) for f, k in m.faces]
    check("ContainerGroup", pts, faces, (32, 24), ((-520, 520), (-104, 0), (-56, 56)))
    return pts, faces


def national_route():
    """A post of two crossed strips, each in two halves about the middle
    line, under a square plate with its front and back faces."""
    m = Mesh()
    m.quad("post", (-5, -424, 0), (0, -424, 0), (0, 0, 0), (-5, 0, 0))
    m.quad("post", (0, -424, 0), (5, -424, 0), (5, 0, 0), (0, 0, 0))
    m.quad("post", (0, -424, 5), (0, -424, 0), (0, 0, 0), (0, 0, 5))
    m.quad("post", (0, -424, 0), (0, -424, -5), (0, 0, -5), (0, 0, 0))
    m.quad("front", (-48, -424, -16), (48, -424, -16), (48, -328, -16), (-48, -328, -16))
    m.quad("back", (48, -424, -12), (-48, -424, -12), (-48, -328, -12), (48, -328, -12))
    tex = [2, 3, 2, 3, 0, 1]
    pts, faces = m.pts, [(f, TEXTURED, tex[k]) for k, (f, _) in enumerate(m.faces)]
    check("NationalRoute", pts, faces, (18, 6), ((-48, 48), (-424, 0), (-16, 5)))
    return pts, faces


def kani_fes():
    pts = [(0, -224, 0), (64, -224, 0), (64, 0, 0), (0, 0, 0)]
    faces = [([0, 1, 2, 3], TEXTURED, 0)]
    check("KaniFes", pts, faces, (4, 1), ((0, 64), (-224, 0), (0, 0)))
    return pts, faces


def main():
    parts = []
    for name, fn in (("Windmill", windmill), ("WindmillWing", windmill_wing),
                     ("BigWindmill", big_windmill), ("BigWindmillWing", big_windmill_wing),
                     ("Container", container), ("House01", house01), ("House02", house02),
                     ("House03", house03), ("ChinaHouse", china_house), ("Gel", gel),
                     ("ContainerGroup", container_group), ("NationalRoute", national_route),
                     ("KaniFes", kani_fes)):
        pts, faces = fn()
        parts.append((name, pts, faces))
    for name, (pts, faces) in japanese_houses() + house_walls():
        parts.append((name, pts, faces))
    write_tables(OUT, GEN, HEADER, "CubSceneryModels", parts)


if __name__ == "__main__":
    main()
