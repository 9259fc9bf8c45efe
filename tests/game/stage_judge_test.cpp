// The mission referee: outcome tests, alarms, the interceptor, the wind-down
// and the outcome step, and the training ground's referee.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "Object/Concreate/missions/cub_stage_judge00.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/cub_ground.h"
#include "tests/game/sound_fixture.h"

namespace {

namespace Kind = CubRegisterKind;
namespace Out = CubStageOutcome;

class HillGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return height; }
  std::int32_t height = 0;
};

class JudgedPlayer : public CubPlayer_CL {
 public:
  std::int32_t GetMachineKind() const override { return kind; }
  void OnKeysPressed(std::uint32_t w) override { pressed.push_back(w); }
  void Update() override {}
  std::int32_t kind = 0;
  std::vector<std::uint32_t> pressed;
};

// The body a Type-12 shows from outside.
class Body : public CubObjBase_CL {
 public:
  void Update() override {}
};

// A 200 x 200 cell map: bound 30 is 261120 from the centre, 38 is 248832, 46 is 236544.
class StageJudgeTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    created_.clear();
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
    player_->WasOnGround = 1;
    player_->SetHitPoints(1500);
    root().ObjectManager.Register(player_, Kind::Player);
    root().ObjectManager.CommandVehicleFlag = 1;
    root().Director.EnemyAliveCount = 3;
    root().ObjectFactory.SetCreationObserver(
        [this](const CubCreationRecord& r) { created_.push_back(r); });
  }
  void TearDown() override {
    root().ObjectFactory.SetCreationObserver(nullptr);
    SoundFixture::TearDown();
  }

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
    root().FrameCounter = frame_counter;
    j->Update();
  }
  static std::int32_t T(std::int32_t t) { return t + 31; }
  void Place(std::int32_t x, std::int32_t z) { player_->SetPosition(At(x, 0, z)); }
  bool RadioQueued(std::int32_t id) const {
    for (CubRadioNode* n = root_->SoundManager.RadioHead; n; n = n->next)
      if (n->id == id) return true;
    return false;
  }
  int Created(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : created_) n += r.typeId == type ? 1 : 0;
    return n;
  }
  // Runs frames until the judge removes itself; false if it never does.
  bool RunToOutcomeStep(CubStageJudge01_CL* j, std::int32_t frame_counter, int limit = 200) {
    for (int i = 0; i < limit && !j->IsRemoved(); ++i) Step(j, frame_counter);
    return j->IsRemoved();
  }

  HillGround* ground_ = nullptr;
  JudgedPlayer* player_ = nullptr;
  std::vector<CubCreationRecord> created_;
};

TEST_F(StageJudgeTest, BoundsHalveTheProductUnsigned) {
  EXPECT_EQ(CubStageJudge01_CL::BoundX(*ground_, 30), 261120);
  ground_->MapHeight = 100;
  EXPECT_EQ(CubStageJudge01_CL::BoundZ(*ground_, 46), 82944);
  // A map narrower than the band wraps: the unsigned half is a large number.
  ground_->MapWidth = 20;
  EXPECT_EQ(CubStageJudge01_CL::BoundX(*ground_, 30),
            static_cast<std::int32_t>((std::uint32_t(20 - 30) * 3072u) / 2u));
}

TEST_F(StageJudgeTest, OutcomeTestsOfTheFirstMission) {
  const std::int32_t edge = CubStageJudge01_CL::BoundX(*ground_, 30);
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::int32_t frame_counter;
    std::uint8_t outcome;
  };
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
         root().ObjectManager.CommandVehicleFlag = 0;
         player_->kind = 90002;
       },
       100, Out::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
  root().SoundManager.ClearMessages();
  Step(j, T(3601));
  EXPECT_FALSE(RadioQueued(66));
}

TEST_F(StageJudgeTest, RadioSilenceLiftedAtAge15EvenBeforeWatching) {
  auto* j = MakeJudge(0);
  for (int age = 0; age < 15; ++age) Step(j, 40);
  EXPECT_FALSE(RadioQueued(14));
  Step(j, 40);
  EXPECT_TRUE(RadioQueued(14));
}

TEST_F(StageJudgeTest, StartingJudgeTestsNothing) {
  auto* j = MakeJudge(0);
  player_->SetHitPoints(0);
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
  player_->SetInputEnabled(1);
  Step(j, 100);
  ASSERT_EQ(j->Outcome, Out::Destroyed);
  for (int i = 0; i < 5; ++i) Step(j, 100);
  EXPECT_EQ(player_->pressed, std::vector<std::uint32_t>(6, 0x100u));
  EXPECT_EQ(j->WindDownFrames, 22);
  EXPECT_FALSE(player_->IsInputEnabled());
  player_->InJump = 0;
  player_->WasOnGround = 1;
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
  const Case cases[] = {
      {0, Out::Cleared, 100, -1},       {90000, Out::Cleared, 100, -1},
      {90001, Out::Cleared, 200, -1},   {90002, Out::Cleared, 300, -1},
      {90003, Out::Cleared, 300, -1},   {90004, Out::Cleared, 100, -1},
      {0, Out::Destroyed, 104, 106},    {90001, Out::TimeOver, 202, 107},
      {90002, Out::OutOfArea, 303, 108}, {0, Out::CommandLost, 101, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.outcome);
    TearDown();
    SetUp();
    player_->kind = c.kind;
    auto* body = new Body;
    body->Init(&root(), CubPose{}, CubAngles{});
    body->SetHitPoints(500);
    body->Age = 40;
    player_->Companion = body;  // the player owns it
    auto* j = MakeJudge();
    j->Outcome = c.outcome;
    j->WindDownFrames = 1;
    player_->RemoteViewId = 7;
    Step(j, 100);
    kit::test::ClearCallLog();
    Step(j, 100);
    ASSERT_TRUE(j->IsRemoved());
    EXPECT_EQ(root().Director.Executant.Number, c.scenario);
    EXPECT_EQ(player_->ShowBody, 1);
    EXPECT_EQ(player_->MotionOff, 1);
    EXPECT_EQ(player_->RemoteViewId, 0);
    EXPECT_FALSE(root().Camera.IsFollow());
    EXPECT_EQ(root().Director.GameGui.ContactAlarmTimer, 450);
    const bool has_body = c.kind == 0 || c.kind == 90004;
    EXPECT_EQ(body->Age, has_body ? 0u : 40u);
    if (c.outcome == Out::Destroyed) {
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
  root().ObjectManager.PlayerNode = nullptr;
  EXPECT_TRUE(RunToOutcomeStep(j, 100));
  EXPECT_EQ(root().Director.Executant.Number, 101);
}

TEST_F(StageJudgeTest, InterceptorAfterTheClimb) {
  struct Case {
    std::int32_t above;
    int frames;
  };
  for (const Case& c : {Case{12001, 51}, Case{10500, 151}}) {
    SCOPED_TRACE(c.above);
    TearDown();
    SetUp();
    player_->kind = 90001;
    ground_->height = 0;
    player_->SetPosition(At(1000, -1 - c.above, 2000));
    auto* j = MakeJudge();
    for (int i = 0; i < c.frames - 1; ++i) Step(j, 100);
    EXPECT_EQ(Created(9989), 0);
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
    EXPECT_EQ(Created(9989), 1);
    EXPECT_GT(j->AltitudeCount, 150u);
  }
}

TEST_F(StageJudgeTest, TrainingGroundKeepsTheMachineWholeAndOnTheField) {
  auto* j = MakeJudge<CubStageJudge00_CL>();
  const std::int32_t edge = CubStageJudge01_CL::BoundX(*ground_, 30);
  player_->SetHitPoints(0);
  player_->SetPosition(At(edge + 5000, -300, -edge - 5000));
  Step(j, T(99999));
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

}  // namespace
