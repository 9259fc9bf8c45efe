// The Type-9, the Panther and both Valiants in the running game: on flat
// ground beside and ahead of the player's machine they register, fire their
// own rounds and missiles and, killed by their scripts, leave their final
// shock waves at their own heights; and in a picture each stands textured on
// two feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/panther/cub_panther.h"
#include "Object/Concreate/walkers/type9/cub_kerv_type9.h"
#include "Object/Concreate/walkers/valiant/cub_valiant.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground, the player's machine at the origin facing -z with a Type-9
// beside it; the Panther just inside its fire range ahead, the two Valiants
// farther out. Their scripts wreck the Type-9, the Panther and the heavy-gun
// Valiant late in the run.
constexpr char kFight[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "0 OBJ CREA 25 1331 2500 -1100 0 0 0 0\n"
    "0 OBJ CREA 12 1332 0 -1100 -39500 0 18000 0\n"
    "0 OBJ CREA 40 -1 -8000 -1100 -52000 0 18000 0\n"
    "0 OBJ CREA 41 1333 8000 -1100 -52000 0 18000 0\n";
constexpr char kDeadLater[] = "150 POB DEAD\n";
constexpr int kPasses = 190;

struct Seen {
  CubGameObject_CL* machine = nullptr;
  std::int32_t type = 0, id = 0, lastY = 0, parts = 0;
  bool enemy = false, gone = false;
  std::uint32_t hitPoints = 0;
  std::uint8_t leastMissiles = 255;
};

TEST(WalkersAScene, TheyFightWithTheirOwnWeaponsAndBlowUpAtTheirOwnHeights) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kFight);
  for (const char* script : {"obj_senario/ObjSenario01331.sen", "obj_senario/ObjSenario01332.sen",
                             "obj_senario/ObjSenario01333.sen"})
    dir.WriteFile(script, kDeadLater);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  std::map<CubGameObject_CL*, Seen> seen;
  std::vector<CubCreationRecord> made;
  bool observing = false;
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->Director.SkillLevel = 10;
    if (!observing) {
      root->ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) { made.push_back(r); });
      observing = true;
    }
    for (auto& [m, s] : seen) {
      bool alive = false;
      for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next)
        alive = alive || n->object == m;
      s.gone = s.gone || !alive;
    }
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      auto* m = dynamic_cast<CubGameObject_CL*>(n->object);
      if (!m || m->IsRemoved()) continue;
      if (!dynamic_cast<CubKervType9_CL*>(m) && !dynamic_cast<CubPanther_CL*>(m) &&
          !dynamic_cast<CubValiant_CL*>(m))
        continue;
      Seen& s = seen[m];
      if (s.gone) continue;
      // Smoke screens would fill the picture and slow every pass; their
      // launch has tests of its own.
      if (auto* t = dynamic_cast<CubKervType9_CL*>(m)) t->SmokeChargePairs = 0;
      if (auto* p = dynamic_cast<CubPanther_CL*>(m)) p->SmokeChargePairs = 0;
      s.machine = m;
      s.type = m->GetTypeId();
      s.id = m->ObjectId;
      s.enemy = m->Side == 1;
      s.hitPoints = std::max(s.hitPoints, m->HitPoints);
      s.lastY = m->Pose.y;
      if (auto* p = dynamic_cast<CubPanther_CL*>(m)) s.leastMissiles = std::min(s.leastMissiles, p->MissileCount);
      s.parts = 0;
      for (std::uint32_t path : {1u, 11u, 12u, 121u, 13u, 131u, 2u, 21u, 211u, 2111u, 22u, 221u, 2211u, 3u})
        if (const CubJointNode* node = m->GetJointManager()->FindJoint(path); node && node->part) ++s.parts;
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  std::map<std::int32_t, std::vector<const Seen*>> by_type;
  for (const auto& [m, s] : seen) by_type[s.type].push_back(&s);
  ASSERT_EQ(by_type[25].size(), 1u);
  ASSERT_EQ(by_type[12].size(), 1u);
  ASSERT_EQ(by_type[40].size(), 2u);
  const Seen& type9 = *by_type[25][0];
  const Seen& panther = *by_type[12][0];
  EXPECT_FALSE(type9.enemy);
  EXPECT_EQ(type9.hitPoints, 480u);
  EXPECT_EQ(type9.parts, 14);
  EXPECT_TRUE(panther.enemy);
  EXPECT_EQ(panther.hitPoints, 300u);
  EXPECT_EQ(panther.parts, 11);
  for (const Seen* v : by_type[40]) {
    EXPECT_TRUE(v->enemy);
    EXPECT_EQ(v->hitPoints, 450u);
    EXPECT_EQ(v->parts, 11);
  }
  // Its near distance leaves room for a missile inside its fire range.
  ASSERT_LE(panther.id % 10, 6) << panther.id;
  EXPECT_LT(panther.leastMissiles, 2);

  const auto count = [&](std::int32_t type) {
    return std::count_if(made.begin(), made.end(), [&](const CubCreationRecord& c) { return c.typeId == type; });
  };
  for (std::int32_t round : {40000, 40001, 40007, 40008, 40010}) EXPECT_GT(count(round), 0) << round;
  // Three lasting fires mark the three wrecks.
  EXPECT_EQ(count(33001), 3);

  // Each wreck's final ring lies its own height below where it stood.
  const std::map<std::int32_t, std::int32_t> below = {{25, 498}, {12, 597}, {40, 498}};
  int rings = 0;
  for (const auto& [m, s] : seen) {
    if (!s.gone) continue;
    SCOPED_TRACE(s.type);
    const std::int32_t y = s.lastY + below.at(s.type);
    EXPECT_TRUE(std::any_of(made.begin(), made.end(), [&](const CubCreationRecord& c) {
      return c.typeId == 31007 && std::abs(c.pose.y - y) <= 200;
    }));
    ++rings;
  }
  EXPECT_EQ(rings, 3);
}

// ---- how they look ----

constexpr char kScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";
constexpr int kW = 640, kH = 480, kPass = 20;

std::vector<std::uint32_t> Frame(const std::string& scene) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", scene);
  dir.WriteFile("obj_senario/ObjSenario01334.sen", "0 POB ATAK 100\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPass;
  o.enter_state = CubSceneState::Tutorial;
  std::vector<std::uint32_t> pixels;
  o.on_pass = [&](int pass) {
    if (CubSystemManager_CL* root = CurrentRoot()) root->Director.GameGui.Hide();
    if (pass != kPass) return;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels.push_back(kit::test::PresentedPixel(x, y));
  };
  const harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 0) << r.error;
  return pixels;
}

TEST(WalkersAScene, EachStandsTexturedOnTwoFeetAndNoTwoLookAlike) {
  const std::vector<std::uint32_t> empty = Frame(kScene);
  ASSERT_EQ(empty.size(), static_cast<std::size_t>(kW * kH));
  std::vector<std::set<std::uint32_t>> looks;
  for (std::int32_t type : {25, 12, 40}) {
    SCOPED_TRACE(type);
    const std::string line = "0 OBJ CREA " + std::to_string(type) + " 1334 0 -1100 -6000 0 18000 0\n";
    const std::vector<std::uint32_t> shown = Frame(std::string(kScene) + line);
    ASSERT_EQ(shown.size(), empty.size());
    int left = kW, right = -1, top = kH, bottom = -1;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kW + x);
        if (shown[i] == empty[i]) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        colours.insert(shown[i]);
      }
    ASSERT_GE(right, left) << "no machine in sight";
    // The machine ends at the first row below its top that shows none of it:
    // a machine walking in place above the ground leaves a gap to its shadow.
    for (int y = top; y <= bottom; ++y) {
      bool any = false;
      for (int x = left; x <= right && !any; ++x)
        any = shown[static_cast<std::size_t>(y * kW + x)] != empty[static_cast<std::size_t>(y * kW + x)];
      if (!any) {
        bottom = y - 1;
        break;
      }
    }
    const int height = bottom - top + 1;
    EXPECT_GT(height, 40);
    EXPECT_GT(colours.size(), 40u);
    // Across the shins, above the shadow and above a foot lifted mid-stride:
    // two separate legs.
    int runs = 0;
    bool inside = false;
    const int row = bottom - height / 3;
    for (int x = left; x <= right; ++x) {
      const std::size_t i = static_cast<std::size_t>(row * kW + x);
      const bool machine = shown[i] != empty[i];
      if (machine && !inside) ++runs;
      inside = machine;
    }
    EXPECT_EQ(runs, 2) << "row " << row << " from " << left << " to " << right;
    looks.push_back(colours);
  }
  // Three machines, three sets of colours.
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  EXPECT_NE(looks[0], looks[2]);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
