#!/usr/bin/env python3
"""Writes the airfield's models and the radar site as one C++ source of tables
that the classes copy and the model test checks: the airport radar's housing
and its antenna, the radar site's radome on its base, the airport building,
the control tower, the antenna mast, the light mast, the hangar and its door.

Faces carry a colour-table entry, or -1 when they are textured.

Run from the repository root:
  python3 tools/models/airport_models.py
"""
import os
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walker_model_kit import write_tables  # noqa: E402

OUT = "src/Object/Concreate/scenery/cub_airport_model_tables.cpp"
HEADER = "Object/Concreate/scenery/cub_airport_models.h"
GEN = "tools/models/airport_models.py"
TEXTURED = -1


class Model:
    def __init__(self):
        self.pts = []
        self.faces = []  # [corners, palette, texture]

    def point(self, p):
        self.pts.append(tuple(p))
        return len(self.pts) - 1

    def face(self, c, pal=TEXTURED, tex=None):
        self.faces.append([list(c), pal, tex])

    def box(self, x0, x1, y0, y1, z0, z1, sides=("top", "front", "right", "back", "left",
                                                   "bottom")):
        """y0 is the top (smaller), y1 the bottom; z0 the front."""
        b = len(self.pts)
        for y in (y1, y0):                       # b..b+3 foot, b+4..b+7 top
            for x, z in ((x0, z0), (x1, z0), (x1, z1), (x0, z1)):
                self.point((x, y, z))
        quads = {
            "top": [b + 7, b + 6, b + 5, b + 4],
            "front": [b + 4, b + 5, b + 1, b + 0],
            "right": [b + 5, b + 6, b + 2, b + 1],
            "back": [b + 6, b + 7, b + 3, b + 2],
            "left": [b + 7, b + 4, b + 0, b + 3],
            "bottom": [b + 0, b + 1, b + 2, b + 3],
        }
        for s in sides:
            self.face(quads[s])
        return b

    def plate(self, corners):
        """A flat panel of four new points."""
        b = len(self.pts)
        for p in corners:
            self.point(p)
        self.face([b, b + 1, b + 2, b + 3])
        return b

    def insert_point(self, index, p):
        """Puts a named point at `index`, moving the later ones up."""
        self.pts.insert(index, tuple(p))
        for f in self.faces:
            f[0] = [c + 1 if c >= index else c for c in f[0]]

    def texture(self, plan):
        """plan: [(texture, count)] handed out in face order to faces without one."""
        seq = [t for t, n in plan for _ in range(n)]
        free = [f for f in self.faces if f[2] is None]
        assert len(seq) == len(free), (len(seq), len(free))
        for f, t in zip(free, seq):
            f[2] = t

    def done(self, name, counts, extents):
        faces = [(f[0], f[1], f[2]) for f in self.faces]
        assert (len(self.pts), len(faces)) == counts, (name, len(self.pts), len(faces), counts)
        for axis in range(3):
            got = (min(p[axis] for p in self.pts), max(p[axis] for p in self.pts))
            assert got == extents[axis], (name, axis, got, extents[axis])
        for f, _, t in faces:
            assert t is not None and all(0 <= c < len(self.pts) for c in f), (name, f)
        return self.pts, faces


def usage(faces):
    return Counter((pal, tex) for _, pal, tex in faces)


# ---- the airport radar: housing 77 points / 47 faces, point 68 the pivot ----
def radar_housing():
    m = Model()
    m.box(-68, 68, -20, 20, -80, 80)            # the equipment block
    m.box(-40, 40, -14, 20, -160, -80)          # the nose with the cable run
    m.box(-68, -48, -20, -8, 40, 80)            # left cooler
    m.box(48, 68, -20, -8, 40, 80)              # right cooler
    m.box(-24, 24, -20, -12, -24, 24)           # the turntable plate
    m.box(-60, -40, 8, 20, -72, -40)            # feet
    m.box(40, 60, 8, 20, -72, -40)
    for x0, x1 in ((-64, -20), (20, 64)):       # louvre panels on the sides
        m.plate([(x0, -10, 80), (x1, -10, 80), (x1, 10, 80), (x0, 10, 80)])
    m.plate([(-68, -12, -60), (-68, -12, 60), (-68, 12, 60), (-68, 12, -60)])
    m.plate([(68, -12, 60), (68, -12, -60), (68, 12, -60), (68, 12, 60)])
    m.plate([(-30, -8, -160), (30, -8, -160), (30, 12, -160), (-30, 12, -160)])
    m.insert_point(68, (0, -20, 0))
    m.texture([(14, 9), (12, 8), (10, 6), (4, 4), (9, 4), (11, 4), (13, 4), (5, 2), (7, 2),
               (1, 1), (2, 1), (3, 1), (6, 1)])
    return m.done("AirportRadarBody", (77, 47), ((-68, 68), (-20, 20), (-160, 80)))


# ---- its antenna: 42 points / 31 faces, the origin the pivot ----
def radar_antenna():
    m = Model()
    m.box(-6, 6, -60, 0, -6, 6, sides=("front", "right", "back", "left", "top"))  # the mast
    cols = (-95, -57, -19, 19, 57, 97)
    bend = (31, 18, 10, 10, 18, 31)              # the reflector curves back at its ends
    grid = []
    for y in (-104, -82, -60):
        grid.append([m.point((x, y, z)) for x, z in zip(cols, bend)])
    for r in range(2):
        for c in range(5):
            a, b, cc, d = grid[r][c], grid[r][c + 1], grid[r + 1][c + 1], grid[r + 1][c]
            m.face([a, b, cc, d])               # the reflector's face
            m.face([b, a, d, cc])               # and its back
    m.box(-4, 4, -86, -78, -41, 10, sides=("front", "right", "back", "left"))  # feed arm
    m.plate([(-10, -92, -41), (10, -92, -41), (10, -72, -41), (-10, -72, -41)])  # feed horn
    m.plate([(-20, -64, 8), (20, -64, 8), (20, -58, 8), (-20, -58, 8)])          # the yoke
    m.texture([(15, 2), (16, 2), (17, 2), (18, 2), (19, 2), (20, 2), (21, 2), (32, 2), (33, 2),
               (34, 2), (35, 2), (22, 1), (23, 1), (24, 1), (25, 1), (26, 1), (28, 1), (29, 1),
               (30, 1), (31, 1)])
    return m.done("AirportRadar", (42, 31), ((-95, 97), (-104, 0), (-41, 31)))


# ---- the radar site: 66 points / 54 faces ----
RINGS = ((38, 27, -75), (70, 50, -53), (92, 65, -21), (100, 70, 18), (92, 65, 56), (70, 50, 88))


def radar_site():
    m = Model()
    for r, d, y in RINGS:                        # 0-47 the radome's six rings
        for x, z in ((0, -r), (d, -d), (r, 0), (d, d), (0, r), (-d, d), (-r, 0), (-d, -d)):
            m.point((x, y, z))
    for y in (88, 157):                          # 48-55 the square base
        for x, z in ((-100, -100), (100, -100), (100, 100), (-100, 100)):
            m.point((x, y, z))
    # 56-65 the ramp on the base's -x side
    for p in ((-100, 96, -30), (-100, 96, 30), (-104, 157, -30), (-104, 157, 30),
              (-100, 157, -30), (-100, 157, 30), (-102, 126, -34), (-102, 126, 34),
              (-104, 140, -34), (-104, 140, 34)):
        m.point(p)
    m.face([0, 1, 2, 3])                         # the cap
    m.face([0, 3, 4, 7])
    m.face([4, 5, 6, 7])
    for ring in range(5):                        # five bands of eight
        a, b = ring * 8, ring * 8 + 8
        for k in range(8):
            n = (k + 1) % 8
            m.face([a + k, a + n, b + n, b + k])
    m.face([48, 49, 53, 52])                     # base walls and top
    m.face([49, 50, 54, 53])
    m.face([50, 51, 55, 54])
    m.face([51, 48, 52, 55])
    m.face([51, 50, 49, 48])
    m.face([56, 57, 59, 58])                     # ramp slope, cheeks, rails
    m.face([56, 58, 60, 60])
    m.face([57, 61, 59, 59])
    m.face([62, 63, 65, 64])
    m.face([56, 62, 64, 58])
    m.face([63, 57, 59, 65])
    for i, f in enumerate(m.faces):
        f[1] = 1 + i % 6                         # a colour word on every face
        f[2] = min(i + 1, 53) if i != 52 else 52  # index 52 serves two faces
    return m.done("RadarSite", (66, 54), ((-104, 100), (-75, 157), (-100, 100)))


# ---- the airport building: 45 points / 28 faces ----
def airport_building():
    m = Model()
    levels = (0, -112, -160, -192)
    ring = ((-192, -256), (192, -256), (192, 256), (-192, 256))
    for y in levels:                             # 0-15 four rings of the block
        for x, z in ring:
            m.point((x, y, z))
    for band, tex in zip(range(3), (3, 2, 3)):
        a, b = band * 4, band * 4 + 4
        for k in range(4):
            n = (k + 1) % 4
            m.face([b + k, b + n, a + n, a + k], TEXTURED, tex)
    centre = m.point((0, -192, 0))               # the flat roof, laid round its drain
    for k in range(4):
        m.face([12 + (k + 1) % 4, 12 + k, centre, centre], TEXTURED, 0)
    for x0, x1, z in ((-160, -40, -256), (40, 160, -256), (-160, -40, 256), (40, 160, 256)):
        m.plate([(x0, -100, z), (x1, -100, z), (x1, -20, z), (x0, -20, z)])  # ground-floor windows
    m.plate([(-192, -100, -200), (-192, -100, 200), (-192, -20, 200), (-192, -20, -200)])
    m.plate([(192, -100, 200), (192, -100, -200), (192, -20, -200), (192, -20, 200)])
    m.plate([(-40, -60, -256), (40, -60, -256), (40, 0, -256), (-40, 0, -256)])  # the entrance
    for k in range(4):                           # the ground floor seen from inside
        n = (k + 1) % 4
        m.face([4 + n, 4 + k, k, n], TEXTURED, 0)
    m.face([0, 1, 2, 3], TEXTURED, 0)            # floor
    m.texture([(0, 7)])
    return m.done("AirportBuilding", (45, 28), ((-192, 192), (-192, 0), (-256, 256)))


# ---- the control tower: 28 points / 23 faces ----
def airport_tower():
    m = Model()
    rings = ((112, 0), (112, -512), (128, -560), (128, -656), (152, -656), (152, -704))
    for h, y in rings:
        for x, z in ((-h, -h), (h, -h), (h, h), (-h, h)):
            m.point((x, y, z))
    for band in range(5):
        a, b = band * 4, band * 4 + 4
        for k in range(4):
            n = (k + 1) % 4
            m.face([b + k, b + n, a + n, a + k])
    m.face([23, 22, 21, 20])                     # cab roof
    m.plate([(-32, -96, -112), (32, -96, -112), (32, 0, -112), (-32, 0, -112)])  # door
    m.face([0, 1, 2, 3])                         # foot
    m.texture([(0, 4), (1, 4), (5, 4), (1, 4), (5, 4), (0, 1), (2, 1), (0, 1)])
    return m.done("AirportTower", (28, 23), ((-152, 152), (-704, 0), (-152, 152)))


# ---- the antenna mast: 46 points / 46 faces ----
def airport_antenna():
    m = Model()
    levels = (0, -253, -506, -760)
    for y in levels:                             # 0-15 the square mast
        for x, z in ((-60, -60), (60, -60), (60, 60), (-60, 60)):
            m.point((x, y, z))
    for band in range(3):
        a, b = band * 4, band * 4 + 4
        for k in range(4):
            n = (k + 1) % 4
            m.face([b + k, b + n, a + n, a + k], TEXTURED, 0)
    m.face([15, 14, 13, 12], TEXTURED, 1)        # its top
    f0 = len(m.faces)
    m.box(-30, 30, -420, -340, -128, -60)        # dish box on the -z face, mid height
    m.box(-60, 96, -700, -660, -100, -60)        # the arm near the top
    m.box(-104, -60, -600, -540, -20, 72)        # the box on the -x face
    cols = [14, 14, 14, 14, 12, 19, 15, 15, 15, 15, 16, 16, 17, 17, 18, 18, 20, 20]
    for f, c in zip(m.faces[f0:], cols):
        f[1], f[2] = c, 0
    for band in range(3):                        # cross braces inside each section
        a, b = band * 4, band * 4 + 4
        m.face([b, b + 2, a + 2, a], 20, 0)
        m.face([b + 1, b + 3, a + 3, a + 1], 20, 0)
    apex = m.point((0, -780, 0))                 # the lightning rod
    for k in range(4):
        m.face([12 + k, 12 + (k + 1) % 4, apex, apex], 20, 0)
    b = len(m.pts)                               # the horn on the dish box
    for x, y in ((-20, -410), (20, -410), (20, -350), (-20, -350)):
        m.point((x, y, -128))
    tip = m.point((0, -380, -128))
    for k in range(4):
        m.face([b + k, b + (k + 1) % 4, tip, tip], 20, 0)
    m.face([b, b + 1, b + 2, b + 3], 20, 0)
    return m.done("AirportAntenna", (46, 46), ((-104, 96), (-780, 0), (-128, 72)))


# ---- the light mast: 28 points / 23 faces ----
def airport_light():
    m = Model()
    m.box(-6, 6, -370, 0, -6, 6, sides=("front", "right", "back", "left"))  # the pole
    m.box(-48, 48, -418, -370, -44, 24, sides=())  # the lamp head, faces below
    b = len(m.pts)                               # three lenses on its face, a strip of 8
    for y in (-412, -376):
        for x in (-42, -14, 14, 42):
            m.point((x, y, -44))
    m.plate([(-20, 0, -20), (20, 0, -20), (20, 0, 20), (-20, 0, 20)])  # the foot plate
    for f in m.faces:
        f[1], f[2] = 22, 0
    m.faces[-1][1:] = [22, 0]
    h = 8
    m.face([h + 7, h + 6, h + 5, h + 4], TEXTURED, 1)      # head top
    m.face([h + 4, h + 5, h + 1, h + 0], TEXTURED, 1)      # head front, round the lenses
    lens = [[b + c, b + c + 1, b + 5 + c, b + 4 + c] for c in range(3)]
    for q in lens:
        m.face(q, TEXTURED, 0)
    for q in lens:
        m.face([q[1], q[0], q[3], q[2]], TEXTURED, 1)       # the lenses' backs
    for q in ([h + 5, h + 6, h + 2, h + 1], [h + 6, h + 7, h + 3, h + 2],
              [h + 7, h + 4, h + 0, h + 3], [h + 0, h + 1, h + 2, h + 3]):
        m.face(q, 22, 0)                                    # the head's other sides, underside
    for q in ([h + 0, h + 1, h + 5, h + 4], [h + 1, h + 2, h + 6, h + 5],
              [h + 2, h + 3, h + 7, h + 6], [h + 3, h + 0, h + 4, h + 7]):
        m.face(q, 22, 0)                                    # and seen from inside
    m.face([7, 6, 5, 4], 22, 0)                             # the pole's cap
    m.face([0, 1, 2, 3], 22, 0)                             # and foot
    return m.done("AirportLight", (28, 23), ((-48, 48), (-418, 0), (-44, 24)))


# ---- the hangar: 26 points / 20 faces, 0 and 1 the front corners ----
def airport_hanger():
    m = Model()
    for z in (-200, 200):                        # 0-5 front, 6-11 back
        for p in ((152, 0), (-152, 0), (-152, -100), (-84, -140), (84, -140), (152, -100)):
            m.point((p[0], p[1], z))
    m.face([8, 9, 10, 11], TEXTURED, 2)          # back wall: upper part
    m.face([11, 8, 7, 6], TEXTURED, 2)           # back wall
    m.face([5, 11, 6, 0], TEXTURED, 1)           # right wall
    m.face([8, 2, 1, 7], TEXTURED, 1)            # left wall
    m.face([2, 8, 9, 3], TEXTURED, 1)            # roof: left slope, top, right slope
    m.face([3, 9, 10, 4], TEXTURED, 1)
    m.face([4, 10, 11, 5], TEXTURED, 1)
    m.face([2, 3, 4, 5], TEXTURED, 3)            # the gable over the door opening
    m.face([0, 1, 7, 6], TEXTURED, 0)            # floor
    m.face([10, 9, 8, 11], TEXTURED, 4)          # the inside, seen through the doors
    m.face([6, 7, 8, 11], TEXTURED, 4)
    m.face([0, 6, 11, 5], TEXTURED, 4)
    m.face([7, 1, 2, 8], TEXTURED, 4)
    m.face([9, 8, 2, 3], TEXTURED, 1)
    m.face([10, 9, 3, 4], TEXTURED, 1)
    m.face([11, 10, 4, 5], TEXTURED, 1)
    for x in (-150, 150):                        # doorway posts
        s = 1 if x > 0 else -1
        m.plate([(x, -100, -200), (x - s * 12, -100, -200), (x - s * 12, 0, -200), (x, 0, -200)])
        m.faces[-1][2] = 2
    m.plate([(-60, -100, 200), (60, -100, 200), (60, -40, 200), (-60, -40, 200)])  # back vent
    m.faces[-1][2] = 3
    a = m.point((-40, -140, -100))               # the roof vent
    b = m.point((40, -140, -100))
    m.face([a, b, 4, 3], TEXTURED, 1)
    return m.done("AirportHanger", (26, 20), ((-152, 152), (-140, 0), (-200, 200)))


# ---- the hangar door: 40 points / 36 faces, the hinge at x 0 ----
def airport_hanger_door():
    m = Model()
    cols = (0, -8, -68, -76)
    rows = (0, -8, -50, -92, -100)
    grid = {}
    for z in (-4, 4):                            # a grid of 4 x 5 on each side
        for r, y in enumerate(rows):
            for c, x in enumerate(cols):
                grid[z, r, c] = m.point((x, y, z))
    for z in (-4, 4):
        for r in range(4):
            for c in range(3):
                q = [grid[z, r, c], grid[z, r, c + 1], grid[z, r + 1, c + 1], grid[z, r + 1, c]]
                if z > 0:
                    q = [q[1], q[0], q[3], q[2]]
                panel = c == 1 and r in (1, 2)
                handle = z < 0 and c == 2 and r == 2
                m.face(q, TEXTURED, 5 if panel else (3 if handle else 1))
    for c in range(3):                           # the top edge
        m.face([grid[4, 4, c], grid[4, 4, c + 1], grid[-4, 4, c + 1], grid[-4, 4, c]], TEXTURED, 5)
    m.face([grid[-4, 0, 0], grid[-4, 0, 3], grid[4, 0, 3], grid[4, 0, 0]], TEXTURED, 5)  # bottom
    for r in range(4):                           # the hinge and free edges
        m.face([grid[4, r + 1, 0], grid[-4, r + 1, 0], grid[-4, r, 0], grid[4, r, 0]], TEXTURED, 5)
        m.face([grid[-4, r + 1, 3], grid[4, r + 1, 3], grid[4, r, 3], grid[-4, r, 3]], TEXTURED, 5)
    return m.done("AirportHangerDoor", (40, 36), ((-76, 0), (-100, 0), (-4, 4)))


def expect(name, faces, want):
    got = usage(faces)
    assert got == Counter(want), (name, sorted(got.items()), sorted(Counter(want).items()))


def main():
    parts = [
        ("AirportRadarBody",) + radar_housing(),
        ("AirportRadar",) + radar_antenna(),
        ("RadarSite",) + radar_site(),
        ("AirportBuilding",) + airport_building(),
        ("AirportTower",) + airport_tower(),
        ("AirportAntenna",) + airport_antenna(),
        ("AirportLight",) + airport_light(),
        ("AirportHanger",) + airport_hanger(),
        ("AirportHangerDoor",) + airport_hanger_door(),
    ]
    by = {name: faces for name, _, faces in parts}
    t = TEXTURED
    expect("AirportBuilding", by["AirportBuilding"], {(t, 0): 16, (t, 2): 4, (t, 3): 8})
    expect("AirportTower", by["AirportTower"], {(t, 0): 6, (t, 1): 8, (t, 2): 1, (t, 5): 8})
    expect("AirportAntenna", by["AirportAntenna"],
           {(t, 0): 12, (t, 1): 1, (12, 0): 1, (14, 0): 4, (15, 0): 4, (16, 0): 2, (17, 0): 2,
            (18, 0): 2, (19, 0): 1, (20, 0): 17})
    expect("AirportLight", by["AirportLight"], {(t, 0): 3, (t, 1): 5, (22, 0): 15})
    expect("AirportHanger", by["AirportHanger"],
           {(t, 0): 1, (t, 1): 9, (t, 2): 4, (t, 3): 2, (t, 4): 4})
    expect("AirportHangerDoor", by["AirportHangerDoor"], {(t, 1): 19, (t, 3): 1, (t, 5): 16})
    write_tables(OUT, GEN, HEADER, "CubAirportModels", parts)


if __name__ == "__main__":
    main()
