#!/usr/bin/env python3
"""Writes the Tiger's seven models (points and faces) as one C++ source: a
flat hull with a raised deck behind the head and a block under it, a turret
head with two boxes on its top, a long hexagonal gun in a thicker sleeve with
a sight near the muzzle, an upper leg with a keel, a lower leg, and the two
feet (a pad for walking, a block for rolling); and the machine's picture
sheet, each rectangle shaped to the face it covers.

Run from the repository root:
  python3 tools/models/kerv_tiger_models.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_tables  # noqa: E402
from walker_pad import pad  # noqa: E402
from four_leg_kit import band, dress_free, face, lay, move, radial, shows, tell  # noqa: E402
from four_leg_kit import write_parts_sheet  # noqa: E402

HERE = "src/Object/Concreate/walkers/tiger/"
GEN = "tools/models/kerv_tiger_models.py"
X, Y, Z = 0, 1, 2


def hexring(r, z, dx=0, dy=0):
    """Six points, corners at the top and the bottom."""
    return [(dx + int(round(r * math.sin(math.radians(60 * i)))),
             dy - int(round(r * math.cos(math.radians(60 * i)))), z) for i in range(6)]


def hull_section(wt, yt, wm, ym, wb, yb, z):
    return [(wm, ym, z), (wt, yt, z), (-wt, yt, z), (-wm, ym, z), (-wb, yb, z), (wb, yb, z)]


# ---- body: hull, raised deck, block under the head ----
body = Part("Body", 99, 94, 10, ((-140, 140), (-82, 62), (-234, 259)),
            {94: (132, 12, -136), 95: (-132, 12, -136), 96: (132, 12, 136), 97: (-132, 12, 136),
             98: (0, -65, 0)})
stations = [hull_section(70, -30, 89, -6, 70, 30, -234), hull_section(110, -50, 140, 0, 110, 62, -140),
            hull_section(110, -50, 140, 0, 110, 62, 140), hull_section(100, -55, 120, 0, 100, 40, 259)]
rings = [lay(body, s) for s in stations]
for a, b in zip(rings, rings[1:]):
    band(body, a, b, (0, 0, (body.pts[a[0]][2] + body.pts[b[0]][2]) / 2))
front, rear = rings[0], rings[-1]
face(body, [front[0], front[1], front[2], front[3]], (0, 0, -1))
face(body, [front[0], front[3], front[4], front[5]], (0, 0, -1))
face(body, [rear[0], rear[1], rear[2], rear[3]], (0, 0, 1))
face(body, [rear[0], rear[3], rear[4], rear[4]], (0, 0, 1))
face(body, [rear[0], rear[4], rear[5], rear[5]], (0, 0, 1))
body.pins[rear[1]] = 22
body.pins[rear[2]] = 30
deck = lay(body, [(89, -55, 117), (73, -82, 117), (-73, -82, 117), (-89, -55, 117),
                  (89, -55, 251), (73, -82, 251), (-73, -82, 251), (-89, -55, 251)], 38)
band(body, deck[:4], deck[4:], (0, -68, 184))
face(body, deck[:4], (0, 0, -1))
face(body, deck[4:], (0, 0, 1))
block = lay(body, [(83, -29, -57), (83, 21, -57), (-83, 21, -57), (-83, -29, -57),
                   (83, -29, -10), (83, 21, -10), (-83, 21, -10), (-83, -29, -10)], 46)
block += lay(body, [(83, -29, 34), (83, 21, 34), (-83, 21, 34), (-83, -29, 34)], 90)
band(body, block[0:4], block[4:8], (0, -4, -33))
band(body, block[4:8], block[8:12], (0, -4, 12))
face(body, block[0:4], (0, 0, -1))
face(body, [block[8], block[9], block[10], block[10]], (0, 0, 1))
face(body, [block[8], block[10], block[11], block[11]], (0, 0, 1))
# The seam from the hull's flank to the block's rear corner.
seam = face(body, [rings[2][0], block[8], rings[2][2], rings[2][2]], (-1, 0, 0), 237, 66)
body.pins[rings[2][0]] = 14
body.pins[rings[2][2]] = 20
pad(body, ((-60, 60), (-40, 0), 200))
tell(body, 0, (89, -6, -234), [0, 12, 18, 6], 232, 14)
move(body, seam, 45)
dress_free(body, expand([(13, 30), (46, 50), (58, 65), (67, 94)]), [21, 230, 231, 232, 233, 234,
                                                                      235, 236, 237])

# ---- head: shell, small box on top, tall box ----
head = Part("Head", 49, 48, 4, ((-100, 100), (-106, 3), (-167, 119)), {48: (0, -40, -136)})
lay(head, [(69, -64, -40), (69, -75, -40), (26, -75, -40), (26, -64, -40),
           (69, -64, 0), (69, -75, 0), (26, -75, 0), (26, -64, 0),
           (69, -64, 40), (69, -75, 40), (26, -75, 40), (26, -64, 40)], 0)
sb = list(range(0, 12))
band(head, sb[0:4], sb[4:8], (47, -70, -20))
band(head, sb[4:8], sb[8:12], (47, -70, 20))
face(head, sb[0:4], (0, 0, -1))
face(head, sb[8:12], (0, 0, 1))


def shell_section(s, z):
    return [(int(100 * s), -20, z), (int(70 * s), -64, z), (-int(70 * s), -64, z),
            (-int(100 * s), -20, z), (-int(90 * s), 0, z), (0, 3, z), (int(90 * s), 0, z)]


sh = [lay(head, shell_section(s, z), 12 + 7 * k)
      for k, (s, z) in enumerate([(0.7, -167), (1.0, -100), (1.0, 60), (0.8, 119)])]
for a, b in zip(sh, sh[1:]):
    band(head, a, b, (0, -25, (head.pts[a[0]][2] + head.pts[b[0]][2]) / 2))
f0, f3 = sh[0], sh[3]
face(head, [f0[0], f0[1], f0[2], f0[3]], (0, 0, -1))
face(head, [f0[0], f0[3], f0[4], f0[5]], (0, 0, -1))
face(head, [f0[0], f0[5], f0[6], f0[6]], (0, 0, -1))
face(head, [f3[0], f3[1], f3[2], f3[3]], (0, 0, 1))
face(head, [f3[0], f3[3], f3[4], f3[4]], (0, 0, 1))
face(head, [f3[0], f3[4], f3[5], f3[5]], (0, 0, 1))
face(head, [f3[0], f3[5], f3[6], f3[6]], (0, 0, 1))
tb = lay(head, [(-38, -64, -30), (-38, -106, -30), (-65, -106, -30), (-65, -64, -30),
                (-38, -64, 30), (-38, -106, 30), (-65, -106, 30), (-65, -64, 30)], 40)
band(head, tb[:4], tb[4:], (-51, -85, 0))
face(head, tb[:4], (0, 0, -1))
face(head, tb[4:], (0, 0, 1))
pad(head, ((-30, 30), (-60, -30), 0))
dress_free(head, expand([(1, 12), (31, 45), (51, 57), (175, 186)]), [19, 21, 167, 230, 231, 232,
                                                                       233, 234, 235, 236, 237])

# ---- gun: hexagonal barrel, sleeve, sight, muzzle ----
gun = Part("Gun", 45, 37, 0, ((-15, 15), (-22, 17), (-371, 0)), {44: (0, 0, -371)})
r370 = lay(gun, hexring(14, -370), 0)
r0 = lay(gun, hexring(14, 0), 6)
r221 = lay(gun, hexring(14, -221), 12)
r108 = lay(gun, hexring(14, -108), 18)
s108 = lay(gun, hexring(17, -108), 24)
s221 = lay(gun, hexring(17, -221), 30)
sight = lay(gun, [(5, -11, -332), (5, -22, -332), (-5, -22, -332), (-5, -11, -332),
                  (5, -11, -365), (5, -22, -365), (-5, -11 - 11, -365), (-5, -11, -365)], 36)
shows(band(gun, r370, r221, (0, 0, -300)), "gun")
shows(band(gun, r108, r0, (0, 0, -50)), "gun")
shows(band(gun, s221, s108, (0, 0, -160)), "gun")
for i in range(6):
    j = (i + 1) % 6
    face(gun, [s221[i], s221[j], r221[j], r221[i]], (0, 0, -1))
    face(gun, [s108[i], s108[j], r108[j], r108[i]], (0, 0, 1))
for quad, out in (([0, 1, 5, 4], (1, 0, 0)), ([3, 2, 6, 7], (-1, 0, 0)), ([1, 2, 6, 5], (0, -1, 0)),
                  ([0, 3, 2, 1], (0, 0, 1)), ([4, 5, 6, 7], (0, 0, -1))):
    shows([face(gun, [sight[k] for k in quad], out)], "sensor")
# The muzzle: two quads over the barrel's front ring, as the sight expects them.
m1 = face(gun, [r370[3], r370[2], r370[1], r370[4]], (0, 0, -1), 22, 145)
m2 = face(gun, [r370[4], r370[1], r370[0], r370[5]], (0, 0, -1), 22, 146)
assert m1[0] == [r370[3], r370[2], r370[1], r370[4]], "muzzle winding"
shows([m1, m2], "muzzle")
dress_free(gun, expand([(147, 174)]), [22, 230, 231, 232, 233, 234, 235])

# ---- upper leg: box with a keel ----
leg1 = Part("Leg1", 11, 9, 2, ((-28, 25), (-25, 39), (-112, 0)), {10: (0, 8, -112)})
b = lay(leg1, [(25, -25, 0), (25, 24, 0), (-28, 24, 0), (-28, -25, 0),
               (25, -25, -111), (25, 24, -111), (-28, 24, -111), (-28, -25, -111)])
k = lay(leg1, [(8, 39, -55), (-10, 39, -55)], 6)
c = (-1, 0, -55)
face(leg1, [b[0], b[1], b[2], b[3]], (0, 0, 1))
face(leg1, [b[4], b[5], b[6], b[7]], (0, 0, -1))
face(leg1, [b[0], b[3], b[7], b[4]], (0, -1, 0))
face(leg1, [b[0], b[4], b[5], b[1]], (1, 0, 0))
face(leg1, [b[3], b[2], b[6], b[7]], (-1, 0, 0))
radial(leg1, [b[1], b[2], k[1], k[0]], c)
radial(leg1, [b[5], k[0], k[1], b[6]], c)
radial(leg1, [b[1], k[0], b[5], b[5]], c)
radial(leg1, [b[2], b[6], k[1], k[1]], c)
dress_free(leg1, expand([(95, 103)]), [230, 232, 233, 235])

# ---- lower leg ----
leg2 = Part("Leg2", 37, 31, 2, ((-32, 29), (-66, 182), (-82, 24)),
            {36: (0, 181, -28), 28: (-23, -16, -21), 30: (20, -16, -21)})
leg2.loft(Y, [(-66, -24, 22, -40, 10), (40, -32, 29, -82, 24), (182, -20, 20, -50, -6)], 8,
          caps=(2, 0))
pad(leg2, ((-15, 15), (60, 140), -30))
dress_free(leg2, expand([90, (104, 122), 197]), [21, 230, 231, 232, 233, 234])

# ---- walking foot: a pad, sole at y 45 ----
foot = Part("Foot", 26, 25, 2, ((-34, 32), (-21, 45), (-117, 61)))
foot.loft(Z, [(-117, -20, 20, 10, 35), (-60, -34, 32, -21, 45), (13, -34, 32, -21, 45),
              (61, -25, 25, 0, 40)], 4, caps=(0, 0))
foot.pin((32, 45, 13), 20)
pad(foot, ((-20, 20), (-15, 10), -70))
dress_free(foot, expand([(131, 144), (192, 195)]), [230, 231, 232, 233, 234, 235, 237])

# ---- roller foot: a block, underside at y 48 ----
roll = Part("FootRoll", 28, 24, 0, ((-32, 32), (0, 48), (-92, 72)))
roll.loft(Z, [(-92, -24, 24, 8, 40), (-40, -32, 32, 0, 48), (40, -32, 32, 0, 48),
              (72, -24, 24, 8, 40)], 4, caps=(0, 0))
roll.pin((-32, 48, -40), 20)
# The block rolls on its underside.
shows([f for f in roll.faces if min(roll.pts[i][1] for i in f[0]) >= 40], "tread")
pad(roll, ((-20, 20), (6, 30), 0))
dress_free(roll, expand([(123, 130), (187, 191), 196]), [21, 230, 231, 232, 233, 234, 237])

parts = [("Body", body), ("Head", head), ("Gun", gun), ("Leg1", leg1), ("Leg2", leg2),
         ("Foot", foot), ("FootRoll", roll)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_kerv_tiger_models.cpp", GEN,
             "Object/Concreate/walkers/tiger/cub_kerv_tiger_models.h", "CubKervTigerModels", tables)

scale = write_parts_sheet(HERE + "cub_kerv_tiger_sheet.h", GEN, "kKervTigerSheet", 197, parts,
                          {"Body": "body", "Head": "head", "Gun": "gun", "Leg1": "upper leg",
                           "Leg2": "lower leg", "Foot": "foot", "FootRoll": "foot"})
print("sheet scale %.3f pixels per model unit" % scale)
