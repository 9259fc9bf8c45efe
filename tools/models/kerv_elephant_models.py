#!/usr/bin/env python3
"""Writes the Elephant's nine models (points and faces) as one C++ source: a
broad hull with a fan of plates round the head's pivot, a turret head with
the missile pod on its right, a hexagonal barrel with a narrower muzzle
end, and front and rear legs of three parts each; and the machine's picture
sheet, each rectangle shaped to the face it covers. The hull is symmetric
and each of its pictures serves a face and its mirror image; the head's
plain plate (picture 1) covers its inner trim; the feet wear their
pictures in pairs.

Run from the repository root:
  python3 tools/models/kerv_elephant_models.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402
from four_leg_kit import band, dress_free, dress_mirrored, dress_paired, face, lay, move  # noqa: E402
from four_leg_kit import mirror_pad, shows, write_parts_sheet  # noqa: E402

HERE = "src/Object/Concreate/walkers/elephant/"
GEN = "tools/models/kerv_elephant_models.py"
X, Y, Z = 0, 1, 2

# ---- body: hull, a fan of six plates round the head's pivot ----
body = Part("Body", 146, 126, 8, ((-142, 142), (-97, 91), (-264, 198)),
            {142: (120, 12, 112), 143: (-120, 12, 112), 144: (115, 28, -188),
             145: (-115, 28, -188)})
rings = body.loft(Z, [(-264, -90, 90, -40, 60), (-200, -142, 142, -80, 91), (0, -142, 142, -80, 91),
                      (130, -142, 142, -80, 91), (198, -100, 100, -50, 70)], 8, caps=(None, None))
# The ends closed symmetrically: corner k mirrors corner 4 - k.
nose, tail = rings[0], rings[-1]
for q in ((2, 3, 4, 5), (2, 1, 0, 7), (2, 5, 6, 7)):
    face(body, [nose[k] for k in q], (0, 0, -1))
for q in ((0, 1, 3, 4), (4, 5, 7, 0), (1, 2, 3, 3), (5, 6, 7, 7)):
    face(body, [tail[k] for k in q], (0, 0, 1))
centre = lay(body, [(0, -97, -85)], 48)[0]
rim = [(int(round(60 * math.cos(math.radians(30 * i)))), -84, -85 + int(round(60 * math.sin(math.radians(30 * i)))))
       for i in range(12)]
rim = lay(body, rim)
fan = []
for i in range(6):
    fan.append(face(body, [centre, rim[2 * i], rim[2 * i + 1], rim[(2 * i + 2) % 12]], (0, -1, 0),
                    198, 298))
first = fan[0][0]
for corner, index in zip(first, [48, 77, 19, 29]):
    body.pins[corner] = index
move(body, fan[0], 0)
mirror_pad(body, ((10, 100), (-60, 40), 100), -10)
dress_mirrored(body, expand([(60, 114), 116, 117]), [21, 22, 194, 195, 196, 197, 199, 200, 201, 202])
shows(fan, "joint")

# ---- head: shell and the missile pod ----
head = Part("Head", 76, 73, 6, ((-114, 114), (-65, -1), (-136, 210)), {75: (0, -17, -132)})
head.loft(Z, [(-136, -70, 70, -40, -1), (-60, -114, 114, -50, -1), (120, -114, 114, -50, -1),
              (210, -80, 80, -40, -6)], 8, caps=(2, 2))
head.loft(Z, [(-21, 40, 70, -65, -50), (60, 40, 70, -65, -50)], 4, caps=(0, 0))
head.pin((70, -65, -21), 61)
shows(head.faces[-6:], "launcher")
trim = len(head.faces)
pad(head, ((-80, 80), (-40, -10), 150))
for f in head.faces[trim:trim + 14]:
    f[1], f[2] = 193, 1
dress_free(head, expand([(2, 14), (16, 58), 296, 297]), [193, 194, 195, 196, 197, 198, 199, 201])


# ---- gun: hexagonal barrel and a narrower muzzle end ----
def hexagon(half, top, bottom, z):
    mid_top = top + (bottom - top) // 4
    mid_bottom = bottom - (bottom - top) // 4 - 1
    return [(0, top, z), (half, mid_top, z), (half, mid_bottom, z), (0, bottom, z),
            (-half, mid_bottom, z), (-half, mid_top, z)]


gun = Part("Gun", 27, 21, 2, ((-8, 8), (-10, 11), (-328, 0)),
           {0: (0, 0, 0), 13: (0, 0, -290), 26: (0, 0, -328)})
b0 = lay(gun, hexagon(8, -10, 11, 0), 1)
b1 = lay(gun, hexagon(8, -10, 11, -290), 7)
m0 = lay(gun, hexagon(6, -7, 8, -288), 14)
m1 = lay(gun, hexagon(6, -7, 8, -326), 20)
for k, f in enumerate(shows(band(gun, b0, b1, (0, 0, -145)), "gun")):
    f[2] = 208 + k
for i in range(6):
    j = (i + 1) % 6
    face(gun, [b1[i], b1[j], m0[j], m0[i]], (0, 0, -1), None, 214 + i)
for k, f in enumerate(shows(band(gun, m0, m1, (0, 0, -307)), "gun")):
    f[2] = 220 + k
shows([face(gun, [m1[0], m1[1], m1[2], m1[3]], (0, 0, -1), None, 226),
       face(gun, [m1[0], m1[3], m1[4], m1[4]], (0, 0, -1), None, 226),
       face(gun, [m1[0], m1[4], m1[5], m1[5]], (0, 0, -1), None, 226)], "muzzle")
for k, f in enumerate(gun.faces):
    f[1] = [22, 199, 200, 201][k % 4]


def leg(name, points, faces, tris, ext, pivot, stations, box, textures, palettes, axis=Y,
        sole=None, sole_index=None, n=8, singles=None):
    part = Part(name, points, faces, tris, ext, {pivot[0]: pivot[1]} if pivot else {})
    part.loft(axis, stations, n, caps=(0, 0))
    if sole:
        part.pin(sole, sole_index)
    pad(part, box)
    if singles is None:
        dress_free(part, expand(textures), palettes)
    else:
        dress_paired(part, singles, expand(textures), palettes)
    return part


fl1 = leg("FrontLeg1", 24, 24, 2, ((0, 99), (-75, 90), (-66, 65)), (23, (48, 60, 8)),
          [(-75, 0, 99, -66, 65), (90, 20, 80, -40, 40)], ((30, 70), (-40, 40), 0),
          [(118, 141)], [194, 195, 196, 197, 198, 199, 201])
fl2 = leg("FrontLeg2", 35, 35, 2, ((-68, 68), (-14, 189), (-47, 77)), (34, (0, 189, 24)),
          [(-14, -50, 50, -40, 60), (60, -68, 68, -47, 77), (180, -40, 40, -30, 50)],
          ((-30, 30), (40, 120), 10), [(142, 145), (150, 168), (192, 201)],
          [22, 195, 196, 197, 198, 199, 201])
ff = leg("FrontFoot", 68, 58, 4, ((-52, 53), (-34, 36), (-139, 94)), None,
         [(-139, -40, 40, 0, 30), (-6, -52, 53, -34, 36), (60, -52, 53, -34, 36), (94, -40, 40, -10, 30)],
         ((-30, 30), (-20, 20), 30), [(227, 253)], [22, 194, 195, 196, 197, 198, 201],
         axis=Z, sole=(53, 36, -6), sole_index=50, n=4, singles=[146, 147, 148, 149])
rl1 = leg("RearLeg1", 24, 24, 2, ((0, 79), (-69, 118), (-71, 51)), (23, (40, 80, -8)),
          [(-69, 0, 79, -71, 51), (118, 20, 60, -30, 30)], ((20, 60), (-30, 30), 0),
          [(254, 277)], [195, 196, 197, 198, 199, 201])
rl2 = leg("RearLeg2", 35, 36, 2, ((-49, 49), (-13, 181), (-50, 70)), (34, (0, 181, 24)),
          [(-13, -40, 40, -40, 50), (60, -49, 49, -50, 70), (170, -30, 30, -30, 40)],
          ((-25, 25), (40, 120), 10), [(142, 145), (169, 191), (202, 207)],
          [22, 195, 196, 197, 198, 199, 201])
rf = leg("RearFoot", 52, 42, 4, ((-52, 53), (-5, 49), (-83, 79)), None,
         [(-83, -40, 40, 10, 40), (-2, -52, 53, -5, 49), (50, -52, 53, -5, 49), (79, -40, 40, 5, 40)],
         ((-30, 30), (5, 30), 20), [146, 147, (278, 295)], [22, 195, 196, 197, 198, 201],
         axis=Z, sole=(-52, 49, -2), sole_index=35, n=4, singles=[148, 149])

parts = [("Body", body), ("Head", head), ("Gun", gun), ("FrontLeg1", fl1), ("FrontLeg2", fl2),
         ("FrontFoot", ff), ("RearLeg1", rl1), ("RearLeg2", rl2), ("RearFoot", rf)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_kerv_elephant_models.cpp", GEN,
             "Object/Concreate/walkers/elephant/cub_kerv_elephant_models.h", "CubKervElephantModels",
             tables)
scale = write_parts_sheet(HERE + "cub_kerv_elephant_sheet.h", GEN, "kKervElephantSheet", 298, parts,
                          {"Body": "body", "Head": "head", "Gun": "gun", "FrontLeg1": "upper leg",
                           "FrontLeg2": "lower leg", "FrontFoot": "foot", "RearLeg1": "upper leg",
                           "RearLeg2": "lower leg", "RearFoot": "foot"})
print("sheet scale %.3f pixels per model unit" % scale)
