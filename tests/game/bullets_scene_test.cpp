// Rounds fired by scene scripts in the running game: what they do to trucks
// in an empty scene, and what they leave on the ground.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Control/cub_game_director.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class BulletsScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = new harness::TempGameDir(true); }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }

  harness::RunResult RunScene(const std::string& script, int frames,
                              std::function<void(int)> on_pass) {
    dir_->WriteFile("senario/Senario01000.sen", script);
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = frames;
    o.enter_state = CubSceneState::Tutorial;
    o.on_pass = std::move(on_pass);
    return harness::Run(o);
  }

  static harness::TempGameDir* dir_;
};

harness::TempGameDir* BulletsScene::dir_ = nullptr;

TEST_F(BulletsScene, RoundsHitDamageAndBurstOnUnitsWithoutTerrain) {
  // Four friendly Type-13s of 300 hit points; each round starts one step
  // short of its unit.
  const std::string script =
      "0 OBJ CREA 28 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 28 -1 20000 0 0 0 0 0\n"
      "0 OBJ CREA 28 -1 40000 0 0 0 0 0\n"
      "0 OBJ CREA 28 -1 43000 0 0 0 0 0\n"
      "0 CMR MANU\n"
      "0 CMR INIT 20000 -3000 -15000 0 0 0\n"
      "1 OBJ CREA 40000 -1 0 -400 4500 0 0 0\n"
      "1 OBJ CREA 40001 -1 20000 -400 5500 0 0 0\n"
      "1 OBJ CREA 40002 -1 40000 -400 3000 0 0 0\n";
  std::vector<CubObjBase_CL*> trucks;
  std::vector<std::vector<std::uint32_t>> hp;  // per pass, per truck
  harness::RunResult r = RunScene(script, 12, [&](int) {
    if (!CurrentRoot()) return;
    CubObjectManager_CL& m = CurrentRoot()->ObjectManager;
    if (trucks.empty())
      for (CubObjectListNode* n = m.MainList.first; n; n = n->next)
        if (n->object->GetTypeId() == 28) trucks.push_back(n->object);
    std::vector<std::uint32_t> now;
    for (CubObjBase_CL* t : trucks) {
      // A destroyed truck may have left the lists; read only living ones.
      bool alive = false;
      for (CubObjectListNode* n = m.MainList.first; n; n = n->next) alive |= n->object == t;
      now.push_back(alive ? t->GetHitPoints() : 0u);
    }
    hp.push_back(now);
  });
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_FALSE(r.fatal.has_value());
  ASSERT_EQ(trucks.size(), 4u);
  const std::vector<std::uint32_t>& end = hp.back();
  EXPECT_EQ(end[0], 300u - 150u);       // the gun bullet's 150
  EXPECT_EQ(end[1], 300u - 8u);         // a young cannon bullet, flat
  EXPECT_EQ(end[2], 300u - 150u);       // the explosive bullet, direct and blast
  // The blast, 3000 from the fourth, in two passes.
  EXPECT_EQ(end[3], 300u - 40u - 40u);
  bool saw_one_pass = false;
  for (const auto& h : hp) saw_one_pass |= h.size() == 4 && h[3] == 260u;
  EXPECT_TRUE(saw_one_pass);
}

TEST_F(BulletsScene, GunBulletsIntoTheGroundLeaveTheirMarksAndNoStatistics) {
  std::string script = "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n0 CMR MANU\n0 CMR INIT 0 -3000 -15000 0 0 0\n";
  for (int i = 0; i < 12; ++i)
    script += "1 OBJ CREA 40000 -1 " + std::to_string(i * 3000 - 16000) + " -2000 0 4500 0 0\n";
  harness::RunResult r = RunScene(script, 25, nullptr);
  ASSERT_EQ(r.exit_status, 0);
  const std::string& objects = r.state["objects"];
  int marks = 0;
  for (auto at = objects.find("\"type\": 31014,"); at != std::string::npos;
       at = objects.find("\"type\": 31014,", at + 1))
    ++marks;
  EXPECT_EQ(marks, 12);
  EXPECT_EQ(r.state["statistics"], "{\"missed_shot\": 0, \"dive_kills\": 0, \"blast_kills\": 0, \"resupplied\": 0, \"hot_lz\": 0}");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
