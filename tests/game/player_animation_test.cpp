// The player's Type-12 body seen from outside: burner glow, motion choice and
// placement of its companion model.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_body.h"
#include "Object/cub_joint_manager.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class AnimatedPlayer : public CubPlayer_CL {
 public:
  using CubPlayer_CL::AnimateCompanion;
  using CubPlayer_CL::PlaceCompanion;
};

struct State {
  bool dash = false, jump = false;
  std::int32_t forward = 0;
};

class PlayerAnimationTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    p_ = new AnimatedPlayer;
    p_->ObjectId = 1;
    p_->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
    p_->Show();
    root().ObjectManager.Register(p_, CubRegisterKind::Player);
    ASSERT_NE(p_->Companion, nullptr);
    body_ = dynamic_cast<CubKervZuzi12Body_CL*>(p_->Companion->GetJointManager()->FindJoint(1)->part);
    ASSERT_NE(body_, nullptr);
  }
  // One frame of the animation step in the state given, with the flags'
  // "before" twins moved on as the update does.
  void Frame(const State& s) {
    p_->DashingNow = s.dash;
    p_->InJump = s.jump;
    p_->ForwardSpeed = s.forward;
    p_->AnimateCompanion();
    p_->PlaceCompanion();
    p_->DashingBefore = p_->DashingNow;
    p_->JumpingBefore = p_->InJump;
  }
  // The glow after each of n frames.
  std::vector<int> Glow(const State& s, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      Frame(s);
      out.push_back(body_->BurnerLevel);
    }
    return out;
  }
  AnimatedPlayer* p_ = nullptr;
  CubKervZuzi12Body_CL* body_ = nullptr;
};

TEST_F(PlayerAnimationTest, DashThenJumpThenLandingIntoADash) {
  const State dash{true, false, -200};
  Frame(dash);
  EXPECT_EQ(p_->BodyMotion, 1001);
  EXPECT_EQ(body_->BurnerLevel, 1);
  // A step every third frame, and no higher than 3 on the ground.
  EXPECT_EQ(Glow(dash, 11), (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3}));
  // A jump begun in the dash: 1003, and the glow climbs a step every fourth frame to 7.
  const State jump{false, true, -200};
  Frame(jump);
  EXPECT_EQ(p_->BodyMotion, 1003);
  EXPECT_EQ(body_->BurnerLevel, 4);
  EXPECT_EQ(Glow(jump, 16), (std::vector<int>{4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 7}));
  // Landing into a dash starts the dash motion in its first frame.
  Frame(dash);
  EXPECT_EQ(p_->BodyMotion, 1001);
  EXPECT_EQ(body_->BurnerLevel, 7);  // the countdown of the last jump step runs out first
}

TEST_F(PlayerAnimationTest, ABackwardDashPlays1005AndTheGlowFalls) {
  body_->BurnerLevel = 5;
  const State back{true, false, 100};
  Frame(back);
  EXPECT_EQ(p_->BodyMotion, 1005);
  EXPECT_EQ(body_->BurnerLevel, 4);
  EXPECT_EQ(Glow(back, 8), (std::vector<int>{4, 3, 3, 2, 2, 1, 1, 0}));
  EXPECT_EQ(Glow(back, 2), (std::vector<int>{0, 0}));
}

TEST_F(PlayerAnimationTest, MotionOffKeepsTheScenariosMotionButStillPlacesAndUpdates) {
  p_->MotionOff = 1;
  p_->BodyMotion = 105;
  p_->ShowBody = 1;
  p_->Pose = At(1200, 0, -3400);
  p_->Angles.heading = 9000;
  Frame(State{});  // the root's own first-frame motion
  // The motion a scenario gave it: a cycle that runs on.
  CubJointManager_CL& j = *p_->Companion->GetJointManager();
  j.SetMotionScript(root().Director.Executant.LoadJointScenario(1002));
  const CubScenarioCommand* script = j.GetMotionScript();
  const std::uint32_t age = p_->Companion->Age;
  Frame(State{true, false, -200});
  EXPECT_EQ(p_->BodyMotion, 105);
  EXPECT_EQ(j.GetMotionScript(), script);
  EXPECT_EQ(body_->BurnerLevel, 1);  // the burners still follow the machine
  EXPECT_EQ(p_->Companion->Age, age + 1);
  EXPECT_EQ(p_->Companion->Pose.x, 1200);
  EXPECT_EQ(p_->Companion->Pose.z, -3400);
  EXPECT_EQ(p_->Companion->Angles.pitch, 0);
  EXPECT_EQ(p_->Companion->Angles.heading, 9000);
  EXPECT_EQ(p_->Companion->Angles.roll, 0);
}

TEST_F(PlayerAnimationTest, WithoutGroundTheCompanionStandsOnTheMachine) {
  ASSERT_EQ(root().ObjectManager.GetGround(), nullptr);
  p_->ShowBody = 1;
  p_->Pose = At(0, 5000, 0);
  Frame(State{});
  EXPECT_EQ(p_->Companion->Pose.y, 5000);
  p_->ShowBody = 0;
  Frame(State{});
  EXPECT_EQ(p_->Companion->Pose.y, CubPlayer_CL::kOutOfSight);
}

// Flat ground at height 0.
class FlatGround : public CubGround_CL {
 public:
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
};

TEST_F(PlayerAnimationTest, OnGroundTheLowerFootStaysAboveTheSurface) {
  auto* ground = new FlatGround;
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, CubRegisterKind::Ground);
  p_->ShowBody = 1;
  p_->Pose = At(0, -3000, 0);
  Frame(State{});
  Frame(State{});
  EXPECT_EQ(p_->Companion->Pose.y, -3000);  // well above the ground: on the machine
  // Sunk below the surface: lifted by how far its lower foot hangs, at most 400.
  CubJointManager_CL& j = *p_->Companion->GetJointManager();
  const std::int32_t feet = std::max(j.FindJoint(2111)->part->GetPointWorld(8).y,
                                     j.FindJoint(2211)->part->GetPointWorld(8).y);
  const std::int32_t k = std::min(feet - p_->Companion->Pose.y, 400);
  ASSERT_GT(k, 0);
  p_->Pose = At(0, 300, 0);
  Frame(State{});
  EXPECT_EQ(p_->Companion->Pose.y, -k);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
