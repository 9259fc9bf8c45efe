// The computer-driven V19E1: its assemblies and what they report, the weapon
// it picks by size and skill with its delays, the size series' salvos and
// ammunition, the wingman's slots and formation, holding and weaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_body.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using V19 = CubV19e1Body_CL;

CubPose At(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// A unit that stays where it is put.
class Dummy : public CubGameObject_CL {
 public:
  void Update() override {}
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
};

class V19e1Test : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  void TearDown() override {
    factory().SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }
  V19* Make(std::int32_t assembly, std::uint8_t skill = 5) {
    root().Director.SkillLevel = skill;
    auto* m = dynamic_cast<V19*>(factory().CreateObject(assembly, At(0, -1000, 0), CubAngles{}, 0));
    EXPECT_NE(m, nullptr);
    if (m && m->Side != 0) m->SkillLevel = skill;  // a friendly keeps its 10
    made_.clear();
    return m;
  }
  CubAiSituation AtRange(std::uint32_t distance) {
    target_.Pose = At(0, -1000, -static_cast<std::int32_t>(distance));
    CubAiSituation sit;
    sit.target = &target_;
    sit.targetDistance = distance;
    sit.tactic = CubGameObject_CL::kTacticEngage;
    return sit;
  }
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count_if(made_.begin(), made_.end(),
                                          [&](const CubCreationRecord& r) { return r.typeId == type; }));
  }
  // The weapon of one call: 40000 heavy gun, 40001 cannon, 40010 missile, 0 none.
  std::int32_t Shot(V19* m, std::uint32_t distance, std::int32_t* delay) {
    made_.clear();
    CubAiSituation sit = AtRange(distance);
    *delay = -1;
    const bool fired = m->Fire(&sit, delay);
    for (std::int32_t w : {40000, 40001, 40010})
      if (Count(w) > 0) {
        EXPECT_TRUE(fired);
        return w;
      }
    EXPECT_FALSE(fired);
    return 0;
  }
  Dummy target_;
  std::vector<CubCreationRecord> made_;
};

TEST_F(V19e1Test, AssembliesReportTheirTypesSidesAndTheRollerFootItsOwnId) {
  struct Case {
    std::int32_t assembly, reports;
    std::uint8_t side;
    std::int32_t foot;
  };
  for (const Case& c : {Case{23, 23, 1, 50255}, Case{24, 24, 1, 50256}, Case{51, 51, 0, 50256},
                        Case{47, 24, 1, 50256}}) {
    SCOPED_TRACE(c.assembly);
    V19* m = Make(c.assembly);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetTypeId(), c.reports);
    EXPECT_EQ(m->Side, c.side);
    CubJointManager_CL* j = m->GetJointManager();
    ASSERT_NE(j, nullptr);
    for (std::uint32_t path : {511u, 611u, 711u, 811u}) {
      ASSERT_NE(j->FindJoint(path), nullptr);
      EXPECT_EQ(j->FindJoint(path)->part->GetTypeId(), c.foot);
    }
    EXPECT_EQ(j->FindJoint(1)->part->GetTypeId(), 50251);
    EXPECT_EQ(j->FindJoint(4)->part->GetTypeId(), 50257);
  }
}

TEST_F(V19e1Test, SettingsBySide) {
  V19* enemy = Make(23, 4);
  V19* friendly = Make(51, 4);
  EXPECT_EQ(enemy->HitPoints, 450u);
  EXPECT_EQ(enemy->EngagementRange, 80000u);
  EXPECT_EQ(friendly->EngagementRange, 120000u);
  EXPECT_EQ(enemy->AllRoundRange, 19000u);
  EXPECT_EQ(friendly->AllRoundRange, 19000u);  // taken before its skill became 10
  EXPECT_EQ(friendly->SkillLevel, 10);
  EXPECT_STREQ(enemy->Name, "KERV");
  EXPECT_STREQ(friendly->Name, "V19E1");
  EXPECT_EQ(enemy->MissilesLeft, 2);
  EXPECT_EQ(friendly->MissilesLeft, 4);
  EXPECT_EQ(friendly->FlagWord, 47);
  EXPECT_EQ(enemy->GetSpeedCap(), 350);
  EXPECT_EQ(friendly->GetSpeedCap(), 470);
  EXPECT_EQ(enemy->AbilityBits & CubGameObject_CL::kAbilityWeave, 0u);
  EXPECT_NE(Make(24)->AbilityBits & CubGameObject_CL::kAbilityWeave, 0u);
}

// The plain-feet enemy at an even skill has the heavy gun only; at an odd
// skill a missile far off while loaded, the cannon nearer than 56000.
TEST_F(V19e1Test, EnemyWeaponBySkillParityAndRange) {
  std::int32_t delay = 0;
  V19* even = Make(23, 4);
  for (std::uint32_t d : {10000u, 50000u, 79999u}) EXPECT_EQ(Shot(even, d, &delay), 40000) << d;
  EXPECT_EQ(Shot(even, 80001, &delay), 0);

  V19* odd = Make(23, 5);
  EXPECT_EQ(Shot(odd, 40000, &delay), 40001);
  EXPECT_EQ(Shot(odd, 40001, &delay), 40010);
  EXPECT_EQ(odd->MissileReload, (11 - 5) * 6 + 105);
  EXPECT_EQ(Shot(odd, 50000, &delay), 40001);  // reloading
  EXPECT_EQ(Shot(odd, 56000, &delay), 0);      // beyond the cannon
  odd->MissileReload = 0;
  EXPECT_EQ(Shot(odd, 60000, &delay), 40010);
  odd->MissileReload = 0;
  EXPECT_EQ(odd->MissilesLeft, 0);
  EXPECT_EQ(Shot(odd, 60000, &delay), 0);  // none left and too far for the cannon
}

TEST_F(V19e1Test, DelaysAndReloadsFollowTheSkill) {
  struct Case {
    std::uint8_t skill;
    std::int32_t heavy, cannon, reload;
  };
  for (const Case& c : {Case{0, 46, 11, 171}, Case{4, 40, 7, 147}, Case{7, 36, 4, 129},
                        Case{8, 34, 1, 123}, Case{10, 31, 1, 111}}) {
    SCOPED_TRACE(static_cast<int>(c.skill));
    std::int32_t delay = 0;
    V19* heavy = Make(48, c.skill);  // the heavy gun at any skill
    ASSERT_EQ(Shot(heavy, 30000, &delay), 40000);
    EXPECT_EQ(delay, c.heavy);
    V19* cannon = Make(47, c.skill);
    ASSERT_EQ(Shot(cannon, 30000, &delay), 40001);
    EXPECT_EQ(delay, c.cannon);
    V19* missile = Make(49, c.skill);
    ASSERT_EQ(Shot(missile, 60000, &delay), 40010);
    EXPECT_EQ(delay, 5);
    EXPECT_EQ(missile->MissileReload, c.reload);
  }
}

TEST_F(V19e1Test, SizeVariantsFireBySizeAnd50FiresSalvosOfTen) {
  std::int32_t delay = 0;
  EXPECT_EQ(Shot(Make(46), 10000, &delay), 0);
  V19* big = Make(50, 6);
  big->MissilesLeft = 10;
  EXPECT_EQ(Shot(big, 20000, &delay), 0);
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(Shot(big, 20001, &delay), 40010);
    EXPECT_EQ(big->MissileReload, n < 9 ? 3 : 250 - 10 * 6);
    EXPECT_EQ(Shot(big, 20001, &delay), 0);  // loading
    big->MissileReload = 0;
  }
  EXPECT_EQ(big->MissilesLeft, 10);
}

// A friendly machine (skill 10) fires missiles far off or at an aircraft
// without a warning on it; else the heavy gun, 15 frames apart and aimed low.
TEST_F(V19e1Test, FriendlyMissilesFarOrAtUnwarnedAircraft) {
  std::int32_t delay = 0;
  V19* f = Make(51);
  EXPECT_EQ(Shot(f, 70000, &delay), 40000);
  EXPECT_EQ(delay, 15);
  target_.AirFlag = 1;
  target_.MissileWarning = 1;
  EXPECT_EQ(Shot(f, 30000, &delay), 40000);
  target_.MissileWarning = 0;
  EXPECT_EQ(Shot(f, 30000, &delay), 40010);
  f->MissileReload = 0;
  target_.AirFlag = 0;
  EXPECT_EQ(Shot(f, 70001, &delay), 40010);
}

TEST_F(V19e1Test, SizeSeriesDropsAmmunitionByItsChance) {
  // 50 always leaves five; 46 one, about 6 times in 101.
  V19* big = Make(50);
  std::int32_t countdown = 0;
  big->StartDying(&countdown, 0, 0);
  EXPECT_EQ(countdown, 30);
  EXPECT_EQ(Count(CubBulletItem_CL::kTypeId), 5);
  int drops = 0;
  for (int seed = 0; seed < 300; ++seed) {
    V19* small = Make(46);
    SRand(seed);
    small->StartDying(&countdown, 0, 0);
    const int n = Count(CubBulletItem_CL::kTypeId);
    ASSERT_LE(n, 1);
    drops += n;
  }
  EXPECT_GE(drops, 6);
  EXPECT_LE(drops, 36);
  // Machines outside the series leave nothing.
  Make(24)->StartDying(&countdown, 0, 0);
  EXPECT_EQ(Count(CubBulletItem_CL::kTypeId), 0);
}

TEST(V19e1Formation, SlotsTakeTheirPlacesInEveryFormation) {
  struct Case {
    std::int32_t slot, type, x, z;
  };
  for (const Case& c : {Case{0, 0, 18000, 18000}, Case{1, 0, -18000, 18000},
                        Case{2, 0, 36000, 36000}, Case{6, 0, 72000, 72000},
                        Case{3, 1, -34000, -20000}, Case{0, 2, -15000, 15000},
                        Case{4, 2, -75000, 75000}, Case{1, 3, 0, 40000}}) {
    SCOPED_TRACE(testing::Message() << c.slot << " in " << c.type);
    CubPose p;
    ASSERT_TRUE(V19::FormationOffset(c.slot, c.type, &p));
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, c.z);
  }
  CubPose p;
  EXPECT_FALSE(V19::FormationOffset(0, 4, &p));
}

TEST(V19e1Formation, SevenClaimTheSlotsInTurnAndAnEighthNone) {
  std::array<std::int32_t, 7> slots{};
  for (std::int32_t id = 1; id <= 7; ++id) EXPECT_EQ(V19::ClaimSlot(slots, 100 + id), id - 1);
  EXPECT_EQ(V19::ClaimSlot(slots, 200), -1);
  EXPECT_EQ(slots[6], 107);
  EXPECT_TRUE(V19::ClaimSlot({}, 300) == -1);
}

// Without the player's V19E1 there are no slots to claim: a friendly machine
// stays where it was made and its formation point is its own position.
TEST_F(V19e1Test, FriendlyBesideAnotherPlayerMachineHoldsNoSlot) {
  auto* player = new Dummy;
  player->Init(&root(), At(5000, -1000, 5000), CubAngles{0, 9000, 0});
  root().ObjectManager.Register(player, CubRegisterKind::Player);
  V19* f = Make(51);
  EXPECT_TRUE(V19::WingmanSlotsOf(player).empty());
  const CubPose before = f->Pose;
  CubPose p;
  f->GetFormationPoint(&p, 0);
  EXPECT_EQ(p.x, before.x);
  EXPECT_EQ(p.z, before.z);
  EXPECT_EQ(f->BodyQuads()[67].textureIndex, 29);
}

TEST_F(V19e1Test, SlotPicturesOnlyInMissions18To23) {
  struct Case {
    std::uint8_t mission;
    std::int32_t slot, first, second;
  };
  for (const Case& c : {Case{18, 3, 237, 238}, Case{23, 0, 231, 232}, Case{23, 6, 243, 244},
                        Case{17, 3, 29, 30}, Case{24, 3, 29, 30}}) {
    SCOPED_TRACE(static_cast<int>(c.mission));
    root().Director.MissionNumber = c.mission;
    V19* f = Make(51);
    f->ShowSlotPictures(c.slot);
    EXPECT_EQ(f->BodyQuads()[67].textureIndex, c.first);
    EXPECT_EQ(f->BodyQuads()[68].textureIndex, c.second);
  }
}

TEST_F(V19e1Test, AFriendlyLeadsItsTargetTheWayTheTargetMoves) {
  // The target 35000 straight ahead, crossing at 700 a frame: the aim point is
  // 10 frames of motion on, 7000 aside, atan(7000 / 35000) = 11.31 degrees.
  // A unit turns its nose from -z towards -x as its heading grows, so motion
  // towards where heading + 9000 faces asks for +1131.
  for (std::int32_t heading : {0, 9000, 18000, 27000, 4000}) {
    for (int side : {1, -1}) {
      SCOPED_TRACE(std::to_string(heading) + (side > 0 ? " crossing to its left" : " to its right"));
      V19* f = Make(51);
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(f->Side, 0);
      f->SetAngles(CubAngles{0, heading, 0});
      const auto facing = [](std::int32_t h, double d) {
        const double r = h / 100.0 * 3.14159265358979 / 180.0;
        return At(static_cast<std::int32_t>(-std::sin(r) * d), 0,
                  static_cast<std::int32_t>(-std::cos(r) * d));
      };
      const CubPose ahead = facing(heading, 35000), across = facing(heading + 9000, 700 * side);
      target_.Pose = At(f->Pose.x + ahead.x, f->Pose.y, f->Pose.z + ahead.z);
      target_.StartOfFramePose = target_.Pose;
      target_.StartOfFramePose.x -= across.x;
      target_.StartOfFramePose.z -= across.z;
      CubAiSituation sit;
      sit.target = &target_;
      sit.targetDistance = 35000;
      sit.tactic = CubGameObject_CL::kTacticEngage;
      sit.aimHeading = heading;
      sit.aimPitch = 0;
      f->ReviewTactic(&sit);
      EXPECT_NEAR(sit.yawError, 1131 * side, 5);
      EXPECT_NEAR(sit.pitchError, 0, 2);
    }
  }
}

TEST_F(V19e1Test, AFriendlyHoldingStopsBy50AFrame) {
  for (const auto& [speed, frames] : {std::pair{120, 3}, std::pair{50, 1}, std::pair{-70, 2}}) {
    V19* f = Make(51);
    f->ForwardSpeed = speed;
    int n = 0;
    while (f->ForwardSpeed != 0 && n < 10) {
      CubAiSituation sit;
      f->ReviewTactic(&sit);
      ++n;
    }
    EXPECT_EQ(n, frames) << speed;
  }
}

TEST_F(V19e1Test, AHeavyHitOnTheGroundWeavesOnlyARollerMachine) {
  struct Case {
    std::int32_t assembly;
    std::uint32_t amount;
    std::uint8_t on_ground;
    std::int32_t weaving, after;
  };
  for (const Case& c : {Case{24, 80, 1, 0, 30}, Case{24, 79, 1, 0, 0}, Case{24, 80, 0, 0, 0},
                        Case{24, 200, 1, 12, 12}, Case{23, 80, 1, 0, 0}, Case{51, 80, 1, 0, 30}}) {
    SCOPED_TRACE(testing::Message() << c.assembly << " hit " << c.amount);
    V19* m = Make(c.assembly);
    m->WasOnGround = c.on_ground;
    m->WeaveCountdown = c.weaving;
    m->TakeDamage(c.amount, nullptr);
    EXPECT_EQ(m->WeaveCountdown, c.after);
  }
}

// ---- steering and movement hooks ----

// A point `d` from `from` along heading h (a heading points along (-sin, -cos)).
CubPose Along(const CubPose& from, std::int32_t h, double d) {
  const double r = h / 100.0 * 3.14159265358979 / 180.0;
  return At(from.x + static_cast<std::int32_t>(std::lround(-std::sin(r) * d)), from.y,
            from.z + static_cast<std::int32_t>(std::lround(-std::cos(r) * d)));
}

class V19e1SteerTest : public V19e1Test {
 protected:
  Dummy* AddPlayer(CubPose at, std::int32_t heading) {
    auto* player = new Dummy;
    player->Init(&root(), at, CubAngles{0, heading, 0});
    root().ObjectManager.Register(player, CubRegisterKind::Player);
    return player;
  }
};

// A dashing wingman keeps out of the player's line of fire. Ahead of the
// player at 20000, 10 degrees (r = +-1000) off its line and running the
// player's way, the player lies behind it: c = -+17000, and c -+ 9000 is
// -+26000, i.e. +-10000 once wrapped, so it turns further out to its own side.
// Running at the player from 90 degrees out (|r| 9000, no cone holds it) at
// c = +-2000, it turns by c -+ 9000 = -+7000; 21000 out it is left alone.
// At 39000 within 14 degrees: c = -16600, -25600 wraps to +10400.
TEST_F(V19e1SteerTest, ADashingWingmanTurnsAwayFromThePlayersLineOfFire) {
  struct Case {
    const char* what;
    std::int32_t bearing;  // from the player's heading to the wingman
    std::int32_t distance;
    std::int32_t facing;  // the wingman's heading less the player's
    bool turns;
    std::int32_t turn;
  };
  const Case cases[] = {
      {"ahead, left of the line", 1000, 20000, 0, true, 10000},
      {"ahead, right of the line", -1000, 20000, 0, true, -10000},
      {"ahead in the narrow cone", 1400, 39000, 0, true, 10400},
      {"running at the player", 9000, 15000, -2000 + 9000 - 18000, true, -7000},
      {"running at the player, other side", -9000, 15000, 2000 - 9000 + 18000, true, 7000},
      {"too far out", 9000, 21000, -2000 + 9000 - 18000, false, 0},
  };
  for (std::int32_t heading : {0, 9000, 3300}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(heading));
      root().ObjectManager.ClearAll();
      Dummy* player = AddPlayer(At(3000, -1000, -2000), heading);
      V19* w = Make(51);
      ASSERT_NE(w, nullptr);
      w->Pose = Along(player->Pose, heading + c.bearing, c.distance);
      w->SetAngles(CubAngles{0, CubCommonCalc_CL::NormalizeAngle(heading + c.facing), 0});
      w->MoveState = CubGameObject_CL::kStateDash;
      CubAiSituation sit;
      sit.tactic = CubGameObject_CL::kTacticRoute;
      sit.targetDistance = 100000;
      sit.waypointBearing = 1234;
      std::uint8_t mode = 0;
      std::int32_t limit = 0;
      w->ChooseTactic(&sit, &mode, &limit);
      EXPECT_EQ(mode, 2);
      if (c.turns) {
        EXPECT_NEAR(sit.waypointBearing, c.turn, 2);
        EXPECT_NEAR(sit.targetBearing, c.turn, 2);
        EXPECT_EQ(limit, 1000);
        EXPECT_EQ(w->SteerLatchCount, 15);
      } else {
        EXPECT_EQ(sit.waypointBearing, 1234);
        EXPECT_EQ(limit, 300);
        EXPECT_EQ(w->SteerLatchCount, 0);
      }
    }
  }
}

// The turn mode and limit by size and target distance; a running latch
// replays its values instead.
TEST_F(V19e1SteerTest, ChooseTacticModesBySizeAndDistance) {
  struct Case {
    std::uint8_t size;
    bool dashing;
    std::uint32_t distance;
    std::int32_t aspect;
    std::uint8_t mode;
    std::int32_t limit;
  };
  const Case cases[] = {
      {0, false, 27000, 18000, 2, 100}, {0, true, 27000, 18000, 5, 300},
      {0, true, 25000, 18000, 2, 300},  {0, true, 20000, 10000, 2, 600},
      {0, true, 20000, 18000, 2, 300},  {46, true, 15000, 18000, 4, 300},
      {46, true, 5000, 18000, 3, 300},  {46, true, 10000, 18000, 2, 300},
      {49, true, 55000, 18000, 4, 300}, {50, true, 40000, 18000, 6, 300},
      {49, true, 27000, 18000, 6, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.size} << " at " << c.distance << " facing " << c.aspect);
    V19* m = Make(24);
    m->SizeVariant = c.size;
    m->MoveState = c.dashing ? CubGameObject_CL::kStateDash : CubGameObject_CL::kStateWalk;
    CubAiSituation sit = AtRange(c.distance);
    sit.targetAspect = c.aspect;
    std::uint8_t mode = 0;
    std::int32_t limit = 0;
    m->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, c.limit);
  }
  V19* m = Make(24);
  m->MoveState = CubGameObject_CL::kStateDash;
  m->SteerLatchCount = 3;
  m->SteerLatchMode = 2;
  m->SteerLatchTurn = 0;
  m->SteerLatchLimit = 1000;
  CubAiSituation sit = AtRange(27000);
  sit.targetBearing = sit.waypointBearing = sit.targetAspect = 5000;
  std::uint8_t mode = 0;
  std::int32_t limit = 0;
  m->ChooseTactic(&sit, &mode, &limit);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(limit, 1000);
  EXPECT_EQ(sit.targetBearing, 0);
  EXPECT_EQ(sit.waypointBearing, 0);
  EXPECT_EQ(sit.targetAspect, 0);
}

// Walking: +30 a frame up to 55, held walking (countdown 10) when it cannot
// dash, the target faces away or a slope slowed it; idle close to a target.
TEST_F(V19e1SteerTest, UpdateWalkPacesAndHoldsTheWalk) {
  struct Case {
    const char* what;
    std::int32_t assembly;
    std::uint32_t distance;  // 0: no target
    std::uint8_t tactic;
    std::int32_t aspect;
    std::uint8_t slope;
    std::int32_t forward, after, countdown;
  };
  const std::uint8_t engage = CubGameObject_CL::kTacticEngage;
  const std::uint8_t route = CubGameObject_CL::kTacticRoute;
  const std::uint8_t hold = CubGameObject_CL::kTacticHold;
  const Case cases[] = {
      {"close target: nothing", 23, 14000, engage, 18000, 0, 10, 10, 5},
      {"close target on a route", 23, 14000, route, 18000, 0, 10, 40, 10},
      {"up to 55", 24, 20000, engage, 5000, 0, 40, 55, 5},
      {"target faces away", 24, 20000, engage, 3000, 0, 40, 55, 10},
      {"slope slowed", 24, 20000, engage, 5000, 1, 10, 40, 10},
      {"holding", 24, 20000, hold, 3000, 0, 10, 40, 5},
      {"no target, no route", 23, 0, hold, 0, 0, -20, 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    V19* m = Make(c.assembly);
    m->Age = 7;
    CubAiSituation sit = AtRange(c.distance);
    if (c.distance == 0) sit.target = nullptr;
    sit.tactic = c.tactic;
    sit.targetAspect = c.aspect;
    m->SlopeLimited = c.slope;
    m->ForwardSpeed = c.forward;
    std::int32_t countdown = 5;
    m->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(m->ForwardSpeed, c.after);
    EXPECT_EQ(countdown, c.countdown);
  }
  // Dust 600 below it on every 6th frame of age, on the ground.
  for (const auto& [age, dust] : {std::pair{12u, 1}, std::pair{13u, 0}}) {
    V19* m = Make(24);
    m->Age = age;
    m->OnGround = 1;
    m->Pose.distance = 1000;  // well within its draw distance from the camera
    CubAiSituation sit = AtRange(20000);
    std::int32_t countdown = 5;
    m->UpdateWalk(&sit, &countdown);
    ASSERT_EQ(Count(31006), dust) << age;
    if (dust) {
      EXPECT_EQ(made_.front().pose.y, -1000 + 600);
    }
  }
}

// Dashing: inside the stand-off + 10000 and on aim it brakes 10 below the
// stand-off - 7000 and 7 more below the stand-off, and side-steps 15 towards
// the aim; otherwise +30; capped at 350 + the bonus and +-250 aside. A
// wingman's stand-off is the player's distance to the target (here 40000),
// or 30000 on a priority node.
TEST_F(V19e1SteerTest, UpdateDashClosesToItsStandOffAndCircles) {
  struct Case {
    const char* what;
    std::int32_t assembly;
    std::uint32_t distance;
    std::int32_t yaw;
    bool priority;
    std::int32_t forward, lateral, after_forward, after_lateral, countdown;
  };
  const Case cases[] = {
      {"within 8000", 24, 7000, 2000, false, 100, 0, 83, 15, 18},
      {"within 15000", 24, 12000, -2000, false, 100, 0, 93, -15, 18},
      {"within 25000, dead on aim", 24, 24000, 0, false, 100, 0, 100, -15, 18},
      {"beyond 25000", 24, 26000, 0, false, 100, 0, 130, 0, 18},
      {"off aim", 24, 7000, 7000, false, 100, 0, 130, 0, 18},
      {"capped", 24, 26000, 0, false, 340, 0, 350, 0, 18},
      {"aside capped", 24, 7000, 100, false, 100, 245, 83, 250, 18},
      {"wingman: player 40000 from the target", 51, 30000, 100, false, 100, 0, 83, 15, 18},
      {"wingman off aim, capped by its bonus", 51, 60000, 7000, false, 460, 0, 470, 0, 18},
      {"wingman on a priority node", 51, 22000, 100, true, 100, 0, 83, 15, 18},
      {"wingman on a priority node, 24000", 51, 24000, 100, true, 100, 0, 93, 15, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.ClearAll();
    AddPlayer(At(0, -1000, 10000), 3300);
    V19* m = Make(c.assembly);
    if (c.priority) {
      CubWaypoint w;
      w.sequence = 255;
      w.kind = 1;
      w.timeout = 0x7FFFFFFF;
      m->PushWaypoint(w);
    }
    CubAiSituation sit = AtRange(c.distance);
    sit.yawError = c.yaw;
    m->ForwardSpeed = c.forward;
    m->LateralSpeed = c.lateral;
    std::int32_t countdown = 5;
    m->UpdateDash(&sit, &countdown);
    EXPECT_EQ(m->ForwardSpeed, c.after_forward);
    EXPECT_EQ(m->LateralSpeed, c.after_lateral);
    EXPECT_EQ(countdown, c.countdown);
  }
  // Without a target (on a route) it only speeds up and lets the driver decide.
  V19* m = Make(24);
  CubAiSituation sit;
  sit.tactic = CubGameObject_CL::kTacticRoute;
  m->ForwardSpeed = 100;
  std::int32_t countdown = 5;
  m->UpdateDash(&sit, &countdown);
  EXPECT_EQ(m->ForwardSpeed, 130);
  EXPECT_EQ(countdown, 5);
}

// Posture: the arms pitch with the gun; dashing, the body pitches by
// b = |forward| x 1500 / cap and the upper legs splay by a = lateral x 1500 /
// 250; otherwise the pitch grows by forward x 1000 / cap.
// Enemy (cap 350), lateral +-100, forward -210: a = +-600, b = 900.
TEST_F(V19e1SteerTest, UpdatePosturePitchesTheBodyAndSplaysTheLegs) {
  struct Leg {
    std::int32_t y, z;
  };
  struct Case {
    const char* what;
    std::int32_t assembly;
    bool dashing;
    std::uint32_t hit_points;
    std::int32_t forward, lateral, pitch;
    Leg legs[4];  // paths 5 to 8; y 0 marks "left to the motion"
  };
  const Case cases[] = {
      {"dashing, stepping right", 24, true, 450, -210, 100, 1400,
       {{7000, 32600}, {30200, 3400}, {33100, 34400}, {4100, 700}}},
      {"dashing, stepping left", 24, true, 450, -210, -100, 1400,
       {{5800, 32600}, {29000, 3400}, {31900, 34400}, {2900, 700}}},
      {"walking wingman, 175 of 470", 51, false, 450, 175, 0, 500 + 372, {}},
      {"walking back, -175 of 350", 24, false, 450, -175, 0, 500 - 500, {}},
      {"dashing wreck", 24, true, 0, 210, 100, 500 + 600, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    V19* m = Make(c.assembly);
    CubJointManager_CL* j = m->GetJointManager();
    ASSERT_NE(j, nullptr);
    for (std::uint32_t leg : {5u, 6u, 7u, 8u}) j->SetJointAngles(leg, CubAngles{0, 0, 0});
    j->SetJointAngles(1, CubAngles{1200, 0, 0});
    m->SetAngles(CubAngles{500, 4000, 0});
    m->MoveState = c.dashing ? CubGameObject_CL::kStateDash : CubGameObject_CL::kStateWalk;
    m->HitPoints = c.hit_points;
    m->ForwardSpeed = c.forward;
    m->LateralSpeed = c.lateral;
    CubAiSituation sit;
    m->UpdatePosture(&sit);
    EXPECT_EQ(m->Angles.pitch, c.pitch);
    EXPECT_EQ(m->Angles.heading, 4000);
    for (std::uint32_t arm : {2u, 3u}) EXPECT_EQ(j->GetJointAngles(arm).pitch, 1200) << arm;
    for (int i = 0; i < 4; ++i) {
      const CubAngles a = j->GetJointAngles(5 + i);
      EXPECT_EQ(a.pitch, 0) << i;
      EXPECT_EQ(a.heading, c.legs[i].y) << i;
      EXPECT_EQ(a.roll, c.legs[i].z) << i;
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
