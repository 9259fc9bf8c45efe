"""Shared tools of the walker model generators: solids described in a few
words (lofted sections, prisms, spikes, plates), the points pinned to their
table indexes, the reference points that belong to no face, the faces'
looks (texture index and palette entry) and the C++ tables the part classes
copy. Every generator of a walker writes its tables through this kit, so the
form stays one; the game's model test checks what comes out.

Integer coordinates throughout; y grows downwards and forward is -z.
"""
import math

TWO_SIDED = 0x10000000


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def section(n, u0, u1, v0, v1, roundness=3.0):
    """A convex n-gon in the rectangle [u0, u1] x [v0, v1]. Four points make
    the rectangle itself; with n a multiple of 4 the points on the axes touch
    the rectangle's sides, so the rectangle is the section's exact extent."""
    if n == 4:
        return [(u1, v0), (u1, v1), (u0, v1), (u0, v0)]
    cu, cv = (u0 + u1) / 2, (v0 + v1) / 2
    hu, hv = (u1 - u0) / 2, (v1 - v0) / 2
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        c, s = math.cos(a), math.sin(a)
        c = math.copysign(abs(c) ** (2 / roundness), c) if abs(c) > 1e-9 else 0.0
        s = math.copysign(abs(s) ** (2 / roundness), s) if abs(s) > 1e-9 else 0.0
        out.append((int(round(cu + hu * c)), int(round(cv + hv * s))))
    return out


class Part:
    """One part's model under construction."""

    def __init__(self, name, points, faces, triangles, extents, refs=None):
        self.name = name
        self.want = (points, faces, triangles)
        self.extents = extents          # ((x0, x1), (y0, y1), (z0, z1))
        self.refs = dict(refs or {})    # table index -> point in no face
        self.pts = []
        self.faces = []                 # [corners, palette or None, texture or None]
        self.pins = {}                  # shape point -> table index
        self.winding = True             # faces keep one turning sense

    def add(self, p):
        self.pts.append(tuple(int(v) for v in p))
        return len(self.pts) - 1

    def pin(self, point, index):
        k = self.pts.index(tuple(point))
        self.pins[k] = index

    # ---- solids ----
    def _solid(self, faces):
        """Adds a closed or open piece's faces, turned outwards as a whole."""
        vol = 0
        for f in faces:
            a, b, c, d = (self.pts[i] for i in f)
            vol += dot(a, cross(b, c))
            if f[2] != f[3]:
                vol += dot(a, cross(c, d))
        if vol < 0:
            faces = [[f[0], f[2], f[1], f[1]] if f[2] == f[3] else [f[0], f[3], f[2], f[1]]
                     for f in faces]
        for f in faces:
            self.faces.append([f, None, None])

    @staticmethod
    def _cap(ring, triangles, forward):
        """Closes a convex ring by a fan of quads and `triangles` triangles."""
        n = len(ring)
        assert (n - 2 - triangles) % 2 == 0 and triangles <= n - 2, (n, triangles)
        r = ring if forward else [ring[0]] + list(reversed(ring[1:]))
        out, k = [], 1
        for _ in range((n - 2 - triangles) // 2):
            out.append([r[0], r[k], r[k + 1], r[k + 2]])
            k += 2
        for _ in range(triangles):
            out.append([r[0], r[k], r[k + 1], r[k + 1]])
            k += 1
        return out

    def loft(self, axis, stations, n, caps=(0, 0), roundness=3.0, apex=None, section_fn=None):
        """Rings of an n-gon section at stations (a, u0, u1, v0, v1) along an
        axis (u, v the two other axes in order), joined by quads. caps gives
        the triangles in the first and last cap (None leaves that end open);
        an apex point closes the last end by a fan of triangles."""
        others = [k for k in range(3) if k != axis]
        rings = []
        for (a, u0, u1, v0, v1) in stations:
            sec = section_fn(u0, u1, v0, v1) if section_fn else section(n, u0, u1, v0, v1, roundness)
            ring = []
            for (u, v) in sec:
                p = [0, 0, 0]
                p[axis], p[others[0]], p[others[1]] = a, u, v
                ring.append(self.add(p))
            rings.append(ring)
        m = len(rings[0])
        faces = []
        for r in range(len(rings) - 1):
            for i in range(m):
                j = (i + 1) % m
                faces.append([rings[r][i], rings[r][j], rings[r + 1][j], rings[r + 1][i]])
        if caps[0] is not None:
            faces += self._cap(rings[0], caps[0], False)
        if apex is not None:
            t = self.add(apex)
            for i in range(m):
                j = (i + 1) % m
                faces.append([rings[-1][i], rings[-1][j], t, t])
        elif caps[1] is not None:
            faces += self._cap(rings[-1], caps[1], True)
        self._solid(faces)
        return rings

    def prism(self, axis, a0, a1, sec, caps=(0, 0)):
        """An explicit convex section extruded between a0 and a1."""
        return self.loft(axis, [(a0, 0, 0, 0, 0), (a1, 0, 0, 0, 0)], len(sec), caps,
                         section_fn=lambda *_: sec)

    def pyramid(self, base, tip):
        """A four-sided pyramid: one base quad, four triangles."""
        b = [self.add(p) for p in base]
        t = self.add(tip)
        faces = [[b[0], b[3], b[2], b[1]]]
        for i in range(4):
            faces.append([b[i], b[(i + 1) % 4], t, t])
        self._solid(faces)

    def tetra(self, a, b, c, d):
        i = [self.add(p) for p in (a, b, c, d)]
        self._solid([[i[0], i[1], i[2], i[2]], [i[0], i[3], i[1], i[1]],
                     [i[1], i[3], i[2], i[2]], [i[2], i[3], i[0], i[0]]])

    def plate(self, corners, order=(0, 1, 2, 3)):
        """An open quad on four new points; order gives the corners' sequence."""
        i = [self.add(p) for p in corners]
        self.faces.append([[i[k] for k in order], None, None])

    def tri_plate(self, a, b, c):
        i = [self.add(p) for p in (a, b, c)]
        self.faces.append([[i[0], i[1], i[2], i[2]], None, None])

    # ---- looks ----
    def dress(self, textures, palettes, start=0, stop=None):
        """Gives faces start..stop the texture indices in order (each once,
        then again from the first) and the palette entries in turn."""
        stop = len(self.faces) if stop is None else stop
        for k, f in enumerate(self.faces[start:stop]):
            if f[2] is None:
                f[2] = textures[k % len(textures)]
            if f[1] is None:
                f[1] = palettes[k % len(palettes)]

    # ---- the table ----
    def table(self):
        total = self.want[0]
        fixed = dict(self.refs)
        taken = set(fixed) | set(self.pins.values())
        free = iter(i for i in range(total) if i not in taken)
        remap = dict(self.pins)
        for k in range(len(self.pts)):
            if k not in remap:
                remap[k] = next(free)
        pts = [None] * total
        for k, i in remap.items():
            pts[i] = self.pts[k]
        for i, p in fixed.items():
            pts[i] = tuple(p)
        assert None not in pts, (self.name, pts.index(None))
        faces = [([remap[c] for c in f], pal, tex) for (f, pal, tex) in self.faces]
        check(self.name, pts, faces, self.want, self.extents, set(self.refs), self.winding)
        return pts, faces


def check(name, pts, faces, want, extents, refs, winding=True):
    """The generator's own check; the game's model test repeats it in C++."""
    def ring_of(f):
        """A triangle names one point in two neighbouring corners."""
        for k in range(4):
            if f[k] == f[(k + 1) % 4]:
                return [f[(k + j) % 4] for j in range(1, 4)]
        return list(f)

    tris = sum(1 for f, _, _ in faces if len(ring_of(f)) == 3)
    assert (len(pts), len(faces), tris) == want, (name, len(pts), len(faces), tris, want)
    for axis in range(3):
        got = (min(p[axis] for p in pts), max(p[axis] for p in pts))
        assert got == tuple(extents[axis]), (name, axis, got, extents[axis])
    used = set()
    edges = set()
    for f, pal, tex in faces:
        assert pal is not None and tex is not None, (name, f)
        used |= set(f)
        ring = ring_of(f)
        a, b, c = (pts[i] for i in ring[:3])
        assert cross(sub(b, a), sub(c, a)) != (0, 0, 0), (name, "degenerate", f)
        assert len(set(ring)) == len(ring), (name, f)
        if len(ring) == 4:
            assert cross(sub(c, a), sub(pts[ring[3]], a)) != (0, 0, 0), (name, "degenerate", f)
        for k in range(len(ring)):
            e = (ring[k], ring[(k + 1) % len(ring)])
            assert not winding or e not in edges, (name, "winding", f)
            edges.add(e)
    assert set(range(len(pts))) - used == refs, (name, sorted(set(range(len(pts))) - used))


def expand(ranges):
    out = []
    for r in ranges:
        if isinstance(r, tuple):
            out += list(range(r[0], r[1] + 1))
        else:
            out.append(r)
    return out


def write_tables(path, generator, header, namespace, parts):
    """parts: [(C++ name, points, faces)] in the order they are written."""
    lines = ["// Generated by %s; edit the generator, not this file." % generator,
             '#include "%s"' % header, "", "namespace %s {" % namespace, "namespace {", ""]
    for name, pts, faces in parts:
        lines.append("constexpr CubPartPoint k%sPoints[] = {" % name)
        for i in range(0, len(pts), 4):
            lines.append("    " + " ".join("{%d, %d, %d}," % p for p in pts[i:i + 4]))
        lines.append("};")
        lines.append("constexpr CubPartFace k%sFaces[] = {" % name)
        for f, pal, tex in faces:
            lines.append("    {{%d, %d, %d, %d}, %d, %d}," % (f[0], f[1], f[2], f[3], pal, tex))
        lines.append("};")
        lines.append("")
    lines += ["}  // namespace", ""]
    for name, _, _ in parts:
        lines.append("const CubPartModel k%s{k%sPoints, k%sFaces};" % (name, name, name))
    lines += ["", "}  // namespace %s" % namespace]
    open(path, "w").write("\n".join(lines) + "\n")


def length(a, b):
    d = sub(a, b)
    return dot(d, d) ** 0.5


def write_sheet(path, generator, array, images, shown, sheet_size=1024, sheet_height=None):
    """One rectangle per image, shaped to the first face that shows it.
    shown: image -> (face corner points, what it shows). A sheet is square
    unless sheet_height is given."""
    sheet_height = sheet_size if sheet_height is None else sheet_height
    shape = {}
    for k, (c, what) in shown.items():
        w = (length(c[0], c[1]) + length(c[3], c[2])) / 2
        h = (length(c[1], c[2]) + length(c[0], c[3])) / 2
        shape[k] = (max(w, 1), max(h, 1), what)

    def pack(scale):
        size = {}
        for k in range(1, images + 1):
            w, h, what = shape.get(k, (16 / scale, 16 / scale, "detail"))
            size[k] = (max(8, min(160, round(w * scale))), max(8, min(160, round(h * scale))), what)
        runs, x, y, shelf = {}, 0, 0, 0
        for k in sorted(size, key=lambda k: (-size[k][1], k)):
            w, h, what = size[k]
            if x + w > sheet_size:
                x, y, shelf = 0, y + shelf, 0
            if y + h > sheet_height:
                return None
            runs[k] = (x, y, w, h, what)
            x += w
            shelf = max(shelf, h)
        return runs

    scale = 0.2
    while pack(scale * 1.05):
        scale *= 1.05
    runs = pack(scale)
    out = ["// Generated by %s; edit the generator, not this file." % generator,
           "// The rectangles of the machine's picture sheets: index k is image k + 1.",
           "#pragma once", "", "#include <array>", "", '#include "Control/Textures/cub_texture_recipes.h"', "",
           "inline constexpr std::array<CubSheetRun, %d> %s = {{" % (images, array)]
    for k in range(1, images + 1):
        x, y, w, h, what = runs[k]
        out.append('    {%d, %d, %d, %d, 1, 0, 0, "%s"},' % (x, y, w, h, what))
    out.append("}};")
    open(path, "w").write("\n".join(out) + "\n")
    return scale
