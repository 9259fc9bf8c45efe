#!/usr/bin/env python3
"""Writes the Korat's seven part models (points and faces) as one C++ source
and the rectangle list of its picture sheets, each rectangle shaped to the
face that shows it. A missile carrier: a tall chest, long arms, and on the
left arm two boxed launchers; a slim waist, jointed legs and broad feet.

The weapon arm is the plain arm with the two launcher boxes put in front of
its points (arm point i is weapon-arm point i + 16) and the launch points
after them; some of its faces show other pictures or turn them.

Run from the repository root:
  python3 tools/models/korat_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, check, expand, write_sheet, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402

HERE = "src/Object/Concreate/walkers/korat/"
GEN = "tools/models/korat_models.py"
X, Y, Z = 0, 1, 2
IMAGES = 354

# ---- body: a tall chest over the pivot; the arms hang at 178 and 179 ----
body = Part("Body", 180, 158, 15, ((-155, 155), (-411, 0), (-305, 241)),
            {178: (154, -176, -12), 179: (-154, -176, -12), 15: (0, -380, 0),
             36: (0, -200, 0), 77: (-40, -300, 100), 78: (40, -300, 100),
             79: (-40, -100, 100), 80: (40, -100, 100)})
body.loft(Y, [(0, -90, 90, -120, 120), (-150, -150, 150, -250, 200),
              (-300, -155, 155, -305, 241), (-411, -100, 100, -200, 150)], 12, caps=(2, 2))
body.pyramid([(-40, -380, -200), (40, -380, -200), (40, -380, -120), (-40, -380, -120)],
             (0, -405, -160))
pad(body, ((-120, 120), (-360, -60), 200))
body.dress(expand([(1, 71), (73, 103), 133, 134]), [21, 22, 129] + list(range(193, 204)))

# ---- waist: a slim hip block; the legs hang at 34 and 35 ----
waist = Part("Waist", 36, 33, 2, ((-78, 78), (0, 147), (-169, 118)),
             {34: (78, 81, -31), 35: (-78, 81, -31)})
waist.loft(X, [(-70, 10, 130, -140, 100), (0, 0, 147, -169, 118), (70, 10, 130, -140, 100)], 8,
           caps=(0, 0))
pad(waist, ((-50, 50), (20, 120), -120))
waist.dress(expand([(104, 123), (125, 127)]), [195, 196, 197, 198, 199, 201, 202])

# ---- upper leg: a thigh built for the right side ----
leg1 = Part("Leg1", 27, 24, 0, ((0, 128), (-64, 187), (-102, 69)), {26: (64, 148, -16)})
leg1.loft(Y, [(-64, 0, 128, -102, 69), (187, 20, 108, -80, 50)], 8, caps=(0, 0))
pad(leg1, ((20, 100), (0, 120), -80))
leg1.dress(expand([(219, 235)]), [22, 194, 196, 197, 198, 199, 200])

# ---- lower leg: a shin with a knee guard ----
leg2 = Part("Leg2", 37, 33, 0, ((-65, 65), (-15, 211), (-73, 98)), {36: (0, 211, 16)})
leg2.loft(Y, [(-15, -50, 50, -60, 80), (90, -65, 65, -73, 98), (200, -40, 40, -50, 60)], 8,
          caps=(0, 0))
pad(leg2, ((-40, 40), (20, 160), -60))
leg2.dress(expand([166, 231, (236, 264)]), [22] + list(range(195, 202)))

# ---- foot: a broad flat sole under an ankle block; 88 is the sole ----
foot = Part("Foot", 94, 82, 6, ((-100, 100), (-1, 129), (-268, 147)),
            {84: (-60, 100, 120), 85: (60, 100, 120)})


def sole(w, top):
    return [(int(-100 * w), 60), (int(-50 * w), top), (int(50 * w), top), (int(100 * w), 60),
            (int(100 * w), 129), (int(-40 * w), 129)]


FOOT = []
for (z, w, top) in ((-268, 0.6, 30), (-65, 1.0, 20), (60, 0.95, 20), (147, 0.7, 40)):
    FOOT.append([foot.add((x, y, z)) for (x, y) in sole(w, top)])
faces = []
for r in range(3):
    for i in range(6):
        j = (i + 1) % 6
        faces.append([FOOT[r][i], FOOT[r][j], FOOT[r + 1][j], FOOT[r + 1][i]])
faces += Part._cap(FOOT[0], 2, False) + Part._cap(FOOT[-1], 2, True)
foot._solid(faces)
foot.pin((-40, 129, -65), 88)
foot.loft(Y, [(-1, -50, 50, -50, 50), (50, -60, 60, -60, 60)], 8, caps=(2, None))
pad(foot, ((-80, 80), (70, 110), -220))
foot.dress(expand([134, 225, (265, 279), (281, 316), (318, 326)]),
           [194, 195, 196, 197, 198, 199, 201, 202])

# ---- arm: shoulder pod, upper arm and a forearm reaching forward ----
ARM_REFS = {102: (60, 246, 2), 103: (60, 176, 2), 110: (80, 237, -25), 111: (118, 237, -25)}
arm = Part("Arm", 126, 112, 7, ((0, 279), (-80, 256), (-248, 69)), ARM_REFS)
arm.loft(X, [(0, -70, 40, -60, 69), (150, -80, 50, -80, 60)], 8, caps=(2, 2))
arm.loft(Y, [(40, 60, 180, -60, 40), (160, 80, 200, -50, 50)], 8, caps=(None, None))
arm.loft(Z, [(40, 130, 279, 140, 256), (-248, 150, 250, 160, 240)], 8, caps=(0, 2))
pad(arm, ((20, 130), (-60, 30), -70))
ARM_PAL = [21, 22] + list(range(193, 203))
arm.dress(expand([(128, 206), (327, 354)]), ARM_PAL)

parts = [("Body", body), ("Arm", arm), ("Waist", waist), ("Leg1", leg1), ("Leg2", leg2),
         ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))

# ---- weapon arm: two launcher boxes, the arm, the launch points ----
arm_pts, arm_faces = tables[1][1], tables[1][2]


def box(x0, x1, y0, y1, z0, z1):
    return [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0),
            (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]


# Faces of a box on points b..b+7, outwards: front (-z), back, top, bottom, left, right.
def box_faces(b):
    f = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (3, 7, 6, 2), (0, 4, 7, 3), (1, 2, 6, 5)]
    return [[b + i for i in q] for q in f]


wp_pts = box(44, 128, -120, -65, -350, 148) + box(138, 193, 167, 252, -344, 8)
wp_pts += list(arm_pts) + [(89, -93, -388), (166, 209, -390)]
wp_faces = [[[c + 16 for c in f], pal, tex] for (f, pal, tex) in arm_faces]
# Pictures the launchers cover go to neighbours: 158 and 162 are not shown.
changed = set()
for k, (f, pal, t) in enumerate(wp_faces):
    if t == 158:
        wp_faces[k][2] = 163
        changed.add(k)
    elif t == 162:
        wp_faces[k][2] = 164
        changed.add(k)
# Nine pairs of faces swap their pictures; a second 128 becomes 165.
quads = [k for k, (f, _, _) in enumerate(wp_faces) if f[2] != f[3]]
pairs = [(k, k + 30) for k in range(60, 69)]
for a, b in pairs:
    assert a not in changed and b not in changed and wp_faces[a][2] != wp_faces[b][2]
    wp_faces[a][2], wp_faces[b][2] = wp_faces[b][2], wp_faces[a][2]
    changed |= {a, b}
second_128 = [k for k, (f, _, t) in enumerate(wp_faces) if t == 128][1]
assert second_128 not in changed
wp_faces[second_128][2] = 165
changed.add(second_128)
assert len(changed) == 21, len(changed)
# Fourteen quads turn their picture a quarter; three of them also changed it.
turned = [k for k in quads if k in changed][:3] + [k for k in quads if k not in changed][:11]
for k in turned:
    f = wp_faces[k][0]
    wp_faces[k][0] = f[1:] + f[:1]
for k, f in enumerate(box_faces(0)):
    wp_faces.append([f, ARM_PAL[k % len(ARM_PAL)], 207 + k])
LOWER = [217, 213, 214, 215, 216, 218]  # its front face shows 217
for k, f in enumerate(box_faces(8)):
    wp_faces.append([f, ARM_PAL[(k + 6) % len(ARM_PAL)], LOWER[k]])
wp_faces = [(f, pal, tex) for (f, pal, tex) in wp_faces]
check("ArmWp", wp_pts, wp_faces, (144, 124, 7), ((0, 279), (-120, 256), (-390, 148)),
      {118, 119, 126, 127, 142, 143})
tables.insert(2, ("ArmWp", wp_pts, wp_faces))
print("ArmWp", len(wp_pts), len(wp_faces))

write_tables(HERE + "cub_kerv_korat_models.cpp", GEN,
             "Object/Concreate/walkers/korat/cub_kerv_korat_models.h", "CubKervKoratModels", tables)

# ---- the sheet ----
WHAT = {"Body": "body", "Arm": "arm", "ArmWp": "launcher", "Waist": "waist", "Leg1": "upper leg",
        "Leg2": "lower leg", "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        if tex not in shown:
            shown[tex] = ([pts[i] for i in f], WHAT[name])
scale = write_sheet(HERE + "cub_kerv_korat_sheet.h", GEN, "kKervKoratSheet", IMAGES, shown)
print("sheet scale %.3f pixels per model unit" % scale)
