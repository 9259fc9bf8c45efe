// The airfield's structures, the airport radar, the radar site and the
// runway lights: their models, boxes, drawing, destruction and the roots the
// factory keeps when a scene makes them on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scenario_command.h"
#include "Control/cub_senario_executant.h"
#include "Object/Concreate/scenery/cub_airport_hanger.h"
#include "Object/Concreate/scenery/cub_airport_hanger_door.h"
#include "Object/Concreate/scenery/cub_airport_landing_light.h"
#include "Object/Concreate/scenery/cub_airport_landing_light_effect.h"
#include "Object/Concreate/scenery/cub_airport_models.h"
#include "Object/Concreate/scenery/cub_airport_radar_body.h"
#include "Object/Concreate/scenery/cub_radar_site.h"
#include "Object/cub_destroy_once.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// ---- the model tables ----

using Usage = std::map<std::pair<std::int32_t, std::int32_t>, int>;  // (palette, texture) -> faces

// Tallies faces by their palette and texture pair; operator[] starts a new pair at zero, so the
// increment needs no lookup first. Each face adds exactly one, so the tallies of a model sum to
// its face count: the housing's thirteen entries add up to its 47 faces.
Usage UsageOf(const CubPartModel& m) {
  Usage u;
  for (const CubPartFace& f : m.faces) ++u[{f.palette, f.texture}];
  return u;
}

// Checks the static model tables row by row: sizes, then extents, then face corners, then picture
// use. A row with an empty usage skips the last step; that is the radar site, whose rings, base
// and pictures are checked by hand further down.
TEST(AirportModels, CountsExtentsNamedPointsAndPictureUse) {
  constexpr std::int32_t T = -1;  // textured
  struct Case {
    const char* name;
    const CubPartModel& model;
    std::size_t points, faces;
    std::int32_t lo[3], hi[3];
    Usage usage;  // empty: checked below
  } cases[] = {
      {"housing", CubAirportModels::kAirportRadarBody, 77, 47, {-68, -20, -160}, {68, 20, 80},
       {{{T, 1}, 1}, {{T, 2}, 1}, {{T, 3}, 1}, {{T, 6}, 1}, {{T, 5}, 2}, {{T, 7}, 2},
        {{T, 4}, 4}, {{T, 9}, 4}, {{T, 11}, 4}, {{T, 13}, 4}, {{T, 10}, 6}, {{T, 12}, 8},
        {{T, 14}, 9}}},
      {"antenna", CubAirportModels::kAirportRadar, 42, 31, {-95, -104, -41}, {97, 0, 31},
       {{{T, 15}, 2}, {{T, 16}, 2}, {{T, 17}, 2}, {{T, 18}, 2}, {{T, 19}, 2}, {{T, 20}, 2},
        {{T, 21}, 2}, {{T, 32}, 2}, {{T, 33}, 2}, {{T, 34}, 2}, {{T, 35}, 2}, {{T, 22}, 1},
        {{T, 23}, 1}, {{T, 24}, 1}, {{T, 25}, 1}, {{T, 26}, 1}, {{T, 28}, 1}, {{T, 29}, 1},
        {{T, 30}, 1}, {{T, 31}, 1}}},
      {"radar site", CubAirportModels::kRadarSite, 66, 54, {-104, -75, -100}, {100, 157, 100},
       {}},
      {"building", CubAirportModels::kAirportBuilding, 45, 28, {-192, -192, -256}, {192, 0, 256},
       {{{T, 0}, 16}, {{T, 2}, 4}, {{T, 3}, 8}}},
      {"tower", CubAirportModels::kAirportTower, 28, 23, {-152, -704, -152}, {152, 0, 152},
       {{{T, 0}, 6}, {{T, 1}, 8}, {{T, 2}, 1}, {{T, 5}, 8}}},
      {"antenna mast", CubAirportModels::kAirportAntenna, 46, 46, {-104, -780, -128},
       {96, 0, 72},
       {{{T, 0}, 12}, {{T, 1}, 1}, {{12, 0}, 1}, {{14, 0}, 4}, {{15, 0}, 4}, {{16, 0}, 2},
        {{17, 0}, 2}, {{18, 0}, 2}, {{19, 0}, 1}, {{20, 0}, 17}}},
      {"light mast", CubAirportModels::kAirportLight, 28, 23, {-48, -418, -44}, {48, 0, 24},
       {{{T, 0}, 3}, {{T, 1}, 5}, {{22, 0}, 15}}},
      {"hangar", CubAirportModels::kAirportHanger, 26, 20, {-152, -140, -200}, {152, 0, 200},
       {{{T, 0}, 1}, {{T, 1}, 9}, {{T, 2}, 4}, {{T, 3}, 2}, {{T, 4}, 4}}},
      {"door", CubAirportModels::kAirportHangerDoor, 40, 36, {-76, -100, -4}, {0, 0, 4},
       {{{T, 1}, 19}, {{T, 3}, 1}, {{T, 5}, 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fatal on purpose: c.points serves below as the bound for the corner indices, so it has to
    // match the real table first. A failure here ends the whole test, not just this model's row.
    ASSERT_EQ(c.model.points.size(), c.points);
    ASSERT_EQ(c.model.faces.size(), c.faces);
    // Each bound starts at the opposite extreme, so the first point replaces both, and a model
    // lying wholly on one side of zero still gets its true extent.
    std::int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (const CubPartPoint& p : c.model.points) {
      const std::int32_t v[3] = {p.x, p.y, p.z};
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
    }
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(lo[a], c.lo[a]) << a;
      EXPECT_EQ(hi[a], c.hi[a]) << a;
    }
    for (const CubPartFace& f : c.model.faces) {
      // The cast turns a negative index into a huge unsigned one, so this single comparison
      // catches indices below zero as well as those past the last point.
      for (std::int32_t k : f.corners) ASSERT_LT(static_cast<std::size_t>(k), c.points);
      EXPECT_TRUE(f.corners[0] != f.corners[1] && f.corners[1] != f.corners[2] &&
                  f.corners[0] != f.corners[2]);
    }
    if (!c.usage.empty()) {
      EXPECT_EQ(UsageOf(c.model), c.usage);
    }
  }

  // The named points: the antenna's pivot, the hangar's front corners.
  const CubPartPoint pivot = CubAirportModels::kAirportRadarBody.points[68];
  // Other code refers to these points by index: the antenna's joint attaches at 68, the hangar's
  // left door at 1 and its right door at 0, as the tests below check through attachPoint.
  // Inserting or reordering points in a table would move those parts.
  EXPECT_EQ((std::vector<int>{pivot.x, pivot.y, pivot.z}), (std::vector<int>{0, -20, 0}));
  const CubPartPoint right = CubAirportModels::kAirportHanger.points[0];
  const CubPartPoint left = CubAirportModels::kAirportHanger.points[1];
  EXPECT_EQ((std::vector<int>{right.x, right.y, right.z}), (std::vector<int>{152, 0, -200}));
  EXPECT_EQ((std::vector<int>{left.x, left.y, left.z}), (std::vector<int>{-152, 0, -200}));

  // The radar site: six rings of eight, the base from 88 to 157, every face a
  // colour word 1..6 and its own picture, 52 serving two.
  const struct {
    std::int32_t r, d, y;
  } rings[] = {{38, 27, -75}, {70, 50, -53}, {92, 65, -21}, {100, 70, 18}, {92, 65, 56}, {70, 50, 88}};
  // The rings fill points 0 to 47, ring by ring from the smallest y. In each, r is the distance of
  // the four points on the axes and d the x and z size of the four between them, close to r
  // divided by the square root of two: 38 gives 27.
  const auto& site = CubAirportModels::kRadarSite;
  for (int ring = 0; ring < 6; ++ring) {
    int on_axes = 0, diagonal = 0;
    for (int k = 0; k < 8; ++k) {
      const CubPartPoint& p = site.points[static_cast<std::size_t>(ring * 8 + k)];
      EXPECT_EQ(p.y, rings[ring].y) << ring;
      const std::int32_t ax = std::abs(p.x), az = std::abs(p.z);
      // The two conditions exclude each other, since one needs a zero coordinate and the other
      // needs both equal to a nonzero d. Four of each therefore accounts for the ring's eight
      // points, whatever order they come in.
      if ((ax == rings[ring].r && az == 0) || (ax == 0 && az == rings[ring].r)) ++on_axes;
      if (ax == rings[ring].d && az == rings[ring].d) ++diagonal;
    }
    EXPECT_EQ(on_axes, 4) << ring;
    EXPECT_EQ(diagonal, 4) << ring;
  }
  // The square base follows the rings: points 48 to 51 at y 88, level with the last ring, and 52
  // to 55 at 157. Larger y is lower, so 157 is the model's underside, which sets how high the site
  // stands over the ground.
  for (std::size_t i = 48; i < 56; ++i) {
    EXPECT_EQ(std::abs(site.points[i].x), 100);
    EXPECT_EQ(std::abs(site.points[i].z), 100);
    EXPECT_EQ(site.points[i].y, i < 52 ? 88 : 157);
  }
  std::map<std::int32_t, int> pictures;
  for (const CubPartFace& f : site.faces) {
    EXPECT_GE(f.palette, 1);
    EXPECT_LE(f.palette, 6);
    ++pictures[f.texture];
  }
  // 54 faces over 53 distinct pictures leaves exactly one picture used twice. With the lowest key
  // 1 and the highest 53, the count also proves that no number between them is missing.
  ASSERT_EQ(pictures.size(), 53u);
  EXPECT_EQ(pictures.begin()->first, 1);
  EXPECT_EQ(pictures.rbegin()->first, 53);
  EXPECT_EQ(pictures[52], 2);
}

// ---- what the factory builds ----

// Level ground at a chosen height.
class LevelGround : public CubGround_CL {
 public:
  // Does nothing, so the height changes when a test assigns it and at no other time.
  void Update() override {}
  // Ignores the position asked for and returns the field, which is public so that a test can raise
  // or lower the ground under an object already made.
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return height; }
  std::int32_t height = 0;
};

// Shared set-up for the tests below: a camera at the origin with zero angles, so an object's z is
// its distance, and a record in made_ of each creation the factory reports. Tests clear made_ just
// before the step they want to count.
class AirportTest : public FactoryFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because root() and factory() are used right after it.
    FactoryFixture::SetUp();
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  void TearDown() override {
    // The observer holds this fixture's pointer, so it is taken off before the base tears down; a
    // creation reported later would otherwise write into a made_ that no longer exists.
    factory().SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }
  CubObjBase_CL* Make(std::int32_t type, CubPose at = At(0, 0, 5000), CubAngles angles = {}) {
    return factory().CreateObject(type, at, angles, 0);
  }
  // Registers level ground and returns it so the test can change its height later. Call it before
  // making a radar site, which takes its height from the ground as soon as it is created.
  LevelGround* AddGround(std::int32_t height) {
    auto* g = new LevelGround;
    g->height = height;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count_if(made_.begin(), made_.end(),
                                          [&](const CubCreationRecord& r) { return r.typeId == type; }));
  }
  std::vector<CubCreationRecord> made_;
};

TEST_F(AirportTest, BoxesByScaleAndHeading) {
  struct Case {
    const char* what;
    std::int32_t type, heading;
    std::int32_t x, z, sx, sz, height;
  } cases[] = {
      {"building 12043", 12043, 9000, -2640, -2000, 5280, 4000, 2000},
      {"building 12060", 12060, 0, -1320, -1000, 2640, 2000, 1000},
      {"building 12060 turned", 12060, 27000, -1320, -1000, 2640, 2000, 1000},
      {"tower", 12044, 13000, -800, -800, 1600, 1600, 3560},
      {"antenna mast", 12047, 4500, -350, -350, 700, 700, 3940},
      {"light mast", 12046, 18000, -420, -420, 840, 840, 2982},
      {"hangar at 0", 12045, 0, -3120, -4080, 6240, 8160, 2960},
      {"hangar at 9000", 12045, 9000, -4080, -3120, 8160, 6240, 2960},
      {"hangar at 27000", 12045, 27000, -4080, -3120, 8160, 6240, 2960},
      // Between the quarters: the nearest one, an edge to the band below.
      {"hangar at 4000", 12045, 4000, -3120, -4080, 6240, 8160, 2960},
      {"hangar at 4500", 12045, 4500, -3120, -4080, 6240, 8160, 2960},
      {"hangar at 4501", 12045, 4501, -4080, -3120, 8160, 6240, 2960},
      {"hangar at 35000", 12045, 35000, -3120, -4080, 6240, 8160, 2960},
  };
  // Angles are in hundredths of a degree, 36000 to a turn. The hangar's box swaps its x and z
  // sizes at the quarter turns: 4500 still gives the 0 box, 4501 gives the 9000 one, and 35000
  // rounds on to a full turn, which is 0 again. Each box here is centred, its minimum being minus
  // half its size.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CubObjBase_CL* o = Make(c.type, At(0, 0, 5000), CubAngles{0, c.heading, 0});
    const CubBoundingBox b = o->GetBoundingBox();
    EXPECT_EQ(b.xMin, c.x);
    EXPECT_EQ(b.zMin, c.z);
    EXPECT_EQ(b.sizeX, c.sx);
    EXPECT_EQ(b.sizeZ, c.sz);
    EXPECT_EQ(b.yBottom, 0);
    EXPECT_EQ(b.height, c.height);
    for (std::int32_t h : b.cornerHeights) EXPECT_EQ(h, c.height);
    EXPECT_EQ(o->GetCollisionClass(), kCollisionStructure);
    // No weapon ever breaks them.
    EXPECT_EQ(o->HitPoints, 0u);
  }
}

TEST_F(AirportTest, HangarDoorsHangOnTheFrontCornersAndTakeTheirBoxByEffectiveHeading) {
  // The hangar builds both leaves itself as joints 1 and 2. Neither leaf is created by the test,
  // so the joint manager is the way to reach them.
  auto* hangar = dynamic_cast<CubAirportHanger_CL*>(Make(12045));
  ASSERT_NE(hangar, nullptr);
  EXPECT_EQ(hangar->ObjectId, -1);
  CubJointManager_CL* joints = hangar->GetJointManager();
  ASSERT_NE(joints, nullptr);
  auto* left = dynamic_cast<CubAirportHangerDoor_CL*>(joints->FindJoint(1)->part);
  auto* right = dynamic_cast<CubAirportHangerDoor_CL*>(joints->FindJoint(2)->part);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(joints->FindJoint(1)->attachPoint, 1);
  EXPECT_EQ(joints->FindJoint(2)->attachPoint, 0);
  // The mirrored leaf behaves as if turned a further 18000. In the table below, mirrored at 9000
  // gives the same box as unmirrored at 27000, and mirrored at 18000 comes round to the unmirrored
  // box at 0.
  EXPECT_EQ(right->MirrorFactor, -1);
  EXPECT_EQ(left->Scale, 20.0);

  struct Case {
    std::int32_t heading;
    bool mirrored;
    std::int32_t x, z, sx, sz;
  } cases[] = {
      {0, false, 0, -2000, 1680, 4000},
      {0, true, -1680, -2000, 1680, 4000},  // the mirrored leaf at 0 is the 18000 box
      {9000, false, -2000, 0, 4000, 1680},
      {9000, true, -2000, -1680, 4000, 3360},
      {18000, true, 0, -2000, 1680, 4000},
      // As the leaf has always answered at 27000: 3360 deep.
      {27000, false, -2000, -1680, 4000, 3360},
      {22000, false, -1680, -2000, 1680, 4000},
      {22600, false, -2000, -1680, 4000, 3360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heading) + (c.mirrored ? " mirrored" : ""));
    CubAirportHangerDoor_CL* door = c.mirrored ? right : left;
    // The heading is written straight onto the leaf and no Update runs, so GetBoundingBox has to
    // work from the current angles. Headings between quarters go to the nearest one: 22000 takes
    // the 18000 box and 22600 the 27000 box, the edge lying at 22500.
    door->Angles = CubAngles{0, c.heading, 0};
    const CubBoundingBox b = door->GetBoundingBox();
    EXPECT_EQ(b.xMin, c.x);
    EXPECT_EQ(b.zMin, c.z);
    EXPECT_EQ(b.sizeX, c.sx);
    EXPECT_EQ(b.sizeZ, c.sz);
    EXPECT_EQ(b.height, 2160);
  }
}

TEST_F(AirportTest, HangarScriptSwingsTheDoorsWithOurMotion) {
  // The motion script parses, and a JINT in the hangar's own script runs it.
  CubScenarioCommand* motion = root().Director.Executant.LoadJointScenario(1300);
  ASSERT_NE(motion, nullptr);
  int commands = 0;
  for (CubScenarioCommand* c = motion; c; c = c->next) ++commands;
  EXPECT_EQ(commands, 7);
  // This list was loaded just for counting and is not handed to an object, so the test frees it.
  // The loop above moved its own pointer, which leaves motion at the head.
  CubFreeCommandList(motion);

  // The file has to exist before LoadObjectScenario(1292) reads it. Its one command is due at
  // frame 0 and names motion 1300, the same one counted above.
  dir_->WriteFile("obj_senario/ObjSenario01292.sen", "0 POB JINT 1300\n");
  auto* hangar = dynamic_cast<CubAirportHanger_CL*>(Make(12045));
  ASSERT_NE(hangar, nullptr);
  hangar->SetScenario(root().Director.Executant.LoadObjectScenario(1292), 0);
  CubJointManager_CL* joints = hangar->GetJointManager();
  for (int frame = 0; frame < 3; ++frame) hangar->Update();
  EXPECT_EQ(joints->GetJointAngles(1).heading, 18000);  // shut
  EXPECT_EQ(joints->GetJointAngles(2).heading, 18000);
  // The frame counter carries on from the first loop, so the hangar has had 160 updates in total
  // when the doors are read as open.
  for (int frame = 3; frame < 160; ++frame) hangar->Update();
  EXPECT_EQ(joints->GetJointAngles(1).heading, 0);      // open, flush with the front
  EXPECT_EQ(joints->GetJointAngles(2).heading, 0);
  // The leaves follow: the unmirrored one stands at the hangar's heading.
  EXPECT_EQ(joints->FindJoint(1)->part->Angles.heading, 0);
}

// ---- the airport radar ----

TEST_F(AirportTest, RadarTurnsItsAntennaUnlessACommandIsPending) {
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  auto* radar = dynamic_cast<CubAirportRadarBody_CL*>(Make(38));
  ASSERT_NE(radar, nullptr);
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends + 1);
  EXPECT_EQ(radar->Side, 0);
  EXPECT_EQ(radar->HitPoints, 150u);
  EXPECT_EQ(radar->Scale, 6.0);
  EXPECT_EQ(radar->GetCollisionClass(), kCollisionUnit);
  EXPECT_EQ(Count(30019), 1);  // its shadow
  CubJointManager_CL* joints = radar->GetJointManager();
  ASSERT_NE(joints, nullptr);
  EXPECT_EQ(joints->FindJoint(1)->attachPoint, 68);
  EXPECT_EQ(joints->FindJoint(1)->part->GetTypeId(), 38);

  // The starting heading is read, not assumed to be zero. Each update adds 1000 and wraps at
  // 36000, so after 36 updates, one here and 35 in the loop, the antenna is back where it began.
  const std::int32_t start = joints->GetJointAngles(1).heading;
  radar->Update();
  EXPECT_EQ(joints->GetJointAngles(1).heading, (start + 1000) % 36000);
  for (int frame = 1; frame < 36; ++frame) radar->Update();
  EXPECT_EQ(joints->GetJointAngles(1).heading, start);

  // A pending command holds it (a wait that never ends within the test).
  dir_->WriteFile("obj_senario/ObjSenario01293.sen", "5000 POB FINL\n");
  // The command waits for frame 5000 and just five updates follow, so it stays pending throughout.
  // The antenna had completed its full turn, so holding still means reading start again.
  radar->SetScenario(root().Director.Executant.LoadObjectScenario(1293), 0);
  for (int frame = 0; frame < 5; ++frame) radar->Update();
  EXPECT_EQ(joints->GetJointAngles(1).heading, start);

  // Hits never turn it.
  const std::int32_t heading = radar->Angles.heading;
  radar->SetWaypointAhead(9000);
  EXPECT_EQ(radar->Angles.heading, heading);
}

TEST_F(AirportTest, RadarLoopIsHeardWithin25000AndNotOnceRemoved) {
  // Counts the slots in use that play sound 67 in mode 1, whichever radar started them. That is
  // why the far radar is tried first, while the expected count is still zero.
  auto loops = [&] {
    int n = 0;
    for (const CubSoundSlot& s : root().SoundManager.Slots)
      n += !s.free && s.sound == 67 && s.mode == 1;
    return n;
  };
  auto* far = dynamic_cast<CubAirportRadarBody_CL*>(Make(38, At(0, 0, 26000)));
  far->UpdateStand(nullptr, nullptr);
  EXPECT_EQ(loops(), 0);
  auto* near = dynamic_cast<CubAirportRadarBody_CL*>(Make(38, At(0, 0, 24000)));
  near->UpdateStand(nullptr, nullptr);
  EXPECT_EQ(loops(), 1);
  // Clears the loop started a moment ago. Without this the final count would still find the old
  // slot and could not show that a removed radar starts no new one.
  root().SoundManager.Reset();
  near->Remove();
  near->UpdateStand(nullptr, nullptr);
  EXPECT_EQ(loops(), 0);
}

TEST_F(AirportTest, RadarDiesInSevenFramesAndLowersTheFriendsOnce) {
  auto* radar = dynamic_cast<CubAirportRadarBody_CL*>(Make(38));
  ASSERT_NE(radar, nullptr);
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  made_.clear();
  // 150 is the radar's full hit points, so this one hit destroys it. The friendly count drops at
  // once, at the start of the seven dying frames and not when the radar is removed.
  radar->TakeDamage(150, nullptr);
  EXPECT_EQ(radar->DyingCountdown, 7);
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends - 1);
  // A second destruction (a scene's kill command) changes nothing.
  CubDestroyOnce(radar, nullptr);
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends - 1);
  EXPECT_EQ(radar->DyingCountdown, 7);
  EXPECT_EQ(Count(32000), 1);
  EXPECT_EQ(Count(31007), 1);

  std::vector<std::uint32_t> blast_ages;
  int frames = 0;
  while (!radar->IsRemoved() && frames < 20) {
    // Remembers where this frame's creations begin, and the age is read before Update can change
    // it. A blast is thus matched to the age the dying step began with, which must be a multiple
    // of 4. The cap of 20 frames ends the loop if the radar is never removed.
    const std::size_t before = made_.size();
    const std::uint32_t age = radar->Age;
    radar->Update();
    ++frames;
    for (std::size_t i = before; i < made_.size(); ++i)
      if (made_[i].typeId == 31001) blast_ages.push_back(age);
  }
  EXPECT_EQ(frames, 7);
  ASSERT_FALSE(blast_ages.empty());
  for (std::uint32_t age : blast_ages) EXPECT_EQ(age % 4, 0u) << age;
  // The wreck: one fireball base, a lasting fire, three big smokes.
  EXPECT_EQ(Count(31014), 1);
  EXPECT_EQ(Count(33001), 1);
  EXPECT_EQ(Count(32001), 3);
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends - 1);
}

// ---- the radar site ----

TEST_F(AirportTest, RadarSiteHoldsToTheGroundSidesAndRanges) {
  LevelGround* ground = AddGround(-3000);
  auto* enemy = dynamic_cast<CubRadarSite_CL*>(Make(32, At(0, 0, 9000)));
  auto* friendly = dynamic_cast<CubRadarSite_CL*>(Make(43, At(20000, 0, 9000)));
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(friendly, nullptr);
  // The site's origin stands 6281 above the ground: its lowest model point, 157, times the scale
  // of 40 is 6280, plus one. With y growing downwards, ground at -3000 puts it at -9281.
  EXPECT_EQ(enemy->Pose.y, -3000 - 6281);
  ground->height = -2000;
  enemy->Pose.y = 500;
  // Update sets the height anew from the ground, so the 500 written just before is discarded and
  // the site follows the raised ground to -8281.
  enemy->Update();
  EXPECT_EQ(enemy->Pose.y, -2000 - 6281);
  EXPECT_EQ(enemy->VerticalSpeed, 0);

  struct Case {
    CubRadarSite_CL* site;
    std::uint8_t side;
    std::int32_t draw;
    std::uint32_t senses;
  } cases[] = {{enemy, 1, 252000, 245000}, {friendly, 0, 212800, 350000}};
  // Types 32 and 43 build the same class and both report type 32; what tells them apart is the
  // side, the drawing distance and the sensing range.
  for (const Case& c : cases) {
    EXPECT_EQ(c.site->GetTypeId(), 32);
    EXPECT_STREQ(c.site->Name, "RADAR");
    EXPECT_EQ(c.site->Side, c.side);
    EXPECT_EQ(c.site->DrawDistance, c.draw);
    EXPECT_EQ(c.site->DetailDistance, 252000);
    EXPECT_EQ(c.site->ConeRange, c.senses);
    EXPECT_EQ(c.site->Scale, 40.0);
    EXPECT_NE(c.site->ObjectId, -1);  // the judges find it by its id
    EXPECT_EQ(c.site->GetBoundingBox().yBottom, 6280);
  }
}

TEST_F(AirportTest, RadarSiteFallsIntoTheBigWreck) {
  AddGround(0);
  auto* site = dynamic_cast<CubRadarSite_CL*>(Make(32, At(0, 0, 9000)));
  ASSERT_NE(site, nullptr);
  const std::int32_t enemies = root().Director.EnemyAliveCount;
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  const std::int32_t kills = root().Director.OtherKills;
  root().ObjectManager.FlashCountdown = 80;
  root().Director.SceneFrameCount = 200;  // past the scene's first frames

  // One point short of the 4500 that fell the site, so dying must not have begun; the single point
  // that follows tips it over and starts five frames.
  site->TakeDamage(4499, nullptr);
  EXPECT_EQ(site->DyingCountdown, 0);
  const std::int32_t heading = site->Angles.heading;
  site->TakeDamage(1, nullptr);
  EXPECT_EQ(site->Angles.heading, heading);
  EXPECT_EQ(site->DyingCountdown, 5);
  // The player's round's kill: a facility among the other kills.
  std::int32_t countdown = 0;
  // Called directly to record the kill for the player, with a local countdown so that the site's
  // own keeps running its five frames. The damage above came from nobody and added no kill, hence
  // exactly one more than at the start.
  site->StartDying(&countdown, 7, 0);
  EXPECT_EQ(root().Director.OtherKills, kills + 1);
  EXPECT_EQ(root().Director.WalkingMachineKills, 0);

  made_.clear();
  int frames = 0;
  std::size_t before_last = 0;
  while (!site->IsRemoved() && frames < 20) {
    // Overwritten each frame, so when the loop ends it marks where the final frame's creations
    // begin, and the tally below leaves out the earlier dying steps.
    before_last = made_.size();
    site->Update();
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  // The last frame's objects: its DyingStep's, then the wreck's.
  std::map<std::int32_t, int> wreck;
  for (std::size_t i = before_last; i < made_.size(); ++i) ++wreck[made_[i].typeId];
  const int last_blasts = wreck[31001];
  EXPECT_EQ(wreck[33001], 7);
  EXPECT_EQ(wreck[31014], 8);
  EXPECT_EQ(wreck[31015], 1);
  EXPECT_EQ(wreck[38000], 15);
  EXPECT_EQ(wreck[38001], 39);
  EXPECT_EQ(wreck[32000], 1);
  EXPECT_EQ(wreck[38002], 1);
  EXPECT_GE(wreck[33000], 25);
  EXPECT_LE(wreck[33000], 35);
  // Debris: 50..60 of the wreck, perhaps one more of the dying step.
  EXPECT_GE(wreck[31004], 50);
  EXPECT_LE(wreck[31004], 61);
  EXPECT_LE(last_blasts, 1);
  EXPECT_EQ(site->Pose.y, -1);
  // The wreck lifts the flash countdown to at least 60 but does not lower it: 80 stays 80 here,
  // and the 10 set below becomes 60.
  EXPECT_EQ(root().ObjectManager.FlashCountdown, 80);
  EXPECT_EQ(root().Director.EnemyAliveCount, enemies);
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends);

  // From a lower level the flash rises to 60.
  auto* other = dynamic_cast<CubRadarSite_CL*>(Make(32, At(0, 0, 9000)));
  root().ObjectManager.FlashCountdown = 10;
  // Called directly to get the wreck without running the dying frames first.
  other->FinishDying();
  EXPECT_EQ(root().ObjectManager.FlashCountdown, 60);
}

// ---- the runway lights ----

TEST_F(AirportTest, LightsComeAsFittingAndGlow) {
  struct Case {
    std::int32_t type;
    const char* glow_picture;
  } cases[] = {{33103, "tex02"}, {33104, "tex03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    made_.clear();
    CubObjBase_CL* glow = Make(c.type, At(100, -700, 3000), CubAngles{0, 9000, 0});
    // Fatal because the next line indexes made_. The order matters too: the fitting is created
    // before the glow, so it is record 0, while Make returns the glow.
    ASSERT_EQ(made_.size(), 2u);
    CubObjBase_CL* fitting = made_[0].object;
    EXPECT_EQ(fitting->GetTypeId(), 33102);
    EXPECT_EQ(fitting->Pose.y, -700);
    EXPECT_EQ(fitting->Angles.heading, 0);
    EXPECT_EQ(fitting->DrawDistance, 50000);
    EXPECT_EQ(glow->GetTypeId(), 33103);
    // 200 higher than the pose asked for, as y grows downwards. The fitting keeps the requested
    // height but drops the heading, which goes to the glow alone.
    EXPECT_EQ(glow->Pose.y, -900);
    EXPECT_EQ(glow->Angles.heading, 9000);
    EXPECT_EQ(glow->DrawDistance, 168000);
    EXPECT_EQ(glow->ObjectId, -1);
    EXPECT_EQ(fitting->GetCollisionClass(), kCollisionNone);
  }
}

TEST_F(AirportTest, AHangarScriptNamingAMissingMotionEndsTheGame) {
  dir_->WriteFile("obj_senario/ObjSenario01296.sen", "0 POB JINT 1399\n");
  auto* hangar = dynamic_cast<CubAirportHanger_CL*>(Make(12045));
  ASSERT_NE(hangar, nullptr);
  hangar->SetScenario(root().Director.Executant.LoadObjectScenario(1296), 0);
  // Ending the process would take the test run with it, so the handler throws instead and the test
  // can catch it. The script itself loads without trouble; the missing motion is met when Update
  // runs the JINT command.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  CubLastFatalReport() = {};
  EXPECT_THROW(hangar->Update(), CubProcessEnded);
  EXPECT_EQ(CubLastFatalReport().message, "モーション制御ファイルが見つかりません");
}

TEST_F(AirportTest, LoneRootsAreKeptUntilTheScenesReset) {
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  // Made without its parent machine, this part has no owner in the object lists, so the factory
  // keeps it until the object manager is reset.
  Make(50370);
  EXPECT_EQ(factory().KeptObjectCount(), 1u);
  // A lone housing still counts among the friends, as its Init3d says.
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends + 1);
  Make(50160);
  EXPECT_EQ(factory().KeptObjectCount(), 2u);
  // Made by their machines, the roots are listed: nothing more to keep.
  Make(38);
  Make(12034);
  EXPECT_EQ(factory().KeptObjectCount(), 2u);
  root().ObjectManager.Reset(&root());
  EXPECT_EQ(factory().KeptObjectCount(), 0u);
}

// ---- drawing ----

std::vector<std::string> Logged(const std::function<void()>& draw, const std::string& prefix = "") {
  // The log is shared by all drawing calls, so it is emptied first; what is returned then comes
  // from this draw alone, in call order, each entry being the name, a space and the arguments.
  kit::test::ClearCallLog();
  draw();
  std::vector<std::string> out;
  for (const auto& e : kit::test::CallLog())
    if (e.name.rfind(prefix, 0) == 0) out.push_back(e.name + " " + e.args);
  return out;
}

TEST_F(AirportTest, FittingTurnsAgainstTheRollAndTheGlowShinesTwiceFromFarOff) {
  root().Camera.SetPose(At(0, 0, 0), CubAngles{0, 0, 3000});
  auto* glow = dynamic_cast<CubAirportLandingLightEffect_CL*>(Make(33103, At(0, 0, 3000)));
  ASSERT_NE(glow, nullptr);
  auto* fitting = dynamic_cast<CubAirportLandingLight_CL*>(made_[0].object);
  ASSERT_NE(fitting, nullptr);
  fitting->Update();
  glow->Update();
  const auto drawn = Logged([&] { fitting->Draw(); }, "DrawRotaGraph");
  ASSERT_EQ(drawn.size(), 1u);
  const int graph = fitting->ImageTable ? fitting->ImageTable[0] : -1;
  // Compares Draw with a direct DrawSprite call, so the test need not know the screen position or
  // size. The angle, -6000, is the camera's roll of 3000 doubled and negated.
  EXPECT_EQ(drawn, Logged([&] { fitting->DrawSprite(graph, -6000, 7.0, 1); }, "DrawRotaGraph"));

  const auto blends = Logged([&] { glow->Draw(); });
  std::vector<std::string> order;
  for (const std::string& c : blends)
    if (c.rfind("SetDrawBlendMode 2", 0) == 0 || c.rfind("DrawRotaGraph", 0) == 0)
      order.push_back(c.substr(0, c.find(' ')) + (c[0] == 'S' ? " 2 100" : ""));
  EXPECT_EQ(order, (std::vector<std::string>{"SetDrawBlendMode 2 100", "DrawRotaGraph",
                                             "SetDrawBlendMode 2 100", "DrawRotaGraph"}));
  ASSERT_FALSE(blends.empty());
  // The blend mode stays in force until it is set again, so the glow has to put it back, or
  // whatever is drawn next would be blended the same way.
  EXPECT_EQ(blends.back(), "SetDrawBlendMode 0 255");

  // 160000 away: the glow is drawn, its fitting not.
  root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  // Cleared so that record 0 is the new fitting and not the first one. At 160000 the glow is still
  // inside its drawing distance of 168000, while the fitting's ends at 50000.
  made_.clear();
  auto* far_glow = Make(33104, At(0, 0, 160000));
  CubObjBase_CL* far_fitting = made_[0].object;
  far_glow->Update();
  far_fitting->Update();
  EXPECT_EQ(Logged([&] { far_glow->Draw(); }, "DrawRotaGraph").size(), 2u);
  EXPECT_TRUE(Logged([&] { far_fitting->Draw(); }, "DrawRotaGraph").empty());
}

TEST_F(AirportTest, NightVisionTintsTheRadars) {
  CubModelPoint corners[4];
  CubModelQuad quad;
  const int xy[4][2] = {{300, 200}, {310, 200}, {310, 210}, {300, 210}};
  // Builds a ten pixel square on the screen by hand, all at depth 1000, so DrawQuad can be called
  // without projecting a model. The quad stores pointers to these corners, so the array must
  // outlive its use.
  for (int k = 0; k < 4; ++k) {
    corners[k].screenX = xy[k][0], corners[k].screenY = xy[k][1];
    corners[k].depth = corners[k].distance = 1000;
    quad.corners[k] = &corners[k];
  }
  quad.colorWord = 0x10000003;
  quad.textureIndex = 5;
  auto* site = dynamic_cast<CubRadarSite_CL*>(Make(32));
  auto* radar = dynamic_cast<CubAirportRadarBody_CL*>(Make(38));
  auto settings = [&](CubObj3d_CL* o) {
    std::vector<std::string> out;
    for (const std::string& c : Logged([&] { o->DrawQuad(&quad); }))
      if (c.rfind("SetDraw", 0) == 0) out.push_back(c);
    return out;
  };
  // The same quad is drawn by the same site with the flag off and then on, so the flag is what
  // accounts for the tint. The tint has to be the first setting made, ahead of the drawing it
  // colours.
  root().ObjectManager.FlirFlag = 0;
  const auto plain = settings(site);
  EXPECT_EQ(std::find(plain.begin(), plain.end(), "SetDrawBright 0 100 0"), plain.end());
  root().ObjectManager.FlirFlag = 1;
  const auto tinted = settings(site);
  ASSERT_FALSE(tinted.empty());
  EXPECT_EQ(tinted.front(), "SetDrawBright 0 100 0");
  const auto green = settings(radar);
  ASSERT_GE(green.size(), 3u);
  EXPECT_EQ(green[0], "SetDrawBright 0 255 0");
  EXPECT_EQ(green[1], "SetDrawBlendMode 10 255");
  EXPECT_NE(std::find(green.begin(), green.end(), "SetDrawBlendMode 2 150"), green.end());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
