// The friendly Type-9: its assembly and far rebuilds, the speed bonus of a
// priority route under the command vehicle, its fire at points and targets
// with rounds it owns, and its loss reported as a combat vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Control/Sound/cub_sound_manager.h"
#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9.h"
#include "tests/game/walker_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Type9 = CubKervType9_CL;

// Builds Type-9 machines through the walker fixture and checks what they leave behind: the
// creation order and joint tree, the points a far rebuild writes, the speed bonus that Update
// moves frame by frame, and the rounds, reload delay, smoke and loss calls. State is set on the
// machine, the Director or a CubAiSituation before the call that reads it. Creations are recorded
// across a whole test, so the firing loop clears made_ before each shot it counts.
class KervType9Test : public WalkerFixture {};

TEST_F(KervType9Test, AssemblyHangsTheTableTreeOnAFriendlyRoot) {
  Type9* t = Make<Type9>(25);
  // Each record lands as its creation returns: the root's own comes last.
  EXPECT_EQ(assembled_, (std::vector<std::int32_t>{50260, 50261, 50262, 50263, 50262, 50264, 50265,
                                                   50266, 50267, 50268, 50266, 50267, 50268, 50083,
                                                   30019, 25}));
  EXPECT_EQ(t->GetTypeId(), 25);
  EXPECT_EQ(t->Side, 0);
  EXPECT_EQ(t->HitPoints, 480u);
  EXPECT_EQ(t->Scale, 1.5);
  EXPECT_STREQ(t->Name, "TYPE-9");
  EXPECT_EQ(t->HudCategory, 1);
  EXPECT_EQ(t->FlagWord, 175);
  EXPECT_EQ(t->LeadDivisor, 3500);
  EXPECT_EQ(t->AbilityBits, 0x33u);
  EXPECT_EQ(t->EngagementRange, 80000);
  EXPECT_EQ(root().Director.FriendlyAliveCount, 1);
  // The holder joins at root point 0, which the body put there already.
  EXPECT_EQ(Lod(t), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(PartAt(t, 4), nullptr);
  EXPECT_EQ(PartAt(t, 14), nullptr);
  // Each row opens with a joint's path and ends with its parent's: 2111 hangs on 211, and 1, 2 and
  // 3 hang on the root, path 0. The numbers in inner braces are the points a far rebuild keeps;
  // rows 11 and 121 list none and have all their points written.
  ExpectTree(t,
             {{1, 50260, 50260, {150, 152, 151}, true, false, 0},
              {11, 50261, 50261, {}, false, false, 1},
              {12, 50262, 50262, {92}, true, false, 1},
              {121, 50263, 50263, {}, false, false, 12},
              {13, 50262, 50262, {92}, true, true, 1},
              {131, 50264, 50264, {44}, true, true, 13},
              {2, 50265, 50265, {80, 79}, true, false, 0},
              {21, 50266, 50266, {44}, true, false, 2},
              {211, 50267, 50267, {30}, true, false, 21},
              {2111, 50268, 50268, {19}, true, false, 211},
              {22, 50266, 50266, {44}, true, true, 2},
              {221, 50267, 50267, {30}, true, true, 22},
              {2211, 50268, 50268, {19}, true, true, 221},
              {3, 50083, 50083, {}, false, false, 0}},
             1.5);
}

TEST_F(KervType9Test, FarRebuildsWriteTheKeptPointsButTheHeadAndHandWriteAll) {
  Type9* t = Make<Type9>(25);
  struct Case {
    std::uint32_t path;
    std::vector<std::int32_t> written;  // empty: all of them
  };
  for (const Case& c : {Case{2111, {19}}, Case{1, {150, 152, 151}}, Case{11, {}}, Case{121, {}}}) {
    SCOPED_TRACE(c.path);
    auto* part = dynamic_cast<CubWalkerPart_CL*>(PartAt(t, c.path));
    ASSERT_NE(part, nullptr);
    part->BuildModel(0);
    // Stamped between the two builds: a point still at 7777 after the far one was not written. On
    // path 2111 only point 19 may lose the stamp.
    for (std::uint32_t i = 0; i < part->ModelPointCount; ++i) part->ModelPoints[i].x = 7777;
    part->BuildModel(1);
    for (std::uint32_t i = 0; i < part->ModelPointCount; ++i) {
      const bool kept = c.written.empty() ||
                        std::find(c.written.begin(), c.written.end(), static_cast<std::int32_t>(i)) !=
                            c.written.end();
      EXPECT_EQ(part->ModelPoints[i].x == 7777, !kept) << i;
    }
  }
}

TEST_F(KervType9Test, APriorityRouteUnderTheCommandVehicleRaisesTheSpeedBonusAndTheSkill) {
  struct Case {
    std::uint8_t machineKind;
    std::int32_t bonus;
    std::uint8_t skill;
  };
  for (const Case& c : {Case{3, 50, 10}, Case{0, 0, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.machineKind));
    root().Director.MachineKind = c.machineKind;
    Type9* t = Make<Type9>(25, 4);
    CubWaypoint route;
    route.sequence = 255;
    route.x = 0;
    route.z = -900000;
    // The machine holds a bare pointer to this local waypoint, so RouteList goes back to null
    // before the loop body ends.
    t->RouteList = &route;
    std::vector<std::int32_t> bonus;
    for (int frame = 0; frame < 26; ++frame) {
      t->Update();
      bonus.push_back(t->SpeedBonus);
    }
    // The bonus gains 2 a frame: 2 after the first Update, 50 after the 25th, and held there on
    // the 26th. With machine kind 0 it stays at 0.
    EXPECT_EQ(bonus[0], c.bonus ? 2 : 0);
    EXPECT_EQ(bonus[24], c.bonus);
    EXPECT_EQ(bonus[25], c.bonus);
    EXPECT_EQ(t->GetSkillLevel(), c.skill);
    EXPECT_EQ(t->GetSpeedCap(), 250 + c.bonus);
    // The walk cap carries the bonus: 90 a frame up to 100 + bonus.
    CubAiSituation sit;
    std::int32_t countdown = 0;
    t->ForwardSpeed = 0;
    // From rest the first call gives 90; the second would give 180 and is cut to 150 with the
    // bonus or 100 without it.
    t->UpdateWalk(&sit, &countdown);
    t->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(t->ForwardSpeed, 100 + c.bonus);
    // Off the route the bonus falls back by 2 a frame.
    t->RouteList = nullptr;
    // Twenty-five frames at 2 each bring 50 down to exactly 0, and the skill returns to the 4 the
    // machine was made with.
    for (int frame = 0; frame < 25; ++frame) t->Update();
    EXPECT_EQ(t->SpeedBonus, 0);
    EXPECT_EQ(t->GetSkillLevel(), 4);
  }
}

TEST_F(KervType9Test, FiresAtPointsAcrossItsWholeRangeWithRoundsItOwns) {
  AddGround();
  struct Case {
    const char* what;
    std::int32_t distance;
    // fires says whether a round is made, result what Fire returns. They differ for a point at
    // exactly 80000: Fire returns true and sets the delay, yet no round appears.
    bool target, fires, result;
  };
  const Case cases[] = {
      {"a point just inside the range", 79999, false, true, true},
      {"a point at the range", 80000, false, false, true},
      {"a target at the range", 80000, true, true, true},
      {"a target one farther", 80001, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type9* t = Make<Type9>(25, 10);
    t->ObjectId = 1234;
    CubAiSituation sit;
    sit.targetDistance = static_cast<std::uint32_t>(c.distance);
    if (c.target) sit.target = MakeTarget(At(0, -1000, -c.distance), 1);
    std::int32_t delay = 0;
    made_.clear();
    EXPECT_EQ(t->Fire(&sit, &delay), c.result);
    const auto rounds = Of(40000);
    ASSERT_EQ(rounds.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(Of(31010).size(), rounds.size());
    EXPECT_EQ(Of(32012).size(), rounds.size());
    if (c.fires) {
      EXPECT_EQ(rounds[0].object->OwnerId, 1234);
      EXPECT_EQ(rounds[0].object->OwnerType, 25);
    }
    // 17 is the reload for skill 10, the last entry in the reload test; a refused shot leaves the
    // delay at 0.
    EXPECT_EQ(delay, c.result ? 17 : 0);
  }
}

TEST_F(KervType9Test, ReloadFallsWithTheSkill) {
  std::vector<std::int32_t> reloads;
  for (std::uint8_t skill = 0; skill <= 10; ++skill) {
    Type9* t = Make<Type9>(25, skill);
    CubAiSituation sit;
    sit.targetDistance = 1000;
    std::int32_t delay = 0;
    EXPECT_TRUE(t->Fire(&sit, &delay));
    reloads.push_back(delay);
  }
  // One entry for each skill from 0 to 10. A level takes off 18, except the step from 124 to 107,
  // which takes 17.
  EXPECT_EQ(reloads, (std::vector<std::int32_t>{196, 178, 160, 142, 124, 107, 89, 71, 53, 35, 17}));
}

TEST_F(KervType9Test, SmokeLaunchesWhileWalkingAndTheLossIsAFriendlyCombatVehicle) {
  AddGround();
  Type9* t = Make<Type9>(25, 7);
  for (int frame = 0; frame < 400 && t->SmokeChargePairs; ++frame) {
    t->MoveState = CubGameObject_CL::kStateWalk;
    t->MissileWarning = 1;
    t->Update();
  }
  EXPECT_EQ(t->SmokeChargePairs, 0);
  EXPECT_EQ(Of(40021).size(), 2u);

  // The loss call is 26 on a low draw, else the class's own: 27 for a combat
  // vehicle (class 2), where a walking machine (class 3) would give 28.
  const std::int32_t alive = root().Director.FriendlyAliveCount;
  std::set<std::int32_t> calls;
  for (int seed = 1; seed <= 12; ++seed) {
    SRand(seed);
    // Cleared on each pass so that the call before does not hold this one back.
    root().Director.RadioCooldownB = 0;
    std::int32_t countdown = 0;
    t->StartDying(&countdown, 0, 0);
    EXPECT_EQ(countdown, 30);
    // The newest call is at the tail, so the walk from the head ends on the one StartDying just
    // queued.
    CubRadioNode* last = root().SoundManager.RadioHead;
    ASSERT_NE(last, nullptr);
    while (last->next) last = last->next;
    calls.insert(last->id);
  }
  EXPECT_EQ(calls, (std::set<std::int32_t>{26, 27}));
  t->FinishDying();
  // The dozen StartDying calls and the one FinishDying lower the count by one in all.
  EXPECT_EQ(root().Director.FriendlyAliveCount, alive - 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
