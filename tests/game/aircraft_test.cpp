// The fighters, the F-2s, the low-altitude drop, the cruise missile and the
// gunship: their rules one hook at a time, and the model tables' check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/aircraft/cub_ac130.h"
#include "Object/Concreate/aircraft/cub_aircraft_models.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/aircraft/cub_bgm109.h"
#include "Object/Concreate/aircraft/cub_c17_lalo.h"
#include "Object/Concreate/aircraft/cub_f15c_dog_fight.h"
#include "Object/Concreate/aircraft/cub_f2.h"
#include "Object/Concreate/aircraft/cub_f2_support.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/cub_geometry.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class Block : public CubObjBase_CL {
 public:
  std::uint8_t GetCollisionClass() override { return cls; }
  std::int32_t GetTypeId() override { return 12000; }
  std::uint8_t cls = kCollisionStructure;
};

class AircraftTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r); });
  }
  template <class T>
  T* Make(std::int32_t type, CubPose pose = At(0, -30000, 0), CubAngles angles = {}) {
    auto* o = dynamic_cast<T*>(factory().CreateObject(type, pose, angles, 0));
    EXPECT_NE(o, nullptr) << type;
    made.clear();
    return o;
  }
  Block* AddBlock(CubPose pose, std::uint32_t hp = 10000,
                  std::int32_t kind = CubRegisterKind::Append) {
    auto* b = new Block;
    b->System = &root();
    b->Pose = pose;
    b->SetHitPoints(hp);
    b->ObjectId = 50000 + static_cast<std::int32_t>(made.size());
    root().ObjectManager.Register(b, kind);
    return b;
  }
  int Count(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : made) n += r.typeId == type;
    return n;
  }
  std::vector<CubCreationRecord> made;
};

// ---- the fighter ----

TEST_F(AircraftTest, FighterLevelIsSpreadByObjectId) {
  auto* f = Make<CubF15cDogFight_CL>(9990);
  for (auto [id, y] : std::vector<std::pair<int, int>>{{0, -20000}, {8, -20000}, {7, -41000},
                                                       {15, -41000}, {3, -29000}}) {
    f->ObjectId = id;
    EXPECT_EQ(f->CruiseY(), y) << id;
  }
}

TEST_F(AircraftTest, FighterNamesAndReportsBySide) {
  auto* enemy = Make<CubF15cDogFight_CL>(9990);
  auto* friendly = Make<CubF15cDogFight_CL>(9991);
  EXPECT_STREQ(enemy->Name, "F15C");
  EXPECT_STREQ(friendly->Name, "F15J");
  EXPECT_EQ(enemy->Side, 1);
  EXPECT_EQ(friendly->Side, 0);
  EXPECT_EQ(friendly->GetTypeId(), 9990);
  EXPECT_EQ(enemy->ForwardSpeed, 3000);
}

TEST_F(AircraftTest, FighterBanksWithTrailsOnlyPastFortyOfTurn) {
  for (auto [turn, trails] : std::vector<std::pair<int, bool>>{{40, false}, {41, true}}) {
    auto* f = Make<CubF15cDogFight_CL>(9990);
    f->SavedAngles.heading = 10000;
    f->Angles.heading = 10000 - turn;
    CubAiSituation sit;
    f->UpdatePosture(&sit);
    EXPECT_EQ(f->PreviousBankTarget, 4000) << turn;
    EXPECT_EQ(f->Angles.roll, 400) << turn;
    EXPECT_EQ(Count(31008), trails ? 2 : 0) << turn;
  }
}

TEST_F(AircraftTest, FighterTakesCannonOrMissileByDistance) {
  auto* target = AddBlock(At(0, -30000, -200000));
  target->ObjectId = 4321;
  for (auto [distance, weapon] : std::vector<std::pair<std::uint32_t, int>>{
           {112000, 40009}, {112001, 40012}, {280000, 40012}}) {
    auto* f = Make<CubF15cDogFight_CL>(9990);
    CubAiSituation sit;
    sit.target = target;
    sit.targetDistance = distance;
    std::int32_t delay = 5;
    EXPECT_TRUE(f->Fire(&sit, &delay)) << distance;
    EXPECT_EQ(delay, 0);
    EXPECT_EQ(Count(weapon), 1) << distance;
    if (weapon == 40012) {
      auto* missile = dynamic_cast<CubGameObject_CL*>(made.back().object);
      ASSERT_NE(missile, nullptr);
      EXPECT_EQ(missile->TargetId, 4321);
    }
  }
  // Beyond the fire range, and a missile without an object to home on.
  auto* f = Make<CubF15cDogFight_CL>(9990);
  CubAiSituation sit;
  sit.target = target;
  sit.targetDistance = 280001;
  std::int32_t delay = 0;
  EXPECT_FALSE(f->Fire(&sit, &delay));
  sit.target = nullptr;
  sit.targetDistance = 200000;
  EXPECT_FALSE(f->Fire(&sit, &delay));
  EXPECT_TRUE(made.empty());
}

TEST_F(AircraftTest, FighterCarriesFourMissilesAndOverheatsOnTheNinetiethRound) {
  auto* target = AddBlock(At(0, -30000, -200000));
  auto* f = Make<CubF15cDogFight_CL>(9990);
  CubAiSituation sit;
  sit.target = target;
  sit.targetDistance = 200000;
  std::int32_t delay = 0;
  for (int shot = 1; shot <= 5; ++shot) {
    f->MissileReload = 0;
    EXPECT_EQ(f->Fire(&sit, &delay), shot <= 4) << shot;
  }
  EXPECT_EQ(Count(40012), 4);

  // One round a frame while the heat cools by one a frame.
  sit.targetDistance = 50000;
  for (int round = 1; round <= 90; ++round) {
    if (f->GunHeat > 0) --f->GunHeat;
    ASSERT_TRUE(f->Fire(&sit, &delay)) << round;
    EXPECT_EQ(f->GunCooldown, round == 90 ? 30 : 0) << round;
  }
  EXPECT_EQ(Count(40009), 90);
  EXPECT_FALSE(f->Fire(&sit, &delay));
}

TEST_F(AircraftTest, FighterEngagesInsideTheMapReachOnly) {
  auto* f = Make<CubF15cDogFight_CL>(9990);
  auto* other = Make<CubF15cDogFight_CL>(9991);
  for (auto [x, z, ok] : std::vector<std::tuple<int, int, bool>>{
           {460800, 0, true}, {460801, 0, false}, {0, -460800, true}, {0, -460801, false}}) {
    other->Pose = At(x, -30000, z);
    EXPECT_EQ(f->CanEngage(other), ok) << x << " " << z;
  }
}

TEST_F(AircraftTest, FighterCrashesOnGroundWithoutKillReport) {
  auto* f = Make<CubF15cDogFight_CL>(9990);
  Block ground;
  ground.cls = kCollisionTerrain;
  f->OnCollide(&ground, 1, CubPose{});
  EXPECT_TRUE(f->IsRemoved());
  EXPECT_EQ(Count(31014), 1);
}

// The nose by height band and fight, one frame of review. Fighter 7 keeps
// the level y -41000 (-20000 - 3000 x 7); its band is -42000..-40000 and the
// ceiling -60000. The review first sinks it by 20, so each y below is 20
// above the y the rules see. No ground object: the ground lies at y 0.
TEST_F(AircraftTest, FighterReviewSetsTheNoseByHeightAndTarget) {
  struct Case {
    const char* what;
    std::int32_t y, pitch;
    std::int32_t speed = 1200;
    bool target = false;
    std::uint32_t distance = 200000;
    std::int32_t bearing = 5000, aspect = 0, targetSpeed = 0;
    std::uint8_t outpacing = 0;
    std::int32_t pitchAfter = 0;
    std::uint8_t outpacingAfter = 0, nearGround = 0, aboveCeiling = 0, recovery = 0;
  };
  const Case cases[] = {
      // Near the ground (less than 6000 above it): up by 3 degrees unless 20 up already.
      {.what = "low, level", .y = -5000, .pitch = 0, .outpacing = 1, .pitchAfter = 35700,
       .nearGround = 1},
      {.what = "low, 15 up", .y = -5000, .pitch = 34500, .pitchAfter = 34200, .nearGround = 1},
      {.what = "low, 20 up", .y = -5000, .pitch = 34000, .pitchAfter = 34000, .nearGround = 1},
      // 29980 up, but 30 frames ahead at 30 degrees down it is 45000 lower: underground.
      {.what = "low only ahead", .y = -30000, .pitch = 3000, .speed = 3000, .pitchAfter = 2700,
       .nearGround = 1},
      // Height -1 - 3020 = -3021: sunk more than 3000, so no turning for 30 frames.
      {.what = "sunk 3021", .y = 3000, .pitch = 0, .pitchAfter = 35700, .nearGround = 1,
       .recovery = 30},
      {.what = "sunk 3000", .y = 2979, .pitch = 0, .pitchAfter = 35700, .nearGround = 1},
      // Above the ceiling: down by 3 degrees unless 20 down already; a target waits.
      {.what = "high, level", .y = -70000, .pitch = 0, .pitchAfter = 300, .aboveCeiling = 1},
      {.what = "high, 19.99 down", .y = -70000, .pitch = 1999, .pitchAfter = 2299,
       .aboveCeiling = 1},
      {.what = "high, 20 down", .y = -70000, .pitch = 2000, .pitchAfter = 2000, .aboveCeiling = 1},
      {.what = "high, 20 up", .y = -70000, .pitch = 34000, .pitchAfter = 34300, .aboveCeiling = 1},
      {.what = "high, target on the nose", .y = -70000, .pitch = 0, .target = true, .bearing = 0,
       .outpacing = 1, .pitchAfter = 300, .aboveCeiling = 1},
      {.what = "at -60001", .y = -60021, .pitch = 0, .pitchAfter = 300, .aboveCeiling = 1},
      {.what = "at the ceiling", .y = -60020, .pitch = 0, .pitchAfter = 50},  // above the level
      // No target: half a degree a frame towards the level, unless 5 degrees that way already.
      {.what = "below, level", .y = -35000, .pitch = 0, .outpacing = 1, .pitchAfter = 35950},
      {.what = "below, 10 down", .y = -35000, .pitch = 1000, .pitchAfter = 950},
      {.what = "below, 4.99 up", .y = -35000, .pitch = 35501, .pitchAfter = 35451},
      {.what = "below, 5 up", .y = -35000, .pitch = 35500, .pitchAfter = 35500},
      {.what = "above, level", .y = -50000, .pitch = 0, .pitchAfter = 50},
      {.what = "above, 4.99 down", .y = -50000, .pitch = 499, .pitchAfter = 549},
      {.what = "above, 5 down", .y = -50000, .pitch = 500, .pitchAfter = 500},
      {.what = "above, 20 up", .y = -50000, .pitch = 34000, .pitchAfter = 34050},
      // In the band: back to level by 0.2 degree, resting within 0.2 of it.
      {.what = "band, 1 down", .y = -41020, .pitch = 100, .pitchAfter = 80},
      {.what = "band, 1 up", .y = -41020, .pitch = 35900, .pitchAfter = 35920},
      {.what = "band, 0.21 down", .y = -41020, .pitch = 21, .pitchAfter = 1},
      {.what = "band, 0.2 down", .y = -41020, .pitch = 20, .pitchAfter = 20},
      {.what = "band, 0.21 up", .y = -41020, .pitch = 35979, .pitchAfter = 35999},
      {.what = "band, 0.2 up", .y = -41020, .pitch = 35980, .pitchAfter = 35980},
      {.what = "band's low edge", .y = -40020, .pitch = 100, .pitchAfter = 80},
      {.what = "just below", .y = -40019, .pitch = 100, .pitchAfter = 50},
      {.what = "band's high edge", .y = -42020, .pitch = 35900, .pitchAfter = 35920},
      {.what = "just above", .y = -42021, .pitch = 35900, .pitchAfter = 35950},
      // Never more than 30 degrees off level.
      {.what = "band, 50 down", .y = -41020, .pitch = 5000, .pitchAfter = 3000},
      {.what = "band, 50 up", .y = -41020, .pitch = 31000, .pitchAfter = 33000},
      // A target within 8 degrees of the nose: the nose is left alone.
      {.what = "on the nose", .y = -35000, .pitch = 1000, .target = true, .bearing = 800,
       .outpacing = 1, .pitchAfter = 1000, .outpacingAfter = 1},
      {.what = "on the nose, left", .y = -35000, .pitch = 1000, .target = true, .bearing = -800,
       .pitchAfter = 1000},
      {.what = "off the nose, out of range", .y = -35000, .pitch = 1000, .target = true,
       .distance = 280001, .bearing = 801, .outpacing = 1, .pitchAfter = 980},
      {.what = "off the nose left, out of range", .y = -35000, .pitch = 1000, .target = true,
       .distance = 280001, .bearing = -801, .pitchAfter = 980},
      // The target faces the fighter (aspect over 90 degrees).
      {.what = "facing, fast: up", .y = -35000, .pitch = 1000, .speed = 2000, .target = true,
       .aspect = 9001, .outpacing = 1, .pitchAfter = 900},
      {.what = "facing, fast, 20 up", .y = -35000, .pitch = 34000, .speed = 2000, .target = true,
       .aspect = 9001, .pitchAfter = 33900},
      {.what = "facing, fast, 30 up", .y = -35000, .pitch = 33000, .speed = 2000, .target = true,
       .aspect = 9001, .pitchAfter = 33020},
      {.what = "facing, 1801", .y = -35000, .pitch = 1000, .speed = 1801, .target = true,
       .distance = 100000, .aspect = 9001, .pitchAfter = 900},
      {.what = "facing, 1800, near", .y = -35000, .pitch = 1000, .speed = 1800, .target = true,
       .distance = 100000, .aspect = 9001, .pitchAfter = 980},
      {.what = "facing, slow, far, high", .y = -50000, .pitch = 1000, .speed = 1800,
       .target = true, .distance = 112001, .aspect = 9001, .pitchAfter = 900},
      {.what = "facing, slow, far, high, 20 down", .y = -50000, .pitch = 2000, .speed = 1800,
       .target = true, .distance = 112001, .aspect = 9001, .pitchAfter = 1980},
      {.what = "facing, slow, 112000, high", .y = -50000, .pitch = 1000, .speed = 1800,
       .target = true, .distance = 112000, .aspect = 9001, .pitchAfter = 980},
      {.what = "facing, slow, far, low", .y = -35000, .pitch = 1000, .speed = 1800,
       .target = true, .distance = 112001, .aspect = 9001, .pitchAfter = 980},
      // Behind the target (aspect 90 degrees or less): climb off speed while faster.
      {.what = "behind at 90, faster", .y = -35000, .pitch = 1000, .speed = 1800, .target = true,
       .distance = 100000, .aspect = 9000, .pitchAfter = 900, .outpacingAfter = 1},
      {.what = "behind, faster", .y = -35000, .pitch = 1000, .speed = 2000, .target = true,
       .distance = 280000, .targetSpeed = 1500, .pitchAfter = 900, .outpacingAfter = 1},
      {.what = "behind, faster, 30 up", .y = -35000, .pitch = 33000, .speed = 2000,
       .target = true, .targetSpeed = 1500, .pitchAfter = 33020, .outpacingAfter = 1},
      {.what = "behind, 100 slower, was faster", .y = -35000, .pitch = 1000, .speed = 1600,
       .target = true, .targetSpeed = 1700, .outpacing = 1, .pitchAfter = 900,
       .outpacingAfter = 1},
      {.what = "behind, 100 slower", .y = -35000, .pitch = 1000, .speed = 1600, .target = true,
       .targetSpeed = 1700, .pitchAfter = 980},
      {.what = "behind, 300 slower, was faster", .y = -35000, .pitch = 1000, .speed = 1500,
       .target = true, .targetSpeed = 1800, .outpacing = 1, .pitchAfter = 980},
      // 500 or more slower and above the level: dive for speed.
      {.what = "behind, 500 slower, high", .y = -50000, .pitch = 1000, .speed = 1500,
       .target = true, .targetSpeed = 2000, .pitchAfter = 900},
      {.what = "behind, 500 slower, high, nose up", .y = -50000, .pitch = 35000, .speed = 1500,
       .target = true, .targetSpeed = 2000, .pitchAfter = 34900},
      {.what = "behind, 500 slower, high, 30 down", .y = -50000, .pitch = 3000, .speed = 1500,
       .target = true, .targetSpeed = 2000, .pitchAfter = 2980},
      {.what = "behind, 499 slower, high", .y = -50000, .pitch = 1000, .speed = 1500,
       .target = true, .targetSpeed = 1999, .pitchAfter = 980},
      {.what = "behind, 500 slower, low", .y = -35000, .pitch = 1000, .speed = 1500,
       .target = true, .targetSpeed = 2000, .pitchAfter = 980},
  };
  auto* target = Make<CubF15cDogFight_CL>(9991, At(0, -30000, -150000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* f = Make<CubF15cDogFight_CL>(9990, At(0, c.y, 0), CubAngles{c.pitch, 0, 0});
    f->ObjectId = 7;
    f->ForwardSpeed = c.speed;
    f->OutpacingTarget = c.outpacing;
    // The target moved this far along x since the frame began.
    target->StartOfFramePose = At(target->Pose.x + c.targetSpeed, target->Pose.y, target->Pose.z);
    CubAiSituation sit;
    if (c.target) sit.target = target;
    sit.targetDistance = c.distance;
    sit.targetBearing = c.bearing;
    sit.targetAspect = c.aspect;
    f->ReviewTactic(&sit);
    EXPECT_EQ(f->Angles.pitch, c.pitchAfter);
    EXPECT_EQ(f->Pose.y, c.y + 20);
    EXPECT_EQ(f->OutpacingTarget, c.outpacingAfter);
    EXPECT_EQ(f->NearGround, c.nearGround);
    EXPECT_EQ(f->AboveCeiling, c.aboveCeiling);
    EXPECT_EQ(f->RecoveryCountdown, c.recovery);
    EXPECT_EQ(f->PullUpCountdown, c.recovery);
    f->Remove();
  }
}

TEST_F(AircraftTest, FighterPullUpRaisesTheNoseWithoutTheLimit) {
  // While pulling up the nose rises 2 degrees a frame and is left unwrapped.
  for (auto [pitch, after] : std::vector<std::pair<int, int>>{{0, -200}, {5000, 4800},
                                                              {31999, 31799}, {32000, 32000}}) {
    auto* f = Make<CubF15cDogFight_CL>(9990, At(0, -30000, 0), CubAngles{pitch, 0, 0});
    f->ObjectId = 7;
    f->ForwardSpeed = 1200;
    f->PullUpCountdown = 2;
    CubAiSituation sit;
    f->ReviewTactic(&sit);
    EXPECT_EQ(f->Angles.pitch, after) << pitch;
    EXPECT_EQ(f->PullUpCountdown, 1) << pitch;
    f->Remove();
  }
  // On the count's last frame the ordinary review runs: below the level, half a degree up.
  auto* f = Make<CubF15cDogFight_CL>(9990, At(0, -30000, 0), CubAngles{0, 0, 0});
  f->ObjectId = 7;
  f->ForwardSpeed = 1200;
  f->PullUpCountdown = 1;
  CubAiSituation sit;
  f->ReviewTactic(&sit);
  EXPECT_EQ(f->Angles.pitch, 35950);
  EXPECT_EQ(f->PullUpCountdown, 0);
}

// A seed whose first GetRand(30) gives 1 (or, with one false, anything else).
int SeedWithFirstDrawOne(bool one) {
  for (int seed = 1;; ++seed) {
    SRand(seed);
    if ((GetRand(30) == 1) == one) return seed;
  }
}

// The manoeuvre of one frame. The fighter sits at the origin, having come
// 3000 along -z this frame, with a turn limit of 150; the target lies ahead
// on -z at `z` and moved `targetStep` along -z this frame. `lucky` seeds the
// generator so that the first GetRand(30) gives 1, else anything but 1.
TEST_F(AircraftTest, FighterChoosesItsManoeuvreAndCountsItsTurnsDown) {
  constexpr auto kEngage = CubGameObject_CL::kTacticEngage;
  constexpr auto kRoute = CubGameObject_CL::kTacticRoute;
  struct Case {
    const char* what;
    std::uint8_t avoid = 0, recovery = 0, brk = 0, reversal = 0, aimedAt = 0;
    std::uint8_t tactic = kEngage;
    bool target = true;
    std::uint32_t distance = 100000;
    std::int32_t bearing = 5000, aspect = 0;
    std::int32_t z = -100000, targetStep = 2000;
    std::int32_t waypointZ = 0, waypointBearing = 0;  // a route's first point, when z is not 0
    bool lucky = false;
    std::uint8_t mode = 2;
    std::int32_t limit = 150;
    std::uint8_t avoidAfter = 0, brkAfter = 0, reversalAfter = 0;
  };
  const Case cases[] = {
      // The countdowns rule in this order; avoidance and recovery leave the others alone.
      {.what = "avoiding", .avoid = 3, .brk = 5, .reversal = 5, .limit = 200, .avoidAfter = 2,
       .brkAfter = 5, .reversalAfter = 5},
      {.what = "recovering", .recovery = 5, .brk = 5, .mode = 0, .limit = 0, .brkAfter = 5},
      {.what = "breaking", .brk = 5, .reversal = 5, .mode = 7, .brkAfter = 4},
      {.what = "breaking, last frame", .brk = 1, .mode = 7},
      {.what = "reversing", .reversal = 5, .mode = 1, .reversalAfter = 4},
      {.what = "pursuit", .lucky = true},
      // A head-on pass nearer than 56000: turn away.
      {.what = "head-on", .distance = 55999, .aspect = 16500, .mode = 3},
      {.what = "head-on at 56000", .distance = 56000, .aspect = 16500},
      {.what = "nearly head-on", .distance = 55999, .aspect = 16499},
      // Drawing apart fast near the nose: b 34000 < 7 x (f 39000 - b) = 35000.
      {.what = "overrunning", .distance = 34000, .bearing = 400, .z = -34000, .mode = 3},
      {.what = "overrunning, left", .distance = 34000, .bearing = -9000, .z = -34000, .mode = 3},
      {.what = "overrunning, off the nose", .distance = 34000, .bearing = 401, .z = -34000},
      // b 36000 against 7 x (41000 - 36000) = 35000.
      {.what = "drawing apart slowly", .distance = 36000, .bearing = 400, .z = -36000},
      // b 167999 < 7 x (192999 - 167999) = 175000; at 168000 it is too far.
      {.what = "overrunning far", .distance = 167999, .bearing = 0, .z = -167999,
       .targetStep = 22000, .mode = 3},
      {.what = "overrunning at 168000", .distance = 168000, .bearing = 0, .z = -168000,
       .targetStep = 22000},
      // A slow target (under 1200 a frame) well off the nose: turn away to come round.
      {.what = "slow, near, 30 off", .distance = 223999, .bearing = 3000, .targetStep = 1199,
       .mode = 3},
      {.what = "slow, near, 29.99 off", .distance = 223999, .bearing = 2999, .targetStep = 1199},
      {.what = "slow, near, 30 off left", .distance = 100000, .bearing = -3000,
       .targetStep = 1199},
      {.what = "1200 is not slow", .distance = 100000, .bearing = 5000, .targetStep = 1200},
      {.what = "slow, far, 90 off", .distance = 224000, .bearing = 9000, .targetStep = 1199,
       .mode = 3},
      {.what = "slow, far, 89.99 off", .distance = 224000, .bearing = 8999, .targetStep = 1199},
      {.what = "slow, 307999, 90 off", .distance = 307999, .bearing = 9000, .targetStep = 1199,
       .mode = 3},
      {.what = "slow, 308000, 90 off", .distance = 308000, .bearing = 9000, .targetStep = 1199},
      // A target behind that points at the fighter: one chance in 31 to reverse.
      {.what = "reversal", .bearing = 17000, .aspect = 16000, .lucky = true, .reversalAfter = 45},
      {.what = "reversal, tail", .bearing = 18000, .aspect = 16000, .lucky = true,
       .reversalAfter = 45},
      {.what = "reversal, unlucky", .bearing = 17000, .aspect = 16000},
      {.what = "reversal at 160 degrees", .bearing = 16000, .aspect = 16000, .lucky = true},
      {.what = "reversal, left", .bearing = -17000, .aspect = 16000, .lucky = true},
      {.what = "reversal, target turned", .bearing = 17000, .aspect = 15999, .lucky = true},
      {.what = "reversal, 279999", .distance = 279999, .bearing = 17000, .aspect = 16000,
       .lucky = true, .reversalAfter = 45},
      {.what = "reversal, out of range", .distance = 280000, .bearing = 17000, .aspect = 16000,
       .lucky = true},
      {.what = "aimed at while fighting", .aimedAt = 1, .bearing = 17000, .aspect = 16000,
       .lucky = true, .reversalAfter = 45},
      // Aimed at with no target: one chance in 31 to break, from the next frame on.
      {.what = "break", .aimedAt = 1, .tactic = kRoute, .target = false, .lucky = true,
       .brkAfter = 60},
      {.what = "break, unlucky", .aimedAt = 1, .tactic = kRoute, .target = false},
      {.what = "not aimed at", .tactic = kRoute, .target = false, .lucky = true},
      // Along a route: hold the heading while a near waypoint lies over 10 degrees off.
      {.what = "waypoint off", .tactic = kRoute, .target = false, .waypointZ = -559999,
       .waypointBearing = 1001, .mode = 0},
      {.what = "waypoint off left", .tactic = kRoute, .target = false, .waypointZ = -559999,
       .waypointBearing = -1001, .mode = 0},
      {.what = "waypoint 10 off", .tactic = kRoute, .target = false, .waypointZ = -559999,
       .waypointBearing = 1000},
      {.what = "waypoint far", .tactic = kRoute, .target = false, .waypointZ = -560000,
       .waypointBearing = 1001},
      {.what = "no route", .tactic = kRoute, .target = false, .waypointBearing = 1001},
  };
  const int lucky_seed = SeedWithFirstDrawOne(true);
  const int unlucky_seed = SeedWithFirstDrawOne(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* f = Make<CubF15cDogFight_CL>(9990, At(0, 0, 0));
    f->StartOfFramePose = At(0, 0, 3000);
    f->TurnLimit = 150;
    f->AvoidCountdown = c.avoid;
    f->RecoveryCountdown = c.recovery;
    f->BreakCountdown = c.brk;
    f->ReversalCountdown = c.reversal;
    f->AimedAt = c.aimedAt;
    if (c.waypointZ != 0) {
      CubWaypoint w;
      w.z = c.waypointZ;
      w.kind = 2;
      w.radius = 10000;
      f->PushWaypoint(w);
    }
    auto* target = Make<CubF15cDogFight_CL>(9991, At(0, 0, c.z));
    target->StartOfFramePose = At(0, 0, c.z + c.targetStep);
    CubAiSituation sit;
    sit.tactic = c.tactic;
    if (c.target) sit.target = target;
    sit.targetDistance = c.distance;
    sit.targetBearing = c.bearing;
    sit.targetAspect = c.aspect;
    sit.waypointBearing = c.waypointBearing;
    SRand(c.lucky ? lucky_seed : unlucky_seed);
    std::uint8_t mode = 99;
    std::int32_t limit = -1;
    f->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, c.limit);
    EXPECT_EQ(f->AvoidCountdown, c.avoidAfter);
    EXPECT_EQ(f->RecoveryCountdown, c.recovery);
    EXPECT_EQ(f->BreakCountdown, c.brkAfter);
    EXPECT_EQ(f->ReversalCountdown, c.reversalAfter);
    f->Remove();
    target->Remove();
  }
}

// A seed whose first GetRand(8) gives 0.
int SeedWithFirstEighthZero() {
  for (int seed = 1;; ++seed) {
    SRand(seed);
    if (GetRand(8) == 0) return seed;
  }
}

TEST_F(AircraftTest, FighterDropsFlaresBehindItWhenAMissileCloses) {
  // The offsets (-700, 350, 1400) and (700, 350, 1400) lie behind the tail;
  // turned by heading h, (x, z) goes to (x cos h + z sin h, z cos h - x sin h).
  // At 90 degrees: (1400, 700) and (1400, -700); at 30 degrees: (93.8,
  // 1562.4) and (1306.2, 862.4). The flares carry half the fighter's 3000 a
  // frame along its nose (-sin h, -cos h): (-1500, 0) at 90, (-750, -1299) at 30.
  struct Case {
    std::int32_t heading;
    CubPose first, second;
    std::int32_t vx, vz;
  } const cases[] = {
      {9000, At(1400, 350, 700), At(1400, 350, -700), -1500, 0},
      {3000, At(94, 350, 1562), At(1306, 350, 862), -750, -1299},
  };
  const int seed = SeedWithFirstEighthZero();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    auto* f = Make<CubF15cDogFight_CL>(9990, At(5000, -30000, 7000), CubAngles{0, c.heading, 0});
    f->SkillLevel = 7;
    f->MissileWarning = 1;
    // The draws in order: the trigger, the flares' pitch, then each flare's rise.
    SRand(seed);
    GetRand(8);
    const std::int32_t pitch = 1750 + GetRand(500);
    const std::int32_t rise[2] = {-(GetRand(20) + 10), -(GetRand(20) + 10)};
    const CubPose start = f->GetPose();
    SRand(seed);
    f->Update();
    std::vector<CubCreationRecord> flares;
    for (const CubCreationRecord& r : made)
      if (r.typeId == 33002) flares.push_back(r);
    ASSERT_EQ(flares.size(), 2u);
    const CubPose want[2] = {c.first, c.second};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(flares[i].pose.x - start.x, want[i].x, 1);
      EXPECT_EQ(flares[i].pose.y - start.y, want[i].y);
      EXPECT_NEAR(flares[i].pose.z - start.z, want[i].z, 1);
      EXPECT_EQ(flares[i].angles.pitch, pitch);
      EXPECT_EQ(flares[i].angles.heading, c.heading);
      auto* flare = dynamic_cast<CubFlare_CL*>(flares[i].object);
      ASSERT_NE(flare, nullptr);
      EXPECT_NEAR(flare->Velocity[0], c.vx, 1);
      EXPECT_EQ(flare->Velocity[1], rise[i]);
      EXPECT_NEAR(flare->Velocity[2], c.vz, 1);
    }
    EXPECT_EQ(f->FlaresLeft, 8);
    // Two more salvoes 5 and 10 frames on, then the burst is over.
    for (int frame = 2; frame <= 20; ++frame) f->Update();
    EXPECT_EQ(Count(33002), 6);
    EXPECT_EQ(f->FlaresLeft, 6);
    f->Remove();
  }
}

TEST_F(AircraftTest, FighterSwervesFromAnObstacleAwayFromItsRoute) {
  // A building 60000 ahead, the route's point 200000 out. Its bearing w off
  // the nose becomes -w (-10 w when under 5 degrees) and the fighter turns
  // that way at 2 degrees a frame: a point 30 degrees towards growing angles
  // sends it the other way, one 3 degrees towards smaller angles (-300, so
  // +3000) sends it towards growing angles.
  struct Case {
    std::int32_t heading, pointOff, turn;
  } const cases[] = {
      {9000, 3000, -200},
      {9000, -300, 200},
      {3000, 3000, -200},
      {3000, -300, 200},
  };
  // d along heading a from the origin, for a nose along -z at heading 0.
  auto along = [](std::int32_t d, std::int32_t a, std::int32_t y) {
    const double r = a / 100.0 * 3.14159265358979 / 180.0;
    return At(static_cast<std::int32_t>(-d * std::sin(r)), y,
              static_cast<std::int32_t>(-d * std::cos(r)));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heading) + " point " + std::to_string(c.pointOff));
    root().ObjectManager.Reset(&root());
    AddBlock(along(60000, c.heading, -30000), 10000, CubRegisterKind::StaticAlways);
    auto* f = Make<CubF15cDogFight_CL>(9990, At(0, -30000, 0), CubAngles{0, c.heading, 0});
    CubWaypoint w;
    const CubPose point = along(200000, c.heading + c.pointOff, -30000);
    w.x = point.x, w.y = point.y, w.z = point.z;
    w.kind = 2;
    w.radius = 10000;
    f->PushWaypoint(w);
    f->Update();
    EXPECT_EQ(f->AvoidCountdown, 9);
    EXPECT_EQ(AngleDiff(c.heading, f->Angles.heading), c.turn);
  }
}

// ---- the support F-2 ----

TEST_F(AircraftTest, SupportF2ReleasesWhenDistanceMatchesHeight) {
  struct Case {
    std::int32_t height, distance;
    bool released;
  };
  for (const Case& c : {Case{599, 11 * 1700 - 1, true}, Case{599, 11 * 1700, false},
                        Case{600, 12 * 1700 - 1, true}, Case{600, 12 * 1700, false}}) {
    auto* f = Make<CubF2Support_CL>(9992, At(0, -c.height, 0));
    f->SetTargetPoint(0, -c.height, -c.distance);
    f->ReleaseAndTrack();
    EXPECT_EQ(f->StrikeCountdown, c.released ? 60 : 0) << c.height << " " << c.distance;
    EXPECT_EQ(f->RouteList == nullptr, c.released);
  }
}

TEST_F(AircraftTest, SupportF2StrikeSequence) {
  auto* f = Make<CubF2Support_CL>(9992);
  f->ForwardSpeed = 1700;
  f->StrikeCountdown = 60;
  std::map<int, std::vector<int>> events;
  for (int frame = 0; frame < 70; ++frame) {
    made.clear();
    f->StrikeStep();
    for (const CubCreationRecord& r : made) events[f->StrikeCountdown].push_back(r.typeId);
  }
  EXPECT_EQ(f->StrikeCountdown, 1);
  std::map<int, std::vector<int>> want;
  for (int c : {59, 53, 47}) want[c] = {40014};
  for (int c : {31, 27, 22, 18, 10, 4}) want[c] = {33002};
  EXPECT_EQ(events, want);
  ASSERT_NE(f->RouteList, nullptr);
  // No ground: the map reads as 200 tiles a side.
  EXPECT_EQ(f->RouteList->x, 200 * 6144);
  EXPECT_EQ(f->ClimbOffset, 50000);
}

TEST_F(AircraftTest, SupportF2WithoutTargetHeedsNothingAndLeavesPastTheBorder) {
  auto* f = Make<CubF2Support_CL>(9992, At(1199000, -50000, 0));
  f->SetTargetObject(777);  // no such object
  EXPECT_EQ(f->RouteList, nullptr);
  f->OnMessage(100);
  EXPECT_EQ(f->Frozen, 0);
  f->Update();
  EXPECT_FALSE(f->IsRemoved());
  f->Pose.x = 1200001;
  f->Update();
  EXPECT_TRUE(f->IsRemoved());
  EXPECT_EQ(Count(40014), 0);
}

// ---- the scripted F-2 ----

TEST_F(AircraftTest, F2MessagesRaiseCruiseAndSpeed) {
  struct Case {
    std::uint32_t message;
    std::int32_t cruise, speed;
  };
  for (const Case& c : {Case{0, 40000, 0}, Case{5, 40000, 0}, Case{3, 20000, 0},
                        Case{1, 0, 1250}, Case{2, 0, 625}}) {
    auto* f = Make<CubF2_CL>(9993);
    f->ForwardSpeed = 0;
    f->OnMessage(c.message);
    EXPECT_EQ(f->CruiseLevel, c.cruise) << c.message;
    EXPECT_EQ(f->ForwardSpeed, c.speed) << c.message;
  }
}

TEST_F(AircraftTest, F2BlastLandsAtItsPointAndRaisesTheFlash) {
  for (auto [start, after] : std::vector<std::pair<int, int>>{{0, 30}, {29, 30}, {45, 45}}) {
    auto* f = Make<CubF2_CL>(9993, At(-300000, -40000, 90000));
    root().ObjectManager.FlashCountdown = static_cast<std::uint8_t>(start);
    f->OnMessage(4);
    EXPECT_EQ(root().ObjectManager.FlashCountdown, after);
    EXPECT_EQ(Count(31015) + Count(38000) + Count(38001), 113);
    ASSERT_EQ(Count(32000), 1);
    for (const CubCreationRecord& r : made) {
      EXPECT_LE(std::abs(r.pose.x - 200000), 2600);
      EXPECT_LE(std::abs(r.pose.z - 200000), 2600);
      EXPECT_EQ(r.pose.y, -25000);
    }
  }
}

TEST_F(AircraftTest, F2CountsItselfAmongFriendsUntilItDies) {
  const std::int32_t before = root().Director.FriendlyAliveCount;
  auto* f = Make<CubF2_CL>(9993);
  EXPECT_EQ(root().Director.FriendlyAliveCount, before + 1);
  std::int32_t countdown = 0;
  f->StartDying(&countdown, 0, 0);
  EXPECT_EQ(countdown, 15);
  EXPECT_EQ(root().Director.FriendlyAliveCount, before);
  EXPECT_EQ(f->EnginesSilent, 1);
}

// ---- the low-altitude drop ----

TEST_F(AircraftTest, C17DropSequence) {
  const CubAngles angles{35500, 9000, 0};
  auto* c = Make<CubC17Lalo_CL>(8999, At(1000, -40000, 2000), angles);
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  c->DropCountdown = 60;
  std::map<int, std::vector<int>> events;
  for (int frame = 1; frame <= 70; ++frame) {
    made.clear();
    c->Update();
    for (const CubCreationRecord& r : made)
      if (r.typeId == 33002 || r.typeId == 9999) events[frame].push_back(r.typeId);
    if (frame == 10) {
      ASSERT_EQ(Count(9999), 1);
      const CubCreationRecord& w = made[0].typeId == 9999 ? made[0] : made.back();
      EXPECT_EQ(w.angles.heading, angles.heading);
      EXPECT_EQ(w.angles.pitch, 0);
      auto* wingman = w.object;
      ASSERT_NE(wingman->RouteList, nullptr);
      EXPECT_EQ(wingman->RouteList->kind, 4);
      EXPECT_EQ(wingman->RouteList->radius, 50000u);
    }
  }
  std::map<int, std::vector<int>> want;
  for (int frame : {1, 29, 38, 42}) want[frame] = {33002, 33002, 33002};
  want[10] = {9999};
  EXPECT_EQ(events, want);
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends + 1);
  EXPECT_EQ(c->DropCountdown, 1);
  EXPECT_EQ(c->ClimbOffset, 50000);
}

TEST_F(AircraftTest, C17WingmanIsDroppedBelowAndBehind) {
  // Nose 10 degrees up, heading 30, banked 30: (0, 1200, 2400) turned by the
  // pitch and heading alone. Pitch 35000: y = 1200 cos 10 + 2400 sin 10 = 1598.5,
  // z = -1200 sin 10 + 2400 cos 10 = 2155.2; heading 3000: x = 2155.2 sin 30 =
  // 1077.6, z = 2155.2 cos 30 = 1866.4. The bank would swing x by hundreds.
  const CubAngles angles{35000, 3000, 3000};
  auto* c = Make<CubC17Lalo_CL>(8999, At(5000, -40000, 7000), angles);
  c->DropCountdown = 51;
  c->Update();
  ASSERT_EQ(Count(9999), 1);
  for (const CubCreationRecord& r : made) {
    if (r.typeId != 9999) continue;
    EXPECT_EQ(r.pose.x, 5000 + 1077);
    EXPECT_EQ(r.pose.y, -40000 + 1598);
    EXPECT_EQ(r.pose.z, 7000 + 1866);
    EXPECT_EQ(r.angles.pitch, 0);
    EXPECT_EQ(r.angles.heading, 3000);
    EXPECT_EQ(r.angles.roll, 0);
  }
}

TEST_F(AircraftTest, C17BankTargetIsClampedToThirty) {
  auto* c = Make<CubC17Lalo_CL>(8999);
  c->ForwardSpeed = 1400;
  for (int frame = 0; frame < 20; ++frame) {
    c->SavedAngles = c->Angles;
    c->Angles.heading = CubCommonCalc_CL::NormalizeAngle(c->Angles.heading - 70);
    const std::int32_t t = AngleDiff(c->SavedAngles.heading, c->Angles.heading) * (1400 / -20);
    ASSERT_EQ(t, 4900);
    BankStep(c, t, CubBankRule{3000, 3000, 500, 200, false}, nullptr);
  }
  EXPECT_EQ(c->Angles.roll, 3000);
}

TEST_F(AircraftTest, C17MissesAnApproachTooFarOffTheNose) {
  auto* c = Make<CubC17Lalo_CL>(8999, At(0, -40000, 0));
  c->SetTargetPoint(100000, 0, 0);  // 90 degrees off the nose
  c->Update();
  EXPECT_EQ(c->RouteList, nullptr);
  EXPECT_EQ(c->DropCountdown, 0);
  c->OnMessage(100);
  EXPECT_EQ(c->Frozen, 0);
}

TEST_F(AircraftTest, C17LeavingTheMapStopsEachLoopWithItsOwnConeAndVolume) {
  // Out past the border with no route left: three stops and away. Heard from
  // 20000 ahead, the all-round hum and the front loop (cone 140 degrees
  // wide) stop at their own volumes, as does the rear loop, whose cone
  // points backwards and so reaches no further. Heard from 155 degrees off
  // the nose the front loop lies 15 degrees past its 140-degree cone, half
  // way through the 30-degree fade: 350 / 2 = 175; the rear loop's cone,
  // 150 degrees either side of the tail, takes it in fully.
  struct Case {
    std::int32_t heading, off_nose;
    std::uint16_t front_volume;
  } cases[] = {{0, 0, 350}, {9000, 0, 350}, {27000, 15500, 175}, {4500, 15500, 175}};
  CubSoundManager_CL& sound = root().SoundManager;
  sound.RealSe = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " off " << c.off_nose);
    for (CubSoundSlot& slot : sound.Slots) slot = CubSoundSlot{};
    const CubPose at = At(1250000, -40000, 0);
    auto* plane = Make<CubC17Lalo_CL>(8999, at, CubAngles{0, c.heading, 0});
    CubPose ear = At(0, 0, -20000);
    CubAngles toward{0, c.heading + c.off_nose, 0};
    CubCommonCalc_CL::RotateVector(&ear, &toward);
    root().Camera.Position = At(at.x + ear.x, at.y, at.z + ear.z);
    plane->Update();
    EXPECT_TRUE(plane->IsRemoved());
    std::map<std::int32_t, std::uint16_t> stops;
    for (const CubSoundSlot& slot : sound.Slots)
      if (!slot.free && slot.mode == 2 && slot.sender == plane->ObjectId) stops[slot.sound] = slot.volume;
    EXPECT_EQ(stops, (std::map<std::int32_t, std::uint16_t>{{54, 255}, {55, c.front_volume}, {56, 500}}));
    root().ObjectManager.Update();
  }
}

// ---- the cruise missile ----

TEST_F(AircraftTest, Bgm109PopsUpSlowingThenDives) {
  auto* m = Make<CubBgm109_CL>(42, At(0, -50000, 0), CubAngles{33500, 0, 0});
  CubWaypoint target;
  target.x = 0;
  target.y = 0;
  target.z = -80000;  // inside the pop-up range from the start
  target.kind = 2;
  target.timeout = 0xffffffffu;
  m->PushWaypoint(target);
  m->ForwardSpeed = 1200;
  std::vector<std::int32_t> speeds;
  while (m->DiveFlag == 0 && speeds.size() < 200) {
    m->Update();
    speeds.push_back(m->ForwardSpeed);
  }
  ASSERT_EQ(m->DiveFlag, 1);
  // From the first walk frame on: +30 from the walk, -33 from the climb.
  ASSERT_GE(speeds.size(), 3u);
  for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_EQ(speeds[i] - speeds[i - 1], -3) << i;
  // Diving, the cap is 2400: the walk's +30 stays.
  const std::int32_t before = m->ForwardSpeed;
  m->Update();
  EXPECT_EQ(m->ForwardSpeed, before + 30);
}

TEST_F(AircraftTest, Bgm109TouchDamagesWhatItHits) {
  auto* m = Make<CubBgm109_CL>(42);
  m->Age = 200;  // past the opening frames that spare the enemy side
  root().FrameCounter = 200;
  auto* block = AddBlock(At(0, -30000, -500));
  EXPECT_FALSE(m->Collide(block));
  EXPECT_EQ(block->GetHitPoints(), 10000u - 7500u);
}

TEST_F(AircraftTest, Bgm109StrikesTheGroundOnlyWhenThereIsOne) {
  class Level : public CubGround_CL {
   public:
    std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return -2000; }
    std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  };
  // y grows downwards: at -2000 it touches the ground, at -2001 it is above.
  struct Case {
    bool ground;
    std::int32_t y;
    bool struck;
  } cases[] = {{false, 500, false}, {true, -2000, true}, {true, -1000, true}, {true, -2001, false}};
  root().Director.SceneFrameCount = 200;  // past the frames that spare the enemy side
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ground << " " << c.y);
    Level* level = nullptr;
    if (c.ground) {
      level = new Level;
      root().ObjectManager.Register(level, CubRegisterKind::Ground);
    }
    auto* m = Make<CubBgm109_CL>(42, At(0, c.y, 0));
    m->Update();
    EXPECT_EQ(m->GetHitPoints() == 0, c.struck);
    if (level) level->Remove();
    m->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(AircraftTest, Bgm109AgesTwoAFrameSoOddScriptAgesNeverRun) {
  for (auto [age, frozen] : std::vector<std::pair<int, bool>>{{3, false}, {4, true}}) {
    auto* m = Make<CubBgm109_CL>(42, At(0, -50000, 0));
    const int script = 4200 + age;
    dir_->WriteFile("obj_senario/ObjSenario0" + std::to_string(script) + ".sen",
                    std::to_string(age) + " POB ATAK 100\n");
    m->SetScenario(root().Director.Executant.LoadObjectScenario(script), 0);
    for (int frame = 0; frame < 5; ++frame) m->Update();
    EXPECT_EQ(m->Frozen == 1, frozen) << age;
    // Once frozen only the plain driver pass runs, one age a frame.
    if (!frozen) {
      EXPECT_EQ(m->Age, 10u);
    }
  }
}

// ---- the low flyers: height over the ground ahead, bank in a turn ----

// A ground whose height (y, growing downwards) depends on x alone.
class XGround : public CubGround_CL {
 public:
  explicit XGround(std::function<std::int32_t(std::int32_t)> h) : height(std::move(h)) {}
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t) const override { return height(x); }
  std::function<std::int32_t(std::int32_t)> height;
};

enum class Flyer { F2, C17, Bgm };

class LowFlyerTest : public AircraftTest {
 protected:
  void AddGround(std::function<std::int32_t(std::int32_t)> h) {
    auto* g = new XGround(std::move(h));
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
  }
  // The flyer with a waypoint 2000000 away at `course`, so that its route
  // neither ends nor starts a strike or a drop on the way.
  CubGameObject_CL* Launch(Flyer flyer, CubPose pose, CubAngles angles, std::int32_t course) {
    CubPose far = At(0, 0, -2000000);
    CubAngles toward{0, course, 0};
    CubCommonCalc_CL::RotateVector(&far, &toward);
    const std::int32_t wx = pose.x + far.x, wz = pose.z + far.z;
    switch (flyer) {
      case Flyer::F2: {
        auto* f = Make<CubF2Support_CL>(9992, pose, angles);
        f->SetTargetPoint(wx, 0, wz);
        return f;
      }
      case Flyer::C17: {
        auto* c = Make<CubC17Lalo_CL>(8999, pose, angles);
        c->SetTargetPoint(wx, 0, wz);
        return c;
      }
      case Flyer::Bgm: {
        auto* m = Make<CubBgm109_CL>(42, pose, angles);
        PushAircraftWaypoint(m, wx, 0, wz);
        return m;
      }
    }
    return nullptr;
  }
};

// Folded into -18000..18000.
std::int32_t Folded(std::int32_t angle) { return AngleDiff(0, angle); }

TEST_F(LowFlyerTest, EachSetsItsNoseByItsBandOverTheGroundAhead) {
  // The ground rises half a unit for each unit of x. 20000 ahead at heading
  // 3000 (30 degrees) lies 10000 towards -x, where the ground is 5000 lower
  // than under the aircraft; at heading 33000 it lies 10000 towards +x, 5000
  // higher. So at y -15000 the F-2 is 20000 over the ground ahead at 3000,
  // and 10000 over it at 33000.
  AddGround([](std::int32_t x) { return -x / 2; });
  struct Case {
    Flyer flyer;
    std::int32_t y, heading, pitch, offset, want;
  };
  const Case cases[] = {
      // F-2, 17000..25000 (+ the climb offset): -200 / -100 too low, -10 in
      // the band with the nose level or down, +50 above.
      {Flyer::F2, -15000, 3000, 0, 0, 35990},       // 20000
      {Flyer::F2, -15000, 33000, 0, 0, 35800},      // 10000
      {Flyer::F2, -11900, 3000, 0, 0, 35800},       // 16900
      {Flyer::F2, -12100, 3000, 0, 0, 35990},       // 17100
      {Flyer::F2, -19900, 3000, 35000, 0, 35000},   // 24900, nose up: kept
      {Flyer::F2, -20100, 3000, 35000, 0, 35050},   // 25100
      {Flyer::F2, -20100, 33000, 35000, 0, 34900},  // 15100, 10 degrees up
      {Flyer::F2, -15000, 33000, 34000, 0, 34000},  // 10000, 20 up: kept
      {Flyer::F2, -40000, 3000, 500, 0, 550},       // 45000
      {Flyer::F2, -40000, 3000, 550, 0, 550},       // 45000, 5.5 down: kept
      {Flyer::F2, -65000, 3000, 0, 50000, 35990},   // 70000 in 67000..75000
      {Flyer::F2, -65000, 33000, 0, 50000, 35800},  // 60000
      // C-17, 25000..30000: -100 / -50, -5, +50.
      {Flyer::C17, -22000, 3000, 0, 0, 35995},       // 27000
      {Flyer::C17, -22000, 33000, 0, 0, 35900},      // 17000
      {Flyer::C17, -22000, 33000, 35000, 0, 34950},  // 17000, 10 up
      {Flyer::C17, -26000, 3000, 0, 0, 50},          // 31000
      {Flyer::C17, -72000, 3000, 0, 50000, 35995},   // 77000 in 75000..80000
      {Flyer::C17, -72000, 33000, 0, 50000, 35900},  // 67000
      // BGM-109, 8000..12000: -200 / -100, -10, +50.
      {Flyer::Bgm, -5000, 3000, 0, 0, 35990},       // 10000
      {Flyer::Bgm, -5000, 33000, 0, 0, 35800},      // 0
      {Flyer::Bgm, -8000, 33000, 35000, 0, 34900},  // 3000, 10 up
      {Flyer::Bgm, -2900, 3000, 0, 0, 35800},       // 7900
      {Flyer::Bgm, -3100, 3000, 0, 0, 35990},       // 8100
      {Flyer::Bgm, -6900, 3000, 35000, 0, 35000},   // 11900, nose up: kept
      {Flyer::Bgm, -7100, 3000, 35000, 0, 35050},   // 12100
      {Flyer::Bgm, -8000, 3000, 0, 0, 50},          // 13000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.flyer) << " y " << c.y << " heading "
                                    << c.heading << " pitch " << c.pitch << " offset " << c.offset);
    const CubAngles angles{c.pitch, c.heading, 0};
    CubGameObject_CL* o = Launch(c.flyer, At(0, c.y, 0), angles, c.heading);
    CubAiSituation sit;
    std::int32_t countdown = 0;
    if (auto* f = dynamic_cast<CubF2Support_CL*>(o)) {
      f->ClimbOffset = c.offset;
      f->UpdateWalk(&sit, &countdown);
    } else if (auto* l = dynamic_cast<CubC17Lalo_CL*>(o)) {
      l->ClimbOffset = c.offset;
      l->UpdateWalk(&sit, &countdown);
    } else {
      o->UpdatePosture(&sit);
    }
    EXPECT_EQ(o->Angles.pitch, c.want);
    o->Remove();
  }
}

TEST_F(LowFlyerTest, EachKeepsItsBandOverARidge) {
  // A ridge across the x axis: flat out to |x| 20000, then 3 up for every 20
  // of |x| to 22500 high at 170000, and down again to the flat at 320000.
  // Flown at 30 degrees to the x axis the track climbs and falls 7.5 in 100,
  // which each can follow: the F-2 needs 8.5 degrees of climb against its
  // sink of 80, the C-17 7, the missile 4.3, all within 15, and 5.5 degrees
  // down outruns the falling ground. Off the band each is back within what it
  // covers while its nose swings round at 1 to 2 degrees a frame below and
  // half a degree above (from 16 up to 5.5 down: 43 frames): at most a few
  // hundred under the floor, and some 5000 of climb plus 4000 of falling
  // ground over the ceiling. So over the ground 20000 ahead (10000 along x)
  // each stays within floor - 2000 .. ceiling + 10000 all the way across.
  AddGround([](std::int32_t x) {
    const std::int32_t u = std::abs(x);
    if (u < 20000 || u >= 320000) return 0;
    if (u < 170000) return -(u - 20000) * 3 / 20;
    return -(320000 - u) * 3 / 20;
  });
  struct Row {
    Flyer flyer;
    std::int32_t heading, speed, floor, ceiling, frames;
    std::int32_t aheadX;  // x of the ground ahead, from the aircraft
  };
  const Row rows[] = {
      {Flyer::F2, 3000, 1700, 17000, 25000, 500, -10000},
      {Flyer::C17, 33000, 1400, 25000, 30000, 600, 10000},
      {Flyer::Bgm, 15000, 1200, 8000, 12000, 650, -10000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.flyer));
    const CubGround_CL* ground = root().ObjectManager.GetGround();
    CubGameObject_CL* o =
        Launch(r.flyer, At(0, -(r.floor + r.ceiling) / 2, 0), CubAngles{0, r.heading, 0}, r.heading);
    o->ForwardSpeed = r.speed;
    std::int32_t lowest = INT_MAX, highest = INT_MIN, frame = 0;
    for (; frame < r.frames && !o->IsRemoved() && o->GetHitPoints() > 0; ++frame) {
      o->Update();
      const std::int32_t over = ground->HeightAt(o->Pose.x + r.aheadX, 0, 0) - o->Pose.y;
      lowest = std::min(lowest, over);
      highest = std::max(highest, over);
    }
    EXPECT_EQ(frame, r.frames) << "lost on the way";
    EXPECT_GT(std::abs(o->Pose.x), 330000) << "past the ridge";
    EXPECT_GE(lowest, r.floor - 2000);
    EXPECT_LE(highest, r.ceiling + 10000);
    o->Remove();
  }
}

TEST_F(LowFlyerTest, EachBanksIntoATurnAndHoldsItsHeight) {
  // Over flat ground at 0, each in its band with the nose 0.1 degree up
  // (35990, held in the band), a waypoint far off 90 degrees round (60 for
  // the C-17, which gives up an approach more than 70 off): it turns at its
  // full rate. The F-2 and the C-17 bank by the turn they made
  // the frame before (none in frame 1), the missile by this frame's:
  //   F-2: turn -150 a frame, b = -150 x trunc(1700 / -30) = 8400, beyond 4000
  //        so 5000 with trails; 400 a frame: 4800 in frame 13, 5000 from 14.
  //        It sinks 80 and climbs trunc(1700 sin 0.1) = 2: 78 down a frame.
  //   C-17: turn +70, t = 70 x -70 = -4900, held to -3000: -2800 in frame 8,
  //        -3000 from 9. It sinks 20, climbs 2: 18 down a frame.
  //   BGM-109: turn +120, t = -12000, held to -4000: -3600 in frame 9, -4000
  //        from 10. No sink, climbs trunc(1230 sin 0.1) = 2 a frame.
  struct Check {
    int frame;
    std::int32_t roll, heading, y;
  };
  struct Row {
    Flyer flyer;
    std::int32_t y, heading, course, speed, trails;
    Check checks[4];
  };
  const Row rows[] = {
      {Flyer::F2, -24500, 3000, 30000, 1700, 2,
       {{1, 0, 2850, -24422}, {13, 4800, 1050, -23486}, {14, 5000, 900, -23408}, {40, 5000, 33000, -21380}}},
      {Flyer::C17, -29000, 20000, 26000, 1400, 0,
       {{1, 0, 20070, -28982}, {8, -2800, 20560, -28856}, {9, -3000, 20630, -28838}, {40, -3000, 22800, -28280}}},
      {Flyer::Bgm, -10000, 35000, 8000, 1200, 0,
       {{1, -400, 35120, -10002}, {9, -3600, 80, -10018}, {10, -4000, 200, -10020}, {40, -4000, 3800, -10080}}},
  };
  AddGround([](std::int32_t) { return 0; });
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.flyer));
    CubGameObject_CL* o = Launch(r.flyer, At(0, r.y, 0), CubAngles{35990, r.heading, 0}, r.course);
    o->ForwardSpeed = r.speed;
    int frame = 0;
    for (const Check& c : r.checks) {
      while (frame < c.frame) {
        made.clear();
        o->Update();
        ++frame;
      }
      SCOPED_TRACE(frame);
      EXPECT_EQ(Folded(o->Angles.roll), c.roll);
      EXPECT_EQ(o->Angles.heading, c.heading);
      EXPECT_EQ(o->Angles.pitch, 35990);
      EXPECT_EQ(o->Pose.y, c.y);
      if (frame > 1) {
        EXPECT_EQ(Count(31008), r.trails);
      }
    }
    o->Remove();
  }
}

TEST_F(LowFlyerTest, F2BankIsTheTurnTimesItsSpeed) {
  // b = turn x trunc(speed / -30): -56 at 1700, -33 at 1000. Beyond 4000
  // either way it is 5000 with trails, within 500 it is 0. The roll steps
  // onto b by up to 400 (logic 105) or by 200 either way (104), and from
  // within 300 settles at 0 when b is 0.
  struct Case {
    std::int32_t version, speed, saved, heading, roll, want;
    bool trails;
  };
  const Case cases[] = {
      {105, 1700, 3000, 2992, 0, 0, false},          // turn -8: 448
      {105, 1700, 3000, 2991, 300, 504, false},      // turn -9: 504
      {105, 1700, 20000, 20009, 0, -400, false},     // +9: -504
      {105, 1700, 3000, 2929, 3800, 3976, false},    // -71: 3976
      {105, 1700, 50, 35978, 4800, 5000, true},      // -72 over north: 4032
      {105, 1700, 35978, 50, -1000, -1400, true},    // +72: -4032
      {105, 1000, 20000, 19900, 3000, 3300, false},  // -100: 3300
      {105, 1000, 20000, 19870, 0, 400, true},       // -130: 4290
      {105, 1700, 3000, 3000, 300, 0, false},
      {105, 1700, 3000, 3000, 700, 300, false},
      {104, 1700, 3000, 2928, 5000, 5200, true},     // b = 5000 = roll: still +200
      {104, 1700, 3000, 2991, 0, 200, false},        // 504
      {104, 1700, 3000, 3000, 300, 0, false},        // 100, then settled
      {104, 1700, 3000, 3000, 301, 101, false},
      {104, 1700, 3000, 3000, -301, -101, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " speed " << c.speed << " " << c.saved << " -> "
                                    << c.heading << " roll " << c.roll);
    root().LogicVersion = c.version;
    auto* f = Make<CubF2Support_CL>(9992, At(0, -50000, 0), CubAngles{0, c.heading, c.roll});
    f->SavedAngles = CubAngles{0, c.saved, 0};
    f->ForwardSpeed = c.speed;
    f->Update();
    EXPECT_EQ(Folded(f->Angles.roll), c.want);
    EXPECT_EQ(Count(31008), c.trails ? 2 : 0);
    f->Remove();
  }
}

// ---- the gunship ----

TEST_F(AircraftTest, Ac130CirclesBackToItsStart) {
  auto* a = Make<CubAc130_CL>(10004, At(-280000, -300000, 0));
  EXPECT_EQ(a->GetHitPoints(), 0u);
  for (int frame = 1; frame <= 1200; ++frame) {
    a->Update();
    if (frame == 8) {
      EXPECT_EQ(a->Angles.roll, 3000);
    }
  }
  EXPECT_EQ(a->Angles.heading, 0);
  EXPECT_NEAR(a->Pose.x, -280000, 2000);
  EXPECT_NEAR(a->Pose.z, 0, 2000);
  EXPECT_EQ(a->Pose.y, -300000);
}

// ---- the model tables ----

struct ModelRules {
  const char* className;
  const CubPartModel* model;
  std::size_t points, faces;
  std::int32_t min[3], max[3];
  std::map<int, std::array<std::int32_t, 3>> named;
  std::set<int> palettes;
};

// Every way a table can be wrong, named by the class that reads it.
std::vector<std::string> Check(const ModelRules& r) {
  std::vector<std::string> errors;
  auto fail = [&](const std::string& what) { errors.push_back(std::string(r.className) + ": " + what); };
  const CubPartModel& m = *r.model;
  if (m.points.size() != r.points) fail("point count " + std::to_string(m.points.size()));
  if (m.faces.size() != r.faces) fail("face count " + std::to_string(m.faces.size()));
  std::int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (const CubPartPoint& p : m.points) {
    const std::int32_t v[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
  }
  for (int k = 0; k < 3; ++k)
    if (lo[k] != r.min[k] || hi[k] != r.max[k]) fail("extent of axis " + std::to_string(k));
  for (const auto& [index, xyz] : r.named) {
    if (static_cast<std::size_t>(index) >= m.points.size()) {
      fail("no point " + std::to_string(index));
      continue;
    }
    const CubPartPoint& p = m.points[index];
    if (p.x != xyz[0] || p.y != xyz[1] || p.z != xyz[2]) fail("point " + std::to_string(index));
  }
  for (const CubPartFace& f : m.faces) {
    for (std::int32_t c : f.corners)
      if (c < 0 || static_cast<std::size_t>(c) >= m.points.size()) fail("corner out of range");
    if (!r.palettes.contains(f.palette)) fail("palette " + std::to_string(f.palette));
  }
  return errors;
}

std::multiset<int> Textures(const CubPartModel& m) {
  std::multiset<int> t;
  for (const CubPartFace& f : m.faces) t.insert(f.texture);
  return t;
}

std::set<int> Range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

std::vector<ModelRules> Rules() {
  using namespace CubAircraftModels;
  return {
      {"CubF15cDogFight_CL", &kFighter, 137, 152, {-236, -120, -380}, {236, 24, 172},
       {{0, {0, 0, -380}}, {1, {0, -16, -324}}, {69, {236, -12, 0}}, {70, {-236, -12, 0}}},
       Range(12, 22)},
      {"CubF2_CL", &kF2, 86, 97, {-240, -92, -304}, {240, 24, 140},
       {{0, {0, 0, -304}}, {78, {0, -12, 136}}, {38, {240, 0, -40}}, {39, {-240, 0, -40}},
        {43, {240, 0, -8}}, {42, {-240, 0, -8}}, {61, {0, -92, 80}}, {62, {0, -92, 116}}},
       {3, 4, 8, 18, 19, 20, 21, 22, 26, 27, 28}},
      {"CubC17Lalo_CL", &kC17, 172, 186, {-792, -312, -688}, {792, 104, 688},
       {{0, {0, 0, -688}}, {87, {0, -312, 544}}, {90, {0, -312, 672}}, {91, {0, -296, 688}},
        {50, {792, -88, 136}}, {168, {-512, -24, 64}}, {169, {512, -24, 64}},
        {170, {-280, -32, -24}}, {171, {280, -32, -24}}, {82, {0, -96, 672}},
        {83, {-32, -88, 624}}, {84, {32, -88, 624}}},
       Range(10, 20)},
      {"CubBgm109_CL", &kBgm109, 60, 54, {-104, -52, -232}, {104, 36, 292},
       {{0, {0, -8, -232}}, {17, {0, 8, -232}}, {18, {8, 0, -232}}, {19, {-8, 0, -232}},
        {32, {-104, -8, -8}}, {33, {104, -8, -8}}, {34, {-104, -8, 16}}, {35, {104, -8, 16}},
        {48, {0, -52, 288}}, {51, {0, 36, 292}}, {54, {60, 0, 288}}, {55, {-60, 0, 288}}},
       Range(12, 18)},
      {"CubA10c_CL", &kA10c, 267, 292, {-900, -248, -820}, {900, 68, 600},
       {{194, {144, -120, 296}}, {195, {-144, -120, 296}}, {266, {12, 32, -820}}},
       {9, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
      {"CubMig21_CL", &kMig21, 117, 104, {-352, -220, -496}, {352, 48, 648},
       {{0, {0, 0, -496}}, {1, {28, 12, -420}}, {56, {0, -220, 536}}, {57, {0, -220, 648}},
        {113, {352, 24, 288}}, {114, {-352, 24, 288}}, {115, {352, 24, 256}},
        {116, {-352, 24, 256}}},
       {12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
  };
}

TEST(AircraftModels, TablesHoldTheirCountsPointsAndColours) {
  for (const ModelRules& r : Rules()) EXPECT_EQ(Check(r), std::vector<std::string>{});
}

TEST(AircraftModels, TexturesAreUsedAsTheSheetsAreCut) {
  using namespace CubAircraftModels;
  // The fighter: every picture 1..126.
  const std::multiset<int> fighter_uses = Textures(kFighter);
  const std::set<int> fighter(fighter_uses.begin(), fighter_uses.end());
  EXPECT_EQ(fighter, Range(1, 126));

  // The F-2: 1..85 but 16; 15 and 40..45 twice, 76 and 77 four times.
  const std::multiset<int> f2 = Textures(kF2);
  for (int t = 1; t <= 85; ++t) {
    const std::size_t want = t == 16 ? 0 : (t == 76 || t == 77) ? 4 : (t == 15 || (t >= 40 && t <= 45)) ? 2 : 1;
    EXPECT_EQ(f2.count(t), want) << t;
  }

  // The C-17: 1..127 with 112 distinct, and the flat fin triangle 88-89-91.
  std::set<int> c17;
  int flat = 0;
  for (const CubPartFace& f : kC17.faces) {
    if (f.texture == 0) {
      ++flat;
      EXPECT_EQ(f.palette, 17);
      EXPECT_EQ((std::vector<int>{f.corners[0], f.corners[1], f.corners[2], f.corners[3]}),
                (std::vector<int>{88, 89, 91, 91}));
    } else {
      c17.insert(f.texture);
      EXPECT_LE(f.texture, 127);
    }
  }
  EXPECT_EQ(flat, 1);
  EXPECT_EQ(c17.size(), 112u);

  // The missile: 0..51 with 50 twice, the two-sided fin on 58-46-54-56, the cap plain 0.
  const std::multiset<int> bgm = Textures(kBgm109);
  for (int t = 0; t <= 51; ++t) EXPECT_EQ(bgm.count(t), t == 50 ? 2u : 1u) << t;
  int fins = 0;
  for (const CubPartFace& f : kBgm109.faces) {
    if (f.texture != (kTwoSided | 50)) continue;
    ++fins;
    EXPECT_EQ((std::vector<int>{f.corners[0], f.corners[1], f.corners[2], f.corners[3]}),
              (std::vector<int>{58, 46, 54, 56}));
  }
  EXPECT_EQ(fins, 1);
  for (const CubPartFace& f : kBgm109.faces) {
    if (f.texture != 0) continue;
    for (std::int32_t c : f.corners) EXPECT_TRUE(c >= 44 && c <= 47);
  }
}

TEST(AircraftModels, JetsUseTheirSheetsButTheLeftOutPictures) {
  using namespace CubAircraftModels;
  // The A-10C: 1..192 but 8 on 291 faces, one flat face of palette 18.
  std::set<int> a10c;
  int flat = 0;
  for (const CubPartFace& f : kA10c.faces) {
    if (f.texture == 0) {
      ++flat;
      EXPECT_EQ(f.palette, 18);
    } else {
      a10c.insert(f.texture);
    }
  }
  std::set<int> want = Range(1, 192);
  want.erase(8);
  EXPECT_EQ(flat, 1);
  EXPECT_EQ(a10c, want);

  // The MiG-21: every face textured, 1..109 but 68..75 and 94.
  const std::multiset<int> mig_uses = Textures(kMig21);
  const std::set<int> mig(mig_uses.begin(), mig_uses.end());
  want = Range(1, 109);
  for (int t = 68; t <= 75; ++t) want.erase(t);
  want.erase(94);
  EXPECT_EQ(mig, want);

  // The A-10C's twin fins: points 248..265 at x 304..316 either side, up to y -248.
  std::int32_t top = 0;
  for (int i = 248; i <= 265; ++i) {
    const CubPartPoint& p = kA10c.points[static_cast<std::size_t>(i)];
    EXPECT_TRUE(std::abs(p.x) >= 304 && std::abs(p.x) <= 316) << i;
    top = std::min(top, p.y);
  }
  EXPECT_EQ(top, -248);
}

TEST(AircraftModels, CheckNamesTheClassOfATableWithOneCountOff) {
  ModelRules r = Rules()[1];
  const CubPartModel shorter{r.model->points, r.model->faces.first(r.model->faces.size() - 1)};
  r.model = &shorter;
  const std::vector<std::string> errors = Check(r);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "CubF2_CL: face count 96");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
