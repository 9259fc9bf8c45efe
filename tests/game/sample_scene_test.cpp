// The project's own training-ground scene runs in the real game.
#include <gtest/gtest.h>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {

TEST(SampleScene, TrainingGroundBuildsItselfAndPlays) {
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = 320;
  o.log_calls = true;
  o.enter_state = CubSceneState::Tutorial;
  std::string caption;
  o.on_pass = [&](int pass) {
    if (pass == 20) caption = CurrentRoot()->Director.GameGui.CaptionLines[0];
  };
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.passes, 320);
  EXPECT_EQ(r.state["scene_state"], "13");

  // The field: ground, sky, houses, trees and vehicles of both sides.
  const std::string& objects = r.state["objects"];
  for (const char* made : {"\"type\": 21999", "\"type\": 29999", "\"type\": 12000", "\"kind\": 5",
                           "\"kind\": 6"})
    EXPECT_NE(objects.find(made), std::string::npos) << made;

  EXPECT_EQ(caption, "TORVAX 訓練場へようこそ。");
  bool music = false, chime = false;
  for (const auto& e : kit::test::CallLog()) {
    if (e.name == "PlayMusic" && e.args.find("training.ogg") != std::string::npos) music = true;
    if (e.name == "PlaySoundMem" && e.pass == 11) chime = true;
  }
  EXPECT_TRUE(music);
  EXPECT_TRUE(chime);
}

}  // namespace
