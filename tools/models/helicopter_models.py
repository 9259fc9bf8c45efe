#!/usr/bin/env python3
"""Writes the model tables of the helicopters and the drone (the AH-64D body,
radar and gun, the Ka-50, the CH-47J and the UAV) as one C++ source that the
game and the model test both read.

Bodies are lofted from fuselage rings with panels for wings, pods, fins and
gear; the points the game names are pinned to their numbers and the texture
numbers run along the faces as the sheets are cut. Run from the repository
root:
  python3 tools/models/helicopter_models.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from aircraft_models import Model  # noqa: E402

OUT = "src/Object/Concreate/helicopters/cub_helicopter_models.cpp"


def box(m, x0, x1, y0, y1, z0, z1, palette, sides=6):
    """A closed box of eight points and up to six faces."""
    p = [m.add((x, y, z)) for z in (z0, z1) for y in (y0, y1) for x in (x0, x1)]
    faces = [[0, 1, 3, 2], [5, 4, 6, 7], [4, 5, 1, 0], [2, 3, 7, 6], [4, 0, 2, 6], [1, 5, 7, 3]]
    for f in faces[:sides]:
        m.quad([p[i] for i in f], palette)
    return p


def fill(m, points, faces, triangles, palette, y=30, back_palette=None):
    """Pads to the counts: small sensor plates until the points are there, then
    the backs of the panels, as triangles while the triangle count is short;
    the backs take their own wire colour when one is given."""
    k = 0
    while len(m.pts) < points:
        left = points - len(m.pts)
        x = 4 * (k % 6) - 10
        z = -60 + 10 * (k // 6)
        if left >= 4:
            m.panel([(x, y, z), (x + 3, y, z), (x + 3, y + 3, z + 6), (x, y + 3, z + 6)], palette,
                    two_faces=False)
        else:
            for j in range(left):
                m.add((x, y + 1, z + 2 * j))
        k += 1
    base = [f[:4] for f in m.faces if f[2] != f[3]]
    if back_palette is not None:
        palette = back_palette
    j = 0
    while len(m.faces) < faces:
        a, b, c, d = base[j % len(base)]
        tris = sum(1 for f in m.faces if f[2] == f[3])
        if triangles is not None and tris < triangles:
            m.quad([a, c, b, b], palette)
        else:
            m.quad([a, d, c, b], palette)
        j += 1
    tris = sum(1 for f in m.faces if f[2] == f[3])
    assert triangles is None or tris == triangles, (m.name, tris)


def check(m, extent):
    for axis in range(3):
        lo = min(p[axis] for p in m.pts)
        hi = max(p[axis] for p in m.pts)
        assert (lo, hi) == extent[axis], (m.name, axis, lo, hi)


def spread(values, count):
    """Every value once, then again from the start until there are enough."""
    out = list(values)
    k = 0
    while len(out) < count:
        out.append(values[k % len(values)])
        k += 1
    return out


def ah64d():
    m = Model("Ah64dBody")
    # The nose: face 0 and face 3 as the recorded model has them.
    n0 = m.add((-20, -8, -300), "n0")
    n1 = m.add((20, -8, -300), "n1")
    n2 = m.add((-20, 12, -296), "n2")
    n3 = m.add((20, 12, -296), "n3")
    n14 = m.add((18, -30, -286), "n14")
    n15 = m.add((-18, -30, -286), "n15")
    m.quad([n15, n14, n1, n0], 17, 109)
    tip = m.add((0, 0, -312), "tip")
    m.quad([tip, n1, n0, n0], 18)
    m.quad([tip, n3, n1, n1], 18)
    m.quad([n0, n1, n3, n2], 17, 112)
    # Tandem cockpit and fuselage.
    rings = [m.ring(z, w, t, b) for z, w, t, b in [
        (-260, 30, -40, 24), (-200, 36, -70, 30), (-120, 40, -84, 32), (-40, 44, -84, 32),
        (60, 44, -80, 30), (160, 36, -64, 24), (260, 24, -44, 16)]]
    nose = [n15, n14, n1, n3, n2, n0]
    for k in range(8):
        m.quad([nose[k % 6], nose[(k + 1) % 6], rings[0][(k + 1) % 8], rings[0][k]], 16)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, 19)
    # The long tail boom to the fin.
    boom = [m.ring(z, w, t, b) for z, w, t, b in [(420, 14, -30, 10), (600, 10, -36, 8)]]
    m.loft(rings[-1], boom[0], 20)
    m.loft(boom[0], boom[1], 20)
    end = m.add((0, -20, 652), "end")
    m.cone(end, boom[1], 21)
    # Fin with the tail rotor beside it, tailplane.
    m.panel([(0, -36, 560), (0, -124, 620), (0, -124, 646), (0, -30, 640)], 22)
    m.panel([(12, -14, 600), (64, -14, 610), (64, -14, 630), (12, -14, 630)], 22)
    m.panel([(-12, -14, 600), (-12, -14, 630), (-64, -14, 630), (-64, -14, 610)], 22)
    m.add((-16, -108, 616), "tail_hub")
    # Engine nacelles beside the mast, the exhausts at their ends.
    for sx, label in ((-1, "ex_l"), (1, "ex_r")):
        box(m, sx * 60 - 16, sx * 60 + 16, -96, -60, -40, 100, 146)
        m.add((sx * 80, -76, 116), label)
        m.panel([(sx * 44, -92, 100), (sx * 76, -92, 100), (sx * 76, -64, 116),
                 (sx * 44, -64, 116)], 147)
    # Stub wings with the rocket pods and missile rails.
    m.panel([(44, 0, -20), (180, 4, -10), (180, 4, 40), (44, 0, 50)], 148)
    m.panel([(-44, 0, -20), (-44, 0, 50), (-180, 4, 40), (-180, 4, -10)], 148)
    for sx in (1, -1):
        for x in (100, 156):
            box(m, sx * x - 12, sx * x + 12, 8, 32, -40, 60, 149)
    # Mast, hub and radar seat.
    box(m, -10, 10, -132, -84, -10, 10, 150, sides=4)
    m.add((0, -132, 0), "hub")
    m.add((0, -148, 0), "radar")
    m.add((0, 36, -208), "gun")
    # Landing gear and the sensor turret.
    for sx in (1, -1):
        m.panel([(sx * 40, 30, -120), (sx * 60, 30, -120), (sx * 70, 34, -90),
                 (sx * 50, 34, -90)], 151)
        m.panel([(sx * 40, 20, -130), (sx * 60, 20, -130), (sx * 60, 34, -128),
                 (sx * 40, 34, -128)], 152)
    box(m, -14, 14, 14, 34, -320 + 40, -250, 153, sides=5)
    m.panel([(-8, 24, 560), (8, 24, 560), (8, 30, 600), (-8, 30, 600)], 154)
    # The panel backs take wire colour 10.
    fill(m, 277, 256, 39, 9, back_palette=10)
    check(m, ((-180, 180), (-148, 36), (-312, 652)))
    textures = [t for t in range(1, 132)
                if t != 45 and not 69 <= t <= 73 and t != 84 and t != 102 and
                not 124 <= t <= 129 and t not in (109, 112)]
    m.finish(277, 256, {0: "n0", 1: "n1", 2: "n2", 3: "n3", 14: "n14", 15: "n15",
                        113: "ex_l", 114: "ex_r", 273: "gun", 274: "hub", 275: "radar",
                        276: "tail_hub"},
             spread(textures, 254), [9, 10, 16, 17, 18, 19, 20, 21, 22] +
             list(range(146, 155)))
    return m


def ah64d_radar():
    m = Model("Ah64dRadar")
    rings = []
    for y, r in ((0, 36), (-28, 30), (-44, 14)):
        ring = []
        for k in range(8):
            a = math.radians(45 * k)
            ring.append(m.add((r * math.cos(a), y, r * math.sin(a))))
        rings.append(ring)
    m.quad([rings[0][0], rings[0][2], rings[0][4], rings[0][6]], 147, 69)
    for k in range(8):
        m.quad([rings[0][k], rings[0][(k + 1) % 8], rings[1][(k + 1) % 8], rings[1][k]], 148,
               70)
    for k in range(8):
        m.quad([rings[1][k], rings[1][(k + 1) % 8], rings[2][(k + 1) % 8], rings[2][k]], 149,
               71)
    for k in range(8):
        m.quad([rings[1][k], rings[2][k], rings[2][(k + 1) % 8], rings[1][(k + 1) % 8]], 150,
               72)
    m.quad([rings[2][6], rings[2][4], rings[2][2], rings[2][0]], 151, 73)
    m.finish(24, 26, {}, [], [147])
    check(m, ((-36, 36), (-44, 0), (-36, 36)))
    return m


GUN_POINTS = [(-4, 0, 0), (4, 0, 0), (0, -4, 0), (0, 4, 0), (0, -4, -72), (0, 4, -72),
              (-4, 0, -72), (4, 0, -72), (4, 0, -20), (12, 0, 0), (12, 0, -20), (12, 4, 0),
              (12, 4, -20), (0, 4, -20)]
GUN_FACES = [[2, 1, 7, 4], [1, 3, 5, 7], [3, 0, 6, 5], [0, 2, 4, 6], [4, 7, 5, 6],
             [2, 1, 3, 0], [1, 9, 10, 8], [9, 11, 12, 10], [13, 12, 11, 3], [8, 10, 12, 13],
             [1, 3, 11, 9]]


def gun(name, texture):
    m = Model(name)
    for p in GUN_POINTS:
        m.add(p)
    for n, f in enumerate(GUN_FACES):
        m.quad(list(f), 22 if n < 8 else 23, texture)
    m.finish(14, 11, {}, [], [22])
    return m


def ka50():
    m = Model("Ka50Body")
    tip = m.add((0, 0, -528), "tip")
    rings = [m.ring(z, w, t, b) for z, w, t, b in [
        (-480, 30, -30, 30), (-400, 52, -80, 44), (-280, 64, -110, 48), (-120, 66, -120, 46),
        (40, 60, -112, 40), (180, 44, -80, 30)]]
    m.cone(tip, rings[0], 13)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, 14)
    boom = m.ring(520, 16, -40, 16)
    m.loft(rings[-1], boom, 15)
    end = m.add((0, -30, 616), "end")
    m.cone(end, boom, 15)
    # Fin and tailplane.
    m.panel([(0, -40, 480), (0, -150, 560), (0, -150, 606), (0, -30, 600)], 16)
    m.panel([(10, -20, 500), (110, -20, 520), (110, -20, 546), (10, -20, 540)], 16)
    m.panel([(-10, -20, 500), (-10, -20, 540), (-110, -20, 546), (-110, -20, 520)], 16)
    # Engines with the exhausts, the coaxial mast and hubs.
    for sx, label in ((-1, "ex_l"), (1, "ex_r")):
        box(m, sx * 100 - 18, sx * 100 + 18, -140, -100, -60, 110, 17)
        m.add((sx * 112, -120, 128), label)
    box(m, -12, 12, -216, -120, -12, 12, 18, sides=4)
    m.add((0, -160, 0), "hub_low")
    m.add((0, -216, 0), "hub_up")
    # Stub wings and the four pods under them.
    m.panel([(66, 0, -60), (256, 6, -40), (256, 6, 20), (66, 0, 40)], 19)
    m.panel([(-66, 0, -60), (-66, 0, 40), (-256, 6, 20), (-256, 6, -40)], 19)
    for sx in (1, -1):
        box(m, sx * 170 - 50, sx * 170 + 50, 10, 40, -70, 50, 20, sides=5)
    # The chin gun seat, search-light seat and gear.
    m.add((0, 40, -424), "gun")
    m.add((0, 48, -128), "light")
    for sx in (1, -1):
        m.panel([(sx * 40, 30, -300), (sx * 56, 30, -300), (sx * 56, 48, -280),
                 (sx * 40, 48, -280)], 21)
    m.panel([(-20, 30, 300), (20, 30, 300), (20, 44, 320), (-20, 44, 320)], 22)
    fill(m, 137, 149, None, 191)
    check(m, ((-256, 256), (-216, 48), (-528, 616)))
    textures = [t for t in range(1, 119) if t != 86]
    m.finish(137, 149, {28: "gun", 39: "light", 70: "ex_l", 71: "ex_r", 135: "hub_low",
                        136: "hub_up"},
             spread(textures, 149), list(range(13, 23)) + [191])
    return m


def ch47j():
    m = Model("Ch47jBody")
    # Box fuselage with a rounded nose.
    tip = m.add((0, -20, -189), "tip")
    rings = [m.ring(z, w, t, b, -30) for z, w, t, b in [
        (-170, 34, -40, 40), (-120, 44, -56, 54), (0, 45, -56, 54), (100, 45, -56, 54),
        (150, 40, -50, 50)]]
    m.cone(tip, rings[0], 14)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, 14)
    m.cap(rings[-1], 14)
    # Front pylon and the tall rear pylon.
    box(m, -12, 12, -80, -70, -140, -110, 14, sides=4)
    box(m, -16, 16, -96, -84, 90, 164, 14, sides=5)
    m.add((0, -80, -128), "hub_f")
    m.add((0, -96, 116), "hub_r")
    # Engine pods beside the rear pylon.
    for sx, label in ((1, "ex_r"), (-1, "ex_l")):
        box(m, sx * 32 - 8, sx * 32 + 8, -64, -48, 80, 130, 14, sides=5)
        m.add((sx * 32, -56, 136), label)
    # Landing gear.
    for sx in (1, -1):
        for z in (-100, 80):
            m.panel([(sx * 40, 20, z - 10), (sx * 44, 20, z - 10), (sx * 44, 24, z + 10),
                     (sx * 40, 24, z + 10)], 14)
    fill(m, 122, 103, None, 14, y=10)
    check(m, ((-45, 45), (-96, 24), (-189, 164)))
    textures = [t for t in range(1, 97) if t != 82]
    m.finish(122, 103, {109: "ex_r", 117: "ex_l", 120: "hub_f", 121: "hub_r"},
             spread(textures, 103), [14])
    return m


def uav():
    m = Model("UavBody")
    m.add((0, 0, -296), "nose")
    nose = 0
    rings = [m.ring(z, w, t, b) for z, w, t, b in [(-220, 24, -24, 28), (-40, 28, -30, 30),
                                                     (120, 16, -18, 18)]]
    m.cone(nose, rings[0], 12)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, 13)
    # Slim wing to the tips, twin booms with the two fins.
    m.panel([(28, 0, 100), (196, 0, 144), (196, 0, 170), (28, 0, 130)], 14,
            two_faces=False, labels={1: "tip_r"})
    m.panel([(-28, 0, 100), (-28, 0, 130), (-196, 0, 170), (-196, 0, 144)], 14,
            two_faces=False, labels={3: "tip_l"})
    m.panel([(52, -30, 144), (52, -96, 144), (52, -96, 188), (52, -30, 188)], 15,
            labels={1: "fin_r0", 2: "fin_r1"})
    m.panel([(-52, -30, 144), (-52, -30, 188), (-52, -96, 188), (-52, -96, 144)], 15,
            labels={2: "fin_l1", 3: "fin_l0"})
    m.add((0, 100, 0), "cam")
    fill(m, 45, 39, None, 16)
    check(m, ((-196, 196), (-96, 100), (-296, 188)))
    m.finish(45, 39, {0: "nose", 32: "fin_r0", 33: "fin_r1", 34: "fin_l0", 35: "fin_l1",
                      40: "tip_r", 41: "tip_l", 44: "cam"},
             list(range(1, 37)) + [13, 14, 15], list(range(12, 22)))
    return m


def main():
    models = [ah64d(), ah64d_radar(), gun("Ka50Gun", 77), gun("Ah64dGun", 63), ka50(), ch47j(),
              uav()]
    with open(OUT, "w") as out:
        out.write("// Generated by tools/models/helicopter_models.py; edit the generator, "
                  "not this file.\n")
        out.write('#include "Object/Concreate/helicopters/cub_helicopter_models.h"\n\n')
        out.write("namespace CubHelicopterModels {\nnamespace {\n\n")
        for m in models:
            out.write(f"constexpr CubPartPoint k{m.name}Points[] = {{\n")
            for i in range(0, len(m.pts), 4):
                row = ", ".join(f"{{{p[0]}, {p[1]}, {p[2]}}}" for p in m.pts[i:i + 4])
                out.write(f"    {row},\n")
            out.write("};\n\n")
            out.write(f"constexpr CubPartFace k{m.name}Faces[] = {{\n")
            for f in m.faces:
                out.write(f"    {{{{{f[0]}, {f[1]}, {f[2]}, {f[3]}}}, {f[4]}, {f[5]}}},\n")
            out.write("};\n\n")
        out.write("}  // namespace\n\n")
        for m in models:
            out.write(f"const CubPartModel k{m.name}{{k{m.name}Points, k{m.name}Faces}};\n")
        out.write("\n}  // namespace CubHelicopterModels\n")


if __name__ == "__main__":
    main()
