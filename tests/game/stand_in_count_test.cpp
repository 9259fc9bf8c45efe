// Stand-in units keep the director's alive counts and kill statistics as the
// classes they stand for will: enemies count themselves once, leave the count
// when they finish dying and report their kill class; the escorted JH-7 counts
// its own loss.
#include <cstdint>

#include "Object/cub_game_object.h"
#include "Object/cub_stand_in.h"
#include "tests/game/game_fixture.h"

namespace {

class StandInCountTest : public FactoryFixture {
 protected:
  CubGameDirector_CL& director() { return root().Director; }
  CubObjBase_CL* Create(std::int32_t type) {
    return factory().CreateObject(type, CubPose{}, CubAngles{}, 0);
  }
};

TEST_F(StandInCountTest, EnemyUnitsCountOnceAndReportTheirKillClass) {
  struct Case {
    std::int32_t type;
    std::int32_t enemies;  // after creation
    std::int32_t friends;
    std::int32_t otherKills, walkerKills, aircraftKills;  // after the player's kill
  };
  const Case cases[] = {
      {30, 1, 0, 0, 1, 0},  // the Elephant: a walking machine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    root().Reset();
    auto* unit = dynamic_cast<CubStandInUnit_CL*>(Create(c.type));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(director().EnemyAliveCount, c.enemies);
    EXPECT_EQ(director().FriendlyAliveCount, c.friends);

    // Shot by the player (attacker type 0).
    std::int32_t countdown = 0;
    unit->StartDying(&countdown, 7, 0);
    EXPECT_EQ(director().OtherKills, c.otherKills);
    EXPECT_EQ(director().WalkingMachineKills, c.walkerKills);
    EXPECT_EQ(director().AircraftKills, c.aircraftKills);
    EXPECT_EQ(director().EnemyAliveCount, c.enemies) << "still counted while dying";
    unit->FinishDying();
    EXPECT_EQ(director().EnemyAliveCount, 0);
    unit->FinishDying();
    EXPECT_EQ(director().EnemyAliveCount, 0) << "leaves the count only once";
  }
}

TEST_F(StandInCountTest, KillClassFollowsTheClassItStandsFor) {
  using L = CubStandInLook;
  struct Case {
    const char* name;
    L look;
    std::int32_t killClass;
  };
  const Case cases[] = {
      {"CubRadarTruck_CL", L::Unit, CubKillClass::Vehicle},
      {"CubMlrsBody_CL", L::Unit, CubKillClass::Vehicle},
      {"CubM1a1Body_CL", L::Unit, CubKillClass::Armoured},
      {"Cub2k22Body_CL", L::Unit, CubKillClass::Armoured},
      {"CubKervTigerBody_CL", L::Unit, CubKillClass::WalkingMachine},
      {"CubRadarSite_CL", L::Building, CubKillClass::Facility},
      {"CubKa50Body_CL", L::Aircraft, CubKillClass::Aircraft},
      {nullptr, L::Unit, CubKillClass::WalkingMachine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(none)");
    EXPECT_EQ(CubStandInUnit_CL::KillClassOf(c.name, c.look), c.killClass);
  }
}

TEST_F(StandInCountTest, TheJh7CountsItsLossWhenDestroyed) {
  struct Case {
    std::int32_t type;
    std::int32_t losses, friends;
  };
  const Case cases[] = {
      {10001, 1, 5},
      {10000, 0, 6},  // the Su-25 is no escort
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    root().Reset();
    director().FriendlyAliveCount = 6;
    CubObjBase_CL* plane = Create(c.type);
    ASSERT_NE(plane, nullptr);
    plane->SetHitPoints(10);
    plane->TakeDamage(4, nullptr);
    EXPECT_EQ(director().EventFlagA, 0) << "not on a mere hit";
    plane->TakeDamage(20, nullptr);
    EXPECT_EQ(director().EventFlagA, c.losses);
    EXPECT_EQ(director().FriendlyAliveCount, c.friends);
  }
}

}  // namespace
