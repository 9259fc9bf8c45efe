// The player's Type-12 body seen from outside: burner glow, motion choice,
// joint poses and placement of its companion model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
  // Answers slot 77 as told: 90004 poses the companion as the ZO-1 does.
  std::int32_t GetMachineKind() const override { return kind; }
  std::int32_t kind = 0;
};

constexpr std::int32_t kZo1 = 90004;

// Joint angles (x, y, z) as the joint manager keeps them, 0..35999.
using Joint = std::array<std::int32_t, 3>;

// What the machine does in a posing frame. Each flag's "before" twin is the
// same, so no motion begins and only the code's own poses move the joints;
// the turn rate starts where the turn input is, so it stays there.
struct Moving {
  bool dash = false, walk = false, jump = false;
  std::int32_t forward = 0, slide = 0, turn = 0;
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
  // One posing frame of the companion alone (its own update, which would run
  // a motion script over the joints, is left out).
  void Pose(const Moving& m) { Pose(m, m.turn); }
  void Pose(const Moving& m, std::int32_t rate) {
    p_->DashingNow = p_->DashingBefore = m.dash;
    p_->WalkingNow = p_->WalkingBefore = m.walk;
    p_->InJump = p_->JumpingBefore = m.jump;
    p_->IdleNow = p_->IdleBefore = 0;
    p_->TurningNow = p_->TurningBefore = 0;
    p_->ForwardSpeed = m.forward;
    p_->SlideSpeed = m.slide;
    p_->TurnInput = m.turn;
    p_->TurnRate = rate;
    p_->AnimateCompanion();
  }
  CubJointManager_CL& joints() { return *p_->Companion->GetJointManager(); }
  Joint Get(std::uint32_t path) {
    const CubAngles a = joints().GetJointAngles(path);
    return {a.pitch, a.heading, a.roll};
  }
  void Set(std::uint32_t path, const Joint& a) { joints().SetJointAngles(path, {a[0], a[1], a[2]}); }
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

// Wings: 15 opens by turning its z down to 27000, 16 by turning it up to
// 9000, 600 a frame, and each rests there; closing runs the other way to 0.
// Burners open their x by 600 a frame up to a limit that a turn input lowers
// on the burner of that side; in a jump the limit also rises with speed.
TEST_F(PlayerAnimationTest, WingsAndBurnersOpenAndCloseByStateSpeedTurnAndSetting) {
  using Four = std::array<std::int32_t, 4>;  // wing 15 z, wing 16 z, burner 13 x, burner 14 x
  struct Case {
    const char* what;
    std::int32_t kind;
    std::uint8_t wing_mode;
    Moving m;
    Four before, after;
  } const cases[] = {
      // F 0: L = 0, N = 4000, both limits 8000 - 4000 = 4000; 3800 + 600 and
      // 4000 + 600 lie above it and come down 1200, stopped at 4000.
      {"jump, standing speed", 0, 0, {false, false, true, 0, 0, 0}, {0, 0, 3800, 4000},
       {35400, 600, 4000, 4000}},
      // F -300: L = -200, N = 0; TI 150 takes part(150, 1500) = 750 off burner
      // 13 only: 7600 > 7250 becomes max(6400, 7250) = 7250; burner 14 keeps
      // 7600 under 8000. The wings pass their stops and rest on them.
      {"jump, fast, turning left", 0, 0, {false, false, true, -300, 0, 150},
       {27300, 8700, 7000, 7000}, {27000, 9000, 7250, 7600}},
      // F -200: L = -100, N = 2000, burner 13's limit 6000; TI -300 takes 1500
      // off burner 14's: 4500. 6100 over 6000 stops at 6000; 6100 over 4500
      // comes down 1200 to 4900.
      {"jump, turning right", 0, 0, {false, false, true, -200, 0, -300}, {27000, 9000, 5500, 5500},
       {27000, 9000, 6000, 4900}},
      // Dashing at -200 with the wing setting 2 the wings open; 7800 + 600
      // stops at 8000 on both sides.
      {"dash at -200, setting 2", 0, 2, {true, false, false, -200, 0, 0}, {0, 0, 7800, 7800},
       {35400, 600, 8000, 8000}},
      // At -199 they close: 15 goes on up, 16 down. TI 300: burner 13's limit
      // 8000 - 1500 = 6500 stops 6800; burner 14 keeps 6800 under 8000.
      {"dash at -199, setting 2", 0, 2, {true, false, false, -199, 0, 300},
       {30000, 5000, 6200, 6200}, {30600, 4400, 6500, 6800}},
      // TI -150: 750 off burner 14's limit only.
      {"dash turning right", 0, 2, {true, false, false, -300, 0, -150}, {27000, 9000, 7800, 7800},
       {27000, 9000, 8000, 7250}},
      // The Type-12 opens only with setting 2: 35400 + 600 = 36000 closes to
      // 0, 300 - 600 < 0 to 0; a burner past 18000 is not held.
      {"dash fast, setting 0", 0, 0, {true, false, false, -300, 0, 0}, {35400, 300, 20000, 20000},
       {0, 0, 20600, 20600}},
      // Standing: 17000 + 600 is 18000 or less, so 0; burners down 600, 500 to 0.
      {"standing", 0, 2, {false, false, false, 0, 0, 0}, {17000, 5000, 500, 4000},
       {0, 4400, 0, 3400}},
      // The ZO-1 opens from -220 with setting 0 or 2.
      {"ZO-1 dash at -220, setting 0", kZo1, 0, {true, false, false, -220, 0, 0}, {0, 0, 0, 0},
       {35400, 600, 600, 600}},
      {"ZO-1 dash at -220, setting 2", kZo1, 2, {true, false, false, -220, 0, 0}, {0, 0, 0, 0},
       {35400, 600, 600, 600}},
      {"ZO-1 dash at -219, setting 2", kZo1, 2, {true, false, false, -219, 0, 0},
       {30000, 5000, 0, 0}, {30600, 4400, 600, 600}},
      {"ZO-1 dash fast, setting 1", kZo1, 1, {true, false, false, -300, 0, 0}, {30000, 5000, 0, 0},
       {30600, 4400, 600, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p_->kind = c.kind;
    root().WingMode = c.wing_mode;
    Set(15, {0, 0, c.before[0]});
    Set(16, {0, 0, c.before[1]});
    Set(13, {c.before[2], 0, 0});
    Set(14, {c.before[3], 0, 0});
    Pose(c.m);
    EXPECT_EQ((Four{Get(15)[2], Get(16)[2], Get(13)[0], Get(14)[0]}), c.after);
  }
}

TEST_F(PlayerAnimationTest, TheTurnRateFollowsTheInputThirtyAFrameOnlyWhileMoving) {
  struct Case {
    const char* what;
    Moving m;  // its turn is the input
    std::int32_t rate, expected;
  } const cases[] = {
      {"within 30: taken", {true, false, false, -300, 0, 30}, 0, 30},
      {"beyond 30: 30 towards it", {true, false, false, -300, 0, 31}, 0, 30},
      {"walking, downwards", {false, true, false, -50, 0, -300}, 100, 70},
      {"jumping, held at 300", {false, false, true, 0, 0, 400}, 290, 300},
      {"held at -300", {false, false, true, 0, 0, -500}, -300, -300},
      {"standing: none", {false, false, false, 0, 0, 200}, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pose(c.m, c.rate);
    EXPECT_EQ(p_->TurnRate, c.expected);
  }
}

// Dash legs: (A, B, C) = (33000, 6000, 32000) forward, (31000, 6500, 34000)
// backward; M1 = part(TR, 1000) swings the leg on the outside of the turn
// and the left arm, M2 = part(S, 500) leans both legs into a slide (the
// ZO-1's share of the slide is taken of 350, not 300). Negative angles are
// kept as 36000 less.
TEST_F(PlayerAnimationTest, DashLegsFollowTheDirectionTheTurnAndTheSlide) {
  struct Case {
    const char* what;
    std::int32_t kind;
    Moving m;
    Joint j21, j22, j11;
    std::int32_t x211, x221, x2111, x2211;
  } const cases[] = {
      // Straight: 21 = (A, -1000, 35000), 22 = (A, 1000, 1000); only arm 11's
      // x is written, its y and z stay.
      {"forward, straight", 0, {true, false, false, -300, 0, 0}, {33000, 35000, 35000},
       {33000, 1000, 1000}, {0, 2000, 3000}, 6000, 6000, 32000, 32000},
      // TR -300: M1 = 1000; 22 = (A + 2000, 2000, 2000), 221 x = B - 1000,
      // arm 11 = (4000, -1000, 0).
      {"forward, full right turn", 0, {true, false, false, -300, 0, -300}, {33000, 35000, 35000},
       {35000, 2000, 2000}, {4000, 35000, 0}, 6000, 5000, 32000, 32000},
      // Backward, TR 150: M1 = 500; 21 = (31000 + 1000, -1500, 34500), 211 x =
      // 6500 - 500, arm 11 = (2000, -500, 0).
      {"backward, half left turn", 0, {true, false, false, 150, 0, 150}, {32000, 34500, 34500},
       {31000, 1000, 1000}, {2000, 35500, 0}, 6000, 6500, 34000, 34000},
      // S -150: M2 = 250; 21 z - 750; 22 z - 250, x - 1000, y + 500; 221 x + 1000.
      {"forward, sliding right", 0, {true, false, false, -300, -150, 0}, {33000, 35000, 34250},
       {32000, 1500, 750}, {0, 2000, 3000}, 6000, 7000, 32000, 32000},
      // TR -75: M1 = 250 gives 22 = (33500, 1250, 1250), 221 x 5750, arm 11 =
      // (1000, -250, 0); then S 300: M2 = 500: 21 z + 500, x - 2000, y - 1000;
      // 211 x + 2000; 22 z + 1500.
      {"forward, turning and sliding left", 0, {true, false, false, -300, 300, -75},
       {31000, 34000, 35500}, {33500, 1250, 2750}, {1000, 35750, 0}, 8000, 5750, 32000, 32000},
      // The Type-12 at S -300: M2 = 500: 21 z 35000 - 1500; 22 = (33000 -
      // 2000, 1000 + 1000, 1000 - 500); 221 x + 2000.
      {"Type-12 sliding right at 300", 0, {true, false, false, -300, -300, 0},
       {33000, 35000, 33500}, {31000, 2000, 500}, {0, 2000, 3000}, 6000, 8000, 32000, 32000},
      // The ZO-1 at S -300: M2 = trunc(300 / 350 x 500) = 428: 21 z - 1284;
      // 22 = (33000 - 1712, 1000 + 856, 1000 - 428); 221 x + 1712.
      {"ZO-1 sliding right at 300", kZo1, {true, false, false, -300, -300, 0},
       {33000, 35000, 33716}, {31288, 1856, 572}, {0, 2000, 3000}, 6000, 7712, 32000, 32000},
      // The ZO-1 at S 175: M2 = 250 (the Type-12 would take 291).
      {"ZO-1 sliding left at 175", kZo1, {true, false, false, -300, 175, 0}, {32000, 34500, 35250},
       {33000, 1000, 1750}, {0, 2000, 3000}, 7000, 6000, 32000, 32000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p_->kind = c.kind;
    Set(11, {1234, 2000, 3000});
    Pose(c.m);
    EXPECT_EQ(Get(21), c.j21);
    EXPECT_EQ(Get(22), c.j22);
    EXPECT_EQ(Get(11), c.j11);
    EXPECT_EQ(Get(211)[0], c.x211);
    EXPECT_EQ(Get(221)[0], c.x221);
    EXPECT_EQ(Get(2111)[0], c.x2111);
    EXPECT_EQ(Get(2211)[0], c.x2211);
  }
}

// Jump legs once the jump motion has run more than 13 frames: both upper legs
// x 500 and z 0, spread by M2 = part(S, 500) and bent by M1 = part(TR, 1000),
// and arm 11 = (5 M1, -M1, -M1) while turning.
TEST_F(PlayerAnimationTest, JumpLegsSpreadWithTheSlideAndBendWithTheTurn) {
  struct Case {
    const char* what;
    std::int32_t kind;
    std::uint32_t clock;
    Moving m;
    Joint j21, j22, j11;
  } const cases[] = {
      // The crouch of the jump motion is still running: nothing written.
      {"13 frames into the motion", 0, 13, {false, false, true, 0, -300, -300}, {1111, 2222, 3333},
       {4444, 5555, 6666}, {1234, 2000, 3000}},
      // Straight, no slide: only x and z; no turn leaves the arm alone.
      {"straight", 0, 14, {false, false, true, 0, 0, 0}, {500, 2222, 0}, {500, 5555, 0},
       {1234, 2000, 3000}},
      // S -300: M2 = 500, z of 21 = -1500, of 22 = -1000; TR -300: M1 = 1000:
      // 22 z + 1000 = 0, x = 2500; 21 z + 1000 = -500.
      {"sliding and turning right", 0, 20, {false, false, true, 0, -300, -300}, {500, 2222, 35500},
       {2500, 5555, 0}, {5000, 35000, 35000}},
      // S 150: M2 = 250, z 500 and 750; TR 150: M1 = 500: 22 z - 500 = 250;
      // 21 z - 500 = 0, x = 1500.
      {"sliding and turning left", 0, 14, {false, false, true, 0, 150, 150}, {1500, 2222, 0},
       {500, 5555, 250}, {2500, 35500, 35500}},
      // S -75: M2 = 125, z -375 and -250; TR 75: M1 = 250: 22 z -500; 21 z -625, x 1000.
      {"slight slide right, slight turn left", 0, 14, {false, false, true, 0, -75, 75},
       {1000, 2222, 35375}, {500, 5555, 35500}, {1250, 35750, 35750}},
      // The Type-12 at S 175: M2 = trunc(175 / 300 x 500) = 291: z 582 and 873.
      {"Type-12 sliding left at 175", 0, 14, {false, false, true, 0, 175, 0}, {500, 2222, 582},
       {500, 5555, 873}, {1234, 2000, 3000}},
      // The ZO-1 at S 175: M2 = 250: z 500 and 750.
      {"ZO-1 sliding left at 175", kZo1, 14, {false, false, true, 0, 175, 0}, {500, 2222, 500},
       {500, 5555, 750}, {1234, 2000, 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p_->kind = c.kind;
    Set(21, {1111, 2222, 3333});
    Set(22, {4444, 5555, 6666});
    Set(11, {1234, 2000, 3000});
    joints().MotionClock = c.clock;
    Pose(c.m);
    EXPECT_EQ(Get(21), c.j21);
    EXPECT_EQ(Get(22), c.j22);
    EXPECT_EQ(Get(11), c.j11);
  }
}

// Body (joint 1) and gun arm (joint 12): the body takes a seventh of the
// dummy joint 3's heading as its roll, less part(TR, 500) for a left turn
// and more for a right one; both take a third of the signed pitch, the
// stride u in hundreds (-(stride / 2) when F is above 0) and a quarter of the
// turret yaw. Divisions truncate toward zero.
TEST_F(PlayerAnimationTest, BodyAndGunArmLeanWithPitchStrideTurretAndTurn) {
  struct Case {
    const char* what;
    Moving m;
    std::int32_t y3, pitch, turret;
    std::uint8_t stride;  // before the frame's step
    Joint j1, j12;
  } const cases[] = {
      // Standing: TR 0 whatever the input; stride 7 - 1 = 6, u = 6. P / 3 =
      // 1333; y = 7000 + 3 x 250; roll 7000 / 7 = 1000.
      {"standing, pitched down", {false, false, false, 0, 0, 200}, 7000, 4000, 1000, 7,
       {1933, 7750, 1000}, {2066, 250, 0}},
      // Dash forward, stride held at 20: u = 20. P = -5000, P / 3 = -1666:
      // x = -1666 + 2000 and -3332 - 2000; turret -1003 / 4 = -250: y =
      // 17999 - 750; roll 17999 / 7 = 2571, + part(-300, 500) = 3071.
      {"dash forward, pitched up, turning right", {true, false, false, -300, 0, -300}, 17999, 31000,
       -1003, 20, {334, 17249, 3071}, {30668, 35750, 0}},
      // Dash backward: u = -(20 / 2) = -10. Pitch 35999: P = -1, P / 3 = 0.
      // Y3 18000: roll -(18000 / 7) = -2571, less part(150, 500) = 250.
      {"dash backward, turning left", {true, false, false, 150, 0, 150}, 18000, 35999, 0, 20,
       {35000, 18000, 33179}, {1000, 0, 0}},
      // Rolling to a stop with F 50: stride 10 - 1 = 9, u = -(9 / 2) = -4.
      // Y3 35000: roll -(1000 / 7) = -142; y 35000 + 1500 wraps to 500.
      {"slowing, backwards", {false, false, false, 50, 0, 0}, 35000, 0, 2000, 10,
       {35600, 500, 35858}, {400, 500, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(3, {0, c.y3, 0});
    p_->Angles.pitch = c.pitch;
    p_->TurretYaw = c.turret;
    p_->StrideLevel = c.stride;
    Pose(c.m);
    EXPECT_EQ(Get(1), c.j1);
    EXPECT_EQ(Get(12), c.j12);
  }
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
  // Sunk below the surface: lifted until its lower foot's sole is on it,
  // however deep the legs hang.
  p_->Pose = At(0, 300, 0);
  Frame(State{});
  CubJointManager_CL& j = *p_->Companion->GetJointManager();
  const std::int32_t feet = std::max(j.FindJoint(2111)->part->GetPointWorld(8).y,
                                     j.FindJoint(2211)->part->GetPointWorld(8).y);
  EXPECT_EQ(feet, 0);
  EXPECT_LT(p_->Companion->Pose.y, -400);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
