// The player's V19E1: its start, rolling under the speed limit, skids, dash
// bursts, the paired weapons, and the orders it gives its wingmen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Control/Hud/cub_game_gui_v19e1_player.h"
#include "Control/cub_draw_list.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_object_manager.h"
#include "Object/Concreate/aircraft/cub_ac130.h"
#include "Object/Concreate/effects/cub_brake_dirt.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/Concreate/player/cub_v19e1_dummy.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_body.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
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

// A skid lays brake dirt 3 frames of its old velocity ahead, facing from the
// machine to that spot; the dirt slides the other way, back past the machine,
// at the limit less 20 a frame, its z share shortened by the cosine of its
// pitch (-6, -12, -18 degrees). At 400 from rest with the limit 490: 475
// after the limit's -15, 467 after the skid's -8; then 447, 427 and 407.
TEST_F(V19e1PlayerTest, BrakeDirtFliesBackPastTheSkiddingMachine) {
  struct Case {
    std::int32_t heading;  // of the velocity
    std::int32_t vx, vz;
    std::int32_t x, z;  // of the dirt after three of its frames
  } cases[] = {
      // 1200 ahead on z; back by trunc(447 x .9945) + trunc(427 x .9781) +
      // trunc(407 x .9511) = 444 + 417 + 387.
      {0, 0, -400, 0, -1200 + 1248},
      // 1200 ahead on x; back by 447 + 427 + 407.
      {9000, -400, 0, -1200 + 1281, 0},
      // 36.87 degrees, (-720, -960) ahead; back by 268 + 256 + 244 on x and
      // trunc(.8 x 447 x .9945) + ... = 355 + 334 + 309 on z.
      {3687, -240, -320, -720 + 768, -960 + 998},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    V19* p = MakeV19e1();
    created_.clear();
    p->SetAngles(CubAngles{0, c.heading, 0});
    p->VelocityX = c.vx;
    p->VelocityZ = c.vz;
    p->SpeedLimit = 490;
    p->SkidFrames = 15;
    Drive(p, 0);
    CubBrakeDirt_CL* dirt = nullptr;
    for (const CubCreationRecord& r : created_)
      if (r.typeId == 32015) dirt = dynamic_cast<CubBrakeDirt_CL*>(r.object);
    ASSERT_NE(dirt, nullptr);
    EXPECT_EQ(dirt->Speed, 467);
    for (int i = 0; i < 3; ++i) dirt->Update();
    EXPECT_EQ(dirt->Pose.x, c.x);
    EXPECT_EQ(dirt->Pose.z, c.z);
    // The machine rolled on the other way.
    EXPECT_EQ(p->Pose.x, c.vx);
    EXPECT_EQ(p->Pose.z, c.vz);
    root().ObjectManager.ClearAll();
  }
}

// Released, it rolls on at the falling limit (490 - 15 = 475) the way its
// velocity points, whatever way the machine faces (here 0): the velocity's
// heading in whole hundredths, then 475 x its sine and cosine, truncated.
// (-206, -441) points at 25.038 degrees, so 2503: 475 x (sin, cos) 25.03 =
// (200.97, 430.39); the unrounded heading would give 201.03. (470, -136) points
// at 286.138, so 28613: 475 x (sin, cos) 286.13 = (-456.30, 131.96).
TEST_F(V19e1PlayerTest, RollingOverTheLimitKeepsTheHeadingOfItsVelocity) {
  struct Case {
    std::int32_t vx, vz;  // before the frame
    std::int32_t x, z;    // after it: the velocity, and where the machine ends up
  } cases[] = {
      {-206, -441, -200, -430},  // 25.03 degrees
      {-441, 206, -430, 200},    // 115.03
      {206, 441, 200, 430},      // 205.03
      {470, -136, 456, -131},    // 286.13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vx << " " << c.vz);
    V19* p = MakeV19e1();
    p->VelocityX = c.vx;
    p->VelocityZ = c.vz;
    p->SpeedLimit = 490;
    Drive(p, 0);
    EXPECT_EQ(p->SpeedLimit, 475u);
    EXPECT_EQ(p->VelocityX, c.x);
    EXPECT_EQ(p->VelocityZ, c.z);
    EXPECT_EQ(p->Pose.x, c.x);
    EXPECT_EQ(p->Pose.z, c.z);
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

TEST_F(V19e1PlayerTest, BothGunsFireFromTheirOwnSidesThirtyDegreesApart) {
  // Machine gun: model point 11 (400, 50, 2000); heavy gun: point 10 (-400, 50,
  // 2000); each turned by the heading (x cos h + z sin h, z cos h - x sin h) and
  // moved 200 down. Pitch - 130, heading + 30 for the machine gun, - 30 for the
  // heavy gun.
  struct Case {
    const char* what;
    std::uint32_t key;
    std::int32_t type, heading;
    CubPose offset;  // from the machine
    std::int32_t pitch, bulletHeading;
  } const cases[] = {
      // h 30: 346.4 + 1000 = 1346, 1732.1 - 200 = 1532.
      {"machine gun at 30", Bits::FireWeapon, 40001, 3000, At(1346, 250, 1532), 35870, 3030},
      // -346.4 + 1000 = 653, 1732.1 + 200 = 1932.
      {"heavy gun at 30", V19::kSecondaryFire, 40008, 3000, At(653, 250, 1932), 35870, 2970},
      // h -45: 282.8 - 1414.2 = -1131, 1414.2 + 282.8 = 1697.
      {"machine gun at 315", Bits::FireWeapon, 40001, 31500, At(-1131, 250, 1697), 35870, 31530},
      // -282.8 - 1414.2 = -1697, 1414.2 - 282.8 = 1131.
      {"heavy gun at 315", V19::kSecondaryFire, 40008, 31500, At(-1697, 250, 1131), 35870,
       31470},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    V19* p = MakeV19e1();
    p->Weapon = V19::kGuns;
    p->SetAngles(CubAngles{0, c.heading, 0});
    Drive(p, 0);  // the model turned to the heading
    ASSERT_EQ(p->Angles.heading, c.heading);
    ASSERT_EQ(p->Angles.pitch, 0);
    created_.clear();
    const CubPose at = p->Pose;
    p->OnKeysHeld(c.key);
    ASSERT_EQ(Created(c.type), 1);
    const CubCreationRecord* round = nullptr;
    for (const CubCreationRecord& r : created_)
      if (r.typeId == c.type) round = &r;
    EXPECT_EQ(round->pose.x - at.x, c.offset.x);
    EXPECT_EQ(round->pose.y - at.y, c.offset.y);
    EXPECT_EQ(round->pose.z - at.z, c.offset.z);
    // As launched; the round scatters its own angles once it is made.
    EXPECT_EQ(round->angles.pitch, c.pitch);
    EXPECT_EQ(round->angles.heading, c.bulletHeading);
    EXPECT_EQ(round->angles.roll, 0);
    root().ObjectManager.ClearAll();
  }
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

// A follow node keeps formation type 0 until a form-up order writes another,
// wherever it stands in the route. Player heading 30 degrees: a frame offset
// (x, z) lies at (x cos + z sin, z cos - x sin) from it; slot 0 of type 0,
// (18000, 18000), at (24588, 6588); of type 2, (-15000, 15000), at
// (-5490, 20490).
TEST_F(V19e1PlayerTest, AFollowNodeTakesItsFormationFromItsOwnByte) {
  V19* p = MakeV19e1();
  p->SetAngles(CubAngles{0, 3000, 0});
  auto wingman = [&](int follow_at) {
    auto* w = dynamic_cast<CubV19e1Body_CL*>(
        root().ObjectFactory.CreateObject(51, At(0, -1000, 0), CubAngles{}, 0));
    EXPECT_NE(w, nullptr);
    CubWaypoint far;
    far.x = far.z = 500000;
    far.radius = 10000;
    for (int i = 1; i < follow_at; ++i) w->AppendWaypoint(far);
    CubWaypoint follow;
    follow.kind = 4;
    w->AppendWaypoint(follow);
    return w;
  };
  auto follow_node = [](CubV19e1Body_CL* w) {
    CubWaypoint* n = w->RouteList;
    while (n && n->kind != 4) n = n->next;
    return n;
  };
  for (int at : {1, 4}) {
    SCOPED_TRACE(at);
    CubV19e1Body_CL* w = wingman(at);
    p->WingmanSlots[0] = w->ObjectId;
    w->AdvanceWaypoints();
    CubWaypoint* n = follow_node(w);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->sequence, at);
    EXPECT_EQ(n->x, 24588);
    EXPECT_EQ(n->z, 6588);
    w->Remove();
  }
  // Form up in the echelon: the first node's byte, its number kept.
  CubV19e1Body_CL* w = wingman(1);
  p->WingmanSlots[0] = w->ObjectId;
  p->FormationChoice = 2;
  p->GiveWingmanOrder(V19::kOrderFormUp);
  w->AdvanceWaypoints();
  CubWaypoint* n = follow_node(w);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->sequence, 1);
  EXPECT_EQ(n->formation, 2);
  EXPECT_EQ(n->x, -5490);
  EXPECT_EQ(n->z, 20490);
}

// Two smoke screens 3000 ahead and 1700 to either side, turned 45 degrees
// outwards. At heading 20 degrees from (1000, -500, 2000): ahead
// (-1026, -2819), left (-1597, 581), right (1597, -581); the second takes the
// gun's pitch.
TEST_F(V19e1PlayerTest, TheSmokeScreenStandsAheadOnBothSides) {
  V19* p = MakeV19e1();
  p->SetPosition(At(1000, -500, 2000));
  p->SetAngles(CubAngles{0, 2000, 0});
  p->Weapon = V19::kMissiles;
  p->SpecialAmmo = 3;
  CubJointManager_CL* joints = p->BodyModel->GetJointManager();
  ASSERT_NE(joints, nullptr);
  joints->FindJoint(1)->part->SetJointAngles(CubAngles{1500, 0, 0});
  created_.clear();
  p->OnKeysPressed(V19::kSecondaryFire);
  std::vector<CubCreationRecord> screens;
  for (const CubCreationRecord& r : created_)
    if (r.typeId == 40021) screens.push_back(r);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0].pose.x, 1000 - 1026 - 1597);
  EXPECT_EQ(screens[0].pose.y, -500);
  EXPECT_EQ(screens[0].pose.z, 2000 - 2819 + 581);
  EXPECT_EQ(screens[0].angles.pitch, 0);
  EXPECT_EQ(screens[0].angles.heading, 6500);
  EXPECT_EQ(screens[1].pose.x, 1000 - 1026 + 1597);
  EXPECT_EQ(screens[1].pose.y, -500);
  EXPECT_EQ(screens[1].pose.z, 2000 - 2819 - 581);
  EXPECT_EQ(screens[1].angles.pitch, 1500);
  EXPECT_EQ(screens[1].angles.heading, 33500);
  EXPECT_EQ(p->SpecialAmmo, 2);
  EXPECT_EQ(p->HeavyGunDelay, 5);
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

// ---- the hull ----

// A plane whose y changes by riseX per 1000 of x and riseZ per 1000 of z.
class RampGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t z) const override {
    return static_cast<std::int32_t>(
        std::floor((static_cast<double>(x) * riseX + static_cast<double>(z) * riseZ) / 1000.0));
  }
  std::int32_t riseX = 0, riseZ = 0;
};

RampGround* LayRamp(CubSystemManager_CL& root) {
  auto* ground = new RampGround;
  ground->Init(&root, At(0, 0, 0), CubAngles{});
  root.ObjectManager.Register(ground, Kind::Ground);
  return ground;
}

// A flat map of 100 x 100 tiles: its edges lie (307200 - 116736) / 2 = 95232
// out. At heading 30 degrees the charge runs along (-.5, -.866) and leaves
// through the far edge z = -95232 at x = -95232 tan 30 = -54982; at 120
// degrees along (-.866, .5) through the edge x = -95232 at z = 54982.
TEST_F(V19e1PlayerTest, TheChargeEndsWhereTheAimLeavesTheMap) {
  struct Case {
    std::int32_t heading, x, z;
  } cases[] = {{3000, -54982, -95232}, {12000, -95232, 54982}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    root().ObjectManager.Reset(&root());
    RampGround* ground = LayRamp(root());
    ground->MapWidth = ground->MapHeight = 100;
    V19* p = MakeV19e1();
    p->SetAngles(CubAngles{0, c.heading, 0});
    Target* w = Wingman(50, At(10000, 0, 0));
    p->WingmanSlots[0] = 50;
    p->GiveWingmanOrder(V19::kOrderCharge);
    ASSERT_NE(w->RouteList, nullptr);
    const CubWaypoint* b = w->RouteList->next;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, 0);
    EXPECT_EQ(b->radius, 15000u);
    EXPECT_NEAR(b->x, c.x, 2);
    EXPECT_NEAR(b->z, c.z, 2);
  }
}

// One frame from the origin at rest with the hull and aim as given; on the
// ground the collision pass has just landed it, off it nothing has.
void HullFrame(V19* p, bool on_ground, std::int32_t pitch, std::int32_t roll,
               std::int32_t aim = 0) {
  p->Pose = At(0, 0, 0);
  p->VelocityX = p->VelocityZ = 0;
  p->SpeedLimit = 0;
  p->HullPitch = pitch;
  p->HullRoll = roll;
  p->AimPitch = aim;
  if (on_ground) {
    p->OnCollide(nullptr, 1, CubPose{});
  } else {
    p->OnGround = 0;
  }
  p->Update();
}

// Heading 0 on a ramp rising 500 towards -z and 250 towards +x (per 1000):
// the heights 500 apart differ by -500 along z and +250 along x, so the
// ground pitch is trunc((atan(-0.5) + 180 deg) x 100) - 18000 = 15343 - 18000
// = -2657 (33343) and the roll -(trunc((atan(0.25) + 180 deg) x 100) - 18000)
// = -(19403 - 18000) = -1403 (34597).
TEST_F(V19e1PlayerTest, OnTheGroundTheHullStepsTowardsTheSlopeOffItTakesItAtOnce) {
  RampGround* ground = LayRamp(root());
  ground->riseZ = 500;
  ground->riseX = -250;
  V19* p = MakeV19e1();
  struct Case {
    bool on_ground;
    std::int32_t pitch, roll;          // the hull before
    std::int32_t new_pitch, new_roll;  // and after the frame
  } const cases[] = {
      // The slope 2657 and 1403 below the hull: past 1000, so 1000 beyond it.
      {true, 0, 0, 32343, 33597},
      // The slope 1000 above: not past 1000, so 10 beyond it.
      {true, 32343, 33597, 33353, 34607},
      // Within 10: on it; 11 away: 10 beyond it.
      {true, 33353, 34607, 33343, 34597},
      {true, 33333, 34587, 33343, 34597},
      {true, 33332, 34586, 33353, 34607},
      {true, 33343, 34597, 33343, 34597},
      // The slope 3343 above the pitch, 2403 below the roll (across zero).
      {true, 30000, 1000, 34343, 33597},
      // Off the ground no step: the slope's angles as they are.
      {false, 0, 0, 33343, 34597},
      {false, 30000, 1000, 33343, 34597},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on_ground << " " << c.pitch << " " << c.roll);
    HullFrame(p, c.on_ground, c.pitch, c.roll);
    EXPECT_EQ(p->HullPitch, c.new_pitch);
    EXPECT_EQ(p->HullRoll, c.new_roll);
    EXPECT_EQ(p->Angles.roll, c.new_roll);
    EXPECT_EQ(p->HullHeading, 0);
  }
}

// Off the ground the hull lies on the slope; the drift is (p^2 / 9000000)
// x -50 along z from the signed pitch p and x 50 along x from the signed
// roll, |p| cut to 3000, nothing below 0.03. A drift of 10 or more pushes
// even without a key: the limit grows 21 and falls 15, so it rolls at 6.
TEST_F(V19e1PlayerTest, TheSlopePushesDownhillOnceTheDriftReachesTen) {
  RampGround* ground = LayRamp(root());
  V19* p = MakeV19e1();
  struct Case {
    std::int32_t rise_x, rise_z;
    std::int32_t drift_x, drift_z;
    std::int32_t vx, vz;
  } const cases[] = {
      // Pitch -2657: f = -0.7844, z drift int(39.2) = 39; rolls to +z at 6.
      {0, 500, 0, 39, 0, 6},
      // Pitch 6343 is cut to 3000: f = 1, z drift -50.
      {0, -2000, 0, -50, 0, -6},
      // Pitch -1404: f -0.2190, z drift int(10.95) = 10, just enough to push.
      {0, 250, 0, 10, 0, 6},
      // Pitch -572 and roll -571: f 0.0364 and 0.0362 give 1 and -1, too
      // little to push.
      {-100, 100, -1, 1, 0, 0},
      // Pitch -458: f 0.0233 is below 0.03, no z drift; roll -2656: f -0.7838,
      // x drift int(-39.2) = -39.
      {-500, 80, -39, 0, -6, 0},
      // Roll 6344 cut to 3000: x drift 50; pitch 2656: z drift -39. The
      // velocity (50, -39) cut to 6 keeps its direction: (4.73, -3.69).
      {2000, -500, 50, -39, 4, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rise_x << " " << c.rise_z);
    ground->riseX = c.rise_x;
    ground->riseZ = c.rise_z;
    HullFrame(p, false, 0, 0);
    EXPECT_EQ(p->SlopeDriftX, c.drift_x);
    EXPECT_EQ(p->SlopeDriftZ, c.drift_z);
    EXPECT_EQ(p->VelocityX, c.vx);
    EXPECT_EQ(p->VelocityZ, c.vz);
  }
}

// The weapons' pitch stays within 2500 of the hull's either way; the
// machine's pitch is the aim so kept.
TEST_F(V19e1PlayerTest, TheAimStaysWithin2500OfTheHull) {
  RampGround* ground = LayRamp(root());
  V19* p = MakeV19e1();
  struct Case {
    std::int32_t rise_z;  // 0: level; 500: hull -2657; -500: hull 2656
    std::int32_t aim, kept;
  } const cases[] = {
      {0, 0, 0},
      {0, 2500, 2500},
      {0, 2501, 2500},
      {0, 17999, 2500},
      {0, 18000, 33500},
      {0, 33499, 33500},
      {0, 33500, 33500},
      {0, 35000, 35000},
      // Hull -2657: aim 0 lies 2657 above it, kept at -157.
      {500, 0, 35843},
      // 33657 from it: within.
      {500, 31000, 31000},
      // 32657 from it: kept 2500 below, at 30843.
      {500, 30000, 30843},
      // Hull 2656: 2344 above it is within, 3344 is not.
      {-500, 5000, 5000},
      {-500, 6000, 5156},
      // Aim 0 is 2656 below it: kept at 156.
      {-500, 0, 156},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rise_z << " " << c.aim);
    ground->riseZ = c.rise_z;
    HullFrame(p, false, 0, 0, c.aim);
    EXPECT_EQ(p->AimPitch, c.kept);
    EXPECT_EQ(p->Angles.pitch, c.kept);
  }
}

// While it rolls faster than 50 the body leans towards its own-frame
// velocity (u across, w along): pitch min(|w|, 245) / 245 x 1500, roll u cut
// to -245..245 the same way, 50 a frame. The legs follow the leans Q and R,
// and the swing of one front leg follows the roll while dashing: the left
// (path 6) when u > 0, else the right (path 5).
TEST_F(V19e1PlayerTest, DashLeansAndTheLegsTheyPose) {
  V19* p = MakeV19e1();
  Drive(p, 0);  // the body stands
  CubJointManager_CL* joints = p->BodyModel->GetJointManager();
  ASSERT_NE(joints, nullptr);
  // The stand-up motion breathes on paths 51 and 61: stopped, so the legs
  // show only what the machine sets.
  joints->ClearMotionScript();
  static constexpr std::uint32_t kLegs[8] = {5, 51, 6, 61, 7, 71, 8, 81};
  struct Leg {
    std::int32_t y, z;
  };
  struct Case {
    const char* what;
    std::int32_t vx, vz;         // kept every frame
    std::int32_t pitch, roll;    // the leans before
    int frames;
    std::int32_t q, r;           // the leans after
    Leg legs[8];                 // in the order of kLegs; x is always 0
  } const cases[] = {
      // u 100, w -200: targets int(1224.5) = 1224 and int(612.2) = 612.
      // Q/2 612, 2Q 2448; path 6 swings 2R + 29000 = 30224.
      {"forward and right",
       100, -200, 0, 0, 40, 1224, 612,
       {{7000, 32888}, {0, 35552}, {30224, 3112}, {0, 448},
        {33112, 35948}, {612, 35552}, {4112, 52}, {612, 448}}},
      // Both cut at 245: 1500 and -1500. Q/2 750, 2Q 3000; u < 0: path 5
      // swings 2R + 7000 = 4000.
      {"fast forward and left",
       -300, -300, 0, 0, 40, 1500, -1500,
       {{4000, 32750}, {0, 35000}, {29000, 3250}, {0, 1000},
        {31000, 500}, {34500, 35000}, {2000, 35500}, {34500, 1000}}},
      // Backing straight, w 150: int(918.4) = 918, roll 0. Q/2 459, 2Q 1836.
      {"straight back",
       0, 150, 0, 0, 40, 918, 0,
       {{7000, 33041}, {0, 164}, {29000, 2959}, {0, 35836},
        {32500, 35336}, {0, 164}, {3500, 664}, {0, 35836}}},
      // Still leaning right from before while backing straight: u 0 is not
      // above 0, so path 5 swings, 2 x 550 + 7000 = 8100. Q 50: Q/2 25, 2Q 100.
      {"straight back, leaning right",
       0, 150, 0, 600, 1, 50, 550,
       {{8100, 33475}, {0, 1900}, {29000, 2525}, {0, 34100},
        {33050, 33600}, {550, 1900}, {4050, 2400}, {550, 34100}}},
      // u -33, w -205: int(1255.1) = 1255 and int(-202.04) = -202; Q/2 of
      // 1255 is 627, 2Q 2510; path 5 swings 6596.
      {"odd pitch lean",
       -33, -205, 0, 0, 40, 1255, -202,
       {{6596, 32873}, {0, 35490}, {29000, 3127}, {0, 510},
        {32298, 10}, {35798, 35490}, {3298, 35990}, {35798, 510}}},
      // From 1500 and -1500 towards 1224 and 612: one step of 50 each.
      // Q 1450: Q/2 725, 2Q 2900; u > 0 with R -1450: path 6 swings 26100.
      {"one step",
       100, -200, 1500, -1500, 1, 1450, -1450,
       {{7000, 32775}, {0, 35100}, {26100, 3225}, {0, 900},
        {31050, 400}, {34550, 35100}, {2050, 35600}, {34550, 900}}},
      // Within 50 of the targets after the step: on them.
      {"lands on the targets",
       100, -200, 1260, 580, 1, 1224, 612,
       {{7000, 32888}, {0, 35552}, {30224, 3112}, {0, 448},
        {33112, 35948}, {612, 35552}, {4112, 52}, {612, 448}}},
      // At 40 it is not dashing: the leans go 100 towards level and neither
      // front leg swings. Q 900, R -900: Q/2 450, 2Q 1800.
      {"rolling slowly",
       -40, 0, 1000, -1000, 1, 900, -900,
       {{7000, 33050}, {0, 200}, {29000, 2950}, {0, 35800},
        {31600, 35300}, {35100, 200}, {2600, 700}, {35100, 35800}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->LeanPitch = c.pitch;
    p->LeanRoll = c.roll;
    for (int i = 0; i < c.frames; ++i) {
      p->VelocityX = c.vx;
      p->VelocityZ = c.vz;
      p->SpeedLimit = 490;
      Drive(p, 0);
    }
    EXPECT_EQ(p->LeanPitch, c.q);
    EXPECT_EQ(p->LeanRoll, c.r);
    // The body leans on the level hull.
    EXPECT_EQ(p->BodyModel->Angles.pitch, c.q);
    for (int k = 0; k < 8; ++k) {
      const CubAngles a = joints->GetJointAngles(kLegs[k]);
      EXPECT_EQ(a.pitch, 0) << kLegs[k];
      EXPECT_EQ(a.heading, c.legs[k].y) << kLegs[k];
      EXPECT_EQ(a.roll, c.legs[k].z) << kLegs[k];
    }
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


// Removed in a frame in which its body has put itself into the draw list (a
// scene script that clears the field), the machine takes the body out of the
// list with it: the frame is still drawn.
TEST_F(V19e1PlayerTest, RemovedAfterItsBodyWasListedTheFrameStillDraws) {
  V19* p = MakeV19e1();
  p->ShowBody = 1;
  root().DrawList.Reset();
  Drive(p, 0);
  const CubObjBase_CL* body = p->BodyModel;
  bool listed = false;
  for (const CubDrawEntry* e = root().DrawList.Head; e; e = e->next) listed = listed || e->object == body;
  ASSERT_TRUE(listed);
  p->Remove();
  root().ObjectManager.Update();
  EXPECT_EQ(root().ObjectManager.GetPlayer(), nullptr);
  for (const CubDrawEntry* e = root().DrawList.Head; e; e = e->next) EXPECT_NE(e->object, body);
  root().DrawList.DrawAll();
}

// The upper hull's side panels take pictures 229 and 230 in missions 18 to
// 23, chosen on the body's first frame; elsewhere they keep 29 and 30.
TEST_F(V19e1PlayerTest, SidePanelsTakeTheirOwnPicturesInMissions18To23) {
  struct Case {
    std::uint8_t mission;
    std::int32_t left, right;
  } const cases[] = {
      {0, 29, 30}, {17, 29, 30}, {18, 229, 230}, {20, 229, 230}, {23, 229, 230}, {24, 29, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.mission});
    root().Director.MissionNumber = c.mission;
    V19* p = MakeV19e1();
    auto* body = dynamic_cast<CubV19e1Dummy_CL*>(p->BodyModel);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Quads[67].corners[0], &body->Points[70]);
    EXPECT_EQ(body->Quads[68].corners[0], &body->Points[65]);
    // The first frame chooses; the next one keeps it whatever the mission says.
    const std::uint8_t other = c.left == 29 ? 20 : 5;
    for (const std::uint8_t later : {c.mission, other}) {
      root().Director.MissionNumber = later;
      Drive(p, 0);
      EXPECT_EQ(body->Quads[67].textureIndex, c.left);
      EXPECT_EQ(body->Quads[68].textureIndex, c.right);
      // Their neighbours keep their own.
      EXPECT_EQ(body->Quads[66].textureIndex, 68);
      EXPECT_EQ(body->Quads[69].textureIndex, 69);
    }
    root().ObjectManager.ClearAll();
  }
  root().Director.MissionNumber = 0;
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
  // The status panel of the remote view, its clock rows in `colour`.
  std::vector<std::string> Status(V19* p, unsigned int colour, const char* call) {
    CubGameGuiV19E1Player_CL hud;
    hud.Init(&root());
    hud.OwnerId = p->ObjectId;
    kit::test::ClearCallLog();
    hud.DrawStatus(colour);
    return Calls(call);
  }
  // The logged calls in a colour, each as "blending|call args"; a text
  // loses its font and outline colour.
  static std::vector<std::string> InColour(unsigned int colour) {
    const std::string mark = " " + std::to_string(colour) + " ";
    std::string blend = "0 255";
    std::vector<std::string> out;
    for (const kit::test::CallEntry& e : kit::test::CallLog()) {
      if (e.name == "SetDrawBlendMode") blend = e.args;
      if ((" " + e.args + " ").find(mark) == std::string::npos) continue;
      std::string args = e.args;
      if (e.name == "DrawStringToHandle")
        for (int i = 0; i < 2; ++i) args.erase(args.rfind(' '));
      out.push_back(blend + "|" + e.name + " " + args);
    }
    return out;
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

TEST_F(V19e1HudTest, GunshipCoolDownFillsTheListBarInWarningRedAndTheTagBarInPureRed) {
  V19* p = MakeV19e1();
  p->Weapon = V19::kMainGun;
  p->GrenadeDelay = 45;
  const std::vector<std::string> boxes = Draw(p, "DrawBox");
  EXPECT_TRUE(Has(boxes, Box(592, 355, 616, 366, GetColor(255, 50, 0), 1)));
  EXPECT_FALSE(Has(boxes, Box(592, 355, 616, 366, GetColor(255, 0, 0), 1)));
  EXPECT_TRUE(Has(boxes, Box(366, 294, 401, 300, GetColor(255, 0, 0), 1)));  // the right tag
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

// Pair 3's seeker: a yellow ring of 80 x zoom, and round a target the lock
// box over a faint fill, its four ticks and "L" right of the ring.
TEST_F(V19e1HudTest, TheMissileSeekerRingsTheZoomAndBoxesItsTarget) {
  const unsigned int yellow = GetColor(255, 255, 0);
  const std::string y = " " + std::to_string(yellow);
  V19* p = MakeV19e1();
  Target* t = AddUnit(At(0, 0, -30000), 77);
  struct Case {
    const char* what;
    std::uint8_t weapon;
    double zoom;
    std::int32_t seeker, sx, sy;
    std::vector<std::string> calls;
  } const cases[] = {
      {"no target", V19::kMissiles, 1.0, 0, 0, 0,
       {"0 255|DrawCircle 320 240 80" + y + " 0"}},
      // 80 x 1.26 = 100.8: radius 100, "L" at 430.
      {"a target", V19::kMissiles, 1.26, 77, 100, 200,
       {"0 255|DrawCircle 320 240 100" + y + " 0",
        "1 50|DrawBox 95 195 105 205" + y + " 1",
        "0 255|DrawBox 95 195 105 205" + y + " 0",
        "0 255|DrawLine 95 200 88 200" + y + " 1",
        "0 255|DrawLine 105 200 112 200" + y + " 1",
        "0 255|DrawLine 100 195 100 188" + y + " 1",
        "0 255|DrawLine 100 205 100 212" + y + " 1",
        "0 255|DrawStringToHandle 430 228 L" + y}},
      // 80 x 2.37 = 189.6: radius 189, "L" at 519.
      {"zoomed in", V19::kMissiles, 2.37, 77, 500, 60,
       {"0 255|DrawCircle 320 240 189" + y + " 0",
        "1 50|DrawBox 495 55 505 65" + y + " 1",
        "0 255|DrawBox 495 55 505 65" + y + " 0",
        "0 255|DrawLine 495 60 488 60" + y + " 1",
        "0 255|DrawLine 505 60 512 60" + y + " 1",
        "0 255|DrawLine 500 55 500 48" + y + " 1",
        "0 255|DrawLine 500 65 500 72" + y + " 1",
        "0 255|DrawStringToHandle 519 228 L" + y}},
      // A target that is gone leaves the ring alone.
      {"a lost target", V19::kMissiles, 1.0, 88, 0, 0,
       {"0 255|DrawCircle 320 240 80" + y + " 0"}},
      // The guns draw no seeker, whatever is held.
      {"guns", V19::kGuns, 1.0, 77, 100, 200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->Weapon = c.weapon;
    p->SeekerTargetId = c.seeker;
    root().Camera.SetZoom(c.zoom);
    t->Pose.screenX = c.sx;
    t->Pose.screenY = c.sy;
    Draw(p, "DrawCircle");
    EXPECT_EQ(InColour(yellow), c.calls);
  }
  root().Camera.SetZoom(1.0);
}

// The remote view's panel: frame down to 198, the damage line, and the four
// counts from 71, or from 125 below the clock rows when a steer point is
// set; a damage flash lays red under the whole panel.
TEST_F(V19e1HudTest, StatusPanelFrameAndItsFourRows) {
  const unsigned int c = GetColor(250, 250, 250);
  const unsigned int clock = GetColor(10, 20, 30);
  const unsigned int red = GetColor(255, 0, 0);
  const std::string hud = " " + std::to_string(c);
  const std::string font = " " + std::to_string(gui().Font12) + " ";
  V19* p = MakeV19e1();
  p->GunRounds = 12;
  p->SmokeGrenades = 2;  // gunship calls
  p->Missiles = 7;
  p->SpecialAmmo = 1;    // smoke screens
  p->GrenadeDelay = 30;  // cooling down: the panel still counts the calls
  // 75 s into the mission; the steer point is due at 100 s, 25 s ahead.
  root().FrameCounter = 31 + 15 * 75;
  CubWaypoint w;
  w.timeout = 31 + 15 * 100;
  struct Case {
    bool steer, flash;
    std::int32_t y0;
  } const cases[] = {{false, false, 71}, {true, false, 125}, {false, true, 71}, {true, true, 125}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.steer << " " << k.flash);
    p->SteerPoint = k.steer ? &w : nullptr;
    gui().FlashFrames = k.flash ? 10 : 0;
    const auto lines = Status(p, clock, "DrawLine");
    for (const char* l : {"490 20 490 198", "630 20 630 198", "490 198 630 198", "490 20 515 20",
                          "605 20 630 20", "508 59 612 59"})
      EXPECT_TRUE(Has(lines, l + hud + " 1")) << l;
    EXPECT_EQ(Has(lines, "508 113 612 113" + hud + " 1"), k.steer);
    // Filled red at alpha 150.
    const std::string filled = " " + std::to_string(red) + " 1";
    const std::vector<std::string> underlay = {"1 150|DrawBox 490 20 515 28" + filled,
                                               "1 150|DrawBox 605 20 630 28" + filled,
                                               "1 150|DrawBox 490 28 630 198" + filled};
    EXPECT_EQ(InColour(red), k.flash ? underlay : std::vector<std::string>{});
    const auto texts = Status(p, clock, "DrawStringToHandle");
    EXPECT_TRUE(Has(texts, "521 14 YOUR STATUSES" + hud));
    EXPECT_TRUE(Has(texts, "498 35 DAMAGE : GREEN" + hud));
    EXPECT_EQ(Has(texts, "498 71 TIME 00:01:15 " + std::to_string(clock)), k.steer);
    EXPECT_EQ(Has(texts, "498 89 ETA  00:01:40/-025sec " + std::to_string(clock)), k.steer);
    const auto rows = Status(p, clock, "DrawFormatStringToHandle");
    const std::string y0 = std::to_string(k.y0), y1 = std::to_string(k.y0 + 18),
                      y2 = std::to_string(k.y0 + 36), y3 = std::to_string(k.y0 + 54);
    EXPECT_EQ(rows, (std::vector<std::string>{"498 " + y0 + hud + font + "GUN  : 12",
                                              "498 " + y1 + hud + font + "AC130: 2",
                                              "498 " + y2 + hud + font + "ATM  : 7",
                                              "498 " + y3 + hud + font + "SMOKE: 1"}));
  }
  p->SteerPoint = nullptr;
  gui().FlashFrames = 0;
}

// The damage word from the truncated share of the full hit points: green
// from 50 %, yellow 36..49, orange 16..35, red up to 15.
TEST_F(V19e1HudTest, StatusPanelDamageLevels) {
  V19* p = MakeV19e1();
  struct Case {
    std::int32_t most;
    std::uint32_t hp;
    const char* level;
  } const cases[] = {
      {1500, 1500, "GREEN"},  {1500, 750, "GREEN"},   {1500, 749, "YELLOW"},  // 49.9
      {1500, 540, "YELLOW"},  {1500, 539, "ORANGE"},                          // 35.9
      {1500, 240, "ORANGE"},  {1500, 239, "RED"},     {1500, 0, "RED"},       // 15.9
      {3000, 1500, "GREEN"},  {3000, 1499, "YELLOW"}, {3000, 480, "ORANGE"},
      {3000, 479, "RED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.most << " " << c.hp);
    p->MaxHitPoints = c.most;
    p->HitPoints = c.hp;
    const auto texts = Status(p, 0, "DrawStringToHandle");
    EXPECT_TRUE(Has(texts, std::string("498 35 DAMAGE : ") + c.level + " "));
  }
}


// A grade-5 crate calls in a V19E1 by the shipped object script of the
// reinforcement: it must keep with the player, not run another scene's route.
TEST_F(V19e1PlayerTest, AGradeFiveCrateCallsInAWingmanThatKeepsWithThePlayer) {
  std::filesystem::create_directories("obj_senario");
  std::filesystem::copy_file(
      std::filesystem::path(harness::GameFolder()) / "obj_senario" / "ObjSenario90002.sen",
      "obj_senario/ObjSenario90002.sen");
  V19* p = MakeV19e1();
  auto* item =
      dynamic_cast<CubBulletItem_CL*>(root().ObjectFactory.CreateObject(40214, At(0, -1000, 0), CubAngles{}, 0));
  ASSERT_NE(item, nullptr);
  item->Grade = 5;
  item->Collide(p);
  CubObjBase_CL* unit = nullptr;
  for (const CubCreationRecord& r : created_)
    if (r.typeId == 51) unit = r.object;  // the friendly V19E1
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->RouteList, nullptr);
  EXPECT_EQ(unit->RouteList->kind, 4) << "its first route node follows the player";
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
