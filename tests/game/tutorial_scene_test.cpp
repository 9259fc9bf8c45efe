// The tutorial through the real game and its real scripts: the Type-12 takes
// its lessons by the keys and the mouse and they follow each other in order
// to free practice; every lesson loads for every machine kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/cub_types.h"
#include "main.h"
#include "tests/game/lesson_tasks.h"
#include "tests/game/machine_controls.h"
#include "kit/kit_test.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

using lesson_tasks::First;

constexpr std::int32_t kLessons[] = {1000, 1001, 1010, 1020, 1021, 1040, 1042, 1050, 1101,
                                     1111, 1112, 1113, 1114, 1115, 1501, 1601, 1900};

struct TutorialRun {
  harness::RunResult result;
  std::vector<std::int32_t> scenes;  // each scene script in the order it started
  std::int32_t final_player_type = -1;
};

TutorialRun Tutorial(int kind, int frames, const std::function<void(CubSystemManager_CL&, int)>& act) {
  TutorialRun run;
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = frames;
  o.kind = kind;
  o.enter_state = CubSceneState::Tutorial;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || root->Director.GetState() != CubSceneState::Tutorial) return;
    const std::int32_t n = root->Director.Executant.Number;
    if (run.scenes.empty() || run.scenes.back() != n) run.scenes.push_back(n);
    act(*root, pass);
    if (CubObjBase_CL* p = root->ObjectManager.GetPlayer()) run.final_player_type = p->GetTypeId();
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  run.result = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  return run;
}

// Files the game looked for and did not find, but for the settings a first
// start writes.
std::string Missing(const harness::RunResult& r) {
  std::string out;
  for (const std::string& f : r.missing_files)
    if (f != "./config.dat") out += f + " ";
  return out;
}

std::string Scenes(const std::vector<std::int32_t>& v) {
  std::string out;
  for (std::int32_t n : v) out += std::to_string(n) + " ";
  return out;
}

// Entered from the mission select by the keys, the Type-12 takes every lesson
// by the keys and the mouse alone and reaches free practice, the CCV's support
// fire called from the map's menu included.
TEST(TutorialScene, TheType12TakesEveryLessonInOrderToFreePractice) {
  machine_controls::LessonPilot pilot(machine_controls::kKey4);  // the missile
  // Free practice hands the machine back to the player: it must answer there.
  machine_controls::Probe probe(0, 30);
  // A bound: the run stops once the machine has been tried in free practice.
  const machine_controls::ChainRun run = machine_controls::RunLessonChain(0, 4000, pilot, probe);
  const harness::RunResult& r = run.result;
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(Missing(r), "");
  const std::vector<std::int32_t> order{1000, 1010, 1020, 1021, 1040, 1042, 1050, 1101,
                                        1111, 1112, 1113, 1114, 1115, 1501, 1601, 1900};
  EXPECT_EQ(run.scenes, order) << Scenes(run.scenes) << "at pass " << r.passes;
  EXPECT_EQ(run.final_player_type, 0);
  EXPECT_GE(pilot.MissilesFired(), 3) << "three boards and two trucks, some left to the wingman";
  EXPECT_TRUE(run.closed) << "free practice never came, " << r.passes << " passes";
  probe.Expect("free practice");
  machine_controls::ExpectStoresRefilled(run);
  // Free practice fields the enemy showcase under the field's referee.
  const std::string& objects = r.state.at("objects");
  EXPECT_NE(objects.find("\"type\": 40299,"), std::string::npos);
  EXPECT_NE(objects.find("\"type\": 18,"), std::string::npos);
}

TEST(TutorialScene, ATargetLeftOutOfViewStartsTheFirstLessonAgain) {
  // Nobody looks: the target leaves the view, and 1001 brings a fresh one.
  const TutorialRun run = Tutorial(0, 260, [](CubSystemManager_CL& root, int) {
    if (CubObjBase_CL* t = First(root, 41000)) {
      CubPose away = t->GetPose();
      away.z = -400000;
      t->SetPosition(away);
    }
  });
  ASSERT_EQ(run.result.exit_status, 0) << run.result.error;
  EXPECT_EQ(run.scenes, (std::vector<std::int32_t>{1000, 1001})) << Scenes(run.scenes);
  EXPECT_NE(run.result.state.at("objects").find("\"type\": 41000,"), std::string::npos);
}

// Each lesson started in turn on the field of 1000, for every machine kind:
// its script runs without a fatal report or a missing file, and the machine
// stays in the player's hands.
TEST(TutorialScene, EveryLessonLoadsForEveryMachineKind) {
  constexpr int kStart = 62;  // after the hand-over and the kinds' branches
  constexpr int kEach = 4;
  for (int kind = 0; kind <= 5; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    std::vector<std::int32_t> started;
    int without_player = 0;
    std::int32_t machine = -1;
    const int frames = kStart + kEach * static_cast<int>(std::size(kLessons)) + 2;
    const TutorialRun run = Tutorial(kind, frames, [&](CubSystemManager_CL& root, int pass) {
      if (pass >= kStart && !root.ObjectManager.GetPlayer()) ++without_player;
      if (pass == kStart)
        if (const CubPlayer_CL* p = CubPlayerOf(root.ObjectManager.GetPlayer())) machine = p->GetMachineKind();
      if (pass < kStart || (pass - kStart) % kEach != 0) return;
      const std::size_t i = static_cast<std::size_t>((pass - kStart) / kEach);
      if (i >= std::size(kLessons)) return;
      root.Director.Executant.StartScenario(kLessons[i]);
      started.push_back(kLessons[i]);
    });
    ASSERT_EQ(run.result.exit_status, 0) << run.result.error;
    EXPECT_FALSE(run.result.fatal.has_value());
    EXPECT_EQ(Missing(run.result), "");
    EXPECT_EQ(started.size(), std::size(kLessons));
    EXPECT_EQ(without_player, 0);
    // The kind's own machine takes the lessons.
    EXPECT_EQ(machine, kind == 0 ? 0 : 90000 + kind - 1);
    // The kinds other than the Type-12 leave 1000 by their own branch.
    if (kind != 0) {
      ASSERT_GE(run.scenes.size(), 2u);
      EXPECT_EQ(run.scenes[1], 1115) << Scenes(run.scenes);
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
