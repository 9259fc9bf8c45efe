// Effects in a running scene: how many passes they stay, and the lighting a
// burst leaves, as the headless runner reports it.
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

// Runs the fixture scene as the training ground's scene, calling `look` at
// the start of every pass.
harness::RunResult RunScene(const std::string& script, int frames,
                            const std::function<void(CubSystemManager_CL&, int)>& look) {
  harness::TempGameDir dir(false);
  dir.WriteFile("senario/Senario00000.sen", "");
  dir.WriteFile("senario/Senario01000.sen", script);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = frames;
  o.enter_state = CubSceneState::Tutorial;
  o.on_pass = [&](int pass) {
    if (CubSystemManager_CL* root = CurrentRoot()) look(*root, pass);
  };
  return harness::Run(o);
}

int Listed(CubSystemManager_CL& root, std::int32_t type) {
  int n = 0;
  for (auto* node = root.ObjectManager.MainList.first; node; node = node->next)
    if (node->object->GetTypeId() == type) ++n;
  return n;
}

TEST(EffectsScene, FlashesStayListedForTheirLife) {
  int explosion_passes = 0, hit_passes = 0;
  const harness::RunResult r = RunScene(
      "0 OBJ CREA 32000 -1 0 -2000 20000 0 0 0\n"
      "0 OBJ CREA 31015 -1 0 -2000 20000 0 0 0\n",
      40, [&](CubSystemManager_CL& root, int) {
        explosion_passes += Listed(root, 32000);
        hit_passes += Listed(root, 38998);  // the preset is the generic sprite
      });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(explosion_passes, 8);
  EXPECT_EQ(hit_passes, 4);
}

TEST(EffectsScene, AnImpactFlashLightsTheSceneFor31Passes) {
  std::vector<int> levels;
  int at_creation = -1;
  const harness::RunResult r = RunScene(
      "5 OBJ CREA 33004 -1 0 -2000 20000 0 0 0\n", 60, [&](CubSystemManager_CL& root, int pass) {
        levels.push_back(root.ObjectManager.FlashCountdown);
        if (pass != 1) return;
        root.ObjectFactory.SetCreationObserver([&root, &at_creation](const CubCreationRecord& c) {
          if (c.typeId == 33004) at_creation = root.ObjectManager.FlashCountdown;
        });
      });
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(at_creation, 31);
  // The scene script runs before the object pass, which takes one off at once.
  const auto top = std::max_element(levels.begin(), levels.end());
  ASSERT_NE(top, levels.end());
  EXPECT_EQ(*top, 30);
  // Then one less every pass, down to dark.
  for (auto it = top; it + 1 != levels.end() && *it != 0; ++it) EXPECT_EQ(*(it + 1), *it - 1);
  EXPECT_EQ(levels.back(), 0);
  EXPECT_EQ(r.state.at("flash_countdown"), "0");
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
