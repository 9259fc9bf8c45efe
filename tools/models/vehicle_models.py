#!/usr/bin/env python3
"""Writes the models of the ground vehicles that are not tanks: the MLRS
(hull with cab and tracks, launcher turret, rocket pod), the 2K22's turret,
twin guns and radar dish, the computer-driven CCV Type-82 (an eight-wheeled
box with a raised cabin), the radar truck with its antenna, and the freight
train (locomotive, covered car, flat car), as one C++ source of tables that
the classes copy and the model test checks.

The 2K22's hull shares the Type-98 hull's points and is written by hand.

Run from the repository root:
  python3 tools/models/vehicle_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, cross, dot, expand, sub, write_tables  # noqa: E402

OUT = "src/Object/Concreate/vehicles/cub_vehicle_model_tables.cpp"
HEADER = "Object/Concreate/vehicles/cub_vehicle_models.h"
GEN = "tools/models/vehicle_models.py"
X, Y, Z = 0, 1, 2


def box(part, x0, x1, y0, y1, z0, z1, caps=(0, 0)):
    """A box along z: four sides (top, right... in section order) and caps."""
    return part.prism(Z, z0, z1, [(x1, y0), (x1, y1), (x0, y1), (x0, y0)], caps)


def upright(part, x0, x1, y0, y1, z0, z1, caps=(0, 0)):
    """A box along y: its first cap is the top, the second the bottom."""
    return part.prism(Y, y0, y1, [(x1, z0), (x1, z1), (x0, z1), (x0, z0)], caps)


def face(part, idx, outward):
    """A face on points already made, turned so that it faces `outward`."""
    a, b, c = (part.pts[i] for i in idx[:3])
    n = cross(sub(b, a), sub(c, a))
    if dot(n, outward) < 0:
        idx = [idx[0]] + list(reversed(idx[1:])) if idx[2] != idx[3] else [idx[0], idx[2], idx[1], idx[1]]
    part.faces.append([list(idx), None, None])


def pin_all(part, pins):
    for point, index in pins:
        part.pin(point, index)


# ---- MLRS: a tracked carrier with a cab, a turret and a twelve-cell pod ----
mlrs_hull = Part("MlrsHull", 61, 29, 4, ((-64, 64), (-120, 43), (-228, 212)),
                 {60: (0, -24, 172)})
upright(mlrs_hull, -64, 64, -120, -24, -228, -180, caps=(0, None))     # cab
box(mlrs_hull, -64, 64, -24, 40, -228, 212)                            # hull
for x0, x1 in ((-64, -36), (36, 64)):                                  # tracks
    upright(mlrs_hull, x0, x1, 28, 43, -210, 200, caps=(None, 0))
for s in (-1, 1):
    mlrs_hull.plate([(s * 60, -112, -228), (s * 20, -112, -228), (s * 20, -70, -228),
                     (s * 60, -70, -228)])                              # windscreens
    mlrs_hull.plate([(s * 64, -20, -170), (s * 64, -20, 150), (s * 64, 24, 150),
                     (s * 64, 24, -170)])                               # side skirts
for s in (-1, 1):
    mlrs_hull.tri_plate((s * 64, -120, -190), (s * 64, -40, -190), (s * 64, -40, -150))
    mlrs_hull.tri_plate((s * 40, -25, 180), (s * 10, -25, 180), (s * 25, -25, 200))
pin_all(mlrs_hull, [((-64, -120, -180), 0), ((-64, 40, 212), 13), ((-64, -24, 212), 14)])
mlrs_hull.dress(expand([(1, 26), 7, 7, 21]), [0x0E])

mlrs_turret = Part("MlrsTurret", 17, 7, 0, ((-30, 30), (-42, 0), (-42, 42)), {16: (0, -8, 40)})
upright(mlrs_turret, -30, 30, -8, 0, -42, 42, caps=(0, None))         # ring
for s in (-1, 1):                                                       # cradle arms
    mlrs_turret.plate([(s * 22, -42, -20), (s * 22, -42, 20), (s * 22, -8, 20),
                       (s * 22, -8, -20)])
pin_all(mlrs_turret, [((-30, -8, -42), 0), ((30, -8, 42), 4)])
mlrs_turret.dress(expand([(38, 43), 43]), [0x22])

mlrs_pod = Part("MlrsPod", 22, 12, 2, ((-64, 64), (-81, -1), (-293, 0)))
mlrs_pod.loft(Z, [(-228, -64, 64, -81, -1), (-120, -64, 64, -81, -1), (0, -64, 64, -81, -1)],
              4, caps=(0, None))
mlrs_pod.tri_plate((-60, -6, -229), (-10, -6, -229), (-35, -30, -240))    # cell guards
mlrs_pod.tri_plate((10, -6, -229), (60, -6, -229), (35, -30, -240))
mlrs_pod.plate([(0, -77, -293), (0, -60, -292), (16, -60, -292), (16, -77, -293)])  # muzzle cap
pin_all(mlrs_pod, [((-64, -81, -228), 0), ((0, -77, -293), 18), ((0, -60, -292), 19),
                   ((16, -60, -292), 20), ((16, -77, -293), 21)])
mlrs_pod.dress([27, 28, 29, 30, 30, 31, 33, 34, 35, 36, 37, 32], [0x18])

# ---- 2K22: a big turret with missile boxes, twin guns, a radar dish ----
head = Part("Type2k22Head", 91, 70, 0, ((-160, 160), (-160, 0), (-160, 216)),
            {88: (-80, -88, 120), 89: (80, -88, 120), 90: (0, -160, 160)})
head.loft(Z, [(-140, -110, 110, -70, 0), (-60, -120, 120, -96, 0), (180, -120, 120, -96, 0)],
          8, caps=(0, 0))                                               # turret body
for s in (-1, 1):
    box(head, min(s * 120, s * 160), max(s * 120, s * 160), -120, -50, -160, 216)  # missile boxes
    box(head, min(s * 60, s * 100), max(s * 60, s * 100), -112, -96, 60, 150)     # gun mounts
    box(head, min(s * 20, s * 50), max(s * 20, s * 50), -116, -96, -120, -60)      # sights
box(head, -40, 40, -128, -96, 130, 190)                                 # radar base
box(head, -30, 30, -104, -96, -40, 20)                                  # hatch
head.dress(expand([(6, 8), (12, 63), (65, 68), 45, (58, 63), (65, 68)]),
           [0x11, 0x12, 0x13, 0x14, 0x71, 0x72, 0x73, 0x77, 0x7D, 0x80, 0x81, 0x83, 0x89])

gun = Part("Type2k22Gun", 16, 14, 6, ((-12, 12), (-12, 12), (-250, 48)), {12: (4, 4, -250)})
gun.prism(Z, -250, -40, [(6, 0), (2, 6), (-5, 4), (-5, -4), (2, -6)], caps=(1, 1))  # barrel
gun.pyramid([(-12, -12, -40), (12, -12, -40), (12, 12, -40), (-12, 12, -40)], (0, 0, 48))
gun.dress(expand([64, (69, 81)]), [0x12, 0x13, 0x14, 0x15, 0x16, 0x17])

dish = Part("Type2k22Rader", 20, 20, 4, ((-112, 112), (-32, 32), (-56, 0)))
dish.loft(X, [(-112, -20, 20, -56, -40), (-56, -32, 32, -30, -10), (0, -32, 32, -16, 0),
              (56, -32, 32, -30, -10), (112, -20, 20, -56, -40)], 4, caps=(2, 2))  # curved bar
dish.dress(expand([(82, 101)]), [0x71, 0x72, 0x73, 0x74, 0x81])

# ---- CCV Type-82: eight wheels, a sloped nose, a cab with a raised box ----
# Written point by point: the player's body binds the same table, and its
# rules name single points and quads. The hull keeps to y 0..152, the cab to
# y -24..-64, the box's top to y -104; 38, 39, 44, 45 are on no quad.
CCV_POINTS = {
    0: (-120, 0, -252), 1: (120, 0, -252), 2: (-120, 88, -212), 3: (120, 88, -212),
    50: (120, 0, 232), 51: (-120, 0, 232), 52: (120, 88, 232), 53: (-120, 88, 232),
    56: (-120, 0, -212), 57: (120, 0, -212),
    # bumper and its two lamps
    32: (-120, 64, -244), 33: (120, 64, -244), 40: (120, 104, -244), 41: (-120, 104, -244),
    42: (-110, 72, -248), 43: (-74, 72, -248), 46: (-74, 92, -248), 47: (-110, 92, -248),
    48: (74, 72, -248), 49: (110, 72, -248), 54: (110, 92, -248), 55: (74, 92, -248),
    # cab: the windscreen's top, its side corners at y -24, the rear, the box's foot
    58: (-120, -64, -180), 59: (120, -64, -180), 60: (-120, -24, -180), 61: (120, -24, -180),
    62: (-120, -24, -225), 63: (120, -24, -225), 64: (-120, -64, 232), 65: (120, -64, 232),
    66: (-120, -64, 24), 67: (120, -64, 24),
    68: (-100, -104, 24), 69: (100, -104, 24), 70: (-100, -104, 172), 71: (100, -104, 172),
}
# Wheels, front to rear: (top front, top rear, bottom front, bottom rear) per side.
CCV_WHEELS = [((6, 10, 8, 4), (7, 11, 9, 5)), ((14, 16, 12, 18), (15, 17, 13, 19)),
              ((20, 22, 24, 28), (21, 23, 25, 29)), ((30, 26, 34, 36), (31, 27, 35, 37))]
for k, (z0, z1) in enumerate(((-188, -118), (-98, -28), (52, 122), (142, 212))):
    for s, w in ((-1, CCV_WHEELS[k][0]), (1, CCV_WHEELS[k][1])):
        for i, (y, z) in zip(w, ((88, z0), (88, z1), (152, z0), (152, z1))):
            CCV_POINTS[i] = (s * 120, y, z)
CCV_LOOSE = {38: (-100, 40, -250), 39: (100, 40, -250), 44: (-100, 40, 230), 45: (100, 40, 230)}


def ccv_wheel(k, side):
    tf, tb, bf, bb = CCV_WHEELS[k][side]
    return [tf, bf, bb, tb]


def ccv_axle(k, rear):
    (ltf, ltb, lbf, lbb), (rtf, rtb, rbf, rbb) = CCV_WHEELS[k]
    return [ltb, rtb, rbb, lbb] if rear else [ltf, rtf, rbf, lbf]


# (points, texture) in quad order; the sheet's wheels go on the wheels, its
# tall side pictures along the sides, the two small details on the lamps.
CCV_QUADS = [
    ([3, 2, 0, 1], 9),                                              # front plate
    (ccv_wheel(0, 0), 26), (ccv_wheel(1, 0), 27), (ccv_wheel(2, 0), 28), (ccv_wheel(3, 0), 31),
    (ccv_wheel(0, 1), 23), (ccv_wheel(1, 1), 24), (ccv_wheel(2, 1), 25), (ccv_wheel(3, 1), 31),
    ([2, 56, 51, 53], 13), ([3, 57, 50, 52], 16),                   # hull sides
    ([2, 3, 52, 53], 7),                                            # belly
    ([32, 33, 40, 41], 4),                                          # bumper
    ([64, 65, 50, 51], 6),                                          # back of the cab
    ([53, 52, 50, 51], 8),                                          # rear plate
    ([42, 43, 46, 47], 32), ([48, 49, 54, 55], 32),                 # lamps
    (ccv_axle(0, 0), 33), (ccv_axle(1, 0), 33), (ccv_axle(2, 0), 33), (ccv_axle(3, 0), 33),
    (ccv_axle(0, 1), 31),
    ([56, 0, 2, 2], 19),                                            # nose, left
    (ccv_axle(1, 1), 17),
    ([1, 3, 3, 57], 20),                                            # nose, right
    ([1, 0, 58, 59], 1),                                            # windscreen
    ([58, 59, 67, 66], 3),                                          # cab roof
    ([60, 58, 58, 62], 18), ([59, 59, 63, 61], 21),                 # windscreen corners
    ([60, 58, 64, 51], 11), ([61, 59, 65, 50], 29),                 # cab sides
    ([0, 62, 60, 51], 14), ([1, 63, 61, 50], 15),                   # sills under the windows
    ([68, 69, 67, 66], 10), ([68, 70, 64, 66], 12),                 # box front, left
    ([69, 68, 70, 71], 5),                                          # box top
    ([69, 71, 65, 67], 30), ([70, 71, 65, 64], 2),                  # box right, back
    (ccv_axle(2, 1), 22), (ccv_axle(3, 1), 31),
]

ccv = Part("Ccv", 72, 40, 4, ((-120, 120), (-104, 152), (-252, 232)), CCV_LOOSE)
ccv.winding = False  # no face is culled; the front plate and the right nose share an edge one way
ccv_shape = {}
for i in sorted(CCV_POINTS):
    ccv_shape[i] = ccv.add(CCV_POINTS[i])
for i in sorted(CCV_POINTS):
    ccv.pin(CCV_POINTS[i], i)
for corners, texture in CCV_QUADS:
    ccv.faces.append([[ccv_shape[c] for c in corners], 0x0A, texture])

# ---- radar truck: cab, van body, chassis, wheels; a turning antenna ----
truck = Part("RadarTruck", 113, 53, 4, ((-113, 113), (-132, 138), (-326, 350)),
             {112: (0, -128, 156)})
box(truck, -100, 100, -60, 80, -326, -200)                              # cab
box(truck, -113, 113, -120, 90, -180, 350)                              # van body
box(truck, -80, 80, 80, 110, -320, 340)                                 # chassis
upright(truck, -30, 30, -132, -120, 130, 182)                           # antenna mount
for s in (-1, 1):
    box(truck, min(s * 84, s * 100), max(s * 84, s * 100), 40, 80, -190, -120)  # fuel tanks
for s in (-1, 1):
    for z0, z1 in ((-300, -220), (60, 140), (180, 260), (270, 346)):
        truck.plate([(s * 108, 70, z0), (s * 108, 70, z1), (s * 108, 138, z1),
                     (s * 108, 138, z0)])                               # wheels
for s in (-1, 1):
    truck.plate([(s * 90, -50, -326), (s * 10, -50, -326), (s * 10, 0, -326),
                 (s * 90, 0, -326)])                                    # windscreen
    truck.plate([(s * 101, -50, -300), (s * 101, -50, -220), (s * 101, 0, -220),
                 (s * 101, 0, -300)])                                   # door windows
truck.plate([(-60, 20, -326), (60, 20, -326), (60, 60, -326), (-60, 60, -326)])  # grille
for s in (-1, 1):
    truck.tri_plate((s * 109, 60, -310), (s * 109, 60, -210), (s * 109, 40, -260))  # mudguards
    truck.tri_plate((s * 109, 60, 50), (s * 109, 60, 150), (s * 109, 40, 100))
truck.dress(expand([(1, 18), 36, 37]), list(range(183, 205)), 0, 36)     # cab, body, chassis
truck.dress(expand([(19, 26)]), list(range(183, 205)), 36, 44)          # wheels
truck.dress(expand([(1, 9)]), list(range(183, 205)), 44)                # glass, grille, guards

antenna = Part("RadarTruckRadar", 20, 10, 0, ((-88, 88), (-100, 0), (-40, 8)))
box(antenna, -8, 8, -40, 0, -8, 8, caps=(None, None))                  # mast
acols = [(-88, -40), (-30, 0), (30, 0), (88, -40)]
arows = [-100, -70, -40]
agrid = [[antenna.add((x, y, z)) for x, z in acols] for y in arows]
for r in range(2):
    for c in range(3):
        face(antenna, [agrid[r][c], agrid[r][c + 1], agrid[r + 1][c + 1], agrid[r + 1][c]],
             (0, 0, -1))
antenna.dress([27, 28, 28, 29, 30, 31, 32, 33, 34, 35], [19, 205, 206, 207, 208, 209])

# ---- the freight train ----
loco = Part("Locomotive", 20, 8, 0, ((-48, 48), (-148, 0), (-172, 172)))
m = [loco.add(p) for p in ((-48, -120, -172), (48, -120, -172), (48, 0, -172), (-48, 0, -172),
                          (-48, -120, 172), (48, -120, 172), (48, 0, 172), (-48, 0, 172))]
roof = [loco.add(p) for p in ((-40, -148, -100), (40, -148, -100), (40, -148, 100),
                              (-40, -148, 100))]
rf = [loco.add(p) for p in ((40, -120, -100), (-40, -120, -100))]
df = [loco.add(p) for p in ((48, -120, -100), (-48, -120, -100))]
bunker = [loco.add(p) for p in ((-44, -130, 110), (44, -130, 110), (44, -130, 170),
                                (-44, -130, 170))]
face(loco, [m[0], m[4], m[7], m[3]], (-1, 0, 0))                       # sides
face(loco, [m[1], m[5], m[6], m[2]], (1, 0, 0))
face(loco, [m[0], m[1], m[2], m[3]], (0, 0, -1))                       # ends
face(loco, [m[4], m[5], m[6], m[7]], (0, 0, 1))
face(loco, roof, (0, -1, 0))                                            # cab roof
face(loco, [roof[0], roof[1], rf[0], rf[1]], (0, 0, -1))                # cab front
face(loco, [m[0], m[1], df[0], df[1]], (0, -1, 0))                      # front deck
face(loco, bunker, (0, -1, 0))                                          # coal bunker
loco.dress([0, 0, 1, 1, 2, 0, 3, 3], [0, 0, 0, 0, 0, 23, 0, 0])

covered = Part("CoveredCar", 12, 10, 0, ((-48, 48), (-120, 0), (-172, 172)))
ring = {}
for y in (-120, -18, 0):
    ring[y] = [covered.add(p) for p in ((-48, y, -172), (48, y, -172), (48, y, 172),
                                        (-48, y, 172))]
t, ln, b = ring[-120], ring[-18], ring[0]
face(covered, [t[0], t[3], ln[3], ln[0]], (-1, 0, 0))                  # upper sides
face(covered, [t[1], t[2], ln[2], ln[1]], (1, 0, 0))
face(covered, [t[0], t[1], ln[1], ln[0]], (0, 0, -1))                  # upper ends
face(covered, [t[3], t[2], ln[2], ln[3]], (0, 0, 1))
face(covered, t, (0, -1, 0))                                            # roof
face(covered, b, (0, 1, 0))                                             # floor
face(covered, [ln[0], ln[3], b[3], b[0]], (-1, 0, 0))                  # frame
face(covered, [ln[1], ln[2], b[2], b[1]], (1, 0, 0))
face(covered, [ln[0], ln[1], b[1], b[0]], (0, 0, -1))
face(covered, [ln[3], ln[2], b[2], b[3]], (0, 0, 1))
covered.dress([4, 4, 5, 5, 6, 8, 7, 7, 7, 7], [0])

flat = Part("FlatCar", 8, 5, 0, ((-48, 48), (-18, 0), (-172, 172)))
ft = [flat.add(p) for p in ((-48, -18, -172), (48, -18, -172), (48, -18, 172), (-48, -18, 172))]
fb = [flat.add(p) for p in ((-48, 0, -172), (48, 0, -172), (48, 0, 172), (-48, 0, 172))]
face(flat, [ft[0], ft[3], fb[3], fb[0]], (-1, 0, 0))
face(flat, [ft[1], ft[2], fb[2], fb[1]], (1, 0, 0))
face(flat, [ft[0], ft[1], fb[1], fb[0]], (0, 0, -1))
face(flat, [ft[3], ft[2], fb[2], fb[3]], (0, 0, 1))
face(flat, ft, (0, -1, 0))
flat.dress([4, 4, 5, 5, 8], [0])

parts = [mlrs_hull, mlrs_turret, mlrs_pod, head, gun, dish, ccv, truck, antenna, loco, covered,
         flat]
write_tables(OUT, GEN, HEADER, "CubVehicleModels",
             [(p.name,) + p.table() for p in parts])
