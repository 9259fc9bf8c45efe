#!/usr/bin/env python3
"""Writes the Type-9's nine part models (points and faces) as one C++ source
and the rectangle list of its picture sheets, each rectangle shaped to the
face that shows it. The friendly machine stands tall and lean: a high chest
with a back pack, a small head, long arms, a rifle held in the right hand,
a deep waist, long legs and broad feet.

Run from the repository root:
  python3 tools/models/type9_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_sheet, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402

HERE = "src/Object/Concreate/walkers/type9/"
GEN = "tools/models/type9_models.py"
X, Y, Z = 0, 1, 2


def hexagon(u0, u1, v0, v1):
    """A six-sided section that touches all four sides of its rectangle."""
    um, vm, q = (u0 + u1) // 2, (v0 + v1) // 2, (u1 - u0) // 4
    return [(u1, vm), (um + q, v1), (um - q, v1), (u0, vm), (um - q, v0), (um + q, v0)]

# ---- body: chest, shoulders, back pack, chest plate ----
body = Part("Body", 153, 126, 26, ((-188, 188), (-469, 0), (-404, 405)),
            dict([(150, (0, -214, -36)), (151, (-188, -164, -5)), (152, (188, -164, -5))] +
                 [(116 + k, (-60 + 40 * (k % 4), -300 + 60 * (k // 4), 0)) for k in range(8)]))
body.loft(Y, [(0, -110, 110, -140, 140), (-180, -160, 160, -230, 230),
              (-360, -188, 188, -260, 260), (-469, -90, 90, -150, 150)], 8, caps=(2, 2))
body.loft(Z, [(-404, -90, 90, -330, -200), (-240, -130, 130, -380, -150)], 8, caps=(4, None))
body.loft(Z, [(240, -120, 120, -400, -160), (405, -90, 90, -370, -190)], 8, caps=(None, 4))
body.pyramid([(-40, -469, -60), (40, -469, -60), (40, -469, 60), (-40, -469, 60)], (0, -440, 0))
pad(body, ((-150, 150), (-300, -60), -300))
body.dress(expand([(1, 107), 257]), [22, 169, 170, 171, 172, 173, 174, 175, 176, 178])

# ---- head: helmet and visor ----
head = Part("Head", 18, 14, 0, ((-30, 30), (-58, 1), (-26, 26)))
head.loft(Y, [(1, -22, 22, -20, 20), (-30, -30, 30, -26, 26), (-58, -20, 20, -16, 16)], 6,
          caps=(None, 0), section_fn=hexagon)
head.dress(expand([(154, 167)]), [47, 169, 172, 173])

# ---- arm: shoulder block, upper arm, elbow, forearm ----
arm = Part("Arm", 93, 89, 0, ((0, 201), (-72, 283), (-202, 106)), {92: (110, 242, -202)})
arm.loft(X, [(0, -60, 40, -50, 50), (201, -72, 44, -61, 46)], 4, caps=(0, 0))
arm.loft(Y, [(30, 70, 150, -50, 50), (140, 60, 160, -60, 60), (200, 70, 150, -80, 106),
             (283, 80, 140, -190, 40)], 8, caps=(0, 0))
arm.loft(Z, [(-120, 84, 136, 200, 260), (-202, 90, 130, 210, 250)], 4, caps=(None, 0))
pad(arm, ((20, 180), (-60, 30), -40))
arm.dress(expand([299, (168, 185), 187, 188, 190, 192, 193, (196, 201), 203, (208, 218),
                  (260, 298), 300, 449]), [173, 20, 169, 170, 171, 172, 174, 175, 176, 177, 178,
                                           179])

# ---- hand without gun ----
HAND_PAL = [20, 21, 22]
hand = Part("Hand", 22, 18, 2, ((-20, 19), (-30, 27), (-74, 0)))
hand.loft(Z, [(0, -20, 19, -30, 10), (-40, -18, 17, -26, 27), (-74, -12, 12, -20, 16)], 4,
          caps=(0, 2))
pad(hand, ((-14, 14), (-20, 20), -30))
hand.dress(expand([(301, 317)]), HAND_PAL)
hand_pts, hand_faces = hand.table()

# ---- hand with gun: the rifle, then the hand round its grip ----
handwp = Part("HandWp", 47, 42, 0, ((-32, 32), (-30, 213), (-684, 152)), {44: (0, 73, -684)})
handwp.loft(Z, [(152, -20, 20, 40, 120), (0, -24, 24, 30, 213), (-200, -32, 32, 40, 110),
                (-500, -12, 12, 62, 88), (-676, -8, 8, 65, 85)], 4, caps=(0, 0))
handwp.loft(Y, [(110, -14, 14, -120, -80), (200, -14, 14, -110, -70)], 4, caps=(None, 0))
pad(handwp, ((-20, 20), (50, 100), -300))
handwp.dress(expand([(219, 231), (233, 259)]), [23, 20, 21, 22])
assert len(handwp.faces) == 42 and len(handwp.pts) == 46, (len(handwp.faces), len(handwp.pts))
handwp.want = (69, 60, 2)
for p in hand_pts:
    handwp.add(p)
base = len(handwp.pts) - len(hand_pts)
HAND_IN_GRIP = expand([(301, 303), (305, 317)])
for k, (f, pal, tex) in enumerate(hand_faces):
    handwp.faces.append([[base + c for c in f], pal, HAND_IN_GRIP[k % len(HAND_IN_GRIP)]])

# ---- waist: hip block and skirt plates ----
waist = Part("Waist", 81, 68, 6, ((-169, 169), (0, 320), (-234, 172)),
             dict([(79, (-112, 176, 12)), (80, (112, 176, 12))] +
                  [(38 + k, (-70 + 20 * k, 100, 0)) for k in range(8)]))
waist.loft(X, [(-169, 20, 200, -160, 120), (-90, 0, 260, -234, 172), (90, 0, 260, -234, 172),
               (169, 20, 200, -160, 120)], 8, caps=(2, 2))
waist.loft(Y, [(200, -60, 60, -200, -120), (320, -40, 40, -180, -130)], 4, caps=(None, 0))
pad(waist, ((-120, 120), (40, 160), 150))
waist.dress(expand([(108, 153)]), [171, 172, 174, 175, 176, 177, 178])

# ---- upper leg: thigh and hip guard ----
leg1 = Part("Leg1", 45, 44, 4, ((2, 207), (-108, 172), (-102, 115)), {44: (101, 151, 0)})
leg1.loft(Y, [(-108, 30, 180, -80, 90), (20, 2, 207, -102, 115), (172, 40, 160, -70, 70)], 8,
          caps=(2, 2))
pad(leg1, ((40, 170), (-60, 100), -90))
leg1.dress(expand([(318, 361)]), [15, 17, 18, 19, 21, 171, 172, 173, 175, 176, 177, 178])

# ---- lower leg: shin ----
leg2 = Part("Leg2", 31, 29, 3, ((-68, 68), (-62, 208), (-121, 84)), {30: (0, 208, -12)})
leg2.loft(Y, [(-62, -50, 50, -90, 70), (60, -68, 68, -121, 84), (208, -44, 44, -70, 50)], 8,
          caps=(None, 2))
pad(leg2, ((-40, 40), (0, 150), -60))
leg2.dress(expand([(362, 390)]), [171, 172, 173, 174, 175, 177, 178])

# ---- foot: sole block, toe and heel ----
foot = Part("Foot", 62, 58, 4, ((-97, 97), (-1, 120), (-243, 130)))
foot.loft(Z, [(-243, -60, 60, 70, 120), (-150, -90, 90, 50, 120), (-36, -97, 97, 40, 120),
              (130, -70, 70, 60, 120)], 4, caps=(0, 0))
foot.pin((-97, 120, -36), 19)
foot.loft(Y, [(-1, -40, 40, -50, 50), (40, -60, 60, -80, 70)], 8, caps=(0, None))
pad(foot, ((-50, 50), (20, 100), -100))
foot.dress(expand([(391, 394), (396, 448)]), [170, 171, 172, 173, 174, 175, 176, 178])

parts = [("Body", body), ("Head", head), ("Arm", arm), ("Hand", hand), ("HandWp", handwp),
         ("Waist", waist), ("Leg1", leg1), ("Leg2", leg2), ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_kerv_type9_models.cpp", GEN,
             "Object/Concreate/walkers/type9/cub_kerv_type9_models.h", "CubKervType9Models", tables)

# ---- the sheet ----
WHAT = {"Body": "body", "Head": "head", "Arm": "arm", "Hand": "hand", "HandWp": "gun",
        "Waist": "waist", "Leg1": "upper leg", "Leg2": "lower leg", "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        if tex not in shown:
            shown[tex] = ([pts[i] for i in f], WHAT[name])
scale = write_sheet(HERE + "cub_kerv_type9_sheet.h", GEN, "kKervType9Sheet", 449, shown)
print("sheet scale %.3f pixels per model unit" % scale)
