// The radar site and the airport radar in the running game on flat ground:
// both struck down by their scripts, the site's wreck on the terrain and the
// friendly count lowered once for the airport radar.
#include <gtest/gtest.h>

#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "Object/cub_ground.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr char kField[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 32 1294 0 0 40000 0 0 0\n"
    "0 OBJ CREA 38 1295 20000 0 40000 0 0 0\n"
    "0 CMR MANU\n"
    "0 CMR INIT 0 -2500 0 0 0 0\n";

TEST(AirportScenery, SiteAndAirportRadarStruckDownInTheGame) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kField);
  dir.WriteFile("obj_senario/ObjSenario01294.sen", "10 POB DEAD\n");
  dir.WriteFile("obj_senario/ObjSenario01295.sen", "10 POB DEAD\n11 POB DEAD\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 30;
  o.enter_state = CubSceneState::Tutorial;

  struct Made {
    std::int32_t type, y;
  };
  std::vector<Made> made;
  std::vector<int> site_y;  // each pass while it stands, over the ground's height
  int site_gone = -1, struck = -1;
  std::int32_t ground_y = 0;
  std::int32_t friends_start = -1, friends_end = -1, enemies_start = -1, enemies_end = -1;
  bool observing = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;
    if (!observing) {
      root->ObjectFactory.SetCreationObserver(
          [&](const CubCreationRecord& r) { made.push_back({r.typeId, r.pose.y}); });
      observing = true;
    }
    CubObjBase_CL* site = nullptr;
    bool radar = false;
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      if (n->object->IsRemoved()) continue;
      if (n->object->GetTypeId() == 32) site = n->object;
      if (n->object->GetTypeId() == 50370) radar = true;
    }
    if (site) {
      const CubGround_CL* ground = root->ObjectManager.GetGround();
      ground_y = ground->HeightAt(site->Pose.x, site->Pose.y, site->Pose.z);
      site_y.push_back(site->Pose.y - ground_y);
      if (friends_start < 0) {
        friends_start = root->Director.FriendlyAliveCount;
        enemies_start = root->Director.EnemyAliveCount;
      }
      if (auto* u = dynamic_cast<CubGameObject_CL*>(site); u && u->IsDying() && struck < 0) struck = pass;
    } else if (site_gone < 0 && !site_y.empty()) {
      site_gone = pass;
    }
    (void)radar;
    friends_end = root->Director.FriendlyAliveCount;
    enemies_end = root->Director.EnemyAliveCount;
  };
  harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.error, "");

  ASSERT_FALSE(site_y.empty());
  for (int y : site_y) EXPECT_EQ(y, -6281);
  ASSERT_GE(struck, 0);
  EXPECT_EQ(site_gone - struck, 5);
  int marks = 0, fires = 0;
  for (const Made& m : made) {
    if (m.type == 31014 && m.y == ground_y - 1) ++marks;
    if (m.type == 33001 && m.y == ground_y - 1) ++fires;
  }
  // The site's eight marks and seven fires; the airport radar's own mark
  // and fire stand at its height.
  EXPECT_EQ(marks, 8);
  EXPECT_EQ(fires, 7);
  EXPECT_EQ(enemies_end, enemies_start);
  EXPECT_EQ(friends_end, friends_start - 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
