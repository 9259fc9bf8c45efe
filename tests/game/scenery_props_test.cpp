// Field props: the oil pump, the tent, the earth bank, fences, wire mesh,
// cables, the antenna mast and the two pylons.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/scenery/cub_antenna.h"
#include "Object/Concreate/scenery/cub_earthwork01.h"
#include "Object/Concreate/scenery/cub_earthwork02.h"
#include "Object/Concreate/scenery/cub_electric_cable.h"
#include "Object/Concreate/scenery/cub_fence.h"
#include "Object/Concreate/scenery/cub_oil_pump.h"
#include "Object/Concreate/scenery/cub_power_line_tower.h"
#include "Object/Concreate/scenery/cub_power_line_tower2.h"
#include "Object/Concreate/scenery/cub_scenery_prop_models.h"
#include "Object/Concreate/scenery/cub_tent.h"
#include "Object/Concreate/scenery/cub_wire_mesh.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace M = CubSceneryPropModels;

// ---- the model tables ----

TEST(SceneryPropModels, CountsExtentsPointsAndTextureUse) {
  // One row per model table. lo and hi are the extents in model units before scaling, and unused
  // counts the points that no face refers to. The model is held by reference, so the loop reads
  // the tables themselves.
  struct Case {
    const char* name;
    const CubPartModel& model;
    std::size_t points, faces, triangles, unused;
    std::int32_t lo[3], hi[3];
    std::map<std::int32_t, int> per_texture;  // empty: checked below
    std::map<std::int32_t, int> per_palette;
  } cases[] = {
      {"oil pump", M::kOilPump, 113, 76, 13, 9, {-264, -1008, -120}, {456, 0, 120}, {}, {}},
      {"tent", M::kTent, 21, 16, 3, 0, {-552, -304, -456}, {552, 0, 456}, {{0, 5}, {1, 10}, {2, 1}},
       {{-1, 16}}},
      {"earthwork middle", M::kEarthwork01, 14, 5, 0, 2, {-300, -200, -200}, {300, 0, 200},
       {{0, 4}, {1, 1}}, {{-1, 5}}},
      {"earthwork wing", M::kEarthwork02, 36, 28, 4, 0, {0, -200, -200}, {504, 0, 696},
       {{0, 22}, {1, 6}}, {{-1, 28}}},
      {"fence", M::kFence, 12, 5, 0, 0, {-256, -32, -1}, {272, 0, 0}, {{0, 4}, {1, 1}}, {{-1, 5}}},
      {"wire mesh", M::kWireMesh, 14, 6, 0, 0, {-600, -104, 0}, {600, 0, 0}, {{0, 6}}, {{-1, 6}}},
      {"cable", M::kElectricCable, 24, 6, 0, 0, {-104, -592, -1024}, {104, -344, 1024}, {{0, 6}},
       {{-1, 6}}},
      {"antenna mast", M::kAntenna, 24, 15, 0, 0, {-204, -600, -2}, {204, 0, 2}, {{0, 13}, {1, 2}},
       {{-1, 14}, {7, 1}}},
      {"lattice pylon", M::kPowerLineTower, 46, 38, 0, 2, {-104, -688, -80}, {104, 0, 80}, {{0, 38}},
       {{-1, 38}}},
      {"H-frame", M::kPowerLineTower2, 28, 13, 0, 4, {-304, -328, -16}, {304, 0, 16},
       {{0, 6}, {1, 2}, {2, 2}, {3, 2}, {4, 1}}, {{-1, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This must hold before going on: the index check and the unused count below both work from
    // c.points.
    ASSERT_EQ(c.model.points.size(), c.points);
    ASSERT_EQ(c.model.faces.size(), c.faces);
    // Starting from the opposite extremes lets the first point set both ends, whatever its sign.
    std::int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (const CubPartPoint& p : c.model.points) {
      const std::int32_t v[3] = {p.x, p.y, p.z};
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
    }
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(lo[a], c.lo[a]) << a;
      EXPECT_EQ(hi[a], c.hi[a]) << a;
    }
    std::size_t triangles = 0;
    std::set<std::int32_t> used;
    std::map<std::int32_t, int> per_texture, per_palette;
    for (const CubPartFace& f : c.model.faces) {
      for (std::int32_t k : f.corners) {
        // A negative corner turns into a huge unsigned number in the cast, so this one check
        // catches both ends of the range.
        ASSERT_LT(static_cast<std::size_t>(k), c.points);
        // A set, because neighbouring faces share corners and each point should count once.
        used.insert(k);
      }
      // A real triangle first; a three-cornered face repeats its last corner.
      EXPECT_TRUE(f.corners[0] != f.corners[1] && f.corners[1] != f.corners[2] &&
                  f.corners[0] != f.corners[2]);
      // The comparison adds 1 for a face whose last two corners are the same and 0 for a true
      // quad.
      triangles += f.corners[2] == f.corners[3];
      ++per_texture[f.texture];
      ++per_palette[f.palette];
    }
    EXPECT_EQ(triangles, c.triangles);
    // For the pump, 113 points with 9 unused means that its 76 faces touch 104 different points.
    EXPECT_EQ(c.points - used.size(), c.unused);
    // An empty map means the row makes no claim. That is the case for the pump, whose faces are
    // checked by range after this loop.
    if (!c.per_texture.empty()) {
      EXPECT_EQ(per_texture, c.per_texture);
    }
    if (!c.per_palette.empty()) {
      EXPECT_EQ(per_palette, c.per_palette);
    }
  }

  // The pump: every face textured from the sheet's 62 cuts, with a palette
  // word of entries 12 to 22; the rod's end in the well is a point of its own.
  for (const CubPartFace& f : M::kOilPump.faces) {
    EXPECT_GE(f.texture, 1);
    EXPECT_LE(f.texture, 62);
    EXPECT_GE(f.palette, 12);
    EXPECT_LE(f.palette, 22);
  }
  // These points are pinned by index. A reordered table could keep its counts and extents and pass
  // the checks above, yet put another point at the same number.
  struct Point {
    const char* what;
    const CubPartModel& model;
    std::size_t index;
    CubPartPoint at;
  } points[] = {
      {"pump rod", M::kOilPump, 104, {440, -72, -1}},
      {"bank joint -x", M::kEarthwork01, 12, {-295, 0, 0}},
      {"bank joint +x", M::kEarthwork01, 13, {295, 0, 0}},
      {"top arm -x", M::kPowerLineTower, 24, {-104, -592, 0}},
      {"top arm +x", M::kPowerLineTower, 25, {104, -592, 0}},
      {"middle arm -x", M::kPowerLineTower, 30, {-104, -484, 0}},
      {"middle arm +x", M::kPowerLineTower, 31, {104, -484, 0}},
      {"lower arm -x", M::kPowerLineTower, 40, {-104, -376, 0}},
      {"lower arm +x", M::kPowerLineTower, 41, {104, -376, 0}},
  };
  for (const Point& p : points) {
    const CubPartPoint& got = p.model.points[p.index];
    EXPECT_TRUE(got.x == p.at.x && got.y == p.at.y && got.z == p.at.z) << p.what;
  }
  // The rod's end and the bank's joints belong to no face.
  auto referred = [](const CubPartModel& m, std::int32_t k) {
    // True if at least one face has k among its four corners; the repeated last corner of a
    // triangle does no harm.
    return std::any_of(m.faces.begin(), m.faces.end(), [k](const CubPartFace& f) {
      return std::find(std::begin(f.corners), std::end(f.corners), k) != std::end(f.corners);
    });
  };
  EXPECT_FALSE(referred(M::kOilPump, 104));
  EXPECT_FALSE(referred(M::kEarthwork01, 12));
  EXPECT_FALSE(referred(M::kEarthwork01, 13));
  // The mast's cap is the one flat face, in colour 7.
  EXPECT_EQ(M::kAntenna.faces[12].palette, 7);
}

// ---- creation, boxes and ground ----

class FlatGround : public CubGround_CL {
 public:
  // The position is ignored, so the ground is equally high everywhere and a prop's expected height
  // doesn't depend on where it is placed.
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return level; }
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  std::int32_t level = 0;
};

class SceneryPropsTest : public FactoryFixture {
 protected:
  // The default place is 5000 above y 0, as up is negative. A failed creation is reported with
  // EXPECT because ASSERT can't be used in a function that returns a value, so the caller may
  // still receive null.
  CubObjBase_CL* Make(std::int32_t id, CubPose pose = At(0, -5000, 0), CubAngles angles = {}) {
    CubObjBase_CL* o = factory().CreateObject(id, pose, angles, 0);
    EXPECT_NE(o, nullptr) << id;
    return o;
  }
  // The level is set before the ground is registered, so no object can meet it at the default
  // height of 0. A level of -700 is ground 700 up.
  void AddGround(std::int32_t level) {
    auto* g = new FlatGround;
    g->level = level;
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
  }
};

// The two boxes aren't treated alike: a is the box under test and b the expected one. The corner
// heights of b are never read.
bool SameBox(const CubBoundingBox& a, const CubBoundingBox& b) {
  if (a.xMin != b.xMin || a.zMin != b.zMin || a.sizeX != b.sizeX || a.sizeZ != b.sizeZ ||
      a.yBottom != b.yBottom || a.height != b.height)
    return false;
  // By now a.height equals b.height, so this asks for a flat top: each corner of a as high as the
  // box itself.
  return std::all_of(std::begin(a.cornerHeights), std::end(a.cornerHeights),
                     [&](std::int32_t h) { return h == a.height; });
}

TEST_F(SceneryPropsTest, FactoryIdsBuildTheirClassesWithTheirSettings) {
  // The type an object reports may differ from the id it was made by: 12034 answers 50160, and
  // 31019 and 31026 both answer 31012. The check function holds a dynamic_cast, whose null result
  // counts as false.
  struct Case {
    std::int32_t id;
    std::function<bool(CubObjBase_CL*)> is;
    std::int32_t type;
    std::uint8_t collision;
    double scale;
    std::int32_t draw, fade, detail;
    std::uint32_t hit_points;
  } cases[] = {
      {12030, [](CubObjBase_CL* o) { return dynamic_cast<CubPowerLineTower_CL*>(o); }, 12030, 2, 20.0,
       250000, 40000, 250000, 0},
      {12033, [](CubObjBase_CL* o) { return dynamic_cast<CubTent_CL*>(o); }, 12033, 2, 2.0, 61000, 6000,
       61000, 1},
      {12034, [](CubObjBase_CL* o) { return dynamic_cast<CubEarthwork01_CL*>(o); }, 50160, 2, 2.0, 61000,
       6000, 61000, 0},
      {12035, [](CubObjBase_CL* o) { return dynamic_cast<CubAntenna_CL*>(o); }, 12035, 2, 10.0, 450000,
       20000, 450000, 0},
      {12036, [](CubObjBase_CL* o) { return dynamic_cast<CubOilPump_CL*>(o); }, 12036, 2, 3.5, 250000,
       40000, 250000, 0},
      {12040, [](CubObjBase_CL* o) { return dynamic_cast<CubPowerLineTower2_CL*>(o); }, 12040, 2, 2.6,
       150000, 40000, 150000, 0},
      {31011, [](CubObjBase_CL* o) { return dynamic_cast<CubElectricCable_CL*>(o); }, 31011, 8, 20.0,
       250000, 40000, 250000, 0},
      {31012, [](CubObjBase_CL* o) { return dynamic_cast<CubWireMesh_CL*>(o); }, 31012, 8, 2.0, 50000,
       10000, 50000, 0},
      {31016, [](CubObjBase_CL* o) { return dynamic_cast<CubFence_CL*>(o); }, 31016, 8, 6.0, 61000, 6000,
       61000, 0},
      {31019, [](CubObjBase_CL* o) { return dynamic_cast<CubWireMesh_CL*>(o); }, 31012, 8, 4.0, 50000,
       10000, 50000, 0},
      {31026, [](CubObjBase_CL* o) { return dynamic_cast<CubWireMesh_CL*>(o); }, 31012, 8, 4.0, 50000,
       10000, 50000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CubObjBase_CL* o = Make(c.id);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(c.is(o));
    EXPECT_EQ(o->GetTypeId(), c.type);
    EXPECT_EQ(o->GetCollisionClass(), c.collision);
    // Compared exactly and not within a tolerance, so the scale must be the very same double as in
    // the table.
    EXPECT_EQ(o->Scale, c.scale);
    EXPECT_EQ(o->DrawDistance, c.draw);
    EXPECT_EQ(o->FadeBand, c.fade);
    EXPECT_EQ(o->DetailDistance, c.detail);
    EXPECT_EQ(o->GetHitPoints(), c.hit_points);
    EXPECT_EQ(o->ObjectId, -1);
  }
  EXPECT_EQ(Make(12033)->Side, 1);
}

// The wings aren't asked of the joint manager but looked up in the main list by their parent,
// which also shows that they are registered as objects of their own.
TEST_F(SceneryPropsTest, EarthworkCarriesTwoWingsOnlyTheMiddleCollides) {
  CubObjBase_CL* middle = Make(12034, At(1000, -500, 2000));
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(middle->JointManager, nullptr);
  std::vector<CubObjBase_CL*> wings;
  for (CubObjectListNode* n = root().ObjectManager.MainList.first; n; n = n->next)
    if (n->object->Parent == middle) wings.push_back(n->object);
  // Both elements are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(wings.size(), 2u);
  for (CubObjBase_CL* w : wings) {
    EXPECT_NE(dynamic_cast<CubEarthwork02_CL*>(w), nullptr);
    // The wings report class 8, while the middle made by the same id reports 2 in the settings
    // test above.
    EXPECT_EQ(w->GetCollisionClass(), 8);
    EXPECT_EQ(w->Scale, 2.0);
    EXPECT_EQ(w->Attached, 1);
  }
  // The second is the mirror image of the first.
  EXPECT_EQ(wings[0]->MirrorFactor, 1);
  // This relies on the main list giving the wings in a fixed order, the unmirrored one first.
  EXPECT_EQ(wings[1]->MirrorFactor, -1);
}

TEST_F(SceneryPropsTest, BoxesAtAnyHeadingAndTheTentsByLogicVersion) {
  // Some boxes are the scaled model: the lattice pylon is 688 high and 104 to each side, which at
  // scale 20 gives 13760 and 2080. Others aren't: the pump's 1008 at scale 3.5 would be 3528, but
  // its box ends at 3150. A change to a model or scale therefore doesn't by itself tell the new
  // box.
  struct Case {
    std::int32_t id;
    CubBoundingBox box;
  } cases[] = {
      {12036, CubBoundingBox::Upright(-910, -910, 1820, 1820, 0, 3150)},
      {12035, CubBoundingBox::Upright(-700, -700, 1400, 1400, 0, 6000)},
      {12030, CubBoundingBox::Upright(-2080, -2080, 4160, 4160, 0, 13760)},
      // Long in z and narrow in x while the pole is long in x: kept as the
      // maps were made with it.
      {12040, CubBoundingBox::Upright(-260, -832, 520, 1664, 0, 858)},
      {12033, CubBoundingBox::Upright(-1500, -1500, 3000, 3000, 0, 1000)},
      {12034, CubBoundingBox::Upright(-1000, -1000, 2000, 2000, 0, 320)},
  };
  for (const Case& c : cases) {
    // The same box is expected at each heading, so the boxes stay in line with the axes and don't
    // turn with the prop.
    for (std::int32_t heading : {0, 9000, 27000}) {
      SCOPED_TRACE(testing::Message() << c.id << " at " << heading);
      CubAngles a;
      a.heading = heading;
      CubObjBase_CL* o = Make(c.id, At(0, -5000, 0), a);
      EXPECT_TRUE(SameBox(o->GetBoundingBox(), c.box));
    }
  }
  // The tent is made before the logic version changes. Its box must follow the version in force
  // when it is asked for, not the one at its creation.
  CubObjBase_CL* tent = Make(12033);
  root().LogicVersion = 104;  // an older replay
  EXPECT_TRUE(SameBox(tent->GetBoundingBox(), CubBoundingBox::Upright(-1300, -1300, 2600, 2600, 0, 1000)));
}

TEST_F(SceneryPropsTest, PropsStandOnTheGroundThePumpKeepsItsHeight) {
  struct Case {
    std::int32_t id;
    bool on_ground;
  } cases[] = {{12030, true}, {12033, true}, {12034, true}, {12035, true}, {12036, false},
               {12040, true}, {31011, true}, {31012, true}, {31016, true}};
  // Without a ground everything keeps its height.
  for (const Case& c : cases) EXPECT_EQ(Make(c.id, At(0, -5000, 0))->Pose.y, -5000) << c.id;
  // The first loop had to run before this line, while the scene had no ground. The props are then
  // made anew, and those that stand on the ground come to rest at -701, one unit above the level
  // of -700.
  AddGround(-700);
  for (const Case& c : cases)
    EXPECT_EQ(Make(c.id, At(0, -5000, 0))->Pose.y, c.on_ground ? -701 : -5000) << c.id;
}

// ---- the tent's destruction ----

class Shot : public CubObjBase_CL {
 public:
  // A round reduced to its type id. The owner fields are filled in by the test, since the tent's
  // answer depends on both.
  explicit Shot(std::int32_t type) : type_(type) {}
  std::int32_t GetTypeId() override { return type_; }
  std::int32_t type_;
};

TEST_F(SceneryPropsTest, TentIgnoresEarlyHitsButThePlayersAndBurstsAtTheFirstThatCounts) {
  // The player is built by hand and not by the factory, so its system and id are set here. Id 5 is
  // the one that the rows about the player's round give as owner.
  auto* player = new CubPlayer_CL;
  player->System = &root();
  player->ObjectId = 5;
  root().ObjectManager.Register(player, CubRegisterKind::Player);
  std::vector<std::int32_t> made;
  // The observer holds a reference to the local vector, so it has to be taken off again before the
  // test ends.
  factory().SetCreationObserver([&](const CubCreationRecord& r) { made.push_back(r.typeId); });

  // The rows show two ways for a hit to count: from frame 105 on, whoever fired, or earlier if the
  // round is the player's and the logic version is 105 and not 104. Bursting and scoring are
  // separate: with no attacker, or with type 40003, the tent goes but no kill is counted.
  struct Case {
    const char* what;
    std::int32_t frame, logic;
    std::int32_t shot_type, owner_id, owner_type;  // shot_type 0: no attacker
    bool destroyed;
    int other_kills, ground_kills;  // the director's player kills and medal count
  } cases[] = {
      {"early, no attacker", 50, 105, 0, 0, 0, false, 0, 0},
      {"early, someone else's round", 50, 105, 40000, 77, 0, false, 0, 0},
      {"early, the player's round", 50, 105, 40000, 5, 0, true, 1, 1},
      {"early, the player's round in an old replay", 50, 104, 40000, 5, 0, false, 0, 0},
      {"at frame 104", 104, 105, 40001, 77, 0, false, 0, 0},
      {"at frame 105", 105, 105, 40001, 77, 0, true, 1, 1},
      {"settled, no attacker", 150, 105, 0, 0, 0, true, 0, 0},
      {"settled, a round of an unlisted kind", 150, 105, 40003, 77, 0, true, 0, 0},
      {"settled, a guided missile", 150, 105, 40010, 77, 0, true, 1, 1},
      {"settled, an artillery shell of a unit", 150, 105, 40016, 77, 12, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().LogicVersion = c.logic;
    root().Director.SceneFrameCount = c.frame;
    // The rows share one scene, so the counters are set back to let each row state its own result
    // and not a running sum.
    root().Director.OtherKills = 0;
    root().Director.MedalStats[CubMedalStat::GroundKillsOfPlayer] = 0;
    // Each row needs a fresh tent, because a burst one is already removed.
    CubObjBase_CL* tent = Make(12033, At(0, -100, 40000));
    Shot shot(c.shot_type);
    shot.OwnerId = c.owner_id;
    shot.OwnerType = c.owner_type;
    // Cleared after the tent is made, so its own creation isn't taken for an effect of the hit.
    made.clear();
    // The tent has 1 hit point, so a single point of damage is enough whenever the hit counts.
    tent->TakeDamage(1, c.shot_type ? &shot : nullptr);
    EXPECT_EQ(tent->IsRemoved(), c.destroyed);
    const std::vector<std::int32_t> effects =
        c.destroyed ? std::vector<std::int32_t>{32000, 32001} : std::vector<std::int32_t>{};
    // The order matters as well: 32000 has to be created before 32001, and a hit that is ignored
    // must create nothing.
    EXPECT_EQ(made, effects);
    // The two counts can differ: the shell whose owner type is 12 adds a ground kill but no kill
    // to the director's count.
    EXPECT_EQ(root().Director.OtherKills, c.other_kills);
    EXPECT_EQ(root().Director.MedalStats[CubMedalStat::GroundKillsOfPlayer], c.ground_kills);
  }
  // Without this the factory would keep calling a function whose captured vector is gone.
  factory().SetCreationObserver(nullptr);
}

// ---- drawing ----

class SceneryPropsDrawTest : public SceneryPropsTest {
 protected:
  // The corners are given finished screen positions and depths, so one face can be drawn without
  // projecting a model. They form a square of 10 by 10 pixels with its top left at 300, 200.
  void SetUp() override {
    SceneryPropsTest::SetUp();
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
    for (int k = 0; k < 4; ++k) {
      corners_[k].depth = 1000;
      corners_[k].distance = 1000;
      // The quad refers to the fixture's own corners, which live as long as it does. The calls
      // therefore need to change no more than colour and texture.
      quad_.corners[k] = &corners_[k];
    }
    const int xy[4][2] = {{300, 200}, {310, 200}, {310, 210}, {300, 210}};
    for (int k = 0; k < 4; ++k) corners_[k].screenX = xy[k][0], corners_[k].screenY = xy[k][1];
  }
  // The kit's calls of one face drawn by the object's own face drawing.
  std::vector<std::string> Calls(CubObjBase_CL* o, std::uint32_t colour, std::int32_t texture) {
    // The quad keeps these values afterwards, so a face drawn directly later on starts from what
    // the last call left in it.
    quad_.colorWord = colour;
    quad_.textureIndex = texture;
    // The log is emptied first, so the result holds the calls of this one face and two results can
    // be compared as they stand.
    kit::test::ClearCallLog();
    // The cast isn't checked at run time, so the object passed in must really be a CubObj3d_CL.
    static_cast<CubObj3d_CL*>(o)->DrawQuad(&quad_);
    std::vector<std::string> out;
    for (const auto& e : kit::test::CallLog()) out.push_back(e.name + " " + e.args);
    return out;
  }
  CubModelPoint corners_[4];
  CubModelQuad quad_;
};

TEST_F(SceneryPropsDrawTest, NightVisionTintsEachClassItsOwnWay) {
  // The pump's row has a palette word and texture 1, because its faces without a texture draw flat
  // and take no tint, as the next test shows.
  struct Case {
    std::int32_t id;
    std::uint32_t colour;
    std::int32_t texture;
    const char* tint;  // null: none
  } cases[] = {
      {12036, 0x1000000C, 1, "SetDrawBright 0 50 0"}, {31016, 0, 0, "SetDrawBright 0 50 0"},
      {12040, 0, 0, "SetDrawBright 0 40 0"},          {31012, 0, 0, nullptr},
      {31011, 0, 0, nullptr},                         {12035, 0, 0, nullptr},
      {12030, 0, 0, nullptr},                         {12033, 0, 0, nullptr},
      {12034, 0, 0, nullptr},
  };
  // Counts any of three tints, among them one that no row expects, so a class without a tint of
  // its own can't pass by using another's.
  auto tints = [](const std::vector<std::string>& calls) {
    return std::count_if(calls.begin(), calls.end(), [](const std::string& s) {
      return s == "SetDrawBright 0 50 0" || s == "SetDrawBright 0 40 0" || s == "SetDrawBright 0 100 0";
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CubObjBase_CL* o = Make(c.id);
    o->Show();
    root().ObjectManager.SetFlir(0);
    // The same object is drawn by day and then by night, so the switch is the one thing that
    // changes between the two results.
    const auto day = Calls(o, c.colour, c.texture);
    ASSERT_FALSE(day.empty());
    EXPECT_EQ(tints(day), 0);
    root().ObjectManager.SetFlir(1);
    const auto night = Calls(o, c.colour, c.texture);
    // front() on an empty vector is undefined, and a face that drew nothing would also pass the
    // check for no tint.
    ASSERT_FALSE(night.empty());
    if (c.tint)
      EXPECT_EQ(night.front(), c.tint);
    else
      EXPECT_EQ(tints(night), 0);
  }
  root().ObjectManager.SetFlir(0);
}

// The expected calls aren't written out. The face is drawn once directly as a flat quad, and the
// object's own drawing must then give the same log.
TEST_F(SceneryPropsDrawTest, PumpFacesWithoutATextureDrawFlatUntintedMastCapFlat) {
  CubObjBase_CL* pump = Make(12036);
  pump->Show();
  // Night vision is on for the pump's part, so a tint would show up as an extra call and break the
  // match.
  root().ObjectManager.SetFlir(1);
  // Entry 12 is the colour that the word 0x1000000C names in its low part.
  const std::uint8_t* rgb = root().ColorTable[12];
  kit::test::ClearCallLog();
  static_cast<CubObj3d_CL*>(pump)->DrawFlatQuad(&quad_, rgb[0], rgb[1], rgb[2]);
  std::vector<std::string> flat;
  for (const auto& e : kit::test::CallLog()) flat.push_back(e.name + " " + e.args);
  // Two empty logs would be equal as well, so the reference must have drawn something.
  ASSERT_FALSE(flat.empty());
  EXPECT_EQ(Calls(pump, 0x1000000C, 0), flat);

  // The mast's cap: palette 7, flat in that colour; textured faces textured.
  root().ObjectManager.SetFlir(0);
  CubObjBase_CL* mast = Make(12035);
  mast->Show();
  const std::uint8_t* cap = root().ColorTable[7];
  kit::test::ClearCallLog();
  static_cast<CubObj3d_CL*>(mast)->DrawFlatQuad(&quad_, cap[0], cap[1], cap[2]);
  std::vector<std::string> cap_flat;
  for (const auto& e : kit::test::CallLog()) cap_flat.push_back(e.name + " " + e.args);
  EXPECT_EQ(Calls(mast, 0x10000007, 0), cap_flat);
  // With colour word 0 and texture 1 the same square must give different calls, which shows that
  // the mast doesn't draw every face flat.
  EXPECT_NE(Calls(mast, 0, 1), cap_flat);
}

TEST_F(SceneryPropsDrawTest, AMissingMeshPictureDrawsNothingAPresentOneDraws) {
  // A relative path, so the picture is looked for and placed under the current working directory.
  const std::filesystem::path picture = std::filesystem::path("res") / "texture" / "wire mesh.bmp";
  // The missing case has to come first, since the copy stays in place once it is made.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "present" : "missing");
    if (present) {
      std::filesystem::create_directories(picture.parent_path());
      const std::filesystem::path built =
          std::filesystem::path(harness::GameFolder()) / "Res" / "texture" / "wire mesh.bmp";
      std::filesystem::copy_file(built, picture, std::filesystem::copy_options::overwrite_existing);
      // The flush comes after the copy and before the next mesh is made, so that mesh can pick up
      // the new picture.
      factory().FlushTextures(true);
    }
    CubObjBase_CL* mesh = Make(31012);
    mesh->Show();
    // A missing picture still leaves a texture table, whose entry is then -1. The table must exist
    // before its first entry is read.
    ASSERT_NE(static_cast<CubObj3d_CL*>(mesh)->TextureTable, nullptr);
    EXPECT_EQ(static_cast<CubObj3d_CL*>(mesh)->TextureTable[0] != -1, present);
    // The pixel counter isn't reset here, so the test looks at whether it grew during the one
    // call.
    const std::uint64_t before = kit::test::PixelsDrawn();
    Calls(mesh, 0, 0);
    EXPECT_EQ(kit::test::PixelsDrawn() > before, present);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
