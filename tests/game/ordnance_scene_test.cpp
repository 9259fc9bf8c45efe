// Heavy ordnance created by scene scripts in the running game: a bomb on a
// field of trucks, and a marker smoke that nobody answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

class OrdnanceScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = new harness::TempGameDir(true); }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void TearDown() override { SetCubEndProcessHandler(nullptr); }

  // Runs the script, noting every object the factory makes from the first pass on.
  harness::RunResult RunScene(const std::string& script, int frames) {
    dir_->WriteFile("senario/Senario01000.sen", script);
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = frames;
    o.enter_state = CubSceneState::Tutorial;
    o.on_pass = [this](int) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      max_flash_ = std::max<int>(max_flash_, root->ObjectManager.FlashCountdown);
      if (root == observed_) return;
      observed_ = root;
      root->ObjectFactory.SetCreationObserver(
          [this](const CubCreationRecord& r) { made_.push_back(r.typeId); });
    };
    return harness::Run(o);
  }
  int Count(std::int32_t type) const {
    return static_cast<int>(std::count(made_.begin(), made_.end(), type));
  }

  std::vector<std::int32_t> made_;
  CubSystemManager_CL* observed_ = nullptr;
  int max_flash_ = 0;
  static harness::TempGameDir* dir_;
};

harness::TempGameDir* OrdnanceScene::dir_ = nullptr;

TEST_F(OrdnanceScene, BombOnTheFieldDestroysTheNearUnitsAndCountsThem) {
  // Friendly Type-13s of 300 hit points.
  const std::string script =
      "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 28 -1 5000 0 0 0 0 0\n"
      "0 OBJ CREA 28 -1 -5000 0 0 0 0 0\n"
      "0 OBJ CREA 28 -1 0 0 25000 0 0 0\n"
      "0 CMR MANU\n"
      "0 CMR INIT 0 -5000 -30000 0 0 0\n"
      "1 OBJ CREA 40014 -1 0 -6000 0 0 0 0\n";
  harness::RunResult r = RunScene(script, 40);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_FALSE(r.fatal.has_value());
  ASSERT_EQ(Count(40014), 1);
  ASSERT_EQ(Count(40020), 1);  // the explosion happened, once
  EXPECT_EQ(Count(31014), 2);
  // The bomb's 37, and the hit flash of each machine it brings down.
  EXPECT_EQ(Count(31015) + Count(38000) + Count(38001) + Count(38002), 37 + 2);
  EXPECT_GE(Count(33000), 25);
  EXPECT_LE(Count(33000), 35);
  EXPECT_EQ(r.state["statistics"],
            "{\"missed_shot\": 0, \"dive_kills\": 0, \"blast_kills\": 2, \"resupplied\": 0, \"hot_lz\": 0}");
  // Raised to 30 by the explosion; it counts down afterwards.
  EXPECT_EQ(max_flash_, 30);
  // The far unit stands untouched; the near ones are down and dying.
  const std::string& objects = r.state["objects"];
  EXPECT_NE(objects.find("\"z\": 25000, \"hp\": 300,"), std::string::npos) << objects;
  for (const char* x : {"\"x\": 5000,", "\"x\": -5000,"}) {
    const std::size_t at = objects.find(std::string("\"kind\": 6, ") + x);
    ASSERT_NE(at, std::string::npos) << x;
    const std::string line = objects.substr(at, objects.find('}', at) - at);
    EXPECT_NE(line.find("\"hp\": 0,"), std::string::npos) << line;
  }
}

TEST_F(OrdnanceScene, MarkerSmokeWithoutAFiringObjectSmokesAndCallsNothing) {
  const std::string script =
      "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
      "0 CMR MANU\n"
      "0 CMR INIT 0 -5000 -30000 0 0 0\n"
      "1 OBJ CREA 40018 -1 0 -3000 0 0 0 0\n";
  harness::RunResult r = RunScene(script, 60);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_GT(Count(32016), 10);
  EXPECT_EQ(Count(40017), 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
