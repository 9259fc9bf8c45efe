// The fighters' shared flight rules: the angle clamp round level, the
// drag, thrust and turn limit from bank, nose and speed, with each fighter's
// own numbers, and the look ahead along the nose that keeps them off the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_object_factory.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/aircraft/cub_f15c_dog_fight.h"
#include "Object/Concreate/aircraft/cub_jet_pursuit.h"
#include "Object/Concreate/aircraft/cub_mig21.h"
#include "Object/cub_game_object.h"
#include "tests/game/game_fixture.h"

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

// ---- the look ahead ----

class JetLookAheadTest : public FactoryFixture {
 protected:
  CubGameObject_CL* Make(std::int32_t type, CubPose pose, CubAngles angles) {
    auto* o = dynamic_cast<CubGameObject_CL*>(factory().CreateObject(type, pose, angles, 0));
    EXPECT_NE(o, nullptr) << type;
    return o;
  }
};

// The MiG-21 looks 15 frames ahead, the dogfight F-15 30.
struct Fighter {
  std::int32_t type, frames;
};
constexpr Fighter kFighters[] = {{CubMig21_CL::kTypeId, 15}, {9990, 30}};

TEST_F(JetLookAheadTest, ThePointAheadLiesAlongTheNoseAtAnyHeadingPitchAndBank) {
  // Model point 0 is the tip of the nose, on the model's -z axis: as drawn,
  // it points where the fighter flies. The point frames x speed ahead lies
  // along it, that far off, however the fighter is turned.
  for (const Fighter& f : kFighters) {
    for (std::int32_t heading : {3000, 12000, 20000, 30000}) {
      for (std::int32_t pitch : {0, 1500, 34500}) {
        for (std::int32_t roll : {0, 4000, 32000}) {
          SCOPED_TRACE(testing::Message() << f.type << " heading " << heading << " pitch " << pitch
                                          << " roll " << roll);
          const CubPose at = At(10000, -40000, -20000);
          CubGameObject_CL* jet = Make(f.type, at, CubAngles{pitch, heading, roll});
          jet->ForwardSpeed = 2000;
          jet->TransformModel(0);
          const CubPose tip = jet->GetPointWorld(0);
          const double nx = tip.x - at.x, ny = tip.y - at.y, nz = tip.z - at.z;
          const double scale = f.frames * 2000.0 / std::sqrt(nx * nx + ny * ny + nz * nz);
          std::int32_t alt_now = 0, alt_ahead = 0;
          const CubPose ahead = JetLookAhead(jet, f.frames, &alt_now, &alt_ahead);
          ASSERT_EQ(jet->Pose.y, at.y + 20) << "it sinks first";
          // Truncations of the short nose, scaled up: within 1 % of the way.
          const double slack = f.frames * 20.0;
          EXPECT_NEAR(ahead.x - jet->Pose.x, nx * scale, slack);
          EXPECT_NEAR(ahead.y - jet->Pose.y, ny * scale, slack);
          EXPECT_NEAR(ahead.z - jet->Pose.z, nz * scale, slack);
          // Without a ground the heights are taken from level 0.
          EXPECT_EQ(alt_now, -1 - jet->Pose.y);
          EXPECT_EQ(alt_ahead, -1 - ahead.y);
          jet->Remove();
        }
      }
    }
  }
}

TEST_F(JetLookAheadTest, AFighterTurningOverFlatGroundHoldsItsBand) {
  // Each in its band (id 0: the MiG-21 at -18000, the F-15 at -20000), level,
  // with a waypoint far off 170 degrees round: it banks 40 degrees into a
  // full-rate turn through the headings off the axes and flies on level.
  // Nowhere is it near the ground, so the band alone rules its nose.
  struct Row {
    std::int32_t type, band, heading;
  };
  const Row rows[] = {{CubMig21_CL::kTypeId, -18000, 12000}, {CubMig21_CL::kTypeId, -18000, 30000},
                      {9990, -20000, 12000}, {9990, -20000, 30000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.type << " heading " << r.heading);
    CubGameObject_CL* jet = Make(r.type, At(0, r.band, 0), CubAngles{0, r.heading, 0});
    jet->ObjectId = 0;
    CubPose far = At(0, 0, -2000000);
    CubAngles course{0, r.heading + 17000, 0};
    CubCommonCalc_CL::RotateVector(&far, &course);
    PushAircraftWaypoint(jet, far.x, r.band, far.z);
    // y grows downwards: the lowest point has the largest y.
    std::int32_t lowest = INT_MIN, highest = INT_MAX, most_bank = 0;
    int flagged = 0;
    for (int frame = 0; frame < 400; ++frame) {
      jet->Update();
      lowest = std::max(lowest, jet->Pose.y);
      highest = std::min(highest, jet->Pose.y);
      most_bank = std::max(most_bank, std::abs(AngleDiff(0, jet->Angles.roll)));
      if (auto* m = dynamic_cast<CubMig21_CL*>(jet)) flagged += m->TooLow;
      if (auto* d = dynamic_cast<CubF15cDogFight_CL*>(jet)) flagged += d->NearGround;
    }
    EXPECT_EQ(most_bank, 4000) << "a full-rate turn";
    EXPECT_LT(std::abs(AngleDiff(jet->Angles.heading, course.heading)), 1000) << "turned round";
    EXPECT_EQ(flagged, 0);
    // The band's 1000 either way, and a few frames of sinking while the nose comes level.
    EXPECT_LE(lowest, r.band + 1500);
    EXPECT_GE(highest, r.band - 1500);
    jet->Remove();
  }
}

}  // namespace TORVAX_TEST_FILE
}  // namespace
