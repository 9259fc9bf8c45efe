#!/usr/bin/env python3
"""Writes the M16's nine part models (points and faces) as one C++ source and
the rectangle list of its picture sheets, each rectangle shaped to the face
that shows it. The machine is hunched and armoured: a broad torso with a
back pack and shoulder pods, a head pod, arms hung from the shoulders, a
plain hand and a gun hand, the waist, jointed legs and broad feet.

Run from the repository root:
  python3 tools/models/kerv_m16_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_sheet, write_tables  # noqa: E402

HERE = "src/Object/Concreate/walkers/kerv_m16/"
GEN = "tools/models/kerv_m16_models.py"
X, Y, Z = 0, 1, 2

# ---- body: torso, shoulder pods, back pack ----
body = Part("Body", 155, 155, 22, ((-144, 144), (-188, 0), (-225, 227)),
            {152: (0, -164, 7), 153: (-144, -120, 11), 154: (144, -120, 11)})
body.loft(Z, [(-225, -32, 32, -150, -82), (-180, -100, 100, -176, -40),
              (-90, -128, 128, -188, -10), (20, -128, 128, -180, 0),
              (120, -110, 110, -170, -20), (160, -80, 80, -150, -50)], 12, caps=(6, 6))
for s in (1, -1):
    body.loft(X, [(s * 100, -176, -70, -60, 80), (s * 144, -170, -76, -50, 70)], 12, caps=(2, 2))
body.loft(Z, [(140, -90, 90, -160, -40), (180, -96, 96, -166, -34), (215, -90, 90, -160, -40),
              (227, -70, 70, -140, -60)], 8, caps=(2, 0))
body.dress(expand([(1, 117), 484]), [18, 19, 20, 21, 145, 146, 147, 148, 149, 150, 151, 152,
                                     153, 154, 185, 187, 188])

# ---- head: pod, visor, antenna ----
head = Part("Head", 56, 54, 8, ((-84, 84), (-68, 0), (-188, 120)))
head.loft(Z, [(-188, -40, 40, -44, -12), (-40, -84, 84, -68, 0), (120, -60, 60, -60, -8)], 12,
          caps=(2, 2))
head.loft(X, [(-56, -40, -16, -176, -120), (56, -40, -16, -176, -120)], 8, caps=(0, 0))
head.tetra((30, -56, 40), (50, -56, 50), (36, -56, 70), (40, -66, 52))
head.dress(expand([(118, 171)]), [10, 16, 17, 18, 19, 20, 21, 144, 145, 146, 147, 148, 149, 150,
                                  151, 152, 153, 154, 167])

# ---- arm: shoulder plate, pauldron, upper arm, elbow, spike ----
arm = Part("Arm", 58, 52, 12, ((0, 216), (-60, 112), (-48, 48)), {57: (100, 112, 0)})
arm.plate([(30, -56, -44), (190, -56, -44), (190, -52, 44), (30, -52, 44)], order=(1, 0, 3, 2))
arm.faces[0][1], arm.faces[0][2] = 21, 484
arm.loft(X, [(0, -50, 10, -40, 40), (110, -60, 30, -48, 48), (216, -40, 20, -36, 36)], 8,
         caps=(2, 2))
arm.loft(Y, [(10, 70, 130, -34, 34), (70, 74, 126, -30, 30)], 8, caps=(2, 2))
arm.loft(Y, [(60, 66, 134, -40, 40), (100, 66, 134, -40, 40)], 4)
arm.pyramid([(150, -52, -16), (180, -52, -16), (180, -52, 16), (150, -52, 16)], (165, -59, 0))
arm.dress(expand([(219, 228), (230, 261), (445, 449), 484]),
          [16, 17, 18, 19, 20, 21, 146, 148, 149, 150, 151, 152, 154], start=1)

# ---- hand: palm and knuckle guard ----
HAND_SHARED = expand([(262, 281), (450, 453), (455, 460)])   # the gun hand shows them too
hand = Part("Hand", 48, 47, 6, ((-32, 32), (-48, 128), (-172, 100)))
hand.loft(Y, [(-48, -28, 28, -60, 60), (40, -32, 32, -80, 100), (128, -24, 24, -70, 70)], 8,
          caps=(2, 2))
hand.loft(Z, [(-172, -20, 20, 60, 110), (-120, -26, 26, 50, 120), (-60, -28, 28, 40, 124)], 8,
          caps=(2, 0))
HAND_PAL = [14, 16, 17, 18, 19, 20, 21, 148, 149, 150, 151, 152]
hand.dress(HAND_SHARED, HAND_PAL, 0, 30)
hand.dress(expand([(461, 469), (472, 475)]), HAND_PAL, 30)
hand_pts, hand_faces = hand.table()

# ---- gun hand: the hand, then the gun in it ----
handwp = Part("HandWp", 93, 88, 6, ((-32, 32), (-48, 308), (-676, 152)), {92: (0, 168, -666)})
for p in hand_pts:
    handwp.add(p)
# Its fingers close round the grip: the last seventeen faces get the gripping
# images, and the palm face under the grip is left out.
grip = [k for k in range(30, 47) if hand_faces[k][0][2] != hand_faces[k][0][3]][-1]
for k, (f, pal, tex) in enumerate(hand_faces):
    if k == grip:
        continue
    handwp.faces.append([list(f), pal, tex if k < 30 else None])
handwp.dress(expand([484, 470, 471, (461, 469)]), HAND_PAL, 30, 46)
handwp.loft(Z, [(152, -16, 16, 100, 180), (60, -20, 20, 100, 308), (0, -22, 22, 96, 300),
                (-60, -22, 22, 96, 200), (-200, -20, 20, 110, 200), (-260, -14, 14, 140, 196),
                (-300, -10, 10, 156, 180), (-600, -10, 10, 158, 178), (-620, -16, 16, 152, 184),
                (-660, -16, 16, 152, 184), (-676, -12, 12, 156, 180)], 4)
handwp.dress(expand([(404, 444), 404]), [21, 22, 23, 14, 16, 17, 18, 19, 20, 148, 149, 150,
                                         151, 152], 46)

# ---- waist: one hip block ----
waist = Part("Waist", 62, 61, 6, ((-132, 132), (0, 196), (-180, 152)),
             {60: (68, 64, -12), 61: (-68, 64, -12)})
waist.loft(X, [(-132, 20, 120, -120, 100), (-70, 0, 160, -170, 140), (0, 0, 196, -180, 152),
               (70, 0, 160, -170, 140), (132, 20, 120, -120, 100)], 12, caps=(2, 4))
waist.dress(expand([(172, 218)]), [145, 146, 148, 149, 150, 151, 152, 153, 154])

# ---- upper leg: thigh, knee pad, hip fin ----
leg1 = Part("Leg1", 39, 34, 4, ((0, 112), (-40, 148), (-92, 64)), {38: (72, 148, -20)})
leg1.loft(Y, [(-40, 10, 100, -70, 50), (50, 0, 112, -92, 64), (130, 30, 110, -60, 30)], 8,
          caps=(2, 0))
leg1.loft(Y, [(90, 40, 104, -80, -40), (140, 40, 104, -80, -40)], 4)
leg1.prism(X, 20, 90, [(-30, -70), (20, -86), (10, -50)], caps=(1, 1))
leg1.dress(expand([(282, 314), 484]), [19, 20, 146, 147, 149, 150, 151, 152, 153])

# ---- lower leg: shin and knee spike ----
leg2 = Part("Leg2", 50, 49, 12, ((-68, 68), (-92, 252), (-144, 112)),
            {10: (-40, 180, -80), 11: (40, 180, -80), 49: (0, 252, 4)})
leg2.loft(Y, [(-92, -50, 50, -100, 80), (0, -68, 68, -144, 112), (120, -56, 56, -110, 90),
              (230, -40, 40, -70, 60)], 8, caps=(2, 2))
leg2.loft(Z, [(-60, -30, 30, -60, 0), (-110, -24, 24, -54, -6)], 7, caps=(1, None),
          apex=(0, -30, -140))
leg2.dress(expand([(315, 362)]), [17, 18, 19, 20, 146, 147, 148, 149, 150, 151, 152, 153])

# ---- foot: sole, ankle block, toe spike, heel spur ----
foot = Part("Foot", 56, 50, 5, ((-48, 48), (-4, 76), (-172, 112)))
foot.loft(Z, [(-172, -30, 30, 56, 76), (-120, -44, 44, 46, 76), (32, -48, 48, 44, 76),
              (90, -44, 44, 46, 76), (112, -34, 34, 54, 76)], 4)
foot.pin((-48, 76, 32), 34)
foot.loft(Y, [(-4, -30, 30, -40, 40), (20, -36, 36, -60, 56), (46, -40, 40, -80, 70)], 8)
foot.loft(Z, [(-100, -20, 20, 30, 50), (-140, -16, 16, 32, 48)], 4, caps=(0, None),
          apex=(0, 40, -166))
foot.tri_plate((-10, 60, 100), (10, 60, 100), (0, 70, 110))
foot.dress(expand([(363, 403), (476, 483)]), [19, 20, 146, 147, 148, 149, 150, 151, 152, 153,
                                              154])

parts = [("Body", body), ("Head", head), ("Arm", arm), ("Hand", hand), ("HandWp", handwp),
         ("Waist", waist), ("Leg1", leg1), ("Leg2", leg2), ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_kerv_m16_models.cpp", GEN,
             "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_models.h", "CubKervM16Models", tables)

# ---- the sheet ----
WHAT = {"Body": "body", "Head": "head", "Arm": "arm", "Hand": "hand", "HandWp": "gun",
        "Waist": "waist", "Leg1": "upper leg", "Leg2": "lower leg", "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        if tex not in shown:
            shown[tex] = ([pts[i] for i in f], WHAT[name])
scale = write_sheet(HERE + "cub_kerv_m16_sheet.h", GEN, "kKervM16Sheet", 484, shown)
print("sheet scale %.3f pixels per model unit" % scale)
