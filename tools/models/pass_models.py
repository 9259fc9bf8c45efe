#!/usr/bin/env python3
"""Writes the model tables of the landing C-17, the Su-25, the JH-7, the F-15
silhouette and the An-225 as one C++ source that the game and the model test
both read. Laid out like the other aircraft (aircraft_models.py): lofted
fuselage rings, flat wings and fins, named points pinned to their numbers.
Run from the repository root:
  python3 tools/models/pass_models.py
"""

import math

from aircraft_models import Model, Parts, by_part, c17_body, pad_by_part

OUT = "src/Object/Concreate/aircraft/cub_pass_models.cpp"


def engine_pod(m, x, y_top, y_bottom, z_front, z_back, half, palette):
    """Top and bottom two-faced, the sides single: 16 points, 6 faces."""
    m.panel([(x - half, y_top, z_front), (x + half, y_top, z_front), (x + half, y_top, z_back),
             (x - half, y_top, z_back)], palette)
    m.panel([(x - half, y_bottom, z_front), (x - half, y_bottom, z_back),
             (x + half, y_bottom, z_back), (x + half, y_bottom, z_front)], palette)
    m.panel([(x - half, y_top, z_front), (x - half, y_bottom, z_front),
             (x - half, y_bottom, z_back), (x - half, y_top, z_back)], palette, two_faces=False)
    m.panel([(x + half, y_top, z_front), (x + half, y_top, z_back),
             (x + half, y_bottom, z_back), (x + half, y_bottom, z_front)], palette, two_faces=False)


def runs(blocks, used):
    """The sheet's blocks (part, first, last) as runs of the indices in use."""
    return {part: [t for t in range(first, last + 1) if t in used] for part, first, last in blocks}


def wheel(m, x, zc, palette):
    """An octagonal wheel standing at one x, from y 108 to 152."""
    ring = []
    for k in range(8):
        a = math.radians(45 * k)
        ring.append(m.add((x, 130 - 22 * math.cos(a), zc + 22 * math.sin(a))))
    m.cap(ring, palette)


# Each block of the sheets below is cut for one part; the game's texture
# recipes list the same blocks.
C17_LANDING_BLOCKS = [("fuselage", 1, 62), ("wings", 63, 71), ("tail", 72, 86),
                      ("engine", 87, 114), ("gear", 115, 135)]


def c17_landing():
    m = Model("C17Landing")
    parts = Parts(m)
    c17_body(m, parts)
    # The wheels under the fairings: four main pairs, one nose pair.
    for x in (-148, -84, 84, 148):
        for zc in (10, 98):
            wheel(m, x, zc, 22)
    for x in (-32, 32):
        wheel(m, x, -538, 22)
    parts.mark("gear")
    # The nozzles on the four engine points and the tail cone on the flare
    # points, so that every named point is on a face.
    for label, x, y, z in (("eng_lo", -512, -24, 64), ("eng_ro", 512, -24, 64),
                           ("eng_li", -280, -32, -24), ("eng_ri", 280, -32, -24)):
        e = m.labels[label]
        a = m.add((x - 16, y + 16, z + 20))
        b = m.add((x + 16, y + 16, z + 20))
        m.quad([e, a, b, b], 18)
    parts.mark("engine")
    top, left, right = m.labels["tail_top"], m.labels["flare_l"], m.labels["flare_r"]
    m.quad([top, left, m.add((0, -60, 680)), right], 13)
    parts.mark("tail")
    probe = [m.add((0, -12, -688)), m.add((0, -8, -680))]
    m.quad([m.labels["nose"], probe[0], probe[1], probe[1]], 12)
    parts.mark("fuselage")
    m.add((0, -104, -200), "unused_a")
    m.add((0, -104, 200), "unused_b")
    pad_by_part(m, parts, 268, 252, 11)
    # 127 of the sheet's 135 pictures: every sixteenth is left out.
    by_part(m, parts.names, runs(C17_LANDING_BLOCKS, {t for t in range(1, 136) if t % 16}))
    m.finish(268, 252, {0: "nose", 50: "wing_tip", 82: "tail_top", 83: "flare_l",
                        84: "flare_r", 87: "fin_f", 88: "fin_a", 89: "fin_b2", 90: "fin_b",
                        91: "tail_tip", 168: "eng_lo", 169: "eng_ro", 170: "eng_li",
                        171: "eng_ri", 192: "unused_a", 235: "unused_b"},
             [], list(range(10, 23)))
    return m


SU25_BLOCKS = [("fuselage", 1, 42), ("wings", 43, 46), ("tail", 47, 52), ("engine", 53, 56)]


def su25():
    m = Model("Su25")
    parts = Parts(m)
    tip = m.add((0, 0, -792), "nose")
    rings = [m.ring(z, w, t, b) for z, w, t, b in [
        (-700, 40, -40, 40), (-450, 90, -150, 80), (-150, 100, -110, 80),
        (200, 110, -100, 80), (536, 60, -70, 60)]]
    m.cone(tip, rings[0], None)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, None)
    m.cap(rings[-1], None)
    parts.mark("fuselage")
    m.add((-184, -64, 536), "exh_l")
    m.add((184, -64, 536), "exh_r")
    # Straight shoulder wings with the engine nacelles under their roots.
    m.panel([(100, -40, -150), (776, -40, 40), (776, -40, 120), (100, -40, 120)], None)
    m.panel([(-100, -40, -150), (-100, -40, 120), (-776, -40, 120), (-776, -40, 40)], None)
    parts.mark("wings")
    for sx in (1, -1):
        m.panel([(sx * 144, -64, -300), (sx * 224, -64, -300), (sx * 224, -64, 536),
                 (sx * 144, -64, 536)], None)
    parts.mark("engine")
    m.panel([(0, -100, 300), (-4, -328, 676), (-4, -328, 800), (0, -100, 912)], None,
            labels={1: "fin_top"})
    for sx in (1, -1):
        m.panel([(sx * 40, -80, 700), (sx * 300, -80, 820), (sx * 300, -80, 880),
                 (sx * 40, -80, 900)], None)
    parts.mark("tail")
    pad_by_part(m, parts, 77, 69, None)
    by_part(m, parts.names, runs(SU25_BLOCKS, set(range(1, 57))))
    m.finish(77, 69, {0: "nose", 41: "exh_l", 42: "exh_r", 58: "fin_top"}, [],
             [0x0b, 0x5c, 0x5d, 0x5e, 0x68, 0x69, 0x6a, 0x8d, 0x8e])
    return m


JH7_BLOCKS = [("fuselage", 1, 71), ("wings", 72, 75), ("tail", 76, 81), ("engine", 82, 85)]


def jh7():
    m = Model("Jh7")
    parts = Parts(m)
    tip = m.add((0, 28, -704), "nose")
    rings = [m.ring(z, w, t, b, cy) for z, w, t, b, cy in [
        (-600, 24, -20, 20, 24), (-450, 50, -80, 50, 20), (-250, 70, -90, 60, 20),
        (0, 80, -80, 68, 20), (250, 76, -70, 68, 20), (480, 60, -60, 60, 10)]]
    m.cone(tip, rings[0], None)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, None)
    m.cap(rings[-1], None)
    parts.mark("fuselage")
    m.add((-56, 4, 516), "exh_l")
    m.add((56, 4, 516), "exh_r")
    m.panel([(80, 0, -100), (564, 0, 120), (564, 0, 200), (80, 0, 220)], None)
    m.panel([(-80, 0, -100), (-80, 0, 220), (-564, 0, 200), (-564, 0, 120)], None)
    parts.mark("wings")
    m.panel([(0, -60, 200), (0, -188, 452), (0, -188, 510), (0, -60, 520)], None,
            labels={1: "fin_top"})
    parts.mark("tail")
    for sx in (1, -1):
        m.panel([(sx * 60, 0, 380), (sx * 260, 0, 470), (sx * 260, 0, 510), (sx * 60, 0, 520)],
                None)
        parts.mark("tail")
        m.panel([(sx * 80, -20, -300), (sx * 110, -20, -300), (sx * 110, 40, -250),
                 (sx * 80, 40, -250)], None)
        parts.mark("engine")
    pad_by_part(m, parts, 107, 101, None)
    by_part(m, parts.names, runs(JH7_BLOCKS, set(range(1, 86))))
    m.finish(107, 101, {0: "nose", 97: "exh_l", 98: "exh_r", 106: "fin_top"}, [],
             [0x0c, 0x0d, 0x0e, 0x0f, 0x12, 0x13, 0x14, 0x15, 0x16, 0x71, 0x72, 0x73, 0x7d])
    return m


def f15c():
    m = Model("F15c")
    plan = [m.add(p) for p in ((-40, 0, -60), (40, 0, -60), (40, 0, 60), (-40, 0, 60))]
    m.quad(plan, 0, 0)
    top = m.add((0, -40, -60))
    bottom = m.add((0, 0, -60))
    for sx in (1, -1):
        back_top = m.add((sx * 8, -40, 60))
        back_bottom = m.add((sx * 8, 0, 60))
        # Both sides lay the picture alike: nose at its left, top edge up.
        m.quad([top, back_top, back_bottom, bottom], 0, 1)
    m.finish(10, 3, {}, [], [0])
    return m


AN225_BLOCKS = [("fuselage", 1, 70), ("wings", 71, 78), ("tail", 79, 84), ("engine", 85, 129),
                ("detail", 130, 133)]


def an225():
    m = Model("An225")
    parts = Parts(m)
    tip = m.add((0, 11, -227), "nose")
    rings = [m.ring(z, w, t, b, cy) for z, w, t, b, cy in [
        (-200, 20, -15, 25, 8), (-150, 34, -34, 36, 0), (-60, 36, -38, 40, 0),
        (100, 36, -38, 40, 0), (250, 30, -32, 34, 0), (360, 14, -20, 10, -6)]]
    m.cone(tip, rings[0], None)
    for a, b in zip(rings, rings[1:]):
        m.loft(a, b, None)
    m.cap(rings[-1], None)
    parts.mark("fuselage")
    # The high wing and its six engines, the exhausts just behind each pod.
    m.panel([(34, -36, -40), (418, -36, 60), (418, -36, 100), (34, -36, 110)], None)
    m.panel([(-34, -36, -40), (-34, -36, 110), (-418, -36, 100), (-418, -36, 60)], None)
    parts.mark("wings")
    for n, x in enumerate((110, -110, 190, -190, 270, -270)):
        engine_pod(m, x, -30, 0, -70, 30, 14, None)
        m.add((x, -15, 34), f"exh{n}")
    parts.mark("engine")
    # Twin fins at the ends of the tailplane; the flare points at the tail.
    m.panel([(-117, -50, 330), (117, -50, 330), (117, -50, 405), (-117, -50, 405)], None)
    m.panel([(117, -50, 330), (117, -85, 370), (117, -85, 404), (117, -50, 405)], None)
    m.panel([(-117, -50, 330), (-117, -50, 405), (-117, -85, 405), (-117, -85, 370)], None,
            labels={2: "fin_l"})
    parts.mark("tail")
    m.add((117, -9, 401), "flare_r")
    m.add((-117, -9, 400), "flare_l")
    m.add((0, -9, 391), "flare_c")
    for sx in (1, -1):
        m.panel([(sx * 36, 20, -40), (sx * 50, 41, -40), (sx * 50, 41, 120), (sx * 36, 20, 120)],
                None)
    parts.mark("detail")
    pad_by_part(m, parts, 267, 210, None)
    by_part(m, parts.names, runs(AN225_BLOCKS, {t for t in range(1, 134) if t not in (116, 118)}))
    m.finish(267, 210, {35: "nose", 72: "fin_l", 157: "flare_r", 73: "flare_l", 1: "flare_c",
                        259: "exh0", 221: "exh1", 93: "exh2", 40: "exh3", 202: "exh4",
                        172: "exh5"},
             [], [0x0b, 0xae, 0xb2, 0xb3])
    return m


def main():
    models = [c17_landing(), su25(), jh7(), f15c(), an225()]
    with open(OUT, "w") as out:
        out.write("// Generated by tools/models/pass_models.py; edit the generator, not this file.\n")
        out.write('#include "Object/Concreate/aircraft/cub_pass_models.h"\n\n')
        out.write("namespace CubAircraftModels {\nnamespace {\n\n")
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
        out.write("\n}  // namespace CubAircraftModels\n")


if __name__ == "__main__":
    main()
