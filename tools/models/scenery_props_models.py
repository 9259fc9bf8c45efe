#!/usr/bin/env python3
"""Writes the field props of the maps as fixed tables: the beam oil pump, the
ridge tent with its fly sheets, the earth bank's middle and curved wing, the
fence, the wire mesh, the power cable, the antenna mast, the lattice pylon and
the H-frame pole, as one C++ source that the classes copy and the model test
checks.

Faces carry a colour-table entry, or -1 when they are textured only.

Run from the repository root:
  python3 tools/models/scenery_props_models.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import write_tables  # noqa: E402

OUT = "src/Object/Concreate/scenery/cub_scenery_prop_model_tables.cpp"
HEADER = "Object/Concreate/scenery/cub_scenery_prop_models.h"
GEN = "tools/models/scenery_props_models.py"
TEXTURED = -1


def check(name, pts, faces, counts, extents):
    assert (len(pts), len(faces)) == counts, (name, len(pts), len(faces), counts)
    for axis in range(3):
        got = (min(p[axis] for p in pts), max(p[axis] for p in pts))
        assert got == extents[axis], (name, axis, got, extents[axis])
    for f, _, _ in faces:
        assert all(0 <= c < len(pts) for c in f), (name, f)
        assert len({f[0], f[1], f[2]}) == 3, (name, f)


def tri(a, b, c):
    return [a, b, c, c]


class Mesh:
    def __init__(self):
        self.pts = []
        self.faces = []

    def point(self, p):
        self.pts.append(tuple(p))
        return len(self.pts) - 1

    def box(self, x0, x1, y0, y1, z0, z1, sides):
        """Eight corners; sides names the faces wanted, from 'front' (-z),
        'back', 'left' (-x), 'right', 'top' (y1, the upper), 'bottom'."""
        c = {}
        for x in (x0, x1):
            for y in (y0, y1):
                for z in (z0, z1):
                    c[(x, y, z)] = self.point((x, y, z))
        t, b = y1, y0                                     # y grows downwards
        rows = {
            "front": [(x0, t, z0), (x1, t, z0), (x1, b, z0), (x0, b, z0)],
            "back": [(x1, t, z1), (x0, t, z1), (x0, b, z1), (x1, b, z1)],
            "left": [(x0, t, z1), (x0, t, z0), (x0, b, z0), (x0, b, z1)],
            "right": [(x1, t, z0), (x1, t, z1), (x1, b, z1), (x1, b, z0)],
            "top": [(x0, t, z1), (x1, t, z1), (x1, t, z0), (x0, t, z0)],
            "bottom": [(x0, b, z0), (x1, b, z0), (x1, b, z1), (x0, b, z1)],
        }
        return c, [[c[p] for p in rows[s]] for s in sides]


# ---- the oil pump: 113 points (9 of them reference points), 76 faces ----
def oil_pump():
    m = Mesh()
    shapes = []                                           # corner lists in order

    def add(faces):
        shapes.extend(faces)

    def one(face):
        shapes.append(face)

    # base frame under the post
    base, s = m.box(24, 264, 0, -104, -120, 120, ["top", "front", "back", "left", "right", "bottom"])
    add(s)
    # the post, narrowing upwards
    post = [m.point(p) for p in ((96, -104, -40), (192, -104, -40), (192, -104, 40), (96, -104, 40),
                                 (128, -584, -24), (160, -584, -24), (160, -584, 24), (128, -584, 24))]
    for k in range(4):
        a, b = k, (k + 1) % 4
        one([post[4 + a], post[4 + b], post[b], post[a]])
    one([post[4], post[5], post[6], post[7]])             # post top
    one([post[0], post[1], post[2], post[3]])             # its foot plate
    # the walking beam, from its back end up to the head
    beam = {}
    for end, (x, yb) in enumerate(((-224, -424), (384, -744))):
        for up, y in enumerate((yb, yb - 48)):
            for side, z in enumerate((-20, 20)):
                beam[(end, up, side)] = m.point((x, y, z))
    one([beam[(0, 1, 0)], beam[(1, 1, 0)], beam[(1, 0, 0)], beam[(0, 0, 0)]])   # -z side
    one([beam[(1, 1, 1)], beam[(0, 1, 1)], beam[(0, 0, 1)], beam[(1, 0, 1)]])   # +z side
    one([beam[(0, 1, 1)], beam[(1, 1, 1)], beam[(1, 1, 0)], beam[(0, 1, 0)]])   # top
    one([beam[(0, 0, 0)], beam[(1, 0, 0)], beam[(1, 0, 1)], beam[(0, 0, 1)]])   # underside
    one([beam[(0, 1, 1)], beam[(0, 1, 0)], beam[(0, 0, 0)], beam[(0, 0, 1)]])   # back end
    one([beam[(1, 1, 0)], beam[(1, 1, 1)], beam[(1, 0, 1)], beam[(1, 0, 0)]])   # front end
    # the horse head over the well
    head, s = m.box(384, 456, -744, -1008, -32, 32, ["front", "back", "right", "top", "left", "bottom"])
    add(s)
    # counterweight under the beam's back end and the gearbox under it
    _, s = m.box(-264, -112, -240, -376, -100, 100, ["front", "back", "left", "right", "top", "bottom"])
    add(s)
    gear, s = m.box(-240, -136, 0, -200, -60, 60, ["front", "back", "left", "right", "top", "bottom"])
    add(s)
    # the pitman arms from the crank up to the beam, and their equaliser bar
    arms = []
    for z in (-76, 76):
        arms.append([m.point(p) for p in ((-196, -400, z), (-180, -400, z), (-180, -180, z), (-196, -180, z))])
    for a in arms:
        one(a)
    one([arms[0][0], arms[0][1], arms[1][1], arms[1][0]])
    one([arms[0][3], arms[0][2], arms[1][2], arms[1][3]])  # the crank pin bar
    # the well head on the ground and the polished rod
    _, s = m.box(424, 456, 0, -72, -16, 16, ["front", "back", "left", "right", "top", "bottom"])
    add(s)
    rod = [m.point(p) for p in ((436, -744, 0), (444, -744, 0), (444, -72, 0), (436, -72, 0))]
    one(rod)
    # two skids the pump stands on, and the deck between them
    skids = []
    for z0, z1 in ((-120, -88), (88, 120)):
        c, s = m.box(-264, 264, 0, -24, z0, z1, ["top", "front", "back", "left", "right", "bottom"])
        skids.append(c)
        add(s)
    one([skids[0][(-264, -24, -88)], skids[0][(264, -24, -88)], skids[1][(264, -24, 88)],
         skids[1][(-264, -24, 88)]])
    # the prime mover, a wedge on the skids
    mover = [m.point(p) for p in ((-80, -24, -60), (0, -24, -60), (0, -24, 60), (-80, -24, 60),
                                  (-40, -120, -60), (-40, -120, 60))]
    one([mover[4], mover[5], mover[2], mover[1]])
    one([mover[5], mover[4], mover[0], mover[3]])
    one([mover[0], mover[1], mover[2], mover[3]])
    triangles = [tri(mover[0], mover[4], mover[1]), tri(mover[2], mover[5], mover[3])]
    # the A-frame's braces on both sides of the post
    for z in (-64, 64):
        b = [m.point(p) for p in ((40, -104, z), (248, -104, z), (144, -560, z))]
        triangles.append(tri(b[2], b[1], b[0]))
    # the saddle bearing between the post and the beam
    saddle = m.point((144, -618, 0))
    for k in range(4):
        triangles.append(tri(post[4 + k], post[4 + (k + 1) % 4], saddle))
    # gussets between the beam and the head
    for side, z in ((0, -24), (1, 24)):
        g = [m.point(p) for p in ((300, -748, z), (384, -792, z), (384, -1008, z))]
        triangles.append(tri(g[0], g[1], g[2]))
    # the bridle from the head down to the carrier bar
    bridle = m.point((440, -712, 0))
    triangles.append(tri(head[(456, -744, -32)], head[(456, -744, 32)], bridle))
    triangles.append(tri(head[(384, -744, -32)], head[(456, -744, -32)], bridle))
    triangles.append(tri(head[(456, -744, 32)], head[(384, -744, 32)], bridle))
    # reference points no face refers to: the rod's end in the well first
    for p in ((440, -72, -1), (440, 0, 0), (144, -632, 0), (-188, -100, 0), (-188, -400, 0),
              (420, -1008, 0), (-224, -448, 0), (144, -104, 0), (0, 0, 0)):
        m.point(p)
    shapes += triangles
    faces = [(f, 12 + k % 11, 1 + k % 62) for k, f in enumerate(shapes)]
    check("OilPump", m.pts, faces, (113, 76), ((-264, 456), (-1008, 0), (-120, 120)))
    assert sum(1 for f, _, _ in faces if f[2] == f[3]) == 13
    return m.pts, faces


# ---- the tent: 21 points, 16 faces ----
def tent():
    pts = [(-400, 0, -400), (400, 0, -400), (400, 0, 400), (-400, 0, 400),          # 0-3 ground
           (-304, -232, -400), (304, -232, -400), (304, -232, 400), (-304, -232, 400),  # 4-7 eaves
           (-152, -302, -400), (152, -302, -400), (152, -304, 400), (-152, -304, 400),  # 8-11 ridge
           (-72, 0, -400), (72, 0, -400), (72, -152, -400), (-72, -152, -400),  # 12-15 door
           (0, 0, 400),                                                        # 16 back foot
           (-552, 0, -456), (-552, 0, 456), (552, 0, -456), (552, 0, 456)]     # 17-20 fly pegs
    faces = [
        ([7, 4, 0, 3], TEXTURED, 1), ([5, 6, 2, 1], TEXTURED, 1),       # walls
        ([11, 8, 4, 7], TEXTURED, 0), ([9, 10, 6, 5], TEXTURED, 0),     # roof slopes
        ([8, 9, 10, 11], TEXTURED, 0),                                  # ridge strip
        ([15, 14, 13, 12], TEXTURED, 2),                                # door
        ([4, 15, 12, 0], TEXTURED, 1), ([14, 5, 1, 13], TEXTURED, 1),   # front gable
        ([8, 9, 14, 15], TEXTURED, 1),
        (tri(4, 8, 15), TEXTURED, 1), (tri(9, 5, 14), TEXTURED, 1),
        (tri(10, 11, 16), TEXTURED, 1),                                 # back
        ([11, 7, 3, 16], TEXTURED, 1), ([6, 10, 16, 2], TEXTURED, 1),
        ([7, 4, 17, 18], TEXTURED, 0), ([5, 6, 20, 19], TEXTURED, 0),   # fly sheets
    ]
    check("Tent", pts, faces, (21, 16), ((-552, 552), (-304, 0), (-456, 456)))
    return pts, faces


# ---- the earth bank: middle 14 points / 5 faces, wing 36 / 28 ----
def section(cx, cz, nx, nz, foot, brk, crest, y_break, y_crest, brk_in=None):
    """Foot, break and crest on the outer side (along n), then the inner side."""
    brk_in = brk if brk_in is None else brk_in
    out = [(foot, 0), (brk, y_break), (crest, y_crest)]
    inn = [(-crest, y_crest), (-brk_in, y_break), (-foot, 0)]
    return [(cx + nx * w, y, cz + nz * w) for w, y in out + inn]


def earthwork01():
    pts = []
    for x, brk in ((-300, 112), (300, 116)):
        pts += [(x, y, -z) for z, y in ((200, 0), (brk, -136), (56, -200))]
        pts += [(x, y, z) for z, y in ((56, -200), (112, -136), (200, 0))]
    pts += [(-295, 0, 0), (295, 0, 0)]                    # 12, 13 the wings' joints
    faces = [([1, 7, 6, 0], TEXTURED, 0), ([2, 8, 7, 1], TEXTURED, 0), ([3, 9, 8, 2], TEXTURED, 1),
             ([3, 9, 10, 4], TEXTURED, 0), ([4, 10, 11, 5], TEXTURED, 0)]
    check("Earthwork01", pts, faces, (14, 5), ((-300, 300), (-200, 0), (-200, 200)))
    return pts, faces


def earthwork02():
    # Sections along a quarter ellipse from (0, 0) heading +x to the far end
    # heading +z; the outer side is the -z side at the start.
    a, b = 440, 688
    crest_y = (-200, -168, -120, -104, -80, -48)
    feet = (200, 186, 160, 124, 84, 32)
    raw = []
    for k in range(6):
        t = math.radians(18 * k)
        cx, cz = a * math.sin(t), b * (1 - math.cos(t))
        tx, tz = a * math.cos(t), b * math.sin(t)
        n = math.hypot(tx, tz)
        nx, nz = tz / n, -tx / n
        y_crest = crest_y[k]
        y_break = round(y_crest * 136 / 200)
        crest = 48 * feet[k] / 200
        brk = 112 * feet[k] / 200
        raw += section(cx, cz, nx, nz, feet[k], brk, crest, y_break, y_crest)
    max_x = max(p[0] for p in raw)
    max_z = max(p[2] for p in raw)
    pts = []
    for x, y, z in raw:
        x = x * 504 / max_x
        z = z * 696 / max_z if z > 0 else z
        pts.append((round(x), y, round(z)))
    pts[0:6] = [(0, 0, -200), (0, -136, -112), (0, -200, -48), (0, -200, 48), (0, -136, 112), (0, 0, 200)]
    faces = []
    for k in range(5):
        s0, s1 = 6 * k, 6 * (k + 1)
        for j in range(5):
            quad = [s0 + j + 1, s1 + j + 1, s1 + j, s0 + j]
            tex = 1 if j == 2 else 0
            if k == 4 and j in (0, 4):                    # the tip's feet close in
                faces.append((tri(quad[0], quad[1], quad[2]), TEXTURED, tex))
                faces.append((tri(quad[0], quad[2], quad[3]), TEXTURED, tex))
            else:
                faces.append((quad, TEXTURED, tex))
    e = 30                                                # the tip's sloping crest end
    faces.append(([e + 2, e + 3, e + 4, e + 1], TEXTURED, 1))
    check("Earthwork02", pts, faces, (36, 28), ((0, 504), (-200, 0), (-200, 696)))
    return pts, faces


# ---- fence, wire mesh, cable, mast ----
def fence():
    xs = (-256, -128, 0, 128, 256)
    pts = [(x, -32, 0) for x in xs] + [(x, 0, 0) for x in xs] + [(272, -32, 0), (272, 0, -1)]
    faces = [([k, k + 1, 6 + k, 5 + k], TEXTURED, 0) for k in range(4)]
    faces.append(([4, 10, 11, 9], TEXTURED, 1))
    check("Fence", pts, faces, (12, 5), ((-256, 272), (-32, 0), (-1, 0)))
    return pts, faces


def wire_mesh():
    xs = range(-600, 601, 200)
    pts = [(x, -104, 0) for x in xs] + [(x, 0, 0) for x in xs]
    faces = [([k, k + 1, 8 + k, 7 + k], TEXTURED, 0) for k in range(6)]
    check("WireMesh", pts, faces, (14, 6), ((-600, 600), (-104, 0), (0, 0)))
    return pts, faces


def cable():
    pts, faces = [], []
    for top in (-376, -484, -592):
        for x in (-104, 104):
            k = len(pts)
            pts += [(x, top, -1024), (x, top, 1024), (x, top + 32, 1024), (x, top + 32, -1024)]
            faces.append(([k, k + 1, k + 2, k + 3], TEXTURED, 0))
    check("ElectricCable", pts, faces, (24, 6), ((-104, 104), (-592, -344), (-1024, 1024)))
    return pts, faces


def antenna():
    ring = [(-2, -2), (2, -2), (2, 2), (-2, 2)]           # (x, z) round the mast
    pts = [(x, y, z) for y in (0, -200, -400, -600) for x, z in ring]
    faces = []
    for level in range(3):
        lo, hi = 4 * level, 4 * (level + 1)
        for k in range(4):
            a, b = k, (k + 1) % 4
            # left is the smaller coordinate along the face
            if k in (0, 1):
                faces.append(([hi + a, hi + b, lo + b, lo + a], TEXTURED, 0))
            else:
                faces.append(([hi + b, hi + a, lo + a, lo + b], TEXTURED, 0))
    faces.append(([12, 13, 14, 15], 7, 0))                # the cap, flat
    for side in (-1, 1):
        k = len(pts)
        pts += [(2 * side, -400, 0), (204 * side, -400, 0), (204 * side, 0, 0), (2 * side, 0, 0)]
        faces.append(([k, k + 1, k + 2, k + 3], TEXTURED, 1))
    check("Antenna", pts, faces, (24, 15), ((-204, 204), (-600, 0), (-2, 2)))
    return pts, faces


# ---- pylons ----
def lattice_tower():
    def ring(h, y):
        return [(-h, y, -h), (h, y, -h), (h, y, h), (-h, y, h)]
    pts = ring(80, 0) + ring(48, -176) + ring(24, -376) + ring(24, -484) + ring(24, -592) \
        + ring(24, -616)                                  # 0-23
    pts += [(-104, -592, 0), (104, -592, 0)]              # 24, 25 top arm tips
    pts += ring(8, -688)                                  # 26-29 the top
    pts += [(-104, -484, 0), (104, -484, 0)]              # 30, 31 middle arm tips
    pts += [(-24, -544, 0), (24, -544, 0), (-24, -436, 0), (24, -436, 0),
            (-24, -328, 0), (24, -328, 0)]                # 32-37 the arms' lower braces
    pts += [(0, -688, -8), (0, -688, 8)]                  # 38, 39 earth-wire clamps
    pts += [(-104, -376, 0), (104, -376, 0)]              # 40, 41 lower arm tips
    pts += ring(64, -88)                                  # 42-45
    levels = [0, 42, 4, 8, 12, 16, 20, 26]
    faces = []
    for lo, hi in zip(levels, levels[1:]):
        for k in range(4):
            a, b = k, (k + 1) % 4
            faces.append(([hi + a, hi + b, lo + b, lo + a], TEXTURED, 0))
    # arms: the mast's two corners on that side, the tip and the brace root
    for y_ring, tips, roots in ((16, (24, 25), (32, 33)), (12, (30, 31), (34, 35)),
                                (8, (40, 41), (36, 37))):
        faces.append(([y_ring + 0, tips[0], roots[0], y_ring + 3], TEXTURED, 0))
        faces.append(([y_ring + 1, tips[1], roots[1], y_ring + 2], TEXTURED, 0))
    for r in (4, 8, 20, 26):                              # diaphragms and the top
        faces.append(([r + 3, r + 2, r + 1, r], TEXTURED, 0))
    check("PowerLineTower", pts, faces, (46, 38), ((-104, 104), (-688, 0), (-80, 80)))
    return pts, faces


def h_frame():
    m = Mesh()
    faces = []
    for x0, x1, outer, inner in ((-296, -280, "left", "right"), (280, 296, "right", "left")):
        _, s = m.box(x0, x1, 0, -280, -8, 8, ["front", "back", outer, inner])
        faces += [(s[0], TEXTURED, 0), (s[1], TEXTURED, 0), (s[2], TEXTURED, 0), (s[3], TEXTURED, 1)]
    _, s = m.box(-304, 304, -280, -328, -16, 16, ["front", "back", "bottom", "left", "right"])
    faces += [(s[0], TEXTURED, 2), (s[1], TEXTURED, 2), (s[2], TEXTURED, 4), (s[3], TEXTURED, 3),
              (s[4], TEXTURED, 3)]
    for p in ((-200, -328, 0), (-100, -328, 0), (100, -328, 0), (200, -328, 0)):  # insulator seats
        m.point(p)
    check("PowerLineTower2", m.pts, faces, (28, 13), ((-304, 304), (-328, 0), (-16, 16)))
    return m.pts, faces


def main():
    parts = []
    for name, fn in (("OilPump", oil_pump), ("Tent", tent), ("Earthwork01", earthwork01),
                     ("Earthwork02", earthwork02), ("Fence", fence), ("WireMesh", wire_mesh),
                     ("ElectricCable", cable), ("Antenna", antenna),
                     ("PowerLineTower", lattice_tower), ("PowerLineTower2", h_frame)):
        pts, faces = fn()
        parts.append((name, pts, faces))
    write_tables(OUT, GEN, HEADER, "CubSceneryPropModels", parts)


if __name__ == "__main__":
    main()
