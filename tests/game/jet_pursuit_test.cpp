// The fighters' shared flight rules: the angle clamp round level and the
// drag, thrust and turn limit from bank, nose and speed, with each fighter's
// own numbers.
#include <gtest/gtest.h>

#include <cstdint>

#include "Object/Concreate/aircraft/cub_jet_pursuit.h"
#include "Object/cub_game_object.h"

namespace {
namespace TORVAX_TEST_FILE {

TEST(JetPursuit, ClampAngleHoldsWithinTheLimitOfLevelEitherWay) {
  struct Case {
    std::int32_t angle, limit, expected;
  };
  const Case cases[] = {
      {0, 3000, 0},          {3000, 3000, 3000},    {3001, 3000, 3000},
      {17999, 3000, 3000},   {18000, 3000, 18000},  {18001, 3000, 33000},
      {32999, 3000, 33000},  {33000, 3000, 33000},  {35999, 3000, 35999},
      {-100, 3000, 35900},   {-5000, 4000, 32000},  {40000, 2000, 2000},
      {36000 + 35000, 2000, 35000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JetClampAngle(c.angle, c.limit), c.expected)
        << "angle " << c.angle << " limit " << c.limit;
  }
}

TEST(JetPursuit, EnergyFromBankNoseAndSpeedWithEachFightersNumbers) {
  constexpr CubJetEnergyRule kF15{19, 3000, 1200, 150};
  constexpr CubJetEnergyRule kMig{15, 2000, 1400, 130};
  struct Case {
    const CubJetEnergyRule* rule;
    std::int32_t roll, pitch, speed;
    std::int32_t drag, thrust, turn;  // turn 999: left as it was
  };
  const Case cases[] = {
      {&kF15, 0, 0, 3000, 3, 15, 999},
      // 40 degrees of bank or more: the full drag, either side.
      {&kF15, 4000, 0, 3000, 22, 15, 999},
      {&kF15, 36000 - 9000, 0, 3000, 22, 15, 999},
      {&kMig, 2000, 0, 3000, 10, 15, 999},
      // The nose beyond the limit counts as the limit.
      {&kF15, 0, 6000, 3000, 3, 23, 999},
      {&kF15, 0, 36000 - 1500, 3000, 3, 11, 999},
      {&kMig, 0, 2000, 3000, 3, 23, 999},
      // The turn shrinks only below the least speed + 200.
      {&kF15, 0, 0, 1400, 3, 15, 999},
      {&kF15, 0, 0, 1399, 3, 15, 199},
      {&kF15, 0, 0, 1200, 3, 15, 50},
      {&kMig, 0, 0, 1500, 3, 15, 115},
  };
  for (const Case& c : cases) {
    CubGameObject_CL jet;
    jet.Angles.roll = c.roll;
    jet.Angles.pitch = c.pitch;
    jet.ForwardSpeed = c.speed;
    std::int32_t drag = -1, thrust = -1, turn = 999;
    std::uint8_t freeze = 0;
    JetEnergyStep(&jet, *c.rule, &drag, &thrust, &turn, freeze);
    EXPECT_EQ(drag, c.drag) << "roll " << c.roll;
    EXPECT_EQ(thrust, c.thrust) << "pitch " << c.pitch;
    EXPECT_EQ(turn, c.turn) << "speed " << c.speed;
    EXPECT_EQ(freeze, 0);
  }
}

TEST(JetPursuit, FreezeCountdownStopsTheTurnWhileItRuns) {
  constexpr CubJetEnergyRule kRule{19, 3000, 1200, 150};
  CubGameObject_CL jet;
  jet.ForwardSpeed = 1300;
  std::int32_t drag = 0, thrust = 0, turn = 999;
  std::uint8_t freeze = 2;
  JetEnergyStep(&jet, kRule, &drag, &thrust, &turn, freeze);
  EXPECT_EQ(turn, 0);
  EXPECT_EQ(freeze, 1);
  JetEnergyStep(&jet, kRule, &drag, &thrust, &turn, freeze);
  EXPECT_EQ(freeze, 0);
  turn = 999;
  JetEnergyStep(&jet, kRule, &drag, &thrust, &turn, freeze);
  EXPECT_EQ(turn, 125);
  EXPECT_EQ(freeze, 0);
}

}  // namespace TORVAX_TEST_FILE
}  // namespace
