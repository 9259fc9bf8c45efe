// The built-in texture groups: which files each group loads under the
// selection inputs, how it cuts them, its fixed number of handles, and the
// list of files (with their sizes) that the pictures must provide.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Textures/cub_texture_recipes.h"
#include "kit/internal.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// ---- the groups and their handle counts, as the group tables give them ----

struct GroupCount {
  std::int32_t first, last, handles;
};
// Each row is an inclusive range of group numbers that share one handle count: {50170, 50172, 65}
// gives 65 handles to each of 50170, 50171 and 50172. Rows are ordered by subject, not by number,
// which is harmless because ExpectedCounts sorts them into a map.
constexpr GroupCount kGroups[] = {
    // machines, vehicles and aircraft
    {3, 3, 65}, {50170, 50172, 65}, {4, 4, 100}, {5, 5, 172}, {6, 6, 34}, {50390, 50390, 34},
    {8, 8, 122}, {9, 9, 104}, {50020, 50020, 104}, {10, 10, 23}, {34, 34, 23}, {11, 11, 198},
    {39, 39, 198}, {12, 12, 451}, {16, 16, 451}, {13, 13, 435}, {14, 14, 86}, {15, 15, 237},
    {17, 17, 66}, {18, 19, 485}, {20, 20, 86}, {21, 21, 144}, {45, 45, 144},
    {50245, 50245, 144}, {22, 22, 193}, {23, 24, 245}, {46, 51, 245}, {50418, 50418, 245},
    {25, 25, 450}, {26, 26, 44}, {27, 27, 657}, {9998, 9998, 657}, {8998, 8998, 657},
    {9995, 9995, 657}, {35000, 35000, 657}, {28, 28, 324}, {29, 29, 355}, {30, 30, 299},
    {32, 32, 54}, {33, 33, 37}, {35, 35, 622}, {44, 44, 622}, {50329, 50329, 622},
    {36, 36, 134}, {37, 37, 38}, {50330, 50331, 38}, {38, 38, 36}, {40, 40, 555}, {42, 42, 52},
    {8999, 8999, 128}, {11000, 11001, 128}, {9994, 9994, 136}, {9989, 9989, 110},
    {9990, 9990, 127}, {9993, 9993, 86}, {10000, 10000, 57}, {10001, 10001, 86},
    {10002, 10004, 2},
    // scenery, terrain and sky
    {12000, 12004, 8}, {12010, 12014, 7}, {12020, 12020, 5}, {12023, 12025, 6},
    {12031, 12032, 6}, {12048, 12049, 6}, {12100, 12111, 6}, {12061, 12061, 6},
    {12062, 12062, 11}, {12070, 12070, 11}, {12030, 12030, 1}, {12033, 12033, 3},
    {12035, 12035, 2}, {12036, 12036, 63}, {12037, 12039, 9}, {12040, 12040, 5},
    {12041, 12041, 6}, {12042, 12042, 3}, {12043, 12044, 6}, {12060, 12060, 6},
    {12046, 12047, 2}, {12050, 12050, 7}, {12051, 12058, 9}, {31011, 31012, 1},
    {31026, 31026, 1}, {31016, 31016, 2}, {31017, 31017, 3}, {50340, 50341, 3},
    {31023, 31025, 1}, {33102, 33104, 1}, {33110, 33110, 4}, {33200, 33207, 1},
    {50160, 50161, 2}, {50360, 50361, 6}, {30000, 30018, 3}, {30100, 30100, 3},
    {20000, 20004, 96}, {22000, 22004, 96}, {20005, 20005, 2}, {22005, 22005, 2},
    {20006, 20006, 1}, {22006, 22006, 1}, {20007, 20007, 12}, {22007, 22007, 12},
    {20008, 20008, 70}, {22008, 22008, 70}, {20009, 20009, 18}, {22009, 22009, 18},
    {20010, 20010, 64}, {22010, 22010, 64}, {20011, 20011, 80}, {22011, 22011, 80},
    {21997, 21997, 80}, {20012, 20012, 14}, {22012, 22012, 14}, {20013, 20013, 4},
    {22013, 22013, 4}, {21999, 21999, 4}, {24999, 24999, 4}, {21996, 21996, 1},
    {21998, 21998, 4}, {23008, 23008, 3}, {25001, 25001, 1}, {25009, 25010, 1},
    // effects, weather and projectiles
    {30019, 30019, 4}, {30020, 30020, 3}, {31000, 31000, 16}, {31001, 31001, 19},
    {31002, 31002, 18}, {31003, 31003, 8}, {31004, 31005, 1}, {31015, 31015, 1},
    {31006, 31006, 6}, {31007, 31007, 4}, {31008, 31008, 1}, {31009, 31009, 3},
    {31010, 31010, 6}, {31013, 31013, 4}, {31014, 31014, 1}, {31020, 31020, 8},
    {31021, 31021, 1}, {32000, 32000, 16}, {32001, 32001, 20}, {32002, 32002, 1},
    {32003, 32003, 36}, {32004, 32005, 1}, {32006, 32006, 2}, {32007, 32008, 1},
    {32009, 32009, 5}, {32010, 32010, 10}, {32011, 32011, 3}, {32012, 32012, 18},
    {32013, 32013, 15}, {32014, 32016, 1}, {33000, 33000, 67}, {33001, 33001, 34},
    {33002, 33003, 2}, {33005, 33008, 1}, {33101, 33101, 3}, {34000, 34000, 12},
    {34020, 34020, 12}, {34040, 34040, 12}, {34060, 34062, 1}, {34102, 34102, 1},
    {38000, 38000, 18}, {38001, 38001, 1}, {38002, 38002, 15}, {38003, 38004, 1},
    {40000, 40000, 2}, {40006, 40007, 2}, {40017, 40017, 2}, {40001, 40002, 1},
    {40004, 40005, 1}, {40008, 40010, 1}, {40012, 40013, 1}, {40015, 40016, 1},
    {40018, 40018, 1}, {40022, 40022, 1}, {40214, 40214, 6}, {41000, 41018, 1},
    // cockpit instruments
    {37500, 37500, 168}, {37501, 37501, 96}, {37502, 37502, 9}, {37503, 37503, 33},
    {37505, 37507, 6}, {37508, 37508, 12}, {37509, 37509, 18}, {37510, 37510, 9},
    {37511, 37511, 15}, {37512, 37512, 18}, {37513, 37513, 9}, {37600, 37603, 33},
    {37630, 37640, 9},
    // interface pictures and backdrops
    {30997, 30997, 96}, {30998, 30998, 385}, {37100, 37113, 1}, {39900, 39914, 24},
    {39990, 39990, 24}, {39950, 39963, 12},
};

// Expands the ranges into one entry per group, in ascending order. Assignment through the index
// means that a group named by two rows would keep only the later count, so the check for 378
// distinct groups also guards the table above.
std::map<std::int32_t, std::int32_t> ExpectedCounts() {
  std::map<std::int32_t, std::int32_t> counts;
  for (const GroupCount& g : kGroups)
    for (std::int32_t id = g.first; id <= g.last; ++id) counts[id] = g.handles;
  return counts;
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char outside ASCII can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- pictures ----

std::uint32_t TileColour(int column, int row) {
  // Column in bits 16 to 23, row in bits 8 to 15, a constant low byte: column 4, row 5 gives
  // 0x04055A. Tiles that are compared must have a column and row below 256, since a larger column
  // would run into the alpha byte that WriteTiled sets to 0xFF.
  return (static_cast<std::uint32_t>(column) << 16) | (static_cast<std::uint32_t>(row) << 8) |
         0x5Au;
}

// A picture whose tiles of tile_w x tile_h are each filled with their own colour.
void WriteTiled(const std::string& path, int w, int h, int tile_w, int tile_h) {
  // A bare file name has an empty parent path, for which there is no directory to create.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  kit::detail::Image image(w, h);
  // Integer division turns a pixel position into its tile: with tiles 128 wide, x from 128 to 255
  // is column 1. Pixels past the last full tile simply get the next column or row number.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.Row(y)[x] = 0xFF000000u | TileColour(x / tile_w, y / tile_h);
  // A fatal assertion returns from this helper only, so the calling test carries on after a failed
  // write, with the failure recorded.
  ASSERT_TRUE(kit::detail::WritePng(path, image)) << path;
}

// One tile as large as the picture, so every pixel is column 0, row 0. Useful where only the size
// of a picture or its presence matters.
void WritePlain(const std::string& path, int w, int h) { WriteTiled(path, w, h, w, h); }

// Where a file of the recipes is written: below the working directory, as PNG.
std::string PngOf(const std::string& recipe_name) {
  // Expects a name that starts with "./" and ends in a three-letter extension:
  // "./res/texture/bg00.bmp" becomes "res/texture/bg00.png". The letter case of the directories is
  // kept.
  std::string path = recipe_name.substr(2);  // "./"
  path.replace(path.size() - 3, 3, "png");
  return path;
}

struct Size {
  int w = 0, h = 0;
  // Lets EXPECT_EQ compare width and height in one step.
  bool operator==(const Size&) const = default;
};
Size SizeOf(int handle) {
  // Starts at 0 x 0, so a handle whose size is not filled in cannot match the expected sizes,
  // which are all above zero.
  Size s;
  GetGraphSize(handle, &s.w, &s.h);
  return s;
}

// Picks the picture requests out of the call log in the order they were made. Repeats are kept,
// which lets tests count how often one file was loaded, and requests for files that do not exist
// show up as well.
std::vector<std::string> LoadedBmpNames() {
  std::vector<std::string> names;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "LoadGraph" && e.args.ends_with("bmp")) names.push_back(e.args);
  return names;
}

std::string ReadLog() {
  // Binary mode keeps line ends as they were written, since ExpectFatal matches text with "\n" in
  // it. If the file cannot be opened the result is an empty string.
  std::ifstream in("error_v300.log", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The settings that decide which files a group loads. The test cases fill them with designated
// initialisers, which C++ accepts only in declaration order, so moving a field breaks those cases.
// A logic version of 104 instead of the default 105 selects the other set of colour rules.
struct Inputs {
  std::int32_t variant = 0;
  std::uint8_t colour = 0;
  std::uint8_t mission = 0;
  std::uint8_t boot = 0;
  std::int32_t logic = 105;
};

// Shared steps for the tests below: load one group from a clean state, count its handles, expect a
// fatal end, and supply the pictures without which some groups cannot load. The pointer returned
// by Load refers to the factory's own handle array, so read it before the next Load refills that
// array.
class TextureGroupsTest : public FactoryFixture {
 protected:
  // The group loaded afresh under the inputs; the call log holds only its loads.
  const int* Load(std::int32_t group, const Inputs& in = {}) {
    // Emptying the cache first makes the group load again even if it was just used, and puts its
    // handles at index 0, so that Count gives the size of this group alone.
    factory().FlushTextures(true);
    // Every input is set on each call, including those left at their defaults, so nothing carries
    // over from the case before.
    factory().TextureVariant = in.variant;
    root().Director.MachineColour = in.colour;
    root().Director.MissionNumber = in.mission;
    root().BlueCockpit = in.boot;
    root().LogicVersion = in.logic;
    // Cleared after the flush and just before the load, so that the log begins with the first
    // request of this group.
    kit::test::ClearCallLog();
    return factory().GetTextures(group);
  }
  // The total over all groups now in the cache. It equals one group's size only after Load, which
  // flushes first; two groups fetched in a row add up.
  std::uint32_t Count() const { return root_->ObjectFactory.HandleCount; }

  template <typename F>
  void ExpectFatal(F&& call, const std::string& message, int line) {
    // Throwing from the handler returns control to the test where the process would otherwise end.
    // EXPECT_THROW records a failure without leaving the function, so the handler is taken off
    // again in either case.
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    EXPECT_THROW(call(), CubProcessEnded);
    SetCubEndProcessHandler(nullptr);
    const std::string log = ReadLog();
    // The whole log is searched for the source name, line number and message together. Several
    // cases share one message, such as the one for a failed load, and the line number is what
    // tells them apart.
    EXPECT_NE(
        log.find("Control/cub_object_factory " + std::to_string(line) + "\n" + message + "\n"),
        std::string::npos)
        << log;
  }
  // The measured groups that end the process without a picture of the right size.
  void WriteCheckedPictures() {
    // The smallest sizes that pass the checks: the background must divide by 12 across and 8 down,
    // the world map by 24 and 16, and a near backdrop must be a multiple of 320 wide.
    WritePlain("res/gui/mission_select_bg_tex.png", 12, 8);
    WritePlain("res/gui/world_map_tex.png", 24, 16);
    // Groups 39950 to 39963 each measure their own picture, near_bg00 to near_bg13, so all
    // fourteen are needed.
    for (int k = 0; k < 14; ++k) {
      char name[64];
      std::snprintf(name, sizeof name, "res/texture/near_bg%02d.png", k);
      WritePlain(name, 320, 4);
    }
  }
};

// ---- the table as a whole ----

TEST_F(TextureGroupsTest, EveryGroupOfTheTablesHasARecipeAndNoOtherDoes) {
  const auto expected = ExpectedCounts();
  std::set<std::int32_t> built_in;
  // Starting at -1 allows a first group of 0. Each recipe must then begin after the end of the one
  // before, which checks ascending order and the absence of overlaps in one comparison.
  std::int32_t previous_last = -1;
  for (const CubTextureRecipe& r : CubTextureRecipes::BuiltIn()) {
    EXPECT_GT(r.firstGroup, previous_last) << "recipes overlap or are out of order at "
                                           << r.firstGroup;
    previous_last = r.lastGroup;
    EXPECT_NE(r.hint, nullptr) << r.firstGroup;
    for (std::int32_t g = r.firstGroup; g <= r.lastGroup; ++g) built_in.insert(g);
  }
  std::set<std::int32_t> wanted;
  for (const auto& [group, handles] : expected) wanted.insert(group);
  // Set equality works both ways: it fails for a group of the table without a recipe and for a
  // recipe that the table does not name.
  EXPECT_EQ(built_in, wanted);
  EXPECT_EQ(wanted.size(), 378u);
  // Numbers in the gaps, several of them right beside a range: 37504 lies between 37503 and 37505,
  // and 37604 and 39915 directly follow the last group of theirs.
  for (std::int32_t g : {0, 1, 2, 7, 31, 41, 43, 9996, 12021, 37504, 37604, 39915, 50000})
    EXPECT_EQ(CubTextureRecipes::Find(g), nullptr) << g;
}

// Every group yields its fixed number of handles whatever the inputs, and
// asks only for files that the list of pictures holds.
TEST_F(TextureGroupsTest, EveryGroupHasItsHandleCountUnderEveryInput) {
  // Without these the measured groups would end the process before their handles could be counted.
  WriteCheckedPictures();
  std::set<std::string> listed;
  // Names are compared in lower case because the recipes write both "./res/" and "./Res/".
  CubForEachTextureFile([&](const CubTextureFile& f) { listed.insert(Lower(f.file)); });

  // Ordinary choices along with values outside the known ones, such as variant -1 and colour 255.
  // The handle count must not depend on which file is picked.
  const Inputs choices[] = {
      {},
      {.variant = 3},
      {.variant = 7},
      {.variant = 100},
      {.variant = -1},
      {.variant = 6, .colour = 0},
      {.variant = 1, .colour = 2, .logic = 104},
      {.colour = 2},
      {.colour = 12, .logic = 104},
      {.colour = 30},
      {.colour = 30, .logic = 104},
      {.colour = 45},
      {.colour = 255, .logic = 104},
      {.mission = 6, .boot = 1},
  };
  for (const auto& [group, handles] : ExpectedCounts()) {
    for (const Inputs& in : choices) {
      SCOPED_TRACE(testing::Message() << "group " << group << " variant " << in.variant
                                      << " colour " << int{in.colour} << " logic " << in.logic);
      const int* table = Load(group, in);
      ASSERT_NE(table, nullptr);
      // Load has flushed the cache, so the group must begin at the first slot of the shared array.
      EXPECT_EQ(table, &factory().Handles[0]);
      // Pictures that are not there still take up their slots, with -1 in place of a handle, so
      // the count holds even though few files have been written.
      ASSERT_EQ(Count(), static_cast<std::uint32_t>(handles));
      for (const std::string& name : LoadedBmpNames())
        EXPECT_TRUE(listed.contains(Lower(name))) << name << " is not in the list of pictures";
    }
  }
}

// ---- files chosen by the inputs ----

struct ChoiceCase {
  std::int32_t group;
  Inputs in;
  // Compared exactly, letter case included, unlike the lookups in the list of pictures.
  const char* file;  // the first file the group loads
};

TEST_F(TextureGroupsTest, TheInputsChooseTheFilesOfTheTables) {
  // For group 8998 under logic 105, colours 1 to 10 lead to file 499 + colour (10 gives
  // texture509) and colours 12 to 45 to file colour - 11 (30 gives texture019). Colours 11 and 46
  // fall back to texture000. With logic 104, colour 30 falls back too, while 12 still gives
  // texture001. Groups 9995 and 35000 number the same files differently.
  const ChoiceCase cases[] = {
      {3, {.variant = 7}, "./res/texture/model/leopard/texture02.bmp"},
      {3, {.variant = 8}, "./res/texture/model/leopard/texture01.bmp"},
      {3, {.variant = -1}, "./res/texture/model/leopard/texture01.bmp"},
      {50171, {.variant = 3}, "./res/texture/model/leopard/texture03.bmp"},
      {4, {.variant = 5}, "./Res/texture/model/ch47j/texture01.bmp"},
      {4, {.variant = 6}, "./Res/texture/model/ch47j/texture03.bmp"},
      {12, {.variant = 100}, "./Res/texture/model/kerv_panther/texture02.bmp"},
      {16, {.variant = 1}, "./Res/texture/model/kerv_panther/texture15.bmp"},
      {19, {.variant = 100}, "./Res/texture/model/kerv_m16/texture09.bmp"},
      {21, {.variant = 6}, "./res/texture/model/ah64d/texture205.bmp"},
      {24, {.variant = 100}, "./Res/texture/model/v19e1/texture404.bmp"},
      {23, {.variant = 100}, "./Res/texture/model/v19e1/texture401.bmp"},
      {48, {}, "./Res/texture/model/v19e1/texture407.bmp"},
      {9998, {.variant = 100}, "./Res/texture/model/kerv_zuzi12/texture000.bmp"},
      {40, {.variant = 5}, "./Res/texture/model/kerv_valiant/texture01.bmp"},
      {10000, {.variant = 7}, "./Res/texture/model/su25/texture02.bmp"},
      // colour schemes
      {8998, {.colour = 30}, "./Res/texture/model/kerv_zuzi12/texture019.bmp"},
      {8998, {.colour = 30, .logic = 104}, "./Res/texture/model/kerv_zuzi12/texture000.bmp"},
      {8998, {.colour = 11}, "./Res/texture/model/kerv_zuzi12/texture000.bmp"},
      {8998, {.variant = 3}, "./Res/texture/model/kerv_zuzi12/texture504.bmp"},
      {8998, {.colour = 1}, "./Res/texture/model/kerv_zuzi12/texture500.bmp"},
      {8998, {.colour = 10}, "./Res/texture/model/kerv_zuzi12/texture509.bmp"},
      {8998, {.colour = 12, .logic = 104}, "./Res/texture/model/kerv_zuzi12/texture001.bmp"},
      {8998, {.colour = 45}, "./Res/texture/model/kerv_zuzi12/texture034.bmp"},
      {8998, {.colour = 46}, "./Res/texture/model/kerv_zuzi12/texture000.bmp"},
      {9995, {.colour = 2}, "./Res/texture/model/kerv_zuzi12/texture001.bmp"},
      {9995, {.colour = 2, .logic = 104}, "./Res/texture/model/kerv_zuzi12/texture008.bmp"},
      {35000, {.colour = 36}, "./Res/texture/model/kerv_zuzi12/texture500.bmp"},
      {35000, {.colour = 1}, "./Res/texture/model/kerv_zuzi12/texture000.bmp"},
      {9995, {.colour = 9, .logic = 104}, "./Res/texture/model/kerv_zuzi12/texture007.bmp"},
      {9995, {.colour = 10, .logic = 104}, "./Res/texture/model/kerv_zuzi12/texture009.bmp"},
      {9995, {.colour = 14, .logic = 104}, "./Res/texture/model/kerv_zuzi12/texture503.bmp"},
      {9995, {.colour = 15, .logic = 104}, "./Res/texture/model/kerv_zuzi12/texture000.bmp"},
      {9995, {.variant = 3, .logic = 104}, "./Res/texture/model/kerv_zuzi12/texture008.bmp"},
      {51, {.variant = 6}, "./Res/texture/model/v19e1/texture413.bmp"},
      {51, {.variant = 100}, "./Res/texture/model/v19e1/texture415.bmp"},
      {50418, {.colour = 26}, "./Res/texture/model/v19e1/texture425.bmp"},
      {51, {.colour = 27}, "./Res/texture/model/v19e1/texture400.bmp"},
      {50245, {.variant = 7}, "./res/texture/model/ah64d/texture201.bmp"},
      {50245, {.colour = 13}, "./res/texture/model/ah64d/texture212.bmp"},
      {50245, {.colour = 14}, "./res/texture/model/ah64d/texture200.bmp"},
      {50329, {.variant = 7}, "./Res/texture/model/jagd_panther/texture111.bmp"},
      {50329, {.variant = 0}, "./Res/texture/model/jagd_panther/texture108.bmp"},
      {50329, {.colour = 20}, "./Res/texture/model/jagd_panther/texture119.bmp"},
      {50329, {.colour = 21}, "./Res/texture/model/jagd_panther/texture100.bmp"},
      // group-numbered files and the mission's dust
      {12004, {}, "./Res/texture/house05.bmp"},
      {12010, {}, "./res/texture/house01.bmp"},
      {12111, {}, "./res/texture/container/container12.bmp"},
      {12025, {}, "./res/texture/container/yatai03.bmp"},
      {31024, {}, "./res/texture/kani_fes2.bmp"},
      {33104, {}, "./res/texture/airport_landing_light/tex03.bmp"},
      {34062, {}, "./res/texture/big_cloud03.bmp"},
      {37113, {}, "./res/gui/briefing_detail_map_13.bmp"},
      {39914, {}, "./res/texture/bg14.bmp"},
      {31006, {.mission = 6}, "./res/texture/dirty_smoke_s.bmp"},
      {31006, {.mission = 5}, "./res/texture/dirty_smoke.bmp"},
      {31012, {}, "./res/texture/wire mesh.bmp"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " variant " << c.in.variant
                                    << " colour " << int{c.in.colour});
    Load(c.group, c.in);
    const auto names = LoadedBmpNames();
    // Must be fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), c.file);
  }
}

// ---- the cockpit's lighting sets ----

struct LightingCase {
  std::int32_t group;
  std::uint8_t boot;
  // Relative names without extension; the test adds the directory in front and ".bmp" behind.
  std::vector<std::string> files;  // from "./res/texture/boot/", in handle order
};

// The handles come set by set: day, then night or blue as the boot colour decides, then dark.
// Group 37505 has two pictures per set and so six handles, and 37513 has three per set and so
// nine.
TEST_F(TextureGroupsTest, CockpitGroupsHoldDaySecondAndDarkSets) {
  const LightingCase cases[] = {
      {37505,
       0,
       {"rwr/day/tex01", "rwr/day/tex02", "rwr/night/tex01", "rwr/night/tex02", "rwr/dark/tex01",
        "rwr/dark/tex02"}},
      {37505,
       1,
       {"rwr/day/tex01", "rwr/day/tex02", "rwr/blue/tex01", "rwr/blue/tex02", "rwr/dark/tex01",
        "rwr/dark/tex02"}},
      {37513,
       1,
       {"joystick/day/tex01", "joystick/day/tex02", "joystick/day/tex04", "joystick/blue/tex01",
        "joystick/blue/tex02", "joystick/blue/tex04", "joystick/dark/tex01",
        "joystick/dark/tex02", "joystick/dark/tex04"}},
      {37640,
       0,
       {"indicater/engine/day/tex01", "indicater/engine/day/tex02", "indicater/engine/day/tex03",
        "indicater/engine/night/tex01", "indicater/engine/night/tex02",
        "indicater/engine/night/tex03", "indicater/engine/dark/tex01",
        "indicater/engine/dark/tex02", "indicater/engine/dark/tex03"}},
  };
  for (const LightingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << " boot colour " << int{c.boot});
    Load(c.group, {.boot = c.boot});
    std::vector<std::string> expected;
    for (const std::string& f : c.files) expected.push_back("./res/texture/boot/" + f + ".bmp");
    // The complete list is compared, so a wrong order, an extra load or a missing one all fail.
    EXPECT_EQ(LoadedBmpNames(), expected);
  }
}

struct LampCase {
  std::int32_t group;
  std::vector<const char*> set;  // the pictures of one set
  // These three pictures follow after all the sets: with ten pictures per set they take slots 30,
  // 31 and 32.
  const char* extra;             // appended of day, night and dark
};

// Each group has 3 x 10 pictures and 3 extra ones, 33 in all. The groups from 37600 on differ in
// which two lamp pictures they take: 37600 uses tex05 and tex0D, 37601 uses tex06 and tex0E.
TEST_F(TextureGroupsTest, LampGroupsAlwaysUseTheNightSetAndEndWithTheirExtraPicture) {
  const LampCase cases[] = {
      {37503,
       {"tex01", "tex02", "tex03", "tex04", "tex05", "tex06", "tex07", "tex08", "tex09", "tex0A"},
       "tex0B"},
      {37600,
       {"tex01", "tex02", "tex03", "tex04", "tex05", "tex09", "tex0A", "tex0B", "tex0C", "tex0D"},
       "tex11"},
      {37601,
       {"tex01", "tex02", "tex03", "tex04", "tex06", "tex09", "tex0A", "tex0B", "tex0C", "tex0E"},
       "tex11"},
      {37603,
       {"tex01", "tex02", "tex03", "tex04", "tex08", "tex09", "tex0A", "tex0B", "tex0C", "tex10"},
       "tex11"},
  };
  for (const LampCase& c : cases) {
    SCOPED_TRACE(c.group);
    const std::string dir =
        std::string("./res/texture/boot/") + (c.group == 37503 ? "mst_caution/" : "button/");
    std::vector<std::string> expected;
    for (const char* set : {"day", "night", "dark"})
      for (const char* p : c.set) expected.push_back(dir + set + "/" + p + ".bmp");
    for (const char* set : {"day", "night", "dark"})
      expected.push_back(dir + set + "/" + c.extra + ".bmp");
    // Boot colour 1 would select the blue set in the other cockpit groups; here the expected names
    // still say night.
    Load(c.group, {.boot = 1});
    EXPECT_EQ(LoadedBmpNames(), expected);
    EXPECT_EQ(Count(), 33u);
  }
}

TEST_F(TextureGroupsTest, TheCockpitShellCutsEverySetByTheMeasuresOfTheDaySet) {
  const char* sets[] = {"day", "night", "dark"};
  // Each set's tex22 holds ten 100 x 300 digits; only the day set's size counts.
  for (const char* set : sets) {
    const std::string dir = std::string("res/texture/boot/cockpit/") + set + "/";
    // The night and dark sheets are made 1200 wide on purpose. Measured by themselves they would
    // give digits 120 wide, while the day set's 1000 / 10 gives the 100 expected below for every
    // set.
    WriteTiled(dir + "tex22.png", std::string(set) == "day" ? 1000 : 1200, 300, 100, 300);
    WriteTiled(dir + "tex1D.png", 64, 32, 32, 32);
    WriteTiled(dir + "tex2C.png", 40, 20, 20, 20);
    WriteTiled(dir + "tex01.png", 50, 8, 5, 8);
  }
  const int* t = Load(37500);
  ASSERT_EQ(Count(), 168u);
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(sets[s]);
    // The 168 handles are three sets of 56, so the same picture lies 56 slots further on in the
    // next set.
    const int* set = t + 56 * s;
    // Slots 33 to 42 hold the ten digits of tex22, and slots 46 to 55 the ten parts of tex01, each
    // 50 / 10 = 5 wide. The latter end the set.
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(SizeOf(set[33 + i]), (Size{100, 300})) << i;
      EXPECT_EQ(kit::test::GraphPixel(set[33 + i], 0, 0), TileColour(i, 0)) << i;
      EXPECT_EQ(SizeOf(set[46 + i]), (Size{5, 8})) << i;
      EXPECT_EQ(kit::test::GraphPixel(set[46 + i], 0, 0), TileColour(i, 0)) << i;
    }
    // The two halves of the switch picture stand apart, at 28 and 45.
    EXPECT_EQ(kit::test::GraphPixel(set[28], 0, 0), TileColour(0, 0));
    EXPECT_EQ(kit::test::GraphPixel(set[45], 0, 0), TileColour(1, 0));
    EXPECT_EQ(kit::test::GraphPixel(set[44], 0, 0), TileColour(1, 0));
    EXPECT_EQ(SizeOf(set[43]), (Size{20, 20}));
    EXPECT_EQ(SizeOf(set[0]), (Size{50, 8}));  // tex01 whole
  }
  // Measured first, in this order, from the day set.
  const auto names = LoadedBmpNames();
  // Fatal, because the lines below read the first five names.
  ASSERT_GE(names.size(), 5u);
  const std::vector<std::string> measured(names.begin(), names.begin() + 4);
  EXPECT_EQ(measured, (std::vector<std::string>{"./res/texture/boot/cockpit/day/tex22.bmp",
                                                "./res/texture/boot/cockpit/day/tex2C.bmp",
                                                "./res/texture/boot/cockpit/day/tex1D.bmp",
                                                "./res/texture/boot/cockpit/day/tex01.bmp"}));
  // Measuring is a pass of its own: the cutting starts only after the fourth name and asks for
  // tex01 again, as the first picture of the day set.
  EXPECT_EQ(names[4], "./res/texture/boot/cockpit/day/tex01.bmp");
}

TEST_F(TextureGroupsTest, TheBlueCockpitCutsItsOwnDarkDigits) {
  // No pictures are written for this test. The log holds the names that were asked for, which is
  // enough to show the choice of files.
  Load(37500, {.boot = 1});
  const auto names = LoadedBmpNames();
  auto has = [&](const char* f) {
    return std::find(names.begin(), names.end(), std::string("./res/texture/boot/cockpit/") + f) !=
           names.end();
  };
  // With boot colour 1 the blue set takes the place of night, and the dark set takes its digits
  // from tex22b instead of tex22. Loading again with 0 brings the plain dark tex22 back.
  EXPECT_TRUE(has("blue/tex22.bmp"));
  EXPECT_TRUE(has("dark/tex22b.bmp"));
  EXPECT_FALSE(has("dark/tex22.bmp"));
  EXPECT_FALSE(has("night/tex01.bmp"));
  Load(37500, {.boot = 0});
  const auto night = LoadedBmpNames();
  EXPECT_NE(std::find(night.begin(), night.end(), "./res/texture/boot/cockpit/dark/tex22.bmp"),
            night.end());
}

// ---- cutting ----

struct TileCase {
  std::int32_t group;
  const char* file;  // below the working directory
  int w, h, tile_w, tile_h;
  std::uint32_t handles;
  // The handle index must agree with the grid position: index = row x columns + column.
  int index;              // a tile to look at
  int column, row;        // where it lies in the picture's grid
};

TEST_F(TextureGroupsTest, GridsPushTheirTilesRowByRow) {
  // The m09 sheet is 13 tiles wide, so index 13 starts the second row and index 69 = 5 x 13 + 4 is
  // column 4, row 5. A grid may hold more tiles than the group takes: that sheet has 78 places but
  // only 70 handles, and the night cloud has 15 places for 12.
  const TileCase cases[] = {
      {20008, "res/texture/m09_ground_tex.png", 13 * 128, 6 * 128, 128, 128, 70, 13, 0, 1},
      {20008, "res/texture/m09_ground_tex.png", 13 * 128, 6 * 128, 128, 128, 70, 69, 4, 5},
      {31001, "res/texture/expload02.png", 512, 2560, 256, 256, 19, 18, 0, 9},
      {33000, "res/texture/fire01.png", 20 * 14, 4 * 54, 14, 54, 67, 65, 5, 3},
      {32012, "res/texture/120mm_muzzle_flash.png", 384, 192, 64, 64, 18, 12, 0, 2},
      {20011, "res/texture/m11_ground_tex.png", 2048, 640, 128, 128, 80, 79, 15, 4},
      {34020, "res/texture/night_cloud.png", 1280, 768, 256, 256, 12, 11, 1, 2},
      {31006, "res/texture/dirty_smoke.png", 960, 160, 160, 160, 6, 5, 5, 0},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " index " << c.index);
    WriteTiled(c.file, c.w, c.h, c.tile_w, c.tile_h);
    const int* t = Load(c.group);
    ASSERT_EQ(Count(), c.handles);
    EXPECT_EQ(SizeOf(t[c.index]), (Size{c.tile_w, c.tile_h}));
    EXPECT_EQ(kit::test::GraphPixel(t[c.index], 0, 0), TileColour(c.column, c.row));
  }
}

TEST_F(TextureGroupsTest, FireEndsWithTheWholeFlash) {
  // An odd size that no tile of the fire sheet has (those are 14 x 54), so that slot 66 can be
  // recognised as the whole flash.
  WritePlain("res/texture/expload_flash.png", 7, 5);
  const int* t = Load(33000);
  ASSERT_EQ(Count(), 67u);
  EXPECT_EQ(SizeOf(t[66]), (Size{7, 5}));
  // The missing sheet still fills its 66 slots, so the flash stays at index 66 whether or not the
  // sheet could be loaded.
  EXPECT_EQ(t[65], -1);  // fire01 itself is missing
}

TEST_F(TextureGroupsTest, TreesAreTwoTilesAndTheWholePicture) {
  // Two tiles of 113 side by side make up the width of 226. The third handle is the same picture
  // uncut.
  WriteTiled("res/texture/ginkgo.png", 226, 323, 113, 323);
  const int* t = Load(30014);
  ASSERT_EQ(Count(), 3u);
  EXPECT_EQ(SizeOf(t[0]), (Size{113, 323}));
  EXPECT_EQ(kit::test::GraphPixel(t[1], 0, 0), TileColour(1, 0));
  EXPECT_EQ(SizeOf(t[2]), (Size{226, 323}));
}

TEST_F(TextureGroupsTest, TheCcvSheetCutsItsGivenRectangles) {
  // Tiles of one pixel give each pixel the colour of its own position, so the top left pixel of a
  // cut piece tells where in the sheet it was taken from. The rectangles checked below start at x
  // 239 at most, within the range TileColour can encode.
  WriteTiled("Res/texture/model/ccv_type82/texture301.png", 512, 256, 1, 1);
  const int* t = Load(50390, {.variant = 3});
  ASSERT_EQ(Count(), 34u);
  struct Rect {
    // The handle index, then the rectangle's corner and size in pixels of the sheet.
    int index, x, y, w, h;
  } rects[] = {{1, 110, 46, 64, 15}, {22, 209, 56, 29, 20}, {23, 1, 75, 44, 44},
               {25, 1, 165, 44, 44}, {28, 239, 165, 44, 44}, {33, 195, 6, 19, 19}};
  for (const Rect& r : rects) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(SizeOf(t[r.index]), (Size{r.w, r.h}));
    EXPECT_EQ(kit::test::GraphPixel(t[r.index], 0, 0), TileColour(r.x, r.y));
  }
}

TEST_F(TextureGroupsTest, GroupsSharingAPictureAreCachedApart) {
  // Load is not used here, because it flushes before every group and the first one would be gone
  // when the second is fetched.
  factory().FlushTextures(true);
  const int* a = factory().GetTextures(12031);
  const int* b = factory().GetTextures(12048);
  // Each group has six handles of its own, so the second begins right behind the first and the
  // total is 12, even though the picture is the same.
  EXPECT_EQ(b, a + 6);
  EXPECT_EQ(Count(), 12u);
}

TEST_F(TextureGroupsTest, TheHeatHazeIsFiveScreensAndNoFile) {
  const int* t = Load(32009);
  ASSERT_EQ(Count(), 5u);
  // The handles are made without asking for a picture, so the log must hold no bmp name at all.
  EXPECT_TRUE(LoadedBmpNames().empty());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SizeOf(t[i]), (Size{50, 10}));
}

// ---- measured groups ----

TEST_F(TextureGroupsTest, TheWorldMapIsCutByItsSize) {
  // 24 columns and 16 rows give tiles of 4800 / 24 = 200 by 2400 / 16 = 150, and 384 map handles.
  WriteTiled("res/gui/world_map_tex.png", 4800, 2400, 200, 150);
  WritePlain("res/gui/mission_select_back.png", 6, 4);
  const int* t = Load(30998);
  ASSERT_EQ(Count(), 385u);
  // The two ends of the first row, the start of the second, one from the middle and the last tile.
  // Index 200 is column 200 % 24 = 8, row 200 / 24 = 8.
  for (int i : {0, 23, 24, 200, 383}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SizeOf(t[i]), (Size{200, 150}));
    EXPECT_EQ(kit::test::GraphPixel(t[i], 0, 0), TileColour(i % 24, i / 24));
  }
  // The uncut back picture follows the 384 map tiles.
  EXPECT_EQ(SizeOf(t[384]), (Size{6, 4}));
}

struct FatalCase {
  std::int32_t group;
  const char* file;
  int w, h;  // 0: no picture
  const char* message;
  // The number the log gives after the source name, one for each check, and so different in every
  // case below.
  int line;
};

TEST_F(TextureGroupsTest, MeasuredPicturesBreakingTheirRulesEndTheProcess) {
  // Each picture breaks one rule only: 4810 leaves 10 when divided by 24, while 48 x 30 passes
  // across and leaves 14 when 30 is divided by 16. A near backdrop 1000 wide leaves 40 over three
  // columns of 320.
  const FatalCase cases[] = {
      {30998, "res/gui/world_map_tex.png", 4810, 2400,
       "世界地図の横幅が分割数(24)で割りきれません。", 18947},
      {30998, "res/gui/world_map_tex.png", 48, 30, "世界地図の縦幅が分割数(16)で割りきれません。",
       18951},
      {30998, "res/gui/world_map_tex.png", 0, 0, "画像の読み込みに失敗しました。", 18940},
      {30997, "res/gui/mission_select_bg_tex.png", 30, 16,
       "世界地図背景の横幅が12で割りきれません。", 18976},
      {30997, "res/gui/mission_select_bg_tex.png", 24, 12,
       "世界地図背景の縦幅が8で割りきれません。", 18980},
      {30997, "res/gui/mission_select_bg_tex.png", 0, 0, "画像の読み込みに失敗しました。", 18969},
      {39950, "res/texture/near_bg00.png", 1000, 4, "背景画像の横幅が320pxで割りきれません。",
       14277},
      {39953, "res/texture/near_bg03.png", 1000, 4, "背景画像の横幅が320pxで割りきれません。",
       14371},
      {39963, "res/texture/near_bg13.png", 0, 0, "画像の読み込みに失敗しました。", 14673},
      {39951, "res/texture/near_bg01.png", 0, 0, "画像の読み込みに失敗しました。", 14301},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.w << " x " << c.h);
    // Several cases use the same path, so the picture of the case before must go; otherwise a case
    // without a picture would find one. Removing a file that does not exist is not an error.
    std::filesystem::remove(c.file);
    if (c.w) WritePlain(c.file, c.w, c.h);
    ExpectFatal([&] { Load(c.group); }, c.message, c.line);
  }
}

struct NearCase {
  int width;
  std::vector<int> columns;  // of the 12 strips
  // One load to measure, then one for each pass over the columns until twelve strips are filled.
  int loads;                 // of the picture, measuring included
};

TEST_F(TextureGroupsTest, NearBackdropsRepeatTheirColumnsToTwelveStrips) {
  // 1280 is four columns, so three passes and the measuring make 4 loads. 4160 has thirteen
  // columns, of which the first twelve are taken in one pass. 320 needs twelve passes, 13 loads in
  // all. 1600 has five columns and fills up as 5 + 5 + 2, again three passes.
  const NearCase cases[] = {
      {1280, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}, 4},
      {4160, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2},
      {320, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 13},
      {1600, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}, 4},
  };
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.width);
    WriteTiled("res/texture/near_bg05.png", c.width, 6, 320, 6);
    const int* t = Load(39955);
    ASSERT_EQ(Count(), 12u);
    for (int k = 0; k < 12; ++k) {
      EXPECT_EQ(SizeOf(t[k]), (Size{320, 6})) << k;
      EXPECT_EQ(kit::test::GraphPixel(t[k], 0, 0), TileColour(c.columns[k], 0)) << k;
    }
    EXPECT_EQ(static_cast<int>(LoadedBmpNames().size()), c.loads);
  }
}

TEST_F(TextureGroupsTest, FarBackdropsPushUpperAndLowerTileOfEachColumn) {
  // Twelve columns of 320 by two rows of 5. Handles run column by column here, not row by row as
  // in the grids: slot 2c is the upper tile of column c and slot 2c + 1 the lower.
  WriteTiled("res/texture/bg07.png", 3840, 10, 320, 5);
  const int* t = Load(39907);
  ASSERT_EQ(Count(), 24u);
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(kit::test::GraphPixel(t[2 * c], 0, 0), TileColour(c, 0)) << c;
    EXPECT_EQ(kit::test::GraphPixel(t[2 * c + 1], 0, 0), TileColour(c, 1)) << c;
    EXPECT_EQ(SizeOf(t[2 * c]), (Size{320, 5}));
  }
}

TEST_F(TextureGroupsTest, TheTestBackdropTakesTwelvePicturesOnlyWhenOneColumnWide) {
  // One column wide: twelve pictures, each an upper and a lower tile.
  for (int n = 1; n <= 12; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "res/texture/test_bg%02d.png", n);
    WriteTiled(name, 320, 8, 320, 4);
  }
  // Twelve pictures with an upper and a lower tile each make up the same 24 handles as a single
  // wide backdrop.
  const int* t = Load(39990);
  ASSERT_EQ(Count(), 24u);
  EXPECT_EQ(LoadedBmpNames().size(), 13u);  // the first is measured, then all are cut
  EXPECT_EQ(kit::test::GraphPixel(t[23], 0, 0), TileColour(0, 1));
  EXPECT_EQ(SizeOf(t[23]), (Size{320, 4}));

  // Any other width: the first picture alone, cut as a far backdrop.
  WriteTiled("res/texture/test_bg01.png", 3840, 8, 320, 4);
  t = Load(39990);
  ASSERT_EQ(Count(), 24u);
  const std::string first = "./res/texture/test_bg01.bmp";
  // The same file twice: once to measure it and once to cut it.
  EXPECT_EQ(LoadedBmpNames(), (std::vector<std::string>{first, first}));
  // Slots 22 and 23 are the upper and lower tile of the last column, 11.
  EXPECT_EQ(kit::test::GraphPixel(t[22], 0, 0), TileColour(11, 0));
  EXPECT_EQ(kit::test::GraphPixel(t[23], 0, 0), TileColour(11, 1));
}

// ---- the list of pictures ----

bool Overlap(const CubTextureRect& a, const CubTextureRect& b) {
  // Rectangles that only share an edge do not overlap: one from x 0 with width 10 and one from x
  // 10 fail the strict comparison 10 < 0 + 10.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

TEST_F(TextureGroupsTest, TheListOfPicturesGivesEveryFileOnceWithASizeThatHoldsItsCuts) {
  std::set<std::string> seen;
  int files = 0;
  CubForEachTextureFile([&](const CubTextureFile& f) {
    SCOPED_TRACE(f.file);
    ++files;
    // insert() reports false in second when the name is already present. Names differing only in
    // letter case count as the same file.
    EXPECT_TRUE(seen.insert(Lower(f.file)).second) << "listed twice";
    EXPECT_GT(f.width, 0);
    EXPECT_GT(f.height, 0);
    EXPECT_FALSE(f.groups.empty());
    EXPECT_NE(f.hint, nullptr);
    for (const CubTextureRect& r : f.parts) {
      EXPECT_GT(r.width, 0);
      EXPECT_GT(r.height, 0);
      // The right and lower edge may coincide with the picture's border, hence <= and not <.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= f.width && r.y + r.height <= f.height)
          << r.x << ", " << r.y << " " << r.width << " x " << r.height;
    }
    // The pieces of a sheet must be disjoint, so that each can be painted without touching
    // another. Starting j at i + 1 compares each pair once.
    if (f.role == CubTextureRole::Sheet) {
      for (size_t i = 0; i < f.parts.size(); ++i)
        for (size_t j = i + 1; j < f.parts.size(); ++j)
          EXPECT_FALSE(Overlap(f.parts[i], f.parts[j])) << "rectangles " << i << " and " << j;
    }
  });
  // Also shows that the callback ran; with an empty list the checks inside it would pass
  // unnoticed.
  EXPECT_GT(files, 900);
}

struct ListedCase {
  const char* file;
  CubTextureRole role;
  int width, height;
  // The number of cuts, which can differ from a group's handle count: a zuzi12 sheet lists 656
  // parts for groups of 657 handles, and a whole picture lists none.
  size_t parts;
  std::vector<std::int32_t> groups;
};

TEST_F(TextureGroupsTest, TheListOfPicturesCoversEveryChoiceOfTheInputs) {
  // The group lists include every group that can reach a file under some input, in ascending
  // order. Measured pictures get sizes that fit their cuts: the world map's 3072 x 1536 gives 24 x
  // 16 tiles of 128 x 96, and near_bg13 is twelve strips of 320.
  const ListedCase cases[] = {
      {"./res/texture/model/kerv_zuzi12/texture034.bmp", CubTextureRole::Sheet, 1024, 1024, 656,
       {8998, 9995, 35000}},
      {"./res/texture/model/kerv_zuzi12/texture504.bmp", CubTextureRole::Sheet, 1024, 1024, 656,
       {8998, 9995, 35000}},
      {"./res/texture/model/kerv_zuzi12/texture008.bmp", CubTextureRole::Sheet, 1024, 1024, 656,
       {8998, 9995, 35000}},
      {"./res/texture/model/kerv_zuzi12/texture501.bmp", CubTextureRole::Sheet, 1024, 1024, 656,
       {27, 8998, 9995, 35000}},
      {"./res/texture/model/v19e1/texture425.bmp", CubTextureRole::Sheet, 1024, 512, 244,
       {51, 50418}},
      {"./res/texture/model/ccv_type82/texture300.bmp", CubTextureRole::Sheet, 512, 256, 33,
       {6, 50390}},
      {"./res/texture/dirty_smoke_s.bmp", CubTextureRole::Grid, 960, 160, 6, {31006}},
      {"./res/texture/house03.bmp", CubTextureRole::Sheet, 448, 64, 7, {12002, 12012}},
      {"./res/texture/m11_ground_tex.bmp", CubTextureRole::Grid, 2048, 640, 80,
       {20010, 20011, 21997, 22010, 22011}},
      {"./res/texture/expload_flash.bmp", CubTextureRole::Whole, 128, 128, 0,
       {30020, 31004, 31015, 33000, 33001, 33101, 40000, 40006, 40007, 40010, 40013, 40015,
        40017, 40022}},
      {"./res/texture/boot/cockpit/dark/tex22b.bmp", CubTextureRole::Measured, 640, 64, 10,
       {37500}},
      {"./res/texture/boot/button/night/tex11.bmp", CubTextureRole::Whole, 64, 64, 0,
       {37600, 37601, 37602, 37603}},
      {"./res/gui/world_map_tex.bmp", CubTextureRole::Measured, 3072, 1536, 384, {30998}},
      {"./res/texture/near_bg13.bmp", CubTextureRole::Measured, 3840, 256, 12, {39963}},
      {"./res/texture/test_bg12.bmp", CubTextureRole::Measured, 320, 512, 2, {39990}},
      {"./res/texture/bg00.bmp", CubTextureRole::Measured, 3840, 512, 24, {39900}},
  };
  // The entries are copied out of the callback under their lower-case names, so the cases can be
  // looked up however a recipe spells the path.
  std::map<std::string, CubTextureFile> listed;
  CubForEachTextureFile([&](const CubTextureFile& f) { listed[Lower(f.file)] = f; });
  for (const ListedCase& c : cases) {
    SCOPED_TRACE(c.file);
    auto it = listed.find(Lower(c.file));
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(it, listed.end());
    const CubTextureFile& f = it->second;
    EXPECT_EQ(f.role, c.role);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.parts.size(), c.parts);
    EXPECT_EQ(f.groups, c.groups);
  }
  // Measured pictures are drawn up at sizes their checks accept.
  EXPECT_EQ(listed.at("./res/gui/mission_select_bg_tex.bmp").width % 12, 0);
  EXPECT_EQ(listed.at("./res/gui/mission_select_bg_tex.bmp").height % 8, 0);
  for (const auto& [name, f] : listed) {
    if (name.find("near_bg") != std::string::npos) {
      EXPECT_EQ(f.width % 320, 0) << name;
    }
  }
}

// Pictures painted at the listed sizes load every handle of their groups whole.
TEST_F(TextureGroupsTest, PicturesDrawnUpFromTheListFillTheirGroups) {
  // A small selection across the kinds of recipe, among them model sheets, a grid, cockpit sets
  // and a measured near backdrop.
  const std::set<std::int32_t> groups = {3, 6, 12036, 12062, 30020, 31006, 37505, 37630, 39955};
  std::map<std::string, std::vector<CubTextureRect>> cuts;
  CubForEachTextureFile([&](const CubTextureFile& f) {
    for (std::int32_t g : f.groups)
      if (groups.contains(g)) {
        // A file may belong to several of the chosen groups; it is written once and the search
        // stops at the first match.
        WritePlain(PngOf(f.file), f.width, f.height);
        cuts[Lower(f.file)] = f.parts;
        break;
      }
  });
  for (std::int32_t g : groups) {
    SCOPED_TRACE(g);
    const int* t = Load(g);
    ASSERT_NE(t, nullptr);
    // With every picture present at its listed size, no slot may hold -1, the mark of a failed
    // load or cut.
    for (std::uint32_t i = 0; i < Count(); ++i) EXPECT_NE(t[i], -1) << i;
  }
  // A model sheet's rectangles come out at the sizes the list gives.
  const int* t = Load(3);
  const auto& rects = cuts.at("./res/texture/model/leopard/texture01.bmp");
  // The 64 rectangles fill slots 1 to 64 of the group's 65. Slot 0 comes ahead of them, hence the
  // i + 1 below. The check is fatal because the loop takes its bound from this list.
  ASSERT_EQ(rects.size(), 64u);
  for (size_t i = 0; i < rects.size(); ++i)
    EXPECT_EQ(SizeOf(t[i + 1]), (Size{rects[i].width, rects[i].height})) << i;
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
