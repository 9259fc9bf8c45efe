// How each machine leaves the battle: the kill it reports and the alive
// counter it lowers, once, however often it is hit or passed after its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/cub_destroy_once.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class FlatGround : public CubGround_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionTerrain; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
};

// A cannon shell fired by the player's machine (owner type 0); it only names
// its owner and is never in the scene itself.
class PlayerShell : public CubObjBase_CL {
 public:
  PlayerShell() {
    OwnerId = 999999;  // no object in the scene has this number
    OwnerType = 0;
  }
  std::int32_t GetTypeId() override { return 40001; }
};

enum class Counter { None, Friendly, Enemy };

struct Row {
  const char* what;
  std::int32_t type;    // as the factory builds it
  std::int32_t height;  // above the ground where it is hit
  Counter counter;      // the alive counter it is in from its creation
  bool dropsAtTheHit;   // the counter falls as it is destroyed, not when it is removed
  // What the kill report shows. An enemy's kill by the player's shell raises
  // the player's tally of its class (1 and 2 the "other" kills, 4 aircraft);
  // a lost friend makes the loss call that names its class (1 gives 30, 4
  // gives 29), -1 when no loss is reported.
  int otherKills, aircraftKills;
  std::int32_t lossCall;
};

class DyingPathsTest : public FactoryFixture {
 protected:
  std::vector<std::int32_t> RadioIds() {
    std::vector<std::int32_t> ids;
    for (CubRadioNode* n = root().SoundManager.RadioHead; n; n = n->next) ids.push_back(n->id);
    return ids;
  }
  void Pass() {
    ++root().FrameCounter;
    root().ObjectManager.Update();
  }

  // Builds the machine on flat ground, destroys it with the player's shell,
  // hits it again, kills it again as a scenario's DEAD would, and passes it
  // to its end and beyond. Checks the counters on the way; returns the radio
  // calls the loss made.
  std::vector<std::int32_t> Destroy(const Row& r, int seed) {
    CubGameDirector_CL& d = root().Director;
    root().ObjectManager.Reset(&root());
    d.FriendlyAliveCount = d.EnemyAliveCount = 0;
    d.OtherKills = d.AircraftKills = d.WalkingMachineKills = 0;
    d.RadioCooldownA = d.RadioCooldownB = 0;
    d.MedalStats[CubMedalStat::FriendlyLost] = 0;
    d.SceneFrameCount = 200;  // past the opening frames that spare the enemy side
    root().SoundManager.ClearMessages();
    root().SoundManager.RadioHold = 100000;  // every call stays queued to be read
    auto* ground = new FlatGround;
    ground->MapWidth = ground->MapHeight = 100;
    ground->Init(&root(), At(0, 0, 0), CubAngles{});
    root().ObjectManager.Register(ground, CubRegisterKind::Ground);
    SRand(seed);

    CubObjBase_CL* machine = factory().CreateObject(r.type, At(0, -r.height, 0), CubAngles{}, 0);
    EXPECT_NE(machine, nullptr);
    if (!machine) return {};
    const std::int32_t id = machine->ObjectId;
    EXPECT_NE(id, -1);
    const int friendly = r.counter == Counter::Friendly ? 1 : 0;
    const int enemy = r.counter == Counter::Enemy ? 1 : 0;
    EXPECT_EQ(d.FriendlyAliveCount, friendly);
    EXPECT_EQ(d.EnemyAliveCount, enemy);

    PlayerShell shell;
    machine->TakeDamage(1000000, &shell);
    EXPECT_EQ(machine->GetHitPoints(), 0u);
    d.RadioCooldownB = 0;  // so that a second loss report would be heard too
    machine->TakeDamage(1000000, &shell);
    CubDestroyOnce(machine, &shell);
    const int kept = r.dropsAtTheHit ? 0 : 1;
    EXPECT_EQ(d.FriendlyAliveCount, friendly * kept);
    EXPECT_EQ(d.EnemyAliveCount, enemy * kept);

    int passes = 0;
    while (root().ObjectManager.FindById(id) && passes < 400) {
      // Still there: a counter that falls at the end has not fallen yet.
      EXPECT_EQ(d.FriendlyAliveCount, friendly * kept) << passes;
      EXPECT_EQ(d.EnemyAliveCount, enemy * kept) << passes;
      Pass();
      ++passes;
    }
    EXPECT_EQ(root().ObjectManager.FindById(id), nullptr) << "still there after 400 passes";
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(d.FriendlyAliveCount, 0);
    EXPECT_EQ(d.EnemyAliveCount, 0);
    EXPECT_EQ(d.OtherKills, r.otherKills);
    EXPECT_EQ(d.AircraftKills, r.aircraftKills);
    EXPECT_EQ(d.WalkingMachineKills, 0);
    EXPECT_EQ(d.MedalStats[CubMedalStat::FriendlyLost], r.lossCall >= 0 ? 1 : 0);
    return RadioIds();
  }
};

TEST_F(DyingPathsTest, EachMachineReportsItsKillAndLeavesItsCounterOnce) {
  using C = Counter;
  const Row rows[] = {
      // Ground vehicles: the MLRS and the 2K22 leave their counters with the
      // final blast, the CCV as its dying starts; the radar truck is in none.
      {"MLRS", 26, 0, C::Friendly, false, 0, 0, 30},
      {"2K22", 9, 0, C::Enemy, false, 1, 0, -1},
      {"CCV Type-82", 6, 0, C::Friendly, true, 0, 0, 30},
      {"radar truck", 37, 0, C::None, false, 1, 0, -1},
      // The duel fighters vanish with no report on either side.
      {"F-15J duel fighter", 10002, 30000, C::None, false, 0, 0, -1},
      {"F-15C duel fighter", 10003, 30000, C::None, false, 0, 0, -1},
      // The cruise missile is gone at once, an aircraft kill.
      {"BGM-109", 42, 3000, C::Enemy, true, 0, 1, -1},
      // The drop C-17 reports nothing and counts nowhere; the landing one
      // leaves the friends as it is hit, unreported; the scripted transport
      // reports an aircraft, and only the one made as an enemy was counted,
      // among the friends.
      {"C-17 low-altitude drop", 8999, 3000, C::None, false, 0, 0, -1},
      {"landing C-17", 9994, 3000, C::Friendly, true, 0, 0, -1},
      {"C-17 transport, friendly", 11000, 3000, C::None, false, 0, 0, 29},
      {"C-17 transport, enemy", 11001, 3000, C::Friendly, true, 0, 1, -1},
      // The helicopters fall and leave their side's count once the wreck is down.
      {"AH-64D, enemy", 21, 3000, C::Enemy, false, 0, 1, -1},
      {"AH-64D, friendly", 45, 3000, C::Friendly, false, 0, 0, 29},
      {"Ka-50", 8, 3000, C::Enemy, false, 0, 1, -1},
      // The drone is never counted; its loss is an aircraft's. Without a route
      // it hangs where it is, so it is hit on the ground.
      {"UAV", 33, 0, C::None, false, 0, 0, 29},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A loss call names the class only when its draw is above 45 (else the
    // plain call 26): the first seed that gives a named call shows the class.
    std::vector<std::int32_t> calls;
    for (int seed = 1; seed <= 12; ++seed) {
      calls = Destroy(r, seed);
      if (r.lossCall < 0 || calls != std::vector<std::int32_t>{26}) break;
    }
    if (r.lossCall < 0) {
      EXPECT_TRUE(calls.empty());
    } else {
      EXPECT_EQ(calls, std::vector<std::int32_t>{r.lossCall});
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
