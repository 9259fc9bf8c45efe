#!/usr/bin/env python3
"""Writes the scene and object scripts of the eleven campaign missions.

Each mission n (1-11) gets its scene script content/senario/Senario000nn.sen
and its object scripts content/obj_senario/ObjSenario5nnkk.sen (50000 + n*100 + k):
  k = 0        the placeholder machine's walk-in,
  k = 10..19   friendly routes, copied from the briefing's 20n1k (an MLRS's
               briefed stop point gets its fire points after it),
  k = 20..29   enemy routes, copied from the briefing's 20n2k,
  k = 30..     what a mission moves itself (the JH-7 flights, at 36..39 the
               groups held beyond the play area until their time, the supply
               helicopter at 40; at 50 the follow node of the wingman, where
               a mission keeps it with the player, and of a CCV player's squad).
The briefing routes (ObjSenario20n00-20n2k) are the one source of the routes,
so the briefing map and the mission never disagree. Scenery stands on the
towns, roads and woods of the mission's terrain map, read from the map data
the game carries and the tile roles of tools/terrain.

    python3 tools/missions/make_missions.py        # rewrite the scripts
    python3 tools/missions/make_missions.py --content DIR   # rewrite a copy

The output is committed; a test writes it into a copy of content/ and fails
when the two differ.
"""

import argparse
import base64
import json
import math
import os
import re
import subprocess

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
CELL = 3072          # world units of a terrain cell
HEIGHT_SCALE = 100   # world units of a map height step

# ---- the terrain maps, as src/Object/cub_terrain_maps.cpp unpacks them ----

_DATA = open(os.path.join(ROOT, "src/Object/cub_terrain_maps_data.cpp")).read()


def _text(name):
    m = re.search(r'static const char %s\[\] =\s*((?:"[^"]*"\s*)+);' % name, _DATA)
    return "".join(re.findall(r'"([^"]*)"', m.group(1)))


def _base64(text):
    text = text.rstrip("=")
    return base64.b64decode(text + "=" * ((4 - len(text) % 4) % 4))


def _unrun(data, size):
    out, i = bytearray(), 0
    while i < len(data) and len(out) < size:
        c = data[i]
        i += 1
        if c < 128:
            for _ in range(c + 1):
                if i < len(data) and len(out) < size:
                    out.append(data[i])
                    i += 1
        elif i < len(data):
            v = data[i]
            i += 1
            out.extend([v] * min(c - 126, size - len(out)))
    return bytes(out) + bytes(size - len(out))


def _heights(text, width, cells):
    out, data, at = [0] * cells, _unrun(_base64(text), cells * 5), 0
    for i in range(cells):
        if at >= len(data):
            break
        zig, shift = 0, 0
        while at < len(data) and shift < 35:
            byte = data[at]
            at += 1
            zig |= (byte & 0x7F) << shift
            if not byte & 0x80:
                break
            shift += 7
        delta = (zig >> 1) ^ -(zig & 1)
        out[i] = (out[i - 1] if i % width else (out[i - width] if i else 0)) + delta
    return out


_ENTRIES = re.findall(r"\{(\d+), (\d+), (\w+), (\w+), (\w+)\}", _DATA)
_ROLES = json.loads(subprocess.check_output(["python3", os.path.join(ROOT, "tools/terrain/tile_roles.py")]))


class Terrain:
    def __init__(self, number):
        w, h, tiles, _, heights = _ENTRIES[number - 1]
        self.w, self.h = int(w), int(h)
        n = self.w * self.h
        self.tiles = _unrun(_base64(_text(tiles)), n) if tiles != "nullptr" else bytes(n)
        self.heights = _heights(_text(heights), self.w, n) if heights != "nullptr" else [0] * n
        sheet = _ROLES["sheets"][_ROLES["map_sheet"][str(number)]]
        self.role_of = {t["index"]: t["role"] for t in sheet["tiles"]}

    def role(self, c, r):
        return self.role_of.get(self.tiles[r * self.w + c], "")

    def corner(self, c, r):
        """World x, z of the corner (c, r) of the map samples."""
        return c * CELL - self.w * CELL // 2, self.h * CELL // 2 - r * CELL

    def sample(self, c, r):
        c = min(max(c, 0), self.w - 1)
        r = min(max(r, 0), self.h - 1)
        return self.heights[r * self.w + c] * HEIGHT_SCALE

    def height(self, x, z):
        """Ground y at a world point, interpolated as the ground does."""
        u = x + self.w * CELL // 2
        v = self.h * CELL // 2 - z
        c, r = int(u // CELL), int(v // CELL)
        fu, fv = (u - c * CELL) / CELL, (v - r * CELL) / CELL
        top = self.sample(c, r) * (1 - fu) + self.sample(c + 1, r) * fu
        bottom = self.sample(c, r + 1) * (1 - fu) + self.sample(c + 1, r + 1) * fu
        return int(top * (1 - fv) + bottom * fv)

    def cells(self, test, margin):
        """Cells whose role passes the test, inside `margin` cells of the edges."""
        return [(c, r) for r in range(margin, self.h - margin) for c in range(margin, self.w - margin)
                if test(self.role(c, r))]


TOWN = ("town_ground", "town_paving", "plaza", "residential_ground", "industrial_ground", "farmyard",
        "base_ground", "warehouse_yard", "parking", "construction_site", "garden")
WOOD = ("forest_floor", "forest_conifer_floor", "forest_leaf_floor", "forest_cedar_floor",
        "cedar_plantation", "bamboo_grove")


def is_town(role):
    return role in TOWN


def is_wood(role):
    return role in WOOD


def is_road(role):
    return role.startswith(("road_", "gravel_road_")) or role == "road_surface"


def spread(cells, count, seed):
    """Up to `count` cells spread over the list, the same on every run."""
    if len(cells) <= count:
        return list(cells)
    step = len(cells) / count
    offset = seed % max(int(step), 1)
    return [cells[min(int(i * step) + offset, len(cells) - 1)] for i in range(count)]


# ---- the briefing routes ----

def read_route(number):
    """Waypoints (kind, frames, radius, x, y, z) of an object script."""
    path = os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % number)
    points = []
    for line in open(path, encoding="cp932"):
        m = re.match(r"\s*(\d+)\s+POB\s+WAYP\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)", line)
        if m:
            points.append(tuple(int(v) for v in m.groups()[1:]))
    return points


def briefing_arrows(n):
    """The arrows of briefing 2000 + n: (arrow type, route script, x, z)."""
    path = os.path.join(CONTENT, "senario", "Senario%05d.sen" % (2000 + n))
    arrows = []
    for line in open(path, encoding="cp932"):
        m = re.match(r"\s*0\s+OBJ\s+CREA\s+(3700[0-2])\s+(\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)", line)
        if m:
            arrows.append((int(m.group(1)), int(m.group(2)), int(m.group(3)), int(m.group(5))))
    return arrows


# The briefing's enemy arrow on script 20000 + n*100 + 30 is a train's run: it
# stands at the arrow's start until its first waypoint's time, then runs the
# railway to its last waypoint, where it has got away.
TRAIN_ROUTE = 30


def train_arrows(n, arrows):
    return [a for a in arrows if a[0] == 37002 and a[1] == 20000 + n * 100 + TRAIN_ROUTE]


def railway(n, arrows, step=6000):
    """Points every `step` along the briefed railway, to keep clear of scenery."""
    points = []
    for a in train_arrows(n, arrows):
        x0, z0 = a[2], a[3]
        for p in read_route(a[1]):
            length = math.hypot(p[3] - x0, p[5] - z0)
            for i in range(int(length // step) + 1):
                f = i * step / length if length else 0
                points.append((int(x0 + (p[3] - x0) * f), int(z0 + (p[5] - z0) * f)))
            x0, z0 = p[3], p[5]
    return points


def heading_to(x0, z0, x1, z1):
    """Heading that faces from one point to another: a machine of heading h
    walks along (-sin h, -cos h), so 0 faces -z and 9000 faces -x."""
    return int(round(math.degrees(math.atan2(-(x1 - x0), -(z1 - z0))) * 100)) % 36000


# ---- the missions ----

# name (Japanese, English), ground, far ring, sky layer (None at night), background,
# music, houses, trees, enemy groups per enemy route, friendly units per friendly route.
MISSIONS = {
    1: dict(jp="富士演習場", en="Fuji training area", sky=25001, bg=39901, music="mission_day",
            houses=(12051, 12052, 12053, 12054), trees=(30000, 30001, 30002),
            enemies=[(12, 12, 3, 3), (12,)], friends=[(14,)], wingman_keeps="all",
            brief=("演習場に侵入した敵部隊を撃破せよ。", "Destroy the enemy units in the training area.")),
    2: dict(jp="北海道平原", en="Hokkaido plains", sky=25001, bg=39911, music="mission_day",
            houses=(12051, 12055, 12056), trees=(30003, 30004, 30005),
            enemies=[(20, 15, 11), (17, 3)], friends=[(14,), (25,)], air=[("friend", 1, 33)],
            # Hunting alone, its gun reaches across the plain: it shot the
            # whole force, the howitzer too, for a player who never moved.
            wingman_keeps="all",
            brief=("平原を南下する敵機甲部隊を迎撃せよ。", "Intercept the armour coming south over the plain.")),
    3: dict(jp="夜間演習場", en="The night range", sky=None, bg=39903, music="mission_night",
            houses=(12043, 12044, 12033), trees=(30006,), ccv=False, town_roles=("concrete",),
            enemies=[(18, 12, 9, 10)], friends=[],
            brief=("夜間演習。飛行場の敵をすべて排除せよ。", "Night exercise: clear every enemy from the airfield.")),
    4: dict(jp="九州高原", en="Kyushu highlands", sky=25001, bg=39904, music="mission_day",
            houses=(12051, 12057, 12058), trees=(30007, 30008, 30009),
            enemies=[(9, 37, 3), (9, 12)], friends=[(14,)],
            brief=("対空陣地を制圧し、攻撃機JH-7の通過を援護せよ。",
                   "Silence the air defences; cover the JH-7 strikes.")),
    5: dict(jp="東北渓谷", en="Tohoku valley", sky=25001, bg=39912, music="mission_day",
            houses=(12051, 12053, 12055), trees=(30000, 30010, 30011),
            enemies=[(12, 16, 3), (11, 39)], friends=[(14,)], wingman_keeps="all",
            brief=("渓谷の敵部隊を撃破せよ。増援に警戒。", "Destroy the enemy in the valley; expect more.")),
    6: dict(jp="第7雪原", en="Snowfield 7", sky=25001, bg=39907, music="mission_day",
            houses=(12000, 12030), trees=(30014, 30015, 30016), road_roles=("snow_track",),
            wood_roles=("snow",),
            enemies=[(20, 3, 15)], friends=[(14,)],
            # The player's side sees the train only through its units: the
            # wingman at the player's side marks it for a player at the railway.
            wingman_keeps="all",
            brief=("西へ向かう敵の列車を阻止せよ。", "Stop the enemy train running west.")),
    7: dict(jp="ヤキマ演習場", en="Yakima range", sky=25001, bg=39906, music="mission_day",
            houses=(12033, 12031, 12035, 12033), trees=(30018,), wood_roles=("steppe",),
            enemies=[(20, 15, 31), (22, 35, 3)], friends=[(14,), (26,)], air=[("enemy", 1, 21)],
            wingman_keeps="all",  # hunting alone, it could wipe out the force for an idle player
            brief=("演習場の敵部隊を殲滅せよ。", "Wipe out the enemy force on the range.")),
    8: dict(jp="密林地帯", en="The jungle sector", sky=None, bg=39908, music="mission_night",
            houses=(12020, 12041, 12033), trees=(30012, 30013, 30007),
            enemies=[(12, 16, 18), (3, 9900), (12, 16, 12, 16, 11)], friends=[(14,)], wingman_keeps="ccv",
            ccv_extra=(16,),
            brief=("南へ突破を図る敵地上部隊を阻止せよ。", "Hold the enemy armour short of the south edge.")),
    9: dict(jp="河畔の町", en="The river town", sky=25009, bg=39909, music="mission_storm",
            houses=(12000, 12010, 12020), trees=(30000, 30001, 30011),
            enemies=[(15, 11, 3), (13, 12, 12), (12, 16, 16)], friends=[(14,)], air=[("enemy", 1, 8)],
            wingman_keeps="all", ccv_extra=(35, 12),
            brief=("嵐の中、町へ迫る敵を撃退せよ。", "Drive the enemy back from the town in the storm.")),
    10: dict(jp="砂漠の町", en="The desert town", sky=25010, bg=39910, music="mission_day",
             houses=(12041, 12042, 12020), trees=(30018,),
             enemies=[(20, 15, 3, 35), (17, 10), (35, 12, 16, 11)], friends=[(14,), (26,)], air=[("friend", 0, 45)],
             wingman_keeps="all", ccv_extra=(35, 16, 12, 35),
             brief=("着陸した輸送機C-17を守り抜け。", "Guard the landed C-17 transport to the end.")),
    11: dict(jp="中部日本", en="Central Japan", sky=None, bg=39903, music="mission_night",
             houses=(12051, 12052, 12050, 12054), trees=(30009, 30010, 30011),
             enemies=[(20, 12, 3), (15, 11), (9, 37), (20, 12, 9, 20, 3, 12)], friends=[(14,), (25,)],
             wingman_keeps="all",
             brief=("敵部隊と基地の守備隊をすべて撃破せよ。", "Destroy every enemy unit, the base's guard too.")),
}

WALK_FRAMES = 60          # the placeholder walks in for this long
WALK_STEP = 200           # units a frame
# The placeholder's origin stands this far above the ground, and it leans this
# far into it every frame: the ground pushes it back, so it strides on the
# ground downhill as uphill. Handed over from there, every machine kind sets
# down softly; one handed over from higher up (the CCV from 460 above its
# stance) hits hard and loses armour.
WALK_STANCE = 800
WALK_PRESS = 150
HANDOVER = WALK_FRAMES    # PLY MANU: the chosen machine takes over
JUDGE_CCV = HANDOVER + 2  # the CCV player's judge, once its own machine is in place
CCV = 3                   # machine kind of the CCV Type-82
FRAME_BASE = 31           # frame counter at the start of a mission


def caption(*lines):
    return '"%s"' % "\\n".join(lines)


# A mission with a computer CCV is lost when it falls: the objective says so
# on its third line.
CCV_LOST = "CCVを失えば失敗。Lose the CCV and you fail."


def crea(out, frame, type_id, script, x, y, z, heading=0, pitch=0, roll=0):
    out.append("%d OBJ CREA %d %d %d %d %d %d %d %d" % (frame, type_id, script, x, y, z, pitch, heading, roll))


def write(path, lines):
    with open(path, "w", encoding="cp932", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def route_script(points, what, extra=()):
    lines = ["; %s." % what, "; Waypoints: kind, frames from now, radius, x, y, z."]
    for kind, frames, radius, x, y, z in list(points) + list(extra):
        lines.append("0 POB WAYP %d %d %d %d %d %d" % (kind, frames, radius, x, y, z))
    return lines


AIRCRAFT = (4, 8, 21, 22, 33, 42, 45)  # flown above the ground, not driven on it
SUPPLY_HELI = 4        # the CH-47J that lands at the briefed resupply point
SUPPLY_SCRIPT = 40     # its route, 50000 + n*100 + 40
# It stays down after the player's time there as long as a refill takes, and
# no longer: enemies drawn to a player standing by it shoot it up. A zone
# every 60 frames hands out a portion of each supply; the longest refill, of
# any machine from empty out of the stocks, is the ZO-1's 22 rockets, one a
# zone; and a zone more, for the player's time to fall between two.
SUPPLY_REFILL_ZONES = 22
SUPPLY_WAIT = (SUPPLY_REFILL_ZONES + 1) * 60  # frames it stays down after the player's time there
# Waiting at the zone from the opening, the helicopter was shot down long
# before the player was due. It waits down SUPPLY_BEYOND beyond the map's edge
# nearest the zone and sets off so as to stand on the zone SUPPLY_EARLY frames
# before the player's time there (time to come round from a hot zone once
# or twice, 150 frames and more each): SUPPLY_SPEED a frame on the way in, and
# SUPPLY_FLIGHT frames to lift off, get up to speed and come down (measured in
# the game). A zone lies well clear of every point of the enemy's routes:
# within 30000 of an enemy the helicopter will not come down, and enemies
# that pass by a zone are there, or drawn back to it, when it comes. In 7
# the MLRS stands out of the enemy helicopter's sight on its opening run, or
# the helicopter finds it before its first salvo.
SUPPLY_BEYOND = 10000
SUPPLY_EARLY = 450
SUPPLY_SPEED = 300
SUPPLY_FLIGHT = 300
# Where the enemy comes for the player at the point before a refill from his
# time there is done (mission 9: the columns that go after him from 1800, the
# fresh enemies from the west and the flank party reach it from about 3,700
# on), the helicopter stands down there sooner by as much as it must leave
# earlier: a player on the point by then is refilled from empty all the same,
# and it is away before they come. By mission, the frame it leaves by.
SUPPLY_AWAY_BY = {9: 3650}
ESCORT_SCRIPT = 50     # the wingman and a CCV player's squad, 50000 + n*100 + 50
WINGMAN_HOLD_ESCORT_SCRIPT = 52  # the wingman, waiting by the start, then with the player
FOLLOW = 4             # waypoint kind: keep with the player
COVER = 5              # waypoint kind: keep ahead of the player
ESCORT_RADIUS = 12000  # how close the squad keeps


# Frames a mission's friendly columns wait at their starts.
COLUMN_HOLDS = {8: 1800}
# Missions whose extra enemies for a CCV player seek it out at their route's
# end, on their own script, 50000 + n*100 + 29.
CCV_EXTRA_SEEKS = (9, 10)
CCV_EXTRA_SCRIPT = 29
# The waypoint that sends a unit after the player.
SEEK = (FOLLOW, 0, 10000, 0, -100, 0)
# How far apart the units of a group stand.
UNIT_SPACING = 4000
# How far apart a mission's enemy groups stand, by (mission, enemy route), where
# not the usual: the force dug in at the jungle sector's sweep point,
# closed up, fell on a Type-12 coming up alone within seconds.
GROUP_SPACING = {(8, 2): 5000}
# How far behind its briefed start (towards the low-z edge) a mission's first
# friendly column sets off.
COLUMN_BACK = {8: (0, -40000)}


def unit_line(out, frame, terrain, type_id, script, x, z, heading):
    lift = 15000 if type_id in AIRCRAFT else 200
    crea(out, frame, type_id, script, x, terrain.height(x, z) - lift, z, heading)


def group(out, frame, terrain, types, script, x, z, heading, spacing=UNIT_SPACING):
    """A column of units abreast round (x, z), all on one route."""
    for i, t in enumerate(types):
        dx = (i - (len(types) - 1) / 2.0) * spacing
        unit_line(out, frame, terrain, t, script, int(x + dx), int(z), heading)


# A house stands at least this far from the player's briefed legs: a machine
# walking one would run into it (the largest house reaches 1,800 from its spot, and the machine half its width more).
HOUSE_CLEAR_OF_LEGS = 3000


def leg_distance(x, z, a, b):
    """The distance on the ground from (x, z) to the leg from a to b."""
    lx, lz = b[0] - a[0], b[1] - a[1]
    length2 = lx * lx + lz * lz
    u = 0.0 if length2 == 0 else min(max(((x - a[0]) * lx + (z - a[1]) * lz) / length2, 0.0), 1.0)
    return math.hypot(a[0] + u * lx - x, a[1] + u * lz - z)


def scenery(out, terrain, plan, n, avoid, legs):
    """Houses on the towns (or along roads where a map has none), trees in the woods;
    no house on a leg of the player's route."""
    margin = 6

    def clear(c, r):
        x, z = terrain.corner(c, r)
        return all(math.hypot(x - ax, z - az) > 12000 for ax, az in avoid)

    town_roles = plan.get("town_roles", ())
    towns = [p for p in terrain.cells(lambda r: is_town(r) or r in town_roles, margin) if clear(*p)]
    roads = [p for p in terrain.cells(lambda r: is_road(r) or r in plan.get("road_roles", ()), margin)
             if clear(*p)]
    woods = [p for p in terrain.cells(lambda r: is_wood(r) or r in plan.get("wood_roles", ()), margin)
             if clear(*p)]
    sites = spread(towns, 24, n) if towns else [(c + 1, r) for c, r in spread(roads, 12, n)]
    houses = plan["houses"]
    for i, (c, r) in enumerate(sites):
        x, z = terrain.corner(c, r)
        x += CELL // 2
        z -= CELL // 2
        if any(leg_distance(x, z, a, b) < HOUSE_CLEAR_OF_LEGS for a, b in legs):
            continue
        crea(out, 0, houses[i % len(houses)], -1, x, terrain.height(x, z), z, (i * 9000) % 36000)
    if not sites:
        # Open land without towns or roads: a camp by the enemy's start.
        cx, cz = avoid[-1]
        for i in range(8):
            x = cx + int(16000 * math.cos(2 * math.pi * i / 8))
            z = cz + int(16000 * math.sin(2 * math.pi * i / 8))
            crea(out, 0, houses[i % len(houses)], -1, x, terrain.height(x, z), z, (i * 4500) % 36000)
    trees = plan["trees"]
    for i, (c, r) in enumerate(spread(woods, 30, n + 1)):
        x, z = terrain.corner(c, r)
        x += CELL // 2
        z -= CELL // 2
        crea(out, 0, trees[i % len(trees)], -1, x, terrain.height(x, z), z)
    return len(sites), min(len(woods), 30)


# ---- power lines and oil fields ----

# mission -> (lattice pylons in a power line, H-frame poles in a line, oil pumps)
LINES_AND_FIELDS = {6: (5, 0, 0), 7: (0, 8, 6), 10: (4, 0, 8)}
PYLON_SPAN = 40960        # one cable's length: the pylons stand a cable apart
POLE_SPAN = 12000


def power_lines_and_oil_fields(n, terrain, avoid, arrows):
    """A power line of lattice pylons with a cable hung between each pair,
    or of H-frame poles, and an oil field of beam pumps: laid along z on
    open land, clear of the start and of every briefed route."""
    if n not in LINES_AND_FIELDS:
        return []
    pylons, poles, pumps = LINES_AND_FIELDS[n]
    keep_clear = list(avoid)
    for a in arrows:
        keep_clear += [(p[3], p[5]) for p in read_route(a[1])]
    half_w, half_h = terrain.w * CELL // 2 - 12 * CELL, terrain.h * CELL // 2 - 12 * CELL

    sx, sz = avoid[0]

    def site(length, width):
        """x, z of the first point of a strip along +z, the nearest to the start
        that is clear, so that the player sees it."""
        spots = sorted(((x, z) for x in range(-half_w, half_w, 8000)
                        for z in range(-half_h, half_h - length, 8000)),
                       key=lambda p: (math.hypot(p[0] - sx, p[1] + length // 2 - sz), p))
        for x, z in spots:
            ok = all(math.hypot(x + dx - ax, z + dz - az) > 16000
                     for dx in (-width, 0, width) for dz in range(0, length + 1, 4000)
                     for ax, az in keep_clear)
            if ok:
                keep_clear.extend((x, z + dz) for dz in range(0, length + 1, 4000))
                return x, z
        return None

    out = []
    if pylons:
        at = site(PYLON_SPAN * (pylons - 1), 4000)
        if at:
            out.append("; A power line: lattice pylons a cable apart, the cables hung between them.")
            x, z0 = at
            for i in range(pylons):
                z = z0 + i * PYLON_SPAN
                crea(out, 0, 12030, -1, x, terrain.height(x, z), z)
            for i in range(pylons - 1):
                z = z0 + i * PYLON_SPAN + PYLON_SPAN // 2
                crea(out, 0, 31011, -1, x, terrain.height(x, z), z)
    if poles:
        at = site(POLE_SPAN * (poles - 1), 2000)
        if at:
            out.append("; A local power line of H-frame poles.")
            x, z0 = at
            for i in range(poles):
                z = z0 + i * POLE_SPAN
                crea(out, 0, 12040, -1, x, terrain.height(x, z), z)
    if pumps:
        rows = 2
        at = site(8000 * (pumps // rows - 1), 8000)
        if at:
            out.append("; An oil field: beam pumps in two rows.")
            x0, z0 = at
            for i in range(pumps):
                x = x0 + (i % rows) * 8000
                z = z0 + (i // rows) * 8000
                crea(out, 0, 12036, -1, x, terrain.height(x, z), z, 9000 * (i % 2))
    return out


def empty_land_points(terrain, around, count, radius):
    return [(around[0] + int(radius * math.cos(2 * math.pi * i / count)),
             around[1] + int(radius * math.sin(2 * math.pi * i / count))) for i in range(count)]


def bmx_and_autruche(plan):
    """The enemy groups by route: a mission without the CCV meets an Autruche
    and a dashing Bmx with its first group."""
    enemies = [tuple(g) for g in plan["enemies"]]
    if not plan.get("ccv", True) and enemies:
        enemies[0] += (13, 31)
    return enemies


def mission(n):
    plan = MISSIONS[n]
    map_number = n + 1
    terrain = Terrain(map_number)
    base = 50000 + n * 100
    arrows = briefing_arrows(n)
    own = [a for a in arrows if a[0] == 37000][0]
    friend_routes = [a for a in arrows if a[0] == 37001]
    if n in COLUMN_BACK:
        # The first column sets off from behind its briefed start: from there
        # its units aim at the force at the sweep point once their side spots
        # it, and a dug-in unit aimed at leaves its hold.
        a = friend_routes[0]
        dx, dz = COLUMN_BACK[n]
        friend_routes[0] = (a[0], a[1], a[2] + dx, a[3] + dz) + tuple(a[4:])
    enemy_routes = [a for a in arrows if a[0] == 37002 and a not in train_arrows(n, arrows)]
    # An MLRS's route and creation line wait until the enemy columns stand in
    # the scene: its fire missions are laid on them.
    launchers = [k for k in range(len(friend_routes)) if k < len(plan["friends"]) and MLRS in plan["friends"][k]]
    own_points = read_route(own[1])
    sx, sz = own[2], own[3]
    heading = heading_to(sx, sz, own_points[0][3], own_points[0][5])
    walk = WALK_FRAMES * WALK_STEP
    px = sx + int(round(walk * math.sin(math.radians(heading / 100))))
    pz = sz + int(round(walk * math.cos(math.radians(heading / 100))))
    ccv = plan.get("ccv", True)
    judge = 40199 + n
    obj = os.path.join(CONTENT, "obj_senario")

    # Object scripts: the walk-in, then the routes copied from the briefing.
    write(os.path.join(obj, "ObjSenario%05d.sen" % base), [
        "; Mission %d: the placeholder machine strides to the start of the route" % n,
        "; until the scene hands over to the chosen machine.",
        "1 POB VMOV 0 %d -%d %d" % (WALK_PRESS, WALK_STEP, WALK_FRAMES)])
    extra_south = {}
    if n == 8:
        # The enemy columns make for the south edge; reaching it breaks through.
        south = -(terrain.h * CELL // 2) + 20 * CELL
        for k, arrow in enumerate(enemy_routes):
            last = read_route(arrow[1])[-1]
            extra_south[k] = [(0, last[1] + 2400, 5000, last[3], -100, south)]
    for k, arrow in enumerate(friend_routes):
        if k in launchers:
            continue
        write(os.path.join(obj, "ObjSenario%05d.sen" % (base + 10 + k)),
              route_script(held_end(read_route(arrow[1])),
                           "Mission %d: friendly route %d, as briefed, held at its end" % (n, k + 1)))
    if n in COLUMN_HOLDS:
        # The first column waits at its start, out of reach of the force dug in
        # at the sweep point, then runs its briefed route: fired on, that force
        # leaves its hold and charges the CCV before a player can come up.
        arrow = friend_routes[0]
        # Its points fall due that much later: after the wait, and after the
        # way from behind its briefed start at the pace the briefing gives.
        route = read_route(arrow[1])
        bx, bz = COLUMN_BACK.get(n, (0, 0))
        first = route[0]
        briefed = math.hypot(first[3] - (arrow[2] - bx), first[5] - (arrow[3] - bz))
        longer = math.hypot(first[3] - arrow[2], first[5] - arrow[3]) - briefed
        later = COLUMN_HOLDS[n] + int(round(longer * first[1] / briefed))
        route = [(k, frames + later, radius, x, y, z) for k, frames, radius, x, y, z in route]
        write(os.path.join(obj, "ObjSenario%05d.sen" % (base + HELD_SCRIPT)),
              route_script(held_end([(1, COLUMN_HOLDS[n], 10000, arrow[2], -100, arrow[3])] + route),
                           "Mission %d: friendly route 1, once the player has had time to come up, held at its end"
                           % n))
    enemy_scripts = []
    for k, arrow in enumerate(enemy_routes):
        route = read_route(arrow[1])
        what = "Mission %d: enemy route %d, as briefed" % (n, k + 1)
        write(os.path.join(obj, "ObjSenario%05d.sen" % (base + 20 + k)), route_script(route, what))
        enemy_scripts.append(base + 20 + k)
        if n in PRESS_ON and route[-1][0] != FOLLOW:
            # Its units run the briefed route; from their time they come on,
            # from wherever they are, to the friendly halt in the town and
            # after the player.
            frame, ways = PRESS_ON[n]
            enemy_scripts[k] = base + PRESS_ON_SCRIPT + k
            # From the halt back the way the friendly column came: it crosses
            # the river where a walker climbs the far bank.
            back = [(0, 0, 10000) + p[3:] for p in reversed(read_route(friend_routes[0][1]))]
            lines = route_script(route, what + ", then, from frame %d, on to the town and after the player" % frame)
            for w in [(0, 0, 10000, x, -100, z) for x, z in ways.get(k, ())] + back + [SEEK]:
                lines.append("%d POB WAYP %d %d %d %d %d %d" % ((frame,) + w))
            write(os.path.join(obj, "ObjSenario%05d.sen" % enemy_scripts[k]), lines)

    out = ["; Mission %d, %s: the Type-12 body of the entry; the other machine kinds" % (n, plan["en"]),
           "; run it too. The placeholder walks in under the scene's control and hands",
           "; over to the chosen machine; the judge %d watches the mission. A CCV player" % judge,
           "; commands the mission itself: it gets no computer CCV, and its judge comes",
           "; once its own machine has taken over. Lines stay sorted by frame.",
           "",
           "; Ground, far ring, sky and background."]
    ground = 23008 if n == 9 else 20000 + n - 1
    crea(out, 0, ground, -1, 0, 0, 0)
    crea(out, 0, 22000 + n - 1, -1, 0, 0, 0)
    if plan["sky"]:
        crea(out, 0, plan["sky"], -1, 0, -60000, 0)
    crea(out, 0, plan["bg"], -1, 0, 0, 0)
    if n == 9:
        out.append("; Rain over the town and the storm above it.")
        crea(out, 0, 33008, -1, 0, 0, 0)
        crea(out, 0, 33007, -1, 0, 0, 0)
    out += weather(n)

    out += ["", "; Scenery on the map's towns, roads and woods."]
    avoid = [(sx, sz), (px, pz)] + [(a[2], a[3]) for a in arrows]
    # Nothing stands on the railway a train runs.
    steer_points = [(sx, sz)] + [(p[3], p[5]) for p in own_points]
    scenery(out, terrain, plan, n, avoid + railway(n, arrows), list(zip(steer_points, steer_points[1:])))
    out += power_lines_and_oil_fields(n, terrain, avoid, arrows)

    out += ["", "; The placeholder machine walks in; the scene drives it."]
    crea(out, 0, 99997, base, px, terrain.height(px, pz) - WALK_STANCE, pz, heading)
    out += ["0 PLY AUTO", "0 CMR MANU"]
    ex = sx + int(9000 * math.sin(math.radians(heading / 100 + 40)))
    ez = sz - int(9000 * math.cos(math.radians(heading / 100 + 40)))
    out.append("0 CMR INIT %d %d %d 0 0 0" % (ex, terrain.height(ex, ez) - 3500, ez))
    out.append("0 CMR PLOK 36000 %d" % (HANDOVER + 1))

    out += ["", "; The judge, and the computer CCV unless the player drives the CCV."]
    cx, cz = friend_routes[0][2], friend_routes[0][3]
    # The wingman hunts on its own, unless the mission keeps it with the
    # player: with every machine, or with a CCV player only (one of the squad
    # the CCV leads), or, where the column holds, with every machine once it
    # has waited with the column.
    keeps = plan.get("wingman_keeps")
    held_wingman = None
    if n in COLUMN_HOLDS and keeps in ("ccv", "ranks"):
        # Where the column holds, the wingman holds by the start with it, then
        # keeps with the player: hunting what its side spots, it runs on into
        # the force at the sweep point and wakes it, and the force comes for
        # a player still reading the objective.
        held_wingman = base + WINGMAN_HOLD_ESCORT_SCRIPT
        write(os.path.join(obj, "ObjSenario%05d.sen" % held_wingman),
              route_script([wingman_hold(n, sx, sz), (FOLLOW, 0, ESCORT_RADIUS, px, -100, pz)],
                           "Mission %d: the wingman waits by the start, then keeps with the player" % n))
    for op in (-2, 2):
        out.append("0 SEN IFPT %d %d" % (op, CCV))
        crea(out, 0, judge, -1, 0, 0, 0)
        if ccv:
            unit_line(out, 0, terrain, 6, base + 10, cx, cz, heading)
            out += squad_escorts(terrain, base + 10, cx, cz, heading)
        if keeps in ("ccv", "ranks"):
            script = held_wingman or (base + ESCORT_SCRIPT if keeps == "ranks" else -1)
            out += wingman(terrain, script, sx, sz, heading)
        out.append("0 SEN EDIF")
    if ccv:
        # A CCV player's squad keeps to it and goes where it goes: it fights
        # as the player leads and orders it, not on its own sweep.
        out.append("0 SEN IFPT 0 %d" % CCV)
        out += squad_escorts(terrain, base + ESCORT_SCRIPT, px, pz, heading)
        if keeps in ("ccv", "ranks"):
            out += wingman(terrain, held_wingman or base + ESCORT_SCRIPT, sx, sz, heading)
        out.append("0 SEN EDIF")
    write(os.path.join(obj, "ObjSenario%05d.sen" % (base + ESCORT_SCRIPT)),
          route_script([(FOLLOW, 0, ESCORT_RADIUS, px, -100, pz)],
                       "Mission %d: the player's wingman, and a CCV player's squad, keep with the player (kind 4)" % n))
    out += ["", "; Friends on the briefed friendly routes."]
    for k, arrow in enumerate(friend_routes):
        types = list(plan["friends"][k]) if k < len(plan["friends"]) else []
        x, z = arrow[2], arrow[3]
        if types == [MLRS]:
            out.append((MLRS, k))  # its line, once its fire missions are laid
            continue
        h = heading_to(x, z, *(lambda p: (p[3], p[5]))(read_route(arrow[1])[0]))
        group(out, 0, terrain, types, base + 10 + k, x + 5000, z, h)
    if any(p[0] == 1 for p in own_points):
        out.append(SUPPLY_PLACE)  # its line, once the landing spot is chosen
    if n != 3 and keeps not in ("ccv", "ranks"):
        out += wingman(terrain, base + ESCORT_SCRIPT if keeps == "all" else -1, sx, sz, heading)

    out += ["", "; Enemies on the briefed enemy routes; counted from their creation."]
    enemies = bmx_and_autruche(plan)
    held = plan.get("held", {})
    for k, arrow in enumerate(enemy_routes):
        if k >= len(enemies):
            break
        x, z = arrow[2], arrow[3]
        if k in held:
            hx, hz, until = held[k]
            out += held_group(n, terrain, base, 0, enemies[k], (hx, hz), until,
                              [(0, 0, 10000, x, -100, z)] + read_route(arrow[1]),
                              "enemy route %d, held beyond the play area until its time" % (k + 1))
            continue
        first = read_route(arrow[1])[0]
        group(out, 0, terrain, enemies[k], enemy_scripts[k], x, z, heading_to(x, z, first[3], first[5]),
              GROUP_SPACING.get((n, k), UNIT_SPACING))
    out += special(n, terrain, base, enemy_routes, heading)
    out += airfield(n, terrain)
    out += airfield_base(n, terrain)
    out += village_festival(n, terrain)
    out += heavy_walkers(n, terrain, base, enemy_routes)
    out += four_legged_walkers(n, terrain, base, enemy_routes, friend_routes)
    for side, k, type_id in plan.get("air", ()):
        routes, script = (friend_routes, base + 10 + k) if side == "friend" else (enemy_routes, enemy_scripts[k])
        x, z = routes[k][2], routes[k][3]
        first = read_route(routes[k][1])[0]
        out.append("; A helicopter or the drone over the start of %s route %d." % (side, k + 1))
        unit_line(out, 0, terrain, type_id, script, x, z - 12000, heading_to(x, z, first[3], first[5]))
    for i, line in enumerate(out):
        if isinstance(line, tuple) and line[0] == MLRS:
            k = line[1]
            out[i:i + 1] = mlrs_fire_missions(n, terrain, base + 10 + k, friend_routes[k], enemy_routes, out)
    # Route starts, which a unit blocked twice takes up whatever its side.
    # Not an MLRS's: its route is its fire plan, which only it can carry out,
    # and the tanks and wingmen that took it up went to hold at its stop.
    for k, arrow in enumerate(friend_routes):
        if k in launchers:
            continue
        out.append("0 SEN AVWP %d %d %d %d" % (base + 10 + k, arrow[2], terrain.height(arrow[2], arrow[3]), arrow[3]))
    for k, arrow in enumerate(enemy_routes):
        out.append("0 SEN AVWP %d %d %d %d" % (base + 20 + k, arrow[2], terrain.height(arrow[2], arrow[3]), arrow[3]))

    out += ["", "; Fade in and music (the mission's name, %s, stands on the select and" % plan["en"],
            "; briefing screens; the caption box opens with the objective)."]
    out.append("0 SCR FEDI 45")
    out.append('0 BGM LOOP "./music/%s.ogg"' % plan["music"])

    out += ["", "; Hand-over: the placeholder gives way to the chosen machine, then that",
            "; machine takes the player's commands and the briefed route."]
    out.append("%d PLY MANU" % HANDOVER)
    out.append("%d PLY MANU" % (HANDOVER + 1))
    out.append("%d CMR AUTO" % (HANDOVER + 1))
    for kind, frames, radius, x, y, z in own_points:
        out.append("%d PLY WAYP %d %d %d %d %d %d" % (HANDOVER + 2, kind, frames + FRAME_BASE, radius, x, y, z))
    out.append("%d SEN IFPT 0 %d" % (JUDGE_CCV, CCV))
    # Where a mission keeps the wingman at a CCV player's side as well, the
    # CCV's own squad and the wingman would hold off alone what the mission
    # sends: a CCV player meets more, created only in its own run (after
    # everything else, so the other kinds' runs stay as they were) and before
    # its judge, which counts them.
    extra = plan.get("ccv_extra", ())
    if extra:
        x, z = enemy_routes[-1][2], enemy_routes[-1][3]
        first = read_route(enemy_routes[-1][1])[0]
        h = heading_to(x, z, first[3], first[5])
        script = base + 20 + len(enemy_routes) - 1
        if n in CCV_EXTRA_SEEKS:
            # In a mission won by holding out, the CCV's squad and wingman
            # hold it alone where the columns never come: these come for it.
            script = base + CCV_EXTRA_SCRIPT
            write(os.path.join(obj, "ObjSenario%05d.sen" % script),
                  route_script(read_route(enemy_routes[-1][1]) + [SEEK],
                               "Mission %d: a CCV player's extra enemies, on the last enemy route, then after it" % n))
        for k, type_id in enumerate(extra):
            unit_line(out, JUDGE_CCV, terrain, type_id, script, x + UNIT_SPACING * (k + 1), z, h)
    crea(out, JUDGE_CCV, judge, -1, 0, 0, 0)
    out.append("%d SEN EDIF" % JUDGE_CCV)

    out += ["", "; Captions, clear of the judge's radio calls."]
    for i, (frame, jp, en) in enumerate(timed_captions(n, plan)):
        lines = (jp, en, CCV_LOST) if i == 0 and ccv else (jp, en)
        out.append("%d SCR SPEK 150 %s" % (frame, caption(*lines)))
        if i == 0:
            # Shown again as the player takes over, over any call the
            # hand-over brings at once.
            out.append("%d SCR SPEK 150 %s" % (OBJECTIVE_AGAIN, caption(*lines)))
            # A CCV player's judge comes after the hand-over and calls the
            # engagement open over the objective: it is shown again after.
            out.append("%d SEN IFPT 0 %d" % (OBJECTIVE_AGAIN_CCV, CCV))
            out.append("%d SCR SPEK 150 %s" % (OBJECTIVE_AGAIN_CCV, caption(*lines)))
            out.append("%d SEN EDIF" % OBJECTIVE_AGAIN_CCV)
    out += withdrawal_lines(n)
    out += later_units(n, terrain, base, enemy_routes, friend_routes, own_points)
    out += air_passes(n, terrain, base)
    # The supply helicopter, once every static of the scene stands.
    enemy_points = [(w[3], w[5]) for a in enemy_routes for w in read_route(a[1])]
    for i, line in enumerate(out):
        if line == SUPPLY_PLACE:
            out[i:i + 1] = supply_heli(n, terrain, base, own_points, scene_statics(out), enemy_points)
    if n in COLUMN_HOLDS:
        # The first column's units take its held route, which starts where
        # theirs did.
        for i, line in enumerate(out):
            f = line.split(" ")
            if f[1:3] in (["OBJ", "CREA"], ["SEN", "AVWP"]) and f[3 if f[1] == "SEN" else 4] == str(base + 10):
                f[3 if f[1] == "SEN" else 4] = str(base + HELD_SCRIPT)
                out[i] = " ".join(f)
    out = sort_by_frame(out)
    write(os.path.join(CONTENT, "senario", "Senario%05d.sen" % n), out)
    return extra_south


# ---- the MLRS's fire missions ----

MLRS = 26
STOP_POINT = 1
FIRE_POINT = 6
SALVO = 6            # rockets a fire point gets: its 12 go on two columns
RIPPLE = 11          # frames between two rockets while the aim holds
FIRST_LAUNCH = 12    # frames from the first fire point to the first rocket beside the slew:
                     # the hand-over and the launcher's count-down of 10 aimed frames
PITCH_STEP = 50      # the pod's and the turret's slew a frame, in 1/100 degree
YAW_STEP = 90
YAW_LIMIT = 15000
AIM_HOLD = 10        # the aim that launches
FIRE_POINT_SLACK = 5  # frames a fire point stays first after its last rocket (a ripple is 11)
BLAST = 10000        # a rocket's blast radius
# Where the rockets come down against the fire point's radius, as the
# launcher's elevation atan(6000 / radius) throws them over open ground:
# (radius, range, frames in flight), measured in the game. A salvo spreads
# some 8000 either way along the line of fire.
ROCKETS = ((10000, 280500, 169), (12500, 249500, 147), (15000, 220000, 128), (20000, 186000, 108),
           (30000, 145000, 85), (45000, 114500, 69), (60000, 93500, 58), (100000, 76000, 49),
           (200000, 64000, 43))
# The salvoes fall while the columns are on their briefed routes, after the
# objective has been read and before they meet the friendly side.
BARRAGE_FROM, BARRAGE_TO = 300, 1100
# Ground speed, units a frame, of the enemy machines that keep to a briefed
# route (measured in the game on their routes; a howitzer stands). Machines
# that leave their route at once, dash or fly are no mark for a salvo.
ROUTE_SPEEDS = {3: 98, 10: 98, 11: 19, 12: 99, 15: 36, 17: 0, 18: 99, 20: 119, 30: 89, 31: 81}
UNIT_START = 20      # frames a machine takes to get up to speed


def rockets_at(distance, column):
    """A column of the rocket table, interpolated at a range."""
    table = ROCKETS
    for a, b in zip(table, table[1:]):
        if b[1] <= distance <= a[1]:
            return a[column] + (b[column] - a[column]) * (distance - a[1]) / (b[1] - a[1])
    return table[0][column] if distance > table[0][1] else table[-1][column]


def fire_radius(distance):
    """The fire point radius whose elevation lands the rockets `distance` away."""
    return int(rockets_at(distance, 0))


def elevation(radius):
    """The pod's pitch for a fire point radius, in 1/100 degree up."""
    return int(round(math.degrees(math.atan2(6000, radius)) * 100))


def rocket_flight(distance):
    return int(round(rockets_at(distance, 2)))


def in_reach(distance):
    return ROCKETS[-1][1] <= distance <= ROCKETS[0][1]


def slew(frm, to):
    """Frames the launcher takes to bring its aim from one (heading, pitch) to another."""
    dyaw = abs((to[0] - frm[0] + 18000) % 36000 - 18000)
    return max(math.ceil(max(dyaw - AIM_HOLD, 0) / YAW_STEP), math.ceil(max(abs(to[1] - frm[1]) - AIM_HOLD, 0) / PITCH_STEP))


def on_route(x, z, points, speed, frame):
    """Where a machine that keeps to its route is `frame` frames after its
    creation: it drives straight for each point until it is within the
    point's radius, then for the next, and stops within the last."""
    left = max(frame - UNIT_START, 0) * speed
    for p in points:
        dx, dz = p[3] - x, p[5] - z
        full = math.hypot(dx, dz)
        leg = full - p[2]
        if leg <= 0:
            continue
        step = min(left, leg)
        x, z = x + dx * step / full, z + dz * step / full
        left -= step
        if left <= 0:
            break
    return x, z


def marching_columns(script, enemy_routes, out):
    """The machines of each enemy column on the move that keep to its route,
    as the scene creates them at its start: (type, x, z, route points)."""
    base = script - script % 100 + 20
    columns = []
    for k, arrow in enumerate(enemy_routes):
        points = read_route(arrow[1])
        if points[0][0] != 0:
            continue  # a force dug in at a stop point is the player's
        units = []
        for line in out:
            m = isinstance(line, str) and re.match(r"0 OBJ CREA (\d+) (\d+) (-?\d+) -?\d+ (-?\d+) ", line)
            if m and int(m.group(2)) == base + k and int(m.group(1)) in ROUTE_SPEEDS:
                units.append((int(m.group(1)), int(m.group(3)), int(m.group(4)), points))
        if units:
            columns.append(units)
    return columns


def salvo_mark(units, first, last):
    """Where a salvo whose rockets come down from frame `first` to `last` finds
    the most machines of a column within its blast: (count, point)."""
    best = (0, 0.0, None)
    mid = (first + last) // 2
    for u in units:
        cx, cz = on_route(u[1], u[2], u[3], ROUTE_SPEEDS[u[0]], mid)
        near = [on_route(v[1], v[2], v[3], ROUTE_SPEEDS[v[0]], mid) for v in units]
        near = [p for p in near if math.hypot(p[0] - cx, p[1] - cz) <= BLAST]
        cx = sum(p[0] for p in near) / len(near)
        cz = sum(p[1] for p in near) / len(near)
        # Held through the whole salvo: a machine counts only if it is within
        # the blast of the point at its first and its last rocket too.
        count = sum(1 for v in units
                    if all(math.hypot(q[0] - cx, q[1] - cz) <= BLAST
                           for q in (on_route(v[1], v[2], v[3], ROUTE_SPEEDS[v[0]], f) for f in (first, mid, last))))
        spread = sum(math.hypot(p[0] - cx, p[1] - cz) for p in near)
        if (count, -spread) > (best[0], best[1]):
            best = (count, -spread, (int(cx), int(cz)))
    return best[0], best[2]


def mlrs_fire_missions(n, terrain, script, arrow, enemy_routes, out):
    """The MLRS's fire missions, laid on the enemy columns on the move: each
    gets a salvo of six where the most of its machines are when the rockets
    come down, by their speeds on their briefed routes. The briefed route is
    the launcher's stop point alone (the briefing shows a dot where it stands
    until its first fire mission); its fire points follow it, each timed to
    stay first until its sixth rocket has left. Returns the launcher's line."""
    x, z = arrow[2], arrow[3]
    columns = marching_columns(script, enemy_routes, out)[:2]

    def aim(point):
        d = math.hypot(point[0] - x, point[1] - z)
        return heading_to(x, z, point[0], point[1]), elevation(fire_radius(d)), d

    best = None
    for stop in range(1, BARRAGE_TO):
        for order in ((0, 1), (1, 0)) if len(columns) > 1 else ((0,),):
            plan, start, facing, held, ok = [], stop, None, (None, 0), True
            for i in order:
                # The launches hang on the slew, which hangs on the mark: two rounds settle it.
                mark = None
                for _ in range(2):
                    to = aim(mark) if mark else (facing[0] if facing else 0, held[1], 0)
                    turn = slew(facing, to) if facing else slew((to[0], 0), to)
                    first = start + 1 + turn + (FIRST_LAUNCH if not plan else 1)
                    if plan:
                        first = max(first, plan[-1][1] + RIPPLE)
                    launches = [first + RIPPLE * r for r in range(SALVO)]
                    d = to[2] if mark else 150000
                    count, mark = salvo_mark(columns[i], launches[0] + rocket_flight(d),
                                             launches[-1] + rocket_flight(d))
                    if mark is None:
                        break
                if mark is None or not in_reach(aim(mark)[2]):
                    ok = False
                    break
                if facing and abs((aim(mark)[0] - plan[0][3][0] + 18000) % 36000 - 18000) > YAW_LIMIT:
                    ok = False
                    break
                down = launches[-1] + rocket_flight(aim(mark)[2])
                if launches[0] + rocket_flight(aim(mark)[2]) < BARRAGE_FROM or down > BARRAGE_TO:
                    ok = False
                    break
                plan.append((count, launches[-1], mark, aim(mark)))
                facing = aim(mark)
                held = facing
                start = launches[-1] + FIRE_POINT_SLACK
            if not ok:
                continue
            # The nearer the mark, the closer the rockets fall round it.
            score = (min(p[0] for p in plan), sum(p[0] for p in plan),
                     -max(round(p[3][2] / 20000) for p in plan), -stop)
            if best is None or score > best[0]:
                best = (score, stop, plan)
    if best is None:
        raise SystemExit("mission %d: no salvo of the MLRS at (%d, %d) reaches an enemy column on the move "
                         "between frames %d and %d" % (n, x, z, BARRAGE_FROM, BARRAGE_TO))
    _, stop, plan = best
    write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % arrow[1]), [
        "; Mission %d: the MLRS stands here until its first fire mission; it never drives." % n,
        "; Waypoints: kind, frames from now (the time), radius, x, y, z; kind 1 holds it.",
        "0 POB WAYP %d %d 5000 %d -100 %d" % (STOP_POINT, stop, x, z)])
    fire = []
    for i, (count, last, mark, (h, e, d)) in enumerate(plan):
        ends = last + (FIRE_POINT_SLACK if i + 1 < len(plan) else 10 * RIPPLE)
        fire.append((FIRE_POINT, ends, fire_radius(d), mark[0], -100, mark[1]))
    write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % script),
          route_script(read_route(arrow[1]),
                       "Mission %d: the MLRS's stop point as briefed, then its fire points (kind 6; the "
                       "radius sets the elevation), one salvo on each enemy column on the move, then it "
                       "holds at the stop point" % n, held_end(fire, (x, z))))
    lines = ["; The MLRS stands where the briefing puts it, facing its first fire point."]
    unit_line(lines, 0, terrain, MLRS, script, x, z, heading_to(x, z, fire[0][3], fire[0][5]))
    return lines


WINGMAN_BESIDE = (6000, -3000)  # where the wingman is set down, from the start


def wingman(terrain, script, sx, sz, heading):
    out = ["; The wingman rorar2, set down beside the start."]
    unit_line(out, 0, terrain, 9998, script, sx + WINGMAN_BESIDE[0], sz + WINGMAN_BESIDE[1], heading)
    return out


def wingman_hold(n, sx, sz):
    """The waypoint that keeps the wingman where it was set down while the
    mission's first column holds."""
    return (1, COLUMN_HOLDS[n], 10000, sx + WINGMAN_BESIDE[0], -100, sz + WINGMAN_BESIDE[1])


def squad_escorts(terrain, script, cx, cz, heading):
    """A Type-13 and a Korat beside the CCV, on `script`, as its squad."""
    out = ["; The CCV's squad: a Type-13 and a Korat either side of it."]
    for type_id, dx in ((28, -4000), (29, 4000)):
        unit_line(out, 0, terrain, type_id, script, cx + dx, cz - 3000, heading)
    return out


def supply_home(terrain, x, z, edge=0):
    """Where the helicopter waits: beyond the map's `edge`-th nearest edge to
    the point, and the unit step from the point out towards it."""
    half_w, half_h = terrain.w * CELL // 2, terrain.h * CELL // 2
    edges = sorted([(half_w - x, 1, 0), (half_w + x, -1, 0), (half_h - z, 0, 1), (half_h + z, 0, -1)])
    reach, ux, uz = edges[edge]
    reach += SUPPLY_BEYOND
    return x + ux * reach, z + uz * reach, ux, uz


# It flies in along x or z, straight at its landing spot, and comes to rest
# up to SUPPLY_SCATTER beyond it (1550 to 1820 in the game; before it, when
# it came round from a hot zone): so the spot lies SUPPLY_ASIDE to the side
# of the briefed point, across the way in. There the zones it lays (8000 x
# 8000 round it, 500 high from just above the ground) still take in a
# machine standing on the point, on the ground or hovering low, and it does
# not come down on that machine: its rotors reach some 1300 to the side, the
# walking machines some 600.
SUPPLY_ASIDE = 2800
SUPPLY_SCATTER = 1800
# The ground under its landing spot and the way it settles stands within
# SUPPLY_LEVEL of the point's, or the 500-high zone passes over or under the
# machine; no static stands within SUPPLY_CLEAR of the spot; nor does it come
# down on water, a wood or a runway.
SUPPLY_LEVEL = 420
SUPPLY_CLEAR = 9000
SUPPLY_UNLANDABLE = ("water", "water_deep", "water_shallow", "pond", "stream", "marsh", "reeds", "cliff",
                     "rock_outcrop", "boulders", "field_flooded", "rice_paddy_flooded", "runway_centerline",
                     "runway_edge", "bridge_ew", "bridge_ns", "rail_yard") + WOOD
# Long past any mission's end: the home node it stays on never runs out, so
# it never goes looking for the enemy with its route used up.
SUPPLY_HOME_HOLD = 100000
# On a hillside the level ground across the way in may lie a little before
# or beyond the point: the spot moves so far along the way in.
SUPPLY_ALONG = (0, -800, 800, -1600, 1600)
SUPPLY_SIZE = 1000   # its own half length and width
SUPPLY_PLACE = ("supply",)
SUPPLY_PATH_CLEAR = 40000  # its reach of a hot zone, and the units' reach of their route points
# Scene objects that are no obstacle to a landing: grounds, far rings, skies,
# backgrounds, weather, judges.
NOT_STATICS = [(20000, 25999), (33005, 33008), (39900, 39999), (40100, 40299)]


def scene_statics(out):
    """x, z of every object the scene sets down without a route."""
    spots = []
    for line in out:
        if not isinstance(line, str):
            continue
        f = line.split(" ")
        if f[1:3] != ["OBJ", "CREA"] or f[4] != "-1":
            continue
        t = int(f[3])
        if t == SUPPLY_HELI or any(a <= t <= b for a, b in NOT_STATICS):
            continue
        spots.append((int(f[5]), int(f[7])))
    return spots


def supply_heli(n, terrain, base, own_points, statics, enemy_points):
    """The CH-47J waits down beyond a map edge near the briefed resupply
    point, sets off in time to stand beside it a little before the player's
    time there, stays down until that time is well past, and flies back out
    to stay at home. Its landing spot lies across its way in from the point,
    on the side that is level, open and clear of statics (the farther from
    the enemy's routes where both are), from the nearest edge that has one."""
    _, frames, _, x, _, z = [p for p in own_points if p[0] == 1][0]
    h0 = terrain.height(x, z)

    def fit(lx, lz, ux, uz):
        for s in range(-SUPPLY_SCATTER - SUPPLY_SIZE, SUPPLY_SCATTER + SUPPLY_SIZE + 1, 500):
            for w in (-SUPPLY_SIZE, 0, SUPPLY_SIZE):
                cx, cz = lx + ux * s + uz * w, lz + uz * s + ux * w
                if abs(terrain.height(cx, cz) - h0) > SUPPLY_LEVEL:
                    return False
                c = int((cx + terrain.w * CELL // 2) // CELL)
                r = int((terrain.h * CELL // 2 - cz) // CELL)
                if terrain.role(c, r) in SUPPLY_UNLANDABLE:
                    return False
        return all(math.hypot(lx - sx, lz - sz) > SUPPLY_CLEAR for sx, sz in statics)

    def enemy_clearance(p):
        return min([math.hypot(p[0] - ex, p[1] - ez) for ex, ez in enemy_points] or [0])

    spots = []
    for edge in range(4):
        ax, az, ux, uz = supply_home(terrain, x, z, edge)
        for a in SUPPLY_ALONG:
            spots = [(x + uz * SUPPLY_ASIDE * k + ux * a, z + ux * SUPPLY_ASIDE * k + uz * a) for k in (1, -1)]
            spots = [p for p in spots if fit(p[0], p[1], ux, uz)]
            if spots:
                break
        if spots:
            break
    else:
        raise SystemExit("mission %d: no level, open, clear landing spot beside the resupply point" % n)
    lx, lz = max(spots, key=enemy_clearance)

    def clearance(hx, hz):
        """How near the way between the spot and a home passes an enemy route point."""
        vx, vz = hx - lx, hz - lz
        length = vx * vx + vz * vz
        near = float("inf")
        for ex, ez in enemy_points:
            f = max(0.0, min(1.0, ((ex - lx) * vx + (ez - lz) * vz) / length))
            near = min(near, math.hypot(ex - lx - f * vx, ez - lz - f * vz))
        return near

    # It comes in before the enemy has marched far; it goes home when the
    # enemy stands at its routes' ends, and over them it was shot down on its
    # way: home is where it came from if that way passes every enemy route
    # point by SUPPLY_PATH_CLEAR, else beyond the nearest edge whose way does,
    # else beyond the one that passes them widest.
    reach = abs((ax - lx) * ux + (az - lz) * uz)
    hx, hz = lx + ux * reach, lz + uz * reach
    homes = [(hx, hz, ux, uz)] + [supply_home(terrain, lx, lz, edge) for edge in range(4)]
    ox, oz, vx, vz = max(homes, key=lambda h: (min(clearance(h[0], h[1]), SUPPLY_PATH_CLEAR), -homes.index(h)))
    # Half way in and out, on the lines it flies along.
    mx, mz = lx + ux * (reach // 2), lz + uz * (reach // 2)
    out_reach = abs((ox - lx) * vx + (oz - lz) * vz)
    nx, nz = lx + vx * (out_reach // 2), lz + vz * (out_reach // 2)
    leave = min(frames + SUPPLY_WAIT, SUPPLY_AWAY_BY.get(n, frames + SUPPLY_WAIT))
    early = SUPPLY_EARLY + frames + SUPPLY_WAIT - leave
    route = [(1, max(frames - early - SUPPLY_FLIGHT - reach // SUPPLY_SPEED, 0),
              8000, hx, terrain.height(hx, hz), hz),
             (0, 0, 10000, mx, terrain.height(mx, mz), mz),
             (1, leave, 8000, lx, terrain.height(lx, lz), lz),
             (0, 0, 10000, nx, terrain.height(nx, nz), nz),
             (1, SUPPLY_HOME_HOLD, 8000, ox, terrain.height(ox, oz), oz)]
    write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % (base + SUPPLY_SCRIPT)),
          route_script(route, "Mission %d: the CH-47J to beside the resupply point, and home to stay" % n))
    out = ["; The CH-47J for the resupply point of the briefed route."]
    crea(out, 0, SUPPLY_HELI, base + SUPPLY_SCRIPT, hx, terrain.height(hx, hz) - 8000, hz,
         heading_to(hx, hz, lx, lz))
    return out


# The objective comes as the mission opens, during the walk-in, where no
# radio call is taken (the player's machine is under the scene's control),
# and stands into the first quiet seconds after the hand-over, before the
# wingman and the command post speak up.
OBJECTIVE_AT = 1
OBJECTIVE_AGAIN = HANDOVER + 12
OBJECTIVE_AGAIN_CCV = 330  # after the command post's call, the wingman's and the supply helicopter's


# Mission 6: judge 06's radio 93 at its age 2600 calls every unit out; once
# that call's subtitle has gone, a line says what it means for the player's
# machine: a CCV player wins by leaving over the south edge from mission time
# 3825 (04:15) on, before the train has got away; every other machine by
# stopping the train and holding the area until 6750 (07:30).
WITHDRAWAL_LINE_AT = 2880
WITHDRAWAL_LINES = {
    "ccv": ("大部隊接近、撤退命令。04:15から南端へ離脱せよ。",
            "A large force comes; all units pull out. Leave by",
            "the south edge from 04:15, before the train is away."),
    "other": ("大部隊接近、撤退命令。本機は07:30まで耐えよ。",
              "A large force comes; all units pull out. You stay:",
              "stop the train, hold the area until 07:30."),
}


def withdrawal_lines(n):
    if n != 6:
        return []
    out = ["; What radio 93's withdrawal means for the player's machine."]
    for op, which in ((0, "ccv"), (-2, "other"), (2, "other")):
        out.append("%d SEN IFPT %d %d" % (WITHDRAWAL_LINE_AT, op, CCV))
        out.append("%d SCR SPEK 150 %s" % (WITHDRAWAL_LINE_AT, caption(*WITHDRAWAL_LINES[which])))
        out.append("%d SEN EDIF" % WITHDRAWAL_LINE_AT)
    return out


def timed_captions(n, plan):
    caps = [(OBJECTIVE_AT,) + plan["brief"]]
    if n == 2:
        caps.append((650, "僚機と合流、敵を迎え撃て。", "Join your wingman and meet the enemy."))
    if n == 4:
        caps.append((1900, "ステラ隊の進路上の対空兵器を叩け。", "Clear the air defences on the Stella route."))
    if n == 5:
        caps.append((2500, "敵の増援が到着した。", "Enemy reinforcements have arrived."))
    if n == 6:
        caps.append((900, "列車を西の端まで行かせるな。", "Do not let the train reach the west edge."))
        # As it sets off (its briefed time): where it runs, and the steer
        # points on its railway.
        off = read_route(train_arrows(n, briefing_arrows(n))[0][1])[0][1]
        caps.append((off, "列車が東端を出発、線路を西へ。WP02-03で迎え撃て。",
                     "The train is off from the east edge, running west\\n"
                     "along the railway: meet it at WP02-WP03."))
    if n == 7:
        # Once it has dug in: the steer point the route holds the player at for it.
        caps.append((RANGE_COMPANY_TOLD, "敵の一個中隊が東から進入。WP03で迎え撃て。",
                     "An enemy company has come in from the east:\\n"
                     "meet it at WP03."))
    if n == 8:
        caps.append((600, "敵を南の境界に近づけるな。", "Keep the enemy off the south edge."))
        caps.append((LAST_COLUMN_AT, "敵の最後の部隊が東側を南下中。",
                     "A last enemy column comes south down the east side."))
    if n == 9:
        caps.append((600, "視界不良。レーダーを活用せよ。", "Poor visibility: use your radar."))
        # Each names the steer point the route holds the player at for them.
        caps.append((TOWN_ASSAULT_AT, "敵の増援が西から町へ。WP04で迎え撃て。",
                     "Fresh enemies come for the town from the west:\\nmeet them at WP04."))
        caps.append((FLANK_PARTY_AT, "敵の別働隊が南から接近中。WP05で迎え撃て。",
                     "More enemies are coming up from the south:\\nmeet them at WP05."))
        caps.append((AN225_WARNING_AT, "敵の大型輸送機が接近中。WP06で降下部隊に備えよ。",
                     "An enemy transport is coming in:\\nready for its drop at WP06."))
    if n == 10:
        caps.append((600, "C-17が破壊されれば作戦は失敗だ。", "Lose the C-17 and the mission fails."))
        caps.append((RUNWAY_STRIKE_AT, "敵戦車隊が東から滑走路へ。WP04で迎え撃て。",
                     "Enemy tanks come down the runway from the east:\\nmeet them at WP04."))
        caps.append((C17_CLEARED, "C-17が離陸する。滑走路を空けてWP05へ。",
                     "The C-17 is taking off:\\nclear its runway, on to WP05."))
    if n == 11:
        caps.append((500, "基地はサイレンの鳴る地点にある。", "The base is where the siren sounds."))
    return caps


# Mission 4's air defence batteries across the JH-7 route (frame, x, z).
# Each of the first flight's two lines passes a battery, so left alone they
# down the fourth JH-7 by the second flight, not only as the last one crosses.
# Those set down at the start roam towards the middle of the far half, where
# the JH-7 fall late in their crossing. The one at the first flight's far end
# brings the fourth loss with the second flight: without it, one loss a
# flight could leave a player who never moved a win; the last pair stands on
# the last flight's line. The others unmask as the
# second and the last flight come in (two for the last): they set off at
# those frames from beyond the east edge, level with the last z given. There
# they stand out of reach of every JH-7 line (the easternmost flies at x
# 38000, a 2K22 reaches 60000), on ground a 2K22 climbs straight from to its
# site; the last flight's two come within reach of the second flight's line
# only once that flight has left the area. The second of them sets off with
# the last flight itself: until then the judge still counts an enemy that no
# player can reach, so the mission is not won by kills before that flight.
STELLA_BATTERIES = ((0, -20000, 60000, 0), (0, 20000, 110000, 0), (0, -10000, 160000, 0),
                    (0, -34000, 120000, 0), (2500, 10000, 140000, 190000), (3650, 40000, 170000, 200000),
                    (0, -26000, 175000, 0), (4440, 30000, 185000, 210000))
# Batteries dug in on the flights' lines that hold their sites instead of
# roaming off towards the others, so no line is left clear for a player who
# never fires: three on the first flight's line, which the leg from WP01 to
# WP02 passes, and two pairs on the last flight's, which the player's way
# north from the resupply point passes. Each stands beyond a 2K22's reach of
# the resupply landing. (x, z, types)
STELLA_LINE_SITES = ((-26000, 100000, (9, 9, 9)), (34000, 135000, (9, 9)), (36000, 100000, (9, 9)))
STELLA_LINE_SCRIPT = 32  # their routes, 50400 + 32 on
JH7_STEP = 750  # a JH-7's course a frame
JH7_Y = -25000  # a JH-7 flies in at this height: low enough for the batteries to see it come


C17_AT = (-40000, -150000)  # mission 10's landed C-17
C17_AWAY = 1000000          # its x once it has climbed away, far beyond the map


# A force dug in off every friendly column's way, held where it stands for
# the whole mission: (types, x, z). Mission 5's columns alone wiped out
# everything that marched on them; this one stands by the sweep point, for
# the player to clear.
DUG_IN = {5: ((12, 16), 15000, -12000)}
DUG_IN_SCRIPT = 30     # 50000 + n*100 + 30


def special(n, terrain, base, enemy_routes, heading):
    out = []
    if n in DUG_IN:
        types, x, z = DUG_IN[n]
        write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % (base + DUG_IN_SCRIPT)),
              route_script([(STAY, HOLD_FRAMES, 10000, x, -100, z)],
                           "Mission %d: the force dug in by the sweep point, held there" % n))
        out.append("; The force dug in by the sweep point, off the friendly column's way.")
        group(out, 0, terrain, types, base + DUG_IN_SCRIPT, x, z, heading_to(x, z, 0, 0))
    if n == 6:
        # The train sets off with the large force of radio 93 (its briefed
        # run's first time), so a player has time to come up to the railway;
        # the friendly column halts beyond the reach of its Korat's missiles,
        # which would otherwise stop the train alone.
        out += ["; The enemy train, heading for the low-x side: the locomotive brings its",
                "; twenty cars and runs for the edge on its own, riding the ground, from",
                "; where and when the briefing shows it set off."]
        for _, script, x0, z in train_arrows(n, briefing_arrows(n)):
            crea(out, read_route(script)[0][1], 12037, -1, x0, terrain.height(x0, z), z, 27000)
    if n == 10:
        out += ["; The landed C-17 on the airfield by the friendly lines, with the",
                "; airfield's buildings; the judge looks for it from its first frame."]
        ax, az = C17_AT
        crea(out, 0, 9994, base + 32, ax, terrain.height(ax, az) - 100, az, 27000)
        for t, dx, dz in ((12044, -6000, 15000), (12043, 14000, 15000), (12043, 30000, 15000)):
            crea(out, 0, t, -1, ax + dx, terrain.height(ax + dx, az + dz), az + dz, 18000)
        for i in range(8):
            x = ax - 42000 + i * 12000
            crea(out, 0, 12046, -1, x, terrain.height(x, az - 6000), az - 6000)
    if n == 11:
        out += ["; The radar sites, and the enemy base at the siren point."]
        for x, z in ((150000, 60000), (40000, 180000), (190000, -60000)):
            crea(out, 0, 32, -1, x, terrain.height(x, z), z, 18000)
        bx, bz = 213504, -155136
        for t, dx, dz in ((12043, 0, 12000), (12033, -10000, 0), (12033, 10000, 0), (12035, 0, -10000),
                          (12031, -14000, 10000), (12031, 14000, 10000)):
            crea(out, 0, t, -1, bx + dx, terrain.height(bx + dx, bz + dz), bz + dz, 27000)
        group(out, 0, terrain, (20, 12, 9), -1, bx - 20000, bz, 27000, 6000)
    if n == 4:
        out += ["; The six JH-7 are counted by the judge itself; they come in flights.",
                "; The air defences on their route: 2K22 batteries dug in across it, off the",
                "; friendly columns' way, which only the player is sent to clear."]
        slot = 0
        for frame, x, z, hold_z in STELLA_BATTERIES:
            if frame == 0:
                group(out, frame, terrain, (9, 9), -1, x, z, 18000, 5000)
                continue
            # Counted from the start, it waits beyond the area's edge and
            # drives up to its site as its flight comes in.
            out += held_group(n, terrain, base, slot, (9, 9), beyond_play_area(terrain, x, hold_z, "x+"), frame,
                              hold_at(x, z),
                              "a battery that unmasks as its flight comes in", 5000)
            slot += 1
        for i, (x, z, types) in enumerate(STELLA_LINE_SITES):
            script = base + STELLA_LINE_SCRIPT + i
            out.append("; A battery dug in on a flight's line, holding its site.")
            group(out, 0, terrain, types, script, x, z, 18000, 5000)
            write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % script),
                  route_script(hold_at(x, z), "Mission %d: a battery holding its site on a flight's line" % n))
    return out


def airfield(n, terrain):
    """Mission 10's airfield beyond its buildings: the hangar swinging its doors
    (object script 1292), antenna masts, the airport radar and a row of runway
    lights along the strip."""
    out = []
    if n == 10:
        out.append("; The airfield: hangar, antenna masts, the airport radar, runway lights.")
        ax, az = C17_AT
        for t, script, dx, dz, h in ((12045, 1292, 46000, 17000, 18000), (12047, -1, -14000, 19000, 0),
                                     (12047, -1, 38000, 19000, 0), (38, -1, -22000, 17000, 0)):
            x, z = ax + dx, az + dz
            crea(out, 0, t, script, x, terrain.height(x, z), z, h)
        for i in range(8):
            x, z = ax - 42000 + i * 12000, az + 6000
            crea(out, 0, 33103 if i % 2 == 0 else 33104, -1, x, terrain.height(x, z), z)
    return out


# ---- weather and light ----

SNOWFLAKES = 80      # flakes that keep round the camera
SNOWSTORM_AT = 1500  # the snow thickens into a storm
STORM_CLOUDS = 8
NIGHT_DEPTH = 200    # nearer than this the dark does not fall
NIGHT_LEVEL = 170    # opacity of the dark
NOISE_DEPTH = 100
NOISE_LEVEL = 60     # the night-vision grain: a black veil at twice this, specks at two thirds


def weather(n):
    """The night range's dark, its night clouds and the grain of the
    night-vision picture; snow over the snowfield, thickening into a storm;
    blowing sand in the desert town."""
    out = []
    if n == 3:
        out.append("; Night: the dark over the field, night clouds drifting high, and the grain")
        out.append("; of the night-vision picture (seen with FLIR on).")
        crea(out, 0, 34100, -1, 0, 0, NIGHT_DEPTH, roll=NIGHT_LEVEL)
        for i, (x, y, z) in enumerate(((-160000, -55000, 300000), (-40000, -65000, 420000),
                                       (90000, -50000, 260000), (220000, -60000, 380000),
                                       (-260000, -70000, -200000), (150000, -60000, -320000))):
            crea(out, 0, 34021 + i * 2, -1, x, y, z)
        crea(out, 0, 34102, -1, 0, 0, NOISE_DEPTH, roll=NOISE_LEVEL)
    if n == 6:
        out.append("; Snow falls round the machines from the start.")
        for _ in range(SNOWFLAKES):
            crea(out, 0, 33006, -1, 0, 0, 0)
        out.append("; The snow thickens into a storm.")
        for _ in range(STORM_CLOUDS):
            crea(out, SNOWSTORM_AT, 33005, -1, 0, 0, 0)
    if n == 10:
        out.append("; Sand blowing over the desert round the machines.")
        for _ in range(2):
            crea(out, 0, 31022, -1, 0, 0, 0)
    return out


# ---- the friendly base by mission 10's airfield ----

def airfield_base(n, terrain):
    """South of the runway, in a row beside it: the cargo yard, the base's
    compound and its radar site, each on the ground under it."""
    if n != 10:
        return []
    out = []

    def put(type_id, x, z, heading=0, lift=0):
        crea(out, 0, type_id, -1, x, terrain.height(x, z) - lift, z, heading)

    wall = 3072  # a garden wall's length
    yx, yz = -66000, -168000
    out.append("; The cargo yard by the runway: a block wall with a gateway towards the runway,")
    out.append("; light wire mesh along the sides and a field fence at the back; two rows of")
    out.append("; containers, two of them stacked, the big containers at the end, the yard's")
    out.append("; hut and its crates.")
    for t, dx in ((33200, -wall), (33201, 0), (33200, wall)):
        put(t, yx + dx, yz + 5000)
    for dx in (-4608, 4608):
        for dz in (3800, 1400, -1000, -3400):
            put(31012, yx + dx, yz + dz, 9000)
    for dx in (-3264, 0, 3264):
        put(31016, yx + dx, yz - 4600)
    for row, dz in enumerate((2000, -600)):
        for i in range(6):
            put(12100 + row * 6 + i, yx - 3200 + i * 700, yz + dz, 9000)
    put(12100, yx - 3200, yz + 2000, 9000, lift=520)  # 104 tall at scale 5
    put(12108, yx - 1800, yz - 600, 9000, lift=520)
    put(12021, yx + 2500, yz + 2000, 9000)
    put(12022, yx + 2500, yz - 1800, 9000)
    put(12061, yx - 2500, yz - 3300)
    for dx in (-500, 0):
        put(12032, yx + dx, yz - 3500)

    cx, cz = -40000, -172000
    out.append("; The base's compound: plaster walls front and back, each with a gateway, the")
    out.append("; army fence on the west and wire mesh on the east; inside, the office, a row")
    out.append("; of prefab huts, two huts of their own and a few crates.")
    for t, dx in ((33206, -1.5), (33207, -0.5), (33206, 0.5), (33206, 1.5)):
        put(t, cx + int(dx * wall), cz + 4800)
    for t, dx in ((33204, -1.5), (33204, -0.5), (33205, 0.5), (33204, 1.5)):
        put(t, cx + int(dx * wall), cz - 4800)
    for dz in (2400, -2400):
        put(31026, cx - 2 * wall, cz + dz, 9000)
        put(31019, cx + 2 * wall, cz + dz, 9000)
    put(12060, cx, cz - 1000)
    put(12070, cx + 3800, cz, 9000)
    for dz in (2000, -1500):
        put(12061, cx - 4000, cz + dz, 9000)
    for dx, dz in ((-3200, -3600), (-2600, -3600), (-2900, -3000)):
        put(12032, cx + dx, cz + dz)

    rx, rz = -14000, -172000
    out.append("; The base's radar site inside its field fence; it stands on the ground itself.")
    put(43, rx, rz)
    ring = 4896  # three fence lengths a side
    for i in (-1, 0, 1):
        put(31016, rx + i * 3264, rz + ring)
        put(31016, rx + i * 3264, rz - ring)
        put(31016, rx + ring, rz + i * 3264, 9000)
        put(31016, rx - ring, rz + i * 3264, 9000)
    return out


def village_festival(n, terrain):
    """Food stalls of the village festival in the Kyushu highlands: a row along
    the village's west edge, where the briefed route passes in sight of them:
    beside the leg from the resupply point north, not on it."""
    if n != 4:
        return []
    out = ["; The village's festival stalls in a row on its west edge."]
    for i, type_id in enumerate((12023, 12024, 12025)):
        x, z = 29000, 53000 + 4000 * i
        crea(out, 0, type_id, -1, x, terrain.height(x, z), z, 9000)
    return out


def heavy_walkers(n, terrain, base, enemy_routes):
    """The Elephant: on the range it follows the first enemy column, 10000
    behind its start, where its missiles reach over the column."""
    out = []
    if n == 7:
        out.append("; The Elephant behind the first enemy column.")
        x, z = enemy_routes[0][2], enemy_routes[0][3]
        first = read_route(enemy_routes[0][1])[0]
        h = heading_to(x, z, first[3], first[5])
        bx = x + int(round(10000 * math.sin(math.radians(h / 100))))
        bz = z + int(round(10000 * math.cos(math.radians(h / 100))))
        unit_line(out, 0, terrain, 30, base + 20, bx, bz, h)
    return out


# Four-legged walkers: V19E1s with the enemy's first column, SpiderCrubs
# escorting the first friendly column.
FOUR_LEGGED = {8: ((23, 24), (5,))}


def four_legged_walkers(n, terrain, base, enemy_routes, friend_routes):
    enemies, escorts = FOUR_LEGGED.get(n, ((), ()))
    out = []
    for types, routes, script, dx, what in ((enemies, enemy_routes, base + 20, -6000, "V19E1s"),
                                            (escorts, friend_routes, base + 10, -9000,
                                             "SpiderCrub escorts")):
        if not types or not routes:
            continue
        x, z = routes[0][2] + dx, routes[0][3]
        first = read_route(routes[0][1])[0]
        out.append("; %s on the first %s route." % (what, "enemy" if script == base + 20 else "friendly"))
        group(out, 0, terrain, types, script, x, z, heading_to(x, z, first[3], first[5]))
    return out


HELD_SCRIPT = 36    # 50000 + n*100 + 36..39
HELD_BEYOND = 8000  # how far beyond the play area's edge a held group waits


def held_group(n, terrain, base, slot, types, hold, until, route, what, spacing=UNIT_SPACING):
    """A group the judge counts from the start, held beyond the play area,
    where the player may not go, until `until`; then it takes `route`. The
    story it belongs to thus comes before a win by kills can."""
    hx, hz = hold
    script = base + HELD_SCRIPT + slot
    out = ["; %s%s." % (what[0].upper(), what[1:])]
    group(out, 0, terrain, types, script, hx, hz, heading_to(hx, hz, route[0][3], route[0][5]), spacing)
    write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % script),
          route_script([(1, until, 10000, hx, -100, hz)] + list(route), "Mission %d: %s" % (n, what)))
    return out


HOLD_FRAMES = 99999  # beyond every mission's end: a held node never runs out
STAY = 1             # waypoint kind: stay here


def hold_at(x, z):
    """A route to (x, z) that keeps the unit there once it has come."""
    return [(0, 0, 10000, x, -100, z), (STAY, HOLD_FRAMES, 10000, x, -100, z)]


def held_end(points, at=None):
    """A friendly route that ends holding: with nothing left of its route, a
    unit whose side sees an enemy drives straight on after it, out of the
    place the briefing shows it, and a CCV so lost loses the mission. The
    hold stands at the route's last point, or `at` (x, z); a route that ends
    following the player already holds."""
    points = list(points)
    if points and points[-1][0] in (FOLLOW, COVER):
        return points
    x, z = at if at else (points[-1][3], points[-1][5])
    return points + [(STAY, HOLD_FRAMES, 10000, x, -100, z)]


def beyond_play_area(terrain, x, z, side, beyond=HELD_BEYOND):
    """A point `beyond` off the play area's `side` edge ("x+", "x-", "z+",
    "z-"), level with (x, z)."""
    half = {"x": terrain.w * CELL // 2, "z": terrain.h * CELL // 2}[side[0]]
    off = half - 15 * CELL + beyond
    sign = 1 if side[1] == "+" else -1
    return (sign * off, z) if side[0] == "x" else (x, sign * off)


def later_units(n, terrain, base, enemy_routes, friend_routes, own_points):
    out = []
    if n == 4:
        # Flights of two, each crossing south to north before its radio call.
        # A jet leaves at the area's north edge, before it is out where no
        # player may go: a battery that chased it there would down it beyond
        # the player's reach.
        start = -(terrain.h * CELL // 2) + 10000
        for k, frame in enumerate((2150, 3390, 4440)):
            for i in range(2):
                x = -30000 + k * 30000 + i * 8000
                crea(out, frame, 10001, base + 31, x, JH7_Y, start, 18000)
        leaves = (terrain.h * CELL // 2 - 15 * CELL - start) // JH7_STEP - 1
        write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % (base + 31)), [
            "; Mission 4: a JH-7 of a Stella flight crosses the area northwards at its own",
            "; %d a frame and leaves it at the north edge." % JH7_STEP,
            "%d POB FINL" % leaves])
    if n == 1:
        # The Type-12 comes in after its column: met in the column's melee, its
        # rocket volleys kill a first-mission machine outright; alone, it still
        # holds off the friendly side, which cannot win without the player.
        # The wingman keeps with the player here: hunting on its own, it could
        # bring the Type-12 down for a player who never moved.
        x, z = enemy_routes[0][2], enemy_routes[0][3]
        out += held_group(n, terrain, base, 0, (27,), beyond_play_area(terrain, x, z, "z+"),
                          ENEMY_TYPE12_AT, [(0, 0, 10000, x, -100, z)] + read_route(enemy_routes[0][1]),
                          "the enemy Type-12, coming in after its column")
    if n == 5:
        # They come in with the warning of radio 91 (judge's age 2250), and
        # from the valley route's end push on to the player's last steer
        # point and hold there, for the route to bring the player to them.
        # Left standing at the valley route's end, out of sight, they wait
        # for a player who never learns where they are; sent after the
        # player, they run onto the wingman at its side, and the friendly
        # side wins alone; sent on to the friendly column's hold, their
        # JagdPanther can reach the CCV while a player keeping the route is
        # still at the third point's fight. Held at the last point, some
        # 29,000 from the column, they land at most a stray shot on it.
        x, z = enemy_routes[0][2], enemy_routes[0][3]
        _, _, _, lx, _, lz = own_points[-1]
        out += held_group(n, terrain, base, 1, (12, 35, 3, 16),
                          beyond_play_area(terrain, x, z + 8000, "x+", 2 * HELD_BEYOND),
                          REINFORCEMENTS_AT, [(0, 0, 10000, x, -100, z + 8000)] + read_route(enemy_routes[0][1])
                          + hold_at(lx, lz),
                          "the reinforcements, coming in with the warning of radio 91")
    if n == 10:
        # Tanks come down the runway from the east for the C-17 while it waits
        # for its clearance. The columns up north can fall to the friendly side
        # alone, or leave the field with the CCV unhurt; this group has to be
        # met by the airfield, where only the player is. It holds on the
        # runway within reach of the C-17: let off its route there, it drifted
        # towards the wingman by the start and fell to it, and the C-17 got
        # away unguarded. It waits far enough beyond the edge that a player
        # clearing the east side cannot find and fight it before it sets off.
        ax, az = C17_AT
        hold = beyond_play_area(terrain, ax, az, "x+", RUNWAY_STRIKE_BEYOND)
        out += held_group(n, terrain, base, 0, RUNWAY_STRIKE, hold,
                          RUNWAY_STRIKE_AT, hold_at(ax + RUNWAY_STRIKE_STOP, az),
                          "the tanks that come down the runway for the C-17")
        # Two more follow well behind, in time to finish a C-17 that the
        # strike only wounded before it fell or was drawn off after others.
        hold = beyond_play_area(terrain, ax, az + RUNWAY_STRAGGLER_DZ, "x+", RUNWAY_STRIKE_BEYOND)
        out += held_group(n, terrain, base, 1, RUNWAY_STRAGGLER, hold,
                          RUNWAY_STRAGGLER_AT, hold_at(ax + RUNWAY_STRIKE_STOP, az),
                          "two tanks that come down the runway behind them")
    if n == 9:
        # Fresh enemies come in from the west for the friendly column's halt
        # in the town, and stay there until it falls: the columns alone can
        # wear themselves out on the friendly side before the time is up, and
        # sent on after the player, these ran onto the wingman at his side,
        # so the town held for a player who never fired. They pass WP04 on
        # their way in, where the route meets them.
        x, z = read_route(friend_routes[0][1])[-1][3::2]
        out += held_group(n, terrain, base, 0, TOWN_ASSAULT, beyond_play_area(terrain, x, z, "x-"),
                          TOWN_ASSAULT_AT, hold_at(x, z),
                          "the fresh enemies that come in from the west for the town, and stay for it")
        # A flank party comes up from the south after the player, wherever it
        # stands: a player who waits where it started, guarded by its
        # wingman, is worn down by the assault and finished by this party and
        # the drop, where one who fights meets them one group at a time. It
        # waits far enough beyond the edge that the wingman cannot pick it off
        # while it holds.
        out += held_group(n, terrain, base, 1, FLANK_PARTY, beyond_play_area(terrain, x, z, "z-", FLANK_BEYOND),
                          FLANK_PARTY_AT, [SEEK], "a flank party that comes up from the south for the player")
    if n == 8:
        # A last column, held beyond the north edge, runs down the east side
        # for the south edge: the friendly side, or a CCV's squad from its
        # corner, can clear all the mission sent before it, but the edge
        # still has to be held. Three tanks: a wingman that has cleared the
        # rest can pick off two from afar before they reach the edge.
        x = LAST_COLUMN_X
        out += held_group(n, terrain, base, 1, LAST_COLUMN, beyond_play_area(terrain, x, 0, "z+"),
                          LAST_COLUMN_AT, [(0, 0, 10000, x, -100, -(terrain.h * CELL // 2))],
                          "the last column, coming down the east side for the south edge")
    if n == 7:
        # A company comes in from the east once the columns are engaged and
        # digs in by the third steer point, where only the player's route
        # goes: the friendly column and the MLRS halt far to the west, and the
        # resupply point lies out of sight of it, so the range is not wiped
        # out for a player who leaves the fighting to his wingman.
        x, z = RANGE_COMPANY_HOLD
        out += held_group(n, terrain, base, 0, RANGE_COMPANY, beyond_play_area(terrain, x, z, "x+"),
                          RANGE_COMPANY_AT, hold_at(x, z),
                          "the company that comes in from the east and digs in by the third steer point")
    if n == 6:
        # They come down from the north with radio 93 (judge's age 2600).
        x, z = enemy_routes[0][2] - 20000, enemy_routes[0][3]
        out += held_group(n, terrain, base, 1, (20, 20, 3, 3, 15, 15, 11, 11),
                          beyond_play_area(terrain, x, z, "z+"), LARGE_FORCE_AT,
                          [(0, 0, 10000, x, -100, z)] + read_route(enemy_routes[0][1]),
                          "the large force of radio 93, coming down from the north")
    return out


ENEMY_TYPE12_AT = 1800    # mission 1: once the column has been met
REINFORCEMENTS_AT = 2250  # mission 5: with radio 91
LARGE_FORCE_AT = 2500     # mission 6
RANGE_COMPANY = (20, 3, 20)     # mission 7
RANGE_COMPANY_AT = 1800  # once a player who never fires has walked past, out of his wingman's sight
RANGE_COMPANY_HOLD = (48000, 12000)
RANGE_COMPANY_TOLD = 3500
LAST_COLUMN = (20, 20, 20)  # mission 8
LAST_COLUMN_AT = 5000
LAST_COLUMN_X = 58982
TOWN_ASSAULT = (20, 35, 20)  # mission 9
TOWN_ASSAULT_AT = 3300
FLANK_PARTY = (35, 20)  # a JagdPanther and a tank: two JagdPanthers wore down a player fighting the town assault
FLANK_PARTY_AT = 4300
FLANK_BEYOND = 40000
# Missions won by holding out whose enemy columns, from a frame on, go on
# from their briefed routes to the friendly halt and then after the player.
# Stood at their routes' ends, out of sight of a player holding by the start,
# the columns the friendly side left alive waited out the clock, and a player
# whose wingman beat off whatever came for it won without a shot. By mission,
# the frame and, by route, the points on the way to the halt: mission 9's
# come once a player who fights has met them, and the second column passes
# east of the houses south of its route's end, where a big walker going
# straight for the halt stuck against a house for the rest of the mission.
# Going straight for the player from the halt, a walker stuck on the river's
# steep south bank.
PRESS_ON = {9: (1800, {1: [(-24000, 60000)]})}
PRESS_ON_SCRIPT = 25  # 50000 + n*100 + 25 + k, for enemy route k + 1
# The judge sends the An-225 in at 5400; its two JagdPanthers drop from 5780,
# on the town itself on one of its two courses. Unwarned, a player who has
# cleared the town dies under them in seconds; a third, after the flank
# party, took most players who had held the town.
AN225_WARNING_AT = 5420
# Mission 10: two JagdPanthers, and two more well behind them. Three at once
# and one behind were more than a player holding WP04 could stop: the C-17 or
# the player fell at nearly half the start dates tried. The second pair keeps
# the strike big enough that the wingman alone does not save the C-17.
RUNWAY_STRIKE = (35, 35)
RUNWAY_STRIKE_AT = 4450
RUNWAY_STRIKE_BEYOND = 40000
RUNWAY_STRAGGLER = (35, 35)
RUNWAY_STRAGGLER_AT = 5700
RUNWAY_STRAGGLER_DZ = -10000  # waits beside the strike, not among it
RUNWAY_STRIKE_STOP = 20000    # east of the C-17, in reach of it


# ---- scripted flights: the landed C-17's take-off, transports, jets ----

PASS_HEIGHT = -40000  # above every map's highest ground
C17_CLEARED = 8400    # mission 10's C-17 gets its runway, and a caption says so
C17_PASS_AT = 100     # mission 2's C-17 sets off, to drop its crates before the armour arrives


def air_passes(n, terrain, base):
    """Mission 10's C-17 is cleared before judge 10 can take a win by kills (from
    t 9000), so that every player sees it go; the others fly scripted passes."""
    out = []
    half_w, half_h = terrain.w * CELL // 2, terrain.h * CELL // 2
    if n == 10:
        # The judge finds the C-17 among the units at its first frame; the script
        # must go on the same creation line, so it is written here and named there.
        write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % (base + 32)), [
            "; Mission 10: the landed C-17 holds on the runway (a held node keeps it from",
            "; taxiing towards the enemies its side spots); before the field can be won",
            "; it gets the runway ahead, east and away from the machines by the start,",
            "; and its take-off clearance, and climbs away; far beyond the map it holds",
            "; (at its route's end it would turn back for the enemies its side spots).",
            "0 POB WAYP 1 %d 10000 %d 0 %d" % ((C17_CLEARED,) + C17_AT),
            "%d POB WAYP 0 0 10000 %d -60000 %d" % (C17_CLEARED, C17_AWAY, C17_AT[1]),
            "%d POB WAYP %d %d 10000 %d -60000 %d" % (C17_CLEARED, STAY, HOLD_FRAMES, C17_AWAY, C17_AT[1]),
            "%d POB ATAK 0" % (C17_CLEARED + 10)])
    if n == 5:
        out.append("; Two Su-25 cross the valley from the north, flares and rockets over the middle.")
        for i, x in enumerate((-20000, 20000)):
            crea(out, 1500 + 60 * i, 10000, base + 33, x, PASS_HEIGHT, half_h - 20000, 0)
        write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % (base + 33)), [
            "; Mission 5: a Su-25 pass: flares coming in, rockets over the middle.",
            "100 POB ATAK 0", "200 POB ATAK 1", "210 POB ATAK 1", "260 POB ATAK 0",
            "900 POB FINL"])
    if n == 2:
        out.append("; A friendly C-17 transport crosses high over the plain, drops supplies and")
        out.append("; fires flares.")
        crea(out, C17_PASS_AT, 11000, base + 34, -half_w, PASS_HEIGHT, 0, 27000)
        write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % (base + 34)), [
            "; Mission 2: a C-17 transport crosses the map; over the middle it drops four",
            "; supply crates, then fires flares.",
            "300 POB SPWN 40214 %d" % (base + 35), "310 POB SPWN 40214 %d" % (base + 35),
            "320 POB SPWN 40214 %d" % (base + 35), "330 POB SPWN 40214 %d" % (base + 35),
            "500 POB ATAK 0", "700 POB ATAK 0"])
        write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % (base + 35)), [
            "; Mission 2: a supply crate from the C-17: it drifts down and hovers over the",
            "; ground until a machine takes it."])
    if n == 11:
        out.append("; F-15s of both sides duel far off over the map.")
        for i, (t, x, z, h) in enumerate(((10002, -200000, -200000, 22500), (10002, -180000, -220000, 22500),
                                          (10003, 200000, 200000, 4500), (10003, 220000, 180000, 4500))):
            crea(out, 300, t, -1, x, -120000 - 5000 * i, z, h)
    return out


def sort_by_frame(lines):
    """Stable sort of the command lines by frame; comments stay with the line after them."""
    blocks, pending = [], []
    for line in lines:
        m = re.match(r"(\d+) ", line)
        if not m:
            pending.append(line)
            continue
        blocks.append((int(m.group(1)), pending + [line]))
        pending = []
    blocks.sort(key=lambda b: b[0])
    out = [l for _, b in blocks for l in b] + pending
    while out and out[-1] == "":
        out.pop()
    return out


def main():
    global CONTENT
    parser = argparse.ArgumentParser(description="Writes the campaign missions' scripts.")
    parser.add_argument("--content", default=CONTENT, help="the content folder to rewrite (default: the repo's)")
    CONTENT = os.path.abspath(parser.parse_args().content)
    for n in MISSIONS:
        extra = mission(n)
        for k, points in extra.items():
            # The briefing shows the same last leg as the mission runs.
            number = 20000 + n * 100 + 20 + k
            route = read_route(number)
            if route[-1][5] > points[0][5]:
                path = os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % number)
                with open(path, "a", encoding="cp932", newline="\n") as f:
                    for p in points:
                        f.write("0 POB WAYP %d %d %d %d %d %d\n" % p)
            write(os.path.join(CONTENT, "obj_senario", "ObjSenario%05d.sen" % (50000 + n * 100 + 20 + k)),
                  route_script(read_route(number), "Mission %d: enemy route %d, as briefed" % (n, k + 1)))


if __name__ == "__main__":
    main()
