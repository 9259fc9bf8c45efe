// The Type-12 player machine: its start, its commands, its movement over the
// terrain, its landings and its sensors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui_player.h"
#include "Control/cub_input_bits.h"
#include "Object/Concreate/player/cub_player.h"
#include "tests/game/player_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Height falls (rises in the world) by `rise` per unit towards -z.
class RampGround : public CubGround_CL {
 public:
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t z) const override {
    // The cast truncates towards zero. With rise 0.3, z = -1000 gives a height of -300, and since
    // negative y is up, a machine facing -z climbs. The default rise of 0 leaves flat ground at
    // height 0.
    return static_cast<std::int32_t>(z * rise);
  }
  double rise = 0;
};

// A unit 1000 high standing on its position.
class Wall : public Target {
 public:
  // The box leaves yBottom at its default. A wall placed at y 0 has its top at -1000, the height
  // the climbing steps in the obstacle test are measured against.
  CubBoundingBox GetBoundingBox() override {
    CubBoundingBox b;
    b.xMin = b.zMin = -500;
    b.sizeX = b.sizeZ = 1000;
    b.height = 1000;
    return b;
  }
};

class PlayerTest : public PlayerFixture {};

// ---- start ----

TEST_F(PlayerTest, StartsAsTheTableSays) {
  // The kind must be in force before the machine is made, because the name and loads are taken at
  // its start. The kind of the object itself stays 0.
  root().Director.MachineKind = 2;
  TestPlayer* p = MakePlayer();
  EXPECT_EQ(p->GetTypeId(), 0);
  EXPECT_EQ(p->GetCollisionClass(), kCollisionUnit);
  EXPECT_EQ(CubMachineKindOf(p), 0);
  EXPECT_EQ(p->HitPoints, 1500u);
  EXPECT_EQ(p->MaxHitPoints, 1500);
  EXPECT_STREQ(p->Name, "AH64D");  // the kind in force names it, not the class
  EXPECT_EQ(p->GunRounds, 95);
  EXPECT_EQ(p->Rockets, 120);
  EXPECT_EQ(p->MgHeat, 80u);
  EXPECT_EQ(p->Missiles, 12);
  EXPECT_EQ(p->Flares, 24);
  EXPECT_EQ(p->JumpCharges, 3u);
  EXPECT_EQ(p->Weapon, 1);
  EXPECT_EQ(p->Gear, 2);
  EXPECT_EQ(p->CursorX, 320);
  EXPECT_EQ(p->CursorY, 240);
  EXPECT_EQ(p->RadarRange, 160000);
  EXPECT_EQ(p->ModelPointCount, 56u);
  // The list holds points 0 to 13 in order, and the -1 in slot 14 ends it.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(p->LodPoints[i], i);
  EXPECT_EQ(p->LodPoints[14], -1);
  ASSERT_NE(p->Companion, nullptr);
  EXPECT_EQ(Created(9995), 1);
  ASSERT_NE(gui().PlayerHud, nullptr);
  EXPECT_EQ(gui().PlayerHud->OwnerId, 1);
  EXPECT_EQ(gui().PlayerHud->System, &root());
}

TEST_F(PlayerTest, HardestModeAndZo1Companion) {
  // The flag is set and the machine built by hand because both the mode and the kind have to be
  // known when Init3d runs. The mode cuts rockets from 120 to 40 and missiles from 12 to 4 but
  // leaves the gun's 95 rounds, while kind 90004 brings companion 8998 in place of 9995.
  root().Director.HiddenFlags[CubPlayer_CL::kHardestMode] = 1;
  auto* p = new TestPlayer;
  p->kind = 90004;
  p->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
  root().ObjectManager.Register(p, Kind::Player);
  EXPECT_EQ(p->Rockets, 40);
  EXPECT_EQ(p->Missiles, 4);
  EXPECT_EQ(p->GunRounds, 95);
  EXPECT_EQ(Created(8998), 1);
  EXPECT_EQ(Created(9995), 0);
}

TEST_F(PlayerTest, DoubleArmourDoublesHitPointsWithoutOverflow) {
  root().Director.HiddenFlags[CubPlayer_CL::kDoubleArmourMode] = 1;
  TestPlayer* p = MakePlayer();
  EXPECT_EQ(p->HitPoints, 3000u);
  EXPECT_EQ(p->MaxHitPoints, 3000);
  struct Case {
    bool doubled;
    std::uint32_t n, expect;
  };
  // Hit points are unsigned but kept within the signed maximum. Doubled, 0x3FFFFFFF gives
  // 0x7FFFFFFE and still fits, while 0x40000000 would give 0x80000000 and is held at 0x7FFFFFFF.
  // The limit also holds without doubling, as 0xFFFFFFFF shows.
  const Case cases[] = {{true, 0x7FFFFFFF, 0x7FFFFFFF}, {true, 0x40000000, 0x7FFFFFFF},
                        {true, 0x3FFFFFFF, 0x7FFFFFFE}, {false, 0x7FFFFFFF, 0x7FFFFFFF},
                        {false, 0xFFFFFFFF, 0x7FFFFFFF}, {false, 1500, 1500}};
  for (const Case& c : cases) {
    // SetHitPoints reads the flag at the time of the call, so one machine serves the doubled and
    // the plain cases alike.
    root().Director.HiddenFlags[CubPlayer_CL::kDoubleArmourMode] = c.doubled ? 1 : 0;
    p->SetHitPoints(c.n);
    EXPECT_EQ(p->HitPoints, c.expect) << c.n << (c.doubled ? " doubled" : "");
  }
}

TEST_F(PlayerTest, ASecondMachineTakesTheHudAndTheFirstLeavesIt) {
  CubObjBase_CL* first = root().ObjectFactory.CreateObject(0, At(0, 0, 0), CubAngles{}, 0);
  CubGameGuiBase_CL* first_hud = gui().PlayerHud;
  ASSERT_NE(first_hud, nullptr);
  CubObjBase_CL* second = root().ObjectFactory.CreateObject(0, At(0, 0, 0), CubAngles{}, 0);
  CubGameGuiBase_CL* second_hud = gui().PlayerHud;
  ASSERT_NE(second_hud, nullptr);
  EXPECT_EQ(root().ObjectManager.GetPlayer(), second);

  // The HUD now belongs to the second machine, so the first one's removal must leave it alone.
  // Releasing it without checking the owner would take the HUD from the machine still in play. The
  // manager's Update comes before the check so that the removal has been carried out.
  CubPlayerOf(first)->RemoveWithCompanion();
  root().ObjectManager.Update();
  EXPECT_EQ(gui().PlayerHud, second_hud);
  // The factory numbers a machine after its Init3d; the id still reaches the
  // HUD, so the second machine takes its own along.
  EXPECT_EQ(second_hud->OwnerId, second->ObjectId);
  CubPlayerOf(second)->RemoveWithCompanion();
  root().ObjectManager.Update();
  EXPECT_EQ(gui().PlayerHud, nullptr);

  // The machine whose id the HUD names takes it along.
  TestPlayer* own = MakePlayer(7);
  EXPECT_EQ(gui().PlayerHud->OwnerId, 7);
  own->RemoveWithCompanion();
  root().ObjectManager.Update();
  EXPECT_EQ(gui().PlayerHud, nullptr);
  gui().ReleasePlayerHud();  // nothing left: harmless
  EXPECT_EQ(gui().PlayerHud, nullptr);
}

TEST_F(PlayerTest, ModelPointsAndShellArc) {
  TestPlayer* p = MakePlayer();
  p->BuildModel(0);
  const CubModelPoint& gun = p->ModelPoints[1];
  EXPECT_EQ(gun.x, -400);
  EXPECT_EQ(gun.y, 100);
  EXPECT_EQ(gun.z, 2000);
  EXPECT_EQ(p->ModelPoints[13].y, -400);
  // The arc drops 10 more every step until the drop reaches 200.
  for (int i = 22; i <= 55; ++i) {
    // Positive y is down, so a is the drop of this step and b the drop of the one before. Two
    // earlier points are needed, hence the start at 22. The difference is 10 up to point 39 and 0
    // from point 40, where the arc goes on at a constant drop.
    const std::int32_t a = p->ModelPoints[i].y - p->ModelPoints[i - 1].y;
    const std::int32_t b = p->ModelPoints[i - 1].y - p->ModelPoints[i - 2].y;
    EXPECT_EQ(a - b, i - 20 < 20 ? 10 : 0) << "point " << i;
    EXPECT_LT(p->ModelPoints[i].z, p->ModelPoints[i - 1].z);
  }
}

TEST_F(PlayerTest, BoxSinksInTheLandingSquat) {
  TestPlayer* p = MakePlayer();
  // The squat lifts the bottom of the box from 800: a squat of 20 takes off 136 and leaves 664.
  // The bottom stops at 500, so 60 and 100 give the same box. The height stays 1000 throughout.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 800}, {20, 664}, {100, 500}, {60, 500}};
  for (auto [squat, bottom] : cases) {
    p->LandingSquat = squat;
    const CubBoundingBox b = p->GetBoundingBox();
    EXPECT_EQ(b.yBottom, bottom) << squat;
    EXPECT_EQ(b.height, 1000);
    EXPECT_EQ(b.xMin, -180);
    EXPECT_EQ(b.sizeZ, 360);
  }
}

// ---- commands ----

TEST_F(PlayerTest, SteerKeepsTheGroundAndAirLimits) {
  TestPlayer* p = MakePlayer();
  struct Case {
    const char* what;
    bool ground;
    std::uint8_t strong;
    std::int32_t forward, slide;
    std::uint32_t mask;
    std::int32_t forward_after, slide_after;
    std::uint8_t move_key;
  };
  // Forward and slide right are negative. On the ground a key adds 34: 390 + 34 = 424 is cut to
  // 400, and a speed already past the limit comes back by at most 34, so -500 becomes -466. A weak
  // key stops at 100 and marks a walk. In the air forward adds 17 and slide 22, with limits of 720
  // and 450; there a weak key neither marks a walk nor keeps to 100.
  const Case cases[] = {
      {"forward, strong", true, 1, 0, 0, Bits::Forward, -34, 0, 0},
      {"strong cap", true, 1, 390, 0, Bits::Backward, 400, 0, 0},
      {"pulled back to -400", true, 1, -390, 0, Bits::Forward, -400, 0, 0},
      {"pull-back of 34", true, 1, -500, 0, 0, -466, 0, 0},
      {"weak forward", true, 0, 0, 0, Bits::Forward, -34, 0, 1},
      {"weak limit", true, 0, -90, 0, Bits::Forward, -100, 0, 1},
      {"weak limit backward", true, 0, 90, 0, Bits::Backward, 100, 0, 1},
      {"slide limit", true, 1, 0, 290, Bits::SlideLeft, 0, 300, 0},
      {"slide right", true, 1, 0, -290, Bits::SlideRight, 0, -300, 0},
      {"air forward", false, 1, 0, 0, Bits::Forward, -17, 0, 0},
      {"air slide left truncated", false, 1, 0, 0, Bits::SlideLeft, 0, 22, 0},
      {"air slide right truncated", false, 1, 0, 0, Bits::SlideRight, 0, -22, 0},
      {"air limits", false, 0, -715, 440, Bits::Forward | Bits::SlideLeft, -720, 450, 0},
      {"air limit backward", false, 1, 710, -440, Bits::Backward | Bits::SlideRight, 720, -450, 0},
  };
  for (const Case& c : cases) {
    p->OnGround = c.ground ? 1 : 0;
    p->ForwardSpeed = c.forward;
    p->SlideSpeed = c.slide;
    // The mark is cleared by hand so that a walk found by an earlier weak case does not show up in
    // the next one.
    p->MoveKeyThisFrame = 0;
    p->Steer(c.mask, c.strong);
    EXPECT_EQ(p->ForwardSpeed, c.forward_after) << c.what;
    EXPECT_EQ(p->SlideSpeed, c.slide_after) << c.what;
    EXPECT_EQ(p->MoveKeyThisFrame, c.move_key) << c.what;
  }
}

TEST_F(PlayerTest, HeldForwardSettlesWhereTheRulesMeet) {
  TestPlayer* p = MakePlayer();
  std::int32_t last_z = p->Pose.z;
  for (int i = 0; i < 80; ++i) {
    // Ground contact is given before the key because Steer picks its step and limits by it; in the
    // air the same key would add 17 instead of 34.
    p->OnCollide(nullptr, 1, CubPose{});
    p->OnKeysHeld(Bits::Forward);
    EXPECT_LT(p->Pose.z, last_z + 1);
    p->Update();
    // The key changes the speed, and Update is what must carry the machine forward. The net gain
    // is 14 a frame: after 27 frames the speed is -378, the next key makes -412, which is pulled
    // to -400, and friction leaves -380. From there the cycle repeats, so 80 frames are ample.
    EXPECT_LT(p->Pose.z, last_z) << "frame " << i;
    EXPECT_EQ(p->Pose.x, 0);
    last_z = p->Pose.z;
  }
  // 34 down, then the pull-back to -400, then 20 back up.
  EXPECT_EQ(p->ForwardSpeed, -380);
  p->OnCollide(nullptr, 1, CubPose{});
  p->OnKeysHeld(Bits::Forward);
  EXPECT_EQ(p->ForwardSpeed, -400);
  EXPECT_EQ(p->DashingNow, 1);
}

TEST_F(PlayerTest, HeldForwardWalksAlongTheHeading) {
  // On the ground each frame's key takes 34 and the ground gives 20 back, so
  // the five frames move -14, -28, -42, -56, -70 along the facing (210 in
  // all); the facing is (-sin h, -cos h) in x and z, each frame's share
  // truncated. At 35 degrees (sin 0.5736, cos 0.8192): x 8 + 16 + 24 + 32 +
  // 40 = 120, z 11 + 22 + 34 + 45 + 57 = 169; at 200 degrees (sin -0.3420,
  // cos -0.9397): x 4 + 9 + 14 + 19 + 23 = 69, z 13 + 26 + 39 + 52 + 65 = 195.
  struct Case {
    std::int32_t heading, x, z;
  } const cases[] = {
      {0, 0, -210},
      {9000, -210, 0},
      {3500, -120, -169},
      {20000, 69, 195},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    TestPlayer* p = MakePlayer();
    p->Angles.heading = c.heading;
    for (int i = 0; i < 5; ++i) {
      p->OnCollide(nullptr, 1, CubPose{});
      p->OnKeysHeld(Bits::Forward);
      p->Update();
    }
    EXPECT_EQ(p->Pose.x, c.x);
    EXPECT_EQ(p->Pose.z, c.z);
    EXPECT_EQ(p->Angles.heading, c.heading);
    // The next case needs a machine at the origin with no speed left, so this one is removed and
    // the manager updated before another is made.
    p->RemoveWithCompanion();
    root().ObjectManager.Update();
  }
}

TEST_F(PlayerTest, HandlersActOnlyWithInputOrInjected) {
  TestPlayer* p = MakePlayer();
  // With input off the held bits are still stored, but a key acts only if its mask carries the
  // Injected bit. The same key is therefore sent twice, first without the bit and then with it.
  p->SetInputEnabled(0);
  p->OnGround = 1;
  p->OnKeysHeld(Bits::Forward);
  EXPECT_EQ(p->HeldBits, Bits::Forward);  // kept before the test
  EXPECT_EQ(p->ForwardSpeed, 0);
  p->OnKeysPressed(Bits::SelectMg);
  EXPECT_EQ(p->Weapon, 1);
  p->OnKeysPressed(Bits::SelectMg | Bits::Injected);
  EXPECT_EQ(p->Weapon, 2);
  p->OnKeysHeld(Bits::Forward | Bits::Injected);
  EXPECT_EQ(p->ForwardSpeed, -34);
  p->TurretHold = 1;
  p->SlideKeyHeld = 1;
  // Releases act even with input off and without the Injected bit. Otherwise a modifier let go
  // during that time would stay held.
  p->OnKeysReleased(Bits::TurretModifier | Bits::SlideModifier);
  EXPECT_EQ(p->TurretHold, 0);
  EXPECT_EQ(p->SlideKeyHeld, 0);
}

TEST_F(PlayerTest, WeaponKeys) {
  TestPlayer* p = MakePlayer();
  struct Case {
    std::uint8_t from;
    std::uint32_t mask;
    std::uint8_t to;
    int sounds;
  };
  // One mask can hold several weapon keys, handled one after the other with a sound for each real
  // change. From 5, ChangeWeapon wraps to 1 and SelectMg then goes to 2, which makes two sounds.
  // Choosing the weapon already in hand is silent.
  const Case cases[] = {
      {5, Bits::WheelWeaponNext, 1, 1},
      {5, Bits::ChangeWeapon, 1, 1},
      {1, Bits::WheelWeaponPrevious, 5, 1},
      {3, Bits::ChangeWeapon, 4, 1},
      {5, Bits::ChangeWeapon | Bits::SelectMg, 2, 2},
      {2, Bits::SelectMg, 2, 0},
      {1, Bits::SelectAtm | Bits::SelectRadar, 5, 2},
  };
  for (const Case& c : cases) {
    p->Weapon = c.from;
    kit::test::ClearCallLog();
    p->OnKeysPressed(c.mask);
    EXPECT_EQ(p->Weapon, c.to) << int{c.from} << " " << c.mask;
    EXPECT_EQ(Starts(Se(19)), c.sounds) << int{c.from} << " " << c.mask;
  }
}

TEST_F(PlayerTest, GearsAndTheSlaveJumpMode) {
  TestPlayer* p = MakePlayer();
  p->OnGround = 1;
  p->OnKeysPressed(Bits::GearUp);
  EXPECT_EQ(p->Gear, 3);
  EXPECT_TRUE(FrequencySet(22, 9200));
  kit::test::ClearCallLog();
  p->OnKeysPressed(Bits::GearDown);
  EXPECT_EQ(p->Gear, 2);
  EXPECT_TRUE(FrequencySet(22, 8400));
  // Gear 4 is the top: a further shift up changes nothing and must not start the gear sound
  // either.
  p->Gear = 4;
  kit::test::ClearCallLog();
  p->OnKeysPressed(Bits::GearUp);
  EXPECT_EQ(p->Gear, 4);
  EXPECT_EQ(Starts(Se(22)), 0);

  // "SLAVE": off the ground the gear keys steer the jump instead.
  root().GearMode = 0;
  // Mode 0 needs the machine in a jump. The press then leaves the gear at 4, and holding GearUp
  // adds the air step of 17 forward. In mode 1 the same press in the air shifts from 4 to 3.
  p->OnGround = 0;
  p->InJump = 1;
  p->OnKeysPressed(Bits::GearDown);
  EXPECT_EQ(p->Gear, 4);
  p->ForwardSpeed = 0;
  p->OnKeysHeld(Bits::GearUp);
  EXPECT_EQ(p->ForwardSpeed, -17);
  root().GearMode = 1;  // "TRADITIONAL"
  p->OnKeysPressed(Bits::GearDown);
  EXPECT_EQ(p->Gear, 3);
}

TEST_F(PlayerTest, SteerPointKeysWalkTheRoute) {
  TestPlayer* p = MakePlayer();
  for (int i = 0; i < 3; ++i) {
    // The far timeout keeps the route's schedule out of this test, which is about the keys alone.
    CubWaypoint w;
    w.x = i * 100000;
    w.timeout = 100000;
    p->AppendWaypoint(w);
  }
  CubWaypoint* first = p->RouteList;
  ASSERT_EQ(p->SteerPoint, first);  // the first node of an empty route
  CubWaypoint* last = first->next->next;
  p->OnKeysPressed(Bits::SteerPointPrevious);  // from 1: to the last
  EXPECT_EQ(p->SteerPoint, last);
  EXPECT_EQ(p->SteerPointChosen, 1);
  p->OnKeysPressed(Bits::SteerPointNext);  // the last wraps to the first
  EXPECT_EQ(p->SteerPoint, first);
  p->OnKeysPressed(Bits::SteerPointNext);
  EXPECT_EQ(p->SteerPoint, first->next);
  p->OnKeysPressed(Bits::SteerPointPrevious);
  EXPECT_EQ(p->SteerPoint, first);
  // Four presses have moved the steer point so far, two back and two forward, with one sound for
  // each.
  EXPECT_EQ(Starts(Se(21)), 4);
  // A route that lacks the number below keeps its steer point.
  last->sequence = 9;
  // The previous key looks for the number one below the current steer point. From 9 that is 8,
  // while the other two nodes hold 1 and 2, so nothing is found and the steer point must stay
  // rather than become null.
  p->SteerPoint = last;
  p->OnKeysPressed(Bits::SteerPointPrevious);
  EXPECT_EQ(p->SteerPoint, last);
}

TEST_F(PlayerTest, AnalogChannels) {
  TestPlayer* p = MakePlayer();
  root().MouseSpeed = 4;  // a strong move from 20
  p->OnGround = 1;
  p->OnAnalogInput(0, 0, -19, CubAnalogFlags::Move | CubAnalogFlags::Mouse);
  EXPECT_EQ(p->ForwardSpeed, -34);
  EXPECT_EQ(p->MoveKeyThisFrame, 1);  // a weak move is a walk
  p->ForwardSpeed = -90;
  // One count more than before makes the move strong. The start of -90 tells the two apart: a
  // strong step reaches -124, where a weak one would have stopped at -100.
  p->OnAnalogInput(0, 0, -20, CubAnalogFlags::Move | CubAnalogFlags::Mouse);
  EXPECT_EQ(p->ForwardSpeed, -124);

  // The turret turns to 90 degrees; the rest turns the machine.
  p->OnAnalogInput(0, 950, 2, CubAnalogFlags::Turret | CubAnalogFlags::RightStick);
  // The stick's 950 is worth 9500 hundredths of a degree. The turret takes 9000, its limit, and
  // the remaining 500 goes to the heading, so no part of the turn is lost. The vertical 2 becomes
  // a pitch of 16.
  EXPECT_EQ(p->TurretYaw, 9000);
  EXPECT_EQ(p->TurretHold, 1);
  EXPECT_EQ(p->Angles.heading, 500);
  EXPECT_EQ(p->Angles.pitch, 16);

  // Mouse turning is scaled by the zoom.
  p->SetAngles(CubAngles{});
  p->TurretHold = 0;
  root().Camera.SetZoom(2.0);
  p->OnAnalogInput(0, 10, -3, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
  // Ten counts turn the machine by 60 at this mouse speed and zoom. The pitch of -24 is kept
  // within one full turn and so reads 35976. The cursor moves by the raw counts, from 320, 240 to
  // 330, 237.
  EXPECT_EQ(p->Angles.heading, 60);
  EXPECT_EQ(p->Angles.pitch, 36000 - 24);
  EXPECT_EQ(p->TurningNow, 1);
  EXPECT_EQ(p->TurnInput, 60);
  EXPECT_EQ(p->CursorX, 330);
  EXPECT_EQ(p->CursorY, 237);

  // Held turret: the turn goes to the upper body.
  p->SetAngles(CubAngles{});
  p->TurretHold = 1;
  p->TurretYaw = 0;
  p->OnAnalogInput(0, 10, 0, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
  EXPECT_EQ(p->TurretYaw, 60);
  EXPECT_EQ(p->Angles.heading, 0);

  // Pad-as-keys steering builds up to 40 and resets on a change of sign.
  p->TurretHold = 0;
  root().Camera.SetZoom(1.0);
  p->SetAngles(CubAngles{});
  for (int i = 0; i < 5; ++i) p->OnAnalogInput(0, 10, 0, CubAnalogFlags::Turn | CubAnalogFlags::Keys);
  // Five inputs of 10 would add up to 50, but the sum is held at 40. The opposite input then
  // starts from nothing: the result is -10, not 40 - 10 = 30, so an old turn does not delay the
  // new one.
  EXPECT_EQ(p->PadAccumX, 40);
  p->OnAnalogInput(0, -10, 0, CubAnalogFlags::Turn | CubAnalogFlags::Keys);
  EXPECT_EQ(p->PadAccumX, -10);
}

// ---- jumps ----

TEST_F(PlayerTest, JumpRisesAndBoostCuts) {
  TestPlayer* p = MakePlayer();
  p->OnGround = 1;
  p->OnKeysPressed(Bits::JumpBoost);
  EXPECT_EQ(p->InJump, 1);
  EXPECT_EQ(p->JumpCharges, 2u);
  EXPECT_EQ(Starts(Se(25)), 1);
  EXPECT_EQ(Created(31007), 1);
  // The press itself gives -300, and each of these two frames of boost adds a net -255: -555, then
  // -810.
  p->Update();
  EXPECT_EQ(p->VerticalSpeed, -555);
  p->Update();
  EXPECT_EQ(p->VerticalSpeed, -810);

  // In the air the key ends the boost, whatever is left of it.
  p->OnKeysPressed(Bits::JumpBoost);
  EXPECT_EQ(p->BoostFrames, 0);
  EXPECT_EQ(p->JumpImpulseFrames, 0);
  EXPECT_EQ(Starts(Se(26)), 1);
  // The boost has already ended here and only the impulse is left. The key must still clear it,
  // but the sound of a boost being cut is not played a second time.
  p->JumpImpulseFrames = 1;
  p->OnKeysPressed(Bits::JumpBoost);
  EXPECT_EQ(p->JumpImpulseFrames, 0);
  EXPECT_EQ(Starts(Se(26)), 1);
}

TEST_F(PlayerTest, JumpRefusals) {
  TestPlayer* p = MakePlayer();
  struct Case {
    std::int32_t vertical;
    std::uint32_t charges;
    bool jumps;
    int refusal_sounds;
  };
  // A fall faster than 315 refuses the jump silently. At 315 the jump is allowed and its 300
  // leaves 15, still a slight fall. With no charges left the refusal has its own sound, and the
  // vertical speed stays as it was.
  const Case cases[] = {{316, 3, false, 0}, {315, 3, true, 0}, {0, 0, false, 1}};
  for (const Case& c : cases) {
    p->InJump = 0;
    p->VerticalSpeed = c.vertical;
    p->JumpCharges = c.charges;
    kit::test::ClearCallLog();
    p->OnKeysPressed(Bits::JumpBoost);
    EXPECT_EQ(p->InJump, c.jumps ? 1 : 0) << c.vertical;
    EXPECT_EQ(p->VerticalSpeed, c.jumps ? c.vertical - 300 : c.vertical) << c.vertical;
    EXPECT_EQ(Starts(Se(20)), c.refusal_sounds) << c.vertical;
    EXPECT_EQ(Starts(Se(25)), c.jumps ? 1 : 0) << c.vertical;
  }
}

TEST_F(PlayerTest, AChargeReturnsStandingOrMoving) {
  for (bool moving : {false, true}) {
    TestPlayer* p = MakePlayer(moving ? 2 : 1);
    p->JumpCharges = 2;
    int frames = 0;
    // The limit of 1000 frames ends the loop should no charge come back. Standing still brings a
    // charge back in about half the time, 226 frames against 451.
    while (p->JumpCharges < 3 && frames < 1000) {
      p->OnCollide(nullptr, 1, CubPose{});
      // Friction takes 20 in Update, so -60 leaves -40 and the machine still counts as moving. The
      // speed is set again each frame because it would otherwise run out and the faster standing
      // rate would take over.
      if (moving) p->ForwardSpeed = -60;  // still moving after the frame's friction
      p->Update();
      ++frames;
    }
    EXPECT_EQ(frames, moving ? 451 : 226) << (moving ? "moving" : "standing");
    EXPECT_EQ(p->JumpRecharge, 0u);
    p->RemoveWithCompanion();
    root().ObjectManager.Update();
  }
}

// ---- update ----

TEST_F(PlayerTest, PitchIsHeldToWhatTheLegsAllow) {
  TestPlayer* p = MakePlayer();
  // Pitch is kept from 0 to 35999 hundredths of a degree, so the allowed range wraps through 0: 0
  // to 5000 and 30000 to 35999. Values below 18000 are held to 5000 and the rest to 30000, which
  // makes 17999 and 18000 end on opposite limits.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {17999, 5000}, {18000, 30000}, {5000, 5000}, {5001, 5000}, {29999, 30000}, {30000, 30000}};
  for (auto [pitch, held] : cases) {
    p->SetAngles(CubAngles{pitch, 0, 0});
    Frame(p);
    EXPECT_EQ(p->Angles.pitch, held) << pitch;
  }
}

TEST_F(PlayerTest, LandingsHardAndSoft) {
  auto* ground = new RampGround;
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, Kind::Ground);
  TestPlayer* p = MakePlayer();
  struct Case {
    std::int32_t vertical;
    std::uint8_t boost;
    bool hard;
  };
  // A landing is hard above a fall speed of 315, or at a lower speed if boost frames are left, as
  // with 100 and one frame. Hard or soft, it ends the jump and clears the vertical speed and the
  // boost.
  const Case cases[] = {{316, 0, true}, {315, 0, false}, {315, 4, true}, {100, 1, true}};
  for (const Case& c : cases) {
    p->WasOnGround = 0;
    p->VerticalSpeed = c.vertical;
    p->BoostFrames = c.boost;
    p->InJump = 1;
    p->LandingSquat = 0;
    // The list of created objects is emptied for each case, as the count and the last entry are
    // both read below.
    created_.clear();
    kit::test::ClearCallLog();
    p->OnCollide(ground, 1, CubPose{});
    EXPECT_EQ(Starts(Se(66)), c.hard ? 1 : 0) << c.vertical << " boost " << int{c.boost};
    EXPECT_EQ(p->LandingSquat, c.hard ? 100 : 0) << c.vertical;
    ASSERT_EQ(Created(31007), c.hard ? 1 : 0) << c.vertical;
    if (c.hard) {
      EXPECT_EQ(created_.back().pose.y, -1);  // on the ground under the machine
      EXPECT_EQ(p->GetBoundingBox().yBottom, 500);
    }
    EXPECT_EQ(p->VerticalSpeed, 0);
    EXPECT_EQ(p->InJump, 0);
    EXPECT_EQ(p->BoostFrames, 0);
    EXPECT_EQ(p->OnGround, 1);
  }
  // Standing on the ground the frame before: no hard landing.
  p->WasOnGround = 1;
  // At 500 this would be a hard landing from the air; the contact of the frame before is what
  // rules it out.
  p->VerticalSpeed = 500;
  kit::test::ClearCallLog();
  p->OnCollide(ground, 1, CubPose{});
  EXPECT_EQ(Starts(Se(66)), 0);
}

TEST_F(PlayerTest, SlopesSlowToAWalkOrStop) {
  struct Case {
    double rise;
    std::int32_t moved;
    std::uint8_t walking;
  };
  // Below a rise of 0.3 the full 300 is moved, from 0.3 to 0.65 the machine walks at 100, and at
  // 0.66 it stops. The values sit on either side of both limits.
  const Case cases[] = {{0.0, 300, 0}, {0.29, 300, 0}, {0.3, 100, 1}, {0.65, 100, 1}, {0.66, 0, 0}};
  auto* ground = new RampGround;
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, Kind::Ground);
  TestPlayer* p = MakePlayer();
  for (const Case& c : cases) {
    ground->rise = c.rise;
    // The machine goes back to the origin so that its z after one Update is the distance moved.
    p->Pose = CubPose{};
    p->SlopeWalkFrames = 0;
    p->OnCollide(ground, 1, CubPose{});
    p->ForwardSpeed = -320;  // -300 after the frame's friction
    p->Update();
    EXPECT_EQ(-p->Pose.z, c.moved) << c.rise;
    EXPECT_EQ(p->WalkingNow, c.walking) << c.rise;
    EXPECT_EQ(p->SlopeWalkFrames, c.walking ? 4 : 0) << c.rise;
    // The speed itself is cut along with the movement, so a steep slope leaves nothing to carry
    // over into the next frame.
    EXPECT_EQ(p->ForwardSpeed, c.moved == 300 ? -300 : -c.moved) << c.rise;
  }
}

TEST_F(PlayerTest, ObstaclesStopTheSlideAndWarn) {
  TestPlayer* p = MakePlayer();
  auto* wall = new Wall;
  wall->Init3d(&root(), At(0, 0, -400), CubAngles{}, nullptr);
  wall->ObjectId = 5;
  root().ObjectManager.Register(wall, Kind::FriendlyUnit);
  p->SlideSpeed = 100;
  p->ForwardSpeed = -300;
  p->OnCollide(wall, 2, CubPose{});
  EXPECT_EQ(p->SlideSpeed, 0);
  // Contact from the side stops the slide at once but keeps a forward crawl: -300 is cut to -100
  // instead of 0.
  EXPECT_EQ(p->ForwardSpeed, -100);
  EXPECT_EQ(gui().ObstacleTimer, 45);
  EXPECT_EQ(Starts(Se(99)), 1);
  // A step up to 500 high is climbed.
  p->Pose.y = -300;  // feet at 500; the wall's top at -1000 is 1500 up
  p->ForwardSpeed = -100;
  p->OnCollide(wall, 4, CubPose{});
  EXPECT_EQ(p->Pose.y, -300);
  p->Pose.y = -1200;  // feet at -400: 600 above the top
  p->OnCollide(wall, 4, CubPose{});
  EXPECT_EQ(p->Pose.y, -1200);
  p->Pose.y = -1500;  // feet at -700: 300 above the top
  p->OnCollide(wall, 4, CubPose{});
  // The wall's top is now 300 above the feet, within the 500 that can be climbed. One contact
  // lifts the machine by 45 rather than all the way, turns its -100 into a slight backward 10 and
  // counts as standing on ground. From 600 below the top, the step before, nothing was lifted.
  EXPECT_EQ(p->Pose.y, -1545);
  EXPECT_EQ(p->ForwardSpeed, 10);
  EXPECT_EQ(p->OnGround, 1);
}

// ---- sensors ----

TEST_F(PlayerTest, RadarLockEndsOffCentreOutOfRangeOrOffWeapon) {
  TestPlayer* p = MakePlayer();
  Target* unit = AddUnit(At(0, -400, -20000), 9);
  struct Case {
    const char* what;
    std::int32_t x;
    std::int32_t range;
    std::uint8_t weapon;
    bool kept;
  };
  // At a distance of 20000, an x of 1580 lies 45 pixels off centre and 1800 about 51, just past
  // the limit of 50. A range of 20000 no longer reaches the unit.
  const Case cases[] = {
      {"in the centre", 0, 160000, 5, true},
      {"45 pixels off", 1580, 160000, 5, true},
      {"more than 50 pixels off", 1800, 160000, 5, false},
      {"beyond the range", 0, 20000, 5, false},
      {"another weapon", 0, 160000, 4, false},
  };
  for (const Case& c : cases) {
    unit->Pose.x = c.x;
    p->RadarRange = c.range;
    p->Weapon = c.weapon;
    // The lock is set again for each case because a failed one clears it, together with the
    // candidate and the object pointer.
    p->RadarLockId = 9;
    p->SensorScan();
    EXPECT_EQ(p->RadarLockId, c.kept ? 9 : 0) << c.what;
    EXPECT_EQ(p->RadarLockObject, c.kept ? unit : nullptr) << c.what;
    EXPECT_EQ(p->RadarCandidateId, c.kept ? 9 : 0) << c.what;
  }
}

TEST_F(PlayerTest, SeekerTakesAUnitBehindAndLocksOnTheTwentiethFrame) {
  TestPlayer* p = MakePlayer();
  AddUnit(At(30, -400, 5000), 4);  // behind the machine, near the centre line
  p->Weapon = 4;
  p->SensorScan();
  EXPECT_EQ(p->SeekerTargetId, 4);
  EXPECT_EQ(p->SeekerLock, 5u);

  root().ObjectManager.ClearAll();
  created_.clear();
  // ClearAll drops the first machine, so p must be pointed at a new one before it is used again.
  p = MakePlayer(2);
  AddUnit(At(0, -400, -20000), 6);
  p->Weapon = 4;
  for (int frame = 1; frame <= 20; ++frame) {
    kit::test::ClearCallLog();
    Frame(p);
    // The lock grows by 5 a frame and reaches 100 on the twentieth. The tone is still unchanged in
    // that frame; it switches to 40000 in the next one, which finds the lock complete, and the
    // lock then stays at 100.
    EXPECT_FALSE(FrequencySet(18, 40000)) << frame;
  }
  EXPECT_EQ(p->SeekerLock, 100u);
  EXPECT_EQ(p->SeekerTargetId, 6);
  kit::test::ClearCallLog();
  Frame(p);
  EXPECT_TRUE(FrequencySet(18, 40000));
  EXPECT_EQ(p->SeekerLock, 100u);
  // Another weapon lets go.
  p->Weapon = 1;
  Frame(p);
  EXPECT_EQ(p->SeekerLock, 0u);
  EXPECT_EQ(p->SeekerTargetId, 0);
}

TEST_F(PlayerTest, TheManagerForgetsARadarPickItDeletes) {
  TestPlayer* p = MakePlayer();
  Target* unit = AddUnit(At(0, -400, -20000), 9);
  p->Weapon = 5;
  p->RadarLockId = 9;
  p->SensorScan();
  // Both pointers must be set first, or the null checks below would prove nothing. After the unit
  // is deleted they would point at freed memory, so the manager clears them in its Update.
  ASSERT_EQ(p->RadarLockObject, unit);
  ASSERT_EQ(p->RadarCandidate, unit);
  unit->Remove();
  root().ObjectManager.Update();
  EXPECT_EQ(p->RadarLockObject, nullptr);
  EXPECT_EQ(p->RadarCandidate, nullptr);
}

TEST_F(PlayerTest, SightWritesTheHud) {
  TestPlayer* p = MakePlayer();
  AddUnit(At(0, -400, -20000), 3);
  p->MissileWarning = 1;
  Frame(p);
  EXPECT_EQ(gui().TargetId, 3);
  EXPECT_EQ(gui().TargetInSight, 1);
  EXPECT_EQ(gui().MissileAlert, 1);
  EXPECT_EQ(p->MissileWarning, 0);  // the unit base clears it each frame
  // No new warning was set, so the alert goes out after one frame. A missile has to renew its
  // warning every frame to keep it lit.
  Frame(p);
  EXPECT_EQ(gui().MissileAlert, 0);
}

// ---- route and statistics ----

TEST_F(PlayerTest, SteerPointsAdvanceAndTheRouteIsWatched) {
  TestPlayer* p = MakePlayer();
  // At frame 1000 the machine stands on the first waypoint, which is due at 1200. Reaching it 200
  // frames early moves the steer point on but also marks the route as left.
  root().FrameCounter = 1000;
  CubWaypoint w;
  w.timeout = 1200;  // reached 200 frames early
  w.radius = 10000;
  p->AppendWaypoint(w);
  w.z = -100000;
  w.timeout = 1100;
  p->AppendWaypoint(w);
  // The mark is taken by reference and set back to 0 below, so that the lateness at the second
  // waypoint can be seen apart from the early arrival at the first.
  std::uint8_t& left = root().Director.MedalStats[CubMedalStat::LeftRoute];
  p->AdvanceWaypoints();
  EXPECT_EQ(p->SteerPoint, p->RouteList->next);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Starts(Se(12)), 1);
  ASSERT_NE(p->RouteList, nullptr);  // the route itself stays whole

  left = 0;
  root().FrameCounter = 1250;  // 150 frames late: still on schedule
  p->AdvanceWaypoints();
  EXPECT_EQ(left, 0);
  // The second waypoint is due at 1100, so this is 151 frames late and one past what is allowed.
  // It lies 100000 away with a radius of 10000, so it is not reached and stays the steer point.
  root().FrameCounter = 1251;
  p->AdvanceWaypoints();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(p->SteerPoint, p->RouteList->next);
}

TEST_F(PlayerTest, StatisticsOfJumpsAndTheTurret) {
  TestPlayer* p = MakePlayer();
  p->OnGround = 1;
  p->OnKeysPressed(Bits::JumpBoost);
  p->TurretHold = 1;
  // The turret is both held and turned away from 0 here, and the count rises by one in each of the
  // two updates, as does that of the jump.
  p->TurretYaw = 500;
  p->Update();
  p->Update();
  EXPECT_EQ(root().Director.JumpFrames, 2u);
  EXPECT_EQ(root().Director.TurretTurnFrames, 2u);
}

TEST_F(PlayerTest, CheckedAccessorReadsOtherObjectsAsNoPlayer) {
  Target* unit = AddUnit(At(0, 0, 0), 3);
  EXPECT_EQ(CubPlayerOf(unit), nullptr);
  EXPECT_EQ(CubMachineKindOf(unit), -1);
  EXPECT_EQ(CubRemoteViewIdOf(unit), 0);
  EXPECT_EQ(CubMachineKindOf(nullptr), -1);
  TestPlayer* p = MakePlayer();
  // The kind is changed after the start, and the accessor returns the new value because it reads
  // the machine's own field at the time of the call.
  p->kind = 90002;
  p->RemoteViewId = 3;
  EXPECT_EQ(CubMachineKindOf(p), 90002);
  EXPECT_EQ(CubRemoteViewIdOf(p), 3);
}

TEST_F(PlayerTest, CompanionSitsOutOfSightInTheCockpitView) {
  TestPlayer* p = MakePlayer();
  p->Pose.x = 500;
  Frame(p);
  // The machine stands at x 500, yet its companion is sent out of sight on all three axes. With
  // ShowBody set, the next frame brings it back to the machine's position and heading, so no
  // separate step is needed to restore it.
  EXPECT_EQ(p->Companion->Pose.x, CubPlayer_CL::kOutOfSight);
  EXPECT_EQ(p->Companion->Pose.y, CubPlayer_CL::kOutOfSight);
  EXPECT_EQ(p->Companion->Pose.z, CubPlayer_CL::kOutOfSight);
  p->ShowBody = 1;
  Frame(p);
  EXPECT_EQ(p->Companion->Pose.x, 500);
  EXPECT_EQ(p->Companion->Angles.heading, p->Angles.heading);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
