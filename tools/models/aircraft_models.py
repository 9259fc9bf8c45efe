#!/usr/bin/env python3
"""Writes the model tables of the dogfight fighter, the F-2, the C-17, the
cruise missile, the A-10C and the MiG-21 as one C++ source that the game and the model test both read.

Each airframe is laid out here from lofted fuselage rings, flat wings and
fins; the points the game names are pinned to their numbers, the texture
numbers run along the faces part by part, as the sheets are cut. Run from the
repository root:
  python3 tools/models/aircraft_models.py
"""

OUT = "src/Object/Concreate/aircraft/cub_aircraft_models.cpp"


class Model:
    def __init__(self, name):
        self.name = name
        self.pts = []      # (x, y, z)
        self.labels = {}   # label -> shape point
        self.faces = []    # [a, b, c, d, palette, texture]

    def add(self, p, label=None):
        p = tuple(int(round(v)) for v in p)
        self.pts.append(p)
        i = len(self.pts) - 1
        if label is not None:
            self.labels[label] = i
        return i

    def quad(self, idx, palette, texture=None):
        self.faces.append([*idx, palette, texture])

    def ring(self, z, half_w, top, bottom, cy=0, labels=None):
        """Eight points round a fuselage section, from the top clockwise seen from behind."""
        s = 0.7071
        shape = [(0, top), (half_w * s, top * s), (half_w, 0), (half_w * s, bottom * s),
                 (0, bottom), (-half_w * s, bottom * s), (-half_w, 0), (-half_w * s, top * s)]
        out = []
        for k, (x, y) in enumerate(shape):
            label = labels.get(k) if labels else None
            out.append(self.add((x, cy + y, z), label))
        return out

    def loft(self, a, b, palette):
        n = len(a)
        for k in range(n):
            self.quad([a[k], a[(k + 1) % n], b[(k + 1) % n], b[k]], palette)

    def cone(self, tip, ring, palette):
        n = len(ring)
        for k in range(n):
            self.quad([tip, ring[(k + 1) % n], ring[k], ring[k]], palette)

    def cap(self, ring, palette, texture=None):
        self.quad([ring[0], ring[1], ring[2], ring[3]], palette, texture)
        self.quad([ring[0], ring[3], ring[4], ring[7]], palette, texture)
        self.quad([ring[4], ring[5], ring[6], ring[7]], palette, texture)

    def panel(self, corners, palette, two_faces=True, labels=None):
        idx = [self.add(c, labels[k] if labels and k in labels else None)
               for k, c in enumerate(corners)]
        self.quad(idx, palette)
        if two_faces:
            self.quad([idx[0], idx[3], idx[2], idx[1]], palette)
        return idx

    def pad(self, points, faces, palette):
        """Blade antennas until the point count is reached, then the backs of
        the thin panels until the face count is."""
        base = [f[:4] for f in self.faces]
        k = 0
        while len(self.pts) < points:
            left = points - len(self.pts)
            x = 6 * (k % 5) - 12
            z = -40 + 24 * (k // 5)
            if left >= 4:
                self.panel([(x, 4, z), (x, 4, z + 12), (x, 12, z + 12), (x, 12, z)], palette,
                           two_faces=False)
            else:
                for j in range(left):
                    self.add((x, 8, z + 4 * j))
            k += 1
        j = 0
        while len(self.faces) < faces:
            a, b, c, d = base[j % len(base)]
            self.quad([a, d, c, b] if c != d else [a, c, b, b], palette)
            j += 1

    def finish(self, points, faces, pins, textures, palettes):
        """Pins labelled points to their numbers and hands out the textures in
        face order; the palettes go round their list."""
        assert len(self.pts) <= points, (self.name, len(self.pts))
        assert len(self.faces) <= faces, (self.name, len(self.faces))
        order = [None] * points
        pinned = set()
        for index, label in pins.items():
            order[index] = self.labels[label]
            pinned.add(self.labels[label])
        rest = [i for i in range(len(self.pts)) if i not in pinned]
        slot = 0
        for i in rest:
            while order[slot] is not None:
                slot += 1
            order[slot] = i
        assert None not in order, self.name
        remap = {old: new for new, old in enumerate(order)}
        self.pts = [self.pts[old] for old in order]
        texture_iter = iter(textures)
        for n, f in enumerate(self.faces):
            f[:4] = [remap[i] for i in f[:4]]
            if f[5] is None:
                f[5] = next(texture_iter)
            if f[4] is None:
                f[4] = palettes[n % len(palettes)]
        rest_textures = list(texture_iter)
        assert not rest_textures, (self.name, rest_textures)


def fighter():
    m = Model("Fighter")
    tip = m.add((0, 0, -380), "nose")
    m.add((0, -16, -324), "muzzle")
    rings = [m.ring(z, w, t, b, cy) for z, w, t, b, cy in [
        (-330, 18, -16, 12, 0), (-250, 34, -34, 20, 0), (-150, 52, -60, 24, 0),
        (-40, 64, -48, 24, 0), (80, 60, -40, 24, 0), (172, 40, -28, 20, 0)]]
    m.cone(tip, rings[0], 14)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, 14)
    m.cap(rings[-1], 20)
    # Canopy over the second and third sections.
    m.panel([(-20, -44, -260), (20, -44, -260), (24, -70, -180), (-24, -70, -180)], 21)
    # Wings: swept, the tips at points 69 and 70.
    m.panel([(60, -12, -120), (236, -12, 0), (236, -12, 40), (60, -12, 110)], 16,
            labels={1: "tip_r"})
    m.panel([(-60, -12, -120), (-60, -12, 110), (-236, -12, 40), (-236, -12, 0)], 16,
            labels={3: "tip_l"})
    # Tailplanes and the two fins.
    m.panel([(56, -8, 100), (150, -8, 150), (150, -8, 172), (56, -8, 168)], 17)
    m.panel([(-56, -8, 100), (-56, -8, 168), (-150, -8, 172), (-150, -8, 150)], 17)
    m.panel([(36, -40, 60), (44, -120, 130), (44, -120, 164), (36, -40, 168)], 18)
    m.panel([(-36, -40, 60), (-36, -40, 168), (-44, -120, 164), (-44, -120, 130)], 18)
    # Engine nozzles and intakes.
    for sx in (1, -1):
        m.panel([(sx * 20, -8, 172), (sx * 40, -8, 172), (sx * 40, 16, 172), (sx * 20, 16, 172)],
                19)
        m.panel([(sx * 52, -24, -200), (sx * 72, -24, -200), (sx * 72, 24, -180),
                 (sx * 52, 24, -180)], 15)
    # Missiles under the wings.
    for sx in (1, -1):
        for x in (120, 170):
            m.panel([(sx * x, 0, -60), (sx * x, 0, 60), (sx * x, 12, 60), (sx * x, 12, -60)],
                    22)
    m.pad(137, 152, 13)
    m.finish(137, 152, {0: "nose", 1: "muzzle", 69: "tip_r", 70: "tip_l"},
             list(range(1, 127)) + list(range(1, 27)), list(range(12, 23)))
    return m


def f2_textures():
    out = []
    for t in range(1, 86):
        if t == 16:
            continue
        n = 4 if t in (76, 77) else 2 if t == 15 or 40 <= t <= 45 else 1
        out += [t] * n
    return out


def f2():
    m = Model("F2")
    tip = m.add((0, 0, -304), "nose")
    rings = [m.ring(z, w, t, b) for z, w, t, b in [
        (-260, 14, -14, 10), (-190, 30, -30, 18), (-100, 40, -44, 22), (0, 44, -36, 24),
        (80, 34, -28, 20), (136, 20, -20, 14)]]
    m.cone(tip, rings[0], 19)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, 19)
    m.cap(rings[-1], 26)
    m.add((0, -12, 136), "exhaust")
    m.panel([(-16, -32, -200), (16, -32, -200), (18, -52, -130), (-18, -52, -130)], 3)
    # Wings: the leading tips 38/39, the trailing tips 43/42.
    m.panel([(40, 0, -110), (240, 0, -40), (240, 0, -8), (40, 0, 60)], 20,
            labels={1: "tip_rf", 2: "tip_rb"})
    m.panel([(-40, 0, -110), (-40, 0, 60), (-240, 0, -8), (-240, 0, -40)], 20,
            labels={3: "tip_lf", 2: "tip_lb"})
    m.panel([(36, -4, 90), (120, -4, 130), (120, -4, 140), (36, -4, 136)], 21)
    m.panel([(-36, -4, 90), (-36, -4, 136), (-120, -4, 140), (-120, -4, 130)], 21)
    # The single fin, its top 61 and 62.
    m.panel([(0, -30, 20), (0, -92, 80), (0, -92, 116), (0, -30, 136)], 22,
            labels={1: "fin_f", 2: "fin_b"})
    m.panel([(20, 10, -60), (36, 24, -40), (36, 24, 10), (20, 10, 10)], 27)
    m.pad(86, 97, 28)
    m.finish(86, 97, {0: "nose", 78: "exhaust", 38: "tip_rf", 39: "tip_lf", 43: "tip_rb",
                      42: "tip_lb", 61: "fin_f", 62: "fin_b"},
             f2_textures(), [3, 4, 8, 18, 19, 20, 21, 22, 26, 27, 28])
    return m


def c17_textures():
    distinct = [t for t in range(1, 128) if t % 8 != 0]  # 112
    out = list(distinct)
    k = 0
    while len(out) < 185:
        out.append(distinct[k])
        k += 1
    return out


def c17_body(m, parts=None):
    """The C-17's airframe, which the landing C-17 stands on its wheels; with
    `parts`, each face is marked with the part of the sheet it takes."""
    mark = parts.mark if parts else (lambda name: None)
    tip = m.add((0, 0, -688), "nose")
    rings = [m.ring(z, w, t, b, cy) for z, w, t, b, cy in [
        (-640, 60, -50, 50, 0), (-560, 96, -86, 90, 0), (-420, 104, -100, 104, 0),
        (-200, 104, -104, 104, 0), (40, 104, -104, 104, 0), (300, 100, -100, 100, 0),
        (480, 80, -88, 60, -20), (624, 32, -88, 20, -40)]]
    m.cone(tip, rings[0], 12)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, 12)
    m.cap(rings[-1], 13)
    mark("fuselage")
    m.add((0, -96, 672), "tail_top")
    m.add((-32, -88, 624), "flare_l")
    m.add((32, -88, 624), "flare_r")
    # High wing over the fuselage, tip 50 on the right.
    m.panel([(90, -100, -120), (792, -88, 80), (792, -88, 136), (90, -100, 120)], 14,
            labels={2: "wing_tip"})
    m.panel([(-90, -100, -120), (-90, -100, 120), (-792, -88, 136), (-792, -88, 80)], 14)
    mark("wings")
    # The T-tail: fin to 87/90, the tip 91, the fin's flat triangle 88-89-91.
    m.panel([(0, -88, 440), (0, -312, 544), (0, -312, 672), (0, -88, 600)], 15,
            labels={1: "fin_f", 2: "fin_b"})
    a = m.add((0, -296, 560), "fin_a")
    b = m.add((0, -296, 660), "fin_b2")
    t = m.add((0, -296, 688), "tail_tip")
    m.quad([a, b, t, t], 17, 0)
    m.panel([(0, -312, 560), (300, -316 + 8, 660), (300, -304, 688), (0, -304, 672)], 16)
    m.panel([(0, -312, 560), (0, -304, 672), (-300, -304, 688), (-300, -308, 660)], 16)
    mark("tail")
    # Four engines under the wing: the outer pair 168/169, the inner 170/171.
    for x, y, z, label in ((-512, -24, 64, "eng_lo"), (512, -24, 64, "eng_ro"),
                           (-280, -32, -24, "eng_li"), (280, -32, -24, "eng_ri")):
        m.add((x, y, z), label)
        m.panel([(x - 24, -60, z - 80), (x + 24, -60, z - 80), (x + 24, -60, z + 60),
                 (x - 24, -60, z + 60)], 18)
        m.panel([(x - 24, -12, z - 80), (x - 24, -12, z + 60), (x + 24, -12, z + 60),
                 (x + 24, -12, z - 80)], 18)
        m.panel([(x - 24, -60, z - 80), (x - 24, -12, z - 80), (x - 24, -12, z + 60),
                 (x - 24, -60, z + 60)], 19, two_faces=False)
        m.panel([(x + 24, -60, z - 80), (x + 24, -60, z + 60), (x + 24, -12, z + 60),
                 (x + 24, -12, z - 80)], 19, two_faces=False)
    mark("engine")
    # Gear fairings on the belly.
    for sx in (1, -1):
        m.panel([(sx * 104, 60, -160), (sx * 130, 104, -160), (sx * 130, 104, 140),
                 (sx * 104, 60, 140)], 20)
    mark("gear")


def c17():
    m = Model("C17")
    c17_body(m)
    m.pad(172, 186, 11)
    m.finish(172, 186, {0: "nose", 50: "wing_tip", 82: "tail_top", 83: "flare_l",
                        84: "flare_r", 87: "fin_f", 88: "fin_a", 89: "fin_b2", 90: "fin_b",
                        91: "tail_tip", 168: "eng_lo", 169: "eng_ro", 170: "eng_li",
                        171: "eng_ri"},
             c17_textures(), list(range(10, 21)))
    return m


def bgm109():
    m = Model("Bgm109")
    nose = [m.add(p, l) for p, l in (((0, -8, -232), "n_top"), ((8, 0, -232), "n_r"),
                                     ((0, 8, -232), "n_bot"), ((-8, 0, -232), "n_l"))]
    m.quad(nose, 12)
    sections = [m.ring(z, 20, -20, 20) for z in (-180, -60, 120)]
    sections.append(m.ring(260, 18, -18, 18))
    first = sections[0]
    quarter = [first[0], first[2], first[4], first[6]]
    for k in range(4):
        m.quad([nose[k], nose[(k + 1) % 4], quarter[(k + 1) % 4], quarter[k]], 13)
    for a, b in zip(sections, sections[1:]):
        m.loft(a, b, 14)
    cap = [m.add(p, l) for p, l in (((0, -16, 280), "c0"), ((16, 0, 280), "c1"),
                                    ((0, 16, 280), "c2"), ((-16, 0, 280), "c3"))]
    last = sections[-1]
    for k in range(4):
        m.quad([last[2 * k], last[(2 * k + 2) % 8], cap[(k + 1) % 4], cap[k]], 15)
    m.quad([cap[0], cap[1], cap[2], cap[3]], 16, 0)
    m.panel([(-104, -8, -8), (104, -8, -8), (104, -8, 16), (-104, -8, 16)], 17,
            labels={0: "w0", 1: "w1", 3: "w2", 2: "w3"})
    # Fins: up, down and left plain; the right one shows a picture on each side.
    m.panel([(0, -16, 240), (0, -52, 288), (0, -52, 292), (0, -16, 280)], 18,
            labels={1: "f_up"}, two_faces=False)
    m.panel([(0, 16, 240), (0, 16, 280), (0, 36, 292), (0, 36, 286)], 18,
            labels={2: "f_down"}, two_faces=False)
    m.panel([(-16, 0, 240), (-16, 0, 280), (-60, 0, 292), (-60, 0, 288)], 18,
            labels={3: "f_left"}, two_faces=False)
    root = m.add((16, 0, 240), "fr_root")
    back = m.add((60, 0, 292), "fr_back")
    end = m.add((60, 0, 288), "f_right")
    m.quad([root, cap[1], end, back], 18, 0x10000032)
    m.pad(60, 54, 12)
    m.finish(60, 54, {0: "n_top", 17: "n_bot", 18: "n_r", 19: "n_l", 32: "w0", 33: "w1",
                      34: "w2", 35: "w3", 44: "c0", 45: "c2", 46: "c1", 47: "c3",
                      48: "f_up", 51: "f_down", 54: "f_right", 55: "f_left", 56: "fr_back",
                      58: "fr_root"},
             list(range(1, 50)) + [50, 50, 51], list(range(12, 19)))
    return m


def by_part(m, parts, textures):
    """Hands each face still without a picture the next one of its own part's
    run of the sheet, so every face shows a rectangle cut for its part."""
    at = {name: 0 for name in textures}
    for f, part in zip(m.faces, parts):
        if f[5] is not None:
            continue
        run = textures[part]
        f[5] = run[at[part] % len(run)]
        at[part] += 1
    for name, run in textures.items():
        assert at[name] >= len(run), (m.name, name, at[name], len(run))


def pad_by_part(m, parts, points, faces, palette, antennas="fuselage"):
    """Pads as Model.pad does: the blade antennas count to `antennas`, and
    each back of a thin panel takes a picture of the part it backs. A back is
    drawn after its face (equal depth keeps the build order), so it is the
    picture that shows."""
    m.pad(points, 0, palette)
    parts.mark(antennas)
    names = list(parts.names)
    base = len(m.faces)
    m.pad(points, faces, palette)
    parts.names += [names[j % base] for j in range(len(m.faces) - base)]


class Parts:
    """Remembers which part each face was built for."""

    def __init__(self, m):
        self.m = m
        self.names = []

    def mark(self, name):
        self.names += [name] * (len(self.m.faces) - len(self.names))


def wing_strip(m, stations, palette, flip=False):
    """A thick wing from root to tip: at each station (x, y, front z, back z,
    thickness) four points; top, bottom, leading and trailing faces between."""
    rings = []
    for x, y, zf, zb, t in stations:
        rings.append([m.add((x, y - t, zf)), m.add((x, y - t, zb)), m.add((x, y + t, zb)),
                      m.add((x, y + t, zf))])
    for a, b in zip(rings, rings[1:]):
        for q in ([a[0], b[0], b[1], a[1]], [a[3], a[2], b[2], b[3]],  # top, bottom
                  [a[0], a[3], b[3], b[0]], [a[1], b[1], b[2], a[2]]):  # leading, trailing
            m.quad(q[::-1] if flip else q, palette)
    return rings


def a10c_model():
    m = Model("A10c")
    parts = Parts(m)
    # The long straight fuselage, the cockpit well forward.
    tip = m.add((0, 8, -800), "nose")
    rings = [m.ring(z, w, t, b, cy) for z, w, t, b, cy in [
        (-760, 30, -30, 30, 8), (-680, 56, -56, 52, 4), (-600, 66, -76, 58, 0),
        (-520, 76, -88, 62, 0), (-400, 84, -96, 64, 0), (-220, 88, -96, 64, 0),
        (-40, 88, -92, 64, 0), (120, 84, -88, 60, 0), (260, 72, -80, 52, -4),
        (380, 56, -68, 40, -8), (480, 40, -56, 28, -12), (560, 20, -40, 16, -16)]]
    m.cone(tip, rings[0], 14)
    for a, b in zip(rings[:10], rings[1:10]):
        m.loft(a, b, 14)
    # The canopy, a bubble over the second and third sections.
    cp = [m.add(p) for p in ((-40, -86, -620), (40, -86, -620), (48, -128, -520),
                             (-48, -128, -520), (40, -112, -400), (-40, -112, -400))]
    m.quad([cp[0], cp[1], cp[2], cp[3]], 21)
    m.quad([cp[3], cp[2], cp[4], cp[5]], 21)
    parts.mark("fuselage")
    # The straight, thick wing low on the fuselage, tips at x +-900.
    for sx in (1, -1):
        st = [(sx * x, 24, zf, zb, t) for x, zf, zb, t in [
            (84, -180, 140, 16), (220, -176, 132, 14), (380, -170, 120, 12),
            (540, -164, 108, 10), (700, -158, 96, 8), (820, -150, 86, 6), (900, -140, 76, 4)]]
        tip_ring = wing_strip(m, st, 16, flip=sx < 0)[-1]
        m.quad(tip_ring[::-1] if sx < 0 else tip_ring, 16)
    parts.mark("wings")
    # The tail: the last fuselage sections, the tailplane and the twin fins at
    # x +-304..316, their tops at y -248.
    for a, b in zip(rings[9:], rings[10:]):
        m.loft(a, b, 15)
    m.cap(rings[-1], 15)
    wing_strip(m, [(-304, -40, 440, 592, 6), (-100, -36, 450, 588, 8),
                   (100, -36, 450, 588, 8), (304, -40, 440, 592, 6)], 17)
    for sx in (1, -1):
        ox, ix = sx * 316, sx * 304
        fin = {}
        for name, (y, z) in {"bf": (-40, 440), "tf": (-248, 496), "tb": (-248, 576),
                             "bb": (-40, 600)}.items():
            fin["o" + name] = m.add((ox, y, z), "fin%d_o%s" % (sx, name))
            fin["i" + name] = m.add((ix, y, z), "fin%d_i%s" % (sx, name))
        hinge = m.add((sx * 310, -144, 600), "fin%d_hinge" % sx)
        m.quad([fin["obf"], fin["otf"], fin["otb"], fin["obb"]], 18)
        m.quad([fin["ibf"], fin["ibb"], fin["itb"], fin["itf"]], 18)
        m.quad([fin["obf"], fin["ibf"], fin["itf"], fin["otf"]], 18)
        m.quad([fin["otf"], fin["itf"], fin["itb"], fin["otb"]], 18)
        m.quad([fin["obb"], fin["otb"], fin["itb"], fin["ibb"]], 19)
        m.quad([fin["obb"], fin["ibb"], hinge, hinge], 19)
    parts.mark("tail")
    # The two engine pods high on the rear fuselage, exhausts at 194/195.
    for sx, label in ((1, "exhaust_r"), (-1, "exhaust_l")):
        pod = [m.ring(z, r, -r, r, -120) for z, r in ((120, 44), (200, 52), (280, 46))]
        for ring in pod:
            for k, i in enumerate(ring):
                x, y, z = m.pts[i]
                m.pts[i] = (x + sx * 144, y, z)
        for a, b in zip(pod, pod[1:]):
            m.loft(a, b, 20)
        m.cone(m.add((sx * 144, -120, 110)), pod[0], 20)
        m.add((sx * 144, -120, 296), label)
        k = 1 if sx > 0 else 7
        m.quad([rings[7][k], rings[8][k], pod[1][4], pod[0][4]], 20)
    parts.mark("engine")
    # The gun under the nose, gear pods under the wings, a flat gun port.
    muzzle = m.add((12, 32, -820), "muzzle")
    gun = [m.add((4, 24, -760)), m.add((20, 24, -760)), m.add((20, 40, -760)), m.add((4, 40, -760))]
    m.quad([muzzle, gun[0], gun[1], gun[1]], 22)
    m.quad([muzzle, gun[1], gun[2], gun[2]], 22)
    m.quad([muzzle, gun[2], gun[3], gun[3]], 22)
    m.quad([muzzle, gun[3], gun[0], gun[0]], 22)
    m.quad([gun[0], gun[3], gun[2], gun[1]], 18, 0)
    for sx in (1, -1):
        x0, x1 = sx * 240, sx * 300
        m.panel([(x0, 40, -200), (x1, 40, -200), (x1, 68, -40), (x0, 68, -40)], 10)
        m.panel([(x0, 40, -200), (x0, 68, -40), (x0, 40, 100), (x0, 40, 60)], 9,
                two_faces=False)
    parts.mark("detail")
    pad_by_part(m, parts, 267, 292, 22, antennas="detail")
    a10c_parts = {
        "fuselage": [t for t in range(1, 81) if t != 8],
        "wings": list(range(81, 131)),
        "tail": list(range(131, 161)),
        "engine": list(range(161, 183)),
        "detail": list(range(183, 193)),
    }
    by_part(m, parts.names, a10c_parts)
    pins = {194: "exhaust_r", 195: "exhaust_l", 266: "muzzle"}
    fin_labels = [l for l in m.labels if l.startswith("fin")]
    for k, label in enumerate(sorted(fin_labels)):
        pins[248 + k] = label
    m.finish(267, 292, pins, [], [9, 10] + list(range(14, 23)))
    return m


def mig21_model():
    m = Model("Mig21")
    parts = Parts(m)
    # The round fuselage with its nose intake and the shock cone inside.
    tip = m.add((0, 0, -496), "cone_tip")
    cone_base = m.ring(-440, 24, -24, 24)
    rings = [m.ring(z, w, t, b) for z, w, t, b in [
        (-464, 52, -52, 40), (-300, 60, -64, 40), (-100, 64, -76, 40), (120, 64, -72, 40),
        (320, 60, -64, 40), (480, 52, -56, 36), (600, 44, -48, 32)]]
    m.cone(tip, cone_base, 12)
    for k in range(0, 8, 2):  # the intake's lip, every other facet
        m.quad([cone_base[k], cone_base[k + 1], rings[0][k + 1], rings[0][k]], 12)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, 14)
    m.add((28, 12, -420), "muzzle")
    parts.mark("fuselage")
    # The delta wing: thin at the tips, 113..116.
    for sx in (1, -1):
        rf = m.add((sx * 60, 18, -100)); rb = m.add((sx * 60, 18, 300))
        lf = m.add((sx * 60, 30, -100)); lb = m.add((sx * 60, 30, 300))
        tf = m.add((sx * 352, 24, 256), "tip%d_f" % sx)
        tb = m.add((sx * 352, 24, 288), "tip%d_b" % sx)
        m.quad([rf, tf, tb, rb], 15)
        m.quad([lf, lb, tb, tf], 15)
        m.quad([rf, lf, tf, tf], 16)
        m.quad([rb, tb, lb, lb], 16)
        m.quad([rf, rb, lb, lf], 16)
        for a, b, c in (((sx * 200, 12, 120), (sx * 200, 12, 290), (sx * 200, 20, 200)),
                        ((sx * 150, 30, 40), (sx * 150, 30, 200), (sx * 150, 44, 120))):
            i = [m.add(a), m.add(b), m.add(c)]  # a wing fence, a pylon
            m.quad([i[0], i[1], i[2], i[2]], 17)
            m.quad([i[0], i[2], i[1], i[1]], 17)
    parts.mark("wings")
    # The swept fin, its top 56/57, the tailplanes and the ventral fin.
    bf_l = m.add((-8, -48, 380)); bf_r = m.add((8, -48, 380))
    bb_l = m.add((-8, -48, 600)); bb_r = m.add((8, -48, 600))
    top_f = m.add((0, -220, 536), "fin_tf"); top_b = m.add((0, -220, 648), "fin_tb")
    m.quad([bf_l, bb_l, top_b, top_f], 18)
    m.quad([bf_r, top_f, top_b, bb_r], 18)
    m.quad([bf_l, top_f, bf_r, bf_r], 19)
    m.quad([bb_l, bb_r, top_b, top_b], 19)
    for sx in (1, -1):
        r1 = m.add((sx * 56, 0, 460)); r2 = m.add((sx * 56, 0, 590))
        t1 = m.add((sx * 180, 4, 560)); t2 = m.add((sx * 180, 4, 600))
        m.quad([r1, t1, t2, r2], 20)
        m.quad([r1, r2, t2, t1], 20)
    m.panel([(0, 36, 440), (0, 36, 560), (0, 48, 560), (0, 48, 480)], 21)
    m.cap(rings[-1], 22)
    m.quad([rings[-1][6], rings[-1][7], rings[-1][0], rings[-1][6]], 22)
    parts.mark("tail")
    # Canopy, pitot, a belly tank.
    c = [m.add(p) for p in ((-28, -70, -300), (28, -70, -300), (24, -100, -220), (-24, -100, -220),
                            (0, -80, -120))]
    m.quad([c[0], c[1], c[2], c[3]], 23)
    m.quad([c[3], c[2], c[4], c[4]], 23)
    m.quad([c[0], c[3], c[4], c[4]], 23)
    m.quad([c[1], c[4], c[2], c[2]], 23)
    tank = [m.add(p) for p in ((-20, 40, -160), (20, 40, -160), (20, 48, 100), (-20, 48, 100))]
    m.quad(tank, 12)
    m.quad([tank[0], tank[3], tank[2], tank[1]], 12)
    m.quad([tank[0], tank[1], rings[2][4], rings[2][4]], 12)
    m.quad([tank[2], tank[3], rings[3][4], rings[3][4]], 12)
    m.quad([cone_base[0], cone_base[2], cone_base[4], cone_base[6]], 14)
    parts.mark("detail")
    pad_by_part(m, parts, 117, 104, 12)
    mig_parts = {
        "fuselage": list(range(1, 61)),
        "wings": [t for t in range(61, 86) if not 68 <= t <= 75],
        "tail": [t for t in range(86, 101) if t != 94],
        "detail": list(range(101, 110)),
    }
    by_part(m, parts.names, mig_parts)
    m.finish(117, 104, {0: "cone_tip", 1: "muzzle", 56: "fin_tf", 57: "fin_tb",
                        113: "tip1_b", 114: "tip-1_b", 115: "tip1_f", 116: "tip-1_f"},
             [], [12] + list(range(14, 24)))
    return m


def main():
    models = [fighter(), f2(), c17(), bgm109(), a10c_model(), mig21_model()]
    with open(OUT, "w") as out:
        out.write("// Generated by tools/models/aircraft_models.py; edit the generator, "
                  "not this file.\n")
        out.write('#include "Object/Concreate/aircraft/cub_aircraft_models.h"\n\n')
        out.write("namespace CubAircraftModels {\nnamespace {\n\n")
        for m in models:
            out.write(f"constexpr CubPartPoint k{m.name}Points[] = {{\n")
            for i in range(0, len(m.pts), 4):
                row = ", ".join(f"{{{p[0]}, {p[1]}, {p[2]}}}" for p in m.pts[i:i + 4])
                out.write(f"    {row},\n")
            out.write("};\n\n")
            out.write(f"constexpr CubPartFace k{m.name}Faces[] = {{\n")
            for f in m.faces:
                tex = f"0x{f[5]:X}" if f[5] >= 0x10000000 else str(f[5])
                out.write(f"    {{{{{f[0]}, {f[1]}, {f[2]}, {f[3]}}}, {f[4]}, {tex}}},\n")
            out.write("};\n\n")
        out.write("}  // namespace\n\n")
        for m in models:
            out.write(f"const CubPartModel k{m.name}{{k{m.name}Points, k{m.name}Faces}};\n")
        out.write("\n}  // namespace CubAircraftModels\n")


if __name__ == "__main__":
    main()
