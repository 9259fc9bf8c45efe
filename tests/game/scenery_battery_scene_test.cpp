// The training ground's scenery battery and signal shell in a running scene:
// the battery's own object script fires it, the shell lights the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

int CountOfType(std::int32_t type) {
  int n = 0;
  for (CubObjectListNode* node = CurrentRoot()->ObjectManager.MainList.first; node; node = node->next)
    if (node->object->GetTypeId() == type) ++n;
  return n;
}

TEST(SceneryBatteryScene, ItsScriptFiresTwoVolleysAndTheShellLightsTheField) {
  harness::TempGameDir dir(true);
  // The training ground's own lines, with the battery's shipped script.
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 33100 33100 -25000 -3000 -8000 0 3700 0\n"
                "40 OBJ CREA 33101 -1 0 -40000 24000 0 0 0\n");
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 120;
  o.enter_state = CubSceneState::Tutorial;
  int fired = 0, most_in_the_air = 0;
  std::vector<int> light;
  o.on_pass = [&](int pass) {
    if (pass == 1)
      CurrentRoot()->ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) {
        if (r.typeId == 33003) ++fired;
      });
    most_in_the_air = std::max(most_in_the_air, CountOfType(33003));
    light.push_back(CurrentRoot()->ObjectManager.FlashCountdown);
  };
  harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(fired, 12) << "two volleys of six";
  EXPECT_GE(most_in_the_air, 6);
  ASSERT_GE(light.size(), 110u);
  EXPECT_GE(light.back(), 28) << "the shell holds the field lit";
  EXPECT_LE(light.back(), 30);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
