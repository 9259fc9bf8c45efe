// The player's machine under fire and firing: damage bands, jolts, flashes,
// the hidden modes, the low-armour warning; held and pressed fire of the five
// weapons, the flares and the statistics they leave.
#include <gtest/gtest.h>

#include "Control/cub_common_calc.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_fire_bullet_mg_flash.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/cub_joint_manager.h"
#include "tests/game/player_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Drives one machine by damage calls or key bits, then reads the outcome from the objects recorded
// in created_, the sounds started and the director's counters. Random results are predicted rather
// than recorded: a test takes the draws from a seed, sets that seed again and lets the machine
// draw the same numbers. Firing tests set FireDelay to 0 first, so that a pending delay cannot
// refuse the shot under test.
class PlayerCombatTest : public PlayerFixture {
 protected:
  std::uint8_t Stat(int i) { return root().Director.MedalStats[i]; }
  // Searches from the newest record back, so it gives the latest object of the type, or null when
  // none was made.
  const CubCreationRecord* Last(std::int32_t type) const {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
      if (it->typeId == type) return &*it;
    return nullptr;
  }
  const CubCreationRecord* First(std::int32_t type) const {
    for (const CubCreationRecord& r : created_)
      if (r.typeId == type) return &r;
    return nullptr;
  }
  // A frame in which the fire key is held the whole time.
  void HeldFrame(CubPlayer_CL* p) {
    // The key goes in before the frame runs, so a shot is made at the start of the frame and that
    // same frame already works on its delay.
    p->OnKeysHeld(Bits::FireWeapon);
    Frame(p);
  }
  // The draws a hit makes, taken from the same seed.
  static std::vector<int> Draws(unsigned seed, std::initializer_list<int> limits) {
    SRand(static_cast<int>(seed));
    std::vector<int> out;
    for (int n : limits) out.push_back(GetRand(n));
    // Seeding again rewinds the generator, so the next code to draw gets the numbers in `out`.
    // Call this directly before the code under test: any draw in between would shift the sequence.
    // With an empty list it merely sets the seed.
    SRand(static_cast<int>(seed));
    return out;
  }
};

// ---- damage ----

TEST_F(PlayerCombatTest, DamageBandsSoundsAndFlashes) {
  struct Case {
    const char* what;
    std::uint32_t amount;
    int mode;  // hidden mode flag, 0 none
    // Also decides the expected sound, which follows the hit points lost and not the amount passed
    // in.
    std::uint32_t hp_after;
    int flash;  // frames, 0 none
    bool damaged_stat;
  };
  const Case cases[] = {
      {"a glance subtracts nothing", 5, 0, 1000, 0, true},
      {"the hardest mode doubles 3 to 6", 3, CubPlayer_CL::kHardestMode, 994, 15, true},
      {"small band", 99, 0, 901, 15, true},
      {"middle band", 100, 0, 900, 30, true},
      {"heavy band", 250, 0, 750, 30, true},
      {"no damage, still hit", 400, CubPlayer_CL::kNoDamageMode, 1000, 0, true},
      {"nothing at all", 0, 0, 1000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().Director.MedalStats[CubMedalStat::PlayerDamaged] = 0;
    root().Director.HiddenFlags[CubPlayer_CL::kHardestMode] = 0;
    root().Director.HiddenFlags[CubPlayer_CL::kNoDamageMode] = 0;
    TestPlayer* p = MakePlayer();
    if (c.mode) root().Director.HiddenFlags[c.mode] = 1;
    p->SetHitPoints(1000);
    gui().FlashFrames = 0;
    // One draw is enough here, as the hit takes its sound roll before the rolls for the jolt.
    const int r = Draws(11, {100})[0];
    // Drops the sounds logged so far, so that Starts counts those of this hit alone.
    kit::test::ClearCallLog();
    p->TakeDamage(c.amount, nullptr);
    EXPECT_EQ(p->HitPoints, c.hp_after);
    EXPECT_EQ(gui().FlashFrames, c.flash);
    if (c.flash) {
      EXPECT_EQ(gui().FlashPictureIndex, 0);
    }
    // The statistic marks being hit, not being hurt: 400 under kNoDamageMode takes nothing and
    // still sets it, while an amount of 0 does not.
    EXPECT_EQ(Stat(CubMedalStat::PlayerDamaged), c.damaged_stat ? 1 : 0);
    // In the doubling row 3 becomes 6, so 1000 - 994 = 6 and the sound comes from the 42/43 pair.
    // The kNoDamageMode row loses 0 and falls to the glancing sounds, 44 to 46.
    const std::uint32_t dealt = 1000 - c.hp_after;
    const int sound = dealt >= 100 ? (r >= 50 ? 40 : 41)
                      : dealt >= 6 ? (r >= 50 ? 42 : 43)
                                   : (r > 66 ? 44 : r > 33 ? 45 : 46);
    EXPECT_EQ(Starts(Se(sound)), 1) << "sound " << sound;
    // Clears the machine out of the world before the next row makes its own.
    p->RemoveWithCompanion();
    root().ObjectManager.Update();
  }
}

TEST_F(PlayerCombatTest, JoltsDrawInOrderAndAKillingHitStillJolts) {
  TestPlayer* p = MakePlayer();
  // 300 on 200 hit points: destroyed, and the view still jolts.
  p->SetHitPoints(200);
  // The heavy band draws three times: the sound, then pitch, then heading.
  auto d = Draws(5, {100, 1200, 2000});
  p->TakeDamage(300, nullptr);
  EXPECT_EQ(p->HitPoints, 0u);
  const int e = d[2] - 1000;
  // Taking off 600 centres a draw of 0 to 1200 on zero; a draw of 0 gives -600, which normalizes
  // to 35400.
  EXPECT_EQ(p->Angles.pitch, CubCommonCalc_CL::NormalizeAngle(d[1] - 600));
  // The heading is pushed 300 further from zero, so a heavy hit turns the view by at least 300: e
  // = 1 gives 301, and e = 0 takes the other branch and gives -300, or 35700.
  EXPECT_EQ(p->Angles.heading, CubCommonCalc_CL::NormalizeAngle(e > 0 ? e + 300 : e - 300));
  EXPECT_FALSE(p->RemoveFlag) << "a destroyed player machine stays in the world";

  // At 0 hit points the lighter bands no longer move the view, the heavy one does.
  for (std::uint32_t amount : {6u, 100u, 250u}) {
    // Levels the view again, so a jolt from the amount before cannot be taken for one from this
    // hit.
    p->SetAngles(CubAngles{});
    Draws(9, {});
    p->TakeDamage(amount, nullptr);
    // Holds for any seed: the heavy band's heading is at least 300 away from zero, so it cannot
    // draw a jolt of nothing.
    EXPECT_EQ(p->Angles.heading != 0 || p->Angles.pitch != 0, amount >= 250) << amount;
  }

  // A living machine: the middle band's two draws, pitch first.
  p->SetHitPoints(1000);
  p->SetAngles(CubAngles{});
  d = Draws(3, {100, 600, 1400});
  p->TakeDamage(150, nullptr);
  EXPECT_EQ(p->Angles.pitch, CubCommonCalc_CL::NormalizeAngle(d[1] - 300));
  EXPECT_EQ(p->Angles.heading, CubCommonCalc_CL::NormalizeAngle(d[2] - 700));
}

TEST_F(PlayerCombatTest, BearingAndTotalsOnlyInThePlayersHands) {
  TestPlayer* p = MakePlayer();
  p->SetAngles(CubAngles{0, 1000, 0});
  Target* shot = AddUnit(At(0, 0, 0), 50);
  shot->SetAngles(CubAngles{0, 35000, 0});
  p->TakeDamage(40, shot);
  // The shot's heading less the machine's, wrapped to the signed half turn: 35000 - 1000 = 34000,
  // which is -2000.
  EXPECT_EQ(p->HitBearing, -2000);
  // A hit with nothing behind it keeps the last bearing.
  p->TakeDamage(40, nullptr);
  EXPECT_EQ(p->HitBearing, -2000);
  EXPECT_EQ(root().Director.DamagePenalty, 80);
  EXPECT_EQ(root().Director.DamageTaken, 80);

  // The absorbed total counts only what the armour had left.
  p->SetHitPoints(30);
  p->TakeDamage(40, nullptr);
  EXPECT_EQ(root().Director.DamagePenalty, 120);
  // The penalty takes the full 40 (80 + 40 = 120), the absorbed total the 30 that were left (80 +
  // 30 = 110).
  EXPECT_EQ(root().Director.DamageTaken, 110);
  // Glances count only for the older logic.
  p->SetHitPoints(1000);
  p->TakeDamage(5, nullptr);
  EXPECT_EQ(root().Director.DamagePenalty, 120);
  root().LogicVersion = 104;
  p->TakeDamage(5, nullptr);
  EXPECT_EQ(root().Director.DamagePenalty, 125);
  EXPECT_EQ(root().Director.DamageTaken, 115);

  // Out of the player's hands: no bearing, no statistics, the damage still lands.
  p->SetInputEnabled(0);
  root().Director.MedalStats[CubMedalStat::PlayerDamaged] = 0;
  // Would give a bearing of 8000 if it were recorded, so the old -2000 below shows that it was
  // not.
  shot->SetAngles(CubAngles{0, 9000, 0});
  p->TakeDamage(40, shot);
  EXPECT_EQ(p->HitBearing, -2000);
  // 1000 - 40: neither of the two glances above took hit points, under either logic version.
  EXPECT_EQ(p->HitPoints, 960u);
  EXPECT_EQ(Stat(CubMedalStat::PlayerDamaged), 0);
  EXPECT_EQ(root().Director.DamagePenalty, 125);
}

TEST_F(PlayerCombatTest, LowArmourWarningFromFifteenPercentAndSilencedWhenDestroyed) {
  TestPlayer* p = MakePlayer();
  // The hit points below are chosen for this maximum; another one would move the 15 % boundary.
  ASSERT_EQ(p->MaxHitPoints, 1500);
  // The percentage is truncated, as the HUD's damage bands take it: 240 of
  // 1500 is 16 %, 239 is 15.9 %, which counts as 15: the tone starts there,
  // on the hit point where the DLS damage frame starts to blink red (the HUD
  // test holds that side).
  p->SetHitPoints(315);
  p->TakeDamage(75, nullptr);  // 240: 16 %
  EXPECT_FALSE(Playing(Se(13)));
  // Had the glance subtracted its 1, the machine would stand at 239 and the tone would start.
  p->TakeDamage(1, nullptr);  // a glance changes nothing
  EXPECT_FALSE(Playing(Se(13)));
  p->SetHitPoints(314);
  p->TakeDamage(75, nullptr);  // 239: 15.9 %
  EXPECT_TRUE(Playing(Se(13)));
  // Started by hand, so that the destroying hit has a second loop to silence beside the warning.
  sound().PlayLoopSe(64, 0, 255, -1);
  p->TakeDamage(500, nullptr);
  EXPECT_EQ(p->HitPoints, 0u);
  EXPECT_FALSE(Playing(Se(13)));
  EXPECT_FALSE(Playing(Se(64)));
}

// ---- held fire ----

TEST_F(PlayerCombatTest, MachineGunEverySecondFrameOverheatsAtFortyAndResumesAtFortyOne) {
  TestPlayer* p = MakePlayer(3);
  p->Weapon = CubPlayer_CL::kWeaponMg;
  p->FireDelay = 0;
  std::vector<int> shot_frames;
  // The last shot looked for falls on frame 122, so 124 frames are just enough to see it.
  for (int frame = 1; frame <= 124; ++frame) {
    const int before = Created(40001);
    // Read before the frame, because the shot itself changes the value; the forty-first shot has
    // to find 41 here.
    const std::uint32_t heat = p->MgHeat;
    HeldFrame(p);
    if (Created(40001) != before) {
      shot_frames.push_back(frame);
      if (shot_frames.size() == 40) {
        EXPECT_EQ(p->MgHeat, 0u) << "the fortieth shot";
      }
      if (shot_frames.size() == 41) {
        EXPECT_EQ(heat, 41u);
      }
    }
  }
  ASSERT_GE(shot_frames.size(), 41u);
  // Stops short of index 40, whose gap is the cooling pause and not the firing rhythm.
  for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(shot_frames[i] - shot_frames[i - 1], 2) << i;
  // Cooling waits one frame for the fire delay, then gains one a frame to 41.
  EXPECT_EQ(shot_frames[40], 79 + 2 + 41);

  const CubCreationRecord* round = Last(40001);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->object->OwnerId, 3);
  EXPECT_EQ(round->object->OwnerType, 0);
  // Just below a full turn of 36000: the round leaves 100 under level and 60 to the side.
  EXPECT_EQ(round->angles.pitch, 35900);
  EXPECT_EQ(round->angles.heading, 35940);
  EXPECT_EQ(Stat(CubMedalStat::NonMainGunUsed), 1);
  EXPECT_EQ(Stat(CubMedalStat::NonMachineGunUsed), 0);
  // The flash every other shot at most; smoke with every shot.
  EXPECT_EQ(Created(31020), Created(40001));
  EXPECT_GE(Created(31013), 1);
}

TEST_F(PlayerCombatTest, MachineGunRoundsCarryTheMachinesSpeeds) {
  TestPlayer* p = MakePlayer();
  p->Weapon = CubPlayer_CL::kWeaponMg;
  p->FireDelay = 0;
  p->ForwardSpeed = -90;
  p->SlideSpeed = 30;
  // The flash is carried by the way made since the start of the frame: from -5 to 0 is 5 in x,
  // from 12 to 0 is -12 in z.
  p->StartOfFramePose = At(-5, 0, 12);
  p->OnKeysHeld(Bits::FireWeapon);
  auto* round = dynamic_cast<CubBullet02_CL*>(Last(40001)->object);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->State.extraForward, -90);
  EXPECT_EQ(round->State.extraSide, 30);
  EXPECT_EQ(round->State.drift, 0);
  auto* flash = dynamic_cast<CubFireBulletMgFlash_CL*>(Last(31013)->object);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->CarriedVelocity[0], 5);
  EXPECT_EQ(flash->CarriedVelocity[2], -12);
  // The flash sets its own delay, apart from the gun's, which is why not every round brings one.
  EXPECT_EQ(p->MgFlashDelay, 2);
}

TEST_F(PlayerCombatTest, RocketsTenAFrameEmptyInTwelveFramesAndStayEmpty) {
  TestPlayer* p = MakePlayer(4);
  p->Weapon = CubPlayer_CL::kWeaponRockets;
  p->ForwardSpeed = -50;
  p->FireDelay = 0;
  for (int frame = 1; frame <= 12; ++frame) {
    HeldFrame(p);
    EXPECT_EQ(Created(40002), frame * 10);
  }
  EXPECT_EQ(p->Rockets, 0);
  // One sound for a salvo of ten, not one for each rocket.
  EXPECT_EQ(Starts(Se(30)), 12);
  // A thirteenth frame with the key still down adds neither rockets nor a salvo sound.
  HeldFrame(p);
  EXPECT_EQ(Created(40002), 120);
  EXPECT_EQ(Starts(Se(30)), 12);
  // The first salvo carries the machine's speed of that frame.
  auto* rocket = dynamic_cast<CubBullet03_CL*>(First(40002)->object);
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(rocket->ExtraForward, -50);
  EXPECT_EQ(rocket->OwnerId, 4);
  EXPECT_EQ(Stat(CubMedalStat::NonMainGunUsed), 1);
  EXPECT_EQ(Stat(CubMedalStat::NonMachineGunUsed), 1);
}

TEST_F(PlayerCombatTest, RocketSpreadDrawsPitchThenHeading) {
  TestPlayer* p = MakePlayer();
  p->Weapon = CubPlayer_CL::kWeaponRockets;
  // Two rockets left cut the salvo of ten to two, so four draws cover all of it.
  p->Rockets = 2;
  p->FireDelay = 0;
  const auto d = Draws(21, {1200, 2000, 1200, 2000});
  p->OnKeysHeld(Bits::FireWeapon);
  ASSERT_EQ(Created(40002), 2);
  const CubCreationRecord* second = Last(40002);
  // The spread of 1200 is centred 200 below level: 600 to centre it and 200 more. A draw of 0
  // gives -800, or 35200.
  EXPECT_EQ(second->angles.pitch, CubCommonCalc_CL::NormalizeAngle(d[2] - 800));
  // 1000 centres the draw and the other 60 is the sideways offset that the machine gun and the
  // missile show too.
  EXPECT_EQ(second->angles.heading, CubCommonCalc_CL::NormalizeAngle(d[3] - 1060));
}

// ---- pressed fire ----

TEST_F(PlayerCombatTest, GunPressInsideTheFiveFrameDelayIsRefused) {
  TestPlayer* p = MakePlayer(6);
  p->FireDelay = 0;
  p->ForwardSpeed = -80;
  std::vector<int> shots;
  for (int frame = 1; frame <= 7; ++frame) {
    const int before = Created(40000);
    // Pressed anew in each frame, before the frame runs down the delay: frame 1 fires, 2 to 5 are
    // refused, 6 fires and 7 is refused again.
    p->OnKeysPressed(Bits::FireWeapon);
    if (Created(40000) != before) shots.push_back(frame);
    Frame(p);
  }
  EXPECT_EQ(shots, (std::vector<int>{1, 6}));
  EXPECT_EQ(p->GunRounds, 93);

  const CubCreationRecord* round = Last(40000);
  EXPECT_EQ(round->angles.pitch, 36000 - 229);
  EXPECT_EQ(round->angles.heading, 36000 - 45);
  EXPECT_EQ(round->object->OwnerId, 6);
  EXPECT_EQ(Created(31010), 2);
  // The blast of the first shot, made while ForwardSpeed was still the -80 set above.
  auto* blast = dynamic_cast<CubCommonEffect_CL*>(First(32012)->object);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->Speed, 80) << "carried back by the machine's speed at the shot";
  EXPECT_EQ(blast->Spin, 0);
  EXPECT_EQ(Stat(CubMedalStat::NonMachineGunUsed), 1);
  EXPECT_EQ(Stat(CubMedalStat::NonMainGunUsed), 0);
  EXPECT_EQ(Starts(Se(28)), 2);
}

TEST_F(PlayerCombatTest, EmptyCountersOnlyClick) {
  struct Case {
    std::uint8_t weapon;
    std::int32_t type;  // what must not appear
  };
  const Case cases[] = {{CubPlayer_CL::kWeaponGun, 40000},
                        {CubPlayer_CL::kWeaponMg, 40001},
                        {CubPlayer_CL::kWeaponRockets, 40002},
                        {CubPlayer_CL::kWeaponMissile, 40010}};
  TestPlayer* p = MakePlayer();
  p->GunRounds = p->Rockets = p->Missiles = p->Flares = 0;
  // One short of the 41 at which fire resumes, so the machine gun counts as empty like the others.
  p->MgHeat = 40;
  for (const Case& c : cases) {
    p->Weapon = c.weapon;
    // With no delay pending, the counter alone can be what refuses the shot.
    p->FireDelay = 0;
    kit::test::ClearCallLog();
    p->OnKeysPressed(Bits::FireWeapon);
    p->OnKeysHeld(Bits::FireWeapon);
    EXPECT_EQ(Created(c.type), 0) << int{c.weapon};
    // Press and hold both arrive, yet one click is heard: each weapon answers an empty counter on
    // one of the two paths, not on both.
    EXPECT_EQ(Starts(Se(20)), 1) << int{c.weapon};
  }
  kit::test::ClearCallLog();
  p->OnKeysPressed(Bits::Flare);
  EXPECT_EQ(Created(33002), 0);
  EXPECT_EQ(Starts(Se(20)), 1);
  EXPECT_EQ(p->Flares, 0);
  for (int i : {CubMedalStat::NonMainGunUsed, CubMedalStat::NonMachineGunUsed})
    EXPECT_EQ(Stat(i), 0);
}

TEST_F(PlayerCombatTest, MissileLevelWithoutLockAndLoweredOnTheSeekersTarget) {
  TestPlayer* p = MakePlayer(8);
  p->Weapon = CubPlayer_CL::kWeaponMissile;
  p->SetAngles(CubAngles{500, 2000, 0});
  p->FireDelay = 0;
  p->SeekerTargetId = 77;
  // A target is held but the lock is short of 100, so the missile leaves at the machine's own
  // pitch.
  p->SeekerLock = 95;
  p->OnKeysPressed(Bits::FireWeapon);
  const CubCreationRecord* first = Last(40010);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->angles.pitch, 500);
  EXPECT_EQ(first->angles.heading, 1940);
  EXPECT_EQ(first->object->OwnerId, 8);
  EXPECT_EQ(p->FireDelay, 1);
  EXPECT_EQ(p->Missiles, 11);

  // The first missile left a delay of 1, which no frame has run down.
  p->FireDelay = 0;
  p->SeekerLock = 100;
  p->OnKeysPressed(Bits::FireWeapon);
  // With a full lock the pitch drops by 1000: 500 - 1000 = -500, or 35500.
  EXPECT_EQ(Last(40010)->angles.pitch, 35500);
  if (auto* m = dynamic_cast<CubGameObject_CL*>(Last(40010)->object)) {
    EXPECT_EQ(m->TargetId, 77);
  }
  EXPECT_EQ(Starts(Se(33)), 2);
}

TEST_F(PlayerCombatTest, RadarLocksTheCandidate) {
  TestPlayer* p = MakePlayer();
  p->Weapon = CubPlayer_CL::kWeaponRadar;
  p->FireDelay = 0;
  p->OnKeysPressed(Bits::FireWeapon);
  EXPECT_EQ(p->RadarLockId, 0);
  EXPECT_EQ(Starts(Se(21)), 0);
  p->RadarCandidateId = 12;
  // The press without a candidate left nothing behind that blocks this one, so FireDelay needs no
  // reset.
  p->OnKeysPressed(Bits::FireWeapon);
  EXPECT_EQ(p->RadarLockId, 12);
  EXPECT_EQ(Starts(Se(21)), 1);
  EXPECT_EQ(Stat(CubMedalStat::NonMainGunUsed), 1);
  EXPECT_EQ(Stat(CubMedalStat::NonMachineGunUsed), 1);
}

TEST_F(PlayerCombatTest, FlaresAlternateSides) {
  TestPlayer* p = MakePlayer();
  p->TurretYaw = 1000;
  p->OnKeysPressed(Bits::Flare);
  // No frame passes between the presses, and both release a flare.
  p->OnKeysPressed(Bits::Flare);
  ASSERT_EQ(Created(33002), 2);
  EXPECT_EQ(p->Flares, 22);
  const CubCreationRecord* first = First(33002);
  const CubCreationRecord* second = Last(33002);
  EXPECT_EQ(first->angles.heading, 1000 - 9000 + 36000);  // 23 left: odd
  EXPECT_EQ(second->angles.heading, 1000 + 9000);          // 22 left: even
  EXPECT_EQ(first->angles.pitch, 8000);
  EXPECT_EQ(first->pose.y, -300);
  EXPECT_EQ(Starts(Se(61)), 2);
}

TEST_F(PlayerCombatTest, LockedCameraFiresFromTheCompanionsGunOrFallsBackToPointThree) {
  TestPlayer* p = MakePlayer();
  p->BuildModel(0);
  // The points are read in world coordinates, so the model has to be built and transformed before
  // `own` is taken.
  p->TransformModel(0);
  const CubPose own = p->GetPointWorld(3);
  root().Camera.LockFlag = 1;
  ASSERT_NE(p->Companion, nullptr);
  const CubJointManager_CL* joints = p->Companion->GetJointManager();
  ASSERT_NE(joints, nullptr);
  const CubJointNode* gun = joints->FindJoint(121);
  ASSERT_TRUE(gun && gun->part);
  const CubPose muzzle = gun->part->GetPointWorld(47);
  const CubPose used = p->MuzzlePoint();
  EXPECT_EQ(used.x, muzzle.x);
  EXPECT_EQ(used.z, muzzle.z);

  // A companion with no joints at all: the machine's own point.
  CubObjBase_CL* companion = p->Companion;
  Target bare;
  p->Companion = &bare;
  const CubPose fallback = p->MuzzlePoint();
  EXPECT_EQ(fallback.x, own.x);
  EXPECT_EQ(fallback.y, own.y);
  EXPECT_EQ(fallback.z, own.z);
  // Put back before `bare` goes out of scope, or the machine would be left pointing at a dead
  // object.
  p->Companion = companion;
  root().Camera.LockFlag = 0;
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
