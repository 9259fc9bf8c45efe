// The player's ZO-1: its start, the boost held on energy, the double-tap
// maneuvers, the climb at speed, the woods that cut its data link and slow it
// to a walk, its radar, rocket pods and supplies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui_vw1_player.h"
#include "Control/cub_input_bits.h"
#include "Object/Concreate/player/cub_player_vw1.h"
#include "Object/Concreate/weapons/cub_supply_tables.h"
#include "kit/kit.h"
#include "tests/game/player_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Vw1 = CubPlayerVW1_CL;

class TestVw1 : public CubPlayerVW1_CL {
 public:
  using CubPlayer_CL::SensorScan;
};

class FlatGround : public CubGround_CL {
 public:
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return level; }
  std::int32_t level = 0;
};

// A tree as the woods rule counts it: type 30999 with a tall enough box.
class Tree : public CubObjBase_CL {
 public:
  std::int32_t GetTypeId() override { return 30999; }
  CubBoundingBox GetBoundingBox() override {
    return CubBoundingBox::Upright(-100, -100, 200, 200, 0, 1000);
  }
};

class Vw1PlayerTest : public PlayerFixture {
 protected:
  TestVw1* MakeVw1() {
    auto* p = new TestVw1;
    p->ObjectId = 900000;
    p->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
    p->Show();
    root().ObjectManager.Register(p, Kind::Player);
    p->SetInputEnabled(1);
    return p;
  }
  // In the air with the boost running, nothing else going on.
  static void Boosting(Vw1* p, std::int32_t forward, std::int32_t vertical) {
    p->OnGround = 0;
    p->InJump = 1;
    p->BoostFrames = 1;
    p->JumpImpulseFrames = 0;
    p->ForwardSpeed = forward;
    p->VerticalSpeed = vertical;
  }
  FlatGround* AddGround(std::int32_t level) {
    auto* g = new FlatGround;
    g->level = level;
    root().ObjectManager.Register(g, Kind::Ground);
    return g;
  }
  bool Played(int sound) { return Starts(Se(sound)) > 0; }
  void AddTrees(int n, std::int32_t distance) {
    for (int i = 0; i < n; ++i) {
      auto* t = new Tree;
      t->System = &root();
      t->Pose = At(i % 2 ? distance : -distance, 0, (i - n / 2) * 100);
      root().ObjectManager.Register(t, Kind::StaticVisible);
    }
  }
};

TEST_F(Vw1PlayerTest, StartsWithItsStocksCompanionAndHud) {
  TestVw1* p = MakeVw1();
  EXPECT_EQ(p->GetMachineKind(), 90004);
  EXPECT_EQ(p->GetTypeId(), 0);
  EXPECT_EQ(p->HitPoints, 1500u);
  EXPECT_EQ(p->Weapon, CubPlayer_CL::kWeaponGun);
  EXPECT_EQ(p->GunRounds, 120);
  EXPECT_EQ(p->Rockets, 22);
  EXPECT_EQ(p->MgHeat, 120u);
  EXPECT_EQ(p->Missiles, 12);
  EXPECT_EQ(p->Flares, 24);
  EXPECT_EQ(p->BoostEnergy, 7000u);
  EXPECT_EQ(p->ConeRange, 0);
  EXPECT_EQ(p->ConeHalfAngle, 1500);
  EXPECT_EQ(p->AllRoundRange, 0);
  // It keeps the Type-12 model it wears, made from the ZO-1's own images.
  EXPECT_EQ(Created(8998), 1);
  EXPECT_EQ(Created(9995), 0);
  ASSERT_NE(p->Companion, nullptr);
  auto* hud = dynamic_cast<CubGameGuiVW1Player_CL*>(gui().PlayerHud);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->OwnerId, p->ObjectId);
  EXPECT_EQ(hud->GetMachineKind(), 90004);

  // The sensors stay as they are whatever the weapon.
  p->Weapon = CubPlayer_CL::kWeaponRadar;
  Frame(p);
  EXPECT_EQ(p->ConeRange, 0);
  EXPECT_EQ(p->ConeHalfAngle, 1500);
}

TEST_F(Vw1PlayerTest, HardestModeLoadsFewerRocketsAndMissiles) {
  root().Director.HiddenFlags[CubPlayer_CL::kHardestMode] = 1;
  TestVw1* p = MakeVw1();
  EXPECT_EQ(p->Rockets, 19);
  EXPECT_EQ(p->Missiles, 4);
}

// The HUD goes once, with the machine that installed it; another's stays.
TEST_F(Vw1PlayerTest, DeletingTheMachineReleasesItsOwnHudOnce) {
  auto* p = new TestVw1;
  p->ObjectId = 5;
  p->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
  ASSERT_NE(gui().PlayerHud, nullptr);
  delete p;
  EXPECT_EQ(gui().PlayerHud, nullptr);

  auto* first = new TestVw1;
  first->ObjectId = 6;
  first->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
  auto* second = new TestVw1;
  second->ObjectId = 7;
  second->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
  delete first;
  ASSERT_NE(gui().PlayerHud, nullptr);
  EXPECT_EQ(gui().PlayerHud->OwnerId, 7);
  delete second;
  EXPECT_EQ(gui().PlayerHud, nullptr);
}

TEST_F(Vw1PlayerTest, AJumpNeedsMoreThan1440Energy) {
  struct Case {
    std::uint32_t energy;
    bool jumps;
  } cases[] = {{1440, false}, {1441, true}, {7000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    TestVw1* p = MakeVw1();
    p->OnGround = 1;
    p->BoostEnergy = c.energy;
    kit::test::ClearCallLog();
    p->OnKeysPressed(Bits::JumpBoost);
    EXPECT_EQ(p->InJump, c.jumps ? 1 : 0);
    EXPECT_EQ(p->VerticalSpeed, c.jumps ? -200 : 0);
    EXPECT_EQ(p->JumpImpulseFrames, c.jumps ? 4 : 0);
    EXPECT_EQ(p->BoostFrames, c.jumps ? 1 : 0);
    EXPECT_EQ(Played(20), !c.jumps);
    EXPECT_EQ(Played(25), c.jumps);
    EXPECT_EQ(p->JumpCharges, 3u);  // no charge is used
    p->Remove();
  }
}

// Four impulses of -200 cost 360 each; held, the boost goes on while more
// than 4 is left, and a press in the air does nothing.
TEST_F(Vw1PlayerTest, HeldBoostLastsWhileEnergyIsLeft) {
  TestVw1* p = MakeVw1();
  p->OnGround = 1;
  p->BoostEnergy = 1441;
  p->OnKeysPressed(Bits::JumpBoost);
  for (int i = 0; i < 4; ++i) {
    p->OnKeysHeld(Bits::JumpBoost);
    p->Update();
  }
  EXPECT_EQ(p->JumpImpulseFrames, 0);
  EXPECT_LT(p->BoostEnergy, 10u);
  const std::int32_t vertical = p->VerticalSpeed;
  p->OnKeysPressed(Bits::JumpBoost);
  EXPECT_EQ(p->VerticalSpeed, vertical);

  struct Case {
    std::uint32_t energy;
    std::uint8_t frames;
  } cases[] = {{5, 1}, {4, 0}};
  for (const Case& c : cases) {
    p->BoostEnergy = c.energy;
    p->BoostFrames = 0;
    p->OnKeysHeld(Bits::JumpBoost);
    EXPECT_EQ(p->BoostFrames, c.frames) << c.energy;
  }
}

TEST_F(Vw1PlayerTest, ADoubleTapThrowsTheMachineOnlyWhileBoosting) {
  struct Case {
    const char* what;
    std::uint32_t key;
    bool boosting;
    std::int32_t forward, side;  // after the frame of the maneuver
    std::uint32_t energy;
  } cases[] = {
      // From -400 at -120 falling: no glide lift, the damping brakes 35: cost 14 alone.
      {"forward", Bits::Forward, true, -700, 0, 6986},
      {"backward", Bits::Backward, true, -100, 0, 6986},
      {"left", Bits::SlideLeft, true, -400, 150, 6991},
      {"forward on the ground", Bits::Forward, false, 0, 0, 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestVw1* p = MakeVw1();
    p->Gear = CubPlayer_CL::kGearN;
    if (!c.boosting) p->OnGround = 1;
    p->OnKeysPressed(c.key);
    p->Update();
    p->OnKeysReleased(c.key);
    p->Update();
    p->OnKeysPressed(c.key);
    EXPECT_EQ(p->ManeuverTimer, 1);
    EXPECT_EQ(p->ManeuverState, c.key == Bits::SlideLeft ? 24 : c.key == Bits::Forward ? 4 : 14);
    if (c.boosting) {
      Boosting(p, -400, -120);
    } else {
      p->OnCollide(nullptr, 1, CubPose{});
    }
    p->Update();
    EXPECT_EQ(p->ForwardSpeed, c.forward);
    EXPECT_EQ(p->SlideSpeed, c.side);
    if (c.boosting) {
      EXPECT_EQ(p->BoostEnergy, c.energy);
      EXPECT_EQ(p->ManeuverState, 0);
    }
    // Unspent, the maneuver lapses once the timer has run out.
    p->Update();
    EXPECT_EQ(p->ManeuverState, 0);
    p->Remove();
  }
}

TEST_F(Vw1PlayerTest, ASlowTapIsNoManeuver) {
  TestVw1* p = MakeVw1();
  p->OnKeysPressed(Bits::Forward);
  for (int i = 0; i < 6; ++i) p->Update();
  p->OnKeysReleased(Bits::Forward);
  p->OnKeysPressed(Bits::Forward);
  EXPECT_EQ(p->ManeuverState, 1);
  EXPECT_EQ(p->ManeuverTimer, 5);
}

// The climb at -714 or faster: 2 + 2 + 1 + 1 near the ground, less higher up,
// none from 18000; read against the same frame at -713, where it never climbs.
// At either speed the hover terms of the glide are off (|speed| is 100 or
// more), so the two frames differ by the climb alone. Both start 13 faster:
// the air slows them by that before the boost.
TEST_F(Vw1PlayerTest, FastBoostClimbsLessTheHigherItIs) {
  struct Case {
    std::int32_t height;
    std::int32_t climb;
  } cases[] = {{0, 6}, {11999, 6}, {12000, 4}, {14000, 2}, {16000, 1}, {17999, 1}, {18000, 0}};
  FlatGround* ground = AddGround(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    ground->level = c.height;
    std::int32_t vertical[2];
    std::int32_t forward[2] = {-727, -726};
    for (int i = 0; i < 2; ++i) {
      TestVw1* p = MakeVw1();
      Boosting(p, forward[i], 0);
      p->Update();
      vertical[i] = p->VerticalSpeed;
      p->Remove();
    }
    EXPECT_EQ(vertical[1] - vertical[0], c.climb);
  }
}

// Boosting at speed, the glide's hover terms never apply: only +5 a frame
// against the climb, so the machine neither soars nor falls faster each frame.
TEST_F(Vw1PlayerTest, BoostingAtSpeedHoldsItsHeightWhateverTheBand) {
  struct Case {
    std::int32_t forward;  // before the air's 13
    std::int32_t height, vertical;
    std::int32_t after;
  };
  // -727 -> -714 (the air slows it by 13 beyond 420): the climb of 6 near
  // the ground, +5: -1 (the damping leaves -20..-1 alone); at 13000 the climb
  // is 4: +1. At 313 either way: no climb, +5: 5 (damping leaves 0..29), in
  // every band, since the bands are the hover's.
  const Case cases[] = {{-727, 0, 0, -1},     {-313, 0, 0, 5},     {-313, 9000, 0, 5},
                        {-313, 13000, 0, 5},  {-727, 13000, 0, 1}, {313, 0, 0, 5}};
  FlatGround* ground = AddGround(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.forward) + " at " + std::to_string(c.height));
    ground->level = c.height;
    TestVw1* p = MakeVw1();
    Boosting(p, c.forward, c.vertical);
    p->Update();
    EXPECT_EQ(p->VerticalSpeed, c.after);
    p->Remove();
  }
}

// Below 100 of speed the glide's hover terms hold the machine up, with
// k = 70 - |forward| and s = 30 - |slide| (0 from 30 on): below 8000 from
// -80 up by k / 1.5 and s / 1.5; from 8000 to 11999 by the same above 0, by
// k / 1.7 and s / 1.7 above -40; from 12000 by (|forward| - 70) / 10 less
// s / 10. Then +5 and the damping. The cost is 4 + (100 - |forward|) / 50.
// The air takes 10 off the slide first.
TEST_F(Vw1PlayerTest, SlowBoostHoversByTheHeightBand) {
  struct Case {
    const char* what;
    std::int32_t forward, slide, height, vertical;
    std::int32_t after;
    std::uint32_t cost;
  };
  const Case cases[] = {
      // -46 - 20 + 5 = -61, damped by 25.
      {"at rest near the ground", 0, 0, 0, 0, -36, 6},
      // k 20, s 20: -80 - 13 - 13 + 5 = -101, damped by 35.
      {"slow, sinking at 80", -50, 20, 0, -80, -66, 5},
      // beyond -80 no lift: -81 + 5, damped by 25.
      {"slow, sinking at 81", -50, 20, 0, -81, -51, 5},
      // k 40, s 30: 10 - 26 - 20 + 5 = -31, damped by 15.
      {"middle band, rising", -30, 0, 9000, 10, -16, 5},
      // -20 - 23 - 17 + 5 = -55, damped by 25.
      {"middle band, slow fall", -30, 0, 9000, -20, -30, 5},
      // not above -40: -40 + 5, damped by 15.
      {"middle band, at 40", -30, 0, 9000, -40, -20, 5},
      // (90 - 70) / 10 = 2, s 0: 2 + 5.
      {"high, sliding", 90, 40, 13000, 0, 7, 4},
      // (10 - 70) / 10 = -6, s / 10 = 3: -9 + 5.
      {"high, slow", -10, 0, 13000, 0, -4, 5},
      // k -29: +19 - 20 + 5.
      {"at 99", -99, 0, 0, 0, 4, 4},
      // with a slide of 15 left, a hover would give +20 - 10 + 5 = 15.
      {"at 100 no hover", -100, 25, 0, 0, 5, 4},
  };
  FlatGround* ground = AddGround(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ground->level = c.height;
    TestVw1* p = MakeVw1();
    Boosting(p, c.forward, c.vertical);
    p->SlideSpeed = c.slide;
    p->Update();
    EXPECT_EQ(p->VerticalSpeed, c.after);
    EXPECT_EQ(p->BoostEnergy, 7000u - c.cost);
    p->Remove();
  }
}

TEST_F(Vw1PlayerTest, SixTreesCutTheLinkAndTheRemoteView) {
  TestVw1* p = MakeVw1();
  AddUnit(At(0, 0, -30000), 77);
  p->RemoteViewId = 77;
  AddTrees(6, 2000);
  kit::test::ClearCallLog();
  Frame(p);
  EXPECT_EQ(p->CoverCount, 6u);
  EXPECT_EQ(p->RemoteViewBlocked, 1);
  EXPECT_EQ(p->RemoteViewId, 0);
  EXPECT_STREQ(p->ViewMessage, "DISCONNECTION");
  EXPECT_EQ(p->ViewMessageFrames, 15);
  EXPECT_TRUE(Played(24));
  EXPECT_EQ(root().Camera.GetZoomRaw(), 3.0);
  // No view can be chosen while it is down.
  EXPECT_EQ(p->PickRemoteView(), 0);

  // Out of the wood the link comes back 15 frames after the cut, not sooner.
  p->Pose = At(200000, 0, 0);
  int frames = 1;
  while (p->RemoteViewBlocked == 1 && frames < 40) {
    Frame(p);
    ++frames;
  }
  EXPECT_EQ(frames, 15);
  EXPECT_EQ(p->CoverCount, 0u);
}

TEST_F(Vw1PlayerTest, HighAboveTheTreesTheLinkHolds) {
  TestVw1* p = MakeVw1();
  AddGround(1001);
  AddTrees(6, 2000);
  Boosting(p, 0, 0);
  p->Update();
  EXPECT_EQ(p->CoverCount, 0u);
  EXPECT_EQ(p->RemoteViewBlocked, 0);
}

// Among trees the gears hold within R1..D1 and the speed within 110.
TEST_F(Vw1PlayerTest, InAWoodTheMachineWalks) {
  struct Case {
    std::uint8_t gear, kept;
  } cases[] = {{CubPlayer_CL::kGearD2, CubPlayer_CL::kGearD1},
               {CubPlayer_CL::kGearR2, CubPlayer_CL::kGearR1},
               {CubPlayer_CL::kGearD1, CubPlayer_CL::kGearD1}};
  AddTrees(6, 2000);
  for (const Case& c : cases) {
    TestVw1* p = MakeVw1();
    p->Gear = c.gear;
    // The gear drives it.
    for (int i = 0; i < 20; ++i) {
      p->OnCollide(nullptr, 1, CubPose{});
      p->Update();
      p->Pose = At(0, 0, 0);  // stays in the wood
    }
    EXPECT_EQ(p->Gear, c.kept);
    EXPECT_LE(std::abs(p->ForwardSpeed), 110);
    EXPECT_EQ(p->DashingNow, 0);
    p->Remove();
  }
}

TEST_F(Vw1PlayerTest, TheRadarLocksAnEnemyBehindButNeverAFriend) {
  TestVw1* p = MakeVw1();
  p->Weapon = CubPlayer_CL::kWeaponRadar;
  struct Case {
    const char* what;
    std::int32_t side;
    std::int32_t x, z;
    bool found;
  } cases[] = {
      {"an enemy behind", 1, 0, 3000, true},
      {"an enemy ahead, beyond any range", 1, 0, -900000, true},
      {"a friend ahead", 0, 0, -20000, false},
      {"an enemy off the centre", 1, 3000, -20000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target* u = AddUnit(At(c.x, -400, c.z), 50);
    u->Side = c.side;
    u->LastSpottedFrame = static_cast<std::int32_t>(root().FrameCounter);
    p->SensorScan();
    EXPECT_EQ(p->RadarCandidateId, c.found ? 50 : 0);
    // With the link down the radar is dark.
    p->RemoteViewBlocked = 1;
    p->SensorScan();
    EXPECT_EQ(p->RadarCandidateId, 0);
    EXPECT_EQ(p->RadarCandidate, nullptr);
    p->RemoteViewBlocked = 0;
    u->Remove();
    root().ObjectManager.Update();
  }
}

TEST_F(Vw1PlayerTest, RocketPodsFireOneAFrameFromEitherSide) {
  TestVw1* p = MakeVw1();
  p->Weapon = CubPlayer_CL::kWeaponRockets;
  p->Rockets = 3;
  p->FireDelay = 0;
  std::vector<CubPose> from;
  for (int i = 0; i < 4; ++i) {
    created_.clear();
    p->OnKeysHeld(Bits::FireWeapon);
    for (const CubCreationRecord& r : created_)
      if (r.typeId == 40022) from.push_back(r.pose);
  }
  ASSERT_EQ(from.size(), 3u);
  EXPECT_EQ(p->Rockets, 0);
  const CubPose five = p->GetPointWorld(5), three = p->GetPointWorld(3);
  EXPECT_EQ(from[0].x, five.x);
  EXPECT_EQ(from[1].x, three.x);
  EXPECT_EQ(from[2].x, five.x);
}

// Steps and limits of the lighter machine, on the ground and in the air.
TEST_F(Vw1PlayerTest, SteerStepsAndLimits) {
  struct Case {
    const char* what;
    bool ground;
    std::uint8_t strong;
    std::uint32_t mask;
    std::int32_t forward, side;  // start
    std::int32_t forward_after, side_after;
  } cases[] = {
      {"ground step", true, 1, Bits::Forward | Bits::SlideLeft, 0, 0, -36, 36},
      {"ground, held", true, 1, Bits::Forward, -420, 0, -420, 0},
      {"ground, not held", true, 0, Bits::Forward, -100, 0, -110, 0},
      {"ground slide limit", true, 0, Bits::SlideRight, 0, -340, 0, -350},
      {"air step", false, 1, Bits::Forward | Bits::SlideLeft, 0, 0, -18, 24},
      {"air limits", false, 1, Bits::Forward | Bits::SlideRight, -750, -520, -756, -525},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestVw1* p = MakeVw1();
    p->OnGround = c.ground ? 1 : 0;
    p->ForwardSpeed = c.forward;
    p->SlideSpeed = c.side;
    p->Steer(c.mask, c.strong);
    EXPECT_EQ(p->ForwardSpeed, c.forward_after);
    EXPECT_EQ(p->SlideSpeed, c.side_after);
    p->Remove();
  }
}

// A bump into a unit sounds above 72 of both speeds together.
TEST_F(Vw1PlayerTest, BumpSoundAbove72) {
  Target* unit = AddUnit(At(0, 0, -1000), 60);
  for (std::int32_t speed : {72, 73}) {
    TestVw1* p = MakeVw1();
    p->ForwardSpeed = -speed;
    kit::test::ClearCallLog();
    p->OnCollide(unit, 2, CubPose{});
    EXPECT_EQ(Played(99), speed > 72) << speed;
    p->Remove();
  }
}

TEST_F(Vw1PlayerTest, MgChargeRecoversTo120) {
  TestVw1* p = MakeVw1();
  p->MgHeat = 118;
  Frame(p);
  Frame(p);
  Frame(p);
  EXPECT_EQ(p->MgHeat, 120u);
}

// Items and the resupply zone raise the boost gauge by the ZO-1's rows.
TEST_F(Vw1PlayerTest, TheBoostRowsOfItemsAndZones) {
  const CubSupply::ItemRow* row = CubSupply::ItemRowOf(CubSupply::kZo1);
  ASSERT_NE(row, nullptr);
  CubSupply::Values v;
  v.boost = 1000;
  CubSupply::ApplyItem(*row, 2, &v);
  EXPECT_EQ(v.boost, 3333);
  v.boost = 6000;
  CubSupply::ApplyItem(*row, 4, &v);
  EXPECT_EQ(v.boost, 7000);
}

// ---- the HUD ----

class Vw1HudTest : public Vw1PlayerTest {
 protected:
  static std::string Box(int x1, int y1, int x2, int y2, unsigned int colour, int fill) {
    return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " " + std::to_string(colour) + " " + std::to_string(fill);
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& args) {
    for (const std::string& c : calls)
      if (c == args) return true;
    return false;
  }
  // A text call: x, y, text, colour and font lead its arguments.
  static bool HasText(const std::vector<std::string>& calls, const std::string& start) {
    for (const std::string& c : calls)
      if (c.rfind(start + " ", 0) == 0) return true;
    return false;
  }
  std::vector<std::string> HudCalls(const char* name) {
    kit::test::ClearCallLog();
    gui().PlayerHud->DrawHud();
    return Calls(name);
  }
};

TEST_F(Vw1HudTest, FuelGaugeWithItsReserveBand) {
  TestVw1* p = MakeVw1();
  const unsigned int yellow = GetColor(250, 250, 100), light_red = GetColor(250, 100, 100);
  const unsigned int dark_red = GetColor(80, 0, 0);
  struct Case {
    std::uint32_t fuel;
    std::uint32_t frame;
    std::vector<std::string> boxes;  // in the order drawn
    std::string absent;
  } cases[] = {
      {7000, 0, {Box(623, 120, 630, 330, yellow, 1), Box(623, 287, 630, 330, light_red, 1)}, ""},
      {1441, 0, {Box(623, 287, 630, 330, yellow, 1), Box(623, 287, 630, 330, light_red, 1)}, ""},
      {1440, 0, {Box(623, 287, 630, 330, yellow, 1), Box(623, 287, 630, 330, dark_red, 1)},
       Box(623, 287, 630, 330, light_red, 1)},
      {1440, 3, {Box(623, 287, 630, 330, yellow, 1), Box(623, 287, 630, 330, light_red, 1)},
       Box(623, 287, 630, 330, dark_red, 1)},
      {0, 0, {Box(623, 330, 630, 330, yellow, 1), Box(623, 330, 630, 330, dark_red, 1)},
       Box(623, 287, 630, 330, light_red, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fuel << " at " << c.frame);
    p->BoostEnergy = c.fuel;
    gui().PlayerHud->FrameCount = c.frame;
    const std::vector<std::string> boxes = HudCalls("DrawBox");
    std::size_t at = 0;
    for (const std::string& want : c.boxes) {
      while (at < boxes.size() && boxes[at] != want) ++at;
      EXPECT_LT(at, boxes.size()) << want;
    }
    if (!c.absent.empty()) {
      EXPECT_FALSE(Has(boxes, c.absent));
    }
    EXPECT_TRUE(Has(boxes, Box(623, 120, 630, 331, gui().ColorHudText, 0)));
    EXPECT_TRUE(HasText(Calls("DrawStringToHandle"),
                    "610 340 Fuel " + std::to_string(gui().ColorHudText) + " " +
                        std::to_string(gui().Font12)));
  }
}

// Each watcher's sector is four layers of ten steps, two triangles a step;
// only the first 15 bearings are kept, and the ring shows 4 frames of 6.
TEST_F(Vw1HudTest, TheWatcherRingDrawsTheKeptBearings) {
  TestVw1* p = MakeVw1();
  const std::string green = std::to_string(GetColor(0, 255, 0));
  auto green_triangles = [&](std::uint32_t frame) {
    gui().PlayerHud->FrameCount = frame;
    int n = 0;
    for (const std::string& a : HudCalls("DrawTriangle"))
      if (a.size() > green.size() + 2 && a.compare(a.size() - green.size() - 2, green.size(), green) == 0)
        ++n;
    return n;
  };
  struct Case {
    std::int32_t watchers;
    std::uint32_t frame;
    int triangles;
  } cases[] = {{20, 0, 15 * 4 * 20}, {3, 3, 3 * 4 * 20}, {20, 4, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.watchers << " at " << c.frame);
    p->ThreatCount = c.watchers;
    EXPECT_EQ(green_triangles(c.frame), c.triangles);
  }
  // Where each sector sits: centred on H - b + 18000 with H the heading 3000 plus
  // the torso's 500; the widest layer's first step runs from d + 3000 to
  // d + 2400, a point at angle t and radius r lying at (320 + r sin t, 240 + r cos t).
  // Its first triangle: inner point at d + 2400, inner and outer at d + 3000.
  // b 9000: d 12500; 155 degrees: inner (320 + 56.2, 240 - 120.5) = (376, 120),
  // outer (320 + 59.2, 240 - 126.9) = (379, 114); 149: (320 + 68.5, 240 - 114.0)
  // = (388, 126). b -12000: d 33500; 5 degrees: inner (320 + 11.6, 240 + 132.5)
  // = (331, 372), outer (320 + 12.2, 240 + 139.5) = (332, 379); -1: (320 - 2.3,
  // 240 + 133.0) = (318, 372).
  p->SetAngles(CubAngles{0, 3000, 0});
  p->TurretYaw = 500;
  p->ThreatCount = 2;
  p->ThreatBearings[0] = 9000;
  p->ThreatBearings[1] = -12000;
  gui().PlayerHud->FrameCount = 0;
  std::vector<std::string> ring;
  for (const std::string& a : HudCalls("DrawTriangle"))
    if (a.size() > green.size() + 2 && a.compare(a.size() - green.size() - 2, green.size(), green) == 0)
      ring.push_back(a);
  ASSERT_EQ(ring.size(), 2u * 4 * 20);
  EXPECT_EQ(ring[0], "388 126 376 120 379 114 " + green + " 1");
  EXPECT_EQ(ring[20], "318 372 331 372 332 379 " + green + " 1");

  // Nobody watching: the blending is still switched for the ring and back.
  p->ThreatCount = 0;
  gui().PlayerHud->FrameCount = 0;
  EXPECT_TRUE(Has(HudCalls("SetDrawBlendMode"), std::to_string(DX_BLENDMODE_ALPHA) + " 15"));
}

TEST_F(Vw1HudTest, MarkerModeAndTheListRows) {
  TestVw1* p = MakeVw1();
  p->Weapon = CubPlayer_CL::kWeaponRadar;
  const std::vector<std::string> texts = HudCalls("DrawStringToHandle");
  const std::string c = std::to_string(gui().ColorHudText);
  EXPECT_TRUE(HasText(texts, "225 252 MARK " + c + " " + std::to_string(gui().Font12)));
  EXPECT_TRUE(HasText(texts, "540 430 MARKER " + c + " " + std::to_string(gui().Font12)));
  bool mark_mode = false;
  for (const std::string& t : texts) mark_mode |= t.find(" 228 MARK ") != std::string::npos;
  EXPECT_TRUE(mark_mode);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
