// Free practice's vehicles find each other and trade fire, the same way on
// every run of the same seed.
#include <gtest/gtest.h>

#include <string>

#include "Control/cub_object_manager.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_game_object.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr std::int32_t kShell = 40000;

harness::RunOptions TrainingGround(int frames, const std::string& date) {
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = frames;
  o.log_calls = true;
  o.enter_state = CubSceneState::Tutorial;
  o.date = date;
  return o;
}

// The tutorial's field with free practice's enemies: the lessons are skipped
// once the field stands.
harness::RunResult RunScene(harness::RunOptions o) {
  const auto test_hook = o.on_pass;
  o.on_pass = [test_hook](int pass) {
    if (pass == 2) CurrentRoot()->Director.Executant.StartScenario(1900);
    if (test_hook) test_hook(pass);
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  return r;
}

TEST(UnitScene, OpposingVehiclesTargetEachOtherAndFire) {
  harness::RunOptions o = TrainingGround(300, "2026-01-01T12:00:00");
  int first_target = 0, first_shell = 0, gun_handle = -1;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;  // the fight is heard and counted, not looked at
    gun_handle = root->SoundManager.SoundHandles[28];
    CubObjectManager_CL& m = root->ObjectManager;
    for (CubObjectListNode* n = m.MainList.first; n; n = n->next) {
      CubObjBase_CL* object = n->object;
      auto* unit = dynamic_cast<CubGameObject_CL*>(object);
      if (!first_target && unit && unit->TargetId != 0) {
        // A unit of the other side, still in the scene.
        CubObjBase_CL* target = m.FindById(unit->TargetId);
        if (target && target->Side != unit->Side) first_target = pass;
      }
      // A round fired by a unit still in the scene, not one of the preloaded ones.
      if (!first_shell && object->GetTypeId() == kShell && m.FindById(object->OwnerId))
        first_shell = pass;
    }
  };
  harness::RunResult r = RunScene(o);
  ASSERT_EQ(r.exit_status, 0);
  ASSERT_EQ(r.passes, 300);

  EXPECT_GT(first_target, 0);
  EXPECT_GT(first_shell, 0);
  EXPECT_LE(first_target, first_shell);

  // The gun is heard once shells fly.
  ASSERT_GE(gun_handle, 0);
  int gun_shots = 0;
  for (const auto& e : kit::test::CallLog())
    if (e.name == "PlaySoundMem" && e.args.rfind(std::to_string(gun_handle) + " ", 0) == 0 &&
        e.pass >= first_shell)
      ++gun_shots;
  EXPECT_GT(gun_shots, 0);
}

TEST(UnitScene, TheSeedAloneDecidesTheFight) {
  const auto objects = [](const std::string& date) {
    // Only the fight is compared: the frames are not drawn, as a replay's
    // fast-forward runs them.
    harness::RunOptions o = TrainingGround(600, date);
    o.log_calls = false;
    o.on_pass = [](int) {
      if (CurrentRoot()) CurrentRoot()->FrameSkip = 2;
    };
    harness::RunResult r = RunScene(o);
    EXPECT_EQ(r.passes, 600);
    return r.state["objects"];
  };
  const std::string first = objects("2026-01-01T12:00:00");
  // Rounds have struck: their marks lie on the field.
  ASSERT_NE(first.find("\"type\": 31014"), std::string::npos);
  EXPECT_EQ(objects("2026-01-01T12:00:00"), first);
  // Another date seeds the generator differently: shots leave at other frames.
  EXPECT_NE(objects("2026-03-14T08:30:00"), first);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
