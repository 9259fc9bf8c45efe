// The factory's table of type ids: every known id builds what its type line
// says, the per-case settings, the effect presets and the companion objects.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Control/Textures/cub_texture_recipes.h"
#include "Control/cub_type_table.h"
#include "Control/cub_effect_presets.h"
#include "Object/Concreate/player/cub_kerv_zuzi12_wingman.h"
#include "Object/Concreate/briefing/cub_briefing_map.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_common_panel.h"
#include "Object/Concreate/scenery/cub_general_tree.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// ---- what the type lines say ----

constexpr std::int32_t kOwn = -2;     // reports its own id
// The negative markers cannot clash with a real expectation, since the type ids that the rows
// expect to be reported are zero or more.
constexpr std::int32_t kVaries = -3;  // 23, 24 or 51, by side and size class
// With 0 in the column the collision class is not compared, so such a row checks the reported id
// and the list kind but says nothing about the class.
constexpr std::uint8_t kAny = 0;      // the line leaves the collision class to the class
constexpr std::int32_t kLoose = -1;   // not registered by its own case

// One expectation shared by an inclusive range of ids. The id asked for and the id reported are
// separate things: {12001, 12004, 12000, 2, 4} says that four ids all build objects calling
// themselves 12000.
struct Line {
  std::int32_t first, last;
  // Either a literal type id, kOwn for the id that was asked for, or kVaries where one of three
  // ids is accepted.
  std::int32_t reports;
  std::uint8_t cls;
  // Compared with what KindOf returns, so the numbers are CubRegisterKind values. The single cases
  // below name some of them: 35000 is Append (0), 33102 StaticVisible (3), 12001 StaticAlways (4),
  // 3 EnemyUnit (5) and 51 FriendlyUnit (6).
  std::int32_t kind;
};

// Rows may not overlap, and together they must cover exactly the ids the factory knows, so a new
// type needs a row here and a new total in the first test. A range is split wherever one id
// differs: 31012 stands apart from 31000 to 31011 because it is filed under 3 instead of 0.
const Line kLines[] = {
    // the player's machines and the placeholder players
    {0, 0, 0, 1, 1},
    {9000, 9000, 0, 8, 1},
    {90000, 90004, 0, 1, 1},
    {99997, 99998, kOwn, 1, 1},
    {99999, 99999, kOwn, 8, 0},
    // units
    {3, 3, 50170, 1, 5},
    {4, 5, kOwn, 1, 6},
    {6, 6, 6, 1, 6},
    {8, 8, 8, 1, 5},
    {9, 9, 50110, 1, 5},
    {10, 10, 10, 1, 5},
    {11, 11, 50120, 1, 5},
    {12, 12, 12, 1, 5},
    {13, 13, 50150, 1, 5},
    {14, 14, 50180, 1, 6},
    {15, 15, 50190, 1, 5},
    {16, 16, 16, 1, 5},
    {17, 17, 50200, 1, 5},
    {18, 19, kOwn, 1, 5},
    {20, 20, 50230, 1, 5},
    {21, 24, kOwn, 1, 5},
    {25, 25, 25, kAny, 6},
    {26, 26, 50270, 1, 6},
    {27, 27, 27, 1, 5},
    {28, 29, kOwn, kAny, 6},
    {30, 30, 30, kAny, 5},
    {31, 31, 50190, 1, 5},
    {32, 32, 32, 2, 5},
    {33, 33, 33, kAny, 6},
    {34, 34, 10, 1, 6},
    {35, 35, 35, 1, 5},
    {36, 36, 36, 2, 5},
    {37, 37, 37, 1, 5},
    {38, 38, 50370, 1, 6},
    {39, 39, 50127, 1, 5},
    {40, 41, 40, kAny, 5},
    {42, 42, 42, 1, 5},
    {43, 43, 32, 2, 6},
    {44, 44, 35, 1, 5},
    {45, 45, 21, 1, 6},
    {46, 50, kVaries, 1, 5},
    {51, 51, 51, 1, 6},
    // aircraft, support flights, display models
    {8998, 8998, 35000, 8, kLoose},
    {8999, 8999, kOwn, 1, 6},
    {9900, 9900, 50020, 1, 5},
    {9989, 9990, kOwn, 1, 5},
    {9991, 9991, 9990, 1, 6},
    {9992, 9992, 9993, 1, 6},
    {9993, 9994, kOwn, 1, 6},
    {9995, 9995, 35000, 8, kLoose},
    {9996, 9998, 9998, 1, 6},
    {9999, 9999, 9999, 1, 6},
    {10000, 10000, kOwn, 2, 5},
    {10001, 10001, kOwn, 2, 6},
    {10002, 10002, 10003, 1, 6},
    {10003, 10003, kOwn, 1, 5},
    {10004, 10004, kOwn, 1, 6},
    {11000, 11000, kOwn, 2, 6},
    {11001, 11001, 11000, 2, 5},
    // structures
    {12000, 12000, kOwn, 2, 4},
    {12001, 12004, 12000, 2, 4},
    {12010, 12014, 12001, 2, 4},
    {12020, 12020, kOwn, 2, 4},
    {12021, 12025, 12031, 2, 4},
    {12030, 12031, kOwn, 2, 4},
    {12032, 12032, 12031, 2, 4},
    {12033, 12033, kOwn, 2, 4},
    {12034, 12034, 50160, 2, 0},
    {12035, 12036, kOwn, 2, 4},
    {12037, 12039, kOwn, 2, 5},
    {12040, 12044, kOwn, 2, 4},
    {12045, 12045, 50360, 2, 4},
    {12046, 12047, kOwn, 2, 4},
    {12048, 12049, 12031, 2, 4},
    {12050, 12058, kOwn, 2, 4},
    {12060, 12060, 12043, 2, 4},
    {12061, 12061, 12031, 2, 4},
    {12062, 12062, kOwn, 2, 4},
    {12070, 12070, 12062, 2, 4},
    {12100, 12111, 12031, 2, 4},
    // terrain and sky
    {20000, 20013, kOwn, 64, 2},
    {21996, 21997, kOwn, 64, 2},
    {21998, 21998, 21999, 64, 2},
    {21999, 21999, kOwn, 64, 2},
    {22000, 22013, kOwn, 128, 2},
    {23008, 23008, kOwn, 64, 2},
    {24999, 24999, kOwn, 128, 2},
    {25001, 25001, 29999, 8, 2},
    {25009, 25010, 29999, 8, 2},
    // trees, shadow, searchlight, backdrops
    {30000, 30018, 30999, 8, 3},
    {30019, 30020, kOwn, 8, 0},
    {30100, 30100, 30999, 8, 3},
    {30997, 30998, kOwn, 8, 0},
    // effects and props
    {31000, 31011, kOwn, 8, 0},
    {31012, 31012, kOwn, 8, 3},
    {31013, 31013, kOwn, 8, 0},
    {31014, 31014, kOwn, 8, 3},
    {31015, 31015, 38998, 8, 0},
    {31016, 31016, kOwn, 8, 3},
    {31017, 31017, 31017, 2, 4},
    {31018, 31018, 31018, 8, 0},
    {31019, 31019, 31012, 8, 3},
    {31020, 31023, kOwn, 8, 0},
    {31024, 31025, 31023, 8, 0},
    {31026, 31026, 31012, 8, 3},
    {32000, 32011, kOwn, 8, 0},
    {32012, 32014, 38998, 8, 0},
    {32015, 32016, kOwn, 8, 0},
    {33000, 33000, kOwn, 8, 0},
    {33001, 33001, kOwn, 8, 3},
    {33002, 33003, kOwn, 8, 0},
    {33004, 33004, 38998, 8, 0},
    {33005, 33008, kOwn, 8, 0},
    {33100, 33101, kOwn, 8, 0},
    {33102, 33102, kOwn, 8, 3},
    {33103, 33103, kOwn, 8, 4},
    {33104, 33104, 33103, 8, 4},
    {33105, 33105, kOwn, 8, 0},
    {33110, 33110, kOwn, 8, 3},
    {33200, 33200, 33198, 8, 3},
    {33201, 33201, 33199, 8, 3},
    {33202, 33202, 33198, 8, 3},
    {33203, 33203, 33199, 8, 3},
    {33204, 33204, 33198, 8, 3},
    {33205, 33205, 33199, 8, 3},
    {33206, 33206, 33198, 8, 3},
    {33207, 33207, 33199, 8, 3},
    // clouds and screen layers
    {34001, 34012, 34000, 8, 0},
    {34021, 34032, 34000, 8, 0},
    {34041, 34052, 34000, 8, 0},
    {34060, 34062, 34000, 8, 0},
    {34100, 34102, kOwn, 8, 0},
    {35000, 35000, 35000, 8, 0},
    // briefing, cockpit, presets
    {37000, 37002, 37000, 8, 0},
    {37100, 37100, kOwn, 8, 0},
    {37101, 37113, 37100, 8, 0},
    {37500, 37503, kOwn, 8, 0},
    {37505, 37512, kOwn, 8, 0},
    {37513, 37513, 37510, 8, 0},
    {37600, 37621, 37504, 8, 0},
    {37630, 37640, 37502, 8, 0},
    {38000, 38003, 38998, 8, 0},
    {38004, 38004, 38999, 8, 0},
    // mission backgrounds
    {39900, 39914, 39999, 8, 2},
    {39950, 39963, 39998, 8, 2},
    {39990, 39990, 39999, 8, 2},
    // projectiles, weapon objects, judges, targets
    {40000, 40002, kOwn, 32, 0},
    {40004, 40018, kOwn, 32, 0},
    {40020, 40020, kOwn, 32, 0},
    {40021, 40021, kOwn, 32, 4},
    {40022, 40022, kOwn, 32, 0},
    {40100, 40101, kOwn, 16, 0},
    {40102, 40102, 40101, 16, 0},
    {40200, 40213, kOwn, 8, 0},
    {40214, 40214, kOwn, 16, 0},
    {40299, 40299, kOwn, 8, 0},
    {41000, 41002, kOwn, 16, 0},
    {41003, 41003, kOwn, 1, 5},
    {41004, 41004, kOwn, 16, 0},
    {41005, 41005, kOwn, 1, 5},
    {41006, 41007, kOwn, 16, 0},
    {41008, 41008, kOwn, 1, 5},
    {41009, 41009, kOwn, 16, 0},
    {41010, 41012, kOwn, 1, 5},
    {41013, 41016, kOwn, 16, 0},
    {41017, 41017, kOwn, 1, 5},
    {41018, 41018, kOwn, 16, 0},
    // parts of jointed machines; roots are left to their assemblies
    {50020, 50020, kOwn, 1, kLoose},
    {50021, 50022, kOwn, 8, 0},
    {50040, 50040, 4, 1, kLoose},
    {50041, 50041, kOwn, 8, 0},
    {50060, 50060, 5, 1, kLoose},
    {50061, 50065, kOwn, 8, 0},
    {50070, 50070, 35000, 8, kLoose},
    {50071, 50071, kOwn, 8, 0},
    {50073, 50080, kOwn, 8, 0},
    {50081, 50081, 9998, 1, kLoose},
    {50082, 50083, kOwn, 8, 0},
    {50085, 50085, 50071, 8, 0},
    {50086, 50086, 50073, 8, 0},
    {50087, 50087, 50074, 8, 0},
    {50088, 50088, 50076, 8, 0},
    {50089, 50089, 50077, 8, 0},
    {50090, 50090, 50078, 8, 0},
    {50091, 50091, 50079, 8, 0},
    {50092, 50092, 50080, 8, 0},
    {50093, 50093, 50082, 8, 0},
    {50095, 50095, 50071, 8, 0},
    {50096, 50096, 50073, 8, 0},
    {50097, 50097, 50074, 8, 0},
    {50098, 50098, 50076, 8, 0},
    {50099, 50099, 50077, 8, 0},
    {50100, 50100, 50078, 8, 0},
    {50101, 50101, 50079, 8, 0},
    {50102, 50102, 50080, 8, 0},
    {50103, 50103, 50082, 8, 0},
    {50105, 50105, 8, 1, kLoose},
    {50106, 50107, kOwn, 8, 0},
    {50110, 50110, kOwn, 1, kLoose},
    {50111, 50113, kOwn, 8, 0},
    {50120, 50120, kOwn, 1, kLoose},
    {50121, 50126, kOwn, 8, 0},
    {50127, 50127, kOwn, 1, kLoose},
    {50130, 50130, 12, 1, kLoose},
    {50131, 50131, kOwn, 8, 0},
    {50133, 50133, kOwn, 8, 0},
    {50135, 50139, kOwn, 8, 0},
    {50141, 50141, 50131, 8, 0},
    {50143, 50143, 50133, 8, 0},
    {50145, 50145, 50135, 8, 0},
    {50146, 50146, 50136, 8, 0},
    {50147, 50147, 50137, 8, 0},
    {50148, 50148, 50138, 8, 0},
    {50149, 50149, 50139, 8, 0},
    {50150, 50150, kOwn, 1, kLoose},
    {50151, 50155, kOwn, 8, 0},
    {50160, 50160, kOwn, 2, kLoose},
    {50161, 50161, kOwn, 8, 0},
    {50170, 50170, kOwn, 1, kLoose},
    {50171, 50172, kOwn, 8, 0},
    {50180, 50180, kOwn, 1, kLoose},
    {50181, 50182, kOwn, 8, 0},
    {50190, 50190, kOwn, 1, kLoose},
    {50191, 50198, kOwn, 8, 0},
    {50200, 50200, kOwn, 1, kLoose},
    {50201, 50202, kOwn, 8, 0},
    {50210, 50210, 18, 1, kLoose},
    {50211, 50219, kOwn, 8, 0},
    {50220, 50220, 50211, 8, 0},
    {50221, 50221, 50212, 8, 0},
    {50222, 50222, 50213, 8, 0},
    {50223, 50223, 50214, 8, 0},
    {50224, 50224, 50215, 8, 0},
    {50225, 50225, 50216, 8, 0},
    {50226, 50226, 50217, 8, 0},
    {50227, 50227, 50218, 8, 0},
    {50228, 50228, 50219, 8, 0},
    {50230, 50230, kOwn, 1, kLoose},
    {50231, 50232, kOwn, 8, 0},
    {50240, 50240, 21, 1, kLoose},
    {50241, 50244, kOwn, 8, 0},
    {50245, 50245, kOwn, kAny, kLoose},
    {50250, 50250, kVaries, 1, kLoose},
    {50251, 50255, kOwn, 8, 0},
    {50257, 50257, kOwn, 8, 0},
    {50260, 50268, kOwn, 8, 0},
    {50270, 50270, kOwn, 1, kLoose},
    {50271, 50272, kOwn, 8, 0},
    {50280, 50285, kOwn, 8, 0},
    {50290, 50296, kOwn, 8, 0},
    {50300, 50307, kOwn, 8, 0},
    {50320, 50320, 35, 1, kLoose},
    {50321, 50328, kOwn, 8, 0},
    {50329, 50329, kOwn, kAny, kLoose},
    {50330, 50330, 37, 1, kLoose},
    {50331, 50331, kOwn, 8, 0},
    {50340, 50340, 31017, 2, kLoose},
    {50341, 50341, kOwn, 8, 0},
    {50350, 50350, 31018, 8, kLoose},
    {50351, 50351, kOwn, 8, 0},
    {50360, 50361, kOwn, 2, 4},
    {50370, 50370, kOwn, 1, kLoose},
    {50371, 50371, 38, 8, 0},
    {50380, 50387, kOwn, 8, 0},
    {50390, 50390, kOwn, 8, kLoose},
    {50400, 50400, 50241, 8, 0},
    {50401, 50401, 50242, 8, 0},
    {50402, 50402, 50244, 8, 0},
    {50403, 50403, 50243, 8, 0},
    {50410, 50410, kVaries, 1, kLoose},
    {50411, 50411, 50251, 8, 0},
    {50412, 50412, 50252, 8, 0},
    {50413, 50413, 50253, 8, 0},
    {50414, 50414, 50254, 8, 0},
    {50416, 50416, 50256, 8, 0},
    {50417, 50417, 50257, 8, 0},
    {50418, 50418, kOwn, kAny, kLoose},
    {50420, 50420, kVaries, 1, kLoose},
    {50421, 50421, 50251, 8, 0},
    {50422, 50422, 50252, 8, 0},
    {50423, 50423, 50253, 8, 0},
    {50424, 50424, 50254, 8, 0},
    {50426, 50426, 50256, 8, 0},
    {50427, 50427, 50257, 8, 0},
};

// The list kind an object is filed under; kLoose when it is in no list.
std::int32_t KindOf(const CubObjectManager_CL& m, const CubObjBase_CL* object) {
  // A linear search by pointer identity. It never reads the object it looks for, so it answers for
  // an object that no list holds as well.
  const auto in = [&](const CubObjectList& list) {
    for (const CubObjectListNode* n = list.first; n; n = n->next)
      if (n->object == object) return true;
    return false;
  };
  // The order of the questions decides the answer. The player has a node of its own and is asked
  // for first, then the ground and the grids, and the main list last, because units and plain
  // appended objects share that list and need a second look.
  if (m.PlayerNode && m.PlayerNode->object == object) return CubRegisterKind::Player;
  if (in(m.GroundList)) return CubRegisterKind::Ground;
  // Each grid has a spare list beside its cells, and an object found there counts as filed in that
  // grid. Searching the cells alone would report such an object as loose.
  bool grid_a = in(m.SpareA), grid_b = in(m.SpareB);
  // Once the object has been found, the short circuit skips the search of the remaining cells.
  for (const auto& row : m.GridA)
    for (const auto& cell : row) grid_a = grid_a || in(cell);
  for (const auto& row : m.GridB)
    for (const auto& cell : row) grid_b = grid_b || in(cell);
  if (grid_a) return CubRegisterKind::StaticVisible;
  if (grid_b) return CubRegisterKind::StaticAlways;
  // In none of the lists so far and not in the main list either: nothing holds the object, and
  // Create uses this answer to decide who must delete it.
  if (!in(m.MainList)) return kLoose;
  // A unit is in the main list and in Units at once. Its side then picks the kind: 1 is the enemy,
  // any other value counts as friendly. An object in the main list without a unit node falls
  // through to Append.
  for (const CubUnitListNode* u = m.Units.first; u; u = u->next)
    if (u->object == object)
      return object->Side == 1 ? CubRegisterKind::EnemyUnit : CubRegisterKind::FriendlyUnit;
  return CubRegisterKind::Append;
}

// Every group without pictures: these tests are about the objects, not the sheets.
constexpr CubTextureRecipe kNoPictures[] = {{INT32_MIN, INT32_MAX, {}}};

// Builds objects through the real factory and keeps a record of what was made. The tests drive it
// in a loop of Clear, Create and checks, so that the lists, the records and the texture requests
// belong to one case at a time. Tests that count across several creations leave Clear out on
// purpose.
class TypeTableTest : public GameFixture {
 protected:
  // The base fixture goes first, because both the script folder and the game root used here come
  // from it.
  void SetUp() override {
    GameFixture::SetUp();
    // The training targets that bring a unit of their own install its script.
    for (const char* name : {"obj_senario/ObjSenario99995.sen", "obj_senario/ObjSenario99996.sen",
                             "obj_senario/ObjSenario99997.sen"})
      dir_->WriteFile(name, "");
    // The observer writes into this fixture's own list. Records arrive in the order creations are
    // reported, and a companion comes before the object that brought it: an id with a shadow gives
    // 30019 first and then the id itself. Tests that read created[0] as the companion depend on
    // that.
    factory().SetCreationObserver([this](const CubCreationRecord& r) { created.push_back(r); });
  }
  // Runs even when an ASSERT has left the test early. The handler is put back here so that a
  // throwing one cannot leak into the next test, and the loose objects are deleted before the base
  // fixture takes the game down.
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    for (CubObjBase_CL* o : loose_) delete o;
    GameFixture::TearDown();
  }
  CubObjectFactory_CL& factory() { return root().ObjectFactory; }
  CubObjectManager_CL& manager() { return root().ObjectManager; }

  // The way most tests make an object. The default place has z 2000, which is where the blast
  // tests get their 1500 from: 2000 less the 500 that the blast is moved ahead.
  CubObjBase_CL* Create(std::int32_t type, std::int32_t owner = 0,
                        CubPose pose = At(1000, 0, 2000), CubAngles angles = {}) {
    // The owner is passed last here and by the factory, but comes second in this helper, because
    // many cases vary the owner and leave the place alone.
    CubObjBase_CL* o = factory().CreateObject(type, pose, angles, owner);
    // The roots made alone that the factory keeps are its to free.
    if (o && KindOf(manager(), o) == kLoose && !factory().Keeps(o)) loose_.push_back(o);
    return o;
  }
  // Finds the first record of a type, or null when none was made. The pointer goes into the vector
  // of records, so another creation or a Clear can leave it dangling; use it before either.
  const CubCreationRecord* Made(std::int32_t type) const {
    for (const auto& r : created)
      if (r.typeId == type) return &r;
    return nullptr;
  }
  // The types in the order of the records, for comparing a whole creation, companions included, in
  // one check.
  std::vector<std::int32_t> CreatedTypes() const {
    std::vector<std::int32_t> types;
    for (const auto& r : created) types.push_back(r.typeId);
    return types;
  }
  // The group of the first texture request since the last flush.
  std::int32_t FirstGroup() const {
    // Gives -1 when nothing has asked for textures, which no expected group equals. The answer
    // belongs to the latest creation only if the requests were flushed before it, which Clear
    // does.
    return root_->ObjectFactory.CacheHead ? root_->ObjectFactory.CacheHead->group : -1;
  }
  // Returns the fixture to an empty scene between cases. The manager drops the objects it holds,
  // the loose ones are deleted here, and the records go too because they point at those objects.
  // The counters of the Director and the flash countdown are not set here; tests that depend on
  // them set them after this call.
  void Clear() {
    manager().Reset(&root());
    for (CubObjBase_CL* o : loose_) delete o;
    loose_.clear();
    created.clear();
    // Without the flush FirstGroup would still answer with the first request of an earlier case.
    factory().FlushTextures(true);
  }

  // Holds plain pointers and owns nothing; what they point at belongs to the manager, the factory
  // or loose_.
  std::vector<CubCreationRecord> created;
  // The objects this fixture has to delete itself, filled by Create with those that are in no list
  // and that the factory does not keep.
  std::vector<CubObjBase_CL*> loose_;
  // As a member it is in force before SetUp runs and stays so until after TearDown, so the whole
  // life of the game in a test sees the empty recipes. A test that needs pictures lays its own set
  // over it.
  CubScopedTextureRecipes no_pictures_{kNoPictures};
};

// ---- the table as a whole ----

TEST_F(TypeTableTest, TheKnownIdsAreExactlyTheSixHundredAndEightyThree) {
  // The table is checked from both sides. The rows above are spread out into single ids, the
  // factory's table is asked about each number in turn, and the two sets must be equal, so a
  // missing id and an extra one both show.
  std::set<std::int32_t> expected;
  // An insert that reports false means that two rows claim the same id, which the set alone would
  // hide.
  for (const Line& line : kLines)
    for (std::int32_t id = line.first; id <= line.last; ++id) EXPECT_TRUE(expected.insert(id).second) << id;
  std::set<std::int32_t> known;
  // The rows run from 0 to 99999, so the scan goes ten and more past both ends to catch an id
  // known outside them.
  for (std::int32_t id = -10; id <= 100010; ++id)
    if (CubTypeTable::Find(id)) known.insert(id);
  EXPECT_EQ(expected.size(), 683u);
  EXPECT_EQ(known, expected);

  // The built-in entries must be in rising order without overlap: each must end before the next
  // begins. Starting at 1 leaves every entry with one before it to compare.
  auto table = CubTypeTable::BuiltIn();
  for (std::size_t i = 1; i < table.size(); ++i)
    EXPECT_LT(table[i - 1].Last(), table[i].first) << "entry " << i;
}

// Each id is built alone in an emptied scene and compared with its row: reported id, collision
// class, list and visibility. The trace names the id, as one row can stand for many.
TEST_F(TypeTableTest, EveryIdBuildsWhatItsTypeLineSays) {
  for (const Line& line : kLines) {
    for (std::int32_t id = line.first; id <= line.last; ++id) {
      SCOPED_TRACE(id);
      Clear();
      CubObjBase_CL* o = Create(id);
      // Ends the whole test, not just this id, since the checks after it would read through null.
      ASSERT_NE(o, nullptr);
      const std::int32_t reported = o->GetTypeId();
      // For example 46 to 50 may report any of the three ids here. Which one goes with which owner
      // is pinned down for the bare bodies in the V19E1 test below.
      if (line.reports == kVaries) {
        EXPECT_TRUE(reported == 23 || reported == 24 || reported == 51) << reported;
      } else {
        EXPECT_EQ(reported, line.reports == kOwn ? id : line.reports);
      }
      if (line.cls != kAny) {
        EXPECT_EQ(o->GetCollisionClass(), line.cls);
      }
      EXPECT_EQ(KindOf(manager(), o), line.kind);
      // The ids 21996 and 21998 are exempt from the visibility check; every other id must be
      // visible as soon as it is made.
      EXPECT_TRUE(o->IsVisible() || id == 21996 || id == 21998);
    }
  }
}

TEST_F(TypeTableTest, UnknownIdsAreFatalAndMakeNothing) {
  // Mostly numbers right beside known ranges: 7 between 6 and 8, 12005 after 12004, 100000 after
  // 99999. Two look real without being so: 50256 is what 50416 and 50426 report, and 34020 is a
  // texture group, yet neither can be created.
  for (std::int32_t id : {1, 2, 7, 52, 8997, 9001, 12005, 34013, 34020, 34063, 40003, 40019,
                          50132, 50256, 99996, -1, 100000}) {
    SCOPED_TRACE(id);
    Clear();
    // The factory's fatal path ends in this handler. Throwing from it turns the end of the process
    // into something the test can catch, and also keeps control from returning to the factory.
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    EXPECT_THROW(factory().CreateObject(id, At(0, 0, 0), CubAngles{}, 0), CubProcessEnded);
    SetCubEndProcessHandler(nullptr);
    // A refused id must leave no trace: nothing in the main list and nothing reported to the
    // observer.
    EXPECT_EQ(manager().MainList.first, nullptr);
    EXPECT_TRUE(created.empty());
  }
}

// ---- single cases ----

TEST_F(TypeTableTest, AHouseVariantReportsTheFirstHouseFromGridB) {
  // Three different numbers meet in one variant: it is asked for as 12001, calls itself 12000, but
  // draws with texture group 12001. Code that picks the pictures by the reported id would show the
  // wrong house.
  CubObjBase_CL* house = Create(12001);
  EXPECT_EQ(house->GetTypeId(), 12000);
  EXPECT_EQ(KindOf(manager(), house), CubRegisterKind::StaticAlways);
  EXPECT_EQ(house->ObjectId, -1);
  EXPECT_EQ(house->Scale, 3.0);
  EXPECT_EQ(FirstGroup(), 12001);
  // Static scenery carries -1 and leaves the counter at its first value, 1, so the first numbered
  // object after it still gets 1.
  EXPECT_EQ(factory().NextObjectId, 1);
}

TEST_F(TypeTableTest, TheTextureGroupFollowsTheCase) {
  // The group depends on the id asked for and, for parts, on the machine named as owner. 12021 and
  // 12023 both report 12031, yet the first uses group 12031 and the second its own. 50413 uses
  // group 24 when made alone and 51 when made for machine 51.
  struct Case {
    std::int32_t id, owner, group;
  } cases[] = {
      {9991, 0, 9990},   {9992, 0, 9993},   {12021, 0, 12031}, {12023, 0, 12023},
      {23008, 0, 20008}, {31019, 0, 31012}, {33004, 0, 31015}, {34025, 0, 34020},
      {34061, 0, 34061}, {43, 0, 32},       {50070, 0, 50070}, {50070, 8998, 8998},
      {50071, 0, 35000}, {50071, 9995, 9995}, {50085, 0, 9998}, {50141, 0, 16},
      {50241, 45, 45},   {50321, 35, 35},   {50413, 0, 24},    {50413, 51, 51},
      {50423, 48, 48},   {50400, 0, 50245}, {50130, 0, 50130}, {50131, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " owner " << c.owner);
    // Needed for each case, as FirstGroup looks at the first request since the last flush.
    Clear();
    Create(c.id, c.owner);
    EXPECT_EQ(FirstGroup(), c.group);
  }
}

TEST_F(TypeTableTest, NumberedObjectsTakeIdsInOrder) {
  // Two unnumbered objects leave the counter; units, targets, shots and the
  // listed aircraft and trains take the next ids. A locomotive makes its
  // twenty cars while it starts, so they take 5 to 24 before it is numbered.
  struct Case {
    std::int32_t type, id;
  } cases[] = {
      {12000, -1}, {30000, -1}, {22, 1},     {41000, 2}, {40000, 3},  {10000, 4},
      {12037, 25}, {33002, 26}, {31000, -1}, {36, 27},   {30998, 28}, {40200, -1},
  };
  // No Clear between the cases: the counter has to run on through the list. Type 22 takes 1, and
  // so on up to 10000 with 4; the locomotive gets 25 after its cars, 30998 gets 28, and the next
  // free id is 29. The rows with -1 use none up.
  for (const Case& c : cases) EXPECT_EQ(Create(c.type)->ObjectId, c.id) << c.type;
  EXPECT_EQ(factory().NextObjectId, 29);
}

TEST_F(TypeTableTest, CasesMakeTheirSettings) {
  struct Case {
    std::int32_t id, owner;
    // Each case brings its own check, because the settings live in different classes. An ASSERT
    // inside one of these functions leaves only that function, and the loop goes on to the next
    // case.
    std::function<void(CubObjBase_CL*)> check;
  } cases[] = {
      {30014, 0, [](CubObjBase_CL* o) {
         // 30014 and 30100 both report 30999, so the type id cannot tell them apart. The cast
         // proves the class, and the sizes and the rustle flag prove which case made it.
         auto* tree = dynamic_cast<CubGeneralTree_CL*>(o);
         ASSERT_NE(tree, nullptr);
         EXPECT_EQ(o->Scale, 4.5);
         EXPECT_EQ(tree->panelHalfWidth, 113);
         EXPECT_EQ(tree->panelHeight, 323);
         EXPECT_EQ(tree->rustleEnabled, 1);
       }},
      {30100, 0, [](CubObjBase_CL* o) {
         auto* tree = dynamic_cast<CubGeneralTree_CL*>(o);
         ASSERT_NE(tree, nullptr);
         EXPECT_EQ(o->Scale, 8.0);
         EXPECT_EQ(tree->panelHalfWidth, 14);
         EXPECT_EQ(tree->panelHeight, 158);
         EXPECT_EQ(tree->rustleEnabled, 0);
       }},
      {43, 0, [](CubObjBase_CL* o) {
         // The cone settings belong to the game object class and not to the base, hence the cast;
         // the draw distance and the scale are read from the base pointer.
         auto* site = dynamic_cast<CubGameObject_CL*>(o);
         ASSERT_NE(site, nullptr);
         EXPECT_EQ(o->DrawDistance, 212800);
         EXPECT_EQ(site->ConeRange, 350000u);
         EXPECT_EQ(site->ConeHalfAngle, 36000u);
         EXPECT_EQ(site->AllRoundRange, 0u);
         EXPECT_EQ(o->Scale, 40.0);
       }},
      {12022, 0, [](CubObjBase_CL* o) {
         // 12022 reports 12031 like many of its neighbours, so its distances and scale are what
         // show that its own case was run.
         EXPECT_EQ(o->DrawDistance, 200000);
         EXPECT_EQ(o->FadeBand, 10000);
         EXPECT_EQ(o->DetailDistance, 200000);
         EXPECT_EQ(o->GetHitPoints(), 0u);
         EXPECT_EQ(o->Scale, 15.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " owner " << c.owner);
    Clear();
    c.check(Create(c.id, c.owner));
  }
}

// Support aircraft and scripted flyers stay off the maps' sensor arcs; the
// fighters that hunt on their own, the helicopters and the drone do not.
TEST_F(TypeTableTest, OnlyTheScriptedFlyersHideTheirSensorArcs) {
  // The flag is a negative one: 1 means that the map shows no sensor arc for the object, 0 that it
  // does.
  struct Case {
    std::int32_t id;
    std::uint8_t no_arc;
  } cases[] = {
      {9992, 1}, {9993, 1},  {8999, 1},  {42, 1},    {10004, 1}, {11000, 1}, {11001, 1},
      {9994, 1}, {10000, 1}, {10001, 1}, {10002, 1}, {10003, 1}, {36, 1},    {9989, 0},
      {9990, 0}, {22, 0},    {33, 0},    {21, 0},
  };
  for (const Case& c : cases) {
    Clear();
    EXPECT_EQ(Create(c.id)->NoMapSensorArc, c.no_arc) << c.id;
  }
}

// The V19E1 body is friendly exactly when it is made for the machine 51.
TEST_F(TypeTableTest, AV19e1BodyTakesItsSideFromItsOwner) {
  // A side of 0 is friendly and 1 is the enemy. The owner here is the type id of the machine the
  // body is made for: any owner but 51 in these cases, none (0) or 47, gives an enemy body that
  // reports 23.
  struct Case {
    std::int32_t id, owner;
    std::uint8_t side;
    std::int32_t reports;
  };
  // All three ids for the body are tried, since each has a row of its own in the table and reports
  // kVaries there.
  for (const Case& c : {Case{50250, 51, 0, 51}, Case{50250, 0, 1, 23}, Case{50410, 51, 0, 51},
                        Case{50410, 0, 1, 23}, Case{50420, 47, 1, 23}}) {
    SCOPED_TRACE(testing::Message() << c.id << " owner " << c.owner);
    Clear();
    CubObjBase_CL* o = Create(c.id, c.owner);
    EXPECT_EQ(o->Side, c.side);
    // The roller flag comes with the assembly; a bare body reports plain feet.
    EXPECT_EQ(o->GetTypeId(), c.reports);
  }
}

TEST_F(TypeTableTest, DirtTakesOneOfThreeScales) {
  std::set<double> seen;
  // Repeated draws gather the distinct scales in a set. Each must be one of the three, but seeing
  // two is enough, so a run of forty draws that happens to miss one scale does not fail the test.
  for (int i = 0; i < 40; ++i) seen.insert(Create(32010)->Scale);
  for (double s : seen) EXPECT_TRUE(s == 2.5 || s == 3.5 || s == 4.5) << s;
  EXPECT_GE(seen.size(), 2u);
}

TEST_F(TypeTableTest, ANearTerrainIsTheGroundAndTakesNoId) {
  // The 22003 terrain is made first and the 20003 one second, and the manager must give the second
  // as the ground. Neither takes a number, so the counter is still at 1.
  Create(22003, 0, At(0, 0, 0));
  CubObjBase_CL* near = Create(20003, 0, At(0, 700, 0));
  EXPECT_EQ(manager().GetGround(), near);
  EXPECT_EQ(near->ObjectId, -1);
  EXPECT_EQ(factory().NextObjectId, 1);
}

// ---- effect presets ----

// What a preset wrote on the generic sprite or panel, null for anything else.
std::optional<CubEffectParams> ParamsOf(CubObjBase_CL* o) {
  // The sprite and the panel are read through the same generic function, which needs the field
  // names to match in both classes. The values are passed by position, so their order must follow
  // the order of fields in CubEffectParams.
  auto read = [](auto* e) {
    return CubEffectParams{e->Life,       e->ImageCount, e->BlendMode, e->AlphaStart,
                           e->AlphaEnd,   e->ScaleStart, e->ScaleEnd,  e->NightBoost};
  };
  // A cast that fails gives null and the next class is tried; a null object fails both and ends as
  // no parameters.
  if (auto* e = dynamic_cast<CubCommonEffect_CL*>(o)) return read(e);
  if (auto* p = dynamic_cast<CubCommonPanel_CL*>(o)) return read(p);
  return std::nullopt;
}

// Compares field by field so that a failure names the wrong one. The ASSERT leaves this function
// alone, so the caller carries on with its other checks.
void ExpectParams(CubObjBase_CL* o, const CubEffectParams& want) {
  const std::optional<CubEffectParams> got = ParamsOf(o);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->life, want.life);
  EXPECT_EQ(got->imageCount, want.imageCount);
  EXPECT_EQ(got->blendMode, want.blendMode);
  EXPECT_EQ(got->alphaStart, want.alphaStart);
  EXPECT_EQ(got->alphaEnd, want.alphaEnd);
  EXPECT_EQ(got->scaleStart, want.scaleStart);
  EXPECT_EQ(got->scaleEnd, want.scaleEnd);
  EXPECT_EQ(got->nightBoost, want.nightBoost);
}

TEST_F(TypeTableTest, EffectPresetsSetTheirParameters) {
  struct Case {
    std::int32_t id;
    // Listed in the order of the fields. The row for 31015 reads: life 4, one image, blend mode 2,
    // alpha from 80 to 20, scale from 25 to 15, night boost on.
    CubEffectParams params;
    std::int32_t typeId;
    std::int32_t drawDistance, detailDistance;  // 0: not checked
  } cases[] = {
      {31015, {4, 1, 2, 80, 20, 25.0, 15.0, 1}, 38998, 1120000, 0},
      {32014, {15, 1, 2, 250, 150, 2.0, 1.0, 1}, 38998, 0, 0},
      {38000, {18, 18, 1, 200, 50, 1.0, 1.0, 0}, 38998, 0, 0},
      {38001, {30, 1, 1, 200, 70, 1.0, 1.0, 0}, 38998, 0, 0},
      {38002, {15, 15, 1, 250, 70, 1.0, 1.0, 0}, 38998, 0, 0},
      {38003, {30, 1, 1, 200, 30, 1.0, 1.0, 0}, 38998, 0, 0},
      {38004, {3, 1, 2, 255, 100, 600.0, 100.0, 1}, 38999, 5600000, 5600000},
      {32013, {15, 15, 0, 255, 255, 40.0, 40.0, 0}, 38998, 56000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Clear();
    CubObjBase_CL* o = Create(c.id);
    ExpectParams(o, c.params);
    EXPECT_EQ(o->GetTypeId(), c.typeId);
    // Zero marks a row that makes no claim about the distance, so nothing is compared for it.
    if (c.drawDistance) {
      EXPECT_EQ(o->DrawDistance, c.drawDistance);
    }
    if (c.detailDistance) {
      EXPECT_EQ(o->DetailDistance, c.detailDistance);
    }
    // Common to all the presets listed: no fade band, and no number taken from the counter.
    EXPECT_EQ(o->FadeBand, 0);
    EXPECT_EQ(o->ObjectId, -1);
  }
}

TEST_F(TypeTableTest, AnEffectIsDrawnAtAgesOneToItsLifeThenGoes) {
  CubObjBase_CL* effect = Create(38001);  // life 30
  // The effect is updated directly and not through the manager, so the age rises by exactly one
  // each time and the object is still there to be asked. After thirty updates the age equals the
  // life and the effect stays; the thirty-first removes it.
  for (int frame = 1; frame <= 30; ++frame) effect->Update();
  EXPECT_FALSE(effect->IsRemoved());
  EXPECT_EQ(effect->Age, 30u);
  effect->Update();
  EXPECT_TRUE(effect->IsRemoved());
}

TEST_F(TypeTableTest, ABurstRaisesTheFlashCountdownToAtLeast31) {
  struct Case {
    std::uint8_t before, after;
  } cases[] = {{10, 31}, {30, 31}, {31, 31}, {40, 40}};
  for (const Case& c : cases) {
    Clear();
    // Set after Clear and before the creation, because making the burst is what raises it. A
    // countdown below 31 becomes 31, and a longer one, such as 40, is left to run.
    manager().FlashCountdown = c.before;
    const std::optional<CubEffectParams> e = ParamsOf(Create(33004));
    ASSERT_TRUE(e.has_value());
    // The braces turn the byte into an int; streamed as it is, it would print as a character.
    EXPECT_EQ(manager().FlashCountdown, c.after) << int{c.before};
    // One draw r sets the life 5 + r and the first scale 100 (3 + r).
    EXPECT_GE(e->life, 5);
    EXPECT_LE(e->life, 9);
    // Both values come from the same draw, so the scale can be worked out from the life: r = 0
    // gives life 5 and scale 300, r = 4 gives life 9 and scale 700. This holds for any draw, so
    // the test needs no fixed seed.
    EXPECT_EQ(e->scaleStart, 100.0 * (e->life - 2));
    EXPECT_EQ(e->scaleEnd, 100.0);
    EXPECT_EQ(e->alphaStart, 100);
    EXPECT_EQ(e->alphaEnd, 40);
    EXPECT_EQ(e->blendMode, 2);
    EXPECT_EQ(e->nightBoost, 1);
  }
}

// Eighteen images are enough for three rows of six, one row for each look of the blast.
constexpr CubTextureStep kEighteenScreens[] = {CubScreensStep(18, 2, 2)};
constexpr CubTextureRecipe kBlastSheets[] = {{32012, 32012, kEighteenScreens}};

TEST_F(TypeTableTest, ABlastPicksOneOfThreeLooksAndStandsAheadOfItsFlash) {
  // Replaces the empty recipes for this test alone. Real images are needed because the chosen look
  // shows itself as an offset into the group's image table.
  CubScopedTextureRecipes recipes(kBlastSheets);
  // A seed for each of the three ranges of the kit's draw of 0..90; 29 and
  // 70 are the edges.
  struct Case {
    // The offset is the first image of the row: 0, 6 or 12. The lowest draws do not get the first
    // row: a draw below 30 takes the row at 6, and the middle range takes the row at 0.
    const char* name;
    bool (*holds)(int);
    std::int32_t offset;
  } cases[] = {
      {"below 30", [](int g) { return g == 29; }, 6},
      {"30 to 69", [](int g) { return g >= 30 && g < 70; }, 0},
      {"70 or more", [](int g) { return g == 70; }, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looks for a seed whose first draw lands in the wanted range. GetRand(90) includes 90 itself,
    // and the loop ends at the first seed that fits.
    int seed = 0;
    for (;; ++seed) {
      SRand(seed);
      if (c.holds(GetRand(90))) break;
    }
    Clear();
    // The same seed again, so that the blast's first draw repeats the one found above. It is set
    // after Clear, directly before the creation, so that nothing in between can use up a draw. If
    // the factory came to draw something else first, the looks would no longer match.
    SRand(seed);
    auto* blast = dynamic_cast<CubCommonEffect_CL*>(Create(32012));
    ASSERT_NE(blast, nullptr);
    // Pointer arithmetic on the group's table: the blast shares the table and starts at its row,
    // with no copy of the images.
    EXPECT_EQ(blast->ImageTable, factory().GetTextures(32012) + c.offset);
    // The room runs to the group's end; the image count keeps the blast in its row.
    EXPECT_EQ(blast->ImageRoom, 18 - c.offset);
    // Heading 0: the blast stands 500 towards -z, with its flash.
    EXPECT_EQ(blast->GetPose().z, 1500);
    // The flash has to be looked for in the main list because the observer is not told of it, as
    // the last check shows. After Clear the list holds just these two, so the object that is not
    // the blast is the flash.
    CubObjBase_CL* flash = nullptr;
    for (auto* n = manager().MainList.first; n; n = n->next)
      if (n->object != blast) flash = n->object;
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetPose().z, 1500);
    EXPECT_EQ(flash->ObjectId, -1);
    // The flash lives for 2, a third of the blast's 6, and has its own blend mode and shrinking
    // scale.
    ExpectParams(flash, {2, 1, 2, 80, 20, 22.0, 15.0, 1});
    ExpectParams(blast, {6, 6, 0, 255, 255, 40.0, 40.0, 0});
    EXPECT_EQ(blast->DrawDistance, 56000);
    // One record for two objects: the flash comes with the blast but is not reported as a creation
    // of its own.
    EXPECT_EQ(CreatedTypes(), std::vector<std::int32_t>{32012});
  }
}

TEST_F(TypeTableTest, TheSecondBlastLiesLevelWhileItsFlashTurns) {
  // The middle angle is the heading, and 9000 is a quarter turn.
  CubObjBase_CL* blast = Create(32013, 0, At(0, 0, 0), CubAngles{0, 9000, 0});
  EXPECT_EQ(blast->GetAngles().roll, 0);
  // Heading 9000 turns the 500 ahead onto -x.
  EXPECT_NEAR(blast->GetPose().x, -500, 1);
  // A tolerance of 1 allows for the rounding of the turned offset.
  EXPECT_NEAR(blast->GetPose().z, 0, 1);
}

// ---- companions ----

TEST_F(TypeTableTest, AShadowHoldsTheIdItsOwnerThenTakes) {
  // Creation goes shadow first, owner second. The shadow notes the next free number before the
  // owner has it, so nothing may take a number between the two; otherwise the shadow would follow
  // the wrong object.
  struct Case {
    std::int32_t id;
    double scale;
  } cases[] = {{6, 1.0}, {10, 1.05}, {34, 1.05}, {9994, 5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Clear();
    // Any value but the usual first one will do; 5 shows that the number is read from the counter
    // and not assumed to be 1.
    factory().NextObjectId = 5;
    CubObjBase_CL* owner = Create(c.id);
    ASSERT_EQ(CreatedTypes(), (std::vector<std::int32_t>{30019, c.id}));
    CubObjBase_CL* shadow = created[0].object;
    EXPECT_EQ(shadow->Scale, c.scale);
    EXPECT_EQ(shadow->ObjectId, -1);
    // The shadow holds 5 without taking it. The owner then takes 5 and the counter moves by one,
    // to 6, not two.
    EXPECT_EQ(shadow->OwnerId, 5);
    EXPECT_EQ(owner->ObjectId, 5);
    EXPECT_EQ(factory().NextObjectId, 6);
    EXPECT_EQ(manager().FindById(5), owner);
  }
}

TEST_F(TypeTableTest, TheFriendlyTruckCountsItselfAlive) {
  // Both trucks report type 10, so the count shows the difference: 34 is the friendly one and
  // raises 3 to 4, while 10 is an enemy and leaves it there.
  root().Director.FriendlyAliveCount = 3;
  Create(34);
  EXPECT_EQ(root().Director.FriendlyAliveCount, 4);
  Create(10);
  EXPECT_EQ(root().Director.FriendlyAliveCount, 4);
}

TEST_F(TypeTableTest, TheCcvDisplayModelIsLooseButItsShadowIsNot) {
  CubObjBase_CL* model = Create(50390);
  // In no list, so Create has put the model among the loose objects to delete, unless the factory
  // keeps it. The shadow is in the main list and goes with the manager.
  EXPECT_EQ(KindOf(manager(), model), kLoose);
  EXPECT_EQ(model->ObjectId, -1);
  ASSERT_NE(Made(30019), nullptr);
  CubObjBase_CL* shadow = Made(30019)->object;
  EXPECT_EQ(KindOf(manager(), shadow), CubRegisterKind::Append);
  // The shadow holds 1, the next free number, but the model never takes it, and the counter still
  // stands at 1.
  EXPECT_EQ(shadow->OwnerId, 1);
  EXPECT_EQ(factory().NextObjectId, 1);
}

TEST_F(TypeTableTest, ALandingLightPutsItsLampBelowIt) {
  // One call makes two objects in two different grids. The lamp stays at the y asked for, -50, and
  // the light itself is moved by 200, to -250.
  CubObjBase_CL* light = Create(33104, 0, At(1000, -50, 2000));
  EXPECT_EQ(CreatedTypes(), (std::vector<std::int32_t>{33102, 33104}));
  CubObjBase_CL* lamp = created[0].object;
  EXPECT_EQ(lamp->GetPose().y, -50);
  EXPECT_EQ(KindOf(manager(), lamp), CubRegisterKind::StaticVisible);
  EXPECT_EQ(light->GetPose().y, -250);
  EXPECT_EQ(KindOf(manager(), light), CubRegisterKind::StaticAlways);
}

TEST_F(TypeTableTest, ADetailMapBringsTheOverviewGridAfterIt) {
  CubObjBase_CL* map = Create(37111);
  EXPECT_EQ(CreatedTypes(), (std::vector<std::int32_t>{37100, 37111}));
  // A cast to a reference throws when the class is another, which fails the test without a null
  // check. The detail map is 200 * 3072 wide, the overview 300 * 3072.
  EXPECT_EQ(dynamic_cast<CubBriefingMap_CL&>(*map).Width, 200 * 3072);
  EXPECT_EQ(dynamic_cast<CubBriefingMap_CL&>(*created[0].object).Width, 300 * 3072);
  // The two must share their x, or the overview would not lie over the same part of the map.
  EXPECT_EQ(created[0].object->GetPose().x, map->GetPose().x);
}

TEST_F(TypeTableTest, BulletMarksAreCapped) {
  CubObjBase_CL* first = Create(31014);
  // The marks go into a ring of fixed size, the first into slot 0.
  EXPECT_EQ(manager().CappedRing[0], first);
  // Starts at 1 as the first mark is already in. The ring is then exactly full and nothing has
  // been pushed out; the next mark comes round to slot 0 and removes the one there.
  for (int i = 1; i < CubObjectManager_CL::kRingSize; ++i) Create(31014);
  EXPECT_FALSE(first->IsRemoved());
  Create(31014);
  EXPECT_TRUE(first->IsRemoved());
}

// ---- jointed machines: the root for now ----

TEST_F(TypeTableTest, AnAssemblyRegistersAndNumbersItsRoot) {
  // Traced from a counter at 5. For 3 one number is used up before the root is numbered, so the
  // root gets 6 and the next is 7. For 51 two are used, giving 7 and 8; for 25 none, giving 5 and
  // 6. A root with -1 leaves the counter at 5.
  struct Case {
    std::int32_t id;
    std::int32_t kind;
    double scale;
    std::int32_t rootId;  // with the next id at 5 before
    std::int32_t nextId;  // after
    double shadowScale;   // 0: no shadow
  } cases[] = {
      {3, CubRegisterKind::EnemyUnit, 4.8, 6, 7, 1.2},
      {24, CubRegisterKind::EnemyUnit, 2.7, 6, 7, 1.1},
      {51, CubRegisterKind::FriendlyUnit, 2.7, 7, 8, 1.1},
      {25, CubRegisterKind::FriendlyUnit, 1.5, 5, 6, 1.1},
      {48, CubRegisterKind::EnemyUnit, 2.7 * 3, 6, 7, 1.1},
      {9900, CubRegisterKind::EnemyUnit, 1.1, 6, 7, 0},
      {33, CubRegisterKind::FriendlyUnit, 1.5, 5, 6, 0},
      {8998, kLoose, 2, -1, 5, 1.1},
      {35000, CubRegisterKind::Append, 2, -1, 5, 1.1},
      {12045, CubRegisterKind::StaticAlways, 20, -1, 5, 0},
      {31017, CubRegisterKind::StaticAlways, 5, -1, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Clear();
    factory().NextObjectId = 5;
    CubObjBase_CL* machine = Create(c.id);
    EXPECT_EQ(KindOf(manager(), machine), c.kind);
    // Scales are compared exactly. The row for 48 is therefore written as the product 2.7 * 3, so
    // that it is rounded the way a product is.
    EXPECT_EQ(machine->Scale, c.scale);
    EXPECT_EQ(machine->ObjectId, c.rootId);
    EXPECT_EQ(factory().NextObjectId, c.nextId);
    const CubCreationRecord* shadow = Made(30019);
    // Works both ways: a shadow must exist where a scale is given, and none may exist where it is
    // 0.
    ASSERT_EQ(shadow != nullptr, c.shadowScale != 0);
    if (!shadow) continue;
    EXPECT_EQ(shadow->object->Scale, c.shadowScale);
    // A numbered root takes the id its shadow holds; a display model's
    // shadow holds the id of whatever is numbered next.
    EXPECT_EQ(shadow->object->OwnerId, c.rootId == -1 ? c.nextId : c.rootId);
  }
}

TEST_F(TypeTableTest, AssembliesMakeTheirFirstSettings) {
  // Pairs such as 21 and 45 build the same machine for opposite sides: name and hit points agree,
  // and only the counter that goes up differs. The partner, 9996 and 9997, is counted on neither
  // side.
  struct Case {
    std::int32_t id;
    std::int32_t enemies, friends;  // the counters after, from 0
    std::uint32_t hitPoints;
    const char* name;
  } cases[] = {
      {21, 1, 0, 150, "AH64D"},
      {45, 0, 1, 150, "AH64D"},
      {27, 1, 0, 675, "KERV"},
      {9998, 0, 1, 675, "TYPE-12"},
      {9999, 0, 1, 675, "TYPE-12"},
      {9996, 0, 0, 0, CubKervZuzi12Wingman_CL::kPartnerName},
      {9997, 0, 0, 120, CubKervZuzi12Wingman_CL::kPartnerName},
      {3, 1, 0, 150, "AFV"},  // the hull counts itself
      {14, 0, 1, 150, "TYPE-90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Clear();
    // The counters are set to zero for each case, as otherwise the machines made before would
    // still be in them.
    root().Director.EnemyAliveCount = 0;
    root().Director.FriendlyAliveCount = 0;
    CubObjBase_CL* machine = Create(c.id);
    EXPECT_EQ(root().Director.EnemyAliveCount, c.enemies);
    EXPECT_EQ(root().Director.FriendlyAliveCount, c.friends);
    EXPECT_EQ(machine->GetHitPoints(), c.hitPoints);
    // Compares the text of the names, not the pointers.
    EXPECT_STREQ(machine->Name, c.name);
  }
}

// ---- preloading ----

TEST_F(TypeTableTest, PreloadingMakesFortyTwoHiddenObjectsAndTenIds) {
  // The counter starts at 1 and ends at 11, so preloading uses up the numbers 1 to 10. The first
  // object numbered after it gets 11.
  factory().PreloadEffects();
  EXPECT_EQ(created.size(), 42u);
  for (const auto& r : created) EXPECT_FALSE(r.object->IsVisible()) << r.typeId;
  EXPECT_EQ(factory().NextObjectId, 11);
}

// ---- what is drawn ----

// A stage judge only watches the mission: it puts nothing on the screen.
TEST_F(TypeTableTest, AStageJudgeDrawsNothing) {
  CubObjBase_CL* o = Create(40200, 0, At(0, 0, 3000));
  // One update first, so that the judge is drawn as it would be in a running scene and not in its
  // bare first state.
  o->Update();
  kit::test::EnableCallLog(true);
  // Emptied right before the call, so that what is read afterwards comes from Draw alone.
  kit::test::ClearCallLog();
  o->Draw();
  std::vector<std::string> drawn;
  // Keeps the calls whose name begins with "Draw"; rfind with position 0 can match only at the
  // start. Other calls to the kit are allowed.
  for (const auto& call : kit::test::CallLog())
    if (call.name.rfind("Draw", 0) == 0) drawn.push_back(call.name);
  // The names have been copied out, so logging can be switched off before the check and does not
  // stay on for later tests.
  kit::test::EnableCallLog(false);
  EXPECT_TRUE(drawn.empty());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
