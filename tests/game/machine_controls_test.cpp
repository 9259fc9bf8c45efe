// Every machine kind answers the player in the training: entered from the
// mission select by the keys, the machine goes where it faces on the forward
// key and fires on the button.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "main.h"
#include "tests/game/machine_controls.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr int kLeft = 203;
constexpr int kEnter = 28;

harness::InputEvent Key(int pass, int code, bool down) {
  return {pass, harness::InputEvent::kKey, code, 0, 0, 0, down, ""};
}

// A fresh save puts the cursor on mission 1; the tutorial stands left of it.
std::vector<harness::InputEvent> IntoTheTraining() {
  return {Key(20, kLeft, true), Key(21, kLeft, false), Key(24, kEnter, true), Key(25, kEnter, false)};
}

class TrainingControls : public testing::TestWithParam<int> {};

TEST_P(TrainingControls, TheChosenMachineWalksAndFires) {
  const int kind = GetParam();
  harness::LinkedGameDir dir;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::MissionSelect;
  o.kind = kind;
  o.frames = 400;
  o.input = IntoTheTraining();
  // At once: the V19E1's lesson holds it in place from frame 60.
  machine_controls::Probe probe(kind, 1);
  probe.ExpectSupportShot();
  std::int32_t scene = -1;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Tutorial) return;
    if (scene < 0) scene = root.Director.Executant.Number;
    probe.Pass(root);
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(scene, 1000);
  probe.Expect("training");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TrainingControls, testing::Range(0, 6));

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
