// Tanks in the running game: an M1A1 and a Type-90 face each other on the
// flat range and shoot until one burns out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// One game directory serves the whole suite and is deleted with it, while the end-process handler
// is removed after each test so that it can't carry over into the next.
class TankScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = new harness::TempGameDir(true); }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }
  static harness::TempGameDir* dir_;
};

harness::TempGameDir* TankScene::dir_ = nullptr;

struct Hull {
  std::int32_t type, head, gun;
  bool enemy;
};

TEST_F(TankScene, DuelOnTheFlatRangeBurnsOneTankOutAfterSevenPasses) {
  dir_->WriteFile("senario/Senario01000.sen",
                  "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                  "0 OBJ CREA 20 -1 0 0 0 0 0 0\n"
                  "0 OBJ CREA 14 -1 0 0 -30000 0 18000 0\n"
                  "0 CMR MANU\n"
                  "0 CMR INIT 9000 -2500 -15000 0 27000 0\n");
  // Turns an end of the process into an exception.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const Hull hulls[] = {{50230, 50231, 50232, true}, {50180, 50181, 50182, false}};
  std::vector<std::int32_t> made;
  CubSystemManager_CL* observed = nullptr;
  const Hull* first_hit = nullptr;
  std::int32_t hit_id = 0;
  int zero_passes = 0, gone_pass = -1, fall_pass = -1, counter_at_hit = 0;
  bool parts_gone = false;
  int fire_after_gone = 0;

  harness::RunOptions o;
  o.data_dir = dir_->path();
  o.frames = 700;
  o.enter_state = CubSceneState::Tutorial;
  o.shots.push_back({120, dir_->path() + "/tanks.png"});
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->Director.SkillLevel = 10;
    // A different root has its own factory, so the observer is attached again whenever the root
    // changes. Creations under each root seen go into the same list.
    if (root != observed) {
      observed = root;
      root->ObjectFactory.SetCreationObserver(
          [&made](const CubCreationRecord& r) { made.push_back(r.typeId); });
    }
    CubObjectManager_CL& om = root->ObjectManager;
    const auto counter = [&](const Hull& h) {
      return h.enemy ? root->Director.EnemyAliveCount : root->Director.FriendlyAliveCount;
    };
    if (!first_hit) {
      for (const Hull& h : hulls) {
        CubObjBase_CL* tank = om.FindByTypeId(h.type);
        // The first tank seen at 0 hit points is remembered by its id, along with its side's
        // counter before the loss. Both are needed later, when the tank itself can no longer be
        // found.
        if (tank && tank->GetHitPoints() == 0) {
          first_hit = &h;
          hit_id = tank->ObjectId;
          counter_at_hit = counter(h);
          break;
        }
      }
    }
    if (!first_hit || gone_pass >= 0) return;
    CubObjBase_CL* tank = om.FindById(hit_id);
    // The pass that finds the hit also comes through here, so it is the first of the seven
    // counted.
    if (tank) {
      EXPECT_EQ(tank->GetHitPoints(), 0u);
      ++zero_passes;
      EXPECT_EQ(counter(*first_hit), counter_at_hit) << pass;
    } else {
      gone_pass = pass;
      // fall_pass stays -1 unless the counter is exactly one lower in this same pass, for example
      // 1 and then 0. Otherwise the later comparison with gone_pass fails.
      if (counter(*first_hit) == counter_at_hit - 1) fall_pass = pass;
      parts_gone = !om.FindByTypeId(first_hit->head) && !om.FindByTypeId(first_hit->gun);
      fire_after_gone = static_cast<int>(std::count(made.begin(), made.end(), 33001));
    }
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_FALSE(r.fatal.has_value());
  EXPECT_GT(std::count(made.begin(), made.end(), 40000), 1);
  // Without a hit, gone_pass and fall_pass would both be -1 and compare equal, so this has to stop
  // the test first.
  ASSERT_NE(first_hit, nullptr);
  EXPECT_EQ(zero_passes, 7);
  EXPECT_EQ(fall_pass, gone_pass);
  EXPECT_TRUE(parts_gone);
  EXPECT_EQ(fire_after_gone, 1);
  EXPECT_TRUE(r.shots_missing.empty());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
