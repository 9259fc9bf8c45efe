#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"
#include "tests/kit/kit_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

CubPose OnScreen(std::int32_t sx, std::int32_t sy) {
  CubPose p;
  p.screenX = sx;
  p.screenY = sy;
  return p;
}

// ---- angles ----

TEST(CommonCalcAngleTest, NormalizeAngle) {
  struct Case {
    std::int32_t in, expected;
  } cases[] = {
      {-1, 35999},     {-36000, 36000}, {-72000, 36000}, {36000, 0},   {72001, 1},
      {0, 0},          {35999, 35999},  {-36001, 35999}, {INT32_MIN, 24352},
  };
  for (const Case& c : cases) EXPECT_EQ(CubCommonCalc_CL::NormalizeAngle(c.in), c.expected) << c.in;
}

TEST(CommonCalcAngleTest, SignedRemainderKeepsTheSignOfTheDividend) {
  struct Case {
    std::int32_t a, b, expected;
  } cases[] = {{7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {7, 0, 0}, {0, 5, 0}, {INT32_MIN, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CubCommonCalc_CL::SignedRemainder(c.a, c.b), c.expected) << c.a << " % " << c.b;
}

TEST(CommonCalcAngleTest, ReflectAngleAddsToTheUnwrappedAngle) {
  EXPECT_EQ(CubCommonCalc_CL::ReflectAngle(1000, 0), 17000);
  EXPECT_EQ(CubCommonCalc_CL::ReflectAngle(1000, 9000), 17000);
  EXPECT_EQ(CubCommonCalc_CL::ReflectAngle(2000, 4500), 25000);
  // -54000 wraps to 18000, but the sum -36000 is a negative multiple: 36000, not 0.
  EXPECT_EQ(CubCommonCalc_CL::ReflectAngle(-54000, 0), 36000);
}

TEST(CommonCalcAngleTest, GetVectorAngle) {
  struct Case {
    std::int32_t u, v, expected;
  } cases[] = {
      {-1000, 0, 0},        {0, 0, 0},           {0, -1000, 9000},     {1000, 0, 18000},
      {0, 1000, 27000},     {-1000, -1000, 4500}, {1000, -1000, 13500}, {1000, 1000, 22500},
      {-1000, 1000, 31500}, {-40000, -40000, 4500},  // the divided-by-3000 quotient
      {1000, -100, 17428},  {1000, 100, 18571},  // truncation, not rounding
  };
  for (const Case& c : cases)
    EXPECT_EQ(CubCommonCalc_CL::GetVectorAngle(c.u, c.v), c.expected) << c.u << ", " << c.v;
}

TEST(CommonCalcAngleTest, DirectionToMatchesTheObjectBase) {
  const CubPose from = At(100, 200, 300);
  const CubPose targets[] = {At(100, -800, 300), At(1100, 200, 300), At(100, 200, 1300),
                             At(-5000, 7000, 9000), At(100, 200, 300)};
  const CubAngles expected[] = {{9000, 0, 0}, {0, 9000, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  for (int i = 0; i < 5; ++i) {
    CubAngles common{7, 7, 7}, base{7, 7, 7};
    CubCommonCalc_CL::DirectionTo(from, targets[i], &common);
    CubObjBase_CL::DirectionTo(from, targets[i], &base);
    EXPECT_EQ(common.pitch, base.pitch) << i;
    EXPECT_EQ(common.heading, base.heading) << i;
    EXPECT_EQ(common.roll, 0) << i;
    if (i < 3) {
      EXPECT_EQ(common.pitch, expected[i].pitch) << i;
      EXPECT_EQ(common.heading, expected[i].heading) << i;
    }
  }
}

// ---- rotations ----

TEST(CommonCalcRotateTest, TurnsModelOffsetsIntoTheWorld) {
  struct Case {
    CubAngles angles;
    CubPose in, expected;
  } cases[] = {
      // The model's forward (-z) at heading 9000 points along -x.
      {{0, 9000, 0}, At(0, 0, -1000), At(-1000, 0, 0)},
      {{0, 0, 9000}, At(1000, 0, 0), At(0, 1000, 0)},
      {{9000, 0, 0}, At(0, 1000, 0), At(0, 0, 1000)},
      {{0, 0, 0}, At(4, -5, 6), At(4, -5, 6)},
  };
  for (const Case& c : cases) {
    CubPose v = c.in;
    CubAngles a = c.angles;
    CubCommonCalc_CL::RotateVector(&v, &a);
    EXPECT_NEAR(v.x, c.expected.x, 1);
    EXPECT_NEAR(v.y, c.expected.y, 1);
    EXPECT_NEAR(v.z, c.expected.z, 1);
  }
  CubPose v = At(0, 0, 0);
  CubAngles a{-1, 36000, -36000};
  CubCommonCalc_CL::RotateVector(&v, &a);
  EXPECT_EQ(a.pitch, 35999);
  EXPECT_EQ(a.heading, 0);
  EXPECT_EQ(a.roll, 36000);
}

TEST(CommonCalcRotateTest, InterceptTurnTakesTheAngleValueAsDegrees) {
  // Heading 90 turns by 90 degrees here, not by 0.9.
  CubPose out;
  CubAngles a{0, 90, 0};
  CubCommonCalc_CL::RotateForIntercept(At(0, 0, -1000), &out, &a);
  EXPECT_NEAR(out.x, -1000, 1);
  EXPECT_NEAR(out.y, 0, 1);
  EXPECT_NEAR(out.z, 0, 1);
  CubAngles b{-36090, 0, 0};
  CubCommonCalc_CL::RotateForIntercept(At(0, 0, -1000), &out, &b);
  EXPECT_EQ(b.pitch, 35910);
}

TEST(CommonCalcRotateTest, Distance3D) {
  EXPECT_EQ(CubCommonCalc_CL::Distance3D(At(0, 0, 0), At(3, 4, 12)), 13);
  EXPECT_EQ(CubCommonCalc_CL::Distance3D(At(-100000, 0, 0), At(100000, 0, 0)), 200000);
  EXPECT_EQ(CubCommonCalc_CL::Distance3D(At(5, 5, 5), At(5, 5, 5)), 0);
}

// Script values reach these with any 32-bit value: sums and differences wrap as
// the machine word does, so an extreme input gives what its wrapped small twin gives.
TEST(CommonCalcExtremeTest, ExtremeInputsGiveTheirWrappedResults) {
  struct VectorCase {
    std::int32_t u, v, expected;
  } const vectors[] = {
      {INT32_MIN, 0, 0},
      {0, INT32_MIN, 9000},
      {INT32_MIN, INT32_MIN, 4500},
      {INT32_MAX, INT32_MAX, 22500},
      {INT32_MIN, 1, 0},  // too small a tilt for single precision: a whole turn
      {1, INT32_MIN, 9000},
  };
  for (const VectorCase& c : vectors)
    EXPECT_EQ(CubCommonCalc_CL::GetVectorAngle(c.u, c.v), c.expected) << c.u << ", " << c.v;

  EXPECT_EQ(CubCommonCalc_CL::ReflectAngle(INT32_MAX, 0), 1057);
  EXPECT_EQ(CubCommonCalc_CL::ReflectAngle(INT32_MIN, 0), 29648);

  struct DirectionCase {
    CubPose from, to, twin_from, twin_to;
  } const directions[] = {
      {At(INT32_MIN, 0, 0), At(INT32_MAX, 0, 0), At(0, 0, 0), At(-1, 0, 0)},
      {At(0, INT32_MAX, INT32_MIN), At(0, INT32_MIN, INT32_MAX), At(0, 0, 0), At(0, 1, -1)},
  };
  for (const DirectionCase& c : directions) {
    CubAngles got, twin;
    CubCommonCalc_CL::DirectionTo(c.from, c.to, &got);
    CubCommonCalc_CL::DirectionTo(c.twin_from, c.twin_to, &twin);
    EXPECT_EQ(got.pitch, twin.pitch);
    EXPECT_EQ(got.heading, twin.heading);
  }

  // The eye at the far end of x, the point at the other: one unit apart once wrapped.
  CubPose far = At(INT32_MAX, 0, 1000);
  CubPose near = At(-1, 0, 1000);
  const CubAngles angles{0, 9000, 0};
  const std::int32_t r1 =
      CubCommonCalc_CL::ProjectPoint(&far, At(INT32_MIN, 0, 0), At(0, 0, 0), angles);
  const std::int32_t r2 = CubCommonCalc_CL::ProjectPoint(&near, At(0, 0, 0), At(0, 0, 0), angles);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(far.screenX, near.screenX);
  EXPECT_EQ(far.screenY, near.screenY);
  EXPECT_EQ(far.depth, near.depth);
  EXPECT_EQ(far.distance, near.distance);
  // Angles at the ends of the range turn the view, not the distance.
  CubPose ahead = At(0, 0, 1000);
  CubCommonCalc_CL::ProjectPoint(&ahead, At(0, 0, 0), At(0, 0, 0), {INT32_MIN, INT32_MAX, 0});
  EXPECT_EQ(ahead.distance, 1000);

  // The two diagonals of the whole plane cross at its middle.
  CubPose out;
  const CubPose a1 = At(INT32_MIN, 0, INT32_MIN), a2 = At(INT32_MAX, 0, INT32_MAX);
  const CubPose b1 = At(INT32_MIN, 0, INT32_MAX), b2 = At(INT32_MAX, 0, INT32_MIN);
  EXPECT_EQ(CubCommonCalc_CL::IntersectSegments(a1, a2, b1, b2, &out), 1);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.z, 0);
}

TEST(CommonCalcExtremeTest, CoursesFromTheEdgeOfTheWorldAreAngles) {
  const CubPose edge = At(INT32_MAX, INT32_MIN, INT32_MAX);
  const CubPose other = At(INT32_MIN, INT32_MAX, INT32_MIN);
  CubAngles out{-1, -1, -1};
  CubAngles along{0, 18000, 0};
  CubCommonCalc_CL::SolveIntercept(edge, &along, INT32_MAX, other, &out, 1);
  EXPECT_GE(out.pitch, 0);
  EXPECT_LE(out.pitch, 36000);
  EXPECT_GE(out.heading, 0);
  EXPECT_LE(out.heading, 36000);

  CubAngles back{0, 18000, 0}, turned{0, 9000, 0};
  CubPose meet;
  CubCommonCalc_CL::IntersectRays(edge, &back, other, &turned, &meet);
  EXPECT_EQ(meet.y, 0);
}

// ---- screen ----

TEST(CommonCalcScreenTest, ScreenScale) {
  EXPECT_DOUBLE_EQ(CubCommonCalc_CL::ScreenScale(100, 0), 97.5);
  EXPECT_DOUBLE_EQ(CubCommonCalc_CL::ScreenScale(100, -1200), 97.5);
  EXPECT_DOUBLE_EQ(CubCommonCalc_CL::ScreenScale(100, -600), 100 * 300 / 0.01 * 1.95);
}

TEST(CommonCalcScreenTest, ProjectPoint) {
  struct Case {
    const char* what;
    CubPose point;
    CubAngles angles;
    std::int32_t screen_x, screen_y, depth, distance, result;
    std::int32_t tolerance;  // off the axes the single-precision turn may lose a unit
  } cases[] = {
      // The eye is base (1000, -500, 2000) + offset (10, 20, 30).
      {"at the eye", At(1010, -480, 2030), {0, 0, 0}, 320, 240, 0, 0, 0, 0},
      // Angles 0 look the way the model faces: along -z. 500000 ahead sinks by
      // 10000: trunc(10000 * 300 / 500600 * 1.95) = 11.
      {"far ahead", At(1010, -480, 2030 - 500000), {0, 0, 0}, 320, 251, 500000, 500000, 11, 0},
      {"40000 ahead", At(1010, -480, 2030 - 40000), {0, 0, 0}, 320, 241, 40000, 40000, 1, 0},
      // Looking along -z, world -x lies to the right: trunc(100 * 300 / 700 * 1.95) = 83.
      {"beside ahead", At(1010 - 100, -480, 2030 - 100), {0, 0, 0}, 403, 240, 100, 141, 83, 1},
      // Heading 9000 faces -x; pitch 9000 faces down (+y).
      {"facing -x", At(1010 - 100, -480, 2030), {0, 9000, 0}, 320, 240, 100, 100, 0, 0},
      {"facing down", At(1010, -480 + 100, 2030), {9000, 0, 0}, 320, 240, 100, 100, 0, 0},
      // Behind the eye: m = -100 + 600 = 500, and -400 + 600 is raised to 300.
      {"100 behind", At(1010, -480 + 50, 2030 + 100), {0, 0, 0}, 320, 298, -100, 111, 58, 0},
      {"400 behind", At(1010, -480 + 50, 2030 + 400), {0, 0, 0}, 320, 337, -400, 403, 97, 0},
  };
  const CubPose base = At(1000, -500, 2000);
  const CubPose offset = At(10, 20, 30);
  for (const Case& c : cases) {
    CubPose p = c.point;
    const std::int32_t r = CubCommonCalc_CL::ProjectPoint(&p, base, offset, c.angles);
    EXPECT_NEAR(p.screenX, c.screen_x, c.tolerance) << c.what;
    EXPECT_NEAR(p.screenY, c.screen_y, c.tolerance) << c.what;
    EXPECT_NEAR(p.depth, c.depth, c.tolerance) << c.what;
    EXPECT_EQ(p.distance, c.distance) << c.what;
    EXPECT_NEAR(r, c.result, c.tolerance) << c.what;
    EXPECT_EQ(p.x, c.point.x) << c.what;  // the position itself is left alone
  }
}

TEST(CommonCalcScreenTest, TestOrientation) {
  struct Case {
    const char* what;
    std::int32_t x2, y2, expected;
  } cases[] = {
      {"one side", 5, 5, 1},      {"other side", 5, -5, -1},   {"on the segment", 5, 0, 2},
      {"at p1", 10, 0, 2},        {"at p0", 0, 0, 2},         {"beyond p1", 11, 0, 0},
      {"behind p0", -1, 0, 0},
  };
  // p0 = (0, 0), p1 = (10, 0); the plane test reads x and z, the screen test screen x and y.
  for (const Case& c : cases) {
    EXPECT_EQ(CubCommonCalc_CL::TestOrientation(At(0, 99, 0), At(10, -99, 0), At(c.x2, 7, c.y2)),
              c.expected)
        << c.what;
    EXPECT_EQ(CubCommonCalc_CL::TestOrientationOnScreen(OnScreen(0, 0), OnScreen(10, 0),
                                                        OnScreen(c.x2, c.y2)),
              c.expected)
        << c.what;
  }
}

// ---- plane geometry ----

TEST(CommonCalcPlaneTest, IntersectSegments) {
  struct Case {
    const char* what;
    std::int32_t a1x, a1z, a2x, a2z, b1x, b1z, b2x, b2z;
    bool hit;
    std::int32_t x, z;
  } cases[] = {
      {"meet at an end point", 0, 0, 10, 10, 10, 10, 20, 0, true, 10, 10},
      {"one inside the other", 0, 0, 10, 0, 2, 0, 8, 0, false, 0, 0},
      {"overlapping on a line", 0, 0, 10, 0, 5, 0, 15, 0, true, 0, 0},
      {"crossing", 0, 0, 10, 10, 0, 10, 10, 0, true, 5, 5},
      {"parallel", 0, 0, 10, 0, 0, 5, 10, 5, false, 0, 0},
      {"apart in x", 0, 0, 10, 10, 11, 0, 20, 10, false, 0, 0},
      {"near miss", 0, 0, 10, 10, 6, 0, 10, 3, false, 0, 0},
      {"a vertical in x", 5, -5, 5, 5, 0, 0, 10, 2, true, 5, 1},
      {"b vertical in x", 0, 0, 10, 10, 3, -10, 3, 10, true, 3, 3},
      {"both vertical", 0, 0, 0, 10, 0, 5, 0, 20, true, 0, 0},
      // Crosses x = 0 at z = -0.5.
      {"truncated toward zero", -10, -3, 10, 2, 0, -10, 0, 10, true, 0, 0},
  };
  for (const Case& c : cases) {
    CubPose out = At(123, 456, 789);
    const std::uint8_t hit = CubCommonCalc_CL::IntersectSegments(
        At(c.a1x, 1, c.a1z), At(c.a2x, 2, c.a2z), At(c.b1x, 3, c.b1z), At(c.b2x, 4, c.b2z), &out);
    EXPECT_EQ(hit != 0, c.hit) << c.what;
    EXPECT_EQ(out.x, c.x) << c.what;
    EXPECT_EQ(out.y, 0) << c.what;
    EXPECT_EQ(out.z, c.z) << c.what;
  }
}

TEST(CommonCalcPlaneTest, IntersectRaysMeetAlongTheForwardDirections) {
  // Heading 18000 faces +z (the model faces -z); heading -9000, that is 27000, faces +x.
  CubAngles ap{0, 18000, 0};
  CubAngles aq{0, -9000, 0};
  CubPose out;
  EXPECT_TRUE(CubCommonCalc_CL::IntersectRays(At(0, 0, 0), &ap, At(-1000, 0, 5000), &aq, &out));
  EXPECT_NEAR(out.x, 0, 1);
  EXPECT_NEAR(out.z, 5000, 1);
  EXPECT_EQ(aq.heading, 27000);
  // Facing away from each other they do not meet.
  CubAngles bp{0, 0, 0};
  CubAngles bq{0, 27000, 0};
  EXPECT_FALSE(CubCommonCalc_CL::IntersectRays(At(0, 0, 0), &bp, At(-1000, 0, 5000), &bq, &out));
}

TEST(CommonCalcPlaneTest, SolveIntercept) {
  CubAngles out{1, 2, 3};
  CubAngles course{0, 0, 0};
  CubCommonCalc_CL::SolveIntercept(At(0, 0, 0), &course, 10, At(1000, 0, 0), &out, 0);
  EXPECT_EQ(out.pitch, 0);
  EXPECT_EQ(out.heading, 0);
  EXPECT_EQ(out.roll, 0);

  // A standing point: straight at it.
  CubAngles expected;
  CubCommonCalc_CL::DirectionTo(At(1000, 0, 0), At(0, -1000, 0), &expected);
  CubCommonCalc_CL::SolveIntercept(At(0, -1000, 0), &course, 0, At(1000, 0, 0), &out, 7);
  EXPECT_EQ(out.pitch, expected.pitch);
  EXPECT_EQ(out.heading, expected.heading);

  // A point leaving the origin along -z at 10 a frame, the mover 1000 to the side at
  // 10 a frame. Times 100, 120, 138, 154, 168 and after the fifth step 181:
  // the course leads to (0, 0, -1810).
  CubCommonCalc_CL::DirectionTo(At(1000, 0, 0), At(0, 0, -1810), &expected);
  CubCommonCalc_CL::SolveIntercept(At(0, 0, 0), &course, 10, At(1000, 0, 0), &out, 10);
  EXPECT_EQ(out.pitch, expected.pitch);
  EXPECT_EQ(out.heading, expected.heading);
  EXPECT_EQ(out.roll, 0);
}

// ---- what needs the kit: its seeded generator and the call log ----

using CommonCalcKitTest = HeadlessKit;

TEST_F(CommonCalcKitTest, InitDrawsTheIndexThenTheTableFromTheSeededGenerator) {
  SRand(4242);
  const std::int32_t index = GetRand(511);
  std::vector<std::int32_t> table;
  for (int i = 0; i < 512; ++i) table.push_back(GetRand(100000));

  SRand(4242);
  CubCommonCalc_CL calc;
  calc.Init(nullptr);
  EXPECT_EQ(calc.RandomIndex, index);
  for (int i = 0; i < 512; ++i) ASSERT_EQ(calc.RandomTable[i], table[i]) << i;

  // The refill repeats it from the same seed.
  SRand(4242);
  calc.RandomTable[0] = -1;
  calc.RandomIndex = 0;
  calc.RefillRandomTable();
  EXPECT_EQ(calc.RandomIndex, index);
  EXPECT_EQ(calc.RandomTable[0], table[0]);
}

TEST_F(CommonCalcKitTest, RandomScalesTheTableEntryAndWraps) {
  CubCommonCalc_CL calc;
  struct Case {
    std::int32_t entry, n, expected;
  } cases[] = {
      {100000, 9, 9}, {0, 9, 0}, {50000, 9, 4},  // 4.99995 truncates
      {100000, 0, 0}, {99999, 100000, 99999}, {100000, 100000, 100000},
  };
  for (const Case& c : cases) {
    calc.RandomTable[7] = c.entry;
    calc.RandomIndex = 7;
    EXPECT_EQ(calc.Random(c.n), c.expected) << c.entry << " of " << c.n;
    EXPECT_EQ(calc.RandomIndex, 8);
  }
  calc.RandomIndex = 511;
  calc.Random(5);
  EXPECT_EQ(calc.RandomIndex, 0);

  // After Init the 513th call reads the entry of the first.
  calc.Init(nullptr);
  const std::int32_t first = calc.Random(1000);
  for (int i = 0; i < 511; ++i) {
    const std::int32_t r = calc.Random(1000);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 1000);
  }
  EXPECT_EQ(calc.Random(1000), first);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(calc.Random(0), 0);
}

// ---- outlined text ----

TEST_F(CommonCalcKitTest, DrawOutlinedTextDrawsFourOutlinesThenTheText) {
  kit::test::EnableCallLog(true);
  kit::test::ClearCallLog();
  CubCommonCalc_CL::DrawOutlinedText(100, 50, 255, 0xFFFFFF, 128, 0x000000, 7, "HP %d", 42);
  std::vector<std::string> calls;
  for (const auto& e : kit::test::CallLog()) calls.push_back(e.name + " " + e.args);
  const std::vector<std::string> expected = {
      "SetDrawBlendMode 1 128",
      "DrawStringToHandle 101 50 HP 42 0 7 0",
      "DrawStringToHandle 99 50 HP 42 0 7 0",
      "DrawStringToHandle 100 51 HP 42 0 7 0",
      "DrawStringToHandle 100 49 HP 42 0 7 0",
      "SetDrawBlendMode 0 255",
      "DrawStringToHandle 100 50 HP 42 16777215 7 0",
  };
  EXPECT_EQ(calls, expected);

  // The formatted text is cut at 255 bytes; the outline may be opaque and the text blended.
  kit::test::ClearCallLog();
  const std::string long_text(300, 'A');
  CubCommonCalc_CL::DrawOutlinedText(0, 0, 64, 1, 255, 2, 7, "%s", long_text.c_str());
  const auto& log = kit::test::CallLog();
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[0].args, "0 255");
  EXPECT_EQ(log[5].args, "1 64");
  EXPECT_NE(log[6].args.find(" " + std::string(255, 'A') + " "), std::string::npos);
  EXPECT_EQ(log[6].args.find(std::string(256, 'A')), std::string::npos);
}

// ---- what needs the root object ----

class TestSlopeGround : public CubGround_CL {
 public:
  // Falls 1 unit in y per 10 units of x (y grows downwards).
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t) const override { return x / 10; }
};

using CommonCalcRootTest = GameFixture;

TEST_F(CommonCalcRootTest, RefillKeepsTheOwner) {
  root().CommonCalc.RefillRandomTable();
  EXPECT_EQ(root().CommonCalc.Owner, &root());
}

TEST_F(CommonCalcRootTest, GetKeyNameReadsTheKeyTableRow) {
  CubCommonCalc_CL& calc = root().CommonCalc;
  root().KeyTable[0] = 16;
  root().KeyTable[48] = 57;
  root().KeyTable[1] = 0;
  ASSERT_NE(calc.GetKeyName(0), nullptr);
  EXPECT_STREQ(calc.GetKeyName(0), "Q key");
  EXPECT_STREQ(calc.GetKeyName(48), "Space");
  EXPECT_STREQ(calc.GetKeyName(1), "");
  EXPECT_EQ(calc.GetKeyName(49), nullptr);
  EXPECT_EQ(calc.GetKeyName(-1), nullptr);
}

TEST_F(CommonCalcRootTest, GetGroundTilt) {
  CubCommonCalc_CL& calc = root().CommonCalc;
  CubAngles out{9, 9, 9};
  // No ground yet: level, the heading passed through.
  calc.GetGroundTilt(At(0, 0, 0), CubAngles{100, 4500, 200}, &out);
  EXPECT_EQ(out.pitch, 0);
  EXPECT_EQ(out.heading, 4500);
  EXPECT_EQ(out.roll, 0);

  root().ObjectManager.Register(new TestSlopeGround, CubRegisterKind::Ground);
  // Heights -50 and +50 either side in x: d = -100, the angle 17428 - 18000 = -572.
  calc.GetGroundTilt(At(2000, 0, 300), CubAngles{0, 0, 0}, &out);
  EXPECT_EQ(out.pitch, 0);
  EXPECT_EQ(out.heading, 0);
  EXPECT_EQ(out.roll, 572);
  // Turned a quarter, the same slope becomes pitch.
  calc.GetGroundTilt(At(2000, 0, 300), CubAngles{0, 9000, 0}, &out);
  EXPECT_EQ(out.pitch, -572);
  EXPECT_EQ(out.heading, 9000);
  EXPECT_EQ(out.roll, 0);
  // At the edge of the world the probes wrap around to the other side.
  calc.GetGroundTilt(At(INT32_MAX, 0, INT32_MIN), CubAngles{0, 0, 0}, &out);
  EXPECT_EQ(out.heading, 0);
  EXPECT_GE(out.roll, -18000);
  EXPECT_LE(out.roll, 18000);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
