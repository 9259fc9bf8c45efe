"""What every tile of the ground tile sheets shows.

The terrain maps store tile numbers; a tile number is the index of a tile in
the sheet of the ground's texture group, counted row by row. This module says,
for every sheet, which role each index plays, so that the map generator places
roles where they make sense and the picture generator paints each tile by its
role. Both read it; change a role here and regenerate both.

Orientation of a tile picture on the ground: the picture's top edge faces
north (map row - 1, world +z), its right edge east (map column + 1, world +x).
Road and bridge roles carry the edges the road leaves the cell through, in the
order n, e, s, w: "road_ns" runs top to bottom, "road_es" bends from the right
edge to the bottom edge, "road_nesw" is a crossing.

Run it to print the table as JSON.
"""

import json
import sys

LINK_BITS = {"n": 1, "e": 2, "s": 4, "w": 8}

# The eleven shapes a road cell can take (dead ends are drawn as straights).
ROAD_SHAPES = ["ns", "ew", "ne", "es", "sw", "nw", "nes", "esw", "nsw", "new", "nesw"]

# Base colour of each role, for previews and as the picture generator's
# starting colour; families of link roles share one entry.
ROLE_COLOURS = {
    # grass and open land
    "grass": (92, 138, 62), "grass_dark": (66, 110, 48), "grass_light": (126, 164, 84),
    "grass_short": (110, 150, 70), "grass_wet": (78, 120, 66), "dry_grass": (168, 160, 96),
    "meadow": (108, 150, 72), "meadow_flowers": (128, 150, 96), "pasture": (100, 144, 64),
    "alpine_meadow": (120, 140, 80), "heath": (120, 100, 80), "moss": (90, 110, 60),
    "wet_meadow": (84, 126, 80), "clearing": (118, 140, 74), "shrubs": (80, 104, 56),
    "scrub": (140, 128, 84), "hedge_row": (60, 90, 44), "levee_grass": (100, 140, 70),
    # bare ground
    "soil": (120, 92, 62), "soil_wet": (96, 76, 56), "mud": (92, 76, 58), "gravel": (150, 146, 136),
    "sand": (214, 196, 150), "sand_dark": (188, 164, 120), "desert_sand": (206, 176, 124),
    "hardpan": (180, 150, 110), "red_earth": (160, 88, 58), "badlands": (170, 120, 90),
    "eroded_slope": (150, 118, 88), "puddles": (104, 100, 92), "landslide_scar": (140, 110, 84),
    "dry_riverbed": (176, 164, 140), "riverside_gravel": (160, 156, 140),
    "riverbed_stones": (150, 150, 140), "steppe": (162, 150, 110),
    # rock
    "rock": (128, 124, 118), "rock_light": (160, 156, 148), "rock_dark": (92, 88, 84),
    "rocky_grass": (110, 124, 86), "scree": (146, 140, 130), "scree_light": (172, 166, 156),
    "boulders": (120, 116, 108), "cliff": (80, 76, 72), "rock_outcrop": (140, 118, 96),
    "quarry": (170, 164, 150), "spoil_heap": (130, 116, 100),
    # snow and ice
    "snow": (240, 242, 248), "snow_patchy": (200, 206, 200), "snow_rock": (190, 192, 198),
    "ice": (200, 224, 240), "snow_track": (176, 176, 186),
    # woods
    "forest_floor": (52, 84, 40), "forest_conifer_floor": (44, 72, 40),
    "forest_leaf_floor": (70, 92, 44), "forest_cedar_floor": (42, 70, 44),
    "bamboo_grove": (96, 132, 60), "cedar_plantation": (38, 64, 40), "clearcut": (130, 120, 80),
    # fields
    "field_wheat": (200, 180, 90), "field_green": (120, 170, 70), "field_ploughed": (130, 96, 64),
    "field_fallow": (150, 140, 90), "field_barley": (190, 176, 110), "field_corn": (110, 150, 50),
    "field_rapeseed": (220, 210, 60), "field_vegetables": (90, 140, 80),
    "field_potato": (100, 130, 70), "field_stubble": (190, 170, 120), "field_hay": (170, 170, 100),
    "field_clover": (96, 150, 90), "field_soba": (210, 210, 200), "field_irrigated": (96, 150, 70),
    "field_flooded": (110, 130, 110), "field": (170, 150, 90),
    "orchard": (90, 130, 60), "vineyard": (110, 120, 60), "tea_plantation": (60, 120, 60),
    "terraced_field": (130, 140, 80),
    "rice_paddy_flooded": (110, 140, 150), "rice_paddy_green": (110, 170, 80),
    "rice_paddy_golden": (200, 180, 90), "rice_paddy_harvested": (160, 140, 100),
    "garden": (100, 140, 80), "greenhouse_yard": (200, 206, 200), "farmyard": (140, 126, 100),
    # water
    "water": (56, 96, 140), "water_shallow": (80, 128, 150), "water_deep": (36, 70, 116),
    "pond": (60, 100, 130), "stream": (70, 112, 150), "river_bank": (170, 156, 120),
    "marsh": (90, 110, 80), "reeds": (130, 140, 80), "river_embankment": (150, 150, 146),
    # built ground
    "concrete": (176, 176, 170), "concrete_slabs": (164, 164, 160), "asphalt": (70, 70, 72),
    "runway_centerline": (66, 66, 70), "runway_edge": (76, 76, 78), "helipad": (150, 150, 146),
    "town_ground": (150, 140, 128), "town_paving": (168, 160, 150), "plaza": (190, 180, 166),
    "parking": (110, 110, 112), "residential_ground": (150, 146, 130),
    "industrial_ground": (130, 126, 118), "construction_site": (160, 130, 96),
    "sports_field": (90, 150, 70), "park": (90, 140, 70), "cemetery": (120, 128, 110),
    "shrine_gravel": (196, 192, 180), "schoolyard": (180, 160, 130), "rail_yard": (110, 100, 92),
    "warehouse_yard": (140, 136, 128), "base_ground": (136, 128, 104), "dirt_track": (150, 120, 86),
    "road_surface": (128, 118, 104),
    # battle damage
    "churned_ground": (100, 84, 64), "shell_craters": (90, 80, 66),
    # the simulator grid
    "sim_floor": (40, 70, 150), "sim_grid_line": (120, 190, 255), "sim_zone": (60, 160, 120),
    "sim_target": (230, 120, 60),
    # plain fills
    "black": (0, 0, 0), "spare": (92, 138, 62),
}
LINK_FAMILY_COLOURS = {
    "road": (72, 72, 74),          # paved asphalt
    "gravel_road": (150, 134, 108),  # unpaved, compacted gravel
    "bridge": (120, 120, 116),     # concrete deck over water
}


def link_roles(family, shapes=ROAD_SHAPES):
    return ["%s_%s" % (family, s) for s in shapes]


def role_links(role):
    """The link bits of a road or bridge role, 0 for any other role."""
    for family in LINK_FAMILY_COLOURS:
        prefix = family + "_"
        if role.startswith(prefix) and all(ch in "nesw" for ch in role[len(prefix):]):
            return sum(LINK_BITS[ch] for ch in role[len(prefix):])
    return 0


def role_family(role):
    for family in LINK_FAMILY_COLOURS:
        if role_links(role) and role.startswith(family + "_"):
            return family
    return None


def role_colour(role):
    family = role_family(role)
    return LINK_FAMILY_COLOURS[family] if family else ROLE_COLOURS[role]


class Sheet:
    def __init__(self, picture, columns, rows, tile, handles, groups, tiles, note):
        self.picture, self.columns, self.rows = picture, columns, rows
        self.tile, self.handles, self.groups = tile, handles, groups
        self.tiles, self.note = tiles, note
        assert len(tiles) >= handles, picture
        assert len(set(tiles[:handles]) - {"spare"}) == len([t for t in tiles[:handles] if t != "spare"]), \
            "duplicate role in " + picture
        for t in tiles:
            role_colour(t)  # every role has a colour

    def index(self, role):
        return self.tiles.index(role)


# Temperate missions: countryside, farmland, villages, airfield, mountains.
MAP_TEXTURE = [
    # row 0: open ground and airfield surfaces
    "grass", "grass_dark", "grass_light", "concrete", "concrete_slabs", "asphalt",
    "runway_centerline", "runway_edge", "grass_short", "soil", "dry_grass", "gravel",
    # row 1: paved road, one bridge
    *link_roles("road"), "bridge_ns",
    # row 2: rock, woods, the four common fields, water
    "rock", "rocky_grass", "scree", "forest_floor", "field_wheat", "field_green",
    "field_ploughed", "field_fallow", "water", "water_shallow", "river_bank", "marsh",
    # row 3: the other bridge, more crops and grassland
    "bridge_ew", "field_barley", "field_corn", "field_rapeseed", "field_vegetables",
    "field_potato", "field_stubble", "field_hay", "field_clover", "vineyard",
    "meadow_flowers", "pasture",
    # row 4: villages and towns
    "town_ground", "town_paving", "plaza", "parking", "farmyard", "garden", "sports_field",
    "industrial_ground", "construction_site", "dirt_track", "hedge_row", "park",
    # row 5: rough and dry upland
    "rock_light", "rock_dark", "boulders", "scree_light", "heath", "moss", "red_earth",
    "badlands", "dry_riverbed", "desert_sand", "eroded_slope", "alpine_meadow",
    # row 6: woods and wet ground
    "forest_conifer_floor", "forest_leaf_floor", "clearing", "shrubs", "reeds", "pond",
    "stream", "wet_meadow", "mud", "riverside_gravel", "water_deep", "orchard",
    # row 7: gravel mountain roads, cliffs
    *link_roles("gravel_road"), "cliff",
]

# Mission 9 ground: wet lowland with a town, a river and a fought-over base.
M09_GROUND = [
    # row 0
    "grass_wet", "grass_dark", "grass_light", "mud", "soil_wet", "gravel", "rock", "rock_dark",
    "scree", "forest_floor", "shrubs", "marsh", "puddles",
    # row 1
    *link_roles("road"), "bridge_ns", "bridge_ew",
    # row 2
    "field_green", "field_wheat", "field_ploughed", "field_fallow", "field_stubble", "pasture",
    "orchard", "vineyard", "field_flooded", "hedge_row", "meadow", "garden", "farmyard",
    # row 3
    "town_ground", "town_paving", "plaza", "parking", "industrial_ground", "concrete",
    "asphalt", "rail_yard", "construction_site", "warehouse_yard", "park", "sports_field",
    "cemetery",
    # row 4
    "water", "water_shallow", "river_bank", "pond", "river_embankment", "dirt_track", "quarry",
    "spoil_heap", "clearing", "forest_conifer_floor", "heath", "dry_grass", "wet_meadow",
    # row 5: the base and the battlefield; the last eight are outside the group
    "base_ground", "concrete_slabs", "helipad", "churned_ground", "shell_craters",
    "spare", "spare", "spare", "spare", "spare", "spare", "spare", "spare",
]

# Mission 11 ground: Japanese countryside, rice paddies, cedar hills, a town.
M11_GROUND = [
    # row 0
    "grass", "grass_dark", "grass_light", "dry_grass", "soil", "gravel", "rock", "rock_dark",
    "scree", "forest_cedar_floor", "forest_leaf_floor", "bamboo_grove", "shrubs", "sand",
    "mud", "water",
    # row 1
    "rice_paddy_flooded", "rice_paddy_green", "rice_paddy_golden", "rice_paddy_harvested",
    "field_vegetables", "field_ploughed", "tea_plantation", "orchard", "field_green",
    "field_fallow", "pasture", "garden", "meadow", "field_soba", "greenhouse_yard", "farmyard",
    # row 2
    *link_roles("road"), "bridge_ns", "bridge_ew", "water_shallow", "river_bank", "concrete",
    # row 3
    "town_ground", "town_paving", "residential_ground", "shrine_gravel", "parking",
    "industrial_ground", "construction_site", "cemetery", "park", "river_embankment",
    "levee_grass", "terraced_field", "cedar_plantation", "clearcut", "riverbed_stones",
    "schoolyard",
    # row 4: hill country and the base
    "landslide_scar", "eroded_slope", "heath", "moss", "boulders", "cliff", "dirt_track",
    "helipad", "base_ground", "shell_craters", "churned_ground", "snow", "snow_patchy", "ice",
    "spare", "spare",
]

M10_GROUND = [
    "sand", "sand_dark", "hardpan", "gravel", "dry_grass", "scrub", "rock_outcrop",
    "dry_riverbed", "field_irrigated", "town_ground", "concrete",
    "road_ns", "road_ew", "road_nesw", "road_nes", "road_nsw", "road_esw", "road_new",
]

SIM_GROUND = ["sim_floor", "sim_grid_line", "sim_zone", "sim_target"]

SHEETS = {
    "map_texture.bmp": Sheet("map_texture.bmp", 12, 8, (64, 64), 96,
                             [20000, 20001, 20002, 20003, 20004, 22000, 22001, 22002, 22003, 22004],
                             MAP_TEXTURE, "temperate missions"),
    "snow_ground": Sheet("snow_ground_tex.bmp + snow_ground_line_tex.bmp", 2, 1, (256, 256), 2,
                         [20005, 22005], ["snow", "snow_track"],
                         "two whole pictures: open snow, snow with a driven track"),
    "yakima_ground.bmp": Sheet("yakima_ground.bmp", 1, 1, (256, 256), 1, [20006, 22006],
                               ["steppe"], "one whole picture: dry sagebrush steppe"),
    "m08_ground_tex.bmp": Sheet("m08_ground_tex.bmp", 12, 1, (256, 256), 12, [20007, 22007],
                                ["grass", "grass_dark", "dry_grass", "soil", "field",
                                 "forest_floor", "rock", "scree", "road_surface", "town_ground",
                                 "water", "river_bank"],
                                "mission 8, hills at night; the road tile joins in any direction"),
    "m09_ground_tex.bmp": Sheet("m09_ground_tex.bmp", 13, 6, (128, 128), 70, [20008, 22008],
                                M09_GROUND, "mission 9, rain; tiles 70-77 lie outside the group"),
    "m10_ground_tex.bmp": Sheet("m10_ground_tex.bmp", 8, 3, (128, 128), 18, [20009],
                                M10_GROUND + ["spare"] * 6,
                                "mission 10, flat desert town; tiles 18-23 lie outside the group"),
    "m10_far_ground_tex.bmp": Sheet("m10_far_ground_tex.bmp", 18, 1, (128, 128), 18, [22009],
                                    M10_GROUND, "far ring of mission 10, same roles as the near sheet"),
    "m11_ground_tex.bmp": Sheet("m11_ground_tex.bmp", 16, 5, (128, 128), 80,
                                [20010, 22010, 20011, 22011, 21997], M11_GROUND,
                                "mission 11 and 13 grounds; groups 20010 and 22010 reach only tile 63"),
    "m13_ground_tex.bmp": Sheet("m13_ground_tex.bmp", 14, 1, (128, 128), 14, [20012, 22012],
                                ["grass", "dry_grass", "soil", "rock", "rock_dark", "scree",
                                 "snow", "snow_rock", "forest_floor", "road_surface", "water",
                                 "river_bank", "field", "concrete"],
                                "mission 13, high cold hills; the road tile joins in any direction"),
    "sim_ground.bmp": Sheet("sim_ground.bmp", 4, 1, (32, 32), 4, [20013, 22013, 21999, 24999],
                            SIM_GROUND, "simulator grid"),
    "boot_ground.bmp": Sheet("boot_ground.bmp", 4, 1, (32, 32), 4, [21998], SIM_GROUND,
                             "start-up ground over map 1, hidden; same roles as sim_ground"),
    "black.bmp": Sheet("black.bmp", 1, 1, (32, 32), 1, [21996], ["black"], "plain black"),
}

# The sheet whose tiles each map's tile bytes index (the near terrain's group).
MAP_SHEET = {
    1: "sim_ground.bmp", 2: "map_texture.bmp", 3: "map_texture.bmp", 4: "map_texture.bmp",
    5: "map_texture.bmp", 6: "map_texture.bmp", 7: "snow_ground", 8: "yakima_ground.bmp",
    9: "m08_ground_tex.bmp", 10: "m09_ground_tex.bmp", 11: "m10_ground_tex.bmp",
    12: "m11_ground_tex.bmp", 13: "m11_ground_tex.bmp", 14: "m13_ground_tex.bmp",
    15: "sim_ground.bmp", 16: "m11_ground_tex.bmp", 17: "black.bmp",
}


def as_json():
    return {
        "orientation": "tile top = north (map row - 1, world +z); right = east (column + 1, +x)",
        "sheets": {
            key: {"picture": s.picture, "columns": s.columns, "rows": s.rows,
                  "tile": list(s.tile), "handles": s.handles, "groups": s.groups,
                  "note": s.note,
                  "tiles": [{"index": i, "role": r, "links": role_links(r),
                             "colour": list(role_colour(r))} for i, r in enumerate(s.tiles)]}
            for key, s in SHEETS.items()},
        "map_sheet": {str(k): v for k, v in MAP_SHEET.items()},
    }


if __name__ == "__main__":
    json.dump(as_json(), sys.stdout, indent=1)
    sys.stdout.write("\n")
