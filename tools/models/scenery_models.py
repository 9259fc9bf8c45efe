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
from walker_model_kit import write_tables  # noqa: E402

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


def main():
    parts = []
    for name, fn in (("Windmill", windmill), ("WindmillWing", windmill_wing),
                     ("BigWindmill", big_windmill), ("BigWindmillWing", big_windmill_wing),
                     ("Container", container)):
        pts, faces = fn()
        parts.append((name, pts, faces))
    write_tables(OUT, GEN, HEADER, "CubSceneryModels", parts)


if __name__ == "__main__":
    main()
