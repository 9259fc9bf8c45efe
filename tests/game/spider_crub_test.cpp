// The SpiderCrub: its tree, the radar that never stops, the speed bonus on a
// priority route under the CCV, holding at fire range, its gun and its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/walkers/spider_crub/cub_spider_crub_body.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Spider = CubSpiderCrubBody_CL;

CubPose At(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

class Dummy : public CubGameObject_CL {
 public:
  void Update() override {}
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
};

class SpiderCrubTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made_.push_back(r); });
  }
  void TearDown() override {
    factory().SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }
  Spider* Make() {
    auto* s = dynamic_cast<Spider*>(factory().CreateObject(5, At(0, -1000, 0), CubAngles{}, 0));
    EXPECT_NE(s, nullptr);
    made_.clear();
    return s;
  }
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count_if(made_.begin(), made_.end(),
                                          [&](const CubCreationRecord& r) { return r.typeId == type; }));
  }
  std::vector<CubCreationRecord> made_;
};

TEST_F(SpiderCrubTest, AFriendlyUnitWithItsTreeAndSettings) {
  const std::int32_t friends = root().Director.FriendlyAliveCount;
  Spider* s = Make();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetTypeId(), 5);
  EXPECT_EQ(s->Side, 0);
  EXPECT_EQ(root().Director.FriendlyAliveCount, friends + 1);
  EXPECT_EQ(s->HitPoints, 450u);
  EXPECT_EQ(s->EngagementRange, 30000u);
  EXPECT_EQ(s->FlagWord, 227);
  EXPECT_STREQ(s->Name, "RFV");
  EXPECT_EQ(s->GetSpeedCap(), 150);
  struct Node {
    std::uint32_t path;
    std::int32_t type;
  };
  for (const Node& n : {Node{1, 50061}, Node{2, 50064}, Node{21, 50065}, Node{3, 50062},
                        Node{31, 50063}, Node{4, 50062}, Node{41, 50063}, Node{5, 50062},
                        Node{51, 50063}, Node{6, 50062}, Node{61, 50063}}) {
    const CubJointNode* j = s->GetJointManager()->FindJoint(n.path);
    ASSERT_NE(j, nullptr) << n.path;
    EXPECT_EQ(j->part->GetTypeId(), n.type) << n.path;
  }
}

// The bonus grows by 2 a frame to 100 on a priority node while the player
// drives the CCV; with any other machine, or off such a node, it drains.
TEST_F(SpiderCrubTest, RouteBonusOnlyUnderTheCcvOnAPriorityNode) {
  struct Case {
    std::uint8_t kind, sequence;
    std::int32_t before, after;
  };
  for (const Case& c : {Case{3, 255, 0, 2}, Case{3, 254, 98, 100}, Case{3, 254, 100, 100},
                        Case{3, 253, 40, 38}, Case{0, 255, 40, 38}, Case{4, 255, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << int{c.sequence} << " " << c.before);
    root().Director.MachineKind = c.kind;
    Spider* s = Make();
    s->AppendWaypoint(CubWaypoint{});
    s->RouteList->sequence = c.sequence;
    s->RouteSpeedBonus = c.before;
    s->Frozen = 1;
    s->Update();
    EXPECT_EQ(s->RouteSpeedBonus, c.after);
    EXPECT_EQ(s->GetSpeedCap(), 150 + c.after);
  }
}

TEST_F(SpiderCrubTest, TheRadarTurnsTenDegreesEveryFrame) {
  Spider* s = Make();
  s->Frozen = 1;
  const std::int32_t start = s->GetJointManager()->GetJointAngles(1).heading;
  for (int i = 0; i < 3; ++i) s->Update();
  EXPECT_EQ(s->GetJointManager()->GetJointAngles(1).heading, start + 3000);
}

// A target held within 30000: no acceleration and no footprints; beyond it
// the walk presses on and leaves a print under one foot every other frame.
TEST_F(SpiderCrubTest, ATargetWithinFireRangeStopsAccelerationAndFootprints) {
  Spider* s = Make();
  Dummy target;
  CubAiSituation sit;
  sit.target = &target;
  sit.tactic = CubGameObject_CL::kTacticEngage;
  std::int32_t countdown = 0;
  for (const auto& [distance, speed, prints] :
       {std::tuple{30000u, 100, 0}, std::tuple{30001u, 103, 1}}) {
    SCOPED_TRACE(distance);
    s->TargetId = 7;
    s->ForwardSpeed = 100;
    s->Age = 4;
    sit.targetDistance = distance;
    made_.clear();
    s->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(s->ForwardSpeed, speed);
    EXPECT_EQ(Count(31006), prints);
    EXPECT_EQ(countdown, 10);
  }
  // Physics brings the held machine down by 2 a frame.
  s->ForwardSpeed = 3;
  s->PhysicsStep(&sit);
  EXPECT_EQ(s->ForwardSpeed, 1);
  s->PhysicsStep(&sit);
  EXPECT_EQ(s->ForwardSpeed, 0);
}

TEST_F(SpiderCrubTest, FiresWithinItsRangeAlongItsBodyEveryOtherFrame) {
  Spider* s = Make();
  Dummy target;
  target.Pose = At(0, -1000, -20000);
  CubAiSituation sit;
  sit.target = &target;
  sit.targetDistance = 30001;
  std::int32_t delay = 0;
  EXPECT_FALSE(s->Fire(&sit, &delay));
  EXPECT_EQ(Count(40001), 0);
  sit.targetDistance = 30000;
  ASSERT_TRUE(s->Fire(&sit, &delay));
  EXPECT_EQ(delay, 2);
  ASSERT_EQ(Count(40001), 1);
  const auto shell = std::find_if(made_.begin(), made_.end(),
                                  [](const CubCreationRecord& r) { return r.typeId == 40001; });
  const std::int32_t h = shell->angles.heading;
  EXPECT_TRUE(h <= 50 || h >= 35950) << h;
  EXPECT_EQ(shell->object->OwnerType, 5);
}

TEST_F(SpiderCrubTest, ShellsFollowTheBodyWhereverTheHeadAndRadarTurn) {
  // At 15000 the pitch gets only its scatter of up to 1 degree, the heading up
  // to 0.5 degree. The shell starts 300 along the body's forward (-sin h, -cos h)
  // from the muzzle, where the flash stands: within 300 sin 0.5 = 2.6 across and
  // 300 sin 1 = 5.2 up or down.
  struct Case {
    std::int32_t body, head, radar;
    std::int32_t x, z;  // start minus muzzle
  } const cases[] = {
      {3000, 27000, 18000, -150, -260},  // (-300 sin 30, -300 cos 30)
      {22500, 9000, 4500, 212, 212},     // (-300 sin 225, -300 cos 225)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto* s = dynamic_cast<Spider*>(
        factory().CreateObject(5, At(0, -1000, 0), CubAngles{0, c.body, 0}, 0));
    ASSERT_NE(s, nullptr);
    s->GetJointManager()->SetJointAngles(2, CubAngles{0, c.head, 0});
    s->GetJointManager()->SetJointAngles(1, CubAngles{0, c.radar, 0});
    s->CubObjBase_CL::Update();  // the parts take their angles
    ASSERT_EQ(s->GetJointManager()->FindJoint(21)->part->GetWorldAngles().heading, c.head);
    CubAiSituation sit;
    sit.targetDistance = 15000;
    std::int32_t delay = 0;
    made_.clear();
    ASSERT_TRUE(s->Fire(&sit, &delay));
    const CubCreationRecord* flash = nullptr;
    const CubCreationRecord* shell = nullptr;
    for (const CubCreationRecord& r : made_) {
      if (r.typeId == 31009) flash = &r;
      if (r.typeId == 40001) shell = &r;
    }
    ASSERT_TRUE(flash && shell);
    EXPECT_NEAR(shell->pose.x - flash->pose.x, c.x, 4);
    EXPECT_NEAR(shell->pose.y - flash->pose.y, 0, 6);
    EXPECT_NEAR(shell->pose.z - flash->pose.z, c.z, 4);
    const std::int32_t off = ((shell->angles.heading - c.body) % 36000 + 54000) % 36000 - 18000;
    EXPECT_LE(std::abs(off), 50);
    s->Remove();
  }
}

TEST_F(SpiderCrubTest, TheBoxBottomNeverRisesAbove130) {
  Spider* s = Make();
  s->Frozen = 1;
  s->Update();
  const CubBoundingBox box = s->GetBoundingBox();
  EXPECT_GE(box.yBottom, 130);
  EXPECT_EQ(box.height, box.yBottom + 384);
  EXPECT_EQ(box.xMin, -1152);
  EXPECT_EQ(box.sizeX, 2304);
}

TEST_F(SpiderCrubTest, EngagesWithin40000AndClosesInSlowly) {
  Spider* s = Make();
  CubAiSituation sit;
  s->TargetId = 9;
  sit.targetDistance = 40001;
  s->ReviewTactic(&sit);
  EXPECT_EQ(sit.tactic, 0);
  sit.targetDistance = 40000;
  s->ReviewTactic(&sit);
  EXPECT_EQ(sit.tactic, 1);
  std::uint8_t mode = 9;
  std::int32_t limit = 0;
  s->ChooseTactic(&sit, &mode, &limit);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(limit, 100);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
