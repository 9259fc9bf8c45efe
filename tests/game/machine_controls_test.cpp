// Every machine kind answers the player in the training: entered from the
// mission select by the keys, the machine goes where it faces on the forward
// key and fires on the button. Two machines other than the Type-12 go on by
// the keys and the mouse alone through their lessons into free practice.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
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
  machine_controls::ExpectStoresRefilled(run);
}

// The V19E1 comes through its lessons to free practice, where it rolls and
// fires every weapon of its own by its keys, and where the wingmen at its side
// take its orders: the order key held, the mouse swept left for "hold", the
// key let go; then held again, the mouse down for "form up" and right for the
// echelon, which brings them back to the machine's side.
TEST(LessonChainByInput, TheV19e1FiresEveryWeaponAndOrdersItsWingmenInFreePractice) {
  constexpr int kKind = 4;
  constexpr int kOrderKey = 42;  // left Shift
  constexpr int kMouseRight = 2;
  constexpr std::int32_t kShell = 40000, kMissile = 40015, kMarkerSmoke = 40018;
  constexpr std::uint8_t kEchelon = 2;
  harness::LinkedGameDir dir;
  harness::RunOptions o = FromTheSelect(dir, kKind, 2000);  // a bound, as above
  machine_controls::Probe probe(kKind, 30);
  machine_controls::ChainRun run;
  int t0 = -1;
  std::int32_t first_new_id = -1;
  std::set<std::int32_t> fired;
  int wingmen = 0, holding_before = 0, holding_after = 0, formed_up = 0, still_holding = -1;
  // Wingmen of the machine holding a priority "stay" point of their own, and
  // those whose route leads with the follow point of `formation`.
  auto count = [](CubSystemManager_CL& root, CubPlayerV19e1_CL& v, int* holding, int* following, int formation) {
    int n = 0;
    for (const std::int32_t id : v.WingmanSlots) {
      CubObjBase_CL* w = id ? root.ObjectManager.FindById(id) : nullptr;
      if (!w) continue;
      ++n;
      const CubWaypoint* first = w->RouteList;
      if (first && first->sequence == 255 && first->kind == 1) ++*holding;
      if (first && first->sequence < 254 && first->kind == 4 && first->formation == formation) ++*following;
    }
    return n;
  };
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Tutorial || run.closed) return;
    const std::int32_t n = root.Director.Executant.Number;
    if (run.scenes.empty() || run.scenes.back() != n) run.scenes.push_back(n);
    machine_controls::NoteStores(root, kKind, n, run);
    if (n != machine_controls::kFreePractice) return;
    if (first_new_id < 0) first_new_id = root.ObjectFactory.NextObjectId;
    if (!probe.Finished()) {
      probe.Pass(root);
      return;
    }
    auto* v = dynamic_cast<CubPlayerV19e1_CL*>(machine_controls::MachineInHand(root, kKind));
    if (!v) return;
    for (CubObjectListNode* node = root.ObjectManager.MainList.first; node; node = node->next)
      if (node->object->ObjectId >= first_new_id && node->object->OwnerId == v->ObjectId)
        fired.insert(node->object->GetTypeId());
    if (t0 < 0) t0 = pass;
    const int t = pass - t0;
    int ignored = 0;
    switch (t) {
      // The main gun, then its marker smoke, then a missile. (The probe may
      // leave the button down.)
      case 0:
        kit::test::SetMouseButton(machine_controls::kMouseLeft, false);
        kit::test::QueueKeyEvent(machine_controls::kKey1, true);
        kit::test::QueueKeyEvent(machine_controls::kKey1, false);
        break;
      case 5: kit::test::SetMouseButton(machine_controls::kMouseLeft, true); break;
      case 7: kit::test::SetMouseButton(machine_controls::kMouseLeft, false); break;
      case 10: kit::test::SetMouseButton(kMouseRight, true); break;
      case 12: kit::test::SetMouseButton(kMouseRight, false); break;
      case 15:
        kit::test::QueueKeyEvent(machine_controls::kKey3, true);
        kit::test::QueueKeyEvent(machine_controls::kKey3, false);
        break;
      case 20: kit::test::SetMouseButton(machine_controls::kMouseLeft, true); break;
      case 22: kit::test::SetMouseButton(machine_controls::kMouseLeft, false); break;
      // "Hold".
      case 25:
        count(root, *v, &holding_before, &ignored, -1);
        kit::test::SetKey(kOrderKey, true);
        break;
      case 26: case 27: case 28: case 29: case 30: kit::test::MoveMouse(-40, 0); break;
      case 31: kit::test::SetKey(kOrderKey, false); break;
      case 34: wingmen = count(root, *v, &holding_after, &ignored, -1); break;
      // "Form up", in echelon.
      case 36: kit::test::SetKey(kOrderKey, true); break;
      case 37: case 38: case 39: kit::test::MoveMouse(0, 40); break;
      case 40: case 41: case 42: case 43: case 44: case 45: kit::test::MoveMouse(20, 0); break;
      case 46: kit::test::SetKey(kOrderKey, false); break;
      case 48:
        still_holding = 0;
        count(root, *v, &still_holding, &formed_up, kEchelon);
        kit::test::RequestClose();
        run.closed = true;
        break;
      default: break;
    }
  };
  run.result = machine_controls::RunGame(o);
  const harness::RunResult& r = run.result;
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(run.scenes, (std::vector<std::int32_t>{1000, 1115, 1900}));
  probe.Expect("free practice");
  machine_controls::ExpectStoresRefilled(run);
  ASSERT_TRUE(run.closed) << "the orders were never given, " << r.passes << " passes";
  EXPECT_TRUE(fired.count(kShell)) << "no shell from the main gun";
  EXPECT_TRUE(fired.count(kMarkerSmoke)) << "no marker smoke";
  EXPECT_TRUE(fired.count(kMissile)) << "no missile";
  EXPECT_GT(wingmen, 0) << "no wingman at the machine's side";
  EXPECT_EQ(holding_before, 0);
  EXPECT_EQ(holding_after, wingmen);
  EXPECT_EQ(still_holding, 0) << "form up leaves the wingmen holding";
  EXPECT_EQ(formed_up, wingmen) << "the wingmen follow in no echelon";
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
