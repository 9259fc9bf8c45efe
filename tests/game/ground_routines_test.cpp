#include <gtest/gtest.h>

#include <cstdint>

#include "Object/cub_game_object.h"
#include "Object/cub_walker.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class Unit : public CubGameObject_CL {
 public:
  std::int32_t GetTypeId() override { return 1; }
};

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
  CubWalker::ChooseTacticCloseInSlow(sit, &mode, &limit);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(limit, 100);
}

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

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
