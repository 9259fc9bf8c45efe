/*
 * Checks the shared helper routines of ground walkers, which are static functions that change a
 * unit or fill in output values. They cover speed loss and gravity, the choice of turning and
 * speed limit, the rocking of the body, and the dodge point set when a unit is hit. The first
 * three tests need no more than a bare unit; the last needs the fixture, because the waypoint's
 * expiry is counted from the root's frame counter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Object/cub_game_object.h"
#include "Object/cub_walker.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class Unit : public CubGameObject_CL {
 public:
  std::int32_t GetTypeId() override { return 1; }
};

// The plain step takes 20 off a positive forward speed and stops at 0. The lateral step moves both
// horizontal speeds 5 towards 0 from either sign. Both add 40 to the fall and cap it at 800, so
// 780 does not become 820.
TEST(GroundRoutines, PhysicsStepsBleedSpeedAndCapTheFall) {
  struct Case {
    bool lateral;
    std::int32_t forward, side, vertical;
    std::int32_t forward_after, side_after, vertical_after;
  };
  const Case cases[] = {
      {false, 30, 7, 780, 10, 7, 800},     // side speed untouched, fall capped
      {false, 15, -7, 800, 0, -7, 800},    // not below 0
      {false, -50, 0, 0, -50, 0, 40},      // backwards is left alone
      {true, 3, -3, 780, 0, 0, 800},       // both ways to 0 in one frame
      {true, -30, 30, 100, -25, 25, 140},
  };
  for (const Case& c : cases) {
    Unit u;
    u.ForwardSpeed = c.forward;
    u.LateralSpeed = c.side;
    u.VerticalSpeed = c.vertical;
    if (c.lateral) CubWalker::GroundPhysicsStepLateral(&u);
    else CubWalker::GroundPhysicsStep(&u);
    EXPECT_EQ(u.ForwardSpeed, c.forward_after) << c.forward;
    EXPECT_EQ(u.LateralSpeed, c.side_after) << c.side;
    EXPECT_EQ(u.VerticalSpeed, c.vertical_after) << c.vertical;
  }
  EXPECT_EQ(CubWalker::SpeedCap100(), 100);
}

TEST(GroundRoutines, CloseInTurnsOnARouteAlwaysAndAtATargetFrom40000In) {
  CubAiSituation sit;
  // Starting values that no call is expected to return show that both outputs are written.
  std::uint8_t mode = 9;
  std::int32_t limit = 0;
  sit.tactic = 1;
  sit.targetDistance = 40000;
  CubWalker::ChooseTacticCloseIn(sit, &mode, &limit);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(limit, 200);
  sit.targetDistance = 40001;
  CubWalker::ChooseTacticCloseIn(sit, &mode, &limit);
  EXPECT_EQ(mode, 0);
  sit.tactic = 2;
  // The distance is still 40001, so the turn comes from tactic 2 alone. The slow variant differs
  // in its limit, 100 instead of 200.
  CubWalker::ChooseTacticCloseInSlow(sit, &mode, &limit);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(limit, 100);
}

// The two phases are in degrees and the swing is 100 times their sine: 90 gives 100, 270 gives
// -100, and 200 gives -34.2. The angles are replaced, not added to, or the second pitch would be
// 66. The heading is left alone.
TEST(GroundRoutines, BobRocksWithinOneDegreeWithoutGround) {
  Unit u;
  u.Angles = CubAngles{0, 4500, 0};
  CubWalker::TiltWithBob(&u, 90, 270);
  EXPECT_EQ(u.Angles.pitch, 100);
  EXPECT_EQ(u.Angles.heading, 4500);
  EXPECT_EQ(u.Angles.roll, -100);
  CubWalker::TiltWithBob(&u, 200, 0);
  EXPECT_EQ(u.Angles.pitch, -34);  // truncated towards zero, not rounded down
  EXPECT_EQ(u.Angles.roll, 0);
}


class GroundRoutinesTest : public GameFixture {};

// The threshold compares hit points as unsigned. As signed numbers, 0x80000000 and 0xFFFFFFFF
// would be negative, fall below it and count as mortal. Zero hit points still count as mortal.
TEST_F(GroundRoutinesTest, OnlyAMortalUnitTurnsTowardsWhoeverHitsIt) {
  // A dodge point 15000 along the heading, kept for 90 frames; hit points
  // from 0x0FFFFFFF up (negative ones among them) mark a scripted invulnerable.
  struct Case {
    std::uint32_t hitPoints;
    std::int32_t heading;
    bool turns;
    std::int32_t x, z;
  } const cases[] = {
      {0, 0, true, 0, -15000},
      {150, 18000, true, 0, 15000},
      {0x0FFFFFFE, 9000, true, -15000, 0},
      {0x0FFFFFFF, 0, false, 0, 0},
      {0x7FFFFFFF, 0, false, 0, 0},
      {0x80000000, 0, false, 0, 0},  // -2147483648
      {0xFFFFFFFF, 0, false, 0, 0},  // -1
  };
  root().FrameCounter = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitPoints);
    Unit u;
    // Starting away from the origin shows that the dodge point is relative to the unit and keeps
    // its y.
    u.Init(&root(), At(1000, -50, 2000), CubAngles{});
    u.SetHitPoints(c.hitPoints);
    CubWalker::SetWaypointAheadIfMortal(&u, c.heading);
    ASSERT_EQ(u.RouteList != nullptr, c.turns);
    if (!c.turns) continue;
    EXPECT_EQ(u.RouteList->kind, 3);
    EXPECT_NEAR(u.RouteList->x, 1000 + c.x, 1);
    EXPECT_EQ(u.RouteList->y, -50);
    EXPECT_NEAR(u.RouteList->z, 2000 + c.z, 1);
    // The timeout is an absolute frame number: 400 + 90.
    EXPECT_EQ(u.RouteList->timeout, 490u);
    EXPECT_EQ(u.RouteList->next, nullptr);
  }
}
}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
