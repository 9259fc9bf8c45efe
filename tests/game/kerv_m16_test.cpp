// The M16: its assembly from the factory, the shared walker patterns with the
// M16's numbers (countermeasures, turn follow, leg pose, lean, fire, dying)
// and its motions on its own tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/walkers/cub_walker_part.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using M16 = CubKervM16_CL;

CubPose At(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// Level ground at y 0, with a ridge 5000 high between x 10000 and 20000.
class RidgeGround : public CubGround_CL {
 public:
  void Update() override {}
  // Negative y is up, so a ridge 5000 high answers -5000. The edges are strict: x 10000 and x
  // 20000 themselves are still level.
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t) const override {
    return ridge && x > 10000 && x < 20000 ? -5000 : 0;
  }
  // Off at first; the fire test switches it between cases on the one ground object.
  bool ridge = false;
};

// A unit that stays where it is put.
class Dummy : public CubGameObject_CL {
 public:
  void Update() override {}
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
};

// Runs the real factory and keeps a record of what it creates, so a test can act on a machine and
// then ask which rounds, effects and charges came of it, in the order they were made.
class KervM16Test : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    // The observer writes into this fixture, so it has to be taken off again before the fixture
    // goes away; TearDown does that ahead of the base class.
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  void TearDown() override {
    factory().SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }
  // The skill is set on the director before the machine is created. Clearing the records
  // afterwards drops the machine's own parts, so a test sees just what its later calls create.
  M16* Make(std::int32_t assembly, std::uint8_t skill = 10, CubPose at = At(0, -1000, 0)) {
    root().Director.SkillLevel = skill;
    auto* m = dynamic_cast<M16*>(factory().CreateObject(assembly, at, CubAngles{}, 0));
    EXPECT_NE(m, nullptr);
    made_.clear();
    return m;
  }
  RidgeGround* AddGround() {
    auto* g = new RidgeGround;
    g->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(g, CubRegisterKind::Ground);
    return g;
  }
  // Side 0 and the friendly register make it an opponent for the M16, which stands on the enemy
  // side.
  Dummy* MakeTarget(CubPose at) {
    auto* d = new Dummy;
    d->Init3d(&root(), at, CubAngles{}, nullptr);
    d->SetHitPoints(100);
    root().ObjectManager.Register(d, CubRegisterKind::FriendlyUnit);
    d->Side = 0;
    return d;
  }
  // Returns copies in creation order, so the result stays good after made_ is cleared.
  std::vector<CubCreationRecord> Of(std::int32_t type) const {
    std::vector<CubCreationRecord> out;
    for (const CubCreationRecord& r : made_)
      if (r.typeId == type) out.push_back(r);
    return out;
  }
  // A path spells the way down the tree in digits: 121 hangs on 12, which hangs on 1, and 0 is the
  // root. Gives null both for a missing joint and for a joint without a part.
  static CubObjBase_CL* PartAt(M16* m, std::uint32_t path) {
    const CubJointNode* n = m->GetJointManager()->FindJoint(path);
    return n ? n->part : nullptr;
  }
  // Slots holding -1 are unused and left out; the rest keep their order, which is why the body is
  // expected as 152, 154, 153 and not sorted.
  static std::vector<std::int32_t> Lod(CubObjBase_CL* o) {
    std::vector<std::int32_t> out;
    for (std::int32_t i : o->LodPoints)
      if (i != -1) out.push_back(i);
    return out;
  }
  // The countermeasures as the M16's frame calls them.
  static void Counter(M16* m) {
    // The counters are passed by pointer, so a launch or a drop is written back to the machine.
    // Flares depend on the variant flag, and skilled begins at 7, which the skill 6 and 7 cases of
    // the smoke test rely on.
    CubWalker::CubCountermeasures c;
    c.smokePairs = &m->SmokeChargePairs;
    c.flareCount = &m->FlareCount;
    c.flareSequence = &m->FlareSequence;
    c.flares = m->VariantFlag != 0;
    c.skilled = m->GetSkillLevel() > 6;
    CubWalker::Countermeasures(m, c);
  }
  // The n-th raw draw after seeding, as GetRand(max) would give it.
  static std::vector<std::int32_t> Draws(std::uint32_t seed, std::vector<std::int32_t> maxes) {
    // Seeds and uses up the one shared generator, so a caller has to seed again before running the
    // code whose draws it wants to compare.
    SRand(static_cast<int>(seed));
    std::vector<std::int32_t> out;
    for (std::int32_t m : maxes) out.push_back(GetRand(m));
    return out;
  }

  std::vector<CubCreationRecord> made_;
};

// ---- assembly ----

TEST_F(KervM16Test, BothAssembliesHangTheTableTreeOnAnEnemyRoot) {
  struct Node {
    std::uint32_t path;
    std::int32_t plain, variant;  // factory ids made
    std::vector<std::int32_t> lod;
    bool alwaysBuilt;
  };
  // The head, the hands' plain one and the aim holder, paths 11, 121 and 3, keep no points and
  // have no LOD list flag; the other rows have both. Left and right limbs share one id and differ
  // in their mirror factor.
  const Node nodes[] = {
      {1, 50211, 50220, {152, 154, 153}, true}, {11, 50212, 50221, {}, false},
      {12, 50213, 50222, {57}, true},           {121, 50214, 50223, {}, false},
      {13, 50213, 50222, {57}, true},           {131, 50215, 50224, {92}, true},
      {2, 50216, 50225, {60, 61}, true},        {21, 50217, 50226, {38}, true},
      {211, 50218, 50227, {49}, true},          {2111, 50219, 50228, {34}, true},
      {22, 50217, 50226, {38}, true},           {221, 50218, 50227, {49}, true},
      {2211, 50219, 50228, {34}, true},         {3, 50083, 50083, {}, false},
  };
  for (std::int32_t assembly : {18, 19}) {
    SCOPED_TRACE(assembly);
    M16* m = Make(assembly);
    EXPECT_EQ(m->GetTypeId(), assembly);
    EXPECT_EQ(m->VariantFlag, assembly == 19 ? 1 : 0);
    // The variant has the bits 0x04 and 0x40 on top of the plain machine's 0x33, which makes 0x77.
    EXPECT_EQ(m->AbilityBits, assembly == 19 ? 0x77u : 0x33u);
    EXPECT_EQ(m->HitPoints, 225u);
    EXPECT_STREQ(m->Name, "KERV");
    EXPECT_EQ(m->Scale, 2.0);
    EXPECT_EQ(PartAt(m, 0), m);
    EXPECT_EQ(Lod(m), (std::vector<std::int32_t>{0, 1}));
    // The root's own two points, where the body and the waist hang.
    ASSERT_EQ(m->ModelPointCount, 2u);
    EXPECT_EQ(m->ModelPoints[0].y, -5);
    EXPECT_EQ(m->ModelPoints[1].y, 5);
    EXPECT_EQ(PartAt(m, 4), nullptr);
    EXPECT_EQ(PartAt(m, 14), nullptr);
    for (const Node& n : nodes) {
      SCOPED_TRACE(n.path);
      CubObjBase_CL* part = PartAt(m, n.path);
      ASSERT_NE(part, nullptr);
      // A variant-19 part answers with its variant-18 id.
      EXPECT_EQ(part->GetTypeId(), n.plain == 50083 ? 50083 : n.plain);
      EXPECT_EQ(Lod(part), n.lod);
      EXPECT_EQ(part->LodListFlag != 0, n.alwaysBuilt);
      EXPECT_EQ(part->Scale, 2.0);
    }
    // The head hangs on the body but names the root its parent object.
    EXPECT_EQ(PartAt(m, 11)->GetParent(), m);
    // The plain hand, unlike the head, names the part it hangs on as its parent.
    EXPECT_EQ(PartAt(m, 121)->GetParent(), PartAt(m, 12));
    EXPECT_EQ(PartAt(m, 13)->MirrorFactor, -1);
    EXPECT_EQ(PartAt(m, 22)->MirrorFactor, -1);
    EXPECT_EQ(PartAt(m, 12)->MirrorFactor, 1);
  }
}

TEST_F(KervM16Test, AFarRebuildWritesOnlyTheKeptPoints) {
  M16* m = Make(18);
  auto* foot = dynamic_cast<CubWalkerPart_CL*>(PartAt(m, 2111));
  ASSERT_NE(foot, nullptr);
  foot->BuildModel(0);
  // 7777 lies far outside the foot's x range of -48 to 48, so a point that still shows it was
  // surely not written by the second build.
  for (std::uint32_t i = 0; i < foot->ModelPointCount; ++i) foot->ModelPoints[i].x = 7777;
  foot->BuildModel(1);
  EXPECT_EQ(foot->ModelPoints[34].x, -48);
  EXPECT_EQ(foot->ModelPoints[33].x, 7777);
  // The head keeps no point: a far rebuild leaves it as it was.
  auto* head = dynamic_cast<CubWalkerPart_CL*>(PartAt(m, 11));
  // The head's y runs from -68 to 0, so 5 cannot come from the model either. The point count is
  // checked as well, since a rebuild that emptied the list would pass the loop without a single
  // comparison.
  for (std::uint32_t i = 0; i < head->ModelPointCount; ++i) head->ModelPoints[i].y = 5;
  head->BuildModel(1);
  EXPECT_EQ(head->ModelPointCount, 56u);
  for (std::uint32_t i = 0; i < head->ModelPointCount; ++i) EXPECT_EQ(head->ModelPoints[i].y, 5);
}

// ---- countermeasures ----

std::uint32_t SeedWhereFirst(std::int32_t max, bool zero) {
  // Tries seeds from 1 up until the first draw is zero, or is not, as asked. The generator has
  // already moved on by one draw on return, so callers seed again with the result. The max has to
  // match the first draw of the code under test, 35 for the smoke gate.
  for (std::uint32_t s = 1;; ++s) {
    SRand(static_cast<int>(s));
    if ((GetRand(max) == 0) == zero) return s;
  }
}

// Counts draws without looking inside the code: after the call, the next raw draw is compared with
// the sequence noted beforehand. If one draw was taken, the next has to be raw[1]; if none,
// raw[0].
TEST_F(KervM16Test, SmokeDischargersDrawOnlyAsTheirGatesAllow) {
  struct Case {
    const char* what;
    std::uint8_t skill;
    std::int32_t state;
    bool firstDrawZero;
    int charges;  // smoke screens made
    int draws;    // generator draws taken
  };
  // With the first draw failed a second one is taken, and its outcome is not fixed by the seed
  // search, so -1 leaves the number of charges open.
  const Case cases[] = {
      {"warned and aimed at, launches on the first draw", 7, CubGameObject_CL::kStateStand, true, 2, 1},
      {"warned and aimed at, the first draw fails", 7, CubGameObject_CL::kStateStand, false, -1, 2},
      {"skill 6 draws nothing", 6, CubGameObject_CL::kStateStand, true, 0, 0},
      {"walking launches nothing", 7, CubGameObject_CL::kStateWalk, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh machine for each case, because a launch uses up its single pair of charges.
    M16* m = Make(18, c.skill);
    m->MoveState = c.state;
    m->MissileWarning = 1;
    m->AimedAt = 1;
    const std::uint32_t seed = SeedWhereFirst(35, c.firstDrawZero);
    const std::vector<std::int32_t> raw = Draws(seed, {1000000, 1000000, 1000000});
    // Draws has moved the generator on, so it goes back to the start of the same sequence here.
    SRand(static_cast<int>(seed));
    made_.clear();
    Counter(m);
    EXPECT_EQ(GetRand(1000000), raw[static_cast<std::size_t>(c.draws)]);
    if (c.charges >= 0) {
      EXPECT_EQ(static_cast<int>(Of(40021).size()), c.charges);
    }
    // One pair is carried and makes two charges, so the store is 0 after a launch and still 1
    // without one.
    EXPECT_EQ(m->SmokeChargePairs, Of(40021).empty() ? 1 : 0);
  }
}

TEST_F(KervM16Test, ThePairLandsAheadOfTheLaunchHeadingTurnedWithTheMachine) {
  M16* m = Make(18, 7, At(1000, -1000, 2000));
  m->MoveState = CubGameObject_CL::kStateStand;
  m->MissileWarning = 1;
  SRand(static_cast<int>(SeedWhereFirst(35, true)));
  // Filled by hand instead of through Counter, because the launch heading has to be set; the flare
  // fields are left alone.
  CubWalker::CubCountermeasures c;
  c.smokePairs = &m->SmokeChargePairs;
  c.skilled = true;
  c.launchHeading = 9000;  // facing -x
  CubWalker::Countermeasures(m, c);
  const auto charges = Of(40021);
  ASSERT_EQ(charges.size(), 2u);
  // Heading 9000 turns (x, 0, z) into (z, 0, -x): 3000 ahead is (-3000, 0);
  // the first charge's (-1700, 0, 0) is (0, 1700), the second's (1700, 0,
  // 0) is (0, -1700). From (1000, 2000): (-2000, 3700) and (-2000, 300).
  EXPECT_EQ(charges[0].pose.x, -2000);
  EXPECT_EQ(charges[0].pose.z, 3700);
  EXPECT_EQ(charges[1].pose.x, -2000);
  EXPECT_EQ(charges[1].pose.z, 300);
  for (const CubCreationRecord& r : charges) EXPECT_EQ(r.pose.y, -1000);
  // Angles count hundredths of a degree. The opposite of the launch heading is 9000 + 18000 =
  // 27000, and the two charges stand 4500 to either side of it: 31500 and 22500.
  EXPECT_EQ(charges[0].angles.heading, 31500);
  EXPECT_EQ(charges[1].angles.heading, 22500);
}

TEST_F(KervM16Test, AVariantDropsThreeFlaresASequenceAndFiveInAll) {
  M16* m = Make(19, 10);
  std::vector<int> dropped_at;
  for (int trigger = 0; trigger < 3; ++trigger) {
    // Starts a new sequence by hand. The inner loop then makes 45 calls, enough to run past the
    // last drop value of 34.
    m->FlareSequence = 45;
    for (int f = 0; f < 45; ++f) {
      const int before = static_cast<int>(Of(33002).size());
      // Read before the call, so the noted numbers are the counter as Counter finds it, not as it
      // leaves it.
      const int sequence = m->FlareSequence;
      Counter(m);
      if (static_cast<int>(Of(33002).size()) > before) dropped_at.push_back(sequence);
    }
  }
  // The first sequence drops at 40, 37 and 34. The second ends after 37 because the stock of five
  // is spent, and the third drops nothing.
  EXPECT_EQ(dropped_at, (std::vector<int>{40, 37, 34, 40, 37}));
  EXPECT_EQ(m->FlareCount, 0);
  for (const CubCreationRecord& r : Of(33002)) EXPECT_EQ(r.angles.pitch, 8000);
  EXPECT_TRUE(Of(40021).empty());
}

// ---- posture ----

TEST_F(KervM16Test, TurnFollowLegPoseAndLean) {
  M16* m = Make(19);
  CubJointManager_CL& j = *m->GetJointManager();
  m->MoveState = CubGameObject_CL::kStateWalk;
  m->AppliedTurn = 300;
  std::vector<std::int32_t> follow;
  // With an applied turn of 300 the first step brings a tenth, 30, and the tenth step arrives at
  // 300. Standing still does not ease back in the same way: a single step takes it to 0.
  for (int i = 0; i < 10; ++i) {
    CubWalker::TurnFollowStep(m, &m->TurnFollow);
    follow.push_back(m->TurnFollow);
  }
  EXPECT_EQ(follow.front(), 30);
  EXPECT_EQ(follow.back(), 300);
  m->MoveState = CubGameObject_CL::kStateStand;
  CubWalker::TurnFollowStep(m, &m->TurnFollow);
  EXPECT_EQ(m->TurnFollow, 0);

  auto angles = [&](std::uint32_t p) {
    const CubAngles a = j.GetJointAngles(p);
    return std::vector<std::int32_t>{a.pitch, a.heading, a.roll};
  };
  // The two calls are mirror images, with the legs swapped and heading and roll negated within a
  // full turn of 36000. Leg 22 has heading 1000 and roll 2000 at -300; leg 21 has 35000 and 34000
  // at 300. The pitch is the same in both.
  CubWalker::DashLegPose(m, -300, false);
  EXPECT_EQ(angles(22), (std::vector<std::int32_t>{35000, 1000, 2000}));
  EXPECT_EQ(angles(221)[0], 5000);
  EXPECT_EQ(angles(21), (std::vector<std::int32_t>{33000, 0, 35000}));
  EXPECT_EQ(angles(211)[0], 6000);
  CubWalker::DashLegPose(m, 300, false);
  EXPECT_EQ(angles(21), (std::vector<std::int32_t>{35000, 35000, 34000}));
  EXPECT_EQ(angles(211)[0], 5000);
  EXPECT_EQ(angles(22), (std::vector<std::int32_t>{33000, 0, 1000}));

  struct Lean {
    std::int32_t state;
    std::uint32_t counter, body;
  };
  // The counter is set directly, so each row checks one point of a lean without running the frames
  // before it. The turn follow is held at 0 to keep turning out of the numbers.
  for (const Lean& l : {Lean{CubGameObject_CL::kStateWalk, 50, 1400},
                        Lean{CubGameObject_CL::kStateDash, 50, 2000},
                        Lean{CubGameObject_CL::kStateStand, 10, 900}}) {
    m->MoveState = l.state;
    m->LeanCounter = l.counter;
    m->TurnFollow = 0;
    m->UpdatePosture(nullptr);
    EXPECT_EQ(static_cast<std::uint32_t>(angles(1)[0]), l.body);
    // The arm takes back the body's pitch: at a lean of 1400 it stands at 34600, and the two add
    // up to a full turn.
    EXPECT_EQ(angles(13)[0], 36000 - static_cast<std::int32_t>(l.body));
  }
}

// ---- fire ----

TEST_F(KervM16Test, FireRangeSightAndPointAttacks) {
  RidgeGround* ground = AddGround();
  struct Case {
    const char* what;
    std::int32_t distance;
    bool target, ridge, fires, result;
  };
  // Firing and the returned result are separate. A point at exactly 40500 makes no round, yet Fire
  // returns true and sets the reload; a target out of range or out of sight returns false and
  // leaves the delay at 0.
  const Case cases[] = {
      {"in sight at the fire range", 50000, true, false, true, true},
      {"one farther", 50001, true, false, false, false},
      {"behind a ridge", 30000, true, true, false, false},
      {"a point inside the near distance", 40499, false, false, true, true},
      {"a point at the near distance", 40500, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ground->ridge = c.ridge;
    M16* m = Make(18, 10);
    m->ObjectId = 17;  // near distance (17 mod 10 + 20) x 1500 = 40500
    CubAiSituation sit;
    sit.targetDistance = static_cast<std::uint32_t>(c.distance);
    // The target stands along +x, so at 30000 the ridge between 10000 and 20000 lies across the
    // line from the machine at the origin.
    if (c.target) sit.target = MakeTarget(At(c.distance, -1000, 0));
    std::int32_t delay = 0;
    made_.clear();
    EXPECT_EQ(m->Fire(&sit, &delay), c.result);
    EXPECT_EQ(Of(40000).size(), c.fires ? 1u : 0u);
    // Effect 31009 comes once with a round and is absent without one.
    EXPECT_EQ(Of(31009).size(), Of(40000).size());
    EXPECT_EQ(delay, c.result ? 21 : 0);
  }
}

TEST_F(KervM16Test, ReloadFallsWithTheSkill) {
  // The mission's skill sets it, even on a priority route beside the command
  // vehicle, where a squad machine would fight at full skill.
  for (bool priority : {false, true}) {
    SCOPED_TRACE(priority);
    root().Director.MachineKind = priority ? 3 : 0;
    std::vector<std::int32_t> reloads;
    for (std::uint8_t skill = 0; skill <= 10; ++skill) {
      M16* m = Make(18, skill);
      if (priority) {
        CubWaypoint w;
        w.z = -90000;
        w.sequence = 255;
        m->PushWaypoint(w);
      }
      CubAiSituation sit;
      // No target is set, so the near distance decides. It is at least 20 x 1500 = 30000 whatever
      // the machine's id, and 1000 is well inside it.
      sit.targetDistance = 1000;  // a point inside the near distance
      std::int32_t delay = 0;
      EXPECT_TRUE(m->Fire(&sit, &delay));
      reloads.push_back(delay);
    }
    // The reload is 21 x (11 - skill): 231 frames at skill 0, 126 at skill 5 and 21 at skill 10.
    EXPECT_EQ(reloads,
              (std::vector<std::int32_t>{231, 210, 189, 168, 147, 126, 105, 84, 63, 42, 21}));
  }
}

// ---- damage ----

TEST_F(KervM16Test, AHeavyHitOnTheGroundStartsAWeaveOnlyWhereAllowed) {
  struct Case {
    const char* what;
    std::int32_t assembly;
    std::uint32_t amount;
    bool onGround;
    std::int32_t weaving, weaveAfter;
  };
  root().Director.SceneFrameCount = 200;  // enemies take hits once the scene has settled
  // The limit is 80 inclusive, hence the case at 79. A running weave keeps its 12 and is not set
  // back to 30. The largest hit, 200, leaves 25 of the 225 hit points, so no case kills the
  // machine.
  const Case cases[] = {
      {"a hit of 80 on a variant", 19, 80, true, 0, 30},
      {"a hit of 79", 19, 79, true, 0, 0},
      {"in the air", 19, 80, false, 0, 0},
      {"a weave already runs", 19, 80, true, 12, 12},
      {"the plain machine has no weave", 18, 200, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M16* m = Make(c.assembly);
    m->WasOnGround = c.onGround ? 1 : 0;
    m->WeaveCountdown = c.weaving;
    m->TakeDamage(c.amount, nullptr);
    EXPECT_EQ(m->HitPoints, 225u - c.amount);
    EXPECT_EQ(m->WeaveCountdown, c.weaveAfter);
  }
}

// ---- dying ----

TEST_F(KervM16Test, StartDyingBlastsAndFinishDyingLeavesTheWreckFire) {
  AddGround();
  M16* m = Make(18, 10, At(500, -100, 700));
  // Read before dying starts, so the check after FinishDying covers both steps: together they take
  // exactly one off the count.
  const std::int32_t alive = root().Director.EnemyAliveCount;
  std::int32_t countdown = 0;
  m->StartDying(&countdown, 0, 0);
  EXPECT_EQ(countdown, 30);
  ASSERT_FALSE(made_.empty());
  EXPECT_EQ(made_[0].typeId, 31015);
  auto* flash = dynamic_cast<CubCommonEffect_CL*>(made_[0].object);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->ScaleStart, 5.0);
  EXPECT_EQ(flash->ScaleEnd, 3.0);
  EXPECT_EQ(made_[1].typeId, 32000);
  EXPECT_GE(Of(31004).size(), 15u);
  EXPECT_LE(Of(31004).size(), 25u);
  EXPECT_EQ(made_.back().typeId, 31007);

  const std::uint32_t seed = 4242;
  // A fixed seed lets the test replay the same draws further down and work out the random values
  // the effects were given.
  SRand(static_cast<int>(seed));
  made_.clear();
  m->FinishDying();
  // Folds neighbouring records of one type into one entry. A type that came back later would show
  // up again, so the expected list also says that each kind is made in a single unbroken run.
  std::vector<std::int32_t> order;
  for (const CubCreationRecord& r : made_)
    if (order.empty() || order.back() != r.typeId) order.push_back(r.typeId);
  EXPECT_EQ(order, (std::vector<std::int32_t>{31014, 33001, 31015, 32000, 32001, 31007, 38001,
                                              33000, 31004}));
  EXPECT_EQ(made_[0].object->Scale, 10.0);
  EXPECT_EQ(Of(32001).size(), 3u);
  ASSERT_EQ(Of(31007).size(), 1u);
  // Positive y is down, so the ring lies 664 below the root: -100 + 664 = 564.
  EXPECT_EQ(Of(31007)[0].pose.y, -100 + 664);
  EXPECT_EQ(root().Director.EnemyAliveCount, alive - 1);

  // The draws, in their order: smoke clouds, puff count, each puff's roll,
  // offsets, speed, scales and life, then fragments and debris.
  SRand(static_cast<int>(seed));
  // Nine draws go to the three smoke clouds. Their values are not checked, but they have to be
  // taken or the replay falls out of step with the effects that follow.
  for (int i = 0; i < 9; ++i) GetRand(300);
  const std::int32_t puffs = 6 + GetRand(3);
  ASSERT_EQ(static_cast<std::int32_t>(Of(38001).size()), puffs);
  for (const CubCreationRecord& r : Of(38001)) {
    const std::int32_t roll = GetRand(360);
    const std::int32_t x = GetRand(2000) - 1000;
    // The y and z offsets are drawn and dropped to hold the place in the sequence; only x is
    // compared. The checks below draw one after another for the same reason, so their order must
    // not change.
    GetRand(2000);
    GetRand(2000);
    EXPECT_EQ(r.angles.roll, (100 * roll) % 36000);
    EXPECT_EQ(r.pose.x, 500 + x);
    auto* p = dynamic_cast<CubCommonEffect_CL*>(r.object);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Speed, GetRand(50));
    EXPECT_EQ(p->ScaleStart, GetRand(5) + 10);
    EXPECT_EQ(p->ScaleEnd, GetRand(20) + 40);
    EXPECT_EQ(p->Life, GetRand(6) + 25);
  }
  // The fragment count is drawn before the debris count; swapping these two lines would compare
  // each with the other's draw.
  EXPECT_EQ(static_cast<std::int32_t>(Of(33000).size()), 4 + GetRand(2));
  EXPECT_EQ(static_cast<std::int32_t>(Of(31004).size()), 15 + GetRand(5));
}

// ---- motions ----

TEST_F(KervM16Test, MotionsNameOnlyTheTreesJointsAndTheWalkCycleCloses) {
  const std::uint32_t kPaths[] = {0, 1, 11, 12, 121, 13, 131, 2, 21, 211, 2111, 22, 221, 2211, 3};
  // The code owns the body, the aim holder and the arms' lean.
  const std::vector<std::uint32_t> code_owned = {1, 3, 12, 13};
  for (std::int32_t number : CubHumanoidMotion::kAll) {
    SCOPED_TRACE(number);
    M16* m = Make(19);
    CubJointManager_CL& j = *m->GetJointManager();
    char name[64];
    // The path is relative, so it is looked up from the working directory.
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    std::FILE* file = std::fopen(name, "r");
    ASSERT_NE(file, nullptr) << name;
    char line[256];
    std::int32_t loop_from = -1;
    int last_frame = 0;
    while (std::fgets(line, sizeof line, file)) {
      int frame = 0, a = 0;
      char word[8] = {};
      // Lines that do not have a frame, JNT, a word and a number are skipped. The number is a
      // joint path for STAX and MVAX and the frame to return to for GOTO.
      if (std::sscanf(line, "%d JNT %7s %d", &frame, word, &a) < 3) continue;
      const std::string w = word;
      if (w == "STAX" || w == "MVAX") {
        EXPECT_NE(j.FindJoint(static_cast<std::uint32_t>(a)), nullptr) << line;
        // The collapse is let off: it may move the joints that the code steers in the other
        // motions.
        if (number != CubHumanoidMotion::kCollapse) {
          EXPECT_EQ(std::count(code_owned.begin(), code_owned.end(), static_cast<std::uint32_t>(a)), 0)
              << line;
        }
      }
      if (w == "GOTO") loop_from = a;
      // Frames may repeat but not go back; the check compares each joint line with the one before
      // it.
      EXPECT_GE(frame, last_frame) << line;
      last_frame = frame;
    }
    std::fclose(file);
    j.SetMotionScript(root().Director.Executant.LoadJointScenario(number));
    if (number == CubHumanoidMotion::kWalk) {
      ASSERT_EQ(loop_from, 1);
    }
    // A motion without GOTO has no cycle to compare, so its check ends with the names.
    if (loop_from < 0) continue;
    std::vector<CubAngles> first, again;
    std::vector<int> at;
    for (int step = 0; step < 200 && again.empty(); ++step) {
      // Poses are taken when the clock stands at the loop's target frame, before that step runs.
      // The first visit fills first, the next fills again and ends the loop; 200 steps bound the
      // wait. Step 0 is left out, as nothing has been stepped by then.
      if (j.GetMotionClock() == static_cast<std::uint32_t>(loop_from) && step > 0) {
        std::vector<CubAngles>& into = first.empty() ? first : again;
        for (std::uint32_t p : kPaths) into.push_back(j.GetJointAngles(p));
        at.push_back(step);
      }
      j.StepMotionScript();
    }
    // Both visits have to have happened before at[1] is read. The distance between them is the
    // length of the cycle, 14 steps.
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(at[1] - at[0], 14);
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(first[i].pitch, again[i].pitch) << "path " << kPaths[i];
      EXPECT_EQ(first[i].heading, again[i].heading) << "path " << kPaths[i];
      EXPECT_EQ(first[i].roll, again[i].roll) << "path " << kPaths[i];
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
