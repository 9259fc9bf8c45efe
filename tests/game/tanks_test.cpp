// The tanks: their model tables, gunnery, steering, dying, posture and the
// Type-90's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Object/Concreate/tanks/cub_leopard2a5_body.h"
#include "Object/Concreate/tanks/cub_m1a1_body.h"
#include "Object/Concreate/tanks/cub_pzh2000_body.h"
#include "Object/Concreate/tanks/cub_tank_models.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/tanks/cub_tank_type90_body.h"
#include "Object/Concreate/tanks/cub_tank_type98_body.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/weapons/cub_bullet04.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace TM = CubTankModels;
namespace R = CubTankRoutines;

// ---- model tables ----

struct Range {
  // Both ends belong to the range, so {31, 31} admits the single value 31.
  std::int32_t lo, hi;
};
// What one model table is expected to hold. The x, y and z ranges are exact: some point must reach
// each end. In rows, {0, {1, 0, 3, 2, 0x94, 1}} means that face 0 joins points 1, 0, 3 and 2 with
// palette index 0x94 and texture 1.
struct ModelCase {
  const char* className;
  const CubPartModel* model;
  std::size_t points, quads;
  Range x, y, z;
  std::vector<std::pair<std::int32_t, CubPartPoint>> named;
  std::vector<Range> textures;  // every face's texture lies in one of these
  std::vector<Range> palettes;  // and its palette index in one of these
  std::int32_t sheetRects;      // the group's rectangle count; 0: flat faces only
  std::int32_t farPoint;        // the point kept current at any distance, -1 none
  // Face number: four corners, palette, texture.
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> rows;
};

// Built once, on the first call, and then shared by reference. The order counts: the model test
// picks entries 1 and 13 by index and expects the M1A1 and Type-90 turrets there, so a new case
// belongs at the end.
const std::vector<ModelCase>& ModelCases() {
  static const std::vector<ModelCase> cases = {
      {"CubM1a1Body_CL", &TM::kM1a1Hull, 51, 30, {-74, 78}, {-33, 31}, {-152, 136},
       {{0, {-69, -33, -96}}, {1, {72, -33, -93}}, {2, {69, -33, 136}}, {3, {-72, -33, 133}},
        {50, {0, -33, 0}}},
       {{1, 4}, {14, 23}, {31, 31}, {60, 63}}, {{0x94, 0x9A}, {0xB6, 0xB6}}, 85, 50,
       {{0, {1, 0, 3, 2, 0x94, 1}}}},
      {"CubM1a1Head_CL", &TM::kM1a1Turret, 67, 54, {-64, 64}, {-56, 0}, {-88, 148},
       {{66, {0, -12, -84}}}, {{5, 74}}, {{0x90, 0x98}, {0x14, 0x14}}, 85, -1, {}},
      {"CubM1a1Gun_CL", &TM::kM1a1Gun, 25, 21, {-6, 6}, {-6, 6}, {-220, 0}, {{24, {0, 0, -220}}},
       {{47, 56}, {75, 76}, {78, 85}}, {{0x90, 0x98}}, 85, 24, {}},
      {"CubLeopard2a5Body_CL", &TM::kLeopardHull, 51, 30, {-74, 78}, {-33, 31}, {-152, 136},
       {{50, {0, -33, 0}}}, {{1, 5}, {15, 15}, {34, 38}, {49, 54}, {64, 64}},
       {{0x95, 0x9A}, {0x9F, 0xA1}}, 64, 50, {{0, {3, 2, 1, 0, 0x9A, 1}}}},
      {"CubLeopard2a5Head_CL", &TM::kLeopardTurret, 58, 39, {-248, 251}, {-184, 0}, {-256, 328},
       {{57, {0, -48, -256}}}, {{6, 14}, {16, 33}, {39, 48}, {64, 64}},
       {{0x90, 0x96}, {0x9B, 0x9C}}, 64, -1, {}},
      {"CubLeopard2a5Gun_CL", &TM::kLeopardGun, 16, 10, {-40, 39}, {-32, 32}, {-713, 7},
       {{0, {0, -8, -713}}, {1, {15, 8, -713}}, {2, {0, 24, -713}}, {3, {-16, 8, -713}},
        {4, {0, -32, 7}}, {5, {0, 32, 7}}, {6, {39, 0, -1}}, {7, {-40, 0, 0}}},
       {{55, 64}}, {{0x90, 0x90}}, 64, 4, {}},
      {"CubPzh2000Body_CL", &TM::kPzhHull, 51, 30, {-74, 78}, {-33, 31}, {-152, 136},
       {{50, {0, -33, 0}}}, {{1, 13}, {15, 23}, {45, 45}, {64, 64}}, {{0x66, 0x66}}, 65, 50,
       {{0, {1, 0, 3, 2, 0x66, 15}}}},
      {"CubPzh2000Head_CL", &TM::kPzhTurret, 29, 21, {-208, 208}, {-240, 0}, {-148, 332},
       {{28, {0, -148, -112}}}, {{14, 15}, {24, 35}, {37, 39}, {45, 47}}, {{0x54, 0x54}}, 65, -1,
       {}},
      {"CubPzh2000Gun_CL", &TM::kPzhGun, 24, 23, {-72, 72}, {-64, 64}, {-1032, 0},
       {{0, {0, -16, -1032}}, {1, {16, 0, -1032}}, {2, {0, 16, -1032}}, {3, {-16, 0, -1032}}},
       {{40, 44}, {48, 49}, {51, 63}}, {{0x4A, 0x4A}}, 65, 0, {}},
      {"CubTankType98Body_CL", &TM::kType98Hull, 24, 10, {-168, 168}, {-72, 80}, {-360, 360},
       {{22, {0, -72, 0}}, {23, {0, 0, 360}}}, {{0, 0}}, {{0, 0}, {0x5A, 0x5A}, {0x69, 0x6A}}, 0,
       -1, {{0, {10, 8, 6, 4, 0, 0}}, {9, {2, 0, 14, 10, 0x69, 0}}}},
      {"CubTankType98Head_CL", &TM::kType98Turret, 13, 8, {-104, 104}, {-74, 0}, {-152, 200},
       {{12, {0, -29, -136}}}, {{0, 0}}, {{0x74, 0x76}}, 0, -1, {}},
      {"CubTankType98Gun_CL", &TM::kType98Gun, 8, 5, {-8, 8}, {-8, 8}, {-360, 0},
       {{3, {6, 6, 0}}, {4, {-8, -8, -360}}}, {{0, 0}}, {{0x74, 0x76}, {0x0B, 0x0B}}, 0, -1, {}},
      {"CubTankType90Body_CL", &TM::kType90Hull, 67, 43, {-61, 61}, {-32, 24}, {-152, 120},
       {{0, {-56, -32, 120}}, {1, {56, -32, 120}}, {20, {-56, 0, -152}}, {21, {56, 0, -152}},
        {66, {0, -32, -1}}},
       {{1, 23}, {50, 53}, {77, 79}, {81, 82}, {84, 84}}, {{0x90, 0x98}}, 85, -1,
       {{0, {12, 14, 22, 20, 0x95, 9}}, {9, {0, 1, 3, 2, 0x96, 1}}}},
      {"CubTankType90Head_CL", &TM::kType90Turret, 43, 27, {-64, 64}, {-66, -1}, {-128, 144},
       {{42, {0, -12, -128}}}, {{24, 37}, {39, 49}, {83, 83}, {85, 85}}, {{0x90, 0x96}}, 85, -1,
       {}},
      {"CubTankType90Gun_CL", &TM::kType90Gun, 25, 21, {-24, 24}, {-24, 24}, {-616, 0},
       {{24, {0, 0, -616}}}, {{38, 38}, {57, 76}}, {{0x90, 0x90}, {0x92, 0x92}}, 85, 24, {}},
  };
  return cases;
}

// An empty list admits nothing, so a case must give at least one texture range and one palette
// range if its model has faces.
bool In(std::int32_t v, const std::vector<Range>& ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [v](const Range& r) { return v >= r.lo && v <= r.hi; });
}

// The first thing wrong with a model against its case, naming the class; empty when sound.
std::string Validate(const ModelCase& c) {
  const std::string who = std::string(c.className) + ": ";
  const CubPartModel& m = *c.model;
  // The counts are compared before anything is indexed. The named points are looked up without a
  // bounds check further down, which holds only because the table has the expected size by then:
  // index 50 needs the 51 points of the M1A1 hull.
  if (m.points.size() != c.points)
    return who + "points " + std::to_string(m.points.size()) + ", want " + std::to_string(c.points);
  if (m.faces.size() != c.quads)
    return who + "quads " + std::to_string(m.faces.size()) + ", want " + std::to_string(c.quads);
  const Range want[3] = {c.x, c.y, c.z};
  for (int a = 0; a < 3; ++a) {
    // Starting from the opposite extremes lets the first point set both ends. A model without
    // points would keep these values and fail the comparison.
    Range got{INT32_MAX, INT32_MIN};
    for (const CubPartPoint& p : m.points) {
      const std::int32_t v = a == 0 ? p.x : (a == 1 ? p.y : p.z);
      got.lo = std::min(got.lo, v);
      got.hi = std::max(got.hi, v);
    }
    if (got.lo != want[a].lo || got.hi != want[a].hi)
      return who + "extent on axis " + std::to_string(a);
  }
  for (const auto& [index, p] : c.named) {
    const CubPartPoint& q = m.points[static_cast<std::size_t>(index)];
    if (q.x != p.x || q.y != p.y || q.z != p.z) return who + "point " + std::to_string(index);
  }
  // Collects each point that a face uses, so that the points left over can be checked against the
  // named ones afterwards.
  std::set<std::int32_t> on_faces;
  for (std::size_t f = 0; f < m.faces.size(); ++f) {
    const CubPartFace& face = m.faces[f];
    for (std::int32_t k : face.corners) {
      if (k < 0 || static_cast<std::size_t>(k) >= m.points.size())
        return who + "corner out of range";
      on_faces.insert(k);
    }
    // Only the first three corners have to differ. The fourth may repeat one of them, which leaves
    // a triangle stored as a quad.
    if (face.corners[0] == face.corners[1] || face.corners[1] == face.corners[2] ||
        face.corners[0] == face.corners[2])
      return who + "degenerate face " + std::to_string(f);
    if (!In(face.texture, c.textures)) return who + "texture of face " + std::to_string(f);
    // Applies on top of the case's own texture ranges: on a sheet, numbers run from 1 to the
    // rectangle count, so 85 is the last valid one for the M1A1. A count of 0 skips the check,
    // which lets the Type-98's faces use texture 0.
    if (c.sheetRects != 0 && (face.texture < 1 || face.texture > c.sheetRects))
      return who + "texture past the sheet, face " + std::to_string(f);
    if (!In(face.palette, c.palettes)) return who + "palette of face " + std::to_string(f);
  }
  // Only named points may stand off the faces (pivots, muzzles).
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(m.points.size()); ++k) {
    if (on_faces.count(k)) continue;
    const bool named = std::any_of(c.named.begin(), c.named.end(),
                                   [k](const auto& n) { return n.first == k; });
    if (!named) return who + "loose point " + std::to_string(k);
  }
  // Spot checks of whole faces, which catch a changed corner order that the counts and extents
  // would let through. The face number is not checked here, so a row must name a face below the
  // expected quad count.
  for (const auto& [f, row] : c.rows) {
    const CubPartFace& face = m.faces[static_cast<std::size_t>(f)];
    for (int k = 0; k < 4; ++k)
      if (face.corners[k] != row[static_cast<std::size_t>(k)])
        return who + "row " + std::to_string(f);
    if (face.palette != row[4] || face.texture != row[5]) return who + "row " + std::to_string(f);
  }
  return "";
}

TEST(TankModelTest, EveryTableMatchesItsCountsExtentsRowsAndSheets) {
  // Comparing with an empty string makes a failure print the report itself, and the loop goes on
  // to the remaining models.
  for (const ModelCase& c : ModelCases()) EXPECT_EQ(Validate(c), "");
  // One count off, and the report names the class.
  ModelCase off = ModelCases()[1];
  off.points += 1;
  // Finding the text at position 0 makes this a prefix test: the report has to begin with the
  // class name and give the actual count before the wanted one.
  EXPECT_EQ(Validate(off).rfind("CubM1a1Head_CL: points 67, want 68", 0), 0u) << Validate(off);
  off = ModelCases()[13];
  off.quads -= 1;
  EXPECT_NE(Validate(off).find("CubTankType90Head_CL"), std::string::npos);
}

// ---- the running classes ----

// Scenery of a fixed type and box, for lines of sight.
class Block : public CubObjBase_CL {
 public:
  explicit Block(std::int32_t type) : type_(type) {}
  std::uint8_t GetCollisionClass() override { return kCollisionStructure; }
  std::int32_t GetTypeId() override { return type_; }
  CubBoundingBox GetBoundingBox() override {
    return CubBoundingBox::Upright(-1000, -1000, 2000, 2000, 0, 10000);
  }
  // Scenery stays where it was put, so a sight line through it gives the same answer at each call.
  void Update() override {}

 private:
  std::int32_t type_;
};

// Builds whole tanks through the factory and records what the factory makes. A test usually
// creates its tanks first, calls Watch, acts, and then asks Count or First about the creations
// since that call.
class TankTest : public FactoryFixture {
 protected:
  // Creates a complete machine and returns its hull; turret and gun hang on the hull's joints. By
  // default it stands 1000 above the origin, as y grows downwards. If the machine isn't a tank
  // hull, a failure is recorded and null comes back, and the test still runs on.
  CubTankHull_CL* Make(std::int32_t machine, CubPose at = At(0, -1000, 0), CubAngles angles = {}) {
    auto* hull = dynamic_cast<CubTankHull_CL*>(factory().CreateObject(machine, at, angles, 0));
    EXPECT_NE(hull, nullptr) << machine;
    return hull;
  }
  // Empties the record and starts it afresh. Calling it after the tanks exist keeps their own
  // hulls, turrets and guns out of the counts.
  void Watch() {
    made_.clear();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count_if(made_.begin(), made_.end(), [type](const auto& r) {
      return r.typeId == type;
    }));
  }
  // The first creation of a type, or null if there was none. The pointer leads into made_, so it
  // holds only until the next recorded creation or the next Watch.
  const CubCreationRecord* First(std::int32_t type) const {
    for (const CubCreationRecord& r : made_)
      if (r.typeId == type) return &r;
    return nullptr;
  }
  // Puts a block on the line x = 0 at the given z. It is initialised with the root before the
  // object manager gets it, and it isn't deleted here.
  void AddBlock(std::int32_t type, std::int32_t z) {
    auto* b = new Block(type);
    b->Init(&root(), At(0, 0, z), CubAngles{});
    root().ObjectManager.Register(b, CubRegisterKind::StaticAlways);
  }

  std::vector<CubCreationRecord> made_;
};

TEST_F(TankTest, MachinesAssembleOnTheirPivotsAndKeepTheirMuzzlesCurrent) {
  // The pivot and muzzle numbers are point indices of the model tables. For the M1A1, hull point
  // 50 carries the turret, turret point 66 carries the gun and gun point 24 is the muzzle. If a
  // table's points are renumbered, these must follow.
  struct Case {
    std::int32_t machine, hullType, turretType, gunType;
    std::int32_t hullPivot, turretPivot, muzzle;  // muzzle -1: none kept
    std::int32_t enemies, friends;
  } const cases[] = {
      {20, 50230, 50231, 50232, 50, 66, 24, 1, 0},
      {3, 50170, 50171, 50172, 50, 57, 4, 1, 0},
      {17, 50200, 50201, 50202, 50, 28, 0, 1, 0},
      {9900, 50020, 50021, 50022, 22, 12, -1, 1, 0},
      {14, 50180, 50181, 50182, 66, 42, 24, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    // Cleared for each case, since the machines of the earlier ones are still there and were
    // counted too.
    root().Director.EnemyAliveCount = root().Director.FriendlyAliveCount = 0;
    CubTankHull_CL* hull = Make(c.machine);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(root().Director.EnemyAliveCount, c.enemies);
    EXPECT_EQ(root().Director.FriendlyAliveCount, c.friends);
    EXPECT_EQ(hull->GetTypeId(), c.hullType);
    EXPECT_EQ(hull->GetCollisionClass(), kCollisionUnit);
    EXPECT_EQ(hull->GetHitPoints(), 150u);
    // Part 1 is the turret and part 11 the gun. The same numbers name the joints, and the other
    // tests rely on them to turn the turret and to find the muzzle.
    CubObjBase_CL* turret = hull->PartAt(1);
    CubObjBase_CL* gun = hull->PartAt(11);
    ASSERT_TRUE(turret && gun);
    EXPECT_EQ(turret->GetTypeId(), c.turretType);
    EXPECT_EQ(gun->GetTypeId(), c.gunType);
    EXPECT_EQ(turret->GetCollisionClass(), kCollisionNone);
    EXPECT_EQ(gun->GetHitPoints(), 0u);
    // A joint's attach point belongs to the parent: joint 1 sits on a point of the hull, joint 11
    // on a point of the turret.
    EXPECT_EQ(hull->GetJointManager()->FindJoint(1)->attachPoint, c.hullPivot);
    EXPECT_EQ(hull->GetJointManager()->FindJoint(11)->attachPoint, c.turretPivot);
    EXPECT_EQ(hull->LodPoints[0], c.hullPivot);
    EXPECT_EQ(gun->LodPoints[0], c.muzzle);
  }
}

TEST_F(TankTest, ReloadAfterAShotFollowsTheSkill) {
  struct Case {
    // Each row falls evenly with skill and drops the fraction. The first three fit 292.5 - 22.5 *
    // skill, so skill 2 gives 247.5, stored as 247. The howitzer's fits 375 - 30 * skill, and the
    // Type-90's 193.5 - 13.5 * skill, which ends at 58.5, stored as 58.
    std::int32_t machine;
    std::int32_t delay[11];  // skill 0..10
  } const cases[] = {
      {20, {292, 270, 247, 225, 202, 180, 157, 135, 112, 90, 67}},
      {3, {292, 270, 247, 225, 202, 180, 157, 135, 112, 90, 67}},
      {9900, {292, 270, 247, 225, 202, 180, 157, 135, 112, 90, 67}},
      {17, {375, 345, 315, 285, 255, 225, 195, 165, 135, 105, 75}},
      {14, {193, 180, 166, 153, 139, 126, 112, 99, 85, 72, 58}},
  };
  for (const Case& c : cases) {
    CubTankHull_CL* hull = Make(c.machine);
    for (std::uint8_t skill = 0; skill <= 10; ++skill) {
      hull->SkillLevel = skill;
      CubAiSituation sit;
      // Lies inside the range of all five guns, including the howitzer's, which starts at 10000.
      sit.targetDistance = 20000;
      std::int32_t delay = 0;
      // The same hull fires eleven times in a row without any pause. Fire only reports the reload
      // through delay; keeping to it is left to the caller.
      ASSERT_TRUE(hull->Fire(&sit, &delay)) << c.machine;
      EXPECT_EQ(delay, c.delay[skill]) << c.machine << " skill " << int{skill};
    }
  }
}

TEST_F(TankTest, RangeSkillAndSightDecideWhetherTheGunFires) {
  enum Cover { kOpen, kSmoke, kWall };
  // The distances come in pairs around each limit. The M1A1 refuses 45001 at skill 4 but takes it
  // at skill 5, and at skill 10 it reaches 65000 and not 65001. The howitzer also has a near
  // limit, 10000. It and the Type-98 fire in spite of a wall, while the M1A1 and the Type-90 hold
  // their fire when the view is blocked.
  struct Case {
    std::int32_t machine;
    std::uint8_t skill;
    std::uint32_t distance;
    Cover cover;
    bool fires;
  } const cases[] = {
      {20, 4, 45001, kOpen, false}, {20, 5, 45001, kOpen, true},  {20, 10, 65000, kOpen, true},
      {20, 10, 65001, kOpen, false}, {20, 10, 30000, kSmoke, false}, {20, 10, 30000, kWall, false},
      {3, 4, 45001, kOpen, false},  {3, 10, 60000, kOpen, true},   {3, 10, 60001, kOpen, false},
      {17, 10, 9999, kOpen, false}, {17, 0, 10000, kOpen, true},   {17, 0, 200000, kOpen, true},
      {17, 10, 200001, kOpen, false}, {17, 10, 30000, kWall, true},
      {9900, 0, 45000, kOpen, true}, {9900, 10, 45000, kWall, true},
      {9900, 10, 45001, kOpen, false},
      {14, 10, 75000, kOpen, true}, {14, 10, 75001, kOpen, false}, {14, 10, 30000, kSmoke, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.machine << " skill " << int{c.skill} << " at "
                                    << c.distance << " cover " << c.cover);
    // Clears the blocks and tanks of the previous case, which could otherwise stand in this one's
    // line of sight.
    root().ObjectManager.Reset(&root());
    // Halfway to the target, which stands at 30000.
    if (c.cover == kSmoke) AddBlock(CubObjectManager_CL::kSmokeScreenType, 15000);
    if (c.cover == kWall) AddBlock(1, 15000);
    CubTankHull_CL* hull = Make(c.machine);
    hull->SkillLevel = c.skill;
    CubTankHull_CL* target = Make(14, At(0, -1000, 30000));
    CubAiSituation sit;
    sit.target = target;
    // Given apart from the target's real place, which is 30000 in each case. That way the range
    // limit and the line of sight can be tested independently of each other.
    sit.targetDistance = c.distance;
    std::int32_t delay = 0;
    // Starts the record after both tanks are built, so that it holds only what the shot makes.
    Watch();
    EXPECT_EQ(hull->Fire(&sit, &delay), c.fires);
    const std::int32_t round = c.machine == 17 ? R::kHowitzerShell : R::kGunRound;
    // A refusal must not leave a round behind, so the count is checked in both directions.
    EXPECT_EQ(Count(round), c.fires ? 1 : 0);
  }
}

TEST_F(TankTest, RoundsStartSixHundredAheadOfTheMuzzleAndOnlyTheType90SignsThem) {
  struct Case {
    std::int32_t machine;
    // For the Type-98 this is corner 4 of its gun, (-8, -8, -360): its shot starts there although
    // the gun keeps no muzzle point current.
    std::int32_t gunPoint;
    std::int32_t ownerType;  // the bullet's own default when unsigned
    int blastSpeed;          // -1: no blast; -2: the preset's own speed
  } const cases[] = {{20, 24, 0, 77}, {3, 4, 0, -2}, {9900, 4, 0, -1}, {14, 24, 50180, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    CubTankHull_CL* hull = Make(c.machine);
    hull->SkillLevel = 0;  // no sway
    // An unusual speed, so that a blast that takes over the hull's speed can be told from one that
    // keeps its preset.
    hull->ForwardSpeed = 77;
    CubAiSituation sit;
    sit.targetDistance = 1000;
    std::int32_t delay = 0;
    Watch();
    ASSERT_TRUE(hull->Fire(&sit, &delay));
    const CubCreationRecord* round = First(R::kGunRound);
    const CubCreationRecord* flash = First(R::kMuzzleFlash);
    ASSERT_TRUE(round && flash);
    const CubPose muzzle = hull->PartAt(11)->GetPointWorld(c.gunPoint);
    EXPECT_EQ(flash->pose.x, muzzle.x);
    EXPECT_EQ(flash->pose.z, muzzle.z);
    // The full distance in space is measured because the offset is split over the axes by the
    // firing angles. The tolerance of 2 leaves room for whole-number coordinates.
    const double dx = round->pose.x - muzzle.x, dy = round->pose.y - muzzle.y,
                 dz = round->pose.z - muzzle.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 600.0, 2.0);
    const CubCreationRecord* blast = First(R::kMuzzleBlast);
    // A blast is expected from each of these tanks except the Type-98, and its absence is checked
    // as well.
    EXPECT_EQ(blast != nullptr, c.blastSpeed != -1);
    if (blast && c.blastSpeed >= 0) {
      EXPECT_EQ(dynamic_cast<CubCommonEffect_CL*>(blast->object)->Speed, c.blastSpeed);
    } else if (blast) {
      EXPECT_NE(dynamic_cast<CubCommonEffect_CL*>(blast->object)->Speed, 77);
    }
    if (c.ownerType != 0) {
      EXPECT_EQ(round->object->OwnerType, c.ownerType);
      EXPECT_EQ(round->object->OwnerId, hull->ObjectId);
    } else {
      // An unsigned round is only required not to point to this tank or to the Type-90. The exact
      // default is left to the bullet.
      EXPECT_NE(round->object->OwnerType, 50180);
      EXPECT_NE(round->object->OwnerId, hull->ObjectId);
    }
  }
}

TEST_F(TankTest, RoundsLeaveAlongTheTurretTurnedByTheHullNotAlongTheGunsElevation) {
  // Firing heading = turret yaw + hull heading; pitch = -100 (one degree up; the
  // gun's elevation does not enter; no ballistic lift at 1000). The round starts
  // (0, 0, -600) turned by those angles from the muzzle: at pitch 35900 that is
  // y -600 sin 1 = -10 and 599.9 along the level forward (-sin h, 0, -cos h).
  //
  // Where the M1A1's muzzle is, with the hull at (0, -1000, 0): turret pivot at
  // hull point 50 (0, -33, 0) x 4.8 -> y -158; gun pivot at turret point 66
  // (0, -12, -84) x 4.08 -> (0, -48, -342), turned by the turret yaw and then by
  // the hull heading; muzzle at gun point 24 (0, 0, -220) x 3.84 -> -844, turned
  // by the gun's pitch and the turret yaw, then by the hull heading.
  struct Case {
    const char* what;
    std::int32_t machine, hullHeading, turretYaw, gunPitch;
    CubPose ahead;  // start minus muzzle
    CubAngles round;
    bool placed;    // the muzzle is checked too
    CubPose muzzle;
  } const cases[] = {
      // 13500 faces (-0.707, 0, 0.707): 599.9 * 0.707 = 424.2 ahead; 342 and 844
      // along it are 241 and 596, each truncated.
      {"M1A1 hull 90, turret 45", 20, 9000, 4500, 0, At(-424, -10, 424), {35900, 13500, 0},
       true, At(-241 - 596, -1158 - 48, 241 + 596)},
      // 27000 + 31500 = 58500, i.e. 22500, facing (0.707, 0, 0.707). The gun up 10
      // degrees puts the muzzle 844 sin 10 = 146 higher and 831 level, 587 on each
      // axis, and leaves the line of fire where it was.
      {"M1A1 hull 270, turret 315, gun up", 20, 27000, 31500, 35000, At(424, -10, 424),
       {35900, 22500, 0}, true, At(241 + 587, -1206 - 146, 241 + 587)},
      // 18000 + 27000 = 45000, i.e. 9000, facing -x.
      {"Type-90 hull 180, turret 270", 14, 18000, 27000, 0, At(-599, -10, 0), {35900, 9000, 0},
       false, {}},
      // The Type-98 lifts 1.4 degrees: y -600 sin 1.4 = -14.7; 599.8 along +z at 18000.
      {"Type-98 hull 90, turret 90", 9900, 9000, 9000, 0, At(0, -14, 599), {35860, 18000, 0},
       false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CubTankHull_CL* hull = Make(c.machine, At(0, -1000, 0), CubAngles{0, c.hullHeading, 0});
    hull->SkillLevel = 0;
    // The turret takes only a yaw and the gun only a pitch, so an error in combining the angles
    // can be traced to one joint.
    hull->GetJointManager()->SetJointAngles(1, CubAngles{0, c.turretYaw, 0});
    hull->GetJointManager()->SetJointAngles(11, CubAngles{c.gunPitch, 0, 0});
    // The qualified name bypasses virtual dispatch: only the base class's step runs, and the
    // tank's own Update has no chance to change the posture before the shot.
    hull->CubObjBase_CL::Update();  // place the parts on the new joint angles
    CubAiSituation sit;
    sit.targetDistance = 1000;
    std::int32_t delay = 0;
    Watch();
    ASSERT_TRUE(hull->Fire(&sit, &delay));
    const CubCreationRecord* round = First(R::kGunRound);
    const CubCreationRecord* flash = First(R::kMuzzleFlash);
    ASSERT_TRUE(round && flash);
    // The flash is made at the muzzle, so subtracting its position leaves just the 600 offset,
    // wherever the gun happens to be. A wrong muzzle would not show here; the placed cases test
    // that separately.
    EXPECT_NEAR(round->pose.x - flash->pose.x, c.ahead.x, 1);
    EXPECT_NEAR(round->pose.y - flash->pose.y, c.ahead.y, 1);
    EXPECT_NEAR(round->pose.z - flash->pose.z, c.ahead.z, 1);
    EXPECT_EQ(round->object->Angles.pitch, c.round.pitch);
    EXPECT_EQ(round->object->Angles.heading, c.round.heading);
    EXPECT_EQ(round->object->Angles.roll, c.round.roll);
    if (c.placed) {
      // The tolerance is wider than above because three offsets, from hull to turret to gun to
      // muzzle, are added up and each may lose a fraction.
      EXPECT_NEAR(flash->pose.x, c.muzzle.x, 2);
      EXPECT_NEAR(flash->pose.y, c.muzzle.y, 2);
      EXPECT_NEAR(flash->pose.z, c.muzzle.z, 2);
    }
  }
}

TEST_F(TankTest, HowitzerLobsFromItsMuzzleAtALobAngleWithAScatteredPitch) {
  // Angles are hundredths of a degree and upward pitch counts back from 36000, so 31500 is 45
  // degrees up and 27000 is straight up. A shorter distance gives a steeper lob.
  EXPECT_EQ(CubPzh2000Body_CL::LobAngle(100000), 31500);
  EXPECT_EQ(CubPzh2000Body_CL::LobAngle(0), 27000);
  const std::int32_t near = CubPzh2000Body_CL::LobAngle(10000);
  EXPECT_GT(near, 36000 - 8500);  // within the 85-degree limit
  EXPECT_LT(near, 36000 - 8400);

  CubTankHull_CL* hull = Make(17);
  EXPECT_EQ(hull->AbilityBits, 0x30u);  // aims and fires, never steers
  CubAiSituation sit;
  sit.tactic = CubGameObject_CL::kTacticEngage;
  // The hull serves as its own target here, since the distance is handed over separately.
  sit.target = hull;
  sit.targetDistance = 100000;
  sit.aimPitch = 0;
  hull->ReviewTactic(&sit);
  // The wanted pitch at 100000 is 31500 and the gun aims at 0. The difference is wrapped to the
  // short way round, 31500 - 36000 = -4500, and not reported as 31500.
  EXPECT_EQ(sit.pitchError, -4500);
  sit.tactic = CubGameObject_CL::kTacticRoute;
  // A marker value: on a route the howitzer must leave the error alone, so the 7 has to survive
  // the call.
  sit.pitchError = 7;
  hull->ReviewTactic(&sit);
  EXPECT_EQ(sit.pitchError, 7);

  std::set<std::int32_t> pitches;
  for (int shot = 0; shot < 12; ++shot) {
    sit.targetDistance = 50000;
    std::int32_t delay = 0;
    Watch();
    ASSERT_TRUE(hull->Fire(&sit, &delay));
    const CubCreationRecord* shell = First(R::kHowitzerShell);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(dynamic_cast<CubBullet04_CL*>(shell->object)->FallSpeed, -2000);
    // Folds the pitch into a signed value around 0, so that 35970 counts as -30. Without this, a
    // shell scattered slightly upwards would fail the limit of 50.
    const std::int32_t p =
        shell->angles.pitch > 18000 ? shell->angles.pitch - 36000 : shell->angles.pitch;
    EXPECT_GE(p, -50);
    EXPECT_LE(p, 50);
    pitches.insert(p);
  }
  // Twelve shots must give at least four different pitches. This shows that the scatter is really
  // drawn for each shot without demanding particular values.
  EXPECT_GT(pitches.size(), 3u);
}

TEST_F(TankTest, RangeSteeringKeepsTheTargetOffTheBowAndTurnsAwayFromFriends) {
  CubTankHull_CL* hull = Make(20);
  // While engaging, the mode changes just past 20000 and just past 10000: 20001 gives 2, 20000 and
  // 10001 give 5, and 10000 gives 6. With tactic 2 the distance doesn't matter in this way, and
  // even 5000 gives 2.
  struct Case {
    std::uint8_t tactic;
    std::uint32_t distance;
    std::uint8_t mode;
  } const cases[] = {{1, 20001, 2}, {1, 20000, 5}, {1, 10001, 5}, {1, 10000, 6}, {2, 5000, 2}};
  for (const Case& c : cases) {
    CubAiSituation sit;
    sit.tactic = c.tactic;
    sit.targetDistance = c.distance;
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    R::ChooseTacticByRange(hull, &sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode) << c.distance;
    EXPECT_EQ(limit, 200);
  }
  // A friend in the line of fire: engaging draws one chance in 21; on a route nothing is drawn.
  CubTankHull_CL* other = Make(20, At(0, -1000, -2000));
  // The slot is filled by hand, as no update runs here that would find the friend 2000 ahead.
  hull->FriendSlots[0] = CubFriendSlot{other, 0, 0, 2000};
  // Detects whether the steering draws a random number. It seeds the generator, steers once and
  // returns the next draw. If that equals the first draw after the same seed, nothing was consumed
  // in between.
  auto next_after = [&](std::uint8_t tactic) {
    SRand(7);
    CubAiSituation sit;
    sit.tactic = tactic;
    sit.targetDistance = 30000;
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    R::ChooseTacticByRange(hull, &sit, &mode, &limit);
    return GetRand(1000000);
  };
  SRand(7);
  const int fresh = GetRand(1000000);
  EXPECT_EQ(next_after(2), fresh);
  EXPECT_NE(next_after(1), fresh);
  // Sooner or later the tank holds off and turns at its limit.
  bool held = false;
  // At one chance in 21 a call, 400 tries miss altogether with a probability of about (20/21)^400,
  // some 3 in a billion. The loop ends at the first hold, so the countdown checked below is the
  // one that call set.
  for (int i = 0; i < 400 && !held; ++i) {
    CubAiSituation sit;
    sit.tactic = 1;
    sit.targetDistance = 30000;
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    R::ChooseTacticByRange(hull, &sit, &mode, &limit);
    held = mode == 1;
  }
  EXPECT_TRUE(held);
  EXPECT_EQ(hull->TacticHoldCountdown, 15);
}

// ---- drawing ----

std::vector<std::string> DrawCalls() {
  // Only these four calls are kept, in the order they were made. Others in the log are ignored, so
  // a case describes just the drawing steps that matter.
  static const std::string kNames[] = {"DrawModiGraph", "DrawTriangle", "SetDrawBlendMode",
                                       "SetDrawBright"};
  std::vector<std::string> out;
  for (const auto& e : kit::test::CallLog())
    for (const std::string& n : kNames)
      if (e.name == n) out.push_back(e.name);
  return out;
}

TEST_F(TankTest, Type98DrawsColourWordsFlatAndItsSidesInOneGreenPass) {
  root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  CubTankHull_CL* hull = Make(9900, At(0, 0, 1000));
  CubObj3d_CL* turret = dynamic_cast<CubObj3d_CL*>(hull->PartAt(1));
  ASSERT_NE(turret, nullptr);
  root().ColorTable[0x69][0] = 10;
  // Four corners of a square 10 pixels wide, going round from the top left: (300, 200), (310,
  // 200), (310, 210), (300, 210). They carry finished screen positions, so no projection is needed
  // first.
  CubModelPoint corners[4];
  for (int k = 0; k < 4; ++k) {
    corners[k].screenX = 300 + (k == 1 || k == 2 ? 10 : 0);
    corners[k].screenY = 200 + (k >= 2 ? 10 : 0);
    corners[k].depth = 1000;
    corners[k].distance = 1000;
  }
  // The quad keeps pointers to the shared corners, so it may be used only while that array exists.
  auto quad = [&](std::uint32_t colour, std::int32_t texture) {
    CubModelQuad q;
    for (int k = 0; k < 4; ++k) q.corners[k] = &corners[k];
    q.colorWord = colour;
    q.textureIndex = texture;
    q.depth = 1000;
    return q;
  };
  using V = std::vector<std::string>;
  // A flat face comes out as two triangles, and the low part of its colour word is a palette
  // index. Index 300 is beyond the palette and draws nothing. A hull face with colour word 0 is a
  // textured side: it's drawn as an image, after which the blend mode is set, and at night the
  // brightness is set before it.
  struct Case {
    const char* what;
    CubObj3d_CL* object;
    std::uint32_t colour;
    std::int32_t texture;
    bool flir;
    V calls;
  } const cases[] = {
      {"hull, colour word", hull, 0x10000069, 0, true, V{"DrawTriangle", "DrawTriangle"}},
      {"hull, textured side", hull, 0, 0, false, V{"DrawModiGraph", "SetDrawBlendMode"}},
      {"hull, side by night", hull, 0, 0, true,
       V{"SetDrawBright", "DrawModiGraph", "SetDrawBlendMode"}},
      {"turret, textured face drawn flat", turret, 0x10000075, 5, true,
       V{"DrawTriangle", "DrawTriangle"}},
      {"turret, past the palette", turret, 0x10000000 + 300, 0, false, V{}},
  };
  for (const Case& c : cases) {
    root().ObjectManager.SetFlir(c.flir ? 1 : 0);
    CubModelQuad q = quad(c.colour, c.texture);
    // Cleared just before the draw, so that calls made while the scene was set up don't count.
    kit::test::ClearCallLog();
    c.object->DrawQuad(&q);
    EXPECT_EQ(DrawCalls(), c.calls) << c.what;
  }
}

// ---- dying ----

class SlopedGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  // The slope falls along z and rises along x, so a hull on it gets both a pitch and a roll. At x
  // 800 and z 1000 the result is -200 + 100 = -100. Each division drops its own fraction.
  std::int32_t HeightAt(std::int32_t x, std::int32_t /*y*/, std::int32_t z) const override {
    return slope ? -z / 5 + x / 8 : 0;
  }
  bool slope = false;
};

// Adds a ground that is either level or sloped. The dying tests use it for the height above
// ground, the posture tests for its tilt.
class TankLifeTest : public TankTest {
 protected:
  // The slope is chosen before the ground is registered, so nothing can read a height from the
  // wrong surface.
  SlopedGround* AddGround(bool slope) {
    auto* g = new SlopedGround;
    g->slope = slope;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
};

TEST_F(TankLifeTest, SevenDyingPassesThenTheFinalBlastLowersTheCounterOfItsSide) {
  // Height decides the opening shock wave: the M1A1 makes one at 1000 and none at 5000, yet both
  // end with one. The Type-98 makes none at the start even when low.
  struct Case {
    std::int32_t machine;
    std::int32_t height;  // above the ground
    bool enemy;
    int startWaves, finalWaves;  // shock waves at the start and at the end
    int debrisMin, debrisMax;    // of the final blast
    int kills;                   // armoured kills the player is credited with
  } const cases[] = {
      {20, 1000, true, 1, 1, 20, 40, 1},  {20, 5000, true, 0, 1, 20, 40, 1},
      {3, 1000, true, 1, 1, 10, 20, 1},   {17, 1000, true, 1, 1, 10, 20, 1},
      {14, 1000, false, 1, 1, 10, 20, 0}, {9900, 1000, true, 0, 1, 1, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.machine << " at " << c.height);
    // Removes the previous case's ground, fires and debris, so that each machine dies in an empty
    // world.
    root().ObjectManager.Reset(&root());
    root().Director.EnemyAliveCount = root().Director.FriendlyAliveCount = 0;
    root().Director.OtherKills = 0;
    AddGround(false);
    CubTankHull_CL* hull = Make(c.machine, At(0, -c.height, 0));
    // A reference, so that the checks below read the live counter of the machine's own side on
    // each pass.
    std::int32_t& counter =
        c.enemy ? root().Director.EnemyAliveCount : root().Director.FriendlyAliveCount;
    ASSERT_EQ(counter, 1);
    const std::int32_t id = hull->ObjectId;
    std::vector<std::pair<std::uint32_t, CubPose>> blasts;  // hull age, place
    made_.clear();
    // Replaces Watch here because the hull's age has to be noted at the moment a blast is made. By
    // the end of the test the hull is gone and can't be asked.
    factory().SetCreationObserver([&](const CubCreationRecord& r) {
      made_.push_back(r);
      // What is made after the hull has gone must not read it.
      if (r.typeId == R::kBlast && root().ObjectManager.FindById(id) == hull)
        blasts.emplace_back(hull->Age, r.pose);
    });
    hull->SetHitPoints(0);
    // The hit points are already 0 at this point, so the hull is in the state a fatal hit leaves,
    // and the countdown starts at the 7 passed in.
    hull->StartDying(&hull->DyingCountdown, 7, 0);  // a round of the player's (owner type 0)
    EXPECT_EQ(hull->DyingCountdown, 7);
    EXPECT_EQ(Count(R::kShockWave), c.startWaves);
    // The kill is reported, but not the Type-98's; a friend's loss is no kill.
    EXPECT_EQ(root().Director.OtherKills, c.kills);
    for (int pass = 1; pass <= 7; ++pass) {
      // Checked before each update: the hull must still be there at the start of the seventh pass,
      // and that pass's update removes it. Its side's counter stays at 1 until then and drops
      // together with the hull.
      ASSERT_EQ(root().ObjectManager.FindById(id), hull) << pass;
      EXPECT_EQ(counter, 1) << pass;
      EXPECT_EQ(hull->GetHitPoints(), 0u);
      root().ObjectManager.Update();
    }
    EXPECT_EQ(root().ObjectManager.FindById(id), nullptr);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(Count(R::kShockWave), c.startWaves + c.finalWaves);
    EXPECT_EQ(Count(R::kLastingFire), 1);
    EXPECT_FALSE(blasts.empty());
    // Blasts come only at ages divisible by 4, so the seven passes hold one or two of them.
    for (const auto& [age, at] : blasts) EXPECT_EQ(age % 4, 0u);
    // Debris of the final blast: those made after the lasting fire.
    int debris = 0;
    bool after_fire = false;
    // Relies on made_ keeping the order of creation. Debris thrown during the dying passes comes
    // before the fire and is left out.
    for (const CubCreationRecord& r : made_) {
      after_fire |= r.typeId == R::kLastingFire;
      debris += after_fire && r.typeId == R::kDebris;
    }
    EXPECT_GE(debris, c.debrisMin);
    EXPECT_LE(debris, c.debrisMax);
    // The observer refers to variables of this loop body, so it must go before they do.
    factory().SetCreationObserver(nullptr);
  }
}

TEST_F(TankLifeTest, DyingBlastsLandWithin600OfTheHull) {
  CubTankHull_CL* hull = Make(20, At(1000, -1000, 2000));
  hull->SetHitPoints(0);
  hull->OnDestroyed(nullptr);
  for (int i = 0; i < 40; ++i) {
    // Each age is a multiple of 4, so each step has to produce a blast. Forty steps sample the
    // random offset, which is limited on each axis separately.
    hull->Age = 4u * static_cast<std::uint32_t>(i);
    Watch();
    R::TankDyingStep(hull);
    const CubCreationRecord* blast = First(R::kBlast);
    ASSERT_NE(blast, nullptr);
    EXPECT_LE(std::abs(blast->pose.x - hull->Pose.x), 600);
    EXPECT_LE(std::abs(blast->pose.y - hull->Pose.y), 600);
    EXPECT_LE(std::abs(blast->pose.z - hull->Pose.z), 600);
  }
  // Not divisible by 4, so this step must pass without a blast.
  hull->Age = 5;
  Watch();
  R::VehicleDyingStep(hull);
  EXPECT_EQ(Count(R::kBlast), 0);
}

// ---- posture ----

TEST_F(TankLifeTest, StandingHullsTakeTheTiltDrivingOnesRockWithinADegree) {
  AddGround(true);
  for (std::int32_t machine : {20, 3, 14}) {
    SCOPED_TRACE(machine);
    CubTankHull_CL* hull = Make(machine, At(0, 2000, 0), CubAngles{0, 3000, 0});
    hull->SetStateFlags(0);  // stands still
    for (int frame = 0; frame < 3; ++frame) {
      CubAngles tilt;
      // Read before the update, from the same pose and angles the hull starts from, so both work
      // out the tilt at the same place.
      root().CommonCalc.GetGroundTilt(hull->Pose, hull->Angles, &tilt);
      hull->Update();
      EXPECT_EQ(hull->Angles.pitch, tilt.pitch);
      EXPECT_EQ(hull->Angles.roll, tilt.roll);
      // Keeps the comparison from passing merely because the ground is level at this point.
      EXPECT_NE(tilt.pitch, 0);
    }
    bool rocked = false;
    for (int frame = 0; frame < 40; ++frame) {
      // Pushed on by hand in unequal steps, so that 40 frames meet many different combinations of
      // the two swings.
      hull->BobPitchPhase += 37;
      hull->BobRollPhase += 71;
      CubAngles tilt;
      root().CommonCalc.GetGroundTilt(hull->Pose, hull->Angles, &tilt);
      hull->Update();
      // 100 is one degree. The bound holds around the current tilt and not around level, so a
      // rocking tank still follows the slope.
      EXPECT_LE(std::abs(hull->Angles.pitch - tilt.pitch), 100);
      EXPECT_LE(std::abs(hull->Angles.roll - tilt.roll), 100);
      // A hull that never rocked would also stay within the bound, so at least one frame has to
      // differ.
      rocked |= hull->Angles.pitch != tilt.pitch;
    }
    EXPECT_TRUE(rocked);
  }
  // The howitzer and the Type-98 keep the angles the driver gives them.
  for (std::int32_t machine : {17, 9900}) {
    CubTankHull_CL* hull = Make(machine, At(0, 2000, 0), CubAngles{0, 3000, 0});
    hull->Update();
    EXPECT_EQ(hull->Angles.pitch, 0) << machine;
  }
  // In the ending the Type-90 lies exactly on the slope.
  CubTankHull_CL* hull = Make(14, At(0, 2000, 0), CubAngles{0, 3000, 0});
  hull->SetStateFlags(0);
  // Both phases are set away from 0, so that a swing still added in the ending would have
  // something to show.
  hull->BobPitchPhase = 90;
  hull->BobRollPhase = 90;
  root().Director.SceneState = CubSceneState::Ending;
  CubAngles tilt;
  root().CommonCalc.GetGroundTilt(hull->Pose, hull->Angles, &tilt);
  hull->Update();
  EXPECT_EQ(hull->Angles.pitch, tilt.pitch);
  EXPECT_EQ(hull->Angles.roll, tilt.roll);
}

TEST_F(TankLifeTest, StandingAndDrivingStepsKeepTheirSpeedsAndLevelTheBob) {
  struct Case {
    std::int32_t machine;
    std::int32_t accel, top;
  } const cases[] = {{20, 11, 120}, {3, 10, 100}, {17, 30, 50}, {9900, 40, 100}, {14, 10, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    CubTankHull_CL* hull = Make(c.machine);
    CubAiSituation sit;
    // A marker for the tactic countdown. Walking without a target must leave it at 15, and with a
    // target and tactic 1 the next step brings it to 10.
    std::int32_t countdown = 15;
    hull->ForwardSpeed = 0;
    hull->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(hull->ForwardSpeed, c.accel);
    EXPECT_EQ(countdown, 15);
    // Twenty steps are more than enough to reach the top speed: the M1A1 gets from 11 to 121 in
    // ten of them and is held at 120.
    for (int i = 0; i < 20; ++i) hull->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(hull->ForwardSpeed, c.top);
    sit.target = hull;
    sit.tactic = 1;
    hull->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(countdown, 10);
    // Standing still must bring both bob phases back to 0, so that a halted tank doesn't freeze in
    // the middle of a swing.
    hull->UpdateStand(&sit, &countdown);
    EXPECT_EQ(hull->BobPitchPhase, 0);
    EXPECT_EQ(hull->BobRollPhase, 0);
  }
}

// ---- the Type-90's messages ----

TEST_F(TankLifeTest, Type90AnswersItsMessagesAndPassesTheRestOn) {
  // Counts of 0 are requirements too: message 1 must not make type 40000, and message 5 no 40021.
  // Messages 6 and 0x8000000 both make two of type 40021, but the second also clears bit 0x80,
  // which turns 0xA3 into 0x23.
  struct Case {
    std::uint32_t message;
    std::map<std::int32_t, int> made;
    std::int32_t flags;
  } const cases[] = {
      {1, {{31009, 1}, {31010, 1}, {32012, 1}, {40000, 0}, {38001, 0}}, 0xA3},
      {2, {{32000, 1}, {38001, 14}, {38000, 0}}, 0xA3},
      {3, {{32000, 1}, {38001, 14}, {38000, 0}}, 0xA3},
      {4, {{32000, 1}, {38001, 14}, {38000, 6}}, 0xA3},
      {5, {{38001, 0}, {40021, 0}}, 0xA3},
      {6, {{40021, 2}}, 0xA3},
      {0x8000000, {{40021, 2}}, 0x23},
      {7, {{40021, 0}, {31009, 0}, {32000, 0}}, 0xA3},
      {99, {{40021, 0}, {31009, 0}, {32000, 0}}, 0xA3},
      {4294967295u, {{40021, 0}, {31009, 0}, {32000, 0}}, 0xA3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto* tank = dynamic_cast<CubTankType90Body_CL*>(Make(14, At(0, -1000, 0)));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->FlagWord, 0xA3);
    // Each case has a fresh tank, and the record starts after it's built, so only the message's
    // creations are counted.
    Watch();
    tank->OnMessage(c.message);
    for (const auto& [type, n] : c.made) EXPECT_EQ(Count(type), n) << type;
    if (c.message == 7 || c.message == 99 || c.message == 4294967295u) {
      // The listed types alone wouldn't show this: a message the tank doesn't act on must create
      // nothing of whatever type.
      EXPECT_TRUE(made_.empty());
    }
    EXPECT_EQ(tank->FlagWord, c.flags);
    EXPECT_EQ(tank->Frozen, 0);
  }
  // The blast of message 4 flashes at its point and is heard at half its coordinates.
  auto* tank = dynamic_cast<CubTankType90Body_CL*>(Make(14, At(0, -1000, 0)));
  Watch();
  tank->OnMessage(4);
  const CubCreationRecord* flash = First(32000);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->pose.x, 140000);
  EXPECT_EQ(flash->pose.y, -34000);
  EXPECT_EQ(flash->pose.z, 300000);
  bool heard = false;
  // The sound may have gone to one slot or another, so all are searched for one in use that
  // matches in number, place and volume. Halving turns 140000, -34000 and 300000 into 70000,
  // -17000 and 150000.
  for (const CubSoundSlot& slot : root().SoundManager.Slots)
    heard |= !slot.free && slot.sound == 78 && slot.x == 70000 && slot.y == -17000 &&
             slot.z == 150000 && slot.volume == 800;
  EXPECT_TRUE(heard);
  tank->OnMessage(100);
  // Message 100 is the one that freezes the tank. Its abilities are withdrawn at the same time, so
  // it neither steers nor fires.
  EXPECT_EQ(tank->Frozen, 1);
  EXPECT_EQ(tank->AbilityBits, 0u);
}

TEST_F(TankLifeTest, Type90SmokeScreensLandAheadOfTheTurretOnEitherSide) {
  // h = turret yaw + hull heading; the turret faces (-sin h, -cos h) and its
  // +x is (cos h, -sin h). Each screen stands 9000 ahead and 2000 aside: the
  // -x one turned 45 degrees towards growing angles, the +x one the other way.
  // h 90: ahead (-9000, 0), -x side (0, 2000), +x side (0, -2000).
  // h 330 (hull 270, turret 60): ahead (4500, -7794), -x side (-1732, -1000),
  // +x side (1732, 1000).
  struct Case {
    std::int32_t hullHeading, turretYaw;
    CubPose minusX, plusX;  // offsets from the hull
    // The firing direction plus or minus 4500. For h 330 that is 33000 + 4500 = 37500, which wraps
    // to 1500, and 33000 - 4500 = 28500.
    std::int32_t minusXHeading, plusXHeading;
  } const cases[] = {
      {9000, 0, At(-9000, 0, 2000), At(-9000, 0, -2000), 13500, 4500},
      {27000, 6000, At(4500 - 1732, 0, -7794 - 1000), At(4500 + 1732, 0, -7794 + 1000), 1500,
       28500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hullHeading);
    auto* tank = dynamic_cast<CubTankType90Body_CL*>(
        Make(14, At(1000, -1000, 2000), CubAngles{0, c.hullHeading, 0}));
    ASSERT_NE(tank, nullptr);
    tank->GetJointManager()->SetJointAngles(1, CubAngles{0, c.turretYaw, 0});
    tank->CubObjBase_CL::Update();  // the turret takes its yaw
    Watch();
    tank->OnMessage(6);
    // These pointers lead into made_ and stay usable because nothing more is created before the
    // loop ends. The screen on the -x side is expected first.
    std::vector<const CubCreationRecord*> screens;
    for (const CubCreationRecord& r : made_)
      if (r.typeId == 40021) screens.push_back(&r);
    ASSERT_EQ(screens.size(), 2u);
    const CubPose hull = tank->GetPose();
    const CubPose want[2] = {c.minusX, c.plusX};
    const std::int32_t heading[2] = {c.minusXHeading, c.plusXHeading};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(screens[i]->pose.x - hull.x, want[i].x, 2);
      // The height is compared exactly, since the screens are shifted only in the horizontal
      // plane.
      EXPECT_EQ(screens[i]->pose.y, hull.y);
      EXPECT_NEAR(screens[i]->pose.z - hull.z, want[i].z, 2);
      // Normalised before the comparison, as a stored heading may still be past the full circle,
      // such as 37500 for 1500.
      EXPECT_EQ(CubCommonCalc_CL::NormalizeAngle(screens[i]->angles.heading), heading[i]);
    }
  }
}

TEST_F(TankLifeTest, Type90SpeedsUpOnAPriorityRouteOfTheCommandVehicle) {
  auto* tank = dynamic_cast<CubTankType90Body_CL*>(Make(14, At(0, -1000, 0)));
  ASSERT_NE(tank, nullptr);
  // Together with the waypoint's sequence of 255 this is what brings the bonus. Further down,
  // changing only the machine kind is enough to make it fade.
  root().Director.MachineKind = 3;
  CubWaypoint node;
  node.x = 0;
  // So far off that the tank can't arrive within 30 frames. With the largest timeout as well, the
  // route lasts as long as the bonus needs to build up.
  node.z = -900000;
  node.radius = 100;
  node.sequence = 255;
  node.timeout = INT32_MAX;
  tank->PushWaypoint(node);
  for (int frame = 0; frame < 30; ++frame) tank->Update();
  EXPECT_EQ(tank->RouteSpeedBonus, 50);
  // The ordinary top speed of 100 plus the bonus of 50.
  EXPECT_EQ(tank->GetSpeedCap(), 150);
  CubAiSituation sit;
  std::int32_t countdown = 15;
  // From a standstill, 15 steps of 10 reach the raised cap, so 20 also show that the speed stops
  // there.
  for (int i = 0; i < 20; ++i) tank->UpdateWalk(&sit, &countdown);
  EXPECT_EQ(tank->ForwardSpeed, 150);
  // Another player machine: the bonus ebbs away 2 a frame.
  root().Director.MachineKind = 0;
  tank->Update();
  EXPECT_EQ(tank->RouteSpeedBonus, 48);
  // From 48 it takes 24 frames to reach 0. The remaining six show that the bonus doesn't go below
  // it.
  for (int frame = 0; frame < 30; ++frame) tank->Update();
  EXPECT_EQ(tank->RouteSpeedBonus, 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
