// The JagdPanther: its tree from the factory, its movement numbers, the
// wing and burners, its guns, rockets and flares, damage and dying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Control/Sound/cub_sound_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_burner.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "tests/game/game_fixture.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using JP = CubJagdPanther_CL;

CubPose At(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

class FlatGround : public CubGround_CL {
 public:
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
};

// A unit that stays where it is put.
class Dummy : public CubGameObject_CL {
 public:
  void Update() override {}
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
};

// A round that only reports its type.
class Round : public CubObjBase_CL {
 public:
  explicit Round(std::int32_t type) : type_(type) {}
  std::int32_t GetTypeId() override { return type_; }

 private:
  std::int32_t type_;
};

class JagdPantherTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  void TearDown() override {
    factory().SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }
  JP* Make(std::int32_t assembly, std::uint8_t skill = 5) {
    root().Director.SkillLevel = skill;
    // Past the scene's first frames, in which enemies shrug off hits.
    root().Director.SceneFrameCount = 200;
    auto* m = dynamic_cast<JP*>(factory().CreateObject(assembly, At(0, -1000, 0), CubAngles{}, 0));
    EXPECT_NE(m, nullptr);
    made_.clear();
    return m;
  }
  // One still frame: the tree is placed and its points built, no motion runs.
  static void Place(JP* m) {
    m->Frozen = 1;
    m->Update();
    m->Frozen = 0;
  }
  Dummy* MakeTarget(CubPose at, std::uint8_t air = 0) {
    auto* d = new Dummy;
    d->Init3d(&root(), at, CubAngles{}, nullptr);
    d->SetHitPoints(100);
    d->AirFlag = air;
    root().ObjectManager.Register(d, CubRegisterKind::FriendlyUnit);
    d->Side = 0;
    return d;
  }
  std::vector<CubCreationRecord> Of(std::int32_t type) const {
    std::vector<CubCreationRecord> out;
    for (const CubCreationRecord& r : made_)
      if (r.typeId == type) out.push_back(r);
    return out;
  }
  static CubObjBase_CL* PartAt(JP* m, std::uint32_t path) {
    const CubJointNode* n = m->GetJointManager()->FindJoint(path);
    return n ? n->part : nullptr;
  }
  static std::vector<std::int32_t> Lod(CubObjBase_CL* o) {
    std::vector<std::int32_t> out;
    for (std::int32_t i : o->LodPoints) {
      if (i == -1) break;
      out.push_back(i);
    }
    return out;
  }
  static CubJagdPantherBody_CL* Body(JP* m) {
    return dynamic_cast<CubJagdPantherBody_CL*>(PartAt(m, 1));
  }
  std::vector<CubCreationRecord> made_;
};

TEST_F(JagdPantherTest, BothAssembliesHangTheTreeAndTheVariantTakesItsGunAndArmour) {
  struct Node {
    std::uint32_t path;
    std::int32_t type;
    std::vector<std::int32_t> lod;
    int mirror;
  };
  const Node nodes[] = {
      {1, 50321, {352, 351, 355, 353, 354}, 1}, {11, 50322, {47}, 1}, {12, 50322, {47}, -1},
      {13, 50324, {}, 1},      {14, 50323, {2}, 1},   {15, 50323, {2}, -1},
      {2, 50325, {49, 48}, 1}, {21, 50326, {69}, 1},  {211, 50327, {32}, 1},
      {2111, 50328, {11}, 1},  {22, 50326, {69}, -1}, {221, 50327, {32}, -1},
      {2211, 50328, {11}, -1},
  };
  for (std::int32_t assembly : {35, 44}) {
    SCOPED_TRACE(assembly);
    JP* m = Make(assembly);
    EXPECT_EQ(m->GetTypeId(), 35);
    EXPECT_EQ(m->GetCollisionClass(), 1);
    EXPECT_EQ(m->VariantFlag, assembly == 44 ? 1 : 0);
    EXPECT_EQ(m->HitPoints, assembly == 44 ? 600u : 300u);
    EXPECT_EQ(m->AbilityBits, 0x7Fu);
    EXPECT_EQ(m->EngagementRange, 80000u);
    EXPECT_EQ(m->GetSpeedCap(), 350);
    for (const Node& n : nodes) {
      SCOPED_TRACE(n.path);
      CubObjBase_CL* part = PartAt(m, n.path);
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(part->GetTypeId(), n.type);
      EXPECT_EQ(Lod(part), n.lod);
      EXPECT_EQ(part->MirrorFactor, n.mirror);
      EXPECT_EQ(part->HitPoints, 0u);
      EXPECT_EQ(part->GetCollisionClass(), 8);
    }
    for (std::uint32_t stray : {16u, 23u, 111u, 212u, 2112u, 3u}) EXPECT_EQ(PartAt(m, stray), nullptr);
    EXPECT_EQ(PartAt(m, 14)->GetParent(), PartAt(m, 1));
    EXPECT_EQ(Body(m)->BurnerLevel.level, 0);
    EXPECT_EQ(Body(m)->BurnerLevel.countdown, 0);
  }
}

TEST_F(JagdPantherTest, AtRestThePartsAndMusclesSitWhereTheScaledPivotsPutThem) {
  JP* m = Make(35);
  Place(m);
  struct Where {
    std::uint32_t path;
    std::int32_t x, y, z;
  };
  for (const Where& w : {Where{11, 522, -207, 95}, Where{12, -522, -207, 95},
                         Where{2111, 310, 839, 36}, Where{2211, -310, 839, 36}}) {
    SCOPED_TRACE(w.path);
    const CubPose p = PartAt(m, w.path)->Pose;
    EXPECT_EQ(p.x - m->Pose.x, w.x);
    EXPECT_EQ(p.y - m->Pose.y, w.y);
    EXPECT_EQ(p.z - m->Pose.z, w.z);
  }
  for (std::uint32_t arm : {11u, 12u}) {
    const CubPose muzzle = PartAt(m, arm)->GetPointWorld(47);
    EXPECT_EQ(muzzle.x - m->Pose.x, arm == 11 ? 522 : -522);
    EXPECT_EQ(muzzle.y - m->Pose.y, -78);
    EXPECT_EQ(muzzle.z - m->Pose.z, -707);
  }
  // The soles lie 961 below the root: the box stops at 900.
  EXPECT_EQ(PartAt(m, 2111)->GetPointWorld(11).y - m->Pose.y, 961);
  EXPECT_EQ(m->GetBoundingBox().yBottom, 900);
}

TEST_F(JagdPantherTest, AJumpClimbsThenCoastsAWalkAndADashRunUpToTheirCaps) {
  JP* m = Make(35);
  CubAiSituation sit;
  std::int32_t c = 15;
  m->MoveState = JP::kStateJump;
  m->EnterJump(&sit, &c);
  EXPECT_EQ(c, 120);
  EXPECT_EQ(m->VerticalSpeed, -500);
  m->PhysicsStep(&sit);
  EXPECT_EQ(m->VerticalSpeed, -480);
  m->UpdateJump(&sit, &c);
  EXPECT_EQ(m->VerticalSpeed, -510);
  for (int i = 0; i < 30; ++i) {
    m->PhysicsStep(&sit);
    m->UpdateJump(&sit, &c);
    EXPECT_EQ(m->VerticalSpeed, std::min(-510 + 20 * (i + 1), 300)) << i;
  }
  // The next frame has thrust again.
  m->PhysicsStep(&sit);
  const std::int32_t before = m->VerticalSpeed;
  m->UpdateJump(&sit, &c);
  EXPECT_EQ(m->VerticalSpeed, before - 30);

  struct Run {
    void (JP::*step)(CubAiSituation*, std::int32_t*);
    std::int32_t gain, cap;
  };
  for (const Run& r : {Run{&JP::UpdateWalk, 24, 100}, Run{&JP::UpdateDash, 34, 350}}) {
    m->ForwardSpeed = 0;
    for (int i = 1; i <= 12; ++i) {
      (m->*r.step)(&sit, &c);
      EXPECT_EQ(m->ForwardSpeed, std::min(r.gain * i, r.cap));
    }
  }
  // Forward speed below 0 is left to the driver; gravity on the ground.
  m->MoveState = JP::kStateStand;
  m->ForwardSpeed = -40;
  m->VerticalSpeed = 590;
  m->PhysicsStep(&sit);
  EXPECT_EQ(m->ForwardSpeed, -40);
  EXPECT_EQ(m->VerticalSpeed, 600);
}

TEST_F(JagdPantherTest, BurnersFlareUpInAJumpAndDieDownAfterItTheWingOpensAndFolds) {
  JP* m = Make(35);
  CubJagdPantherBody_CL* body = Body(m);
  m->MoveState = JP::kStateJump;
  std::vector<int> levels;
  for (int f = 0; f < 30; ++f) {
    m->BurnerLevelAndHaze();
    levels.push_back(body->BurnerLevel.level);
  }
  EXPECT_EQ(levels[0], 1);
  EXPECT_EQ(levels[23], 6);
  EXPECT_EQ(levels[24], 7);
  EXPECT_EQ(levels[29], 7);
  body->BurnerLevel = CubBurnerLevel{0, 7};
  m->MoveState = JP::kStateStand;
  for (int f = 1; f <= 14; ++f) {
    m->BurnerLevelAndHaze();
    EXPECT_EQ(body->BurnerLevel.level, std::max(0, 7 - (f + 1) / 2)) << f;
  }
  // A dash after a jump drops straight to the dash's 3.
  body->BurnerLevel = CubBurnerLevel{0, 7};
  m->MoveState = JP::kStateDash;
  m->ForwardSpeed = 100;
  m->BurnerLevelAndHaze();
  EXPECT_EQ(body->BurnerLevel.level, 3);

  CubJointManager_CL& j = *m->GetJointManager();
  j.SetJointAngles(13, CubAngles{});
  m->MoveState = JP::kStateJump;
  for (int f = 0; f < 10; ++f) m->WingAndBurnerJoints();
  EXPECT_EQ(j.GetJointAngles(13).pitch, 6000);
  EXPECT_EQ(j.GetJointAngles(14).pitch, 5000);
  m->MoveState = JP::kStateStand;
  for (int f = 0; f < 10; ++f) m->WingAndBurnerJoints();
  EXPECT_EQ(j.GetJointAngles(13).pitch, 0);
  // A motion's folded-back wing counts as folded.
  j.SetJointAngles(13, CubAngles{36000 - 600, 0, 0});
  m->WingAndBurnerJoints();
  EXPECT_EQ(j.GetJointAngles(13).pitch, 0);
}

TEST_F(JagdPantherTest, ABurnerOffTheBodyShowsNoFlameAndDrawsNothingFromTheTable) {
  auto* burner = dynamic_cast<CubJagdPantherBurner_CL*>(
      factory().CreateObject(50323, At(0, 0, 0), CubAngles{}, 35));
  ASSERT_NE(burner, nullptr);
  EXPECT_EQ(burner->FlameLevel(), 0);
  JP* m = Make(35);
  Body(m)->BurnerLevel.level = 5;
  EXPECT_EQ(dynamic_cast<CubJagdPantherBurner_CL*>(PartAt(m, 15))->FlameLevel(), 5);
}

TEST_F(JagdPantherTest, TheTwinCannonsBurstThirtyPairsThenRestTheVariantAlternatesItsHeavyGun) {
  JP* m = Make(35);
  Dummy* t = MakeTarget(At(0, -1000, -30000));
  CubAiSituation sit;
  sit.target = t;
  sit.targetDistance = 30000;
  std::int32_t delay = 0;
  m->Age = 10;
  EXPECT_FALSE(m->Fire(&sit, &delay));
  EXPECT_EQ(delay, 15);
  m->Age = 100;
  sit.targetDistance = 80001;
  EXPECT_FALSE(m->Fire(&sit, &delay));
  EXPECT_EQ(delay, 15);
  sit.targetDistance = 80000;
  std::vector<bool> fired;
  for (int f = 0; f < 62; ++f) {
    m->CoolGuns();
    fired.push_back(m->Fire(&sit, &delay));
  }
  for (int f = 0; f < 30; ++f) EXPECT_TRUE(fired[static_cast<std::size_t>(f)]) << f;
  for (int f = 30; f < 59; ++f) EXPECT_FALSE(fired[static_cast<std::size_t>(f)]) << f;
  EXPECT_TRUE(fired[59]);
  EXPECT_EQ(Of(40001).size(), 2u * 33u);
  EXPECT_TRUE(Of(40008).empty());
  const auto shells = Of(40001);
  EXPECT_EQ(CubCommonCalc_CL::NormalizeAngle(shells[0].angles.heading - shells[1].angles.heading), 200);

  made_.clear();
  JP* v = Make(44);
  Place(v);
  v->Age = 100;
  std::vector<std::int32_t> xs;
  for (int f = 0; f < 4; ++f) {
    v->CoolGuns();
    EXPECT_TRUE(v->Fire(&sit, &delay));
    EXPECT_EQ(delay, 1);
  }
  const auto rounds = Of(40008);
  ASSERT_EQ(rounds.size(), 4u);
  EXPECT_TRUE(Of(40001).empty());
  EXPECT_GT(rounds[0].pose.x, rounds[1].pose.x);  // the left arm first, at positive x
  EXPECT_GT(rounds[2].pose.x, rounds[3].pose.x);
}

TEST_F(JagdPantherTest, ItsGunsSoundAlongTheMuzzlesNotTheMachine) {
  // The guns' cone is 160 degrees either side of where they point, fading over
  // 30 more. The listener stands 20000 straight behind the machine (its own
  // +z). With the body turned 90 degrees the muzzles point across, so the
  // listener is well inside their cone: full volume. With the body straight
  // the listener is 180 degrees off the muzzles: two thirds into the fade.
  struct Case {
    std::int32_t assembly, sound, yaw;
    bool full;
  };
  const Case cases[] = {{35, 29, 9000, true}, {35, 29, 27000, true}, {35, 29, 0, false},
                        {44, 94, 9000, true}, {44, 94, 0, false}};
  for (const Case& c : cases) {
    for (std::int32_t heading : {0, 9000, 27000, 4000}) {
      SCOPED_TRACE(testing::Message() << c.assembly << " yaw " << c.yaw << " heading " << heading);
      JP* m = Make(c.assembly);
      m->SetAngles(CubAngles{0, heading, 0});
      m->GetJointManager()->SetJointAngles(1, CubAngles{0, c.yaw, 0});
      Place(m);
      m->Age = 100;
      Dummy* t = MakeTarget(At(0, -1000, -30000));
      const double r = heading / 100.0 * 3.14159265358979 / 180.0;
      CubSoundManager_CL& sound = root().SoundManager;
      sound.RealSe = 1;  // the delayed path, which weighs the cone
      for (CubSoundSlot& slot : sound.Slots) slot = CubSoundSlot{};
      root().Camera.SetFollow(0);
      root().Camera.Position = At(static_cast<std::int32_t>(std::sin(r) * 20000), -1000,
                                  static_cast<std::int32_t>(std::cos(r) * 20000));
      CubAiSituation sit;
      sit.target = t;
      sit.targetDistance = 30000;
      std::int32_t delay = 0;
      m->CoolGuns();
      ASSERT_TRUE(m->Fire(&sit, &delay));
      const CubSoundSlot* played = nullptr;
      for (const CubSoundSlot& slot : sound.Slots)
        if (!slot.free && slot.sound == c.sound) played = &slot;
      ASSERT_NE(played, nullptr);
      if (c.full) {
        EXPECT_EQ(played->volume, 255);
      } else {
        EXPECT_NEAR(played->volume, 85, 30);
      }
      t->Remove();
      m->Remove();
    }
  }
}

TEST_F(JagdPantherTest, RocketsOnlyFromAJumpAtSkillTenAtAFarGroundTarget) {
  struct Case {
    std::uint8_t skill, air;
    std::int32_t state;
    std::uint32_t distance;
    bool rocket;
  };
  const Case cases[] = {
      {10, 0, JP::kStateJump, 5001, true},  {10, 0, JP::kStateJump, 5000, false},
      {9, 0, JP::kStateJump, 30000, false}, {10, 1, JP::kStateJump, 30000, false},
      {10, 0, JP::kStateDash, 30000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.skill) << " " << int(c.air) << " " << c.distance);
    JP* m = Make(35, c.skill);
    Place(m);
    m->SkillLevel = c.skill;
    m->Age = 100;
    m->MoveState = c.state;
    Dummy* t = MakeTarget(At(0, -1000, -30000), c.air);
    CubAiSituation sit;
    sit.target = t;
    sit.targetDistance = c.distance;
    std::int32_t delay = 0;
    made_.clear();
    m->Fire(&sit, &delay);
    EXPECT_EQ(Of(40022).size(), c.rocket ? 1u : 0u);
    if (c.rocket) {
      EXPECT_EQ(delay, 4);
      EXPECT_EQ(m->RocketCount, 7);
      // Count 8 is even: the left arm, at positive x.
      EXPECT_GT(Of(40022)[0].pose.x, m->Pose.x);
    }
  }
}

TEST_F(JagdPantherTest, AFlareSequenceLaunchesThreeAtFortyThirtySevenAndThirtyFour) {
  JP* m = Make(35);
  m->FlareCountdown = 45;
  std::vector<int> at;
  for (int f = 0; f < 50; ++f) {
    const int countdown = m->FlareCountdown;
    const std::size_t before = Of(33002).size();
    m->Countermeasures();
    if (Of(33002).size() > before) at.push_back(countdown);
  }
  EXPECT_EQ(at, (std::vector<int>{40, 37, 34}));
  EXPECT_EQ(m->DecoyCount, 5);
}

// Each flare's launch sound (61) carries the flare's angles: pitch 8000 and a
// heading 85 to 95 degrees to the left (odd ages) or right (even ages) of the
// machine's, not the machine's own angles.
TEST_F(JagdPantherTest, EachFlaresSoundPointsWhereThatFlareGoes) {
  std::vector<CubSoundRequest> sounds;
  root().SoundManager.SetRequestObserver([&](const CubSoundRequest& r) {
    if (r.sound == 61) sounds.push_back(r);
  });
  struct Case {
    std::int32_t heading;
    std::uint32_t age;
    std::int32_t low, high;  // the turn from the machine's heading
  } const cases[] = {{4500, 7, 8500, 9500}, {4500, 8, -9500, -8500}, {31000, 9, 8500, 9500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " age " << c.age);
    JP* m = Make(35);
    m->Angles = CubAngles{0, c.heading, 0};
    m->Age = c.age;
    m->FlareCountdown = 40;
    sounds.clear();
    m->Countermeasures();
    ASSERT_EQ(Of(33002).size(), 1u);
    ASSERT_EQ(sounds.size(), 1u);
    const CubAngles flare = Of(33002)[0].angles;
    const CubAngles heard = sounds[0].angles;
    EXPECT_EQ(heard.pitch, 8000);
    EXPECT_EQ(heard.roll, 0);
    EXPECT_EQ(CubCommonCalc_CL::NormalizeAngle(heard.heading),
              CubCommonCalc_CL::NormalizeAngle(flare.heading));
    std::int32_t turn = CubCommonCalc_CL::NormalizeAngle(heard.heading - c.heading);
    if (turn > 18000) turn -= 36000;
    EXPECT_GE(turn, c.low);
    EXPECT_LE(turn, c.high);
  }
  root().SoundManager.SetRequestObserver(nullptr);
}

TEST_F(JagdPantherTest, HeavyHitsOnTheGroundWeaveAndOnlyARealMainGunShellInAJumpCountsAKill) {
  struct Case {
    std::uint32_t amount;
    std::uint8_t onGround;
    int weave;
  };
  for (const Case& c : {Case{80, 1, 30}, Case{79, 1, 0}, Case{80, 0, 0}}) {
    JP* m = Make(35);
    m->WasOnGround = c.onGround;
    m->TakeDamage(c.amount, nullptr);
    EXPECT_EQ(m->WeaveCountdown, c.weave) << c.amount << " " << int(c.onGround);
  }
  struct Kill {
    std::int32_t state;
    std::int32_t round;  // 0: no attacker
    std::uint8_t side;
    int counted;
  };
  root().Director.MachineKind = 1;  // the player drives a JagdPanther
  for (const Kill& k : {Kill{JP::kStateJump, 40001, 1, 1}, Kill{JP::kStateJump, 0, 1, 0},
                        Kill{JP::kStateStand, 40001, 1, 0}, Kill{JP::kStateJump, 40022, 1, 0},
                        Kill{JP::kStateJump, 40001, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << k.state << " " << k.round << " " << int(k.side));
    JP* m = Make(35);
    m->Side = k.side;
    m->MoveState = k.state;
    std::uint8_t& kills = root().Director.MedalStats[CubMedalStat::GlidingMachineKills];
    kills = 0;
    Round round(k.round);
    m->TakeDamage(1000, k.round ? &round : nullptr);
    EXPECT_EQ(m->HitPoints, 0u);
    EXPECT_EQ(kills, k.counted);
  }
}

TEST_F(JagdPantherTest, DyingDropsDebrisAndTheFinalBlastGivesTheEnemyCountBack) {
  for (std::uint32_t seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    SRand(static_cast<int>(seed));
    const std::int32_t before = root().Director.EnemyAliveCount;
    JP* m = Make(35);
    EXPECT_EQ(root().Director.EnemyAliveCount, before + 1);
    std::int32_t dying = 0;
    m->StartDying(&dying, 0, 0);
    EXPECT_EQ(dying, 30);
    EXPECT_GE(Of(31004).size(), 15u);
    EXPECT_LE(Of(31004).size(), 35u);
    EXPECT_EQ(Of(31015).size(), 1u);
    EXPECT_EQ(Of(32000).size(), 1u);
    made_.clear();
    m->FinishDying();
    EXPECT_GE(Of(38001).size(), 6u);
    EXPECT_LE(Of(38001).size(), 9u);
    EXPECT_GE(Of(33000).size(), 8u);
    EXPECT_LE(Of(33000).size(), 12u);
    EXPECT_GE(Of(31004).size(), 20u);
    EXPECT_LE(Of(31004).size(), 40u);
    EXPECT_EQ(Of(33001).size(), 1u);
    EXPECT_EQ(Of(32001).size(), 3u);
    EXPECT_EQ(root().Director.EnemyAliveCount, before);
  }
}

TEST_F(JagdPantherTest, WithoutAGroundTheJumpsShockWaveLiesAtTheMachinesOwnLevel) {
  JP* m = Make(35);
  CubAiSituation sit;
  std::int32_t c = 15;
  m->EnterJump(&sit, &c);
  ASSERT_EQ(Of(31007).size(), 1u);
  EXPECT_EQ(Of(31007)[0].pose.y, m->Pose.y);
  made_.clear();
  auto* g = new FlatGround;
  g->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(g, CubRegisterKind::Ground);
  m->EnterJump(&sit, &c);
  ASSERT_EQ(Of(31007).size(), 1u);
  EXPECT_EQ(Of(31007)[0].pose.y, -1);
}

// The kit's generator, drawn the way GetRand draws it, to tell the order of
// the machine's draws from what it made of them.
class Draws {
 public:
  explicit Draws(std::uint32_t seed) : rng_(seed) { SRand(static_cast<int>(seed)); }
  std::int32_t Get(std::int32_t max) {
    const std::uint32_t d = rng_();
    return max <= 0 ? 0 : static_cast<std::int32_t>(d % (static_cast<std::uint32_t>(max) + 1u));
  }
  // The kit has taken exactly the draws this copy took.
  void ExpectInStep() { EXPECT_EQ(GetRand(1 << 30), Get(1 << 30)); }

 private:
  std::mt19937 rng_;
};

std::uint32_t SeedWhereFirst(std::int32_t max, std::int32_t want) {
  for (std::uint32_t s = 1;; ++s) {
    Draws d(s);
    if (d.Get(max) == want) return s;
  }
}

TEST_F(JagdPantherTest, HeatHazeLeavesTheTwoBurnersInTurnEveryFourthFrameWithItsOwnDrift) {
  JP* m = Make(35);
  Place(m);
  m->ForwardSpeed = 200;
  m->VerticalSpeed = -40;
  m->LateralSpeed = 12;
  for (std::int32_t state : {JP::kStateStand, JP::kStateWalk}) {
    m->MoveState = state;
    for (std::uint32_t age = 0; age < 8; ++age) {
      m->Age = age;
      m->BurnerLevelAndHaze();
    }
    EXPECT_TRUE(Of(32009).empty()) << state;
  }
  for (std::int32_t state : {JP::kStateDash, JP::kStateJump}) {
    SCOPED_TRACE(state);
    m->MoveState = state;
    made_.clear();
    // The table as each haze leaves the factory: the machine draws after that.
    std::vector<CubCommonCalc_CL> after_made;
    factory().SetCreationObserver([this, &after_made](const CubCreationRecord& r) {
      made_.push_back(r);
      if (r.typeId == 32009) after_made.push_back(root().CommonCalc);
    });
    for (std::uint32_t age = 0; age < 16; ++age) {
      m->Age = age;
      m->BurnerLevelAndHaze();
    }
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
    const std::vector<CubCreationRecord> hazes = Of(32009);
    ASSERT_EQ(hazes.size(), 4u);  // ages 0, 4, 8, 12
    for (std::size_t k = 0; k < hazes.size(); ++k) {
      const std::uint32_t path = k % 2 == 0 ? 14 : 15;
      const CubPose nozzle = PartAt(m, path)->GetPointWorld(2);
      EXPECT_EQ(hazes[k].pose.x, nozzle.x) << k;
      EXPECT_EQ(hazes[k].pose.y, nozzle.y) << k;
      EXPECT_EQ(hazes[k].pose.z, nozzle.z) << k;
      // The table's draws in the order z, y, x.
      CubCommonCalc_CL calc = after_made[k];
      const std::int32_t z = 10 + calc.Random(30) - 200;
      const std::int32_t y = -40 + calc.Random(10) - 5;
      const std::int32_t x = 12 + calc.Random(10) - 5;
      auto* h = dynamic_cast<CubHeatHaze_CL*>(hazes[k].object);
      ASSERT_NE(h, nullptr);
      EXPECT_EQ(h->VelocityZ, z);
      EXPECT_EQ(h->VelocityY, y);
      EXPECT_EQ(h->VelocityX, x);
    }
    // The two nozzles are apart: the turn is real.
    EXPECT_NE(hazes[0].pose.x, hazes[1].pose.x);
  }
}

TEST_F(JagdPantherTest, AimLimitsOnTheGroundForTheVariantAndInAJump) {
  struct Case {
    std::uint8_t variant;
    std::int32_t state;
    std::int32_t want[5];  // pitch step, yaw step, negative pitch, positive pitch, yaw limit
  };
  const Case cases[] = {
      {0, JP::kStateStand, {100, 400, 2300, 1500, 11000}},
      {1, JP::kStateDash, {100, 500, 2300, 1500, 36000}},
      {0, JP::kStateJump, {600, 300, 2300, 5000, 3000}},
      {1, JP::kStateJump, {600, 300, 2300, 5000, 3000}},  // the jump's values win
  };
  JP* m = Make(35);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.variant) << " " << c.state);
    m->VariantFlag = c.variant;
    m->MoveState = c.state;
    CubAiSituation sit;
    std::int32_t got[5] = {};
    m->GetAimLimits(&sit, &got[0], &got[1], &got[2], &got[3], &got[4]);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(got[k], c.want[k]) << k;
  }
}

TEST_F(JagdPantherTest, SteeringModesByDistancePursuitJumpAndRoute) {
  struct Case {
    const char* what;
    std::uint8_t tactic;
    std::int32_t state;
    std::uint32_t distance;
    std::uint8_t pursuit;
    std::int32_t aimPitch;
    std::int32_t yawError;
    std::uint8_t mode;
    std::int32_t limit;
  };
  const Case cases[] = {
      {"far", 1, JP::kStateStand, 35001, 0, 0, 0, 2, 250},
      {"35000 abeam", 1, JP::kStateStand, 35000, 0, 0, 0, 4, 250},
      {"35000 in pursuit", 1, JP::kStateStand, 35000, 1, 0, 0, 2, 250},
      {"20001 abeam", 1, JP::kStateStand, 20001, 0, 0, 0, 4, 250},
      {"20000 off the nose", 1, JP::kStateStand, 20000, 0, 0, 0, 6, 250},
      {"jumping faces it", 1, JP::kStateJump, 10000, 0, 0, 0, 2, 150},
      {"aiming steeply down and off", 1, JP::kStateStand, 40000, 0, 31000, 101, 6, 250},
      {"steeply down, yaw error 100", 1, JP::kStateStand, 40000, 0, 31000, 100, 2, 250},
      {"pitch 30000 is not steep", 1, JP::kStateStand, 40000, 0, 30000, 500, 2, 250},
      {"pitch 33900 is not steep", 1, JP::kStateStand, 40000, 0, 33900, 500, 2, 250},
      {"route", 2, JP::kStateStand, 0, 0, 0, 0, 2, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JP* m = Make(35);
    Dummy* t = MakeTarget(At(0, -1000, -static_cast<std::int32_t>(c.distance) - 1));
    m->MoveState = c.state;
    m->PursuitFlag = c.pursuit;
    CubAiSituation sit;
    sit.tactic = c.tactic;
    sit.target = c.tactic == 1 ? t : nullptr;
    sit.targetDistance = c.distance;
    sit.aimPitch = c.aimPitch;
    sit.yawError = c.yawError;
    std::uint8_t mode = 99;
    std::int32_t limit = 0;
    Draws d(5);
    m->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(limit, c.limit);
    d.ExpectInStep();  // a clear line draws nothing
  }
  // The route's choice is kept for 30 frames, then made afresh.
  JP* m = Make(35);
  CubAiSituation sit;
  sit.tactic = 2;
  std::uint8_t mode = 0;
  std::int32_t limit = 0;
  m->ChooseTactic(&sit, &mode, &limit);
  EXPECT_EQ(m->SteeringCountdown, 30);
  m->SteeringMemory = 5;
  for (int f = 0; f < 29; ++f) {
    m->ChooseTactic(&sit, &mode, &limit);
    EXPECT_EQ(mode, 5) << f;
  }
  m->ChooseTactic(&sit, &mode, &limit);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(m->SteeringMemory, 2);
}

TEST_F(JagdPantherTest, ReviewDropsFarBuildingsWalksEarlyOnItsRouteAndChasesAFleeingTarget) {
  // A fleeing target 20000..50000 away is chased at a walk; one that turns back is not.
  struct Chase {
    std::uint32_t distance;
    std::int32_t heading;  // the target's; 0 faces away from the machine south of it
    std::uint8_t pursuit;
  };
  for (const Chase& c : {Chase{20000, 0, 1}, Chase{50000, 3000, 1}, Chase{50000, 3001, 0},
                         Chase{19999, 0, 0}, Chase{50001, 0, 0}, Chase{30000, 18000, 0}}) {
    SCOPED_TRACE(testing::Message() << c.distance << " " << c.heading);
    JP* m = Make(35);
    Dummy* t = MakeTarget(At(0, -1000, -static_cast<std::int32_t>(c.distance)));
    t->Angles.heading = c.heading;
    CubAiSituation sit;
    sit.tactic = 1;
    sit.target = t;
    sit.targetDistance = c.distance;
    m->ReviewTactic(&sit);
    EXPECT_EQ(m->PursuitFlag, c.pursuit);
    EXPECT_EQ((m->AbilityBits & JP::kAbilityDash) != 0, c.pursuit == 0);
  }
  // A structure beyond 60000 is no target.
  for (std::uint32_t distance : {60000u, 60001u}) {
    JP* m = Make(35);
    CubObjBase_CL* house = factory().CreateObject(32, At(0, 0, -70000), CubAngles{}, 0);
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->GetCollisionClass(), 2);
    CubAiSituation sit;
    sit.tactic = 1;
    sit.target = house;
    sit.targetDistance = distance;
    sit.targetBearing = 700;
    m->ReviewTactic(&sit);
    EXPECT_EQ(sit.target == nullptr, distance > 60000) << distance;
    if (distance > 60000) {
      EXPECT_EQ(sit.tactic, 0);
      EXPECT_EQ(sit.targetDistance, 0u);
      EXPECT_EQ(sit.targetBearing, 0);
    }
  }
  // Early on an ordinary waypoint it walks: frames left against radius / 350.
  struct Early {
    std::uint32_t left;
    bool walks;
  };
  for (const Early& e : {Early{30, true}, Early{29, false}}) {
    JP* m = Make(35);
    CubWaypoint w;
    w.kind = 0;
    w.radius = 10150;  // 10150 / 350 = 29
    w.timeout = static_cast<std::uint32_t>(root().FrameCounter) + e.left;
    m->AppendWaypoint(w);
    m->RouteList->radius = 10150;
    CubAiSituation sit;
    sit.tactic = 2;
    m->ReviewTactic(&sit);
    EXPECT_EQ((m->AbilityBits & JP::kAbilityDash) == 0, e.walks) << e.left;
  }
}

TEST_F(JagdPantherTest, PressedBySeveralItJumpsOnTheDrawThePartGives) {
  // Skill 10, three spotting it and aimed at: 5 x 60 - 20 x 3 = 240.
  struct Case {
    std::int32_t threats;
    std::uint8_t aimed;
    std::int32_t n;  // the range drawn, 0: no draw
  };
  for (const Case& c : {Case{3, 1, 240}, Case{3, 0, 270}, Case{1, 1, 0}, Case{30, 1, 20}}) {
    SCOPED_TRACE(testing::Message() << c.threats << " " << int(c.aimed));
    for (std::int32_t first : {0, 1}) {
      JP* m = Make(35, 10);
      m->SkillLevel = 10;
      const std::uint32_t seed = SeedWhereFirst(std::max(c.n, 1), first);
      Draws d(seed);
      m->ThreatCount = c.threats;
      m->AimedAt = c.aimed;
      CubAiSituation sit;
      m->ReviewTactic(&sit);
      const bool jumps = c.n > 0 && first == 0;
      EXPECT_EQ(m->JumpRequest, jumps ? 1 : 0) << first;
      if (c.n > 0) d.Get(c.n);
      d.ExpectInStep();
    }
  }
}

TEST_F(JagdPantherTest, PostureJumpsWhenBlockedOrAtATargetHighAboveTheGround) {
  auto* g = new FlatGround;
  g->Init(&root(), At(0, 0, 0), CubAngles{});
  root().ObjectManager.Register(g, CubRegisterKind::Ground);
  {
    JP* m = Make(35);
    m->Blocked = 1;
    CubAiSituation sit;
    m->UpdatePosture(&sit);
    EXPECT_EQ(m->JumpRequest, 1);
  }
  struct Case {
    std::int32_t targetY;
    std::int32_t draw;  // what GetRand(2 x (25 - 5)) gives
    int request;
  };
  for (const Case& c : {Case{-3001, 1, 1}, Case{-3001, 0, 0}, Case{-3000, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.targetY << " " << c.draw);
    JP* m = Make(35, 5);
    m->SkillLevel = 5;
    Dummy* t = MakeTarget(At(0, c.targetY, -20000), 1);
    Draws d(SeedWhereFirst(40, c.draw));
    CubAiSituation sit;
    sit.target = t;
    m->UpdatePosture(&sit);
    EXPECT_EQ(m->JumpRequest, c.request);
    EXPECT_EQ(m->JumpLockout, c.request ? 225 : 0);
    if (c.targetY < -3000) d.Get(40);
    d.ExpectInStep();
    // While locked out it draws nothing.
    m->JumpRequest = 0;
    m->JumpLockout = 1;
    Draws again(9);
    m->UpdatePosture(&sit);
    EXPECT_EQ(m->JumpRequest, 0);
    again.ExpectInStep();
  }
}

TEST_F(JagdPantherTest, DamageAndDeathDrawTheGeneratorInTheOrderThePartGives) {
  // A hit that leaves it standing draws nothing.
  {
    JP* m = Make(35);
    Draws d(77);
    m->TakeDamage(100, nullptr);
    EXPECT_EQ(m->HitPoints, 200u);
    d.ExpectInStep();
  }
  for (std::uint32_t seed : {3u, 4242u}) {
    SCOPED_TRACE(seed);
    JP* m = Make(35);
    const CubPose at = m->Pose;
    // Dying: the debris count is the only draw.
    Draws d(seed);
    std::int32_t dying = 0;
    m->StartDying(&dying, 0, 0);
    EXPECT_EQ(Of(31004).size(), static_cast<std::size_t>(15 + d.Get(20)));
    d.ExpectInStep();

    // The final blast: smokes x, y, z; the puff count, then per puff the
    // turn, x, y, z, speed, start and end scale, life; fragments; debris.
    made_.clear();
    Draws f(seed + 1);
    m->FinishDying();
    const std::vector<CubCreationRecord> smokes = Of(32001);
    ASSERT_EQ(smokes.size(), 3u);
    for (const CubCreationRecord& s : smokes) {
      EXPECT_EQ(s.pose.x - at.x, f.Get(300) - 150);
      EXPECT_EQ(s.pose.y - at.y, f.Get(300) - 150);
      EXPECT_EQ(s.pose.z - at.z, f.Get(300) - 150);
    }
    const std::vector<CubCreationRecord> puffs = Of(38001);
    ASSERT_EQ(puffs.size(), static_cast<std::size_t>(6 + f.Get(3)));
    for (const CubCreationRecord& p : puffs) {
      EXPECT_EQ(p.angles.roll, 100 * f.Get(360));
      EXPECT_EQ(p.pose.x - at.x, f.Get(2000) - 1000);
      EXPECT_EQ(p.pose.y - at.y, f.Get(2000) - 1000);
      EXPECT_EQ(p.pose.z - at.z, f.Get(2000) - 1000);
      auto* e = dynamic_cast<CubCommonEffect_CL*>(p.object);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Speed, f.Get(50));
      EXPECT_EQ(e->ScaleStart, 10 + f.Get(5));
      EXPECT_EQ(e->ScaleEnd, 40 + f.Get(20));
      EXPECT_EQ(e->Life, 25 + f.Get(6));
    }
    EXPECT_EQ(Of(33000).size(), static_cast<std::size_t>(8 + f.Get(5)));
    EXPECT_EQ(Of(31004).size(), static_cast<std::size_t>(20 + f.Get(20)));
    f.ExpectInStep();
  }
}

// In a dash the legs lean into the turn by the bank, which follows the turn
// rate 30 a frame; in a jump they lean by it once the crouch of the jump's
// motion is over (its clock past 13). The machine turns at its limit towards
// a target far off its nose: 250 a frame on the ground, 150 in the air.
TEST_F(JagdPantherTest, DashAndJumpLegsLeanIntoTheTurn) {
  // Ground the collision pass stands the machine on.
  class Terrain : public FlatGround {
   public:
    std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  };
  using Pose = std::map<std::uint32_t, std::vector<std::int32_t>>;
  struct Case {
    const char* what;
    std::int32_t heading;
    CubPose target;  // 40000 away, 150 degrees off the nose
    std::int32_t targetHeading;  // facing the machine: not fleeing, so it dashes
    std::int32_t dashBank;
    Pose dash;  // pitch, heading, roll of the six leg joints
    std::int32_t jumpBank;
    Pose jump;  // of the two upper legs
  };
  const Case cases[] = {
      // Turning right: b 250, h = 833 shapes the left leg; the right keeps the
      // fixed dash pose. The feet keep the roll the dash motion gives them.
      {"right", 3000, At(0, -1000, 40000), 0,
       250,
       {{21, {34666, 35167, 34584}}, {211, {5167, 0, 0}}, {2111, {32000, 0, 1000}},
        {22, {33000, 0, 1000}}, {221, {6000, 0, 0}}, {2211, {32000, 0, 35000}}},
       // b 150, h = 500: the left leg pitched 15 degrees, both rolled -5.
       150,
       {{21, {1500, 0, 35500}}, {22, {0, 0, 35500}}}},
      // Turning left: b -250, g = 833 shapes the right leg, its knee
      // straightened as the left one is in a right turn.
      {"left", 20000, At(-30642, -1000, -25712), 23000,
       -250,
       {{21, {33000, 0, 35000}}, {211, {6000, 0, 0}}, {2111, {32000, 0, 1000}},
        {22, {34666, 833, 1416}}, {221, {5167, 0, 0}}, {2211, {32000, 0, 35000}}},
       // b -150, g = 500: the right leg pitched 15 degrees, both rolled 5.
       -150,
       {{21, {0, 0, 500}}, {22, {1500, 0, 500}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root().ObjectManager.ClearAll();
    root().ObjectManager.Update();
    auto* g = new Terrain;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    JP* m = Make(35);
    m->Angles.heading = c.heading;
    Dummy* t = MakeTarget(c.target);
    t->SetHitPoints(1000000);
    t->Angles.heading = c.targetHeading;
    CubJointManager_CL& j = *m->GetJointManager();
    auto legs = [&](const Pose& want) {
      Pose got;
      for (const auto& [path, angles] : want) {
        const CubAngles a = j.GetJointAngles(path);
        got[path] = {a.pitch, a.heading, a.roll};
      }
      return got;
    };

    // It lands, dashes and banks into the turn.
    int frames = 0;
    while (!(m->MoveState == JP::kStateDash && m->BankValue == c.dashBank) && frames++ < 30)
      root().ObjectManager.Update();
    ASSERT_EQ(m->MoveState, JP::kStateDash);
    ASSERT_EQ(m->BankValue, c.dashBank);
    EXPECT_EQ(legs(c.dash), c.dash);

    // Asked to jump, as its posture check asks when it is blocked.
    m->JumpRequest = 1;
    frames = 0;
    while (!(m->MoveState == JP::kStateJump && j.GetMotionClock() == 14) && frames++ < 30)
      root().ObjectManager.Update();
    ASSERT_EQ(m->MoveState, JP::kStateJump);
    ASSERT_EQ(m->BankValue, c.jumpBank);
    // The frame that read clock 13 left the legs to the motion, straight again.
    const Pose straight = {{21, {0, 0, 0}}, {22, {0, 0, 0}}};
    EXPECT_EQ(legs(straight), straight);
    root().ObjectManager.Update();
    EXPECT_EQ(legs(c.jump), c.jump);
  }
}

// Each motion the machine starts, with its file gone: the loader's report and the end.
TEST_F(JagdPantherTest, AMissingMotionFileEndsTheGameWithTheLoadersReport) {
  struct Case {
    std::int32_t number;
    const char* what;
    std::function<void(JP*)> start;
  };
  const Case cases[] = {
      {100, "standing", [](JP* m) { CubAiSituation s; std::int32_t c = 0; m->EnterStand(&s, &c); }},
      {102, "walking", [](JP* m) { m->OnGround = 1; CubAiSituation s; std::int32_t c = 0; m->EnterWalk(&s, &c); }},
      {103, "jumping", [](JP* m) { CubAiSituation s; std::int32_t c = 0; m->EnterJump(&s, &c); }},
      {101, "dying on the ground", [](JP* m) { std::int32_t d = 0; m->StartDying(&d, 0, 0); }},
      {107, "dying in a jump", [](JP* m) { m->MoveState = JP::kStateJump; std::int32_t d = 0; m->StartDying(&d, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JP* m = Make(35);
    char file_name[64];
    std::snprintf(file_name, sizeof file_name, "joint_senario/JointSenario%05d.sen", c.number);
    const std::string saved = std::string(file_name) + ".kept";
    ASSERT_EQ(std::rename(file_name, saved.c_str()), 0) << file_name;
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    EXPECT_THROW(c.start(m), CubProcessEnded);
    SetCubEndProcessHandler(nullptr);
    EXPECT_EQ(CubLastFatalReport().message, "モーション制御ファイルが見つかりません");
    std::rename(saved.c_str(), file_name);
  }
}

// The machine's motions name only joints of its tree, the enemy's and the
// player's model's alike, and leave the wing's and burners' pitch to the code.
TEST_F(JagdPantherTest, ItsMotionsNameRealJointsOfBothTreesAndLeaveWingAndBurnersAlone) {
  CubObjBase_CL* trees[] = {Make(35), factory().CreateObject(50329, At(0, -1000, 0), CubAngles{}, 0)};
  for (CubObjBase_CL* tree : trees) {
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->GetJointManager(), nullptr);
    for (std::int32_t number : {100, 101, 102, 103, 107}) {
      SCOPED_TRACE(number);
      char file_name[32];
      std::snprintf(file_name, sizeof file_name, "JointSenario%05d.sen", number);
      const std::string name = harness::GameFolder() + "/joint_senario/" + file_name;
      std::FILE* file = std::fopen(name.c_str(), "r");
      ASSERT_NE(file, nullptr) << name;
      char line[256];
      while (std::fgets(line, sizeof line, file)) {
        int frame = 0, path = 0;
        char word[8] = {};
        if (std::sscanf(line, "%d JNT %7s %d", &frame, word, &path) < 3) continue;
        if (std::string(word) != "STAX" && std::string(word) != "MVAX") continue;
        EXPECT_NE(tree->GetJointManager()->FindJoint(static_cast<std::uint32_t>(path)), nullptr) << line;
        EXPECT_TRUE(path != 13 && path != 14 && path != 15) << line;
      }
      std::fclose(file);
    }
  }
  delete trees[1];  // the factory leaves the player's display model unregistered
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
