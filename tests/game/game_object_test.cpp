/*
 * Drives a game unit through its decisions, movement, physics and collisions, and checks the exact
 * numbers that come out. LoggingUnit records its hook calls in order and takes tactic, collision
 * class and box from the test, while SlopeGround supplies a plane of known steepness. The table
 * tests build a fresh unit per row, set its fields by hand and call a single step, so what rows
 * share is the root object, which they set again where it matters. The frame-by-frame tests call
 * Update instead. World y grows downwards, and a unit at heading 0 moves towards -z.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Control/cub_object_manager.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Unit = CubGameObject_CL;

// A unit with the base hook bodies that logs its state hooks, can refuse an
// Enter by the countdown it leaves, and takes its tactic from the test.
class LoggingUnit : public CubGameObject_CL {
 public:
  std::uint8_t GetCollisionClass() override { return cls; }
  std::int32_t GetTypeId() override { return 4711; }
  CubBoundingBox GetBoundingBox() override { return box; }
  // Overwrites whatever tactic the situation held. A direct RunStateMachine call does not pass
  // through here: tests hand it Hold in the situation while this member still says Route, and
  // expect the unit to stand.
  void ReviewTactic(CubAiSituation* sit) override { sit->tactic = tactic; }

  void EnterStand(CubAiSituation*, std::int32_t* c) override { Log("EnterStand", c); }
  void ExitStand(CubAiSituation*, std::int32_t* c) override { Log("ExitStand", c); }
  // The countdown is written before the base hook runs, so a test sees how the state machine
  // judges the value left behind. The name is logged first, so a refused entry still shows up in
  // the log.
  void EnterWalk(CubAiSituation* s, std::int32_t* c) override {
    Log("EnterWalk", c);
    if (walk_countdown >= 0) *c = walk_countdown;
    CubGameObject_CL::EnterWalk(s, c);
  }
  void ExitWalk(CubAiSituation*, std::int32_t* c) override { Log("ExitWalk", c); }
  void EnterDash(CubAiSituation*, std::int32_t* c) override { Log("EnterDash", c); }
  void ExitDash(CubAiSituation*, std::int32_t* c) override { Log("ExitDash", c); }
  void OnLanding() override { log.push_back("OnLanding"); }
  void FinishDying() override { log.push_back("FinishDying"); }

  // The countdown argument is dropped on purpose: tests compare names and their order, and read
  // StateCountdown from the unit itself.
  void Log(const char* name, std::int32_t*) { log.push_back(name); }

  std::uint8_t cls = kCollisionUnit;
  std::uint8_t tactic = kTacticRoute;
  // Zero is a value the tests need to force, so the "leave it alone" mark has to be negative.
  std::int32_t walk_countdown = -1;  // -1: EnterWalk accepts
  CubBoundingBox box;
  std::vector<std::string> log;
};

// Ground whose height falls (rises, as y grows downwards) towards -z by
// num/den per unit.
class SlopeGround : public CubGround_CL {
 public:
  SlopeGround(std::int32_t num, std::int32_t den) : num_(num), den_(den) {}
  // The slope is fixed; the height depends on z alone, so nothing changes from frame to frame.
  void Update() override {}
  // Multiplying before dividing keeps the fraction: at z = -100 a slope of 99/100 gives -99, while
  // 99 / 100 on its own would be 0. A smaller y is higher, so with a positive num the ground
  // climbs ahead of a unit moving towards -z.
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t z) const override {
    return z * num_ / den_;
  }

 private:
  std::int32_t num_, den_;
};

class GameObjectTest : public GameFixture {
 protected:
  // The unit starts at the origin with heading 0, so a later Pose value is also the distance
  // moved. The caller owns the unit through the returned pointer.
  std::unique_ptr<LoggingUnit> MakeUnit(std::uint32_t bits) {
    auto u = std::make_unique<LoggingUnit>();
    u->Init(&root(), At(0, 0, 0), CubAngles{});
    u->SetStateFlags(bits);
    return u;
  }
  // The ground is handed to the object manager as a raw pointer and is not deleted here. Tests
  // that add one per row reset the manager first, so that a single slope is in force.
  void AddGround(std::int32_t num, std::int32_t den) {
    auto* g = new SlopeGround(num, den);
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
  }
};

// A higher ability brings the lower ones with it: 0x08 gives 0x0F and 0x04 gives 0x07. 0x20 adds
// 0x10 in a separate chain, and 0x40 stands alone. Given together, the chains combine: 0x28 gives
// 0x0F | 0x30 = 0x3F.
TEST_F(GameObjectTest, StateFlagsAddWhatEachBitImplies) {
  struct Row {
    std::uint32_t given, expected;
  } const rows[] = {
      {0x00, 0x00}, {0x02, 0x03}, {0x04, 0x07}, {0x08, 0x0F},
      {0x20, 0x30}, {0x40, 0x40}, {0x28, 0x3F},
  };
  for (const Row& r : rows) {
    Unit u;
    u.SetStateFlags(r.given);
    EXPECT_EQ(u.AbilityBits, r.expected) << r.given;
  }
}

// Friction takes 5 before the walk hook adds 10, so the unit reaches 60 and
// moves at 55 on every 15th frame, when the state is decided instead.
TEST_F(GameObjectTest, WalkingUnitReachesSixtyAndDipsOnDecisionFrames) {
  auto u = MakeUnit(Unit::kAbilityWalk);
  std::vector<std::int32_t> speed, moved;
  for (int frame = 1; frame <= 32; ++frame) {
    const std::int32_t z = u->Pose.z;
    u->Update();
    speed.push_back(u->ForwardSpeed);
    // Forward is -z, so old minus new is positive for forward motion.
    moved.push_back(z - u->Pose.z);
  }
  EXPECT_EQ(u->MoveState, Unit::kStateWalk);
  // Frame 1 enters the walk state and adds no speed. Frame 2 has nothing to brake and reaches 10,
  // then each frame nets +5: 10 + 9 * 5 = 55 at frame 11, and 60 at frame 12. With a countdown of
  // 15, decisions fall on frames 1, 16 and 31, where friction alone acts and leaves 55.
  struct Row {
    int frame;
    std::int32_t speed;
  } const rows[] = {{1, 0},   {2, 10},  {3, 15},  {11, 55}, {12, 60},
                    {15, 60}, {16, 55}, {17, 60}, {30, 60}, {31, 55}, {32, 60}};
  for (const Row& r : rows) {
    EXPECT_EQ(speed[r.frame - 1], r.speed) << "frame " << r.frame;
    // The distance matches the speed of the same frame, so the pose moves after the speed has been
    // changed, not before.
    EXPECT_EQ(moved[r.frame - 1], r.speed) << "frame " << r.frame;
  }
}

// The first pass decides and enters the first state at once.
TEST_F(GameObjectTest, FirstPassEntersFirstState) {
  auto u = MakeUnit(Unit::kAbilityWalk);
  CubAiSituation sit;
  sit.tactic = Unit::kTacticRoute;
  u->RunStateMachine(&sit);
  EXPECT_EQ(u->MoveState, Unit::kStateWalk);
  EXPECT_EQ(u->StateCountdown, 15);
  // No exit hook comes before the first entry, because the unit has not been in a state yet.
  EXPECT_EQ(u->log, (std::vector<std::string>{"EnterWalk"}));
}

// An Enter hook refuses by leaving a countdown of 0 or 1. The machine has already run the old
// state's exit hook by then; it keeps the old state and sets the countdown to 1. A value of 2 is
// the smallest that counts as accepted, and it is kept as it is.
TEST_F(GameObjectTest, RefusedEnterKeepsOldStateAfterItsExit) {
  struct Row {
    std::int32_t left;  // countdown the Enter hook leaves
    std::int32_t state;
    std::int32_t countdown;
  } const rows[] = {{0, Unit::kStateStand, 1},
                    {1, Unit::kStateStand, 1},
                    {2, Unit::kStateWalk, 2}};
  for (const Row& r : rows) {
    auto u = MakeUnit(Unit::kAbilityWalk);
    CubAiSituation sit;
    sit.tactic = Unit::kTacticHold;
    u->RunStateMachine(&sit);
    ASSERT_EQ(u->MoveState, Unit::kStateStand);
    // A countdown of 1 makes the next pass a decision pass; the 15 set by the first pass would
    // otherwise delay it.
    u->StateCountdown = 1;
    u->walk_countdown = r.left;
    u->log.clear();
    sit.tactic = Unit::kTacticRoute;
    u->RunStateMachine(&sit);
    EXPECT_EQ(u->MoveState, r.state) << r.left;
    EXPECT_EQ(u->StateCountdown, r.countdown) << r.left;
    EXPECT_EQ(u->log, (std::vector<std::string>{"ExitStand", "EnterWalk"})) << r.left;
    if (r.left <= 1) {
      // The next decision comes one frame later.
      u->log.clear();
      // walk_countdown still holds the refusing value, so the entry is refused again. ExitStand
      // runs a second time with no EnterStand in between, so an exit hook must tolerate repeated
      // calls.
      u->RunStateMachine(&sit);
      EXPECT_EQ(u->log, (std::vector<std::string>{"ExitStand", "EnterWalk"}));
    }
  }
}

// The bits go through SetStateFlags, so 0x04 also allows walking and 0x08 also allows walking and
// dashing. A speed cap on the waypoint turns a dash into a walk on a route but not when engaging.
// A tactic value with no rule of its own falls back to standing.
TEST_F(GameObjectTest, DecisionByTactic) {
  struct Row {
    const char* name;
    std::uint32_t bits;
    std::uint8_t tactic;
    bool jump_request, on_ground, capped;
    std::int32_t state;
  } const rows[] = {
      {"engage dashes", 0x04, Unit::kTacticEngage, false, false, false, Unit::kStateDash},
      {"capped route walks", 0x04, Unit::kTacticRoute, false, false, true, Unit::kStateWalk},
      {"capped engage dashes", 0x04, Unit::kTacticEngage, false, false, true, Unit::kStateDash},
      {"jump on ground", 0x08, Unit::kTacticRoute, true, true, false, Unit::kStateJump},
      {"no jump in the air", 0x08, Unit::kTacticRoute, true, false, false, Unit::kStateDash},
      {"evade walks", 0x04, Unit::kTacticEvade, false, false, false, Unit::kStateWalk},
      {"evade without walk", 0x00, Unit::kTacticEvade, false, false, false, Unit::kStateStand},
      {"unknown tactic", 0x04, 7, false, false, false, Unit::kStateStand},
  };
  for (const Row& r : rows) {
    auto u = MakeUnit(r.bits);
    CubWaypoint w;
    w.speedCapFlag = 1;
    if (r.capped) u->RouteList = &w;
    u->JumpRequest = r.jump_request;
    // No collision pass runs here to report ground contact, so both flags are set by hand.
    u->OnGround = u->WasOnGround = r.on_ground;
    CubAiSituation sit;
    sit.tactic = r.tactic;
    u->RunStateMachine(&sit);
    EXPECT_EQ(u->MoveState, r.state) << r.name;
    // Starting a jump uses up the request, so it cannot fire twice, and sets an upward speed,
    // which is negative.
    if (r.state == Unit::kStateJump) {
      EXPECT_EQ(u->JumpRequest, 0);
      EXPECT_EQ(u->VerticalSpeed, -200);
    }
    // The waypoint lives on the stack and is destroyed before the unit, so the unit must let go of
    // it first.
    u->RouteList = nullptr;
  }
}

// Holding walks only for a skilled unit at a kind-1 waypoint with a target in
// range; a missing target is simply no reason to walk.
TEST_F(GameObjectTest, HoldWalksOnlyWithTargetInRange) {
  // Only its address matters. The distance is taken from the situation, not from the two poses, so
  // this unit needs no Init.
  LoggingUnit other;
  struct Row {
    std::uint8_t skill;
    bool target;
    std::uint32_t distance;
    // The rows sit on both edges: skill 8 is enough and 7 is not, and distance 49999 is in range
    // while 50000 is already out.
    std::int32_t state;
  } const rows[] = {{8, true, 49999, Unit::kStateWalk},
                    {7, true, 49999, Unit::kStateStand},
                    {8, true, 50000, Unit::kStateStand},
                    {8, false, 100, Unit::kStateStand}};
  for (const Row& r : rows) {
    auto u = MakeUnit(Unit::kAbilityWalk);
    u->SkillLevel = r.skill;
    CubWaypoint w;
    w.kind = 1;
    u->RouteList = &w;
    CubAiSituation sit;
    sit.tactic = Unit::kTacticHold;
    sit.target = r.target ? &other : nullptr;
    sit.targetDistance = r.distance;
    u->RunStateMachine(&sit);
    EXPECT_EQ(u->MoveState, r.state) << int(r.skill) << " " << r.distance;
    u->RouteList = nullptr;
  }
}

// A blocked unit on the ground with the jump bit asks for a jump and decides
// next frame.
TEST_F(GameObjectTest, BlockedUnitWithJumpBitRequestsJump) {
  auto u = MakeUnit(Unit::kAbilityJump);
  CubAiSituation sit;
  sit.tactic = Unit::kTacticRoute;
  u->RunStateMachine(&sit);
  // The jump bit includes dashing, and a route without a speed cap prefers the dash, so the unit
  // starts from there.
  ASSERT_EQ(u->MoveState, Unit::kStateDash);
  u->WasOnGround = u->OnGround = 1;
  u->Blocked = 1;
  // The first pass left 15 frames on the countdown. Being blocked cuts that to 1, and the pass
  // after this one acts on the request.
  u->RunStateMachine(&sit);
  EXPECT_EQ(u->JumpRequest, 1);
  EXPECT_EQ(u->StateCountdown, 1);
  u->RunStateMachine(&sit);
  EXPECT_EQ(u->MoveState, Unit::kStateJump);
}

TEST_F(GameObjectTest, DyingUnitIsRemovedFifteenFramesAfterDestruction) {
  auto u = MakeUnit(Unit::kAbilityWalk);
  u->Side = 0;
  u->HitPoints = 10;
  // The unit has to be walking when it is destroyed, so that the exit hook of a live state can be
  // seen in the log below.
  for (int i = 0; i < 3; ++i) u->Update();
  ASSERT_EQ(u->MoveState, Unit::kStateWalk);
  // No attacker: nothing to turn towards and no owner to credit.
  u->TakeDamage(10, nullptr);
  ASSERT_EQ(u->DyingCountdown, 15);
  EXPECT_EQ(u->RouteList, nullptr);
  EXPECT_EQ(u->LastHitAge, static_cast<std::int32_t>(u->Age));
  u->log.clear();
  const std::int32_t y = u->Pose.y;
  for (int frame = 1; frame <= 15; ++frame) {
    // Checked before each Update: the unit must still be there at the start of frame 15 and be
    // flagged by that very frame.
    EXPECT_FALSE(u->IsRemoved()) << frame;
    u->Update();
  }
  EXPECT_TRUE(u->IsRemoved());
  // The exit hook runs once, not on each dying frame, and FinishDying closes the sequence.
  EXPECT_EQ(u->log, (std::vector<std::string>{"ExitWalk", "FinishDying"}));
  EXPECT_GT(u->Pose.y, y);  // it still falls
}

// Whether the destroyer's owner is credited depends on its type id: 40010 and 40016 pass on owner
// 77 of type 9, while 40003 passes zeros although its owner fields are filled in.
TEST_F(GameObjectTest, DestructionPassesOwnerOfKnownProjectilesOnly) {
  class Shot : public CubGameObject_CL {
   public:
    explicit Shot(std::int32_t type) : type_(type) {}
    std::int32_t GetTypeId() override { return type_; }
    std::int32_t type_;
  };
  class OwnerSpy : public LoggingUnit {
   public:
    // Records the arguments and then lets the base body run, since the test also checks the
    // countdown of 15 that it sets.
    void StartDying(std::int32_t* c, std::int32_t id, std::int32_t type) override {
      owner_id = id, owner_type = type;
      CubGameObject_CL::StartDying(c, id, type);
    }
    // Starting at -1 tells "called with zeros" apart from "not called at all".
    std::int32_t owner_id = -1, owner_type = -1;
  };
  struct Row {
    std::int32_t type;
    bool removed;
    std::int32_t id, owner_type;
  } const rows[] = {{40010, false, 77, 9}, {40016, true, 77, 9}, {40003, false, 0, 0}};
  for (const Row& r : rows) {
    OwnerSpy u;
    u.Init(&root(), At(0, 0, 0), CubAngles{});
    Shot shot(r.type);
    shot.OwnerId = 77;
    shot.OwnerType = 9;
    if (r.removed) shot.Remove();  // a shot flagged in its own hit still credits its owner
    u.OnDestroyed(&shot);
    EXPECT_EQ(u.owner_id, r.id) << r.type;
    EXPECT_EQ(u.owner_type, r.owner_type) << r.type;
    EXPECT_EQ(u.DyingCountdown, 15);
  }
}

// The ground height ahead is compared with the travel of one step. A rise of 1/5 passes, 1/2 drops
// the dash to a walk and stops the unit for this step, and a rise of 1 or more blocks it without
// changing state. At speed 100 the step reaches z = -100, where 99/100 gives a rise of 99, just
// short of blocking. Downhill is not limited, however steep.
TEST_F(GameObjectTest, SlopeAheadWhileDashing) {
  struct Row {
    const char* name;
    std::int32_t num, den;  // rise per unit of travel
    std::int32_t state, speed, moved;
    std::uint8_t slope_limited, blocked;
    std::vector<std::string> hooks;
  } const rows[] = {
      {"gentle", 1, 5, Unit::kStateDash, 100, 100, 0, 0, {}},
      {"downhill", -1, 1, Unit::kStateDash, 100, 100, 0, 0, {}},
      {"half", 1, 2, Unit::kStateWalk, 0, 0, 1, 0, {"ExitDash", "EnterWalk"}},
      {"just below one", 99, 100, Unit::kStateWalk, 0, 0, 1, 0, {"ExitDash", "EnterWalk"}},
      {"one", 1, 1, Unit::kStateDash, 0, 0, 0, 1, {}},
      {"steeper", 3, 1, Unit::kStateDash, 0, 0, 0, 1, {}},
  };
  for (const Row& r : rows) {
    root().ObjectManager.Reset(&root());
    AddGround(r.num, r.den);
    auto u = MakeUnit(Unit::kAbilityDash);
    // Setting the state directly runs no hooks, so the log holds just what MovementStep caused.
    u->MoveState = Unit::kStateDash;
    u->ForwardSpeed = 100;
    u->OnGround = 1;
    CubAiSituation sit;
    u->MovementStep(&sit);
    EXPECT_EQ(u->MoveState, r.state) << r.name;
    EXPECT_EQ(u->ForwardSpeed, r.speed) << r.name;
    EXPECT_EQ(-u->Pose.z, r.moved) << r.name;
    EXPECT_EQ(u->SlopeLimited, r.slope_limited) << r.name;
    EXPECT_EQ(u->Blocked, r.blocked) << r.name;
    EXPECT_EQ(u->log, r.hooks) << r.name;
  }
}

// Without a ground object, or in the air, no slope is tested.
TEST_F(GameObjectTest, NoSlopeTestWithoutGroundOrInAir) {
  // Each pass takes away one of the two conditions: first the ground object, with the unit marked
  // as grounded, then the contact, with a 3:1 slope in place. That slope blocks a grounded unit,
  // so a missing check would show at once.
  for (bool with_ground : {false, true}) {
    root().ObjectManager.Reset(&root());
    if (with_ground) AddGround(3, 1);
    auto u = MakeUnit(Unit::kAbilityDash);
    u->MoveState = Unit::kStateDash;
    u->ForwardSpeed = 100;
    u->OnGround = with_ground ? 0 : 1;
    CubAiSituation sit;
    u->MovementStep(&sit);
    EXPECT_EQ(u->Pose.z, -100) << with_ground;
    EXPECT_EQ(u->Blocked, 0) << with_ground;
  }
}

// While backing away the forward speed runs in reverse for the step only.
TEST_F(GameObjectTest, EvadeReversesTheStep) {
  struct Row {
    std::uint8_t evade;
    std::int32_t z;
  } const rows[] = {{30, -40}, {31, 40}, {67, 40}, {68, -40}};
  for (const Row& r : rows) {
    auto u = MakeUnit(Unit::kAbilityWalk);
    u->ForwardSpeed = 40;
    u->EvadeCountdown = r.evade;
    CubAiSituation sit;
    u->MovementStep(&sit);
    EXPECT_EQ(u->Pose.z, r.z) << int(r.evade);
    EXPECT_EQ(u->ForwardSpeed, 40);
  }
}

// Positive lateral and forward speeds lose 5 and stop at 0, so 3 becomes 0 and not -2; negative
// ones stay as they are. Vertical speed gains 20 and is capped at 400: 390 + 20 gives 400, and
// -200 becomes -180.
TEST_F(GameObjectTest, PhysicsStepBrakesForwardMotionAndPullsDown) {
  struct Row {
    std::int32_t lateral, forward, vertical;
    std::int32_t lateral2, forward2, vertical2;
  } const rows[] = {{3, 7, 390, 0, 2, 400}, {-8, -8, -200, -8, -8, -180}, {5, 0, 0, 0, 0, 20}};
  for (const Row& r : rows) {
    Unit u;
    u.LateralSpeed = r.lateral, u.ForwardSpeed = r.forward, u.VerticalSpeed = r.vertical;
    u.PhysicsStep(nullptr);
    EXPECT_EQ(u.LateralSpeed, r.lateral2);
    EXPECT_EQ(u.ForwardSpeed, r.forward2);
    EXPECT_EQ(u.VerticalSpeed, r.vertical2);
  }
}

// Contact side 1 is the top of the other object. A rising unit ignores it. Otherwise the fall
// stops, and OnLanding runs if the unit was in the air and either fell at 100 or more or was in
// the jump state, where speed 0 is enough.
TEST_F(GameObjectTest, LandingOnTop) {
  struct Row {
    const char* name;
    std::int32_t vertical;
    bool was_on_ground;
    std::int32_t state;
    bool landing, on_ground;
  } const rows[] = {
      {"rising", -1, false, Unit::kStateWalk, false, false},
      {"resting", 400, true, Unit::kStateWalk, false, true},
      {"hard fall", 100, false, Unit::kStateWalk, true, true},
      {"soft fall", 99, false, Unit::kStateWalk, false, true},
      {"jump ends", 0, false, Unit::kStateJump, true, true},
  };
  for (const Row& r : rows) {
    auto u = MakeUnit(Unit::kAbilityJump);
    u->VerticalSpeed = r.vertical;
    u->WasOnGround = r.was_on_ground;
    u->MoveState = r.state;
    // A marker value: it survives in the air, while a unit already on the ground gets its current
    // y, 0, written over it.
    u->StartOfFramePose.y = 123;
    u->OnCollide(nullptr, 1, CubPose{});
    EXPECT_EQ(u->log.size(), r.landing ? 1u : 0u) << r.name;
    EXPECT_EQ(u->OnGround, r.on_ground) << r.name;
    EXPECT_EQ(u->VerticalSpeed, r.vertical < 0 ? r.vertical : 0) << r.name;
    EXPECT_EQ(u->StartOfFramePose.y, r.was_on_ground ? 0 : 123) << r.name;
  }
}

// Side 4 is a contact ahead. The unit climbs 75 when the other's top is within 400 of its own y,
// its own height is at least 900 and the other is not stacked; logic versions before 105 ignore
// the stacking. Otherwise a unit able to walk is blocked. It also starts evading if it cannot dash
// and the other is of class 1.
TEST_F(GameObjectTest, ContactAheadStepsUpOrBlocks) {
  struct Row {
    const char* name;
    std::int32_t own_height, other_top;  // other_top: world y of the other's top
    std::uint8_t stacked;
    std::int32_t version;
    std::uint32_t bits;
    std::uint8_t other_class;
    std::int32_t y;
    std::uint8_t blocked, evade;
  } const rows[] = {
      {"step up", 900, -400, 0, 105, 0x02, 1, -75, 0, 0},
      {"step down edge", 900, 400, 0, 105, 0x02, 1, -75, 0, 0},
      {"too high", 900, -401, 0, 105, 0x02, 1, 0, 1, 75},
      {"far below", 900, 401, 0, 105, 0x02, 1, 0, 1, 75},
      {"too short", 899, 0, 0, 105, 0x02, 1, 0, 1, 75},
      {"stacked", 900, 0, 1, 105, 0x02, 1, 0, 1, 75},
      {"stacked, old logic", 900, 0, 1, 104, 0x02, 1, -75, 0, 0},
      {"dasher never evades", 900, -1000, 0, 105, 0x04, 1, 0, 1, 0},
      {"structure", 900, -1000, 0, 105, 0x02, 2, 0, 1, 0},
      {"cannot walk", 900, -1000, 0, 105, 0x00, 1, 0, 0, 0},
  };
  root().Director.SceneState = CubSceneState::Mission;
  for (const Row& r : rows) {
    // The version lives on the shared root, so each row sets it again rather than inheriting it
    // from the row before.
    root().LogicVersion = r.version;
    auto u = MakeUnit(r.bits);
    u->box.height = r.own_height;
    u->ForwardSpeed = 10;
    auto other = MakeUnit(0);
    other->cls = r.other_class;
    other->StackedFlag = r.stacked;
    other->box.height = 1000;
    // The top lies one height above the pose, which means a smaller y: for a top at -400 the pose
    // goes to 600.
    other->Pose.y = r.other_top + 1000;
    u->OnCollide(other.get(), 4, CubPose{});
    EXPECT_EQ(u->Pose.y, r.y) << r.name;
    // A step up counts as ground contact, so the unit is not treated as airborne after being
    // lifted.
    EXPECT_EQ(u->OnGround, r.y != 0 ? 1 : 0) << r.name;
    EXPECT_EQ(u->Blocked, r.blocked) << r.name;
    EXPECT_EQ(u->EvadeCountdown, r.evade) << r.name;
    EXPECT_EQ(u->SideStepCountdown, r.evade) << r.name;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
