#!/usr/bin/env python3
"""Writes the Valiant's eight part models (points and faces) as one C++
source and the rectangle list of its picture sheets, each rectangle shaped to
the face that shows it. The Valiant is a headed machine that aims with its
whole body: a wide chest, a crested head with a flat-painted sensor, a heavy
left arm with two barrels side by side, a right arm that ends in a gun, a
deep waist and long legs on big feet with a flat-painted toe guard.

Run from the repository root:
  python3 tools/models/kerv_valiant_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_sheet, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402

HERE = "src/Object/Concreate/walkers/valiant/"
GEN = "tools/models/kerv_valiant_models.py"
X, Y, Z = 0, 1, 2


def flat_triangle(part, place, palette, textures, palettes):
    """Dresses the faces, one triangle left out, and puts that triangle at
    the given place of the list, painted flat."""
    k = next(i for i, f in enumerate(part.faces) if f[0][2] == f[0][3])
    face = part.faces.pop(k)
    face[1], face[2] = palette, 0
    part.dress(textures, palettes)
    part.faces.insert(place, face)


# ---- body: wide chest with shoulder blocks ----
body = Part("Body", 188, 187, 22, ((-240, 240), (-216, -2), (-248, 231)),
            {15: (0, -100, 0), 52: (0, -60, 20), 185: (0, -164, -64), 186: (240, -116, 4),
             187: (-240, -116, 4)})
body.loft(Z, [(-248, -100, 100, -170, -40), (-180, -170, 170, -210, -2), (100, -190, 190, -216, -2),
              (231, -110, 110, -180, -40)], 8, caps=(4, 4))
for s in (1, -1):
    body.loft(X, [(s * 150, -200, -60, -90, 90), (s * 230, -190, -70, -70, 70)], 8, caps=(2, 2))
pad(body, ((-140, 140), (-190, -30), -230))
body.dress(expand([21, (1, 20), (22, 85), (87, 143)]), [206, 207, 208, 209, 210, 211, 212, 213, 214])

# ---- head: crested helmet; one flat-painted sensor ----
head = Part("Head", 58, 54, 2, ((-44, 58), (-77, 0), (-69, 65)))
head.loft(Z, [(-69, -30, 40, -50, -10), (-20, -44, 58, -70, 0), (40, -40, 50, -66, 0),
              (65, -30, 40, -50, -10)], 8, caps=(2, 0))
head.loft(Z, [(-40, -4, 14, -77, -66), (50, -4, 14, -77, -66)], 4, caps=(0, 0))
pad(head, ((-30, 40), (-50, -10), -50))
flat_triangle(head, 42, 210, expand([(485, 537)]), [20, 167, 206, 207, 208, 209, 210, 211, 212, 213])

# ---- waist ----
waist = Part("Waist", 83, 83, 10, ((-125, 125), (-4, 286), (-212, 165)),
             {44: (0, 100, 0), 48: (0, 140, 0), 81: (-112, 124, 0), 82: (112, 124, 0)})
waist.loft(X, [(-125, 20, 200, -150, 120), (-60, -4, 260, -212, 165), (60, -4, 260, -212, 165),
               (125, 20, 200, -150, 120)], 8, caps=(2, 2))
waist.loft(Y, [(200, -50, 50, -190, -120), (286, -30, 30, -170, -130)], 4, caps=(None, 0))
pad(waist, ((-90, 90), (30, 180), 150))
waist.dress(expand([205, (144, 204), (206, 210)]), [21, 206, 207, 208, 209, 210, 211, 212, 213])

# ---- left arm: shoulder block, heavy forearm, two barrels ----
arml = Part("ArmL", 112, 124, 28, ((1, 72), (-62, 61), (-529, 132)))
arml.loft(X, [(1, -62, -13, -69, 61), (50, -62, -13, -69, 61)], 4, caps=(0, 0))
arml.loft(Z, [(132, 10, 70, -40, 61), (0, 1, 72, -50, 60), (-200, 6, 66, -56, 50),
              (-300, 10, 60, -50, 40)], 8, caps=(2, 2))
arml.loft(Z, [(-300, 3, 13, -60, -50), (-529, 3, 13, -60, -50)], 4, caps=(0, 0))
arml.pin((13, -50, -529), 60)
arml.loft(Z, [(-300, 28, 38, 14, 24), (-529, 28, 38, 14, 24)], 4, caps=(0, 0))
arml.pin((38, 24, -529), 65)
pad(arml, ((15, 60), (-40, 40), -250))
arml.dress(expand([414, (346, 386), (405, 413), (415, 446)]),
           [206, 21, 22, 207, 208, 209, 210, 212, 213])

# ---- right arm: arm and gun ----
armr = Part("ArmR", 58, 61, 10, ((-90, 0), (-76, 91), (-537, 126)))
armr.loft(Z, [(126, -80, -10, -60, 80), (0, -90, 0, -76, 91), (-150, -80, -10, -60, 60),
              (-250, -60, -20, -50, 30)], 8, caps=(2, 2))
armr.loft(Z, [(-250, -37, -27, -43, -33), (-537, -37, -27, -43, -33)], 4, caps=(0, 0))
armr.pin((-27, -33, -537), 44)
pad(armr, ((-70, -20), (-30, 50), -160))
armr.dress(expand([346, (387, 404), (447, 484)]), [22, 23, 206, 207, 208, 209, 210, 211, 212, 213])

# ---- upper leg ----
leg1 = Part("Leg1", 47, 44, 8, ((0, 231), (-93, 195), (-118, 87)), {46: (125, 176, 18)})
leg1.loft(Y, [(-93, 40, 200, -90, 70), (40, 0, 231, -118, 87), (195, 60, 190, -70, 60)], 8,
          caps=(2, 2))
pad(leg1, ((50, 180), (-50, 150), -100))
leg1.dress(expand([205, (211, 245), (539, 542)]), [21, 206, 207, 208, 209, 210, 211, 212, 213])

# ---- lower leg ----
leg2 = Part("Leg2", 39, 42, 12, ((-89, 88), (0, 211), (-113, 64)), {38: (0, 211, -36)})
leg2.loft(Y, [(0, -60, 60, -90, 50), (60, -89, 88, -113, 64), (211, -50, 50, -80, 40)], 8,
          caps=(2, 2))
pad(leg2, ((-50, 50), (20, 180), -100))
leg2.dress(expand([205, (246, 269), 538]), [207, 209, 210, 211, 213])

# ---- foot: big sole, toe guard painted flat ----
foot = Part("Foot", 106, 105, 16, ((-85, 86), (-94, 102), (-188, 118)),
            {52: (0, 20, 0), 53: (0, 40, 0)})
foot.loft(Z, [(-188, -50, 50, 60, 90), (-100, -85, 86, 40, 102), (25, -62, 62, 30, 101),
              (118, -60, 60, 40, 95)], 4, caps=(2, 2))
foot.pin((-62, 101, 25), 30)
foot.loft(Y, [(-94, -30, 30, -40, 40), (30, -50, 50, -70, 70)], 8, caps=(2, None))
pad(foot, ((-50, 50), (-60, 20), -110))
flat_triangle(foot, 89, 209, expand([205, (272, 345), (543, 554)]),
              [21, 206, 207, 208, 209, 210, 211, 213])

parts = [("Body", body), ("Head", head), ("Waist", waist), ("ArmL", arml), ("ArmR", armr),
         ("Leg1", leg1), ("Leg2", leg2), ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_valiant_models.cpp", GEN,
             "Object/Concreate/walkers/valiant/cub_valiant_models.h", "CubValiantModels", tables)

WHAT = {"Body": "body", "Head": "head", "Waist": "waist", "ArmL": "arm", "ArmR": "gun",
        "Leg1": "upper leg", "Leg2": "lower leg", "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        if tex and tex not in shown:
            shown[tex] = ([pts[i] for i in f], WHAT[name])
scale = write_sheet(HERE + "cub_valiant_sheet.h", GEN, "kValiantSheet", 554, shown)
print("sheet scale %.3f pixels per model unit" % scale)
