"""What the four-legged walkers' model generators add to the walker kit:
solids laid face by face with a chosen outward direction, points pinned in
the order they were laid, faces that keep a fixed place in the list with
their own looks, and dressing that gives every texture of a list to the
faces still undressed.
"""
from walker_model_kit import cross, dot, sub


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
