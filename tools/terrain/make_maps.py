#!/usr/bin/env python3
"""Writes the 17 terrain maps the program carries.

    python3 tools/terrain/make_maps.py            # writes src/Object/cub_terrain_maps_data.cpp
    python3 tools/terrain/make_maps.py --preview /tmp/maps   # also one PNG per map
    python3 tools/terrain/make_maps.py --check    # builds and checks, writes nothing

Everything is derived from fixed seeds with the generator's own random source,
so a run reproduces the committed tables byte for byte. It prints the checksum
of every map; tests/game/terrain_maps_test.cpp holds the same numbers.
"""

import argparse
import base64
import heapq
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tile_roles as TR  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_CPP = os.path.join(ROOT, "src", "Object", "cub_terrain_maps_data.cpp")

NB, EB, SB, WB = 1, 2, 4, 8
STEPS = ((NB, 0, -1), (EB, 1, 0), (SB, 0, 1), (WB, -1, 0))
OPPOSITE = {NB: SB, SB: NB, EB: WB, WB: EB}
SHAPE_OF = {sum(TR.LINK_BITS[ch] for ch in s): s for s in TR.ROAD_SHAPES}
SHAPE_OF[NB] = SHAPE_OF[SB] = "ns"  # a dead end is drawn as a straight
SHAPE_OF[EB] = SHAPE_OF[WB] = "ew"
LINK_FAMILIES = ("road", "gravel_road")  # families drawn with link tiles


class Rng:
    """splitmix64: the same numbers on every Python version."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.s = (self.s + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.s
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def random(self):
        return (self.next64() >> 11) / 9007199254740992.0

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def randint(self, a, b):
        return a + self.next64() % (b - a + 1)

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.next64() % (i + 1)
            items[i], items[j] = items[j], items[i]


# ---------------------------------------------------------------- fields

def normalise(values):
    lo, hi = min(values), max(values)
    span = hi - lo if hi > lo else 1.0
    return [(v - lo) / span for v in values]


def value_noise(w, h, rng, spacing):
    gw, gh = int(w / spacing) + 2, int(h / spacing) + 2
    lattice = [rng.random() for _ in range(gw * gh)]
    out = [0.0] * (w * h)
    for r in range(h):
        y = r / spacing
        j = int(y)
        fy = y - j
        fy = fy * fy * fy * (fy * (fy * 6 - 15) + 10)
        for c in range(w):
            x = c / spacing
            i = int(x)
            fx = x - i
            fx = fx * fx * fx * (fx * (fx * 6 - 15) + 10)
            k = j * gw + i
            top = lattice[k] + (lattice[k + 1] - lattice[k]) * fx
            bottom = lattice[k + gw] + (lattice[k + gw + 1] - lattice[k + gw]) * fx
            out[r * w + c] = top + (bottom - top) * fy
    return out


def fractal(w, h, rng, spacing, octaves=4, gain=0.5):
    total = [0.0] * (w * h)
    amp = 1.0
    for _ in range(octaves):
        layer = value_noise(w, h, rng, max(spacing, 1.5))
        for i, v in enumerate(layer):
            total[i] += amp * v
        amp *= gain
        spacing /= 2.0
    return normalise(total)


def blur(values, w, h, radius=1, passes=1):
    for _ in range(passes):
        tmp = [0.0] * (w * h)
        for r in range(h):
            row = r * w
            for c in range(w):
                lo, hi = max(0, c - radius), min(w - 1, c + radius)
                tmp[row + c] = sum(values[row + lo:row + hi + 1]) / (hi - lo + 1)
        out = [0.0] * (w * h)
        for r in range(h):
            lo, hi = max(0, r - radius), min(h - 1, r + radius)
            for c in range(w):
                out[r * w + c] = sum(tmp[k * w + c] for k in range(lo, hi + 1)) / (hi - lo + 1)
        values = out
    return values


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def chamfer(w, h, sources):
    """Distance from every cell to the nearest source cell, and which one."""
    inf = 1e18
    dist = [inf] * (w * h)
    near = [-1] * (w * h)
    for i in sources:
        dist[i] = 0.0
        near[i] = i
    diag = 1.4142135623730951
    passes = (((-1, 0, 1.0), (0, -1, 1.0), (-1, -1, diag), (1, -1, diag)),
              ((1, 0, 1.0), (0, 1, 1.0), (1, 1, diag), (-1, 1, diag)))
    for forward, offsets in zip((True, False), passes):
        rows = range(h) if forward else range(h - 1, -1, -1)
        for r in rows:
            cols = range(w) if forward else range(w - 1, -1, -1)
            for c in cols:
                i = r * w + c
                best, who = dist[i], near[i]
                for dc, dr, cost in offsets:
                    cc, rr = c + dc, r + dr
                    if 0 <= cc < w and 0 <= rr < h:
                        j = rr * w + cc
                        if dist[j] + cost < best:
                            best, who = dist[j] + cost, near[j]
                dist[i], near[i] = best, who
    return dist, near


# ---------------------------------------------------------------- the map under construction

class Terrain:
    def __init__(self, w, h, seed, sheet):
        self.w, self.h, self.n = w, h, w * h
        self.rng = Rng(seed)
        self.sheet = TR.SHEETS[sheet]
        self.elev = [0.0] * self.n
        self.water = [False] * self.n
        self.links = [0] * self.n
        self.family = [None] * self.n
        self.no_road = [False] * self.n
        self.cat = [None] * self.n     # land-cover class of each cell
        self.role = [None] * self.n    # final role of each cell
        self.parts = {}                # partitions by name
        self.heights = None
        self.slope = None

    def cells(self):
        for r in range(self.h):
            for c in range(self.w):
                yield c, r, r * self.w + c

    def noise(self, spacing, octaves=4, gain=0.5):
        return fractal(self.w, self.h, self.rng, spacing, octaves, gain)

    # -- relief

    def add_blob(self, cx, cy, rx, ry, amp, angle=0.0):
        ca, sa = math.cos(angle), math.sin(angle)
        for c, r, i in self.cells():
            dx, dy = c - cx, r - cy
            u, v = (dx * ca + dy * sa) / rx, (-dx * sa + dy * ca) / ry
            d2 = u * u + v * v
            if d2 < 12:
                self.elev[i] += amp * math.exp(-d2)

    def add_ridge(self, points, width, amp):
        for c, r, i in self.cells():
            d = min(segment_distance(c, r, *points[k], *points[k + 1]) for k in range(len(points) - 1))
            if d < 3.5 * width:
                self.elev[i] += amp * math.exp(-(d / width) ** 2)

    def settle(self, gamma=1.0):
        self.elev = [v ** gamma for v in normalise(self.elev)]

    def lowest_path(self, start, goal, wander=0.0, elev_weight=8.0):
        """4-connected path of least height from start to goal (a river bed)."""
        w, h = self.w, self.h
        jitter = self.noise(7, 3) if wander else [0.0] * self.n
        cost = [1.0 + elev_weight * self.elev[i] + wander * jitter[i] for i in range(self.n)]
        s, g = start[1] * w + start[0], goal[1] * w + goal[0]
        best = {s: 0.0}
        parent = {s: -1}
        heap = [(0.0, s)]
        while heap:
            d, i = heapq.heappop(heap)
            if i == g:
                break
            if d > best[i]:
                continue
            c, r = i % w, i // w
            for _, dc, dr in STEPS:
                cc, rr = c + dc, r + dr
                if 0 <= cc < w and 0 <= rr < h:
                    j = rr * w + cc
                    nd = d + cost[j]
                    if nd < best.get(j, 1e18):
                        best[j] = nd
                        parent[j] = i
                        heapq.heappush(heap, (nd, j))
        path = []
        i = g
        while i != -1:
            path.append(i)
            i = parent[i]
        return path[::-1]

    def add_river(self, start, goal, half_width, level_from, level_to, plain=2.0, bank_slope=0.05,
                  wander=1.0, via=()):
        """Carves a valley with a flat floor around a river and fills the bed."""
        stops = [start, *via, goal]
        path = []
        for a, b in zip(stops, stops[1:]):
            leg = self.lowest_path(a, b, wander)
            path += leg[1:] if path else leg
        dist, near = chamfer(self.w, self.h, path)
        # the surface never stands above the land beside the bed, and only falls downstream
        beside = {}
        for i in range(self.n):
            if dist[i] <= half_width + 2.5:
                beside[near[i]] = min(beside.get(near[i], 1e18), self.elev[i])
        levels = {}
        lowest = 1e18
        for k, p in enumerate(path):
            ramp = level_from + (level_to - level_from) * k / max(1, len(path) - 1)
            lowest = min(lowest, beside[p] - 0.004, ramp)
            levels[p] = lowest
        for i in range(self.n):
            level = levels[near[i]]
            floor = level + bank_slope * max(0.0, dist[i] - plain) + 0.004 * min(dist[i], plain)
            if dist[i] <= half_width:
                self.water[i] = True
                self.elev[i] = level
            elif floor < self.elev[i]:
                self.elev[i] = floor
        return path

    def add_lake(self, cx, cy, radius, level, bank_slope=0.06, wobble=0.35):
        ragged = self.noise(5, 2)
        # the lake fills a hollow: its surface stays below the ground around it
        rim = [self.elev[i] for c, r, i in self.cells() if math.hypot(c - cx, r - cy) <= 1.6 * radius]
        level = min(level, min(rim) - 0.004)
        for c, r, i in self.cells():
            d = math.hypot(c - cx, r - cy) / (radius * (1 - wobble + 2 * wobble * ragged[i]))
            if d <= 1.0:
                self.water[i] = True
                self.elev[i] = level
            else:
                self.elev[i] = min(self.elev[i], level + 0.004 + bank_slope * (d - 1.0) * radius)

    def flatten(self, x0, y0, x1, y1, margin=4, level=None):
        inside = [self.elev[r * self.w + c] for r in range(y0, y1 + 1) for c in range(x0, x1 + 1)]
        level = sum(inside) / len(inside) if level is None else level
        for c, r, i in self.cells():
            dx = max(x0 - c, 0, c - x1)
            dy = max(y0 - r, 0, r - y1)
            d = math.hypot(dx, dy)
            if d < margin:
                k = 1.0 - d / margin
                k = k * k * (3 - 2 * k)
                self.elev[i] += (level - self.elev[i]) * k
        return level

    # -- roads

    def join(self, start, near, family, **kw):
        """A road from start to the existing road cell nearest to `near`."""
        goal = min((i for i in range(self.n) if self.links[i]),
                   key=lambda i: ((i % self.w - near[0]) ** 2 + (i // self.w - near[1]) ** 2, i))
        return self.route(start, (goal % self.w, goal // self.w), family, **kw)

    def route(self, start, goal, family, via=(), **kw):
        """A road through the waypoints; it runs on through each without turning back."""
        stops = [start, *via, goal]
        came = 4
        path = []
        for a, b in zip(stops, stops[1:]):
            leg, came = self.route_leg(a, b, came, **kw)
            path += leg[1:] if path else leg
        self.lay_path(path, family)
        return path

    def route_leg(self, start, goal, came, turn=1.5, climb=30.0, steep=20000.0, low=4.0,
                  bridge=True, share=0.3, hug=4.0, wander=2.0):
        """Least-cost road from start to goal, one straight run per bridge."""
        w, h = self.w, self.h
        elev = self.elev
        if "wander" not in self.parts:
            self.parts["wander"] = self.noise(10, 3)
        bends = self.parts["wander"]
        s, g = start[1] * w + start[0], goal[1] * w + goal[0]
        adjacent = [False] * self.n
        for c, r, i in self.cells():
            if not self.links[i]:
                adjacent[i] = any(0 <= c + dc < w and 0 <= r + dr < h and self.links[(r + dr) * w + c + dc]
                                  for _, dc, dr in STEPS)
        start_state = s * 5 + came
        best = {start_state: 0.0}
        parent = {start_state: None}
        heap = [(0.0, 0.0, start_state)]
        gc, gr = goal
        found = None
        while heap:
            _, d, state = heapq.heappop(heap)
            if d > best[state]:
                continue
            i, came = divmod(state, 5)
            if i == g:
                found = state
                break
            c, r = i % w, i // w
            for k, (_, dc, dr) in enumerate(STEPS):
                if self.water[i] and came != 4 and k != came:
                    continue  # no turning on a bridge
                if came != 4 and k == (came + 2) % 4:
                    continue  # no turning back
                cc, rr = c + dc, r + dr
                if not (0 <= cc < w and 0 <= rr < h):
                    continue
                j = rr * w + cc
                if self.no_road[j] and not self.links[j] and j != g:
                    continue
                if self.water[j] and not bridge:
                    continue
                rise = abs(elev[j] - elev[i])
                step = 1.0 + climb * rise + steep * rise * rise + low * elev[j] + wander * bends[j]
                if came != 4 and k != came:
                    step += turn
                if self.water[j]:
                    step += 3.0
                if self.links[j]:
                    step *= share
                elif adjacent[j]:
                    step += hug
                nd = d + step
                ns = j * 5 + k
                if nd < best.get(ns, 1e18):
                    best[ns] = nd
                    parent[ns] = state
                    heapq.heappush(heap, (nd + 0.3 * (abs(cc - gc) + abs(rr - gr)), nd, ns))
        assert found is not None, "no road from %s to %s" % (start, goal)
        path = []
        state = found
        while state is not None:
            path.append(state // 5)
            state = parent[state]
        path.reverse()
        return path, found % 5

    def lay_path(self, path, family):
        w = self.w
        for a, b in zip(path, path[1:]):
            for bit, dc, dr in STEPS:
                if b == a + dr * w + dc and abs((b % w) - (a % w)) <= 1:
                    self.links[a] |= bit
                    self.links[b] |= OPPOSITE[bit]
        for end in (path[0], path[-1]):
            c, r = end % w, end // w
            # a road that reaches the border leaves the map through it
            self.links[end] |= NB if r == 0 else SB if r == self.h - 1 else WB if c == 0 else \
                EB if c == w - 1 else 0
        for i in path:
            if self.family[i] is None:
                self.family[i] = family

    def straight(self, x0, y0, x1, y1, family):
        """A straight road between two points in one row or column."""
        assert x0 == x1 or y0 == y1
        if x0 == x1:
            step = 1 if y1 >= y0 else -1
            path = [r * self.w + x0 for r in range(y0, y1 + step, step)]
        else:
            step = 1 if x1 >= x0 else -1
            path = [y0 * self.w + c for c in range(x0, x1 + step, step)]
        self.lay_path(path, family)

    def add_town(self, x0, y0, x1, y1, spacing, family, stubs=False, cat="town", flatten=True):
        """A grid of streets; the blocks between them become the town class."""
        if flatten:
            self.flatten(x0, y0, x1, y1)
        xs = list(range(x0, x1 + 1, spacing))
        ys = list(range(y0, y1 + 1, spacing))
        assert xs[-1] == x1 and ys[-1] == y1, "town size must be a multiple of the spacing"
        for k, x in enumerate(xs):
            outer = k in (0, len(xs) - 1) and stubs
            self.straight(x, y0 - outer, x, y1 + outer, family)
        for k, y in enumerate(ys):
            outer = k in (0, len(ys) - 1) and stubs
            self.straight(x0 - outer, y, x1 + outer, y, family)
        for r in range(y0, y1 + 1):
            for c in range(x0, x1 + 1):
                i = r * self.w + c
                self.no_road[i] = True
                if not self.links[i]:
                    self.cat[i] = cat

    # -- finishing

    def make_heights(self, lo, hi):
        """Heights from the relief: lowest ground -lo, highest -hi."""
        w = self.w
        for c, r, i in self.cells():
            if self.water[i]:
                # no water stands above the bank beside it
                for _, dc, dr in STEPS:
                    if 0 <= c + dc < w and 0 <= r + dr < self.h:
                        j = (r + dr) * w + c + dc
                        if not self.water[j] and self.elev[j] < self.elev[i]:
                            self.elev[i] = self.elev[j] - 1e-4
        e = normalise(self.elev)
        self.heights = [-(lo + int(math.floor(v * (hi - lo) + 0.5))) for v in e]
        self.elev = e
        h = self.h
        hs = self.heights
        self.slope = [0] * self.n
        for c, r, i in self.cells():
            s = 0
            for _, dc, dr in STEPS:
                cc, rr = c + dc, r + dr
                if 0 <= cc < w and 0 <= rr < h:
                    s = max(s, abs(hs[i] - hs[rr * w + cc]))
            self.slope[i] = s

    def water_distance(self):
        return chamfer(self.w, self.h, [i for i in range(self.n) if self.water[i]])[0]

    def road_roles(self):
        """Roles of road cells: link tiles and bridges, or the family's one surface role."""
        for i in range(self.n):
            if not self.links[i]:
                continue
            family = self.family[i]
            if family in LINK_FAMILIES:
                shape = SHAPE_OF[self.links[i]]
                if self.water[i]:
                    assert shape in ("ns", "ew"), "a bridge must run straight"
                    self.role[i] = "bridge_" + shape
                else:
                    self.role[i] = family + "_" + shape
            else:
                self.role[i] = family


def rect_parcels(w, h, rng, lo, hi):
    """Field-like rectangles of lo..hi cells a side covering the map."""
    part = [0] * (w * h)
    stack = [(0, 0, w, h)]
    count = 0
    while stack:
        x, y, pw, ph = stack.pop()
        if pw <= hi and ph <= hi and (rng.random() < 0.5 or (pw < 2 * lo and ph < 2 * lo)):
            for r in range(y, y + ph):
                for c in range(x, x + pw):
                    part[r * w + c] = count
            count += 1
            continue
        if pw >= ph and pw >= 2 * lo:
            cut = rng.randint(lo, pw - lo)
            stack += [(x, y, cut, ph), (x + cut, y, pw - cut, ph)]
        elif ph >= 2 * lo:
            cut = rng.randint(lo, ph - lo)
            stack += [(x, y, pw, cut), (x, y + cut, pw, ph - cut)]
        else:
            for r in range(y, y + ph):
                for c in range(x, x + pw):
                    part[r * w + c] = count
            count += 1
    return part


def voronoi_parcels(w, h, rng, spacing, warp=3.0):
    """Patches of natural outline, about spacing cells across."""
    gw, gh = int(w / spacing) + 2, int(h / spacing) + 2
    seeds = [((gx + rng.random()) * spacing, (gy + rng.random()) * spacing)
             for gy in range(gh) for gx in range(gw)]
    wx = value_noise(w, h, rng, spacing * 0.7)
    wy = value_noise(w, h, rng, spacing * 0.7)
    part = [0] * (w * h)
    for r in range(h):
        for c in range(w):
            i = r * w + c
            x, y = c + warp * (wx[i] - 0.5) * 2, r + warp * (wy[i] - 0.5) * 2
            gx, gy = int(x / spacing), int(y / spacing)
            best, who = 1e18, 0
            for yy in range(max(0, gy - 1), min(gh, gy + 2)):
                for xx in range(max(0, gx - 1), min(gw, gx + 2)):
                    sx, sy = seeds[yy * gw + xx]
                    d = (sx - x) ** 2 + (sy - y) ** 2
                    if d < best:
                        best, who = d, yy * gw + xx
            part[i] = who
    return part


def components(t, members):
    """4-connected components of the member cells."""
    part = [-1] * t.n
    count = 0
    for i in range(t.n):
        if not members[i] or part[i] >= 0:
            continue
        stack = [i]
        part[i] = count
        while stack:
            j = stack.pop()
            c, r = j % t.w, j // t.w
            for _, dc, dr in STEPS:
                cc, rr = c + dc, r + dr
                if 0 <= cc < t.w and 0 <= rr < t.h:
                    k = rr * t.w + cc
                    if members[k] and part[k] < 0:
                        part[k] = count
                        stack.append(k)
        count += 1
    return part


class Cover:
    """One land-cover class and the roles that may paint it.

    The first roles of the list are taken first; mode "parcel" gives each
    parcel of a partition one role, mode "band" sorts the cells by a value
    (slope, height, distance) and gives each role one band, in the order of
    band_order when given.
    """

    def __init__(self, cat, roles, lo=1, hi=None, mode="parcel", part=None, value=None,
                 band_order=None, weights=None):
        self.cat, self.roles, self.lo = cat, roles, lo
        self.hi = len(roles) if hi is None else min(hi, len(roles))
        self.mode, self.part, self.value = mode, part, value
        self.band_order, self.weights = band_order, weights


def paint(t, covers, target):
    """Paints the classes so that exactly `target` distinct roles are used."""
    used = {r for r in t.role if r is not None}
    members = {cv.cat: [i for i in range(t.n) if t.role[i] is None and t.cat[i] == cv.cat] for cv in covers}
    unknown = {t.cat[i] for i in range(t.n) if t.role[i] is None} - set(members)
    assert not unknown, "classes without roles: %s" % unknown
    live = [cv for cv in covers if members[cv.cat]]
    for cv in live:
        if cv.mode == "parcel" and cv.part is None:
            inside = [False] * t.n
            for i in members[cv.cat]:
                inside[i] = True
            cv.part = components(t, inside)
    for cv in live:
        assert not (set(cv.roles) & used), "role both fixed and painted in %s" % cv.cat
    budget = target - len(used) - sum(cv.lo for cv in live)
    assert budget >= 0, "too many roles already: %d fixed, %d minimum, target %d" % (
        len(used), sum(cv.lo for cv in live), target)
    take = {cv.cat: cv.lo for cv in live}

    def room(cv):
        if cv.mode == "parcel":
            return len({cv.part[i] for i in members[cv.cat]})
        return len(members[cv.cat])

    grew = True
    while budget and grew:
        grew = False
        for cv in live:
            if budget and take[cv.cat] < min(cv.hi, room(cv)):
                take[cv.cat] += 1
                budget -= 1
                grew = True
    assert budget == 0, "not enough roles to reach %d (short by %d)" % (target, budget)
    for cv in live:
        roles = cv.roles[:take[cv.cat]]
        cells = members[cv.cat]
        if cv.mode == "parcel":
            groups = {}
            for i in cells:
                groups.setdefault(cv.part[i], []).append(i)
            order = sorted(groups, key=lambda p: (-len(groups[p]), p))
            weights = cv.weights or [1.0 / (1 + 0.25 * k) for k in range(len(roles))]
            weights = weights[:len(roles)]
            total = sum(weights)
            # the largest parcels show every role once, the rest draw by weight
            first = list(range(len(roles)))
            t.rng.shuffle(first)
            for n, p in enumerate(order):
                if n < len(roles):
                    k = first[n]
                else:
                    x = t.rng.random() * total
                    k = 0
                    while k < len(roles) - 1 and x >= weights[k]:
                        x -= weights[k]
                        k += 1
                for i in groups[p]:
                    t.role[i] = roles[k]
        else:
            if cv.band_order:
                roles = sorted(roles, key=cv.band_order.index)
            weights = cv.weights[:len(roles)] if cv.weights else [1.0] * len(roles)
            tie = t.noise(4, 2)
            ranked = sorted(cells, key=lambda i: (cv.value[i], tie[i]))
            total = sum(weights)
            start = 0
            for k, role in enumerate(roles):
                end = len(ranked) if k == len(roles) - 1 else \
                    max(start + 1, int(round(len(ranked) * sum(weights[:k + 1]) / total)))
                end = min(end, len(ranked) - (len(roles) - 1 - k))
                for i in ranked[start:end]:
                    t.role[i] = role
                start = end
    missing = [i for i in range(t.n) if t.role[i] is None]
    assert not missing, "unpainted cells, first at %d" % missing[0]
    final = set(t.role)
    assert len(final) == target, (len(final), target)


def quantile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(q * len(ordered))))] if ordered else 0


def classify(t, bank_dist=0.0, bank_slope=2, rock_share=0.05, rock_min=3, high=None,
             forest_share=0.3, forest_elev=1.0, forest_spacing=18, field_share=0.6, field_slope=2,
             field_elev=0.6, farm_spacing=16, terrace=None):
    """Sorts the cells no feature has claimed into the common land-cover classes.

    In order: water, bank (near water and flat), rock (the steepest share),
    high ground, woods (noise that favours high ground), fields (flat and low
    enough, by noise), terraces (moderate slopes, when asked), meadow.
    """
    for i in range(t.n):
        if t.cat[i] is None and t.water[i] and not t.links[i]:
            t.cat[i] = "water"
    rest = [i for i in range(t.n) if t.cat[i] is None and not t.links[i]]
    if bank_dist:
        wd = t.water_distance()
        for i in rest:
            if wd[i] <= bank_dist and t.slope[i] <= bank_slope:
                t.cat[i] = "bank"
        rest = [i for i in rest if t.cat[i] is None]
    if rock_share:
        limit = max(rock_min, quantile([t.slope[i] for i in rest], 1 - rock_share))
        for i in rest:
            if t.slope[i] >= limit:
                t.cat[i] = "rock"
        rest = [i for i in rest if t.cat[i] is None]
    if high is not None:
        for i in rest:
            if t.elev[i] >= high:
                t.cat[i] = "high"
        rest = [i for i in rest if t.cat[i] is None]
    if forest_share:
        woods = t.noise(forest_spacing, 4)
        score = {i: woods[i] + forest_elev * t.elev[i] for i in rest}
        limit = quantile(list(score.values()), 1 - forest_share)
        for i in rest:
            if score[i] >= limit:
                t.cat[i] = "forest"
        rest = [i for i in rest if t.cat[i] is None]
    farm = t.noise(farm_spacing, 3)
    if field_share:
        # whole parcels become fields, so fields keep their straight edges
        if "rect" not in t.parts:
            t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 4, 11)
        groups = {}
        for i in range(t.n):
            groups.setdefault(t.parts["rect"][i], []).append(i)
        good = []
        for p, cells in sorted(groups.items()):
            free = [i for i in cells if t.cat[i] is None and not t.links[i]]
            if len(free) < 0.6 * len(cells):
                continue
            if sum(t.slope[i] for i in free) / len(free) > field_slope:
                continue
            if sum(t.elev[i] for i in free) / len(free) > field_elev:
                continue
            good.append((farm[cells[len(cells) // 2]], p, free))
        good.sort(reverse=True)
        for _, _, free in good[:int(round(field_share * len(good)))]:
            for i in free:
                if t.slope[i] <= field_slope + 1:
                    t.cat[i] = "field"
    if terrace:
        lo_slope, hi_slope, share = terrace
        slopes = [i for i in rest if t.cat[i] is None and lo_slope <= t.slope[i] <= hi_slope]
        if slopes:
            limit = quantile([farm[i] for i in slopes], 1 - share)
            for i in slopes:
                if farm[i] >= limit:
                    t.cat[i] = "terrace"
    for i in rest:
        if t.cat[i] is None:
            t.cat[i] = "meadow"


def land_distance(t):
    return chamfer(t.w, t.h, [i for i in range(t.n) if not t.water[i]])[0]


def mark_rect(t, x0, y0, x1, y1, cat):
    for r in range(y0, y1 + 1):
        for c in range(x0, x1 + 1):
            i = r * t.w + c
            if not t.links[i]:
                t.cat[i] = cat
                t.no_road[i] = True


def mark_blob(t, cx, cy, radius, cat, wobble=0.3, only_free=True):
    ragged = t.noise(4, 2)
    for c, r, i in t.cells():
        d = math.hypot(c - cx, r - cy) / (radius * (1 - wobble + 2 * wobble * ragged[i]))
        if d <= 1.0 and not t.links[i] and not t.water[i] and (t.cat[i] is None or not only_free):
            t.cat[i] = cat


class MapData:
    def __init__(self, number, t=None, tiles=None, heights=None, alt=None):
        self.number = number
        self.w, self.h = MAPS[number]["size"]
        self.terrain = t
        self.tiles = tiles if tiles is not None else [0] * (self.w * self.h)
        self.heights = heights if heights is not None else [0] * (self.w * self.h)
        self.alt = alt


def finish(number, t, alt=None):
    tiles = [t.sheet.index(r) for r in t.role]
    alt_tiles = [t.sheet.index(r) for r in alt] if alt else None
    return MapData(number, t, tiles, t.heights, alt_tiles)


def single(t, covers, target):
    t.road_roles()
    paint(t, covers, target)


# ---------------------------------------------------------------- the maps

def map01():
    # Simulator ground: clean hills under the training grid, a start pad, three targets.
    t = Terrain(70, 70, 101, "sim_ground.bmp")
    t.elev = [0.15 * v for v in t.noise(30, 3)]
    hills = [(17, 17, 7, 8, 1.0), (52, 20, 9, 7, 0.8), (51, 50, 6, 6, 0.65)]
    for cx, cy, rx, ry, a in hills:
        t.add_blob(cx, cy, rx, ry, a)
    t.add_ridge([(6, 40), (22, 52), (26, 66)], 4, 0.45)
    t.flatten(30, 57, 39, 66, margin=5, level=0.0)
    t.make_heights(0, 135)
    for c, r, i in t.cells():
        if 31 <= c <= 38 and 58 <= r <= 65:
            t.role[i] = "sim_zone"
        elif any(abs(c - cx) <= 1 and abs(r - cy) <= 1 for cx, cy, *_ in hills):
            t.role[i] = "sim_target"
        elif c % 10 == 0 or r % 10 == 0:
            t.role[i] = "sim_grid_line"
        else:
            t.role[i] = "sim_floor"
    return finish(1, t)


def map02():
    # Green hills around a long valley; a pond with its marsh; a main road with a side road.
    t = Terrain(120, 150, 202, "map_texture.bmp")
    base = t.noise(34, 4)
    t.elev = [0.55 * v for v in base]
    t.add_ridge([(15, 0), (22, 60), (12, 149)], 16, 0.7)
    t.add_ridge([(105, 0), (98, 80), (110, 149)], 14, 0.6)
    t.add_ridge([(62, 0), (58, 75), (64, 149)], 10, -0.35)
    t.settle(1.2)
    t.add_lake(60, 100, 6, 0.02)
    t.route((62, 0), (58, 149), "road", bridge=False)
    t.route((0, 45), (119, 70), "road", bridge=False)
    t.make_heights(0, 70)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 4, 11)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 12)
    classify(t, bank_dist=2.5, bank_slope=2, rock_share=0.015, rock_min=3, forest_share=0.28,
             forest_elev=0.8, field_share=0.6, field_slope=2, field_elev=0.55)
    single(t, [
        Cover("water", ["water"]),
        Cover("bank", ["marsh", "river_bank"], part=t.parts["vor"]),
        Cover("rock", ["rock", "scree", "rocky_grass"], mode="band", value=t.slope,
              band_order=["rocky_grass", "scree", "rock"]),
        Cover("forest", ["forest_floor"], part=t.parts["vor"]),
        Cover("field", ["field_wheat", "field_ploughed", "field_green", "field_fallow"],
              part=t.parts["rect"]),
        Cover("meadow", ["grass", "grass_dark", "dry_grass", "grass_light", "soil"],
              part=t.parts["vor"]),
    ], 14)
    return finish(2, t)


def map03():
    # Low farmland: a wandering river with bridges, two villages, a patchwork of crops.
    t = Terrain(150, 150, 303, "map_texture.bmp")
    t.elev = [0.6 * v for v in t.noise(40, 4)]
    for cx, cy, rx, ry, a in ((20, 20, 14, 10, 0.5), (125, 30, 12, 16, 0.45), (120, 125, 16, 12, 0.5),
                              (30, 130, 12, 12, 0.35)):
        t.add_blob(cx, cy, rx, ry, a)
    t.settle(1.1)
    t.add_river((45, 0), (105, 149), 1.0, 0.12, 0.02, plain=6, bank_slope=0.03, wander=1.5)
    t.add_lake(118, 62, 4, 0.2)
    for i in range(t.n):
        if t.water[i] and math.hypot(i % t.w - 118, i // t.w - 62) < 8:
            t.cat[i] = "pond"
    t.add_town(18, 60, 36, 78, 6, "road")
    t.add_town(126, 96, 138, 108, 6, "road")
    t.route((0, 69), (149, 72), "road")
    t.route((0, 118), (149, 114), "road")
    t.route((82, 0), (76, 149), "road")
    t.route((132, 0), (132, 149), "road")
    t.make_heights(0, 32)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 4, 10)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 10)
    classify(t, bank_dist=2.0, bank_slope=1, rock_share=0.004, rock_min=2, forest_share=0.18,
             forest_elev=1.2, field_share=0.8, field_slope=1, field_elev=0.8)
    towns = components(t, [c == "town" for c in t.cat])
    single(t, [
        Cover("water", ["water", "water_shallow", "water_deep"], mode="band", value=land_distance(t),
              band_order=["water_shallow", "water", "water_deep"], weights=[2, 1, 0.4]),
        Cover("pond", ["pond"]),
        Cover("bank", ["river_bank", "reeds", "wet_meadow", "marsh", "riverside_gravel", "mud"],
              part=t.parts["vor"]),
        Cover("town", ["town_ground", "farmyard", "garden", "town_paving", "plaza", "parking",
                       "sports_field", "park", "industrial_ground", "construction_site"], part=towns),
        Cover("field", ["orchard", "field_wheat", "field_green", "field_ploughed", "field_fallow",
                        "field_barley", "field_corn", "field_rapeseed", "field_vegetables",
                        "field_potato", "field_stubble", "field_hay", "field_clover", "vineyard"],
              part=t.parts["rect"]),
        Cover("meadow", ["grass", "grass_dark", "pasture", "meadow_flowers", "grass_light",
                         "dry_grass", "clearing"], part=t.parts["vor"]),
        Cover("forest", ["forest_leaf_floor", "forest_floor", "shrubs", "forest_conifer_floor"],
              part=t.parts["vor"]),
        Cover("rock", ["rocky_grass", "rock"], mode="band", value=t.slope),
    ], 44)
    return finish(3, t)


def map04():
    # Flat airfield: one runway with its centre line, a taxiway, an apron.
    t = Terrain(100, 100, 404, "map_texture.bmp")
    t.heights = [0] * t.n
    for c, r, i in t.cells():
        role = "grass_short"
        if 8 <= r <= 91 and 47 <= c <= 51:
            role = "runway_centerline" if c == 49 else "asphalt"
        elif 20 <= r <= 80 and 60 <= c <= 61:
            role = "asphalt"
        elif (20 <= r <= 21 or 78 <= r <= 79 or 49 <= r <= 50) and 52 <= c <= 61:
            role = "asphalt"
        elif 36 <= r <= 64 and 62 <= c <= 80:
            role = "concrete"
        elif 49 <= r <= 50 and c >= 81:
            role = "asphalt"
        t.role[i] = role
    return finish(4, t)


def map05():
    # A deep valley between two ranges at dusk: river, village, fields below, rock and cliffs above.
    t = Terrain(100, 180, 505, "map_texture.bmp")
    t.elev = [0.45 * v for v in t.noise(30, 5)]
    t.add_ridge([(12, 0), (8, 60), (18, 120), (10, 179)], 13, 1.0)
    t.add_ridge([(88, 0), (92, 85), (84, 179)], 12, 1.1)
    for cx, cy, r, a in ((10, 35, 8, 0.5), (90, 60, 9, 0.6), (86, 150, 7, 0.4), (14, 140, 7, 0.45)):
        t.add_blob(cx, cy, r, r, a)
    t.add_ridge([(55, 100), (99, 96)], 6, -0.6)
    t.add_ridge([(0, 42), (45, 48)], 5, -0.45)
    t.settle(1.5)
    t.add_river((52, 0), (50, 179), 1.0, 0.1, 0.02, plain=4, bank_slope=0.035, wander=1.0,
                via=[(45, 30), (54, 52), (44, 82), (53, 118), (45, 150)])
    t.add_town(58, 66, 70, 78, 6, "road")
    t.route((56, 0), (44, 179), "road")
    t.route((99, 97), (66, 78), "gravel_road", bridge=False)
    t.join((0, 44), (56, 30), "gravel_road")
    t.route((70, 66), (99, 20), "gravel_road", bridge=False)
    t.make_heights(0, 254)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 3, 8)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 9)
    classify(t, bank_dist=1.5, bank_slope=3, rock_share=0.16, rock_min=8, high=0.62,
             forest_share=0.35, forest_elev=0.6, field_share=0.8, field_slope=5, field_elev=0.25)
    towns = components(t, [c == "town" for c in t.cat])
    steep = ["rocky_grass", "eroded_slope", "scree_light", "scree", "boulders", "rock_light", "rock",
             "rock_dark", "cliff"]
    single(t, [
        Cover("water", ["stream", "water_shallow"], mode="band", value=land_distance(t),
              band_order=["water_shallow", "stream"]),
        Cover("bank", ["riverside_gravel", "river_bank", "reeds", "wet_meadow", "mud", "marsh"],
              part=t.parts["vor"]),
        Cover("town", ["town_ground", "farmyard", "garden", "town_paving", "plaza", "parking"],
              part=towns),
        Cover("field", ["field_wheat", "field_ploughed", "field_hay", "field_stubble", "field_barley",
                        "field_potato", "orchard", "field_green", "field_fallow", "vineyard"],
              part=t.parts["rect"]),
        Cover("meadow", ["dry_grass", "grass", "pasture", "grass_dark", "meadow_flowers", "clearing"],
              part=t.parts["vor"]),
        Cover("forest", ["forest_conifer_floor", "forest_leaf_floor", "shrubs", "forest_floor"],
              part=t.parts["vor"]),
        Cover("rock", ["cliff", "rock", "scree", "rock_dark", "boulders", "scree_light", "eroded_slope",
                       "rock_light", "rocky_grass"], mode="band", value=t.slope, band_order=steep),
        Cover("high", ["alpine_meadow", "heath", "red_earth", "moss", "badlands"], part=t.parts["vor"]),
    ], 39)
    return finish(5, t)


def map06():
    # Night mountains: a winding gravel road over a pass, small fields in the two valleys.
    # The second tile table, for older recordings, had more of the valley ploughed.
    t = Terrain(120, 120, 606, "map_texture.bmp")
    t.elev = [0.55 * v for v in t.noise(24, 5)]
    t.add_ridge([(0, 62), (35, 52), (55, 60)], 10, 1.0)
    t.add_ridge([(66, 60), (85, 68), (119, 56)], 10, 1.05)
    t.add_ridge([(0, 12), (45, 22), (80, 6)], 9, 0.55)
    t.add_ridge([(40, 119), (70, 100), (119, 112)], 9, 0.6)
    for cx, cy, r, a in ((30, 52, 7, 0.55), (96, 64, 7, 0.7), (108, 20, 8, 0.5), (12, 96, 8, 0.5)):
        t.add_blob(cx, cy, r, r, a)
    t.add_ridge([(15, 0), (25, 35), (45, 45), (60, 60), (75, 80), (90, 119)], 8, -0.35)
    t.settle(1.15)
    t.route((18, 0), (90, 119), "gravel_road", via=[(60, 60)])
    t.make_heights(5, 255)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 3, 8)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 9)
    classify(t, rock_share=0.14, rock_min=8, high=0.66, forest_share=0.45, forest_elev=0.5,
             field_share=0.6, field_slope=6, field_elev=0.22)
    single(t, [
        Cover("rock", ["cliff", "rock", "scree"], mode="band", value=t.slope,
              band_order=["scree", "rock", "cliff"]),
        Cover("high", ["alpine_meadow", "heath"], part=t.parts["vor"]),
        Cover("forest", ["forest_conifer_floor", "forest_floor"], part=t.parts["vor"]),
        Cover("field", ["field_ploughed", "field_hay"], part=t.parts["rect"]),
        Cover("meadow", ["grass", "dry_grass", "grass_dark"], part=t.parts["vor"]),
    ], 14)
    # the older table: meadow parcels next to the fields were ploughed too
    alt = list(t.role)
    field_parts = {t.parts["rect"][i] for i in range(t.n) if t.cat[i] == "field"}
    near = chamfer(t.w, t.h, [i for i in range(t.n) if t.cat[i] == "field"])[0]
    groups = {}
    for i in range(t.n):
        if t.cat[i] == "meadow" and t.slope[i] <= 6 and t.parts["rect"][i] not in field_parts:
            groups.setdefault(t.parts["rect"][i], []).append(i)
    order = sorted(groups, key=lambda p: (min(near[i] for i in groups[p]), p))
    left = 714
    for p in order:
        for i in sorted(groups[p]):
            if left == 0:
                break
            alt[i] = "field_ploughed"
            left -= 1
    assert left == 0
    return finish(6, t, alt)


def map07():
    # Snowfields: rolling white hills crossed by driven tracks along the valleys.
    t = Terrain(120, 180, 707, "snow_ground")
    t.elev = blur(t.noise(38, 3), t.w, t.h, 2, 2)
    t.add_ridge([(30, 0), (20, 90), (40, 179)], 14, 0.5)
    t.add_ridge([(100, 20), (85, 170)], 12, 0.45)
    t.settle(1.3)
    t.route((62, 0), (58, 179), "snow_track", bridge=False)
    t.route((0, 120), (119, 60), "snow_track", bridge=False)
    t.join((0, 30), (60, 40), "snow_track", bridge=False)
    t.make_heights(0, 79)
    for i in range(t.n):
        t.cat[i] = None if t.links[i] else "snow"
    single(t, [Cover("snow", ["snow"])], 2)
    return finish(7, t)


def map08():
    # Steppe: one ground tile everywhere, long low swells.
    t = Terrain(180, 180, 808, "yakima_ground.bmp")
    t.elev = t.noise(60, 4, 0.45)
    t.add_ridge([(0, 130), (90, 100), (179, 120)], 25, 0.4)
    t.make_heights(3, 24)
    t.role = ["steppe"] * t.n
    return finish(8, t)


def map09():
    # Night hills: a river in a wooded valley, a hamlet, fields on the floor.
    t = Terrain(120, 150, 909, "m08_ground_tex.bmp")
    t.elev = [0.55 * v for v in t.noise(30, 5)]
    t.add_ridge([(0, 20), (60, 35), (119, 15)], 14, 0.7)
    t.add_ridge([(10, 149), (70, 115), (119, 140)], 15, 0.8)
    t.add_blob(100, 75, 12, 10, 0.5)
    t.settle(1.3)
    t.add_river((0, 70), (119, 95), 1.0, 0.1, 0.02, plain=4, bank_slope=0.04, wander=1.0)
    t.add_town(40, 52, 52, 64, 6, "road_surface")
    t.route((46, 0), (46, 52), "road_surface", bridge=False)
    t.route((52, 58), (119, 55), "road_surface", bridge=False)
    t.route((0, 60), (40, 58), "road_surface", bridge=False)
    t.make_heights(0, 153)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 3, 9)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 10)
    classify(t, bank_dist=1.5, bank_slope=4, rock_share=0.08, rock_min=6, forest_share=0.38,
             forest_elev=0.7, field_share=0.7, field_slope=3, field_elev=0.35)
    single(t, [
        Cover("water", ["water"]), Cover("bank", ["river_bank"]), Cover("town", ["town_ground"]),
        Cover("rock", ["rock", "scree"], mode="band", value=t.slope, band_order=["scree", "rock"]),
        Cover("forest", ["forest_floor"]), Cover("field", ["field"]),
        Cover("meadow", ["grass", "grass_dark", "dry_grass", "soil"], part=t.parts["vor"],
              weights=[3, 2, 1, 0.5]),
    ], 12)
    return finish(9, t)


def map10():
    # Rain over a river town: street grid and bridges, farms and woods on the hills,
    # a base to the east and shelled ground to the south-west.
    t = Terrain(120, 170, 1010, "m09_ground_tex.bmp")
    t.elev = [0.5 * v for v in t.noise(32, 5)]
    t.add_ridge([(0, 10), (60, 25), (119, 8)], 16, 0.8)
    t.add_ridge([(0, 160), (50, 140), (119, 165)], 16, 0.9)
    t.add_blob(15, 60, 10, 14, 0.5)
    t.settle(1.25)
    t.add_river((0, 96), (119, 84), 1.0, 0.1, 0.03, plain=5, bank_slope=0.035, wander=1.0)
    t.add_lake(100, 120, 4, 0.16)
    for i in range(t.n):
        if t.water[i] and math.hypot(i % t.w - 100, i // t.w - 120) < 8:
            t.cat[i] = "pond"
    t.add_town(34, 58, 70, 82, 6, "road")
    mark_rect(t, 84, 110, 96, 132, "base")
    t.route((52, 0), (52, 58), "road")
    t.route((58, 82), (60, 169), "road")
    t.route((0, 40), (119, 46), "road")
    t.route((70, 70), (119, 72), "road")
    t.route((0, 72), (34, 64), "road")
    t.route((28, 130), (84, 120), "dirt_track", bridge=False, share=1.0)
    t.make_heights(2, 134)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 3, 9)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 9)
    mark_blob(t, 24, 132, 11, "battle")
    mark_blob(t, 100, 22, 6, "pit")
    classify(t, bank_dist=1.5, bank_slope=3, rock_share=0.05, rock_min=6, forest_share=0.3,
             forest_elev=0.8, field_share=0.75, field_slope=3, field_elev=0.45)
    blocks = components(t, [c == "town" for c in t.cat])
    single(t, [
        Cover("water", ["water", "water_shallow"], mode="band", value=land_distance(t),
              band_order=["water_shallow", "water"]),
        Cover("pond", ["pond"]),
        Cover("bank", ["river_bank", "river_embankment", "marsh", "wet_meadow", "puddles"],
              part=t.parts["vor"]),
        Cover("town", ["town_ground", "town_paving", "industrial_ground", "plaza", "parking", "park",
                       "warehouse_yard", "concrete", "asphalt", "rail_yard", "construction_site",
                       "sports_field", "cemetery"], part=blocks),
        Cover("base", ["base_ground", "concrete_slabs", "helipad"],
              part=rect_parcels(t.w, t.h, t.rng, 3, 6)),
        Cover("battle", ["shell_craters", "churned_ground"], part=t.parts["vor"]),
        Cover("pit", ["quarry", "spoil_heap"], mode="band", value=t.elev),
        Cover("field", ["field_green", "field_wheat", "field_ploughed", "pasture", "field_fallow",
                        "field_stubble", "orchard", "field_flooded", "garden", "farmyard", "vineyard",
                        "hedge_row"], part=t.parts["rect"]),
        Cover("meadow", ["grass_wet", "grass_dark", "meadow", "grass_light", "heath", "clearing",
                         "dry_grass", "mud", "soil_wet", "gravel"], part=t.parts["vor"]),
        Cover("forest", ["forest_floor", "forest_conifer_floor", "shrubs"], part=t.parts["vor"]),
        Cover("rock", ["rock", "scree", "rock_dark"], mode="band", value=t.slope,
              band_order=["scree", "rock", "rock_dark"]),
    ], 54)
    return finish(10, t)


def map11():
    # Flat desert at sunset: a walled grid town, two highways, a dry wadi, irrigated plots.
    t = Terrain(150, 180, 1111, "m10_ground_tex.bmp")
    t.heights = [0] * t.n
    t.slope = [0] * t.n
    t.add_town(51, 66, 99, 114, 8, "road", stubs=True, flatten=False)
    t.straight(75, 0, 75, 179, "road")
    t.straight(0, 90, 149, 90, "road")
    # the wadi: a winding bed across the south, made from noise
    t.elev = t.noise(20, 3)
    for r in range(60, 121):
        for c in range(45, 106):
            t.elev[r * t.w + c] += 5.0
    bed = t.lowest_path((0, 135), (149, 150), wander=2.0)
    near = chamfer(t.w, t.h, bed)[0]
    for i in range(t.n):
        if near[i] <= 1.0 and not t.links[i]:
            t.cat[i] = "wadi"
    ring = [(c, r) for c, r, i in t.cells()
            if t.cat[i] is None and not t.links[i] and 36 <= c <= 114 and 52 <= r <= 128]
    plots = rect_parcels(t.w, t.h, t.rng, 4, 8)
    watered = {}
    for c, r in ring:
        i = r * t.w + c
        if plots[i] not in watered:
            # plots thin out away from the town wall
            away = max(abs(c - 75) / 39.0, abs(r - 90) / 38.0)
            watered[plots[i]] = t.rng.random() > 0.25 + 0.6 * away
        if watered[plots[i]]:
            t.cat[i] = "field"
    rocks = t.noise(14, 3)
    for i in range(t.n):
        if t.cat[i] is None and not t.links[i]:
            t.cat[i] = "outcrop" if rocks[i] > 0.8 else "desert"
    blocks = components(t, [c == "town" for c in t.cat])
    single(t, [
        Cover("town", ["town_ground", "concrete"], part=blocks),
        Cover("wadi", ["dry_riverbed"]),
        Cover("field", ["field_irrigated"]),
        Cover("outcrop", ["rock_outcrop"]),
        Cover("desert", ["sand", "hardpan", "sand_dark", "gravel", "scrub", "dry_grass"],
              part=voronoi_parcels(t.w, t.h, t.rng, 14, warp=5.0)),
    ], 18)
    t.heights = [0] * t.n
    return finish(11, t)


def map12():
    # Japanese river plain: paddies, a town with shrine and school, cedar hills, terraces.
    t = Terrain(200, 200, 1212, "m11_ground_tex.bmp")
    t.elev = [0.5 * v for v in t.noise(40, 5)]
    t.add_ridge([(0, 15), (80, 30), (199, 10)], 22, 1.0)
    t.add_ridge([(185, 0), (170, 100), (199, 199)], 20, 0.9)
    t.add_blob(40, 170, 16, 14, 0.6)
    t.add_blob(110, 160, 10, 9, 0.35)
    t.settle(1.35)
    t.add_river((0, 60), (199, 150), 1.5, 0.12, 0.02, plain=7, bank_slope=0.03, wander=1.2)
    t.add_town(70, 110, 106, 134, 6, "road")
    t.route((88, 0), (88, 110), "road")
    t.route((0, 128), (70, 122), "road")
    t.route((106, 116), (199, 120), "road")
    t.route((94, 134), (120, 199), "road")
    t.route((10, 199), (40, 128), "road")
    t.make_heights(0, 147)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 3, 8)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 10)
    classify(t, bank_dist=2.0, bank_slope=2, rock_share=0.05, rock_min=6, forest_share=0.3,
             forest_elev=1.0, field_share=0.85, field_slope=2, field_elev=0.5, terrace=(3, 6, 0.35))
    # paddies in the lowest flat fields, dry crops higher up
    for i in range(t.n):
        if t.cat[i] == "field" and t.elev[i] < 0.16:
            t.cat[i] = "paddy"
    blocks = components(t, [c == "town" for c in t.cat])
    single(t, [
        Cover("water", ["water", "water_shallow"], mode="band", value=land_distance(t),
              band_order=["water_shallow", "water"]),
        Cover("bank", ["riverbed_stones", "river_bank", "levee_grass", "river_embankment", "sand", "mud"],
              part=t.parts["vor"]),
        Cover("town", ["residential_ground", "town_ground", "town_paving", "shrine_gravel", "parking",
                       "industrial_ground", "park", "cemetery", "construction_site", "concrete"],
              part=blocks),
        Cover("paddy", ["rice_paddy_green", "rice_paddy_flooded", "rice_paddy_golden",
                        "rice_paddy_harvested"], part=t.parts["rect"]),
        Cover("field", ["field_vegetables", "field_ploughed", "tea_plantation", "orchard", "field_green",
                        "field_fallow", "pasture", "garden", "meadow", "field_soba", "greenhouse_yard",
                        "farmyard"], part=t.parts["rect"]),
        Cover("terrace", ["terraced_field"]),
        Cover("forest", ["cedar_plantation", "forest_cedar_floor", "forest_leaf_floor", "bamboo_grove",
                         "clearcut", "shrubs"], part=t.parts["vor"]),
        Cover("rock", ["rock", "scree", "rock_dark", "gravel"], mode="band", value=t.slope,
              band_order=["gravel", "scree", "rock", "rock_dark"]),
        Cover("meadow", ["grass", "grass_dark", "grass_light", "dry_grass", "soil"], part=t.parts["vor"]),
    ], 57)
    return finish(12, t)


def map13():
    # Hill country: cedar plantations and clear-cuts reached by dirt tracks, a stream below.
    t = Terrain(140, 140, 1313, "m11_ground_tex.bmp")
    t.elev = [0.7 * v for v in t.noise(30, 5)]
    t.add_ridge([(0, 30), (70, 45), (139, 25)], 14, 0.8)
    t.add_blob(40, 105, 14, 12, 0.7)
    t.add_blob(110, 100, 12, 14, 0.6)
    t.settle(1.3)
    t.add_river((70, 139), (139, 70), 0.6, 0.05, 0.01, plain=3, bank_slope=0.04, wander=1.0)
    t.route((0, 75), (139, 60), "road")
    t.route((40, 0), (45, 139), "dirt_track", bridge=False, share=0.6)
    t.join((0, 120), (100, 66), "dirt_track", bridge=False, share=0.6)
    t.join((139, 20), (80, 62), "dirt_track", bridge=False, share=0.6)
    t.make_heights(0, 135)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 3, 7)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 10)
    classify(t, bank_dist=1.0, bank_slope=3, rock_share=0.08, rock_min=7, forest_share=0.5,
             forest_elev=0.8, field_share=0.6, field_slope=3, field_elev=0.3, terrace=(3, 7, 0.3))
    single(t, [
        Cover("water", ["water"]),
        Cover("bank", ["river_bank", "riverbed_stones"], part=t.parts["vor"]),
        Cover("forest", ["cedar_plantation", "forest_cedar_floor", "clearcut", "forest_leaf_floor",
                         "bamboo_grove"], part=t.parts["vor"]),
        Cover("rock", ["cliff", "rock", "landslide_scar", "eroded_slope", "boulders", "scree"],
              mode="band", value=t.slope,
              band_order=["eroded_slope", "scree", "landslide_scar", "boulders", "rock", "cliff"]),
        Cover("terrace", ["terraced_field"]),
        Cover("field", ["rice_paddy_green", "rice_paddy_harvested", "field_vegetables"],
              part=t.parts["rect"]),
        Cover("meadow", ["grass", "heath", "grass_dark", "dry_grass", "moss"], part=t.parts["vor"]),
    ], 21)
    return finish(13, t)


def map14():
    # Cold high ground: snow on the tops, rock and scree below, a lake and a base in the valley.
    t = Terrain(140, 140, 1414, "m13_ground_tex.bmp")
    t.elev = [0.5 * v for v in t.noise(30, 5)]
    t.add_ridge([(0, 20), (50, 35), (90, 15), (139, 30)], 14, 1.0)
    t.add_ridge([(20, 139), (60, 110), (139, 125)], 14, 0.9)
    t.add_blob(120, 75, 10, 12, 0.8)
    t.settle(1.4)
    t.add_lake(55, 72, 6, 0.05)
    t.add_river((0, 70), (49, 72), 0.6, 0.12, 0.05, plain=2, bank_slope=0.04, wander=0.5)
    mark_rect(t, 80, 66, 88, 74, "base")
    t.flatten(80, 66, 88, 74, margin=4)
    t.route((70, 0), (84, 66), "road_surface", bridge=False)
    t.route((88, 70), (139, 95), "road_surface", bridge=False)
    t.route((84, 74), (75, 139), "road_surface", bridge=False)
    t.make_heights(0, 202)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 3, 8)
    t.parts["vor"] = voronoi_parcels(t.w, t.h, t.rng, 10)
    classify(t, bank_dist=1.5, bank_slope=4, rock_share=0.12, rock_min=9, high=0.68,
             forest_share=0.3, forest_elev=0.5, field_share=0.5, field_slope=4, field_elev=0.25)
    for i in range(t.n):
        if t.cat[i] == "rock" and t.elev[i] >= 0.6:
            t.cat[i] = "high_rock"
    single(t, [
        Cover("water", ["water"]), Cover("bank", ["river_bank"]), Cover("base", ["concrete"]),
        Cover("high", ["snow"]), Cover("high_rock", ["snow_rock"]),
        Cover("rock", ["rock", "scree", "rock_dark"], mode="band", value=t.slope,
              band_order=["scree", "rock", "rock_dark"]),
        Cover("forest", ["forest_floor"]), Cover("field", ["field"], part=t.parts["rect"]),
        Cover("meadow", ["grass", "dry_grass", "soil"], part=t.parts["vor"], weights=[3, 2, 1]),
    ], 14)
    return finish(14, t)


def map15():
    # Simulator ground: smooth hills under a plain grid of ten-cell squares.
    t = Terrain(100, 100, 1515, "sim_ground.bmp")
    t.elev = [0.2 * v for v in t.noise(40, 3)]
    for cx, cy, rx, ry, a in ((25, 28, 10, 8, 1.0), (72, 30, 8, 12, 0.75), (30, 75, 12, 9, 0.6),
                              (78, 76, 9, 9, 0.85)):
        t.add_blob(cx, cy, rx, ry, a)
    t.flatten(44, 44, 56, 56, margin=6, level=0.0)
    t.make_heights(0, 102)
    for c, r, i in t.cells():
        t.role[i] = "sim_grid_line" if c % 10 == 0 or r % 10 == 0 else "sim_floor"
    return finish(15, t)


def map16():
    # A hamlet at the foot of a wooded hill: a crossroads, houses, the school, paddies.
    t = Terrain(30, 30, 1616, "m11_ground_tex.bmp")
    t.elev = [0.3 * v for v in t.noise(12, 3)]
    t.add_blob(26, 4, 9, 8, 1.0)
    t.flatten(8, 14, 20, 24, margin=3)
    t.settle(1.2)
    t.straight(12, 0, 12, 29, "road")
    t.straight(0, 18, 29, 18, "road")
    mark_rect(t, 14, 20, 19, 25, "school")
    for x0, y0, x1, y1 in ((7, 13, 11, 17), (13, 13, 17, 17), (7, 19, 11, 23)):
        mark_rect(t, x0, y0, x1, y1, "town")
    t.make_heights(0, 36)
    t.parts["rect"] = rect_parcels(t.w, t.h, t.rng, 3, 5)
    classify(t, rock_share=0, forest_share=0.25, forest_elev=1.5, forest_spacing=8,
             field_share=0.8, field_slope=2, field_elev=0.4)
    single(t, [
        Cover("school", ["schoolyard"]),
        Cover("town", ["residential_ground", "garden", "town_paving"], part=t.parts["rect"]),
        Cover("field", ["rice_paddy_green", "rice_paddy_flooded", "field_vegetables"],
              part=t.parts["rect"]),
        Cover("forest", ["forest_cedar_floor", "forest_leaf_floor", "bamboo_grove"],
              part=voronoi_parcels(t.w, t.h, t.rng, 6)),
        Cover("meadow", ["grass", "grass_dark", "dry_grass"], part=t.parts["rect"]),
    ], 14)
    return finish(16, t)


# ---------------------------------------------------------------- what every map must hold

# size, distinct tile values (count, lowest or None, highest), heights (highest, lowest),
# and which tables are stored as all zeros.
MAPS = {
    1: dict(size=(70, 70), tiles=(4, 0, 3), heights=(0, -135)),
    2: dict(size=(120, 150), tiles=(14, None, 35), heights=(0, -70)),
    3: dict(size=(150, 150), tiles=(44, None, 83), heights=(0, -32)),
    4: dict(size=(100, 100), tiles=(4, 3, 8), heights=(0, 0), zero_heights=True),
    5: dict(size=(100, 180), tiles=(39, None, 95), heights=(0, -254)),
    6: dict(size=(120, 120), tiles=(14, None, 95), heights=(-5, -255), alt_diff=714),
    7: dict(size=(120, 180), tiles=(2, 0, 1), heights=(0, -79)),
    8: dict(size=(180, 180), tiles=(1, 0, 0), heights=(-3, -24), zero_tiles=True),
    9: dict(size=(120, 150), tiles=(12, 0, 11), heights=(0, -153)),
    10: dict(size=(120, 170), tiles=(54, None, 69), heights=(-2, -134)),
    11: dict(size=(150, 180), tiles=(18, 0, 17), heights=(0, 0), zero_heights=True),
    12: dict(size=(200, 200), tiles=(57, None, 62), heights=(0, -147)),
    13: dict(size=(140, 140), tiles=(21, None, 70), heights=(0, -135)),
    14: dict(size=(140, 140), tiles=(14, 0, 13), heights=(0, -202)),
    15: dict(size=(100, 100), tiles=(2, 0, 1), heights=(0, -102)),
    16: dict(size=(30, 30), tiles=(14, None, 63), heights=(0, -36)),
    17: dict(size=(30, 30), tiles=(1, 0, 0), heights=(0, 0), zero_tiles=True, zero_heights=True),
}


def check(m):
    want = MAPS[m.number]
    w, h = want["size"]
    assert (m.w, m.h) == (w, h) and len(m.tiles) == w * h and len(m.heights) == w * h, m.number
    count, lo, hi = want["tiles"]
    sheet = TR.SHEETS[TR.MAP_SHEET[m.number]]
    for table in [m.tiles] + ([m.alt] if m.alt else []):
        values = set(table)
        assert len(values) == count, "map %d: %d tile values, want %d" % (m.number, len(values), count)
        assert max(values) == hi, "map %d: highest tile %d, want %d" % (m.number, max(values), hi)
        assert lo is None or min(values) == lo, "map %d: lowest tile %d" % (m.number, min(values))
        assert max(values) < sheet.handles
    top, bottom = want["heights"]
    assert max(m.heights) == top and min(m.heights) == bottom, \
        "map %d: heights %d..%d, want %d..%d" % (m.number, max(m.heights), min(m.heights), top, bottom)
    assert all(-32768 <= v <= 32767 for v in m.heights)
    assert not want.get("zero_tiles") or not any(m.tiles)
    assert not want.get("zero_heights") or not any(m.heights)
    if "alt_diff" in want:
        assert m.alt is not None
        diff = sum(1 for a, b in zip(m.tiles, m.alt) if a != b)
        assert diff == want["alt_diff"], "map %d: tables differ in %d cells" % (m.number, diff)
    else:
        assert m.alt is None


def checksum(m):
    """FNV-1a over the tiles, the second tiles and the heights as 32-bit little-endian."""
    data = bytes(m.tiles) + (bytes(m.alt) if m.alt else b"") + struct.pack("<%di" % len(m.heights), *m.heights)
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return value


# ---------------------------------------------------------------- the C++ tables

def pack_bits(data):
    """Runs of 2..129 equal bytes as (128 + n - 2, byte); others as (n - 1, n bytes), n <= 128."""
    out = bytearray()
    i, n = 0, len(data)
    literal = bytearray()

    def flush():
        while literal:
            chunk = literal[:128]
            out.append(len(chunk) - 1)
            out.extend(chunk)
            del literal[:128]

    while i < n:
        run = 1
        while i + run < n and run < 129 and data[i + run] == data[i]:
            run += 1
        if run >= 2:
            flush()
            out.append(128 + run - 2)
            out.append(data[i])
            i += run
        else:
            literal.append(data[i])
            i += 1
    flush()
    return bytes(out)


def pack_heights(heights, w):
    """Each height minus its left neighbour (the one above at a row start), zigzag, LEB128, pack_bits."""
    out = bytearray()
    for i, v in enumerate(heights):
        ref = heights[i - 1] if i % w else (heights[i - w] if i else 0)
        d = v - ref
        z = (d << 1) ^ (d >> 31) if d < 0 else d << 1
        z &= 0xFFFFFFFF
        while True:
            byte = z & 0x7F
            z >>= 7
            if z:
                out.append(byte | 0x80)
            else:
                out.append(byte)
                break
    return pack_bits(bytes(out))


def literal(data, indent="    "):
    text = base64.b64encode(data).decode("ascii")
    width = 100
    lines = [text[k:k + width] for k in range(0, len(text), width)] or [""]
    return "\n".join('%s"%s"' % (indent, line) for line in lines)


def write_cpp(maps, path):
    parts = [
        "// Generated by tools/terrain/make_maps.py; edit the generator, not this file.\n",
        "// The 17 terrain maps, packed: tiles as byte runs, heights as zigzag deltas\n",
        "// along each row, both in base64. A null table is all zeros.\n",
        '#include "Object/cub_terrain_maps.h"\n\n',
        "namespace cub_terrain_detail {\n\n",
    ]
    names = []
    for m in maps:
        want = MAPS[m.number]
        entry = {}
        for key, present, blob in (
                ("tiles", not want.get("zero_tiles"), lambda: pack_bits(bytes(m.tiles))),
                ("alt", m.alt is not None, lambda: pack_bits(bytes(m.alt))),
                ("heights", not want.get("zero_heights"), lambda: pack_heights(m.heights, m.w))):
            if present:
                name = "kMap%02d%s" % (m.number, key.capitalize())
                parts.append("static const char %s[] =\n%s;\n" % (name, literal(blob())))
                entry[key] = name
        names.append((m, entry))
    parts.append("\nconst PackedTerrainMap kPackedTerrainMaps[kTerrainMapCount] = {\n")
    for m, entry in names:
        parts.append("    {%d, %d, %s, %s, %s},\n" % (
            m.w, m.h, entry.get("tiles", "nullptr"), entry.get("alt", "nullptr"),
            entry.get("heights", "nullptr")))
    parts.append("};\n\n}  // namespace cub_terrain_detail\n")
    with open(path, "w", newline="\n") as f:
        f.write("".join(parts))


# ---------------------------------------------------------------- previews

def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(pixels[y * width * 3:(y + 1) * width * 3])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def preview(m, path, table=None):
    """Tiles coloured by role and shaded by the relief, beside the height map."""
    sheet = TR.SHEETS[TR.MAP_SHEET[m.number]]
    tiles = table or m.tiles
    w, h = m.w, m.h
    k = max(2, min(12, 720 // max(w, h)))
    up = [-v for v in m.heights]
    span = max(1, max(up) - min(up))
    lo_up = min(up)
    pw, ph = 2 * w * k + k, h * k
    px = bytearray(pw * ph * 3)

    def put(x, y, col):
        o = (y * pw + x) * 3
        px[o:o + 3] = bytes(max(0, min(255, int(v))) for v in col)

    step = max(1, span // 12)
    for r in range(h):
        for c in range(w):
            i = r * w + c
            role = sheet.tiles[tiles[i]]
            left = up[i - 1] if c else up[i]
            right = up[i + 1] if c < w - 1 else up[i]
            top = up[i - w] if r else up[i]
            bottom = up[i + w] if r < h - 1 else up[i]
            shade = 1.0 + 0.06 * ((left - right) + (top - bottom)) * 60.0 / span
            shade = max(0.55, min(1.35, shade))
            contour = any(v // step != up[i] // step for v in (right, bottom))
            base = TR.role_colour(role) if not TR.role_links(role) else TR.ROLE_COLOURS["grass"]
            links = TR.role_links(role)
            grey = 40 + 200 * (up[i] - lo_up) / span
            for dy in range(k):
                for dx in range(k):
                    col = base
                    if links:
                        mid = k // 2
                        on = (abs(dx - mid) <= k // 4 and abs(dy - mid) <= k // 4) or \
                             (links & 1 and dy <= mid and abs(dx - mid) <= k // 4) or \
                             (links & 4 and dy >= mid and abs(dx - mid) <= k // 4) or \
                             (links & 8 and dx <= mid and abs(dy - mid) <= k // 4) or \
                             (links & 2 and dx >= mid and abs(dy - mid) <= k // 4)
                        if on:
                            col = TR.role_colour(role)
                    col = [v * shade for v in col]
                    if contour and (dx == k - 1 or dy == k - 1):
                        col = [v * 0.8 for v in col]
                    put(c * k + dx, r * k + dy, col)
                    put(w * k + k + c * k + dx, r * k + dy, (grey, grey, grey))
    write_png(path, pw, ph, px)


BUILDERS = {}


def build(number):
    if number in BUILDERS:
        return BUILDERS[number]()
    return MapData(number)  # an all-zero map


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--preview", metavar="DIR", help="write a PNG per map into DIR")
    ap.add_argument("--check", action="store_true", help="build and check only, write no source")
    ap.add_argument("--only", type=int, action="append", help="build only these maps (implies --check)")
    args = ap.parse_args()
    numbers = args.only or list(range(1, 18))
    maps = []
    for number in numbers:
        m = build(number)
        check(m)
        maps.append(m)
        print("map %2d  %3d x %3d  checksum 0x%08X" % (number, m.w, m.h, checksum(m)))
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            preview(m, os.path.join(args.preview, "map%02d.png" % number))
            if m.alt:
                preview(m, os.path.join(args.preview, "map%02d_alt.png" % number), m.alt)
    if not args.check and not args.only:
        write_cpp(maps, OUT_CPP)
        print("wrote", os.path.relpath(OUT_CPP, ROOT))


if __name__ == "__main__":
    BUILDERS.update({int(name[3:]): fn for name, fn in globals().items()
                     if name.startswith("map") and name[3:].isdigit()})
    main()
