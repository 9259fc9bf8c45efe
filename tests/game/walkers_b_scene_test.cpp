// The Bmx and the Autruche in the running game on flat ground: an Autruche
// and a Bmx of each assembly ahead of the player's machine, what they are
// registered as, their trees, how they move and fire, what the state summary
// lists, and how they look.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/autruche/cub_kerv_autruche.h"
#include "Object/Concreate/walkers/bmx/cub_kerv_bmx.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground, the player's machine at the origin facing -z; the three
// machines 30000 ahead, facing it.
constexpr char kField[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "0 OBJ CREA 13 -1 -6000 -1100 -30000 0 18000 0\n"
    "0 OBJ CREA 15 -1 0 -1100 -30000 0 18000 0\n"
    "0 OBJ CREA 31 -1 6000 -1100 -30000 0 18000 0\n";
// Both the dash of one Bmx and the creation of a 40001 object must fall within these passes. A
// shorter run can fail those expectations with nothing else changed.
constexpr int kPasses = 120;

// One machine's record. The scalar fields and partIds are overwritten on each pass that meets the
// machine, so they hold its last sighting, while states gathers each MoveState met over the run.
// partIds is a multiset because paired parts share one type id, as the two 50153 of the Autruche
// do.
struct Seen {
  std::int32_t type = 0, side = -1, parts = 0;
  std::uint32_t flags = 0;
  std::multiset<std::int32_t> partIds;
  std::set<std::int32_t> states;
};

TEST(WalkersBScene, TheThreeTakeTheFieldAsEnemiesWalkDashAndFire) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kField);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  std::map<CubGameObject_CL*, Seen> seen;
  std::vector<CubCreationRecord> made;
  bool observing = false;
  std::int32_t enemies = -1;
  // The callback fills the locals above by reference during the run, and the checks follow once
  // Run has returned.
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    root->FrameSkip = 2;  // nothing here is looked at
    root->Director.SkillLevel = 5;
    // The observer can only be set once a root exists, so it is installed on the first pass that
    // finds one. The flag keeps later passes from setting it again.
    if (!observing) {
      root->ObjectFactory.SetCreationObserver([&](const CubCreationRecord& r) { made.push_back(r); });
      observing = true;
    }
    enemies = root->Director.EnemyAliveCount;
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      // The unit list is filtered by class, not by type id, so that the type ids checked after the
      // run are real evidence.
      auto* m = dynamic_cast<CubGameObject_CL*>(n->object);
      if (!m || m->IsRemoved() ||
          !(dynamic_cast<CubKervBmx_CL*>(m) || dynamic_cast<CubKervAutruche_CL*>(m)))
        continue;
      // Records are keyed by address, so a machine that is later removed keeps its entry and a
      // replacement at a new address would raise the count above three.
      Seen& s = seen[m];
      s.type = m->GetTypeId();
      s.side = m->Side;
      s.flags = m->AbilityBits;
      s.states.insert(m->MoveState);
      // The part fields start afresh on each pass; otherwise the count would grow by 8 or 13 per
      // pass.
      s.parts = 0;
      s.partIds.clear();
      // Both kinds are asked for the same thirteen joints. Missing or empty ones are skipped,
      // which is how the Autruche comes to 8 parts and the Bmx to 13.
      for (std::uint32_t p : {1u, 11u, 111u, 12u, 121u, 13u, 2u, 21u, 211u, 2111u, 22u, 221u, 2211u}) {
        const CubJointNode* node = m->GetJointManager()->FindJoint(p);
        if (!node || !node->part) continue;
        ++s.parts;
        s.partIds.insert(node->part->GetTypeId());
      }
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  ASSERT_EQ(seen.size(), 3u);
  std::multiset<std::int32_t> types;
  // Two Bmx with equal flags would share one key, so the size of 2 asserted below proves that the
  // two assemblies differ in their AbilityBits.
  std::map<std::uint32_t, const Seen*> bmx_by_flags;
  for (const auto& [m, s] : seen) {
    types.insert(s.type);
    EXPECT_EQ(s.side, 1);
    if (s.type == 50190) bmx_by_flags[s.flags] = &s;
    if (s.type == 50150) {
      EXPECT_EQ(s.parts, 8);
      EXPECT_EQ(s.partIds, (std::multiset<std::int32_t>{50151, 50152, 50153, 50153, 50154, 50154,
                                                        50155, 50155}));
      EXPECT_FALSE(s.states.count(CubGameObject_CL::kStateDash));
    }
  }
  EXPECT_EQ(types, (std::multiset<std::int32_t>{50150, 50190, 50190}));
  ASSERT_EQ(bmx_by_flags.size(), 2u);
  for (const auto& [flags, s] : bmx_by_flags) {
    EXPECT_EQ(s->parts, 13);
    EXPECT_EQ(s->partIds, (std::multiset<std::int32_t>{50191, 50192, 50193, 50193, 50194, 50194,
                                                       50195, 50195, 50196, 50196, 50197, 50197,
                                                       50198}));
  }
  // 0x33 and 0x37 differ in the bit 0x04 alone, and only the Bmx that has it is expected to dash.
  EXPECT_FALSE(bmx_by_flags.at(0x33)->states.count(CubGameObject_CL::kStateDash));
  EXPECT_TRUE(bmx_by_flags.at(0x37)->states.count(CubGameObject_CL::kStateDash));
  EXPECT_GE(enemies, 3);
  EXPECT_TRUE(std::any_of(made.begin(), made.end(),
                          [](const CubCreationRecord& c) { return c.typeId == 40001; }));
  // The state summary lists the three roots.
  const std::string& walkers = r.state.at("walkers");
  // The summary writes the flags in decimal: 51 is 0x33 and 55 is 0x37.
  for (const char* what : {"\"type\": 50150", "\"missiles\": 2", "\"state_flags\": 51",
                           "\"state_flags\": 55"})
    EXPECT_NE(walkers.find(what), std::string::npos) << what << "\n" << walkers;
}

// ---- how they look ----

constexpr char kScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";
// The picture is read on pass kPass, which is also the length of the run. If that pass were not
// reached, Frame would return no pixels and the size check would fail.
constexpr int kW = 640, kH = 480, kPass = 20;

// Plays the script and returns the picture of the last pass row by row, so pixel (x, y) sits at y
// * kW + x.
std::vector<std::uint32_t> Frame(const std::string& scene) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", scene);
  // The 1250 in the CREA lines of the test below refers to this object script.
  dir.WriteFile("obj_senario/ObjSenario01250.sen", "0 POB ATAK 100\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPass;
  o.enter_state = CubSceneState::Tutorial;
  std::vector<std::uint32_t> pixels;
  o.on_pass = [&](int pass) {
    // The GUI is hidden on each pass, before the picture is read, to keep it out of the
    // comparison.
    if (CubSystemManager_CL* root = CurrentRoot()) root->Director.GameGui.Hide();
    if (pass != kPass) return;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels.push_back(kit::test::PresentedPixel(x, y));
  };
  const harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 0) << r.error;
  return pixels;
}

// A Bmx on the left and an Autruche on the right, 6000 ahead, facing the
// player and held still by their script: each textured in many shades, the
// gangly Bmx taller than wide.
TEST(WalkersBScene, BothStandTextured) {
  // The same scene without machines is the background: whatever differs from it is counted as
  // machine, so the two runs must otherwise draw alike.
  const std::vector<std::uint32_t> empty = Frame(kScene);
  std::string scene = kScene;
  scene += "0 OBJ CREA 15 1250 -2200 -1100 -6000 0 18000 0\n";
  scene += "0 OBJ CREA 13 1250 2200 -1100 -6500 0 18000 0\n";
  const std::vector<std::uint32_t> shown = Frame(scene);
  ASSERT_EQ(empty.size(), static_cast<std::size_t>(kW * kH));
  ASSERT_EQ(shown.size(), empty.size());
  for (int half = 0; half < 2; ++half) {
    SCOPED_TRACE(half == 0 ? "Bmx" : "Autruche");
    // The bounds start inside out. A half without any changed pixel leaves right at -1 and left at
    // 640, which the assertion below catches.
    int left = kW, right = -1, top = kH, bottom = -1;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kH; ++y)
      for (int x = half * kW / 2; x < (half + 1) * kW / 2; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kW + x);
        if (shown[i] == empty[i]) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        colours.insert(shown[i]);
      }
    ASSERT_GE(right, left) << "no machine in sight";
    EXPECT_GT(bottom - top, 40);
    EXPECT_GT(colours.size(), 40u);
    if (half == 0) {
      EXPECT_GT(bottom - top, right - left);
    }
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
