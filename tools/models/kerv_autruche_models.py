#!/usr/bin/env python3
"""Writes the Autruche's five part models (points and faces) as one C++
source and the rectangle list of its picture sheets, each rectangle shaped
to the face that shows it. The Autruche is an armless gun platform: a long
hull with a sensor mast and two gun barrels along its front, carried high
on a waist with a forward skirt and two long bird legs.

Run from the repository root:
  python3 tools/models/kerv_autruche_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_sheet, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402

HERE = "src/Object/Concreate/walkers/autruche/"
GEN = "tools/models/kerv_autruche_models.py"
X, Y, Z = 0, 1, 2

# ---- body: the hull, its mast and the two guns; spare points inside ----
SPARE = list(range(28, 42)) + list(range(70, 84)) + [106, 107, 150, 151]
body = Part("Body", 239, 191, 16, ((-190, 190), (-411, 11), (-604, 158)),
            {k: (0, -150 - 4 * n, -200 + 10 * n) for n, k in enumerate(SPARE)})
body.loft(Z, [(-604, -60, 60, -200, -60), (-450, -150, 150, -260, 0),
              (-100, -190, 190, -300, 11), (100, -170, 170, -280, 0),
              (158, -100, 100, -220, -40)], 12, caps=(4, 4))
body.loft(Y, [(-411, -30, 30, -60, 0), (-300, -40, 40, -80, 20)], 4, caps=(0, None))
for s in (1, -1):
    x0, x1 = sorted((s * 97, s * 107))
    body.loft(Z, [(-300, s * 80 - 24, s * 80 + 24, -50, 10), (-420, x0 - 4, x1 + 4, -30, -12),
                  (-593, x0, x1, -26, -16)], 4, caps=(0, 0))
body.pin((107, -16, -593), 20)
body.pin((-107, -16, -593), 62)
pad(body, ((-150, 150), (-280, -60), 120))
body.dress(expand([(1, 95), (133, 168), (391, 415), (429, 434)]), list(range(180, 241)))

# ---- waist: hip block with a forward skirt ----
waist = Part("Waist", 52, 48, 6, ((-90, 90), (0, 218), (-317, 106)),
             {50: (-71, 104, -136), 51: (71, 104, -136)})
waist.loft(Y, [(0, -70, 70, -200, 80), (100, -90, 90, -317, 106), (218, -50, 50, -150, 50)], 8,
           caps=(2, 2))
pad(waist, ((-40, 40), (40, 180), 60))
waist.dress(expand([(96, 132), (325, 335)]), expand([(180, 216), 221, 224]))

# ---- upper leg: a thigh swept back ----
leg1 = Part("Leg1", 65, 62, 10, ((-9, 179), (-70, 104), (-74, 108)), {64: (113, 43, 38)})
leg1.loft(Y, [(-70, 10, 150, -60, 90), (20, -9, 179, -74, 108), (104, 40, 150, -40, 60)], 8,
          caps=(2, 2))
pad(leg1, ((20, 140), (-40, 80), 80))
leg1.dress(expand([(169, 192), 194, (196, 224), (416, 423)]), list(range(180, 228)))

# ---- lower leg: a long shin ----
leg2 = Part("Leg2", 87, 76, 6, ((-34, 45), (-16, 256), (-99, 147)), {86: (0, 216, -51)})
leg2.loft(Y, [(-16, -25, 35, -60, 100), (100, -34, 45, -99, 147), (256, -20, 30, -60, 60)], 8,
          caps=(2, 2))
pad(leg2, ((-20, 30), (0, 230), 110))
leg2.dress(expand([193, 195, (225, 293), (424, 428)]), list(range(180, 240)))

# ---- foot: a wide sole with a tread plate and an ankle block ----
foot = Part("Foot", 104, 90, 2, ((-91, 92), (-4, 131), (-160, 125)))
foot.loft(Z, [(-160, -60, 60, 100, 131), (-7, -91, 92, 90, 131), (125, -70, 70, 100, 131)], 4,
          caps=(0, 0))
foot.loft(Y, [(-4, -40, 40, -50, 40), (60, -50, 50, -70, 60)], 8, caps=(2, None))
foot.plate([(47, 130, -7), (70, 130, -7), (70, 130, 20), (47, 130, 20)])
foot.pin((47, 130, -7), 54)
pad(foot, ((-50, 50), (70, 120), -120))
foot.dress(expand([(294, 324), (336, 390)]) + [300, 310, 350, 370], list(range(180, 241)))

parts = [("Body", body), ("Waist", waist), ("Leg1", leg1), ("Leg2", leg2), ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_kerv_autruche_models.cpp", GEN,
             "Object/Concreate/walkers/autruche/cub_kerv_autruche_models.h",
             "CubKervAutrucheModels", tables)

WHAT = {"Body": "body", "Waist": "waist", "Leg1": "upper leg", "Leg2": "lower leg",
        "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        if tex and tex not in shown:
            shown[tex] = ([pts[i] for i in f], WHAT[name])
scale = write_sheet(HERE + "cub_kerv_autruche_sheet.h", GEN, "kKervAutrucheSheet", 434, shown)
print("sheet scale %.3f pixels per model unit" % scale)
