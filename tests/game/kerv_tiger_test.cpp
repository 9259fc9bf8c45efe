// The two Tigers: the tree both assemblies hang, their settings, the gun's
// range, sight and delays, the roller's dash, close-in slide, posture, weave
// and smoke charges, the walk's pace, the box and the dying on either variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Control/cub_game_director.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body_roll.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "tests/game/walker_fixture.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Feet = CubKervTigerBody_CL;
using Roll = CubKervTigerBodyRoll_CL;

class TigerTest : public WalkerFixture {
 protected:
  // One still frame: the tree is placed and its points built.
  static void Place(CubGameObject_CL* m) {
    m->Frozen = 1;
    m->Update();
    m->Frozen = 0;
  }
  CubAiSituation Engaging(CubObjBase_CL* target, std::uint32_t distance) {
    CubAiSituation sit;
    sit.target = target;
    sit.targetDistance = distance;
    sit.tactic = CubGameObject_CL::kTacticEngage;
    return sit;
  }
};

TEST_F(TigerTest, BothAssembliesHangTheTreeOnTheBodyWithTheirOwnFeet) {
  const std::vector<std::int32_t> legs = {50123, 50124};
  for (const auto& [assembly, root_type, foot] :
       {std::tuple{11, 50120, 50125}, std::tuple{39, 50127, 50126}}) {
    SCOPED_TRACE(assembly);
    auto* m = Make<Feet>(assembly);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetTypeId(), root_type);
    EXPECT_EQ(m->Side, 1);
    EXPECT_EQ(m->Scale, 1.8);
    EXPECT_EQ(dynamic_cast<Roll*>(m) != nullptr, assembly == 39);
    // Every part names the body as its parent object.
    // The gun's muzzle and the soles are read by the body's logic, so they
    // stay current at any distance too.
    std::vector<Node> nodes = {{1, 50121, 50121, {48}, true, false, 0},
                               {11, 50122, 50122, {44}, true, false, 0}};
    for (std::uint32_t leg : {2u, 3u, 4u, 5u}) {
      const bool mirrored = leg == 3 || leg == 5;
      nodes.push_back({leg, 50123, 50123, {10}, true, mirrored, 0});
      nodes.push_back({leg * 10 + 1, 50124, 50124, {36}, true, mirrored, 0});
      nodes.push_back({leg * 100 + 11, foot, foot, {20}, true, mirrored, 0});
    }
    ExpectTree(m, nodes, 1.8);
    // The body keeps the pivots of its head and legs current at any distance.
    EXPECT_EQ(Lod(m), (std::vector<std::int32_t>{98, 94, 95, 96, 97}));
    EXPECT_EQ(m->ModelPointCount, 99u);
  }
}

TEST_F(TigerTest, SettingsOfEachVariant) {
  struct Case {
    std::int32_t assembly;
    std::uint32_t range, abilities;
  };
  for (const Case& c : {Case{11, 50000, 0x33}, Case{39, 60000, 0x77}}) {
    SCOPED_TRACE(c.assembly);
    const std::int32_t before = root().Director.EnemyAliveCount;
    auto* m = Make<Feet>(c.assembly, 4);
    EXPECT_EQ(m->HitPoints, 450u);
    EXPECT_EQ(m->EngagementRange, c.range);
    EXPECT_EQ(m->AbilityBits, c.abilities);
    EXPECT_EQ(m->DrawDistance, 56000);
    EXPECT_EQ(m->HudCategory, 1);
    EXPECT_EQ(std::string(m->Name), "KERV");
    EXPECT_EQ(root().Director.EnemyAliveCount, before + 1);
    EXPECT_EQ(m->GetSpeedCap(), c.assembly == 11 ? 20 : 0);
    if (auto* r = dynamic_cast<Roll*>(m)) {
      EXPECT_EQ(r->SmokeCharges, 1);
    }
  }
}

// The gun: range to the unit, blocked sight, and the delay after a shot by
// skill, standing or moving, in floating point with the fraction dropped.
TEST_F(TigerTest, TheGunFiresWithinRangeAndInSightAndWaitsBySkillAndState) {
  AddGround();
  for (std::int32_t assembly : {11, 39}) {
    SCOPED_TRACE(assembly);
    const std::uint32_t range = assembly == 11 ? 50000 : 60000;
    auto* m = Make<Feet>(assembly);
    Place(m);
    auto* target = MakeTarget(At(0, -1000, -5000));
    std::int32_t delay = 0;
    CubAiSituation sit = Engaging(target, range + 1);
    EXPECT_FALSE(m->Fire(&sit, &delay));
    EXPECT_TRUE(Of(40000).empty());
    sit.targetDistance = range;
    EXPECT_TRUE(m->Fire(&sit, &delay));
    ASSERT_EQ(Of(40000).size(), 1u);
    EXPECT_EQ(Of(31009).size(), 1u);
    EXPECT_EQ(Of(32012).size(), 1u);
  }
  struct Case {
    std::int32_t assembly;
    std::uint8_t skill;
    std::int32_t state, delay;
  };
  // On feet, standing: 15 + 12 x (11 - s), whole frames: 123 at skill 2.
  const Case cases[] = {
      {11, 0, 0, 147}, {11, 2, 0, 123}, {11, 5, 0, 87}, {11, 10, 0, 27},
      {11, 0, 2, 228}, {11, 5, 2, 138}, {11, 10, 2, 48},
      {39, 0, 0, 136}, {39, 5, 0, 82},  {39, 10, 0, 28},
      {39, 0, 4, 114}, {39, 5, 4, 69},  {39, 10, 2, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.assembly << " skill " << int(c.skill) << " state " << c.state);
    auto* m = Make<Feet>(c.assembly, c.skill);
    Place(m);
    m->MoveState = c.state;
    auto* target = MakeTarget(At(0, -1000, -5000));
    CubAiSituation sit = Engaging(target, 5000);
    std::int32_t delay = 0;
    ASSERT_TRUE(m->Fire(&sit, &delay));
    EXPECT_EQ(delay, c.delay);
  }
}

TEST_F(TigerTest, ARidgeBetweenKeepsTheGunSilent) {
  AddGround()->ridge = true;
  auto* m = Make<Feet>(11);
  Place(m);
  auto* target = MakeTarget(At(30000, -1000, 0));
  CubAiSituation sit = Engaging(target, 30000);
  std::int32_t delay = 7;
  EXPECT_FALSE(m->Fire(&sit, &delay));
  EXPECT_EQ(delay, 7);
  EXPECT_TRUE(Of(40000).empty());
}

TEST_F(TigerTest, AFreeDashReaches380In38Frames) {
  auto* m = Make<Roll>(39);
  CubAiSituation sit;
  std::int32_t countdown = 0;
  for (int frame = 1; frame <= 38; ++frame) {
    m->PhysicsStep(&sit);
    m->UpdateDash(&sit, &countdown);
    if (frame == 37) {
      EXPECT_EQ(m->ForwardSpeed, 375);
    }
  }
  EXPECT_EQ(m->ForwardSpeed, 380);
  m->PhysicsStep(&sit);
  m->UpdateDash(&sit, &countdown);
  EXPECT_EQ(m->ForwardSpeed, 380);
}

// The walk on either variant: the engine loop each frame, the footstep every
// 10 frames, and dust under one sole at a time: 211 at 30, 311 at 10 and 411
// at 20 of every 40 frames, 511 at 0 of every 80.
TEST_F(TigerTest, WalkingFeetRaiseDustAtTheirPhasesAndStepEveryTenFrames) {
  for (const std::int32_t assembly : {11, 39}) {
    SCOPED_TRACE(assembly);
    auto* m = Make<Feet>(assembly);
    Place(m);
    root().SoundManager.RealSe = 1;
    HeardFrom(m);
    CubAiSituation sit;
    sit.tactic = CubGameObject_CL::kTacticRoute;
    std::int32_t countdown = 0;
    for (std::uint32_t age = 0; age < 160; ++age) {
      SCOPED_TRACE(age);
      m->Age = age;
      made_.clear();
      m->UpdateWalk(&sit, &countdown);
      std::uint32_t foot = 0;
      if (age % 40 == 30) foot = 211;
      if (age % 40 == 10) foot = 311;
      if (age % 40 == 20) foot = 411;
      if (age % 80 == 0) foot = 511;
      const std::vector<CubCreationRecord> dust = Of(31006);
      ASSERT_EQ(dust.size(), foot ? 1u : 0u);
      if (foot) {
        const CubPose sole = PartAt(m, foot)->GetPointWorld(20);
        EXPECT_EQ(std::tie(dust[0].pose.x, dust[0].pose.y, dust[0].pose.z), std::tie(sole.x, sole.y, sole.z));
      }
      std::vector<Heard> want = {{49, 1, 50000}};
      if (age % 10 == 0) want.push_back({63, 0, 50000});
      EXPECT_EQ(HeardFrom(m), want);
    }
    m->UpdateStand(&sit, &countdown);
    EXPECT_EQ(HeardFrom(m), (std::vector<Heard>{{49, 1, 30000}}));
  }
}

// The dash keeps both loops going each frame and raises dust under the hull
// every other frame, only within draw distance; its end stops the dash loop.
TEST_F(TigerTest, TheDashLoopsItsSoundsAndItsEndStopsTheDashLoop) {
  auto* m = Make<Roll>(39);
  Place(m);
  root().SoundManager.RealSe = 1;
  HeardFrom(m);
  CubAiSituation sit;
  std::int32_t countdown = 0;
  for (const auto& [age, distance, dust] : {std::tuple{10u, 0, true}, std::tuple{11u, 0, false},
                                            std::tuple{12u, 1, false}}) {
    SCOPED_TRACE(age);
    m->Age = age;
    m->Pose.distance = m->DrawDistance - 1 + distance;
    made_.clear();
    m->UpdateDash(&sit, &countdown);
    const std::vector<CubCreationRecord> puffs = Of(31006);
    ASSERT_EQ(puffs.size(), dust ? 1u : 0u);
    if (dust) {
      EXPECT_EQ(puffs[0].pose.y, m->Pose.y + 600);
    }
    EXPECT_EQ(HeardFrom(m), (std::vector<Heard>{{65, 1, 50000}, {49, 1, 50000}}));
  }
  m->ExitDash(&sit, &countdown);
  EXPECT_EQ(HeardFrom(m), (std::vector<Heard>{{65, 2, 0}}));
}

TEST_F(TigerTest, TheRollerSlidesRoundANearTargetAheadAndOtherwiseSpeedsUp) {
  struct Case {
    std::uint32_t distance;
    std::int32_t yaw, forward, lateral;
  };
  const Case cases[] = {
      {14000, 5000, 95, 15},    // brakes, slides towards the error
      {14000, -6000, 95, -15},
      {7999, 100, 88, 15},      // nearer than 8000: brakes harder
      {14000, 6001, 115, 0},    // too far off the nose: speeds up
      {15001, 0, 115, 0},       // too far away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " " << c.yaw);
    auto* m = Make<Roll>(39);
    m->ForwardSpeed = 100;
    auto* target = MakeTarget(At(0, -1000, -20000));
    CubAiSituation sit = Engaging(target, c.distance);
    sit.yawError = c.yaw;
    std::int32_t countdown = 0;
    m->UpdateDash(&sit, &countdown);
    EXPECT_EQ(m->ForwardSpeed, c.forward);
    EXPECT_EQ(m->LateralSpeed, c.lateral);
    EXPECT_EQ(countdown, 18);
  }
}

TEST_F(TigerTest, AWalkingRollerCreepsOnlyTowardsADistantTarget) {
  for (const auto& [distance, speed] : {std::pair{15000u, 10}, std::pair{14999u, 3},
                                        std::pair{0u, 3}}) {
    SCOPED_TRACE(distance);
    auto* m = Make<Roll>(39);
    m->ForwardSpeed = 3;
    CubAiSituation sit;
    sit.targetDistance = distance;
    std::int32_t countdown = 0;
    m->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(m->ForwardSpeed, speed);
  }
}

TEST_F(TigerTest, OnFeetItTurnsOnTheSpotPastFiveDegreesOfBend) {
  auto* m = Make<Feet>(11);
  for (const auto& [bearing, speed] : {std::pair{501, 0}, std::pair{-501, 0}, std::pair{500, 20},
                                       std::pair{-500, 20}}) {
    CubAiSituation sit;
    sit.tactic = CubGameObject_CL::kTacticRoute;
    sit.waypointBearing = bearing;
    std::int32_t countdown = 0;
    m->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(m->ForwardSpeed, speed) << bearing;
    EXPECT_EQ(countdown, 10);
  }
  CubAiSituation sit;
  m->PhysicsStep(&sit);
  EXPECT_EQ(m->ForwardSpeed, 0);
}

// Only the roller weaves from a heavy hit taken on the ground, once at a time.
TEST_F(TigerTest, AHeavyHitOnTheGroundStartsOneWeaveOnTheRoller) {
  struct Case {
    std::int32_t assembly;
    std::uint32_t amount;
    std::uint8_t on_ground;
    std::int32_t running, after;
  };
  const Case cases[] = {
      {39, 80, 1, 0, 30}, {39, 79, 1, 0, 0}, {39, 80, 0, 0, 0},
      {39, 80, 1, 12, 12},  // a second hit leaves the running weave
      {11, 200, 1, 0, 0},   // the walking Tiger cannot weave
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.assembly << " " << c.amount << " " << int(c.on_ground));
    auto* m = Make<Feet>(c.assembly);
    root().Director.SceneFrameCount = 200;
    m->WasOnGround = c.on_ground;
    m->WeaveCountdown = c.running;
    m->TakeDamage(c.amount, nullptr);
    EXPECT_EQ(m->WeaveCountdown, c.after);
    EXPECT_EQ(m->HitPoints, 450u - c.amount);
  }
}

TEST_F(TigerTest, TheRollerSwingsItsUpperLegsWithItsSpeedOnlyWhileDashing) {
  auto* m = Make<Roll>(39);
  CubJointManager_CL& j = *m->GetJointManager();
  m->MoveState = CubGameObject_CL::kStateDash;
  m->LateralSpeed = 200;
  m->ForwardSpeed = -380;
  CubAiSituation sit;
  m->UpdatePosture(&sit);
  EXPECT_EQ(j.GetJointAngles(2).heading, 35000);
  EXPECT_EQ(j.GetJointAngles(2).roll, 1000);
  EXPECT_EQ(j.GetJointAngles(3).heading, 4000);
  EXPECT_EQ(j.GetJointAngles(3).roll, 35000);
  EXPECT_EQ(j.GetJointAngles(4).heading, 22000);
  EXPECT_EQ(j.GetJointAngles(5).heading, 11000);
  for (std::int32_t state : {CubGameObject_CL::kStateWalk, CubGameObject_CL::kStateStand}) {
    j.SetJointAngles(2, CubAngles{});
    m->MoveState = state;
    m->UpdatePosture(&sit);
    EXPECT_EQ(j.GetJointAngles(2).heading, 0);
  }
  m->MoveState = CubGameObject_CL::kStateDash;
  m->SetHitPoints(0);
  m->UpdatePosture(&sit);
  EXPECT_EQ(j.GetJointAngles(2).heading, 0);
}

// Skill 7 and up, standing and aimed at: one launch of two charges, 3000
// ahead and 1700 to either side, leaving 225 degrees either way.
TEST_F(TigerTest, SmokeChargesGoOnceFromAStandingAimedAtRollerOfSkillSeven) {
  for (std::uint8_t skill : {6, 7}) {
    SCOPED_TRACE(int(skill));
    SRand(3);
    auto* m = Make<Roll>(39, skill);
    m->MoveState = CubGameObject_CL::kStateStand;
    for (int frame = 0; frame < 400; ++frame) {
      m->AimedAt = frame % 2;
      m->SmokeChargeTest();
    }
    const auto charges = Of(40021);
    if (skill == 6) {
      EXPECT_TRUE(charges.empty());
      continue;
    }
    ASSERT_EQ(charges.size(), 2u);
    EXPECT_EQ(m->SmokeCharges, 0);
    // Facing -z: the first charge goes out on the left, turned 225 degrees one way.
    EXPECT_NEAR(charges[0].pose.z - m->Pose.z, -3000, 2);
    EXPECT_NEAR(charges[1].pose.z - m->Pose.z, -3000, 2);
    EXPECT_NEAR(charges[0].pose.x - m->Pose.x, -1700, 2);
    EXPECT_NEAR(charges[1].pose.x - m->Pose.x, 1700, 2);
    EXPECT_EQ(charges[0].angles.heading, 22500);
    EXPECT_EQ(charges[1].angles.heading, 13500);
  }
  // Moving, it never launches.
  auto* m = Make<Roll>(39, 10);
  m->MoveState = CubGameObject_CL::kStateDash;
  m->AimedAt = 1;
  for (int frame = 0; frame < 400; ++frame) m->SmokeChargeTest();
  EXPECT_TRUE(Of(40021).empty());
}

TEST_F(TigerTest, TheBoxReachesTheLowerFrontSoleButAtLeast130) {
  auto* m = Make<Feet>(11);
  Place(m);
  CubBoundingBox box = m->GetBoundingBox();
  EXPECT_GE(box.yBottom, 130);
  EXPECT_EQ(box.xMin, -270);
  EXPECT_EQ(box.zMin, -270);
  EXPECT_EQ(box.sizeX, 540);
  EXPECT_EQ(box.sizeZ, 540);
  EXPECT_EQ(box.height, box.yBottom + 180);
  // The lower of the two front soles, the rear ones left out.
  std::int32_t front = 130;
  for (std::uint32_t path : {211u, 311u})
    front = std::max(front, PartAt(m, path)->GetPointWorld(20).y - m->Pose.y);
  EXPECT_EQ(box.yBottom, front);
}

// The walking Tiger's explosions fall on the plus side only; the roller's
// are centred. Both make two shock waves while burning and one at the end.
TEST_F(TigerTest, DyingScattersExplosionsByVariantAndEndsInOneBlast) {
  for (std::int32_t assembly : {11, 39}) {
    SCOPED_TRACE(assembly);
    auto* m = Make<Feet>(assembly);
    const std::int32_t alive = root().Director.EnemyAliveCount;
    std::int32_t countdown = 0;
    m->StartDying(&countdown, 0, 0);
    EXPECT_EQ(countdown, 30);
    EXPECT_EQ(Of(31007).size(), 1u);
    made_.clear();
    for (std::int32_t c = 29; c >= 0; --c) {
      ++m->Age;
      m->DyingStep(&c);
    }
    EXPECT_EQ(Of(31007).size(), 2u);
    const auto blasts = Of(31001);
    EXPECT_GE(blasts.size(), 7u);
    for (const CubCreationRecord& b : blasts) {
      for (std::int32_t d : {b.pose.x - m->Pose.x, b.pose.y - m->Pose.y, b.pose.z - m->Pose.z}) {
        if (assembly == 11) {
          EXPECT_GE(d, 0);
          EXPECT_LE(d, 1200);
        } else {
          EXPECT_GE(d, -600);
          EXPECT_LE(d, 600);
        }
      }
    }
    EXPECT_EQ(root().Director.EnemyAliveCount, alive);
    made_.clear();
    m->FinishDying();
    ASSERT_EQ(Of(31007).size(), 1u);
    EXPECT_EQ(Of(31007)[0].pose.y, m->Pose.y + 120);
    EXPECT_EQ(Of(31014).size(), 1u);
    EXPECT_EQ(Of(32001).size(), 3u);
    EXPECT_EQ(root().Director.EnemyAliveCount, alive - 1);
  }
}

TEST_F(TigerTest, ItsMotionsNameRealJointsOfItsTree) {
  auto* m = Make<Feet>(39);
  for (std::int32_t number : {200, 201, 202, 203}) {
    SCOPED_TRACE(number);
    char file_name[32];
    std::snprintf(file_name, sizeof file_name, "JointSenario%05d.sen", number);
    const std::string name = harness::GameFolder() + "/joint_senario/" + file_name;
    std::FILE* file = std::fopen(name.c_str(), "r");
    ASSERT_NE(file, nullptr) << name;
    char line[256];
    int joints = 0;
    while (std::fgets(line, sizeof line, file)) {
      int frame = 0, path = 0;
      char word[8] = {};
      if (std::sscanf(line, "%d JNT %7s %d", &frame, word, &path) < 3) continue;
      if (std::string(word) != "STAX" && std::string(word) != "MVAX") continue;
      ++joints;
      EXPECT_NE(m->GetJointManager()->FindJoint(static_cast<std::uint32_t>(path)), nullptr) << line;
    }
    EXPECT_GT(joints, 0);
    std::fclose(file);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
