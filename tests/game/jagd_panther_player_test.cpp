// The JagdPanther in the player's hands: its start, box and steering, the
// long jump with its speed bonus and lift, the twin guns, rockets and weapon
// choice, its jointed body, its motions, and its HUD, each through the
// factory's real classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui_jagd_panther_player.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_jagd_panther_dummy.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
#include "Object/Concreate/weapons/cub_resuplly.h"
#include "Object/Concreate/weapons/cub_supply_carrier.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit_test.h"
#include "tests/game/game_fixture.h"
#include "tests/game/sound_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;
using JP = CubPlayerJagdPanther_CL;

// A unit the radar can lock.
class Unit : public CubGameObject_CL {
 public:
  void Update() override {}
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
};

// A unit that carries supplies for a resupply zone.
class Carrier : public CubGameObject_CL, public CubSupplyCarrier {
 public:
  void Update() override {}
  CubSupply::Stocks* SupplyStocks() override { return &stocks; }
  CubSupply::Stocks stocks;
};

class JagdPantherPlayerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root().ObjectFactory.SetCreationObserver(
        [this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  void TearDown() override {
    root().ObjectFactory.SetCreationObserver(nullptr);
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
  // The machine through the factory, in the player's hands.
  JP* Make(CubPose at = At(0, -5000, 0)) {
    auto* p = dynamic_cast<JP*>(root().ObjectFactory.CreateObject(JP::kMachine, at, CubAngles{}, 0));
    EXPECT_NE(p, nullptr);
    if (p) p->SetInputEnabled(1);
    made_.clear();
    return p;
  }
  // Standing on the ground, as the collision pass leaves it.
  static void Land(JP* p) { p->OnCollide(nullptr, 1, CubPose{}); }
  std::vector<const CubCreationRecord*> Made(std::int32_t type) const {
    std::vector<const CubCreationRecord*> out;
    for (const CubCreationRecord& r : made_)
      if (r.typeId == type) out.push_back(&r);
    return out;
  }
  std::vector<CubCreationRecord> made_;
};

TEST_F(JagdPantherPlayerTest, StartsWithItsStocksBodyAndHudUnderEachMode) {
  struct Case {
    const char* what;
    int mode;
    std::uint32_t hp;
    std::int32_t rockets, missiles;
  } const cases[] = {
      {"normal", 0, 900, 38, 8},
      {"double armour", JP::kDoubleArmourMode, 1800, 38, 8},
      {"hardest", JP::kHardestMode, 900, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(std::begin(root().Director.HiddenFlags), std::end(root().Director.HiddenFlags), 0);
    if (c.mode) root().Director.HiddenFlags[c.mode] = 1;
    JP* p = Make();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetMachineKind(), 90000);
    EXPECT_EQ(p->GetTypeId(), 0);
    EXPECT_EQ(p->HitPoints, c.hp);
    EXPECT_EQ(p->MaxHitPoints, static_cast<std::int32_t>(c.hp));
    EXPECT_EQ(p->Weapon, 2);
    EXPECT_EQ(p->GunRounds, 0);
    EXPECT_EQ(p->Rockets, c.rockets);
    EXPECT_EQ(p->MgHeat, 160u);
    EXPECT_EQ(p->Missiles, c.missiles);
    EXPECT_EQ(p->Flares, 24);
    EXPECT_EQ(p->SpecialAmmo, 0);
    EXPECT_EQ(p->RadarRange, 120000);
    EXPECT_EQ(p->JumpLift + p->GunSide + p->RocketSide, 0);
    // The sensors of the start last until the first update.
    EXPECT_EQ(p->ConeRange, 72000u);
    EXPECT_EQ(p->ConeHalfAngle, 2000u);
    EXPECT_EQ(p->AllRoundRange, 50000u);
    ASSERT_NE(p->BodyModel, nullptr);
    EXPECT_EQ(p->BodyModel->GetTypeId(), 50329);
    EXPECT_EQ(p->BodyModel->HitPoints, 65535u);
    EXPECT_EQ(p->BodyModel->GetCollisionClass(), kCollisionNone);
    EXPECT_STREQ(p->BodyModel->Name, "JAGD PANTHER");
    ASSERT_NE(p->Companion, nullptr);
    EXPECT_FALSE(p->Companion->IsVisible());
    auto* hud = dynamic_cast<CubGameGuiJagdPantherPlayer_CL*>(root().Director.GameGui.PlayerHud);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetMachineKind(), 90000);
    p->Update();
    EXPECT_EQ(p->ConeRange, 60000u);
    p->Weapon = JP::kWeaponRadar;
    p->Update();
    EXPECT_EQ(p->ConeRange, 120000u);
    EXPECT_EQ(p->ConeHalfAngle, 300u);
    EXPECT_EQ(p->AllRoundRange, 50000u);
    p->RemoveWithCompanion();
    root().ObjectManager.Update();
  }
}

TEST_F(JagdPantherPlayerTest, TheBodyIsTheJointTreeOfThirteenJagdPantherParts) {
  JP* p = Make();
  CubJointManager_CL* j = p->BodyModel->GetJointManager();
  ASSERT_NE(j, nullptr);
  struct Row {
    std::uint32_t path;
    std::int32_t type;
  } const rows[] = {{1, 50321},   {11, 50322},  {12, 50322},  {13, 50324},   {14, 50323},
                    {15, 50323},  {2, 50325},   {21, 50326},  {211, 50327},  {2111, 50328},
                    {22, 50326},  {221, 50327}, {2211, 50328}};
  for (const Row& r : rows) {
    const CubJointNode* n = j->FindJoint(r.path);
    ASSERT_TRUE(n && n->part) << r.path;
    EXPECT_EQ(n->part->GetTypeId(), r.type) << r.path;
  }
  // Two pivots at the origin, nothing drawn of its own.
  auto* root_model = dynamic_cast<CubJagdPantherDummy_CL*>(p->BodyModel);
  ASSERT_NE(root_model, nullptr);
  EXPECT_EQ(root_model->ModelPointCount, 2u);
  for (const CubModelPoint& m : root_model->Points) EXPECT_EQ(m.x | m.y | m.z, 0);
}

TEST_F(JagdPantherPlayerTest, TheBoxReachesTwoHundredLowerThanTheType12s) {
  JP* p = Make();
  struct Case {
    std::int32_t squat, bottom;
  } const cases[] = {{0, 1000}, {20, 864}, {100, 700}};
  for (const Case& c : cases) {
    p->LandingSquat = c.squat;
    EXPECT_EQ(p->GetBoundingBox().yBottom, c.bottom) << c.squat;
  }
}

TEST_F(JagdPantherPlayerTest, SteeringConstantsOnTheGroundAndInTheAir) {
  JP* p = Make();
  struct Case {
    const char* what;
    bool ground;
    std::uint32_t mask;
    std::uint8_t strong;
    std::int32_t forward, slide;
    std::int32_t forward_after, slide_after;
  } const cases[] = {
      {"dash forward", true, Bits::Forward, 1, -300, 0, -328, 0},
      {"dash capped", true, Bits::Forward, 1, -370, 0, -380, 0},
      {"pulled back 28", true, 0, 1, -500, 0, -472, 0},
      {"pulled back to the cap", true, 0, 1, -400, 0, -380, 0},
      {"back capped", true, Bits::Backward, 1, 370, 0, 380, 0},
      {"walk", true, Bits::Forward, 0, -90, 0, -100, 0},
      {"slide", true, Bits::SlideLeft, 1, 0, 270, 0, 280},
      {"slide right", true, Bits::SlideRight, 1, 0, 0, 0, -26},
      {"air forward", false, Bits::Forward, 1, -800, 0, -814, 0},
      {"air at -874 becomes -873", false, Bits::Forward, 1, -860, 0, -873, 0},
      {"air back", false, Bits::Backward, 1, 0, 0, 7, 0},
      {"air back capped", false, Bits::Backward, 1, 378, 0, 380, 0},
      {"air slide truncates", false, Bits::SlideLeft, 1, 0, 1, 0, 18},
      {"air slide right", false, Bits::SlideRight, 1, 0, 0, 0, -17},
      {"air slide capped", false, Bits::SlideLeft, 1, 0, 550, 0, 560},
  };
  for (const Case& c : cases) {
    p->OnGround = c.ground ? 1 : 0;
    p->ForwardSpeed = c.forward;
    p->SlideSpeed = c.slide;
    p->Steer(c.mask, c.strong);
    EXPECT_EQ(p->ForwardSpeed, c.forward_after) << c.what;
    EXPECT_EQ(p->SlideSpeed, c.slide_after) << c.what;
  }
}

TEST_F(JagdPantherPlayerTest, AFastJumpTakesTheSpeedBonusThenTwoImpulsesAndBoostsThreeTimesAsLong) {
  JP* p = Make();
  Land(p);
  p->JumpCharges = 3;
  p->ForwardSpeed = -800;
  p->OnKeysPressed(Bits::JumpBoost);
  EXPECT_EQ(p->VerticalSpeed, -434);  // 280 and int(420 / 380 x 0.5 x 280) = 154
  EXPECT_EQ(p->BoostFrames, 120);
  EXPECT_EQ(p->JumpImpulseFrames, 2);
  EXPECT_EQ(p->JumpCharges, 2u);
  EXPECT_EQ(p->InJump, 1);
  // The shock wave on the ground height (none here: the machine's own y).
  ASSERT_EQ(Made(31007).size(), 1u);
  EXPECT_EQ(Made(31007)[0]->pose.y, -5000);
  // Each impulse frame takes 280, the boost phase gives 35 back above -112.
  std::vector<std::int32_t> speeds;
  int boost_used = 0;
  for (int i = 0; i < 30; ++i) {
    const std::uint8_t before = p->BoostFrames;
    p->Update();
    boost_used += before - p->BoostFrames;
    speeds.push_back(p->VerticalSpeed);
  }
  EXPECT_EQ(speeds[0], -434 - 280 + 35);
  EXPECT_EQ(speeds[1], speeds[0] - 280 + 35);
  EXPECT_EQ(speeds[2], speeds[1] + 35);
  // Still driven beyond -760: one boost frame used every third frame.
  EXPECT_EQ(boost_used, 10);
  EXPECT_LE(p->ForwardSpeed, -760);

  // Without the surplus speed no bonus; without charges the refusal.
  JP* q = Make();
  Land(q);
  q->JumpCharges = 1;
  q->ForwardSpeed = -380;
  q->OnKeysPressed(Bits::JumpBoost);
  EXPECT_EQ(q->VerticalSpeed, -280);
  Land(q);
  q->OnKeysPressed(Bits::JumpBoost);
  EXPECT_EQ(q->InJump, 0);
  EXPECT_EQ(q->VerticalSpeed, 0);
}

TEST_F(JagdPantherPlayerTest, FallingFastDuringAFastJumpLiftsTwelveAFrameUntilBelowMinus90) {
  struct Case {
    std::int32_t forward;  // one less after the airborne decay
    std::int32_t vertical;
    bool lifts;
  } const cases[] = {{-800, 140, true}, {-761, 136, true}, {-760, 140, false}, {-800, 135, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.forward) + " " + std::to_string(c.vertical));
    JP* p = Make();
    p->OnGround = 0;
    p->InJump = 1;
    p->BoostFrames = 100;
    p->ForwardSpeed = c.forward;
    p->VerticalSpeed = c.vertical;
    p->Update();
    EXPECT_EQ(p->JumpLift, c.lifts ? 1 : 0);
    EXPECT_EQ(p->VerticalSpeed, c.vertical + (c.lifts ? -12 : 0) + 4);
    if (!c.lifts) continue;
    // Lifted frames: -12, then +4 above 0 or +6 down to -112, until below -90.
    int frames = 1;
    while (p->JumpLift == 1 && frames < 100) {
      const std::int32_t v = p->VerticalSpeed;
      p->Update();
      ++frames;
      const std::int32_t lifted = v - 12;
      EXPECT_EQ(p->VerticalSpeed, lifted + (lifted > 0 ? 4 : lifted < -112 ? 35 : 6)) << frames;
      EXPECT_EQ(p->JumpLift, lifted < -90 ? 0 : 1) << frames;
    }
    EXPECT_EQ(p->JumpLift, 0);
    EXPECT_LT(p->VerticalSpeed, -84);
  }
}

TEST_F(JagdPantherPlayerTest, TheTwinGunsFireBothOnceFromFortyThreeAndWaitTwentyOneFrames) {
  JP* p = Make();
  Land(p);
  p->FireDelay = 0;  // as the first update leaves it
  p->MgHeat = 43;
  p->OnKeysHeld(Bits::FireWeapon);
  EXPECT_EQ(p->MgHeat, 0u);
  const auto rounds = Made(40001);
  ASSERT_EQ(rounds.size(), 2u);
  // The gun of side 0 first: point 4, 30 to the right; then point 1, 30 to the left.
  const CubPose four = p->GetPointWorld(4), one = p->GetPointWorld(1);
  EXPECT_EQ(rounds[0]->pose.x, four.x);
  EXPECT_EQ(rounds[0]->pose.z, four.z);
  EXPECT_EQ(rounds[0]->angles.heading, 30);
  EXPECT_EQ(rounds[0]->angles.pitch, 35900);
  EXPECT_EQ(rounds[1]->pose.x, one.x);
  EXPECT_EQ(rounds[1]->angles.heading, 35970);
  EXPECT_EQ(p->GunSide, 0);
  // Both flashes, each gun's delay 3; a smoke puff at each.
  const auto flashes = Made(31013);
  ASSERT_EQ(flashes.size(), 2u);
  EXPECT_EQ(flashes[0]->pose.x, p->GetPointWorld(5).x);
  EXPECT_EQ(flashes[1]->pose.x, p->GetPointWorld(3).x);
  EXPECT_EQ(Made(31020).size(), 2u);
  EXPECT_EQ(p->MgFlashDelay, 3);
  EXPECT_EQ(p->AuxFlashDelay, 3);
  // Neither weapon-use flag for the guns.
  EXPECT_EQ(root().Director.MedalStats[CubMedalStat::NonMachineGunUsed], 0);
  EXPECT_EQ(root().Director.MedalStats[CubMedalStat::NonMainGunUsed], 0);
  // +2 a frame: above 40 again after 21 updates.
  for (int frame = 1; frame <= 21; ++frame) {
    made_.clear();
    Land(p);
    p->Update();
    p->OnKeysHeld(Bits::FireWeapon);
    EXPECT_EQ(Made(40001).size(), frame == 21 ? 2u : 0u) << frame;
  }
  // Neither a press nor a held key fires from a cold gauge.
  made_.clear();
  p->MgHeat = 40;
  p->OnKeysPressed(Bits::FireWeapon);
  p->OnKeysHeld(Bits::FireWeapon);
  EXPECT_TRUE(Made(40001).empty());
  EXPECT_EQ(p->MgHeat, 40u);
}

TEST_F(JagdPantherPlayerTest, RocketsLeaveOneAFrameFromPointsFiveAndThreeInTurn) {
  JP* p = Make();
  p->FireDelay = 0;
  p->Weapon = JP::kWeaponRockets;
  p->Rockets = 3;
  for (int i = 0; i < 4; ++i) p->OnKeysHeld(Bits::FireWeapon);
  const auto rockets = Made(40022);
  ASSERT_EQ(rockets.size(), 3u);
  const std::int32_t points[] = {5, 3, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rockets[i]->pose.x, p->GetPointWorld(points[i]).x) << i;
    const std::int32_t off = CubCommonCalc_CL::NormalizeAngle(rockets[i]->angles.heading + 50) - 50;
    EXPECT_LE(std::abs(off), 50) << i;
  }
  EXPECT_EQ(p->Rockets, 0);
  EXPECT_EQ(root().Director.MedalStats[CubMedalStat::NonMachineGunUsed], 1);
}

TEST_F(JagdPantherPlayerTest, WeaponKeysRunTwoToFiveAndTheRadarKeySelectsNothing) {
  JP* p = Make();
  struct Case {
    std::uint8_t from;
    std::uint32_t key;
    std::uint8_t to;
  } const cases[] = {
      {2, Bits::ChangeWeapon, 3},        {5, Bits::ChangeWeapon, 2},
      {5, Bits::WheelWeaponNext, 2},     {2, Bits::WheelWeaponPrevious, 5},
      {4, Bits::WheelWeaponPrevious, 3}, {5, Bits::SelectGun, 2},
      {2, Bits::SelectMg, 3},            {2, Bits::SelectRp, 4},
      {2, Bits::SelectAtm, 5},           {3, Bits::SelectRadar, 3},
  };
  for (const Case& c : cases) {
    p->Weapon = c.from;
    p->OnKeysPressed(c.key);
    EXPECT_EQ(p->Weapon, c.to) << int(c.from) << " " << c.key;
  }
}

TEST_F(JagdPantherPlayerTest, TheBodyBurnsBrighterInAJumpAndStartsEveryDashWith1001) {
  JP* p = Make();
  auto* body = dynamic_cast<CubJagdPantherBody_CL*>(p->BodyModel->GetJointManager()->FindJoint(1)->part);
  ASSERT_NE(body, nullptr);
  p->OnGround = 0;
  p->InJump = 1;
  p->BoostFrames = 120;
  std::vector<int> levels;
  for (int i = 0; i < 12; ++i) {
    p->Update();
    levels.push_back(body->BurnerLevel.level);
  }
  // One step every fourth frame (the countdown 3), up to 7.
  EXPECT_EQ(levels[0], 1);
  EXPECT_EQ(levels[3], 1);
  EXPECT_EQ(levels[4], 2);
  EXPECT_EQ(p->BodyMotion, 1003);
  const CubJointManager_CL& j = *p->BodyModel->GetJointManager();
  EXPECT_EQ(j.GetJointAngles(13).pitch, 7200);  // the wing opens 600 a frame up to 9000
  EXPECT_EQ(j.GetJointAngles(14).pitch, 5000);
  // A dash backwards starts 1001 too.
  Land(p);
  p->InJump = 0;
  for (int i = 0; i < 3; ++i) {
    Land(p);
    p->ForwardSpeed = 300;
    p->Update();
  }
  EXPECT_EQ(p->DashingNow, 1);
  EXPECT_EQ(p->BodyMotion, 1001);
}

// Joint angles (x, y, z) of the body, as the joint manager keeps them:
// negative angles read 36000 less.
using Joint = std::array<std::int32_t, 3>;

class JagdPantherPoseTest : public JagdPantherPlayerTest {
 protected:
  void SetUp() override {
    JagdPantherPlayerTest::SetUp();
    p_ = Make();
    ASSERT_NE(p_, nullptr);
    // The body's first update starts its standing motion; dropped, so that
    // only the machine's own poses move the joints.
    Land(p_);
    p_->Update();
    j().ClearMotionScript();
    p_->TurretHold = 1;  // the turret yaw stays where a case puts it
  }
  CubJointManager_CL& j() { return *p_->BodyModel->GetJointManager(); }
  Joint Get(std::uint32_t path) {
    const CubAngles a = j().GetJointAngles(path);
    return {a.pitch, a.heading, a.roll};
  }
  void Set(std::uint32_t path, const Joint& a) { j().SetJointAngles(path, {a[0], a[1], a[2]}); }
  // v pushed d further from 0: what a speed must be for friction to leave v.
  static std::int32_t Out(std::int32_t v, std::int32_t d) { return v > 0 ? v + d : v < 0 ? v - d : 0; }
  // A frame of a dash already under way (no motion begins) on the ground,
  // whose friction takes 13 off each speed before the body is posed; the
  // turn rate starts at the turn input, so it stays there.
  void DashFrame(std::int32_t forward, std::int32_t slide, std::int32_t turn) {
    Land(p_);
    p_->DashingNow = 1;
    p_->ForwardSpeed = Out(forward, 13);
    p_->SlideSpeed = Out(slide, 13);
    p_->TurnInput = p_->TurnRate = turn;
    p_->Update();
    EXPECT_EQ(p_->DashingNow, 1);
  }
  // A frame of a jump under way, its motion at the clock given; the air
  // takes 6 off the slide first.
  void JumpFrame(std::uint32_t clock, std::int32_t slide, std::int32_t turn) {
    p_->OnGround = 0;
    p_->InJump = p_->JumpingBefore = 1;
    p_->BoostFrames = p_->JumpImpulseFrames = 0;
    p_->ForwardSpeed = 0;
    p_->SlideSpeed = Out(slide, 6);
    p_->TurnInput = p_->TurnRate = turn;
    j().MotionClock = clock;
    p_->Update();
  }
  JP* p_ = nullptr;
};

// Dash legs: 21 = (33000, 0, 35000) and 22 = (33000, 0, 1000) going straight
// either way; V = part(TR, 1000) swings the leg on the outside of the turn
// and straightens that leg's knee by V (the leg inside the turn carries the
// machine, and keeps its knee); B = part(S, 500) leans the legs into a slide,
// twice as much on the leading leg. A negative turn rate turns left.
TEST_F(JagdPantherPoseTest, DashLegsFollowTheTurnAndTheSlide) {
  struct Case {
    const char* what;
    std::int32_t forward, slide, turn;
    Joint j21, j22;
    std::int32_t x211, x221;
  } const cases[] = {
      {"straight", -300, 0, 0, {33000, 0, 35000}, {33000, 0, 1000}, 6000, 6000},
      // Unlike the Type-12, backwards the legs keep the forward pose.
      {"straight backwards", 300, 0, 0, {33000, 0, 35000}, {33000, 0, 1000}, 6000, 6000},
      // TR -300: V = 1000: 22 = (35000, 1000, 500 + 1000); 221 x 6000 - 1000.
      {"full left turn", -300, 0, -300, {33000, 0, 35000}, {35000, 1000, 1500}, 6000, 5000},
      // TR -150: V = 500: 22 = (34000, 500, 1250); S -300: B = 500: 21 z -
      // 1000, 22 z - 500.
      {"half left turn, sliding right", -300, -300, -150, {33000, 0, 34000}, {34000, 500, 750},
       6000, 5500},
      // TR 225: V = 750: 21 = (34500, -750, 35000 - 375); S 150: B = 250: 21
      // z + 250, 22 z + 500.
      {"turning right, sliding left", -300, 150, 225, {34500, 35250, 34875}, {33000, 0, 1500},
       5250, 6000},
      // TR 300: V = 1000: 21 = (35000, -1000, 34500); S -75: B = 125: 21 z
      // - 250, 22 z - 125.
      {"full right turn, slight slide right", -300, -75, 300, {35000, 35000, 34250},
       {33000, 0, 875}, 5000, 6000},
      // S 300: B = 500.
      {"sliding left", -300, 300, 0, {33000, 0, 35500}, {33000, 0, 2000}, 6000, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DashFrame(c.forward, c.slide, c.turn);
    EXPECT_EQ(Get(21), c.j21);
    EXPECT_EQ(Get(22), c.j22);
    EXPECT_EQ(Get(211)[0], c.x211);
    EXPECT_EQ(Get(221)[0], c.x221);
    EXPECT_EQ(Get(2111)[0], 32000);
    EXPECT_EQ(Get(2211)[0], 32000);
  }
}

// In a jump past the motion's 13th frame the upper legs take the Type-12's
// jump pose (x 500, z 0, M2 = part(S, 500) of 300, M1 = part(TR, 1000)); the
// arm that pose turns is set again by the upper body: level, for pitch 0.
TEST_F(JagdPantherPoseTest, JumpLegsTakeTheType12PoseButNotItsArm) {
  struct Case {
    const char* what;
    std::uint32_t clock;
    std::int32_t slide, turn;
    Joint j21, j22;
  } const cases[] = {
      {"13 frames into the motion", 13, -300, -300, {1111, 2222, 3333}, {4444, 5555, 6666}},
      // M2 500: z -1500 and -1000; M1 1000: 22 z + 1000, x 2500; 21 z + 1000.
      {"sliding and turning right", 14, -300, -300, {500, 2222, 35500}, {2500, 5555, 0}},
      // M2 250: z 500 and 750; M1 500: 22 z - 500; 21 z - 500, x 1500.
      {"sliding and turning left", 14, 150, 150, {1500, 2222, 0}, {500, 5555, 250}},
      // M2 = trunc(175 / 300 x 500) = 291: z 582 and 873.
      {"sliding left at 175", 30, 175, 0, {500, 2222, 582}, {500, 5555, 873}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(21, {1111, 2222, 3333});
    Set(22, {4444, 5555, 6666});
    Set(11, {1234, 2000, 3000});
    JumpFrame(c.clock, c.slide, c.turn);
    EXPECT_EQ(Get(21), c.j21);
    EXPECT_EQ(Get(22), c.j22);
    EXPECT_EQ(Get(11), (Joint{0, 0, 0}));
  }
}

// Upper body: the body takes a third of the signed pitch and the whole turret
// yaw, both arms twice that third, with no stride term; without input all
// three stand level. Divisions truncate toward zero.
TEST_F(JagdPantherPoseTest, TheUpperBodyTakesPitchAndTheWholeTurretOnlyWithInput) {
  struct Case {
    const char* what;
    bool input, dash;
    std::int32_t pitch, turret;
    Joint j1, arms;
  } const cases[] = {
      // P 4000: 1333 and 2666.
      {"pitched down, turret left", true, false, 4000, 2500, {1333, 2500, 0}, {2666, 0, 0}},
      // P = -5000: -1666 and -3332; turret -3003.
      {"pitched up, turret right", true, false, 31000, -3003, {34334, 32997, 0}, {32668, 0, 0}},
      // P = -1: a third of it is 0, not -1.
      {"a hair up", true, false, 35999, 100, {0, 100, 0}, {0, 0, 0}},
      // Dashing, the stride (20) adds nothing.
      {"dashing", true, true, 4000, 2500, {1333, 2500, 0}, {2666, 0, 0}},
      {"without input", false, false, 4000, 2500, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p_->SetInputEnabled(c.input ? 1 : 0);
    for (std::uint32_t path : {1u, 11u, 12u}) Set(path, {1234, 2000, 3000});
    p_->Angles.pitch = c.pitch;
    p_->TurretYaw = c.turret;
    if (c.dash) {
      p_->StrideLevel = 20;
      DashFrame(-300, 0, 0);
      EXPECT_EQ(p_->StrideLevel, 20);
    } else {
      Land(p_);
      p_->ForwardSpeed = p_->SlideSpeed = 0;
      p_->Update();
    }
    EXPECT_EQ(Get(1), c.j1);
    EXPECT_EQ(Get(11), c.arms);
    EXPECT_EQ(Get(12), c.arms);
  }
}

TEST_F(JagdPantherPlayerTest, TheBodyStandsTwoHundredLowerWhenShownAndWaitsFarAwayOtherwise) {
  JP* p = Make();
  p->Update();
  EXPECT_EQ(p->BodyModel->Pose.x, JP::kOutOfSight);
  EXPECT_EQ(p->BodyModel->Pose.y, JP::kOutOfSight);
  // Without a ground the sole rule has nothing to keep the feet out of.
  p->ShowBody = 1;
  p->Update();
  EXPECT_EQ(p->BodyModel->Pose.y, p->Pose.y + 200);
  EXPECT_EQ(p->BodyModel->Pose.x, p->Pose.x);
  EXPECT_EQ(p->BodyModel->Angles.heading, p->Angles.heading);
}

TEST_F(JagdPantherPlayerTest, AMissingStandingMotionEndsTheGameWithTheLoadersReport) {
  JP* p = Make();
  ASSERT_EQ(std::rename("joint_senario/JointSenario00100.sen", "joint_senario/kept.sen"), 0);
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  p->ShowBody = 1;
  EXPECT_THROW(p->Update(), CubProcessEnded);
  EXPECT_EQ(CubLastFatalReport().message, "モーション制御ファイルが見つかりません");
}

// The Type-12's motions 1000-1009 are worn by this tree too: on the joints
// both trees have they read the same, and what only one tree has is left to
// the code (1 and 11-15 are written every frame; 3 is the Type-12's alone).
TEST_F(JagdPantherPlayerTest, TheType12MotionsReadTheSameOnTheSharedJointsOfBothTrees) {
  CubObjBase_CL* type12 = root().ObjectFactory.CreateObject(9995, At(0, 0, 0), CubAngles{}, 0);
  CubObjBase_CL* jagd = root().ObjectFactory.CreateObject(50329, At(0, 0, 0), CubAngles{}, 0);
  ASSERT_TRUE(type12 && jagd);
  CubJointManager_CL& a = *type12->GetJointManager();
  CubJointManager_CL& b = *jagd->GetJointManager();
  const std::uint32_t shared[] = {2, 21, 211, 2111, 22, 221, 2211};
  for (std::int32_t number : {1000, 1001, 1002, 1003, 1005, 1006, 1007, 1008, 1009}) {
    SCOPED_TRACE(number);
    char name[64];
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    std::FILE* file = std::fopen(name, "r");
    ASSERT_NE(file, nullptr);
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
      int frame = 0, path = 0;
      char word[8] = {};
      if (std::sscanf(line, "%d JNT %7s %d", &frame, word, &path) < 3) continue;
      if (std::string(word) != "STAX" && std::string(word) != "MVAX") continue;
      const auto p = static_cast<std::uint32_t>(path);
      const bool code_writes = p == 1 || (p >= 11 && p <= 15);
      EXPECT_TRUE(b.FindJoint(p) != nullptr || p == 3) << line;
      EXPECT_TRUE(std::find(std::begin(shared), std::end(shared), p) != std::end(shared) ||
                  code_writes || p == 3)
          << line;
    }
    std::fclose(file);
    for (CubJointManager_CL* j : {&a, &b}) {
      for (std::uint32_t path : shared) j->SetJointAngles(path, CubAngles{});
      j->SetMotionScript(root().Director.Executant.LoadJointScenario(number));
    }
    for (int step = 0; step < 40; ++step) {
      a.StepMotionScript();
      b.StepMotionScript();
      for (std::uint32_t path : shared) {
        const CubAngles x = a.GetJointAngles(path), y = b.GetJointAngles(path);
        ASSERT_TRUE(x.pitch == y.pitch && x.heading == y.heading && x.roll == y.roll)
            << "path " << path << " step " << step;
      }
    }
  }
  // Neither root is in a list of the object manager; their parts go with them.
  type12->Remove();
  jagd->Remove();
  delete type12;
  delete jagd;
}

TEST_F(JagdPantherPlayerTest, ItemsAndZonesFillItsOwnRows) {
  JP* p = Make();
  // An item of grade 4: 250 hit points, 7 rockets and 24 flares, capped at 38 and 24.
  p->SetHitPoints(10);
  p->Rockets = 36;
  p->Flares = 20;
  auto* item = dynamic_cast<CubBulletItem_CL*>(
      root().ObjectFactory.CreateObject(40214, At(0, -5000, 0), CubAngles{}, 0));
  ASSERT_NE(item, nullptr);
  item->Grade = 4;
  item->Collide(p);
  EXPECT_EQ(p->HitPoints, 260u);
  EXPECT_EQ(p->Rockets, 38);
  EXPECT_EQ(p->Flares, 24);
  EXPECT_EQ(p->GunRounds, 0);
  // A zone: rockets up to 38 five at a time, missiles up to 8, never a gun round.
  auto* carrier = new Carrier;
  carrier->Init3d(&root(), At(0, -5000, 0), CubAngles{}, nullptr);
  carrier->ObjectId = 4242;
  carrier->stocks = CubSupply::Stocks{1000, 100, 10, 100, 100, 10, 0};
  root().ObjectManager.Register(carrier, CubRegisterKind::FriendlyUnit);
  p->Rockets = 20;
  p->Missiles = 7;
  auto* zone = dynamic_cast<CubResuplly_CL*>(
      root().ObjectFactory.CreateObject(40100, At(0, -5000, 0), CubAngles{}, 0));
  ASSERT_NE(zone, nullptr);
  zone->SourceId = carrier->ObjectId;
  zone->Collide(p);
  EXPECT_EQ(p->Rockets, 25);
  EXPECT_EQ(p->Missiles, 8);
  EXPECT_EQ(p->GunRounds, 0);
  EXPECT_EQ(carrier->stocks.gunRounds, 100);
}

// ---- the HUD ----

class JagdPantherHudTest : public JagdPantherPlayerTest {
 protected:
  void SetUp() override {
    JagdPantherPlayerTest::SetUp();
    player_ = Make(At(0, -5000, 0));
    ASSERT_NE(player_, nullptr);
    hud_ = dynamic_cast<CubGameGuiJagdPantherPlayer_CL*>(root().Director.GameGui.PlayerHud);
    ASSERT_NE(hud_, nullptr);
    kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  }
  std::vector<kit::test::CallEntry> DrawAll() {
    kit::test::ClearCallLog();
    hud_->DrawHud();
    return kit::test::CallLog();
  }
  std::vector<std::string> Draw(const char* call) {
    DrawAll();
    return Calls(call);
  }
  static std::vector<std::string> Calls(const char* call) {
    std::vector<std::string> out;
    for (const kit::test::CallEntry& e : kit::test::CallLog())
      if (e.name == call) out.push_back(e.args);
    return out;
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& prefix) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& a) { return a.rfind(prefix, 0) == 0; });
  }
  JP* player_ = nullptr;
  CubGameGuiJagdPantherPlayer_CL* hud_ = nullptr;
};

TEST_F(JagdPantherHudTest, ATargetAHundredTwentyThousandAwayStandsAtThreeHundredDegrees) {
  auto* t = new Unit;
  t->Init3d(&root(), At(0, -5000, -120000), CubAngles{}, nullptr);
  t->ObjectId = 77;
  root().ObjectManager.Register(t, CubRegisterKind::EnemyUnit);
  player_->Weapon = JP::kWeaponRadar;
  player_->RadarLockId = 77;
  player_->RadarLockObject = t;
  // sin 300 = -0.866, cos 300 = 0.5 on the ring of radius 53.
  EXPECT_TRUE(Has(Draw("DrawCircle"), "275 214 2 "));
}

TEST_F(JagdPantherHudTest, TheMgBarSpansOneHundredTwentyAboveForty) {
  struct Case {
    std::uint32_t charge;
    std::int32_t right;
  } const cases[] = {{160, 610}, {100, 592}};
  for (const Case& c : cases) {
    player_->MgHeat = c.charge;
    const auto boxes = Draw("DrawBox");
    // The list row at y 372: 35 pixels full, 17 at 100.
    EXPECT_TRUE(Has(boxes, "575 372 " + std::to_string(c.right) + " 380 " +
                               std::to_string(GetColor(50, 100, 255)) + " 1"))
        << c.charge;
  }
}

TEST_F(JagdPantherHudTest, RowsTagsAndReticlesFollowTheWeaponWithoutTheCannon) {
  struct Case {
    int weapon;
    std::string row, tag;
    const char* reticle;
  } const cases[] = {
      {2, "520 370 >>", "240 252   MG", "mg"},
      {3, "520 385 >>", "202 252   RP", "rp"},
      {4, "520 400 >>", "200 252  ATM", "atm"},
      {5, "520 415 >>", "225 252 RADAR", "radar"},
  };
  for (const Case& c : cases) {
    player_->Weapon = static_cast<std::uint8_t>(c.weapon);
    const auto texts = Draw("DrawStringToHandle");
    EXPECT_TRUE(Has(texts, c.row)) << c.weapon;
    EXPECT_TRUE(Has(texts, c.tag)) << c.weapon;
    EXPECT_STREQ(hud_->Reticle, c.reticle);
    EXPECT_FALSE(Has(Calls("DrawFormatStringToHandle"), "540 370 "));  // no gun row
  }
  player_->Weapon = 3;
  const auto lines = Draw("DrawLine");
  EXPECT_TRUE(Has(lines, "200 305 290 260"));
  EXPECT_TRUE(Has(lines, "440 305 350 260"));
  EXPECT_FALSE(Has(lines, "200 175 290 220"));
  EXPECT_FALSE(Has(Calls("DrawBox"), "230 190 410 290"));
  // Never the ground-impact range.
  EXPECT_EQ(root().Director.GameGui.GunImpactRange, CubGameGui_CL::kNoImpact);
}

TEST_F(JagdPantherHudTest, WithNothingInSightTheRingAndTickStayAtAlpha150) {
  root().Director.GameGui.TargetInSight = 0;
  const auto log = DrawAll();
  std::string blend;
  bool ring = false, tick = false;
  for (const kit::test::CallEntry& e : log) {
    if (e.name == "SetDrawBlendMode") blend = e.args;
    if (e.name == "DrawCircle" && e.args.rfind("320 240 15 ", 0) == 0) {
      ring = true;
      EXPECT_EQ(blend.rfind(std::to_string(DX_BLENDMODE_ALPHA) + " 150", 0), 0u) << blend;
    }
    if (e.name == "DrawLine" && e.args.rfind("320 225 320 215", 0) == 0) {
      tick = true;
      EXPECT_EQ(blend.rfind(std::to_string(DX_BLENDMODE_ALPHA) + " 150", 0), 0u) << blend;
    }
    // No black circles around the ring.
    EXPECT_FALSE(e.name == "DrawCircle" && (e.args.rfind("320 240 14 ", 0) == 0 ||
                                            e.args.rfind("320 240 16 ", 0) == 0));
  }
  EXPECT_TRUE(ring);
  EXPECT_TRUE(tick);
}

TEST_F(JagdPantherHudTest, TheStatusPanelIsTheRocketMachinesOne) {
  struct Case {
    std::uint32_t hp;
    const char* level;
  } const cases[] = {{900, "GREEN"}, {450, "GREEN"}, {449, "YELLOW"}};
  for (const Case& c : cases) {
    player_->HitPoints = c.hp;
    kit::test::ClearCallLog();
    hud_->DrawStatus(0);
    EXPECT_TRUE(Has(Calls("DrawStringToHandle"), std::string("498 35 DAMAGE : ") + c.level)) << c.hp;
  }
  const auto rows = Calls("DrawFormatStringToHandle");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find("RP  : 38"), std::string::npos);
  EXPECT_NE(rows[1].find("ATM : 8"), std::string::npos);
  EXPECT_TRUE(Has(Calls("DrawLine"), "490 162 630 162"));
}

// Under the camera lock the seeker tone is never started; with the camera
// free it sounds as the Type-12's.
class JagdPantherSoundTest : public SoundFixture {};

TEST_F(JagdPantherSoundTest, TheSeekerToneStartsOnlyWithTheCameraFree) {
  auto* p = dynamic_cast<JP*>(
      root().ObjectFactory.CreateObject(JP::kMachine, At(0, -5000, 0), CubAngles{}, 0));
  ASSERT_NE(p, nullptr);
  p->SetInputEnabled(1);
  p->Weapon = CubPlayer_CL::kWeaponMissile;
  for (const std::uint8_t locked : {1, 0}) {
    SCOPED_TRACE(int{locked});
    root().Camera.LockFlag = locked;
    kit::test::ClearCallLog();
    for (int i = 0; i < 3; ++i) p->Update();
    EXPECT_EQ(Starts(Se(18)), locked ? 0 : 1);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
