// The Elephant: its tree and far-kept points, its settings, the weapon rule
// (missiles beyond 40000 once per reload, the cannon otherwise, nothing past
// 90000 or out of sight), its steering choice, gait, box and dying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Control/cub_game_director.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_body.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "tests/game/walker_fixture.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using El = CubKervElephantBody_CL;

class ElephantTest : public WalkerFixture {
 protected:
  static void Place(El* m) {
    m->Frozen = 1;
    m->Update();
    m->Frozen = 0;
  }
  // The records are emptied last, after ground, unit and target are made, so a following count
  // sees shots alone. The unit is placed before that, so its launch point and muzzle are built.
  El* Ready(std::uint8_t skill = 10) {
    AddGround();
    auto* m = Make<El>(30, skill);
    Place(m);
    target_ = MakeTarget(At(0, -1000, -30000));
    made_.clear();
    return m;
  }
  // The distance is handed in and need not match where target_ stands, so range rules can be tried
  // without moving anything. The line of sight still runs between the real positions. target_ must
  // be set first, by Ready or by the test.
  bool Shoot(El* m, std::uint32_t distance, std::int32_t* delay) {
    CubAiSituation sit;
    sit.target = target_;
    sit.targetDistance = distance;
    sit.tactic = CubGameObject_CL::kTacticEngage;
    return m->Fire(&sit, delay);
  }
  WalkerTargetDummy* target_ = nullptr;
};

TEST_F(ElephantTest, TheBodyIsTheUnitWithFourteenPartsAndFarKeptPoints) {
  auto* m = Make<El>(30, 4);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetTypeId(), 30);
  EXPECT_EQ(m->Side, 1);
  EXPECT_EQ(m->Scale, 5.0);
  EXPECT_EQ(m->HitPoints, 900u);
  EXPECT_EQ(m->EngagementRange, 90000u);
  EXPECT_EQ(m->AbilityBits, 0x33u);
  EXPECT_EQ(m->LookAroundOn, 1);
  EXPECT_EQ(m->MissilesLeft, 2);
  EXPECT_EQ(m->GetSpeedCap(), 100);
  EXPECT_EQ(std::string(m->Name), "KERV");
  // The unit itself is path 0, and the last number of each row names the parent's path. Legs 3 and
  // 5 repeat the models of 2 and 4 with the other side's flag.
  ExpectTree(m,
             {{1, 50300, 50300, {61, 75}, true, false, 0},
              {11, 50301, 50301, {26}, true, true, 1},
              {2, 50302, 50302, {23}, true, false, 0},
              {21, 50303, 50303, {34}, true, false, 2},
              {211, 50304, 50304, {50}, true, false, 21},
              {3, 50302, 50302, {23}, true, true, 0},
              {31, 50303, 50303, {34}, true, true, 3},
              {311, 50304, 50304, {50}, true, true, 31},
              {4, 50305, 50305, {23}, true, false, 0},
              {41, 50306, 50306, {34}, true, false, 4},
              {411, 50307, 50307, {35}, true, false, 41},
              {5, 50305, 50305, {23}, true, true, 0},
              {51, 50306, 50306, {34}, true, true, 5},
              {511, 50307, 50307, {35}, true, true, 51}},
             5.0);
  EXPECT_EQ(Lod(m), (std::vector<std::int32_t>{48, 144, 145, 142, 143}));
}

TEST_F(ElephantTest, MissilesBeyond40000OncePerReloadAndTheCannonOtherwise) {
  El* m = Ready(0);
  std::int32_t delay = 0;
  // Out of range: nothing.
  EXPECT_FALSE(Shoot(m, 90001, &delay));
  EXPECT_TRUE(made_.empty());
  // At 40000 the cannon, with its delay at skill 0.
  ASSERT_TRUE(Shoot(m, 40000, &delay));
  EXPECT_EQ(Of(40006).size(), 1u);
  EXPECT_TRUE(Of(40010).empty());
  EXPECT_EQ(delay, 76);
  // At 40001 a missile, then the reload keeps the next shot on the cannon.
  made_.clear();
  ASSERT_TRUE(Shoot(m, 40001, &delay));
  ASSERT_EQ(Of(40010).size(), 1u);
  EXPECT_EQ(delay, 5);
  // A missile costs two separate waits: the short delay of 5 before the next shot of either
  // weapon, and the 126 frames before the next missile.
  EXPECT_EQ(m->MissileReload, 126);
  EXPECT_EQ(m->MissilesLeft, 1);
  made_.clear();
  // 90000 is still within range and far enough for a missile, with one left, so only the running
  // reload can explain the cannon here.
  ASSERT_TRUE(Shoot(m, 90000, &delay));
  EXPECT_EQ(Of(40006).size(), 1u);
  EXPECT_TRUE(Of(40010).empty());
  // The reload runs out in 126 frames of its update.
  for (int i = 0; i < 126; ++i) {
    // The reload counts down in Update even while the machine is held still, one per call, so 126
    // calls bring it from 126 to 0.
    m->Frozen = 1;
    m->Update();
  }
  EXPECT_EQ(m->MissileReload, 0);
  made_.clear();
  ASSERT_TRUE(Shoot(m, 80000, &delay));
  EXPECT_EQ(Of(40010).size(), 1u);
  EXPECT_EQ(m->MissilesLeft, 0);
  // Spent: the cannon at any range, for good.
  m->MissileReload = 0;
  // With the reload already at 0, only the empty missile count can keep this shot on the cannon.
  made_.clear();
  ASSERT_TRUE(Shoot(m, 80000, &delay));
  EXPECT_EQ(Of(40006).size(), 1u);
  EXPECT_TRUE(Of(40010).empty());
}

TEST_F(ElephantTest, ReloadAndCannonDelayBySkill) {
  // The order of the two shots matters: the first takes the missile and sets the reload, which
  // forces the second onto the cannon at the same 60000 and so shows its delay.
  for (const auto& [skill, reload, cannon] :
       {std::tuple{0, 126, 76}, std::tuple{10, 66, 61}}) {
    SCOPED_TRACE(skill);
    El* m = Ready(static_cast<std::uint8_t>(skill));
    std::int32_t delay = 0;
    ASSERT_TRUE(Shoot(m, 60000, &delay));
    EXPECT_EQ(m->MissileReload, reload);
    ASSERT_TRUE(Shoot(m, 60000, &delay));
    EXPECT_EQ(delay, cannon);
  }
}

TEST_F(ElephantTest, TerrainOnTheLineStopsBothWeapons) {
  AddGround()->ridge = true;
  auto* m = Make<El>(30);
  Place(m);
  auto* target = MakeTarget(At(30000, -1000, 0));
  made_.clear();
  // 30000 would choose the cannon and 50000 a missile, so both are tried against the ridge. The
  // delay must keep its 9, as a refused shot writes nothing.
  for (std::uint32_t distance : {30000u, 50000u}) {
    CubAiSituation sit;
    sit.target = target;
    sit.targetDistance = distance;
    std::int32_t delay = 9;
    EXPECT_FALSE(m->Fire(&sit, &delay));
    EXPECT_EQ(delay, 9);
  }
  EXPECT_TRUE(made_.empty());
}

TEST_F(ElephantTest, ItKeepsANearTargetToOneSideAndDrawsNothingWithAClearLine) {
  auto* m = Make<El>(30);
  struct Case {
    std::uint8_t tactic;
    std::uint32_t distance;
    std::uint8_t mode;
  };
  // Tactic 1 turns to mode 4 at 50000 and nearer, the limit included; tactic 2 stays on mode 2 at
  // both distances.
  for (const Case& c : {Case{1, 50000, 4}, Case{1, 50001, 2}, Case{2, 10000, 2}, Case{2, 90000, 2}}) {
    // The first number after seed 11 is noted and the seed set again. If ChooseTactic took a draw,
    // the next GetRand would give the second number of the sequence and differ.
    SRand(11);
    const std::int32_t expected_next = GetRand(1000);
    SRand(11);
    CubAiSituation sit;
    sit.tactic = c.tactic;
    sit.targetDistance = c.distance;
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    m->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode) << c.distance;
    EXPECT_EQ(limit, 100);
    EXPECT_EQ(GetRand(1000), expected_next) << "no draw with a clear line";
  }
}

TEST_F(ElephantTest, TheGaitIsHalfPaceEveryFifthFrameAndStopsInTwoFramesStanding) {
  auto* m = Make<El>(30);
  CubAiSituation sit;
  std::int32_t countdown = 0;
  for (std::uint32_t age = 1; age <= 10; ++age) {
    m->Age = age;
    m->PhysicsStep(&sit);
    m->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(m->ForwardSpeed, age % 5 == 0 ? 50 : 100) << age;
  }
  // Without UpdateWalk to set the speed again, physics alone takes off 50 a step: 100, 50, 0.
  m->ForwardSpeed = 100;
  m->PhysicsStep(&sit);
  EXPECT_EQ(m->ForwardSpeed, 50);
  m->PhysicsStep(&sit);
  EXPECT_EQ(m->ForwardSpeed, 0);
}

// Each tenth frame of the walk motion's clock a footstep; the dust with it
// only while the body is nearer the camera than its draw distance, 56000.
TEST_F(ElephantTest, FootstepsAlwaysButDustOnlyWithinDrawDistance) {
  auto* m = Make<El>(30);
  Place(m);
  root().SoundManager.RealSe = 1;
  // The result is dropped on purpose: this call clears out sounds made so far, so the check below
  // sees the footstep alone.
  HeardFrom(m);
  CubAiSituation sit;
  std::int32_t countdown = 0;
  for (const auto& [distance, dust] : {std::pair{55999, true}, std::pair{56000, false}, std::pair{90000, false}}) {
    SCOPED_TRACE(distance);
    m->EnterWalk(&sit, &countdown);  // the motion clock starts at 0
    // Set after Place, since an update would work the distance out afresh. At clock 0 the first
    // UpdateWalk already falls on a footstep frame.
    m->Pose.distance = distance;
    made_.clear();
    m->UpdateWalk(&sit, &countdown);
    const std::vector<CubCreationRecord> puffs = Of(31006);
    ASSERT_EQ(puffs.size(), dust ? 1u : 0u);
    if (dust) {
      EXPECT_EQ(puffs[0].pose.y, m->Pose.y + 750);
    }
    EXPECT_EQ(HeardFrom(m), (std::vector<Heard>{{62, 0, 75000}}));
  }
}

// Beyond the draw distance of body and parts the launch point and the muzzle
// are still kept up to date: both weapons leave from where they would near.
TEST_F(ElephantTest, BeyondDrawDistanceItFiresFromItsTrueLaunchPointAndMuzzle) {
  AddGround();
  target_ = MakeTarget(At(0, -1000, -200000));
  std::map<std::int32_t, std::vector<std::int32_t>> offsets[2];  // weapon -> offset from the body
  for (const auto& [which, z] : {std::pair{0, -10000}, std::pair{1, -90000}}) {
    SCOPED_TRACE(z);
    auto* m = Make<El>(30, 10, At(0, -1000, z));
    Place(m);
    // These checks hold the premise: one unit really stands beyond the draw distance and the other
    // within it, otherwise equal offsets would prove nothing.
    if (which == 1) {
      EXPECT_GT(m->Pose.distance, 61000 + 6000);
    } else {
      EXPECT_LT(m->Pose.distance, 56000);
    }
    std::int32_t delay = 0;
    for (const auto& [range, weapon] : {std::pair{80000u, 40010}, std::pair{30000u, 40006}}) {
      made_.clear();
      ASSERT_TRUE(Shoot(m, range, &delay));
      const std::vector<CubCreationRecord> shot = Of(weapon);
      ASSERT_EQ(shot.size(), 1u);
      const CubPose& p = shot[0].pose;
      // Taken relative to the body, the offsets of the unit at -10000 and of the one at -90000 can
      // be compared directly.
      offsets[which][weapon] = {p.x - m->Pose.x, p.y - m->Pose.y, p.z - m->Pose.z};
    }
  }
  EXPECT_EQ(offsets[0].size(), 2u);
  EXPECT_EQ(offsets[1], offsets[0]);
}

TEST_F(ElephantTest, TheBoxBottomIsTheLowerSoleButAtLeast500) {
  auto* m = Make<El>(30);
  Place(m);
  const CubBoundingBox box = m->GetBoundingBox();
  // Starting from 500 gives the floor, and each sole can only push the bottom lower, y growing
  // downward. One front and one rear leg are enough, as the rest pose is the same on both sides.
  std::int32_t lowest = 500;
  lowest = std::max(lowest, PartAt(m, 211)->GetPointWorld(50).y - m->Pose.y);
  lowest = std::max(lowest, PartAt(m, 411)->GetPointWorld(35).y - m->Pose.y);
  EXPECT_EQ(box.yBottom, lowest);
  EXPECT_EQ(box.xMin, -1000);
  EXPECT_EQ(box.sizeX, 2000);
  EXPECT_EQ(box.height, 2500);
}

TEST_F(ElephantTest, ADeathMakesFourShockWavesAndLowersTheCountOnlyAtTheEnd) {
  auto* m = Make<El>(30);
  const std::int32_t alive = root().Director.EnemyAliveCount;
  m->ForwardSpeed = 100;
  std::int32_t countdown = 0;
  m->StartDying(&countdown, 0, 0);
  EXPECT_EQ(countdown, 30);
  EXPECT_EQ(m->ForwardSpeed, 0);
  EXPECT_EQ(Of(31007).size(), 1u);
  for (std::int32_t c = 29; c >= 0; --c) {
    ++m->Age;
    m->DyingStep(&c);
  }
  // The records are not emptied in this test, so the counts add up: one wave from StartDying, two
  // from the thirty steps, and the fourth from FinishDying.
  EXPECT_EQ(Of(31007).size(), 3u);
  for (const CubCreationRecord& b : Of(31001))
    for (std::int32_t d : {b.pose.x - m->Pose.x, b.pose.y - m->Pose.y, b.pose.z - m->Pose.z}) {
      EXPECT_GE(d, -1000);
      EXPECT_LE(d, 1000);
    }
  EXPECT_EQ(root().Director.EnemyAliveCount, alive);
  m->FinishDying();
  const auto waves = Of(31007);
  ASSERT_EQ(waves.size(), 4u);
  EXPECT_EQ(waves.back().pose.y, m->Pose.y + 1660);
  EXPECT_EQ(Of(32001).size(), 6u);
  EXPECT_EQ(root().Director.EnemyAliveCount, alive - 1);
}

TEST_F(ElephantTest, ItsMotionsNameRealJointsOfItsTree) {
  auto* m = Make<El>(30);
  for (std::int32_t number : {800, 801}) {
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
      // Of the JNT lines only these two words are checked for a joint path; the count below fails
      // a file that has none of them.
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
