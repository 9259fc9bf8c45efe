// The Panther: both assemblies, its two-weapon fire (missiles only at skill 7
// and up, beyond the near distance, one per (11 - skill) x 30 shots, never at
// points), the variant's flare sequence and its final blast.
#include <gtest/gtest.h>

#include <vector>

#include "Object/Concreate/walkers/panther/cub_panther.h"
#include "Object/Concreate/weapons/cub_missile.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Panther = CubPanther_CL;

// Each test drives a Panther's Fire, Update or FinishDying directly and reads the outcome from
// made_, so a test that counts objects depends on what was made since that list was last cleared.
class PantherTest : public WalkerFixture {
 protected:
  // Shots at a target `distance` ahead: for each, 'M' missile, 'G' gun, '-' none.
  std::string Shots(Panther* p, std::int32_t distance, int count) {
    CubAiSituation sit;
    // Distance and position are given separately and have to agree: the target stands `distance`
    // along -z, the way a machine with heading 0 faces.
    sit.targetDistance = static_cast<std::uint32_t>(distance);
    sit.target = MakeTarget(At(0, -1000, -distance));
    std::string out;
    for (int i = 0; i < count; ++i) {
      // Cleared for each shot, so a letter reflects one Fire call alone. The missile is looked for
      // first, so a call that made both objects would read 'M'. The delay Fire hands back is
      // ignored, which puts the shots back to back without any reload.
      made_.clear();
      std::int32_t delay = 0;
      p->Fire(&sit, &delay);
      out += !Of(40010).empty() ? 'M' : !Of(40001).empty() ? 'G' : '-';
    }
    return out;
  }
};

TEST_F(PantherTest, BothAssembliesHangTheTableTreeAndVariantPartsAnswerThePlainIds) {
  for (std::int32_t assembly : {12, 16}) {
    SCOPED_TRACE(assembly);
    Panther* p = Make<Panther>(assembly);
    // The variant's own parts have ids 10 higher, such as 50141 for 50131, while 50130, 50083 and
    // 30019 are shared. The assembly's own id comes last in the list, after its parts.
    const std::int32_t v = assembly == 16 ? 10 : 0;
    EXPECT_EQ(assembled_, (std::vector<std::int32_t>{50130, 50131 + v, 50135 + v, 50136 + v,
                                                     50133 + v, 50137 + v, 50138 + v, 50139 + v,
                                                     50137 + v, 50138 + v, 50139 + v, 50083, 30019,
                                                     assembly}));
    EXPECT_EQ(p->GetTypeId(), assembly);
    EXPECT_EQ(p->VariantFlag, assembly == 16 ? 1 : 0);
    // The variant has the two bits of 0x44 on top of the plain machine's 0x33.
    EXPECT_EQ(p->AbilityBits, assembly == 16 ? 0x77u : 0x33u);
    EXPECT_EQ(p->Side, 1);
    EXPECT_EQ(p->HitPoints, 300u);
    EXPECT_EQ(p->Scale, 1.8);
    EXPECT_EQ(p->MissileCount, 2);
    EXPECT_STREQ(p->Name, "KERV");
    // The body has two children only: path 13 reads as nothing and takes no write.
    EXPECT_EQ(PartAt(p, 13), nullptr);
    // Were the write kept anywhere, the sum read back would be 600 instead of 0.
    p->GetJointManager()->SetJointAngles(13, CubAngles{100, 200, 300});
    const CubAngles none = p->GetJointManager()->GetJointAngles(13);
    EXPECT_EQ(none.pitch + none.heading + none.roll, 0);
    // One expected tree serves both passes, so parts created with the higher variant ids must
    // still answer with the plain ones. The last number of a row is the parent's path, which is
    // the part's own path without its last digit: 2111 hangs on 211.
    ExpectTree(p,
               {{1, 50131, 50131, {178, 179}, true, false, 0},
                {11, 50135, 50135, {57}, true, false, 1},
                {12, 50136, 50136, {125}, true, false, 1},
                {2, 50133, 50133, {71, 70}, true, false, 0},
                {21, 50137, 50137, {50}, true, false, 2},
                {211, 50138, 50138, {60}, true, false, 21},
                {2111, 50139, 50139, {6}, true, false, 211},
                {22, 50137, 50137, {50}, true, true, 2},
                {221, 50138, 50138, {60}, true, true, 22},
                {2211, 50139, 50139, {6}, true, true, 221},
                {3, 50083, 50083, {}, false, false, 0}},
               1.8);
  }
}

TEST_F(PantherTest, MissilesGoOnlyAtSkilledRangesAndOneEveryThirtyShotsAtSkillTen) {
  AddGround();
  struct Case {
    const char* what;
    std::uint8_t skill;
    std::int32_t distance;
    std::uint8_t waitAfter;
    bool priority = false;
  };
  // Object id 5: near distance (5 + 20) x 1500 = 37500.
  const Case cases[] = {
      {"skill 10 beyond the near distance", 10, 37500, 0},
      {"skill 6 never launches", 6, 39000, 0},
      {"skill 10 inside the near distance", 10, 37499, 0},
      // A priority route beside the command vehicle lends full skill to its
      // squad, not to an enemy's missile gate.
      {"skill 6 on a priority route with the command vehicle", 6, 39000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set on every pass, so that the 3 of a priority case can't leak into another one.
    root().Director.MachineKind = c.priority ? 3 : 0;
    Panther* p = Make<Panther>(12, c.skill);
    p->ObjectId = 5;
    if (c.priority) {
      CubWaypoint w;
      w.z = -90000;
      w.sequence = 255;
      p->PushWaypoint(w);
      // Proves that the route really lent the full skill. Without it the case would pass simply
      // because the skill was still 6.
      ASSERT_EQ(p->GetSkillLevel(), 10);
    }
    const std::string shots = Shots(p, c.distance, 70);
    std::string want(70, 'G');
    // Skill 10 waits (11 - 10) x 30 = 30 shots, hence missiles at shots 0 and 30. Shot 60 would be
    // the next one due, but the two missiles are spent by then.
    if (c.skill == 10 && c.distance >= 37500) want[0] = want[30] = 'M';
    EXPECT_EQ(shots, want);
    EXPECT_EQ(p->MissileCount, c.skill == 10 && c.distance >= 37500 ? 0 : 2);
  }
}

TEST_F(PantherTest, TheWaitCountsShotsInsideTheNearDistanceToo) {
  AddGround();
  Panther* p = Make<Panther>(12, 10);
  p->ObjectId = 5;
  EXPECT_EQ(Shots(p, 38000, 1), "M");
  EXPECT_EQ(p->MissileWait, 30);
  // These 29 shots use the gun, since 20000 is inside 37500, yet they take the wait from 30 down
  // to 1. The next shot beyond the near distance uses up the last one and launches.
  EXPECT_EQ(Shots(p, 20000, 29), std::string(29, 'G'));
  EXPECT_EQ(p->MissileWait, 1);
  EXPECT_EQ(Shots(p, 38000, 1), "M");
  EXPECT_EQ(p->MissileCount, 0);
}

TEST_F(PantherTest, TheMissileLeavesTheLauncherAtTheTargetWithTheMachinesSpeed) {
  AddGround();
  Panther* p = Make<Panther>(12, 10);
  p->ObjectId = 5;
  p->ForwardSpeed = 80;
  CubAiSituation sit;
  sit.targetDistance = 39000;
  sit.target = MakeTarget(At(0, -1000, -39000));
  sit.target->ObjectId = 777;
  std::int32_t delay = 0;
  ASSERT_TRUE(p->Fire(&sit, &delay));
  // The missile costs the same delay as a gun shot at skill 10, the last entry of the reload list
  // below.
  EXPECT_EQ(delay, 1);
  const auto missiles = Of(40010);
  ASSERT_EQ(missiles.size(), 1u);
  auto* m = dynamic_cast<CubMissile_CL*>(missiles[0].object);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->TargetId, 777);
  EXPECT_EQ(m->ForwardSpeed, 80);
  // The missile must start exactly at point 57 of part 11, in world coordinates, not at the
  // machine's own position.
  const CubPose launch = PartAt(p, 11)->GetPointWorld(57);
  EXPECT_EQ(missiles[0].pose.x, launch.x);
  EXPECT_EQ(missiles[0].pose.y, launch.y);
  EXPECT_EQ(missiles[0].pose.z, launch.z);
  EXPECT_TRUE(Of(31009).empty());
}

TEST_F(PantherTest, NoShotAtPointsBeyondRangeOrBehindARidge) {
  WalkerRidgeGround* ground = AddGround();
  struct Case {
    const char* what;
    std::int32_t distance;
    bool target, ridge;
  };
  for (const Case& c : {Case{"a point", 1000, false, false}, Case{"one past 40000", 40001, true, false},
                        Case{"behind a ridge", 30000, true, true}}) {
    SCOPED_TRACE(c.what);
    ground->ridge = c.ridge;
    Panther* p = Make<Panther>(12, 10);
    CubAiSituation sit;
    sit.targetDistance = static_cast<std::uint32_t>(c.distance);
    // Without a target object the situation holds a distance only, which is how a mere point
    // reaches Fire.
    if (c.target) sit.target = MakeTarget(At(c.distance, -1000, 0));
    std::int32_t delay = 0;
    EXPECT_FALSE(p->Fire(&sit, &delay));
    EXPECT_TRUE(made_.empty());
    // A refused shot must not start the wait between missiles either.
    EXPECT_EQ(p->MissileWait, 0);
  }
}

TEST_F(PantherTest, ReloadFallsWithTheSkill) {
  AddGround();
  std::vector<std::int32_t> reloads;
  for (std::uint8_t skill = 0; skill <= 10; ++skill) {
    // A new machine for each skill, so no reload or wait carries over from the previous one.
    Panther* p = Make<Panther>(12, skill);
    CubAiSituation sit;
    sit.targetDistance = 1000;
    sit.target = MakeTarget(At(0, -1000, -1000));
    std::int32_t delay = 0;
    EXPECT_TRUE(p->Fire(&sit, &delay));
    reloads.push_back(delay);
  }
  // The list agrees with 1.2 x (11 - skill) cut to a whole number: skill 2 gives 10.8 and so 10,
  // skill 7 gives 4.8 and so 4.
  EXPECT_EQ(reloads, (std::vector<std::int32_t>{13, 12, 10, 9, 8, 7, 6, 4, 3, 2, 1}));
}

TEST_F(PantherTest, AVariantDropsItsThreeFlaresInOneSequence) {
  AddGround();
  Panther* p = Make<Panther>(16, 0);
  p->FlareSequence = 45;
  // 60 updates outlast the sequence of 45, so what is left afterwards is its final state.
  for (int frame = 0; frame < 60; ++frame) p->Update();
  EXPECT_EQ(Of(33002).size(), 3u);
  EXPECT_EQ(p->FlareCount, 0);
  EXPECT_EQ(p->FlareSequence, 0);
  EXPECT_TRUE(Of(40021).empty());
}

TEST_F(PantherTest, TheFinalBlastLaysItsShockWave597BelowAndTwentyToFortyDebris) {
  AddGround();
  Panther* p = Make<Panther>(12, 10, At(500, -100, 700));
  // Read after the Panther is made, so the machine is already in the count that its blast must
  // lower by one.
  const std::int32_t alive = root().Director.EnemyAliveCount;
  p->FinishDying();
  const auto waves = Of(31007);
  ASSERT_EQ(waves.size(), 1u);
  // y grows downwards, so adding 597 puts the wave below the machine, here at 497.
  EXPECT_EQ(waves[0].pose.y, -100 + 597);
  EXPECT_GE(Of(31004).size(), 20u);
  EXPECT_LE(Of(31004).size(), 40u);
  EXPECT_EQ(root().Director.EnemyAliveCount, alive - 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
