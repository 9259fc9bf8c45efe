// The pictures of buildings, props, trees, ground and sky. None of these
// groups depends on a selection input; where several groups share one recipe
// and differ in their file, the group's own number picks it.
#include "Control/Textures/cub_texture_recipes.h"

namespace {

// Adjacent string literals join at compile time, so the argument must itself be a literal. A %02d
// inside it passes through untouched, to be filled in later for numbered and series files.
#define TEX(name) "./res/texture/" name
// Differs from TEX only in the capital R, which a case-sensitive file system takes as another
// folder.
#define TEX_R(name) "./Res/texture/" name

// ---- group-numbered files ----

std::string HouseSheet(const CubTextureInputs& in) {
  // The group's offset from 12000 plus one is the file number: 12000 gives house01.bmp and 12004
  // gives house05.bmp. The recipe table has to send only its own range here, since nothing checks
  // the group.
  return CubNumberedFile(TEX_R("house%02d.bmp"), in.group - 12000 + 1);
}
std::string HouseTiles(const CubTextureInputs& in) {
  // Rebased on 12010, so 12010 to 12014 give the same numbers 1 to 5 as HouseSheet gives for 12000
  // to 12004.
  return CubNumberedFile(TEX("house%02d.bmp"), in.group - 12010 + 1);
}
std::string Stall(const CubTextureInputs& in) {
  // Groups 12023 to 12025 give yatai01.bmp to yatai03.bmp.
  return CubNumberedFile(TEX("container/yatai%02d.bmp"), in.group - 12023 + 1);
}
std::string Container(const CubTextureInputs& in) {
  // Counting starts at 3, because files 01 and 02 have fixed recipes of their own: 12102 gives
  // container03.bmp and 12111 gives container12.bmp.
  return CubNumberedFile(TEX("container/container%02d.bmp"), in.group - 12102 + 3);
}
std::string FestivalBoard(const CubTextureInputs& in) {
  // The format has no zero padding here: 31023 gives kani_fes1.bmp and 31025 gives kani_fes3.bmp.
  return CubNumberedFile(TEX("kani_fes%d.bmp"), in.group - 31023 + 1);
}
std::string LandingLight(const CubTextureInputs& in) {
  // Groups 33102 to 33104 give tex01.bmp to tex03.bmp.
  return CubNumberedFile(TEX("airport_landing_light/tex%02d.bmp"), in.group - 33102 + 1);
}

// ---- sheets ----

constexpr CubSheetRun kHouseRects[] = {
    {.x = 0, .y = 0, .width = 64, .height = 64, .count = 7, .stepX = 64, .part = "wall"}};

// The five pieces fill a 200 x 100 picture without gap or overlap: three of 100 x 50, and two ends
// of 50 x 50 that share the lower left quarter. They are not listed in picture order, and the
// order differs from kContainerGroupRects, so neither table can stand in for the other.
constexpr CubSheetRun kContainerRects[] = {
    {.x = 100, .y = 50, .width = 100, .height = 50, .part = "long side"},
    {.x = 100, .y = 0, .width = 100, .height = 50, .part = "top"},
    {.x = 0, .y = 0, .width = 100, .height = 50, .part = "long side"},
    {.x = 50, .y = 50, .width = 50, .height = 50, .part = "end"},
    {.x = 0, .y = 50, .width = 50, .height = 50, .part = "end"},
};

// Two blocks of 200 x 100, one above the other, make the 200 x 200 picture. The first five pieces
// cover the upper block and the last five the lower one. The lower block lists its pieces in
// another order, with the second end last, so it is not simply the upper one shifted by 100.
constexpr CubSheetRun kContainerGroupRects[] = {
    {.x = 0, .y = 0, .width = 100, .height = 50, .part = "side"},
    {.x = 100, .y = 50, .width = 100, .height = 50, .part = "side"},
    {.x = 0, .y = 50, .width = 50, .height = 50, .part = "end"},
    {.x = 50, .y = 50, .width = 50, .height = 50, .part = "end"},
    {.x = 100, .y = 0, .width = 100, .height = 50, .part = "top"},
    {.x = 0, .y = 100, .width = 100, .height = 50, .part = "side"},
    {.x = 100, .y = 100, .width = 100, .height = 50, .part = "side"},
    {.x = 0, .y = 150, .width = 50, .height = 50, .part = "end"},
    {.x = 100, .y = 150, .width = 100, .height = 50, .part = "side"},
    {.x = 50, .y = 150, .width = 50, .height = 50, .part = "end"},
};

// The oil pump's 62 pieces on a 213 x 572 area: the first three and the last
// three stand where the model's texture coordinates were drawn against them.
constexpr CubSheetRun kOilPumpRects[] = {
    {.x = 2, .y = 2, .width = 18, .height = 52, .part = "frame"},
    {.x = 38, .y = 2, .width = 18, .height = 52, .part = "frame"},
    {.x = 21, .y = 2, .width = 16, .height = 26, .part = "frame"},
    {.x = 58, .y = 2, .width = 30, .height = 52, .count = 5, .stepX = 31, .part = "frame"},
    {.x = 2, .y = 56, .width = 50, .height = 100, .count = 4, .stepX = 52, .part = "post"},
    {.x = 2, .y = 158, .width = 83, .height = 217, .part = "beam"},
    {.x = 86, .y = 158, .width = 20, .height = 217, .count = 6, .stepX = 21, .part = "beam"},
    {.x = 2, .y = 377, .width = 12, .height = 40, .count = 16, .stepX = 13, .part = "weight"},
    {.x = 2, .y = 419, .width = 14, .height = 48, .count = 14, .stepX = 15, .part = "head"},
    {.x = 2, .y = 469, .width = 6, .height = 70, .count = 10, .stepX = 7, .part = "rod"},
    {.x = 72, .y = 469, .width = 8, .height = 70, .part = "rod"},
    {.x = 81, .y = 469, .width = 8, .height = 70, .part = "rod"},
    {.x = 90, .y = 469, .width = 4, .height = 70, .part = "rod"},
};

// ---- buildings and props ----

constexpr CubTextureStep kHouseSheetSteps[] = {
    CubSheetStep({.choose = &HouseSheet}, kHouseRects)};
// Seven tiles, seven columns, one row: a strip of 7 x 64 = 448 by 64 pixels. This cuts the same
// faces as kHouseRects does, only as a grid instead of a run.
constexpr CubTextureStep kHouseTileSteps[] = {
    CubGridStep({.choose = &HouseTiles}, 7, 7, 1, 64, 64)};
// Five tiles in one row, so the strip is 320 x 64.
constexpr CubTextureStep kBuildingSteps[] = {
    CubGridStep({.text = TEX("building01.bmp")}, 5, 5, 1, 64, 64)};
// Stall pictures are laid out like containers and share their rectangles; a change to
// kContainerRects therefore moves the stall faces too.
constexpr CubTextureStep kStallSteps[] = {CubSheetStep({.choose = &Stall}, kContainerRects)};
// Shared by groups 12031, 12048 and 12100, so an edit here reaches three rows of the recipe table.
constexpr CubTextureStep kContainer01Steps[] = {
    CubSheetStep({.text = TEX("container/container01.bmp")}, kContainerRects)};
// Shared in the same way by groups 12032, 12049 and 12101.
constexpr CubTextureStep kContainer02Steps[] = {
    CubSheetStep({.text = TEX("container/container02.bmp")}, kContainerRects)};
// One step serves ten groups, 12102 to 12111; the file changes with the group while the rectangles
// stay the same.
constexpr CubTextureStep kContainerSteps[] = {
    CubSheetStep({.choose = &Container}, kContainerRects)};
constexpr CubTextureStep kPrefabSteps[] = {
    CubSheetStep({.text = TEX("container/prefab.bmp")}, kContainerRects)};
constexpr CubTextureStep kContainerGroupSteps[] = {CubSheetStep(
    {.text = TEX("container_group/container_group01.bmp")}, kContainerGroupRects)};
constexpr CubTextureStep kPrefabGroupSteps[] = {
    CubSheetStep({.text = TEX("container_group/prefab_group.bmp")}, kContainerGroupRects)};
constexpr CubTextureStep kRebarSteps[] = {CubPictureStep({.text = TEX("rebar.bmp")})};
// Three 50 x 50 tiles side by side, 150 x 50 in total.
constexpr CubTextureStep kTentSteps[] = {CubGridStep({.text = TEX("tent.bmp")}, 3, 3, 1, 50, 50)};
// Two separate files rather than two tiles of one picture, taken in the order listed.
constexpr CubTextureStep kAntennaSteps[] = {
    CubPictureStep({.text = TEX("antenna01.bmp")}),
    CubPictureStep({.text = TEX("antenna02.bmp")}),
};
// A run stands for several equal pieces: the one at x = 58 with count 5 and step 31 starts pieces
// at 58, 89, 120, 151 and 182, and the last ends at 212. When a run is edited, its last piece must
// still fit the width of the picture.
constexpr CubTextureStep kOilPumpSteps[] = {
    CubSheetStep({.text = TEX_R("model/oil_pump/texture01.bmp")}, kOilPumpRects)};
// Runs through tex01.bmp to tex09.bmp; the same nine files serve groups 12037 to 12039.
constexpr CubTextureStep kTrainSteps[] = {
    CubSeriesStep({.text = TEX("siberia_train/tex%02d.bmp")}, 1, 9)};
constexpr CubTextureStep kPowerTowerSteps[] = {
    CubSeriesStep({.text = TEX("power_line_tower2/tex%02d.bmp")}, 1, 5)};
constexpr CubTextureStep kChinaHouseSteps[] = {
    CubSeriesStep({.text = TEX("china_house/tex%02d.bmp")}, 1, 6)};
constexpr CubTextureStep kGelSteps[] = {CubSeriesStep({.text = TEX("gel/tex%02d.bmp")}, 1, 3)};
// Used by groups 12043 and 12044 and again by 12060.
constexpr CubTextureStep kAirportSteps[] = {
    CubSeriesStep({.text = TEX("airport_tex/tex%02d.bmp")}, 1, 6)};
constexpr CubTextureStep kAirportLightSteps[] = {
    CubSeriesStep({.text = TEX("airport_light/tex%02d.bmp")}, 1, 2)};
constexpr CubTextureStep kAirportAntennaSteps[] = {
    CubSeriesStep({.text = TEX("airport_antenna/tex%02d.bmp")}, 1, 2)};
constexpr CubTextureStep kJapaneseBuildingSteps[] = {
    CubSeriesStep({.text = TEX("japanese_building/tex%02d.bmp")}, 1, 7)};
// Eight groups, 12051 to 12058, share these nine files; the group number plays no part in the
// path.
constexpr CubTextureStep kJapaneseHouseSteps[] = {
    CubSeriesStep({.text = TEX("japanese_house/tex%02d.bmp")}, 1, 9)};
constexpr CubTextureStep kCableSteps[] = {CubPictureStep({.text = TEX("cable.bmp")})};
constexpr CubTextureStep kWireMeshSteps[] = {CubPictureStep({.text = TEX("wire mesh.bmp")})};
constexpr CubTextureStep kArmyFenceSteps[] = {CubPictureStep({.text = TEX("army_fence.bmp")})};
// Two files: the fence itself is 256 x 64 and its end post 64 x 64, so they cannot be cut as one
// grid of equal tiles.
constexpr CubTextureStep kFenceSteps[] = {
    CubPictureStep({.text = TEX("fence.bmp")}),
    CubPictureStep({.text = TEX("fence_term.bmp")}),
};
// Used by group 31017 and also by 50340 and 50341.
constexpr CubTextureStep kWindmillSteps[] = {
    CubSeriesStep({.text = TEX("windmill/tex%02d.bmp")}, 1, 3)};
// The file comes from the group number at lookup time, so a single step covers all three boards.
constexpr CubTextureStep kFestivalSteps[] = {CubPictureStep({.choose = &FestivalBoard})};
constexpr CubTextureStep kLandingLightSteps[] = {CubPictureStep({.choose = &LandingLight})};
constexpr CubTextureStep kRouteSteps[] = {
    CubSeriesStep({.text = TEX("national_route/tex%02d.bmp")}, 1, 4)};
// The four wall recipes each serve two neighbouring groups, here 33200 and 33201, with one and the
// same picture.
constexpr CubTextureStep kBlockWall01Steps[] = {
    CubPictureStep({.text = TEX("japanese_block_wall01.bmp")})};
constexpr CubTextureStep kBlockWall02Steps[] = {
    CubPictureStep({.text = TEX("japanese_block_wall02.bmp")})};
constexpr CubTextureStep kWall01Steps[] = {CubPictureStep({.text = TEX("japanese_wall01.bmp")})};
constexpr CubTextureStep kWall02Steps[] = {CubPictureStep({.text = TEX("japanese_wall02.bmp")})};
// Two 64 x 64 tiles in one row. Unlike the trees below, it does not pass the last flag, so no
// whole picture is asked for.
constexpr CubTextureStep kEarthworkSteps[] = {
    CubGridStep({.text = TEX("earthwork.bmp")}, 2, 2, 1, 64, 64)};
constexpr CubTextureStep kHangerSteps[] = {
    CubSeriesStep({.text = TEX("hanger/tex%02d.bmp")}, 1, 6)};

// ---- trees, grass and poles: two tiles, then the whole for the far sprite ----

#define TREE(name, file, w, h) \
  constexpr CubTextureStep name[] = {CubGridStep({.text = TEX(file)}, 2, 2, 1, w, h, true)}
// Width and height are those of one tile, half the picture's width: two tiles of 48 x 210 need a
// 96 x 210 picture. The closing true in the macro asks for the whole picture after the two tiles.
TREE(kFir, "Fir.bmp", 48, 210);
TREE(kPoplar, "Poplar.bmp", 61, 165);
TREE(kLinden, "Linden.bmp", 53, 184);
TREE(kDriedGrass, "dried_grass.bmp", 48, 96);
TREE(kSnowFir, "SnowFir.bmp", 48, 210);
TREE(kGrass, "grass.bmp", 48, 96);
TREE(kAlder, "Alder.bmp", 52, 175);
TREE(kCunninghamia, "Cunninghamia.bmp", 46, 127);
TREE(kDateTree, "Date-Tree.bmp", 59, 147);
TREE(kPine, "Pine.bmp", 46, 194);
TREE(kDriedGrass2, "dried_grass2.bmp", 48, 96);
TREE(kRowan, "rowan.bmp", 56, 170);
TREE(kDeadwood, "deadwood.bmp", 36, 86);
// Wider than high, unlike the other entries: 90 x 64 for a tile and 180 x 64 for the picture.
TREE(kFreshGrass, "fresh_grass.bmp", 90, 64);
TREE(kGinkgo, "ginkgo.bmp", 113, 323);
TREE(kJapanesePine, "japanese_pine.bmp", 104, 369);
TREE(kJapaneseCedar, "japanese_cedar.bmp", 104, 358);
TREE(kZelkova, "zelkova.bmp", 116, 233);
// Not a plant, but cut by the same rule: two tiles of 16 x 55 from a 32 x 55 picture.
TREE(kBirdScarer, "bird_scarer.bmp", 16, 55);
TREE(kPowerPole, "power_pole.bmp", 14, 158);
#undef TREE

// ---- ground: the tile number is the handle index ----

constexpr CubTextureStep kMapGroundSteps[] = {
    CubGridStep({.text = TEX("map_texture.bmp")}, 96, 12, 8, 64, 64)};
// Two whole pictures, 512 x 512 and 512 x 64, instead of a grid, so only two entries exist for
// this ground.
constexpr CubTextureStep kSnowGroundSteps[] = {
    CubPictureStep({.text = TEX("snow_ground_tex.bmp")}),
    CubPictureStep({.text = TEX("snow_ground_line_tex.bmp")}),
};
constexpr CubTextureStep kYakimaGroundSteps[] = {
    CubPictureStep({.text = TEX("yakima_ground.bmp")})};
// Twelve tiles of 256 in a single row make a strip 3072 pixels wide.
constexpr CubTextureStep kM08GroundSteps[] = {
    CubGridStep({.text = TEX("m08_ground_tex.bmp")}, 12, 12, 1, 256, 256)};
// The tile total may be less than columns times rows: 13 x 6 is 78 cells, of which 70 are taken.
// Tile numbers from 70 up do not exist.
constexpr CubTextureStep kM09GroundSteps[] = {
    CubGridStep({.text = TEX("m09_ground_tex.bmp")}, 70, 13, 6, 128, 128)};
// Takes 18 of the 8 x 3 = 24 cells, from an area of 1024 x 384.
constexpr CubTextureStep kM10GroundSteps[] = {
    CubGridStep({.text = TEX("m10_ground_tex.bmp")}, 18, 8, 3, 128, 128)};
// Has 18 tiles like kM10GroundSteps, but from another file with all of them in one row, 2304 x
// 128.
constexpr CubTextureStep kM10FarGroundSteps[] = {
    CubGridStep({.text = TEX("m10_far_ground_tex.bmp")}, 18, 18, 1, 128, 128)};
constexpr CubTextureStep kM11GroundSteps[] = {
    CubGridStep({.text = TEX("m11_ground_tex.bmp")}, 64, 16, 4, 128, 128)};
// Reads the same file as kM11GroundSteps with a fifth row of 16 tiles, so the picture must be at
// least 2048 x 640 for this step, while the 64-tile step needs only 2048 x 512.
constexpr CubTextureStep kM11WideGroundSteps[] = {
    CubGridStep({.text = TEX("m11_ground_tex.bmp")}, 80, 16, 5, 128, 128)};
constexpr CubTextureStep kM13GroundSteps[] = {
    CubGridStep({.text = TEX("m13_ground_tex.bmp")}, 14, 14, 1, 128, 128)};
constexpr CubTextureStep kSimGroundSteps[] = {
    CubGridStep({.text = TEX("sim_ground.bmp")}, 4, 4, 1, 32, 32)};
constexpr CubTextureStep kBlackGroundSteps[] = {CubPictureStep({.text = TEX("black.bmp")})};
constexpr CubTextureStep kBootGroundSteps[] = {
    CubGridStep({.text = TEX("boot_ground.bmp")}, 4, 4, 1, 32, 32)};
// Three frames of 256 x 256 side by side, in a 768 x 256 picture.
constexpr CubTextureStep kRainGroundSteps[] = {
    CubGridStep({.text = TEX("rain_ground.bmp")}, 3, 3, 1, 256, 256)};

// ---- sky ----

constexpr CubTextureStep kSky01Steps[] = {CubPictureStep({.text = TEX("sky01.bmp")})};
// The sky's file number equals the last two digits of its group: 25009 uses sky09.bmp.
constexpr CubTextureStep kSky09Steps[] = {CubPictureStep({.text = TEX("sky09.bmp")})};
constexpr CubTextureStep kSky10Steps[] = {CubPictureStep({.text = TEX("sky10.bmp")})};

constexpr const char kProp[] = "building or prop faces";
constexpr const char kContainerHint[] = "container or stall: sides, top and ends";
// The two views are the two tiles that TREE cuts.
constexpr const char kTree[] = "tree, grass or pole with a transparent background: two views";
constexpr const char kGround[] = "ground tiles";
constexpr const char kSky[] = "sky with clouds, tiled";

// Each row gives the first and last group, both included, then the steps and a description. The
// rows are in ascending order and their ranges do not overlap, so a group matches one row at most.
// Widening a row whose file comes from a function also asks for new files: 12112 would need
// container13.bmp. Groups 22000 to 22013 repeat 20000 to 20013 except at 22009, which takes the
// far ground.
constexpr CubTextureRecipe kRecipes[] = {
    {12000, 12004, kHouseSheetSteps, kProp},
    {12010, 12014, kHouseTileSteps, kProp},
    {12020, 12020, kBuildingSteps, kProp},
    {12023, 12025, kStallSteps, kContainerHint},
    {12030, 12030, kRebarSteps, "steel lattice of a power-line tower"},
    {12031, 12031, kContainer01Steps, kContainerHint},
    {12032, 12032, kContainer02Steps, kContainerHint},
    {12033, 12033, kTentSteps, kProp},
    {12035, 12035, kAntennaSteps, kProp},
    {12036, 12036, kOilPumpSteps, "model sheet of an oil pump"},
    {12037, 12039, kTrainSteps, "faces of a freight train"},
    {12040, 12040, kPowerTowerSteps, kProp},
    {12041, 12041, kChinaHouseSteps, kProp},
    {12042, 12042, kGelSteps, kProp},
    {12043, 12044, kAirportSteps, kProp},
    {12046, 12046, kAirportLightSteps, kProp},
    {12047, 12047, kAirportAntennaSteps, kProp},
    {12048, 12048, kContainer01Steps, kContainerHint},
    {12049, 12049, kContainer02Steps, kContainerHint},
    {12050, 12050, kJapaneseBuildingSteps, kProp},
    {12051, 12058, kJapaneseHouseSteps, kProp},
    {12060, 12060, kAirportSteps, kProp},
    {12061, 12061, kPrefabSteps, kContainerHint},
    {12062, 12062, kContainerGroupSteps, kContainerHint},
    {12070, 12070, kPrefabGroupSteps, kContainerHint},
    {12100, 12100, kContainer01Steps, kContainerHint},
    {12101, 12101, kContainer02Steps, kContainerHint},
    {12102, 12111, kContainerSteps, kContainerHint},
    {20000, 20004, kMapGroundSteps, kGround},
    {20005, 20005, kSnowGroundSteps, kGround},
    {20006, 20006, kYakimaGroundSteps, kGround},
    {20007, 20007, kM08GroundSteps, kGround},
    {20008, 20008, kM09GroundSteps, kGround},
    {20009, 20009, kM10GroundSteps, kGround},
    {20010, 20010, kM11GroundSteps, kGround},
    {20011, 20011, kM11WideGroundSteps, kGround},
    {20012, 20012, kM13GroundSteps, kGround},
    {20013, 20013, kSimGroundSteps, kGround},
    {21996, 21996, kBlackGroundSteps, kGround},
    {21997, 21997, kM11WideGroundSteps, kGround},
    {21998, 21998, kBootGroundSteps, kGround},
    {21999, 21999, kSimGroundSteps, kGround},
    {22000, 22004, kMapGroundSteps, kGround},
    {22005, 22005, kSnowGroundSteps, kGround},
    {22006, 22006, kYakimaGroundSteps, kGround},
    {22007, 22007, kM08GroundSteps, kGround},
    {22008, 22008, kM09GroundSteps, kGround},
    {22009, 22009, kM10FarGroundSteps, kGround},
    {22010, 22010, kM11GroundSteps, kGround},
    {22011, 22011, kM11WideGroundSteps, kGround},
    {22012, 22012, kM13GroundSteps, kGround},
    {22013, 22013, kSimGroundSteps, kGround},
    {23008, 23008, kRainGroundSteps, "rain ripples on the ground, animation frames"},
    {24999, 24999, kSimGroundSteps, kGround},
    {25001, 25001, kSky01Steps, kSky},
    {25009, 25009, kSky09Steps, kSky},
    {25010, 25010, kSky10Steps, kSky},
    {30000, 30000, kFir, kTree},
    {30001, 30001, kPoplar, kTree},
    {30002, 30002, kLinden, kTree},
    {30003, 30003, kDriedGrass, kTree},
    {30004, 30004, kSnowFir, kTree},
    {30005, 30005, kGrass, kTree},
    {30006, 30006, kAlder, kTree},
    {30007, 30007, kCunninghamia, kTree},
    {30008, 30008, kDateTree, kTree},
    {30009, 30009, kPine, kTree},
    {30010, 30010, kDriedGrass2, kTree},
    {30011, 30011, kRowan, kTree},
    {30012, 30012, kDeadwood, kTree},
    {30013, 30013, kFreshGrass, kTree},
    {30014, 30014, kGinkgo, kTree},
    {30015, 30015, kJapanesePine, kTree},
    {30016, 30016, kJapaneseCedar, kTree},
    {30017, 30017, kZelkova, kTree},
    {30018, 30018, kBirdScarer, kTree},
    {30100, 30100, kPowerPole, kTree},
    {31011, 31011, kCableSteps, "electric cable"},
    {31012, 31012, kWireMeshSteps, "wire mesh, transparent between the wires"},
    {31016, 31016, kFenceSteps, "fence and its end post"},
    {31017, 31017, kWindmillSteps, kProp},
    {31023, 31025, kFestivalSteps, "festival picture board"},
    {31026, 31026, kArmyFenceSteps, "army fence"},
    {33102, 33104, kLandingLightSteps, "airport landing light"},
    {33110, 33110, kRouteSteps, "road sign faces"},
    {33200, 33201, kBlockWall01Steps, "garden wall"},
    {33202, 33203, kBlockWall02Steps, "garden wall"},
    {33204, 33205, kWall01Steps, "garden wall"},
    {33206, 33207, kWall02Steps, "garden wall"},
    {50160, 50161, kEarthworkSteps, "earthwork revetment"},
    {50340, 50341, kWindmillSteps, kProp},
    {50360, 50361, kHangerSteps, "hangar and its door"},
};

// The houses 12000-12004 and 12010-12014 cut the same pictures alike: seven
// 64 x 64 faces side by side.
constexpr CubSheetLayout kLayouts[] = {
    {"./res/texture/house0*.bmp", 448, 64},
    {"./res/texture/container/*.bmp", 200, 100},
    {"./res/texture/container_group/*.bmp", 200, 200},
    {"./res/texture/model/oil_pump/*.bmp", 256, 1024},
    {"./res/texture/rebar.bmp", 128, 128},
    {"./res/texture/antenna0*.bmp", 64, 256},
    {"./res/texture/siberia_train/*.bmp", 256, 128},
    {"./res/texture/power_line_tower2/*.bmp", 128, 128},
    {"./res/texture/china_house/*.bmp", 256, 256},
    {"./res/texture/gel/*.bmp", 256, 256},
    {"./res/texture/airport_tex/*.bmp", 256, 256},
    {"./res/texture/airport_light/*.bmp", 64, 64},
    {"./res/texture/airport_antenna/*.bmp", 128, 128},
    {"./res/texture/japanese_building/*.bmp", 256, 256},
    {"./res/texture/japanese_house/*.bmp", 256, 256},
    {"./res/texture/cable.bmp", 128, 16},
    {"./res/texture/wire mesh.bmp", 128, 128},
    {"./res/texture/army_fence.bmp", 256, 128},
    {"./res/texture/fence.bmp", 256, 64},
    {"./res/texture/fence_term.bmp", 64, 64},
    {"./res/texture/windmill/*.bmp", 256, 256},
    {"./res/texture/kani_fes*.bmp", 512, 256},
    {"./res/texture/airport_landing_light/*.bmp", 64, 64},
    {"./res/texture/national_route/*.bmp", 256, 256},
    {"./res/texture/japanese_block_wall0*.bmp", 256, 64},
    {"./res/texture/japanese_wall0*.bmp", 256, 64},
    {"./res/texture/hanger/*.bmp", 256, 256},
    {"./res/texture/snow_ground_tex.bmp", 512, 512},
    {"./res/texture/snow_ground_line_tex.bmp", 512, 64},
    {"./res/texture/yakima_ground.bmp", 1024, 1024},
    {"./res/texture/black.bmp", 32, 32},
    {"./res/texture/sky*.bmp", 256, 256},
};

#undef TEX
#undef TEX_R

}  // namespace

// Both tables have static storage, so they outlive the returned area. The layouts give picture
// sizes for the sheet, single-picture and series steps; grid steps have no need of a row, as their
// size follows from tile size, columns and rows. A pattern with a star covers several files, so
// one size must hold for all of them.
CubTextureArea CubTextureRecipes::Scenery() { return {kRecipes, kLayouts}; }
