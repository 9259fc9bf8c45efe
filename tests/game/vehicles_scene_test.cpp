// The ground vehicles in the running game, on the flat range 100 tiles wide:
// a freight train runs for the low-x edge and raises the escape flag ten
// tiles short of it, an MLRS ripples its rockets onto a fire point its
// script gives it, and the picture shows the vehicles.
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

TEST(VehicleScene, TrainEscapesAtTheEdgeLineAndTheMlrsRipplesOnItsFirePoint) {
  harness::TempGameDir dir(true);
  dir.WriteFile("obj_senario/ObjSenario03601.sen", "1 POB WAYP 6 99999 20000 0 0 60000\n");
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 12037 -1 -100000 0 -20000 0 0 0\n"
                "0 OBJ CREA 26 3601 0 0 20000 0 18000 0\n"
                "0 OBJ CREA 6 -1 -5000 0 18000 0 18000 0\n"
                "0 OBJ CREA 37 -1 5000 0 26000 0 9000 0\n"

                "0 CMR MANU\n"
                "0 CMR INIT 0 -2500 9000 0 18000 0\n");
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  CubSystemManager_CL* observed = nullptr;
  std::vector<int> rockets;
  int current = 0, raised_at = -1;
  std::int32_t x_before = 0, x_at_raise = 0;

  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 200;
  o.enter_state = CubSceneState::Tutorial;
  o.shots.push_back({40, dir.path() + "/vehicles.png"});
  o.on_pass = [&](int pass) {
    current = pass;
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    if (root != observed) {
      observed = root;
      root->ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) {
        if (r.typeId == 40013) rockets.push_back(current);
      });
    }
    CubObjBase_CL* loco = root->ObjectManager.FindByTypeId(12037);
    if (raised_at < 0 && root->Director.EventFlagB == 1) {
      raised_at = pass;
      x_at_raise = loco ? loco->Pose.x : 0;
    } else if (loco && raised_at < 0) {
      x_before = loco->Pose.x;
    }
  };
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_EQ(r.exit_status, 0);
  EXPECT_FALSE(r.fatal.has_value());
  ASSERT_GE(raised_at, 0);
  // The flag went up in the update that took the locomotive below -122880.
  EXPECT_GE(x_before, -122880);
  EXPECT_LT(x_at_raise, -122880);
  const std::string& mission = r.state["mission"];
  EXPECT_NE(mission.find("\"train_escaped\": 1"), std::string::npos) << mission;
  EXPECT_NE(mission.find("\"ccv_present\": 1"), std::string::npos) << mission;
  ASSERT_GE(rockets.size(), 3u);
  for (std::size_t i = 1; i < rockets.size(); ++i) EXPECT_EQ(rockets[i] - rockets[i - 1], 11) << i;
  EXPECT_TRUE(r.shots_missing.empty());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
