#!/usr/bin/env python3
"""Writes the Bmx's eight part models (points and faces) as one C++ source
and the rectangle list of its picture sheet, each rectangle shaped to the
face that shows it. The Bmx is a gangly enemy walker: a small hunched body
with a stub gun under its chin, long thin arms, a narrow waist and long
legs on short feet.

Run from the repository root:
  python3 tools/models/kerv_bmx_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_sheet, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402

HERE = "src/Object/Concreate/walkers/bmx/"
GEN = "tools/models/kerv_bmx_models.py"
X, Y, Z = 0, 1, 2

# ---- body: a hunched chest, the gun mount under its front ----
body = Part("Body", 69, 55, 2, ((-92, 87), (-82, 0), (-128, 141)),
            {66: (82, -18, 0), 67: (-82, -18, 0), 68: (0, -12, -128)})
body.loft(Z, [(-110, -60, 60, -70, -10), (-40, -92, 87, -82, 0), (80, -85, 80, -78, -4),
              (141, -50, 50, -60, -20)], 8, caps=(2, 0))
pad(body, ((-60, 60), (-70, -20), 100))
body.dress(expand([(1, 55)]), [304])

# ---- waist: a narrow hip block ----
waist = Part("Waist", 65, 45, 2, ((-83, 84), (0, 70), (-122, 118)),
             {63: (58, 53, 0), 64: (-58, 53, 0)})
waist.loft(X, [(-83, 10, 60, -90, 90), (-40, 0, 70, -122, 118), (40, 0, 70, -122, 118),
               (84, 10, 60, -90, 90)], 8, caps=(2, 0))
pad(waist, ((-50, 50), (10, 60), 100))
waist.dress(expand([(56, 92)]) + [56, 58, 63, 76, 77, 78, 79, 80], [11])

# ---- upper arm: a long thin strut; points 26 to 31 repeat 1, 0, 8, 9, 5 and 4 ----
arm1 = Part("Arm1", 33, 21, 4, ((1, 115), (-24, 71), (-23, 17)), {32: (60, 71, -1)})
arm1.loft(X, [(1, -24, 20, -23, 17), (115, 0, 50, -15, 12)], 8, caps=(2, 2))
for k, src in zip(range(26, 32), (1, 0, 8, 9, 5, 4)):
    arm1.refs[k] = arm1.pts[src]
pad(arm1, ((20, 100), (0, 30), -10))
arm1.dress(expand([(188, 196), 213, 214, 216, 218, 219, 221, 223, 226, 228, 230, 231, 234]), [22])

# ---- forearm: a long boxy limb hanging down ----
arm2 = Part("Arm2", 20, 14, 0, ((-9, 10), (1, 142), (-17, 27)))
arm2.loft(Y, [(1, -9, 10, -17, 27), (70, -7, 8, -14, 20), (142, -5, 6, -10, 14)], 4, caps=(0, 0))
pad(arm2, ((-5, 5), (20, 120), 25))
arm2.dress(expand([(197, 210)]), [14])

# ---- gun: a receiver and a barrel open at the muzzle ----
gun = Part("Gun", 13, 9, 0, ((-11, 12), (-13, 14), (-242, 0)), {12: (0, 0, -242)})
gun.loft(Z, [(0, -11, 12, -13, 14), (-60, -9, 10, -10, 10), (-230, -4, 4, -4, 4)], 4,
         caps=(0, None))
gun.dress(expand([(180, 187), 235]), [289])

# ---- upper leg: a thin thigh ----
leg1 = Part("Leg1", 21, 15, 0, ((1, 59), (-32, 43), (-49, 28)), {20: (38, 43, -5)})
leg1.loft(Y, [(-32, 5, 55, -40, 20), (10, 1, 59, -49, 28), (38, 10, 50, -30, 15)], 4,
          caps=(0, 0))
pad(leg1, ((10, 50), (-20, 30), 22))
leg1.dress(expand([95, 96, 98, 100, 102, (105, 111), 113, 115, 117]), [11])

# ---- lower leg: a long shin down to the ankle ----
leg2 = Part("Leg2", 27, 22, 2, ((-27, 27), (0, 91), (-82, 40)), {26: (0, 70, -20)})
leg2.loft(Y, [(0, -20, 20, -50, 30), (91, -27, 27, -82, 40)], 8, caps=(2, 0))
pad(leg2, ((-15, 15), (10, 80), 35))
leg2.dress(expand([120, 121, 124, 125, (130, 133), (140, 145), (147, 151)]) + [147, 147, 147],
           [324])

# ---- foot: a short sole and an ankle block ----
foot = Part("Foot", 38, 32, 2, ((-29, 30), (-7, 32), (-136, 84)))
foot.loft(Z, [(-136, -20, 20, 10, 32), (-13, -29, 30, 0, 32), (84, -25, 25, 5, 32)], 4,
          caps=(0, 0))
foot.pin((-29, 32, -13), 30)
foot.loft(Y, [(-7, -15, 15, -25, 15), (10, -18, 18, -30, 20)], 8, caps=(2, None))
pad(foot, ((-15, 15), (5, 28), -60))
foot.dress(expand([80, (152, 179), 236]) + [80, 236], [294])

parts = [("Body", body), ("Waist", waist), ("Arm1", arm1), ("Arm2", arm2), ("Gun", gun),
         ("Leg1", leg1), ("Leg2", leg2), ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_kerv_bmx_models.cpp", GEN,
             "Object/Concreate/walkers/bmx/cub_kerv_bmx_models.h", "CubKervBmxModels", tables)

WHAT = {"Body": "body", "Waist": "waist", "Arm1": "arm", "Arm2": "arm", "Gun": "gun",
        "Leg1": "upper leg", "Leg2": "lower leg", "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        if tex and tex not in shown:
            shown[tex] = ([pts[i] for i in f], WHAT[name])
scale = write_sheet(HERE + "cub_kerv_bmx_sheet.h", GEN, "kKervBmxSheet", 236, shown, 1024, 512)
print("sheet scale %.3f pixels per model unit" % scale)
