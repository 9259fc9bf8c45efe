"""What the four-legged walkers' model generators add to the walker kit:
solids laid face by face with a chosen outward direction, points pinned in
the order they were laid, faces that keep a fixed place in the list with
their own looks, dressing that gives every texture of a list to the
faces still undressed, and the picture sheet shaped to the faces.
"""
from walker_model_kit import cross, dot, sub, write_sheet

# What a face shows where it is not its part's plain plating: face -> word.
SHOWS = {}


def shows(faces, what):
    """Marks faces as showing `what` (a sensor, a joint, a gun, ...)."""
    for f in faces:
        SHOWS[id(f)] = what
    return faces


def face(part, corners, outward, palette=None, texture=None):
    """Adds a face on laid points, turned so its normal leans to `outward`."""
    pts = part.pts
    a, b, c = (pts[i] for i in corners[:3])
    if dot(cross(sub(b, a), sub(c, a)), outward) < 0:
        corners = [corners[0], corners[2], corners[1], corners[1]] if corners[2] == corners[3] \
            else [corners[0], corners[3], corners[2], corners[1]]
    f = [list(corners), palette, texture]
    part.faces.append(f)
    return f


def radial(part, corners, centre):
    """A side face turned away from the axis point `centre`."""
    m = [sum(part.pts[i][k] for i in set(corners)) / len(set(corners)) for k in range(3)]
    return face(part, corners, sub(m, centre))


def band(part, ring_a, ring_b, centre):
    """Side quads between two rings of equal size."""
    n = len(ring_a)
    return [radial(part, [ring_a[i], ring_a[(i + 1) % n], ring_b[(i + 1) % n], ring_b[i]], centre)
            for i in range(n)]


def lay(part, points, first_index=None):
    """Adds points; with first_index pins them to consecutive table indexes."""
    ids = []
    for k, p in enumerate(points):
        i = part.add(p)
        if first_index is not None:
            part.pins[i] = first_index + k
        ids.append(i)
    return ids


def dress_free(part, textures, palettes):
    """Textures in order, each once, then again, on the undressed faces only."""
    k = 0
    for f in part.faces:
        if f[2] is None:
            f[2] = textures[k % len(textures)]
            f[1] = palettes[k % len(palettes)] if f[1] is None else f[1]
            k += 1
    assert k >= len(textures), (part.name, k, len(textures))


def move(part, f, place):
    """Puts face f at its place in the list."""
    part.faces.remove(f)
    part.faces.insert(place, f)


def find_face(part, point, triangle):
    i = part.pts.index(tuple(point))
    for f in part.faces:
        if i in f[0] and (f[0][2] == f[0][3]) == triangle and f[2] is None:
            return f
    raise AssertionError((part.name, point))


def tell(part, place, point, ids, palette, texture):
    """Takes an undressed quad through `point`, starts it there, pins its
    corners to ids, gives it its looks and its place."""
    f = find_face(part, point, False)
    i = part.pts.index(tuple(point))
    c = f[0]
    k = c.index(i)
    c[:] = c[k:] + c[:k]
    for corner, index in zip(c, ids):
        part.pins[corner] = index
    f[1], f[2] = palette, texture
    move(part, f, place)
    return f


def write_parts_sheet(path, generator, array, images, parts, whats, extra=None, height=512):
    """The sheet's rectangles, each shaped to the first face that shows its
    picture and painted for what that face shows; `extra` gives pictures no
    model face shows yet: image -> (corner points, what)."""
    shown = {}
    for name, part in parts:
        for f in part.faces:
            if f[2] not in shown:
                shown[f[2]] = ([part.pts[i] for i in f[0]], SHOWS.get(id(f), whats[name]))
    shown.update(extra or {})
    return write_sheet(path, generator, array, images, shown, 1024, height)


def mirror_pad(part, box, centre_y):
    """Trim that keeps a part mirror-symmetric in x: shapes laid on the panel
    box (on the +x side) and again mirrored, one point on the centre line
    joined to both sides by a triangle, and one trapezoid across the centre,
    until the part has its table's counts (odd points and quads)."""
    from walker_model_kit import Part
    from walker_pad import pad
    want_pts, want_faces, want_tris = part.want
    tris = want_tris - sum(1 for f, _, _ in part.faces if f[2] == f[3])
    points = want_pts - len(part.refs) - len(part.pts)
    quads = want_faces - len(part.faces) - tris
    assert points % 2 == 1 and quads % 2 == 1 and tris % 2 == 0 and tris >= 2, (points, quads, tris)
    (x0, x1), (y0, y1), z = box
    assert 0 < x0 < x1, box
    half = Part(part.name + " trim", (points - 1) // 2, (quads - 1) // 2 + (tris - 2) // 2,
                (tris - 2) // 2, ((x0, x1), (y0, y1), (z - 1, z + 1)))
    pad(half, box)
    right = [part.add(p) for p in half.pts]
    left = [part.add((-x, y, zz)) for (x, y, zz) in half.pts]
    edges = set()
    for f, _, _ in half.faces:
        ring = f[:3] if f[2] == f[3] else f
        for k in range(len(ring)):
            edges.add((ring[k], ring[(k + 1) % len(ring)]))
        part.faces.append([[right[i] for i in f], None, None])
        m = [f[0], f[2], f[1], f[1]] if f[2] == f[3] else [f[0], f[3], f[2], f[1]]
        part.faces.append([[left[i] for i in m], None, None])
    # Two pairs of trim points joined by no edge, at different heights: one
    # for the triangles to the centre point, one for the trapezoid.
    order = sorted(range(len(half.pts)), key=lambda i: (half.pts[i][0], i))
    picks = []
    for a in order:
        for b in order:
            if a < b and half.pts[a][1] != half.pts[b][1] and (a, b) not in edges \
                    and (b, a) not in edges and not {a, b} & {i for p in picks for i in p}:
                picks.append((a, b))
                break
        if len(picks) == 2:
            break
    (a, b), (c, d) = picks
    centre = part.add((0, centre_y, z))
    part.faces.append([[centre, right[a], right[b], right[b]], None, None])
    part.faces.append([[centre, left[b], left[a], left[a]], None, None])
    part.faces.append([[right[c], right[d], left[d], left[c]], None, None])


def mirror_of(part, f):
    """The face that is f's mirror image in x (f itself when it lies across
    the centre), or None."""
    want = sorted((-part.pts[i][0],) + part.pts[i][1:] for i in set(f[0]))
    for g in part.faces:
        if sorted(part.pts[i] for i in set(g[0])) == want:
            return g
    return None


def dress_mirrored(part, textures, palettes):
    """Each texture once on a mirror pair of undressed faces, in the order
    the pairs come; faces across the centre then take the textures again
    from the first."""
    pairs, centre, seen = [], [], set()
    for f in part.faces:
        if f[2] is not None or id(f) in seen:
            continue
        g = mirror_of(part, f)
        assert g is not None, (part.name, "no mirror face", f[0])
        seen |= {id(f), id(g)}
        (centre if g is f else pairs).append((f, g))
    assert len(pairs) == len(textures), (part.name, len(pairs), len(textures))
    for k, (f, g) in enumerate(pairs + centre):
        f[2] = g[2] = textures[k % len(textures)]
        f[1] = g[1] = palettes[k % len(palettes)] if f[1] is None else f[1]


def dress_paired(part, singles, textures, palettes, centre_x=0.5):
    """Feet: the faces nearest their own mirror plane (x = centre_x) take the
    single textures, the rest go in mirror pairs, nearest first, each pair
    one texture."""
    def mid(f):
        c = set(f[0])
        return [sum(part.pts[i][k] for i in c) / len(c) for k in range(3)]

    def gap(f, g):
        a, b = mid(f), mid(g)
        return (2 * centre_x - a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2

    free = [f for f in part.faces if f[2] is None]
    assert len(free) == len(singles) + 2 * len(textures), (part.name, len(free))
    alone = sorted(free, key=lambda f: (gap(f, f), free.index(f)))[:len(singles)]
    rest = [f for f in free if not any(f is a for a in alone)]
    pairs = []
    while rest:
        f = rest.pop(0)
        g = min(rest, key=lambda g: (gap(f, g), rest.index(g)))
        rest.remove(g)
        pairs.append((f, g))
    k = 0
    for f, tex in zip(alone, singles):
        f[2], f[1] = tex, palettes[k % len(palettes)]
        k += 1
    for (f, g), tex in zip(pairs, textures):
        f[2] = g[2] = tex
        f[1] = g[1] = palettes[k % len(palettes)]
        k += 1
