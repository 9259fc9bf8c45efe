#!/usr/bin/env python3
"""Writes the Type-13's six part models (points and faces) as one C++ source
and the rectangle list of its picture sheets, each rectangle shaped to the
face that shows it. A stocky friendly machine: a deep barrel chest with the
rotary gun on its front face, heavy shoulders and short arms, a broad waist,
short legs and long feet.

Run from the repository root:
  python3 tools/models/type13_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_sheet, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402

HERE = "src/Object/Concreate/walkers/type13/"
GEN = "tools/models/type13_models.py"
X, Y, Z = 0, 1, 2
IMAGES = 323

# ---- body: a barrel chest; the gun hangs on the front face at point 6 ----
body = Part("Body", 108, 103, 6, ((-237, 237), (-405, 0), (-175, 386)),
            {106: (-236, -129, 95), 107: (236, -129, 95)})
body.loft(Y, [(0, -120, 120, -100, 250), (-44, -200, 200, -175, 330),
              (-250, -237, 237, -175, 386), (-405, -130, 130, -100, 250)], 8, caps=(0, 2))
body.pin((0, -44, -175), 6)
body.pyramid([(-60, -300, -175), (60, -300, -175), (60, -200, -175), (-60, -200, -175)],
             (0, -250, -150))
pad(body, ((-150, 150), (-380, -280), 300))
body.dress(expand([(1, 53), (107, 120), 205, (285, 309), (315, 323), 301]),
           [12, 16, 17, 22, 23] + list(range(228, 240)))

# ---- arm: shoulder pod, upper arm, a heavy forearm reaching forward ----
arm = Part("Arm", 110, 104, 10, ((0, 304), (-91, 290), (-313, 190)))
arm.loft(X, [(0, -80, 40, -70, 120), (150, -91, 60, -90, 190)], 8, caps=(0, 2))
arm.loft(Y, [(40, 60, 180, -60, 60), (200, 80, 200, -70, 70)], 8, caps=(None, None))
arm.loft(Z, [(80, 140, 304, 170, 290), (-313, 160, 280, 190, 270)], 8, caps=(2, 2))
arm.pyramid([(180, 160, -40), (260, 160, -40), (260, 160, 40), (180, 160, 40)], (220, 130, 0))
pad(arm, ((20, 140), (-60, 30), -60))
arm.dress(expand([(121, 204), (149, 154), (195, 204), (149, 152)]),
          [15, 17, 18, 19, 20, 21, 22, 228] + list(range(230, 238)) + [239])

# ---- gun: four square barrels round the axis before an eight-sided housing ----
gun = Part("Gun", 53, 37, 4, ((-41, 41), (-42, 42), (-382, 26)), {52: (0, 0, -382)})
for (cx, cy) in ((13, 0), (0, 13), (-13, 0), (0, -13)):
    sq = [(cx + 6, cy - 6), (cx + 6, cy + 6), (cx - 6, cy + 6), (cx - 6, cy - 6)]
    gun.loft(Z, [(-42, 0, 0, 0, 0), (-382, 0, 0, 0, 0)], 4, caps=(None, 0),
             section_fn=lambda *_, s=sq: s)
OCT = [(41, 0), (29, 29), (0, 42), (-29, 29), (-41, 0), (-29, -29), (0, -42), (29, -29)]
rings = gun.loft(Z, [(26, 0, 0, 0, 0), (-32, 0, 0, 0, 0)], 8, caps=(None, None),
                 section_fn=lambda *_: OCT)
front = rings[-1]
cap = [gun.add((x, y, -43)) for (x, y) in ((21, 21), (-21, 21), (-21, -21), (21, -21))]
nose = []
for k in range(4):
    a0, a1, a2 = front[2 * k], front[2 * k + 1], front[(2 * k + 2) % 8]
    nose.append([a0, a1, a2, cap[k]])
    nose.append([a2, cap[(k + 1) % 4], cap[k], cap[k]])
nose.append([cap[0], cap[1], cap[2], cap[3]])
gun._solid(nose)
gun.dress(expand([(205, 209)] * 4 + [(210, 226)]), [23, 237, 238])

# ---- waist: a broad hip block; the legs hang from 59 and 58 ----
waist = Part("Waist", 60, 57, 8, ((-192, 192), (0, 129), (-222, 353)),
             {58: (-146, 72, 104), 59: (146, 72, 104), 6: (116, 66, 162), 35: (-116, 66, 162)})
waist.loft(X, [(-192, 10, 110, -150, 250), (-100, 0, 129, -222, 353), (100, 0, 129, -222, 353),
               (192, 10, 110, -150, 250)], 8, caps=(2, 2))
pad(waist, ((-120, 120), (20, 100), -180))
waist.dress(expand([(54, 96), (98, 106), (102, 106)]), [21] + list(range(231, 238)))

# ---- leg: a short thick thigh and shin in one ----
leg = Part("Leg", 21, 18, 0, ((0, 103), (-40, 160), (-77, 71)), {20: (52, 160, 0)})
leg.loft(Y, [(-40, 0, 103, -77, 71), (150, 10, 93, -60, 60)], 8, caps=(0, 0))
pad(leg, ((20, 80), (0, 100), -60))
leg.dress(expand([(227, 244)]), [232, 233, 234, 236, 238])

# ---- foot: a long flat-soled foot under an ankle block ----
foot = Part("Foot", 64, 61, 8, ((-144, 136), (-9, 174), (-360, 136)))


def sole(w, top):
    """The foot's section: flat sole at 173-174, the sole point 54 on it."""
    return lambda *_: [(int(-144 * w), 110), (int(-100 * w), top), (0, top - 10),
                       (int(100 * w), top), (int(136 * w), 110), (int(136 * w), 174),
                       (int(64 * w), 173), (int(-144 * w), 173)]


FOOT_RINGS = []
for (z, w, top) in ((-360, 0.5, 130), (-200, 0.9, 90), (8, 1.0, 60), (136, 0.7, 100)):
    FOOT_RINGS.append((z, sole(w, top)(0)))
foot_rings = []
for z, sec in FOOT_RINGS:
    foot_rings.append([foot.add((x, y, z)) for (x, y) in sec])
faces = []
for r in range(3):
    for i in range(8):
        j = (i + 1) % 8
        faces.append([foot_rings[r][i], foot_rings[r][j], foot_rings[r + 1][j], foot_rings[r + 1][i]])
faces += Part._cap(foot_rings[0], 2, False) + Part._cap(foot_rings[-1], 2, True)
foot._solid(faces)
foot.pin((64, 173, 8), 54)
foot.loft(Y, [(-9, -60, 60, -60, 60), (60, -80, 80, -80, 80)], 8, caps=(2, None))
pad(foot, ((-100, 100), (120, 160), -300))
foot.dress(expand([(245, 284), (310, 314), (245, 258), 245, 246]),
           [230, 231, 232, 233, 234, 235, 237, 238])

parts = [("Body", body), ("Arm", arm), ("Gun", gun), ("Waist", waist), ("Leg", leg),
         ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_kerv_type13_models.cpp", GEN,
             "Object/Concreate/walkers/type13/cub_kerv_type13_models.h", "CubKervType13Models",
             tables)

# ---- the sheet ----
WHAT = {"Body": "body", "Arm": "arm", "Gun": "gun", "Waist": "waist", "Leg": "leg",
        "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        if tex not in shown:
            shown[tex] = ([pts[i] for i in f], WHAT[name])
scale = write_sheet(HERE + "cub_kerv_type13_sheet.h", GEN, "kKervType13Sheet", IMAGES, shown)
print("sheet scale %.3f pixels per model unit" % scale)
