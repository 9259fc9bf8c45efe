// The Tigers and the Elephant in the running game, on flat ground: each body
// is the unit with its whole tree at the joint distances, the state lists
// them, and the Elephant opens on a far friendly truck with a missile before
// its cannon speaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/elephant/cub_kerv_elephant_body.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body.h"
#include "Object/cub_joint_manager.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// The player at the origin; a Tiger on feet and one on rollers off to the
// sides; the Elephant far ahead facing away, and 62000 beyond it a friendly
// truck.
constexpr char kField[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "0 OBJ CREA 11 -1 -30000 -1100 -20000 0 0 0\n"
    "0 OBJ CREA 39 -1 30000 -1100 -20000 0 0 0\n"
    "0 OBJ CREA 30 -1 0 -1100 -60000 0 0 0\n"
    "0 OBJ CREA 34 -1 0 -1100 -122000 0 0 0\n";
constexpr int kPasses = 240;

TEST(FourLegScene, EachBodyCarriesItsTreeAndTheElephantOpensWithAMissile) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kField);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  std::vector<std::int32_t> rounds;  // the Elephant's weapons in order
  std::map<std::int32_t, std::multiset<std::int32_t>> trees;
  std::map<std::int32_t, std::map<std::uint32_t, long long>> spans;
  bool observing = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;
    if (!observing) {
      root->ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) {
        if (r.typeId == 40010 || r.typeId == 40006) rounds.push_back(r.typeId);
      });
      observing = true;
    }
    if (pass != 30) return;
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      auto* m = dynamic_cast<CubGameObject_CL*>(n->object);
      if (!m || (!dynamic_cast<CubKervTigerBody_CL*>(m) && !dynamic_cast<CubKervElephantBody_CL*>(m)))
        continue;
      for (std::uint32_t path : {1u, 11u, 2u, 21u, 211u, 3u, 31u, 311u, 4u, 41u, 411u, 5u, 51u, 511u}) {
        const CubJointNode* node = m->GetJointManager()->FindJoint(path);
        if (!node || !node->part) continue;
        trees[m->GetTypeId()].insert(node->part->GetTypeId());
        const double dx = node->part->Pose.x - m->Pose.x, dy = node->part->Pose.y - m->Pose.y,
                     dz = node->part->Pose.z - m->Pose.z;
        spans[m->GetTypeId()][path] = std::llround(std::sqrt(dx * dx + dy * dy + dz * dz));
      }
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  const std::multiset<std::int32_t> tiger_feet = {50121, 50122, 50123, 50123, 50123, 50123,
                                                  50124, 50124, 50124, 50124, 50125, 50125,
                                                  50125, 50125};
  std::multiset<std::int32_t> tiger_roll = tiger_feet;
  while (tiger_roll.count(50125)) tiger_roll.erase(tiger_roll.find(50125));
  tiger_roll.insert({50126, 50126, 50126, 50126});
  const std::multiset<std::int32_t> elephant = {50300, 50301, 50302, 50302, 50303, 50303, 50304,
                                                50304, 50305, 50305, 50306, 50306, 50307, 50307};
  EXPECT_EQ(trees[50120], tiger_feet);
  EXPECT_EQ(trees[50127], tiger_roll);
  EXPECT_EQ(trees[30], elephant);
  // The head and the legs hang at their pivots, scaled by the assembly,
  // within a frame's fall and stride of the body.
  const auto span = [](double x, double y, double z, double scale) {
    return std::llround(std::sqrt(x * x + y * y + z * z) * scale);
  };
  for (std::int32_t tiger : {50120, 50127}) {
    EXPECT_NEAR(spans[tiger][1], span(0, -65, 0, 1.8), 60);
    EXPECT_NEAR(spans[tiger][2], span(132, 12, -136, 1.8), 60);
    EXPECT_NEAR(spans[tiger][5], span(-132, 12, 136, 1.8), 60);
  }
  EXPECT_NEAR(spans[30][1], span(0, -97, -85, 5), 150);
  EXPECT_NEAR(spans[30][2], span(115, 28, -188, 5), 150);
  EXPECT_NEAR(spans[30][4], span(120, 12, 112, 5), 150);

  // The state lists the bodies as walkers.
  const std::string& walkers = r.state.at("walkers");
  for (const char* type : {"\"type\": 50120", "\"type\": 50127", "\"type\": 30"})
    EXPECT_NE(walkers.find(type), std::string::npos) << type;

  ASSERT_FALSE(rounds.empty()) << "the Elephant never fired";
  EXPECT_EQ(rounds.front(), 40010);
}

// Both Tigers start their stand motion in their first frame: without its
// file the run ends in the loader's fatal report.
TEST(FourLegScene, AMissingStandMotionEndsTheRunInTheLoadersReport) {
  for (const char* tiger : {"11", "39"}) {
    SCOPED_TRACE(tiger);
    harness::TempGameDir dir(true);
    std::filesystem::remove(std::filesystem::path(dir.path()) / "joint_senario" / "JointSenario00200.sen");
    dir.WriteFile("senario/Senario01000.sen", std::string("0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                                                          "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
                                                          "0 PLY MANU\n0 OBJ CREA ") +
                                                  tiger + " -1 0 -1100 -20000 0 0 0\n");
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.frames = 3;  // the motion starts in the first frame
    o.enter_state = CubSceneState::Tutorial;
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    const harness::RunResult r = harness::Run(o);
    SetCubEndProcessHandler(nullptr);
    EXPECT_EQ(r.exit_status, 1);
    ASSERT_TRUE(r.fatal.has_value());
    EXPECT_EQ(r.fatal->message, "モーション制御ファイルが見つかりません");
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
