// M16s in the running game: a plain one and a variant against the player's
// machine on flat ground, how they move, fire and die, and how one looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/walkers/kerv_m16/cub_kerv_m16.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Flat ground, the player's machine at the origin facing -z; the M16s 45000
// ahead of it, facing it. The variant is wrecked by its script at frame 150.
constexpr char kFight[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "0 OBJ CREA 18 -1 -3000 -1100 -45000 0 18000 0\n"
    "0 OBJ CREA 19 1231 3000 -1100 -45000 0 18000 0\n";
constexpr char kVariantScript[] = "150 POB DEAD\n";
constexpr int kFightPasses = 230;

struct Seen {
  CubKervM16_CL* machine = nullptr;
  std::int32_t type = 0, kind = 0, parts = 0, lastY = 0;
  std::uint32_t hitPoints = 0;
  std::set<std::int32_t> partIds, states;
  std::int32_t topSpeed = 0, dyingPasses = 0;
  std::vector<std::int32_t> delays;
  bool gone = false;
};

TEST(KervM16Scene, APlainM16WalksAVariantDashesBothFireAndTheWreckBurnsOut) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", kFight);
  dir.WriteFile("obj_senario/ObjSenario01231.sen", kVariantScript);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kFightPasses;
  o.enter_state = CubSceneState::Tutorial;
  std::map<std::int32_t, Seen> seen;  // by type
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
    for (auto& [type, s] : seen) {
      if (s.gone) continue;
      bool alive = false;
      for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next)
        alive = alive || n->object == s.machine;
      if (!alive) s.gone = true;
    }
    for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
      auto* m = dynamic_cast<CubKervM16_CL*>(n->object);
      if (!m || m->IsRemoved()) continue;
      Seen& s = seen[m->GetTypeId()];
      s.machine = m;
      s.type = m->GetTypeId();
      s.kind = m->Side == 1 ? CubRegisterKind::EnemyUnit : CubRegisterKind::FriendlyUnit;
      s.hitPoints = std::max(s.hitPoints, m->HitPoints);
      s.states.insert(m->MoveState);
      s.topSpeed = std::max(s.topSpeed, m->ForwardSpeed);
      s.lastY = m->Pose.y;
      if (m->DyingCountdown > 0) ++s.dyingPasses;
      if (s.delays.empty() || s.delays.back() != m->FireDelay) s.delays.push_back(m->FireDelay);
      s.parts = 0;
      for (std::uint32_t p : {1u, 11u, 12u, 121u, 13u, 131u, 2u, 21u, 211u, 2111u, 22u, 221u, 2211u, 3u}) {
        const CubJointNode* node = m->GetJointManager()->FindJoint(p);
        if (!node || !node->part) continue;
        ++s.parts;
        s.partIds.insert(node->part->GetTypeId());
      }
    }
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;

  ASSERT_EQ(seen.size(), 2u);
  const Seen& plain = seen[18];
  const Seen& variant = seen[19];
  for (const Seen* s : {&plain, &variant}) {
    EXPECT_EQ(s->kind, CubRegisterKind::EnemyUnit);
    EXPECT_EQ(s->hitPoints, 225u);
    EXPECT_EQ(s->parts, 14);
  }
  EXPECT_TRUE(variant.partIds.count(50215));
  EXPECT_TRUE(variant.states.count(CubGameObject_CL::kStateDash));
  EXPECT_EQ(variant.topSpeed, 250);
  EXPECT_TRUE(plain.states.count(CubGameObject_CL::kStateWalk));
  EXPECT_FALSE(plain.states.count(CubGameObject_CL::kStateDash));
  EXPECT_LE(plain.topSpeed, 100);
  EXPECT_GT(plain.topSpeed, 0);

  // Rounds fly and the gun waits 21 frames at skill 10, counting down to 0.
  const auto count = [&](std::int32_t type) {
    return std::count_if(made.begin(), made.end(), [&](const CubCreationRecord& c) { return c.typeId == type; });
  };
  EXPECT_GT(count(40000), 1);
  const std::vector<std::int32_t>& d = plain.delays;
  EXPECT_NE(std::find(d.begin(), d.end(), 21), d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), 0), d.end());

  // The wrecked variant: 30 frames of dying, then gone, one lasting fire and
  // the final ring 664 below the root.
  EXPECT_TRUE(variant.gone);
  EXPECT_GE(variant.dyingPasses, 29);
  EXPECT_LE(variant.dyingPasses, 30);
  EXPECT_EQ(count(33001), 1);
  // Where the wreck stood as it went: its lasting fire.
  const auto fire = std::find_if(made.begin(), made.end(),
                                 [](const CubCreationRecord& c) { return c.typeId == 33001; });
  ASSERT_NE(fire, made.end());
  EXPECT_NEAR(fire->pose.y, variant.lastY, 200);
  EXPECT_TRUE(std::any_of(fire, made.end(), [&](const CubCreationRecord& c) {
    return c.typeId == 31007 && c.pose.y == fire->pose.y + 664;
  }));
  EXPECT_FALSE(plain.gone);
}

// ---- how it looks ----

constexpr char kScene[] =
    "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 0 0 0 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n";
// A plain M16 6000 ahead, facing the player, held still by its script.
constexpr char kMachine[] = "0 OBJ CREA 18 1232 0 -1100 -6000 0 18000 0\n";
constexpr int kW = 640, kH = 480, kPass = 20;

std::vector<std::uint32_t> Frame(const std::string& scene) {
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen", scene);
  dir.WriteFile("obj_senario/ObjSenario01232.sen", "0 POB ATAK 100\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPass;
  o.enter_state = CubSceneState::Tutorial;
  std::vector<std::uint32_t> pixels;
  o.on_pass = [&](int pass) {
    // Without the HUD: its marks would frame the machine.
    if (CubSystemManager_CL* root = CurrentRoot()) root->Director.GameGui.Hide();
    if (pass != kPass) return;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels.push_back(kit::test::PresentedPixel(x, y));
  };
  const harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 0) << r.error;
  return pixels;
}

TEST(KervM16Scene, ItStandsTexturedTallerThanWideOnTwoFeet) {
  const std::vector<std::uint32_t> empty = Frame(kScene);
  std::string scene = kScene;
  scene += kMachine;
  const std::vector<std::uint32_t> shown = Frame(scene);
  ASSERT_EQ(empty.size(), static_cast<std::size_t>(kW * kH));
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
  const int width = right - left + 1, height = bottom - top + 1;
  EXPECT_GT(height, width);
  EXPECT_GT(height, 40);
  EXPECT_GT(colours.size(), 40u);
  // Across the shins, above the shadow it casts and above a foot lifted
  // mid-stride: two separate legs.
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
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
