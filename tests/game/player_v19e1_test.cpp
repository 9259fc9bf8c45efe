// The player's V19E1: its start, rolling under the speed limit, skids, dash
// bursts, the paired weapons, and the orders it gives its wingmen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Control/Hud/cub_game_gui_v19e1_player.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_object_manager.h"
#include "Object/Concreate/aircraft/cub_ac130.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/Concreate/player/cub_v19e1_dummy.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_body.h"
#include "Object/Concreate/weapons/cub_mark_smoke.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "tests/game/player_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using V19 = CubPlayerV19e1_CL;

class V19e1PlayerTest : public PlayerFixture {
 protected:
  V19* MakeV19e1() {
    auto* p = new V19;
    // Clear of the ids the factory hands out to what the machine creates.
    p->ObjectId = 900000;
    p->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
    p->Show();
    root().ObjectManager.Register(p, Kind::Player);
    p->SetInputEnabled(1);
    return p;
  }
  // One frame on flat ground: held keys, then the update.
  void Drive(V19* p, std::uint32_t held, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      p->OnCollide(nullptr, 1, CubPose{});
      if (held) p->OnKeysHeld(held);
      p->Update();
    }
  }
  static std::int32_t Speed(const V19* p) { return Hypot2D(p->VelocityX, p->VelocityZ); }
  // A plain unit that can carry a route.
  Target* Wingman(std::int32_t id, CubPose at) {
    Target* t = AddUnit(at, id);
    t->Side = 0;
    return t;
  }
};

TEST_F(V19e1PlayerTest, StartsWithItsStocksGunshipAndBody) {
  V19* p = MakeV19e1();
  EXPECT_EQ(p->GetMachineKind(), 90003);
  EXPECT_EQ(p->GetTypeId(), 0);
  EXPECT_EQ(p->HitPoints, 1500u);
  EXPECT_EQ(p->Weapon, V19::kMainGun);
  EXPECT_EQ(p->GunRounds, 38);
  EXPECT_EQ(p->MgHeat, 210u);
  EXPECT_EQ(p->Missiles, 10);
  EXPECT_EQ(p->Flares, 24);
  EXPECT_EQ(p->SpecialAmmo, 3);
  EXPECT_EQ(p->SmokeGrenades, 5);
  EXPECT_EQ(p->HeavyGunHeat, 260u);
  EXPECT_EQ(p->RadarRange, 120000);
  CubObjBase_CL* gunship = root().ObjectManager.FindById(p->GunshipId);
  ASSERT_NE(gunship, nullptr);
  EXPECT_NE(dynamic_cast<CubAc130_CL*>(gunship), nullptr);
  ASSERT_NE(p->BodyModel, nullptr);
  EXPECT_EQ(p->BodyModel->GetTypeId(), 50418);
  EXPECT_EQ(p->BodyModel->HitPoints, 0xFFFFFFFFu);
  EXPECT_EQ(p->BodyModel->GetCollisionClass(), kCollisionNone);
  ASSERT_NE(p->Companion, nullptr);
  EXPECT_FALSE(p->Companion->IsVisible());
  const CubBoundingBox box = p->GetBoundingBox();
  EXPECT_EQ(box.height, 600);
  EXPECT_EQ(box.sizeX, 360);
}

TEST_F(V19e1PlayerTest, WeaponKeysRunOneToFourAndEveryChoiceClicks) {
  V19* p = MakeV19e1();
  struct Case {
    std::uint8_t from;
    std::uint32_t key;
    std::uint8_t to;
    int clicks;
  } const cases[] = {
      {V19::kRadar, Bits::ChangeWeapon, V19::kMainGun, 1},
      {V19::kRadar, Bits::WheelWeaponNext, V19::kMainGun, 1},
      {V19::kMainGun, Bits::WheelWeaponPrevious, V19::kRadar, 1},
      {V19::kGuns, Bits::ChangeWeapon, V19::kMissiles, 1},
      {V19::kGuns, Bits::SelectGun, V19::kMainGun, 1},
      {V19::kMainGun, Bits::SelectMg, V19::kGuns, 1},
      {V19::kMainGun, Bits::SelectRp, V19::kMissiles, 1},
      {V19::kMainGun, Bits::SelectAtm, V19::kRadar, 1},
      // No fifth weapon: the radar key chooses nothing.
      {V19::kMissiles, Bits::SelectRadar, V19::kMissiles, 0},
      // Unlike the Type-12, the weapon in hand chosen again clicks.
      {V19::kGuns, Bits::SelectMg, V19::kGuns, 1},
  };
  // The weapon in hand after the key, and the clicks it made.
  auto press = [&](std::uint8_t from, std::uint32_t key) {
    p->Weapon = from;
    kit::test::ClearCallLog();
    p->OnKeysPressed(key);
    return std::make_pair(int{p->Weapon}, Starts(Se(19)));
  };
  for (const Case& c : cases)
    EXPECT_EQ(press(c.from, c.key), std::make_pair(int{c.to}, c.clicks))
        << int{c.from} << " " << c.key;
}

TEST_F(V19e1PlayerTest, HardestModeGivesFourMissilesAndEightMarkerSmokes) {
  root().Director.HiddenFlags[CubPlayer_CL::kHardestMode] = 1;
  V19* p = MakeV19e1();
  EXPECT_EQ(p->Missiles, 4);
  EXPECT_EQ(p->SmokeGrenades, 8);
}

// W held pushes 30 a frame; the limit grows 6 a frame and caps the speed.
TEST_F(V19e1PlayerTest, HeldForwardRollsUpToTheGrowingLimit) {
  V19* p = MakeV19e1();
  Drive(p, Bits::Forward, 50);
  EXPECT_EQ(p->SpeedLimit, 300u);
  EXPECT_EQ(Speed(p), 300);
  Drive(p, Bits::Forward, 32);
  EXPECT_EQ(p->SpeedLimit, 490u);
  EXPECT_EQ(Speed(p), 490);
  Drive(p, Bits::Forward, 10);
  EXPECT_EQ(p->SpeedLimit, 490u);

  // Released it rolls on while the limit falls 15 a frame.
  const CubPose before = p->Pose;
  Drive(p, 0, 2);
  const std::uint32_t limit = p->SpeedLimit;
  Drive(p, 0);
  EXPECT_EQ(p->SpeedLimit, limit - 15);
  EXPECT_EQ(Speed(p), static_cast<std::int32_t>(limit - 15));
  EXPECT_LT(p->Pose.z, before.z);
  Drive(p, 0, 40);
  EXPECT_EQ(p->SpeedLimit, 0u);
  EXPECT_EQ(Speed(p), 0);
}

TEST_F(V19e1PlayerTest, GearsPushHardInD1AndGentlyInD2) {
  struct Case {
    std::uint8_t gear;
    std::int32_t push;
  } cases[] = {{CubPlayer_CL::kGearD1, -100}, {CubPlayer_CL::kGearD2, -30}};
  for (const Case& c : cases) {
    V19* p = MakeV19e1();
    p->Gear = c.gear;
    p->OnGround = 1;
    for (int i = 0; i < 10; ++i) p->Steer(Bits::Forward, c.gear == CubPlayer_CL::kGearD2);
    EXPECT_EQ(p->ForwardSpeed, c.push) << int(c.gear);
    Drive(p, 0, 100);
    EXPECT_EQ(p->SpeedLimit, 490u) << int(c.gear);
    root().ObjectManager.ClearAll();
  }
}

TEST_F(V19e1PlayerTest, SideContactStopsItLandingKeepsTheVelocity) {
  V19* p = MakeV19e1();
  Drive(p, Bits::Forward, 20);
  const std::int32_t vz = p->VelocityZ;
  ASSERT_NE(vz, 0);
  p->OnCollide(nullptr, 1, CubPose{});
  EXPECT_EQ(p->VelocityZ, vz);
  p->OnCollide(nullptr, 3, CubPose{});
  EXPECT_EQ(p->VelocityX, 0);
  EXPECT_EQ(p->VelocityZ, 0);
}

// At speed a push against the velocity skids it; a small change does not, and
// a released machine (no push at all) rolls on whatever its heading.
TEST_F(V19e1PlayerTest, SharpTurnsAtSpeedSkid) {
  struct Case {
    std::int32_t heading;
    std::uint32_t held;
    std::int32_t skid;
  } cases[] = {
      {18000, Bits::Forward, 15 - 1},  // 15 added, one spent in the same frame
      {800, Bits::Forward, 0},
      {9000, 0, 0},
  };
  for (const Case& c : cases) {
    V19* p = MakeV19e1();
    Drive(p, Bits::Forward, 90);
    ASSERT_EQ(p->SpeedLimit, 490u);
    // Released, the push of the keys dies away within two frames.
    if (c.held == 0) Drive(p, 0, 2);
    p->SetAngles(CubAngles{0, c.heading, 0});
    const std::uint32_t limit = p->SpeedLimit;
    Drive(p, c.held);
    EXPECT_EQ(p->SkidFrames, c.skid) << c.heading;
    if (c.skid) {
      EXPECT_LT(p->SpeedLimit, limit) << c.heading;
    }
    root().ObjectManager.ClearAll();
  }
}

TEST_F(V19e1PlayerTest, DoubleTapForwardGivesOneDashBurst) {
  V19* p = MakeV19e1();
  p->OnGround = 1;
  p->OnKeysPressed(Bits::Forward);
  Drive(p, Bits::Forward);
  p->OnKeysReleased(Bits::Forward);
  Drive(p, 0);
  const std::uint32_t limit = p->SpeedLimit;
  p->OnKeysPressed(Bits::Forward);
  EXPECT_EQ(p->SpeedLimit, limit + 300);
  EXPECT_EQ(p->ImpulseZ, -300);
  EXPECT_EQ(p->TapState, 0);

  // Held through the window: no burst.
  V19* q = MakeV19e1();
  q->OnKeysPressed(Bits::Forward);
  Drive(q, Bits::Forward, 6);
  q->OnKeysReleased(Bits::Forward);
  q->OnKeysPressed(Bits::Forward);
  EXPECT_EQ(q->ImpulseZ, 0);
}

TEST_F(V19e1PlayerTest, MachineGunAt53FiresOnceThenRecovers) {
  V19* p = MakeV19e1();
  p->Weapon = V19::kGuns;
  p->MgHeat = 53;
  p->FireDelay = 0;
  Drive(p, Bits::FireWeapon);
  EXPECT_EQ(Created(40001), 1);
  EXPECT_EQ(p->MgHeat, 2u);  // 0, then +2 in the update
  Drive(p, Bits::FireWeapon, 24);
  EXPECT_EQ(Created(40001), 1);
  EXPECT_EQ(p->MgHeat, 50u);
  Drive(p, 0);
  Drive(p, Bits::FireWeapon);
  EXPECT_EQ(Created(40001), 2);
}

TEST_F(V19e1PlayerTest, HeavyGunFiresTwentyTimesFromFullEveryThirdFrame) {
  V19* p = MakeV19e1();
  p->Weapon = V19::kGuns;
  Drive(p, V19::kSecondaryFire, 3);
  EXPECT_EQ(Created(40008), 1);
  Drive(p, V19::kSecondaryFire, 100);
  EXPECT_EQ(Created(40008), 20);
  EXPECT_LT(p->HeavyGunHeat, 181u);
}

TEST_F(V19e1PlayerTest, MarkerSmokeLobsByPitchAndCarriesTheGunship) {
  struct Case {
    std::int32_t pitch;
    std::int32_t vertical;
  } cases[] = {{0, -300}, {3000, 0}, {35000, -400}};
  for (const Case& c : cases) {
    V19* p = MakeV19e1();
    created_.clear();
    p->SetAngles(CubAngles{c.pitch, 0, 0});
    p->OnKeysPressed(V19::kSecondaryFire);
    ASSERT_EQ(Created(40018), 1);
    auto* g = dynamic_cast<CubMarkSmoke_CL*>(created_.back().object);
    for (const CubCreationRecord& r : created_)
      if (r.typeId == 40018) g = dynamic_cast<CubMarkSmoke_CL*>(r.object);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->VerticalSpeed, c.vertical) << c.pitch;
    EXPECT_EQ(g->ShooterId, p->GunshipId);
    EXPECT_EQ(p->SmokeGrenades, 4);
    EXPECT_EQ(p->GrenadeDelay, 45);
    // 45 frames apart.
    p->OnKeysPressed(V19::kSecondaryFire);
    EXPECT_EQ(Created(40018), 1);
    root().ObjectManager.ClearAll();
  }
}

// A smoke column: scenery of the smoke screen's type that keeps still.
class SmokeColumn : public CubObjBase_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionStructure; }
  std::int32_t GetTypeId() override { return CubObjectManager_CL::kSmokeScreenType; }
  CubBoundingBox GetBoundingBox() override {
    CubBoundingBox b;
    b.xMin = -2000, b.yBottom = 0, b.zMin = -2000;
    b.sizeX = b.sizeZ = 4000, b.height = 10000;
    for (std::int32_t& h : b.cornerHeights) h = b.height;
    return b;
  }
  void Update() override {}
};

// Flat ground at y 0 that can raise a ridge to y -6000 across z -12000..-8000.
class RidgeGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t z) const override {
    return ridge && z >= -12000 && z <= -8000 ? -6000 : 0;
  }
  bool ridge = false;
};

// The missile seeker is taken afresh each frame: a lock seen through smoke
// stays, the same target behind a ridge is lost, and comes back in the clear.
TEST_F(V19e1PlayerTest, MissileLockHoldsThroughSmokeButNotBehindTerrain) {
  auto* ground = new RidgeGround;
  ground->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(ground, Kind::Ground);
  V19* p = MakeV19e1();
  p->Pose = At(0, -2000, 0);
  p->Weapon = V19::kMissiles;
  auto* enemy = new Target;
  enemy->Init3d(&root(), At(0, -2000, -30000), CubAngles{}, nullptr);
  enemy->ObjectId = 77;
  enemy->Side = 1;
  root().ObjectManager.Register(enemy, Kind::EnemyUnit);
  // The column stands in its grid cell throughout; it is moved off the line
  // of sight when the step wants no smoke.
  auto* smoke = new SmokeColumn;
  smoke->Init(&root(), At(0, 0, -20000), CubAngles{});
  root().ObjectManager.Register(smoke, Kind::StaticAlways);

  struct Step {
    const char* name;
    bool smoke, ridge;
    std::int32_t seeker;
  } steps[] = {
      {"clear", false, false, 77},
      {"smoke between", true, false, 77},
      {"smoke and a ridge", true, true, 0},
      {"a ridge", false, true, 0},
      {"clear again", false, false, 77},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    smoke->Pose.x = s.smoke ? 0 : 6000;
    ground->ridge = s.ridge;
    ASSERT_EQ(root().ObjectManager.CheckLineOfSight(p->Pose, enemy->Pose),
              s.ridge ? 0 : s.smoke ? 1 : 255);
    enemy->LastSpottedFrame = static_cast<std::int32_t>(root().FrameCounter);
    Drive(p, 0);
    EXPECT_EQ(p->SeekerTargetId, s.seeker);
  }
}

// ---- orders ----

TEST_F(V19e1PlayerTest, OrderChoiceByTheTurnChannel) {
  const std::uint8_t turn = CubAnalogFlags::Turn | CubAnalogFlags::Mouse;
  V19* p = MakeV19e1();
  p->OnKeysPressed(V19::kOrderKey);
  EXPECT_EQ(p->OrderKeyHeld, 1);
  p->OnKeysReleased(V19::kOrderKey);
  EXPECT_EQ(p->WingmanOrder, 0);

  p->OnKeysPressed(V19::kOrderKey);
  const std::int32_t impulse = p->TurnImpulse;
  p->OnAnalogInput(0, 0, -20, turn);
  EXPECT_EQ(p->WingmanOrder, V19::kOrderAdvance);
  p->OnAnalogInput(0, 0, 20, turn);
  EXPECT_EQ(p->WingmanOrder, V19::kOrderFormUp);
  // Sideways now only moves the formation: fast steps at once, 1, 0, 2 left to right.
  p->OnAnalogInput(0, 100, 0, turn);
  EXPECT_EQ(p->WingmanOrder, V19::kOrderFormUp);
  EXPECT_EQ(p->FormationChoice, 2);
  p->OnAnalogInput(0, -100, 0, turn);
  EXPECT_EQ(p->FormationChoice, 0);
  p->OnAnalogInput(0, -100, 0, turn);
  EXPECT_EQ(p->FormationChoice, 1);
  EXPECT_EQ(p->TurnImpulse, impulse);  // no aiming while choosing
  EXPECT_EQ(p->AimPitch, 0);

  // From advance, sideways picks hold or charge.
  p->OnAnalogInput(0, 0, -20, turn);
  p->OnAnalogInput(0, -30, 0, turn);
  EXPECT_EQ(p->WingmanOrder, V19::kOrderHold);
  p->OnAnalogInput(0, 30, 0, turn);
  EXPECT_EQ(p->WingmanOrder, V19::kOrderCharge);
}

TEST_F(V19e1PlayerTest, AdvanceWithoutEnemiesLies125000Ahead) {
  V19* p = MakeV19e1();
  Target* w = Wingman(50, At(10000, 0, 0));
  p->WingmanSlots[0] = 50;
  p->GiveWingmanOrder(V19::kOrderAdvance);
  ASSERT_NE(w->RouteList, nullptr);
  EXPECT_EQ(w->RouteList->sequence, 255);
  EXPECT_EQ(w->RouteList->kind, 2);
  EXPECT_EQ(w->RouteList->radius, 70000u);
  EXPECT_EQ(w->RouteList->x, 0);
  EXPECT_EQ(w->RouteList->z, -125000);
  // A second order replaces the priority point rather than stacking.
  p->GiveWingmanOrder(V19::kOrderHold);
  ASSERT_NE(w->RouteList, nullptr);
  EXPECT_EQ(w->RouteList->kind, 1);
  EXPECT_EQ(w->RouteList->next, nullptr);
}

TEST_F(V19e1PlayerTest, ChargeSpreadsBySlotPairsAndSkipsVanishedWingmen) {
  V19* p = MakeV19e1();
  std::vector<Target*> wings;
  for (std::int32_t i = 0; i < 7; ++i) {
    wings.push_back(Wingman(50 + i, At(0, 0, 10000)));
    p->WingmanSlots[i] = 50 + i;
  }
  p->WingmanSlots[3] = 99;  // destroyed: its id stays, its object is gone
  p->GiveWingmanOrder(V19::kOrderCharge);
  const std::int32_t expected[7] = {10000, 10000, 30000, -1, 50000, 50000, 70000};
  for (int i = 0; i < 7; ++i) {
    const CubWaypoint* a = wings[i]->RouteList;
    if (expected[i] < 0) {
      EXPECT_EQ(a, nullptr);
      continue;
    }
    ASSERT_NE(a, nullptr) << i;
    EXPECT_EQ(a->z, -expected[i]) << i;
    EXPECT_EQ(a->kind, 0);
    EXPECT_EQ(a->radius, 15000u);
    // Without a ground the second point is the player's own position.
    ASSERT_NE(a->next, nullptr);
    EXPECT_EQ(a->next->z, 0);
  }
}

TEST_F(V19e1PlayerTest, FriendlyV19e1ClaimsItsSlotThroughTheAccessor) {
  V19* p = MakeV19e1();
  const auto slots = CubV19e1Body_CL::WingmanSlotsOf(p);
  ASSERT_EQ(slots.size(), 7u);
  EXPECT_EQ(CubV19e1Body_CL::ClaimSlot(slots, 77), 0);
  EXPECT_EQ(p->WingmanSlots[0], 77);
}

TEST_F(V19e1PlayerTest, AFarWingmanAimsWhereItsSlotWillBeAlongThePlayersWay) {
  // Slot 0 lies (18000, 18000) off the player in its frame, 25455 from a
  // wingman standing at the player's spot; at speed 1000 it needs 25 frames,
  // in which the player, walking 500 a frame the way it faces (its own -z),
  // carries the slot 12500 on.
  for (std::int32_t heading : {0, 9000, 18000, 27000, 4000}) {
    SCOPED_TRACE(heading);
    root().ObjectManager.Reset(&root());
    V19* p = MakeV19e1();
    p->SetAngles(CubAngles{0, heading, 0});
    const double r = heading / 100.0 * 3.14159265358979 / 180.0;
    const double fx = -std::sin(r), fz = -std::cos(r);
    p->StartOfFramePose = p->Pose;
    p->StartOfFramePose.x -= static_cast<std::int32_t>(fx * 500);
    p->StartOfFramePose.z -= static_cast<std::int32_t>(fz * 500);
    auto* w = dynamic_cast<CubV19e1Body_CL*>(
        root().ObjectFactory.CreateObject(51, At(0, -1000, 0), CubAngles{}, 0));
    ASSERT_NE(w, nullptr);
    w->ObjectId = 77;
    p->WingmanSlots[0] = 77;
    CubPose still, moving;
    w->ForwardSpeed = 0;  // standing, it takes the point as it is
    w->GetFormationPoint(&still, 0);
    EXPECT_NEAR(Hypot2D(still.x - p->Pose.x, still.z - p->Pose.z), 25455, 3);
    w->ForwardSpeed = 1000;
    w->GetFormationPoint(&moving, 0);
    EXPECT_NEAR(moving.x - still.x, fx * 12500, 30);
    EXPECT_NEAR(moving.z - still.z, fz * 12500, 30);
  }
}

TEST_F(V19e1PlayerTest, TrainingTargetSixteenEmptiesEveryWeaponAndGuardsTheWingmen) {
  V19* p = MakeV19e1();
  p->SetPosition(At(1234, -500, 5678));
  Target* first = Wingman(50, At(10000, 0, 0));
  Target* second = Wingman(51, At(-10000, 0, 0));
  first->SetHitPoints(300);
  second->SetHitPoints(300);
  p->WingmanSlots[0] = 50;
  p->WingmanSlots[3] = 51;
  p->WingmanSlots[5] = 99;  // destroyed: nothing to find
  CubObjBase_CL* lesson = root().ObjectFactory.CreateObject(41015, At(0, 0, 0), CubAngles{}, 0);
  ASSERT_NE(lesson, nullptr);
  for (int frame = 0; frame < 2; ++frame) {
    // Whatever it refilled in between, every frame takes it again.
    p->GunRounds = 40;
    p->Missiles = 3;
    p->MgHeat = 210;
    p->HeavyGunHeat = 260;
    p->SmokeGrenades = 5;
    lesson->Update();
    EXPECT_EQ(p->Pose.x, 40000);
    EXPECT_EQ(p->Pose.y, -500);
    EXPECT_EQ(p->Pose.z, 0);
    EXPECT_EQ(p->GunRounds, 0);
    EXPECT_EQ(p->Missiles, 0);
    EXPECT_EQ(p->MgHeat, 0u);
    EXPECT_EQ(p->HeavyGunHeat, 0u);
    EXPECT_EQ(p->SmokeGrenades, 0);
    EXPECT_EQ(first->GetHitPoints(), 0xFFFFFFFFu);
    EXPECT_EQ(second->GetHitPoints(), 0xFFFFFFFFu);
  }
}

TEST_F(V19e1PlayerTest, LeansComeBackLevelOnceWithinAHundred) {
  // Not dashing: 100 towards level a frame, and level once within 100.
  struct Case {
    std::int32_t start, first, second;
  };
  const Case cases[] = {{234, 134, 0}, {-150, 0, 0}, {201, 101, 0}, {200, 0, 0}, {-1000, -900, -800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    V19* p = MakeV19e1();
    Drive(p, 0);  // the body stands
    p->LeanPitch = c.start;
    p->LeanRoll = -c.start;
    Drive(p, 0);
    EXPECT_EQ(p->LeanPitch, c.first);
    EXPECT_EQ(p->LeanRoll, -c.first);
    Drive(p, 0);
    EXPECT_EQ(p->LeanPitch, c.second);
    EXPECT_EQ(p->LeanRoll, -c.second);
    p->Remove();
  }
}

// ---- the body ----

TEST_F(V19e1PlayerTest, BodyParksInTheCockpitViewAndStandsBelowWhenShown) {
  V19* p = MakeV19e1();
  Drive(p, 0);
  EXPECT_EQ(p->BodyModel->Pose.x, 0x0FFFFFFF);
  p->ShowBody = 1;
  Drive(p, 0);
  EXPECT_EQ(p->BodyModel->Pose.x, p->Pose.x);
  EXPECT_EQ(p->BodyModel->Pose.y, p->Pose.y + 800);
  EXPECT_TRUE(p->BodyModel->IsVisible());
}


// Motions 1000 and 1001 are the Type-12's files, read on this tree as well: a
// path they name is either not on this tree (the joint manager skips it) or
// one the machine sets itself every frame.
TEST_F(V19e1PlayerTest, IdleAndRollMotionsTouchOnlyJointsTheMachineSetsItself) {
  V19* p = MakeV19e1();
  CubJointManager_CL* joints = p->BodyModel->GetJointManager();
  ASSERT_NE(joints, nullptr);
  const std::set<std::uint32_t> written = {1, 2, 3, 4, 5, 6, 7, 8, 51, 61, 71, 81};
  for (std::int32_t number : {1000, 1001}) {
    SCOPED_TRACE(number);
    char name[48];
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    std::FILE* file = std::fopen(name, "r");
    ASSERT_NE(file, nullptr) << name;
    int on_tree = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
      int frame = 0;
      unsigned path = 0;
      char word[8] = {};
      if (std::sscanf(line, "%d JNT %7s %u", &frame, word, &path) < 3) continue;
      if (std::string(word) != "STAX" && std::string(word) != "MVAX") continue;
      if (!joints->FindJoint(path)) continue;
      ++on_tree;
      EXPECT_EQ(written.count(path), 1u) << line;
    }
    std::fclose(file);
    EXPECT_GT(on_tree, 0);
    joints->SetMotionScript(root().Director.Executant.LoadJointScenario(number));
    for (int i = 0; i < 40; ++i) joints->StepMotionScript();
  }
}

// Each motion the machine or its body starts, with its file gone: the
// loader's report and the end.
TEST_F(V19e1PlayerTest, AMissingMotionFileEndsTheGameWithTheLoadersReport) {
  struct Case {
    std::int32_t number;
    const char* what;
    std::uint32_t held;
  } cases[] = {
      {1000, "standing", 0},
      {600, "the body's first frame", 0},
      {1001, "rolling", Bits::Forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    V19* p = MakeV19e1();
    char name[48];
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", c.number);
    const std::string kept = std::string(name) + ".kept";
    ASSERT_EQ(std::rename(name, kept.c_str()), 0) << name;
    CubLastFatalReport() = CubFatalReport{};
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    EXPECT_THROW(Drive(p, c.held, 10), CubProcessEnded);
    SetCubEndProcessHandler(nullptr);
    EXPECT_EQ(CubLastFatalReport().message, "モーション制御ファイルが見つかりません");
    std::rename(kept.c_str(), name);
    root().ObjectManager.ClearAll();
  }
}

// ---- the HUD ----

class V19e1HudTest : public V19e1PlayerTest {
 protected:
  std::vector<std::string> Draw(V19* p, const char* call) {
    CubGameGuiV19E1Player_CL hud;
    hud.Init(&root());
    hud.OwnerId = p->ObjectId;
    kit::test::ClearCallLog();
    hud.DrawHud();
    return Calls(call);
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& prefix) {
    for (const std::string& c : calls)
      if (c.rfind(prefix, 0) == 0) return true;
    return false;
  }
  static std::string Box(int x1, int y1, int x2, int y2, unsigned int colour, int fill) {
    return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " " + std::to_string(colour) + " " + std::to_string(fill);
  }
};

TEST_F(V19e1HudTest, ChargeBarsByThresholdAndSpan) {
  const unsigned int blue = GetColor(50, 100, 255);
  V19* p = MakeV19e1();
  p->Weapon = V19::kGuns;
  p->MgHeat = 210;
  p->HeavyGunHeat = 220;
  const auto boxes = Draw(p, "DrawBox");
  EXPECT_TRUE(Has(boxes, Box(592, 372, 620, 380, blue, 1)));  // light gun: 28 in the list
  EXPECT_TRUE(Has(boxes, Box(240, 294, 275, 300, blue, 1)));  // and 35 in its tag
  EXPECT_TRUE(Has(boxes, Box(592, 387, 606, 395, blue, 1)));  // heavy gun 220: 14
  // At 50 the light gun is run dry: no blue, its field blinks red.
  p->MgHeat = 50;
  const auto dry = Draw(p, "DrawBox");
  for (const std::string& c : dry) {
    if (c.rfind("592 372 ", 0) == 0) {
      EXPECT_EQ(c.find(" " + std::to_string(blue) + " "), std::string::npos) << c;
    }
  }
  root().FrameCounter = 2;
  EXPECT_TRUE(Has(Draw(p, "DrawBox"), Box(592, 372, 620, 380, GetColor(255, 0, 0), 1)));
}

TEST_F(V19e1HudTest, TheGunCrossIsDrawnInTheSightRingsBlending) {
  // Nothing in the sight: the ring at alpha 150 and the cross with it; a
  // target in the sight: the blinking ring ends unblended, and so the cross.
  for (const auto& [in_sight, mode] : {std::pair{0, "1 150"}, std::pair{1, "0 255"}}) {
    SCOPED_TRACE(in_sight);
    V19* p = MakeV19e1();
    p->Weapon = V19::kGuns;
    root().Director.GameGui.TargetInSight = static_cast<std::uint8_t>(in_sight);
    Draw(p, "DrawLine");
    std::string blend = "0 0";
    bool found = false;
    for (const kit::test::CallEntry& e : kit::test::CallLog()) {
      if (e.name == "SetDrawBlendMode") blend = e.args;
      // The cross's left arm.
      if (e.name == "DrawLine" && e.args.rfind("310 240 317 240 ", 0) == 0) {
        EXPECT_EQ(blend, mode);
        found = true;
        break;
      }
    }
    EXPECT_TRUE(found);
    p->Remove();
  }
}

TEST_F(V19e1HudTest, GunshipCoolDownFillsTheListBar) {
  V19* p = MakeV19e1();
  p->GrenadeDelay = 45;
  EXPECT_TRUE(Has(Draw(p, "DrawBox"), Box(592, 355, 616, 366, GetColor(255, 0, 0), 1)));
  EXPECT_TRUE(Has(Draw(p, "DrawStringToHandle"), "550 355 "));  // "AC130:" without a count
}

TEST_F(V19e1HudTest, RadarPairKeepsNoZoomRingAndItsFactorAt225) {
  V19* p = MakeV19e1();
  p->Weapon = V19::kRadar;
  EXPECT_TRUE(Has(Draw(p, "DrawFormatStringToHandle"), "225 228 "));
  for (const std::string& c : Draw(p, "DrawCircle")) EXPECT_NE(c.rfind("320 240 20 ", 0), 0u);
  p->Weapon = V19::kMainGun;
  EXPECT_TRUE(Has(Draw(p, "DrawCircle"), "320 240 20 "));
}

// Without its picture the sheet still shows its cells, red where picked.
TEST_F(V19e1HudTest, CommandSheetMarksThePickedCell) {
  V19* p = MakeV19e1();
  p->OrderKeyHeld = 1;
  p->WingmanOrder = V19::kOrderFormUp;
  p->FormationChoice = 1;
  const unsigned int red = GetColor(255, 0, 0);
  const unsigned int white = GetColor(255, 255, 255);
  const auto boxes = Draw(p, "DrawBox");
  EXPECT_TRUE(Has(boxes, Box(230, 284, 290, 344, red, 1)));
  EXPECT_TRUE(Has(boxes, Box(290, 136, 350, 200, white, 1)));
  EXPECT_TRUE(Draw(p, "DrawGraph").empty());
  p->OrderKeyHeld = 0;
  EXPECT_FALSE(Has(Draw(p, "DrawBox"), Box(290, 136, 350, 200, white, 1)));
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
