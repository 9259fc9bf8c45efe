// Field props in the running game on the flat range: which of them stop
// level rounds, and the tent that bursts at a hit once the scene has settled.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

struct Listed {
  int type, x, y, z;
};

std::vector<Listed> Objects(const harness::RunResult& r) {
  std::vector<Listed> out;
  const std::string& objects = r.state.at("objects");
  static const std::regex kEntry(
      R"(\{"type": (\d+), "id": -?\d+, "kind": \d+, "x": (-?\d+), "y": (-?\d+), "z": (-?\d+))");
  for (std::sregex_iterator it(objects.begin(), objects.end(), kEntry), end; it != end; ++it)
    out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
  return out;
}

TEST(SceneryPropsScene, LevelRoundsStopAtTheBoxesAndTheTentWaitsForTheSceneToSettle) {
  // Each lane a prop at z 0 and a gun round 12000 short of it flying towards -z.
  struct Lane {
    const char* what;
    int x, y;
    bool stops;
  } const lanes[] = {
      {"bank's middle below 320", 0, -300, true},
      {"bank's wing", 1300, -300, false},
      {"pump below 3150", 20000, -3000, true},
      {"above the pump", 20500, -3400, false},
      {"100 off the H-frame's axis", 40100, -500, true},
      {"400 off the H-frame's axis", 40400, -500, false},
  };
  std::string script =
      "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 12034 -1 0 0 0 0 0 0\n"
      "0 OBJ CREA 12036 -1 20000 0 0 0 0 0\n"
      "0 OBJ CREA 12040 -1 40000 0 0 0 0 0\n"
      "0 OBJ CREA 12033 -1 60000 0 0 0 0 0\n"
      "0 OBJ CREA 12033 -1 80000 0 0 0 0 0\n"
      "0 CMR MANU\n"
      "0 CMR INIT 40000 -6000 -30000 0 0 0\n"
      "48 OBJ CREA 40000 -1 60000 -500 12000 0 0 0\n"
      "150 OBJ CREA 40000 -1 80000 -500 12000 0 0 0\n";
  for (const Lane& l : lanes)
    script += "150 OBJ CREA 40000 -1 " + std::to_string(l.x) + " " + std::to_string(l.y) + " 12000 0 0 0\n";

  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", script);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 160;
  o.enter_state = CubSceneState::Tutorial;
  // The early round, young enough to fly on: flying still, or stopped.
  int early_round_seen = 0, early_round_flying_at_62 = -1;
  // Lanes whose round was seen well beyond its prop (the rounds fall, and
  // the low ones reach the ground soon after).
  std::set<int> rounds_past;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;
    bool flying = false;
    for (CubObjectListNode* n = root->ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* round = n->object;
      if (round->GetTypeId() != 40000) continue;
      flying |= round->Pose.x == 60000;
      if (round->Pose.z < -2500) rounds_past.insert(round->Pose.x);
    }
    if (pass < 45 || pass > 62) return;
    early_round_seen += flying;
    if (pass == 62) early_round_flying_at_62 = flying;
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_GT(early_round_seen, 0);
  EXPECT_EQ(early_round_flying_at_62, 0);

  const std::vector<Listed> objects = Objects(r);
  std::set<int> tents;
  for (const Listed& l : objects)
    if (l.type == 12033) tents.insert(l.x);
  for (const Lane& l : lanes) EXPECT_EQ(rounds_past.count(l.x), l.stops ? 0u : 1u) << l.what;
  // The early hit was ignored; the late one burst the second tent.
  EXPECT_EQ(tents, std::set<int>{60000});
  EXPECT_EQ(rounds_past.count(60000), 0u);
  EXPECT_EQ(rounds_past.count(80000), 0u);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
