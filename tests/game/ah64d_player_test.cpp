// The AH-64D in the player's hands: its start, the flight model over flat and
// stepped ground, landing and contact damage, the controls, the weapons, the
// visible body and the HUD, each through the factory's real classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui_ah64d_player.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/helicopters/cub_rotor_part.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/player/cub_ah64d_dummy.h"
#include "Object/Concreate/player/cub_player_ah64d.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
#include "Object/Concreate/weapons/cub_resuplly.h"
#include "Object/Concreate/weapons/cub_supply_carrier.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit_test.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Bits = CubInputBits;

// Ground at height 0, `step` higher (smaller y) from x >= `edge` on.
class StepGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t z) const override {
    // In pit mode only the exact origin is at height 0 and the rest is step higher. A machine
    // centred at 0, 0 therefore finds higher ground under each probe that is away from its centre.
    if (pit) return (x == 0 && z == 0) ? 0 : -step;
    return x >= edge ? -step : 0;
  }
  std::int32_t step = 0;
  // This edge lies far beyond where the tests fly, so the ground is flat unless a test moves it.
  std::int32_t edge = 1 << 30;
  bool pit = false;
};

class Ah64dTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root().ObjectFactory.SetCreationObserver(
        [this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture and is taken off before the base class tears
    // the game down, so nothing made or undone there can call into it.
    root().ObjectFactory.SetCreationObserver(nullptr);
    GameFixture::TearDown();
  }
  StepGround* AddGround() {
    auto* g = new StepGround;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  // The machine through the factory, in the player's hands.
  CubPlayerAh64d_CL* Make(CubPose at = At(0, -5000, 0), CubAngles angles = {}) {
    auto* p = dynamic_cast<CubPlayerAh64d_CL*>(
        root().ObjectFactory.CreateObject(CubPlayerAh64d_CL::kMachine, at, angles, 0));
    EXPECT_NE(p, nullptr);
    if (p) p->SetInputEnabled(1);
    // Making the machine also creates its body and companion. Dropping those records here lets the
    // tests count only what the machine spawns later.
    made_.clear();
    return p;
  }
  // One pass of the object manager: updates and the collision pass.
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) root().ObjectManager.Update();
  }
  int Count(std::int32_t type) const {
    int n = 0;
    for (const CubCreationRecord& r : made_) n += r.typeId == type ? 1 : 0;
    return n;
  }
  // The pointers refer into made_, so they are valid only until the next creation or clear.
  // Callers read them before triggering anything else.
  std::vector<const CubCreationRecord*> Made(std::int32_t type) const {
    std::vector<const CubCreationRecord*> out;
    for (const CubCreationRecord& r : made_)
      if (r.typeId == type) out.push_back(&r);
    return out;
  }
  std::vector<CubCreationRecord> made_;
};

TEST_F(Ah64dTest, StartsWithItsStocksBodyAndHudUnderEachMode) {
  struct Case {
    const char* what;
    int mode;
    std::uint32_t hp;
    std::int32_t rockets, missiles;
  } const cases[] = {
      {"plain", 0, 600, 38, 16},
      {"double armour", CubPlayer_CL::kDoubleArmourMode, 1200, 38, 16},
      {"hardest", CubPlayer_CL::kHardestMode, 600, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flags belong to the director and outlive the row, so the last row's mode must be
    // cleared. Mode 0 stands for no flag at all and is skipped below.
    for (auto& f : root().Director.HiddenFlags) f = 0;
    if (c.mode) root().Director.HiddenFlags[c.mode] = 1;
    CubPlayerAh64d_CL* p = Make();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->HitPoints, c.hp);
    EXPECT_EQ(p->MaxHitPoints, static_cast<std::int32_t>(c.hp));  // the status reads 100 %
    EXPECT_EQ(p->Rockets, c.rockets);
    EXPECT_EQ(p->Missiles, c.missiles);
    EXPECT_EQ(p->MgHeat, 260u);
    EXPECT_EQ(p->Flares, 32);
    EXPECT_EQ(p->GunRounds, 0);
    EXPECT_EQ(p->Weapon, 2);
    EXPECT_EQ(p->Collective, 30);
    EXPECT_EQ(p->AirFlag, 1);
    EXPECT_EQ(p->GetMachineKind(), 90001);
    // The player object reports type 0 although the factory made it under its own machine number.
    // The machine has to be told apart through GetMachineKind.
    EXPECT_EQ(p->GetTypeId(), 0);
    ASSERT_NE(p->BodyModel, nullptr);
    EXPECT_EQ(p->BodyModel->GetTypeId(), 50245);
    ASSERT_NE(p->Companion, nullptr);
    EXPECT_FALSE(p->Companion->IsVisible());
    CubGameGuiBase_CL* hud = root().Director.GameGui.PlayerHud;
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetMachineKind(), 90001);
    // The machine and its companion are removed together, and a pass is run so that the next row
    // makes its machine after the manager has worked with the removal.
    p->RemoveWithCompanion();
    Pass();
  }
}

TEST_F(Ah64dTest, TheCollectiveSetsTheHoverHeightAboveTheGround) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  struct Case {
    // From collective 1 on the height is 801 + 120 x collective: 801 + 120 = 921 at 1, 801 + 3600
    // = 4401 at 30 and 801 + 12000 = 12801 at 100. Collective 0 does not follow this line and
    // gives 201.
    std::int32_t collective, above;
  } const cases[] = {{0, 201}, {1, 921}, {30, 4401}, {76, 9921}, {77, 10041}, {100, 12801}};
  for (const Case& c : cases) {
    p->Collective = c.collective;
    EXPECT_EQ(-p->HoverTarget(0), c.above) << c.collective;
    // The same height is counted from the ground passed in. Smaller y is higher, so over ground at
    // 1000 the target is 1000 minus the height.
    EXPECT_EQ(1000 - p->HoverTarget(1000), c.above) << c.collective;
  }
}

TEST_F(Ah64dTest, RestingItLiftsOnlyWhenTheTargetIsAThousandAboveIt) {
  // Resting, its origin lies 200 above the ground (its box's bottom): the
  // target is 601 + 120 x collective above it.
  struct Case {
    // At 3 the target is 601 + 360 = 961 above the resting origin, too close to lift it. At 4 it
    // is 601 + 480 = 1081, past the 1000 that the hold needs.
    std::int32_t collective;
    bool lifts;
  } const cases[] = {{3, false}, {4, true}, {30, true}};
  AddGround();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collective);
    CubPlayerAh64d_CL* p = Make(At(0, -200, 0));
    ASSERT_NE(p, nullptr);
    p->Collective = c.collective;
    Pass(60);
    EXPECT_EQ(p->Pose.y < -400, c.lifts) << p->Pose.y;
    EXPECT_EQ(p->HitPoints, 600u);
    p->RemoveWithCompanion();
    Pass();
  }
}

TEST_F(Ah64dTest, FromRestItClimbsAndSettlesAtTheHoverHeight) {
  AddGround();
  CubPlayerAh64d_CL* p = Make(At(0, -200, 0));
  ASSERT_NE(p, nullptr);
  // The hold only pulls beyond 1000 from the target and damps inside: it
  // swings about the target (4401 above the ground at the start's 30). Its
  // box leaves the ground in the first frame, so the hold alone moves it:
  // -10 a frame beyond 1000 below, 10 towards 0 above 30 inside, 4 more
  // above 10 within 200. Stepped frame by frame from y -200 at rest, it
  // peaks near 6300 and then drifts with the residual 10 that the damping
  // leaves: 811 below the target, rising at 10, after 400 frames.
  Pass(400);
  // The target is at y -4401. Since smaller y is higher, -5212 lies 811 past it, inside the 1000
  // where the hold does not pull. Positive VelocityY points down, as in the falling tests.
  EXPECT_EQ(p->Pose.y, -5212);
  EXPECT_EQ(p->VelocityY, 10);
  // Full collective: 12801 above the ground. The same steps from there end
  // 969 short of it, rising at 8, after 500 frames.
  p->Collective = 100;
  Pass(500);
  // The target is y -12801, so 12801 - 11832 leaves 969. That is again less than 1000, which is
  // why the machine can end short of its target without being pulled on.
  EXPECT_EQ(p->Pose.y, -11832);
  EXPECT_EQ(p->VelocityY, 8);
}

TEST_F(Ah64dTest, FullTiltReachesTheCapInItsDirectionAndTheVelocityStaysWhenReleased) {
  // A key's tilt (forward -20, backward 20, slide left 12, right -12 at full,
  // 1 less after each frame's decay) is turned by the heading into world
  // acceleration: forward is -z at heading 0, -x at 9000, +z at 18000; slide
  // left is +x at heading 0. Past 760 the speed is set back to 760 along its
  // own direction: on an axis exactly 760; at 45 degrees trunc(760 x 0.7071)
  // = 537 on each axis. Released, the tilt decays by 1 a frame; on an axis
  // the cap takes what it adds, at 45 degrees the last 1 on each axis fits
  // (538, 538 is 760.8 long, 760 truncated), so it ends 538.
  struct Case {
    const char* what;
    std::int32_t heading;
    std::uint32_t keys;
    std::int32_t vx, vz;                    // after 200 frames of the key
    std::int32_t vx_released, vz_released;  // 60 frames after
  } const cases[] = {
      {"forward at 0: -z", 0, Bits::Forward, 0, -760, 0, -760},
      {"forward at 45: -x -z", 4500, Bits::Forward, -537, -537, -538, -538},
      {"backward at 90: +x", 9000, Bits::Backward, 760, 0, 760, 0},
      {"backward at 135: +x -z", 13500, Bits::Backward, 537, -537, 538, -538},
      {"slide left at 90: -z", 9000, Bits::SlideLeft, 0, -760, 0, -760},
      {"slide left at 270: +z", 27000, Bits::SlideLeft, 0, 760, 0, 760},
      {"slide right at 45: -x +z", 4500, Bits::SlideRight, -537, 537, -538, 538},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CubPlayerAh64d_CL* p = Make(At(0, -5000, 0), CubAngles{0, c.heading, 0});
    ASSERT_NE(p, nullptr);
    // Collective 36 puts the target at 801 + 4320 = 5121 above height 0, only 121 from the start
    // at 5000. The hold has nothing to pull, so the run stays level.
    p->Collective = 36;  // about where it is: no climb
    for (int i = 0; i < 200; ++i) {
      // The key is given again before each pass because the tilt loses 1 a frame. A single press
      // would fade long before the speed cap is reached.
      p->OnKeysHeld(c.keys);
      Pass();
    }
    EXPECT_EQ(p->VelocityX, c.vx);
    EXPECT_EQ(p->VelocityZ, c.vz);
    // Released: the tilt decays, the velocity stays.
    Pass(60);
    EXPECT_EQ(p->ForwardSpeed, 0);
    EXPECT_EQ(p->SlideSpeed, 0);
    EXPECT_EQ(p->VelocityX, c.vx_released);
    EXPECT_EQ(p->VelocityZ, c.vz_released);
    // The heading must not have moved, since it turns the tilt into world axes. A drift over the
    // 260 frames would change the expected split between x and z.
    EXPECT_EQ(p->Angles.heading, c.heading);
    p->RemoveWithCompanion();
    Pass();
  }
}

TEST_F(Ah64dTest, LandingSlopeAndSideContactsCostHitPoints) {
  struct Case {
    // The two touchdowns agree with a cost for the speed above 135: 300 - 135 = 165, and 135
    // itself is free. A probe costs 150 once the ground under it is 30 higher, so four of them
    // cost 600.
    const char* what;
    std::int32_t side, velocity_y, step;
    bool pit;
    std::uint32_t lost;
  } const cases[] = {
      {"touchdown at 300", 1, 300, 0, false, 165},
      {"touchdown at 135", 1, 135, 0, false, 0},
      {"one probe 30 higher", 1, 1, 30, false, 150},
      {"one probe 29 higher", 1, 1, 29, false, 0},
      {"all four probes higher", 1, 1, 30, true, 600},
      {"side contact", 2, 0, 0, false, 50},
  };
  StepGround* g = AddGround();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g->step = c.step;
    g->edge = 100;
    g->pit = c.pit;
    for (auto& f : root().Director.HiddenFlags) f = 0;
    // The pit row costs 600, all that a plain machine has. Double armour gives it 1200, so the
    // full loss can be taken and read.
    root().Director.HiddenFlags[CubPlayer_CL::kDoubleArmourMode] = c.pit ? 1 : 0;
    CubPlayerAh64d_CL* p = Make(At(0, -200, 0));
    ASSERT_NE(p, nullptr);
    const std::uint32_t before = p->HitPoints;
    p->VelocityY = c.velocity_y;
    p->OnCollide(g, c.side, CubPose{});
    if (c.side == 1) {
      // Collective 0 puts the target 201 above the ground, 1 above the resting origin. The machine
      // stays down and the update checks the slope instead of lifting off.
      p->Collective = 0;
      p->Update();  // the slope probes of this frame
    }
    EXPECT_EQ(before - p->HitPoints, c.lost);
    p->RemoveWithCompanion();
    Pass();
  }
}

TEST_F(Ah64dTest, WithoutAGroundItHoversOverHeightZeroWithNoWash) {
  CubPlayerAh64d_CL* p = Make(At(0, -3000, 0));
  ASSERT_NE(p, nullptr);
  p->Collective = 0;
  Pass(300);
  // The hold stops pulling within 1000 of its target, here y -201 over an assumed height of 0. The
  // machine does not come to an exact rest, so the test allows a band of 1200.
  EXPECT_LT(std::abs(p->Pose.y + 201), 1200);
  EXPECT_EQ(Count(31007), 0);
  EXPECT_EQ(p->HitPoints, 600u);
}

TEST_F(Ah64dTest, SteerDoesNothingOnTheGroundAndKeepsItsWeakAndStrongLimits) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  // OnGround is set by hand to block Steer, and cleared again for the rows below. Neither the tilt
  // nor the roll may change while it is set.
  p->OnGround = 1;
  p->Steer(Bits::Forward | Bits::SlideLeft, 1);
  EXPECT_EQ(p->ForwardSpeed, 0);
  EXPECT_EQ(p->BodyRoll, 0);
  p->OnGround = 0;
  struct Case {
    std::uint32_t mask;
    std::uint8_t strong;
    // The weak limits are half the strong ones, 10 against 20 forward and 6 against 12 sideways.
    // The roll goes to 3000 either way, with its sign following the slide.
    std::int32_t forward, slide, roll;
  } const cases[] = {
      {Bits::Forward, 0, -10, 0, 0},      {Bits::Forward, 1, -20, 0, 0},
      {Bits::Backward, 0, 10, 0, 0},      {Bits::SlideLeft, 0, 0, 6, 3000},
      {Bits::SlideRight, 1, 0, -12, -3000},
  };
  for (const Case& c : cases) {
    p->ForwardSpeed = p->SlideSpeed = p->BodyRoll = 0;
    // Steer is called without an update in between, so the decay of 1 a frame takes nothing off.
    // After 30 calls the values stand at their limits.
    for (int i = 0; i < 30; ++i) p->Steer(c.mask, c.strong);
    EXPECT_EQ(p->ForwardSpeed, c.forward) << c.mask << " " << int(c.strong);
    EXPECT_EQ(p->SlideSpeed, c.slide) << c.mask;
    EXPECT_EQ(p->BodyRoll, c.roll) << c.mask;
  }
}

TEST_F(Ah64dTest, EveryControlKeepsTheCollectiveWithinItsRange) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* what;
    // Boost adds 3 and a turret stick adds or takes 10. The rows that start near an end check the
    // clamp: 99 + 3 gives 100, 5 - 10 gives 0 and 95 + 10 gives 100. A negative stick value raises
    // the collective.
    std::int32_t from, to;
    int times;
    void (*act)(CubPlayerAh64d_CL*);
  } const cases[] = {
      {"boost held", 30, 33, 1, [](CubPlayerAh64d_CL* q) { q->OnKeysHeld(Bits::JumpBoost); }},
      {"boost held at the top", 99, 100, 1,
       [](CubPlayerAh64d_CL* q) { q->OnKeysHeld(Bits::JumpBoost); }},
      {"turret stick down", 30, 40, 1,
       [](CubPlayerAh64d_CL* q) { q->OnAnalogInput(0, 0, -21, CubAnalogFlags::Turret | 2); }},
      {"turret stick up past 0", 5, 0, 1,
       [](CubPlayerAh64d_CL* q) { q->OnAnalogInput(0, 0, 40, CubAnalogFlags::Turret | 2); }},
      {"turret stick down past 100", 95, 100, 1,
       [](CubPlayerAh64d_CL* q) { q->OnAnalogInput(0, 0, -40, CubAnalogFlags::Turret | 2); }},
      {"turret hold on the turn channel", 2, 0, 1,
       [](CubPlayerAh64d_CL* q) {
         // TurretHold makes the turn channel work the collective. It is cleared again inside the
         // row, because the same machine serves the whole table and the flag would change any row
         // after it.
         q->TurretHold = 1;
         q->OnAnalogInput(0, 5, 0, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
         q->TurretHold = 0;
       }},
  };
  for (const Case& c : cases) {
    p->Collective = c.from;
    for (int i = 0; i < c.times; ++i) c.act(p);
    EXPECT_EQ(p->Collective, c.to) << c.what;
  }
}

TEST_F(Ah64dTest, TheTurnChannelSetsTheYawRateWhichRunsDownToFifty) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  p->OnAnalogInput(0, 100, 0, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
  EXPECT_EQ(p->YawRate, 120);  // 12 x 100 / 10
  const std::int32_t heading = p->Angles.heading;
  Pass(20);
  EXPECT_EQ(p->YawRate, 50);  // the residual keeps turning it slowly
  EXPECT_NE(p->Angles.heading, heading);
  // Pitch follows the turn channel's y only in the air.
  p->OnGround = 1;
  const std::int32_t pitch = p->Angles.pitch;
  p->OnAnalogInput(0, 0, 10, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
  // On the ground the pitch is left alone. In the air a y of 10 adds 160, which is 16 a unit, and
  // the sum is normalised back into a full turn.
  EXPECT_EQ(p->Angles.pitch, pitch);
  p->OnGround = 0;
  p->OnAnalogInput(0, 0, 10, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
  EXPECT_EQ(p->Angles.pitch, CubCommonCalc_CL::NormalizeAngle(pitch + 160));
}

// ---- weapons ----

TEST_F(Ah64dTest, TheGunFiresFromFullUntilTheGaugeEmptiesAndResumesTwentyOneLater) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  p->FireDelay = 0;
  // A held trigger loses 1 a frame; the frame that fires at 43 empties it:
  // heats 260 down to 43 fire, 218 frames.
  int frames = 0;
  for (;;) {
    p->OnKeysHeld(Bits::FireWeapon);
    ++frames;
    // The loop leaves before the pass, so the frame that empties the gauge is the last one
    // counted: 260 - 43 + 1 = 218 frames, with two shells each for 436. The limit of 400 keeps a
    // gauge that does not empty from hanging the test.
    if (p->MgHeat == 0 || frames > 400) break;
    Pass();
  }
  EXPECT_EQ(frames, 218);
  EXPECT_EQ(Count(40001), 436);

  struct Case {
    // At 41 to 43 the gun still fires its pair and then empties the gauge to 0 at once, instead of
    // losing the usual 1.
    std::uint32_t heat;
  } const cases[] = {{41}, {42}, {43}};
  for (const Case& c : cases) {
    made_.clear();
    p->MgHeat = c.heat;
    p->OnKeysHeld(Bits::FireWeapon);
    EXPECT_EQ(Count(40001), 2) << c.heat;
    EXPECT_EQ(p->MgHeat, 0u) << c.heat;
    Pass();
    // One pass has already run since the gauge emptied. Each turn of the loop holds the trigger
    // first and passes a frame only if nothing left the barrel, so quiet counts the held frames
    // without a shot.
    int quiet = 0;
    for (;;) {
      made_.clear();
      p->OnKeysHeld(Bits::FireWeapon);
      if (Count(40001) > 0 || quiet > 50) break;
      Pass();
      ++quiet;
    }
    EXPECT_EQ(quiet, 20) << c.heat;  // fires in the 21st frame after
  }
}

TEST_F(Ah64dTest, GunShellsLeaveTwoThousandTwoFiftyApartFromPointSeven) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  // The update comes first so that the machine's points match its pose when the muzzle is read.
  // Whatever it spawned is then cleared, leaving only the records of the shot.
  p->Update();
  made_.clear();
  p->OnKeysHeld(Bits::FireWeapon);
  auto shells = Made(40001);
  ASSERT_EQ(shells.size(), 2u);
  const CubPose muzzle = p->GetPointWorld(7);
  EXPECT_EQ(shells[0]->pose.x, muzzle.x);
  EXPECT_EQ(shells[0]->pose.z, muzzle.z);
  EXPECT_NEAR(CubObjBase_CL::Distance3D(shells[0]->pose, shells[1]->pose), 2250, 2);
  EXPECT_EQ(shells[0]->angles.pitch, CubCommonCalc_CL::NormalizeAngle(p->Angles.pitch - 50));
  EXPECT_EQ(Count(31013), 1);  // flash, then 4 frames without
  EXPECT_EQ(Count(31020), 1);
}

TEST_F(Ah64dTest, RocketsLeaveOneAFrameFromPodsFiveAndThreeInTurn) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  p->Weapon = 3;
  p->Update();
  // The pods are read once, and no pass runs between the shots, so the machine does not move. The
  // x positions can then be compared exactly. Four calls take four rockets, 38 - 4 = 34.
  const CubPose pod5 = p->GetPointWorld(5), pod3 = p->GetPointWorld(3);
  std::vector<std::int32_t> xs;
  for (int i = 0; i < 4; ++i) {
    made_.clear();
    p->OnKeysHeld(Bits::FireWeapon);
    auto rockets = Made(40022);
    ASSERT_EQ(rockets.size(), 1u);
    xs.push_back(rockets[0]->pose.x);
  }
  EXPECT_EQ(xs, (std::vector<std::int32_t>{pod5.x, pod3.x, pod5.x, pod3.x}));
  EXPECT_EQ(p->Rockets, 34);
  p->Rockets = 0;
  made_.clear();
  p->OnKeysHeld(Bits::FireWeapon);
  EXPECT_EQ(Count(40022), 0);
}

TEST_F(Ah64dTest, WeaponKeysCycleTwoToFiveAndSelectRadarDoesNothing) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  std::vector<int> seen{p->Weapon};
  for (int i = 0; i < 4; ++i) {
    p->OnKeysPressed(Bits::ChangeWeapon);
    seen.push_back(p->Weapon);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 2}));
  // Going back from weapon 2 wraps round to 5, the reverse of the step from 5 to 2 above.
  p->OnKeysPressed(Bits::WheelWeaponPrevious);
  EXPECT_EQ(p->Weapon, 5);
  p->OnKeysPressed(Bits::SelectRadar);
  EXPECT_EQ(p->Weapon, 5);
  // The weapon numbers do not follow the names of the keys. SelectMg chooses 3, which launches
  // rockets on this machine, and SelectRp chooses 4, which launches the missile. Go by the numbers
  // when changing the bindings.
  struct Case {
    std::uint32_t key;
    int weapon;
  } const cases[] = {{Bits::SelectGun, 2}, {Bits::SelectMg, 3}, {Bits::SelectRp, 4}, {Bits::SelectAtm, 5}};
  for (const Case& c : cases) {
    p->OnKeysPressed(c.key);
    EXPECT_EQ(p->Weapon, c.weapon) << c.key;
  }
}

TEST_F(Ah64dTest, AMissileClimbsAThousandOnlyWithASeekerTarget) {
  CubPlayerAh64d_CL* p = Make(At(0, -5000, 0), CubAngles{500, 0, 0});
  ASSERT_NE(p, nullptr);
  p->Weapon = 4;
  for (std::int32_t target : {0, 77}) {
    made_.clear();
    // The delay left by the first missile is cleared so that the second press fires as well. Both
    // launches then show in the count, 16 - 2 = 14.
    p->FireDelay = 0;
    p->SeekerTargetId = target;
    p->OnKeysPressed(Bits::FireWeapon);
    auto missiles = Made(40010);
    ASSERT_EQ(missiles.size(), 1u);
    // A smaller pitch points higher. With a target, 500 - 1000 = -500 wraps to 35500, and without
    // one the missile keeps the machine's 500. The heading of 35940 is 60 off straight ahead in
    // both cases.
    EXPECT_EQ(missiles[0]->angles.pitch, target ? 35500 : 500);
    EXPECT_EQ(missiles[0]->angles.heading, 35940);
  }
  EXPECT_EQ(p->Missiles, 14);
}

TEST_F(Ah64dTest, FiveFlaresAPressThreeToOneSideTwoToTheOther) {
  CubPlayerAh64d_CL* p = Make(At(0, -5000, 0), CubAngles{0, 10000, 0});
  ASSERT_NE(p, nullptr);
  p->OnKeysPressed(Bits::Flare);
  auto flares = Made(33002);
  ASSERT_EQ(flares.size(), 5u);
  // A press costs one from the stock although it releases five flares.
  EXPECT_EQ(p->Flares, 31);
  int right = 0, left = 0;
  for (const CubCreationRecord* f : flares) {
    // Adding half a turn, normalising and taking it off again folds the difference into -18000 to
    // 17999. A flare at heading 1000 then reads as -9000, to the left, and not as 27000.
    const std::int32_t d = CubCommonCalc_CL::NormalizeAngle(f->angles.heading - 10000 + 18000) - 18000;
    if (std::abs(d - 9000) <= 500) ++right;
    if (std::abs(d + 9000) <= 500) ++left;
    EXPECT_EQ(f->pose.y, -4700);
  }
  EXPECT_EQ(right, 3);
  EXPECT_EQ(left, 2);
  p->Flares = 0;
  made_.clear();
  p->OnKeysPressed(Bits::Flare);
  EXPECT_EQ(Count(33002), 0);
}

TEST_F(Ah64dTest, DestroyedItFallsAndTheRotorSoundRunsDown) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  p->HitPoints = 0;
  p->OnDestroyed(nullptr);
  EXPECT_EQ(p->RotorSpinDown, 30);
  EXPECT_EQ(p->Collective, 0);
  std::int32_t fall = 0;
  for (int i = 0; i < 40; ++i) {
    // The machine is updated directly, without the manager's collision pass. Positive VelocityY is
    // downward, so the highest value seen is the fastest fall.
    p->Update();
    fall = std::max(fall, p->VelocityY);
  }
  EXPECT_EQ(p->RotorSpinDown, 0);
  EXPECT_GT(fall, 300);
}

// The sounding slots of one sound this frame.
std::vector<CubSoundSlot> SlotsOf(const CubSoundManager_CL& sound, std::int32_t id) {
  // The slots are copied out, so the result stays valid when the sound manager is reset for the
  // next frame.
  std::vector<CubSoundSlot> out;
  for (const CubSoundSlot& slot : sound.Slots)
    if (!slot.free && slot.sound == id) out.push_back(slot);
  return out;
}

TEST_F(Ah64dTest, TheRotorSoundRisesBelowTheTargetAndSinksAboveIt) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  // No ground: the target is 4401 up at collective 30, 201 at 0; d = target - y.
  struct Case {
    // Below the target the frequency rises by 1.6 for each unit, 8000 + 2500 x 1.6 = 12000, up to
    // 16000 at 5000. Above it, it sinks by 0.4, 8000 - 2500 x 0.4 = 7000, down to 6000. Fractions
    // are cut off, so a distance of 1 gives 8001 or 7999.
    std::int32_t collective, d, frequency;
  } const cases[] = {
      {30, -7000, 16000}, {30, -5000, 16000}, {30, -2500, 12000}, {30, -1, 8001},
      {30, 0, 8000},      {30, 1, 7999},      {30, 2500, 7000},   {30, 5000, 6000},
      {30, 9000, 6000},   {0, 0, 8000},       {0, -5000, 16000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "collective " << c.collective << " d " << c.d);
    p->Collective = c.collective;
    const std::int32_t target = c.collective == 0 ? -201 : -1 - (800 + 120 * c.collective);
    // Since d is target minus y, a negative d puts the machine at a larger y, which is below its
    // target. The speed is zeroed next so that the machine has no motion left over from the last
    // row.
    p->SetPosition(At(0, target - c.d, 0));
    p->VelocityY = 0;
    root().SoundManager.Reset();
    p->Update();
    const auto slots = SlotsOf(root().SoundManager, CubPlayerAh64d_CL::kRotorSound);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].frequency, c.frequency);
    EXPECT_EQ(slots[0].mode, 1);
    EXPECT_EQ(slots[0].volume, 150);
  }
  // Lost, it runs down 200 a frame to 2000 at volume 100, then stops.
  p->HitPoints = 0;
  p->OnDestroyed(nullptr);
  for (int frame = 1; frame <= 31; ++frame) {
    SCOPED_TRACE(frame);
    root().SoundManager.Reset();
    p->Update();
    const auto slots = SlotsOf(root().SoundManager, CubPlayerAh64d_CL::kRotorSound);
    ASSERT_EQ(slots.size(), 1u);
    if (frame <= 30) {
      // The run-down starts from 8000 even though the last row above sounded at 16000. Frame 30
      // gives 8000 - 6000 = 2000, and the frame after it asks for the stop, with mode 2 and no
      // frequency.
      EXPECT_EQ(slots[0].frequency, 8000 - 200 * frame);
      EXPECT_EQ(slots[0].volume, 100);
      EXPECT_EQ(slots[0].mode, 1);
    } else {
      EXPECT_EQ(slots[0].mode, 2);
      EXPECT_EQ(slots[0].frequency, -1);
    }
  }
}

// Gun and missile sounds are plain in the own view and placed in a replay
// view; the rocket's launch the other way round. Placed requests take a slot.
TEST_F(Ah64dTest, TheRocketLaunchIsPlacedInTheOwnViewUnlikeTheOtherWeapons) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  root().SoundManager.RealSe = 1;
  struct Case {
    // Rocket and missile share sound 33, so the sound number alone does not tell them apart. The
    // weapon decides which view gets the placed sound.
    const char* what;
    int weapon;
    bool held;
    std::int32_t sound;
    bool locked, placed;
  } const cases[] = {
      {"gun, own view", 2, true, 29, false, false},      {"gun, replay view", 2, true, 29, true, true},
      {"rocket, own view", 3, true, 33, false, true},    {"rocket, replay view", 3, true, 33, true, false},
      {"missile, own view", 4, false, 33, false, false}, {"missile, replay view", 4, false, 33, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->Weapon = c.weapon;
    // The delay and the gun's heat are restored so that a row can fire whatever the last one left
    // behind.
    p->FireDelay = 0;
    p->MgHeat = 260;
    root().Camera.LockFlag = c.locked ? 1 : 0;
    root().SoundManager.Reset();
    made_.clear();
    if (c.held)
      p->OnKeysHeld(Bits::FireWeapon);
    else
      p->OnKeysPressed(Bits::FireWeapon);
    // The shot itself is asserted first. Otherwise a weapon that did not fire would pass as a
    // plain sound, because both leave no slot.
    ASSERT_EQ(Count(c.weapon == 2 ? 40001 : c.weapon == 3 ? 40022 : 40010), c.weapon == 2 ? 2 : 1);
    EXPECT_EQ(SlotsOf(root().SoundManager, c.sound).size(), c.placed ? 1u : 0u);
  }
  root().Camera.LockFlag = 0;
}

TEST_F(Ah64dTest, ExhaustHazeAlternatesTheExhaustsAndDrawsItsDriftXYZ) {
  CubPlayerAh64d_CL* p = Make(At(0, -5000, 0), CubAngles{0, 9000, 0});
  ASSERT_NE(p, nullptr);
  p->ShowBody = 1;  // the body on the machine, not parked
  struct Case {
    // The haze comes at ages that divide by 4 and not at 6 or 10. Ages 8 and 16 use point 113,
    // while 12 uses point 114.
    std::uint32_t age;
    std::int32_t point;  // -1: no haze this frame
  } const cases[] = {{8, 113}, {12, 114}, {16, 113}, {6, -1}, {10, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    p->Age = c.age;
    p->VelocityX = 120;
    made_.clear();
    // The copy is taken before the update, so it starts from the same random state. Drawing from
    // it in the same order afterwards repeats what the update drew, and a draw added in the update
    // would shift the numbers.
    CubCommonCalc_CL calc = root().CommonCalc;
    p->Update();
    const auto hazes = Made(32009);
    if (c.point < 0) {
      EXPECT_TRUE(hazes.empty());
      continue;
    }
    ASSERT_EQ(hazes.size(), 1u);
    const CubPose at = p->BodyModel->GetPointWorld(c.point);
    EXPECT_EQ(hazes[0]->pose.x, at.x);
    EXPECT_EQ(hazes[0]->pose.y, at.y);
    EXPECT_EQ(hazes[0]->pose.z, at.z);
    // The exhaust lies close to the machine, which shows that the body was moved onto it before
    // the point was read.
    EXPECT_LT(std::abs(at.x - p->Pose.x) + std::abs(at.z - p->Pose.z), 1000);
    // The three draws go to x, y and z in that order, after the haze's own
    // draw of its phase as it is made.
    calc.Random(36000);
    CubPose drift;
    drift.x = calc.Random(10) + p->VelocityX - 5;
    drift.y = calc.Random(10) + p->VelocityY - 5;
    drift.z = -10 - calc.Random(30);
    // The machine's speed is added before this turn, so it is rotated along with the random part.
    // The heading goes in negated, and using it as it stands would mirror the expected drift.
    CubAngles turn{p->Angles.pitch, -p->Angles.heading, p->Angles.roll};
    CubCommonCalc_CL::RotateVector(&drift, &turn);
    auto* haze = dynamic_cast<CubHeatHaze_CL*>(hazes[0]->object);
    ASSERT_NE(haze, nullptr);
    EXPECT_EQ(haze->VelocityX, drift.x);
    EXPECT_EQ(haze->VelocityY, drift.y);
    EXPECT_EQ(haze->VelocityZ, drift.z);
  }
}

// ---- supplies and the end of a mission ----

class Transport : public CubObjBase_CL, public CubSupplyCarrier {
 public:
  // The address of the carrier's own stocks is handed out, so what a zone gives the player is
  // taken straight from the numbers that the test reads later.
  CubSupply::Stocks* SupplyStocks() override { return &stocks; }
  void Update() override {}
  CubSupply::Stocks stocks{1000, 100, 10, 100, 100, 10, 0};
};

TEST_F(Ah64dTest, ItemsAndZonesFillItsOwnStocksUpToItsLimits) {
  CubPlayerAh64d_CL* p = Make();
  ASSERT_NE(p, nullptr);
  auto item = [&](std::uint8_t grade) {
    auto* i = dynamic_cast<CubBulletItem_CL*>(root().ObjectFactory.CreateObject(40214, p->Pose, {}, 0));
    EXPECT_NE(i, nullptr);
    if (i) {
      // The grade is set after creation and before the contact, since it decides how much the item
      // gives.
      i->Grade = grade;
      i->Collide(p);
    }
  };
  // Grade 1 adds 100 hit points, two rockets, five flares; missiles stay.
  p->SetHitPoints(100);
  p->Rockets = 0;
  p->Missiles = 3;
  p->Flares = 0;
  item(1);
  EXPECT_EQ(p->GetHitPoints(), 200u);
  EXPECT_EQ(p->Rockets, 2);
  EXPECT_EQ(p->Flares, 5);
  EXPECT_EQ(p->Missiles, 3);
  // Grade 4 stops at 600 hit points, 38 rockets and 32 flares.
  p->SetHitPoints(500);
  p->Rockets = 35;
  p->Flares = 30;
  item(4);
  EXPECT_EQ(p->GetHitPoints(), 600u);
  EXPECT_EQ(p->Rockets, 38);
  EXPECT_EQ(p->Flares, 32);

  auto* heli = new Transport;
  heli->System = &root();
  // The zone holds only this number in its SourceId, so the carrier must be registered under the
  // same id before a zone is used.
  heli->ObjectId = 4242;
  root().ObjectManager.Register(heli, CubRegisterKind::Append);
  auto zone = [&] {
    auto* z = dynamic_cast<CubResuplly_CL*>(root().ObjectFactory.CreateObject(40100, p->Pose, {}, 0));
    EXPECT_NE(z, nullptr);
    if (z) {
      z->SourceId = heli->ObjectId;
      z->Collide(p);
    }
  };
  // One portion each: 150 hit points, five rockets, one missile, two flares.
  p->SetHitPoints(300);
  p->Rockets = 35;
  p->Missiles = 15;
  p->Flares = 29;
  zone();
  EXPECT_EQ(p->GetHitPoints(), 450u);
  // Five rockets are offered but only three fit, 35 + 3 = 38. The carrier loses just those three,
  // which leaves it 97. Gun rounds stay untouched on both sides, as this machine carries none.
  EXPECT_EQ(p->Rockets, 38);
  EXPECT_EQ(p->Missiles, 16);
  EXPECT_EQ(p->Flares, 31);
  EXPECT_EQ(p->GunRounds, 0);
  EXPECT_EQ(heli->stocks.rockets, 97);
  EXPECT_EQ(heli->stocks.gunRounds, 100);
  zone();
  // The second portion finds room for one flare, 31 + 1 = 32, and for no missile. The carrier's
  // missiles therefore stay at the 9 left by the first zone.
  EXPECT_EQ(p->Flares, 32);
  EXPECT_EQ(p->Missiles, 16);
  EXPECT_EQ(heli->stocks.missiles, 9);
}

TEST_F(Ah64dTest, TheJudgesOutroShowsItsBodyAndBurnsItWhenLost) {
  struct Case {
    const char* what;
    std::uint8_t outcome;
    std::int32_t scenario;
  } const cases[] = {{"cleared", CubStageOutcome::Cleared, 200},
                     {"destroyed", CubStageOutcome::Destroyed, 204}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh game each time: the judge stays in the lists it ended.
    TearDown();
    SetUp();
    // The outro moves on to scenario 200 or 204, so files under these numbers must exist. They can
    // be empty because the test reads only the number that was chosen.
    for (int n = 200; n <= 205; ++n) dir_->WriteFile("senario/Senario00" + std::to_string(n) + ".sen", "");
    CubPlayerAh64d_CL* p = Make();
    ASSERT_NE(p, nullptr);
    CubObjBase_CL* body = p->BodyModel;
    // An age other than 0 is needed here, or the check below could not show that the outro starts
    // the body's clock again.
    body->Age = 40;
    root().ObjectManager.CommandVehicleFlag = 1;
    root().Director.EnemyAliveCount = 3;
    auto* j = new CubStageJudge01_CL;
    j->InitBillboard(&root(), CubPose{}, CubAngles{}, nullptr);
    j->Age = 2;
    root().ObjectManager.Register(j, CubRegisterKind::Append);
    j->Outcome = c.outcome;
    // With a single frame of winding down the outro is due at once. The loop below allows three
    // updates and stops as soon as the judge has removed itself.
    j->WindDownFrames = 1;
    root().FrameCounter = 100;
    for (int i = 0; i < 3 && !j->IsRemoved(); ++i) j->Update();
    ASSERT_TRUE(j->IsRemoved());
    EXPECT_EQ(root().Director.Executant.Number, c.scenario);
    EXPECT_EQ(body->Age, 0u);
    EXPECT_EQ(p->ShowBody, 1);
    EXPECT_EQ(p->MotionOff, 1);
    if (c.outcome == CubStageOutcome::Destroyed) {
      // Hit points of 0 turn the body into a wreck, as the tests of the body show. After a clear
      // it keeps its 65535, and the player is set to the largest 32-bit number instead.
      EXPECT_EQ(body->GetHitPoints(), 0u);
    } else {
      EXPECT_EQ(body->GetHitPoints(), 65535u);
      EXPECT_EQ(p->GetHitPoints(), 2147483647u);
    }
  }
}

// ---- the body ----

// A wreck resting on the ground tips 600 a frame from level until it lies at
// 6000 (60 degrees), then stays there: 600, 1200, ... 6000 over the first ten
// frames on the ground and 6000 for the next ten, whatever its heading.
TEST_F(Ah64dTest, AWreckOnTheGroundTipsToSixtyDegreesAndStaysThere) {
  AddGround();
  for (const std::int32_t heading : {0, 13500}) {
    SCOPED_TRACE(heading);
    CubPlayerAh64d_CL* p = Make(At(0, -3000, 0), CubAngles{0, heading, 0});
    ASSERT_NE(p, nullptr);
    // The outro of a lost machine: shown, no hit points left.
    p->ShowBody = 1;
    p->HitPoints = 0;
    p->Collective = 0;
    int falling = 0;
    // The falling frames are passed before recording starts, so the first roll noted belongs to
    // the first full pass on the ground. The limit of 100 stops the wait if the machine does not
    // land.
    while (!p->OnGround && falling < 100) {
      Pass();
      ++falling;
    }
    ASSERT_TRUE(p->OnGround);
    std::vector<std::int32_t> rolls;
    for (int i = 0; i < 20; ++i) {
      Pass();
      rolls.push_back(p->BodyModel->Angles.roll);
      EXPECT_EQ(p->BodyModel->Angles.heading, heading);
    }
    const std::vector<std::int32_t> expected = {600,  1200, 1800, 2400, 3000, 3600, 4200,
                                                4800, 5400, 6000, 6000, 6000, 6000, 6000,
                                                6000, 6000, 6000, 6000, 6000, 6000};
    EXPECT_EQ(rolls, expected);
    p->RemoveWithCompanion();
    Pass();
  }
}

TEST_F(Ah64dTest, TheWreckRotorsRunDownToExactlyZeroIn89Frames) {
  auto* body = dynamic_cast<CubAh64dDummy_CL*>(root().ObjectFactory.CreateObject(50245, At(0, 0, 0), {}, 0));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->RotorSpeed, 20000);
  EXPECT_EQ(body->HitPoints, 65535u);
  // Losing its hit points is what starts the run-down from 20000. The body is updated on its own
  // here, without a player's machine.
  body->SetHitPoints(0);
  std::vector<std::int32_t> speeds;
  for (int i = 0; i < 100; ++i) {
    body->Update();
    speeds.push_back(body->RotorSpeed);
  }
  // Entry n - 1 holds the speed after n updates. It falls to 500 or less at update 35, to 10 or
  // less at update 84 and to 1 at update 88. Update 89 must land on exactly 0 and not go below it.
  EXPECT_GT(speeds[34 - 1], 500);
  EXPECT_LE(speeds[35 - 1], 500);
  EXPECT_GT(speeds[35 + 49 - 1], 0);
  EXPECT_LE(speeds[35 + 49 - 1], 10);
  EXPECT_EQ(speeds[88 - 1], 1);
  EXPECT_EQ(speeds[89 - 1], 0);
  EXPECT_EQ(speeds.back(), 0);
  // The test made this body and frees it itself, taking it out of the game with Remove before the
  // delete.
  body->Remove();
  delete body;
}

TEST_F(Ah64dTest, ARestingWreckMakesNoDirtAndNoBlastBeforeAge106) {
  auto* body = dynamic_cast<CubAh64dDummy_CL*>(root().ObjectFactory.CreateObject(50245, At(0, 0, 0), {}, 0));
  ASSERT_NE(body, nullptr);
  body->SetHitPoints(0);
  body->Age = 0;
  made_.clear();
  while (body->Age < 106) body->Update();
  EXPECT_EQ(Count(32010), 0);
  EXPECT_EQ(Count(38001), 0);
  EXPECT_EQ(Count(31001), 0);
  EXPECT_EQ(Count(32003), 5);  // ages 20, 40, 60, 80, 100
  while (body->Age < 113) body->Update();
  EXPECT_GE(Count(31001), 1);  // age 112 at the latest
  // Sliding fast it throws up dirt from the first frame.
  made_.clear();
  body->Age = 0;
  // The body's slide is the distance from its pose at the start of the frame. Setting both equal
  // and then moving x by 60 makes one fast frame, whereas in the loops above the body lay still.
  body->StartOfFramePose = body->Pose;
  body->Pose.x += 60;
  body->Update();
  EXPECT_EQ(Count(32010), 7);
  body->Remove();
  delete body;
}

TEST_F(Ah64dTest, TheRotorPartsBlurAboveTenThousandAndStandStillBelow) {
  auto* body = dynamic_cast<CubAh64dDummy_CL*>(root().ObjectFactory.CreateObject(50245, At(0, 0, 0), {}, 0));
  ASSERT_NE(body, nullptr);
  const CubJointNode* main = body->GetJointManager()->FindJoint(2);
  const CubJointNode* tail = body->GetJointManager()->FindJoint(4);
  ASSERT_TRUE(main && tail);
  for (const auto* node : {main, tail}) {
    auto* rotor = dynamic_cast<CubRotorPart_CL*>(node->part);
    ASSERT_NE(rotor, nullptr);
    // The part reads the body's speed at the moment it is asked, so no update is needed in
    // between. Exactly 10000 already counts as standing still.
    body->RotorSpeed = 20000;
    EXPECT_TRUE(rotor->Spinning());
    body->RotorSpeed = 10000;
    EXPECT_FALSE(rotor->Spinning());
    body->RotorSpeed = 0;
    EXPECT_FALSE(rotor->Spinning());
  }
  body->Remove();
  delete body;
}

// ---- the HUD ----

class Ah64dHudTest : public Ah64dTest {
 protected:
  void SetUp() override {
    Ah64dTest::SetUp();
    player_ = Make(At(0, -5000, 0));
    ASSERT_NE(player_, nullptr);
    hud_ = dynamic_cast<CubGameGuiAh64dPlayer_CL*>(root().Director.GameGui.PlayerHud);
    ASSERT_NE(hud_, nullptr);
    // Logging is limited to draw calls and switched on only once the machine and its HUD exist.
    kit::test::EnableCallLog(true, kit::test::kDrawCalls);
  }
  std::vector<std::string> Draw(const char* call) {
    // The log is cleared before the draw and kept after it. A test can thus call Calls again for
    // another kind of call from the same picture.
    kit::test::ClearCallLog();
    hud_->DrawHud();
    return Calls(call);
  }
  static std::vector<std::string> Calls(const char* call) {
    std::vector<std::string> out;
    for (const kit::test::CallEntry& e : kit::test::CallLog())
      if (e.name == call) out.push_back(e.args);
    return out;
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& prefix) {
    // Only the start of the arguments is compared, so a test can leave out colours and other
    // trailing values. Where a number must end exactly, the caller puts a blank after it.
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& a) { return a.rfind(prefix, 0) == 0; });
  }
  void Marker(std::int32_t sx, std::int32_t sy, std::int32_t depth) {
    // The projected point is written directly, and the HUD is then drawn without an update that
    // could project it again.
    player_->ModelPoints[20].screenX = sx;
    player_->ModelPoints[20].screenY = sy;
    player_->ModelPoints[20].depth = depth;
  }
  CubPlayerAh64d_CL* player_ = nullptr;
  CubGameGuiAh64dPlayer_CL* hud_ = nullptr;
};

TEST_F(Ah64dHudTest, TheHorizonPairFollowsTheViewPitch) {
  struct Case {
    // The line moves 8 pixels for each degree: a pitch of 200 gives 256 - 16 = 240. 35800 is 200
    // the other way and gives 272, so the wrap at a full turn must be handled.
    std::int32_t pitch, y;
  } const cases[] = {{0, 256}, {200, 240}, {35800, 272}};
  for (const Case& c : cases) {
    player_->Angles.pitch = c.pitch;
    const auto lines = Draw("DrawLine");
    EXPECT_TRUE(Has(lines, "150 " + std::to_string(c.y) + " 290 " + std::to_string(c.y)))
        << c.pitch;
    EXPECT_TRUE(Has(lines, "490 " + std::to_string(c.y) + " 350 " + std::to_string(c.y)))
        << c.pitch;
  }
}

TEST_F(Ah64dHudTest, TheFlightPathMarkerByDistanceAndDepth) {
  struct Case {
    const char* what;
    // The sight's centre is at x 320, and the line appears from 36 pixels away. A depth of 1 or
    // more gives the ring, 0 to -300 the dot and anything lower the cross. The line blinks with
    // the phase only when the depth is negative.
    std::int32_t sx, depth;
    std::uint32_t phase;
    bool line;
    const char* mark;  // "ring", "dot", "cross"
  } const cases[] = {
      {"35 from the centre", 355, 100, 0, false, "ring"},
      {"36 from the centre", 356, 100, 0, true, "ring"},
      {"depth 1", 400, 1, 5, true, "ring"},
      {"depth 0", 400, 0, 5, true, "dot"},
      {"depth -300, shown phase", 400, -300, 4, true, "dot"},
      {"depth -300, dark phase", 400, -300, 5, false, "dot"},
      {"depth -301, dark phase", 400, -301, 7, false, "cross"},
      {"depth -301, shown phase", 400, -301, 8, true, "cross"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Marker(c.sx, 240, c.depth);
    hud_->FrameCount = c.phase;
    kit::test::ClearCallLog();
    hud_->DrawHud();
    const auto lines = Calls("DrawLine");
    const auto circles = Calls("DrawCircle");
    const std::string to = " " + std::to_string(c.sx) + " 240 ";
    // The line from the sight ring's edge: (335, 240) towards a marker to the right.
    EXPECT_EQ(Has(lines, "335 240" + to), c.line);
    const std::string at = std::to_string(c.sx) + " 240 ";
    // The two marks differ by radius, 8 for the ring and 3 for the dot. The blank after the number
    // keeps a longer one from matching.
    EXPECT_EQ(Has(circles, at + "8 "), std::string(c.mark) == "ring");
    EXPECT_EQ(Has(circles, at + "3 "), std::string(c.mark) == "dot");
    EXPECT_EQ(Has(lines, std::to_string(c.sx - 8) + " 232 " + std::to_string(c.sx + 8) + " 248"),
              std::string(c.mark) == "cross");
  }
}

TEST_F(Ah64dHudTest, TheEngineGaugeShowsTheCollective) {
  struct Case {
    // The bar has its foot at 330 and is 210 high at full: 330 - 210 x 30 / 100 = 267, and 120 at
    // 100. At 0 the box is still drawn, with its top on its foot.
    std::int32_t collective, top;
  } const cases[] = {{30, 267}, {100, 120}, {0, 330}};
  for (const Case& c : cases) {
    player_->Collective = c.collective;
    const auto boxes = Draw("DrawBox");
    EXPECT_TRUE(Has(boxes, "625 " + std::to_string(c.top) + " 635 330 " +
                               std::to_string(GetColor(70, 150, 255)) + " 1"))
        << c.collective;
    EXPECT_FALSE(Has(boxes, "628 "));  // no jump gauge
  }
  const auto texts = Calls("DrawStringToHandle");
  EXPECT_TRUE(Has(texts, "606 340 EngPw"));
}

TEST_F(Ah64dHudTest, RowsTagsAndReticlesFollowTheWeapon) {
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
  }
  // The RP reticle is the two lower lines alone.
  player_->Weapon = 3;
  // The lines and the box checked next come from this one picture, drawn with weapon 3 selected.
  const auto lines = Draw("DrawLine");
  EXPECT_TRUE(Has(lines, "200 305 290 260"));
  EXPECT_FALSE(Has(lines, "200 175 290 220"));
  EXPECT_FALSE(Has(Calls("DrawBox"), "230 190 410 290"));
  // No torso tick above the sight ring.
  EXPECT_FALSE(Has(lines, "320 225 320 215"));
}

TEST_F(Ah64dHudTest, TheStatusPanelReadsDamageAndTheTwoCounts) {
  struct Case {
    std::uint32_t hp;
    // The levels follow the share of the full 600: 300 is 50 percent and still green, 216 is 36
    // percent and still yellow, and 90 is 15 percent and red. One point below 300 or 216 already
    // changes the level.
    const char* level;
  } const cases[] = {{600, "GREEN"}, {300, "GREEN"}, {299, "YELLOW"}, {216, "YELLOW"}, {215, "ORANGE"}, {90, "RED"}};
  for (const Case& c : cases) {
    player_->HitPoints = c.hp;
    kit::test::ClearCallLog();
    hud_->DrawStatus(0);
    const auto texts = Calls("DrawStringToHandle");
    EXPECT_TRUE(Has(texts, std::string("498 35 DAMAGE : ") + c.level)) << c.hp;
  }
  // These rows come from the last status drawn, at 90 hit points. They show the starting stocks of
  // 38 and 16, and the count of two makes sure that no row for another weapon is added.
  const auto rows = Calls("DrawFormatStringToHandle");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rfind("498 71 ", 0), 0u);
  EXPECT_NE(rows[0].find("RP  : 38"), std::string::npos);
  EXPECT_EQ(rows[1].rfind("498 89 ", 0), 0u);
  EXPECT_NE(rows[1].find("ATM : 16"), std::string::npos);
  EXPECT_TRUE(Has(Calls("DrawLine"), "490 162 630 162"));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
