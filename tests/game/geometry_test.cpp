/*
 * Checks the integer geometry beneath the game: lengths, double-to-int conversion, angle
 * differences, vector turns and look directions. Angles are in hundredths of a degree, so 36000 is
 * a full turn, and results that would leave the 32-bit range are expected to stop at its ends
 * instead of wrapping. The later tests combine the functions: one vector turn must undo the other,
 * and a direction fed into the turn must bring its target onto the view axis. Unlike a moving
 * unit, a view at heading 0 looks along +z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Control/cub_common_calc.h"
#include "Object/cub_geometry.h"
#include "Object/cub_obj_base.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// The squares of two 40000s add up to 3.2e9, which no longer fits a signed 32-bit integer, and
// larger sides need a form that does not square them directly. Results are truncated, and signs
// and argument order make no difference.
TEST(Hypot2DTest, ExactBelowFortyThousandAndRatioFormAbove) {
  struct Case {
    std::int32_t a, b, expected;
  } cases[] = {
      {3, 4, 5},
      {-3, -4, 5},
      {0, 0, 0},
      {-30000, 40000, 50000},
      {50000, 0, 50000},
      {0, -50000, 50000},
      {40000, 40000, 56568},   // sqrt(3.2e9) = 56568.54, truncated
      {1, 1, 1},               // 1.414 truncates
      {-400000, 300000, 500000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hypot2D(c.a, c.b), c.expected) << c.a << ", " << c.b;
    EXPECT_EQ(Hypot2D(c.b, c.a), c.expected) << c.b << ", " << c.a;
  }
}

// The wide form takes 64-bit sides because the difference of two 32-bit coordinates can reach
// 4294967295. INT32_MIN alone has a length one past INT32_MAX, so it saturates too.
TEST(Hypot2DTest, LengthsPastTheLargestIntSaturate) {
  struct Case {
    std::int64_t a, b;
    std::int32_t expected;
  } cases[] = {
      {INT32_MIN, 0, INT32_MAX},          {INT32_MAX, 0, INT32_MAX},
      {INT32_MIN, INT32_MIN, INT32_MAX},  {INT32_MAX, INT32_MAX, INT32_MAX},
      {-1000000000, 0, 1000000000},       {2000000000, 0, 2000000000},
      {4294967295, 0, INT32_MAX},         {-4294967295, 4294967295, INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hypot2DWide(c.a, c.b), c.expected) << c.a << ", " << c.b;
    // Narrowing a larger side would change the case: 4294967295 would turn into -1 and give a
    // length of 1.
    if (c.a >= INT32_MIN && c.a <= INT32_MAX && c.b >= INT32_MIN && c.b <= INT32_MAX) {
      EXPECT_EQ(Hypot2D(static_cast<std::int32_t>(c.a), static_cast<std::int32_t>(c.b)), c.expected)
          << c.a << ", " << c.b;
    }
  }
}

// A plain cast of an out-of-range double or a NaN is undefined in C++, so the function has to
// settle those cases itself: the nearest limit, and 0 for NaN. 2147483647.9 is not an overflow, as
// truncation brings it to INT32_MAX.
TEST(CubTruncateTest, TruncatesTowardZeroAndSaturatesOutOfRange) {
  struct Case {
    double in;
    std::int32_t expected;
  } cases[] = {
      {1.9, 1},          {-1.9, -1},          {2147483647.9, INT32_MAX}, {-2147483648.9, INT32_MIN},
      {3e9, INT32_MAX},  {-3e9, INT32_MIN},   {1e30, INT32_MAX},         {-1e30, INT32_MIN},
      {std::nan(""), 0}, {0.0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CubTruncate(c.in), c.expected) << c.in;
}

// From 35900 to 100 the raw difference is -35800; adding a full turn gives 200. An exact half turn
// comes out as +18000 in both directions, while 18001 is shorter the other way round and becomes
// -17999. Inputs outside 0..35999 are accepted.
TEST(AngleDiffTest, ShortestSignedTurn) {
  struct Case {
    std::int32_t from, to, expected;
  } cases[] = {
      {35900, 100, 200},  {100, 35900, -200}, {0, 18000, 18000}, {18000, 0, 18000},
      {9000, 9000, 0},    {-100, 100, 200},   {0, 36050, 50},    {27000, 0, 9000},
      {0, 27000, -9000},  {100, 18101, -17999},
  };
  for (const Case& c : cases) EXPECT_EQ(AngleDiff(c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

TEST(ObjBaseRotateVectorTest, TurnsWorldIntoViewAxes) {
  struct Case {
    CubAngles angles;
    CubPose in;
    CubPose expected;
  } cases[] = {
      // A camera at heading 9000 looks along +x, at pitch 9000 straight up.
      {{0, 9000, 0}, At(1000, 0, 0), At(0, 0, 1000)},
      {{9000, 0, 0}, At(0, -1000, 0), At(0, 0, 1000)},
      {{0, 0, 0}, At(5, -6, 7), At(5, -6, 7)},
      {{0, 0, 9000}, At(1000, 0, 0), At(0, -1000, 0)},
  };
  for (const Case& c : cases) {
    CubPose v = c.in;
    // RotateVector changes both of its arguments, so it works on copies and the table stays intact
    // for the comparison.
    CubAngles a = c.angles;
    CubObjBase_CL::RotateVector(&v, &a);
    EXPECT_NEAR(v.x, c.expected.x, 1);
    EXPECT_NEAR(v.y, c.expected.y, 1);
    EXPECT_NEAR(v.z, c.expected.z, 1);
  }
}

// The angles are brought into 0..35999 in place: -9000 becomes 27000, and 72001 loses two full
// turns and leaves 1.
TEST(ObjBaseRotateVectorTest, WrapsTheCallersAngles) {
  CubPose v = At(1, 2, 3);
  CubAngles a{-9000, 36000, 72001};
  CubObjBase_CL::RotateVector(&v, &a);
  EXPECT_EQ(a.pitch, 27000);
  EXPECT_EQ(a.heading, 0);
  EXPECT_EQ(a.roll, 1);
}

TEST(ObjBaseRotateVectorTest, UndoesTheModelToWorldTurn) {
  const CubAngles angle_sets[] = {{1000, 2000, 3000}, {35000, 12345, 500}, {27000, 9000, 18000}};
  for (const CubAngles& angles : angle_sets) {
    const CubPose original = At(10000, -20000, 30000);
    CubPose v = original;
    CubAngles a = angles;
    CubCommonCalc_CL::RotateVector(&v, &a);
    // The first turn may have rewritten the angles, so the second starts from the same set again.
    // The tolerance of 3 allows for the rounding of two turns.
    a = angles;
    CubObjBase_CL::RotateVector(&v, &a);
    EXPECT_NEAR(v.x, original.x, 3);
    EXPECT_NEAR(v.y, original.y, 3);
    EXPECT_NEAR(v.z, original.z, 3);
  }
}

// The grown axis would be 2 * 2147483647 * 0.7071, about 3.04e9, which has to stop at INT32_MAX.
// The two functions turn in opposite directions, so the view turn puts the length on x and the
// world turn puts it on y.
TEST(ObjBaseRotateVectorTest, ExtremeVectorsSaturate) {
  // Both turns of (max, max, 0) by 45 degrees of roll: one axis grows past the range.
  CubPose view = At(INT32_MAX, INT32_MAX, 0);
  CubAngles roll{0, 0, 4500};
  CubObjBase_CL::RotateVector(&view, &roll);
  EXPECT_EQ(view.x, INT32_MAX);
  EXPECT_EQ(view.y, 0);
  EXPECT_EQ(view.z, 0);

  CubPose world = At(INT32_MAX, INT32_MAX, 0);
  CubCommonCalc_CL::RotateVector(&world, &roll);
  EXPECT_EQ(world.x, 0);
  EXPECT_EQ(world.y, INT32_MAX);
  EXPECT_EQ(world.z, 0);
}

// A 32-bit subtraction would make the two extreme corners look one unit apart, since 4294967295
// wraps to -1. A difference of 2000000000 still fits and is returned exactly.
TEST(ObjBaseDistance3DTest, FarApartPointsStayFarApart) {
  struct Case {
    CubPose a, b;
    std::int32_t expected;
  } cases[] = {
      {At(INT32_MIN, INT32_MIN, INT32_MIN), At(INT32_MAX, INT32_MAX, INT32_MAX), INT32_MAX},
      {At(-2000000000, 0, 0), At(1000000000, 0, 0), INT32_MAX},
      {At(-1000000000, 0, 0), At(1000000000, 0, 0), 2000000000},
      {At(0, INT32_MIN, 0), At(0, 0, 0), INT32_MAX},
      {At(0, 0, 2000000000), At(0, 0, -2000000000), INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CubObjBase_CL::Distance3D(c.a, c.b), c.expected);
    EXPECT_EQ(CubObjBase_CL::Distance3D(c.b, c.a), c.expected);
    EXPECT_EQ(CubCommonCalc_CL::Distance3D(c.a, c.b), c.expected);
  }
}

// The length is built in two stages: 3 and 4 give 5, then 5 and 12 give 13. Each stage truncates.
TEST(ObjBaseDistance3DTest, NestsHypot2D) {
  EXPECT_EQ(CubObjBase_CL::Distance3D(At(0, 0, 0), At(3, 4, 12)), 13);
  EXPECT_EQ(CubObjBase_CL::Distance3D(At(100, 100, 100), At(100, 100, 100)), 0);
  EXPECT_EQ(CubObjBase_CL::Distance3D(At(-30000, 0, 0), At(0, 40000, 0)), 50000);
  EXPECT_EQ(CubObjBase_CL::Distance3D(At(0, 0, 0), At(0, 0, -500000)), 500000);
}

// Up is -y, so a target above has a positive pitch and one below wraps to 27000. Straight up or
// down leaves the heading open, and it is then 0, as is everything for two equal points.
TEST(ObjBaseDirectionToTest, AnglesOfTheLookFromOnePointToAnother) {
  struct Case {
    CubPose to;
    std::int32_t pitch, heading;
  } cases[] = {
      {At(0, -1000, 0), 9000, 0},    // straight up
      {At(0, 1000, 0), 27000, 0},    // straight down
      {At(1000, 0, 0), 0, 9000},     // +x
      {At(0, 0, 1000), 0, 0},        // +z
      {At(0, 0, -1000), 0, 18000},
      {At(-1000, 0, 0), 0, 27000},
      {At(1000, -1000, 0), 4500, 9000},
      {At(0, 1000, -1000), 31500, 18000},
      {At(0, 0, 0), 0, 0},
  };
  for (const Case& c : cases) {
    // Nonzero starting values prove that all three angles are written, even when the result is 0.
    CubAngles out{1, 2, 3};
    CubObjBase_CL::DirectionTo(At(0, 0, 0), c.to, &out);
    EXPECT_EQ(out.pitch, c.pitch) << c.to.x << " " << c.to.y << " " << c.to.z;
    EXPECT_EQ(out.heading, c.heading) << c.to.x << " " << c.to.y << " " << c.to.z;
    EXPECT_EQ(out.roll, 0);
  }
}

TEST(ObjBaseDirectionToTest, ViewTurnedByTheAnglesLooksStraightAtTheTarget) {
  const CubPose from = At(1200, -300, -4500);
  const CubPose targets[] = {At(9000, -7000, 3000), At(-5000, 2000, -20000), At(1300, 500, -4400)};
  for (const CubPose& to : targets) {
    CubAngles look;
    CubObjBase_CL::DirectionTo(from, to, &look);
    CubPose d = At(to.x - from.x, to.y - from.y, to.z - from.z);
    const std::int32_t length = CubObjBase_CL::Distance3D(from, to);
    CubObjBase_CL::RotateVector(&d, &look);
    // Angles in hundredths of a degree leave up to ~0.01 degree of error.
    const double tolerance = length * 0.0005 + 2;
    EXPECT_NEAR(d.x, 0, tolerance);
    EXPECT_NEAR(d.y, 0, tolerance);
    EXPECT_NEAR(d.z, length, tolerance);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
