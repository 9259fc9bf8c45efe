// The guided missile, one missile at a time against small stand-in targets:
// its body, the speed ramp, the turn rates, losing and keeping a target,
// flares, its hit and the statistics it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/weapons/cub_missile.h"
#include "Object/Concreate/weapons/cub_missile_model.h"
#include "Object/Concreate/weapons/cub_warning.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat at `level`; between z `ridgeFrom` and `ridgeTo` a ridge rises to `ridgeTop`.
class RidgeGround : public CubGround_CL {
 public:
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t z) const override {
    return ridge && z <= ridgeFrom && z >= ridgeTo ? ridgeTop : level;
  }
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  std::int32_t level = 0;
  bool ridge = false;
  std::int32_t ridgeFrom = -20000, ridgeTo = -80000, ridgeTop = -50000;
};

class Target : public CubObjBase_CL {
 public:
  std::uint8_t GetCollisionClass() override { return cls; }
  std::int32_t GetTypeId() override { return type; }
  CubBoundingBox GetBoundingBox() override { return box; }
  std::uint8_t cls = kCollisionUnit;
  std::int32_t type = 10;
  CubBoundingBox box{-500, 0, -500, 1000, 1000, 1000, {1000, 1000, 1000, 1000}};
};

class MissileTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r.typeId); });
  }
  // Heading 0: it flies towards -z.
  CubMissile_CL* Launch(CubPose at = At(0, -1000, 0), std::int32_t target = 0) {
    auto* m = dynamic_cast<CubMissile_CL*>(factory().CreateObject(40010, at, CubAngles{}, 0));
    EXPECT_NE(m, nullptr);
    if (m) m->TargetId = target;
    return m;
  }
  template <class T = Target>
  T* AddTarget(CubPose pose, std::int32_t id, std::uint32_t hp = 10000,
               std::int32_t kind = CubRegisterKind::Append) {
    auto* t = new T;
    t->System = &root();
    t->Pose = pose;
    t->StartOfFramePose = pose;
    t->ObjectId = id;
    t->SetHitPoints(hp);
    root().ObjectManager.Register(t, kind);
    return t;
  }
  CubPlayer_CL* AddPlayer(std::int32_t id, CubPose at = At(0, -1000, -200000)) {
    return AddTarget<CubPlayer_CL>(at, id, 1500, CubRegisterKind::Player);
  }
  RidgeGround* AddGround() {
    auto* g = new RidgeGround;
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  CubFlare_CL* AddFlare(CubPose at, std::int32_t id) {
    auto* f = dynamic_cast<CubFlare_CL*>(factory().CreateObject(33002, at, CubAngles{}, 0));
    EXPECT_NE(f, nullptr);
    if (f) f->ObjectId = id;
    return f;
  }
  std::uint8_t* Stats() { return root().Director.MedalStats; }
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count(made.begin(), made.end(), type));
  }

  std::vector<std::int32_t> made;
};

// ---- the body ----

TEST_F(MissileTest, BodyTableIsOneTubeWithFinsInFourColours) {
  using namespace CubMissileModel;
  const Point nose = kPoints[0];
  EXPECT_EQ(nose.x, 0);
  EXPECT_EQ(nose.y, 0);
  EXPECT_EQ(nose.z, -84);
  // Rings of up, down, left, right at the body's front, end and tail; fin tips.
  const struct {
    int first;
    std::int32_t off, z;
  } rings[] = {{1, 8, -56}, {5, 8, 80}, {9, 8, 104}, {13, 24, 104}};
  for (const auto& r : rings) {
    SCOPED_TRACE(r.first);
    const Point expect[4] = {{0, -r.off, r.z}, {0, r.off, r.z}, {-r.off, 0, r.z}, {r.off, 0, r.z}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(kPoints[r.first + k].x, expect[k].x);
      EXPECT_EQ(kPoints[r.first + k].y, expect[k].y);
      EXPECT_EQ(kPoints[r.first + k].z, expect[k].z);
    }
  }
  int per_colour[4] = {};
  std::set<int> used;
  for (const Face& f : kFaces) {
    ASSERT_GE(f.palette, 20);
    ASSERT_LE(f.palette, 23);
    ++per_colour[f.palette - 20];
    for (std::uint8_t c : f.corners) {
      ASSERT_LT(c, kPointCount);
      used.insert(c);
    }
  }
  EXPECT_EQ(per_colour[0], 1);
  EXPECT_EQ(per_colour[1], 4);
  EXPECT_EQ(per_colour[2], 4);
  EXPECT_EQ(per_colour[3], 8);
  EXPECT_EQ(used.size(), static_cast<size_t>(kPointCount)) << "every point is a corner";

  // The missile wires the same faces, flat, in the palette's colour words.
  CubMissile_CL* m = Launch();
  ASSERT_NE(m, nullptr);
  int n = 0;
  for (CubModelQuad* q = m->QuadList; q; q = q->nextBuilt, ++n) {
    ASSERT_LT(n, kQuadCount);
    EXPECT_EQ(q->colorWord, 0x10000000u + kFaces[n].palette);
    EXPECT_EQ(q->textureIndex, 0);
    EXPECT_EQ(q->corners[0], &m->Points[kFaces[n].corners[0]]);
  }
  EXPECT_EQ(n, kQuadCount);
  EXPECT_EQ(m->ModelPointCount, static_cast<std::uint32_t>(kPointCount));
  EXPECT_DOUBLE_EQ(m->Scale, 2.0);
}

// ---- flight ----

TEST_F(MissileTest, SpeedRampsFromTheSecondUpdateAndLeadFollows) {
  Target* t = AddTarget(At(0, -1000, -800000), 500);
  CubMissile_CL* m = Launch(At(0, -1000, 0), t->ObjectId);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->ForwardSpeed, 600);
  EXPECT_EQ(m->LeadDivisor, 3000);
  std::vector<std::int32_t> speeds, leads;
  for (int i = 0; i < 33; ++i) {
    m->Update();
    speeds.push_back(m->ForwardSpeed);
    leads.push_back(m->LeadDivisor);
  }
  EXPECT_EQ(speeds[0], 600) << "the first update only decides";
  EXPECT_EQ(leads[0], 3000);
  EXPECT_EQ(speeds[1], 680);
  EXPECT_EQ(leads[1], 1840);
  EXPECT_EQ(speeds[29], 2920);
  EXPECT_EQ(speeds[30], 3000) << "30 rises of 80";
  EXPECT_EQ(leads[30], 3000);
  EXPECT_EQ(speeds[32], 3000);
  EXPECT_EQ(m->TargetId, t->ObjectId);
  EXPECT_FALSE(m->IsRemoved());
}

TEST_F(MissileTest, TurnRatesStiffenWithAgeAndFarOffTargetsAreDropped) {
  Target ground_unit, flyer;
  flyer.AirFlag = 1;
  struct Case {
    const char* what;
    Target* target;
    std::uint32_t age;
    std::int32_t yaw_error;
    std::int32_t pitch_rate, yaw_rate;
    bool kept;
  } cases[] = {
      {"ground, launch", &ground_unit, 0, 0, 255, 210, true},
      {"ground, age 15", &ground_unit, 15, 0, 155, 110, true},
      {"ground, age 30", &ground_unit, 30, 0, 55, 10, true},
      {"ground, age 80", &ground_unit, 80, 0, 55, 10, true},
      {"air, launch", &flyer, 0, 0, 300, 250, true},
      {"air, age 45", &flyer, 45, 0, 200, 150, true},
      {"air, age 90", &flyer, 90, 0, 100, 50, true},
      {"70 degrees off at age 30: still young", &ground_unit, 30, 7001, 55, 10, true},
      {"70 degrees at age 31", &ground_unit, 31, 7000, 55, 10, true},
      {"past 70 degrees at age 31", &ground_unit, 31, -7001, 0, 0, false},
      {"no target", nullptr, 10, 0, 0, 0, false},
  };
  CubMissile_CL* m = Launch();
  ASSERT_NE(m, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m->Age = c.age;
    m->TargetId = 42;
    CubAiSituation sit;
    sit.target = c.target;
    sit.yawError = c.yaw_error;
    std::int32_t p = -1, y = -1, up = -1, down = -1, yaw = -1;
    m->GetAimLimits(&sit, &p, &y, &up, &down, &yaw);
    EXPECT_EQ(p, c.pitch_rate);
    EXPECT_EQ(y, c.yaw_rate);
    EXPECT_EQ(up, 8000);
    EXPECT_EQ(down, 8000);
    EXPECT_EQ(yaw, 36000);
    if (c.target) {
      EXPECT_EQ(sit.target != nullptr, c.kept);
      EXPECT_EQ(m->TargetId, c.kept ? 42 : 0);
    }
  }
}

TEST_F(MissileTest, ATargetPassedWithinTwentyThousandIsLetGo) {
  Target t;
  struct Case {
    std::int32_t closest;
    std::uint32_t now;
    bool kept;
    std::int32_t closest_after;
  } cases[] = {
      {30000, 25000, true, 25000},   // closing in
      {15000, 15000, false, 15000},  // no longer closing, near
      {15000, 20000, false, 15000},  // the edge counts as passed
      {25000, 20001, true, 20001},   // still closing
      {21000, 20001, true, 20001},
      {19000, 20001, true, 19000},   // moving away, but not near: kept
  };
  CubMissile_CL* m = Launch();
  ASSERT_NE(m, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    m->TargetId = 7;
    m->ClosestDistance = c.closest;
    CubAiSituation sit;
    sit.target = &t;
    sit.targetDistance = c.now;
    std::int32_t countdown = 1;
    m->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(countdown, 1000);
    EXPECT_EQ(m->TargetId, c.kept ? 7 : 0);
    EXPECT_EQ(m->ClosestDistance, c.closest_after);
  }
}

// A ridge between missile and target in the first updates makes it spiral
// but keep the target; later it drops the target at once.
TEST_F(MissileTest, RidgeEarlyCorkscrewsLaterDropsTheTarget) {
  struct Case {
    int ridge_at_update;  // 1 = the first update (age 0)
    bool kept;
    std::uint8_t corkscrew;
  } cases[] = {{1, true, 1}, {6, true, 1}, {7, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ridge_at_update);
    RidgeGround* g = AddGround();
    Target* t = AddTarget(At(0, -1000, -300000), 900 + c.ridge_at_update);
    CubMissile_CL* m = Launch(At(0, -1000, 0), t->ObjectId);
    ASSERT_NE(m, nullptr);
    for (int u = 1; u <= 8; ++u) {
      g->ridge = u == c.ridge_at_update;
      m->Update();
    }
    EXPECT_EQ(m->TargetId, c.kept ? t->ObjectId : 0);
    EXPECT_EQ(m->Corkscrew, c.corkscrew);
    // A spiralling missile leaves its straight line; the driver cannot hold it on it.
    EXPECT_EQ(m->Pose.y != -1000, c.corkscrew == 1);
    m->Remove();
    t->Remove();
    g->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(MissileTest, ATargetThatIsGoneIsNeverTakenAgain) {
  Target* t = AddTarget(At(0, -1000, -300000), 77);
  CubMissile_CL* m = Launch(At(0, -1000, 0), t->ObjectId);
  ASSERT_NE(m, nullptr);
  m->Update();
  t->ObjectId = 78;  // gone, as far as a lookup can tell
  m->Update();
  EXPECT_EQ(m->TargetId, 0);
  t->ObjectId = 77;
  m->Update();
  EXPECT_EQ(m->TargetId, 0);
}

// The whole frame cycle: it turns onto a target off its nose and hits it.
TEST_F(MissileTest, FlownByTheFrameCycleItTurnsOntoItsTargetAndHits) {
  Target* t = AddTarget(At(4000, -1000, -20000), 500, 1000);
  t->box = CubBoundingBox{-800, 800, -800, 1600, 1600, 1600, {1600, 1600, 1600, 1600}};
  CubMissile_CL* m = Launch(At(0, -1000, 0), t->ObjectId);
  ASSERT_NE(m, nullptr);
  const std::int32_t id = m->ObjectId;
  int frames = 0;
  while (root().ObjectManager.FindById(id) && frames < 60) {
    root().ObjectManager.Update();
    ++frames;
  }
  EXPECT_LT(frames, 30);
  EXPECT_EQ(t->GetHitPoints(), 700u);
  EXPECT_EQ(Count(40102), 1);
}

// ---- flares ----

// Flares straight ahead, well inside the window.
TEST_F(MissileTest, FlaresOfTheWrongParityNeverSeduceTheFourthAlways) {
  AddTarget(At(0, -1000, -60000), 1000);
  CubMissile_CL* m = Launch(At(0, -1000, 0), 1000);
  ASSERT_NE(m, nullptr);
  m->ObjectId = 100;
  const CubPose reference = At(0, -1000, -60000);

  // Two of the wrong parity: no draw, no seduction, whatever the generator.
  AddFlare(At(0, -1000, -20000), 101);
  AddFlare(At(0, -1000, -21000), 103);
  for (int seed = 0; seed < 20; ++seed) {
    SRand(seed);
    m->DecoyCheck(reference);
    EXPECT_EQ(m->TargetId, 1000);
    SRand(seed);
    const int first = GetRand(1000);
    SRand(seed);
    m->DecoyCheck(reference);
    EXPECT_EQ(GetRand(1000), first) << "no number drawn";
  }

  // A fourth in the window always does, even of the wrong parity.
  AddFlare(At(0, -1000, -22000), 105);
  AddFlare(At(0, -1000, -23000), 107);
  for (int seed = 0; seed < 20; ++seed) {
    m->TargetId = 1000;
    SRand(seed);
    m->DecoyCheck(reference);
    EXPECT_EQ(m->TargetId, 107);
  }
}

TEST_F(MissileTest, AFlareOfItsParitySeducesOnADrawOfThirtyOrLess) {
  AddTarget(At(0, -1000, -60000), 1000);
  CubMissile_CL* m = Launch(At(0, -1000, 0), 1000);
  ASSERT_NE(m, nullptr);
  m->ObjectId = 100;
  AddFlare(At(0, -1000, -20000), 102);
  // Off the target's bearing by more than 3.5 degrees: not in the window.
  AddFlare(At(1500, -1000, -20000), 104);
  int seduced = 0, kept = 0;
  for (int seed = 0; seed < 60; ++seed) {
    SRand(seed);
    const int r = GetRand(100);
    SRand(seed);
    m->TargetId = 1000;
    m->DecoyCheck(At(0, -1000, -60000));
    EXPECT_EQ(m->TargetId, r <= 30 ? 102 : 1000) << seed;
    (r <= 30 ? seduced : kept)++;
  }
  EXPECT_GT(seduced, 0);
  EXPECT_GT(kept, 0);
}

TEST_F(MissileTest, TheFlareWindowIsThreeAndAHalfDegreesEitherSideOfTheTargetsBearing) {
  // The target 60000 straight ahead of a missile at heading h, a flare of the
  // missile's parity 20000 out at h + 3.4 or h + 3.6 degrees either way:
  // (-20000 sin(h + d), -20000 cos(h + d)). Only the ones within 3.5 degrees of
  // the target's bearing may take the missile, on a draw of 30 or less.
  struct Case {
    std::int32_t heading;
    CubPose target, flare;
    bool inWindow;
  } const cases[] = {
      // h 30: the target at (-30000, -51962).
      {3000, At(-30000, -1000, -51962), At(-11010, -1000, -16697), true},   // 33.4
      {3000, At(-30000, -1000, -51962), At(-8955, -1000, -17883), true},    // 26.6
      {3000, At(-30000, -1000, -51962), At(-11068, -1000, -16658), false},  // 33.6
      {3000, At(-30000, -1000, -51962), At(-8893, -1000, -17914), false},   // 26.4
      // h 240: the target at (51962, 30000).
      {24000, At(51962, -1000, 30000), At(17883, -1000, 8955), true},    // 243.4
      {24000, At(51962, -1000, 30000), At(16697, -1000, 11010), true},   // 236.6
      {24000, At(51962, -1000, 30000), At(17914, -1000, 8893), false},   // 243.6
      {24000, At(51962, -1000, 30000), At(16658, -1000, 11068), false},  // 236.4
  };
  // A seed whose first draw is 30 or less.
  int seed = 0;
  for (;; ++seed) {
    SRand(seed);
    if (GetRand(100) <= 30) break;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " flare (" << c.flare.x << ", " << c.flare.z
                                    << ")");
    root().ObjectManager.Reset(&root());
    AddTarget(c.target, 1000);
    auto* m = dynamic_cast<CubMissile_CL*>(
        factory().CreateObject(40010, At(0, -1000, 0), CubAngles{0, c.heading, 0}, 0));
    ASSERT_NE(m, nullptr);
    m->ObjectId = 100;
    m->TargetId = 1000;
    CubFlare_CL* flare = AddFlare(c.flare, 102);
    ASSERT_NE(flare, nullptr);
    SRand(seed);
    m->DecoyCheck(c.target);
    EXPECT_EQ(m->TargetId, c.inWindow ? 102 : 1000);
  }
}

TEST_F(MissileTest, WithoutATargetItLooksForFlaresStraightAhead) {
  // A missile faces its own -z: heading 9000 flies towards -x, 27000 towards
  // +x; 4000 is 40 degrees off -z towards -x: (-sin 40, -cos 40) = (-0.643, -0.766).
  struct Case {
    std::int32_t heading;
    std::int32_t x, z;  // 10000 ahead
  };
  const Case cases[] = {{0, 0, -10000},     {9000, -10000, 0}, {18000, 0, 10000},
                        {27000, 10000, 0},  {4000, -6427, -7660}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    auto* m = dynamic_cast<CubMissile_CL*>(
        factory().CreateObject(40010, At(0, -1000, 0), CubAngles{0, c.heading, 0}, 0));
    ASSERT_NE(m, nullptr);
    m->TargetId = 0;
    m->ObjectId = 100;
    const CubPose ahead = m->PointAhead(10000);
    EXPECT_NEAR(ahead.x, c.x, 2);
    EXPECT_EQ(ahead.y, -1000);
    EXPECT_NEAR(ahead.z, c.z, 2);
    // A flare of its parity 20000 ahead takes it on a draw of 30 or less.
    CubFlare_CL* flare = AddFlare(At(c.x * 2, -1000, c.z * 2), 102);
    ASSERT_NE(flare, nullptr);
    int seduced = 0;
    for (int seed = 0; seed < 30; ++seed) {
      SRand(seed);
      const int r = GetRand(100);
      SRand(seed);
      m->TargetId = 0;
      m->DecoyCheck(m->PointAhead(10000));
      EXPECT_EQ(m->TargetId, r <= 30 ? 102 : 0) << seed;
      seduced += r <= 30;
    }
    EXPECT_GT(seduced, 0);
    flare->Remove();
    m->Remove();
  }
  // Nose up (pitch 3000 points a missile 30 degrees down, as every unit's
  // pitch does): (0, 10000 sin 30, -10000 cos 30).
  auto* m = dynamic_cast<CubMissile_CL*>(
      factory().CreateObject(40010, At(0, -1000, 0), CubAngles{3000, 0, 0}, 0));
  ASSERT_NE(m, nullptr);
  const CubPose ahead = m->PointAhead(10000);
  EXPECT_NEAR(ahead.y, -1000 + 5000, 2);
  EXPECT_NEAR(ahead.z, -8660, 2);
}

// ---- the evaded count ----

TEST_F(MissileTest, AMissileAtThePlayerCountsAsEvadedOnce) {
  struct Case {
    const char* what;
    int how;  // 0 seduced, then expires; 1 expires; 2 hits something else; 3 hits the player
    int evaded;
  } cases[] = {{"seduced, then expired", 0, 1},
               {"expired", 1, 1},
               {"hit another unit", 2, 1},
               {"hit the player", 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stats()[CubMedalStat::MissilesEvaded] = 0;
    CubPlayer_CL* p = AddPlayer(300);
    CubMissile_CL* m = Launch(At(0, -1000, 0), p->ObjectId);
    ASSERT_NE(m, nullptr);
    m->OwnerId = 55;
    Target* other = AddTarget(At(0, -1000, -5000), 301);
    CubFlare_CL* flares[4] = {};
    if (c.how == 0)
      for (int i = 0; i < 4; ++i) flares[i] = AddFlare(At(0, -1000, -20000 - 1000 * i), 400 + i);
    m->Update();
    EXPECT_EQ(m->LastTargetId, c.how == 0 ? -1 : p->ObjectId);
    m->Age = 2;
    if (c.how == 2) m->Collide(other);
    if (c.how == 3) m->Collide(p);
    for (int i = 0; i < 95 && !m->IsRemoved(); ++i) m->Update();
    m->Update();
    EXPECT_EQ(Stats()[CubMedalStat::MissilesEvaded], c.evaded);
    for (CubFlare_CL* f : flares)
      if (f) f->Remove();
    m->Remove();
    other->Remove();
    p->Remove();
    root().ObjectManager.Update();
  }
}

// ---- the hit ----

TEST_F(MissileTest, NoHitWhenYoungOrOnASmokeScreen) {
  struct Case {
    std::uint32_t age;
    std::int32_t type;
    bool hit;
  } cases[] = {{0, 10, false}, {1, 10, false}, {2, 40021, false}, {50, 40021, false}, {2, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age * 100000 + c.type);
    made.clear();
    Target* t = AddTarget(At(0, -1000, -500), 600, 1000);
    t->type = c.type;
    CubMissile_CL* m = Launch();
    ASSERT_NE(m, nullptr);
    m->Age = c.age;
    EXPECT_EQ(m->Collide(t), c.hit);
    EXPECT_EQ(t->GetHitPoints(), c.hit ? 700u : 1000u);
    EXPECT_EQ(m->IsRemoved(), c.hit);
    EXPECT_EQ(Count(32014), c.hit ? 30 : 0);
    EXPECT_EQ(Count(40102), c.hit ? 1 : 0);
    EXPECT_EQ(Count(31001), c.hit ? 1 : 0);
    EXPECT_EQ(Count(31003), c.hit ? 1 : 0);
    t->Remove();
    m->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(MissileTest, TerrainHitLandsOnTheGroundWithAMark) {
  RidgeGround* g = AddGround();
  g->level = 0;
  CubMissile_CL* m = Launch(At(0, -1000, 0));
  ASSERT_NE(m, nullptr);
  m->Age = 5;
  // This frame it went from 1000 above to 1000 below the ground.
  m->StartOfFramePose = At(0, -1000, 0);
  m->Pose = At(0, 1000, -2000);
  EXPECT_TRUE(m->Collide(g));
  EXPECT_EQ(m->Pose.y, 0);
  EXPECT_EQ(m->Pose.z, -1000);
  EXPECT_EQ(Count(31014), 1);
  EXPECT_EQ(Count(32014), 0) << "no fragments on the ground";

  // Still above the ground at the end of the frame: no hit.
  made.clear();
  CubMissile_CL* high = Launch(At(0, -3000, 0));
  ASSERT_NE(high, nullptr);
  high->Age = 5;
  high->StartOfFramePose = At(0, -3000, 0);
  high->Pose = At(0, -2000, -2000);
  EXPECT_FALSE(high->Collide(g));
  EXPECT_FALSE(high->IsRemoved());
  EXPECT_EQ(Count(31014), 0);
}

TEST_F(MissileTest, PlayersMissileStatistics) {
  CubPlayer_CL* p = AddPlayer(300, At(0, -1000, 50000));
  struct Case {
    const char* what;
    std::int32_t pitch;
    std::uint32_t hp;
    std::int32_t spawn_z;
    int missed, dives;
  } cases[] = {
      {"a diving kill from afar", 4500, 300, 10000, 0, 1},
      {"level kill", 0, 300, 10000, 0, 0},
      {"diving kill, too close", 4500, 300, 5000, 0, 0},
      {"diving, not killed", 4500, 301, 10000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stats()[CubMedalStat::TopAttackKills] = 0;
    Stats()[CubMedalStat::MissedShot] = 0;
    Target* t = AddTarget(At(0, -1000, -500), 700, c.hp);
    CubMissile_CL* m = Launch(At(0, -1000, 0));
    ASSERT_NE(m, nullptr);
    m->OwnerId = p->ObjectId;
    m->Angles.pitch = c.pitch;
    m->SpawnPose = At(0, -1000, -500 + c.spawn_z);
    m->Age = 3;
    EXPECT_TRUE(m->Collide(t));
    EXPECT_EQ(Stats()[CubMedalStat::MissedShot], c.missed);
    EXPECT_EQ(Stats()[CubMedalStat::TopAttackKills], c.dives);
    t->Remove();
    m->Remove();
    root().ObjectManager.Update();
  }

  // Expiring is a miss.
  CubMissile_CL* m = Launch();
  ASSERT_NE(m, nullptr);
  m->OwnerId = p->ObjectId;
  m->Age = 90;
  m->Update();
  EXPECT_FALSE(m->IsRemoved());
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 0);
  m->Update();
  EXPECT_TRUE(m->IsRemoved());
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 1);
}

// ---- what it leaves and what it tells ----

TEST_F(MissileTest, TrailSmokeAndMarkersByAge) {
  Target* t = AddTarget(At(0, -1000, -800000), 500);
  CubMissile_CL* m = Launch(At(0, -1000, 0), t->ObjectId);
  ASSERT_NE(m, nullptr);
  std::vector<int> trails, smokes, markers;
  for (int i = 0; i < 32; ++i) {
    made.clear();
    m->Update();
    trails.push_back(Count(31008));
    smokes.push_back(Count(32005));
    markers.push_back(Count(40101));
  }
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    const int age = i + 1;  // after the update
    EXPECT_EQ(trails[i], age < 30 ? 1 : 0);
    EXPECT_EQ(smokes[i], age < 7 ? 2 : 0);
    EXPECT_EQ(markers[i], age % 2 == 0 ? 1 : 0);
  }
  EXPECT_EQ(t->MissileWarning, 1);
}

TEST_F(MissileTest, FirstUpdateFeedsTheReplaysMissileCamera) {
  CubPlayer_CL* p = AddPlayer(300);
  struct Case {
    const char* what;
    bool locked;
    std::uint8_t camera_on;
    std::int32_t camera_target, owner;
    bool shown;
  } cases[] = {
      {"the player's missile", true, 1, 0, 300, true},
      {"the followed unit's missile", true, 1, 55, 55, true},
      {"someone else's", true, 1, 55, 56, false},
      {"camera not locked", false, 1, 0, 300, false},
      {"missile camera off", true, 0, 0, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CubReplay_CL& replay = root().Replay;
    root().Camera.LockFlag = c.locked ? 1 : 0;
    replay.MissileCamera = c.camera_on;
    replay.CameraTarget = c.camera_target;
    replay.EventObject = 0;
    replay.EventSecondObject = 9;
    CubMissile_CL* m = Launch(At(0, -1000, 0), p->ObjectId);
    ASSERT_NE(m, nullptr);
    m->OwnerId = c.owner;
    m->Update();
    EXPECT_EQ(replay.EventObject, c.shown ? m->ObjectId : 0);
    EXPECT_EQ(replay.EventSecondObject, c.shown && c.camera_target == 0 ? 0 : 9);
    m->Remove();
    root().ObjectManager.Update();
  }
}

class MissileSoundTest : public SoundFixture {};

TEST_F(MissileSoundTest, LaunchAlertSoundsForTheTargetedPlayerInControl) {
  auto* p = new CubPlayer_CL;
  p->System = &root();
  p->ObjectId = 300;
  p->Pose = At(0, -1000, -100000);
  root().ObjectManager.Register(p, CubRegisterKind::Player);
  struct Case {
    const char* what;
    bool input, locked;
    std::int32_t remote;
    std::int32_t target;
    bool plays;
  } cases[] = {
      {"player in control", true, false, 0, 300, true},
      {"replay view", true, true, 0, 300, false},
      {"looking through another unit", true, false, 55, 300, false},
      {"no input", false, false, 0, 300, false},
      {"aimed elsewhere", true, false, 0, 301, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->SetInputEnabled(c.input ? 1 : 0);
    p->RemoteViewId = c.remote;
    root().Camera.LockFlag = c.locked ? 1 : 0;
    auto* m = dynamic_cast<CubMissile_CL*>(
        root().ObjectFactory.CreateObject(40010, At(0, -1000, 0), CubAngles{}, 0));
    ASSERT_NE(m, nullptr);
    m->TargetId = c.target;
    kit::test::ClearCallLog();
    m->Update();
    bool played = false;
    const std::string handle = std::to_string(Se(CubMissile_CL::kLaunchAlertSound));
    for (const auto& e : kit::test::CallLog())
      if (e.name == "PlaySoundMem" && e.args.rfind(handle + " ", 0) == 0) played = true;
    EXPECT_EQ(played, c.plays);
    m->Remove();
    root().ObjectManager.Update();
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
