// The air-to-air and the semi-active missiles: where they differ from the
// guided missile they are built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/effects/cub_flare.h"
#include "Object/Concreate/weapons/cub_aam_missile.h"
#include "Object/Concreate/weapons/cub_missile_semi.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class Target : public CubObjBase_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return 10; }
  CubBoundingBox GetBoundingBox() override {
    return {-500, 0, -500, 1000, 1000, 1000, {1000, 1000, 1000, 1000}};
  }
};

// Smaller y is higher, so -50000 stands 50000 above height 0. With both ends of a line of sight at
// y -1000, a raised wall cuts the line when it crosses that z range. Lowered, the ground is flat.
class WallGround : public CubGround_CL {
 public:
  // A wall of ground across z -20000..-80000 when raised.
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t z) const override {
    return wall && z <= -20000 && z >= -80000 ? -50000 : 0;
  }
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  bool wall = false;
};

class AamAndSemiMissileTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // The observer adds the type id of what the factory creates to made, including objects the
    // tests create themselves. A test that wants to know what one step spawned must clear made
    // just before that step.
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r.typeId); });
  }
  template <class T>
  T* Launch(std::int32_t type, std::int32_t target = 0, CubPose at = At(0, -1000, 0)) {
    // The cast also checks that the type number yields the expected class. A mismatch is recorded
    // here but does not stop the test, so callers assert the returned pointer before using it.
    auto* m = dynamic_cast<T*>(factory().CreateObject(type, at, CubAngles{}, 0));
    EXPECT_NE(m, nullptr) << type;
    if (m) m->TargetId = target;
    return m;
  }
  template <class T = Target>
  T* AddTarget(CubPose pose, std::int32_t id, std::int32_t kind = CubRegisterKind::Append) {
    // Built by hand and not by the factory, so it leaves no entry in made. The id, hit points and
    // both poses are set before registering. Equal Pose and StartOfFramePose mean the object shows
    // no movement for this frame.
    auto* t = new T;
    t->System = &root();
    t->Pose = pose;
    t->StartOfFramePose = pose;
    t->ObjectId = id;
    t->SetHitPoints(10000);
    root().ObjectManager.Register(t, kind);
    return t;
  }
  CubPlayer_CL* AddPlayer(std::int32_t id, CubPose at = At(0, -1000, -200000)) {
    return AddTarget<CubPlayer_CL>(at, id, CubRegisterKind::Player);
  }
  void AddFlare(CubPose at, std::int32_t id) {
    auto* f = factory().CreateObject(33002, at, CubAngles{}, 0);
    ASSERT_NE(f, nullptr);
    // The id is overwritten after creation because the flare test depends on its parity compared
    // with the missile's id.
    f->ObjectId = id;
  }
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count(made.begin(), made.end(), type));
  }
  std::uint8_t* Stats() { return root().Director.MedalStats; }

  std::vector<std::int32_t> made;
};

// ---- the air-to-air missile ----

TEST_F(AamAndSemiMissileTest, AamLeadsWithThirtyOnceThenRampsToItsTopSpeed) {
  Target* t = AddTarget(At(0, -1000, -900000), 500);
  auto* m = Launch<CubAamMissile_CL>(40012, t->ObjectId);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->ForwardSpeed, 3000);
  EXPECT_EQ(m->LeadDivisor, 30);
  EXPECT_EQ(m->DrawDistance, 224000);
  std::vector<std::int32_t> speeds, leads;
  std::vector<int> trails;
  for (int i = 0; i < 45; ++i) {
    // Clearing made before the update turns Count(31008) into a figure for this one frame, so
    // trails[i] tells exactly when the trail ends.
    made.clear();
    m->Update();
    speeds.push_back(m->ForwardSpeed);
    leads.push_back(m->LeadDivisor);
    trails.push_back(Count(31008));
  }
  EXPECT_EQ(leads[0], 30) << "the first update leads with the launch divisor";
  EXPECT_EQ(speeds[0], 3000);
  EXPECT_EQ(leads[1], 3800);
  EXPECT_EQ(speeds[1], 3030);
  // The ramp adds 30 an update from index 1 on, which would give 3000 + 27 x 30 = 3810 at index
  // 27. The expected 3800 is therefore the cap, and index 44 shows that it holds.
  EXPECT_EQ(speeds[27], 3800);
  EXPECT_EQ(speeds[44], 3800);
  for (int i = 0; i < 45; ++i) EXPECT_EQ(trails[i], i < 40 ? 1 : 0) << i;
  EXPECT_EQ(Count(32005), 0) << "no launch smoke";
  EXPECT_EQ(m->TargetId, t->ObjectId);
}

TEST_F(AamAndSemiMissileTest, AamTurnRatesAndNoOffAxisRule) {
  Target t;
  // The yaw rate falls by 14 for each frame of age: 300 - 14 x 5 = 230 and 300 - 14 x 15 = 90, and
  // at age 60 it is still 90. That row also has a yaw error of 9000, a quarter turn, which must
  // not cost the missile its target.
  struct Case {
    std::uint32_t age;
    bool target;
    std::int32_t yaw_error;
    std::int32_t pitch_rate, yaw_rate;
  } cases[] = {{0, true, 0, 200, 300},    {5, true, 0, 200, 230},   {15, true, 0, 200, 90},
               {60, true, 9000, 200, 90}, {3, false, 0, 0, 0}};
  auto* m = Launch<CubAamMissile_CL>(40012);
  ASSERT_NE(m, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    m->Age = c.age;
    m->TargetId = 5;
    CubAiSituation sit;
    sit.target = c.target ? &t : nullptr;
    sit.yawError = c.yaw_error;
    // Both rates start at -1, so the zeros expected without a target prove that the method wrote
    // them.
    std::int32_t p = -1, y = -1, up = 0, down = 0, yaw = 0;
    m->GetAimLimits(&sit, &p, &y, &up, &down, &yaw);
    EXPECT_EQ(p, c.pitch_rate);
    EXPECT_EQ(y, c.yaw_rate);
    EXPECT_EQ(m->TargetId, 5) << "never dropped here";
    EXPECT_EQ(up, 8000);
    EXPECT_EQ(yaw, 36000);
  }
}

TEST_F(AamAndSemiMissileTest, AamLosesItsTargetBehindTerrainAtOnce) {
  auto* g = new WallGround;
  root().ObjectManager.Register(g, CubRegisterKind::Ground);
  // The missile stands at z 0 and the target at z -300000, both at y -1000, so the wall lies
  // across the line between them. It has to be up before the update that looks for the target.
  g->wall = true;
  Target* t = AddTarget(At(0, -1000, -300000), 500);
  auto* m = Launch<CubAamMissile_CL>(40012, t->ObjectId);
  ASSERT_NE(m, nullptr);
  m->Update();
  EXPECT_EQ(m->TargetId, 0);
  EXPECT_EQ(m->Corkscrew, 0);
}

// Against a computer's aircraft: only flares of its parity, 13 in 101 each;
// against the player: 41 in 101, and the fourth in the window for certain.
TEST_F(AamAndSemiMissileTest, AamFlareOddsDependOnWhoItChases) {
  struct Case {
    const char* what;
    bool at_player;
    std::vector<std::int32_t> flare_ids;  // the missile's id is 100
    int threshold;                        // seduced by the first same-parity flare when r <= this
    std::int32_t certain;                 // seduced always by this one, 0 none
  } cases[] = {
      {"computer target, wrong parity, four of them", false, {101, 103, 105, 107}, -1, 0},
      {"computer target, its parity", false, {102}, 12, 0},
      {"player, its parity", true, {102}, 40, 0},
      {"player, fourth of the wrong parity", true, {101, 103, 105, 107}, -1, 107},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset takes the previous row's objects out of the manager. Flares left from that row
    // would otherwise compete with this row's and change which one is met first.
    root().ObjectManager.Reset(&root());
    made.clear();
    std::int32_t target_id = 1000;
    if (c.at_player) {
      AddPlayer(1000, At(0, -1000, -60000));
    } else {
      AddTarget(At(0, -1000, -60000), 1000);
    }
    auto* m = Launch<CubAamMissile_CL>(40012, target_id);
    ASSERT_NE(m, nullptr);
    m->ObjectId = 100;
    for (std::size_t i = 0; i < c.flare_ids.size(); ++i)
      AddFlare(At(0, -1000, -20000 - 1000 * static_cast<std::int32_t>(i)), c.flare_ids[i]);
    int seduced = 0, kept = 0;
    for (int seed = 0; seed < 60; ++seed) {
      // Seeding, drawing and seeding again shows the number that AamDecoyCheck will draw first.
      // GetRand(100) gives 0 to 100, so a threshold of 12 covers 13 of 101 values and one of 40
      // covers 41. An extra draw ahead of the flare's own would break this prediction.
      SRand(seed);
      const int r = GetRand(100);
      SRand(seed);
      m->TargetId = target_id;
      m->AamDecoyCheck(At(0, -1000, -60000));
      std::int32_t expect = target_id;
      // The certain flare takes precedence over the draw. With a threshold of -1 and no certain
      // flare, the target must be kept for all 60 seeds.
      if (c.certain) expect = c.certain;
      else if (c.threshold >= 0 && r <= c.threshold) expect = c.flare_ids[0];
      EXPECT_EQ(m->TargetId, expect) << seed;
      (m->TargetId == target_id ? kept : seduced)++;
    }
    // Without these two checks, a set of seeds that fell on one side of the threshold would test
    // only one of the two outcomes.
    if (c.threshold >= 0) {
      EXPECT_GT(seduced, 0);
      EXPECT_GT(kept, 0);
    }
  }
}

TEST_F(AamAndSemiMissileTest, AamHitLeavesNoShotStatistics) {
  CubPlayer_CL* p = AddPlayer(300, At(0, -1000, 50000));
  Target* t = AddTarget(At(0, -1000, -500), 700);
  auto* m = Launch<CubAamMissile_CL>(40012);
  ASSERT_NE(m, nullptr);
  // The player owns the missile, so a statistic kept for the player's shots would have someone to
  // go to. The hit takes 300 of the 10000 hit points, and the missed-shot count still stays at 0.
  m->OwnerId = p->ObjectId;
  m->Age = 2;
  kit::test::ClearCallLog();
  EXPECT_TRUE(m->Collide(t));
  EXPECT_EQ(t->GetHitPoints(), 9700u);
  EXPECT_EQ(Count(32014), 30);
  EXPECT_EQ(Count(40102), 0) << "no impact marker";
  EXPECT_EQ(Stats()[CubMedalStat::MissedShot], 0);
}

// ---- the semi-active missile ----

TEST_F(AamAndSemiMissileTest, SemiFollowsTheSeekerFromUpdateToUpdate) {
  CubPlayer_CL* p = AddPlayer(300, At(0, -1000, 50000));
  Target* a = AddTarget(At(0, -1000, -200000), 501);
  Target* b = AddTarget(At(500, -1000, -200000), 502);
  auto* m = Launch<CubMissileSemi_CL>(40015, 999);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->LeadOn, 0);
  // The launch target 999 belongs to no object here, so the first step shows that the player's
  // seeker replaces it. A seeker at 0 makes the missile let go, and the last step shows that it
  // can pick up a target again afterwards.
  const struct {
    std::int32_t seeker, expect;
  } steps[] = {{a->ObjectId, a->ObjectId}, {b->ObjectId, b->ObjectId}, {0, 0}, {a->ObjectId, a->ObjectId}};
  std::int32_t roll = m->Angles.roll;
  for (const auto& s : steps) {
    p->SeekerTargetId = s.seeker;
    made.clear();
    m->Update();
    EXPECT_EQ(m->TargetId, s.expect);
    roll = (roll + 3800) % 36000;
    EXPECT_EQ(m->Angles.roll, roll) << "it spins 38 degrees a frame";
  }
  EXPECT_EQ(b->MissileWarning, 1) << "the target is warned";
}

TEST_F(AamAndSemiMissileTest, SemiSteersOnASpiralAndLetsGoBeyondTwentyDegrees) {
  Target t;
  auto* m = Launch<CubMissileSemi_CL>(40015);
  ASSERT_NE(m, nullptr);
  m->ObjectId = 40;  // phase 0 at age 5
  // GetAimLimits puts its spiral into the situation's pitch and yaw errors, so the lambda returns
  // these as the offset. The age, the target id and the situation are set anew for each call,
  // which keeps one call from affecting the next.
  auto offsets = [&](std::uint32_t age, std::uint32_t distance) {
    m->Age = age;
    m->TargetId = 5;
    CubAiSituation sit;
    sit.target = &t;
    sit.targetDistance = distance;
    std::int32_t p = 0, y = 0, up = 0, down = 0, yaw = 0;
    m->GetAimLimits(&sit, &p, &y, &up, &down, &yaw);
    EXPECT_EQ(p, 100);
    EXPECT_EQ(y, 100);
    return std::pair<std::int32_t, std::int32_t>{sit.pitchError, sit.yawError};
  };
  // Near the target the circle has closed.
  EXPECT_EQ(offsets(9, 10000), (std::pair<std::int32_t, std::int32_t>{0, 0}));
  // Far out it is 6 degrees wide, and turns 12 degrees a frame the negative way.
  double last = 0;
  for (std::uint32_t age = 5; age < 10; ++age) {
    const auto [dp, dy] = offsets(age, 200000);
    // 600 is 6 degrees in hundredths. The offsets are whole numbers, hence the tolerance of 1.5.
    // One unit at this radius turns the phase by about 0.1 degrees, which the 0.2 below allows
    // for.
    EXPECT_NEAR(std::hypot(dp, dy), 600.0, 1.5) << age;
    const double phase = std::atan2(dy, dp) * 180.0 / 3.14159265358979;
    if (age == 5) {
      EXPECT_NEAR(phase, 0.0, 0.2);
    } else {
      // The remainder folds the difference into -180 to 180, so a step across the end of atan2's
      // range would still read as -12 and not as 348.
      EXPECT_NEAR(std::remainder(phase - last, 360.0), -12.0, 0.2) << age;
    }
    last = phase;
  }

  // The limit is inclusive on both axes and for both signs: 2000 keeps the target and 2001 drops
  // it, which also zeroes both rates. The distance of 10000 matters, since the circle is closed
  // there and adds nothing to the errors under test.
  struct Case {
    std::int32_t pitch_error, yaw_error;
    bool kept;
  } cases[] = {{2000, 0, true}, {0, -2000, true}, {2001, 0, false}, {0, -2001, false}};
  for (const Case& c : cases) {
    m->TargetId = 5;
    CubAiSituation sit;
    sit.target = &t;
    sit.targetDistance = 10000;
    sit.pitchError = c.pitch_error;
    sit.yawError = c.yaw_error;
    std::int32_t p = 0, y = 0, up = 0, down = 0, yaw = 0;
    m->GetAimLimits(&sit, &p, &y, &up, &down, &yaw);
    EXPECT_EQ(m->TargetId, c.kept ? 5 : 0);
    EXPECT_EQ(p, c.kept ? 100 : 0);
    EXPECT_EQ(y, c.kept ? 100 : 0);
  }
}

TEST_F(AamAndSemiMissileTest, SemiHitsFor450AndLivesTo180) {
  Target* t = AddTarget(At(0, -1000, -500), 700);
  auto* m = Launch<CubMissileSemi_CL>(40015);
  ASSERT_NE(m, nullptr);
  m->Age = 2;
  EXPECT_TRUE(m->Collide(t));
  EXPECT_EQ(t->GetHitPoints(), 9550u);
  EXPECT_EQ(Count(40102), 1);

  auto* old = Launch<CubMissileSemi_CL>(40015);
  ASSERT_NE(old, nullptr);
  // The update that starts at age 180 still leaves the missile alive, and the one after it removes
  // it. Checking both fixes the lifetime to the frame.
  old->Age = 180;
  old->Update();
  EXPECT_FALSE(old->IsRemoved());
  old->Update();
  EXPECT_TRUE(old->IsRemoved());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
