#!/usr/bin/env python3
"""Writes the Panther's seven part models (points and faces) as one C++
source and the rectangle list of its picture sheets, each rectangle shaped to
the face that shows it. The Panther is headless and squat: a broad low hull
with a sensor ridge, a missile launcher hand on its left and a machine-gun
hand on its right, a heavy waist, short thick legs and wide feet.

Run from the repository root:
  python3 tools/models/kerv_panther_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_sheet, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402

HERE = "src/Object/Concreate/walkers/panther/"
GEN = "tools/models/kerv_panther_models.py"
X, Y, Z = 0, 1, 2
PAL = [180]  # every face's palette entry is set by its place below

# ---- body: low broad hull, sensor ridge, back pack ----
body = Part("Body", 180, 176, 28, ((-149, 149), (-239, -4), (-222, 236)),
            {178: (141, -132, 4), 179: (-141, -132, 4)})
body.loft(Z, [(-222, -90, 90, -170, -60), (-150, -149, 149, -220, -4), (60, -149, 149, -239, -4),
              (180, -120, 120, -210, -30), (236, -80, 80, -170, -60)], 8, caps=(4, 4))
body.loft(X, [(-60, -239, -226, -180, -120), (60, -239, -226, -180, -120)], 4, caps=(2, 2))
body.pyramid([(-40, -239, 100), (40, -239, 100), (40, -239, 160), (-40, -239, 160)],
             (0, -235, 130))
pad(body, ((-120, 120), (-200, -40), -180))
body.dress(expand([(1, 112), (386, 388), 390, (392, 399), (401, 417), (442, 450)]), PAL)

# ---- missile hand: the launcher box on the left ----
HANDS = expand([(172, 193)])
kem = Part("HandKem", 58, 48, 2, ((1, 158), (-33, 157), (-200, 74)),
           {56: (80, 60, -100), 57: (100, 119, -200)})
kem.loft(Y, [(-33, 20, 120, -60, 60), (40, 1, 140, -80, 74)], 4, caps=(0, None))
kem.loft(Z, [(74, 30, 158, 40, 157), (-60, 20, 158, 30, 157), (-190, 40, 150, 60, 150),
             (-200, 50, 140, 70, 140)], 4, caps=(2, 0))
pad(kem, ((40, 130), (70, 130), 0))
kem.dress(HANDS + expand([(338, 361)]), PAL)

# ---- machine-gun hand: the fist and the long gun on the right ----
mg = Part("HandMg", 126, 93, 2, ((-161, -3), (-33, 172), (-401, 103)),
          {124: (-80, 80, -150), 125: (-93, 113, -401)})
mg.loft(Y, [(-33, -120, -20, -60, 60), (40, -140, -3, -80, 103)], 4, caps=(0, None))
mg.loft(Z, [(103, -161, -30, 40, 172), (-40, -150, -40, 50, 160), (-140, -120, -66, 90, 136),
            (-260, -104, -82, 102, 124), (-390, -102, -84, 104, 122), (-401, -98, -88, 108, 118)],
        8, caps=(2, 0))
pad(mg, ((-140, -20), (60, 150), 0))
mg.dress(HANDS + expand([(338, 346), (362, 385), (418, 422), (424, 441)]), PAL)

# ---- waist: hip block and skirt ----
waist = Part("Waist", 72, 61, 10, ((-134, 134), (-41, 209), (-157, 198)),
             {70: (-64, 96, 0), 71: (64, 96, 0)})
waist.loft(X, [(-134, 0, 160, -120, 150), (-80, -41, 209, -157, 198), (80, -41, 209, -157, 198),
               (134, 0, 160, -120, 150)], 8, caps=(2, 2))
pad(waist, ((-100, 100), (20, 180), -140))
waist.dress(expand([(115, 171)]), PAL)

# ---- upper leg ----
leg1 = Part("Leg1", 51, 48, 10, ((0, 157), (-75, 152), (-86, 75)), {50: (74, 122, 0)})
leg1.loft(Y, [(-75, 20, 130, -60, 60), (20, 0, 157, -86, 75), (152, 30, 120, -50, 50)], 8,
          caps=(2, 2))
pad(leg1, ((20, 140), (-40, 120), -70))
leg1.dress(expand([(194, 230), 232, 235, 236, 238, 239]), PAL)

# ---- lower leg ----
leg2 = Part("Leg2", 61, 57, 4, ((-61, 63), (-138, 241), (-161, 86)), {60: (0, 241, 0)})
leg2.loft(Y, [(-138, -40, 40, -100, 60), (-40, -61, 63, -161, 86), (120, -50, 50, -120, 70),
              (241, -40, 40, -80, 50)], 8, caps=(2, 2))
pad(leg2, ((-40, 40), (-60, 180), -90))
leg2.dress(expand([(240, 295)]), PAL)

# ---- foot: wide sole, toes and heel ----
foot = Part("Foot", 44, 42, 8, ((-79, 81), (-6, 99), (-220, 104)))
foot.loft(Z, [(-220, -50, 50, 60, 99), (-49, -79, 61, 30, 99), (104, -60, 81, 40, 99)], 4,
          caps=(2, 2))
foot.pin((61, 99, -49), 6)
foot.loft(Y, [(-6, -30, 30, -40, 40), (30, -40, 40, -60, 60)], 4, caps=(0, None))
pad(foot, ((-40, 40), (40, 90), -150))
foot.dress(expand([297, 296, (298, 337)]), PAL)

parts = [("Body", body), ("HandKem", kem), ("HandMg", mg), ("Waist", waist), ("Leg1", leg1),
         ("Leg2", leg2), ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    # Palette entries run 180 to 228 in turn down every part's list.
    faces = [(f, 180 + i % 49, tex) for i, (f, _, tex) in enumerate(faces)]
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_panther_models.cpp", GEN,
             "Object/Concreate/walkers/panther/cub_panther_models.h", "CubPantherModels", tables)

WHAT = {"Body": "body", "HandKem": "launcher", "HandMg": "gun", "Waist": "waist",
        "Leg1": "upper leg", "Leg2": "lower leg", "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        if tex not in shown:
            shown[tex] = ([pts[i] for i in f], WHAT[name])
scale = write_sheet(HERE + "cub_panther_sheet.h", GEN, "kPantherSheet", 450, shown)
print("sheet scale %.3f pixels per model unit" % scale)
