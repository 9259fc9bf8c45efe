#!/usr/bin/env python3
"""Writes the JagdPanther's eight part models (points and faces) as one C++
source and the rectangle list of its picture sheets, each rectangle shaped
to the face that shows it. One armoured jet walker: a wedge torso with
sloped plates and shoulder pods, gun arms reaching forward, a folding back
wing, two nozzles, jointed legs and broad feet. Where the main solids leave
points, faces or triangles over, small armour panels (grids, strips and
triangle fans) make up the part's numbers.

Run from the repository root:
  python3 tools/models/jagd_panther_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import TWO_SIDED, Part, expand, length, write_sheet, write_tables  # noqa: E402

HERE = "src/Object/Concreate/walkers/jagd_panther/"
GEN = "tools/models/jagd_panther_models.py"
X, Y, Z = 0, 1, 2
IMAGES = 621


import functools
import math

BLOCKS = ([("box", (n, s), (n * s, n * s - 2, 0)) for n in (4, 6, 8, 12) for s in (2, 3, 4, 6, 8)]
          + [("capsule", (n, s), (n * s + 2, n * s + n, 2 * n)) for n in range(3, 25) for s in (1, 2, 3)]
          + [("ring", (n, s), (n * s, n * s, 0)) for n in (4, 6, 8) for s in (3, 4, 6)]
          + [("dome", (n, s), (n * s + 1, n * s + n // 2 - 1, n)) for n in (4, 6, 8, 10, 12)
             for s in (2, 3)]
          + [("grid", (r, c), ((r + 1) * (c + 1), r * c, 0)) for r in (1, 2, 3) for c in (1, 2, 3, 4, 6)]
          + [("fan", (k,), (k + 2, k, k)) for k in range(1, 9)]
          + [("wedge", (), (6, 5, 2)), ("pyramid", (), (5, 5, 4))])
BLOCKS.sort(key=lambda b: -b[2][1])


@functools.lru_cache(maxsize=None)
def plan(p, q, t, bq=0, bt=0):
    """Blocks that make exactly p points and q faces, t of them triangles:
    armour pods (closed boxes), studs (double pyramids), panels and fans;
    at most bq quads and bt triangles as bulkheads inside the main solids."""
    if p == q == t == 0:
        return ()
    if p < 0 or q <= 0 or t > q:
        return None
    for name, args, (dp, dq, dt) in BLOCKS:
        if dp <= p and dq <= q and dt <= t:
            rest = plan(p - dp, q - dq, t - dt, bq, bt)
            if rest is not None:
                return ((name, args),) + rest
    if bt and t:
        rest = plan(p, q - 1, t - 1, bq, bt - 1)
        if rest is not None:
            return (("bulktri", ()),) + rest
    if bq and q > t:
        rest = plan(p, q - 1, t, bq - 1, bt)
        if rest is not None:
            return (("bulk", ()),) + rest
    return None


BULK = {8: ([(0, 2, 4, 6), (1, 3, 5, 7)], [(5, 3, 0)]),
        12: ([(0, 3, 6, 9), (1, 4, 7, 10), (2, 5, 8, 11)], [(10, 6, 2)])}


def pad(part, site, want_points, want_faces, want_tris, rings=()):
    """Blocks laid along a flat site (axis, level, (u0, u1), (v0, v1), height)."""
    have_t = sum(1 for f in part.faces if f[0][2] == f[0][3])
    p = want_points - len(part.pts)
    q = want_faces - len(part.faces)
    t = want_tris - have_t
    assert p >= 0 and q >= 0 and t >= 0, (part.name, p, q, t)
    rings = [r for r in rings if len(r) in BULK]
    quads = [[r[i] for i in c] for r in rings for c in BULK[len(r)][0]]
    tris = [[r[i] for i in c] + [r[c[-1]]] for r in rings for c in BULK[len(r)][1]]
    blocks = plan(p, q, t, len(quads), len(tris))
    assert blocks is not None, (part.name, "no padding plan", p, q, t)
    for name, _ in blocks:
        if name in ("bulk", "bulktri"):
            part.faces.append([(quads if name == "bulk" else tris).pop(0), None, None])
    blocks = [b for b in blocks if b[0] not in ("bulk", "bulktri")]
    assert blocks is not None, (part.name, "no padding plan", p, q, t)
    axis, level, (u0, u1), (v0, v1), height = site
    others = [k for k in range(3) if k != axis]

    def at(u, v, h):
        pt = [0, 0, 0]
        pt[axis] = int(round(level + h))
        pt[others[0]] = int(round(u))
        pt[others[1]] = int(round(v))
        return part.add(pt)

    cols = max(1, math.ceil(math.sqrt(len(blocks))))
    rows = max(1, math.ceil(len(blocks) / cols))
    cw, rh = (u1 - u0) / cols, (v1 - v0) / rows
    for k, (name, args) in enumerate(blocks):
        a0 = u0 + cw * (k % cols) + cw * 0.1
        a1 = a0 + cw * 0.8
        b0 = v0 + rh * (k // cols) + rh * 0.1
        b1 = b0 + rh * 0.8
        bm, bw = (b0 + b1) / 2, (b1 - b0) / 2
        if name in ("box", "capsule", "dome"):
            n, rs = args
            um = (a0 + a1) / 2
            ends = 0.25 if name != "box" else 0.0
            rings = []
            for j in range(rs):
                u = a0 + (a1 - a0) * (ends + (1 - 2 * ends) * (j / (rs - 1) if rs > 1 else 0.5))
                ring = []
                for i in range(n):
                    th = 2 * math.pi * (i + 0.5) / n
                    ring.append(at(u, bm + bw * math.cos(th), height * (0.5 + 0.45 * math.sin(th))))
                rings.append(ring)
            faces = []
            for j in range(rs - 1):
                for i in range(n):
                    i2 = (i + 1) % n
                    faces.append([rings[j][i], rings[j][i2], rings[j + 1][i2], rings[j + 1][i]])
            if name == "box":
                faces += part._cap(rings[0], 0, False) + part._cap(rings[-1], 0, True)
            else:
                tip = at(a1, bm, height * 0.5)
                for i in range(n):
                    i2 = (i + 1) % n
                    faces.append([rings[-1][i], rings[-1][i2], tip, tip])
                if name == "capsule":
                    tail = at(a0, bm, height * 0.5)
                    for i in range(n):
                        i2 = (i + 1) % n
                        faces.append([rings[0][i2], rings[0][i], tail, tail])
                else:
                    faces += part._cap(rings[0], 0, False)
            part._solid(faces)
        elif name == "ring":
            n, rs = args
            um, half = (a0 + a1) / 2, (a1 - a0) / 2
            g = []
            for j in range(rs):  # round the ring's axis
                ph = 2 * math.pi * j / rs
                ring = []
                for i in range(n):  # round its section
                    th = 2 * math.pi * i / n
                    rad = half * (0.7 + 0.3 * math.cos(th))
                    ring.append(at(um + rad * math.cos(ph), bm + bw * 0.3 * math.sin(th) + bw * 0.7 * math.sin(ph),
                                   height * (0.5 + 0.45 * math.sin(th + ph))))
                g.append(ring)
            faces = []
            for j in range(rs):
                j2 = (j + 1) % rs
                for i in range(n):
                    i2 = (i + 1) % n
                    faces.append([g[j][i], g[j][i2], g[j2][i2], g[j2][i]])
            part._solid(faces)
        elif name == "wedge":
            part.prism(others[0], int(a0), int(a1),
                       [(int(level), int(b0)), (int(level), int(b1)), (int(level + height), int(bm))]
                       if others[0] < axis or True else None, caps=(1, 1))
        elif name == "pyramid":
            base = [(a0, b0), (a1, b0), (a1, b1), (a0, b1)]
            pts = []
            for (u, v) in base:
                pt = [0, 0, 0]
                pt[axis], pt[others[0]], pt[others[1]] = int(level), int(u), int(v)
                pts.append(tuple(pt))
            tip = [0, 0, 0]
            tip[axis], tip[others[0]], tip[others[1]] = int(level + height), int((a0 + a1) / 2), int(bm)
            part.pyramid(pts, tuple(tip))
        elif name == "grid":
            r, c = args
            g = [[at(a0 + (a1 - a0) * j / c, b0 + (b1 - b0) * i / r, height * 0.2 * (i % 2))
                  for j in range(c + 1)] for i in range(r + 1)]
            for i in range(r):
                for j in range(c):
                    part.faces.append([[g[i][j], g[i][j + 1], g[i + 1][j + 1], g[i + 1][j]], None, None])
        else:
            (n,) = args
            hub = at((a0 + a1) / 2, b0, height * 0.5)
            rim = [at(a0 + (a1 - a0) * j / n, b1, 0) for j in range(n + 1)]
            for j in range(n):
                part.faces.append([[hub, rim[j + 1], rim[j], rim[j]], None, None])


def looks(part, textures, palettes):
    part.dress(textures, palettes)


# ---- body: wedge torso, shoulder pods, back pack, sensor head, flank plates ----
body = Part("Body", 356, 352, 64, ((-368, 368), (-290, -2), (-304, 301)),
            {351: (-290, -110, 53), 352: (290, -110, 53), 353: (72, -148, 240),
             354: (-72, -148, 240), 355: (0, -236, 244)})
BODY = body.loft(Z, [(-304, -110, 110, -190, -70), (-230, -210, 210, -250, -30),
              (-80, -270, 270, -290, -2), (90, -260, 260, -282, -8),
              (220, -200, 200, -262, -40), (301, -120, 120, -224, -80)], 12, caps=(2, 2))
for s in (1, -1):
    body.loft(X, [(s * 200, -250, -120, -60, 140), (s * 250, -262, -110, -70, 150),
                  (s * 300, -240, -126, -50, 130)], 8, caps=(2, 2))
body.loft(Z, [(150, -150, 150, -276, -150), (220, -160, 160, -284, -140),
              (290, -130, 130, -270, -160)], 8, caps=(2, 2))
body.pyramid([(-40, -250, -270), (40, -250, -270), (40, -250, -200), (-40, -250, -200)],
             (0, -290, -236))
for s in (1, -1):
    body.pyramid([(s * 120, -270, -60), (s * 180, -270, -60), (s * 180, -270, 40),
                  (s * 120, -270, 40)], (s * 150, -288, -10))
pad(body, (Z, 250, (-190, 190), (-240, -60), 40), 356 - 5 - 16, 352 - 4, 64, BODY[1:-1])
BODY_TEX = expand([(1, 102), (104, 247), (252, 258), (263, 271), (540, 576)])
REPEATS = [240, 241, 243, 244, 245] * 3
BODY_TEX = BODY_TEX + REPEATS + [k for k in BODY_TEX if k not in REPEATS[:5]][:348 - 299 - 15]
looks(body, BODY_TEX, [22, 167] + list(range(228, 238)))
# The flank plates show one picture from outside and the next from inside.
PLATE_POS = [[(305, -290, -200), (368, -250, -200), (368, -250, 120), (305, -290, 120)],
             [(368, -230, -200), (330, -57, -200), (330, -57, 120), (368, -230, 120)]]
for s, words in ((1, (259, 261)), (-1, (248, 250))):
    for corners, word in zip(PLATE_POS, words):
        c = [(s * x, y, z) for (x, y, z) in corners]
        body.plate(c if s > 0 else [c[1], c[0], c[3], c[2]])
        body.faces[-1][1], body.faces[-1][2] = 231, TWO_SIDED + word

# ---- arm: forearm block, gun barrel with its muzzle ----
arm = Part("Arm", 48, 44, 6, ((-38, 37), (2, 140), (-446, 157)))
arm.loft(Z, [(-260, -24, 24, 40, 100), (-200, -34, 34, 20, 120), (20, -38, 37, 10, 140),
             (90, -34, 34, 6, 110), (157, -30, 30, 2, 90)], 8, caps=(6, None))
BARREL = [(0, 72), (12, 60), (24, 72), (12, 84)]
arm.loft(Z, [(-260, 0, 0, 0, 0), (-446, 0, 0, 0, 0)], 4, caps=(0, 0), section_fn=lambda *_: BARREL)
arm.pin((0, 72, -446), 47)
pad(arm, (X, 30, (20, 130), (-150, 100), 7), 48, 44, 6)
looks(arm, expand([(360, 386), (577, 593)]), [21, 22] + list(range(230, 238)))

# ---- wing: a folded blade on the back, unfolding upwards ----
wing = Part("Wing", 40, 38, 1, ((-87, 87), (-86, 337), (-86, 82)))
WING = wing.loft(Y, [(-86, -40, 40, -30, 30), (0, -87, 87, -86, 82), (160, -70, 70, -50, 50),
              (337, -20, 20, -10, 10)], 8, caps=(0, None))
pad(wing, (Z, 40, (-70, 70), (20, 300), 20), 40, 38, 1, WING[1:-1])
WING_PAL = [229] * 4 + [230] * 12 + [231] * 2 + [232] * 4 + [233] * 12 + [236] * 2 + [237] * 2
looks(wing, expand([(322, 359)]), WING_PAL)

# ---- burner: a nozzle, petals round its exit and three flame skirts ----
burner = Part("Burner", 16, 14, 0, ((-46, 48), (-38, 104), (-53, 52)))
B = {0: (10, 74, -53), 1: (48, 74, -10), 12: (36, 74, 40), 2: (-14, 74, 52), 14: (-40, 74, 30),
     3: (-46, 74, -14), 4: (-30, -38, -30), 5: (30, -38, -30), 6: (30, -38, 30), 7: (-30, -38, 30),
     8: (6, 104, -33), 9: (30, 104, -6), 13: (22, 104, 25), 10: (-8, 104, 32),
     15: (-25, 104, 18), 11: (-28, 104, -8)}
for i in range(16):
    burner.add(B[i])
    burner.pins[i] = i
for corners in ([7, 6, 5, 4], [4, 5, 0, 3], [5, 6, 12, 1], [6, 7, 14, 2], [7, 4, 3, 14],
                [0, 12, 6, 4], [0, 4, 6, 1], [12, 13, 9, 1], [14, 15, 10, 2], [0, 8, 11, 3],
                [9, 13, 10, 15]):
    burner.faces.append([corners, None, None])
burner.dress(expand([(528, 535), (537, 539)]), [18, 18, 18, 18, 18, 18, 19, 19, 19, 19, 19])
for corners in ([0, 1, 9, 8], [12, 2, 10, 13], [14, 3, 11, 15]):
    burner.faces.append([corners, 22, 614])
# The nozzle's faces turn whichever way keeps each edge run once each way;
# the flames keep their corners.
taken = {(f[0][k], f[0][(k + 1) % 4]) for f in burner.faces[11:] for k in range(4)}
for f in burner.faces[:11]:
    c = f[0]
    if any((c[k], c[(k + 1) % 4]) in taken for k in range(4)):
        c[:] = [c[0], c[3], c[2], c[1]]
    assert not any((c[k], c[(k + 1) % 4]) in taken for k in range(4)), c
    taken |= {(c[k], c[(k + 1) % 4]) for k in range(4)}

# ---- waist: hip block with a fore and aft skirt ----
waist = Part("Waist", 50, 50, 8, ((-106, 106), (2, 142), (-218, 185)),
             {48: (-106, 84, 4), 49: (106, 84, 4)})
WAIST = waist.loft(X, [(-90, 10, 110, -150, 140), (-50, 4, 130, -200, 170), (0, 2, 142, -218, 185),
                       (50, 4, 130, -200, 170), (90, 10, 110, -150, 140)], 8,
           caps=(2, 2))
pad(waist, (Y, 120, (-80, 80), (-180, 160), 20), 48, 50, 8, WAIST[1:-1])
looks(waist, expand([(272, 321)]), [230, 231, 232, 233, 234, 236, 237])

# ---- upper leg: thigh with armour and a hip fin ----
leg1 = Part("Leg1", 70, 71, 11, ((2, 136), (-84, 230), (-111, 188)),
            {59: (70, 40, 60), 60: (70, 120, 60), 69: (67, 196, 20)})
LEG1 = leg1.loft(Y, [(-84, 20, 120, -80, 100), (40, 2, 136, -111, 140), (150, 20, 120, -90, 110),
              (230, 30, 104, -60, 80)], 8, caps=(2, 2))
leg1.prism(X, 30, 110, [(-60, 120), (20, 188), (60, 130)], caps=(1, 1))
pad(leg1, (X, 120, (-60, 210), (-100, 170), 14), 70 - 3, 71, 11, LEG1[1:-1])
LEG1_TEX = expand([(387, 433), (594, 613)]) + [405, 425, 406, 406]
looks(leg1, LEG1_TEX, [21, 22] + list(range(230, 238)))

# ---- lower leg: shin and greave ----
leg2 = Part("Leg2", 33, 30, 4, ((-48, 47), (0, 182), (-44, 140)), {32: (0, 182, -4)})
LEG2 = leg2.loft(Y, [(0, -40, 40, -30, 120), (90, -48, 47, -44, 140), (170, -30, 30, -30, 80)], 8,
          caps=(2, 2))
pad(leg2, (Z, 100, (-40, 40), (10, 170), 30), 32, 30, 4, LEG2[1:-1])
looks(leg2, expand([(434, 463)]), [22, 229, 231, 232, 233, 234, 236, 237, 238])

# ---- foot: broad sole, ankle block, toes ----
foot = Part("Foot", 62, 65, 10, ((-53, 48), (-8, 70), (-197, 195)))


def sole(u0, u1, v0, v1):
    """Flat-bottomed section: the sole's points lie on its lowest level."""
    cu, w, vm = (u0 + u1) // 2, (u1 - u0) // 4, (v0 + v1) // 2
    return [(u0, vm), (u0 + w, v0), (cu, v0), (u1 - w, v0), (u1, vm), (u1, v1), (cu, v1), (u0, v1)]


SOLE = foot.loft(Z, [(-197, -30, 30, 40, 70), (-28, -53, 35, 28, 68), (120, -50, 48, 28, 68),
                     (195, -30, 30, 40, 68)], 8, caps=(0, 0), section_fn=sole)
foot.pin((35, 68, -28), 11)
foot.loft(Y, [(-8, -30, 30, -40, 40), (30, -40, 40, -60, 60)], 8, caps=(0, 2))
pad(foot, (Y, 40, (-30, 30), (-180, -60), -25), 62, 65, 10, SOLE[1:-1])
looks(foot, expand([(464, 527)]) + [502], [22] + list(range(230, 238)))

parts = [("Body", body), ("Arm", arm), ("Burner", burner), ("Wing", wing), ("Waist", waist),
         ("Leg1", leg1), ("Leg2", leg2), ("Foot", foot)]
tables = []
for name, part in parts:
    pts, faces = part.table()
    tables.append((name, pts, faces))
    print(name, len(pts), len(faces))
write_tables(HERE + "cub_jagd_panther_models.cpp", GEN,
             "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_models.h",
             "CubJagdPantherModels", tables)

# ---- the sheet: every face's picture, the plates' inner sides, the flames ----
WHAT = {"Body": "body", "Arm": "arm", "Burner": "burner", "Wing": "wing", "Waist": "waist",
        "Leg1": "upper leg", "Leg2": "lower leg", "Foot": "foot"}
shown = {}
for name, pts, faces in tables:
    for f, pal, tex in faces:
        corners = [pts[i] for i in f]
        if tex >= TWO_SIDED:
            k = tex - TWO_SIDED
            shown.setdefault(k, (corners, "body"))
            shown.setdefault(k + 1, (corners, "plate inside"))
        elif tex == 614:
            for level in range(8):
                shown.setdefault(614 + level, (corners, "flame %d" % level))
        else:
            shown.setdefault(tex, (corners, WHAT[name]))
scale = write_sheet(HERE + "cub_jagd_panther_sheet.h", GEN, "kJagdPantherSheet", IMAGES, shown)
print("sheet scale %.3f pixels per model unit" % scale)
