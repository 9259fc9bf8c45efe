// The CCV Type-82 in the player's hands: its start, driving, landings, free
// sight, support calls, map marks and squad orders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Control/cub_input_bits.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
#include "Object/cub_ground.h"
#include "tests/game/player_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using Ccv = CubPlayerCcvType82_CL;

// Height rises (y falls) by `rise` per unit towards -z.
class SlopeGround : public CubGround_CL {
 public:
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t z) const override {
    return base + static_cast<std::int32_t>(z * rise);
  }
  std::int32_t base = 0;
  double rise = 0;
};

class CcvTest : public PlayerFixture {
 protected:
  Ccv* MakeCcv() {
    auto* p = new Ccv;
    p->ObjectId = 1;
    p->Init3d(&root(), At(0, 0, 0), CubAngles{}, nullptr);
    p->Show();
    root().ObjectManager.Register(p, Kind::Player);
    p->SetInputEnabled(1);
    return p;
  }
  SlopeGround* AddGround() {
    auto* g = new SlopeGround;
    g->Init(&root(), CubPose{}, CubAngles{});
    root().ObjectManager.Register(g, Kind::Ground);
    return g;
  }
  // A friendly squad member: walks and fires, answers the squad bit.
  Target* Member(std::int32_t id, CubPose at) {
    Target* u = AddUnit(at, id);
    u->FlagWord = 0x20;
    u->Side = 0;
    u->SetStateFlags(0x22);
    return u;
  }
};

TEST_F(CcvTest, StartsAsTheMachineIsMade) {
  Ccv* p = MakeCcv();
  EXPECT_EQ(p->HitPoints, 600u);
  EXPECT_EQ(p->MaxHitPoints, 600);
  EXPECT_EQ(p->Weapon, 6);
  EXPECT_EQ(p->RadarRange, 2147483647);
  EXPECT_EQ(CubMachineKindOf(p), 90002);
  EXPECT_EQ(p->GetTypeId(), 0);
  EXPECT_EQ((std::vector<std::int32_t>(p->SupportStock, p->SupportStock + 4)),
            (std::vector<std::int32_t>{3, 5, 2, 2}));
  ASSERT_NE(p->BodyModel, nullptr);
  EXPECT_EQ(p->BodyModel->GetTypeId(), 50390);
  EXPECT_EQ(p->BodyModel->GetCollisionClass(), kCollisionNone);
  EXPECT_EQ(p->BodyModel->ModelPointCount, 72u);
  ASSERT_NE(p->Companion, nullptr);
  EXPECT_FALSE(p->Companion->IsVisible());
  const CubBoundingBox box = p->GetBoundingBox();
  EXPECT_EQ(box.xMin, -468);
  EXPECT_EQ(box.sizeX, 756);
  EXPECT_EQ(box.yBottom, 468);
  // The body rides 220 below the origin.
  p->SetPosition(At(1000, -500, 2000));
  Frame(p);
  EXPECT_EQ(p->BodyModel->GetPose().y, p->GetPose().y + 220);
  EXPECT_EQ(p->BodyModel->GetPose().x, p->GetPose().x);
}

TEST_F(CcvTest, TheBodyBurnsOnlyAsAWreck) {
  Ccv* p = MakeCcv();
  CubObjBase_CL* body = p->BodyModel;
  for (int i = 0; i < 40; ++i) body->Update();
  EXPECT_EQ(Created(32003), 0);
  body->SetHitPoints(0);
  body->Age = 0;
  for (int i = 0; i < 41; ++i) body->Update();
  EXPECT_EQ(Created(32003), 2) << "ages 20 and 40";
  EXPECT_EQ(body->Age, 41u) << "one step a frame";
}

TEST_F(CcvTest, IdleThrottleIsCutAfter45Frames) {
  Ccv* p = MakeCcv();
  p->Throttle = -30;
  for (int i = 0; i < 44; ++i) Frame(p);
  EXPECT_EQ(p->IdleThrottleFrames, 44);
  EXPECT_NE(p->ForwardSpeed, 0);
  // From the 45th frame: no throttle, 10 a frame off the speed, 0 within 50.
  p->ForwardSpeed = -60;
  Frame(p);
  EXPECT_EQ(p->Throttle, 0);
  EXPECT_EQ(p->ForwardSpeed, -49) << "10 off, then 1 of rolling resistance";
  Frame(p);
  EXPECT_EQ(p->ForwardSpeed, 0);
}

TEST_F(CcvTest, ThrottleBySteerAndGear) {
  Ccv* p = MakeCcv();
  struct Case {
    std::uint32_t mask;
    std::uint8_t strong;
    std::int32_t before, after;
  } cases[] = {
      {Bits::Forward, 1, -80, -87},  // the keys: the limit plus one step
      {Bits::Forward, 0, -38, -40},  // D1 stops at -40
      {Bits::Backward, 0, 38, 40},
      {Bits::Backward, 1, 40, 47},
  };
  for (const Case& c : cases) {
    p->Throttle = c.before;
    p->IdleThrottleFrames = 9;
    p->Steer(c.mask, c.strong);
    EXPECT_EQ(p->Throttle, c.after) << c.before;
    EXPECT_EQ(p->IdleThrottleFrames, 0);
  }
  // No steering while standing; steering while moving, within 240.
  p->ForwardSpeed = 0;
  p->Steer(Bits::SlideLeft, 1);
  EXPECT_EQ(p->SteerAngle, 0);
  p->ForwardSpeed = -100;
  for (int i = 0; i < 6; ++i) p->Steer(Bits::SlideRight, 1);
  EXPECT_EQ(p->SteerAngle, 240);

  // Held forward in N: -87 added every frame once the throttle is at -80.
  Ccv* q = p;
  q->Gear = CubPlayer_CL::kGearN;
  q->ForwardSpeed = 0;
  q->SteerAngle = 0;
  q->Throttle = -80;
  q->OnKeysHeld(Bits::Forward);
  Frame(q);
  EXPECT_EQ(q->ForwardSpeed, -87 + 5) << "less 5 of rolling resistance";
  EXPECT_EQ(q->Throttle, -80);
  // D1 every frame: -40 once the throttle has built up.
  q->Gear = CubPlayer_CL::kGearD1;
  q->Throttle = -40;
  q->ForwardSpeed = 0;
  Frame(q);
  EXPECT_EQ(q->ForwardSpeed, -40 + 1);
  EXPECT_EQ(q->Angles.heading, 0) << "straight ahead keeps the heading";
  EXPECT_LT(q->GetPose().z, 0) << "forward is -z";
}

TEST_F(CcvTest, TheHullTurnsToItsTravelAndTheSightKeepsItsWorldDirection) {
  Ccv* p = MakeCcv();
  p->Gear = CubPlayer_CL::kGearD2;
  p->TurretYaw = 9000;
  for (int i = 0; i < 10; ++i) {
    p->OnKeysHeld(Bits::SlideRight);
    Frame(p);
  }
  // Steered right going forward: the heading grows (towards -x, the right of -z).
  EXPECT_GT(p->Angles.heading, 0);
  EXPECT_LT(p->Angles.heading, 18000);
  EXPECT_EQ(CubCommonCalc_CL::NormalizeAngle(p->Angles.heading + p->TurretYaw), 9000);
}

TEST_F(CcvTest, OneFrameOfSteeringTurnsTheHullByTheWheelsWayOfTravel) {
  // Gear N and no throttle: the speed stays as set for the move. The motion
  // (0, 0, speed) is turned by heading + steer going forward, heading - steer
  // reversing; the hull turns to the travel the motion shows (its rear leading
  // when reversing) and the sight gives the turn back.
  struct Case {
    const char* what;
    std::int32_t heading, speed, steer;
    std::int32_t after;
  } const cases[] = {
      // 3240: (-800 sin 32.4, -800 cos 32.4) = (-428.7, -675.5) -> (-428, -675);
      // travel atan(428 / 675) = 32.377 degrees.
      {"forward, steered right", 3000, -800, 240, 3237},
      // 2760: (-370.6, -708.96) -> (-370, -708); atan(370 / 708) = 27.592.
      {"forward, steered left", 3000, -800, -240, 2759},
      // Reversing steered right: 2760 again, the motion (370, 708), the rear
      // leading, the nose swinging left.
      {"reversing, steered right", 3000, 800, 240, 2759},
      // 31240: (-800 sin 312.4, -800 cos 312.4) = (590.8, -539.4) -> (590, -539);
      // travel 360 - atan(590 / 539) = 312.414 degrees.
      {"forward at 310, steered right", 31000, -800, 240, 31241},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ccv* p = MakeCcv();
    p->Gear = CubPlayer_CL::kGearN;
    p->SetAngles(CubAngles{0, c.heading, 0});
    p->TurretYaw = 9000;
    p->ForwardSpeed = c.speed;
    p->SteerAngle = c.steer;
    Frame(p);
    EXPECT_EQ(p->Angles.heading, c.after);
    EXPECT_EQ(p->TurretYaw, 9000 - (c.after - c.heading));
    p->Remove();
  }
}

TEST_F(CcvTest, HardTouchdownAndTheTiltAfterIt) {
  Ccv* p = MakeCcv();
  SlopeGround* g = AddGround();
  p->WasOnGround = 0;
  p->VerticalSpeed = 300;
  p->OnCollide(g, 1, CubPose{});
  EXPECT_EQ(p->HitPoints, 580u);
  EXPECT_EQ(p->HardLanding, 1);
  EXPECT_EQ(p->VerticalSpeed, 0);
  // A steep slope in the same frame's update: the pitch change counts too.
  g->rise = 1.0;
  p->Update();
  ASSERT_GT(std::abs(p->TiltPitch), 2500);
  EXPECT_EQ(p->HitPoints, 580u - static_cast<std::uint32_t>(std::abs(p->TiltPitch) / 100));
  EXPECT_EQ(p->HardLanding, 0);
  // A slow touchdown is no hard landing.
  p->WasOnGround = 0;
  p->VerticalSpeed = 225;
  p->OnCollide(g, 1, CubPose{});
  EXPECT_EQ(p->HardLanding, 0);
  // Bumping into something bounces the vehicle back.
  p->ForwardSpeed = -100;
  p->OnCollide(nullptr, 4, CubPose{});
  EXPECT_EQ(p->ForwardSpeed, 33);
}

TEST_F(CcvTest, NoGroundKeepsTheBodyLevel) {
  Ccv* p = MakeCcv();
  p->AddAngles(CubAngles{0, 4000, 0});
  Frame(p);
  EXPECT_EQ(p->TiltPitch, 0);
  EXPECT_EQ(p->TiltRoll, 0);
  EXPECT_EQ(p->TiltHeading, p->Angles.heading);
}

TEST_F(CcvTest, TheSightTurnsFreelyAndReturnsWithTheModifier) {
  Ccv* p = MakeCcv();
  p->TurretYaw = 35900;
  p->OnAnalogInput(0, 20, 0, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
  EXPECT_EQ(p->TurretYaw, 140) << "past 35999 it wraps";
  EXPECT_EQ(p->Angles.heading, 0) << "the hull does not turn";
  struct Case {
    std::int32_t start;
    std::vector<std::int32_t> steps;
  } cases[] = {{5000, {2600, 200, 0}}, {35000, {0}}, {31000, {33400, 35800, 0}}};
  p->OnKeysHeld(Bits::TurretModifier);
  for (const Case& c : cases) {
    p->TurretYaw = c.start;
    std::vector<std::int32_t> seen;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      p->OnAnalogInput(0, 0, 0, CubAnalogFlags::Turn | CubAnalogFlags::Mouse);
      seen.push_back(p->TurretYaw);
    }
    EXPECT_EQ(seen, c.steps) << c.start;
  }
}

// ---- support ----

TEST_F(CcvTest, AgmStockCooldownAndTheLastCall) {
  Ccv* p = MakeCcv();
  AddUnit(At(0, 0, -20000), 7);
  p->RadarCandidateId = 7;
  p->CallSupport(Ccv::kAgm);
  EXPECT_EQ(Created(40011), 1);
  EXPECT_EQ(p->SupportStock[0], 2);
  EXPECT_EQ(p->SupportCooldown[0], 375);
  ASSERT_EQ(p->MapMarks.size(), 1u);
  EXPECT_EQ(p->MapMarks[0].kind, 0x1000);
  EXPECT_EQ(p->MapMarks[0].z, -20000);
  // During the cool-down: only the designation.
  p->RadarLockId = 0;
  p->CallSupport(Ccv::kAgm);
  EXPECT_EQ(p->RadarLockId, 7);
  EXPECT_EQ(Created(40011), 1);
  // The last call starts no cool-down; after it nothing more.
  p->SupportCooldown[0] = 0;
  p->SupportStock[0] = 1;
  p->CallSupport(Ccv::kAgm);
  EXPECT_EQ(p->SupportStock[0], 0);
  EXPECT_EQ(p->SupportCooldown[0], 0);
  p->CallSupport(Ccv::kAgm);
  EXPECT_EQ(Created(40011), 2);
  EXPECT_EQ(p->MapMarks.size(), 2u);
  // No candidate or an unknown kind: nothing at all.
  p->RadarCandidateId = 0;
  p->RadarLockId = 0;
  p->CallSupport(Ccv::kCas);
  p->RadarCandidateId = 7;
  p->CallSupport(0x3000);
  EXPECT_EQ(p->RadarLockId, 0);
  EXPECT_EQ(p->MapMarks.size(), 2u);
}

TEST_F(CcvTest, CooldownsRunOutFrameByFrame) {
  Ccv* p = MakeCcv();
  CubPose point = At(5000, 0, 5000);
  struct Case {
    std::uint32_t kind;
    int index;
    int frames;
  } cases[] = {{Ccv::kCas, 1, 75}, {Ccv::kFs, 3, 450}};
  for (const Case& c : cases) {
    p->CallSupportAt(c.kind, &point);
    const std::int32_t left = p->SupportStock[c.index];
    for (int i = 0; i < c.frames - 1; ++i) Frame(p);
    p->CallSupportAt(c.kind, &point);
    EXPECT_EQ(p->SupportStock[c.index], left) << c.frames;
    Frame(p);
    p->CallSupportAt(c.kind, &point);
    EXPECT_EQ(p->SupportStock[c.index], left - 1) << c.frames;
  }
}

TEST_F(CcvTest, CallsOntoMapPoints) {
  Ccv* p = MakeCcv();
  SlopeGround* g = AddGround();
  g->base = -1234;
  CubPose point = At(3000, 0, 0);
  p->CallSupportAt(Ccv::kAgm, &point);
  EXPECT_EQ(point.y, -1234) << "the AGM takes the ground height";
  ASSERT_EQ(p->MapMarks.size(), 1u);
  EXPECT_EQ(p->MapMarks[0].x, 3000);
  // A sweep onto a point with nothing designated.
  p->RadarLockId = 0;
  CubPose sweep = At(-4000, 0, 9000);
  p->CallSupportAt(Ccv::kFs, &sweep);
  ASSERT_EQ(Created(9991), 1);
  CubObjBase_CL* f15 = nullptr;
  for (const CubCreationRecord& r : created_)
    if (r.typeId == 9991) f15 = r.object;
  auto* fighter = dynamic_cast<CubGameObject_CL*>(f15);
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->TargetId, 0);
  ASSERT_NE(fighter->RouteList, nullptr);
  EXPECT_EQ(fighter->RouteList->radius, 500000u);
  EXPECT_EQ(fighter->RouteList->kind, 2);
}

TEST_F(CcvTest, AnAgmCalledOntoAMapPointComesDownWithinItsBlastOfIt) {
  // Launched from far off and high above, the missile flies unguided (nothing
  // is designated) on its launch angles: it must come down on the point, not
  // climb away from it. The blast reaches 15000.
  struct Case {
    std::int32_t heading;
    CubPose point;
  };
  const Case cases[] = {{0, At(3000, 0, -20000)},    {9000, At(-40000, 0, 5000)},
                        {18000, At(0, 0, 30000)},     {27000, At(25000, 0, 0)},
                        {3300, At(-17000, 0, -11000)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    Ccv* p = MakeCcv();
    p->SetAngles(CubAngles{0, c.heading, 0});
    SlopeGround* g = AddGround();
    g->base = -1500;
    p->RadarLockId = 0;
    p->RadarCandidateId = 0;
    created_.clear();
    CubPose point = c.point;
    p->CallSupportAt(Ccv::kAgm, &point);
    CubGameObject_CL* agm = nullptr;
    for (const CubCreationRecord& r : created_)
      if (r.typeId == 40011) agm = dynamic_cast<CubGameObject_CL*>(r.object);
    ASSERT_NE(agm, nullptr);
    const std::int32_t start_distance = Hypot2D(agm->Pose.x - point.x, agm->Pose.z - point.z);
    EXPECT_GT(start_distance, 100000);
    CubPose last = agm->Pose;
    int frames = 0;
    for (; frames < 600 && agm->Pose.y < g->base; ++frames) {
      last = agm->Pose;
      agm->StartOfFramePose = agm->Pose;
      agm->Update();
    }
    ASSERT_GE(agm->Pose.y, g->base) << "it never came down";
    // Where its last step crossed the ground's height.
    const double t = static_cast<double>(g->base - last.y) / (agm->Pose.y - last.y);
    const double x = last.x + t * (agm->Pose.x - last.x);
    const double z = last.z + t * (agm->Pose.z - last.z);
    EXPECT_LT(std::hypot(x - point.x, z - point.z), 15000.0) << "after " << frames << " frames";
    p->Remove();
    agm->Remove();
    g->Remove();
  }
}

TEST_F(CcvTest, FriendlyLossesAreMarked) {
  Ccv* p = MakeCcv();
  Target* friendly = AddUnit(At(700, -300, 900), 7);
  friendly->Side = 0;
  Target* enemy = AddUnit(At(100, 0, 100), 8);
  enemy->Side = 1;
  friendly->OnDestroyed(nullptr);
  enemy->OnDestroyed(nullptr);
  ASSERT_EQ(p->MapMarks.size(), 1u);
  EXPECT_EQ(p->MapMarks[0].kind, 0x10000000);
  EXPECT_EQ(p->MapMarks[0].x, 700);
  EXPECT_EQ(p->MapMarks[0].z, 900);
}

TEST_F(CcvTest, ItemsRepairFullyAndAddSupportCalls) {
  Ccv* p = MakeCcv();
  struct Case {
    std::uint8_t grade;
    std::vector<std::int32_t> stock;
  } cases[] = {{0, {1, 1, 1, 1}}, {1, {2, 1, 1, 1}}, {2, {1, 2, 1, 1}},
               {3, {1, 1, 2, 1}}, {4, {2, 2, 2, 1}}};
  for (const Case& c : cases) {
    for (std::int32_t& s : p->SupportStock) s = 1;
    p->SetHitPoints(10);
    auto* item = dynamic_cast<CubBulletItem_CL*>(
        root().ObjectFactory.CreateObject(40214, At(0, -1000, 0), CubAngles{}, 0));
    ASSERT_NE(item, nullptr);
    item->Grade = c.grade;
    item->Collide(p);
    EXPECT_EQ(p->HitPoints, 600u) << int(c.grade);
    EXPECT_EQ((std::vector<std::int32_t>(p->SupportStock, p->SupportStock + 4)), c.stock)
        << int(c.grade);
  }
}

// ---- squad ----

TEST_F(CcvTest, ThirtyTwoMembersGetOrdersAndAThirtyThirdNone) {
  Ccv* p = MakeCcv();
  std::vector<Target*> squad;
  for (int i = 0; i < 33; ++i) squad.push_back(Member(10 + i, At(1000 * i, 0, 1000)));
  p->RadarCandidateId = 10;
  p->OnKeysPressed(Bits::FireWeapon);
  EXPECT_EQ(p->RadarLockId, 10);
  p->SquadOrder = 1;
  p->HoldFire = 1;
  p->SquadOrderPass();
  for (int i = 0; i < 33; ++i) {
    const bool ordered = i < 32;
    EXPECT_EQ(squad[i]->TargetId, ordered ? 10 : 0) << i;
    EXPECT_EQ(squad[i]->DesignationCountdown, ordered ? 30 : 0) << i;
    EXPECT_EQ(squad[i]->FireDelay, ordered ? 30 : 1) << i;
    EXPECT_EQ(squad[i]->RouteList != nullptr, ordered) << i;
  }
  const CubWaypoint* w = squad[0]->RouteList;
  EXPECT_EQ(w->kind, 4);
  EXPECT_EQ(w->radius, 30000u);
  EXPECT_EQ(w->sequence, 254);
}

TEST_F(CcvTest, FollowThenStopAndTwoQuickPresses) {
  Ccv* p = MakeCcv();
  Target* m = Member(10, At(5000, 0, 5000));
  p->OnKeysPressed(Bits::Flare);
  ASSERT_EQ(p->SquadOrder, 1);
  p->SquadOrderPass();
  ASSERT_NE(m->RouteList, nullptr);
  EXPECT_EQ(m->RouteList->kind, 4);
  EXPECT_EQ(m->RouteList->x, 0);
  p->OnKeysPressed(Bits::Flare);
  ASSERT_EQ(p->SquadOrder, 2);
  p->SquadOrderPass();
  // The follow node itself became a hold node at the member.
  ASSERT_NE(m->RouteList, nullptr);
  EXPECT_EQ(m->RouteList->next, nullptr);
  EXPECT_EQ(m->RouteList->kind, 1);
  EXPECT_EQ(m->RouteList->radius, 20000u);
  EXPECT_EQ(m->RouteList->x, 5000);

  // Two presses between passes: from follow back to none, the node stays.
  Target* n = Member(11, At(-5000, 0, 5000));
  p->SquadOrder = 1;
  p->SquadOrderPass();
  p->OnKeysPressed(Bits::Flare);
  p->OnKeysPressed(Bits::Flare);
  EXPECT_EQ(p->SquadOrder, 0);
  p->SquadOrderPass();
  ASSERT_NE(n->RouteList, nullptr);
  EXPECT_EQ(n->RouteList->kind, 4);
}

TEST_F(CcvTest, AnAirborneMemberGetsTargetAndHoldFireButNoNode) {
  Ccv* p = MakeCcv();
  Target* flier = Member(10, At(3000, -5000, 3000));
  flier->AirFlag = 1;
  Member(11, At(0, 0, -3000));
  p->RadarCandidateId = 11;
  p->OnKeysPressed(Bits::FireWeapon);
  EXPECT_EQ(flier->TargetId, 11);
  p->SquadOrder = 2;
  p->HoldFire = 1;
  p->SquadOrderPass();
  EXPECT_EQ(flier->RouteList, nullptr);
  EXPECT_EQ(flier->DesignationCountdown, 0);
  EXPECT_EQ(flier->FireDelay, 30);
}

TEST_F(CcvTest, KeysForItemsOrdersAndCalls) {
  Ccv* p = MakeCcv();
  p->OnKeysPressed(Bits::JumpBoost);
  EXPECT_EQ(p->HoldFire, 1);
  p->OnKeysPressed(Bits::WheelWeaponPrevious);
  EXPECT_EQ(p->Weapon, 10);
  p->OnKeysPressed(Bits::ChangeWeapon);
  EXPECT_EQ(p->Weapon, 6);
  p->OnKeysPressed(Bits::SelectMg);
  EXPECT_EQ(p->Weapon, 7);
  // A call without a candidate: the confirmation sound alone.
  kit::test::ClearCallLog();
  p->OnKeysPressed(Bits::FireWeapon);
  EXPECT_EQ(Starts(Se(21)), 1);
  EXPECT_EQ(Created(40011), 0);
  // Item 6 without a candidate: silence.
  p->OnKeysPressed(Bits::SelectGun);
  kit::test::ClearCallLog();
  p->OnKeysPressed(Bits::FireWeapon);
  EXPECT_EQ(Starts(Se(21)), 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
