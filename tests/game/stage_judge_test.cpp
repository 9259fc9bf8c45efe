// The mission referee: outcome tests, alarms, the interceptor, the wind-down
// and the outcome step, and the training ground's referee.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <functional>
#include <vector>

#include "Object/Concreate/missions/cub_stage_judge00.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/missions/cub_stage_judge02.h"
#include "Object/Concreate/missions/cub_stage_judge04.h"
#include "Object/Concreate/missions/cub_stage_judge06.h"
#include "Object/Concreate/missions/cub_stage_judge08.h"
#include "Object/Concreate/missions/cub_stage_judge09.h"
#include "Object/Concreate/missions/cub_stage_judge10.h"
#include "Object/Concreate/missions/cub_stage_judge11.h"
#include "Object/Concreate/missions/cub_stage_judge12.h"
#include "Object/Concreate/missions/cub_stage_judge13.h"
#include "Object/Concreate/missions/cub_stage_judge14.h"
#include "Object/cub_ground.h"
#include "tests/game/sound_fixture.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;
namespace Out = CubStageOutcome;

// Steps mission referees by hand in a small world and checks what they decide, sound, create and
// record. The fixture's SetUp registers a stub ground and player and watches the object factory;
// MakeJudge adds a referee of a chosen age, and Step sets the frame counter and runs one update.
// Results are read from the referee, the Director, the sound log and created_. Tests that reset
// between cases call TearDown and then SetUp, and must do so before making the referee. The
// derived fixtures add wave scenarios, and the final test reads the wave tables alone.
class HillGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  // Flat ground: the same height wherever it is asked for, so the height of the player above it
  // follows from the player's y alone.
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return height; }
  std::int32_t height = 0;
};

// A player that stays where a test puts it, since its update does nothing. Changes to its position
// or hit points during a step therefore come from the referee or the test.
class JudgedPlayer : public CubPlayer_CL {
 public:
  std::int32_t GetMachineKind() const override { return kind; }
  // Records the keys instead of acting on them, which lets a test count the presses the referee
  // makes to bring a jumping machine down.
  void OnKeysPressed(std::uint32_t w) override { pressed.push_back(w); }
  void Update() override {}
  // Decides which rules and which outcome scenarios apply. The tests use 90001 as the helicopter
  // and 90002 as the command vehicle.
  std::int32_t kind = 0;
  std::vector<std::uint32_t> pressed;
};

// The body a Type-12 shows from outside.
class Body : public CubObjBase_CL {
 public:
  // Does nothing, so a body keeps its place and its age. The break-through test also uses it for a
  // plain enemy jet and tank.
  void Update() override {}
};

// A 200 x 200 cell map: bound 30 is 261120 from the centre, 38 is 248832, 46 is 236544.
class StageJudgeTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    created_.clear();
    // Outcome scenarios are numbered by machine group and outcome, 100 to 105, 200 to 205 and 300
    // to 305. Empty files let the outcome step start any of them without adding objects of their
    // own.
    for (int base : {100, 200, 300})
      for (int n = base; n <= base + 5; ++n) {
        char name[40];
        std::snprintf(name, sizeof name, "senario/Senario%05d.sen", n);
        dir_->WriteFile(name, "");
      }
    ground_ = new HillGround;
    ground_->Init(&root(), CubPose{}, CubAngles{});
    ground_->MapWidth = ground_->MapHeight = 200;
    root().ObjectManager.Register(ground_, Kind::Ground);
    player_ = new JudgedPlayer;
    player_->ObjectId = 5000;  // clear of the ids the factory hands out
    player_->Init3d(&root(), CubPose{}, CubAngles{}, nullptr);
    // A machine on the ground counts as settled, so the wind-down can begin to count in the frame
    // of the decision.
    player_->WasOnGround = 1;
    player_->SetHitPoints(1500);
    root().ObjectManager.Register(player_, Kind::Player);
    // This flag and the three enemies keep the mission open. With the flag at 0 the command would
    // be lost, and with no enemies the field would be won from frame 60.
    root().ObjectManager.CommandVehicleFlag = 1;
    root().Director.EnemyAliveCount = 3;
    root().ObjectFactory.SetCreationObserver(
        [this](const CubCreationRecord& r) { created_.push_back(r); });
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it is taken off before the base class
    // clears up.
    root().ObjectFactory.SetCreationObserver(nullptr);
    SoundFixture::TearDown();
  }

  // Age 2 is the first at which the outcome tests run, so a referee made with the default decides
  // in its very first step. Tests of the opening pass 0 or 1 instead.
  template <class J = CubStageJudge01_CL>
  J* MakeJudge(std::uint32_t age = 2) {
    auto* j = new J;
    j->InitBillboard(&root(), CubPose{}, CubAngles{}, nullptr);
    j->Age = age;
    root().ObjectManager.Register(j, Kind::Append);
    return j;
  }
  // One update of the judge at the given frame counter.
  void Step(CubStageJudge01_CL* j, std::int32_t frame_counter) {
    // Age rises with the updates, while mission time comes from this counter. Holding the counter
    // at 100 lets a referee grow old without the clock moving.
    root().FrameCounter = frame_counter;
    j->Update();
  }
  // Turns mission time into the frame counter, which is 31 ahead: T(4500) is 4531, and frame 60 is
  // time 29.
  static std::int32_t T(std::int32_t t) { return t + 31; }
  void Place(std::int32_t x, std::int32_t z) { player_->SetPosition(At(x, 0, z)); }
  // Walks the list of waiting messages from its head. A message stays visible here until the list
  // is cleared, so tests of a single frame clear it first.
  bool RadioQueued(std::int32_t id) const {
    for (CubRadioNode* n = root_->SoundManager.RadioHead; n; n = n->next)
      if (n->id == id) return true;
    return false;
  }
  // Counts since created_ was last emptied, not for one step.
  int Created(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : created_) n += r.typeId == type ? 1 : 0;
    return n;
  }
  // Runs frames until the judge removes itself; false if it never does.
  bool RunToOutcomeStep(CubStageJudge01_CL* j, std::int32_t frame_counter, int limit = 200) {
    // The wind-down takes a little over twenty settled frames, so the limit of 200 is reached only
    // if the referee is stuck.
    for (int i = 0; i < limit && !j->IsRemoved(); ++i) Step(j, frame_counter);
    return j->IsRemoved();
  }

  // Both pointers are set anew by each SetUp. Code that runs after a reset must read them again
  // and not keep an old copy.
  HillGround* ground_ = nullptr;
  JudgedPlayer* player_ = nullptr;
  // Each record keeps the pose at creation. The object it points to may have moved since.
  std::vector<CubCreationRecord> created_;
};

TEST_F(StageJudgeTest, BoundsHalveTheProductUnsigned) {
  EXPECT_EQ(CubStageJudge01_CL::BoundX(*ground_, 30), 261120);
  ground_->MapHeight = 100;
  // (100 - 46) * 3072 / 2 = 82944. The height goes into the z bound as the width goes into the x
  // bound.
  EXPECT_EQ(CubStageJudge01_CL::BoundZ(*ground_, 46), 82944);
  // A map narrower than the band wraps: the unsigned half is a large number.
  ground_->MapWidth = 20;
  // The difference of -10 becomes 4294936576 after the product, and half of that is 2147468288.
  // Halving as a signed number would give -15360, which would put the whole map out of bounds.
  EXPECT_EQ(CubStageJudge01_CL::BoundX(*ground_, 30),
            static_cast<std::int32_t>((std::uint32_t(20 - 30) * 3072u) / 2u));
}

TEST_F(StageJudgeTest, OutcomeTestsOfTheFirstMission) {
  // Worked out before the resets below. It stays right because SetUp gives the ground the same
  // size each time.
  const std::int32_t edge = CubStageJudge01_CL::BoundX(*ground_, 30);
  struct Case {
    const char* name;
    // Runs after the referee is made and before its one step. Null means the world is left as
    // SetUp built it.
    std::function<void()> setup;
    std::int32_t frame_counter;
    std::uint8_t outcome;
  };
  // The cases come in pairs on the two sides of a limit: time 4499 and 4500, the edge and one
  // beyond it. The edge itself still belongs to the field, on both axes at once.
  const std::vector<Case> cases = {
      {"destroyed and the last enemy down: the later test wins",
       [this] { player_->SetHitPoints(0), root().Director.EnemyAliveCount = 0; },
       60, Out::Cleared},
      {"destroyed", [this] { player_->SetHitPoints(0); }, 60, Out::Destroyed},
      {"t 4499", nullptr, T(4499), Out::None},
      {"t 4500", nullptr, T(4500), Out::TimeOver},
      {"frame 59, nobody left", [this] { root().Director.EnemyAliveCount = 0; }, 59,
       Out::None},
      {"on the edge", [this, edge] { Place(edge, -edge); }, 100, Out::None},
      {"one beyond x", [this, edge] { Place(edge + 1, 0); }, 100, Out::OutOfArea},
      {"one beyond -z", [this, edge] { Place(0, -edge - 1); }, 100, Out::OutOfArea},
      {"no CCV", [this] { root().ObjectManager.CommandVehicleFlag = 0; }, 100,
       Out::CommandLost},
      {"no CCV, but the player drives it",
       [this] {
         // The flag alone would lose the command. A player of kind 90002 is the command vehicle,
         // so nothing is lost while it is alive.
         root().ObjectManager.CommandVehicleFlag = 0;
         player_->kind = 90002;
       },
       100, Out::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A referee decides once and the Director keeps its records, so each case needs a new world.
    TearDown();
    SetUp();
    auto* j = MakeJudge();
    if (c.setup) c.setup();
    Step(j, c.frame_counter);
    EXPECT_EQ(j->Outcome, c.outcome);
    // The wind-down starts in the frame of the decision; a settled machine counts it.
    EXPECT_EQ(j->WindDownFrames, c.outcome == Out::None ? 0 : 21);
  }
}

TEST_F(StageJudgeTest, ClearingRecordsBonusTimeAndLimit) {
  auto* j = MakeJudge();
  root().Director.EnemyAliveCount = 0;
  Step(j, 59);
  EXPECT_EQ(j->Outcome, Out::None);
  Step(j, 60);
  EXPECT_EQ(j->Outcome, Out::Cleared);
  EXPECT_EQ(root().Director.ClearBonus, 1500);
  // 60 - 31 = 29. The limit is written with the same offset, 4500 - 31 = 4469.
  EXPECT_EQ(root().Director.PlayTime, 29);
  EXPECT_EQ(root().Director.TimeLimit, 4469);
  // Decided once: a later death changes nothing.
  player_->SetHitPoints(0);
  Step(j, 61);
  EXPECT_EQ(j->Outcome, Out::Cleared);
}

TEST_F(StageJudgeTest, TimeRunningShortCallOnlyAtItsFrame) {
  auto* j = MakeJudge();
  Step(j, T(3599));
  EXPECT_FALSE(RadioQueued(66));
  Step(j, T(3600));
  EXPECT_TRUE(RadioQueued(66));
  // Without this the message from the step before would still be in the list and hide whether a
  // second one was added.
  root().SoundManager.ClearMessages();
  Step(j, T(3601));
  EXPECT_FALSE(RadioQueued(66));
}

TEST_F(StageJudgeTest, RadioSilenceLiftedAtAge15EvenBeforeWatching) {
  auto* j = MakeJudge(0);
  // Fifteen steps cover ages 0 to 14, so the step after the loop is the one at age 15. The counter
  // stays at 40, before the frame from which a win can count.
  for (int age = 0; age < 15; ++age) Step(j, 40);
  EXPECT_FALSE(RadioQueued(14));
  Step(j, 40);
  EXPECT_TRUE(RadioQueued(14));
}

TEST_F(StageJudgeTest, StartingJudgeTestsNothing) {
  auto* j = MakeJudge(0);
  player_->SetHitPoints(0);
  // These two steps run at ages 0 and 1, where a destroyed player is not yet noticed. The third
  // runs at age 2 and decides.
  Step(j, 100);
  Step(j, 100);
  EXPECT_EQ(j->Outcome, Out::None);
  Step(j, 100);
  EXPECT_EQ(j->Outcome, Out::Destroyed);
}

TEST_F(StageJudgeTest, AlarmBandsAndTheViewLock) {
  struct Case {
    std::int32_t x;
    bool lock;
    bool near_loop, far_loop;
  };
  // A position on a bound belongs to the band inside it, and at most one loop plays: 248833 sounds
  // the near one, 248832 the far one and 236544 neither.
  const Case cases[] = {
      {248833, false, true, false},  // beyond bound 38
      {248832, false, false, true},  // on bound 38: inside it, beyond 46
      {236545, false, false, true},
      {236544, false, false, false},
      {248833, true, false, false},
      {236545, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    TearDown();
    SetUp();
    // A locked view silences both loops, even at 248833, where the near one would play.
    root().Camera.LockFlag = c.lock ? 1 : 0;
    auto* j = MakeJudge();
    Place(c.x, 0);
    Step(j, 100);
    EXPECT_EQ(j->Outcome, Out::None);
    EXPECT_EQ(Playing(Se(17)), c.near_loop);
    EXPECT_EQ(Playing(Se(16)), c.far_loop);
  }
}

TEST_F(StageJudgeTest, JumpingMachineIsLandedBeforeTheSettledCount) {
  auto* j = MakeJudge();
  player_->SetHitPoints(0);
  player_->InJump = 1;
  player_->WasOnGround = 0;
  // Switched on here so that the check below shows the referee switching it off.
  player_->SetInputEnabled(1);
  Step(j, 100);
  ASSERT_EQ(j->Outcome, Out::Destroyed);
  for (int i = 0; i < 5; ++i) Step(j, 100);
  // One press in the step of the decision and one in each of the five that follow.
  EXPECT_EQ(player_->pressed, std::vector<std::uint32_t>(6, 0x100u));
  // The count starts at 22 and waits there while the machine is in the air. A settled machine
  // would show 21 after the first step.
  EXPECT_EQ(j->WindDownFrames, 22);
  EXPECT_FALSE(player_->IsInputEnabled());
  player_->InJump = 0;
  player_->WasOnGround = 1;
  // Twenty-two settled steps bring the count to 0 but leave the referee in place. The step after
  // that is the outcome step, where it removes itself.
  for (int i = 0; i < 22; ++i) Step(j, 100);
  EXPECT_EQ(j->WindDownFrames, 0);
  EXPECT_FALSE(j->IsRemoved());
  Step(j, 100);
  EXPECT_TRUE(j->IsRemoved());
  EXPECT_EQ(player_->pressed.size(), 6u);
}

TEST_F(StageJudgeTest, HelicopterCountsDownInTheAir) {
  auto* j = MakeJudge();
  player_->kind = 90001;
  // A helicopter does not have to land, so the same 22 steps reach 0, with the first already
  // counted in the step of the decision.
  player_->WasOnGround = 0;
  player_->SetHitPoints(0);
  for (int i = 0; i < 22; ++i) Step(j, 100);
  EXPECT_EQ(j->WindDownFrames, 0);
  EXPECT_FALSE(j->IsRemoved());
}

TEST_F(StageJudgeTest, OutcomeStepStartsTheScenarioOfTheMachine) {
  struct Case {
    std::int32_t kind;
    std::uint8_t outcome;
    std::int32_t scenario;
    std::int32_t sound;  // -1 none
  };
  // The scenario is a base for the machine plus an offset for the outcome: cleared 0, command lost
  // 1, time over 2, out of area 3, destroyed 4. A helicopter out of time gets 200 + 2 = 202. Three
  // of the losses also have a sound of their own.
  const Case cases[] = {
      {0, Out::Cleared, 100, -1},       {90000, Out::Cleared, 100, -1},
      {90001, Out::Cleared, 200, -1},   {90002, Out::Cleared, 300, -1},
      {90003, Out::Cleared, 300, -1},   {90004, Out::Cleared, 100, -1},
      {0, Out::Destroyed, 104, 106},    {90001, Out::TimeOver, 202, 107},
      {90002, Out::OutOfArea, 303, 108}, {0, Out::CommandLost, 101, -1},
  };
  for (const Case& c : cases) {
    // Puts kind and outcome into one number: 90001 with outcome 5 would show as 900015.
    SCOPED_TRACE(c.kind * 10 + c.outcome);
    TearDown();
    SetUp();
    player_->kind = c.kind;
    auto* body = new Body;
    body->Init(&root(), CubPose{}, CubAngles{});
    body->SetHitPoints(500);
    // An age other than 0 makes a restart of the body visible.
    body->Age = 40;
    // The player owns its companion: the one its start-up built goes first.
    if (player_->Companion) {
      player_->Companion->Remove();
      delete player_->Companion;
    }
    player_->Companion = body;
    auto* j = MakeJudge();
    // Sets the decision and the last frame of the wind-down by hand. The first step below counts
    // to 0, and the second is the outcome step.
    j->Outcome = c.outcome;
    j->WindDownFrames = 1;
    // Any value other than 0 will do: it shows that the outcome step resets it.
    player_->RemoteViewId = 7;
    Step(j, 100);
    // Emptied between the two steps, so that the sound counts below belong to the outcome step
    // alone.
    kit::test::ClearCallLog();
    Step(j, 100);
    ASSERT_TRUE(j->IsRemoved());
    EXPECT_EQ(root().Director.Executant.Number, c.scenario);
    EXPECT_EQ(player_->ShowBody, 1);
    EXPECT_EQ(player_->MotionOff, 1);
    EXPECT_EQ(player_->RemoteViewId, 0);
    EXPECT_FALSE(root().Camera.IsFollow());
    EXPECT_EQ(root().Director.GameGui.ContactAlarmTimer, 450);
    // For kinds 0 and 90004 the body starts again at age 0. For the other kinds in the table it
    // keeps its 40.
    const bool has_body = c.kind == 0 || c.kind == 90004;
    EXPECT_EQ(body->Age, has_body ? 0u : 40u);
    if (c.outcome == Out::Destroyed) {
      // A destroyed player's body goes down with it. In the other outcomes the player's hit points
      // are raised to the largest signed 32-bit number, so it outlasts the outcome scene, and the
      // body keeps its 500.
      EXPECT_EQ(body->GetHitPoints(), 0u);
    } else {
      EXPECT_EQ(player_->GetHitPoints(), 2147483647u);
      EXPECT_EQ(body->GetHitPoints(), 500u);
    }
    for (int sound : {106, 107, 108}) EXPECT_EQ(Starts(Se(sound)), sound == c.sound ? 1 : 0) << sound;
  }
}

// Mended: a player gone during the wind-down still gets the outcome scene.
TEST_F(StageJudgeTest, OutcomeStepWithoutAPlayerStillStartsTheScene) {
  auto* j = MakeJudge();
  root().ObjectManager.CommandVehicleFlag = 0;
  Step(j, 100);
  ASSERT_EQ(j->Outcome, Out::CommandLost);
  // Cut off after the decision, so the wind-down and the outcome step both have to manage without
  // a player.
  root().ObjectManager.PlayerNode = nullptr;
  EXPECT_TRUE(RunToOutcomeStep(j, 100));
  // With no player to give a machine kind, the group at 100 is used: 100 + 1 for the lost command.
  EXPECT_EQ(root().Director.Executant.Number, 101);
}

TEST_F(StageJudgeTest, InterceptorAfterTheClimb) {
  struct Case {
    std::int32_t above;
    int frames;
  };
  // The count must pass 150. At 10500 above the ground that takes 151 frames; at 12001 it takes
  // 51, so the greater height counts three times as fast.
  for (const Case& c : {Case{12001, 51}, Case{10500, 151}}) {
    SCOPED_TRACE(c.above);
    TearDown();
    SetUp();
    player_->kind = 90001;
    ground_->height = 0;
    // Up is negative y. The ground is at 0, so 12001 gives y = -12002.
    player_->SetPosition(At(1000, -1 - c.above, 2000));
    auto* j = MakeJudge();
    for (int i = 0; i < c.frames - 1; ++i) Step(j, 100);
    EXPECT_EQ(Created(9989), 0);
    // Draws the two sides in advance, then seeds again so that the referee draws the same values.
    // This holds as long as the step draws nothing before them and takes x before z.
    SRand(77);
    const bool west = GetRand(100) > 50;
    const bool south = GetRand(100) > 50;
    SRand(77);
    Step(j, 100);
    ASSERT_EQ(Created(9989), 1);
    const CubCreationRecord& r = created_.back();
    EXPECT_EQ(r.pose.x, west ? -921600 : 921600);
    EXPECT_EQ(r.pose.z, south ? -921600 : 921600);
    EXPECT_EQ(r.pose.y, -30000);
    // The referee keeps the id and not a pointer, which is how it can notice later that the
    // interceptor is gone.
    EXPECT_EQ(j->InterceptorId, r.object->ObjectId);
    ASSERT_NE(r.object->RouteList, nullptr);
    EXPECT_EQ(r.object->RouteList->radius, 560000u);
    // It homes on the player from the next frame.
    Step(j, 100);
    EXPECT_EQ(r.object->RouteList->x, 1000);
    EXPECT_EQ(r.object->RouteList->z, 2000);
    // Lost: the count starts again, but the one interceptor is spent.
    r.object->ObjectId = -1;  // no longer found by its id, as when deleted
    for (int i = 0; i < 300; ++i) Step(j, 100);
    // The count climbs past 150 again in these 300 frames, so it is the spent interceptor, not the
    // count, that prevents a second one.
    EXPECT_EQ(Created(9989), 1);
    EXPECT_GT(j->AltitudeCount, 150u);
  }
}

TEST_F(StageJudgeTest, TrainingGroundKeepsTheMachineWholeAndOnTheField) {
  auto* j = MakeJudge<CubStageJudge00_CL>();
  const std::int32_t edge = CubStageJudge01_CL::BoundX(*ground_, 30);
  player_->SetHitPoints(0);
  // Outside by 5000 on both axes, destroyed, and far beyond the time limit of the first mission:
  // each of these would end an ordinary mission.
  player_->SetPosition(At(edge + 5000, -300, -edge - 5000));
  Step(j, T(99999));
  // Hit points are lifted to 1, and x and z are pulled back to the bound. The height is left
  // alone.
  EXPECT_EQ(player_->GetHitPoints(), 1u);
  EXPECT_EQ(player_->GetPose().x, edge);
  EXPECT_EQ(player_->GetPose().y, -300);
  EXPECT_EQ(player_->GetPose().z, -edge);
  EXPECT_FALSE(Playing(Se(17)));
  EXPECT_EQ(j->Outcome, Out::None);
  EXPECT_FALSE(j->IsRemoved());
}

TEST_F(StageJudgeTest, TrainingGroundAlarmBands) {
  // 15 to 17 cells from the edge the near alarm, 17 to 19 the far one.
  struct Case {
    std::int32_t x;
    bool near_loop, far_loop;
  };
  // These are the bounds for 30, 34 and 38: (200 - 34) * 1536 = 254976. A position on a bound
  // falls into the band inside it.
  const Case cases[] = {{261120, true, false}, {254976, false, true}, {248832, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    TearDown();
    SetUp();
    auto* j = MakeJudge<CubStageJudge00_CL>();
    Place(c.x, 0);
    Step(j, 100);
    EXPECT_EQ(Playing(Se(17)), c.near_loop);
    EXPECT_EQ(Playing(Se(16)), c.far_loop);
  }
}

// ---- the missions' own rules ----

TEST_F(StageJudgeTest, HoldingOutIsOverruledByLeavingTheArea) {
  auto* j = MakeJudge<CubStageJudge04_CL>();
  Place(CubStageJudge01_CL::BoundX(*ground_, 30) + 1, 0);
  // At time 5370 the time test gives a win, and the area test that runs after it replaces the
  // outcome. The order of the two tests decides which one stands.
  Step(j, T(5370));
  EXPECT_EQ(j->Outcome, Out::OutOfArea);
  // The time test had already written the records of a win.
  EXPECT_EQ(root().Director.ClearBonus, 1500);
  // 5370 - 31 = 5339.
  EXPECT_EQ(root().Director.TimeLimit, 5339);
}

TEST_F(StageJudgeTest, FourthMissionCountsItsJetsAndLosesOnTheFourth) {
  auto* j = MakeJudge<CubStageJudge04_CL>(0);
  Step(j, 40);
  // The six jets are added to the friends by the first step, at age 0.
  EXPECT_EQ(root().Director.FriendlyAliveCount, 6);
  Step(j, 40);
  // Stands for the fourth jet lost. The loss is not declared at frame 59, since this test waits
  // for frame 60 as the win does.
  root().Director.EventFlagA = 4;
  Step(j, 59);
  EXPECT_EQ(j->Outcome, Out::None);
  Step(j, 60);
  EXPECT_EQ(j->Outcome, Out::ObjectiveLost);
}

TEST_F(StageJudgeTest, CommandVehicleEscapesSouthOnlyFromItsTime) {
  struct Case {
    std::int32_t kind;
    bool south;
    std::int32_t t;
    std::uint8_t outcome;
  };
  // Each case but the second breaks one of the three conditions for the escape: the time, the side
  // or the machine. Leaving the field then counts as an ordinary loss.
  const Case cases[] = {
      {90002, true, 3824, Out::OutOfArea}, {90002, true, 3825, Out::Cleared},
      {90002, false, 3825, Out::OutOfArea}, {0, true, 3825, Out::OutOfArea},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    TearDown();
    SetUp();
    player_->kind = c.kind;
    auto* j = MakeJudge<CubStageJudge06_CL>();
    const std::int32_t out = CubStageJudge01_CL::BoundZ(*ground_, 30) + 1;
    // South is negative z, one unit beyond the bound.
    Place(0, c.south ? -out : out);
    Step(j, T(c.t));
    EXPECT_EQ(j->Outcome, c.outcome);
  }
}

TEST_F(StageJudgeTest, SixthMissionTimeEndsByMachine) {
  for (std::int32_t kind : {90002, 0}) {
    TearDown();
    SetUp();
    player_->kind = kind;
    auto* j = MakeJudge<CubStageJudge06_CL>();
    Step(j, T(6750));
    // The same moment ends the mission for both, but the command vehicle has run out of time where
    // another machine has held out.
    EXPECT_EQ(j->Outcome, kind == 90002 ? Out::TimeOver : Out::Cleared);
  }
}

TEST_F(StageJudgeTest, RadarSitesRaiseTheBonus) {
  struct Case {
    bool first_gone, second_gone;
    std::int32_t bonus;
  };
  for (const Case& c : {Case{false, false, 1500}, Case{true, false, 2500},
                        Case{false, true, 2500}, Case{true, true, 3500}}) {
    TearDown();
    SetUp();
    auto* j = MakeJudge<CubStageJudge08_CL>(1);
    Step(j, 100);  // age 1: the two radar sites
    ASSERT_EQ(Created(32), 2);
    CubObjBase_CL* sites[2] = {root().ObjectManager.FindById(j->RadarSiteIds[0]),
                               root().ObjectManager.FindById(j->RadarSiteIds[1])};
    ASSERT_TRUE(sites[0] && sites[1]);
    // Changing the id makes the search by id fail, which is how the referee sees a site that was
    // destroyed. The object itself stays.
    if (c.first_gone) sites[0]->ObjectId = -1;
    if (c.second_gone) sites[1]->ObjectId = -1;
    root().Director.EnemyAliveCount = 0;
    EXPECT_TRUE(RunToOutcomeStep(j, 100));
    // 1500 and 1000 more for each site that is gone. The value is read after the outcome step,
    // with the referee already removed.
    EXPECT_EQ(root().Director.ClearBonus, c.bonus);
  }
}

TEST_F(StageJudgeTest, EnemyOnTheGroundBreakingThroughSouth) {
  auto* j = MakeJudge<CubStageJudge08_CL>(3);
  const std::int32_t south = -CubStageJudge01_CL::BoundZ(*ground_, 30);
  auto* jet = new Body;
  jet->Init(&root(), At(0, -5000, south - 100), CubAngles{});
  jet->Side = 1;
  // The jet is 100 beyond the bound and so further out than the tank below, but a unit in the air
  // does not count as breaking through.
  jet->AirFlag = 1;
  root().ObjectManager.Register(jet, Kind::EnemyUnit);
  Step(j, 100);
  EXPECT_EQ(j->Outcome, Out::None);
  auto* tank = new Body;
  tank->Init(&root(), At(700, -20, south - 1), CubAngles{});
  tank->Side = 1;
  root().ObjectManager.Register(tank, Kind::EnemyUnit);
  Step(j, 100);
  EXPECT_EQ(j->Outcome, Out::ObjectiveLost);
  EXPECT_EQ(j->BreachPoint[0], 700);
  // The tank stands at south - 1, and the point recorded lies 3000 further out.
  EXPECT_EQ(j->BreachPoint[2], south - 3001);
  EXPECT_TRUE(RunToOutcomeStep(j, 100));
  // 105 is the group at 100 plus 5 for the lost objective. The camera takes its x from the
  // recorded point.
  EXPECT_EQ(root().Director.Executant.Number, 105);
  EXPECT_EQ(root().Camera.Position.x, 700);
}

TEST_F(StageJudgeTest, NinthMissionIsWonLateOnly) {
  auto* j = MakeJudge<CubStageJudge09_CL>();
  root().Director.EnemyAliveCount = 0;
  Step(j, T(6749));
  // No enemy is left, yet the win waits for time 6750. In the first mission the same field would
  // be won at frame 60.
  EXPECT_EQ(j->Outcome, Out::None);
  Step(j, T(6750));
  EXPECT_EQ(j->Outcome, Out::Cleared);
  // 7200 - 31 = 7169. The recorded limit is not the time at which the win opens.
  EXPECT_EQ(root().Director.TimeLimit, 7169);
}

TEST_F(StageJudgeTest, SecondMissionOpensWithItsSoundAndHoldsTheRadio) {
  auto* j = MakeJudge<CubStageJudge02_CL>(0);
  Step(j, T(0));
  EXPECT_EQ(Starts(Se(89)), 1);
  EXPECT_EQ(sound().RadioHold, 180);
  while (j->Age < 170) Step(j, T(j->Age));
  EXPECT_FALSE(RadioQueued(42));
  Step(j, T(170));
  std::vector<std::int32_t> queued;
  for (CubRadioNode* n = root().SoundManager.RadioHead; n; n = n->next) queued.push_back(n->id);
  // Message 14, which the first mission sends at age 15, comes here at age 170 and waits behind
  // 42. The comparison covers the order as well as the contents.
  EXPECT_EQ(queued, (std::vector<std::int32_t>{42, 14}));
  // The opening sound has not been started again in the steps since.
  EXPECT_EQ(Starts(Se(89)), 1);
}

// Missiles every 1350 frames from age 450; three signal shells every 675
// from age 75, each value drawn afresh, x before y before z.
TEST_F(StageJudgeTest, EighthMissionLaunchesMissilesAndFiresSignalShells) {
  std::vector<CubCreationRecord> shells;
  auto* j = MakeJudge<CubStageJudge08_CL>(0);
  std::vector<std::uint32_t> missile_ages;
  for (std::uint32_t age = 0; age <= 1800; ++age) {
    // Overwrites the age after each step, so the loop and not the referee sets the pace.
    j->Age = age;
    const std::size_t before = created_.size();
    // A seed for each age makes the draws of a frame independent of the frames before, so that the
    // block below can repeat them.
    SRand(static_cast<int>(age));
    Step(j, T(100));
    // Looks at what this step created and leaves out earlier records.
    for (std::size_t i = before; i < created_.size(); ++i) {
      const CubCreationRecord& r = created_[i];
      if (r.typeId == 40011) {
        missile_ages.push_back(age);
        EXPECT_EQ(r.pose.x, 0);
        EXPECT_EQ(r.pose.y, -30000);
        EXPECT_EQ(r.pose.z, -1700000);
        EXPECT_EQ(r.angles.heading, 18000);
        EXPECT_TRUE(RadioQueued(84));
      }
      if (r.typeId == 33101) shells.push_back(r);
    }
    if (age == 75 || age == 750 || age == 1425) {
      ASSERT_EQ(shells.size() % 3, 0u) << age;
      ASSERT_GE(shells.size(), 3u) << age;
      // Replays the draws of this frame. They stand in separate statements because the order of
      // calls inside one expression or argument list is not fixed, and a swapped pair would give
      // other coordinates.
      SRand(static_cast<int>(age));
      const std::int32_t x_base[3] = {-20000, 80000, -120000};
      const std::int32_t z_span[3] = {40000, 80000, 80000};
      for (int k = 0; k < 3; ++k) {
        const CubCreationRecord& r = shells[shells.size() - 3 + k];
        const std::int32_t x = GetRand(40000) + x_base[k];
        const std::int32_t y = -50000 - GetRand(20000);
        // Taking off half the span centres z on 0: a span of 80000 gives -40000 up to about 40000.
        const std::int32_t z = GetRand(z_span[k]) - z_span[k] / 2;
        EXPECT_EQ(r.pose.x, x) << age << " shell " << k;
        EXPECT_EQ(r.pose.y, y) << age << " shell " << k;
        EXPECT_EQ(r.pose.z, z) << age << " shell " << k;
      }
    }
  }
  // 450 + 1350 = 1800, the last age of the loop.
  EXPECT_EQ(missile_ages, (std::vector<std::uint32_t>{450, 1800}));
  EXPECT_EQ(shells.size(), 9u);
}

// Lightning at age 10 and then at random, never sooner than 60 frames after
// the last; each flash is followed 30 frames later by one thunder.
TEST_F(StageJudgeTest, NinthMissionThunderstorm) {
  auto* j = MakeJudge<CubStageJudge09_CL>(0);
  SRand(3);
  std::vector<std::uint32_t> flash_ages;
  std::vector<std::uint32_t> thunder_ages;
  // The width of the map, 200 cells of 12288, which is 2457600. Flashes may fall up to half of
  // that, 1228800, to either side.
  const std::int32_t span = 200 * 12288;
  for (std::uint32_t frame = 0; frame < 3000; ++frame) {
    // Read before the step, which raises it.
    const std::uint32_t age = j->Age;
    const std::size_t before = created_.size();
    // The sound log and the flash value are both cleared for each frame, so that what is found
    // after the step was made by it.
    kit::test::ClearCallLog();
    root().Director.GameGui.LightningFlash = 0;
    Step(j, T(100));
    int thunders = 0;
    for (int s = 84; s <= 88; ++s) thunders += Starts(Se(s));
    if (thunders) thunder_ages.push_back(age);
    EXPECT_LE(thunders, 1);
    for (std::size_t i = before; i < created_.size(); ++i) {
      const CubCreationRecord& r = created_[i];
      if (r.typeId != 38004) continue;
      flash_ages.push_back(age);
      EXPECT_EQ(root().Director.GameGui.LightningFlash, 5);
      EXPECT_EQ(r.pose.y, -180000);
      EXPECT_EQ(r.angles.pitch, 9000);
      // The first flash has a fixed place and is not held to the range of the drawn ones.
      if (age == 10) {
        EXPECT_EQ(r.pose.x, 614400);
        EXPECT_EQ(r.pose.z, -430080);
        continue;
      }
      EXPECT_GE(r.pose.x, -span / 2);
      EXPECT_LE(r.pose.x, span / 2);
      // The drawn ones lie between z 844800 and 1152000.
      EXPECT_GE(r.pose.z, 921600 - 76800);
      EXPECT_LE(r.pose.z, 921600 + 307200 - 76800);
    }
  }
  ASSERT_GE(flash_ages.size(), 3u);
  EXPECT_EQ(flash_ages[0], 10u);
  // Starts at the third flash, so the gap between the fixed one at age 10 and the first drawn one
  // is not tested.
  for (std::size_t i = 2; i < flash_ages.size(); ++i)
    EXPECT_GT(flash_ages[i] - flash_ages[i - 1], 60u) << flash_ages[i];
  for (std::uint32_t a : flash_ages) {
    // Leaves out flashes so late that their thunder would fall after the last frame.
    if (a + 29 >= j->Age) continue;
    // The thunder comes in the thirtieth step counting the flash's own: age 10 is followed by age
    // 39.
    EXPECT_NE(std::find(thunder_ages.begin(), thunder_ages.end(), a + 29), thunder_ages.end()) << a;
  }
}

TEST_F(StageJudgeTest, NinthMissionTransportFliesFromTheSideItsDrawChooses) {
  // The transport reads its flight from this scenario, and the check for a scenario list further
  // down rests on it.
  dir_->WriteFile("obj_senario/ObjSenario00800.sen", "1 POB VMOV 0 0 -200 60\n");
  // One seed for each side: GetRand(110) below 50 and not.
  int seeds[2] = {-1, -1};
  // Searches for seeds instead of writing them down, so the test does not rest on a particular
  // number. It stops as soon as both sides have one.
  for (int s = 1; s < 100 && (seeds[0] < 0 || seeds[1] < 0); ++s) {
    SRand(s);
    seeds[GetRand(110) < 50 ? 0 : 1] = s;
  }
  struct Case {
    std::int32_t x, z, heading;
  };
  const Case cases[2] = {{380000, -92160, 11000}, {-380000, 92160, -9000}};
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    auto* j = MakeJudge<CubStageJudge09_CL>(5400);
    j->LightningDelay = 5;  // no lightning draw before the transport's
    // The world is not reset between the two sides, so the first transport's record has to be
    // dropped here.
    created_.clear();
    SRand(seeds[side]);
    Step(j, T(100));
    const CubCreationRecord* transport = nullptr;
    for (const CubCreationRecord& r : created_)
      if (r.typeId == 36) transport = &r;
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->pose.x, cases[side].x);
    EXPECT_EQ(transport->pose.y, -40000);
    EXPECT_EQ(transport->pose.z, cases[side].z);
    EXPECT_EQ(transport->angles.heading, cases[side].heading);
    EXPECT_NE(transport->object->ScenarioList, nullptr);
    // One frame later the total is still one: the transport is made at age 5400 and not from then
    // on.
    Step(j, T(101));
    int more = 0;
    for (const CubCreationRecord& r : created_) more += r.typeId == 36 ? 1 : 0;
    EXPECT_EQ(more, 1);
  }
}

TEST_F(StageJudgeTest, LandingTransportWatchedFromAge1) {
  for (bool transport : {false, true}) {
    TearDown();
    SetUp();
    CubObjBase_CL* c17 = nullptr;
    if (transport) {
      // Created before the referee's step at age 1, which is where it looks for a transport to
      // watch.
      c17 = root().ObjectFactory.CreateObject(9994, At(0, 0, 50000), CubAngles{}, 0);
      ASSERT_EQ(c17->GetTypeId(), 9994);
    }
    auto* j = MakeJudge<CubStageJudge10_CL>(1);
    Step(j, 100);
    // An id of 0 means that none was found. There is then nothing to lose, and the next step
    // leaves the outcome open.
    EXPECT_EQ(j->TransportId, transport ? c17->ObjectId : 0);
    if (c17) c17->ObjectId = -1;
    Step(j, 100);
    EXPECT_EQ(j->Outcome, transport ? Out::ObjectiveLost : Out::None);
  }
}

TEST_F(StageJudgeTest, TenthMissionWritesItsTimeOnce) {
  auto* j = MakeJudge<CubStageJudge10_CL>();
  root().Director.EnemyAliveCount = 0;
  Step(j, T(8999));
  EXPECT_EQ(j->Outcome, Out::None);
  Step(j, T(9000));
  EXPECT_EQ(j->Outcome, Out::Cleared);
  // The time is written without a further deduction: frame 9031 is time 9000.
  EXPECT_EQ(root().Director.PlayTime, 9000);
  EXPECT_EQ(j->TimeRecorded, 1);
}

TEST_F(StageJudgeTest, OneStrikeForADesignationHeldThroughTheFirstHalf) {
  auto* j = MakeJudge<CubStageJudge11_CL>(899);
  // Held through the whole run, so it is present when the window opens at age 900 and again at
  // 1350. The single strike shows that the first one uses up the call.
  player_->RadarLockId = 44;
  for (std::uint32_t age = 899; age <= 1800; ++age) Step(j, 100);
  EXPECT_EQ(Created(9992), 1);
  EXPECT_EQ(created_.back().pose.z, -500000);
  EXPECT_EQ(j->StrikeCalled, 1);
}

TEST_F(StageJudgeTest, StrikeComesOnlyWhileTheWindowIsOpen) {
  auto* j = MakeJudge<CubStageJudge11_CL>(880);
  player_->RadarLockId = 44;
  for (int i = 0; i < 20; ++i) Step(j, 100);  // to age 899
  // The designation is dropped just before the window opens. Having held it earlier does not
  // count.
  player_->RadarLockId = 0;
  for (int i = 0; i < 450; ++i) Step(j, 100);  // ages 900 to 1349
  EXPECT_EQ(Created(9992), 0);
  EXPECT_TRUE(RadioQueued(85));
  player_->RadarLockId = 44;
  // The designation is already there when the second window opens, so the call and the strike come
  // in the same step.
  Step(j, 100);  // age 1350: the second call and window
  EXPECT_TRUE(RadioQueued(87));
  EXPECT_EQ(Created(9992), 1);
}

TEST_F(StageJudgeTest, EleventhMissionTimeRuleByLogicVersion) {
  struct Case {
    std::int32_t version;
    std::int32_t t;
    std::uint8_t outcome;
  };
  // Three enemies are still alive in each case. Version 104 gives the win for holding out until
  // 9000, while version 105 plays on and treats 11700 as time over.
  const Case cases[] = {{104, 9000, Out::Cleared}, {105, 9000, Out::None}, {105, 11700, Out::TimeOver}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // Set before the referee is made and after the reset, which would otherwise undo it.
    root().LogicVersion = c.version;
    auto* j = MakeJudge<CubStageJudge11_CL>();
    Step(j, T(c.t));
    EXPECT_EQ(j->Outcome, c.outcome) << c.version << " " << c.t;
  }
}

// ---- survival stages ----

class SurvivalTest : public StageJudgeTest {
 protected:
  void SetUp() override {
    StageJudgeTest::SetUp();
    auto scenario = [this](int n, const char* text) {
      char name[48];
      std::snprintf(name, sizeof name, "obj_senario/ObjSenario%05d.sen", n);
      dir_->WriteFile(name, text);
    };
    // A wave starts from the first waypoint of its scenario, here (120000, 0, -90000). All the
    // routes of a stage share it, so the position is known whichever one is drawn.
    for (int n = 1308; n <= 1317; ++n) scenario(n, "0 POB WAYP 0 0 0 120000 0 -90000\n");
    for (int n = 1431; n <= 1467; ++n) scenario(n, "0 POB WAYP 0 0 0 -60000 0 80000\n");
    // These have no waypoint, so the referee has to choose the place itself. They still hold one
    // line, since an empty wave scenario is fatal.
    for (int n : {1318, 1468, 1469, 1470, 1471, 1472, 1500}) scenario(n, "0 POB WAIT 1\n");
  }
  template <class J>
  J* Survival(std::uint32_t age = 2) {
    auto* j = MakeJudge<J>(age);
    root().FrameCounter = 100;
    return j;
  }
};

TEST_F(SurvivalTest, FirstStageStartsAtThirteenAndSpawnsBelowEight) {
  auto* j = Survival<CubStageJudge12_CL>(1);
  Step(j, 100);
  EXPECT_EQ(root().Director.EnemyAliveCount, 13);
  EXPECT_EQ(root().Director.GameGui.KillCounterShown, 1);
  for (int i = 0; i < 50; ++i) Step(j, 100);
  // Eight is the limit itself and still too many: the wave comes at seven.
  root().Director.EnemyAliveCount = 8;
  for (int i = 0; i < 50; ++i) Step(j, 100);
  EXPECT_EQ(created_.size(), 0u);
  root().Director.EnemyAliveCount = 7;
  Step(j, 100);
  ASSERT_EQ(Created(3), 3);  // the whole first row
  EXPECT_EQ(j->WaveIndex, 1);
  EXPECT_EQ(j->LastScenario >= 1308 && j->LastScenario <= 1317, true);
  // In a line from the route's base point, 10000 apart.
  std::vector<CubPose> at;
  for (const CubCreationRecord& r : created_)
    if (r.typeId == 3) at.push_back(r.pose);
  // The first machine stands on the waypoint itself and the others are set off from it.
  EXPECT_EQ(at[0].x, 120000);
  EXPECT_EQ(at[0].z, -90000);
  const double dx = at[1].x - at[0].x;
  const double dz = at[1].z - at[0].z;
  // Positions are whole numbers, so the rounding of both axes gets a tolerance of 2.
  EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 10000.0, 2.0);
  // The row's machines count themselves; make room for the next row.
  EXPECT_EQ(root().Director.EnemyAliveCount, 10);
  // The three new machines brought the count to 10, which would hold back the next row.
  root().Director.EnemyAliveCount = 7;
  const int previous = j->LastScenario;
  Step(j, 100);
  EXPECT_NE(j->LastScenario, previous);  // a route never twice running
}

TEST_F(SurvivalTest, PauseCountsOnlyInFramesBelowTheLimit) {
  auto* j = Survival<CubStageJudge12_CL>();
  root().Director.EnemyAliveCount = 0;
  // Row 36 of this table carries a pause of 150, which is taken over once the row is spawned.
  j->WaveIndex = 36;
  Step(j, 100);
  EXPECT_EQ(j->WaveDelay, 150u);
  // Set by hand after the spawn, which has changed the count. Thirty frames at the limit leave the
  // pause where it was.
  root().Director.EnemyAliveCount = 8;
  for (int i = 0; i < 30; ++i) Step(j, 100);
  EXPECT_EQ(j->WaveDelay, 150u);
  root().Director.EnemyAliveCount = 7;
  const std::size_t before = created_.size();
  // These steps use up the pause without spawning. The one after them spawns row 37 and moves the
  // index on to 38.
  for (int i = 0; i < 150; ++i) Step(j, 100);
  EXPECT_EQ(created_.size(), before);
  Step(j, 100);
  EXPECT_GT(created_.size(), before);
  EXPECT_EQ(j->WaveIndex, 38);
}

TEST_F(SurvivalTest, HoldingOutAndBeatingTheWaves) {
  struct Case {
    const char* name;
    int judge;
    std::uint8_t wave;
    std::int32_t enemies;
    std::int32_t t;
    std::uint8_t outcome;
    std::int32_t bonus, play_time, limit;
  };
  // Wave 196 and wave 122 are one past the last row of their tables, so nothing is left to spawn.
  // Beating the rows early records 27000 - 31 = 26969 as the limit, holding out records 27000, and
  // for 12 holding out brings no bonus.
  const Case cases[] = {
      {"12 holds out", 12, 5, 3, 27000, Out::Cleared, 0, 27000, 27000},
      {"13 holds out", 13, 5, 3, 27000, Out::Cleared, 1500, 27000, 27000},
      {"14 holds out", 14, 5, 3, 27000, Out::Cleared, 1500, 27000, 27000},
      {"12 one frame short", 12, 5, 3, 26999, Out::None, 0, 0, 0},
      {"12 beats every row", 12, 196, 0, 500, Out::Cleared, 1500, 500, 26969},
      {"12 last row still alive", 12, 196, 1, 500, Out::None, 0, 0, 0},
      {"13 beats every row", 13, 122, 0, 500, Out::Cleared, 1500, 500, 26969},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The other two stages derive from this one, so a single pointer serves all three.
    CubStageJudge12_CL* j = nullptr;
    if (c.judge == 12) j = Survival<CubStageJudge12_CL>();
    if (c.judge == 13) j = Survival<CubStageJudge13_CL>();
    if (c.judge == 14) j = Survival<CubStageJudge14_CL>();
    j->WaveIndex = c.wave;
    j->WaveDelay = 100000;  // no wave in the way
    root().Director.EnemyAliveCount = c.enemies;
    Step(j, T(c.t));
    EXPECT_EQ(j->Outcome, c.outcome);
    EXPECT_EQ(root().Director.ClearBonus, c.bonus);
    EXPECT_EQ(root().Director.PlayTime, c.play_time);
    EXPECT_EQ(root().Director.TimeLimit, c.limit);
  }
}

TEST_F(SurvivalTest, LastStageWrapsUnderTheCurrentLogicAndStopsUnderTheOlder) {
  auto* j = Survival<CubStageJudge14_CL>();
  root().Director.EnemyAliveCount = 0;
  // The index is one byte, so after row 255 it goes to 0 and the stage starts over. The table has
  // 266 rows, and the end that would bring a win is not reached.
  j->WaveIndex = 255;
  Step(j, 100);
  EXPECT_EQ(j->WaveIndex, 0);
  EXPECT_EQ(j->Outcome, Out::None);

  TearDown();
  SetUp();
  root().LogicVersion = 104;
  j = Survival<CubStageJudge14_CL>();
  // One enemy stays alive, so that running out of rows can be told apart from winning.
  root().Director.EnemyAliveCount = 1;
  j->WaveIndex = 229;
  Step(j, 100);
  EXPECT_EQ(j->WaveIndex, 230);
  const std::size_t made = created_.size();
  // Removes the pause as a reason for the missing wave. Under version 104 the rows end at 230, and
  // nothing more is created.
  j->WaveDelay = 0;
  Step(j, 100);
  EXPECT_EQ(created_.size(), made);
  EXPECT_EQ(j->Outcome, Out::None);
  // With the rows used up and the last enemy gone, the older logic gives the win.
  root().Director.EnemyAliveCount = 0;
  Step(j, 100);
  EXPECT_EQ(j->Outcome, Out::Cleared);
  EXPECT_EQ(root().Director.TimeLimit, 26969);
}

TEST_F(SurvivalTest, SkillRisesAtAgeZeroAndStopsAtTen) {
  auto* j = Survival<CubStageJudge14_CL>(0);
  root().Director.SkillLevel = 1;
  Step(j, 40);
  EXPECT_EQ(root().Director.SkillLevel, 2);
  // Above the limit for a new wave, so that 9000 frames pass without filling the field.
  root().Director.EnemyAliveCount = 20;  // no waves
  for (std::uint32_t age = 1; age <= 9000; ++age) Step(j, 40);
  // The level climbs from 2 and would pass 10 in this time if it were not held there.
  EXPECT_EQ(root().Director.SkillLevel, 10);
}

TEST_F(SurvivalTest, LastStageDrawsScenarioBearingThenEachUnitXBeforeZ) {
  auto* j = Survival<CubStageJudge14_CL>();
  root().Director.EnemyAliveCount = 0;
  // Seed 5 draws 953453411, 236996814, 3739766767, 3570525885, 887852006,
  // 1562238070: the scenario (a one-scenario row), the bearing 236996814 mod 36001
  // = 2231, then x and z of each unit, mod 20001: 19789 and 7368, 7616 and 19963.
  std::mt19937 g(5);
  const std::uint32_t draws[] = {953453411u, 236996814u, 3739766767u,
                                 3570525885u, 887852006u, 1562238070u};
  // Checks the generator itself first. If this fails, the numbers below are wrong and not the
  // referee.
  for (std::uint32_t d : draws) ASSERT_EQ(g(), d);
  // The base point (0, 0, 200000) turned by 22.31 degrees: (200000 sin 22.31,
  // 200000 cos 22.31) = (75923.5, 185028.7). Looked at from the origin it lies
  // at atan(75923 / 185028) = 22.3099 degrees, 2230: the units face 18000 - 2230.
  SRand(5);
  Step(j, 100);
  std::vector<CubCreationRecord> units;
  for (const CubCreationRecord& r : created_)
    if (r.typeId == 46) units.push_back(r);
  ASSERT_EQ(units.size(), 2u);
  // A drawn offset runs from 0 to 20000, and taking off 10000 centres it on the base point: x is
  // 85712 and z 182396.
  EXPECT_EQ(units[0].pose.x, 75923 + 19789 - 10000);
  EXPECT_EQ(units[0].pose.z, 185028 + 7368 - 10000);
  EXPECT_EQ(units[1].pose.x, 75923 + 7616 - 10000);
  EXPECT_EQ(units[1].pose.z, 185028 + 19963 - 10000);
  // Both units face the same way, because the heading comes from the base point and not from each
  // unit's own place.
  EXPECT_EQ(units[0].angles.heading, 15770);
  EXPECT_EQ(units[1].angles.heading, 15770);
}

// Mended: an empty wave scenario ends the game with a report naming it.
TEST_F(SurvivalTest, EmptyWaveScenarioIsFatal) {
  // A comment line is all it holds, so the file exists but yields no commands.
  dir_->WriteFile("obj_senario/ObjSenario01500.sen", "; nothing\n");
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  auto* j = Survival<CubStageJudge14_CL>();
  root().Director.EnemyAliveCount = 0;
  EXPECT_THROW(Step(j, 100), CubProcessEnded);
  SetCubEndProcessHandler(nullptr);
  // The report names the first survival stage, whose code the last stage runs for its waves.
  EXPECT_EQ(CubLastFatalReport().source, "Object\\Concreate\\cub_stage_judge12");
}

// The wave scripts the game ships, not ones written here.
class ShippedWaveTest : public StageJudgeTest {
 protected:
  void SetUp() override {
    StageJudgeTest::SetUp();
    // Comes after the base SetUp, which makes the folder. The copy throws if the shipped folder is
    // missing, and also if a file of the same name is already there.
    std::filesystem::copy(std::filesystem::path(harness::GameFolder()) / "obj_senario",
                          std::filesystem::path(dir()) / "obj_senario",
                          std::filesystem::copy_options::recursive);
  }
};

// Every fixed row of the second stage's table, spawned by the judge the
// factory makes: where each unit stands, as its height, its horizontal
// distance from the map centre and its signed offset across the line from
// the centre to the row's first unit. The headings are the judge's own
// draws, so the rows come in from all round the field.
TEST_F(ShippedWaveTest, SecondStageFixedRowsStartOnTheirRings) {
  struct Spot {
    std::int32_t y;
    double distance, side;
  };
  // On the ground 300000 out, one behind the other 10000 apart.
  const Spot ground[] = {{0, 300000, 0}, {0, 310000, 0}, {0, 320000, 0}};
  // 30000 up and 500000 out, 15000 apart, the second 18000 to one side and
  // the third 30000 to the other: hypot(515000, 18000), hypot(530000, 30000).
  const Spot air[] = {{-30000, 500000, 0}, {-30000, 515314.5, 18000}, {-30000, 530848.4, -30000}};
  struct Case {
    const char* name;
    std::vector<int> rows;
    const Spot* spots;
  };
  const Case cases[] = {
      {"ground rows", {38, 41, 43, 45, 47, 49, 51, 54, 56, 59, 61, 63, 65, 67, 69,
                       72, 76, 79, 82, 86, 89, 92, 96, 99, 103, 106, 109, 112, 117, 120},
       ground},
      {"transport rows", {8, 11, 23, 33, 40, 52, 57, 71, 75, 83, 93, 100, 113, 115, 121}, air},
  };
  const std::span<const CubSurvivalWave> table = CubSurvivalWaves13();
  std::set<int> listed;
  for (const Case& c : cases) listed.insert(c.rows.begin(), c.rows.end());
  // Guards the lists above: a row with a fixed scenario that is not listed fails here, so a
  // changed table cannot slip past the positions. There are 30 + 15 = 45 such rows.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].firstScenario >= 1468) {
      EXPECT_TRUE(listed.count(static_cast<int>(i))) << "row " << i;
    }
  }

  auto* judge = dynamic_cast<CubStageJudge13_CL*>(
      root().ObjectFactory.CreateObject(CubStageJudge13_CL::kTypeId, CubPose{}, CubAngles{}, 0));
  ASSERT_NE(judge, nullptr);
  // Two steps take the new referee past ages 0 and 1, before waves are asked for.
  Step(judge, 100);
  Step(judge, 100);
  SRand(3);
  int off_axes = 0;
  for (const Case& c : cases) {
    for (int row : c.rows) {
      SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(row));
      const CubSurvivalWave& wave = table[row];
      // Each row is forced by hand: records dropped, no enemies, its index set and no pause. The
      // rows before it leave nothing behind that matters.
      created_.clear();
      root().Director.EnemyAliveCount = 0;
      judge->WaveIndex = static_cast<std::uint8_t>(row);
      judge->WaveDelay = 0;
      Step(judge, 100);
      std::vector<CubPose> units;
      // Reads where the object stands now and not the pose it was created with, as the referee may
      // place it afterwards.
      for (const CubCreationRecord& r : created_)
        if (r.typeId == wave.type) units.push_back(r.object->GetPose());
      ASSERT_EQ(units.size(), static_cast<std::size_t>(wave.count));
      const double x0 = units[0].x, z0 = units[0].z;
      const double r0 = std::hypot(x0, z0);
      // Near an axis a swap of x and z or a lost sign could go unnoticed, so the rows well away
      // from both axes are counted.
      if (std::abs(x0) > 1000 && std::abs(z0) > 1000) ++off_axes;
      for (std::size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE("unit " + std::to_string(i));
        const double x = units[i].x, z = units[i].z;
        EXPECT_EQ(units[i].y, c.spots[i].y);
        EXPECT_NEAR(std::hypot(x, z), c.spots[i].distance, 2.0);
        // The cross product divided by the first unit's distance is the offset across the line.
        // With the first unit at (0, 500000) and the second at (-18000, 515000) it is 9000000000 /
        // 500000 = 18000.
        EXPECT_NEAR((x0 * z - z0 * x) / r0, c.spots[i].side, 2.0);
      }
    }
  }
  // Of 45 rows at least 40 must lie off the axes, which would not happen if the headings were
  // fixed or unused.
  EXPECT_GE(off_axes, 40);
}

// ---- the wave tables ----

struct TableFacts {
  std::span<const CubSurvivalWave> rows;
  int units;
  // Rows whose first scenario is below this number draw a route and need a choice of at least two.
  // The last table has 0, so the rule applies to none of its rows.
  std::int32_t route_limit;
  std::map<std::pair<int, int>, int> scenario_rows;     // (first, last) -> rows
  std::map<int, std::pair<int, int>> per_type;          // type -> (rows, units)
  std::map<int, int> pauses;                            // row -> pause
  std::vector<CubSurvivalWave> head, tail;
  std::set<int> counts;
};

// Turns the short form, a pause and its rows, into a lookup by row. A row listed under two pauses
// keeps the later one.
std::map<int, int> Pauses(std::initializer_list<std::pair<int, std::vector<int>>> groups) {
  std::map<int, int> out;
  for (const auto& [value, rows] : groups)
    for (int r : rows) out[r] = value;
  return out;
}

TEST(SurvivalWaveTables, RowsUnitsScenariosPausesAndCounts) {
  const TableFacts tables[] = {
      {CubSurvivalWaves12(), 251, 1318,
       {{{1308, 1317}, 23}, {{1318, 1318}, 173}},
       {{3, {3, 9}}, {8, {23, 26}}, {9, {4, 12}}, {12, {2, 2}}, {13, {2, 2}}, {16, {6, 8}},
        {18, {2, 2}}, {19, {19, 28}}, {20, {1, 3}}, {21, {23, 27}}, {24, {24, 26}},
        {27, {18, 23}}, {30, {6, 6}}, {31, {2, 2}}, {35, {15, 23}}, {39, {27, 29}},
        {40, {8, 10}}, {41, {11, 13}}},
       Pauses({{150, {36, 41, 47, 55, 58, 64, 68, 75, 81, 87, 93, 97, 101, 103, 107, 111, 115,
                      123, 128, 134, 151, 180}},
               {600, {72, 89, 118, 141, 165, 195}}}),
       {{3, 3, 1308, 1317, 0}, {3, 3, 1308, 1317, 0}, {31, 1, 1308, 1317, 0}},
       {{27, 1, 1318, 1318, 600}},
       {1, 2, 3}},
      {CubSurvivalWaves13(), 211, 1468,
       {{{1431, 1467}, 61}, {{1451, 1467}, 16}, {{1468, 1468}, 30}, {{1469, 1469}, 1},
        {{1470, 1470}, 6}, {{1471, 1471}, 7}, {{1472, 1472}, 1}},
       {{3, {1, 3}}, {8, {15, 24}}, {9, {1, 3}}, {12, {3, 3}}, {13, {2, 2}}, {16, {2, 2}},
        {18, {2, 2}}, {19, {17, 29}}, {20, {1, 3}}, {21, {15, 25}}, {24, {12, 22}},
        {30, {8, 15}}, {36, {8, 12}}, {39, {16, 28}}, {40, {6, 11}}, {41, {6, 11}},
        {11001, {7, 16}}},
       Pauses({{225, {6, 7, 9, 11, 14, 15, 16, 17, 20, 23, 24, 27, 31, 33, 36, 38, 41, 44, 46,
                      48, 51, 55, 56, 63, 70, 78, 95, 112}},
               {375, {71, 87}},
               {675, {102, 121}}}),
       {{3, 3, 1451, 1467, 0}, {13, 1, 1451, 1467, 0}},
       {{11001, 3, 1471, 1471, 675}},
       {1, 2, 3}},
      {CubSurvivalWaves14(), 501, 0,
       {{{1500, 1500}, 266}},
       {{46, {77, 209}}, {47, {67, 140}}, {48, {53, 82}}, {49, {39, 40}}, {50, {30, 30}}},
       Pauses({{225, {2, 6, 12, 13, 16, 19, 20, 23, 25, 27, 29, 34, 37, 41, 44, 50, 55, 58, 65,
                      68, 70, 71, 77, 78, 81, 82, 88, 97, 100, 104, 105, 109, 112, 114, 115,
                      119, 123, 126, 133, 135, 141, 143, 144, 151, 154, 158, 159, 161, 164,
                      167, 169, 173, 176, 179, 182, 185, 189, 192, 195, 198, 206, 209, 213,
                      215, 239}},
               {300, {10, 35, 47, 59, 94, 249, 259}}}),
       {{46, 2, 1500, 1500, 0}, {46, 2, 1500, 1500, 0}, {46, 2, 1500, 1500, 225},
        {47, 1, 1500, 1500, 0}},
       {{50, 1, 1500, 1500, 0}},
       {1, 2, 3, 5}},
  };
  // The scenario counts must add up to these as well: 23 + 173 = 196 for the first table.
  const std::size_t sizes[] = {196, 122, 266};
  auto same = [](const CubSurvivalWave& a, const CubSurvivalWave& b) {
    return a.type == b.type && a.count == b.count && a.firstScenario == b.firstScenario &&
           a.lastScenario == b.lastScenario && a.pause == b.pause;
  };
  for (int k = 0; k < 3; ++k) {
    const TableFacts& f = tables[k];
    SCOPED_TRACE(12 + k);
    ASSERT_EQ(f.rows.size(), sizes[k]);
    int units = 0;
    std::map<std::pair<int, int>, int> scenario_rows;
    std::map<int, std::pair<int, int>> per_type;
    std::map<int, int> pauses;
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
      const CubSurvivalWave& r = f.rows[i];
      units += r.count;
      // A missing key starts at 0 in a map, so the first row of a kind needs no special case. The
      // same holds for the tallies by type.
      ++scenario_rows[{r.firstScenario, r.lastScenario}];
      ++per_type[r.type].first;
      per_type[r.type].second += r.count;
      // Rows without a pause are left out on both sides, so a pause that turns up on an unlisted
      // row fails the comparison too.
      if (r.pause != 0) pauses[static_cast<int>(i)] = r.pause;
      EXPECT_TRUE(f.counts.count(r.count)) << "row " << i;
      // A route row must offer a second scenario, or the redraw never ends.
      if (r.firstScenario < f.route_limit) {
        EXPECT_GT(r.lastScenario, r.firstScenario) << "row " << i;
      }
    }
    EXPECT_EQ(units, f.units);
    EXPECT_EQ(scenario_rows, f.scenario_rows);
    EXPECT_EQ(per_type, f.per_type);
    EXPECT_EQ(pauses, f.pauses);
    // Shows a row that has moved, which the totals cannot. The tail is matched from the end: in
    // the first table its only entry is row 195.
    for (std::size_t i = 0; i < f.head.size(); ++i) EXPECT_TRUE(same(f.rows[i], f.head[i])) << i;
    for (std::size_t i = 0; i < f.tail.size(); ++i)
      EXPECT_TRUE(same(f.rows[f.rows.size() - f.tail.size() + i], f.tail[i])) << i;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
