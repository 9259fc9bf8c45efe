// Every machine kind answers the player in the training: entered from the
// mission select by the keys, the machine goes where it faces on the forward
// key and fires on the button. Two machines other than the Type-12 go on by
// the keys and the mouse alone through their lessons into free practice.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "main.h"
#include "tests/game/machine_controls.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class TrainingControls : public testing::TestWithParam<int> {};

using machine_controls::FromTheSelect;
using machine_controls::RunGame;

TEST_P(TrainingControls, TheChosenMachineWalksAndFires) {
  const int kind = GetParam();
  harness::LinkedGameDir dir;
  harness::RunOptions o = FromTheSelect(dir, kind, 400);
  // At once: the V19E1's lesson holds it in place from frame 60.
  machine_controls::Probe probe(kind, 1);
  std::int32_t scene = -1;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Tutorial) return;
    if (scene < 0) scene = root.Director.Executant.Number;
    probe.Pass(root);
  };
  const harness::RunResult r = RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(scene, 1000);
  probe.Expect("training");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TrainingControls, testing::Range(0, 6));

// The lessons a JagdPanther is given, finished by the keys and the mouse
// alone: from the mission select into the training, the route walked to its
// last point and the targets shot down with the machine's own missiles,
// through each lesson into free practice, where the machine still answers.
TEST(LessonChainByInput, TheJagdPantherWalksAndShootsItsWayToFreePractice) {
  constexpr int kKind = 1;
  machine_controls::LessonPilot pilot;
  machine_controls::Probe probe(kKind, 30);
  const machine_controls::ChainRun run = machine_controls::RunLessonChain(kKind, 4000, pilot, probe);
  const harness::RunResult& r = run.result;
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(run.scenes, (std::vector<std::int32_t>{1000, 1115, 1501, 1601, 1900}));
  // Six targets; the training partner shoots at them too, so the machine's
  // own missiles take some of them (fired only on a lesson target, never on a
  // friend that crosses the seeker).
  EXPECT_GE(pilot.MissilesFired(), 2);
  EXPECT_TRUE(run.closed) << "free practice never came, " << r.passes << " passes";
  probe.Expect("free practice");
}

// The V19E1 comes through its lessons to free practice, where it rolls and
// fires, and where the wingmen at its side take its orders: the order key
// held, the mouse swept left for "hold", the key let go.
TEST(LessonChainByInput, TheV19e1OrdersItsWingmenInFreePractice) {
  constexpr int kKind = 4;
  constexpr int kOrderKey = 42;  // left Shift
  harness::LinkedGameDir dir;
  harness::RunOptions o = FromTheSelect(dir, kKind, 2000);  // a bound, as above
  machine_controls::Probe probe(kKind, 30);
  std::vector<std::int32_t> scenes;
  int order_pass = -1;
  int wingmen = 0, holding_before = 0, holding_after = 0;
  bool closed = false;
  // Wingmen of the machine holding a priority "stay" point of their own.
  auto holding = [](CubSystemManager_CL& root, CubPlayerV19e1_CL& v, int* count) {
    int n = 0;
    for (const std::int32_t id : v.WingmanSlots) {
      CubObjBase_CL* w = id ? root.ObjectManager.FindById(id) : nullptr;
      if (!w) continue;
      ++*count;
      if (w->RouteList && w->RouteList->sequence == 255 && w->RouteList->kind == 1) ++n;
    }
    return n;
  };
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Tutorial || closed) return;
    const std::int32_t n = root.Director.Executant.Number;
    if (scenes.empty() || scenes.back() != n) scenes.push_back(n);
    if (n != 1900) return;
    if (!probe.Finished()) {
      probe.Pass(root);
      return;
    }
    auto* v = dynamic_cast<CubPlayerV19e1_CL*>(root.ObjectManager.GetPlayer());
    if (!v) return;
    if (order_pass < 0) {
      order_pass = pass;
      int ignored = 0;
      holding_before = holding(root, *v, &ignored);
      kit::test::SetKey(kOrderKey, true);
    } else if (pass < order_pass + 6) {
      kit::test::MoveMouse(-40, 0);
    } else if (pass == order_pass + 6) {
      kit::test::SetKey(kOrderKey, false);
    } else if (pass == order_pass + 8) {
      holding_after = holding(root, *v, &wingmen);
      kit::test::RequestClose();
      closed = true;
    }
  };
  const harness::RunResult r = RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(scenes, (std::vector<std::int32_t>{1000, 1115, 1900}));
  probe.Expect("free practice");
  ASSERT_TRUE(closed) << "the order was never given, " << r.passes << " passes";
  EXPECT_GT(wingmen, 0) << "no wingman at the machine's side";
  EXPECT_EQ(holding_before, 0);
  EXPECT_EQ(holding_after, wingmen);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
