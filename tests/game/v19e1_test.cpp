// The computer-driven V19E1: its assemblies and what they report, the weapon
// it picks by size and skill with its delays, the size series' salvos and
// ammunition, the wingman's slots and formation, holding and weaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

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

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
