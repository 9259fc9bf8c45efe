#!/usr/bin/env python3
"""Writes the V19E1's eight models (the body it carries itself and its seven
part models) and the SpiderCrub's six as C++ tables. The V19E1 is a low gun
hull on four legs with a sensor dome, a heavy gun, two cannon arms and a
missile launcher; the SpiderCrub a rounded hull with a cab, a turret head
with a thin gun, a radar dish on a mast and four long legs. With them the
two machines' picture sheets, each rectangle shaped to the face it covers.

Run from the repository root:
  python3 tools/models/v19e1_models.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import Part, expand, write_tables  # noqa: E402
from four_leg_kit import shows, write_parts_sheet  # noqa: E402

GEN = "tools/models/v19e1_models.py"


def tube(part, rings, caps=(None, None), tips=(None, None)):
    """Rings of explicit points joined by quads; each end closed by a cap of
    that many triangles, by a fan to a tip, or left open."""
    rs = [[part.add(p) for p in ring] for ring in rings]
    m = len(rs[0])
    faces = []
    for r in range(len(rs) - 1):
        for i in range(m):
            j = (i + 1) % m
            faces.append([rs[r][i], rs[r][j], rs[r + 1][j], rs[r + 1][i]])
    first = len(faces)
    if tips[0] is not None:
        t = part.add(tips[0])
        for i in range(m):
            faces.append([rs[0][(i + 1) % m], rs[0][i], t, t])
    elif caps[0] is not None:
        faces += Part._cap(rs[0], caps[0], False)
    if tips[1] is not None:
        t = part.add(tips[1])
        for i in range(m):
            faces.append([rs[-1][i], rs[-1][(i + 1) % m], t, t])
    elif caps[1] is not None:
        faces += Part._cap(rs[-1], caps[1], True)
    start = len(part.faces)
    part._solid(faces)
    return rs, start, first


def ring_y(y, sec):
    """A ring across y from (x, z) pairs."""
    return [(x, y, z) for (x, z) in sec]


def ring_z(z, sec):
    return [(x, y, z) for (x, y) in sec]


def ring_x(x, sec):
    return [(x, y, z) for (y, z) in sec]


def box(u0, u1, v0, v1):
    return [(u1, v0), (u1, v1), (u0, v1), (u0, v0)]


def octagon(u0, u1, v0, v1, cut=0.3):
    du, dv = (u1 - u0) * cut, (v1 - v0) * cut
    return [(u1, v0 + dv), (u1, v1 - dv), (u1 - du, v1), (u0 + du, v1),
            (u0, v1 - dv), (u0, v0 + dv), (u0 + du, v0), (u1 - du, v0)]


def fix_face(part, face_index, at, palette, texture, corners):
    """Puts one face at its table position with its points at given indexes."""
    f = part.faces.pop(face_index)
    for k, c in zip(f[0], corners):
        part.pins[k] = c
    f[1], f[2] = palette, texture
    part.faces.insert(at, f)


def dress_free(part, textures, palettes):
    """Gives the faces not yet dressed the texture indices in order, each once
    before any repeats, and the palette entries in turn."""
    k = 0
    for f in part.faces:
        if f[2] is None:
            f[2] = textures[k % len(textures)]
            f[1] = palettes[k % len(palettes)]
            k += 1


def table(part):
    pts, faces = part.table()
    print(part.name, len(pts), len(faces))
    return (part.name, pts, faces)


# ================= V19E1 =================
V19 = "src/Object/Concreate/walkers/v19e1/"

# ---- body: an armoured hull, a sensor dome on top, two belly fins ----
body = Part("Body", 99, 97, 30, ((-132, 132), (-68, 72), (-196, 208)),
            {93: (0, 0, -164), 30: (72, 0, -124), 31: (-72, 0, -124), 98: (-76, -44, 168),
             95: (72, 20, -64), 94: (-72, 20, -64), 97: (72, 20, 64), 96: (-72, 20, 64)})
hull = [(-196, 60, -30, 0), (-160, 100, -40, 24), (-100, 124, -44, 32), (-30, 132, -48, 36),
        (40, 132, -48, 36), (110, 124, -44, 32), (170, 110, -40, 24), (208, 80, -30, 8)]
# The nose ring's top corners stand 20 either side of the middle (points 0 and 1).
rs, hull_start, _ = tube(body, [ring_z(z, octagon(-w, w, y0, y1, 1 / 3 if z == -196 else 0.3))
                                for (z, w, y0, y1) in hull], caps=(6, 6))
_, dome, _ = tube(body, [ring_y(-44, octagon(-40, 40, -60, 20, 0.35))[:4] + ring_y(-44, octagon(-40, 40, -60, 20, 0.35))[4:6]
            + [(-36, -44, 30), (0, -44, 36), (36, -44, 30), (40, -44, 0)][0:4],
            ring_y(-56, [(24, -60), (24, 4), (12, 16), (-12, 16), (-24, 4), (-24, -34),
                         (-16, -48), (0, -52), (16, -48), (24, -40)])],
     caps=(6, None), tips=(None, (0, -68, -20)))
shows(body.faces[dome:], "sensor")
# The belly fins slant inwards to meet below the middle: point 55, the lowest.
body.tri_plate((-60, 36, 20), (0, 72, 0), (-60, 36, 90))
body.tri_plate((60, 36, 90), (0, 72, 0), (60, 36, 20))
body.pins[len(body.pts) - 2] = 55
# Quads 0, 67 and 68 are hull sides, named by their points.
ring_face = lambda r, i: hull_start + r * 8 + i
picks = [(ring_face(0, 0), 0, 173, 6, (3, 2, 4, 5)),
         (ring_face(3, 2), 67, 171, 29, (70, 64, 66, 72)),
         (ring_face(5, 5), 68, 171, 30, (65, 71, 73, 67))]
chosen = [body.faces[k] for k, *_ in picks]
for f in chosen:
    body.faces.remove(f)
for f, (_, at, pal, tex, corners) in zip(chosen, picks):
    body.faces.insert(at, f)
    fix_face(body, at, at, pal, tex, corners)
dress_free(body, expand([(1, 41), (44, 83)]), list(range(170, 179)))

# ---- gun: a six-sided breech, a long square barrel ----
gun = Part("Gun", 35, 32, 4, ((-20, 20), (-32, 0), (-276, 0)), {34: (0, -16, -276)})
breech = [(20, -16), (10, 0), (-10, 0), (-20, -16), (-10, -32), (10, -32)]
tube(gun, [ring_z(0, breech), ring_z(-60, breech), ring_z(-120, [(16, -16), (8, -4), (-8, -4),
                                                                  (-16, -16), (-8, -28), (8, -28)])],
     caps=(2, 2))
_, bstart, bcap = tube(gun, [ring_z(z, box(-w, w, -16 - w, -16 + w))
                             for (z, w) in ((-100, 7), (-180, 6), (-250, 6), (-276, 7))],
                       caps=(0, 0))
muzzle = bstart + bcap + 1
shows(gun.faces, "gun")
fix_face(gun, muzzle, 17, 22, 208, (32, 31, 33, 30))
shows(gun.faces[17:18], "muzzle")
dress_free(gun, expand([(199, 207), (209, 228)]), [22, 175, 176, 177, 178])

# ---- arm: a cannon arm, the bore open at the muzzle ----
arm = Part("Arm", 25, 21, 0, ((-8, 24), (0, 84), (-88, 8)), {24: (8, 72, -88)})
tube(arm, [ring_y(0, box(-8, 24, -8, 8)), ring_y(36, box(-6, 22, -10, 6)),
           ring_y(60, box(-4, 20, -12, 4)), ring_z(-24, box(-2, 18, 56, 84)),
           ring_z(-56, box(1, 15, 62, 82)), ring_z(-88, box(2, 14, 66, 78))],
     caps=(0, None))
arm.dress(expand([(84, 104)]), [172, 173, 174, 175, 176, 178])

# ---- upper leg: a thigh beam ----
leg1 = Part("Leg1", 13, 12, 4, ((0, 100), (0, 32), (-16, 16)), {12: (96, 16, 0)})
tube(leg1, [ring_x(0, box(0, 32, -16, 16)), ring_x(50, box(4, 28, -12, 12)),
            ring_x(100, box(6, 26, -10, 10))], caps=(2, 2))
leg1.dress(expand([126, (129, 139)]), [173, 174, 176, 178])

# ---- lower leg: a tapering shin from the knee to the ankle ----
leg2 = Part("Leg2", 27, 28, 8, ((-12, 80), (-44, 144), (-24, 24)), {26: (44, 144, 0)})
shin = [(-30, -12, 24, 16), (0, -8, 80, 24), (40, 10, 60, 20), (80, 20, 60, 16),
        (110, 28, 58, 14), (130, 34, 54, 10)]
tube(leg2, [ring_y(y, box(x0, x1, -z, z)) for (y, x0, x1, z) in shin],
     tips=((6, -44, 0), (44, 140, 0)))
leg2.dress(expand([(140, 167)]), [173, 174, 175, 176, 177, 178])

# ---- foot: a broad sole and an ankle knuckle ----
foot = Part("Foot", 30, 31, 10, ((-60, 80), (-12, 24), (-44, 44)))
sole = [(80, -16), (80, 16), (60, 32), (40, 44), (-28, 24), (-60, 8), (-60, -8), (-28, -24),
        (40, -44), (60, -32)]
tube(foot, [ring_y(8, sole), ring_y(24, sole)], caps=(0, 2))
foot.pin((-28, 24, -24), 19)
_, knuckle, _ = tube(foot, [ring_y(-4, box(-12, 12, -12, 12)), ring_y(4, box(-14, 14, -14, 14))],
     tips=((0, -12, 0), (0, 10, 0)))
shows(foot.faces[knuckle:], "joint")
foot.dress(expand([(181, 198)]), [175, 176, 177, 178, 179])

# ---- roller foot: a ten-sided wheel across x ----
roll = Part("FootRoll", 22, 20, 4, ((-28, 24), (-12, 32), (-24, 24)),
            {19: (-16, 32, -24), 21: (0, -12, 0)})
wheel = [(10, 24), (24, 18), (30, 6), (30, -6), (24, -18), (10, -24), (-4, -18), (-8, -6),
         (-8, 6), (-4, 18)]
_, rim, bands = tube(roll, [ring_x(24, wheel), ring_x(-28, wheel)], caps=(0, 4))
shows(roll.faces[rim:rim + bands], "tread")
shows(roll.faces[rim + bands:], "wheel")
roll.dress(expand([140, (168, 180)]), [21, 22, 176, 178, 179])

# ---- launcher: a missile box and its sight ----
kem = Part("Kem", 25, 23, 6, ((-36, 0), (-28, 28), (-372, 0)), {24: (-12, 0, -372)})
tube(kem, [ring_z(0, box(-36, 0, -24, 24)), ring_z(-40, box(-36, 0, -28, 28)),
           ring_z(-320, box(-34, -2, -26, 26)), ring_z(-360, box(-30, -6, -20, 20))],
     caps=(0, 0))
_, sight, _ = tube(kem, [ring_z(-130, [(-24, -10), (-12, -10), (-18, -22)]),
           ring_z(-190, [(-24, -10), (-12, -10), (-18, -22)])],
     tips=((-18, -14, -110), (-18, -14, -220)))
shows(kem.faces[sight:], "sensor")
kem.dress(expand([(105, 125), 127, 128]), [173, 174, 175, 176, 177, 178])

v19 = [table(p) for p in (body, gun, arm, leg1, leg2, foot, roll, kem)]
write_tables(V19 + "cub_v19e1_models.cpp", GEN,
             "Object/Concreate/walkers/v19e1/cub_v19e1_models.h", "CubV19e1Models", v19)

# ---- the V19E1's sheet ----
# Pictures 231-244 stand in for the hull sides 29 and 30 (quads 67 and 68) of
# a wingman in missions 18-23, two to a slot: the same plates with the
# slot's number, so that each wingman reads apart.
sides = [[body.pts[i] for i in f[0]] for f in (body.faces[67], body.faces[68])]
slots = {231 + 2 * i + k: (sides[k], "slot %d" % (i + 1)) for i in range(7) for k in range(2)}
slots.update({29: (sides[0], "body"), 30: (sides[1], "body")})
scale = write_parts_sheet(V19 + "cub_v19e1_sheet.h", GEN, "kV19e1Sheet", 244,
                          [("Body", body), ("Gun", gun), ("Arm", arm), ("Leg1", leg1),
                           ("Leg2", leg2), ("Foot", foot), ("FootRoll", roll), ("Kem", kem)],
                          {"Body": "body", "Gun": "gun", "Arm": "arm", "Leg1": "upper leg",
                           "Leg2": "lower leg", "Foot": "foot", "FootRoll": "foot",
                           "Kem": "launcher"}, slots)
print("V19E1 sheet scale %.3f pixels per model unit" % scale)

# ================= SpiderCrub =================
SPI = "src/Object/Concreate/walkers/spider_crub/"

# ---- body: a rounded twelve-sided hull and a cab in front ----
sbody = Part("Body", 75, 71, 12, ((-104, 104), (-32, 64), (-152, 184)),
             {69: (-44, 0, -80), 70: (0, -32, 60), 71: (-80, 44, -48), 72: (80, 44, -48),
              73: (-60, 44, 20), 74: (60, 44, 20)})
from walker_model_kit import section  # noqa: E402
tube(sbody, [ring_z(z, section(12, -w, w, y0, y1)) for (z, w, y0, y1) in
             ((-152, 60, -10, 40), (-80, 104, -32, 64), (100, 100, -30, 60), (184, 70, -16, 44))],
     caps=(0, 2))
cab = [(40 * c, 20 + 18 * s) for (c, s) in
       ((1, 0), (0.8, 0.6), (0.3, 0.95), (-0.3, 0.95), (-0.8, 0.6), (-1, 0), (-0.8, -0.6),
        (-0.3, -0.95), (0.3, -0.95), (0.8, -0.6))]
_, canopy, _ = tube(sbody, [ring_z(-100, [(int(x), int(y)) for x, y in cab]),
             ring_z(-130, [(int(x * 0.8), int(20 + (y - 20) * 0.8)) for x, y in cab])],
     caps=(None, 0), tips=((0, 20, -140), None))
shows(sbody.faces[canopy:], "sensor")
sbody.dress(expand([(1, 71)]), [213, 229, 231, 232, 233, 234, 235, 236, 237, 238])

# ---- radar: a mast and a six-sided dish ----
radar = Part("Radar", 22, 18, 6, ((-40, 40), (-84, 0), (-40, 40)), {21: (0, -70, 0)})
tube(radar, [ring_y(0, box(-4, 4, -4, 4)), ring_y(-50, box(-3, 3, -3, 3))], caps=(0, 0))
shows(radar.faces, "joint")
dish = [(40, 0), (20, 40), (-20, 40), (-40, 0), (-20, -40), (20, -40)]
tube(radar, [ring_y(-84, dish), ring_y(-66, [(x // 2, z // 2) for x, z in dish])],
     tips=(None, (0, -52, 0)))
radar.dress(expand([(72, 89)]), [229, 231, 232, 233, 234, 235])

# ---- head: a five-sided turret and a sensor ----
head = Part("Head", 23, 21, 6, ((-28, 28), (-32, 0), (-64, 44)), {22: (0, -18, -64)})
turret = [(28, 0), (28, -20), (0, -32), (-28, -20), (-28, 0)]
tube(head, [ring_z(44, turret), ring_z(-20, turret),
            ring_z(-56, [(20, -2), (20, -18), (0, -28), (-20, -18), (-20, -2)])], caps=(1, 1))
_, eye, _ = tube(head, [ring_z(10, [(16, -14), (26, -14), (21, -26)]),
            ring_z(-4, [(16, -14), (26, -14), (21, -26)])], caps=(None, 1),
     tips=((21, -20, 24), None))
shows(head.faces[eye:], "sensor")
head.dress(expand([(90, 92), (98, 115)]), list(range(230, 239)))

# ---- gun: a thin rod of diamond section ----
sgun = Part("Gun", 8, 5, 0, ((-2, 2), (-2, 2), (-76, 0)))
diamond = [(0, -2), (2, 0), (0, 2), (-2, 0)]
tube(sgun, [ring_z(0, diamond), ring_z(-76, diamond)], caps=(None, 0))
sgun.pin((0, -2, -76), 4)
sgun.dress(expand([(93, 97)]), [22])

# ---- upper leg: a three-sided beam and a fin ----
sleg1 = Part("Leg1", 13, 6, 0, ((-8, 8), (-16, 8), (-44, 0)),
             {12: (0, 0, -40), 10: (0, 0, 0), 11: (0, 0, -20)})
tube(sleg1, [ring_z(0, [(-8, -6), (8, -6), (0, 8)]), ring_z(-44, [(-8, -6), (8, -6), (0, 8)])],
     caps=(1, 1))
sleg1.plate([(0, -6, -4), (0, -6, -36), (0, -16, -30), (0, -16, -10)])



sleg1.dress([116, 117, 118, 119, 120, 118], [22])
# the caps are triangles; the kit counts them
sleg1.want = (13, 6, sum(1 for f in sleg1.faces if f[0][2] == f[0][3]))

# ---- lower leg: a knee drum and a five-sided shin to the foot ----
sleg2 = Part("Leg2", 56, 58, 14, ((-32, 32), (-56, 152), (-52, 24)), {42: (20, 152, 0)})
drum = [(-38 + 18 * math.cos(math.radians(a)), -14 + 38 * math.sin(math.radians(a)))
        for a in (0, 40, 90, 140, 180, 220, 250, 270, 290, 320)]
tube(sleg2, [ring_x(-32, [(round(y), round(z)) for y, z in drum]),
             ring_x(32, [(round(y), round(z)) for y, z in drum])], caps=(0, 8))
shows(sleg2.faces, "joint")  # the knee drum, so far all of the lower leg
shin2 = [(-30, 16, -30), (0, 14, -32), (30, 12, -30), (60, 10, -24), (90, 9, -18), (120, 8, -14),
         (146, 6, -10)]
tube(sleg2, [ring_y(y, [(w, zc + 8), (w // 2, zc + 2 * w), (-w // 2, zc + 2 * w), (-w, zc + 8),
                        (0, zc - w)]) for (y, w, zc) in shin2], caps=(3, 3))
sleg2.dress(expand([(121, 171), (121, 127)]), [22, 231, 232, 233, 234, 235, 236, 237])

spider = [table(p) for p in (sbody, radar, head, sgun, sleg1, sleg2)]
write_tables(SPI + "cub_spider_crub_models.cpp", GEN,
             "Object/Concreate/walkers/spider_crub/cub_spider_crub_models.h",
             "CubSpiderCrubModels", spider)
scale = write_parts_sheet(SPI + "cub_spider_crub_sheet.h", GEN, "kSpiderCrubSheet", 171,
                          [("Body", sbody), ("Radar", radar), ("Head", head), ("Gun", sgun),
                           ("Leg1", sleg1), ("Leg2", sleg2)],
                          {"Body": "body", "Radar": "radar", "Head": "head", "Gun": "gun",
                           "Leg1": "upper leg", "Leg2": "lower leg"})
print("SpiderCrub sheet scale %.3f pixels per model unit" % scale)
