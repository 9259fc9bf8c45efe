// The model sheets of the machines, vehicles and aircraft: which sheet each
// group loads under the selection inputs, and the rectangles cut from it.
//
// The rectangle lists are our own, drawn up with our sheets. Each directory's
// list is written as blocks of consecutive indices by the part of the model
// that uses them; the blocks are packed into shelves, one part after another,
// so that a part's rectangles sit together on the sheet. Every picture of one
// directory shares its directory's list.
#include <array>
#include <string_view>

#include "Control/Textures/cub_texture_recipes.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_sheet.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche_sheet.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx_sheet.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_sheet.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_sheet.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16_sheet.h"
#include "Object/Concreate/walkers/panther/cub_panther_sheet.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_sheet.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_sheet.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9_sheet.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13_sheet.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat_sheet.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_sheet.h"
#include "Object/Concreate/walkers/valiant/cub_valiant_sheet.h"

namespace {

// Consecutive rectangle indices of one part.
struct Block {
  // Must match a name in kCells exactly. Pack copies this pointer into the finished rectangle,
  // which works in a constant because the block lists use string literals.
  const char* part;
  // Both ends are inclusive and count from 1, so {"hull", 15, 15} is one rectangle and {"hull", 1,
  // 5} is five.
  std::int32_t first, last;
};

// The cell that each kind of part gets on the sheet.
struct Cell {
  // A string_view, so that CellOf compares the characters of the name and not the addresses of two
  // literals.
  std::string_view part;
  // Size in sheet pixels. The widest cell is 128 and the narrowest packed sheet is 256, so a cell
  // always fits on an empty shelf.
  std::int32_t width, height;
};
// Changing a size here moves the rectangles of every packed list that uses the part, and of the
// parts packed below it, so the pictures of those directories would have to be redrawn. The "side"
// part of kCcvType82 has no entry because that list is written out by hand and never goes through
// Pack.
constexpr Cell kCells[] = {
    {"hull", 64, 32},      {"body", 32, 32},     {"fuselage", 32, 32},  {"turret", 32, 32},
    {"head", 32, 32},      {"gun", 64, 16},      {"waist", 32, 32},     {"arm", 32, 48},
    {"hand", 32, 32},      {"leg", 32, 48},      {"upper leg", 32, 48}, {"lower leg", 32, 48},
    {"foot", 32, 32},      {"roller", 32, 32},   {"wing", 64, 32},      {"wings", 64, 32},
    {"tail", 32, 32},      {"engine", 32, 32},   {"rotor", 128, 16},    {"rotor blur", 128, 32},
    {"radar", 32, 32},     {"launcher", 32, 32}, {"pod", 32, 32},       {"burner", 32, 32},
    {"flame", 32, 64},     {"detail", 16, 16},   {"cab", 64, 32},       {"bed", 64, 32},
    {"wheel", 32, 32},     {"structure", 32, 32}, {"antenna", 32, 32},  {"gear", 16, 32},
    {"fin", 32, 32},       {"truck", 64, 32},    {"muzzle", 16, 16},
};

// constexpr, not consteval: clang 14 refuses a consteval call inside the
// consteval template below. Pack is only ever run by the compiler anyway.
constexpr Cell CellOf(std::string_view part) {
  // A plain linear search is enough, since it costs only compile time; the names in the table are
  // distinct, so the order of the entries does not matter.
  for (const Cell& c : kCells)
    if (c.part == part) return c;
  // Reaching a throw while a constant is being evaluated is a compile error, so a misspelt part
  // name stops the build instead of failing at run time. The checks in Pack work in the same way.
  throw "a part without a cell size";
}

// Packs the blocks in shelves left to right, top to bottom; a new part (or a
// new cell height) starts a new shelf. Rectangle i of the result is index i + 1.
template <std::size_t N, std::size_t B>
consteval std::array<CubSheetRun, N> Pack(std::int32_t sheet_width, std::int32_t sheet_height,
                                          const Block (&blocks)[B]) {
  // N is given by the caller as the number of rectangles the directory's models use, while B is
  // deduced from the block list. The checks below make sure that the blocks cover 1 to N exactly
  // once.
  std::array<CubSheetRun, N> runs{};
  // Remembers which indices have a cell. A zeroed entry in runs would not show by itself that it
  // had been left out.
  std::array<bool, N> placed{};
  // x and y are the top left corner of the next cell, and shelf is the height of the current row.
  // A shelf of 0 means that nothing has been placed on the row yet.
  std::int32_t x = 0, y = 0, shelf = 0;
  // Kept across blocks, so that neighbouring blocks of the same part carry on along one shelf even
  // when their indices have a gap. In kLeopardBlocks, hulls 1-5, 15 and 34-38 make eleven cells in
  // a row: eight on the first shelf and three on the second.
  std::string_view previous_part;
  std::int32_t previous_height = 0;
  for (const Block& b : blocks) {
    const Cell cell = CellOf(b.part);
    // The shelf > 0 test keeps the first block at the top of the sheet. The comparison with
    // previous_part is by characters, because one side is a string_view.
    if (shelf > 0 && (b.part != previous_part || cell.height != previous_height)) {
      // Moves down by the height of the row just closed, not of the row about to start. After the
      // 16 high rotor of kCh47jBlocks at y 192, the 32 high blur cells start at y 208.
      y += shelf;
      x = 0;
      shelf = 0;
    }
    previous_part = b.part;
    previous_height = cell.height;
    // Cells are handed out in the order of the blocks, not of the indices, so reordering the
    // blocks of a list moves its rectangles on the sheet.
    for (std::int32_t i = b.first; i <= b.last; ++i) {
      // Checked before the index is used below, since i - 1 addresses both arrays.
      if (i < 1 || i > static_cast<std::int32_t>(N)) throw "an index outside the list";
      // Catches overlapping blocks. Without it the later cell would silently replace the earlier
      // one.
      if (placed[static_cast<std::size_t>(i - 1)]) throw "an index placed twice";
      // A cell that ends exactly at the right edge still fits: on a 512 wide sheet the eighth 64
      // wide hull ends at 512, and the ninth wraps.
      if (x + cell.width > sheet_width) {
        y += shelf;
        x = 0;
        shelf = 0;
      }
      // Tested after a possible wrap, when y is final for this cell. A bottom edge equal to the
      // sheet height is allowed, and kM1a1 and kJh7 both use that last row.
      if (y + cell.height > sheet_height) throw "the sheet is too small";
      // The 1 and the two zeros make this a single rectangle with no repetition, so the position
      // in the array stays equal to the model's index less one. The hand-written kCcvType82 uses
      // count and stepY instead.
      runs[static_cast<std::size_t>(i - 1)] =
          CubSheetRun{x, y, cell.width, cell.height, 1, 0, 0, b.part};
      placed[static_cast<std::size_t>(i - 1)] = true;
      x += cell.width;
      // Recorded after placing, which also marks the row as used, so that the next part moves
      // down.
      shelf = shelf > cell.height ? shelf : cell.height;
    }
  }
  // The last check finds gaps between blocks. Together with the range and duplicate checks it
  // means that a list compiles only if it names each index from 1 to N once.
  for (bool p : placed)
    if (!p) throw "an index left out";
  return runs;
}

// ---- the part blocks of each model directory ----

constexpr Block kLeopardBlocks[] = {
    {"hull", 1, 5}, {"hull", 15, 15}, {"hull", 34, 38}, {"wheel", 49, 54}, {"turret", 6, 14},
    {"turret", 16, 33}, {"turret", 39, 48}, {"gun", 55, 63}, {"detail", 64, 64},
};
// The rotor index 82 lies between fuselage indices, so the fuselage is given as two blocks that
// pack as one run of 95 cells. On the 512 wide sheet they take six shelves down to y 192, then the
// rotor goes to y 192 and the three blur cells to y 208, ending at 240 of 256.
constexpr Block kCh47jBlocks[] = {
    {"fuselage", 1, 81}, {"fuselage", 83, 96}, {"rotor", 82, 82}, {"rotor blur", 97, 99},
};
// The same pattern as kCh47jBlocks with its own indices: 117 fuselage cells fill eight shelves
// down to y 256, followed by the rotor and then the blur cells.
constexpr Block kKa50Blocks[] = {
    {"fuselage", 1, 85}, {"fuselage", 87, 118}, {"rotor", 86, 86}, {"rotor blur", 119, 121},
};
// The hull, turret and gun indices are interleaved in the model, so each part is gathered from
// several blocks. Blocks of one part must stay next to each other here, or the part would be split
// over separate shelves.
constexpr Block k2k22Blocks[] = {
    {"hull", 1, 5}, {"hull", 9, 11}, {"hull", 102, 103}, {"turret", 6, 8}, {"turret", 12, 63},
    {"turret", 65, 68}, {"gun", 64, 64}, {"gun", 69, 81}, {"radar", 82, 101},
};
// On a 256 wide sheet four cabs or beds fit on a shelf, so cabs end at y 64, beds at 128 and the
// six wheels at 160.
constexpr Block k4wdTruckBlocks[] = {
    {"cab", 1, 8}, {"bed", 9, 16}, {"wheel", 17, 22},
};
// The wheels stand between two groups of hull blocks, so the hull lies in two places: indices 1-23
// from y 0 to 96, then the wheels, then the other six from y 128. Bringing the hull blocks
// together would shift rectangles that the pictures are drawn to.
constexpr Block kType90Blocks[] = {
    {"hull", 1, 23}, {"wheel", 50, 53}, {"hull", 77, 79}, {"hull", 81, 82}, {"hull", 84, 84},
    {"turret", 24, 37}, {"turret", 39, 49}, {"turret", 83, 83}, {"turret", 85, 85},
    {"gun", 38, 38}, {"gun", 57, 75}, {"muzzle", 76, 76}, {"detail", 54, 56}, {"detail", 80, 80},
};
// Detail and muzzle cells are both 16 by 16 but still get a shelf each, because a change of part
// is enough to start one. The list ends at y 240 of 256, which leaves room for one more 16 high
// shelf.
constexpr Block kPzh2000Blocks[] = {
    {"hull", 1, 13}, {"hull", 15, 15}, {"hull", 45, 45}, {"hull", 64, 64}, {"wheel", 16, 23},
    {"turret", 14, 14}, {"turret", 24, 35}, {"turret", 37, 39}, {"turret", 46, 47},
    {"gun", 40, 44}, {"gun", 48, 49}, {"gun", 51, 62}, {"detail", 36, 36}, {"detail", 50, 50},
    {"detail", 65, 65}, {"muzzle", 63, 63},
};
// This list uses the full height of its sheet: hull to y 64, wheels to 96, turret to 192, guns to
// 240 and the muzzle to 256. More cells fit only in the free ends of existing shelves; another
// shelf would stop the build.
constexpr Block kM1a1Blocks[] = {
    {"hull", 1, 4}, {"hull", 14, 23}, {"hull", 31, 31}, {"wheel", 60, 63}, {"turret", 5, 13},
    {"turret", 24, 30}, {"turret", 32, 46}, {"turret", 57, 59}, {"turret", 64, 74},
    {"gun", 47, 56}, {"gun", 75, 84}, {"muzzle", 85, 85},
};
// Four blur cells fit across the 512 wide sheet, so the six here take two shelves, from y 304 to
// 368. The fourteen detail cells follow on one shelf, although their indices come from three
// separate ranges.
constexpr Block kAh64dBlocks[] = {
    {"fuselage", 1, 44}, {"fuselage", 46, 68}, {"fuselage", 74, 82}, {"fuselage", 85, 101},
    {"fuselage", 103, 123}, {"fuselage", 130, 131}, {"radar", 69, 73}, {"rotor", 83, 84},
    {"rotor blur", 124, 129}, {"detail", 45, 45}, {"detail", 102, 102}, {"detail", 132, 143},
};
// The only packed list on a 1024 wide sheet: 32 fuselage cells or 16 wing cells share a shelf,
// which brings the whole list to y 304 of 512.
constexpr Block kA10cBlocks[] = {
    {"fuselage", 1, 80}, {"wings", 81, 130}, {"tail", 131, 160}, {"engine", 161, 182},
    {"detail", 183, 192},
};
constexpr Block kMlrsBlocks[] = {
    {"hull", 1, 26}, {"pod", 27, 37}, {"turret", 38, 43},
};
// Eight cells fit on a shelf here, so the 40 structure cells fill five shelves exactly and the
// antenna starts at y 160.
constexpr Block kRadarSiteBlocks[] = {
    {"structure", 1, 40}, {"antenna", 41, 53},
};
constexpr Block kUavBlocks[] = {
    {"fuselage", 1, 24}, {"wings", 25, 36},
};
// The pass aircraft's blocks are sized to their models' faces (tools/models/pass_models.py).
constexpr Block kAn225Blocks[] = {
    {"fuselage", 1, 70}, {"wings", 71, 78}, {"tail", 79, 84}, {"engine", 85, 129},
    {"detail", 130, 133},
};
// The blocks are not in index order: trucks 36 and 37 come before antennas 27-35. They also get a
// shelf of their own at y 128, because the wheels separate them from the first truck block.
constexpr Block kRadarTruckBlocks[] = {
    {"truck", 1, 18}, {"wheel", 19, 26}, {"truck", 36, 37}, {"antenna", 27, 35},
};
constexpr Block kAirportRadarBlocks[] = {
    {"structure", 1, 23}, {"antenna", 24, 35},
};
constexpr Block kTomahawkBlocks[] = {
    {"fuselage", 1, 35}, {"fin", 36, 51},
};
constexpr Block kC17Blocks[] = {
    {"fuselage", 1, 60}, {"wings", 61, 95}, {"tail", 96, 110}, {"engine", 111, 122},
    {"detail", 123, 127},
};
// A different model from kC17Blocks with its own numbering, so the two lists cannot be exchanged.
// The gear cells are only 16 wide, which puts all 21 of them on one shelf.
constexpr Block kC17LandingBlocks[] = {
    {"fuselage", 1, 62}, {"wings", 63, 71}, {"tail", 72, 86}, {"engine", 87, 114},
    {"gear", 115, 135},
};
constexpr Block kMig21Blocks[] = {
    {"fuselage", 1, 60}, {"wings", 61, 85}, {"tail", 86, 100}, {"detail", 101, 109},
};
constexpr Block kF15cBlocks[] = {
    {"fuselage", 1, 60}, {"wings", 61, 90}, {"tail", 91, 110}, {"engine", 111, 120},
    {"detail", 121, 126},
};
// Packs to y 240 of the 256 high sheet: three shelves of fuselage, three of wings, one of tail and
// one of detail.
constexpr Block kF2Blocks[] = {
    {"fuselage", 1, 45}, {"wings", 46, 65}, {"tail", 66, 78}, {"detail", 79, 85},
};
constexpr Block kSu25Blocks[] = {
    {"fuselage", 1, 42}, {"wings", 43, 46}, {"tail", 47, 52}, {"engine", 53, 56},
};
// Fills its sheet to the last row: 71 fuselage cells need five shelves to y 160, and wings, tail
// and engine take one 32 high shelf each, down to 256. A larger fuselage range that needs a sixth
// shelf would no longer compile.
constexpr Block kJh7Blocks[] = {
    {"fuselage", 1, 71}, {"wings", 72, 75}, {"tail", 76, 81}, {"engine", 82, 85},
};

// ---- the sheets: size, then the rectangles ----

constexpr auto kLeopard = Pack<64>(512, 256, kLeopardBlocks);
// The number in angle brackets must equal the highest index in the block list, and the two sizes
// must match the directory's entry in kLayouts, which is written separately.
constexpr auto kCh47j = Pack<99>(512, 256, kCh47jBlocks);
// A reference, so the generated list is not copied. It is a std::array like the packed ones, which
// lets Sheet take either kind.
constexpr const auto& kRadarTank = kSpiderCrubSheet;  // shaped to the faces by the model generator
constexpr auto kKa50 = Pack<121>(512, 512, kKa50Blocks);
constexpr auto k2k22 = Pack<103>(512, 512, k2k22Blocks);
constexpr auto k4wdTruck = Pack<22>(256, 256, k4wdTruckBlocks);
constexpr const auto& kKervTiger = kKervTigerSheet;  // shaped to the faces by the model generator
constexpr const auto& kKervPanther = kPantherSheet;  // shaped to the faces by the model generator
constexpr const auto& kKervAutruche = kKervAutrucheSheet;  // shaped to the faces by the model generator
constexpr auto kType90 = Pack<85>(512, 512, kType90Blocks);
constexpr const auto& kKervBmx = kKervBmxSheet;  // shaped to the faces by the model generator
constexpr auto kPzh2000 = Pack<65>(512, 256, kPzh2000Blocks);
// The M16's rectangles are shaped to its faces by its model generator.
constexpr const auto& kKervM16 = kKervM16Sheet;
constexpr auto kM1a1 = Pack<85>(512, 256, kM1a1Blocks);
constexpr auto kAh64d = Pack<143>(512, 512, kAh64dBlocks);
constexpr auto kA10c = Pack<192>(1024, 512, kA10cBlocks);
constexpr const auto& kV19e1 = kV19e1Sheet;  // shaped to the faces by the model generator
constexpr const auto& kType9 = kKervType9Sheet;  // shaped to the faces by the model generator
constexpr auto kMlrs = Pack<43>(512, 256, kMlrsBlocks);
// The Type-12's rectangles come with its models, each shaped to its face.
constexpr const auto& kKervZuzi12 = kKervZuzi12Sheet;
// The Type-13's and the Korat's rectangles come with their models, each shaped to its face.
constexpr const auto& kKervType13 = kKervType13Sheet;
constexpr const auto& kKervKorat = kKervKoratSheet;
constexpr const auto& kKervElephant = kKervElephantSheet;  // shaped to the faces by the model generator
constexpr auto kRadarSite = Pack<53>(256, 256, kRadarSiteBlocks);
constexpr auto kUav = Pack<36>(256, 256, kUavBlocks);
// The JagdPanther's rectangles come with its models, each shaped to its face.
constexpr const auto& kJagdPanther = kJagdPantherSheet;
constexpr auto kAn225 = Pack<133>(512, 512, kAn225Blocks);
constexpr auto kRadarTruck = Pack<37>(512, 256, kRadarTruckBlocks);
constexpr auto kAirportRadar = Pack<35>(256, 256, kAirportRadarBlocks);
constexpr const auto& kKervValiant = kValiantSheet;  // shaped to the faces by the model generator
constexpr auto kTomahawk = Pack<51>(256, 256, kTomahawkBlocks);
constexpr auto kC17 = Pack<127>(512, 512, kC17Blocks);
constexpr auto kC17Landing = Pack<135>(512, 512, kC17LandingBlocks);
constexpr auto kMig21 = Pack<109>(512, 512, kMig21Blocks);
constexpr auto kF15c = Pack<126>(512, 512, kF15cBlocks);
constexpr auto kF2 = Pack<85>(512, 256, kF2Blocks);
constexpr auto kSu25 = Pack<56>(512, 256, kSu25Blocks);
constexpr auto kJh7 = Pack<85>(512, 256, kJh7Blocks);

// The CCV Type-82 sheet, as its model was drawn against it.
constexpr CubSheetRun kCcvType82[] = {
    {.x = 110, .y = 46, .width = 64, .height = 15, .part = "hull"},
    {.x = 110, .y = 62, .width = 64, .height = 14, .part = "hull"},
    {.x = 110, .y = 77, .width = 64, .height = 43, .part = "hull"},
    {.x = 110, .y = 121, .width = 64, .height = 28, .part = "hull"},
    {.x = 117, .y = 150, .width = 51, .height = 51, .part = "hull"},
    {.x = 110, .y = 202, .width = 64, .height = 29, .part = "hull"},
    {.x = 1, .y = 1, .width = 64, .height = 35, .part = "hull"},
    {.x = 219, .y = 1, .width = 64, .height = 39, .part = "hull"},
    {.x = 110, .y = 21, .width = 64, .height = 24, .part = "hull"},
    {.x = 122, .y = 1, .width = 40, .height = 19, .part = "hull"},
    {.x = 46, .y = 77, .width = 15, .height = 132, .part = "side"},
    {.x = 18, .y = 210, .width = 43, .height = 21, .part = "side"},
    {.x = 62, .y = 77, .width = 23, .height = 154, .part = "side"},
    {.x = 86, .y = 121, .width = 23, .height = 110, .part = "side"},
    {.x = 175, .y = 121, .width = 23, .height = 110, .part = "side"},
    {.x = 199, .y = 77, .width = 23, .height = 154, .part = "side"},
    {.x = 46, .y = 56, .width = 29, .height = 20, .part = "side"},
    {.x = 76, .y = 46, .width = 20, .height = 30, .part = "side"},
    {.x = 97, .y = 58, .width = 12, .height = 18, .part = "side"},
    {.x = 175, .y = 58, .width = 12, .height = 18, .part = "side"},
    {.x = 188, .y = 46, .width = 20, .height = 30, .part = "side"},
    {.x = 209, .y = 56, .width = 29, .height = 20, .part = "side"},
    {.x = 1, .y = 75, .width = 44, .height = 44, .count = 3, .stepY = 45, .part = "wheel"},
    {.x = 239, .y = 75, .width = 44, .height = 44, .count = 3, .stepY = 45, .part = "wheel"},
    {.x = 223, .y = 77, .width = 15, .height = 132, .part = "side"},
    {.x = 223, .y = 210, .width = 43, .height = 21, .part = "side"},
    {.x = 69, .y = 18, .width = 19, .height = 27, .part = "wheel"},
    {.x = 89, .y = 26, .width = 19, .height = 19, .part = "detail"},
    {.x = 195, .y = 6, .width = 19, .height = 19, .part = "wheel"},
};

// ---- the files each group chooses ----

#define MODEL(dir, name) "./Res/texture/model/" dir "/" name ".bmp"
// Differs from MODEL only in the case of the first directory. Both work by joining adjacent
// literals, so dir and name must be string literals and not variables.
#define MODEL_R(dir, name) "./res/texture/model/" dir "/" name ".bmp"

// Each rule names a picture for the listed variants; the steps further down supply the name used
// when no rule fits. Within each of these lists no variant appears in two rules, so the order of
// the rules has no effect. Keep it so when adding one.
constexpr CubVariantFile kLeopardRules[] = {
    {CubVariants(2, 7), MODEL_R("leopard", "texture02")},
    {CubVariants(3), MODEL_R("leopard", "texture03")},
};
constexpr CubVariantFile kCh47jRules[] = {
    {CubVariants(1), MODEL("ch47j", "texture06")}, {CubVariants(2), MODEL("ch47j", "texture02")},
    {CubVariants(3), MODEL("ch47j", "texture05")}, {CubVariants(4), MODEL("ch47j", "texture07")},
    {CubVariants(5), MODEL("ch47j", "texture01")},
};
constexpr CubVariantFile kRadarTankRules[] = {
    {CubVariants(1), MODEL("radar_tank", "texture04")},
    {CubVariants(2), MODEL("radar_tank", "texture03")},
    {CubVariants(3), MODEL("radar_tank", "texture06")},
    {CubVariants(4), MODEL("radar_tank", "texture02")},
    {CubVariants(5), MODEL("radar_tank", "texture05")},
};
constexpr CubVariantFile kCcvRules[] = {{CubVariants(3), MODEL("ccv_type82", "texture301")}};
constexpr CubVariantFile kKa50Rules[] = {
    {CubVariants(0, 6), MODEL("ka50", "texture01")},
    {CubVariants(2, 7), MODEL("ka50", "texture02")},
};
constexpr CubVariantFile k2k22Rules[] = {
    {CubVariants(2, 7), MODEL("2k22", "texture02")},
    {CubVariants(3), MODEL("2k22", "texture03")},
};
// Shared by groups 11 and 39 through kTigerSteps, so a change here affects both.
constexpr CubVariantFile kTigerRules[] = {
    {CubVariants(1), MODEL("kerv_tiger", "texture04")},
    {CubVariants(2), MODEL("kerv_tiger", "texture02")},
    {CubVariants(3), MODEL("kerv_tiger", "texture05")},
    {CubVariants(4), MODEL("kerv_tiger", "texture03")},
    {CubVariants(7, 100), MODEL("kerv_tiger", "texture06")},
};
// Groups 12 and 16 cut the same rectangles but choose different pictures. Variant 2 gives
// texture02 here and texture13 in kPanther16Rules.
constexpr CubVariantFile kPanther12Rules[] = {
    {CubVariants(0), MODEL("kerv_panther", "texture01")},
    {CubVariants(1, 6), MODEL("kerv_panther", "texture07")},
    {CubVariants(2, 100), MODEL("kerv_panther", "texture02")},
    {CubVariants(3), MODEL("kerv_panther", "texture09")},
    {CubVariants(4), MODEL("kerv_panther", "texture03")},
};
// Has no rule for variants 1, 6 and 100, which kPanther12Rules does name; here they get the plain
// texture15.
constexpr CubVariantFile kPanther16Rules[] = {
    {CubVariants(0), MODEL("kerv_panther", "texture12")},
    {CubVariants(2), MODEL("kerv_panther", "texture13")},
    {CubVariants(3), MODEL("kerv_panther", "texture21")},
    {CubVariants(4), MODEL("kerv_panther", "texture14")},
    {CubVariants(7), MODEL("kerv_panther", "texture16")},
};
constexpr CubVariantFile kAutrucheRules[] = {
    {CubVariants(0), MODEL("kerv_autruche", "texture01")},
    {CubVariants(2, 7, 100), MODEL("kerv_autruche", "texture02")},
    {CubVariants(3), MODEL("kerv_autruche", "texture04")},
};
constexpr CubVariantFile kType90Rules[] = {
    {CubVariants(0, 1, 100), MODEL("type90", "texture01")},
    {CubVariants(2), MODEL("type90", "texture02")},
    {CubVariants(3), MODEL("type90", "texture04")},
};
constexpr CubVariantFile kBmxRules[] = {{CubVariants(2, 7), MODEL("kerv_bmx", "texture02")}};
constexpr CubVariantFile kPzh2000Rules[] = {{CubVariants(3), MODEL("pzh2000", "texture02")}};
constexpr CubVariantFile kM16Rules18[] = {
    {CubVariants(1, 6), MODEL("kerv_m16", "texture03")},
    {CubVariants(2), MODEL("kerv_m16", "texture01")},
    {CubVariants(3), MODEL("kerv_m16", "texture05")},
    {CubVariants(7), MODEL("kerv_m16", "texture04")},
};
// Each picture number is six above its counterpart in kM16Rules18, the plain one included: 03
// becomes 09 and 02 becomes 08. The variants differ in one place: 100 is listed with 1 and 6 here,
// while group 18 leaves it to the plain picture.
constexpr CubVariantFile kM16Rules19[] = {
    {CubVariants(1, 6, 100), MODEL("kerv_m16", "texture09")},
    {CubVariants(2), MODEL("kerv_m16", "texture07")},
    {CubVariants(3), MODEL("kerv_m16", "texture11")},
    {CubVariants(7), MODEL("kerv_m16", "texture10")},
};
// Here the rule covers the larger set: variants such as 2 and 3 are left with the plain texture01.
constexpr CubVariantFile kM1a1Rules[] = {{CubVariants(0, 1, 7, 100), MODEL_R("m1a1", "texture02")}};
constexpr CubVariantFile kAh64dRules[] = {
    {CubVariants(2, 7, 100), MODEL_R("ah64d", "texture203")},
    {CubVariants(3), MODEL_R("ah64d", "texture204")},
    {CubVariants(6), MODEL_R("ah64d", "texture205")},
};
// Differs from kV19e1Rules24 only for variant 100, which takes texture401 here and the plain
// texture404 there.
constexpr CubVariantFile kV19e1Rules23[] = {
    {CubVariants(0), MODEL("v19e1", "texture400")},
    {CubVariants(1, 6), MODEL("v19e1", "texture403")},
    {CubVariants(2, 100), MODEL("v19e1", "texture401")},
    {CubVariants(3), MODEL("v19e1", "texture402")},
};
constexpr CubVariantFile kV19e1Rules24[] = {
    {CubVariants(0), MODEL("v19e1", "texture400")},
    {CubVariants(1, 6), MODEL("v19e1", "texture403")},
    {CubVariants(2), MODEL("v19e1", "texture401")},
    {CubVariants(3), MODEL("v19e1", "texture402")},
};
constexpr CubVariantFile kType9Rules[] = {
    {CubVariants(1), MODEL("type9", "texture04")},
    {CubVariants(2), MODEL("type9", "texture01")},
    {CubVariants(3), MODEL("type9", "texture05")},
    {CubVariants(100), MODEL("type9", "texture03")},
};
// Shares its directory and rectangles with kZuzi12Rules9998 but stays with the 500 series of
// pictures; variants 0 and 100 are left to texture501.
constexpr CubVariantFile kZuzi12Rules27[] = {
    {CubVariants(1, 6), MODEL("kerv_zuzi12", "texture503")},
    {CubVariants(2, 7), MODEL("kerv_zuzi12", "texture502")},
    {CubVariants(3), MODEL("kerv_zuzi12", "texture500")},
};
constexpr CubVariantFile kZuzi12Rules9998[] = {
    {CubVariants(1), MODEL("kerv_zuzi12", "texture006")},
    {CubVariants(2), MODEL("kerv_zuzi12", "texture002")},
    {CubVariants(3), MODEL("kerv_zuzi12", "texture009")},
    {CubVariants(100), MODEL("kerv_zuzi12", "texture000")},
};
constexpr CubVariantFile kType13Rules[] = {
    {CubVariants(0, 1, 100), MODEL("kerv_type13", "texture01")}};
constexpr CubVariantFile kKoratRules[] = {{CubVariants(2, 3), MODEL("kerv_korat", "texture02")}};
constexpr CubVariantFile kElephantRules[] = {
    {CubVariants(0, 1, 3, 6), MODEL("kerv_elephant", "texture02")}};
// Only for group 35. Group 44 uses the same rectangles with one fixed picture, and the player's
// group 50329 goes through JagdPantherSheet.
constexpr CubVariantFile kJagdRules35[] = {
    {CubVariants(0, 1, 6, 100), MODEL("jagd_panther", "texture100")},
    {CubVariants(2, 7), MODEL("jagd_panther", "texture101")},
    {CubVariants(3), MODEL("jagd_panther", "texture107")},
};
// Variants 0 to 3 share one picture, and the others get texture02 from the steps.
constexpr CubVariantFile kRadarTruckRules[] = {
    {CubVariants(0, 1, 2, 3), MODEL("radar_truck", "texture01")}};
constexpr CubVariantFile kValiantRules[] = {
    {CubVariants(0, 1, 3), MODEL("kerv_valiant", "texture03")},
    {CubVariants(2), MODEL("kerv_valiant", "texture02")},
    {CubVariants(7), MODEL("kerv_valiant", "texture04")},
};
constexpr CubVariantFile kSu25Rules[] = {{CubVariants(1, 2, 3, 7), MODEL("su25", "texture02")}};

// ---- the colour schemes of the player machines ----

std::string Zuzi12Sheet(std::int32_t n) {
  // The number is padded to three digits, so 8 gives texture008 and 504 gives texture504, which
  // matches the names spelled out in the rule lists.
  return CubNumberedFile(MODEL("kerv_zuzi12", "texture%03d"), n);
}

// The player's Type-12 start-up model (8998).
std::string PlayerType12Sheet(const CubTextureInputs& in) {
  // Scheme 0 means that no scheme is chosen, and then the variant decides. With a scheme set the
  // variant is ignored.
  const std::int32_t c = in.colourScheme;
  if (c == 0) return Zuzi12Sheet(in.variant == 3 ? 504 : 500);
  // Schemes 1 to 10 come first and take pictures 500 to 509.
  if (c <= 10) return Zuzi12Sheet(500 + (c - 1));
  // Schemes 12 to 25 take pictures 1 to 14. Scheme 11 has no line of its own, because it reaches
  // picture 0 through the final return.
  if (c >= 12 && c <= 25) return Zuzi12Sheet(c - 11);
  // Older recordings knew only the schemes up to 25.
  if (c >= 26 && c <= 45 && in.logicVersion >= 105) return Zuzi12Sheet(c - 11);
  // Also the result for schemes above 45, and for 26 to 45 under a logic version below 105.
  return Zuzi12Sheet(0);
}

// The player's Type-12 (9995, 35000); older recordings numbered the schemes otherwise.
std::string Type12Sheet(const CubTextureInputs& in) {
  // Uses the same pictures as PlayerType12Sheet but in another order: the low numbers come first
  // and the 500 series last. A scheme number therefore means different pictures in the two
  // functions.
  const std::int32_t c = in.colourScheme;
  if (c == 0) return Zuzi12Sheet(in.variant == 3 ? 8 : 0);
  // The version must be tested before the scheme, since the same number maps differently: scheme 3
  // is picture 2 from version 105 on and picture 1 before it.
  if (in.logicVersion >= 105) {
    if (c >= 2 && c <= 35) return Zuzi12Sheet(c - 1);
    // Schemes 36 to 45 give 500 to 509. Scheme 1 and numbers above 45 fall through to picture 0.
    if (c >= 36 && c <= 45) return Zuzi12Sheet(500 + (c - 36));
    return Zuzi12Sheet(0);
  }
  // Pictures 1 to 8 were rotated in the older numbering: scheme 2 took picture 8 and schemes 3 to
  // 9 took 1 to 7. Changing these lines would change the colours seen in older recordings.
  if (c == 2) return Zuzi12Sheet(8);
  if (c >= 3 && c <= 9) return Zuzi12Sheet(c - 2);
  if (c == 10) return Zuzi12Sheet(9);
  // Only four of the 500 series could be reached in the older numbering: 11 gives 500 and 14 gives
  // 503. Anything higher falls back to picture 0.
  if (c >= 11 && c <= 14) return Zuzi12Sheet(500 + (c - 11));
  return Zuzi12Sheet(0);
}

// Stays at 400 for scheme numbers above 26, so an unknown scheme still names a picture of the
// series.
std::string V19e1Sheet(const CubTextureInputs& in) {
  const std::int32_t c = in.colourScheme;
  std::int32_t n = 400;
  if (c == 0) {
    const std::int32_t v = in.variant;
    // Picks by variant inside the range the schemes use: 413 is also scheme 14 and 416 is scheme
    // 17. Variants without a test of their own, such as 2 and 7, get 415.
    n = (v == 0 || v == 6) ? 413 : v == 1 ? 416 : v == 3 ? 414 : 415;
  } else if (c <= 26) {
    // Scheme 1 is 400 and scheme 26 is 425, so schemes 6 to 10 share texture405 to texture409 with
    // the size series below.
    n = 400 + (c - 1);
  }
  return CubNumberedFile(MODEL("v19e1", "texture%03d"), n);
}

// The same pattern as V19e1Sheet: variant 3 or 7 picks 202 or 201 when no scheme is set, schemes 1
// to 13 give 200 to 212, and higher numbers fall back to 200.
std::string Ah64dSheet(const CubTextureInputs& in) {
  const std::int32_t c = in.colourScheme;
  std::int32_t n = 200;
  if (c == 0) {
    n = in.variant == 3 ? 202 : in.variant == 7 ? 201 : 200;
  } else if (c <= 13) {
    n = 200 + (c - 1);
  }
  return CubNumberedFile(MODEL_R("ah64d", "texture%03d"), n);
}

// Without a scheme the variant picks from 108 to 112, where 108 serves the variants not tested.
// Schemes 1 to 20 give 100 to 119, and higher numbers fall back to 100.
std::string JagdPantherSheet(const CubTextureInputs& in) {
  const std::int32_t c = in.colourScheme;
  std::int32_t n = 100;
  if (c == 0) {
    const std::int32_t v = in.variant;
    n = v == 1 ? 110 : v == 2 ? 109 : v == 3 ? 112 : v == 7 ? 111 : 108;
  } else if (c <= 20) {
    n = 100 + (c - 1);
  }
  return CubNumberedFile(MODEL("jagd_panther", "texture%03d"), n);
}

// The V19E1 size series 46-50 take texture405 to texture409.
std::string V19e1SizeSheet(const CubTextureInputs& in) {
  // Depends on the group alone: 46 gives 405 and 50 gives 409. The 46 must stay equal to the first
  // group of its row in kRecipes, and widening that row would need further pictures.
  return CubNumberedFile(MODEL("v19e1", "texture%03d"), 405 + (in.group - 46));
}

// Declares which inputs a choosing function looks at, and has to be kept in step with the function
// bodies. The two Type-12 functions also compare logicVersion, so their steps add that flag.
constexpr std::uint8_t kColourReads = kCubReadsColourScheme | kCubReadsVariant;

// ---- the recipes ----

template <std::size_t N>
constexpr std::array<CubTextureStep, 1> Sheet(CubFileName file,
                                              const std::array<CubSheetRun, N>& rects) {
  // Wraps one sheet step in an array, since a recipe takes a list of steps. N is deduced, so lists
  // of different lengths go through the same function.
  return {CubSheetStep(file, rects)};
}

// The text is the picture for variants without a rule. File and rectangles have to belong to the
// same directory, as the compiler cannot tell one list from another.
constexpr auto kLeopardSteps =
    Sheet({.text = MODEL_R("leopard", "texture01"), .byVariant = kLeopardRules}, kLeopard);
constexpr auto kCh47jSteps =
    Sheet({.text = MODEL("ch47j", "texture03"), .byVariant = kCh47jRules}, kCh47j);
constexpr auto kRadarTankSteps =
    Sheet({.text = MODEL("radar_tank", "texture01"), .byVariant = kRadarTankRules}, kRadarTank);
// Built without Sheet because kCcvType82 is a plain array of runs, and Sheet accepts only a
// std::array.
constexpr CubTextureStep kCcvSteps[] = {CubSheetStep(
    {.text = MODEL("ccv_type82", "texture300"), .byVariant = kCcvRules}, kCcvType82)};
constexpr auto kKa50Steps =
    Sheet({.text = MODEL("ka50", "texture03"), .byVariant = kKa50Rules}, kKa50);
constexpr auto k2k22Steps =
    Sheet({.text = MODEL("2k22", "texture01"), .byVariant = k2k22Rules}, k2k22);
constexpr auto kTruckSteps = Sheet({.text = MODEL("4wd_truck", "texture01")}, k4wdTruck);
constexpr auto kTigerSteps =
    Sheet({.text = MODEL("kerv_tiger", "texture01"), .byVariant = kTigerRules}, kKervTiger);
constexpr auto kPanther12Steps =
    Sheet({.text = MODEL("kerv_panther", "texture08"), .byVariant = kPanther12Rules},
          kKervPanther);
constexpr auto kPanther16Steps =
    Sheet({.text = MODEL("kerv_panther", "texture15"), .byVariant = kPanther16Rules},
          kKervPanther);
constexpr auto kAutrucheSteps =
    Sheet({.text = MODEL("kerv_autruche", "texture03"), .byVariant = kAutrucheRules},
          kKervAutruche);
constexpr auto kType90Steps =
    Sheet({.text = MODEL("type90", "texture03"), .byVariant = kType90Rules}, kType90);
constexpr auto kBmxSteps =
    Sheet({.text = MODEL("kerv_bmx", "texture01"), .byVariant = kBmxRules}, kKervBmx);
constexpr auto kPzh2000Steps =
    Sheet({.text = MODEL("pzh2000", "texture01"), .byVariant = kPzh2000Rules}, kPzh2000);
constexpr auto kM16Steps18 =
    Sheet({.text = MODEL("kerv_m16", "texture02"), .byVariant = kM16Rules18}, kKervM16);
constexpr auto kM16Steps19 =
    Sheet({.text = MODEL("kerv_m16", "texture08"), .byVariant = kM16Rules19}, kKervM16);
constexpr auto kM1a1Steps =
    Sheet({.text = MODEL_R("m1a1", "texture01"), .byVariant = kM1a1Rules}, kM1a1);
constexpr auto kAh64dSteps21 =
    Sheet({.text = MODEL_R("ah64d", "texture206"), .byVariant = kAh64dRules}, kAh64d);
// No rules here, so group 45 shows texture200 under every variant, unlike group 21, which cuts the
// same rectangles.
constexpr auto kAh64dSteps45 = Sheet({.text = MODEL_R("ah64d", "texture200")}, kAh64d);
// A choosing function takes the place of both the text and the rules, because the picture depends
// on the scheme as well as the variant.
constexpr auto kAh64dPlayerSteps =
    Sheet({.choose = &Ah64dSheet, .reads = kColourReads}, kAh64d);
constexpr auto kA10cSteps = Sheet({.text = MODEL("a10c", "texture01")}, kA10c);
constexpr auto kV19e1Steps23 =
    Sheet({.text = MODEL("v19e1", "texture404"), .byVariant = kV19e1Rules23}, kV19e1);
constexpr auto kV19e1Steps24 =
    Sheet({.text = MODEL("v19e1", "texture404"), .byVariant = kV19e1Rules24}, kV19e1);
// Carries no flags for colour scheme or variant, since V19e1SizeSheet looks at neither.
constexpr auto kV19e1SizeSteps = Sheet({.choose = &V19e1SizeSheet}, kV19e1);
constexpr auto kV19e1PlayerSteps =
    Sheet({.choose = &V19e1Sheet, .reads = kColourReads}, kV19e1);
constexpr auto kType9Steps =
    Sheet({.text = MODEL("type9", "texture02"), .byVariant = kType9Rules}, kType9);
constexpr auto kMlrsSteps = Sheet({.text = MODEL("mlrs", "texture01")}, kMlrs);
constexpr auto kZuzi12Steps27 =
    Sheet({.text = MODEL("kerv_zuzi12", "texture501"), .byVariant = kZuzi12Rules27}, kKervZuzi12);
constexpr auto kZuzi12Steps9998 =
    Sheet({.text = MODEL("kerv_zuzi12", "texture005"), .byVariant = kZuzi12Rules9998},
          kKervZuzi12);
constexpr auto kPlayerType12Steps = Sheet(
    {.choose = &PlayerType12Sheet, .reads = kColourReads | kCubReadsLogicVersion}, kKervZuzi12);
constexpr auto kType12Steps =
    Sheet({.choose = &Type12Sheet, .reads = kColourReads | kCubReadsLogicVersion}, kKervZuzi12);
constexpr auto kType13Steps =
    Sheet({.text = MODEL("kerv_type13", "texture02"), .byVariant = kType13Rules}, kKervType13);
constexpr auto kKoratSteps =
    Sheet({.text = MODEL("kerv_korat", "texture01"), .byVariant = kKoratRules}, kKervKorat);
constexpr auto kElephantSteps =
    Sheet({.text = MODEL("kerv_elephant", "texture01"), .byVariant = kElephantRules},
          kKervElephant);
constexpr auto kRadarSiteSteps = Sheet({.text = MODEL("radar_site", "texture01")}, kRadarSite);
constexpr auto kUavSteps = Sheet({.text = MODEL("uav", "texture01")}, kUav);
constexpr auto kJagdSteps35 =
    Sheet({.text = MODEL("jagd_panther", "texture103"), .byVariant = kJagdRules35}, kJagdPanther);
// One fixed picture on the same rectangles as group 35, whatever the variant.
constexpr auto kJagdSteps44 = Sheet({.text = MODEL("jagd_panther", "texture106")}, kJagdPanther);
constexpr auto kJagdPlayerSteps =
    Sheet({.choose = &JagdPantherSheet, .reads = kColourReads}, kJagdPanther);
constexpr auto kAn225Steps = Sheet({.text = MODEL("An225", "texture01")}, kAn225);
constexpr auto kRadarTruckSteps =
    Sheet({.text = MODEL("radar_truck", "texture02"), .byVariant = kRadarTruckRules}, kRadarTruck);
constexpr auto kAirportRadarSteps =
    Sheet({.text = MODEL("airport_radar", "texture01")}, kAirportRadar);
constexpr auto kValiantSteps =
    Sheet({.text = MODEL("kerv_valiant", "texture01"), .byVariant = kValiantRules}, kKervValiant);
constexpr auto kTomahawkSteps = Sheet({.text = MODEL("Tomahawk", "texture02")}, kTomahawk);
constexpr auto kC17Steps = Sheet({.text = MODEL("c17", "texture01")}, kC17);
// Has its own directory and list, because the landing model numbers its faces differently and adds
// the gear.
constexpr auto kC17LandingSteps = Sheet({.text = MODEL("c17_landing", "texture01")}, kC17Landing);
constexpr auto kMig21Steps = Sheet({.text = MODEL("mig21", "texture01")}, kMig21);
constexpr auto kF15cSteps = Sheet({.text = MODEL("f15c", "texture01")}, kF15c);
constexpr auto kF2Steps = Sheet({.text = MODEL("f2", "texture01")}, kF2);
constexpr auto kSu25Steps =
    Sheet({.text = MODEL("su25", "texture01"), .byVariant = kSu25Rules}, kSu25);
constexpr auto kJh7Steps = Sheet({.text = MODEL("jh-7", "texture01")}, kJh7);
// The far sprites of the background jets: a top view, then a side view.
constexpr CubTextureStep kF15cSpriteSteps[] = {
    CubPictureStep({.text = "./res/texture/f15c.bmp"}),
    CubPictureStep({.text = "./res/texture/f15c_side.bmp"}),
};
// Two whole pictures without rectangles, in the same order as the steps above: swapping them would
// exchange the top and side views.
constexpr CubTextureStep kAc130SpriteSteps[] = {
    CubPictureStep({.text = "./res/texture/ac130.bmp"}),
    CubPictureStep({.text = "./res/texture/ac130_side.bmp"}),
};

#undef MODEL
#undef MODEL_R

// These descriptions are shared by many rows of kRecipes, so rewording one changes the text of
// every group that uses it.
constexpr const char kWalker[] = "model sheet of a walking machine";
constexpr const char kTank[] = "model sheet of a tank or ground vehicle";
constexpr const char kAircraft[] = "model sheet of an aircraft or helicopter";
constexpr const char kStructure[] = "model sheet of a radar structure";

// Each row gives the first and last group, both included, then the steps and a description. The
// rows are in ascending order and do not overlap; keep them so, for then a group has only one
// recipe. Several rows share their steps, such as 3 with 50170 to 50172, or 9995 with 35000, so
// editing those steps changes all their groups.
constexpr CubTextureRecipe kRecipes[] = {
    {3, 3, kLeopardSteps, kTank},
    {4, 4, kCh47jSteps, kAircraft},
    {5, 5, kRadarTankSteps, kWalker},
    {6, 6, kCcvSteps, kTank},
    {8, 8, kKa50Steps, kAircraft},
    {9, 9, k2k22Steps, kTank},
    {10, 10, kTruckSteps, kTank},
    {11, 11, kTigerSteps, kWalker},
    {12, 12, kPanther12Steps, kWalker},
    {13, 13, kAutrucheSteps, kWalker},
    {14, 14, kType90Steps, kTank},
    {15, 15, kBmxSteps, kWalker},
    {16, 16, kPanther16Steps, kWalker},
    {17, 17, kPzh2000Steps, kTank},
    {18, 18, kM16Steps18, kWalker},
    {19, 19, kM16Steps19, kWalker},
    {20, 20, kM1a1Steps, kTank},
    {21, 21, kAh64dSteps21, kAircraft},
    {22, 22, kA10cSteps, kAircraft},
    {23, 23, kV19e1Steps23, kWalker},
    {24, 24, kV19e1Steps24, kWalker},
    {25, 25, kType9Steps, kWalker},
    {26, 26, kMlrsSteps, kTank},
    {27, 27, kZuzi12Steps27, kWalker},
    {28, 28, kType13Steps, kWalker},
    {29, 29, kKoratSteps, kWalker},
    {30, 30, kElephantSteps, kWalker},
    {32, 32, kRadarSiteSteps, kStructure},
    {33, 33, kUavSteps, kAircraft},
    {34, 34, kTruckSteps, kTank},
    {35, 35, kJagdSteps35, kWalker},
    {36, 36, kAn225Steps, kAircraft},
    {37, 37, kRadarTruckSteps, kTank},
    {38, 38, kAirportRadarSteps, kStructure},
    {39, 39, kTigerSteps, kWalker},
    {40, 40, kValiantSteps, kWalker},
    {42, 42, kTomahawkSteps, kAircraft},
    {44, 44, kJagdSteps44, kWalker},
    {45, 45, kAh64dSteps45, kAircraft},
    {46, 50, kV19e1SizeSteps, kWalker},
    {51, 51, kV19e1PlayerSteps, kWalker},
    {8998, 8998, kPlayerType12Steps, kWalker},
    {8999, 8999, kC17Steps, kAircraft},
    {9989, 9989, kMig21Steps, kAircraft},
    {9990, 9990, kF15cSteps, kAircraft},
    {9993, 9993, kF2Steps, kAircraft},
    {9994, 9994, kC17LandingSteps, kAircraft},
    {9995, 9995, kType12Steps, kWalker},
    {9998, 9998, kZuzi12Steps9998, kWalker},
    {10000, 10000, kSu25Steps, kAircraft},
    {10001, 10001, kJh7Steps, kAircraft},
    {10002, 10003, kF15cSpriteSteps, "far sprite of a jet: top view, side view"},
    {10004, 10004, kAc130SpriteSteps, "far sprite of a gunship: top view, side view"},
    {11000, 11001, kC17Steps, kAircraft},
    {35000, 35000, kType12Steps, kWalker},
    {50020, 50020, k2k22Steps, kTank},
    {50170, 50172, kLeopardSteps, kTank},
    {50245, 50245, kAh64dPlayerSteps, kAircraft},
    {50329, 50329, kJagdPlayerSteps, kWalker},
    {50330, 50331, kRadarTruckSteps, kTank},
    {50390, 50390, kCcvSteps, kTank},
    {50418, 50418, kV19e1PlayerSteps, kWalker},
};

// Every picture of a model directory is drawn up on its directory's sheet.
constexpr CubSheetLayout kLayouts[] = {
    {"./res/texture/model/leopard/*.bmp", 512, 256},
    {"./res/texture/model/ch47j/*.bmp", 512, 256},
    {"./res/texture/model/radar_tank/*.bmp", 1024, 512},
    {"./res/texture/model/ccv_type82/*.bmp", 512, 256},
    {"./res/texture/model/ka50/*.bmp", 512, 512},
    {"./res/texture/model/2k22/*.bmp", 512, 512},
    {"./res/texture/model/4wd_truck/*.bmp", 256, 256},
    {"./res/texture/model/kerv_tiger/*.bmp", 1024, 512},
    {"./res/texture/model/kerv_panther/*.bmp", 1024, 1024},
    {"./res/texture/model/kerv_autruche/*.bmp", 1024, 1024},
    {"./res/texture/model/type90/*.bmp", 512, 512},
    {"./res/texture/model/kerv_bmx/*.bmp", 1024, 512},
    {"./res/texture/model/pzh2000/*.bmp", 512, 256},
    {"./res/texture/model/kerv_m16/*.bmp", 1024, 1024},
    {"./res/texture/model/m1a1/*.bmp", 512, 256},
    {"./res/texture/model/ah64d/*.bmp", 512, 512},
    {"./res/texture/model/a10c/*.bmp", 1024, 512},
    {"./res/texture/model/v19e1/*.bmp", 1024, 512},
    {"./res/texture/model/type9/*.bmp", 1024, 1024},
    {"./res/texture/model/mlrs/*.bmp", 512, 256},
    {"./res/texture/model/kerv_zuzi12/*.bmp", 1024, 1024},
    {"./res/texture/model/kerv_type13/*.bmp", 1024, 1024},
    {"./res/texture/model/kerv_korat/*.bmp", 1024, 1024},
    {"./res/texture/model/kerv_elephant/*.bmp", 1024, 512},
    {"./res/texture/model/radar_site/*.bmp", 256, 256},
    {"./res/texture/model/uav/*.bmp", 256, 256},
    {"./res/texture/model/jagd_panther/*.bmp", 1024, 1024},
    {"./res/texture/model/An225/*.bmp", 512, 512},
    {"./res/texture/model/radar_truck/*.bmp", 512, 256},
    {"./res/texture/model/airport_radar/*.bmp", 256, 256},
    {"./res/texture/model/kerv_valiant/*.bmp", 1024, 1024},
    {"./res/texture/model/Tomahawk/*.bmp", 256, 256},
    {"./res/texture/model/c17/*.bmp", 512, 512},
    {"./res/texture/model/c17_landing/*.bmp", 512, 512},
    {"./res/texture/model/mig21/*.bmp", 512, 512},
    {"./res/texture/model/f15c/*.bmp", 512, 512},
    {"./res/texture/model/f2/*.bmp", 512, 256},
    {"./res/texture/model/su25/*.bmp", 512, 256},
    {"./res/texture/model/jh-7/*.bmp", 512, 256},
    {"./res/texture/f15c.bmp", 256, 256},
    {"./res/texture/f15c_side.bmp", 256, 128},
    {"./res/texture/ac130.bmp", 256, 256},
    {"./res/texture/ac130_side.bmp", 256, 128},
};

}  // namespace

// Hands out the recipes together with the sheet sizes. Both arrays are constants at namespace
// scope and last for the whole run, so the result does not depend on when this is called.
CubTextureArea CubTextureRecipes::Machines() { return {kRecipes, kLayouts}; }
