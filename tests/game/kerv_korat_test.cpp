// The friendly Korat: its tree and rest pose, the speed bonus and walk, its
// four missiles from the two launchers, armed and unarmed steering, its box,
// dying, and the shared motions on its tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat.h"
#include "Object/cub_walker.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Korat = CubKervKorat_CL;

class KervKoratTest : public WalkerFixture {
 protected:
  static void Place(Korat* k) {
    k->Frozen = 1;
    k->Update();
    k->Frozen = 0;
  }
  static CubPose Rel(Korat* k, const CubPose& p) {
    return At(p.x - k->Pose.x, p.y - k->Pose.y, p.z - k->Pose.z);
  }
  static void ExpectAt(const CubPose& p, std::int32_t x, std::int32_t y, std::int32_t z) {
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, z);
  }
};

TEST_F(KervKoratTest, AssemblyHangsItsTreeOnAFriendlyRootWithItsSettings) {
  const std::int32_t alive = root().Director.FriendlyAliveCount;
  Korat* k = Make<Korat>(29, 0);
  EXPECT_EQ(assembled_, (std::vector<std::int32_t>{50290, 50292, 50291, 50293, 50294, 50295, 50296,
                                                   50294, 50295, 50296, 30019, 29}));
  EXPECT_EQ(k->GetTypeId(), 29);
  EXPECT_EQ(k->Side, 0);
  EXPECT_EQ(k->HitPoints, 300u);
  EXPECT_STREQ(k->Name, "KORAT");
  EXPECT_EQ(k->FlagWord, 163);
  EXPECT_EQ(k->LookAroundOn, 1);
  EXPECT_EQ(k->LeadDivisor, 3000);
  EXPECT_EQ(k->AbilityBits, 0x33u);
  EXPECT_EQ(k->EngagementRange, 85000u);
  EXPECT_EQ(k->ConeRange, 75000u);
  EXPECT_EQ(k->AllRoundRange, 10000u);
  EXPECT_EQ(k->MissilesLeft, 4);
  EXPECT_EQ(root().Director.FriendlyAliveCount, alive + 1);
  // Skill 10 widens the all-round range from 10000 to 15000. This second Korat is made after the
  // check of the friendly count, which it would raise again.
  EXPECT_EQ(Make<Korat>(29, 10)->AllRoundRange, 15000u);
  for (std::uint32_t none : {13u, 23u, 212u, 2112u, 3u, 111u, 121u})
    EXPECT_EQ(PartAt(k, none), nullptr) << none;
  ExpectTree(k,
             {{1, 50290, 50290, {179, 178}, true, false, 0},
              {11, 50292, 50292, {142, 143}, true, true, 1},
              {12, 50291, 50291, {}, false, false, 1},
              {2, 50293, 50293, {34, 35}, true, false, 0},
              {21, 50294, 50294, {26}, true, false, 2},
              {211, 50295, 50295, {36}, true, false, 21},
              {2111, 50296, 50296, {88}, true, false, 211},
              {22, 50294, 50294, {26}, true, true, 2},
              {221, 50295, 50295, {36}, true, true, 22},
              {2211, 50296, 50296, {88}, true, true, 221}},
             1.5);
}

TEST_F(KervKoratTest, AtRestThePartsLaunchPointsAndSolesSitOnTheScaledPivots) {
  Korat* k = Make<Korat>(29);
  Place(k);
  struct Origin {
    std::uint32_t path;
    std::int32_t x, y, z;
  };
  // The legs mirror in x alone, and so do the launchers 11 and 12. Both launchers sit 269 above
  // the unit and every leg joint lies below it, y growing downward.
  for (const Origin& o : {Origin{1, 0, -5, 0}, Origin{2, 0, 5, 0}, Origin{21, 117, 126, -46},
                          Origin{22, -117, 126, -46}, Origin{211, 213, 348, -70},
                          Origin{221, -213, 348, -70}, Origin{2111, 213, 664, -46},
                          Origin{2211, -213, 664, -46}, Origin{11, -231, -269, -18},
                          Origin{12, 231, -269, -18}}) {
    SCOPED_TRACE(o.path);
    ExpectAt(Rel(k, PartAt(k, o.path)->GetPose()), o.x, o.y, o.z);
  }
  ExpectAt(Rel(k, PartAt(k, 2111)->GetPointWorld(88)), 153, 857, -143);
  ExpectAt(Rel(k, PartAt(k, 2211)->GetPointWorld(88)), -153, 857, -143);
  ExpectAt(Rel(k, PartAt(k, 11)->GetPointWorld(142)), -364, -408, -600);
  ExpectAt(Rel(k, PartAt(k, 11)->GetPointWorld(143)), -480, 44, -603);
  // The bottom of the box is the y of the soles just checked, 857, far above the 100 at which it
  // falls back to 200.
  EXPECT_EQ(k->GetBoundingBox().yBottom, 857);

  // The missiles start 500 ahead of the launch points.
  AddGround();
  CubAiSituation sit;
  sit.targetDistance = 1000;
  std::vector<std::int32_t> zs;
  for (int shot = 0; shot < 2; ++shot) {
    made_.clear();
    std::int32_t delay = 0;
    ASSERT_TRUE(k->Fire(&sit, &delay));
    ASSERT_EQ(Of(40010).size(), 1u);
    zs.push_back(Of(40010)[0].pose.z - k->Pose.z);
  }
  // The first shot leaves point 142 at z -600 and the second point 143 at -603; 500 ahead along
  // minus z gives -1100 and -1103. No target is set, so the shots go straight.
  EXPECT_EQ(zs, (std::vector<std::int32_t>{-1100, -1103}));
}

TEST_F(KervKoratTest, FourMissilesUpperLowerUpperLowerThenNone) {
  AddGround();
  Korat* k = Make<Korat>(29, 10);
  Place(k);
  k->ObjectId = 55;
  CubAiSituation sit;
  sit.target = MakeTarget(At(0, -1000, -40000), 1);
  sit.target->ObjectId = 66;
  sit.targetDistance = 40000;
  // Read once after Place, as nothing moves the machine between the shots.
  const CubPose upper = PartAt(k, 11)->GetPointWorld(142);
  const CubPose lower = PartAt(k, 11)->GetPointWorld(143);
  std::vector<std::int32_t> from;
  for (int shot = 0; shot < 5; ++shot) {
    made_.clear();
    std::int32_t delay = 0;
    const bool fired = k->Fire(&sit, &delay);
    EXPECT_EQ(fired, shot < 4) << shot;
    if (!fired) {
      EXPECT_TRUE(made_.empty());
      continue;
    }
    ASSERT_EQ(Of(40010).size(), 1u);
    auto* m = dynamic_cast<CubGameObject_CL*>(Of(40010)[0].object);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->TargetId, 66);
    EXPECT_EQ(m->OwnerId, 55);
    EXPECT_EQ(m->OwnerType, 29);
    // 500 straight ahead of the launch point at rest.
    const CubPose at = Of(40010)[0].pose;
    // Each start is matched to a launch point in all three axes, with 0 for neither, so a wrong
    // start shows up in the list as a 0 in the place of that shot.
    from.push_back(at.x == upper.x && at.y == upper.y && at.z == upper.z - 500   ? 142
                   : at.x == lower.x && at.y == lower.y && at.z == lower.z - 500 ? 143
                                                                                 : 0);
  }
  EXPECT_EQ(from, (std::vector<std::int32_t>{142, 143, 142, 143}));
  EXPECT_EQ(k->MissilesLeft, 0);
}

TEST_F(KervKoratTest, RangeSightAndSkillDecideTheLaunchAndItsDelay) {
  WalkerRidgeGround* g = AddGround();
  struct Case {
    const char* what;
    std::int32_t distance;
    std::uint8_t skill;
    bool fires;
    std::int32_t delay;
  };
  // The delay is 50 less half the skill, rounded down: 50 - 2 = 48 at skill 5 and 50 - 5 = 45 at
  // skill 10. The range of 85000 is inclusive; one farther makes nothing and leaves the delay at
  // -1.
  for (const Case& c : {Case{"at the fire range", 85000, 0, true, 50},
                        Case{"one farther", 85001, 0, false, -1},
                        Case{"skill 5", 1000, 5, true, 48}, Case{"skill 10", 1000, 10, true, 45}}) {
    SCOPED_TRACE(c.what);
    Korat* k = Make<Korat>(29, c.skill);
    CubAiSituation sit;
    sit.target = MakeTarget(At(0, -1000, -c.distance), 1);
    sit.targetDistance = static_cast<std::uint32_t>(c.distance);
    std::int32_t delay = -1;
    made_.clear();
    EXPECT_EQ(k->Fire(&sit, &delay), c.fires);
    EXPECT_EQ(delay, c.delay);
    EXPECT_EQ(Of(40010).size(), c.fires ? 1u : 0u);
  }
  // A ridge between them blocks the line of sight: no launch.
  g->ridge = true;
  // The target stands off along x, where the ridge lies between the two. The refused shot must not
  // use up a missile, hence the 4 at the end.
  Korat* k = Make<Korat>(29, 10, At(0, -1000, 0));
  CubAiSituation sit;
  sit.target = MakeTarget(At(30000, -1000, 0), 1);
  sit.targetDistance = 30000;
  std::int32_t delay = -1;
  EXPECT_FALSE(k->Fire(&sit, &delay));
  EXPECT_EQ(k->MissilesLeft, 4);
}

TEST_F(KervKoratTest, AtAPointWithoutATargetTheMissileFliesWithNoTarget) {
  Korat* k = Make<Korat>(29);
  CubAiSituation sit;
  sit.targetDistance = 30000;
  std::int32_t delay = 0;
  ASSERT_TRUE(k->Fire(&sit, &delay));
  ASSERT_EQ(Of(40010).size(), 1u);
  EXPECT_EQ(dynamic_cast<CubGameObject_CL*>(Of(40010)[0].object)->TargetId, 0);
}

TEST_F(KervKoratTest, SteeringArmedAndUnarmedAndTheUnarmedHoldBeyond80000) {
  Korat* k = Make<Korat>(29);
  struct Case {
    std::uint8_t missiles, tactic;
    std::uint32_t distance;
    std::uint8_t mode;
  };
  // With missiles, tactic 1 gives mode 4 up to 50000 and 2 beyond. With none left the limit is
  // 80000, with mode 3 up to it and 0 beyond. Tactic 2 gives mode 2 either way, so missiles matter
  // only to tactic 1.
  for (const Case& c : {Case{4, 1, 50000, 4}, Case{4, 1, 50001, 2}, Case{0, 1, 80000, 3},
                        Case{0, 1, 80001, 0}, Case{4, 2, 1000, 2}, Case{0, 2, 1000, 2}}) {
    SCOPED_TRACE(std::to_string(c.missiles) + " " + std::to_string(c.distance));
    k->MissilesLeft = c.missiles;
    CubAiSituation sit;
    sit.tactic = c.tactic;
    sit.targetDistance = c.distance;
    // The start is 99 because 0 is itself an expected mode; an output left unwritten would
    // otherwise pass unseen.
    std::uint8_t mode = 99;
    std::int32_t limit = 0;
    k->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, 200);
  }
  struct Review {
    std::uint8_t missiles;
    std::uint32_t distance;
    std::uint8_t tactic;
  };
  WalkerTargetDummy* target = MakeTarget(At(0, -1000, -90000), 1);
  // ReviewTactic draws its line one unit nearer than ChooseTactic: at exactly 80000 an unarmed
  // Korat already drops to tactic 0 here, while mode 3 still applies there. A single missile is
  // enough to keep it engaged at 90000.
  for (const Review& r : {Review{0, 80000, 0}, Review{0, 79999, 1}, Review{1, 90000, 1}}) {
    SCOPED_TRACE(r.distance);
    k->MissilesLeft = r.missiles;
    CubAiSituation sit;
    sit.target = target;
    sit.tactic = CubGameObject_CL::kTacticEngage;
    sit.targetDistance = r.distance;
    k->ReviewTactic(&sit);
    EXPECT_EQ(sit.tactic, r.tactic);
  }
  std::int32_t p = 0, y = 0, up = 0, down = 0, yaw = 0;
  CubAiSituation sit;
  k->GetAimLimits(&sit, &p, &y, &up, &down, &yaw);
  EXPECT_EQ((std::vector<std::int32_t>{p, y, up, down, yaw}),
            (std::vector<std::int32_t>{20, 300, 2500, 2500, 3000}));
}

TEST_F(KervKoratTest, TheBonusFollowsThePriorityRouteAndTheWalkRunsItsFiveFrameRhythm) {
  root().Director.MachineKind = 3;
  Korat* k = Make<Korat>(29, 4);
  CubWaypoint route;
  route.sequence = 254;
  route.z = -900000;
  k->RouteList = &route;
  // The bonus grows by 2 a frame and reaches 50 at frame 25; frame 26 shows that it stops there.
  // On a route of sequence 3 it sinks by 2 a frame, so the next update gives 48.
  for (int frame = 1; frame <= 26; ++frame) {
    k->Update();
    EXPECT_EQ(k->SpeedBonus, std::min(2 * frame, 50));
  }
  EXPECT_EQ(k->GetSpeedCap(), 150);
  route.sequence = 3;
  k->Update();
  EXPECT_EQ(k->SpeedBonus, 48);
  // The route is a local of this test, so the Korat must let go of it before it goes out of scope.
  k->RouteList = nullptr;

  struct Case {
    std::int32_t bonus;
    std::vector<std::int32_t> speeds;  // ages 5 to 9
  };
  // Age 5 cuts the speed to half the cap, then each frame gains 20 until the cap stops it. With
  // bonus 0 that is 50, 70, 90, then 110 cut to 100. With bonus 50 the cap is 150, so 75, 95, 115,
  // 135, then 155 cut to 150.
  for (const Case& c : {Case{0, {50, 70, 90, 100, 100}}, Case{50, {75, 95, 115, 135, 150}}}) {
    SCOPED_TRACE(c.bonus);
    k->SpeedBonus = c.bonus;
    k->ForwardSpeed = 0;
    CubAiSituation sit;
    std::int32_t countdown = 15;
    std::vector<std::int32_t> seen;
    for (std::uint32_t age = 1; age <= 9; ++age) {
      k->Age = age;
      CubWalker::GroundPhysicsStep(k);
      k->UpdateWalk(&sit, &countdown);
      if (age >= 5) seen.push_back(k->ForwardSpeed);
    }
    EXPECT_EQ(seen, c.speeds);
  }
}

TEST_F(KervKoratTest, ASoleLessThan100BelowGivesABoxBottomOf200) {
  Korat* k = Make<Korat>(29);
  // Turning both legs by 18000 lifts the soles from their rest at 857 to less than 100 below the
  // unit. The angles are set before Place, which builds the points from them.
  for (std::uint32_t leg : {21u, 22u}) k->GetJointManager()->SetJointAngles(leg, CubAngles{0, 0, 18000});
  Place(k);
  const CubBoundingBox box = k->GetBoundingBox();
  EXPECT_EQ(box.yBottom, 200);
  EXPECT_EQ(box.xMin, -375);
  EXPECT_EQ(box.zMin, -375);
  EXPECT_EQ(box.sizeX, 750);
  EXPECT_EQ(box.sizeZ, 750);
  EXPECT_EQ(box.height, 1200);
}

TEST_F(KervKoratTest, DyingCollapsesAndTheFinalBlastGivesTheCountBack) {
  AddGround();
  Korat* k = Make<Korat>(29, 10, At(500, -100, 700));
  const std::int32_t alive = root().Director.FriendlyAliveCount;
  std::int32_t countdown = 0;
  k->StartDying(&countdown, 0, 0);
  EXPECT_EQ(countdown, 30);
  CubScenarioCommand* collapse = root().Director.Executant.LoadJointScenario(5);
  const CubScenarioCommand* running = k->GetJointManager()->GetMotionScript();
  // The running motion is compared with a fresh load of motion 5, command by command. The loop
  // goes on while either list has entries, so a list that ends early fails the assertion instead
  // of going unnoticed.
  for (const CubScenarioCommand* c = collapse; c || running; c = c->next, running = running->next) {
    ASSERT_TRUE(c && running);
    EXPECT_EQ(c->startFrame, running->startFrame);
    EXPECT_EQ(c->params[0], running->params[0]);
  }
  // The test loaded this copy itself and frees it; the one the joint manager runs is left alone.
  CubFreeCommandList(collapse);
  // No seed is set before StartDying here, so only the bounds can be checked.
  EXPECT_GE(Of(31004).size(), 15u);
  EXPECT_LE(Of(31004).size(), 25u);
  SRand(4242);
  made_.clear();
  k->FinishDying();
  ASSERT_EQ(Of(31007).size(), 1u);
  EXPECT_EQ(Of(31007)[0].pose.y, -100 + 498);
  // The same seed is set again and the blast's draws are taken in its order: nine, the puff count,
  // eight for each puff, the fragment count, the debris count. Leaving one out would put the later
  // counts out of step.
  SRand(4242);
  for (int i = 0; i < 9; ++i) GetRand(300);
  const std::int32_t puffs = 6 + GetRand(3);
  EXPECT_EQ(static_cast<std::int32_t>(Of(38001).size()), puffs);
  for (std::int32_t i = 0; i < puffs; ++i)
    for (std::int32_t r : {360, 2000, 2000, 2000, 50, 5, 20, 6}) GetRand(r);
  // The expected numbers are drawn inside these checks, so fragments must come before debris.
  EXPECT_EQ(static_cast<std::int32_t>(Of(33000).size()), 4 + GetRand(2));
  EXPECT_EQ(static_cast<std::int32_t>(Of(31004).size()), 20 + GetRand(20));
  EXPECT_EQ(root().Director.FriendlyAliveCount, alive - 1);
}

// The shared stand, walk and collapse name only joints the Korat has.
TEST_F(KervKoratTest, TheSharedMotionsFitItsTree) {
  Korat* k = Make<Korat>(29);
  for (std::int32_t number : {CubHumanoidMotion::kCollapse, CubHumanoidMotion::kStand,
                              CubHumanoidMotion::kWalk}) {
    SCOPED_TRACE(number);
    char name[64];
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    std::FILE* file = std::fopen(name, "r");
    ASSERT_NE(file, nullptr) << name;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
      int frame = 0, path = 0;
      char word[8] = {};
      if (std::sscanf(line, "%d JNT %7s %d", &frame, word, &path) < 3) continue;
      if (std::string(word) != "STAX" && std::string(word) != "MVAX") continue;
      EXPECT_NE(k->GetJointManager()->FindJoint(static_cast<std::uint32_t>(path)), nullptr) << line;
    }
    std::fclose(file);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
