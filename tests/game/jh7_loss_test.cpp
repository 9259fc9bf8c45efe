// The escorted JH-7 counts its own loss, once, when it is destroyed; the
// Su-25 is no escort.
#include <cstdint>

#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class Jh7LossTest : public FactoryFixture {
 protected:
  CubGameDirector_CL& director() { return root().Director; }
  CubObjBase_CL* Create(std::int32_t type) {
    return factory().CreateObject(type, CubPose{}, CubAngles{}, 0);
  }
};

TEST_F(Jh7LossTest, TheJh7CountsItsLossWhenDestroyed) {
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

}  // namespace TORVAX_TEST_FILE
}  // namespace
