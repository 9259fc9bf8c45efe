/*
 * Tests a game unit's per-frame decisions: steering, aiming, firing, tactic choice, evasion and
 * movement. Most tests register units with the object manager, fill a CubAiSituation by hand as
 * the earlier steps of a pass would have left it, call one step and compare the situation and the
 * unit's fields afterwards. Calling a step alone means the test must set whatever other steps
 * normally supply, such as OnGround, Blocked or the target distance. Only the last test runs a
 * whole pass through Update. Angles are in hundredths of a degree, so 9000 is a right angle and
 * 36000 a full turn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_object_manager.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;

// A unit whose Fire hook can be counted.
class Unit : public CubGameObject_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return 1; }
  // Counts the call, then passes it on, so the caller still gets the base class's result and fire
  // delay. BaseFireIsTriedEveryFrameAndMarksTheTarget needs that delay to be the base one.
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override {
    ++fired;
    return CubGameObject_CL::Fire(sit, fire_delay);
  }
  int fired = 0;
};

// Flat ground at its own y.
class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
};

// Builds a route point with a timeout of 100000, long enough not to matter in a test of a few
// steps. The cases use sequence 255 for a priority route and 1 for an ordinary one. The point's y
// is not set here.
CubWaypoint Waypoint(std::uint8_t kind, std::int32_t x, std::int32_t z, std::uint32_t radius,
                     std::uint8_t sequence = 1) {
  CubWaypoint w;
  w.kind = kind;
  w.x = x;
  w.z = z;
  w.radius = radius;
  w.sequence = sequence;
  w.timeout = 100000;
  return w;
}

class UnitDriverTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The last test expects this frame number in LastSpottedFrame, so the two must change
    // together.
    root().FrameCounter = 1000;
  }
  CubObjectManager_CL& om() { return root().ObjectManager; }
  // Ids start at 1 and rise through a test, which leaves 0 free to mean "no target" in TargetId.
  // Units added by earlier rounds of a case loop stay registered unless the test resets the object
  // manager, so later rounds run with them present.
  Unit* Add(std::int32_t kind, CubPose at, std::int32_t heading = 0) {
    auto* u = new Unit;
    u->Init(&root(), at, CubAngles{0, heading, 0});
    u->HitPoints = 100;
    u->ObjectId = next_id_++;
    om().Register(u, kind);
    return u;
  }
  std::int32_t next_id_ = 1;
};

// ---- steering ----

TEST_F(UnitDriverTest, WeaveIs7Plus15Minus8Plus) {
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
  u->SetStateFlags(CubGameObject_CL::kAbilitySteer);
  u->WeaveCountdown = 30;
  u->WeaveTurn = 800;
  std::vector<std::int32_t> turns;
  for (int i = 0; i < 30; ++i) {
    CubAiSituation sit;
    u->SteerStep(&sit);
    turns.push_back(u->AppliedTurn);
  }
  std::vector<std::int32_t> expected;
  expected.insert(expected.end(), 7, 800);
  expected.insert(expected.end(), 15, -800);
  expected.insert(expected.end(), 8, 800);
  EXPECT_EQ(turns, expected);
  EXPECT_EQ(u->Angles.heading, 0) << "ends where it began";
  EXPECT_EQ(u->WeaveCountdown, 0);
}

// Checks whether a random number is used up, not only whether a weave starts. An extra or missing
// draw would shift every later result from the same generator. The first case shows the order: the
// draw is made even at speed 0, and the speed test then prevents the weave.
TEST_F(UnitDriverTest, WeaveDrawIsMadeWheneverTheUnitCouldWeave) {
  struct Case {
    const char* name;
    std::uint8_t aimed;
    bool weave_bit;
    std::int32_t state, side_step, forward;
    bool draws;
  };
  const Case cases[] = {
      {"aimed at, slow: draws, no weave", 1, true, 2, 0, 0, true},
      {"not aimed at", 0, true, 2, 0, 60, false},
      {"no weave bit", 1, false, 2, 0, 60, false},
      {"jumping", 1, true, 8, 0, 60, false},
      {"side-stepping", 1, true, 2, 5, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
    u->SetStateFlags(CubGameObject_CL::kAbilitySteer |
                     (c.weave_bit ? CubGameObject_CL::kAbilityWeave : 0));
    u->SideStepOff = 1;
    u->SideStepCountdown = c.side_step;
    u->AimedAt = c.aimed;
    u->MoveState = c.state;
    u->ForwardSpeed = c.forward;
    u->SkillLevel = 10;
    SRand(4321);
    CubAiSituation sit;
    u->SteerStep(&sit);
    // The next number shows where the step left the generator. Below, the same seed is replayed
    // with exactly one GetRand(750) if a draw is expected, or none, and must give the same number.
    const int next = GetRand(1000000);
    SRand(4321);
    if (c.draws) GetRand(750);
    EXPECT_EQ(next, GetRand(1000000)) << "generator position";
    EXPECT_EQ(u->WeaveCountdown, 0);
  }
}

TEST_F(UnitDriverTest, WeaveStartsWhenTheDrawIsWithinTheSkill) {
  int seed = 0;
  // The loop has no upper limit and stops at the first seed that fits. The bound 10 must match the
  // SkillLevel set below, since the weave starts when the draw is not above the skill.
  for (;; ++seed) {  // a seed whose first draw of 0..750 is at most 10
    SRand(seed);
    if (GetRand(750) <= 10) break;
  }
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
  u->SetStateFlags(CubGameObject_CL::kAbilitySteer | CubGameObject_CL::kAbilityWeave);
  u->AimedAt = 1;
  u->MoveState = CubGameObject_CL::kStateWalk;
  u->SkillLevel = 10;
  struct Case {
    std::int32_t forward;
    std::int32_t countdown;
  };
  // Both rounds replay the same winning seed, so speed alone decides: 51 starts a weave of 30
  // frames and 50 does not. The countdown is cleared each round because the first round leaves it
  // at 30.
  for (const Case& c : {Case{51, 30}, Case{50, 0}}) {
    SCOPED_TRACE(c.forward);
    u->WeaveCountdown = 0;
    u->ForwardSpeed = c.forward;
    SRand(seed);
    CubAiSituation sit;
    u->SteerStep(&sit);
    EXPECT_EQ(u->WeaveCountdown, c.countdown);
    EXPECT_EQ(u->AppliedTurn, 0) << "the weave turns from the next frame";
  }
}

TEST_F(UnitDriverTest, BaseChooseTacticTurnsAtMost100TowardsWaypointOrTarget) {
  struct Case {
    const char* name;
    std::uint8_t tactic;
    // Most rows give the unused bearing a different value, so reading the wrong one shows.
    // "engage, near right" has 30 to the target and 5000 to the waypoint, and must turn 30, not
    // 100.
    std::int32_t target_bearing, waypoint_bearing;
    std::int32_t turn;
  };
  const Case cases[] = {
      {"route, far right", 2, 0, 5000, 100},   {"route, far left", 2, 0, -5000, -100},
      {"route, nearly there", 2, 0, 40, 40},   {"engage, far left", 1, -7000, 0, -100},
      {"engage, near right", 1, 30, 5000, 30}, {"hold", 0, 5000, 5000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0), 1000);
    u->SetStateFlags(CubGameObject_CL::kAbilitySteer);
    CubAiSituation sit;
    sit.tactic = c.tactic;
    sit.targetBearing = c.target_bearing;
    sit.waypointBearing = c.waypoint_bearing;
    u->SteerStep(&sit);
    EXPECT_EQ(u->AppliedTurn, c.turn);
    EXPECT_EQ(u->Angles.heading, CubCommonCalc_CL::NormalizeAngle(1000 + c.turn));
  }
}

// The hold countdown loses one per SteerStep, here 2 to 1, and the target's bearing of 5000 causes
// no turn while it runs.
TEST_F(UnitDriverTest, TacticHoldCountdownSkipsTheEngageTurn) {
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
  u->TacticHoldCountdown = 2;
  CubAiSituation sit;
  sit.tactic = CubGameObject_CL::kTacticEngage;
  sit.targetBearing = 5000;
  u->SteerStep(&sit);
  EXPECT_EQ(u->AppliedTurn, 0);
  EXPECT_EQ(u->TacticHoldCountdown, 1);
}

TEST_F(UnitDriverTest, BlockedUnitSideStepsAgainstItsWantedTurnAndThenDetours) {
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
  u->SetStateFlags(CubGameObject_CL::kAbilitySteer);
  // Only SteerStep runs here, so the test plays the part of the movement step and sets OnGround
  // and Blocked before each frame. The waypoint stays 5000 to the right, so the wanted turn is
  // always positive and the side-step goes negative.
  auto step = [&](bool blocked) {
    u->OnGround = 1;
    u->Blocked = blocked;
    CubAiSituation sit;
    sit.tactic = CubGameObject_CL::kTacticRoute;
    sit.waypointBearing = 5000;
    u->SteerStep(&sit);
    return u->AppliedTurn;
  };
  // The side-step sets its turn to -1000, but this frame is still held to the usual limit of 100.
  // The full -1000 applies on the 22 frames that follow, after which SideStepMemory stands at 150.
  EXPECT_EQ(step(true), -100) << "first frame: within the current limit";
  EXPECT_EQ(u->SideStepCountdown, 22);
  EXPECT_EQ(u->SideStepTurn, -1000);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(step(false), -1000) << i;
  EXPECT_EQ(u->SideStepCountdown, 0);
  EXPECT_EQ(u->SideStepMemory, 150);
  EXPECT_EQ(u->RouteList, nullptr);

  // Blocked again within 150 frames: a detour point off to the side.
  EXPECT_EQ(step(true), -100);
  ASSERT_NE(u->RouteList, nullptr);
  EXPECT_EQ(u->RouteList->kind, 10);
}

// With no route starts set up, StartRoute falls back to a detour point of kind 10. A new point
// goes in front of the list and links to the old head. If the head is already of kind 10, that
// same node is filled in again, so repeated calls don't pile up detours. A head with sequence 255
// is left alone.
TEST_F(UnitDriverTest, StartRouteDetours) {
  struct Case {
    const char* name;
    bool existing;
    std::uint8_t kind, sequence;
    std::int32_t heading;
    bool detour;
  };
  const Case cases[] = {
      {"empty list", false, 0, 0, 0, true},
      {"in front of a route point", true, 0, 1, 9000, true},
      {"kind 10 first: reused", true, 10, 1, 0, true},
      {"priority route: nothing", true, 10, 255, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Add(Kind::FriendlyUnit, At(1000, -50, 2000), c.heading);
    if (c.existing) {
      CubWaypoint w = Waypoint(c.kind, 0, 0, 5000, c.sequence);
      // A marker: a detour sets the timeout to 1300, so a 7 that survives proves the priority
      // point was not touched.
      w.timeout = 7;
      u->PushWaypoint(w);
    }
    const CubWaypoint* before = u->RouteList;
    u->StartRoute();
    const CubWaypoint* w = u->RouteList;
    if (!c.detour) {
      EXPECT_EQ(w->timeout, 7u);
      continue;
    }
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, 10);
    EXPECT_EQ(w->radius, 10000u);
    EXPECT_EQ(w->timeout, 1300u);
    EXPECT_EQ(w->y, -50);
    // 30000 at right angles to the heading.
    CubPose side;
    // Forward is -z, so turning this vector by the heading plus 9000 gives the sideways offset.
    // For heading 0 it is about (-30000, 0), which puts the point near x = -29000, z = 2000.
    side.z = -30000;
    CubAngles turn{0, c.heading + 9000, 0};
    CubCommonCalc_CL::RotateVector(&side, &turn);
    EXPECT_EQ(w->x, 1000 + side.x);
    EXPECT_EQ(w->z, 2000 + side.z);
    if (c.kind == 10) {
      EXPECT_EQ(w, before);
    } else {
      EXPECT_EQ(w->next, before);
    }
  }
}

TEST_F(UnitDriverTest, StartRouteTakesTheNearestRouteStartWithin100000) {
  // The number in the file name is that of the nearer route start, 7. The file is empty, so the
  // route is found but adds no points.
  dir_->WriteFile("obj_senario/ObjSenario00007.sen", "");
  auto* far = new CubRouteStart{3, 0, 0, 150000, nullptr};
  // The nearer start heads the list and links to the farther one. At 90000 it is inside the limit
  // of 100000, while the other, at 150000, is outside.
  auto* near = new CubRouteStart{7, 0, 0, 90000, far};
  root().Director.RouteStarts = near;
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
  // A kind 0 head would get a detour put in front of it if no route start were in reach, as
  // StartRouteDetours shows. The unchanged list below therefore proves that the route start was
  // chosen.
  CubWaypoint w = Waypoint(0, 5, 5, 10000);
  u->PushWaypoint(w);
  const CubWaypoint* before = u->RouteList;
  u->StartRoute();
  // A route with no commands leaves the list as it was, and no detour is made.
  EXPECT_EQ(u->RouteList, before);
  EXPECT_EQ(u->RouteList->next, nullptr);
}

// ---- aiming and firing ----

TEST_F(UnitDriverTest, AimRestsBeyondTheEngagementRange) {
  struct Case {
    const char* name;
    std::uint32_t distance;
    std::uint8_t look_on;
    std::int32_t look_offset;
    std::int32_t heading_change;
    bool target_kept;
  };
  const Case cases[] = {
      {"within range: towards the target", 40000, 0, 0, 100, true},
      {"beyond range: back to the heading", 60000, 0, 0, -100, false},
      {"beyond range: to the look offset", 60000, 1, 7000, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0), 1000);
    Unit* e = Add(Kind::EnemyUnit, At(0, 0, 40000));
    u->LookOffsetOn = c.look_on;
    u->LookOffset = c.look_offset;
    u->RestPitch = 0;
    CubAiSituation sit;
    sit.target = e;
    sit.targetDistance = c.distance;
    sit.aimHeading = 2000;
    sit.yawError = 3000;
    u->AimStep(&sit);
    EXPECT_EQ(sit.target, c.target_kept ? e : nullptr);
    EXPECT_EQ(u->Angles.heading, 1000 + c.heading_change);
  }
}

TEST_F(UnitDriverTest, LimitedTraverseNeverSwingsThroughTheBack) {
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0), 11000);
  Unit* e = Add(Kind::EnemyUnit, At(0, 0, 40000));
  CubAiSituation sit;
  sit.target = e;
  sit.targetDistance = 40000;
  sit.aimHeading = 11000;
  // The short way is +14000, from 11000 up to 25000. AimStep must replace it with the long way,
  // 14000 - 36000 = -22000, so the first step goes down to 10900. The assertion below makes sure
  // the case really starts with a positive error.
  sit.yawError = AngleDiff(11000, 25000);  // the short way is through 18000
  ASSERT_GT(sit.yawError, 0);
  u->AimStep(&sit);
  EXPECT_EQ(u->Angles.heading, 10900);
  EXPECT_EQ(sit.yawError, AngleDiff(11000, 25000) - 36000);
}

// The limits are inclusive: 800 passes and 801 fails. Marking and firing have separate conditions.
// A good pitch is enough to set AimedAt, even with the yaw off or a friend in the line, while
// firing needs both angles and a clear line.
TEST_F(UnitDriverTest, BaseFireIsTriedEveryFrameAndMarksTheTarget) {
  struct Case {
    const char* name;
    std::int32_t pitch_error, yaw_error;
    bool friend_in_line;
    int fired;
    std::uint8_t aimed_at;
  };
  const Case cases[] = {
      {"on target", 800, -800, false, 3, 1},
      {"yaw off", 0, 801, false, 0, 1},
      {"pitch off", 801, 0, false, 0, 0},
      {"friend in the line", 0, 0, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
    u->SetStateFlags(CubGameObject_CL::kAbilityFire);
    Unit* e = Add(Kind::EnemyUnit, At(0, 0, 40000));
    // The unit itself fills the friend slot, so no third object is needed.
    if (c.friend_in_line) u->FriendSlots[0] = CubFriendSlot{u, 0, 0, 10000};
    u->FireDelay = 1;
    // The starting delay of 1 uses up the first frame, so four frames give three shots. AimedAt is
    // cleared each round to show that the mark is made anew every frame, including the one spent
    // waiting.
    for (int i = 0; i < 4; ++i) {
      e->AimedAt = 0;
      CubAiSituation sit;
      sit.target = e;
      sit.pitchError = c.pitch_error;
      sit.yawError = c.yaw_error;
      u->FireStep(&sit);
      EXPECT_EQ(e->AimedAt, c.aimed_at);
    }
    EXPECT_EQ(u->fired, c.fired);
    EXPECT_EQ(u->FireDelay, 0) << "the base Fire's delay never stands";
  }
}

// ---- driver steps ----

TEST_F(UnitDriverTest, TacticFromTheCurrentWaypoint) {
  struct Case {
    const char* name;
    std::int32_t kind;  // -1: no waypoint
    std::uint8_t sequence;
    bool target, arrived, threat;
    std::uint32_t distance;
    std::uint8_t side;
    std::int32_t x;  // own position
    std::uint8_t tactic;
    // False only for a friendly unit that has arrived outside the map: it gives up the target in
    // both the situation and TargetId. An enemy unit in the same place keeps its target and
    // engages.
    bool keeps_target;
  };
  const Case cases[] = {
      {"none, no target", -1, 1, false, false, false, 0, 0, 0, 0, true},
      {"none, target", -1, 1, true, false, false, 60000, 0, 0, 1, true},
      {"route point", 0, 1, true, false, true, 1000, 0, 0, 2, true},
      {"detour", 10, 1, true, false, true, 1000, 0, 0, 2, true},
      {"stay, arrived", 1, 1, true, true, true, 1000, 0, 0, 0, true},
      {"stay, threatened", 1, 1, true, false, true, 45000, 0, 0, 1, true},
      {"stay, not threatened", 1, 1, true, false, false, 1000, 0, 0, 2, true},
      {"patrol, arrived with target", 2, 1, true, true, false, 1000, 0, 0, 1, true},
      {"patrol, arrived outside the map, friend", 2, 1, true, true, false, 1000, 0, 400000, 2,
       false},
      {"patrol, arrived outside the map, enemy", 2, 1, true, true, false, 1000, 1, 400000, 1, true},
      {"patrol, not arrived, near target", 2, 1, true, false, false, 30000, 0, 0, 1, true},
      {"patrol, not arrived, far target", 2, 1, true, false, false, 30001, 0, 0, 2, true},
      {"dodge point, not arrived", 3, 1, true, false, false, 49000, 0, 0, 1, true},
      {"priority patrol, threatened", 2, 255, true, false, true, 49000, 0, 0, 1, true},
      {"pass point, near", 8, 1, true, false, false, 25000, 0, 0, 1, true},
      {"pass point, far", 8, 1, true, false, false, 26000, 0, 0, 2, true},
      {"advance, arrived, far", 9, 1, true, true, false, 26000, 0, 0, 0, true},
      {"kind 11", 11, 1, true, false, true, 1000, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Add(c.side ? Kind::EnemyUnit : Kind::FriendlyUnit, At(c.x, 0, 0));
    Unit* e = Add(c.side ? Kind::FriendlyUnit : Kind::EnemyUnit, At(c.x, 0, 20000));
    u->SetStateFlags(CubGameObject_CL::kAbilityAim);
    u->TargetId = e->ObjectId;
    if (c.kind >= 0) {
      // The waypoint radius is 10000, so a point at the unit's own z counts as reached and one
      // 50000 away does not.
      const std::int32_t wz = c.arrived ? 0 : 50000;
      u->PushWaypoint(Waypoint(static_cast<std::uint8_t>(c.kind), c.x, wz, 10000, c.sequence));
    }
    u->ThreatCount = c.threat ? 1 : 0;
    CubAiSituation sit;
    sit.target = c.target ? e : nullptr;
    // The distance comes from the row, not from the positions: the other unit always stands 20000
    // away. The tactic must be chosen from the value in the situation.
    sit.targetDistance = c.distance;
    u->DriverChooseTactic(&sit);
    EXPECT_EQ(sit.tactic, c.tactic);
    EXPECT_EQ(sit.target != nullptr, c.target && c.keeps_target);
    EXPECT_EQ(u->TargetId != 0, c.keeps_target);
  }
}

// Runs the first four steps in order with nothing to aim at. The errors and the bearing stay 0,
// and the aim keeps the unit's heading of 5000 that DriverBeginPass put there.
TEST_F(UnitDriverTest, NoTargetNoWaypointComputesNothing) {
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0), 5000);
  CubAiSituation sit;
  u->DriverBeginPass(&sit);
  u->DriverFindTarget(&sit);
  u->DriverTargetGeometry(&sit);
  u->DriverChooseTactic(&sit);
  EXPECT_EQ(sit.tactic, 0);
  EXPECT_EQ(sit.yawError, 0);
  EXPECT_EQ(sit.pitchError, 0);
  EXPECT_EQ(sit.targetBearing, 0);
  EXPECT_EQ(sit.aimHeading, 5000);
}

TEST_F(UnitDriverTest, EvadePhases) {
  struct Case {
    std::uint8_t countdown;
    std::uint8_t tactic;
    std::int32_t forward;
  };
  // The rows stand on both sides of each change of phase: 68 and 67, 38 and 37, 31 and 30. The
  // unit stops, moves with tactic 3, slows from 31 to 20 while holding, then moves again. At 0 the
  // evasion is over, and the tactic and speed given are left alone.
  const Case cases[] = {{75, 0, 0},  {68, 0, 0},  {67, 3, 31}, {38, 3, 31},
                        {37, 0, 20}, {31, 0, 20}, {30, 3, 31}, {0, 1, 31}};
  for (const Case& c : cases) {
    // A uint8_t would be printed as a character, so it is widened to show as a number.
    SCOPED_TRACE(int{c.countdown});
    Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
    u->EvadeCountdown = c.countdown;
    u->ForwardSpeed = 31;
    CubAiSituation sit;
    sit.tactic = 1;
    u->DriverEvade(&sit);
    EXPECT_EQ(sit.tactic, c.tactic);
    EXPECT_EQ(u->ForwardSpeed, c.forward);
  }
}

TEST_F(UnitDriverTest, LeadAimsAheadAndKeepsAboveTheGroundOnlyWhenThereIsOne) {
  // The unit stands 1000 up; the target 20000 ahead moved 10 sideways last
  // frame. 20024 away, divisor 2000: 10 frames ahead, 100 aside. A heading
  // faces (-sin h, -cos h): at 0 the led point (100, -20000) lies at 360 +
  // atan(100 / -20000) = 359.714 degrees, -29 off the aim; at 9000 the
  // target is at (-20000, 0), moving +z, led to (-20000, 100): 180 +
  // atan(-20000 / 100) = 90.286, 28 past the aim. The pitch faces the point
  // below: 1000 down over 20000 is atan 0.05 = 2.862 degrees, 287; with a
  // ground the point is held 100 above it, 900 down: atan 0.045 = 2.577, 258.
  struct Case {
    const char* what;
    std::int32_t heading;
    CubPose target, before;  // now and at the start of the frame
    // The same sideways shift gives -29 and 28 because angles drop their fraction before the aim
    // is subtracted: 35971 - 36000 = -29, and 9028 - 9000 = 28.
    std::int32_t yaw_error;
  } const cases[] = {
      {"heading 0, moving +x", 0, At(0, 0, -20000), At(-10, 0, -20000), -29},
      {"heading 9000, moving +z", 9000, At(-20000, 0, 0), At(-20000, 0, -10), 28},
  };
  for (const Case& c : cases) {
    for (bool ground : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (ground ? ", with ground" : ", without ground"));
      // Without the reset, the ground from the first heading would still be registered in the
      // second heading's round without ground, and its pitch would come out as 258 instead of 287.
      om().Reset(&root());
      if (ground) {
        auto* g = new FlatGround;
        g->Init(&root(), At(0, 0, 0), CubAngles{});
        om().Register(g, Kind::Ground);
      }
      Unit* u = Add(Kind::FriendlyUnit, At(0, -1000, 0), c.heading);
      Unit* e = Add(Kind::EnemyUnit, c.target);
      e->StartOfFramePose = c.before;
      u->LeadOn = 1;
      u->LeadDivisor = 2000;
      CubAiSituation sit;
      u->DriverBeginPass(&sit);  // the aim: the unit's heading
      sit.target = e;
      sit.targetDistance = 20000;
      u->DriverTargetGeometry(&sit);
      EXPECT_EQ(sit.yawError, c.yaw_error);
      EXPECT_EQ(sit.pitchError, ground ? 258 : 287);
      EXPECT_EQ(sit.targetBearing, 0) << "the bearing ignores the lead";
    }
  }
}

TEST_F(UnitDriverTest, AttackPointCountsAsWithinTheEngagementRange) {
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
  u->SetAttackTarget(At(0, 0, 90000), 10);
  CubAiSituation sit;
  u->DriverTargetGeometry(&sit);
  // The point is 90000 away, but the distance is reported as one less than the engagement range.
  // Steps that compare the distance with that range, as AimStep does, then treat the point as
  // reachable.
  EXPECT_EQ(sit.targetDistance, u->EngagementRange - 1);
  EXPECT_EQ(sit.targetAspect, 0);
}

// OnGround is set but no ground object is registered, so there is no slope to measure. The unit
// must still move its full 60 and must not be marked as blocked.
TEST_F(UnitDriverTest, SlopeTestIsSkippedWithoutGround) {
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
  u->OnGround = 1;
  u->ForwardSpeed = 60;
  CubAiSituation sit;
  u->MovementStep(&sit);
  EXPECT_EQ(u->Blocked, 0);
  EXPECT_EQ(u->Pose.z, -60) << "forward is the model's -z";
}

TEST_F(UnitDriverTest, WholePassFindsAndTurnsTowardsATarget) {
  Unit* u = Add(Kind::FriendlyUnit, At(0, 0, 0));
  u->SetStateFlags(CubGameObject_CL::kAbilityWalk | CubGameObject_CL::kAbilityFire);
  u->SetSensorRanges(35000, 18000, 0);
  // At -x: heading 9000 faces it.
  Unit* e = Add(Kind::EnemyUnit, At(-20000, 0, 0));
  // The one call that runs the steps together: the search must find the unit 20000 away and record
  // its id and the frame, and steering must then use the result in the same pass. The bearing of
  // 9000 is far over the limit, so the turn is 100.
  u->Update();
  EXPECT_EQ(u->TargetId, e->ObjectId);
  EXPECT_EQ(e->LastSpottedFrame, 1000);
  EXPECT_EQ(u->AppliedTurn, 100) << "the base tactic turns by its limit";
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
